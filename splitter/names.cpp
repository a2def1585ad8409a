/*
 * Turns a destination's name into the base that the node movies and the page share. The base is
 * sanitised, loses its ".mov" and is cut, all before a suffix is added, so that the names of one
 * split begin alike. Suffixes are then joined under a length check that throws and never shortens.
 */
#include "splitter/names.h"

#include <cstdio>

#include "platform/text.h"

namespace movara::zarv {
namespace {

constexpr std::string_view kMovieExtension = ".mov";
constexpr std::string_view kPageSuffix = "_HS.html";

// Leaves room for the page's suffix, and as much for that of a node with three digits.
constexpr std::size_t kMaxBaseLength = CountedString::kCapacity - kPageSuffix.size();

// A name without a backslash is all file part; one that ends in a backslash has an empty one.
std::string_view FilePartOf(std::string_view name) {
    const std::size_t lastSeparator = name.rfind('\\');
    return lastSeparator == std::string_view::npos ? name : name.substr(lastSeparator + 1);
}

// Not `std::isalnum`, whose answer depends on the host's locale.
bool IsSafeInName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool HasMovieExtension(std::string_view name) {
    if (name.size() < kMovieExtension.size()) return false;
    const CountedString ending(name.substr(name.size() - kMovieExtension.size()));
    const CountedString extension(kMovieExtension);
    return Text_StringsMatch(&ending, &extension, false, true);
}

std::string JoinName(std::string_view base, std::string_view suffix) {
    // The longest base leaves eight characters. "_123.mov" just fits behind it, while "_1234.mov"
    // has nine and throws.
    Require(base.size() + suffix.size() <= CountedString::kCapacity, Result::BadName);
    return std::string(base).append(suffix);
}

}  // namespace

std::string SanitizeFileName(std::string_view name) {
    const std::string_view filePart = FilePartOf(name);
    std::string sanitized(name.substr(0, name.size() - filePart.size()));
    for (const char c : filePart) {
        // A space is not safe itself, so the next line adds nothing more for it: "a\My tour!.mov"
        // becomes "a\My_tour.mov".
        if (c == ' ') sanitized += '_';
        if (IsSafeInName(c)) sanitized += c;
    }
    return sanitized;
}

BaseNames MakeNodeMovieBaseName(std::string_view destinationName) {
    std::string full = SanitizeFileName(destinationName);
    if (HasMovieExtension(full)) full.resize(full.size() - kMovieExtension.size());
    // The folders count towards the limit too, since the full name has to fit in one
    // `CountedString`.
    full.resize(std::min(full.size(), kMaxBaseLength));
    return {full, std::string(FilePartOf(full))};
}

std::string FormatNodeMovieName(std::string_view base, NodeID node) {
    // Sized for the lowest 32-bit number and the final null, so `snprintf` never cuts. Node 7
    // gives "_007.mov".
    std::array<char, sizeof "_-2147483648.mov"> suffix{};
    std::snprintf(suffix.data(), suffix.size(), "_%03d.mov", static_cast<std::int32_t>(node));
    return JoinName(base, suffix.data());
}

CountedString FormatNodeMovieLocationName(std::string_view fullBase, NodeID node) {
    return CountedString(FormatNodeMovieName(fullBase, node));
}

CountedString FormatHtmlPageName(std::string_view fullBase) {
    return CountedString(JoinName(fullBase, kPageSuffix));
}

}  // namespace movara::zarv
