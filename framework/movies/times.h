// Time arithmetic that cannot overflow unnoticed.
#pragma once

#include <limits>

#include "platform/result.h"
#include "platform/types.h"

namespace movara {

constexpr Time kLastTime = std::numeric_limits<Time>::max();

// `LimitExceeded` for a value that no `Time` holds.
inline Time ToTime(std::int64_t value) {
    Require(value <= kLastTime, Result::LimitExceeded);
    return static_cast<Time>(value);
}

// A factor between two ways of counting. Its terms are positive, and what it scales is not
// negative. A huge product is cut to a value that is still far beyond every `Time`.
class Ratio {
public:
    Ratio(std::int64_t numerator, std::int64_t denominator)
        : numerator_(numerator), denominator_(denominator) {}

    [[nodiscard]] std::int64_t Floor(std::int64_t value) const { return Scale(value, 0); }
    [[nodiscard]] std::int64_t Ceiling(std::int64_t value) const {
        return Scale(value, denominator_ - 1);
    }

    [[nodiscard]] bool IsExactFor(std::int64_t value) const {
        return Floor(value) == Ceiling(value);
    }

    [[nodiscard]] Ratio Inverse() const { return {denominator_, numerator_}; }

private:
    [[nodiscard]] std::int64_t Scale(std::int64_t value, std::int64_t bias) const {
        __extension__ using Wide = __int128;
        constexpr Wide kHuge = Wide{1} << 60;
        if (numerator_ == denominator_) return value;
        const Wide scaled = (Wide{value} * numerator_ + bias) / denominator_;
        return static_cast<std::int64_t>(std::min(scaled, kHuge));
    }

    std::int64_t numerator_;
    std::int64_t denominator_;
};

}  // namespace movara
