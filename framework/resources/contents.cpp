// toml++ is slow to compile, so no other file includes it.
#include "framework/resources/contents.h"

#include <toml++/toml.h>

#include <charconv>
#include <limits>
#include <sstream>

namespace movara {
namespace {

using Node = toml::node_view<const toml::node>;

// The one result for text that breaks the format, whether in its syntax or its values.
constexpr Result kDamaged = Result::DamagedResourceFile;

// These names are part of the stored form and are compared exactly, so a changed name makes
// existing files unreadable.
constexpr std::array<std::pair<std::string_view, ItemType>, 7> kItemTypes{{
    {"user", ItemType::User},
    {"button", ItemType::Button},
    {"check box", ItemType::CheckBox},
    {"radio button", ItemType::RadioButton},
    {"stepper", ItemType::Stepper},
    {"text", ItemType::StaticText},
    {"editable text", ItemType::EditableText},
}};

toml::table Parse(std::string_view text) {
    // Turns the library's exception into the failure that callers handle, so they need not know
    // toml++.
    try {
        return toml::parse(text);
    } catch (const toml::parse_error&) {
        Fail(kDamaged);
    }
}

// An absent array has no elements.
std::vector<Node> ElementsOf(Node node) {
    if (!node) return {};
    // A value that is there but is no array counts as damage. The nodes returned are views into
    // the parsed table, which has to outlive them.
    const toml::array& array = *Required(node.as_array(), kDamaged);
    return {array.begin(), array.end()};
}

std::int16_t ReadNumber(Node node, int minimum = std::numeric_limits<std::int16_t>::min(),
                        int maximum = std::numeric_limits<std::int16_t>::max()) {
    // An absent value or one of another type gives null here and fails. The range is tested in 64
    // bits, before the cast: 65537 would otherwise turn into 1.
    const std::int64_t number = Required(node.as_integer(), kDamaged)->get();
    Require(number >= minimum && number <= maximum, kDamaged);
    return static_cast<std::int16_t>(number);
}

std::string FromHex(std::string_view digits) {
    Require(digits.size() % 2 == 0, kDamaged);
    std::string bytes;
    for (; !digits.empty(); digits.remove_prefix(2)) {
        Byte byte = 0;
        const char* end = digits.data() + 2;
        // Both digits have to be used up. For "1g" the conversion stops after the first digit, so
        // the pair is refused.
        Require(std::from_chars(digits.data(), end, byte, 16).ptr == end, kDamaged);
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string digits;
    // `Byte` keeps the index between 0 and 15. A signed char holding 0xE9 would shift to a
    // negative index, where this gives "e9".
    for (const Byte byte : bytes) digits += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return digits;
}

// Bytes are stored as a string or, when they are no plain text, as { hex = "..." }.
std::string ReadBytes(Node node) {
    // Absent bytes are empty, which makes a name or data optional. A required value has to be
    // caught by its reader, as `ReadCode` does with its length.
    if (!node) return {};
    if (const auto* text = node.as_string()) return text->get();
    return FromHex(Required(node["hex"].as_string(), kDamaged)->get());
}

void WriteBytes(toml::table& table, std::string_view key, std::string_view bytes) {
    // One byte outside this set, such as a tab or part of a non-ASCII character, sends the whole
    // value to hex. Empty bytes are plain and become an empty string.
    const auto isPlain = [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); };
    if (std::ranges::all_of(bytes, isPlain)) {
        table.insert(key, bytes);
    } else {
        toml::table hex{{"hex", ToHex(bytes)}};
        // Keeps the value on its key's line instead of in a table section of its own.
        hex.is_inline(true);
        table.insert(key, std::move(hex));
    }
}

FourCC ReadCode(Node node) {
    const std::string characters = ReadBytes(node);
    Require(characters.size() == sizeof(FourCC), kDamaged);
    std::uint32_t code = 0;
    // The first character ends up in the highest byte: "TEXT" gives 0x54455854. `Byte` also
    // prevents a sign extension that would overwrite the earlier characters.
    for (const Byte character : characters) code = code << 8 | character;
    return FourCC{code};
}

Resource ReadResource(Node node) {
    return {.type = ReadCode(node["type"]),
            .id = ReadNumber(node["id"]),
            .name = ReadBytes(node["name"]),
            .data = ReadBytes(node["data"])};
}

std::vector<std::string> ReadStringList(Node node) {
    std::vector<std::string> entries;
    for (const Node entry : ElementsOf(node["entries"])) entries.push_back(ReadBytes(entry));
    return entries;
}

ItemType ReadItemType(Node node) {
    const std::string name = ReadBytes(node);
    for (const auto& [candidate, type] : kItemTypes) {
        if (candidate == name) return type;
    }
    // An unknown or absent name is damage, with no fallback type.
    Fail(kDamaged);
}

ItemLayout ReadItem(Node node, const DialogLayout& dialog) {
    ItemLayout item{.type = ReadItemType(node["type"]), .text = ReadBytes(node["text"])};
    CellRect& cells = item.cells;
    // The item has to lie inside the dialog, whose size must already be read. In a dialog 40 cells
    // wide, column 30 allows widths from 1 to 10.
    cells.row = ReadNumber(node["row"], 0, dialog.height - 1);
    cells.column = ReadNumber(node["column"], 0, dialog.width - 1);
    cells.width = ReadNumber(node["width"], 1, dialog.width - cells.column);
    // Without a height, the default of `CellRect` stays.
    if (node["height"]) cells.height = ReadNumber(node["height"], 1, dialog.height - cells.row);
    if (item.type == ItemType::Stepper) {
        item.minimum = ReadNumber(node["minimum"]);
        // The minimum is read first because it is the lower limit here, so the range can't be
        // reversed.
        item.maximum = ReadNumber(node["maximum"], item.minimum);
    }
    return item;
}

DialogLayout ReadDialog(Node node) {
    DialogLayout dialog{.title = ReadBytes(node["title"]),
                        .width = ReadNumber(node["width"], 1, DialogLayout::kMaxWidth),
                        .height = ReadNumber(node["height"], 1, DialogLayout::kMaxHeight)};
    // Items come after the size, since `ReadItem` checks each one against it.
    for (const Node item : ElementsOf(node["item"])) dialog.items.push_back(ReadItem(item, dialog));
    return dialog;
}

}  // namespace

ResourceContents ParseResourceText(std::string_view text) {
    // Kept in a local for the whole function, because the nodes below point into it.
    const toml::table file = Parse(text);
    ResourceContents contents;
    for (const Node resource : ElementsOf(file["resource"])) {
        contents.resources.push_back(ReadResource(resource));
    }
    for (const Node list : ElementsOf(file["strings"])) {
        // With two lists of the same id the later one wins, and so it is for dialogs. Resources go
        // into a vector and keep both.
        contents.stringLists[ReadNumber(list["id"])] = ReadStringList(list);
    }
    for (const Node dialog : ElementsOf(file["dialog"])) {
        contents.dialogs[ReadNumber(dialog["id"])] = ReadDialog(dialog);
    }
    return contents;
}

std::string ReplaceResourcesInText(std::string_view text, const std::vector<Resource>& resources) {
    toml::array tables;
    for (const Resource& resource : resources) {
        toml::table table{{"id", resource.id}};
        WriteBytes(table, "type", ToText(resource.type));
        // An omitted name reads back as empty, so nothing is lost.
        if (!resource.name.empty()) WriteBytes(table, "name", resource.name);
        WriteBytes(table, "data", resource.data);
        tables.push_back(std::move(table));
    }
    // The old text is parsed for the sake of its other entries. Damaged text therefore fails here,
    // and no new text is returned.
    toml::table file = Parse(text);
    // Replaces the whole array, so a resource missing from the argument is gone from the result.
    file.insert_or_assign("resource", std::move(tables));

    // Without multi-line strings, which lose a line end that comes first.
    std::ostringstream out;
    out << toml::toml_formatter(file, toml::format_flags::none) << '\n';
    Require(out.good(), Result::OutOfMemory);
    return out.str();
}

}  // namespace movara
