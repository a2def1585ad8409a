/*
 * Writes an HTML page that embeds the node movies one after another. After an optional header from
 * the current resource file, each movie gets an EMBED tag with its size, its hot spots as
 * attributes, and its controller setting. Only URL hot spots yield an address, so links must have
 * been converted before the page is written.
 */
#include "splitter/html_page.h"

#include "platform/kit/handle_locker.h"
#include "splitter/hot_spots.h"
#include "splitter/names.h"

namespace movara::zarv {
namespace {

constexpr FourCC kTextType = "TEXT"_cc;  // of the page's file, and of its header's resource
constexpr FourCC kPageCreator = "R*ch"_cc;
constexpr ResourceID kPageHeaderID = -19560;
constexpr int kControllerHeight = 16;

// `old` must not be empty, since an empty text is found everywhere and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view old, std::string_view replacement) {
    // The search goes on behind the replacement. Otherwise the "&" in "&amp;" would be found again
    // without end.
    for (std::size_t at = text.find(old); at != std::string::npos;
         at = text.find(old, at + replacement.size())) {
        text.replace(at, old.size(), replacement);
    }
    return text;
}

// An attribute's value, which no text can break out of. Angle brackets mean nothing between quotes,
// and the converted links are made of them.
std::string Quoted(std::string_view text) {
    // Ampersands go first: in the other order a quote would become "&quot;" and then "&amp;quot;".
    return '"' + ReplaceAll(ReplaceAll(std::string(text), "&", "&amp;"), "\"", "&quot;") + '"';
}

// A NUL ends the text.
std::string UrlOf(AtomContainer container, Atom hotSpot) {
    const BlockPin pin(container);
    const Atom atom = Atom_FindChildByID(container, hotSpot, kUrlAtom, kOnlyAtom, nullptr);
    const std::string_view url = TextOfBytes(AtomData(container, atom));
    // Without a NUL, `find` gives `npos` and the limit of 255 applies; a NUL at 10 leaves 10
    // characters. The copy is made while the container is still pinned.
    return std::string(url.substr(0, std::min(url.find('\0'), kMaxUrlLength)));
}

// Other types, a link that was not converted among them, give an empty value, and the attribute is
// still printed.
std::string AttributeValue(AtomContainer container, const StoredHotSpot& hotSpot) {
    switch (hotSpot.type) {
        case kUrlHotSpot: return UrlOf(container, hotSpot.atom);
        case kUndefinedHotSpot: return "undefined";
        default: return {};
    }
}

void PrintHotSpots(const CFile& page, AtomContainer nodeInformation) {
    const HotSpotList hotSpots(nodeInformation);
    for (std::int32_t index = 1; index <= hotSpots.Count(); ++index) {
        const std::optional<StoredHotSpot> hotSpot = hotSpots.At(index);
        if (!hotSpot) continue;
        // The name carries the hot spot's ID, not its place in the list: the first one, with ID 7,
        // becomes "HotSpot7=".
        PrintToFile(page,
                    "\tHotSpot" + std::to_string(static_cast<std::int32_t>(hotSpot->id)) + "=");
        PrintToFile(page, Quoted(AttributeValue(nodeInformation, *hotSpot)) + "\n");
    }
}

void PrintEmbed(const CFile& page, const NodeMovieRecord& movie, bool showController) {
    const int width = movie.size.WidthInPixels();
    // The controller needs room below the picture: a movie of 320 by 240 is embedded with a height
    // of 256 when it is shown.
    const int height = movie.size.HeightInPixels() + (showController ? kControllerHeight : 0);
    PrintToFile(page, "\n<EMBED SRC=" + Quoted(movie.fileName.View()) + " ");
    PrintToFile(page,
                "WIDTH=" + std::to_string(width) + " HEIGHT=" + std::to_string(height) + " \n");
    // The hot spots are attributes, so they must be printed before the ">" that ends the opening
    // tag.
    PrintHotSpots(page, movie.nodeInformation->Data());
    PrintToFile(page, showController ? "\tCONTROLLER=true>" : "\tCONTROLLER=false>");
    PrintToFile(page, "</EMBED>\n");
}

}  // namespace

void WriteHtmlPage(FileSpec location, const NodeMovieList& nodeMovies, std::string_view fullBase,
                   bool showController) {
    // `location` is a copy, so the caller's file name stays as it was.
    location.name = FormatHtmlPageName(fullBase);
    CFile page(location);
    page.CreateFile(kPageCreator, kTextType, Script::System);
    page.OpenDataFork(Permission::Write);
    WriteHtmlPageHeader(page);  // the page works without one
    for (const NodeMovieRecord& movie : nodeMovies) PrintEmbed(page, movie, showController);
    page.CloseDataFork();  // reports a write that failed late, which the destructor would not
}

Result WriteHtmlPageHeader(const CFile& page) {
    Block resource = Res_FetchById(kTextType, kPageHeaderID);
    if (!resource) {
        // Asked for at once, because the next resource call would overwrite it. A null block with
        // no error still counts as a missing resource.
        const Result reason = Res_GetLastError();
        return reason == Result::Ok ? Result::ResourceNotFound : reason;
    }
    if (const Result refusal = Res_TakeOverHandle(resource); refusal != Result::Ok) {
        // After a refusal the block still belongs to its file, so it is given back rather than
        // disposed here.
        Res_ReleaseHandle(resource);
        return refusal;
    }
    // Only a block that has been taken over may be owned here; otherwise its file would dispose it
    // as well.
    const OwnedBlock header(resource);
    // Percent signs are doubled in the resource: "100%%" is printed as "100%".
    PrintToFile(page, ReplaceAll(std::string(TextOfBytes(BytesOf(header.get()))), "%%", "%"));
    return Result::Ok;
}

void PrintToFile(const CFile& file, std::string_view text) {
    file.Write(BytesOfText(text));
}

}  // namespace movara::zarv
