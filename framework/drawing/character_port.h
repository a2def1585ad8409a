#pragma once

#include "framework/drawing/character_grid.h"
#include "framework/graphics/port.h"
#include "platform/drawing.h"

namespace movara {

// A port that shows what is drawn in it as characters.
struct CharacterPort : GraphicsPort {
    // As much of a pen as characters can show.
    struct Pen {
        bool thick = false;
        bool patterned = false;
    };

    CharacterPort(int width, int height)
        : GraphicsPort(RectOfCells(CellRect{.width = width, .height = height})),
          grid(width, height, clipRegion) {}

    CharacterGrid grid;
    Pen pen;
    RgbColour foreground;
    TextMode textMode = TextMode::Opaque;
};

}  // namespace movara
