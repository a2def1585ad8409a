/*
 * Checks the movie that each node gets: its frames, world, user data, matrices, references and hot
 * spot track. The sources are built with numbered frames, two for each node, and the hot spot
 * track's numbers are 100 higher, so a decoded picture tells which track and node it came from.
 * Hooks change single nodes and adjust changes the whole movie, both before the split. Flags must
 * be set before Split, and the results are then loaded from the files it wrote.
 */
#include "platform/user_data.h"
#include "splitter/node_world.h"
#include "tests/splitter/splitter_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;

class NodeMovieTest : public SplitterTest {
protected:
    [[nodiscard]] std::vector<int> FramesOf(std::string_view name,
                                            const std::string& stream = "v:0") const {
        return FrameNumbersOf(DecodeFrames(PathOf(name), stream));
    }

    // Four tracks are the world, the node, its image and the hot spots. A flattened panorama has a
    // preview as well, so this count doesn't suit it.
    [[nodiscard]] bool HasHotSpotTrack(std::string_view name) const {
        return Movie_GetTrackCount(LoadMovie(PathOf(name)).get()) == 4;
    }

    // What the movie's node track references with this type, as a stream for ffmpeg.
    [[nodiscard]] std::string StreamOf(std::string_view name, FourCC nodeType, FourCC type) const {
        const OwnedMovie movie = LoadMovie(PathOf(name));
        // The way goes from the world to the node and on to its target. A fixed stream such as v:0
        // might be the preview in a flattened panorama.
        Track node = Track_GetReference(TrackOf(movie.get(), "zarv"_cc), nodeType, 1);
        Track target = Checked(Track_GetReference(node, type, 1));
        return "i:" + std::to_string(Track_GetID(target));
    }

    static Track TrackOf(Movie movie, FourCC mediaType, std::int32_t index = 1) {
        return Required(Movie_GetTrackOfType(movie, index, mediaType, kByMediaType));
    }

    // The pointer leads into the container's own data, so writing through it changes the sample,
    // and the container must outlive it.
    static Byte* FieldOf(AtomContainer sample, FourCC type, std::size_t offset) {
        return &AtomData(sample, AtomAt(sample, {{type, 1}}))[offset];
    }

    // Makes a node's sample name these references.
    static examples::NodeHook Naming(FourCC nodeType, std::int32_t image, std::int32_t hotSpots) {
        // The hook copies its values, since it runs after this function has returned.
        return [=](AtomContainer, AtomContainer sample) {
            const auto [imageField, hotSpotField] = IndexFields(sample, nodeType);
            StoreBigEndian(imageField, image);
            StoreBigEndian(hotSpotField, hotSpots);
        };
    }

    [[nodiscard]] std::pair<int, int> IndicesOf(std::string_view name, FourCC nodeType) const {
        // Held in a variable because the two pointers below lead into its data.
        const SampleContents sample = SampleOf(name, nodeType);
        const auto [image, hotSpots] = IndexFields(sample.data.get(), nodeType);
        return {LoadBigEndian<std::int32_t>(image), LoadBigEndian<std::int32_t>(hotSpots)};
    }

private:
    // Gives the image's index first and the hot spots' second. An object keeps them in two atoms,
    // a panorama in one. Offset 6 isn't aligned for 32 bits, so they are read and written byte by
    // byte in big-endian order.
    static std::pair<Byte*, Byte*> IndexFields(AtomContainer sample, FourCC nodeType) {
        if (nodeType == "obje"_cc) {
            return {FieldOf(sample, "imtr"_cc, 6), FieldOf(sample, "hstr"_cc, 6)};
        }
        return {FieldOf(sample, "pdat"_cc, 4), FieldOf(sample, "pdat"_cc, 8)};
    }
};

struct Route {
    bool flattened;
    TimeScale nodeScale, imageScale, movieScale;
};

// Such as "Flattened_3000_600_600": the node's, the image's and the movie's time scales.
std::string NameOf(const Route& route) {
    // Test names may hold only letters, digits and underscores, so no other signs can be used
    // here.
    return std::string(route.flattened ? "Flattened" : "Direct") + "_" +
           std::to_string(route.nodeScale) + "_" + std::to_string(route.imageScale) + "_" +
           std::to_string(route.movieScale);
}

// GoogleTest finds this by argument type, so it must stay in the namespace of Route. Without it a
// failure would show the raw bytes.
void PrintTo(const Route& route, std::ostream* out) {
    *out << NameOf(route);
}

class NodeFramesTest : public NodeMovieTest, public testing::WithParamInterface<Route> {};

// The routes vary the writer and the time scales, since a wrong conversion would take in a
// neighbour's frame or lose one. In the third route the second node begins after 2 * 50 = 100
// units of 600, which is 166.67 of the movie's 1000.
TEST_P(NodeFramesTest, EachMovieHoldsExactlyTheFramesOfItsNode) {
    const Route route = GetParam();
    SetFlag("Usef"_cc, route.flattened);
    MakeSource({Panorama(1), Object(2), Panorama(3)}, {.hotSpotTrack = true,
                                                       .frameDuration = 50,
                                                       .nodeTimeScale = route.nodeScale,
                                                       .imageTimeScale = route.imageScale,
                                                       .movieTimeScale = route.movieScale});
    ASSERT_EQ(Split(), Result::SplitCompleted);
    // With the source gone, the frames can be decoded only if each movie holds its own data.
    std::filesystem::remove(PathOf(kSource));
    ASSERT_THAT(FileNames(),
                ElementsAre("tour_001.mov", "tour_002.mov", "tour_003.mov", "tour_HS.html"));

    // Counts on through the nodes: 0 and 1, then 2 and 3, then 4 and 5.
    int first = 0;
    for (const auto& [name, type] : {std::pair{"tour_001.mov", "pano"_cc},
                                     {"tour_002.mov", "obje"_cc},
                                     {"tour_003.mov", "pano"_cc}}) {
        SCOPED_TRACE(name);
        const std::string image = StreamOf(name, type, "imgt"_cc);
        EXPECT_THAT(FramesOf(name, image), ElementsAre(first, first + 1));
        // Decoding follows the edits and could hide extra samples, so the stored packets are
        // counted too.
        EXPECT_EQ(ProbePackets(PathOf(name), image).size(), 2);
        EXPECT_THAT(FramesOf(name, StreamOf(name, type, "hott"_cc)),
                    ElementsAre(first + 100, first + 101));

        // The flattener gives a panorama a preview.
        const bool hasPreview = route.flattened && type == "pano"_cc;
        EXPECT_EQ(Movie_GetTrackCount(LoadMovie(PathOf(name)).get()), hasPreview ? 5 : 4);
        first += 2;
    }
}

// In the last two, nodes begin between two units of the movie's time.
INSTANTIATE_TEST_SUITE_P(TimeScales, NodeFramesTest,
                         testing::Values(Route{false, 600, 1200, 3000}, Route{true, 3000, 600, 600},
                                         Route{false, 600, 600, 1000}, Route{true, 600, 60, 500}),
                         [](const testing::TestParamInfo<Route>& param) {
                             return NameOf(param.param);
                         });

TEST_F(NodeMovieTest, TheWorldListsOnlyTheNodeUnderTheOldHeader) {
    MakeSource({Panorama(1), Object(7)});
    ASSERT_EQ(Split(), Result::SplitCompleted);

    const SampleContents sample = SampleOf("tour_007.mov", "zarv"_cc);
    const std::span<const Byte> description = BytesOf(sample.description.get());
    const auto header = RecordFromBytes<SampleDescriptionHeader>(description, Result::DamagedMovie);
    // The size in the header must follow the new, shorter world.
    EXPECT_EQ(header.size, description.size());
    EXPECT_EQ(header.dataFormat, "zarv"_cc);
    // After the 16 bytes of the header come the root with 16, the scene with 40 and the node list
    // with 72, together 128 (0x80). Node 1 is gone, and 7 is both the default node and the only
    // entry.
    EXPECT_EQ(ToBytes(description.subspan(16)),
              FromHex("00000080 74726565 00000000 00000002"
                      "00000028 76727363 00000001 00000000"
                      "  00020000 00000001 00000007 00000000 00000000 00000000"
                      "00000048 76726E70 00000001 00000001"
                      "00000038 76726E69 00000007 00000001"
                      "00000028 6E6C6F63 00000001 00000000"
                      "  00020000 6F626A65 00000000 00000000 00000000 00000000"));
}

TEST_F(NodeMovieTest, AWorldHeaderIsKeptToItsLastByteOrElseIsTheDefault) {
    // The third number is the default node, which becomes 9 in each case. In the first case the
    // rest of the old header stays, but in the second it has only 4 of its 24 bytes and is
    // replaced as a whole.
    const std::string fallback = "00020000 00000000 00000009 00000000 00000000 00000000";
    const struct {
        std::string world, header;
    } cases[] = {
        {"00000038 74726565 00000000 00000001 00000028 76727363 00000001 00000000"
         "00030004 00000005 00000001 0000000A 0000000B 0000000C",
         "00030004 00000005 00000009 0000000A 0000000B 0000000C"},
        {"00000024 74726565 00000000 00000001 00000014 76727363 00000001 00000000 00030004",
         fallback},
        {"0000", fallback},
        {"", fallback},
    };
    for (const auto& [world, header] : cases) {
        // Thirty-two digits make the 16 bytes of the sample description header that stands before
        // the world.
        const OwnedBlock description = MakeBlock(FromHex(std::string(32, '0') + world));
        ReduceWorldToNode(description.get(), 9, "pano"_cc);
        // The world's header starts at 48: 16 for the description, 16 for the root atom and 16 for
        // the atom's own head. It has six numbers of 4 bytes.
        EXPECT_EQ(ToBytes(BytesOf(description.get()).subspan(48, 24)), FromHex(header)) << world;
    }
}

TEST_F(NodeMovieTest, UserDataNamesTheControllerAndWhetherToShowIt) {
    MakeSource({Panorama(1), Object(2)}, {.adjust = [](Movie movie) {
                   // The source names another controller, which must be replaced, while its name
                   // must come through unchanged.
                   Check(UserData_SetItem(Movie_GetUserData(movie), "none", 4, "ctyp"_cc, 1));
                   Check(UserData_SetItem(Movie_GetUserData(movie), "Tour", 4, "name"_cc, 1));
               }});
    // Loads the movie anew on each call, because the second split writes the file again.
    const auto item = [&](FourCC type) {
        const OwnedMovie movie = LoadMovie(PathOf("tour_002.mov"));
        const OwnedBlock data = MakeBlock();
        Check(UserData_GetItemIntoHandle(Movie_GetUserData(movie.get()), data.get(), type, 1));
        return ToText(BytesOf(data.get()));
    };
    ASSERT_EQ(Split(), Result::SplitCompleted);
    EXPECT_EQ(item("ctyp"_cc), "zarv");
    EXPECT_EQ(item("name"_cc), "Tour");
    EXPECT_EQ(item("plug"_cc), R"(controller="true")");

    SetFlag("Shco"_cc, false);
    ASSERT_EQ(Split(), Result::SplitCompleted);
    EXPECT_EQ(item("plug"_cc), R"(controller="false")");
}

TEST_F(NodeMovieTest, AnObjectMovesToTheOriginAndAPanoramaStaysAsItIs) {
    // Turned by a quarter, the picture of 32 x 24 lies from (76, 50) to (100, 82).
    const Matrix turned{
        .a = 0, .b = kFixedOne, .c = -kFixedOne, .d = 0, .tx = 100 << 16, .ty = 50 << 16};
    MakeSource({Panorama(1), Object(2)}, {.hotSpotTrack = true, .adjust = [&](Movie movie) {
                                              Track_SetMatrix(TrackOf(movie, "vide"_cc), &turned);
                                              Track_SetMatrix(TrackOf(movie, "vide"_cc, 2),
                                                              &turned);
                                          }});
    ASSERT_EQ(Split(), Result::SplitCompleted);

    const auto expect = [&](const char* name, FourCC nodeType, int width, int height,
                            Matrix wanted) {
        const OwnedMovie movie = LoadMovie(PathOf(name));
        for (const FourCC type : {"zarv"_cc, nodeType}) {
            // The world and node tracks keep the size of the unturned picture, as 16.16
            // fixed-point numbers.
            const TrackSize size = CTrackMedia(movie.get(), type, 1).GetDimensions();
            EXPECT_EQ(std::pair(size.width, size.height), std::pair(width << 16, height << 16));
        }
        // The image and the hot spots must move together, or the spots would no longer lie on what
        // they mark.
        for (const int index : {1, 2}) {
            Matrix matrix;
            Track_GetMatrix(TrackOf(movie.get(), "vide"_cc, index), &matrix);
            EXPECT_EQ(matrix, wanted) << name;
        }
    };
    Matrix moved = turned;
    // The left edge goes from 76 to 0, so 100 becomes 100 - 76 = 24, and the top goes from 50 to
    // 0.
    moved.tx = 24 << 16;
    moved.ty = 0;
    expect("tour_001.mov", "pano"_cc, 320, 240, turned);
    expect("tour_002.mov", "obje"_cc, 32, 24, moved);
}

TEST_F(NodeMovieTest, ASampleChoosesAmongSeveralReferencesAndIsGivenTheNewIndices) {
    // The second references have the two video tracks the other way round.
    const auto addReferences = [](Movie movie) {
        // Each node track already names video 1 as its image and video 2 as its hot spots. After
        // this, index 2 means the opposite.
        for (const FourCC type : {"pano"_cc, "obje"_cc}) {
            Track node = TrackOf(movie, type);
            Check(Track_AddReference(node, TrackOf(movie, "vide"_cc, 2), "imgt"_cc, nullptr));
            Check(Track_AddReference(node, TrackOf(movie, "vide"_cc, 1), "hott"_cc, nullptr));
        }
    };
    MakeSource(
        {With(Panorama(1), Naming("pano"_cc, 2, 2)), With(Object(2), Naming("obje"_cc, 2, 2)),
         With(Panorama(3), Naming("pano"_cc, 3, 1))},
        {.hotSpotTrack = true, .adjust = addReferences});
    EXPECT_EQ(Split(), Result::InvalidMovie);  // the third has no image track
    // The movies made before the failure stay, but no page is written.
    ASSERT_THAT(FileNames(), ElementsAre(kSource, "tour_001.mov", "tour_002.mov"));

    // Index 2 chose the second video track, so the picture now has the numbers from 100 on, and
    // the hot spots have the low ones.
    EXPECT_THAT(FramesOf("tour_001.mov"), ElementsAre(100, 101));
    EXPECT_THAT(FramesOf("tour_002.mov"), ElementsAre(102, 103));
    EXPECT_THAT(FramesOf("tour_002.mov", "v:1"), ElementsAre(2, 3));
    // Each new movie has just one reference of each kind, so the 2 from the source must become 1.
    EXPECT_EQ(IndicesOf("tour_001.mov", "pano"_cc), std::pair(1, 1));
    EXPECT_EQ(IndicesOf("tour_002.mov", "obje"_cc), std::pair(1, 1));
}

TEST_F(NodeMovieTest, OnlyANodeThatHasHotSpotsGetsTheirTrack) {
    const auto addEmptyList = [](AtomContainer information, AtomContainer) {
        InsertAtom(information, kRootAtom, "hspa"_cc, 1, kLastAtom);
    };
    // Index 0 means no hot spots and index 5 names a reference that doesn't exist. Neither is an
    // error: the movie just lacks the track, and the 5 stays as it was. An empty list of hot spots
    // drops the track too.
    MakeSource({Panorama(1), With(Panorama(2), Naming("pano"_cc, 1, 0)),
                With(Panorama(3), Naming("pano"_cc, 1, 5)), With(Object(4), addEmptyList),
                Object(5, {examples::UrlHotSpot(1, "a")})},
               {.hotSpotTrack = true});
    ASSERT_EQ(Split(), Result::SplitCompleted);
    EXPECT_TRUE(HasHotSpotTrack("tour_001.mov"));
    EXPECT_FALSE(HasHotSpotTrack("tour_002.mov"));
    EXPECT_FALSE(HasHotSpotTrack("tour_003.mov"));
    EXPECT_EQ(IndicesOf("tour_003.mov", "pano"_cc), std::pair(1, 5));
    EXPECT_FALSE(HasHotSpotTrack("tour_004.mov"));
    EXPECT_TRUE(HasHotSpotTrack("tour_005.mov"));
}

TEST_F(NodeMovieTest, AHotSpotTrackThatIsEmptyOrEndsEarlyDoesNotStopTheSplit) {
    // The first round has an empty hot spot track, the second one of 120 units that is too short
    // for the movie.
    for (const Time duration : {0, 120}) {
        const auto replaceHotSpots = [&](Movie movie) {
            const CTrackMedia shorter(movie, TrackOf(movie, "vide"_cc), nullptr, FourCC::None);
            shorter.InsertSegmentFrom(TrackOf(movie, "vide"_cc, 2), 0, duration, 0);
            // Changes the first reference in place, so the nodes' samples still find the new track
            // under index 1.
            Check(Track_SetReference(TrackOf(movie, "obje"_cc), shorter.GetTrack(), "hott"_cc, 1));
        };
        MakeSource({Object(1), Object(2)}, {.hotSpotTrack = true, .adjust = replaceHotSpots});
        // Lets the second round go through the flattener, so both ways of writing are covered.
        SetFlag("Usef"_cc, duration > 0);
        ASSERT_EQ(Split(), Result::SplitCompleted);
        // Counting four tracks is right in both rounds, since an object gets no preview.
        EXPECT_EQ(HasHotSpotTrack("tour_001.mov"), duration > 0);
    }
}

}  // namespace
}  // namespace movara::zarv
