// Owners for what the framework hands out. Each area declares its own beside its calls.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace movara {

template <auto release>
struct Releaser {
    template <typename Record>
    void operator()(Record* handle) const noexcept {
        release(handle);
    }
};

template <typename Handle, auto release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<release>>;

// Lets a call's out parameter fill an owner: `Check(Atom_NewContainer(Out(container)))`. The owner
// takes the handle at the end of the full expression, and is left alone when none was written.
template <typename Owner>
class Out {
public:
    explicit Out(Owner& owner) : owner_(owner) {}
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    ~Out() {
        if (handle_) owner_.reset(handle_);
    }

    operator typename Owner::pointer *() { return &handle_; }

private:
    Owner& owner_;
    typename Owner::pointer handle_ = nullptr;
};

// A base for objects that stand for one thing in one place, such as a lock or a saved state.
class NonCopyable {
public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    NonCopyable() = default;
    ~NonCopyable() = default;
};

// Clean-up that has no owner type of its own. The action must not throw.
template <typename Action>
class ScopeExit : NonCopyable {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() {
        if (armed_) action_();
    }

    void Dismiss() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};

}  // namespace movara
