/*
 * Fills a world with nodes and cursors, then checks the atoms in its container and the samples it
 * writes to movie tracks. The fixture's world starts with an empty name and 7 as its default node.
 * AddNode takes over a node, gives it an ID and lists it; AddSamplesToTracks later lays the nodes
 * out in time. The container stays the same one through these calls, so a test can fetch it once
 * and see later additions in it.
 */
#include "library/vr/world.h"

#include "library/movie/movie_file.h"
#include "library/vr/object.h"
#include "library/vr/panorama.h"
#include "library/vr/string_atom.h"
#include "platform/resources.h"
#include "tests/library/vr/vr_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;

// An ID of 0 leaves the choice to the world, which takes the next free one.
std::unique_ptr<CObject> ObjectOf(NodeID id, Time duration) {
    return std::make_unique<CObject>(24, 32, ViewAngles{}, duration, ObjectInfoRecord{},
                                     NodeIdentity{.id = id});
}

// Of 1 x 2 frames.
std::unique_ptr<CPanorama> PanoramaOf(NodeID id, Time frameDuration) {
    // With two frames the node lasts twice `frameDuration`.
    return std::make_unique<CPanorama>(PanoramaShape{.framesAcross = 1, .framesDown = 2},
                                       ReferenceIndexes{1, 0}, NodeIdentity{.id = id},
                                       frameDuration);
}

class VrWorldTest : public FrameworkTest {
protected:
    [[nodiscard]] Atom Parent(FourCC type) const {
        return ChildAt(world_.GetContainer(), kRootAtom, type);
    }

    CZarvWorld world_{CountedString(), 7};
};

TEST_F(VrWorldTest, NamesItselfAndKeepsItsDefaultNode) {
    AtomContainer container = world_.GetContainer();
    const Atom name = ChildAt(container, kRootAtom, kStringAtom);
    EXPECT_EQ(DataOf(container, name), FromHex("0001 0000 00"));

    const WorldHeaderRecord header = RecordIn<WorldHeaderRecord>(container);
    EXPECT_EQ(header.version.majorNumber, 2);
    EXPECT_EQ(header.version.minorNumber, 0);
    EXPECT_EQ(header.nameAtomID, IdOf(container, name));
    EXPECT_EQ(header.defaultNodeID, 7U);
    // The parent atom is there from the start, but the imaging records wait for the first
    // panorama.
    EXPECT_EQ(Atom_CountChildrenOfType(container, Parent(kImagingParentAtom), kImagingAtom), 0);

    // This node gets ID 1, and the default has to stay 7 although no node has that ID yet.
    world_.AddNode(ObjectOf(0, 10));
    EXPECT_EQ(RecordIn<WorldHeaderRecord>(container).defaultNodeID, 7U);

    const CZarvStringAtom text(CountedString("Hall"));
    const OwnedBlock other = MakeAtomContainer();
    const AtomID id = text.InsertInto(other.get(), kRootAtom);
    EXPECT_EQ(DataOf(other.get(), ChildAt(other.get(), kRootAtom, kStringAtom)),
              FromHex("0001 0004 48616c6c 00"));
    // InsertInto returns the ID of the atom it made, which callers need for a record's nameAtomID;
    // in an empty container it is 1.
    EXPECT_EQ(id, 1U);
}

TEST_F(VrWorldTest, ListsEachNodeUnderItsIDOrTheNextFreeOne) {
    world_.AddNode(ObjectOf(0, 10));
    world_.AddNode(PanoramaOf(0, 10));
    world_.AddNode(ObjectOf(5, 10));
    world_.AddNode(PanoramaOf(0, 10));

    AtomContainer container = world_.GetContainer();
    const Atom nodes = Parent(kNodeParentAtom);
    std::vector<AtomID> ids;
    std::vector<FourCC> types;
    for (int i = 1; i <= Atom_CountChildrenOfType(container, nodes, kNodeAtom); ++i) {
        const Atom node = ChildAt(container, nodes, kNodeAtom, i);
        ids.push_back(IdOf(container, node));
        types.push_back(RecordIn<NodeLocationRecord>(container, node).nodeType);
    }
    // The atoms keep the order in which the nodes were added. The last node gets 3 and not 6,
    // since an ID chosen by the caller does not move the search for the next free one.
    EXPECT_THAT(ids, ElementsAre(1, 2, 5, 3));
    EXPECT_THAT(types, ElementsAre(kObjectMedia, kPanoramaMedia, kObjectMedia, kPanoramaMedia));

    // Written once, with the first panorama.
    const Atom imaging = Parent(kImagingParentAtom);
    // Two panoramas were added, yet there are two records and not four: one for motion and one for
    // a still view.
    ASSERT_EQ(Atom_CountChildrenOfType(container, imaging, kImagingAtom), 2);
    const auto motion =
        RecordAt<ImagingRecord>(container, ChildAt(container, imaging, kImagingAtom));
    const auto still =
        RecordAt<ImagingRecord>(container, ChildAt(container, imaging, kImagingAtom, 2));
    EXPECT_EQ(
        std::tuple(motion.mode, motion.validFlags, motion.correction, motion.quality, motion.flags),
        std::tuple(2, 7, 2, 0x100, 1));
    EXPECT_EQ(
        std::tuple(still.mode, still.validFlags, still.correction, still.quality, still.flags),
        std::tuple(1, 7, 2, 0x300, 0));
}

// First an ID that the world has given already, then a panorama that fails at each of the
// allocations of its addition in turn, until none fails: each failure leaves the container as it
// was and deletes the node, and what comes after gets the next free ID and the imaging records.
TEST_F(VrWorldTest, ANodeThatCannotBeAddedLeavesTheWorldAsItWas) {
    world_.AddNode(ObjectOf(0, 10));
    AtomContainer container = world_.GetContainer();
    const Bytes before = ToBytes(BytesOf(container));
    // Counted before a panorama exists, so a refused node that was not deleted would show up as
    // extra blocks.
    const long blocks = controls::CountAlive(controls::Alive::Block);

    // The object above was given ID 1, so a panorama that asks for it has to be refused.
    EXPECT_THROWS_CODE(world_.AddNode(PanoramaOf(1, 10)), Result::AtomIDInUse);
    EXPECT_EQ(ToBytes(BytesOf(container)), before);
    EXPECT_EQ(controls::CountAlive(controls::Alive::Block), blocks);

    long failAt = 1;
    for (;; ++failAt) {
        // Each round needs a new node, because AddNode takes the last one even when it fails. It
        // is built before the fault is set, so that the count starts with the allocations of the
        // addition.
        std::unique_ptr<CPanorama> node = PanoramaOf(0, 10);
        controls::FailAt(controls::Fault::Allocation, failAt);
        const Result result = CatchFailure([&] { world_.AddNode(std::move(node)); });
        // In the round that succeeds, the fault has not struck yet and would otherwise hit some
        // later allocation.
        controls::FailAt(controls::Fault::Allocation, 0);
        if (result == Result::Ok) break;
        // Another error would never turn into Ok by raising `failAt`, so it ends the test here
        // instead of looping on.
        ASSERT_EQ(result, Result::OutOfMemory);
        EXPECT_EQ(ToBytes(BytesOf(container)), before) << "allocation " << failAt;
        EXPECT_EQ(controls::CountAlive(controls::Alive::Block), blocks) << "allocation " << failAt;
    }
    // The location, its record and the two imaging records each grow the container.
    EXPECT_GT(failAt, 4);

    const Atom nodes = Parent(kNodeParentAtom);
    ASSERT_EQ(Atom_CountChildrenOfType(container, nodes, kNodeAtom), 2);
    // The failed rounds used up no IDs: the object has 1 and the panorama gets 2.
    EXPECT_EQ(IdOf(container, ChildAt(container, nodes, kNodeAtom, 2)), 2U);
    EXPECT_EQ(Atom_CountChildrenOfType(container, Parent(kImagingParentAtom), kImagingAtom), 2);
}

TEST_F(VrWorldTest, CopiesEachNamedCursorOnceFromTheFile) {
    CFile file(LocationOf("cursors"));
    file.CreateResourceFork("test"_cc, "rsrc"_cc, Script::System);
    // The file holds 128 as a colour and as a plain cursor, 129 as a plain one only, and 130 not
    // at all.
    ASSERT_OK(file.PutResource(kColourCursor, 128, MakeBlock(ToBytes("colour")).get()));
    ASSERT_OK(file.PutResource(kPlainCursor, 128, MakeBlock(ToBytes("plain")).get()));
    ASSERT_OK(file.PutResource(kPlainCursor, 129, MakeBlock(ToBytes("other")).get()));
    // The fork is closed again, so AddCursorsFromFile has to open it by itself.
    file.CloseResourceFork();

    AtomContainer container = world_.GetContainer();
    // No cursor has been named yet, so nothing is copied and not even the parent atom is made.
    world_.AddCursorsFromFile(file);
    EXPECT_EQ(Atom_CountChildrenOfType(container, kRootAtom, kCursorParentAtom), 0);

    world_.AddCursorID(128);
    world_.AddCursorID(130);
    world_.AddCursorID(129);
    // A second mention of 128 must not copy it twice, and 130, which the file lacks, is passed
    // over without an error.
    world_.AddCursorID(128);
    world_.AddCursorsFromFile(file);
    const Atom cursors = Parent(kCursorParentAtom);
    EXPECT_EQ(Atom_CountChildrenOfType(container, cursors, kColourCursor), 1);
    EXPECT_EQ(
        DataOf(container, Atom_FindChildByID(container, cursors, kColourCursor, 128, nullptr)),
        ToBytes("colour"));
    std::vector<std::pair<AtomID, std::string>> plain;
    for (int i = 1; i <= Atom_CountChildrenOfType(container, cursors, kPlainCursor); ++i) {
        const Atom cursor = ChildAt(container, cursors, kPlainCursor, i);
        plain.emplace_back(IdOf(container, cursor), ToText(DataOf(container, cursor)));
    }
    EXPECT_THAT(plain, ElementsAre(std::pair(128U, "plain"), std::pair(129U, "other")));
    // The resource file that was opened for the copying must not remain the current one.
    EXPECT_EQ(Res_GetCurrentFile(), 0);
}

TEST_F(VrWorldTest, PutsEachNodeBesideItsWorldSample) {
    world_.AddNode(ObjectOf(1, 10));
    world_.AddNode(PanoramaOf(2, 10));

    CMovieFile movie(LocationOf("world.mov"));
    movie.CreateMovieFile("test"_cc);
    const auto trackOf = [&](FourCC type) { return movie.NewTrackMedia({}, {type, 600}); };
    const auto worldTrack = trackOf(kWorldMedia);
    const auto panoramas = trackOf(kPanoramaMedia);
    const auto objects = trackOf(kObjectMedia);
    world_.AddSamplesToTracks(*worldTrack, panoramas.get(), objects.get());

    const auto timesOf = [](CTrackMedia& track) {
        track.CollectSamples();
        std::vector<std::pair<Time, Time>> times;
        for (const CMediaSample* sample : track.Samples()) {
            times.emplace_back(sample->Info().trackTime, sample->Info().duration);
        }
        return times;
    };
    // The world track gets one sample for each node, as long as the node itself: 10 for the
    // object, then 2 x 10 for the panorama. The node's own sample starts at the same time on its
    // track, so the panorama track begins at 10 and not at 0.
    EXPECT_THAT(timesOf(*worldTrack), ElementsAre(std::pair(0, 10), std::pair(10, 20)));
    EXPECT_THAT(timesOf(*objects), ElementsAre(std::pair(0, 10)));
    EXPECT_THAT(timesOf(*panoramas), ElementsAre(std::pair(10, 20)));

    // The description carries the world container behind a header in host order.
    CMediaSample& first = *worldTrack->GetSampleAt(1);
    first.LoadData();
    const std::span<const Byte> world = BytesOf(world_.GetContainer());
    const Bytes description = ToBytes(BytesOf(first.Description()));
    // The 16 bytes in front of the container begin with the total size, which counts the header
    // too, and the format.
    ASSERT_EQ(description.size(), world.size() + 16);
    std::uint32_t size = 0;
    FourCC format;
    std::memcpy(&size, description.data(), sizeof size);
    std::memcpy(&format, description.data() + 4, sizeof format);
    EXPECT_EQ(size, world.size() + 16);
    EXPECT_EQ(format, kWorldMedia);
    EXPECT_TRUE(std::ranges::equal(std::span(description).subspan(16), world));
    // The data of a world sample is the information of the node it stands for, here the object
    // with ID 1.
    EXPECT_EQ(RecordIn<NodeHeaderRecord>(first.Data()).nodeID, 1U);
}

}  // namespace
}  // namespace movara::zarv
