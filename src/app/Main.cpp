// pulpstreet: the game's program. Reads the command line and starts the
// window game or a headless run.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/CommandLine.h"
#include "app/ControllerReport.h"
#include "app/HeadlessRunner.h"
#include "app/LevelSession.h"
#include "app/ScenarioRunner.h"
#ifdef PULP_HAS_WINDOW
#include "app/WindowGame.h"
#endif

namespace {

// This program's file, for finding the assets beside it: argv[0] made absolute
// against the working folder, with links followed. Empty when unknown.
std::string ProgramPath(const char* argv0) {
    if (!argv0 || !*argv0) return {};
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(argv0, ec), ec);
    return ec ? std::string() : path.string();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pulp;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "pulpstreet: " << parsed.error << "\n" << UsageText();
        return kExitUsage;
    }
    parsed.options.programPath = ProgramPath(argv[0]);
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return kExitOk;
    }
    if (options.version) {
        std::cout << "pulpstreet " << PULP_VERSION << "\n";
        return kExitOk;
    }
    if (!options.checkController.empty()) return RunControllerCheck(options, std::cout);
    // A scenario scripts its own input: there is nothing to record or play back.
    if (!options.scenario.empty() && (!options.record.empty() || !options.replay.empty())) {
        std::cerr << "pulpstreet: options '--scenario' and '--" << (options.record.empty() ? "replay" : "record")
                  << "' conflict: a scenario scripts its own input\n";
        return kExitUsage;
    }
    // A scenario runs headless, unless a screenshot of it is asked for.
    if (!options.scenario.empty() && (options.headless || options.screenshot.empty()))
        return ScenarioRunner(options).Run(std::cout);
    // A level the game does not have is a bad command line, not bad content.
    if (const std::string problem = MissingLevelProblem(options); !problem.empty()) {
        std::cerr << "pulpstreet: " << problem << "\n";
        return kExitUsage;
    }
    // A first scene it does not have is missing content, said before any window opens.
    if (const std::string problem = MissingFirstSceneProblem(options); !problem.empty()) {
        std::cerr << "pulpstreet: " << problem << "\n";
        return kExitContent;
    }
    if (options.headless) return HeadlessRunner(options).Run(std::cout);
#ifdef PULP_HAS_WINDOW
    return RunWindowGame(options);
#else
    std::cerr << "pulpstreet: this build has no window (SDL2 was not found when it was built); run it with --headless\n";
    return kExitNoDisplay;
#endif
}
