// Rectangles are copied into a region and never moved in. So it keeps the room that it once had,
// and restoring a saved clip region needs no memory.
#include "framework/core/call_boundary.h"
#include "framework/core/census.h"
#include "framework/graphics/port.h"
#include "platform/drawing.h"

namespace movara {
namespace {

struct CallersRegion : RegionRecord {
    Counted<Alive::Region> counted;
};

bool IsEmpty(const Rect& rect) {
    return rect.Width() <= 0 || rect.Height() <= 0;
}

// What is left above, below, to the left and to the right of the hole.
void AppendRemainder(const Rect& whole, const Rect& hole, std::vector<Rect>& pieces) {
    const Rect cut{std::max(whole.top, hole.top), std::max(whole.left, hole.left),
                   std::min(whole.bottom, hole.bottom), std::min(whole.right, hole.right)};
    if (IsEmpty(cut)) {
        pieces.push_back(whole);
        return;
    }
    for (const Rect& piece : {Rect{whole.top, whole.left, cut.top, whole.right},
                              Rect{cut.bottom, whole.left, whole.bottom, whole.right},
                              Rect{cut.top, whole.left, cut.bottom, cut.left},
                              Rect{cut.top, cut.right, cut.bottom, whole.right}}) {
        if (!IsEmpty(piece)) pieces.push_back(piece);
    }
}

Region CurrentClip() {
    return GraphicsPort::current ? GraphicsPort::current->clipRegion : nullptr;
}

Result CopyRegion(Region source, Region destination) {
    return CatchFailure([&] { Required(destination)->rects = Required(source)->rects; });
}

}  // namespace

Region Gfx_NewRegion() noexcept {
    // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): the call boundary answers it
    return memoryError.Answer([] { return new CallersRegion; });
}

void Gfx_DisposeRegion(Region region) noexcept {
    delete static_cast<CallersRegion*>(region);
}

Result Gfx_SetRegionToRect(Region region, const Rect* rect) noexcept {
    return CatchFailure([&] {
        const std::size_t count = IsEmpty(*Required(rect)) ? 0 : 1;
        Required(region)->rects.assign(count, *rect);
    });
}

Result Gfx_SubtractRegion(Region whole, Region part, Region difference) noexcept {
    return CatchFailure([&] {
        std::vector<Rect> left = Required(whole)->rects;
        for (const Rect& hole : Required(part)->rects) {
            for (const Rect& rect : std::exchange(left, {})) AppendRemainder(rect, hole, left);
        }
        Required(difference)->rects = left;
    });
}

Result Gfx_CopyClipRegion(Region copy) noexcept {
    return CopyRegion(CurrentClip(), copy);
}

Result Gfx_ClipToRect(const Rect* rect) noexcept {
    return Gfx_SetRegionToRect(CurrentClip(), rect);
}

Result Gfx_RestoreClipRegion(Region copy) noexcept {
    return CopyRegion(copy, CurrentClip());
}

}  // namespace movara
