/*
 * Swaps the world in a sample description for one with a single node. The old header is read out
 * by value before the new world is built and put in its place, so nothing refers to the old bytes
 * by then.
 */
#include "splitter/node_world.h"

#include "library/vr/stored_record.h"
#include "library/vr/world.h"

namespace movara::zarv {
namespace {

// The default one when the description holds none.
WorldHeaderRecord ReadWorldHeader(std::span<const Byte> description) {
    constexpr std::size_t kWorldOffset = sizeof(SampleDescriptionHeader);
    // The world follows the fixed header, so a description no longer than that has none.
    if (description.size() <= kWorldOffset) return {};
    const OwnedBlock world = MakeBlock(description.subspan(kWorldOffset));
    const auto header = StoredRecord<WorldHeaderRecord>::FindOrEmpty(world.get());
    // A header that is cut short counts as missing: no part of it is used.
    return header.IsWhole() ? header.Read() : WorldHeaderRecord{};
}

OwnedBlock MakeWorldOfOneNode(WorldHeaderRecord header, NodeID node, FourCC nodeType) {
    OwnedBlock world = MakeAtomContainer();
    // The old default may be a node that the new world lacks.
    header.defaultNodeID = node;
    InsertRecord(world.get(), kRootAtom, kOnlyAtom, 1, header);
    InsertAtom(world.get(), kRootAtom, kNodeParentAtom, kOnlyAtom, 1);
    InsertNodeLocation(world.get(), node, nodeType);
    return world;
}

}  // namespace

void ReduceWorldToNode(Block description, NodeID node, FourCC nodeType) {
    const WorldHeaderRecord header = ReadWorldHeader(BytesOf(description));
    const OwnedBlock world = MakeWorldOfOneNode(header, node, nodeType);
    PutWorldInDescription(world.get(), description);
}

}  // namespace movara::zarv
