// The four-character codes of VR movies. A name ending in 1 belongs to the first generation.
#pragma once

#include "platform/atoms.h"

namespace movara::zarv {

// Media types. A node's type, and the type of the world track's reference to the node's track, is
// the media type of that track.
constexpr FourCC kWorldMedia = "zarv"_cc;
constexpr FourCC kPanoramaMedia = "pano"_cc;
constexpr FourCC kObjectMedia = "obje"_cc;
constexpr FourCC kPanoramaMedia1 = "STpn"_cc;

// References from a node's track.
constexpr FourCC kImageReference = "imgt"_cc;
constexpr FourCC kHotSpotReference = "hott"_cc;

// User data, and the values of its controller type.
constexpr FourCC kControllerTypeItem = "ctyp"_cc;
constexpr FourCC kNavigationItem = "NAVG"_cc;
constexpr FourCC kWorldController = "zarv"_cc;
constexpr FourCC kPanoramaController1 = "STpn"_cc;
constexpr FourCC kLowerCasePanoramaController1 = "stpn"_cc;
constexpr FourCC kObjectController1 = "stna"_cc;

// The ID of an atom that its parent has only one of.
constexpr AtomID kOnlyAtom = 1;

// The world container, which is carried in the world track's sample description.
constexpr FourCC kStringAtom = "vrsg"_cc;
constexpr FourCC kWorldHeaderAtom = "vrsc"_cc;
constexpr FourCC kImagingParentAtom = "imgp"_cc;
constexpr FourCC kImagingAtom = "impn"_cc;
constexpr FourCC kNodeParentAtom = "vrnp"_cc;
constexpr FourCC kNodeAtom = "vrni"_cc;  // its ID is the node's
constexpr FourCC kNodeLocationAtom = "nloc"_cc;
constexpr FourCC kCursorParentAtom = "vrcp"_cc;
constexpr FourCC kColourCursor = "crsr"_cc;  // both are resource types as well
constexpr FourCC kPlainCursor = "CURS"_cc;

// The node information, which is one sample of the world track.
constexpr FourCC kNodeHeaderAtom = "ndhd"_cc;
constexpr FourCC kHotSpotParentAtom = "hspa"_cc;
constexpr FourCC kHotSpotAtom = "hots"_cc;  // its ID is the hot spot's
constexpr FourCC kHotSpotInfoAtom = "hsin"_cc;
constexpr FourCC kUrlAtom = "url "_cc;
constexpr FourCC kLinkAtom = "link"_cc;

// One sample of a panorama or object track.
constexpr FourCC kPanoDataAtom = "pdat"_cc;
constexpr FourCC kTrackReferencesAtom = "tref"_cc;
constexpr FourCC kCubeFacesAtom = "cufa"_cc;
constexpr FourCC kObjectInfoAtom = "obji"_cc;
constexpr FourCC kImageTrackAtom = "imtr"_cc;
constexpr FourCC kHotSpotTrackAtom = "hstr"_cc;

// Hot-spot types.
constexpr FourCC kLinkHotSpot = "link"_cc;
constexpr FourCC kUrlHotSpot = "url "_cc;
constexpr FourCC kUndefinedHotSpot = "undf"_cc;

// Panorama types.
constexpr FourCC kVerticalCylinder = "vcyl"_cc;
constexpr FourCC kHorizontalCylinder = "hcyl"_cc;
constexpr FourCC kCube = "cube"_cc;

}  // namespace movara::zarv
