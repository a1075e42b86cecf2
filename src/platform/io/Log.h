#pragma once
// The engine's log. Lines go to stderr (stdout is kept for machine-readable
// output such as the headless summary). Tests can capture lines with a sink.
#include <functional>
#include <string>
#include <string_view>

namespace pulp {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // Replaces the output (nullptr restores stderr). Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Suppresses Info lines on stderr (headless runs stay quiet unless asked).
    static void SetVerbose(bool verbose);

private:
    static void Write(LogLevel level, std::string_view line);
};

// Captures log lines for the lifetime of the object; used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int WarningCount() const;
    bool Contains(std::string_view text) const;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    int warnings_ = 0;
    Log::Sink previous_;
};

}  // namespace pulp
