// Image importers: components that draw a JPEG, PNG or 'PICT' file.
#pragma once

#include "platform/components.h"
#include "platform/files.h"
#include "platform/images.h"

namespace movara {

// An importer's subtype is the file type that it takes or, with the flag, the name extension.
constexpr FourCC kImageImporterType = "grip"_cc;
constexpr std::uint32_t kSubtypeIsExtension = 0x1000;

// Opens an importer on the file; `UnsupportedImage` when none reads it.
MOVARA_CALL Result Image_FindImporterForFile(const FileSpec* location,
                                             ComponentInstance* importer) noexcept;

// The picture's own size, at (0, 0).
MOVARA_CALL Result Image_GetImporterBounds(ComponentInstance importer, Rect* bounds) noexcept;

// A new `ImageDescription` block.
MOVARA_CALL Result Image_GetImporterDescription(ComponentInstance importer,
                                                Block* description) noexcept;

// Both rectangles are the picture's bounds until they are set.
MOVARA_CALL Result Image_SetImporterPort(ComponentInstance importer, Port port,
                                         Device device) noexcept;
MOVARA_CALL Result Image_SetImporterSourceRect(ComponentInstance importer,
                                               const Rect* rect) noexcept;
MOVARA_CALL Result Image_SetImporterDestRect(ComponentInstance importer, const Rect* rect) noexcept;

// Importers always draw at their best, so these two only check their arguments.
MOVARA_CALL Result Image_SetImporterQuality(ComponentInstance importer, Quality quality) noexcept;
MOVARA_CALL Result Image_SetImporterDrawMode(ComponentInstance importer, TransferMode mode,
                                             const RgbColour* operationColour) noexcept;

// Scales the source rectangle of the file onto the destination rectangle of the port.
MOVARA_CALL Result Image_DrawWithImporter(ComponentInstance importer) noexcept;

}  // namespace movara
