/*
 * Sends log lines to the installed sink or, without one, to stderr with a tag for the level;
 * LogCapture borrows the sink for its lifetime and hands the previous one back.
 */
#include "platform/io/Log.h"

#include <cstdio>

namespace pulp {
namespace {
Log::Sink g_sink;
bool g_verbose = true;
}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::SetVerbose(bool verbose) { g_verbose = verbose; }

void Log::Write(LogLevel level, std::string_view line) {
    // A sink gets Info lines even when verbose is off; that switch only affects stderr.
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    if (level == LogLevel::Info && !g_verbose) return;
    const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    // The length goes along because a string_view need not end in a NUL.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture() {
    // The sink holds `this`, so captures must end in reverse order of creation.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) ++warnings_;
        text_.append(line);
        text_.push_back('\n');
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::WarningCount() const { return warnings_; }

bool LogCapture::Contains(std::string_view text) const { return text_.find(text) != std::string::npos; }

}  // namespace pulp
