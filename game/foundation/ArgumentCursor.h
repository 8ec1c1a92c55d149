#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Walks a program's arguments for an options parser: the option at hand and the value that
// follows it. A missing or empty value leaves the error a user reads ("--data-dir needs a
// folder") in `error` and gives nothing.
class ArgumentCursor {
public:
    ArgumentCursor(const std::vector<std::string>& args, std::string& error) : _args(args), _error(error) {}

    // Moves to the next argument; false after the last.
    bool Next() {
        if (_next >= _args.size()) return false;
        _option = _next++;
        return true;
    }
    const std::string& Option() const { return _args[_option]; }

    // The argument after the option, taken; null when there is none ("<option> needs <what>").
    const std::string* Value(const char* what) {
        if (_next >= _args.size()) {
            _error = Option() + " needs " + what;
            return nullptr;
        }
        return &_args[_next++];
    }

    // As Value, refusing an empty one too: an empty folder or file name would quietly mean
    // the default (the player's own folder, say).
    const std::string* NonEmpty(const char* what) {
        const std::string* value = Value(what);
        if (value && value->empty()) {
            _error = Option() + " needs " + what + ", not an empty name";
            return nullptr;
        }
        return value;
    }

private:
    const std::vector<std::string>& _args;
    std::string& _error;
    std::size_t _option = 0;  // the option at hand
    std::size_t _next = 0;    // the argument after it and its values
};
