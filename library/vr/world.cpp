#include "library/vr/world.h"

#include "library/vr/string_atom.h"
#include "platform/images.h"
#include "platform/kit/handle_locker.h"

namespace movara::zarv {
namespace {

constexpr std::uint32_t kStillMode = 1;
constexpr std::uint32_t kMotionMode = 2;
constexpr std::uint32_t kFullCorrection = 2;

Atom FindParent(AtomContainer world, FourCC type) {
    return Checked(Atom_FindChildByID(world, kRootAtom, type, kOnlyAtom, nullptr));
}

}  // namespace

CZarvWorld::CZarvWorld(const CountedString& name, NodeID defaultNodeID)
    : container_(MakeAtomContainer()) {
    InitFields();
    AtomContainer world = container_.get();
    const WorldHeaderRecord header{.nameAtomID = CZarvStringAtom(name).InsertInto(world, kRootAtom),
                                   .defaultNodeID = defaultNodeID};
    InsertRecord(world, kRootAtom, kOnlyAtom, 1, header);
    InsertAtom(world, kRootAtom, kImagingParentAtom, kOnlyAtom, 1);
    InsertAtom(world, kRootAtom, kNodeParentAtom, kOnlyAtom, 1);
}

void CZarvWorld::InitFields() {
    imaging_ = {{
        {.mode = kMotionMode, .correction = kFullCorrection, .quality = kLowQuality, .flags = 1},
        {.mode = kStillMode, .correction = kFullCorrection, .quality = kHighQuality, .flags = 0},
    }};
    imagingWritten_ = false;
    nextNodeID_ = 1;
}

void CZarvWorld::AddNode(std::unique_ptr<CZarvNode> node) {
    const CZarvNode& added = nodes_.Adopt(std::move(node));
    const NodeID id = added.GetID() != 0 ? added.GetID() : nextNodeID_++;
    InsertNodeLocation(container_.get(), id, added.GetType());
    if (added.GetType() == kPanoramaMedia && !imagingWritten_) AddImagingRecords();
}

void CZarvWorld::AddImagingRecords() {
    const Atom parent = FindParent(container_.get(), kImagingParentAtom);
    for (const ImagingRecord& record : imaging_) {
        InsertRecord(container_.get(), parent, kAnyFreeID, kLastAtom, record);
    }
    imagingWritten_ = true;
}

void CZarvWorld::AddCursorID(std::int16_t cursorID) {
    if (cursorIDs_.IndexOfItem(&cursorID) == 0) cursorIDs_.Append(cursorID);
}

void CZarvWorld::AddCursorsFromFile(CFile& file) {
    Atom parent = kNoAtom;
    if (cursorIDs_.GetCount() == 0 ||
        Atom_InsertChild(container_.get(), kRootAtom, kCursorParentAtom, kOnlyAtom, 1, 0, nullptr,
                         &parent) != Result::Ok) {
        return;
    }
    const CurrentResourceFork fork(file, Permission::Read);
    for (const std::int16_t cursorID : cursorIDs_) {
        AddCursor(parent, kColourCursor, cursorID);
        AddCursor(parent, kPlainCursor, cursorID);
    }
}

// A cursor that cannot be had or stored leaves the viewer with its own.
void CZarvWorld::AddCursor(Atom parent, FourCC type, std::int16_t cursorID) {
    const Owned<Block, Res_ReleaseHandle> resource(Res_FetchById(type, cursorID));
    if (!resource) return;
    const HandleLocker lock(resource.get());
    Atom_InsertChild(container_.get(), parent, type, cursorID, kLastAtom,
                     Mem_GetBlockSize(resource.get()), resource->address, nullptr);
}

void CZarvWorld::AddSamplesToTracks(CTrackMedia& worldTrack, CTrackMedia* panoramaTrack,
                                    CTrackMedia* objectTrack) const {
    const SampleDescriptionHeader header{.dataFormat = kWorldMedia};
    const OwnedBlock description = MakeBlock(BytesOfRecord(header));
    PutWorldInDescription(container_.get(), description.get());

    Time time = 0;
    for (const CZarvNode* node : nodes_) {
        const Time duration = node->GetDuration();
        worldTrack.InsertSample(time, node->GetNodeInformation(), duration, description.get());
        CTrackMedia* nodeTrack = node->GetType() == kPanoramaMedia ? panoramaTrack : objectTrack;
        node->AddSampleToTrack(*Required(nodeTrack), time, duration);
        time += duration;
    }
}

void InsertNodeLocation(AtomContainer world, NodeID id, FourCC nodeType) {
    const Atom node =
        InsertAtom(world, FindParent(world, kNodeParentAtom), kNodeAtom, id, kLastAtom);
    InsertRecord(world, node, kOnlyAtom, 1, NodeLocationRecord{.nodeType = nodeType});
}

void PutWorldInDescription(AtomContainer world, Block description) {
    auto header =
        RecordFromBytes<SampleDescriptionHeader>(BytesOf(description), Result::InvalidMovie);
    const std::span<const Byte> atoms = BytesOf(Required(world));
    header.size = static_cast<std::uint32_t>(sizeof header + atoms.size());
    Check(Mem_SetBlockSize(description, header.size));
    Mem_MoveBytes(&header, description->address, sizeof header);
    Mem_MoveBytes(atoms.data(), description->address + sizeof header, atoms.size());
}

}  // namespace movara::zarv
