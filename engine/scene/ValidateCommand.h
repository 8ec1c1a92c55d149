#pragma once

#include <filesystem>
#include <ostream>

namespace engine {

// `zorv-sim --validate [--content-dir DIR]`: checks every scene document below `dir`, prints
// one line per failing document and a closing count to `out`. Returns 0 when all load, 1
// otherwise.
int RunValidate(const std::filesystem::path& dir, std::ostream& out);

}  // namespace engine
