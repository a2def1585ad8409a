// The order in which an object's views are compressed. The grid of views is cut into blocks; the
// centre view of a block is its key, and every other view is a difference from a neighbour nearer
// the key. A viewer thus gets any view from a short chain of frames.
#pragma once

#include <optional>
#include <vector>

#include "platform/media.h"

namespace movara::zarv {

// Views are numbered row by row, from 0.
using View = std::uint32_t;

// The block size is the length of the longest chain; a block is 2 x size - 1 views wide and high.
constexpr std::int32_t kMaxBlockSize = 4;

struct PlannedView {
    View view = 0;
    std::optional<View> reference;  // none for a key
};

// A compressed view in the destination.
struct WrittenFrame {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
    SampleFlags flags = SampleFlags::KeyFrame;
    Block description = nullptr;  // the export's
};

struct ViewPlan {
    std::vector<PlannedView> order;  // the keys, then the other views block by block
    std::vector<std::size_t> positionOfView;
    std::vector<std::optional<WrittenFrame>> frameOfView;
};

// `BadParameter` for a block width other than 1, 3, 5 or 7.
ViewPlan BuildViewPlan(std::int64_t blockWidth, std::uint32_t columns, std::uint32_t rows);

// The views that the one at a position is decoded from, in decoding order: its key first, and the
// view itself last.
class ReferenceChain {
public:
    // `BadParameter` when the chain is full.
    void Prepend(View view);

    [[nodiscard]] std::span<const View> Views() const { return std::span(views_).last(length_); }

private:
    std::array<View, kMaxBlockSize> views_{};
    std::size_t length_ = 0;
};

ReferenceChain GetReferenceChain(const ViewPlan& plan, std::size_t position);

}  // namespace movara::zarv
