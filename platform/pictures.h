// Pictures: an image as one self-contained block, laid out like the body of a picture file. It
// begins with a 16-bit size and its frame, both big-endian. A compressed image is held as it is and
// decoded only when the picture is drawn, at the size it is drawn.
#pragma once

#include "platform/graphics.h"
#include "platform/movies.h"

namespace movara {

using Picture = Block;

constexpr FourCC kPictureType = "PICT"_cc;  // of files and of resources

// Until the recording ends, what `Image_DecompressToPixels` draws goes into the new picture and not
// into pixels. The picture is the caller's from the start; null is a lack of memory.
MOVARA_CALL Picture Gfx_BeginPictureRecording(const Rect* frame) noexcept;
MOVARA_CALL Result Gfx_EndPictureRecording() noexcept;

// Scales the picture's frame onto a rectangle of the current world.
MOVARA_CALL Result Gfx_RenderPicture(Picture picture, const Rect* rect) noexcept;

MOVARA_CALL void Gfx_DisposePicture(Picture picture) noexcept;

// What a video track shows at a time, enabled or not, also when that is a difference frame. The
// movie's picture is that of its first video track. Both set `Movie_GetLastError`.
MOVARA_CALL Picture Track_GetPictureAtTime(Track track, Time time) noexcept;
MOVARA_CALL Picture Movie_GetPictureAtTime(Movie movie, Time time) noexcept;

// Run-length packs `count` bytes (the PackBits scheme) into at most count + ceil(count / 128), and
// moves both pointers past what it has read and written.
MOVARA_CALL void Gfx_PackRunLength(const Byte** source, Byte** destination,
                                   std::int16_t count) noexcept;

using OwnedPicture = Owned<Picture, Gfx_DisposePicture>;

}  // namespace movara
