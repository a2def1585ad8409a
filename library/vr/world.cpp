/*
 * Builds the atom container that describes a VR world and writes it, with its nodes, into tracks.
 * The constructor puts in the parent atoms that later calls look up. `AddCursorID` must gather the
 * cursors before `AddCursorsFromFile` fetches them. `AddSamplesToTracks` belongs at the end,
 * because it copies the container as it stands into the sample description.
 */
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

// Takes an atom that has just been inserted out again unless dismissed, so that a change of
// several atoms is made whole or not at all. Those inserted after it must be out by then: its
// offset holds again once they are.
auto RemovalOf(AtomContainer container, Atom atom) {
    return ScopeExit([container, atom] { Atom_Remove(container, atom); });
}

}  // namespace

CZarvWorld::CZarvWorld(const CountedString& name, NodeID defaultNodeID)
    : container_(MakeAtomContainer()) {
    InitFields();
    AtomContainer world = container_.get();
    // The name goes in first, since the header has to hold the ID that its atom was given.
    const WorldHeaderRecord header{.nameAtomID = CZarvStringAtom(name).InsertInto(world, kRootAtom),
                                   .defaultNodeID = defaultNodeID};
    InsertRecord(world, kRootAtom, kOnlyAtom, 1, header);
    InsertAtom(world, kRootAtom, kImagingParentAtom, kOnlyAtom, 1);
    InsertAtom(world, kRootAtom, kNodeParentAtom, kOnlyAtom, 1);
}

void CZarvWorld::InitFields() {
    // `AddImagingRecords` writes these in this order. Their `validFlags` keeps its default of 7,
    // which marks correction, quality and flags as set.
    imaging_ = {{
        {.mode = kMotionMode, .correction = kFullCorrection, .quality = kLowQuality, .flags = 1},
        {.mode = kStillMode, .correction = kFullCorrection, .quality = kHighQuality, .flags = 0},
    }};
    imagingWritten_ = false;
    nextNodeID_ = 1;
}

// The node is listed last, when nothing more can fail. Until then a failure takes out what was
// put into the container for it, and leaves the next node ID as it was; the node goes with `node`.
void CZarvWorld::AddNode(std::unique_ptr<CZarvNode> node) {
    // Room is made before the container is touched, so that `Adopt` need not grow the list at the
    // end.
    nodes_.Reserve(nodes_.GetCount() + 1);
    // An ID of 0 means that the node brings none. Nodes that bring 0, 5 and 0 to a new world are
    // listed as 1, 5 and 2.
    const NodeID id = node->GetID() != 0 ? node->GetID() : nextNodeID_;
    AtomContainer world = container_.get();
    auto unlist = RemovalOf(world, InsertNodeLocation(world, id, node->GetType()));
    // This must stay between the insertion and `Dismiss`. If it throws, it has already taken out
    // its own first record, so the offset that `unlist` holds is right again.
    if (node->GetType() == kPanoramaMedia && !imagingWritten_) AddImagingRecords();
    unlist.Dismiss();
    if (node->GetID() == 0) ++nextNodeID_;
    nodes_.Adopt(std::move(node));
}

void CZarvWorld::AddImagingRecords() {
    AtomContainer world = container_.get();
    const Atom parent = FindParent(world, kImagingParentAtom);
    auto removeFirst =
        RemovalOf(world, InsertRecord(world, parent, kAnyFreeID, kLastAtom, imaging_[0]));
    InsertRecord(world, parent, kAnyFreeID, kLastAtom, imaging_[1]);
    removeFirst.Dismiss();
    // Set once both records are in, so after a failure the next panorama tries again.
    imagingWritten_ = true;
}

void CZarvWorld::AddCursorID(std::int16_t cursorID) {
    // Positions count from 1 and 0 means absent, so an ID that several hot spots share is kept
    // once.
    if (cursorIDs_.IndexOfItem(&cursorID) == 0) cursorIDs_.Append(cursorID);
}

void CZarvWorld::AddCursorsFromFile(CFile& file) {
    Atom parent = kNoAtom;
    // Without cursor IDs no parent atom is made. A failure to insert it is passed over, as cursors
    // are optional.
    if (cursorIDs_.GetCount() == 0 ||
        Atom_InsertChild(container_.get(), kRootAtom, kCursorParentAtom, kOnlyAtom, 1, 0, nullptr,
                         &parent) != Result::Ok) {
        return;
    }
    // `Res_FetchById` names no file, so this fork has to stay current until the loop is done.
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
    // The insertion reads through the block's address while the container grows, so the block must
    // not move. The lock is declared after `resource` and so goes before the block is released.
    const HandleLocker lock(resource.get());
    Atom_InsertChild(container_.get(), parent, type, cursorID, kLastAtom,
                     Mem_GetBlockSize(resource.get()), resource->address, nullptr);
}

// The world sample and the node's own sample share a start time and duration, which keeps the
// tracks in step: nodes lasting 3600 and 600 start at 0 and 3600. A track is required only when a
// node needs it, so a world without panoramas may pass null for theirs.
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

// The atom's ID is the node's ID. If the location record cannot be added, the bare node atom comes
// out again; after that, undoing is up to the caller.
Atom InsertNodeLocation(AtomContainer world, NodeID id, FourCC nodeType) {
    const Atom node =
        InsertAtom(world, FindParent(world, kNodeParentAtom), kNodeAtom, id, kLastAtom);
    auto removeNode = RemovalOf(world, node);
    InsertRecord(world, node, kOnlyAtom, 1, NodeLocationRecord{.nodeType = nodeType});
    removeNode.Dismiss();
    return node;
}

// The header is copied out first, and the address is taken again after the resize, which may move
// the block. Whatever followed the header is replaced, so a second call puts in the new world
// instead of adding to the old.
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
