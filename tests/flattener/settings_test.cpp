/*
 * Checks how the flattener's settings travel as an atom container, out of the component and back
 * in. The container holds the standard compressor's settings followed by the flattener's own atom.
 * The tests change single values or hand in whole containers, then compare the own atom byte for
 * byte and read the compression part through a separate compressor instance. Both directions need
 * that compressor to be available.
 */
#include <functional>

#include "flattener/compression_choice.h"
#include "platform/compressor.h"
#include "tests/flattener/flattener_test.h"

namespace movara::zarv {
namespace {

class FlattenerSettingsTest : public FlattenerTest {
protected:
    // The last atom of the container: the flattener's own, with these values.
    static Bytes OwnAtom(const std::string& divisor, Bytes location, const std::string& makePreview,
                         const std::string& usePicture, const std::string& blur) {
        // Short locations are padded with zeros to the fixed size: 6 bytes, then a name of one
        // length byte and up to 255 characters, makes 262.
        location.resize(262);
        // The sizes count their own 16-byte headers: 16 + (16 + 2) + (16 + 262) + 3 * (16 + 1) =
        // 363, or 0x16b. A change to the length of a value must change its own size and this
        // total.
        Bytes atom = FromHex(
            "0000016b 56525765 00000001 00000005"
            "00000012 50526573 00000001 00000000" +
            divisor + "00000116 49537065 00000001 00000000");
        atom.insert(atom.end(), location.begin(), location.end());
        const Bytes flags = FromHex("00000011 50726576 00000001 00000000" + makePreview +
                                    "00000011 49507265 00000001 00000000" + usePicture +
                                    "00000011 426c7572 00000001 00000000" + blur);
        atom.insert(atom.end(), flags.begin(), flags.end());
        return atom;
    }

    static Bytes DefaultAtom() { return OwnAtom("0004", {}, "01", "00", "01"); }

    // Relies on the own atom being the last in the container and having exactly this size; an
    // added setting would shift the window.
    Bytes OwnAtomNow() { return ToBytes(BytesOf(SettingsOf(flattener_).get()).last(0x16b)); }

    Bytes CompressionNow() {
        // The compression part is in the compressor's format, so a compressor has to load it
        // before the record can be compared.
        Check(Compress_SettingsFromAtoms(compressor_.get(), SettingsOf(flattener_).get()));
        SpatialSettings spatial;
        Check(Compress_GetSetting(compressor_.get(), kSpatialSetting, &spatial));
        return ToBytes(BytesOfRecord(spatial));
    }

    void Change(FourCC type, const Bytes& data) {
        ChangeSetting(flattener_, {"VRWe"_cc, type}, data);
    }

    const Bytes defaultCompression_ = ToBytes(BytesOfRecord(SpatialSettings{"jpeg"_cc, 0, 0, 256}));
    const OwnedInstance compressor_{Comp_OpenDefault(kCompressorType, kCompressorSubtype)};
};

TEST_F(FlattenerSettingsTest, StartAtTheirDefaultsAndComeBackAsTheyWereSet) {
    EXPECT_EQ(OwnAtomNow(), DefaultAtom());
    EXPECT_EQ(CompressionNow(), defaultCompression_);

    // The name is a length byte, 3, and its three characters. The six bytes before it are not part
    // of the name.
    Bytes location = FromHex("fffe 01020304 03 736b79");
    location.resize(262);
    Change("PRes"_cc, {0, 2});
    Change("ISpe"_cc, location);
    Change("Prev"_cc, {0});
    Change("IPre"_cc, {1});
    Change("Blur"_cc, {0});
    EXPECT_EQ(OwnAtomNow(), OwnAtom("0002", location, "00", "01", "00"));

    // A container without them resets the settings and empties the picture's name only.
    EXPECT_EQ(Exporter_SetSettings(flattener_.get(), MakeAtomContainer().get()), 0);
    // The six bytes in front of the name survive the reset, while the length and the characters
    // become zero.
    EXPECT_EQ(OwnAtomNow(), OwnAtom("0004", FromHex("fffe 01020304"), "01", "00", "01"));
}

TEST_F(FlattenerSettingsTest, WhatAContainerLacksOrHoldsInTheWrongSizeIsReset) {
    Change("PRes"_cc, {0, 2});
    // The first two bytes would read as a valid 2, and the value before was 2 as well. Getting 4
    // shows that a value of the wrong size is neither cut short nor passed over, but reset to its
    // default.
    Change("PRes"_cc, {0, 2, 0, 2});
    Change("Prev"_cc, {0, 0});
    EXPECT_EQ(OwnAtomNow(), DefaultAtom());

    Change("Blur"_cc, {0});
    const SpatialSettings png{"png "_cc, 0, 24, 768};
    OwnedBlock compressionOnly;
    ASSERT_OK(Compress_SetSetting(compressor_.get(), kSpatialSetting, &png));
    ASSERT_OK(Compress_SettingsToAtoms(compressor_.get(), Out(compressionOnly)));
    // The container replaces everything at once: it has no own atom, so kBlur's earlier 0 is lost,
    // while the PNG choice it does hold is taken.
    EXPECT_EQ(Exporter_SetSettings(flattener_.get(), compressionOnly.get()), 0);
    EXPECT_EQ(OwnAtomNow(), DefaultAtom());
    EXPECT_EQ(CompressionNow(), ToBytes(BytesOfRecord(png)));

    // The reverse case: one own value and no compression part. The other own values take their
    // defaults, and the PNG choice from before gives way to the default compression.
    const OwnedBlock previewOnly = MakeAtomContainer();
    const Atom parent = InsertAtom(previewOnly.get(), kRootAtom, "VRWe"_cc, 1, kLastAtom);
    InsertAtom(previewOnly.get(), parent, "IPre"_cc, 1, kLastAtom, Bytes{1});
    EXPECT_EQ(Exporter_SetSettings(flattener_.get(), previewOnly.get()), 0);
    EXPECT_EQ(OwnAtomNow(), OwnAtom("0004", {}, "01", "01", "01"));
    EXPECT_EQ(CompressionNow(), defaultCompression_);
}

TEST_F(FlattenerSettingsTest, NeedTheStandardCompressor) {
    // A value other than the default, so that the end of the test can tell kept settings from
    // reset ones.
    Change("Blur"_cc, {0});
    const ComponentDescription compressor{kCompressorType, kCompressorSubtype};
    controls::WithdrawComponent(Comp_FindNext(nullptr, &compressor));
    AtomContainer settings = nullptr;
    EXPECT_EQ(Exporter_GetSettings(flattener_.get(), &settings), -8961);
    EXPECT_EQ(settings, nullptr);
    EXPECT_EQ(Exporter_SetSettings(flattener_.get(), MakeAtomContainer().get()), -8961);

    // The compressor must be back before the settings can be read. They still hold the changed
    // blur value, so the refused call did not reset them.
    controls::Reset();
    EXPECT_EQ(OwnAtomNow(), OwnAtom("0004", {}, "01", "00", "00"));
}

TEST_F(FlattenerSettingsTest, ReachTheCompressorAfterWhatTheFlattenerCopesWith) {
    SpatialSettings spatial{"jpeg"_cc, 0, 0, 256};
    const std::pair<std::string_view, std::function<void()>> routines[] = {
        {"settings out", [&] { SettingsOf(flattener_); }},
        {"settings in",
         [&] { EXPECT_EQ(Exporter_SetSettings(flattener_.get(), MakeAtomContainer().get()), 0); }},
        {"compression dialog",
         [&] { EXPECT_EQ(RunCodecSettingsDialog(spatial), Result::Stopped); }},
        {"description", [&] { DescribeSpatialSettings(spatial); }},
    };
    for (const auto& [name, routine] : routines) {
        // Clears what the previous routine left, so the preferences checked below come from this
        // routine's own use of the compressor.
        controls::Reset();
        routine();
        EXPECT_EQ(controls::LastCompressorPreferences(), 0x24) << name;
    }
}

}  // namespace
}  // namespace movara::zarv
