#pragma once

#include <cassert>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// The error half of a Result, for building one without naming the Result's type:
// `return Fail("navmesh: out of memory");`. It is also the way to make an error when the
// value and the error have the same type.
template <typename E>
struct Failure {
    E error;
};

template <typename E>
Failure<std::decay_t<E>> Fail(E&& error) {
    return Failure<std::decay_t<E>>{std::forward<E>(error)};
}

// A value, or the error that prevented it. The error is a message unless the caller needs
// more (scene documents carry a LoadError: document, JSON pointer, message).
//
// A value converts to a Result; so does an error when its type differs from the value's.
// Reading the value of a failed Result, or the error of a good one, is a programming fault
// (asserted).
template <typename T, typename E = std::string>
class Result {
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(E error) requires(!std::is_same_v<T, E>) : _state(std::in_place_index<1>, std::move(error)) {}
    template <typename G>
    requires std::is_constructible_v<E, G&&> Result(Failure<G> failure)
        : _state(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return _state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok() && "Result: no value, check ok() first");
        return std::get<0>(_state);
    }
    const T& value() const& {
        assert(ok() && "Result: no value, check ok() first");
        return std::get<0>(_state);
    }
    T&& value() && {
        assert(ok() && "Result: no value, check ok() first");
        return std::get<0>(std::move(_state));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const E& error() const {
        assert(!ok() && "Result: holds a value, not an error");
        return std::get<1>(_state);
    }

private:
    std::variant<T, E> _state;
};

// Success with nothing to hand back, or the error.
template <typename E>
class Result<void, E> {
public:
    Result() = default;
    Result(E error) : _error(std::move(error)), _ok(false) {}
    template <typename G>
    requires std::is_constructible_v<E, G&&> Result(Failure<G> failure)
        : _error(std::move(failure.error)), _ok(false) {}

    bool ok() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const E& error() const {
        assert(!_ok && "Result: holds no error");
        return _error;
    }

private:
    E _error{};
    bool _ok = true;
};

}  // namespace engine
