// The plug-in's `new` takes its memory from the framework, as fixed blocks. So every allocation of
// the plug-in counts against the framework's free memory, meets the faults that tests ask for, and
// is seen by the framework's census; `CatchFailure` turns the `std::bad_alloc` into -108.
//
// Built into the plug-in alone: its export list keeps these definitions to itself, so that the
// host and the framework keep the standard library's. Nothing of the standard library's own
// compiled code that the plug-in calls allocates memory that the plug-in frees, or the reverse.
// Over-aligned types keep the standard library's forms, which pair among themselves.

#include <new>

#include "platform/memory.h"

namespace {

void* Allocate(std::size_t size) {
    if (void* block = movara::Mem_NewFixedBlock(size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}

void* operator new[](std::size_t size) {
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /*unused*/) noexcept {
    return movara::Mem_NewFixedBlock(size);
}

void* operator new[](std::size_t size, const std::nothrow_t& /*unused*/) noexcept {
    return movara::Mem_NewFixedBlock(size);
}

void operator delete(void* block) noexcept {
    movara::Mem_DisposeFixedBlock(block);
}

void operator delete[](void* block) noexcept {
    movara::Mem_DisposeFixedBlock(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    movara::Mem_DisposeFixedBlock(block);
}

void operator delete[](void* block, std::size_t /*size*/) noexcept {
    movara::Mem_DisposeFixedBlock(block);
}

void operator delete(void* block, const std::nothrow_t& /*unused*/) noexcept {
    movara::Mem_DisposeFixedBlock(block);
}

void operator delete[](void* block, const std::nothrow_t& /*unused*/) noexcept {
    movara::Mem_DisposeFixedBlock(block);
}
