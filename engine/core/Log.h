#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: plain lines, normal or error, and debug lines for tracing. Default output is
// stdout / stderr, without the debug lines (they would only clutter a player's terminal);
// tests swap in a capture sink with LogCapture, which gets every line.
class Log {
public:
    enum class Level { Normal, Error, Debug };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);
    static void Debug(std::string_view line);

    // Replaces the output; returns the previous sink so it can be put back.
    static Sink SetSink(Sink sink);
    // Silences the default console output (the simulator's --json mode wants a clean stdout).
    static void SetQuiet(bool quiet);
};

// Collects every log line while it lives, then restores the previous sink.
class LogCapture {
public:
    struct Line {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    std::vector<std::string> Debugs() const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace engine
