// References from a track to other tracks of its movie.
#include "framework/core/call_boundary.h"
#include "framework/core/limits.h"
#include "framework/movies/records.h"
#include "platform/tracks.h"

namespace movara {
namespace {

auto FindList(TrackRecord& track, FourCC type) {
    return std::ranges::find(track.references, type, &ReferenceList::type);
}

std::span<const Track> TargetsOf(TrackRecord& track, FourCC type) {
    const auto list = FindList(track, type);
    if (list == track.references.end()) return {};
    // A view into the track's own list, not to be used after that list grows or the track goes.
    return list->targets;
}

std::int32_t CountOf(TrackRecord& track, FourCC type) {
    return static_cast<std::int32_t>(TargetsOf(track, type).size());
}

void SetReference(TrackRecord& track, Track target, FourCC type, std::int32_t index) {
    // `None` cannot name a list, since `Track_GetNextReferenceType` uses it both to start the walk
    // and to end it.
    Require(type != FourCC::None && Required(target)->movie == track.movie, Result::BadParameter);
    Require(index >= 1, Result::BadIndex);
    const auto count = static_cast<std::size_t>(index);
    // Checked before the list grows, so a huge index cannot ask for that much memory.
    Require(count <= limits::kReferencesPerMovie, Result::LimitExceeded);

    auto list = FindList(track, type);
    if (list == track.references.end()) {
        list = track.references.insert(list, {type, std::vector<Track>(count)});
    }
    // The list only grows here, and new slots are null: setting index 3 in a list of one target
    // makes it three long, with slot 2 empty.
    if (list->targets.size() < count) list->targets.resize(count);
    list->targets[count - 1] = target;
}

}  // namespace

std::int32_t Track_GetReferenceCount(Track track, FourCC type) noexcept {
    return movieError.Answer([&] { return CountOf(*Required(track), type); });
}

Track Track_GetReference(Track track, FourCC type, std::int32_t index) noexcept {
    return movieError.Answer([&] {
        const auto targets = TargetsOf(*Required(track), type);
        Require(index >= 1 && index <= std::ssize(targets), Result::BadIndex);
        return targets[index - 1];
    });
}

Result Track_AddReference(Track track, Track target, FourCC type, std::int32_t* index) noexcept {
    return movieError.Run([&] {
        // The count includes empty slots, so a list of one target and one empty slot gives index
        // 3, and the gap stays.
        const std::int32_t added = CountOf(*Required(track), type) + 1;
        SetReference(*track, target, type, added);
        SetIfWanted(index, added);
    });
}

Result Track_SetReference(Track track, Track target, FourCC type, std::int32_t index) noexcept {
    return movieError.Run([&] { SetReference(*Required(track), target, type, index); });
}

FourCC Track_GetNextReferenceType(Track track, FourCC previous) noexcept {
    return movieError.Answer([&] {
        auto& lists = Required(track)->references;
        // Lists are walked in the order in which their types were first added. A previous type
        // that the track lacks leads to the end, and so to `None`.
        auto next = previous == FourCC::None ? lists.begin() : FindList(*track, previous);
        if (previous != FourCC::None && next != lists.end()) ++next;
        return next == lists.end() ? FourCC::None : next->type;
    });
}

}  // namespace movara
