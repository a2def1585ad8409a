/*
 * Builds panorama and object nodes, changes them through their setters and checks what reaches
 * their containers. A node's sample holds its view record, while its node information holds the
 * header, the names and the hot spots, so the checks fetch one of the two, find an atom and read
 * it back. Stored values are checked apart from the getters, since a setter has to keep the sample
 * and the node's own state in step. The last test goes the other way and reads records out of
 * movie files that the example makers wrote.
 */
#include "library/vr/node.h"

#include "examples/makers.h"
#include "library/vr/movie_records.h"
#include "library/vr/object.h"
#include "library/vr/panorama.h"
#include "tests/library/vr/vr_test.h"

namespace movara::zarv {
namespace {

using testing::ElementsAre;

// Frames of 96 x 384 pixels, 24 across and 1 down, with tilts from -30 to 30 degrees.
constexpr PanoramaShape kShape{.frameHeight = 384,
                               .frameWidth = 96,
                               .framesAcross = 24,
                               .framesDown = 1,
                               .defaultPan = 15,
                               .panLimitA = 180,
                               .panLimitB = -180,
                               .defaultTilt = 5,
                               .maxTilt = 30,
                               .minTilt = -30,
                               .minFieldOfViewPercent = 10,
                               .maxFieldOfViewPercent = 100};

// Each node's record as its sample holds it.
class VrNodeTest : public FrameworkTest {
protected:
    // The class of the node picks the record type. The result is a copy, so a test has to call
    // this again after it changes the node.
    static PanoDataRecord Stored(const CPanorama& node) {
        return RecordIn<PanoDataRecord>(node.GetSample());
    }
    static ObjectInfoRecord Stored(const CObject& node) {
        return RecordIn<ObjectInfoRecord>(node.GetSample());
    }
};

TEST_F(VrNodeTest, APanoramaIsAVerticalCylinderWithLimitsInOrder) {
    CPanorama panorama(kShape, {3, 4}, {.id = 9}, 10);
    const PanoDataRecord record = Stored(panorama);
    EXPECT_EQ(std::tuple(record.version.majorNumber, record.version.minorNumber), std::tuple(2, 0));
    EXPECT_EQ(std::tuple(record.imageReferenceIndex, record.hotSpotReferenceIndex),
              std::tuple(3, 4));
    // The shape gives 180 as its first limit and -180 as its second, so the two have to be sorted
    // before they are stored.
    EXPECT_EQ(std::tuple(record.minPan, record.maxPan), std::tuple(-180, 180));
    EXPECT_EQ(std::tuple(record.minTilt, record.maxTilt), std::tuple(-30, 30));
    // Percentages count from a full view of 60 degrees, which here equals the span between the
    // tilts: 10 percent gives 6 and 100 percent gives 60.
    EXPECT_EQ(std::tuple(record.minFieldOfView, record.maxFieldOfView), std::tuple(6, 60));
    // The shape names no default percentage, and the view then starts at 48 degrees, which is 80
    // percent of 60.
    EXPECT_EQ(std::tuple(record.defaultPan, record.defaultTilt, record.defaultFieldOfView),
              std::tuple(15, 5, 48));
    // The size is that of the whole grid: 24 frames of 96 pixels make 2304 across, and one frame
    // of 384 makes 384 down.
    EXPECT_EQ(std::tuple(record.image.width, record.image.height, record.image.framesAcross,
                         record.image.framesDown),
              std::tuple(2304, 384, 24, 1));
    // A hot-spot reference index alone does not fill in the hot-spot layout; its width stays 0
    // until a layout is set.
    EXPECT_EQ(std::tuple(record.hotSpots.width, record.flags, record.panoramaType),
              std::tuple(0, 0, FourCC::None));
    // 24 x 1 frames that last 10 each.
    EXPECT_EQ(panorama.GetDuration(), 240);

    // A shape that does name a default percentage has it used in place of the 80: 50 percent of 60
    // is 30.
    PanoramaShape narrower = kShape;
    narrower.defaultFieldOfViewPercent = 50;
    EXPECT_EQ(Stored(CPanorama(narrower, {}, {}, 10)).defaultFieldOfView, 30);
    EXPECT_EQ(panorama.FieldOfViewFromPercent(50), 30);
}

TEST_F(VrNodeTest, APanoramaChangesItsRecordAndItsStoredCopyAlike) {
    CPanorama panorama(kShape, {1, 0}, {}, 10);
    panorama.SetDefaultView(90, -10, 50);
    panorama.SetTrackReferenceIndexes({2, 3});
    // The width of -1 has to reach the unsigned field with the same 32 bits, 0xFFFFFFFF, and is
    // neither clamped nor refused.
    panorama.SetHotSpotImageLayout(
        {.width = -1, .height = 384, .framesAcross = 24, .framesDown = 1});

    const PanoDataRecord record = Stored(panorama);
    EXPECT_EQ(std::tuple(record.defaultPan, record.defaultTilt, record.defaultFieldOfView),
              std::tuple(90, -10, 30));
    EXPECT_EQ(std::tuple(panorama.GetDefaultPan(), panorama.GetDefaultTilt(),
                         panorama.GetDefaultFieldOfView()),
              std::tuple(90, -10, 30));
    EXPECT_EQ(std::tuple(record.imageReferenceIndex, record.hotSpotReferenceIndex),
              std::tuple(2, 3));
    EXPECT_EQ(
        std::tuple(record.hotSpots.width, record.hotSpots.height, record.hotSpots.framesAcross),
        std::tuple(0xFFFFFFFF, 384, 24));

    // A percentage of 0 stands for the default one, so the view goes back to 48 degrees and not to
    // 0.
    panorama.SetDefaultView(0, 0, 0);
    EXPECT_EQ(Stored(panorama).defaultFieldOfView, 48);
    // The hot-spot layout set above has its own place in the record and must not show up in the
    // image layout.
    const CPanorama::ImageLayout layout = panorama.GetImageLayout();
    EXPECT_EQ(std::tuple(layout.width, layout.height, layout.framesAcross, layout.framesDown),
              std::tuple(2304, 384, 24, 1));

    // A model's hot-spot image and type are not taken.
    PanoDataRecord model = record;
    // Both fields get values that a new panorama would not have, so the None and 0 expected below
    // prove that the constructor drops them.
    model.panoramaType = kCube;
    model.flags = PanoDataRecord::kHorizontalFlag;
    // The view is given in degrees here, not as a percentage, so 3 is stored as it stands although
    // the model's smallest field of view is 6.
    const CPanorama copy({1, 2, 3}, model, 5, {4, 0}, {});
    const PanoDataRecord copied = Stored(copy);
    EXPECT_EQ(std::tuple(copied.defaultPan, copied.defaultTilt, copied.defaultFieldOfView),
              std::tuple(1, 2, 3));
    EXPECT_EQ(std::tuple(copied.hotSpots.width, copied.flags, copied.panoramaType),
              std::tuple(0, 0, FourCC::None));
    EXPECT_EQ(copied.imageReferenceIndex, 4);
    // The image layout does come from the model, and with it the frame count: 24 frames that last
    // 5 each make 120.
    EXPECT_EQ(copied.image.width, 2304U);
    EXPECT_EQ(copy.GetDuration(), 120);
}

// A maker may patch a stored field that the class does not set itself. Later changes patch only
// their own fields and leave that one as stored.
TEST_F(VrNodeTest, ChangesLeaveTheOtherStoredFieldsAsTheyAre) {
    CPanorama panorama(kShape, {1, 0}, {}, 10);
    const auto stored = StoredRecord<PanoDataRecord>::Find(panorama.GetSample());
    // These two patches go straight to the sample, past the panorama, which was built with None
    // and 60. A setter that wrote a whole record of its own would bring those values back.
    stored.Set(&PanoDataRecord::panoramaType, kCube);
    stored.Set(&PanoDataRecord::maxFieldOfView, 90.0F);
    panorama.SetDefaultView(90, -10, 50);
    panorama.SetTrackReferenceIndexes({2, 3});
    panorama.SetHotSpotImageLayout({.width = 8, .height = 4, .framesAcross = 2, .framesDown = 1});
    PanoDataRecord record = Stored(panorama);
    EXPECT_EQ(std::tuple(record.panoramaType, record.maxFieldOfView), std::tuple(kCube, 90));
    EXPECT_EQ(std::tuple(record.defaultPan, record.imageReferenceIndex, record.hotSpots.width),
              std::tuple(90, 2, 8));

    CObject object(240, 320, {}, 10, {.columns = 6, .maxFieldOfView = 40}, {});
    // The object was built with 6 columns, so the 9 survives only if SetDefaultView patches no
    // more than the default view.
    StoredRecord<ObjectInfoRecord>::Find(object.GetSample()).Set(&ObjectInfoRecord::columns, 9);
    object.SetDefaultView(5, 0, 50);
    const ObjectInfoRecord objectRecord = Stored(object);
    EXPECT_EQ(std::tuple(objectRecord.columns, objectRecord.defaultPan), std::tuple(9, 5));
}

// A record cut short after its first index holds that index but not the second: a patch of both
// touches neither.
TEST_F(VrNodeTest, APatchThatTheAtomCannotHoldWholeChangesNothing) {
    // The buffer ends where the second index would begin. The filler differs from the bytes of a
    // stored 1 or 2, so even a partial write would show.
    std::vector<Byte> bytes(offsetof(PanoDataRecord, hotSpotReferenceIndex), Byte{0xAA});
    const StoredRecord<PanoDataRecord> stored(bytes);
    const PanoDataRecord record{.imageReferenceIndex = 1, .hotSpotReferenceIndex = 2};
    // Room for every named field has to be checked before the first one is written. Checking and
    // writing field by field would store the first index and then throw.
    EXPECT_THROWS_CODE(stored.Patch(record, &PanoDataRecord::imageReferenceIndex,
                                    &PanoDataRecord::hotSpotReferenceIndex),
                       Result::DamagedAtom);
    EXPECT_THAT(bytes, testing::Each(Byte{0xAA}));

    // The same short buffer accepts a patch that names only the field it can hold, so a record
    // need not be complete to be changed or read in part.
    stored.Patch(record, &PanoDataRecord::imageReferenceIndex);
    EXPECT_EQ(stored.Get(&PanoDataRecord::imageReferenceIndex), 1);
}

TEST_F(VrNodeTest, AnObjectCountsItsFieldOfViewFromTheWidest) {
    const ObjectInfoRecord model{.columns = 6, .rows = 3, .maxFieldOfView = 40};
    CObject object(240, 320, {10, 20, 30}, 1080, model, {.id = 2});
    ObjectInfoRecord record = Stored(object);
    EXPECT_EQ(std::tuple(record.version.majorNumber, record.columns, record.rows),
              std::tuple(2, 6, 3));
    // The centre is half the size of the view. The constructor takes the height before the width,
    // so 320 / 2 = 160 is the X value and 240 / 2 = 120 the Y value.
    EXPECT_EQ(std::tuple(record.viewCentreX, record.viewCentreY), std::tuple(160, 120));
    EXPECT_EQ(std::tuple(record.defaultPan, record.defaultTilt, record.defaultFieldOfView),
              std::tuple(10, 20, 30));
    EXPECT_EQ(object.GetDuration(), 1080);
    // Percentages count from the model's widest view of 40 degrees: 25 percent is 10.
    EXPECT_EQ(object.FieldOfViewFromPercent(25), 10);

    // For an object a percentage of 0 means the widest view, 40 degrees, where a panorama would
    // fall back to 80 percent of its full view.
    object.SetDefaultView(-5, 15, 0);
    record = Stored(object);
    EXPECT_EQ(std::tuple(record.defaultPan, record.defaultTilt, record.defaultFieldOfView),
              std::tuple(-5, 15, 40));
    object.SetDefaultView(0, 0, 50);
    EXPECT_EQ(Stored(object).defaultFieldOfView, 20);
    EXPECT_EQ(object.GetDefaultFieldOfView(), 20);

    object.AddTrackReferenceRecords(3, 4);
    // Each of the two records is ten bytes in big-endian order: a four-character type, a 16-bit 1
    // and the reference index in 32 bits.
    AtomContainer sample = object.GetSample();
    EXPECT_EQ(DataOf(sample, ChildAt(sample, kRootAtom, kImageTrackAtom)),
              FromHex("696d6774 0001 00000003"));
    EXPECT_EQ(DataOf(sample, ChildAt(sample, kRootAtom, kHotSpotTrackAtom)),
              FromHex("686f7474 0001 00000004"));
}

TEST_F(VrNodeTest, ANodeIsNamedByAStringAtomOnlyWhenItHasAName) {
    // An empty name still counts as a name and gets its atom; only a node that is given no name at
    // all goes without.
    const CObject named(24, 32, {}, 10, {}, {.id = 4, .name = CountedString(), .commentAtomID = 6});
    AtomContainer information = named.GetNodeInformation();
    const Atom name = ChildAt(information, kRootAtom, kStringAtom);
    // A 16-bit 1, a 16-bit length of 0, and then the closing zero byte that the length leaves out.
    EXPECT_EQ(DataOf(information, name), FromHex("0001 0000 00"));
    NodeHeaderRecord header =
        RecordAt<NodeHeaderRecord>(information, ChildAt(information, kRootAtom, kNodeHeaderAtom));
    EXPECT_EQ(std::tuple(header.version.majorNumber, header.nodeType, header.nodeID,
                         header.nameAtomID, header.commentAtomID),
              std::tuple(2, kObjectMedia, 4, IdOf(information, name), 6));

    // With no name to store, the nameAtomID of 9 goes into the header as given. For a node with a
    // name, the header holds the ID of the atom made for it.
    const CPanorama nameless(kShape, {}, {.id = 5, .nameAtomID = 9}, 10);
    information = nameless.GetNodeInformation();
    EXPECT_EQ(Atom_CountChildrenOfType(information, kRootAtom, kStringAtom), 0);
    header =
        RecordAt<NodeHeaderRecord>(information, ChildAt(information, kRootAtom, kNodeHeaderAtom));
    EXPECT_EQ(std::tuple(header.nodeType, header.nodeID, header.nameAtomID),
              std::tuple(kPanoramaMedia, 5, 9));
}

TEST_F(VrNodeTest, HotSpotsGoFirstAndKeepOnlyWhatTheirTypeUses) {
    CPanorama node(kShape, {}, {}, 10);
    // Both hot spots are looked up under this parent, so a failure here ends the test at once.
    ASSERT_OK(node.AddHotSpotParent());
    // The destination and the view mean nothing to this type. They are filled in so that the
    // missing link atom further down shows that they were dropped.
    node.AddHotSpot({.type = kUndefinedHotSpot,
                     .id = 5,
                     .destination = 3,
                     .view = {1, 2, 3},
                     .comment = CountedString("note"),
                     .url = CountedString()});
    node.AddHotSpot({.type = kLinkHotSpot,
                     .id = 7,
                     .destination = 2,
                     .bounds = {1, 2, 3, 4},
                     .view = {90, -10, 45},
                     .cursorIDs = {-1, 2, 3},
                     .name = CountedString("door")});

    AtomContainer information = node.GetNodeInformation();
    const Atom parent = ChildAt(information, kRootAtom, kHotSpotParentAtom);
    const Atom link = ChildAt(information, parent, kHotSpotAtom, 1);
    const Atom other = ChildAt(information, parent, kHotSpotAtom, 2);
    // Each new hot spot is put in front of the earlier ones, so ID 7, added last, comes before ID
    // 5.
    EXPECT_EQ(std::pair(IdOf(information, link), IdOf(information, other)), std::pair(7U, 5U));

    const auto info = RecordIn<HotSpotInfoRecord>(information, link);
    const Atom linkName = ChildAt(information, link, kStringAtom);
    EXPECT_EQ(DataOf(information, linkName), FromHex("0001 0004 646f6f72 00"));
    EXPECT_EQ(std::tuple(info.type, info.nameAtomID, info.commentAtomID, info.bounds),
              std::tuple(kLinkHotSpot, IdOf(information, linkName), 0, Rect{1, 2, 3, 4}));
    EXPECT_THAT(info.cursorIDs, ElementsAre(-1, 2, 3));
    const auto destination = RecordIn<LinkRecord>(information, link);
    EXPECT_EQ(std::tuple(destination.destinationNodeID, destination.validFlags, destination.pan,
                         destination.tilt, destination.fieldOfView),
              std::tuple(2, 7, 90, -10, 45));
    EXPECT_EQ(Atom_CountChildrenOfType(information, link, kUrlAtom), 0);

    const auto otherInfo = RecordIn<HotSpotInfoRecord>(information, other);
    EXPECT_EQ(otherInfo.nameAtomID, 0U);
    // The only string atom under this hot spot is its comment. The name ID has to stay 0, or a
    // reader would take the comment for the name.
    EXPECT_EQ(otherInfo.commentAtomID, IdOf(information, ChildAt(information, other, kStringAtom)));
    EXPECT_EQ(Atom_CountChildrenOfType(information, other, kStringAtom), 1);
    EXPECT_EQ(Atom_CountChildrenOfType(information, other, kLinkAtom), 0);
    // A URL that is given but empty makes an atom without data, while the link above was given
    // none and has no such atom.
    const Atom url = ChildAt(information, other, kUrlAtom);
    EXPECT_EQ(DataOf(information, url), Bytes());
}

TEST_F(VrNodeTest, TheFirstNodeRecordIsReadFromAMovie) {
    examples::MakeVrMovie(LocationOf("object.mov"), {examples::ObjectNode{.columns = 4}});
    examples::MakeVrMovie(LocationOf("panorama.mov"), {examples::PanoramaNode{}});

    CMovieFile object(LocationOf("object.mov"));
    ObjectInfoRecord objectRecord;
    // Besides filling in the record, the reader returns a length: 4 columns x 3 rows at 60 for
    // each view, 720 in all.
    EXPECT_EQ(ReadObjectInfoRecord(object, objectRecord), 4 * 3 * 60);
    EXPECT_EQ(std::tuple(objectRecord.columns, objectRecord.rows), std::tuple(4, 3));
    // The movie was not open before the read, so the reader has to leave it closed. The panorama
    // movie below is opened first and has to stay open.
    EXPECT_EQ(object.GetMovie(), nullptr);
    PanoDataRecord panoramaRecord;
    // The two readers report the wrong kind of movie differently: InvalidMovie here, InvalidMedia
    // when an object is sought in the panorama movie.
    EXPECT_THROWS_CODE(ReadPanoDataRecord(object, panoramaRecord), Result::InvalidMovie);

    CMovieFile panorama(LocationOf("panorama.mov"));
    panorama.OpenMovie(Permission::Read);
    ReadPanoDataRecord(panorama, panoramaRecord);
    EXPECT_EQ(panoramaRecord.image.framesDown, 8);
    EXPECT_NE(panorama.GetMovie(), nullptr);
    EXPECT_THROWS_CODE(ReadObjectInfoRecord(panorama, objectRecord), Result::InvalidMedia);
}

}  // namespace
}  // namespace movara::zarv
