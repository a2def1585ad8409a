/*
 * Chains each `OnReset` into a list as it is constructed, and on a reset runs their undo
 * functions, newest first.
 */
#include "framework/core/reset.h"

#include <utility>

#include "framework/controls.h"

namespace movara {
namespace {

// Null before any constructor runs, so entries in different source files can register in any
// order.
constinit const OnReset* newest = nullptr;

}  // namespace

OnReset::OnReset(void (*undo)()) noexcept : undo_(undo), next_(std::exchange(newest, this)) {}

void OnReset::RunAll() {
    for (const OnReset* entry = newest; entry; entry = entry->next_) entry->undo_();
}

void controls::Reset() {
    OnReset::RunAll();
}

}  // namespace movara
