/*
 * Drives the object exporter through its component calls: selectors, sources, settings and whole
 * exports. The fixture opens one exporter, and its helpers turn component results into codes and
 * settings into plain bytes. That exporter keeps its sources and settings from call to call, so
 * within a test the order of the calls matters. The last test uses no component and checks the
 * navigation record alone.
 */
#include "objectexport/movie_structure.h"
#include "objectexport/settings.h"
#include "platform/data_handlers.h"
#include "platform/tracks.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

class ObjectExporterTest : public FrameworkTest {
protected:
    template <typename... Parameters>
    ComponentResult Call(Selector selector, Parameters... parameters) {
        return CallComponent(exporter_.get(), selector, parameters...);
    }

    // Adds a source whose procedures must never be called.
    Result AddSource(FourCC mediaType, TimeScale scale, TrackID& id) {
        const SourcePropertyProc property = [](RefValue, TrackID, FourCC, void*) -> Result {
            std::abort();
        };
        const SourceDataProc data = [](RefValue, FrameRequest*) -> Result { std::abort(); };
        return CodeOf(
            Exporter_AddSource(exporter_.get(), mediaType, scale, &id, property, data, 0));
    }

    Result WriteFromSources() {
        const OwnedBlock dataRef = MakeAliasDataRef(LocationOf("sources.mov"));
        return CodeOf(Exporter_WriteFromSources(exporter_.get(), dataRef.get(), kAliasDataRef));
    }

    Result SetNumbers(const std::vector<std::pair<FourCC, std::string>>& atoms) {
        const OwnedBlock settings = MakeAtomContainer();
        for (const auto& [type, hex] : atoms) {
            InsertAtom(settings.get(), kRootAtom, type, 1, kLastAtom, FromHex(hex));
        }
        return CodeOf(Exporter_SetSettings(exporter_.get(), settings.get()));
    }

    // Walks down from the root and takes the child with ID 1 at each step. A missing step throws,
    // which the test without a compressor relies on.
    Bytes Setting(const std::vector<FourCC>& path) {
        const OwnedBlock settings = SettingsOf(exporter_);
        Atom atom = kRootAtom;
        for (const FourCC type : path) {
            atom = Checked(Atom_FindChildByID(settings.get(), atom, type, 1, nullptr));
        }
        return ToBytes(AtomData(settings.get(), atom));
    }

    // The test framework builds a new fixture for each test, so no settings or sources pass from
    // one test to the next.
    const OwnedInstance exporter_ = OpenComponent(ObjectExporterComponent());
};

TEST_F(ObjectExporterTest, AnswersItsSelectorsAndNoOthers) {
    for (const int number :
         {-4, -3, -2, -1, 129, 132, 134, 136, 137, 138, 139, 140, 141, 142, 143, 144}) {
        EXPECT_EQ(Call(Selector::CanDo, number), 1) << number;
    }
    for (const int number : {-7, -6, -5, 0, 128, 130, 131, 133, 135, 145, 150, 256}) {
        EXPECT_EQ(Call(Selector::CanDo, number), 0) << number;
        // Called without parameters, so an unknown selector has to be refused before any parameter
        // is read.
        EXPECT_EQ(Call(static_cast<Selector>(number)), kBadSelector) << number;
    }
    EXPECT_EQ(Call(Selector::GetVersion), 0x00010003);

    FourCC code = FourCC::None;
    EXPECT_EQ(Call(Selector::GetFileExtension, &code), 0);
    EXPECT_EQ(code, "mov "_cc);
    EXPECT_EQ(Call(Selector::GetSourceMediaType, &code), 0);
    EXPECT_EQ(code, FourCC::None);
    // A null result pointer is answered with -50, as it is in the other calls below that get one.
    EXPECT_EQ(Call(Selector::GetSourceMediaType, nullptr), -50);

    CountedString fileType;
    EXPECT_EQ(Call(Selector::GetShortFileTypeString, &fileType), 0);
    EXPECT_NE(fileType.View(), "");
}

TEST_F(ObjectExporterTest, DoesNotOpenWithoutTheBaseExporter) {
    // The fixture's exporter is open already; the one that fails is a second one, opened after its
    // base is gone.
    controls::WithdrawComponent(Comp_FindNext(nullptr, &kBaseMovieExporter));
    EXPECT_THROWS_CODE(OpenComponent(ObjectExporterComponent()), Result::ComponentNotFound);
}

TEST_F(ObjectExporterTest, AValidMovieHasAnObjectTrackAndAVideoTrack) {
    examples::MakeVrMovie(LocationOf("object.mov"), {examples::ObjectNode{}});
    const OwnedMovie movie = LoadMovie(PathOf("object.mov"));
    const auto isValid = [&](Track track) {
        bool valid = false;
        EXPECT_EQ(Exporter_Validate(exporter_.get(), movie.get(), track, &valid), 0);
        return valid;
    };
    Track image = LastTrackOfType(movie.get(), kVideoMedia);
    // A null track asks about the movie as a whole. A given track is valid only if it is the
    // object track, so the video track is refused even though the movie needs it.
    EXPECT_TRUE(isValid(nullptr));
    EXPECT_TRUE(isValid(LastTrackOfType(movie.get(), kObjectMedia)));
    EXPECT_FALSE(isValid(image));
    // With the video track gone, the object track alone no longer makes the movie valid.
    Track_Dispose(image);
    EXPECT_FALSE(isValid(nullptr));
}

TEST_F(ObjectExporterTest, OnlyVideoSourcesAreTakenAndNumbered) {
    TrackID id = 0;
    EXPECT_EQ(AddSource(kSoundMedia, 600, id), Result::BadParameter);
    EXPECT_EQ(AddSource(kVideoMedia, 0, id), Result::BadParameter);
    EXPECT_EQ(Exporter_AddSource(exporter_.get(), kVideoMedia, 600, &id, nullptr, nullptr, 0), -50);
    // The three refused sources before this one used up no number, so the first accepted source
    // gets 1.
    EXPECT_OK(AddSource(kVideoMedia, 600, id));
    EXPECT_EQ(id, 1U);
    EXPECT_OK(AddSource(kVideoMedia, 600, id));
    EXPECT_EQ(id, 2U);
}

TEST_F(ObjectExporterTest, AnExportFromSourcesUsesNothingOfAnEarlierMovie) {
    EXPECT_EQ(Exporter_WriteFromSources(exporter_.get(), nullptr, kAliasDataRef), -50);
    // Without any source and before any movie, the call succeeds but makes no file; the list of
    // names at the end does not contain sources.mov.
    EXPECT_OK(WriteFromSources());

    examples::MakeVrMovie(LocationOf("object.mov"), {examples::ObjectNode{}});
    ASSERT_OK(ExportMovie(exporter_, PathOf("object.mov"), PathOf("exported.mov")));
    // The exporter has just handled a movie, and its tracks must not be written out in place of
    // sources. The call is refused, and adding a source does not change that.
    EXPECT_EQ(WriteFromSources(), Result::BadParameter);
    TrackID id = 0;
    EXPECT_OK(AddSource(kVideoMedia, 600, id));
    EXPECT_EQ(WriteFromSources(), Result::BadParameter);
    EXPECT_THAT(FileNames(), testing::ElementsAre("exported.mov", "object.mov"));
}

TEST_F(ObjectExporterTest, FreshSettingsAreTheBuiltInOnes) {
    EXPECT_EQ(Setting({"vide"_cc, "sptl"_cc}), FromHex("53565131 00000000 0010 00000200"));
    EXPECT_EQ(Setting({"vide"_cc, "tprl"_cc}), FromHex("00000200 00000000 00000064"));
    EXPECT_EQ(Setting({"vide"_cc, "drat"_cc}), FromHex("00016800 00000053 00000100 00000100"));
    EXPECT_EQ(Setting({"bsiz"_cc}), FromHex("00000003"));
    EXPECT_EQ(Setting({"tsiz"_cc}), FromHex("00000000"));
    EXPECT_EQ(Exporter_GetSettings(exporter_.get(), nullptr), -50);
    EXPECT_EQ(Exporter_SetSettings(exporter_.get(), nullptr), -50);
}

TEST_F(ObjectExporterTest, SettingsThatAreMissingOrDamagedKeepTheirValues) {
    const Bytes jpeg = FromHex("6A706567 00000000 0018 00000300");
    ChangeSetting(exporter_, {"vide"_cc, "sptl"_cc}, jpeg);
    // The compression settings are absent from this container, so the JPEG ones set above have to
    // stay.
    EXPECT_OK(SetNumbers({{"bsiz"_cc, "00000002"}}));
    // The first value has two bytes where four are needed, so it is damaged and keeps its 2. The
    // call reports that, yet still takes the good value after it: settings are judged one by one,
    // not all or nothing.
    EXPECT_EQ(SetNumbers({{"bsiz"_cc, "0004"}, {"tsiz"_cc, "FFFFFFFF"}}), Result::DamagedAtom);
    EXPECT_EQ(Setting({"vide"_cc, "sptl"_cc}), jpeg);
    EXPECT_EQ(Setting({"bsiz"_cc}), FromHex("00000002"));
    EXPECT_EQ(Setting({"tsiz"_cc}), FromHex("FFFFFFFF"));
}

TEST_F(ObjectExporterTest, WithoutACompressorTheSettingsAreTheTwoSizes) {
    // Taken while the compressor is still there, so it holds compression settings that the
    // exporter can no longer use. Setting them has to succeed all the same, and they must not come
    // back when the settings are read.
    const OwnedBlock complete = SettingsOf(exporter_);
    const ComponentDescription compressor{.type = kCompressorType};
    controls::WithdrawComponent(Comp_FindNext(nullptr, &compressor));
    EXPECT_EQ(Exporter_SetSettings(exporter_.get(), complete.get()), 0);
    EXPECT_THROWS_CODE(Setting({"vide"_cc}), Result::AtomNotFound);
    EXPECT_EQ(Setting({"bsiz"_cc}), FromHex("00000003"));
}

TEST(NavigationRecordTest, DescribesTheObjectInFixedPoint) {
    NavigationRecord record = BuildNavigationRecord({.columns = 12,
                                                     .rows = 3,
                                                     .minPan = 1,
                                                     .maxPan = 360,
                                                     .defaultPan = 90.5F,
                                                     .minTilt = -30,
                                                     .maxTilt = 45,
                                                     .defaultTilt = 2,
                                                     .defaultFieldOfView = 60});
    // The record is built in host order and has to be swapped before its bytes can be compared
    // with the stored form.
    SwapNavigationRecord(record);
    // Angles have 16 fraction bits: 90.5 is 005A8000, and -30 is FFE20000 in two's complement. The
    // pan limits go lowest first, but the tilt limits highest first, so 45 comes before -30.
    EXPECT_EQ(ToBytes(BytesOfRecord(record)),
              FromHex("0001 000C 0003 0000 0001 0168 0001 0000 003C0000 00010000 01680000"
                      "002D0000 FFE20000 005A8000 00020000 00000000"));
}

}  // namespace
}  // namespace movara::zarv
