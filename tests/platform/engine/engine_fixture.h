#pragma once
// An engine with its log captured, for tests that build small scenes by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "recorder.h"

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        engine.log().addSink([this](const engine::LogLine& line) { logged.push_back(line); });
    }

    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (auto& line : logged)
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    Journal journal;  // before the engine, which writes to it while shutting down
    engine::Engine engine;
    std::vector<engine::LogLine> logged;
};
