// Each area that has controls says here how `controls::Reset` undoes them.
#pragma once

namespace movara {

// Define one at namespace scope.
class OnReset {
public:
    explicit OnReset(void (*undo)()) noexcept;

    static void RunAll();

private:
    void (*undo_)();
    const OnReset* next_;
};

}  // namespace movara
