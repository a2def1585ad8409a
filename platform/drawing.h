// Drawing lines and text in the current port. Only a dialog shows them; with any other port
// current, or none, the pen, colour, text and outline calls have no effect.
#pragma once

#include "platform/graphics.h"

namespace movara {

// The same port as `Gfx_GetCurrentWorld` and `Gfx_SetCurrentWorld` speak of.
MOVARA_CALL void Gfx_GetSelectedPort(Port* port) noexcept;
MOVARA_CALL void Gfx_SelectPort(Port port) noexcept;

// A new region is empty, or null without memory. A call that fails leaves its region as it was.
MOVARA_CALL Region Gfx_NewRegion() noexcept;
MOVARA_CALL void Gfx_DisposeRegion(Region region) noexcept;
MOVARA_CALL Result Gfx_SetRegionToRect(Region region, const Rect* rect) noexcept;

// `difference` may be one of the other two.
MOVARA_CALL Result Gfx_SubtractRegion(Region whole, Region part, Region difference) noexcept;

// Nothing is drawn outside the current port's clip region. These copy to and from it.
MOVARA_CALL Result Gfx_CopyClipRegion(Region copy) noexcept;
MOVARA_CALL Result Gfx_ClipToRect(const Rect* rect) noexcept;

// Cannot fail for a copy that `Gfx_CopyClipRegion` made of the same port's clip region.
MOVARA_CALL Result Gfx_RestoreClipRegion(Region copy) noexcept;

// Eight rows of eight pixels. A set bit is drawn in the foreground colour.
using Pattern = std::array<Byte, 8>;

// The pen starts as one solid pixel, and `Gfx_ResetPen` makes it that again.
MOVARA_CALL void Gfx_ResetPen() noexcept;
MOVARA_CALL void Gfx_SetPenDimensions(std::int16_t width, std::int16_t height) noexcept;
MOVARA_CALL void Gfx_SetDrawingPattern(const Pattern* pattern) noexcept;

enum class StandardColour : std::int32_t { White = 30, Black = 33 };

// A port starts with black on white.
MOVARA_CALL void Gfx_GetForegroundRgb(RgbColour* colour) noexcept;
MOVARA_CALL void Gfx_GetBackgroundRgb(RgbColour* colour) noexcept;
MOVARA_CALL void Gfx_SetForegroundRgb(const RgbColour* colour) noexcept;
MOVARA_CALL void Gfx_SetStandardForeground(StandardColour colour) noexcept;

// When the device can show a colour between the two, makes it `*foreground` and answers true.
MOVARA_CALL bool Gfx_FindMidGray(Device device, const RgbColour* background,
                                 RgbColour* foreground) noexcept;

// Calls the procedure once for each display device that the region touches.
using DeviceDrawingProc = void (*)(std::int16_t depth, std::uint16_t deviceFlags, Device device,
                                   RefValue refValue);
MOVARA_CALL void Gfx_DrawPerDevice(Region region, DeviceDrawingProc procedure, RefValue refValue,
                                   std::uint32_t flags) noexcept;

// Outlines lie just inside their rectangle. A themed frame ignores the pen.
MOVARA_CALL void Gfx_OutlineRect(const Rect* rect) noexcept;
MOVARA_CALL void Gfx_OutlineRoundedRect(const Rect* rect, std::int16_t cornerWidth,
                                        std::int16_t cornerHeight) noexcept;
MOVARA_CALL void Gfx_DrawThemedFrame(const Rect* rect, bool active) noexcept;

enum class Font : std::int16_t { Small = -1, System = 0 };
enum class TextMode : std::int16_t { Opaque = 0, Transparent = 1, Dimmed = 49 };
enum class Alignment : std::int16_t { Left = 0 };

constexpr std::int16_t kDefaultTextSize = 0;

// A terminal has one font in one size, so of these three only the mode shows.
MOVARA_CALL void Text_SetFont(Font font) noexcept;
MOVARA_CALL void Text_SetSize(std::int16_t points) noexcept;
MOVARA_CALL void Text_SetMode(TextMode mode) noexcept;

// Breaks lines at line ends and between words. What does not fit the box is left out.
MOVARA_CALL void Text_DrawWrapped(const void* text, std::size_t length, const Rect* box,
                                  Alignment alignment) noexcept;

using OwnedRegion = Owned<Region, Gfx_DisposeRegion>;

}  // namespace movara
