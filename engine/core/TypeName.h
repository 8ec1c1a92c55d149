#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The namespace-qualified C++ name of a type, e.g. "ZorvGame::ZorvExecute".
std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace engine
