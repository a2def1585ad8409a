#pragma once

#include <vector>

#include "platform/atoms.h"

namespace movara::zarv {

// A name or a comment in the form that a string atom stores.
class CZarvStringAtom {
public:
    explicit CZarvStringAtom(const CountedString& text = {});
    virtual ~CZarvStringAtom() = default;

    // Answers the ID that the container chose.
    AtomID InsertInto(AtomContainer container, Atom parent) const;

private:
    std::vector<Byte> data_;
};

}  // namespace movara::zarv
