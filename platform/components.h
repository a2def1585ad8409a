// Finding, opening and calling components.
#pragma once

#include "platform/four_cc.h"
#include "platform/owned.h"
#include "platform/result.h"
#include "platform/types.h"

namespace movara {

// As a pattern, a code of 0 matches any, and only the flags under the mask are compared.
struct ComponentDescription {
    FourCC type = FourCC::None;
    FourCC subtype = FourCC::None;
    FourCC manufacturer = FourCC::None;
    std::uint32_t flags = 0;
    std::uint32_t flagsMask = 0;
};
static_assert(sizeof(ComponentDescription) == 20);

// An instance may be given wherever its component is asked for.
struct ComponentRecord {};
struct InstanceRecord : ComponentRecord {};
using Component = ComponentRecord*;
using ComponentInstance = InstanceRecord*;

enum class Selector : std::int16_t {
    GetVersion = -4,
    CanDo = -3,
    Close = -2,
    Open = -1,

    // Movie exporters: see exporters.h for the parameters.
    ExportToFile = 129,
    SetProgressProc = 132,
    RunDialog = 134,
    ExportToDataRef = 136,
    ExportFromSources = 137,
    AddDataSource = 138,
    Validate = 139,
    GetSettings = 140,
    SetSettings = 141,
    GetFileExtension = 142,
    GetShortFileTypeString = 143,
    GetSourceMediaType = 144,
    NewSourceProcs = 150,
    FreeSourceProcs = 151,
};

// The parameter block of one call. Each parameter has a pointer-sized slot, in the call's order.
struct ComponentCall {
    using Slot = std::intptr_t;
    static constexpr std::size_t kMaxParameters = 9;

    std::uint8_t flags = 0;
    std::uint8_t parameterBytes = 0;
    Selector selector{};
    std::array<Slot, kMaxParameters> parameters{};
};

// A component's one entry point. The storage is null until its open routine attaches one.
using Dispatcher = ComponentResult (*)(const ComponentCall* call, void* storage);

// A routine in the form that takes its parameters from their slots: see dispatch.h.
using SelectorRoutine = ComponentResult (*)(void* storage, const ComponentCall::Slot* parameters);

// The first match after `previous` (null: from the start) in order of registration, or null.
MOVARA_CALL Component Comp_FindNext(Component previous,
                                    const ComponentDescription* pattern) noexcept;

MOVARA_CALL Result Comp_GetDescription(Component component, ComponentDescription* description,
                                       Unused name, Unused information, Unused icon) noexcept;

// When the open routine fails, the close routine is called and no instance is left.
MOVARA_CALL Result Comp_OpenInstanceChecked(Component component,
                                            ComponentInstance* instance) noexcept;
MOVARA_CALL Result Comp_OpenDefaultChecked(FourCC type, FourCC subtype,
                                           ComponentInstance* instance) noexcept;

// The same two, answering null for any failure.
MOVARA_CALL ComponentInstance Comp_OpenInstance(Component component) noexcept;
MOVARA_CALL ComponentInstance Comp_OpenDefault(FourCC type, FourCC subtype) noexcept;

MOVARA_CALL Result Comp_CloseInstance(ComponentInstance instance) noexcept;

// From now on the instance's dispatcher is called with this storage, which stays the component's.
MOVARA_CALL void Comp_AttachStorage(ComponentInstance instance, void* storage) noexcept;

// Hands a call to the instance's dispatcher.
MOVARA_CALL ComponentResult Comp_Call(ComponentInstance instance,
                                      const ComponentCall* call) noexcept;

// What a dispatcher does once it has found the selector's routine.
MOVARA_CALL ComponentResult Comp_CallSelectorRoutine(void* storage, const ComponentCall* call,
                                                     SelectorRoutine routine) noexcept;

using OwnedInstance = Owned<ComponentInstance, Comp_CloseInstance>;

template <typename Parameter>
ComponentCall::Slot ToSlot(Parameter value) {
    if constexpr (std::is_pointer_v<Parameter> || std::is_null_pointer_v<Parameter>) {
        return reinterpret_cast<ComponentCall::Slot>(value);
    } else {
        return static_cast<ComponentCall::Slot>(value);
    }
}

template <typename... Parameters>
ComponentResult CallComponent(ComponentInstance instance, Selector selector,
                              Parameters... parameters) {
    const ComponentCall call{.parameterBytes = sizeof...(Parameters) * sizeof(ComponentCall::Slot),
                             .selector = selector,
                             .parameters = {ToSlot(parameters)...}};
    return Comp_Call(instance, &call);
}

}  // namespace movara
