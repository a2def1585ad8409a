// A component's side of a call: the table from selectors to routines.
//
// A routine takes a pointer to its instance storage and then the call's parameters. It answers a
// `ComponentResult`, a `Result` or nothing (which is 0). A `Failure` that it throws is its answer.
#pragma once

#include <initializer_list>
#include <utility>

#include "platform/components.h"

// Marks a dispatcher that a plug-in exports.
#ifdef _WIN32
#define MOVARA_DISPATCHER extern "C" __declspec(dllexport)
#else
#define MOVARA_DISPATCHER extern "C" __attribute__((visibility("default")))
#endif

namespace movara {

struct DispatchEntry {
    Selector selector{};
    SelectorRoutine routine = nullptr;

    // Describes the routine's signature: the calling convention (0) in bits 0-3, then two bits of
    // size each for the result, the storage and every parameter.
    std::uint32_t word = 0;
};

template <auto routine>
struct RoutineAdapter;

template <typename Answer, typename Storage, typename... Parameters,
          Answer (*routine)(Storage*, Parameters...)>
struct RoutineAdapter<routine> {
    static_assert(sizeof...(Parameters) <= ComponentCall::kMaxParameters);

    // 1 and 2 stand for that many bytes, 3 for a 32-bit value or a pointer.
    static constexpr std::uint32_t Word() {
        constexpr std::size_t kFullSize = 3;
        std::uint32_t word = 0;
        int shift = 4;
        // Many parameters are pointers to records, and their width is what the word records.
        // NOLINTBEGIN(bugprone-sizeof-expression)
        for (const std::size_t size :
             {sizeof(ComponentResult), sizeof(void*), sizeof(Parameters)...}) {
            word |= static_cast<std::uint32_t>(std::min(size, kFullSize)) << shift;
            shift += 2;
        }
        // NOLINTEND(bugprone-sizeof-expression)
        return word;
    }

    static ComponentResult Call(void* storage, const ComponentCall::Slot* slots) {
        const auto call = [&] {
            return Unpack(storage, slots, std::index_sequence_for<Parameters...>());
        };
        if constexpr (std::is_same_v<Answer, ComponentResult>) {
            ComponentResult answer = 0;
            const Result thrown = CatchFailure([&] { answer = call(); });
            return thrown == Result::Ok ? answer : ToComponentResult(thrown);
        } else {
            return ToComponentResult(CatchFailure(call));
        }
    }

private:
    template <typename Parameter>
    static Parameter FromSlot(ComponentCall::Slot slot) {
        if constexpr (std::is_pointer_v<Parameter>) {
            return reinterpret_cast<Parameter>(slot);
        } else {
            return static_cast<Parameter>(slot);
        }
    }

    template <std::size_t... index>
    static Answer Unpack(void* storage, [[maybe_unused]] const ComponentCall::Slot* slots,
                         std::index_sequence<index...> /*indices*/) {
        return routine(static_cast<Storage*>(storage), FromSlot<Parameters>(slots[index])...);
    }
};

template <auto routine>
constexpr DispatchEntry Entry(Selector selector) {
    return {selector, &RoutineAdapter<routine>::Call, RoutineAdapter<routine>::Word()};
}

class DispatchTable {
public:
    constexpr DispatchTable(std::initializer_list<DispatchEntry> entries) {
        std::copy(entries.begin(), entries.end(), entries_.begin());
    }

    // Null when the selector has no routine. `word` may be null.
    constexpr SelectorRoutine LookUpSelector(Selector selector, std::uint32_t* word) const {
        for (const DispatchEntry& entry : entries_) {
            if (entry.selector != selector) continue;
            if (word) *word = entry.word;
            return entry.routine;
        }
        return nullptr;
    }

    [[nodiscard]] constexpr ComponentResult CanDo(Selector selector) const {
        return LookUpSelector(selector, nullptr) ? 1 : 0;
    }

    ComponentResult Dispatch(const ComponentCall* call, void* storage) const {
        if (!call) return ToComponentResult(Result::BadParameter);
        std::uint32_t word = 0;
        const SelectorRoutine routine = LookUpSelector(call->selector, &word);
        if (!routine || word == 0) return kBadSelector;
        return Comp_CallSelectorRoutine(storage, call, routine);
    }

private:
    static constexpr std::size_t kMaxEntries = 16;
    std::array<DispatchEntry, kMaxEntries> entries_{};
};

}  // namespace movara
