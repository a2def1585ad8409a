/*
 * Finds, for each sample that a track shows, the earlier frames back to a key frame that are not
 * shown themselves, and links them as its lead-in. The samples are taken in track order, as each
 * may borrow the lead-in of the one before.
 */
#include "flattener/order/lead_ins.h"

#include "library/limits.h"

namespace movara::zarv {
namespace {

SampleInfo UnshownFrameAt(Media media, Time mediaTime) {
    // No track time marks a frame that the track does not show.
    SampleInfo frame{.trackTime = kNoTime};
    Check(Media_GetSample(media, nullptr, 0, &frame.size, mediaTime, &frame.mediaTime,
                          &frame.duration, nullptr, &frame.descriptionIndex, 1, nullptr,
                          &frame.flags));
    return frame;
}

// Walks back through the media until it meets a key frame, or the sample that was shown just
// before.
void LinkLeadIn(CTrackMedia& track, CMediaSample& sample, const CMediaSample* shownBefore) {
    SampleList& unshown = track.UnshownSamples();
    CMediaSample* frame = &sample;
    while (frame->Info().flags != SampleFlags::KeyFrame && frame->Info().StartInMedia() > 0) {
        // One unit before a frame's start lies in the frame before it: a start of 600 asks for
        // time 599.
        const SampleInfo earlier =
            UnshownFrameAt(track.GetMedia(), frame->Info().StartInMedia() - 1);
        if (shownBefore && earlier.StartInMedia() == shownBefore->Info().StartInMedia()) {
            // The frame before was just shown, so its finished lead-in is shared and no frames are
            // added.
            frame->SetLeadIn(shownBefore->LeadIn());
            return;
        }
        // The list belongs to the track, so the limit counts the frames of all its samples
        // together.
        Require(unshown.GetCount() < limits::kUnshownFrames, Result::LimitExceeded);
        // The list owns the new frame; the link only points to it.
        frame->SetLeadIn(&unshown.Adopt(std::make_unique<CMediaSample>(track, earlier)));
        frame = frame->LeadIn();
    }
}

}  // namespace

void CollectLeadIns(CTrackMedia& track) {
    const CMediaSample* shownBefore = nullptr;
    for (CMediaSample* sample : track.Samples()) {
        LinkLeadIn(track, *sample, shownBefore);
        shownBefore = sample;
    }
}

}  // namespace movara::zarv
