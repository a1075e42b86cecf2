#pragma once
// The developer view of an animation controller asset (--check-controller):
// prints its parameters, layers, states, transitions and callbacks, and lists
// every problem with the file and JSON path it is at.
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/ContentError.h"

namespace pulp {

class Resources;

// Every problem of the controller at `path` (a resource path such as
// "animation/Fighter"): what stops it loading, unknown parameters, missing clip
// files, unknown callback classes, and states that no transition reaches.
// `into` (optional) receives what could be read.
std::vector<ContentError> ValidateController(Resources& resources, const std::string& path,
                                             AnimatorController* into = nullptr);

// Prints the report; kExitOk when the controller is valid, kExitContent when not.
int CheckController(Resources& resources, const std::string& path, std::ostream& out);

// For main(): checks options.checkController in the assets folder a headless run would use.
int RunControllerCheck(const Options& options, std::ostream& out);

}  // namespace pulp
