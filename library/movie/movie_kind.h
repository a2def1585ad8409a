#pragma once

#include "platform/tracks.h"

namespace movara::zarv {

// The number in each name is the generation of the VR movie format.
constexpr FourCC kNotAVrMovie = FourCC::None;
constexpr FourCC kPanoramaMovie1 = "vrp1"_cc;
constexpr FourCC kObjectMovie1 = "vro1"_cc;
constexpr FourCC kMultiNodeMovie1 = "vrm1"_cc;
constexpr FourCC kPanoramaMovie2 = "vrp2"_cc;
constexpr FourCC kObjectMovie2 = "vro2"_cc;
constexpr FourCC kMultiNodeMovie2 = "vrm2"_cc;

// Neither throws.
FourCC GetZarvMovieKind(Movie movie);
std::int32_t CountTrackSamples(Track track);

}  // namespace movara::zarv
