#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of everything the engine can destroy: game objects and components. Its lifetime
// token expires the moment the object is destroyed, which is what Ref<T> and owned
// Callback listeners test.
class Object {
public:
    Object() : _token(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<void> Token() const { return _token; }
    // True once Destroy has been asked for (the object still exists until the end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }

protected:
    void ExpireToken() { _token.reset(); }

private:
    friend class Engine;
    std::shared_ptr<char> _token;
    bool _destroyPending = false;
};

}  // namespace engine
