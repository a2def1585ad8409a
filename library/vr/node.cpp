/*
 * Builds a node's information container: the constructor writes the optional name and the header,
 * and hot spots are then added below a common parent atom. `AddHotSpotParent` has to come before
 * the first `AddHotSpot`, which looks that parent up. Strings are stored as atoms of their own,
 * and records refer to them by ID, so each string is inserted before the record that names it.
 */
#include "library/vr/node.h"

#include "library/vr/string_atom.h"

namespace movara::zarv {
namespace {

// Answers the string atom's ID, or 0 for an empty text, which gets none.
AtomID InsertUnlessEmpty(AtomContainer container, Atom parent, const CountedString& text) {
    return text.length > 0 ? CZarvStringAtom(text).InsertInto(container, parent) : 0;
}

LinkRecord LinkOf(const HotSpot& hotSpot) {
    return {.destinationNodeID = hotSpot.destination,
            .validFlags =
                LinkRecord::kPanValid | LinkRecord::kTiltValid | LinkRecord::kFieldOfViewValid,
            .pan = hotSpot.view.pan,
            .tilt = hotSpot.view.tilt,
            .fieldOfView = hotSpot.view.fieldOfView};
}

}  // namespace

CZarvNode::CZarvNode(FourCC type, const NodeIdentity& identity) : type_(type), identity_(identity) {
    if (identity.name) {
        // Overwrites any ID passed in with that of the new atom, and must happen before the header
        // is written, because the header stores it.
        identity_.nameAtomID =
            CZarvStringAtom(*identity.name).InsertInto(information_.get(), kRootAtom);
    }
    Check(WriteNodeHeader());
}

Result CZarvNode::WriteNodeHeader() {
    const NodeHeaderRecord header{.nodeType = type_,
                                  .nodeID = identity_.id,
                                  .nameAtomID = identity_.nameAtomID,
                                  .commentAtomID = identity_.commentAtomID};
    // Turns a thrown failure into a `Result`, which the constructor's `Check` throws again.
    return CatchFailure(
        [&] { InsertRecord(information_.get(), kRootAtom, kAnyFreeID, kLastAtom, header); });
}

Result CZarvNode::AddHotSpotParent() {
    return Atom_InsertChild(information_.get(), kRootAtom, kHotSpotParentAtom, kOnlyAtom, 1, 0,
                            nullptr, nullptr);
}

void CZarvNode::AddHotSpot(const HotSpot& hotSpot) {
    AtomContainer container = information_.get();
    const Atom parent =
        Checked(Atom_FindChildByID(container, kRootAtom, kHotSpotParentAtom, kOnlyAtom, nullptr));
    const Atom atom = InsertAtom(container, parent, kHotSpotAtom, hotSpot.id, 1);

    HotSpotInfoRecord info{.type = hotSpot.type, .bounds = hotSpot.bounds};
    // The name and the comment become children of the hot spot's own atom, unlike the node's name,
    // which sits at the root. An ID of 0 in the record means that there is no such text.
    info.nameAtomID = InsertUnlessEmpty(container, atom, hotSpot.name);
    info.commentAtomID = InsertUnlessEmpty(container, atom, hotSpot.comment);
    std::ranges::copy(hotSpot.cursorIDs, info.cursorIDs.begin());
    InsertRecord(container, atom, kOnlyAtom, kLastAtom, info);

    // Depends on a URL being given and not on the hot spot's type, whereas the link record below
    // depends on the type alone. The characters are stored without their length, which the atom's
    // size tells.
    if (hotSpot.url) {
        Check(Atom_InsertChild(container, atom, kUrlAtom, kOnlyAtom, kLastAtom, hotSpot.url->length,
                               hotSpot.url->characters.data(), nullptr));
    }
    if (hotSpot.type == kLinkHotSpot) {
        InsertRecord(container, atom, kOnlyAtom, kLastAtom, LinkOf(hotSpot));
    }
}

}  // namespace movara::zarv
