#pragma once
// Runs a scripted situation headless: a scene, spawned fighters, input and
// field writes at given frames, and probes that print what they read.
// The file format is documented in docs/scenarios.md.
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "platform/core/Json.h"

namespace pulp {

class Engine;

// Reads and writes "OBJECT.position", "OBJECT.active" and "OBJECT/Component.field";
// throws ContentError naming what it cannot find.
Json ReadValue(Engine& engine, const std::string& what);
void WriteValue(Engine& engine, const std::string& what, const Json& value);

class ScenarioRunner {
public:
    explicit ScenarioRunner(Options options) : options_(std::move(options)) {}
    // Exit code: 0 done, 3 a bad scenario or bad content.
    int Run(std::ostream& out);

private:
    Options options_;
};

}  // namespace pulp
