/*
 * Makes small panorama movies, flattens them and checks the result: the order of samples in the
 * file, the preview, the references between tracks, the sound, and the refusal of bad input. The
 * first fixture works on nodes kept in atom containers, the second on the older kind, whose sample
 * and description are flat records changed by byte offset. Hooks alter the stored records while
 * the source is made, so Flatten meets them already in the file, and the checks then read the
 * result back from flatPath_. Settings stay in force for later rounds of the same test.
 */
#include "flattener/order/view_geometry.h"
#include "flattener/writers/first_generation_records.h"
#include "library/movie/track_media.h"
#include "library/vr/stored_record.h"
#include "platform/compressor.h"
#include "tests/flattener/flattener_test.h"
#include "tests/framework/graphics/test_world.h"

namespace movara::zarv {
namespace {

using namespace examples;
using testing::ElementsAre;

// Of the makers' panorama: eight tiles around, and the default view at 100 degrees.
const std::vector<int> kTileOrder{3, 2, 4, 1, 5, 8, 6, 7};

const PanoramaNode kPlainCube{.type = kCube, .framesDown = 1, .defaultView = {30, 20, 60}};
// Pan 30 and tilt 20 turn left and up from the first face. The cosines of the angles from there to
// the centres of faces 1, 4, 5, 6, 2 and 3 are 0.81, 0.47, 0.34, -0.34, -0.47 and -0.81, which is
// this order from nearest to farthest.
const std::vector<int> kFaceOrder{1, 4, 5, 6, 2, 3};

// The value's type is kept out of deduction, so that it comes from the field alone and a plain
// literal such as 1 converts to it.
template <typename Field>
NodeHook Setting(Field PanoDataRecord::*field, std::type_identity_t<Field> value) {
    // Captured by value, because the hook runs after Setting has returned.
    return [=](AtomContainer, AtomContainer sample) {
        StoredRecord<PanoDataRecord>::Find(sample).Set(field, value);
    };
}

// The atom gets ID 1 under the root, which is where AtomOfResult looks. The hook keeps its own
// copy of the bytes, so a temporary may be passed.
NodeHook WithAtom(FourCC type, const Bytes& data) {
    return [=](AtomContainer, AtomContainer sample) {
        InsertAtom(sample, kRootAtom, type, 1, kLastAtom, data);
    };
}

// The makers' frames that a preview shows, cell by cell along its rows.
std::vector<int> FramesShownBy(const DecodedFrame& preview, int across, int down) {
    std::vector<DecodedFrame> centres;
    const int width = preview.width / across;
    const int height = preview.height / down;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            // The centre pixel stands for the whole cell, away from edges that scaling or
            // smoothing may have mixed. With a preview of 16 by 96 pixels and 1 by 8 cells, a cell
            // is 16 by 12, and the second one is read at (8, 18).
            const Colour seen = preview.At(column * width + width / 2, row * height + height / 2);
            // A single pixel is passed on as a frame of 1 by 1, the form from which FrameNumbersOf
            // tells the number.
            centres.push_back({1,
                               1,
                               {static_cast<Byte>(seen.red), static_cast<Byte>(seen.green),
                                static_cast<Byte>(seen.blue)}});
        }
    }
    return FrameNumbersOf(centres);
}

// The last number is included: ZeroTo(7) gives the eight numbers 0 to 7, as frames read from
// pictures count from 0 and samples from 1.
std::vector<int> ZeroTo(int last) {
    std::vector<int> numbers = OneTo(last + 1);
    for (int& number : numbers) --number;
    return numbers;
}

// The helpers load the flattened file anew at each call, so they show what the latest Flatten has
// put on disk.
class PanoramaWriter2Test : public FlattenerTest {
protected:
    [[nodiscard]] Bytes AtomOfResult(FourCC type) const {
        const FirstSample sample(LoadMovie(flatPath_).get(), kPanoramaMedia);
        AtomContainer container = sample.data.get();
        return ToBytes(
            AtomData(container, Atom_FindChildByID(container, kRootAtom, type, 1, nullptr)));
    }

    // In the order of the references: the entry at position 0 is the one that a stored reference
    // index of 1 means.
    [[nodiscard]] std::vector<TrackID> ImagesOfResult() const {
        return ReferencesOf(LoadMovie(flatPath_).get(), kPanoramaMedia, kImageReference);
    }
};

TEST_F(PanoramaWriter2Test, ThePreviewComesFirstAndThenTheTilesNearestToTheDefaultView) {
    // Without a panorama type, the flag alone tells that the image lies horizontally. Pan then
    // runs against the columns: columns 4, 3, 2 and 1 are centred on 45, 135, 225 and 315 degrees.
    // From pan 10 they are 35, 125, 145 and 55 away, so the columns come as 4, 1, 3, 2, each with
    // its upper tile first because the view is tilted up.
    const auto horizontalByFlag = [](AtomContainer information, AtomContainer sample) {
        Setting(&PanoDataRecord::panoramaType, FourCC::None)(information, sample);
        Setting(&PanoDataRecord::flags, 1)(information, sample);
    };
    std::vector<CubeTileRecord> faces = BuildCubeTileRecords(1, 1);
    // Face n now carries the record of face 7 - n, so the expected order is kFaceOrder with each
    // number taken from 7: 1, 4, 5 becomes 6, 3, 2.
    std::ranges::reverse(faces);
    // Six records of eight floats make 192 bytes, stored with the high byte first. The last case
    // passes 191 of them, which no longer hold six records, and expects the order of the usual
    // faces.
    Bytes reversed(6 * 32);
    for (std::size_t at = 0; at < reversed.size(); at += 4) {
        StoreBigEndian(&reversed[at], reinterpret_cast<const float*>(faces.data())[at / 4]);
    }
    // The range falls short of a full turn by a hair less than the tolerance, which is a full
    // tolerance once the shortfall is rounded to single precision.
    const auto shortByTheTolerance = [](AtomContainer information, AtomContainer sample) {
        // The range spans about 359.999 degrees. It lies between the two cases above it in the
        // table: 359.9995 still counts as a full turn and 359.99 does not, and this one must not
        // either.
        Setting(&PanoDataRecord::minPan, -0x1.db2258p-18F)(information, sample);
        Setting(&PanoDataRecord::maxPan, 0x1.67ffbep+8F)(information, sample);
    };
    const auto cubeWith = [](const Bytes& records) {
        PanoramaNode cube = kPlainCube;
        cube.adjust = WithAtom(kCubeFacesAtom, records);
        return cube;
    };

    // Eight tiles of 45 degrees are centred on 22.5, 67.5, 112.5 and so on. From 100 degrees tile
    // 3 is 12.5 away, tile 2 is 32.5 and tile 4 is 57.5. Round the back, tile 8 at 337.5 is 122.5
    // away and goes before tile 6 at 147.5. Where the range is less than a full turn there is no
    // way round, tile 8 is 237.5 away and comes last.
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
        // A cube's preview has one sample for each face and follows the order of the faces, while
        // a cylinder's preview is a single sample.
        const std::vector<int> preview = node.type == kCube ? order : OneTo(1);
        // Track 3 is the image, 4 the hot spots and 5 the preview. The hot spots go before the
        // image and share its order, because both are cut into the same tiles.
        EXPECT_EQ(OrderInFile(5),
                  InOrder({{1, {1}}, {2, {1}}, {5, preview}, {4, order}, {3, order}}));
    }
}

TEST_F(PanoramaWriter2Test, ACubesFacesAreCutIntoASquareWhereTheyCanBe) {
    // Looking right of and below the centre of the first face.
    TurnPreviewOff();
    // Four tiles make two rows of two, where the fourth is the one at the lower right. Three make
    // no square and lie in a single strip, whose last tile is then the nearest.
    for (const auto& [tiles, nearest] : {std::pair{4, 4}, {3, 3}}) {
        MakeVrMovie(
            source_,
            {PanoramaNode{.type = kCube, .framesDown = tiles, .defaultView = {-28, -25, 30}}});
        ASSERT_OK(Flatten());
        // With the preview off, positions 0 and 1 are the samples of the two node tracks, so
        // position 2 is the first tile in the file. Tiles of the first face have the lowest
        // numbers, hence the tile's place in its face is also its sample number.
        EXPECT_EQ(OrderInFile(3).at(2), (SampleName{3, nearest})) << tiles;
    }
}

TEST_F(PanoramaWriter2Test, ThePreviewTrackIsDisabledAndKeepsInStepWithTheImage) {
    for (const PanoramaNode& node : {PanoramaNode{}, kPlainCube}) {
        // One unit of the image's media is 1001 / 70 = 14.3 units of the movie, so times that are
        // rounded along another way than the image's would show up as a difference.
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
        // Sample i of the preview is compared with tile i. That pairs them rightly for the cube
        // too, since each face here is a single tile.
        for (const int i : OneTo(previews.GetSampleCount())) {
            EXPECT_EQ(previews.GetSampleAt(i)->Info().trackTime,
                      tiles.GetSampleAt(i)->Info().trackTime);
        }
    }
}

TEST_F(PanoramaWriter2Test, FlatteningAgainReplacesThePreviewOrKeepsItAndTheSoundIsIntact) {
    MakeVrMovie(source_, {PanoramaNode{}}, {.soundTrack = true});
    const Bytes sound = DecodeSound(sourcePath_);
    // The last byte of the entry is the index of the preview's reference, counted from 1. It must
    // lead to track 4 whatever its value, while the first reference stays with the image in track
    // 3.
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
    // The usual setting makes the preview a quarter as wide as the image: 32 / 4 = 8.
    ASSERT_OK(Flatten());
    check("696d6774 8000 00000002", 8);

    // The setting is a divisor in two bytes, high byte first, so the new preview is 32 / 2 = 16
    // wide. It takes the old one's place: there are still five tracks, though the reference index
    // rises from 2 to 3.
    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    ASSERT_OK(FlattenAgain());
    check("696d6774 8000 00000003", 16);

    // With the preview off the old one stays, still 16 wide, with its entry unchanged.
    TurnPreviewOff();
    ASSERT_OK(FlattenAgain());
    check("696d6774 8000 00000003", 16);
    // Streams count from 0, so this is the image in track 3. Its samples have moved within the
    // file, but they must still play in their old order.
    EXPECT_EQ(FrameNumbersOf(DecodeFrames(flatPath_, "2")), (std::vector{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(PanoramaWriter2Test, AnUnknownTypeKeepsItsOldPreviewAndTheOrderOfItsTiles) {
    // The second entry is the first to name a preview, and the track of hot spots stands in for it.
    const Bytes entries = FromHex(
        "696d6774 0001 00000001  696d6774 8000 00000002"
        "696d6774 8000 00000001  0102030405");
    // Index 0 takes the role of hot spots away from the second track, which leaves it free to
    // serve as the preview.
    const auto adjust = [&](AtomContainer information, AtomContainer sample) {
        WithAtom(kTrackReferencesAtom, entries)(information, sample);
        Setting(&PanoDataRecord::hotSpotReferenceIndex, 0)(information, sample);
    };
    const auto refer = [](Movie movie) {
        // This becomes the second image reference, the one that index 2 in the second entry means.
        Track_AddReference(Movie_GetTrackOfType(movie, 1, kPanoramaMedia, kByMediaType),
                           Movie_GetTrackByIndex(movie, 2), kImageReference, nullptr);
    };
    MakeVrMovie(source_, {PanoramaNode{.type = "ball"_cc, .adjust = adjust}},
                {.hotSpotTrack = true, .adjust = refer});
    ASSERT_OK(Flatten());
    // The two node tracks, the image and the old preview: no new preview has been added.
    EXPECT_EQ(MediaTypesOfResult().size(), 4);
    EXPECT_EQ(OrderInFile(4), InOrder({{1, {1}}, {2, {1}}, {4, OneTo(8)}, {3, OneTo(8)}}));
    // The atom is kept byte for byte, even the five bytes at its end, which are too few for an
    // entry of ten.
    EXPECT_EQ(AtomOfResult(kTrackReferencesAtom), entries);
}

TEST_F(PanoramaWriter2Test, ATrackFillsOneRole) {
    const auto referTo = [](FourCC type, int track) {
        return [=](Movie movie) {
            Track_SetReference(Movie_GetTrackOfType(movie, 1, kPanoramaMedia, kByMediaType),
                               Movie_GetTrackByIndex(movie, track), type, 1);
        };
    };
    // The entry names reference 1, the image itself, as its preview. Together with the hook below,
    // the image is thus named for three roles.
    const PanoramaNode imageAsPreview{
        .adjust = WithAtom(kTrackReferencesAtom, FromHex("696d6774 8000 00000001"))};
    MakeVrMovie(source_, {imageAsPreview},
                {.hotSpotTrack = true, .adjust = referTo(kHotSpotReference, 1)});
    ASSERT_OK(Flatten());
    // The image is written once, as the image. A new preview is made in track 4, and the hot spot
    // track that nothing refers to follows at the end with its samples in their own order.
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
    // Smoothing must not move or mix up the frames either, which the centre of each cell still
    // shows.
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
    // Both settings still hold from the loop above: half size, and smoothing on.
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
    // Width and height in pixels, then frames across and down. The last case sends the right grid
    // through the same hook, which shows that the refusals come from the numbers and not from the
    // patching.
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
        // After a failure the source is the one file left, so neither a partial result nor a
        // temporary file stays behind.
        EXPECT_EQ(FileNames().size(), result == Result::Ok ? 2U : 1U);
        // Each case starts with the source alone, whatever the case before it left. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(flatPath_);
    }
}

TEST_F(PanoramaWriter2Test, APreviewThatCannotBeMadeLeavesNoFile) {
    MakeVrMovie(source_, {PanoramaNode{}});
    // A divisor of 0 gives no size for the preview.
    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 0});
    EXPECT_EQ(Flatten(), Result::BadParameter);
    EXPECT_THAT(FileNames(), ElementsAre("source.mov"));
}

class PanoramaWriter1Test : public FlattenerTest {
protected:
    // Makes the usual panorama, and then gives it a sample and description of the test's own.
    void MakeSource(const std::function<void(Bytes& description, Bytes& sample)>& change) {
        const auto replaceTrack = [&](Movie movie) {
            // Both records are copied out before the track that holds them is disposed of below.
            const FirstSample old(movie, kPanoramaMedia1);
            Bytes description = ToBytes(BytesOf(old.description.get()));
            Bytes sample = ToBytes(BytesOf(old.data.get()));
            change(description, sample);
            // These bytes hold the description's size, which the change may have made wrong.
            std::fill_n(description.begin(), 4, 0);
            // The old track goes before the new one is added, so the movie has one panorama track
            // at a time. The new one gets ID 4, after the scene's 1 and the hot spots' 2.
            Track_Dispose(Movie_GetTrackOfType(movie, 1, kPanoramaMedia1, kByMediaType));
            CTrackMedia(movie, TrackSize{}, {kPanoramaMedia1, 600})
                .InsertSample(0, MakeBlock(sample).get(), 480, MakeBlock(description).get());
        };
        MakePanoramaMovie1(source_, {}, {.hotSpotTrack = true, .adjust = replaceTrack});
    }

    static Bytes SampleOf(const Path& file) {
        return ToBytes(BytesOf(FirstSample(LoadMovie(file).get(), kPanoramaMedia1).data.get()));
    }

    static Bytes DescriptionOf(const Path& file) {
        return ToBytes(
            BytesOf(FirstSample(LoadMovie(file).get(), kPanoramaMedia1).description.get()));
    }

    // The low bytes of the two track IDs in a stored description.
    static constexpr std::size_t kSceneID = 23;
    // The IDs take four bytes with the high byte first, so the scene's lies at 20 to 23. For the
    // small IDs used here it is enough to write the low byte.
    static constexpr std::size_t kHotSpotID = 55;
};

TEST_F(PanoramaWriter1Test, TheDescriptionNamesTheNewTracksAndHotSpotsComeBeforeTheScene) {
    MakeSource([](Bytes& description, Bytes& sample) {
        description[147] = 2;  // the hot spots' own grid: two rows, four columns
        description[149] = 4;
        // Marks that have to come through the flattening: below, the sample is compared whole and
        // the description whole but for the two track IDs.
        description[30] = description[151] = sample[63] = 0x5A;
        sample[17] = 10;  // the default tilt
    });
    TurnPreviewOff();
    ASSERT_OK(Flatten());
    // Both tracks have eight tiles, but the hot spots are ordered by their own grid and not by the
    // scene's.
    EXPECT_EQ(OrderInFile(3), InOrder({{1, {1}}, {2, {3, 4, 1, 2, 5, 6, 7, 8}}, {3, kTileOrder}}));
    EXPECT_EQ(SampleOf(flatPath_), SampleOf(sourcePath_));
    Bytes description = DescriptionOf(sourcePath_);
    // The result numbers its tracks in the order panorama, hot spots, scene, so the scene's ID
    // changes from 1 to 3 while the hot spots keep 2.
    description[kSceneID] = 3;
    description[kHotSpotID] = 2;
    EXPECT_EQ(DescriptionOf(flatPath_), description);
}

TEST_F(PanoramaWriter1Test, FlatteningAgainReplacesThePreviewOrKeepsItAndTheSoundIsIntact) {
    MakePanoramaMovie1(source_, {}, {.soundTrack = true});
    const Bytes header = SampleOf(sourcePath_);
    const Bytes sound = DecodeSound(sourcePath_);
    const auto checkedPreview = [&] {
        const Bytes sample = SampleOf(flatPath_);
        EXPECT_EQ(ToBytes(std::span(sample).first(64)), header);
        // The atom reaches from the end of the 64-byte header to the end of the sample, so there
        // is exactly one preview and nothing is left of an older one.
        EXPECT_EQ(LoadBigEndian<std::uint32_t>(&sample.at(64)), sample.size() - 64);
        EXPECT_EQ(LoadBigEndian<FourCC>(&sample.at(68)), "cprl"_cc);
        EXPECT_EQ(OrderInFile(2), InOrder({{1, {1}}, {2, kTileOrder}}));
        // The sound is in the last track, and streams count from 0: with four tracks it is stream
        // 3.
        EXPECT_EQ(DecodeSound(flatPath_, std::to_string(MediaTypesOfResult().size() - 1)), sound);
        return sample;
    };
    ASSERT_OK(Flatten());
    EXPECT_THAT(MediaTypesOfResult(), ElementsAre("STpn"_cc, "vide"_cc, "soun"_cc, "soun"_cc));
    const Bytes first = checkedPreview();

    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    ASSERT_OK(FlattenAgain());
    const Bytes second = checkedPreview();
    // The divisor 2 gives a larger picture than the usual setting, so the preview has really been
    // made anew.
    EXPECT_GT(second.size(), first.size());

    TurnPreviewOff();
    ASSERT_OK(FlattenAgain());
    EXPECT_EQ(checkedPreview(), second);
}

TEST_F(PanoramaWriter1Test, ThePreviewPictureShowsEveryFrameInItsPlace) {
    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    for (const Byte blur : {0, 1}) {
        ChangeSetting(flattener_, {"VRWe"_cc, "Blur"_cc}, {blur});
        MakePanoramaMovie1(source_);
        ASSERT_OK(Flatten());

        // The picture holds the compressed image as it is.
        const Bytes sample = SampleOf(flatPath_);
        // A JPEG image starts with FF D8 and ends with FF D9. The first start and the last end are
        // taken, so that an end marker further inside does not cut the image short.
        const auto start = std::ranges::search(sample, FromHex("FFD8FF")).begin();
        const auto end = std::ranges::find_end(sample, FromHex("FFD9")).end();
        // Without a start marker the search stops at the end of the sample, and this check fails
        // before an empty range is written.
        ASSERT_LT(start, end);
        WriteFile(PathOf("preview.jpg"), std::span(start, end));
        const std::vector<DecodedFrame> preview = DecodeFrames(PathOf("preview.jpg"));
        ASSERT_EQ(preview.size(), 1U);
        EXPECT_EQ(preview[0].width, 16);
        EXPECT_EQ(preview[0].height, 8 * 12);
        EXPECT_EQ(FramesShownBy(preview[0], 1, 8), ZeroTo(7)) << blur;
    }
}

// Frames 0, 1 and 7 are (28, 28, 28), (108, 68, 68) and (148, 108, 68), twelve rows each in the
// preview. The smoothing weighs a row by 17 and the rows above and below by 11 each, out of 39.
TEST_F(PanoramaWriter1Test, TheSmoothedPreviewWrapsFromTheBottomRowToTheTop) {
    ChangeSetting(flattener_, {"VRWe"_cc, "PRes"_cc}, {0, 2});
    ChangeSetting(flattener_, {"VRWe"_cc, "Blur"_cc}, {1});
    // Frames and preview are stored without loss, as 'raw ' at depth 32, so every value is exact.
    ChangeSetting(flattener_, {kCompressorSettingsAtom, kSpatialSetting},
                  FromHex("72617720 00000000 0020 00000400"));
    MakePanoramaMovie1(source_, {}, {.codecType = kRawCodec});
    ASSERT_OK(Flatten());
    const Bytes sample = SampleOf(flatPath_);
    ASSERT_EQ(LoadBigEndian<FourCC>(&sample.at(68)), kPreviewPictureAtom);
    // The picture is the atom's content, after the header of 64 bytes and the atom's own size and
    // type of 8.
    const OwnedBlock picture = MakeBlock(Bytes(sample.begin() + 72, sample.end()));
    TestWorld preview(16, 96);
    ASSERT_OK(preview.Render(picture.get()));

    // In red, the top row is (17 * 28 + 11 * 28 + 11 * 148) / 39 = 61, rounded down. The bottom
    // row is (17 * 148 + 11 * 148 + 11 * 61) / 39 = 123; with the old top row's 28 it would be
    // 114. Row 12 takes the row above as it was: (28 * 108 + 11 * 28) / 39 = 85.
    const struct {
        int x, y;
        Colour colour;
    } pixels[] = {
        {8, 0, {61, 50, 39}},  // the top row, under the bottom one as it was
        {0, 0, {28, 28, 28}},  // the first and last columns keep their colour
        {15, 12, {108, 68, 68}},
        {8, 5, {28, 28, 28}},   // inside a frame
        {8, 11, {50, 39, 39}},  // on either side of the edge between two frames
        {8, 12, {85, 56, 56}},
        {8, 95, {123, 91, 59}},  // the bottom row, over the top one as it has become
    };
    for (const auto& [x, y, colour] : pixels) {
        EXPECT_THAT(preview.At(x, y), IsNearColour(colour, 0)) << x << ", " << y;
    }
}

TEST_F(PanoramaWriter1Test, AnOldPreviewGivesWayToTheNewOneWhereTheWalkReachesIt) {
    // An atom's size counts its own header of eight bytes, so 0x0C means four bytes of content.
    const Bytes preview = FromHex("0000000C 6370726C 01020304");
    const Bytes note = FromHex("0000000C 6E6F7465 05060708");
    // A size of 0 gives the walk no next atom, so the old preview behind this one is out of reach
    // and is kept.
    const Bytes empty = FromHex("00000000 6A756E6B");
    // The size runs past the end of the sample, so this is no whole atom and stays as it is,
    // although it has the type of a preview.
    const Bytes overlong = FromHex("0000FFFF 6370726C 0000");
    const auto join = [](std::initializer_list<Bytes> parts) {
        Bytes joined;
        for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
        return joined;
    };
    const std::pair<Bytes, Bytes> cases[] = {
        {join({preview, note}), note},
        {join({note, preview}), note},
        {join({empty, preview}), join({empty, preview})},
        {overlong, overlong},
    };
    for (const auto& [atoms, kept] : cases) {
        MakeSource([&](Bytes&, Bytes& sample) {
            sample.resize(sizeof(PanoSampleHeader));
            sample.insert(sample.end(), atoms.begin(), atoms.end());
        });
        ASSERT_OK(Flatten());
        const Bytes written = SampleOf(flatPath_);
        // The new preview goes behind whatever was kept, and the size checked below shows that
        // nothing follows it.
        const std::size_t newAtom = sizeof(PanoSampleHeader) + kept.size();
        ASSERT_GT(written.size(), newAtom + 8);
        EXPECT_EQ(Bytes(written.begin() + sizeof(PanoSampleHeader), written.begin() + newAtom),
                  kept);
        EXPECT_EQ(LoadBigEndian<std::uint32_t>(&written[newAtom]), written.size() - newAtom);
        EXPECT_EQ(LoadBigEndian<FourCC>(&written[newAtom + 4]), kPreviewPictureAtom);
    }
}

TEST_F(PanoramaWriter1Test, AHotSpotIDThatNamesNoFreeTrackIsKeptAndMeansNone) {
    // No track at all, the track that is already the scene, and an ID that no track has. The real
    // hot spot track then has no role, and its samples come after the scene in their own order.
    for (const Byte id : {0, 1, 77}) {
        MakeSource([&](Bytes& description, Bytes&) { description[kHotSpotID] = id; });
        ASSERT_OK(Flatten());
        EXPECT_EQ(DescriptionOf(flatPath_)[kHotSpotID], id);
        EXPECT_EQ(OrderInFile(4), InOrder({{1, {1}}, {2, kTileOrder}, {4, OneTo(8)}}));
    }
}

TEST_F(PanoramaWriter1Test, ShortRecordsAndAMissingSceneAreRefused) {
    const std::function<void(Bytes&, Bytes&)> damages[] = {
        [](Bytes& description, Bytes&) { description.pop_back(); },
        [](Bytes&, Bytes& sample) { sample.pop_back(); },
        [](Bytes& description, Bytes&) { description[kSceneID] = 77; },
        [](Bytes& description, Bytes&) { description[kSceneID] = 4; },  // the panorama's own track
    };
    // The refusals must come from reading the records, not from making a preview.
    TurnPreviewOff();
    for (const auto& damage : damages) {
        MakeSource(damage);
        EXPECT_EQ(Flatten(), Result::InvalidMovie);
    }
}

}  // namespace
}  // namespace movara::zarv
