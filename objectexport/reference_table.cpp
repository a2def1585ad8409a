/*
 * Gives for a block size the reference of each cell, copied from a constant table when the exact
 * size is listed and computed otherwise; for the listed sizes both ways agree. The computation
 * sets the centre to itself and then draws four arms outward, each an axis ray with diagonal rays
 * springing from its cells. All rays write into one shared Tree through SetReference, whose
 * refusal outside the block is what ends them.
 */
#include "objectexport/reference_table.h"

#include "platform/result.h"
#include "platform/types.h"

namespace movara::zarv {
namespace {

constexpr int kLongestSide = 100;
constexpr int kUnset = -1;

// The array is sized for the largest block, 5 by 5. Smaller ones fill only its front, and the
// zeros after that are no references.
struct StoredTable {
    int width;
    int height;
    int keyCell;
    std::array<std::uint8_t, 25> references;
};

// clang-format off
constexpr StoredTable kStoredTables[] = {
    {5, 5, 12, { 6,  7,  7,  7,  8,
                11, 12, 12, 12, 13,
                11, 12, 12, 12, 13,
                11, 12, 12, 12, 13,
                16, 17, 17, 17, 18}},
    {5, 4, 7, {6, 7, 7, 7, 8,   6, 7, 7, 7, 8,   6, 7, 7, 7, 8,   11, 12, 12, 12, 13}},
    {5, 3, 7, {6, 7, 7, 7, 8,   6, 7, 7, 7, 8,   6, 7, 7, 7, 8}},
    {5, 1, 2, {1, 2, 2, 2, 3}},
    {4, 1, 1, {1, 1, 1, 2}},
    {3, 5, 7, {4, 4, 4,   7, 7, 7,   7, 7, 7,   7, 7, 7,   10, 10, 10}},
    {3, 4, 4, {4, 4, 4,   4, 4, 4,   4, 4, 4,   7, 7, 7}},
    {3, 3, 4, {4, 4, 4,   4, 4, 4,   4, 4, 4}},
    {3, 1, 1, {1, 1, 1}},
    {2, 1, 0, {0, 0}},
    {1, 1, 0, {0}},
};
// clang-format on

struct Direction {
    int columns;
    int rows;
};

constexpr Direction kLeft{-1, 0};
constexpr Direction kRight{1, 0};
constexpr Direction kUp{0, -1};
constexpr Direction kDown{0, 1};
constexpr Direction kUpRight{1, -1};
constexpr Direction kDownRight{1, 1};
constexpr Direction kUpLeft{-1, -1};
constexpr Direction kDownLeft{-1, 1};

struct Cell {
    int column;
    int row;

    Cell operator+(Direction step) const { return {column + step.columns, row + step.rows}; }
};

struct Tree {
    int width;
    int height;
    std::vector<int> references;

    // The column needs its own test: in a block 5 wide, column 5 of row 0 would otherwise get
    // number 5, the first cell of row 1.
    [[nodiscard]] bool Holds(Cell cell) const {
        return cell.column >= 0 && cell.column < width && cell.row >= 0 && cell.row < height;
    }
    [[nodiscard]] int NumberOf(Cell cell) const { return cell.row * width + cell.column; }
};

// False, with nothing stored, for a cell outside the block.
bool SetReference(Tree& tree, Cell cell, int reference) {
    if (!tree.Holds(cell)) return false;
    tree.references[static_cast<std::size_t>(tree.NumberOf(cell))] = reference;
    return true;
}

// Each cell from the one after `start` to the block's edge refers to the one before it.
void DrawReferenceRay(Tree& tree, Cell start, Direction direction) {
    // In a 5 by 5 block the ray left from the centre, cell 12, stores 12 for cell 11 and 11 for
    // cell 10, then stops at column -1.
    Cell cell = start;
    while (SetReference(tree, cell + direction, tree.NumberOf(cell))) cell = cell + direction;
}

// A ray along an axis, and from each of its cells the two diagonal ones that lead outward.
void DrawArm(Tree& tree, Cell centre, Direction axis, std::array<Direction, 2> diagonals) {
    DrawReferenceRay(tree, centre, axis);
    for (Cell cell = centre; tree.Holds(cell); cell = cell + axis) {
        for (const Direction diagonal : diagonals) DrawReferenceRay(tree, cell, diagonal);
    }
}

}  // namespace

ReferenceTable ReferenceTableOf(int width, int height) {
    for (const StoredTable& stored : kStoredTables) {
        if (stored.width != width || stored.height != height) continue;
        const int cellCount = width * height;
        return {{stored.references.begin(), stored.references.begin() + cellCount}, stored.keyCell};
    }
    return BuildReferenceTree(width, height);
}

ReferenceTable BuildReferenceTree(int width, int height) {
    Require(width >= 1 && width <= kLongestSide && height >= 1 && height <= kLongestSide,
            Result::BadParameter);
    const int cellCount = width * height;
    Tree tree{width, height, std::vector<int>(static_cast<std::size_t>(cellCount), kUnset)};
    // A 4 by 3 block has its centre at column 3 / 2 = 1, row 1, so the key is cell 1 * 4 + 1 = 5.
    const Cell centre{(width - 1) / 2, (height - 1) / 2};
    const int keyCell = tree.NumberOf(centre);
    // Rays start one step out and never write the centre, so it must be stored here or stay
    // kUnset.
    SetReference(tree, centre, keyCell);
    DrawArm(tree, centre, kLeft, {kUpLeft, kDownLeft});
    DrawArm(tree, centre, kUp, {kUpLeft, kUpRight});
    DrawArm(tree, centre, kRight, {kUpRight, kDownRight});
    DrawArm(tree, centre, kDown, {kDownRight, kDownLeft});
    return {std::move(tree.references), keyCell};
}

}  // namespace movara::zarv
