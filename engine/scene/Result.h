#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// Why a scene document could not be loaded, saved or validated: the document's resource path,
// the JSON pointer of the offending value inside it ("" for the whole document) and what is
// wrong there.
struct LoadError {
    std::string document;
    std::string pointer;
    std::string message;
    // The document itself does not exist (as opposed to existing and being wrong).
    bool notFound = false;

    // "levels/Level_0_0: /children/3/components/Mission/MaxItem: expected int, got string"
    std::string ToString() const {
        if (pointer.empty()) return document + ": " + message;
        return document + ": " + pointer + ": " + message;
    }
};

// A value or the LoadError that prevented it.
template <typename T>
class Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(LoadError error) : _state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return _state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() {
        assert(ok() && "Result: no value, check ok() first");
        return std::get<0>(_state);
    }
    const T& value() const {
        assert(ok() && "Result: no value, check ok() first");
        return std::get<0>(_state);
    }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const LoadError& error() const {
        assert(!ok() && "Result: holds a value, not an error");
        return std::get<1>(_state);
    }

private:
    std::variant<T, LoadError> _state;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(LoadError error) : _error(std::move(error)), _ok(false) {}

    bool ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const LoadError& error() const {
        assert(!_ok && "Result: holds no error");
        return _error;
    }

private:
    LoadError _error;
    bool _ok = true;
};

}  // namespace engine
