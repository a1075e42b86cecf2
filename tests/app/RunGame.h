#pragma once
// Runs the real program, as a player's shell would, and returns its exit code
// and everything it printed.
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

namespace pulp::test {

// A shell command line: its exit code and what it printed (stderr included when the command says 2>&1).
inline std::pair<int, std::string> RunCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    const int status = pclose(pipe.release());
    return {WEXITSTATUS(status), out};
}

// Where a test's own virtual display starts looking for a free number. Spread
// wide, so that tests starting displays at the same moment rarely try the
// same one (xvfb-run -a moves on from a taken number, but two at once can clash).
inline int VirtualDisplayNumber() {
    static int calls = 0;
    return 100 + static_cast<int>((static_cast<unsigned>(::getpid()) * 7919u + 97u * calls++) % 3000u);
}

// A shell command run on a virtual display of its own ("1280x720x24"), its
// output and errors together. xvfb-run gets an authority file of ours: left to
// make its own, it makes a temporary folder that it now and then fails to
// remove, and then exits 5 instead of with the command's own code.
inline std::string OnVirtualDisplay(const std::string& screen, const std::string& command) {
    static int files = 0;
    const std::string auth =
        "/tmp/pulp-xauth-" + std::to_string(::getpid()) + "-" + std::to_string(files++);
    return "{ : > " + auth + "; ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -n " +
           std::to_string(VirtualDisplayNumber()) + " -f " + auth + " -s \"-screen 0 " + screen + "\" " + command +
           "; } 2>&1; status=$?; rm -f " + auth + "; (exit $status)";
}

inline std::pair<int, std::string> RunGame(const std::string& args) {
    return RunCommand(std::string(PULP_GAME_BINARY) + " " + args + " 2>&1");
}

}  // namespace pulp::test
