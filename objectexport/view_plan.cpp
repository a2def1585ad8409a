/*
 * Cuts the grid into bands of columns and rows, and plans the block where two bands cross from a
 * reference table. `BuildViewPlan` gathers keys and dependents apart, joins them into one order
 * and indexes it by view. `GetReferenceChain` uses that index to walk from a view back to its key.
 */
#include "objectexport/view_plan.h"

#include "objectexport/reference_table.h"

namespace movara::zarv {
namespace {

constexpr std::uint32_t kMaxCellsInBlock = 100;

// The columns or the rows of a block.
struct Band {
    std::uint32_t first;
    std::uint32_t count;
};

struct ViewBlock {
    Band columns;
    Band rows;
    std::uint32_t gridColumns;
};

struct ViewLists {
    std::vector<PlannedView> keys;
    std::vector<PlannedView> dependents;
};

// What does not fill a block comes first. If it is less than half a block, it shares the views of
// the next one evenly.
std::vector<Band> CutIntoBands(std::uint32_t viewCount, std::uint32_t blockWidth) {
    // With a width of 5, 12 views leave 2, which join a block to make 7 and give bands of 3, 4 and
    // 5; 13 leave 3, which stand alone before 5 and 5. No band is wider than a block.
    std::vector<Band> bands;
    std::uint32_t next = 0;
    const auto append = [&](std::uint32_t count) {
        bands.push_back({next, count});
        next += count;
    };
    if (const std::uint32_t rest = viewCount % blockWidth; rest != 0) {
        if (rest <= blockWidth / 2 && viewCount > blockWidth) {
            const std::uint32_t shared = rest + blockWidth;
            append(shared / 2);
            append(shared - shared / 2);
        } else {
            append(rest);
        }
    }
    while (next < viewCount) append(blockWidth);
    return bands;
}

// Cells are numbered row by row within the block. In a grid of 12 columns, cell 6 of a block with
// columns 3 to 6 and rows 0 to 2 lies in row 1, column 5: view 17.
View BlockCellToView(const ViewBlock& block, int cell) {
    const auto number = static_cast<std::uint32_t>(cell);
    const std::uint32_t row = block.rows.first + number / block.columns.count;
    const std::uint32_t column = block.columns.first + number % block.columns.count;
    return row * block.gridColumns + column;
}

void PlanBlock(const ViewBlock& block, ViewLists& lists) {
    Require(block.columns.count * block.rows.count <= kMaxCellsInBlock, Result::BadParameter);
    const ReferenceTable table =
        ReferenceTableOf(static_cast<int>(block.columns.count), static_cast<int>(block.rows.count));
    lists.keys.push_back({BlockCellToView(block, table.keyCell), std::nullopt});
    int cell = 0;
    // The references stand in cell order, so `cell` must advance past the key's entry too.
    for (const int reference : table.references) {
        if (cell != table.keyCell) {
            lists.dependents.push_back(
                {BlockCellToView(block, cell), BlockCellToView(block, reference)});
        }
        ++cell;
    }
}

}  // namespace

ViewPlan BuildViewPlan(std::int64_t blockWidth, std::uint32_t columns, std::uint32_t rows) {
    Require(blockWidth >= 1 && blockWidth <= 2 * kMaxBlockSize - 1 && blockWidth % 2 == 1,
            Result::BadParameter);
    const auto width = static_cast<std::uint32_t>(blockWidth);
    const std::vector<Band> columnBands = CutIntoBands(columns, width);
    ViewLists lists;
    for (const Band& rowBand : CutIntoBands(rows, width)) {
        for (const Band& columnBand : columnBands) PlanBlock({columnBand, rowBand, columns}, lists);
    }

    ViewPlan plan;
    plan.order = std::move(lists.keys);
    plan.order.insert(plan.order.end(), lists.dependents.begin(), lists.dependents.end());
    plan.positionOfView.resize(plan.order.size());
    // Inverts the order. The blocks tile the grid, so every view number lies below the order's
    // size.
    for (std::size_t position = 0; position < plan.order.size(); ++position) {
        plan.positionOfView[plan.order[position].view] = position;
    }
    plan.frameOfView.resize(plan.order.size());
    return plan;
}

// Fills the array from its end, so that the walk from a view to its key leaves the chain in
// decoding order.
void ReferenceChain::Prepend(View view) {
    Require(length_ < views_.size(), Result::BadParameter);
    ++length_;
    views_[views_.size() - length_] = view;
}

ReferenceChain GetReferenceChain(const ViewPlan& plan, std::size_t position) {
    ReferenceChain chain;
    std::optional<View> view = plan.order[position].view;
    while (view) {
        chain.Prepend(*view);
        view = plan.order[plan.positionOfView[*view]].reference;
    }
    return chain;
}

}  // namespace movara::zarv
