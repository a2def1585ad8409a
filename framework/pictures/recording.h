// Making pictures.
#pragma once

#include "framework/images/frame_painter.h"
#include "platform/images.h"
#include "platform/picture_format.h"
#include "platform/pictures.h"

namespace movara {

// A picture that holds nothing yet, and lacks its end.
OwnedBlock BeginPicture(const Rect& frame);

// Adds to such a picture. After a failure it is of no use.
class PictureWriter {
public:
    explicit PictureWriter(Picture picture) : picture_(picture) {}

    void AddDescription(std::span<const Byte> description);
    void AddHiddenFrame(std::span<const Byte> frame);
    void AddFrame(std::span<const Byte> frame, const Placement& placement);
    void End();

private:
    void AddOperation(Opcode opcode, std::span<const Byte> head, std::span<const Byte> rest);
    void Append(std::span<const Byte> bytes);

    Picture picture_;
};

// True between `Gfx_BeginPictureRecording` and its end, when images are recorded and not drawn.
bool IsRecordingPicture();
void RecordImage(std::span<const Byte> description, std::span<const Byte> frame,
                 const Placement& placement);

}  // namespace movara
