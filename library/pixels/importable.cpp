/*
 * Goes through the registered image importers until one takes the file. Each importer's
 * description decides the test: its subtype is compared with the name's extension or with the
 * file's type. An importer whose description cannot be had is passed over.
 */
#include "library/pixels/importable.h"

#include "platform/importers.h"
#include "platform/text.h"

namespace movara::zarv {
namespace {

// Codes shorter than four characters are padded, so 'gif ' has to lose its space to match the
// extension of "a.gif".
CountedString WithoutPadding(std::string_view text) {
    while (text.ends_with(' ') || text.ends_with('\0')) text.remove_suffix(1);
    return CountedString(text);
}

bool HasExtension(std::string_view name, FourCC code) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
    const CountedString extension = WithoutPadding(name.substr(dot + 1));
    const CountedString wanted = WithoutPadding(ToText(code));
    return Text_StringsMatch(&extension, &wanted, false, false);
}

bool Takes(Component importer, const CountedString& name, FourCC fileType) {
    ComponentDescription description;
    if (Comp_GetDescription(importer, &description, nullptr, nullptr, nullptr) != Result::Ok) {
        return false;
    }
    return description.flags & kSubtypeIsExtension ? HasExtension(name.View(), description.subtype)
                                                   : fileType == description.subtype;
}

}  // namespace

bool ImporterTakesFile(const CountedString& name, FourCC fileType) {
    const ComponentDescription anyImporter{.type = kImageImporterType};
    Component importer = nullptr;
    // Giving back the last importer found continues the search behind it.
    while ((importer = Comp_FindNext(importer, &anyImporter))) {
        if (Takes(importer, name, fileType)) return true;
    }
    return false;
}

}  // namespace movara::zarv
