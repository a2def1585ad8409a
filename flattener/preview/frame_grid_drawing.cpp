/*
 * Draws the frames of an image track into the current world, row by row in the order of the
 * track's samples. Each cell is placed in the coordinates of the whole image first and only then
 * mapped onto the destination.
 */
#include "flattener/preview/frame_grid_drawing.h"

#include "library/movie/sample_iterator.h"
#include "library/pixels/bounds.h"
#include "platform/pictures.h"

namespace movara::zarv {
namespace {

Rect FirstCellOf(const FrameGrid& grid) {
    // Relies on `BoundsOfGrid` having run, which rules out divisors of 0 and cells without pixels.
    const std::uint32_t width = grid.width / grid.framesAcross;
    const std::uint32_t height = grid.height / grid.framesDown;
    return BoundsOfSize(width, height);
}

}  // namespace

void DrawFrame(const CTrackMedia& track, Time time, const Rect& destination) {
    const OwnedPicture picture(Checked(Track_GetPictureAtTime(track.GetTrack(), time)));
    Check(Gfx_RenderPicture(picture.get(), &destination));
}

Rect BoundsOfGrid(const FrameGrid& grid) {
    Require(grid.framesAcross > 0 && grid.framesDown > 0, Result::InvalidMovie);
    Require(grid.width >= grid.framesAcross && grid.height >= grid.framesDown,
            Result::InvalidMovie);
    return BoundsOfSize(grid.width, grid.height);
}

void DrawFrameGrid(CTrackMedia& track, const FrameGrid& grid, const Rect& destination,
                   const std::function<void()>& beforeEachFrame) {
    const Rect image = BoundsOfGrid(grid);
    const Rect firstCell = FirstCellOf(grid);
    SampleIterator frames{track};
    for (int row = 0; row < grid.framesDown; ++row) {
        for (int column = 0; column < grid.framesAcross; ++column) {
            // Runs before the sample is looked up, so it is also called for a frame that turns out
            // to be missing.
            if (beforeEachFrame) beforeEachFrame();
            const Time time = Required(frames.Next(), Result::InvalidMovie)->trackTime;
            Rect cell = firstCell;
            Gfx_MoveRect(&cell, column * cell.Width(), row * cell.Height());
            // In a 1200 x 400 image of 3 x 2 frames, row 1, column 2 is 400 x 200 at (800, 200).
            // On a 600 x 200 destination it becomes 200 x 100 at (400, 100).
            Gfx_TransformRect(&cell, &image, &destination);
            DrawFrame(track, time, cell);
        }
    }
}

}  // namespace movara::zarv
