/*
 * Holds the outcome of a navmesh build as either a shared mesh or an error text, made through the
 * two factories and read after testing for a mesh.
 */
#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class NavMesh;

// A built navmesh, or the reason there is none.
class NavBuildResult {
public:
    static NavBuildResult Ok(std::shared_ptr<const NavMesh> mesh) {
        assert(mesh && "NavBuildResult::Ok needs a mesh");
        NavBuildResult r;
        r._mesh = std::move(mesh);
        return r;
    }
    // An empty `error` still counts as a failure, because HasValue looks at the mesh and not at
    // the text.
    static NavBuildResult Fail(std::string error) {
        NavBuildResult r;
        r._error = std::move(error);
        return r;
    }

    bool HasValue() const { return _mesh != nullptr; }
    explicit operator bool() const { return HasValue(); }
    const std::shared_ptr<const NavMesh>& Value() const {
        assert(_mesh && "NavBuildResult: no mesh, read Error()");
        return _mesh;
    }
    // The operators go through Value(), so they share its precondition: test HasValue() first.
    const NavMesh& operator*() const { return *Value(); }
    const NavMesh* operator->() const { return Value().get(); }
    const std::string& Error() const { return _error; }

private:
    std::shared_ptr<const NavMesh> _mesh;
    std::string _error;
};

}  // namespace engine
