#pragma once
// Runs a scripted situation headless: a scene, spawned fighters, input and
// field writes at given frames, and probes that print what they read.
// The file format is documented in docs/scenarios.md.
#include <ostream>
#include <string>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelSession.h"
#include "platform/core/Json.h"
#include "platform/ui/UILayout.h"

namespace pulp {

class Engine;

// Reads and writes "OBJECT.position", "OBJECT.active" and "OBJECT/Component.field",
// and reads "OBJECT.visible", ".text", ".rect", ".clicks", "time.NAME",
// "saved.KEY", "plain.KEY" and "scene.name" (docs/scenarios.md); names are looked up at the call, so objects made during
// the run can be named. Throws ContentError naming what it cannot find.
// `screenPixels` is the screen ".rect" is laid out on.
Json ReadValue(Engine& engine, const std::string& what, Vec2 screenPixels = kUIReferenceSize);
void WriteValue(Engine& engine, const std::string& what, const Json& value);

// Presses and releases the button at `path` the way a finger would: at the
// middle of its rectangle on a screen of `screenPixels`, through the UI's own
// hit test, so a hidden, covered or non-interactable button does not click.
// True when the touch reaches that button. ContentError when `path` names no
// object or one without a UIButton.
bool TapButton(Engine& engine, const std::string& path, Vec2 screenPixels = kUIReferenceSize);

// A scenario file read and checked, ready to play on an engine: the
// headless runner plays it, and so does the window when a screenshot of a
// scripted situation is asked for.
class Scenario {
public:
    // Reads and checks the file (a seed on the command line wins over its
    // own); ContentError names what is wrong.
    static Scenario Load(const std::string& file, const Options& options);
    // Writes the saved data it starts from, starts its scene and makes its objects.
    void Begin(Engine& engine) const;
    // The steps of `frame` (from 1), before it runs; its probes, after.
    void BeforeFrame(Engine& engine, long long frame);
    void AfterFrame(Engine& engine, long long frame, std::ostream& out) const;

    std::uint64_t seed = 1;
    long long frames = 60;

private:
    struct Step {
        int frame = 0;
        std::size_t index = 0;
        Json body;
    };
    // A finger of a drag step: down on its first frame, then a move each
    // frame, up with the last move.
    struct FingerEvent {
        long long frame = 0;
        int pointer = 0;
        enum Kind { Down, Move, Up } kind = Down;
        Vec2 point{0.0f};  // reference pixels
    };
    void AddDrag(const Json& drag, int frame, const std::string& file, const std::string& at);
    void Touch(Engine& engine, const FingerEvent& e);
    std::string file_;
    LevelRequest request_;
    bool levelScene_ = true, givesLevel_ = false, givesDifficulty_ = false, givesFighter_ = false;
    std::vector<std::pair<std::string, int>> saved_, plain_;
    Vec2 screen_ = kUIReferenceSize;
    Json spawn_ = Json::array();
    std::vector<Step> steps_;
    std::vector<FingerEvent> fingers_;  // in the order they happen
    UIPointers pointers_;
};

class ScenarioRunner {
public:
    explicit ScenarioRunner(Options options) : options_(std::move(options)) {}
    // Exit code: 0 done, 3 a bad scenario or bad content.
    int Run(std::ostream& out);

private:
    Options options_;
};

}  // namespace pulp
