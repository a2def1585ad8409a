// Inside the framework a failure is thrown. These turn it into what the caller of a call expects.
#pragma once

#include "platform/result.h"

namespace movara {

// One of the three last errors that a caller can ask for.
class LastError {
public:
    [[nodiscard]] Result Get() const { return code_; }
    Result Set(Result code) { return code_ = code; }

    // For a call that answers a `Result` or nothing.
    template <typename Work>
    Result Run(Work&& work) noexcept {
        return Set(CatchFailure(std::forward<Work>(work)));
    }

    // For a call that answers a value.
    template <typename Work, typename Value = std::invoke_result_t<Work>>
    Value Answer(Work&& work, std::type_identity_t<Value> onFailure = {}) noexcept {
        Value value = onFailure;
        Run([&] { value = work(); });
        return value;
    }

private:
    Result code_ = Result::Ok;
};

inline LastError memoryError;
inline LastError movieError;
inline LastError resourceError;

// What a handle or a required pointer stands for; `BadParameter` when it is null.
template <typename Object, typename Record>
Object& ObjectOf(Record* handle) {
    return *static_cast<Object*>(Required(handle));
}

// Fills an out parameter that may be null.
template <typename T>
void SetIfWanted(T* out, const std::type_identity_t<T>& value) {
    if (out) *out = value;
}

}  // namespace movara
