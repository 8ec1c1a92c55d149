/*
 * Ties a mkdtemp directory's lifetime to an object.
 */
#include "tests/support/TempDir.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace zorv::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zorv-test-XXXXXX").string();
    // mkdtemp overwrites the trailing X's in tmpl with the real name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    _path = tmpl;
}

TempDir::~TempDir() {
    // Passing ec keeps a failed removal from throwing inside the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace zorv::test
