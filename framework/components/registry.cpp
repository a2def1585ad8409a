/*
 * Keeps one list of components for the whole process and turns calls on an instance into calls of
 * its component's dispatcher. Built-in components join the list as their namespace-scope objects
 * are constructed, plug-ins when their library is loaded. Opening allocates an instance that
 * points at its registration and then sends it the open selector, whose routine may attach
 * storage; later calls hand that storage to the dispatcher. Registrations are marked withdrawn
 * rather than removed, so a `Component` keeps pointing at a live one.
 */
#include "framework/components/registry.h"

#include <dlfcn.h>

#include <list>

#include "framework/controls.h"
#include "framework/core/call_boundary.h"
#include "framework/core/census.h"
#include "framework/core/reset.h"

namespace movara {
namespace {

struct Registration;

// What a `Component` points to, be it a registration or an instance.
struct Handle : InstanceRecord {
    // A registration points at itself and an instance at the registration it was opened from, so
    // either kind of handle leads to the dispatcher by this one field.
    Registration* registration = nullptr;
};

struct Registration : Handle {
    ComponentDescription description;
    Dispatcher dispatcher = nullptr;
    std::filesystem::path resourceFile;
    bool builtIn = false;
    bool withdrawn = false;
};

struct Instance : Handle {
    // Belongs to the component: deleting the instance does not free it, so the component's close
    // routine has to.
    void* storage = nullptr;
    Counted<Alive::Instance> counted;
};

// Built on first use, so that components in other source files can register during static
// initialisation in whatever order it runs. A list leaves its elements in place as it grows, which
// the pointers handed out as `Component` depend on.
std::list<Registration>& Registry() {
    static std::list<Registration> registry;
    return registry;
}

Registration& Register(const ComponentDescription& description, Dispatcher dispatcher) {
    Registration& added = Registry().emplace_back();
    added.registration = &added;
    added.description = description;
    added.dispatcher = dispatcher;
    return added;
}

// Null throws here, so `noexcept` callers rule it out first or call this inside `CatchFailure`.
Registration& RegistrationOf(Component component) {
    return *ObjectOf<Handle>(component).registration;
}

// Flags count only in the bits of the pattern's mask. With wanted flags 0010 and mask 0110, a
// candidate with 1011 passes, as the difference 1001 has no masked bit; one with 0100 differs by
// 0110 and fails.
bool Matches(const ComponentDescription& candidate, const ComponentDescription& pattern) {
    const auto matches = [](FourCC code, FourCC wanted) {
        return wanted == FourCC::None || code == wanted;
    };
    return matches(candidate.type, pattern.type) && matches(candidate.subtype, pattern.subtype) &&
           matches(candidate.manufacturer, pattern.manufacturer) &&
           ((candidate.flags ^ pattern.flags) & pattern.flagsMask) == 0;
}

const OnReset kReset([] {
    for (Registration& registration : Registry()) registration.withdrawn = false;
});

}  // namespace

BuiltInComponent::BuiltInComponent(const ComponentDescription& description, Dispatcher dispatcher) {
    Register(description, dispatcher).builtIn = true;
}

// The caller will cast the storage to a type of its own, so the component type alone is not
// enough: a plug-in may register the same type with storage of another layout.
void* BuiltInStorageOf(ComponentInstance instance, FourCC type) {
    const Registration& registration = RegistrationOf(instance);
    Require(registration.builtIn && registration.description.type == type, Result::BadParameter);
    return ObjectOf<Instance>(instance).storage;
}

const std::filesystem::path& ResourceFileOf(ComponentInstance instance) {
    return RegistrationOf(instance).resourceFile;
}

// Both lookups come before `Register`, so a failure adds nothing to the list. The library stays
// loaded because the registration keeps a pointer into it.
Component controls::RegisterComponent(const PlugInComponent& component) {
    void* library = Required(dlopen(component.library.c_str(), RTLD_LAZY | RTLD_LOCAL),
                             Result::ComponentNotFound);
    void* symbol =
        Required(dlsym(library, component.dispatcher.c_str()), Result::ComponentNotFound);
    Registration& added = Register(component.description, reinterpret_cast<Dispatcher>(symbol));
    added.resourceFile = component.resourceFile;
    return &added;
}

void controls::WithdrawComponent(Component component) {
    RegistrationOf(component).withdrawn = true;
}

Component Comp_FindNext(Component previous, const ComponentDescription* pattern) noexcept {
    if (!pattern) return nullptr;
    // As `RegistrationOf` reads it, without the check for null that could throw.
    const Registration* after = previous ? static_cast<Handle*>(previous)->registration : nullptr;
    // Turned on only after a candidate has been tested, so `previous` itself is passed over: with
    // A, B, C and B as `previous`, C is the first one considered. A withdrawn `previous` still
    // marks its place.
    bool searching = after == nullptr;
    for (Registration& candidate : Registry()) {
        if (searching && !candidate.withdrawn && Matches(candidate.description, *pattern)) {
            return &candidate;
        }
        searching = searching || &candidate == after;
    }
    return nullptr;
}

Result Comp_GetDescription(Component component, ComponentDescription* description, Unused, Unused,
                           Unused) noexcept {
    return CatchFailure([&] { *Required(description) = RegistrationOf(component).description; });
}

Result Comp_OpenInstanceChecked(Component component, ComponentInstance* instance) noexcept {
    return CatchFailure([&] {
        Required(instance);
        Require(component && !RegistrationOf(component).withdrawn, Result::ComponentNotFound);
        // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): the call boundary answers it
        auto* made = new Instance;
        // The dispatcher is found through this field, so it has to be set before the open selector
        // is sent.
        made->registration = &RegistrationOf(component);
        OwnedInstance opened(made);
        Check(CodeOf(CallComponent(opened.get(), Selector::Open, opened.get())));
        *instance = opened.release();
    });
}

// When nothing matches, the search gives null, which the checked open answers with
// `ComponentNotFound`.
Result Comp_OpenDefaultChecked(FourCC type, FourCC subtype, ComponentInstance* instance) noexcept {
    const ComponentDescription pattern{.type = type, .subtype = subtype};
    return Comp_OpenInstanceChecked(Comp_FindNext(nullptr, &pattern), instance);
}

ComponentInstance Comp_OpenInstance(Component component) noexcept {
    ComponentInstance instance = nullptr;
    Comp_OpenInstanceChecked(component, &instance);
    return instance;
}

ComponentInstance Comp_OpenDefault(FourCC type, FourCC subtype) noexcept {
    ComponentInstance instance = nullptr;
    Comp_OpenDefaultChecked(type, subtype, &instance);
    return instance;
}

// The owner is made before the call, so the instance outlives the close routine and is then
// deleted even if that routine reports an error.
Result Comp_CloseInstance(ComponentInstance instance) noexcept {
    const std::unique_ptr<Instance> closed(static_cast<Instance*>(instance));
    return CodeOf(CallComponent(instance, Selector::Close, instance));
}

void Comp_AttachStorage(ComponentInstance instance, void* storage) noexcept {
    if (instance) static_cast<Instance*>(instance)->storage = storage;
}

// The storage is still null during the open call, as it is the open routine that attaches it.
ComponentResult Comp_Call(ComponentInstance instance, const ComponentCall* call) noexcept {
    if (!instance || !call) return ToComponentResult(Result::BadParameter);
    return RegistrationOf(instance).dispatcher(call, ObjectOf<Instance>(instance).storage);
}

ComponentResult Comp_CallSelectorRoutine(void* storage, const ComponentCall* call,
                                         SelectorRoutine routine) noexcept {
    if (!call || !routine) return ToComponentResult(Result::BadParameter);
    return routine(storage, call->parameters.data());
}

}  // namespace movara
