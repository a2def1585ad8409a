/*
 * Carries out the drawing calls on the current port, when that is a port of characters. The calls
 * that set the pen, the foreground colour or the text mode only store it in the port, and later
 * drawing calls turn it into dim or bold cells, so it must be set before drawing. Rectangles
 * arrive in pixels and are turned into cells just before they reach the port's grid.
 */
#include <numeric>

#include "framework/core/call_boundary.h"
#include "framework/drawing/character_port.h"

namespace movara {
namespace {

constexpr RgbColour kBlack{};
constexpr RgbColour kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// The one display device is the terminal: black, white and a grey between them.
constexpr std::int16_t kTerminalDepth = 2;

bool IsSameColour(const RgbColour& a, const RgbColour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Drawing has no way to report a failure. It leaves the picture as far as it got.
template <typename Work>
void InCurrentPort(Work work) {
    // The cast gives null both when there is no current port and when it is of another kind, and
    // then the work is skipped.
    if (auto* port = dynamic_cast<CharacterPort*>(GraphicsPort::current)) {
        CatchFailure([&] { work(*port); });
    }
}

void OutlineWithPen(const Rect* rect, Corners corners) {
    InCurrentPort([&](CharacterPort& port) {
        // Characters show no colours here: any foreground but exact black, even white, makes the
        // line dim.
        const Style style{.dim = port.pen.patterned || !IsSameColour(port.foreground, kBlack),
                          .bold = port.pen.thick};
        // Cells that are only partly covered count too, so a rectangle smaller than a cell still
        // gets an outline.
        port.grid.Outline(CellsTouching(*Required(rect)), corners, style);
    });
}

}  // namespace

void Gfx_GetSelectedPort(Port* port) noexcept {
    SetIfWanted(port, GraphicsPort::current);
}

void Gfx_SelectPort(Port port) noexcept {
    Gfx_SetCurrentWorld(port, nullptr);
}

// The foreground colour and the text mode are not part of the pen and stay as they are.
void Gfx_ResetPen() noexcept {
    InCurrentPort([](CharacterPort& port) { port.pen = {}; });
}

void Gfx_SetPenDimensions(std::int16_t width, std::int16_t height) noexcept {
    InCurrentPort([&](CharacterPort& port) { port.pen.thick = width > 1 || height > 1; });
}

void Gfx_SetDrawingPattern(const Pattern* pattern) noexcept {
    InCurrentPort([&](CharacterPort& port) {
        // Only a pattern whose rows are all 0xFF counts as solid. One other row is enough to make
        // outlines dim.
        port.pen.patterned =
            std::ranges::any_of(*Required(pattern), [](Byte row) { return row != 0xFF; });
    });
}

void Gfx_GetForegroundRgb(RgbColour* colour) noexcept {
    // Black is the answer when the current port is not one of characters. Otherwise the next line
    // replaces it.
    SetIfWanted(colour, kBlack);
    InCurrentPort([&](CharacterPort& port) { SetIfWanted(colour, port.foreground); });
}

// A character port stores no background, so the answer does not depend on the current port.
void Gfx_GetBackgroundRgb(RgbColour* colour) noexcept {
    SetIfWanted(colour, kWhite);
}

void Gfx_SetForegroundRgb(const RgbColour* colour) noexcept {
    InCurrentPort([&](CharacterPort& port) { port.foreground = *Required(colour); });
}

void Gfx_SetStandardForeground(StandardColour colour) noexcept {
    Gfx_SetForegroundRgb(colour == StandardColour::White ? &kWhite : &kBlack);
}

// Each component goes halfway, rounded towards the background: white behind black gives 0x8000.
// When the colours are equal there is nothing between them, and the foreground is left alone.
bool Gfx_FindMidGray(Device, const RgbColour* background, RgbColour* foreground) noexcept {
    if (!background || !foreground || IsSameColour(*background, *foreground)) return false;
    *foreground = {std::midpoint(background->red, foreground->red),
                   std::midpoint(background->green, foreground->green),
                   std::midpoint(background->blue, foreground->blue)};
    return true;
}

// There is one device, so the procedure runs at most once, and not at all for an empty region.
void Gfx_DrawPerDevice(Region region, DeviceDrawingProc procedure, RefValue refValue,
                       std::uint32_t /*flags*/) noexcept {
    if (!region || region->rects.empty() || !procedure) return;
    Port port = nullptr;
    Device device = nullptr;
    Gfx_GetCurrentWorld(&port, &device);
    procedure(kTerminalDepth, 0, device, refValue);
}

void Gfx_OutlineRect(const Rect* rect) noexcept {
    OutlineWithPen(rect, Corners::Square);
}

void Gfx_OutlineRoundedRect(const Rect* rect, std::int16_t cornerWidth,
                            std::int16_t cornerHeight) noexcept {
    // Characters have one round shape, so the size of the corners matters only in being above 0
    // both ways.
    OutlineWithPen(rect, cornerWidth > 0 && cornerHeight > 0 ? Corners::Round : Corners::Square);
}

// Takes its style from the active flag alone. The port's pen and foreground are neither used nor
// changed.
void Gfx_DrawThemedFrame(const Rect* rect, bool active) noexcept {
    InCurrentPort([&](CharacterPort& port) {
        port.grid.Outline(CellsTouching(*Required(rect)), Corners::Round, {.dim = !active});
    });
}

// A cell has no font or size of its own, so this call and the next change nothing.
void Text_SetFont(Font) noexcept {}

void Text_SetSize(std::int16_t /*points*/) noexcept {}

void Text_SetMode(TextMode mode) noexcept {
    InCurrentPort([&](CharacterPort& port) { port.textMode = mode; });
}

// The length is in bytes. Text takes only cells that lie wholly in the box, the opposite of
// outlines, so it does not spill into cells that the box covers in part. Lines start at the left
// whatever the alignment, and of the text modes only Dimmed makes a difference.
void Text_DrawWrapped(const void* text, std::size_t length, const Rect* box, Alignment) noexcept {
    InCurrentPort([&](CharacterPort& port) {
        const std::string_view characters(static_cast<const char*>(Required(text)), length);
        port.grid.WriteWrapped(CellsWithin(*Required(box)), characters,
                               {.dim = port.textMode == TextMode::Dimmed});
    });
}

}  // namespace movara
