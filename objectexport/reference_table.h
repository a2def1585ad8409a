// Which cell of a block of views each of its cells is compressed from: the neighbour one step
// nearer the centre, along each axis on which the cell is not level with the centre yet.
#pragma once

#include <vector>

namespace movara::zarv {

// Cells are numbered row by row, from 0.
struct ReferenceTable {
    std::vector<int> references;  // one for each cell; the key's is the key
    int keyCell = 0;

    bool operator==(const ReferenceTable&) const = default;
};

// The table of a block: a stored one for the commonest sizes, else a computed one.
ReferenceTable ReferenceTableOf(int width, int height);

// `BadParameter` for a side outside 1 to 100. Of two middle cells, the left or upper one is the
// key.
ReferenceTable BuildReferenceTree(int width, int height);

}  // namespace movara::zarv
