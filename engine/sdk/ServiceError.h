#pragma once

#include <optional>
#include <string>

namespace engine::sdk {

// What a service's reply carries: an error text, or nothing on success.
using ServiceError = std::optional<std::string>;

}  // namespace engine::sdk
