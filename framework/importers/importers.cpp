/*
 * Offers image files to callers as importer components. `Image_FindImporterForFile` loads the
 * file, opens the component for its type, and moves the file into that instance's storage. The
 * setters then adjust the placement or port kept there, and `Image_DrawWithImporter` draws with
 * whatever they last left.
 */
#include "platform/importers.h"

#include <optional>

#include "framework/components/registry.h"
#include "framework/graphics/port.h"
#include "framework/importers/image_file.h"

namespace movara {
namespace {

struct Importer {
    std::optional<ImageFile> file;
    Placement placement;
    Port port = nullptr;  // null: the one that is current when it draws
};

BuiltInComponent ImporterOf(FourCC subtype, std::uint32_t flags = 0) {
    return {{.type = kImageImporterType, .subtype = subtype, .flags = flags},
            DispatchOpenAndClose<Importer>};
}

// `Image_FindImporterForFile` asks only for the first three, since it goes by content. The rest
// are keyed by file extension, padded with spaces to four characters.
[[maybe_unused]] const std::array kImporters{
    ImporterOf(kJpegFileType),
    ImporterOf(kPngFileType),
    ImporterOf(kPictureType),
    ImporterOf("jpg "_cc, kSubtypeIsExtension),
    ImporterOf("jpeg"_cc, kSubtypeIsExtension),
    ImporterOf("png "_cc, kSubtypeIsExtension),
    ImporterOf("pct "_cc, kSubtypeIsExtension),
    ImporterOf("pict"_cc, kSubtypeIsExtension),
};

Importer& StateOf(ComponentInstance instance) {
    return *static_cast<Importer*>(BuiltInStorageOf(instance, kImageImporterType));
}

// An instance that was opened in some other way than through `Image_FindImporterForFile` holds no
// file, and fails here with `FileNotOpen`.
const ImageFile& FileOf(ComponentInstance instance) {
    const std::optional<ImageFile>& file = StateOf(instance).file;
    Require(file.has_value(), Result::FileNotOpen);
    return *file;
}

}  // namespace

Result Image_FindImporterForFile(const FileSpec* location, ComponentInstance* importer) noexcept {
    return CatchFailure([&] {
        Require(location && importer, Result::BadParameter);
        // Loaded first, because the file's content decides which subtype to open.
        ImageFile file(*location);
        // Holds the instance until everything has succeeded, so a later failure does not leave it
        // open.
        OwnedInstance opened;
        Check(Comp_OpenDefaultChecked(kImageImporterType, file.FileType(), Out(opened)));
        Importer& state = StateOf(opened.get());
        // Until a setter changes it, the whole image is drawn at its own size, at (0, 0). The
        // bounds are read before `file` is moved from.
        state.placement = {file.Bounds(), file.Bounds()};
        state.file = std::move(file);
        *importer = opened.release();
    });
}

Result Image_GetImporterBounds(ComponentInstance importer, Rect* bounds) noexcept {
    return CatchFailure([&] { *Required(bounds) = FileOf(importer).Bounds(); });
}

// The caller receives a new block and owns it. Changing it does not affect the importer.
Result Image_GetImporterDescription(ComponentInstance importer, Block* description) noexcept {
    return CatchFailure([&] {
        Required(description);
        *description = MakeBlock(BytesOfRecord(FileOf(importer).Description())).release();
    });
}

// A null port goes back to using whichever port is current at the time of drawing.
Result Image_SetImporterPort(ComponentInstance importer, Port port, Device /*device*/) noexcept {
    return CatchFailure([&] { StateOf(importer).port = port; });
}

Result Image_SetImporterSourceRect(ComponentInstance importer, const Rect* rect) noexcept {
    return CatchFailure([&] { StateOf(importer).placement.source = *Required(rect); });
}

Result Image_SetImporterDestRect(ComponentInstance importer, const Rect* rect) noexcept {
    return CatchFailure([&] { StateOf(importer).placement.destination = *Required(rect); });
}

// The quality is checked for range but not kept, so drawing is the same at every accepted value.
Result Image_SetImporterQuality(ComponentInstance importer, Quality quality) noexcept {
    return CatchFailure([&] {
        StateOf(importer);
        Require(quality <= kLosslessQuality, Result::BadParameter);
    });
}

Result Image_SetImporterDrawMode(ComponentInstance importer, TransferMode mode,
                                 const RgbColour* /*operationColour*/) noexcept {
    return CatchFailure([&] {
        // Called for its check of the instance alone. The mode is not kept either, so both
        // accepted modes draw alike.
        StateOf(importer);
        Require(mode == TransferMode::Copy || mode == TransferMode::DitherCopy,
                Result::BadParameter);
    });
}

Result Image_DrawWithImporter(ComponentInstance importer) noexcept {
    return CatchFailure([&] {
        const Importer& state = StateOf(importer);
        FileOf(importer).Draw(state.placement,
                              Canvas(state.port ? state.port : GraphicsPort::current));
    });
}

}  // namespace movara
