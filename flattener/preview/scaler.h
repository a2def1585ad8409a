// Scaling between offscreen worlds, by decoding one's pixels into the other.
#pragma once

#include <optional>

#include "platform/images.h"

namespace movara::zarv {

// From temporary memory or, failing that, from ordinary memory.
OwnedWorld NewOffscreenWorldWithFallback(std::int16_t depth, const Rect& bounds);

// Scales all of one world onto all of another, as often as asked. Both must outlive it.
class Resampler {
public:
    Resampler(OffscreenWorld source, OffscreenWorld destination);

    void Run() const;

private:
    PixelMap source_;
    std::uint32_t dataSize_ = 0;
    OwnedDecodeSequence sequence_;
};

// Softens a world by reducing it and enlarging it again.
struct PreviewScaler {
    OwnedWorld reduced;
    std::optional<Resampler> reduce;
    std::optional<Resampler> enlarge;
};

void PrepareScaler(PreviewScaler& scaler, OffscreenWorld world, float factor);

// A scaler that was never prepared does nothing.
void RunScaler(const PreviewScaler& scaler);

// Two names for giving up what a scaler holds, which its end does too.
void ReleaseScaler(PreviewScaler& scaler);
inline void ClearScaler(PreviewScaler& scaler) {
    ReleaseScaler(scaler);
}

}  // namespace movara::zarv
