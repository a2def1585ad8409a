/*
 * Reads the hot spots in a node's information and turns those that are links into URLs. The
 * conversion walks a `HotSpotList` by index, and for each link it sets the type, composes a text
 * from the link's record, and puts a URL atom in place of the link atom. The text has to be
 * composed before the link atom goes. These edits can change the container's size, so the sample's
 * data size is brought up to date once after the last of them.
 */
#include "splitter/hot_spots.h"

#include <charconv>

#include "library/vr/stored_record.h"
#include "platform/kit/handle_locker.h"
#include "splitter/names.h"

namespace movara::zarv {
namespace {

using StoredLink = StoredRecord<LinkRecord>;
using StoredInfo = StoredRecord<HotSpotInfoRecord>;

// `std::to_chars` writes a decimal point whatever the host's locale.
std::string ViewPiece(std::string_view label, float angle) {
    // The label is copied unchecked and must fit; the longest in use, " TILT=", has 6 characters
    // and leaves 25 for the number. With "PAN=", an angle of -12.5 gives "PAN=-12.50".
    constexpr std::size_t kMaxLength = 31;
    constexpr int kDecimals = 2;
    std::array<char, kMaxLength> piece{};
    char* digits = std::ranges::copy(label, piece.data()).out;
    const auto [end, error] = std::to_chars(digits, piece.data() + piece.size(), double{angle},
                                            std::chars_format::fixed, kDecimals);
    // A huge float can need 39 digits before the point, which do not fit and end here.
    Require(error == std::errc{}, Result::LimitExceeded);
    return {piece.data(), end};
}

// Without a pan there is no view at all.
std::string ViewPart(const StoredLink& link) {
    const std::uint32_t valid = link.Get(&LinkRecord::validFlags);
    if (!(valid & LinkRecord::kPanValid)) return {};
    std::string view = ViewPiece("PAN=", link.Get(&LinkRecord::pan));
    if (valid & LinkRecord::kTiltValid) view += ViewPiece(" TILT=", link.Get(&LinkRecord::tilt));
    if (valid & LinkRecord::kFieldOfViewValid) {
        view += ViewPiece(" FOV=", link.Get(&LinkRecord::fieldOfView));
    }
    // A pan of 90 and a field of view of 60 without a valid tilt give " E<PAN=90.00 FOV=60.00>".
    // The leading space parts it from the target before it.
    return " E<" + view + ">";
}

std::string UrlOfLink(AtomContainer container, Atom linkAtom, std::string_view fileNameBase,
                      bool targetMyself) {
    // Lasts while the record is read. The result is a string of its own, so the pin can end before
    // `ConvertLink` changes the container.
    const BlockPin pin(container);
    const StoredLink link = StoredLink::At(container, linkAtom);
    std::string url = FormatNodeMovieName(fileNameBase, link.Get(&LinkRecord::destinationNodeID));
    if (targetMyself) url = "A<" + url + "> T<myself>" + ViewPart(link);
    Require(url.size() <= kMaxUrlLength, Result::LimitExceeded);
    return url;
}

void ConvertLink(AtomContainer container, Atom hotSpot, std::string_view fileNameBase,
                 bool targetMyself) {
    StoredInfo::Find(container, hotSpot).Set(&HotSpotInfoRecord::type, kUrlHotSpot);

    const Atom link = Checked(Atom_FindChildByIndex(container, hotSpot, kLinkAtom, 1, nullptr));
    const std::string url = UrlOfLink(container, link, fileNameBase, targetMyself);
    // The record in this atom was the source of the URL, so it can go only now.
    Check(Atom_Remove(container, link));

    // A link may have been given a URL as well.
    if (const Atom oldUrl = Atom_FindChildByID(container, hotSpot, kUrlAtom, kOnlyAtom, nullptr)) {
        Check(Atom_Remove(container, oldUrl));
    }
    // The new atom has the type and ID of the one just removed, so the two could not stand side by
    // side.
    InsertAtom(container, hotSpot, kUrlAtom, kOnlyAtom, kLastAtom, BytesOfText(url));
}

}  // namespace

// `Exists` reads `parent_`, so `parent_` must stay declared before `count_` in the class. The
// count is taken once; converting a link changes what is inside a hot spot, not how many there
// are.
HotSpotList::HotSpotList(AtomContainer nodeInformation)
    : container_(nodeInformation),
      parent_(Atom_FindChildByID(container_, kRootAtom, kHotSpotParentAtom, kOnlyAtom, nullptr)),
      count_(Exists() ? Atom_CountChildrenOfType(container_, parent_, kHotSpotAtom) : 0) {}

std::optional<StoredHotSpot> HotSpotList::At(std::int32_t index) const {
    const BlockPin pin(container_);
    StoredHotSpot hotSpot;
    hotSpot.atom = Atom_FindChildByIndex(container_, parent_, kHotSpotAtom, index, &hotSpot.id);
    if (hotSpot.atom == kNoAtom) return std::nullopt;
    const StoredInfo info = StoredInfo::FindOrEmpty(container_, hotSpot.atom);
    // A hot spot whose record does not hold the type is still returned, with type `None`, and so
    // is not converted.
    if (info.Holds(&HotSpotInfoRecord::type)) hotSpot.type = info.Get(&HotSpotInfoRecord::type);
    return hotSpot;
}

void ConvertLinkHotSpots(CMediaSample& nodeInformation, std::string_view fileNameBase,
                         bool targetMyself) {
    const HotSpotList hotSpots(nodeInformation.Data());
    for (std::int32_t index = 1; index <= hotSpots.Count(); ++index) {
        const std::optional<StoredHotSpot> hotSpot = hotSpots.At(index);
        if (!hotSpot || hotSpot->type != kLinkHotSpot) continue;
        ConvertLink(nodeInformation.Data(), hotSpot->atom, fileNameBase, targetMyself);
    }
    // Comes after the loop because each conversion may change the container's size.
    nodeInformation.UpdateDataSize();
}

}  // namespace movara::zarv
