/*
 * Turns the program's arguments into an Options record, and later turns those options into drawing
 * settings. ParseCommandLine looks each argument up in one of two tables, plain flags or options
 * with a value, and the value's handler parses it, checks its range and stores it. The first
 * problem ends the parse with a message in the result's error; an empty error means success.
 * ChooseDrawQuality is separate, because it needs the renderer's name and the drawable height: it
 * keeps what the user chose and fills in the rest.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace pulp {
namespace {

// Accepts a number only if it takes up the whole text: "1.5x" stops after 3 of 4 characters and
// fails. Infinity and NaN are refused too, so the range checks in the handlers deal with finite
// values only. out is left alone on failure.
bool ParseFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        const float v = std::stof(text, &used);
        if (used != text.size() || !std::isfinite(v)) return false;
        out = v;
        return true;
    } catch (...) {
        // std::stof throws on text with no number, the empty string included, and on values a
        // float cannot hold.
        return false;
    }
}

// Unlike std::stof, from_chars accepts no leading spaces or plus sign, and a minus only for signed
// types; a number too big for T is an error. With "12x", out already holds 12 when false is
// returned, so callers must not use it after a failure.
template <class T>
bool ParseInt(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The ranges and defaults here are typed by hand; nothing ties them to the handlers below, so
// change both together.
std::string UsageText() {
    return "usage: pulpstreet [options]\n"
           "\n"
           "  --headless            run with no window and no sound device\n"
           "  --scene NAME          scene to start in (default: the window opens on Splash, a headless\n"
           "                        run plays the level; --level, --difficulty, --fighter and --bot\n"
           "                        go straight into the level in the window too)\n"
           "  --level N             level to play (the gameplay scene)\n"
           "  --difficulty D        0 Easy, 1 Normal, 2 Hard, 3 Insane\n"
           "  --fighter PATH        fighter template for the player (e.g. Fighters/Rico)\n"
           "  --bot                 a bot plays the player's side\n"
           "  --bot-skill S         how well it plays, 0 to 1 (default 0.5: a fair player, the one the\n"
           "                        levels are balanced for; 1 reacts at once and never fumbles)\n"
           "  --scenario FILE       run a scripted situation headless (docs/scenarios.md); with\n"
           "                        --screenshot, in the window, saving its last frame\n"
           "  --list-objects        print the objects of the built level and stop\n"
           "  --record FILE         record the level's start and the controls, tick by tick, to FILE\n"
           "  --replay FILE         play a recorded level back (headless: the same summary); the seed,\n"
           "                        level, difficulty, fighter and saves come from the file, and the\n"
           "                        saves in the save folder are neither read nor written\n"
           "  --frame-time SECONDS  display frame of a headless run, 0.001 to 0.1 (default 0.0166667);\n"
           "                        the game itself always ticks at 60 Hz, so the result does not change\n"
           "  --seed N              seed of the random generator (default 1)\n"
           "  --max-seconds S       game seconds a headless run may last (default 60)\n"
           "  --frames N            frames to run before stopping\n"
           "  --save-dir DIR        folder of the saved data (default: the user's data folder)\n"
           "  --assets DIR          folder of the game's content\n"
           "  --check-controller PATH  print and check an animation controller (e.g. animation/Fighter)\n"
           "  --screenshot FILE     window: save the last frame as a PNG and quit (frames: --frames, default 60)\n"
           "  --fullscreen          window: start fullscreen (F11 or Alt+Enter toggles)\n"
           "  --touch               window: always show the touch controls\n"
           "  --width N, --height N window size (default 1280 x 720)\n"
           "  --msaa N              window: samples per pixel of the world's edges, 0, 2, 4 or 8\n"
           "                        (default: 4 on a GPU, 0 on a software renderer)\n"
           "  --render-scale S      window: draw the world at this share of the screen's pixels,\n"
           "                        0.25 to 1 (default: at most 1080 lines on a GPU, 720 on software)\n"
           "  --verbose             print the engine's log lines\n"
           "  --version             print the version\n"
           "  --help                print this text\n";
}

// Looks for a known name anywhere in the renderer string, matching case, since drivers add details
// around it. An unknown or empty string counts as a GPU.
bool IsSoftwareRenderer(const std::string& glRenderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}

// A negative msaa, or a render scale of zero or less, means the user made no choice, and the
// default for the kind of renderer applies. An msaa of 0 is a real choice: no multisampling.
DrawQuality ChooseDrawQuality(const Options& options, const std::string& glRenderer, int drawableHeight) {
    const bool software = IsSoftwareRenderer(glRenderer);
    DrawQuality q;
    q.samples = options.msaa >= 0 ? options.msaa : (software ? 0 : 4);
    // The scale caps the lines drawn and never enlarges: a height of 1440 gives 1080 / 1440 = 0.75
    // on a GPU and 0.5 in software, while 720 gives 1 on both. Taking at least 1 for the height
    // avoids dividing by zero.
    const float lines = software ? 720.0f : 1080.0f;
    q.renderScale = options.renderScale > 0.0f ? options.renderScale
                                               : std::min(1.0f, lines / static_cast<float>(std::max(drawableHeight, 1)));
    return q;
}

// Expects the arguments without the program's name, since reading starts at index 0. Options may
// come in any order, and a repeated one overwrites the earlier value. On an error, the options
// read up to then stay filled in, so check error before using them.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    using Handler = std::function<bool(const std::string&)>;
    std::string why;  // what a value must be, when a handler can say more than "bad value"
    const std::map<std::string, Handler> withValue{
        {"--frame-time", [&](const std::string& v) {
             // Set before the check, so the hint is ready if the check fails; after a success it
             // goes unused.
             why = "the frame time is in seconds, from 0.001 to 0.1";
             return ParseFloat(v, o.frameTime) && o.frameTime >= kShortestFrameTime && o.frameTime <= kLongestFrameTime;
         }},
        {"--seed", [&](const std::string& v) { o.seedGiven = true; return ParseInt(v, o.seed); }},
        {"--max-seconds", [&](const std::string& v) {
             // Parsed into a local first, so a refused value changes neither the limit nor its
             // given mark.
             float s = 0;
             if (!ParseFloat(v, s) || s <= 0) return false;
             o.maxSeconds = s;
             o.maxSecondsGiven = true;
             return true;
         }},
        {"--frames", [&](const std::string& v) { return ParseInt(v, o.maxFrames) && o.maxFrames > 0; }},
        {"--save-dir", [&](const std::string& v) { o.saveDir = v; return !v.empty(); }},
        {"--assets", [&](const std::string& v) { o.assetsDir = v; return !v.empty(); }},
        {"--scene", [&](const std::string& v) { o.scene = v; return !v.empty(); }},
        {"--scenario", [&](const std::string& v) { o.scenario = v; return !v.empty(); }},
        {"--record", [&](const std::string& v) { o.record = v; return !v.empty(); }},
        {"--replay", [&](const std::string& v) { o.replay = v; return !v.empty(); }},
        {"--level", [&](const std::string& v) { return ParseInt(v, o.level) && o.level >= 1 && o.level <= kMostLevels; }},
        {"--difficulty", [&](const std::string& v) { return ParseInt(v, o.difficulty) && o.difficulty >= 0 && o.difficulty <= 3; }},
        {"--fighter", [&](const std::string& v) { o.fighter = v; return !v.empty(); }},
        {"--screenshot", [&](const std::string& v) { o.screenshot = v; return !v.empty(); }},
        {"--width", [&](const std::string& v) { return ParseInt(v, o.width) && o.width >= 64 && o.width <= 16384; }},
        {"--height", [&](const std::string& v) { return ParseInt(v, o.height) && o.height >= 64 && o.height <= 16384; }},
        {"--check-controller", [&](const std::string& v) { o.checkController = v; return !v.empty(); }},
        {"--msaa", [&](const std::string& v) {
             why = "the samples per pixel are 0 (none), 2, 4 or 8";
             return ParseInt(v, o.msaa) && (o.msaa == 0 || o.msaa == 2 || o.msaa == 4 || o.msaa == 8);
         }},
        {"--bot-skill", [&](const std::string& v) {
             why = "the bot's skill is from 0 (slow and sloppy) to 1 (sharp)";
             return ParseFloat(v, o.botSkill) && o.botSkill >= 0.0f && o.botSkill <= 1.0f;
         }},
        {"--render-scale", [&](const std::string& v) {
             why = "the render scale is the share of the screen's pixels, from 0.25 to 1";
             return ParseFloat(v, o.renderScale) && o.renderScale >= 0.25f && o.renderScale <= 1.0f;
         }},
    };
    // Each flag points straight at its bool and can only switch it on.
    const std::map<std::string, bool*> flags{
        {"--help", &o.help}, {"-h", &o.help}, {"--version", &o.version},
        {"--headless", &o.headless}, {"--bot", &o.bot}, {"--list-objects", &o.listObjects}, {"--verbose", &o.verbose},
        {"--fullscreen", &o.fullscreen}, {"--touch", &o.touch},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign, so "--save-dir=a=b" gives the value "a=b".
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // A flag takes no value: "--bot=1" passes this test by, is not found among the options
        // with values, and is reported whole as unknown.
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            *f->second = true;
            continue;
        }
        auto h = withValue.find(arg);
        if (h == withValue.end()) {
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
        if (!inlineValue) {
            // The next argument is taken whatever it looks like: "--level -1" reaches the range
            // check, and "--scene --bot" names a scene "--bot". An inline empty value, as in
            // "--scene=", does not come here; its handler refuses it.
            if (i + 1 >= args.size()) {
                r.error = "option '" + arg + "' needs a value";
                return r;
            }
            value = args[++i];
        }
        // Without this, the hint from an earlier good option, say --msaa, would be added to the
        // error of a later one.
        why.clear();
        if (!h->second(value)) {
            r.error = "bad value '" + value + "' for option '" + arg + "'" + (why.empty() ? "" : "; " + why);
            return r;
        }
    }
    return r;
}

}  // namespace pulp
