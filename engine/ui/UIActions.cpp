/*
 * Keeps a list of named actions and runs the one that fits a bound call. The Register templates
 * fill it through Add; Invoke walks it in registration order until an action accepts the target.
 */
#include "engine/ui/UIActions.h"

#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

struct Entry {
    std::string method;
    UIActions::Action action;
};

std::vector<Entry>& Entries() {
    // Built on first use, so actions registered during static initialisation in other source files
    // find the list ready.
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool UIActions::Add(std::string method, Action action) {
    Entries().push_back(Entry{std::move(method), std::move(action)});
    // The result gives the registration macros a value to initialise their static with.
    return true;
}

bool UIActions::Has(std::string_view method) {
    for (const Entry& e : Entries())
        if (e.method == method) return true;
    return false;
}

void UIActions::Invoke(const PersistentCall& call) {
    Component* target = call.target.Get();
    if (!target) return;
    for (const Entry& entry : Entries()) {
        if (entry.method != call.method) continue;
        try {
            // An action returns false when the target is not of its type, so several types can
            // share a method name.
            if (entry.action(*target, call)) return;
        } catch (const std::exception& e) {
            Log::Error("UI action " + call.method + " on '" + target->name() + "' threw: " + e.what());
            // The action was found, so the search stops before the "not registered" line.
            return;
        }
    }
    Log::Error("UI action " + call.method + " is not registered for " + DemangledName(typeid(*target)) + " on '" +
               target->name() + "'");
}

void UIActions::InvokeAll(const std::vector<PersistentCall>& calls) {
    // a copy: a call may rebind the list it came from
    const std::vector<PersistentCall> snapshot = calls;
    for (const PersistentCall& c : snapshot) Invoke(c);
}

}  // namespace engine
