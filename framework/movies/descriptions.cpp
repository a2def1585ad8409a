/*
 * Keeps a media's sample descriptions as byte strings and finds equal ones through a map, so that
 * samples can share an index. `FindOrAdd` and `AddStored` both pass the bytes through
 * `ClearUncompared` before `Add`, since the map compares whole strings. The list points at the
 * map's keys, which works because map nodes stay put when others are added. On the way out,
 * `CopyOut` fills in the data size that was cleared, and `StoredForm` makes a box again.
 */
#include "framework/movies/descriptions.h"

#include "framework/core/limits.h"
#include "framework/images/description.h"
#include "framework/memory/fill_block.h"

namespace movara {
namespace {

// In a file, the size and the data format are the header of a box.
constexpr std::size_t kPayloadStart = offsetof(SampleDescriptionHeader, reserved);

// Six zero bytes and the index of the one data reference.
constexpr std::array<Byte, 8> kStoredReserved{0, 0, 0, 0, 0, 0, 0, 1};

// Changes the record that the bytes begin with.
template <typename Record, typename Change>
void Patch(std::span<Byte> bytes, Change change) {
    auto record = RecordFromBytes<Record>(bytes, Result::BadParameter);
    change(record);
    std::ranges::copy(BytesOfRecord(record), bytes.begin());
}

void SetDataSize(std::span<Byte> description, std::uint32_t size) {
    Patch<ImageDescription>(description, [&](auto& image) { image.dataSize = size; });
}

}  // namespace

std::size_t Descriptions::LargestSize() const {
    std::size_t largest = 0;
    for (const Description* description : list_) largest = std::max(largest, description->size());
    return largest;
}

std::span<const Byte> Descriptions::At(std::int32_t index) const {
    Require(index >= 1 && index <= Count(), Result::BadIndex);
    return *list_[index - 1];
}

void Descriptions::CopyOut(std::int32_t index, std::uint32_t dataSize, Block block) const {
    const auto description = At(index);
    FillBlock(block, description);
    if (IsImageDescription(description)) SetDataSize(BytesOf(block), dataSize);
}

std::uint16_t Descriptions::FindOrAdd(std::span<const Byte> description) {
    const auto header = RecordFromBytes<SampleDescriptionHeader>(description, Result::BadParameter);
    Require(header.size <= description.size(), Result::BadParameter);
    // A size of 0 takes all the bytes; any other drops what follows, so 100 bytes whose header
    // says 86 are compared as 86.
    if (header.size != 0) description = description.first(header.size);

    candidate_.assign(description.begin(), description.end());
    ClearUncompared(candidate_);
    const auto found = indices_.find(candidate_);
    return found != indices_.end() ? found->second : Add(candidate_);
}

OpaqueBox Descriptions::StoredForm(std::int32_t index) const {
    Description description = *list_[index - 1];
    OpaqueBox stored;
    Patch<SampleDescriptionHeader>(description, [&](auto& header) {
        stored.type = header.dataFormat;
        header.reserved = kStoredReserved;
    });
    // The same swap serves here and in `AddStored`, so it must undo itself.
    if (IsImageDescription(description)) Patch<ImageDescription>(description, SwapImageFields);
    stored.payload.assign(description.begin() + kPayloadStart, description.end());
    return stored;
}

void Descriptions::AddStored(const OpaqueBox& stored) {
    Description description(kPayloadStart + stored.payload.size());
    Require(description.size() >= sizeof(SampleDescriptionHeader), Result::DamagedMovie);
    std::ranges::copy(stored.payload, description.begin() + kPayloadStart);
    Patch<SampleDescriptionHeader>(description,
                                   [&](auto& header) { header.dataFormat = stored.type; });
    if (IsImageDescription(description)) Patch<ImageDescription>(description, SwapImageFields);
    ClearUncompared(description);
    Add(description);
}

void Descriptions::ClearUncompared(Description& description) const {
    Patch<SampleDescriptionHeader>(description, [&](auto& header) {
        header.size = static_cast<std::uint32_t>(description.size());
        header.reserved = {};
    });
    if (IsImageDescription(description)) SetDataSize(description, 0);
}

bool Descriptions::IsImageDescription(std::span<const Byte> description) const {
    // A video description too short for the full record is kept as plain bytes, without swapping
    // or a data size.
    return isVideo_ && description.size() >= sizeof(ImageDescription);
}

std::uint16_t Descriptions::Add(const Description& description) {
    Require(list_.size() < limits::kDescriptionsPerMedia, Result::LimitExceeded);
    list_.push_back(nullptr);
    // The slot is taken first, so that nothing can fail once the map holds the key; if the map
    // throws, the slot goes again.
    ScopeExit undo([&] { list_.pop_back(); });
    const auto index = static_cast<std::uint16_t>(list_.size());
    // An equal key keeps its first index, but the list still gets an entry. Stored descriptions A,
    // A, B thus keep the numbers 1, 2 and 3, while `FindOrAdd` answers 1 for A.
    list_.back() = &indices_.try_emplace(description, index).first->first;
    undo.Dismiss();
    return index;
}

}  // namespace movara
