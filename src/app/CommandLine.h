#pragma once
// The command line of pulpstreet. Parsing never exits: the caller decides what
// an error means (usage text and exit code 2).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pulp {

// The highest level number the command line takes.
inline constexpr int kMostLevels = 99;
// The display frames --frame-time takes. Far below a millisecond a run
// crawls through millions of frames per tick and never ends; far above a
// tenth of a second a frame owes more ticks than one frame may run
// (Time::maxTicksPerFrame) and the rest would be dropped.
inline constexpr float kShortestFrameTime = 0.001f;
inline constexpr float kLongestFrameTime = 0.1f;

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    float frameTime = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    double maxSeconds = 60.0;    // game seconds a headless run may last
    bool maxSecondsGiven = false;
    std::int64_t maxFrames = -1; // -1: no frame limit
    std::string saveDir;         // empty: the user's data folder
    std::string assetsDir;       // empty: found next to the program
    std::string programPath;     // the program's own file, absolute; set by main(), not by a flag
    std::string scene;           // empty: the game's first scene
    // ---- the game ----
    std::string scenario;        // a scripted situation to run headless
    int level = 0;               // 0: not given (the level scene plays level 1)
    int difficulty = -1;         // -1: not given (the saved difficulty stays)
    std::string fighter;         // fighter template path for the player
    bool bot = false;            // a bot plays the player's side
    float botSkill = -1.0f;      // 0 slow and sloppy .. 1 sharp; -1: the bot's own default
    bool listObjects = false;    // print the objects of the built level and stop
    std::string record;          // write the run's start and controls to this file
    std::string replay;          // play a recorded run back from this file
    // ---- the window ----
    std::string screenshot;      // save the last frame to this PNG and quit (after --frames, default 60)
    bool fullscreen = false;
    bool touch = false;          // show the touch overlay from the start
    int width = 1280;            // window size in screen points
    int height = 720;
    int msaa = -1;               // samples per pixel of the world's edges; -1: by the GPU
    float renderScale = 0.0f;    // share of the screen's pixels the world is drawn at; 0: by the GPU and screen
    std::string checkController; // resource path of a controller to print and check
};

// How the window draws the world: with how many samples per pixel, at what
// share of the screen's pixels. What the command line leaves open is chosen
// by the GPU: a software renderer spends nearly all of a frame shading
// pixels, so it draws without multisampling and at most 720 lines; a GPU
// gets 4 samples and at most 1080 lines (a phone's screen has more pixels
// than the eye needs at arm's length).
struct DrawQuality {
    int samples = 4;
    float renderScale = 1.0f;
};
bool IsSoftwareRenderer(const std::string& glRenderer);
DrawQuality ChooseDrawQuality(const Options& options, const std::string& glRenderer, int drawableHeight);

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace pulp
