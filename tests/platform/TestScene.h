#pragma once
// Shared set-up of the engine tests: a real engine with a fixed frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace pulp::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(std::string assets = PULP_TEST_DATA "/assets") : engine(assets) {
        engine.NewScene("test");
    }
    Scene& scene() { return *engine.scene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
};

}  // namespace pulp::test
