#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {

class Component;

// A call bound in a scene document: a method of a component, by the name it was
// registered under with REGISTER_UI_ACTION (see UIActions), with its argument if it takes one.
struct PersistentCall {
    Ref<Component> target;
    std::string method;
    int intArgument = 0;
    std::string stringArgument;
};

}  // namespace engine

ZORV_RECORD(engine::PersistentCall, target, method, intArgument, stringArgument);
