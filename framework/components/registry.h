// The registry as the framework's own components and the other areas see it.
#pragma once

#include <filesystem>

#include "platform/components.h"
#include "platform/dispatch.h"

namespace movara {

// Define one at namespace scope to register a component of the framework's own.
struct BuiltInComponent {
    BuiltInComponent(const ComponentDescription& description, Dispatcher dispatcher);
};

// The storage of an instance of one of the framework's own components of this type. Any other
// instance is `BadParameter`.
void* BuiltInStorageOf(ComponentInstance instance, FourCC type);

// Empty for a component that has none.
const std::filesystem::path& ResourceFileOf(ComponentInstance instance);

// The open and close routines of a component whose storage is a `State`.
template <typename State>
void OpenBuiltIn(State* /*storage*/, ComponentInstance instance) {
    Comp_AttachStorage(instance, new State);
}

template <typename State>
void CloseBuiltIn(State* storage, ComponentInstance /*instance*/) {
    delete storage;
}

// The dispatcher of a component that is otherwise reached through calls of its own.
template <typename State>
ComponentResult DispatchOpenAndClose(const ComponentCall* call, void* storage) {
    static constexpr DispatchTable kTable{
        Entry<&CloseBuiltIn<State>>(Selector::Close),
        Entry<&OpenBuiltIn<State>>(Selector::Open),
    };
    return kTable.Dispatch(call, storage);
}

}  // namespace movara
