/*
 * Checks the writer for second-generation panoramas, both cylinders and cubes, whose records are
 * kept in atom containers. Hooks built by Setting and WithAtom change a node's sample while
 * MakeVrMovie builds the source; the exported file is then read back for the order of its samples,
 * its references and the frames of its preview. In a usual result track 1 is the world, 2 the
 * panorama, 3 the image and 4 the preview; hot spots, where there are any, take 4 and move the
 * preview to 5. An export that fails over its preview must leave no file.
 */
#include "flattener/order/view_geometry.h"
#include "library/movie/track_media.h"
#include "library/vr/stored_record.h"
#include "tests/flattener/flattener_test.h"

namespace movara::zarv {
namespace {

using namespace examples;
using testing::ElementsAre;

const PanoramaNode kPlainCube{.type = kCube, .framesDown = 1, .defaultView = {30, 20, 60}};
const std::vector<int> kFaceOrder{1, 4, 5, 6, 2, 3};

// type_identity_t keeps the value out of template deduction: Field comes from the member pointer
// alone, so a plain 1 converts to the field's type. The hook runs only later, inside MakeVrMovie,
// and therefore captures by value, as WithAtom does with its data.
template <typename Field>
NodeHook Setting(Field PanoDataRecord::*field, std::type_identity_t<Field> value) {
    return [=](AtomContainer, AtomContainer sample) {
        StoredRecord<PanoDataRecord>::Find(sample).Set(field, value);
    };
}

NodeHook WithAtom(FourCC type, const Bytes& data) {
    return [=](AtomContainer, AtomContainer sample) {
        InsertAtom(sample, kRootAtom, type, 1, kLastAtom, data);
    };
}

class PanoramaWriter2Test : public FlattenerTest {
protected:
    [[nodiscard]] Bytes AtomOfResult(FourCC type) const {
        // The movie is closed at the end of this line, so the sample has to hold its data apart
        // from it.
        const FirstSample sample(LoadMovie(flatPath_).get(), kPanoramaMedia);
        AtomContainer container = sample.data.get();
        return ToBytes(
            AtomData(container, Atom_FindChildByID(container, kRootAtom, type, 1, nullptr)));
    }

    [[nodiscard]] std::vector<TrackID> ImagesOfResult() const {
        return ReferencesOf(LoadMovie(flatPath_).get(), kPanoramaMedia, kImageReference);
    }
};

TEST_F(PanoramaWriter2Test, ThePreviewComesFirstAndThenTheTilesNearestToTheDefaultView) {
    const auto horizontalByFlag = [](AtomContainer information, AtomContainer sample) {
        Setting(&PanoDataRecord::panoramaType, FourCC::None)(information, sample);
        Setting(&PanoDataRecord::flags, 1)(information, sample);
    };
    std::vector<CubeTileRecord> faces = BuildCubeTileRecords(1, 1);
    std::ranges::reverse(faces);
    // A record is 32 bytes, eight floats, and is stored big-endian. The loop moves 4 bytes at a
    // time, so at / 4 is the index of the float.
    Bytes reversed(6 * 32);
    for (std::size_t at = 0; at < reversed.size(); at += 4) {
        StoreBigEndian(&reversed[at], reinterpret_cast<const float*>(faces.data())[at / 4]);
    }
    // The range falls short of a full turn by a hair less than the tolerance, which is a full
    // tolerance once the shortfall is rounded to single precision.
    const auto shortByTheTolerance = [](AtomContainer information, AtomContainer sample) {
        // 360 - 359.998993 - 0.000007 leaves about 0.001. By comparison, a range that ends at
        // 359.9995 still counts as a full turn, and one that ends at 359.99 does not.
        Setting(&PanoDataRecord::minPan, -0x1.db2258p-18F)(information, sample);
        Setting(&PanoDataRecord::maxPan, 0x1.67ffbep+8F)(information, sample);
    };
    const auto cubeWith = [](const Bytes& records) {
        PanoramaNode cube = kPlainCube;
        cube.adjust = WithAtom(kCubeFacesAtom, records);
        return cube;
    };

    // In a full turn the last column is next to the first: with two rows, 7 and 8 follow right
    // after 1 and 2. In the horizontal case a column is a frame and the one 4 later, as in 4 and
    // 8. Reversed faces give 7 - n for each n of kFaceOrder, and a list one byte short is passed
    // over for the usual faces.
    const struct {
        const char* name;
        PanoramaNode node;
        std::vector<int> order;
    } cases[] = {
        {"vertical", {}, kTileOrder},
        {"almost a full turn", {.adjust = Setting(&PanoDataRecord::maxPan, 359.9995F)}, kTileOrder},
        {"less than a full turn",
         {.adjust = Setting(&PanoDataRecord::maxPan, 359.99F)},
         {3, 2, 4, 1, 5, 6, 7, 8}},
        {"short by the tolerance", {.adjust = shortByTheTolerance}, {3, 2, 4, 1, 5, 6, 7, 8}},
        {"two rows",
         {.framesAcross = 2, .framesDown = 4, .defaultView = {10, 10, 60}},
         {1, 2, 7, 8, 3, 4, 5, 6}},
        {"horizontal",
         {.framesAcross = 4,
          .framesDown = 2,
          .defaultView = {10, 10, 60},
          .adjust = horizontalByFlag},
         {4, 8, 1, 5, 3, 7, 2, 6}},
        {"cube", kPlainCube, kFaceOrder},
        {"cube with its own faces", cubeWith(reversed), {6, 3, 2, 1, 5, 4}},
        {"cube with too few of them", cubeWith({reversed.begin(), reversed.end() - 1}), kFaceOrder},
    };
    for (const auto& [name, node, order] : cases) {
        SCOPED_TRACE(name);
        MakeVrMovie(source_, {node}, {.hotSpotTrack = true});
        ASSERT_OK(Flatten());
        // A cube's preview has one sample per face, in the same order as the tiles; a cylinder's
        // is a single picture.
        const std::vector<int> preview = node.type == kCube ? order : OneTo(1);
        EXPECT_EQ(OrderInFile(5),
                  InOrder({{1, {1}}, {2, {1}}, {5, preview}, {4, order}, {3, order}}));
    }
}

TEST_F(PanoramaWriter2Test, ACubesFacesAreCutIntoASquareWhereTheyCanBe) {
    // Looking right of and below the centre of the first face.
    TurnPreviewOff();
    // Four tiles cut a face two by two, and the lower right one is number 4. Three make no square;
    // they stay in line, and the last is nearest.
    for (const auto& [tiles, nearest] : {std::pair{4, 4}, {3, 3}}) {
        MakeVrMovie(
            source_,
            {PanoramaNode{.type = kCube, .framesDown = tiles, .defaultView = {-28, -25, 30}}});
        ASSERT_OK(Flatten());
        EXPECT_EQ(OrderInFile(3).at(2), (SampleName{3, nearest})) << tiles;
    }
}

TEST_F(PanoramaWriter2Test, ThePreviewTrackIsDisabledAndKeepsInStepWithTheImage) {
    for (const PanoramaNode& node : {PanoramaNode{}, kPlainCube}) {
        // With scales of 70 and 1001, many times in one have no exact match in the other, so a
        // preview timed by the wrong scale would show.
        MakeVrMovie(source_, {node}, {.imageTimeScale = 70, .movieTimeScale = 1001});
        ASSERT_OK(Flatten());
        const OwnedMovie flat = LoadMovie(flatPath_);
        Track image = Movie_GetTrackByIndex(flat.get(), 3);
        Track preview = Movie_GetTrackByIndex(flat.get(), 4);
        EXPECT_FALSE(Track_GetEnabled(preview));
        EXPECT_EQ(Track_GetDuration(preview), Track_GetDuration(image));
        EXPECT_EQ(Media_GetTimeScale(Track_GetMedia(preview)), 70);

        CTrackMedia tiles(flat.get(), 3, false);
        CTrackMedia previews(flat.get(), 4, false);
        tiles.CollectSamples();
        previews.CollectSamples();
        EXPECT_EQ(previews.GetSampleCount(), node.type == kCube ? 6 : 1);
        for (const int i : OneTo(previews.GetSampleCount())) {
            EXPECT_EQ(previews.GetSampleAt(i)->Info().trackTime,
                      tiles.GetSampleAt(i)->Info().trackTime);
        }
    }
}

TEST_F(PanoramaWriter2Test, FlatteningAgainReplacesThePreviewOrKeepsItAndTheSoundIsIntact) {
    MakeVrMovie(source_, {PanoramaNode{}}, {.soundTrack = true});
    const Bytes sound = DecodeSound(sourcePath_);
    // The last byte of the entry is the preview's reference index. Index 2 picks position 1 of the
    // list, which must be track 4; after a new preview the index is 3 and the track still 4.
    const auto check = [&](const char* entry, int previewWidth) {
        EXPECT_THAT(MediaTypesOfResult(),
                    ElementsAre("zarv"_cc, "pano"_cc, "vide"_cc, "vide"_cc, "soun"_cc));
        EXPECT_EQ(OrderInFile(4), InOrder({{1, {1}}, {2, {1}}, {4, {1}}, {3, kTileOrder}}));
        EXPECT_EQ(AtomOfResult(kTrackReferencesAtom), FromHex(entry));
        EXPECT_EQ(ImagesOfResult().front(), 3);
        EXPECT_EQ(ImagesOfResult().at(FromHex(entry).back() - 1), 4);
        EXPECT_EQ(DecodeFrames(flatPath_, "3").at(0).width, previewWidth);
        EXPECT_EQ(DecodeSound(flatPath_), sound);
    };
    ASSERT_OK(Flatten());
    check("696d6774 8000 00000002", 8);

    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    ASSERT_OK(FlattenAgain());
    check("696d6774 8000 00000003", 16);

    TurnPreviewOff();
    ASSERT_OK(FlattenAgain());
    check("696d6774 8000 00000003", 16);
    EXPECT_EQ(FrameNumbersOf(DecodeFrames(flatPath_, "2")), (std::vector{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PanoramaWriter2Test, AnUnknownTypeKeepsItsOldPreviewAndTheOrderOfItsTiles) {
    // The second entry is the first to name a preview, and the track of hot spots stands in for it.
    const Bytes entries = FromHex(
        "696d6774 0001 00000001  696d6774 8000 00000002"
        "696d6774 8000 00000001  0102030405");
    // With hot-spot index 0 the track is free to be taken as the preview. The five bytes behind
    // the three entries make no whole entry of 10 bytes and must come back unchanged.
    const auto adjust = [&](AtomContainer information, AtomContainer sample) {
        WithAtom(kTrackReferencesAtom, entries)(information, sample);
        Setting(&PanoDataRecord::hotSpotReferenceIndex, 0)(information, sample);
    };
    const auto refer = [](Movie movie) {
        Track_AddReference(Movie_GetTrackOfType(movie, 1, kPanoramaMedia, kByMediaType),
                           Movie_GetTrackByIndex(movie, 2), kImageReference, nullptr);
    };
    MakeVrMovie(source_, {PanoramaNode{.type = "ball"_cc, .adjust = adjust}},
                {.hotSpotTrack = true, .adjust = refer});
    ASSERT_OK(Flatten());
    // Four tracks and not five: no new preview is made for a type the writer does not know.
    EXPECT_EQ(MediaTypesOfResult().size(), 4);
    EXPECT_EQ(OrderInFile(4), InOrder({{1, {1}}, {2, {1}}, {4, OneTo(8)}, {3, OneTo(8)}}));
    EXPECT_EQ(AtomOfResult(kTrackReferencesAtom), entries);
}

TEST_F(PanoramaWriter2Test, ATrackFillsOneRole) {
    const auto referTo = [](FourCC type, int track) {
        return [=](Movie movie) {
            Track_SetReference(Movie_GetTrackOfType(movie, 1, kPanoramaMedia, kByMediaType),
                               Movie_GetTrackByIndex(movie, track), type, 1);
        };
    };
    // Index 1 is the image itself, which cannot be its own preview, so a new one is made as track
    // 4. The hot-spot reference names the image too, and the real hot-spot track becomes a plain
    // track at the end.
    const PanoramaNode imageAsPreview{
        .adjust = WithAtom(kTrackReferencesAtom, FromHex("696d6774 8000 00000001"))};
    MakeVrMovie(source_, {imageAsPreview},
                {.hotSpotTrack = true, .adjust = referTo(kHotSpotReference, 1)});
    ASSERT_OK(Flatten());
    EXPECT_EQ(OrderInFile(5),
              InOrder({{1, {1}}, {2, {1}}, {4, {1}}, {3, kTileOrder}, {5, OneTo(8)}}));

    MakeVrMovie(source_, {PanoramaNode{}}, {.adjust = referTo(kImageReference, 3)});
    EXPECT_EQ(Flatten(), Result::InvalidMovie);
}

TEST_F(PanoramaWriter2Test, ThePreviewShowsEveryFrameInItsPlace) {
    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    const PanoramaNode cylinders[] = {
        {},
        {.type = kHorizontalCylinder, .framesAcross = 4, .framesDown = 2},
    };
    for (const auto& [node, blur] :
         {std::pair{cylinders[0], 0}, {cylinders[1], 0}, {cylinders[1], 1}}) {
        ChangeSetting(flattener_, {"VRWe"_cc, "Blur"_cc}, {static_cast<Byte>(blur)});
        MakeVrMovie(source_, {node});
        ASSERT_OK(Flatten());
        const std::vector<DecodedFrame> preview = DecodeFrames(flatPath_, "3");
        ASSERT_EQ(preview.size(), 1U);
        EXPECT_EQ(preview[0].width, 32 * node.framesAcross / 2);
        EXPECT_EQ(FramesShownBy(preview[0], node.framesAcross, node.framesDown), ZeroTo(7));
    }

    // A cube's faces are halved to the nearest multiple of 4: 30 pixels up to 16, 26 down to 12.
    const std::pair<MovieOptions, std::pair<int, int>> cubes[] = {
        {{}, {16, 12}},
        {{.frameWidth = 30, .frameHeight = 26}, {16, 12}},
    };
    for (const auto& [options, size] : cubes) {
        MakeVrMovie(source_, {kPlainCube}, options);
        ASSERT_OK(Flatten());
        const std::vector<DecodedFrame> faces = DecodeFrames(flatPath_, "3");
        ASSERT_EQ(faces.size(), 6U);
        EXPECT_EQ(std::pair(faces[0].width, faces[0].height), size) << options.frameWidth;
        EXPECT_EQ(FrameNumbersOf(faces), ZeroTo(5));
    }
}

TEST_F(PanoramaWriter2Test, AnImageThatGivesNoPreviewLeavesNoFile) {
    // The true grid of the source: eight frames of 32 by 24, one above the other. The refused
    // cases change one number each; 9 frames, for one, do not divide the 192 rows evenly.
    const FrameGrid usual{32, 8 * 24, 1, 8};
    const std::pair<FrameGrid, Result> cases[] = {
        {{40'000, 8 * 24, 1, 8}, Result::LimitExceeded},
        {{3, 8 * 24, 1, 8}, Result::InvalidMovie},
        {{32, 8 * 24, 0, 8}, Result::InvalidMovie},
        {{32, 8 * 24, 1, 9}, Result::InvalidMovie},
        {usual, Result::Ok},
    };
    for (const auto& [grid, result] : cases) {
        const auto withGrid = [&](AtomContainer, AtomContainer sample) {
            StoredRecord<PanoDataRecord>::Find(sample).Patch({.image = grid},
                                                             &PanoDataRecord::image);
        };
        MakeVrMovie(source_, {PanoramaNode{.adjust = withGrid}});
        EXPECT_EQ(Flatten(), result) << grid.width << " " << grid.framesDown;
        EXPECT_EQ(FileNames().size(), result == Result::Ok ? 2U : 1U);
        // Each case must start without a result, or the count of files would say nothing about it.
        std::filesystem::remove(flatPath_);
    }
}

TEST_F(PanoramaWriter2Test, APreviewThatCannotBeMadeLeavesNoFile) {
    MakeVrMovie(source_, {PanoramaNode{}});
    // With 2 in its second byte this setting gives a preview in the tests above; with 0 there is
    // none to make, and the export fails.
    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 0});
    EXPECT_EQ(Flatten(), Result::BadParameter);
    EXPECT_THAT(FileNames(), ElementsAre("source.mov"));
}

}  // namespace
}  // namespace movara::zarv
