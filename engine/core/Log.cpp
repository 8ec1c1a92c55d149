/*
 * Passes log lines to one process-wide sink, which starts as the console writer and can be swapped
 * at run time. The capture type relies on that swap: it installs a sink that stores lines in
 * itself and puts the former one back when destroyed, so nested captures must end in reverse order
 * of creation. The quiet flag is read by the console writer alone, so a replacement sink still
 * receives lines.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

bool gQuiet = false;

void ConsoleSink(Log::Level level, std::string_view line) {
    if (gQuiet || level == Log::Level::Debug) return;
    std::FILE* out = level == Log::Level::Error ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    if (level == Log::Level::Error) std::fflush(out);
}

Log::Sink& CurrentSink() {
    // Built on first use, so a line logged during another static object's construction already
    // finds a sink.
    static Log::Sink sink = ConsoleSink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view line) {
    CurrentSink()(Level::Normal, line);
}
void Log::Error(std::string_view line) {
    CurrentSink()(Level::Error, line);
}
void Log::Debug(std::string_view line) {
    CurrentSink()(Level::Debug, line);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // Calling an empty std::function throws, so an empty sink selects the console writer instead.
    CurrentSink() = sink ? std::move(sink) : Sink(ConsoleSink);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    gQuiet = quiet;
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](Log::Level level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& l : _lines)
        if (l.level == Log::Level::Error) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Infos() const {
    std::vector<std::string> out;
    for (const auto& l : _lines)
        if (l.level == Log::Level::Normal) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Debugs() const {
    std::vector<std::string> out;
    for (const auto& l : _lines)
        if (l.level == Log::Level::Debug) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
