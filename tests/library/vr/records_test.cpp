/*
 * Checks the functions that turn stored big-endian records into host order. One test gives each
 * record a list of field offsets and sizes and expects those byte ranges, and no others, to be
 * reversed; the other puts known values at fixed offsets and reads them as numbers. A change to
 * the layout of a record therefore needs the same change in its list.
 */
#include "library/vr/records.h"

#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

template <typename Record>
Bytes SwappedBytes(const Bytes& stored) {
    auto record = RecordFromBytes<Record>(stored, Result::DamagedAtom);
    Record::kSwap(record);
    return ToBytes(BytesOfRecord(record));
}

// Each record's stored bytes count up from 1, so that every field differs.
template <typename Record>
void ExpectEachFieldReversed(const std::vector<std::pair<int, int>>& fields) {
    SCOPED_TRACE(sizeof(Record));
    Bytes stored(sizeof(Record));
    for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<Byte>(i + 1);
    Bytes expected = stored;
    for (const auto& [offset, size] : fields) {
        std::reverse(expected.begin() + offset, expected.begin() + offset + size);
    }
    EXPECT_EQ(SwappedBytes<Record>(stored), expected);
    // The swap is its own inverse, so a second pass has to bring back the stored bytes.
    EXPECT_EQ(SwappedBytes<Record>(expected), stored);
    EXPECT_EQ(SwappedBytes<Record>(Bytes(sizeof(Record))), Bytes(sizeof(Record)));
}

// 32-bit fields every 4 bytes from `first` to `last`.
std::vector<std::pair<int, int>> Words(int first, int last) {
    std::vector<std::pair<int, int>> fields;
    // `last` is the offset of the last field and is included: Words(4, 20) gives five fields, at
    // 4, 8, 12, 16 and 20.
    for (int offset = first; offset <= last; offset += 4) fields.emplace_back(offset, 4);
    return fields;
}

std::vector<std::pair<int, int>> Join(std::vector<std::pair<int, int>> a,
                                      const std::vector<std::pair<int, int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The two halves of the version are swapped one by one; reversing all four bytes as one word would
// also exchange the halves.
const std::vector<std::pair<int, int>> kVersion{{0, 2}, {2, 2}};

TEST(RecordsTest, EachConversionReversesExactlyTheFieldsOfItsRecord) {
    ExpectEachFieldReversed<WorldHeaderRecord>(Join(kVersion, Words(4, 20)));
    ExpectEachFieldReversed<ImagingRecord>(Join(kVersion, Words(4, 52)));
    ExpectEachFieldReversed<NodeLocationRecord>(Join(kVersion, Words(4, 20)));
    ExpectEachFieldReversed<NodeHeaderRecord>(Join(kVersion, Words(4, 24)));
    // Four 16-bit fields at 48 to 54 interrupt the 32-bit ones, which therefore stop at 44 and go
    // on at 56.
    ExpectEachFieldReversed<HotSpotInfoRecord>(Join(
        Join(kVersion, {{48, 2}, {50, 2}, {52, 2}, {54, 2}}), Join(Words(4, 44), Words(56, 64))));
    ExpectEachFieldReversed<LinkRecord>(Join(kVersion, Words(4, 68)));
    ExpectEachFieldReversed<PanoDataRecord>(
        Join(Join(kVersion, {{56, 2}, {58, 2}, {68, 2}, {70, 2}}),
             Join(Words(4, 52), {{60, 4}, {64, 4}, {72, 4}, {76, 4}, {80, 4}})));
    ExpectEachFieldReversed<ObjectInfoRecord>(
        Join({{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}}, Words(12, 84)));
}

TEST(RecordsTest, StoredValuesReadInHostOrder) {
    Bytes stored(sizeof(PanoDataRecord));
    std::ranges::copy(FromHex("70 61 6E 6F"), stored.begin() + 76);
    // A float is swapped by its bits like any 32-bit field: 0x42B40000 is 90.0.
    std::ranges::copy(FromHex("42 B4 00 00"), stored.begin() + 36);
    auto panorama = RecordFromBytes<PanoDataRecord>(stored, Result::DamagedAtom);
    SwapPanoDataRecord(panorama);
    EXPECT_EQ(panorama.defaultPan, 90.0F);
    EXPECT_EQ(static_cast<std::uint32_t>(panorama.panoramaType), 0x70616E6F);

    Bytes object(sizeof(ObjectInfoRecord));
    // Columns and rows lie side by side at 16 and 20, and unequal values show that they are not
    // exchanged.
    std::ranges::copy(FromHex("00 00 00 0C 00 00 00 03"), object.begin() + 16);
    std::ranges::copy(FromHex("3F 80 00 00 C0 00 00 00"), object.begin() + 72);
    auto record = RecordFromBytes<ObjectInfoRecord>(object, Result::DamagedAtom);
    SwapObjectInfoRecord(record);
    EXPECT_EQ(std::tuple(record.columns, record.rows), std::tuple(12, 3));
    EXPECT_EQ(record.keptFloats[0], 1.0F);
    EXPECT_EQ(record.keptFloats[1], -2.0F);
}

}  // namespace
}  // namespace movara::zarv
