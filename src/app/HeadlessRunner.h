#pragma once
// Runs the game with no window: fixed frame time, seeded, as fast as the
// machine allows, and reports one JSON summary line at the end.
#include <ostream>

#include "app/CommandLine.h"
#include "platform/core/Json.h"

namespace pulp {

class Engine;

struct RunSummary {
    Json values = Json::object();
};

// Exit codes of the program. kExitSave: the run played, but a save of its
// progress failed, so what it reports is what the disk holds, not what was won.
enum ExitCode : int { kExitOk = 0, kExitUsage = 2, kExitContent = 3, kExitNoDisplay = 4, kExitSave = 5 };

class HeadlessRunner {
public:
    explicit HeadlessRunner(Options options) : options_(std::move(options)) {}
    // Runs to the end and writes the summary as the last line of `out`.
    int Run(std::ostream& out);

private:
    Options options_;
};

}  // namespace pulp
