/*
 * Draws a grey frame round a group of dialog items, leaving a gap where the title lies. The
 * constructor only installs the draw procedure on the item. When that procedure is called, it
 * saves the port and its clip region, takes the title's rectangle out of the clip and calls
 * `DrawGroupFrame`. This asks for a mid grey on each device where the system and graphics versions
 * allow it, and falls back on a half-tone pattern elsewhere.
 */
#include "library/util/dialogs/group_frame_item.h"

#include "library/util/dialogs/dialog_items.h"
#include "library/util/dialogs/drawing_savers.h"
#include "platform/system.h"

namespace movara::zarv {
namespace {

constexpr Pattern kHalfTone{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// The first versions that can draw on each display device in turn.
constexpr std::int32_t kPerDeviceSystemVersion = 0x0700;
constexpr std::int32_t kPerDeviceGraphicsVersion = 1;

// An attribute that cannot be queried counts as version 0, which fails the version tests and so
// leads to the pattern.
std::int32_t AttributeOrZero(FourCC attribute) {
    std::int32_t value = 0;
    return Sys_QueryAttribute(attribute, &value) == Result::Ok ? value : 0;
}

void FrameInHalfTone(const Rect& frame) {
    Gfx_SetDrawingPattern(&kHalfTone);
    Gfx_OutlineRect(&frame);
    Gfx_ResetPen();
}

void FrameRectOnDevice(std::int16_t /*depth*/, std::uint16_t /*deviceFlags*/, Device device,
                       RefValue refValue) {
    // The reference value is the address of the caller's rectangle, which must stay alive until
    // the drawing is done.
    const auto& frame = *reinterpret_cast<const Rect*>(refValue);
    Gfx_ResetPen();
    RgbColour foreground;
    RgbColour background;
    Gfx_GetForegroundRgb(&foreground);
    Gfx_GetBackgroundRgb(&background);
    if (Gfx_FindMidGray(device, &background, &foreground)) {
        Gfx_SetForegroundRgb(&foreground);
        Gfx_OutlineRect(&frame);
        Gfx_SetStandardForeground(StandardColour::Black);
    } else {
        FrameInHalfTone(frame);
    }
}

// Replaces the clip region by the port's bounds less the hole. `port` must be the current port,
// because `Gfx_ClipToRect` names none, and the caller needs a `ClipSaver` to get the old clip
// back.
void ClipToAllBut(Port port, const Rect& hole) {
    const OwnedRegion region(CheckAllocation(Gfx_NewRegion()));
    Check(Gfx_SetRegionToRect(region.get(), &hole));
    Check(Gfx_ClipToRect(&port->bounds));
    Check(Gfx_SubtractRegion(port->clipRegion, region.get(), port->clipRegion));
}

// Without the memory to keep the title clear, the frame is left out.
void DrawGroupFrameItem(Dialog dialog, ItemNumber item) {
    CatchFailure([&] {
        const PortSaver inDialog(Dlg_GetPort(dialog));
        // Comes after the port saver because it copies the clip of the current port. Destruction
        // runs in reverse, so the clip is restored while the dialog's port is still selected.
        const ClipSaver clip;
        const Rect title = LookUpDialogItem(dialog, item - 1).rect;
        const Rect frame = LookUpDialogItem(dialog, item).rect;
        if (RectsOverlap(title, frame)) ClipToAllBut(Dlg_GetPort(dialog), title);
        DrawGroupFrame(frame);
    });
}

}  // namespace

GroupFrameItem::GroupFrameItem(Dialog dialog, ItemNumber item) {
    SetDialogItemProc(dialog, item, DrawGroupFrameItem);
}

void DrawGroupFrame(const Rect& frame) {
    Port port = nullptr;
    Gfx_GetSelectedPort(&port);
    if (port && AttributeOrZero(kSystemVersionAttribute) >= kPerDeviceSystemVersion &&
        AttributeOrZero(kGraphicsVersionAttribute) >= kPerDeviceGraphicsVersion) {
        Gfx_DrawPerDevice(port->visibleRegion, FrameRectOnDevice,
                          reinterpret_cast<RefValue>(&frame), 0);
    } else {
        FrameInHalfTone(frame);
    }
}

}  // namespace movara::zarv
