// A fresh engine per test with its own preferences file and application files folder, both in a
// temporary folder, and a clock the test moves day by day.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/types.hpp"
#include "learners/profile_manager.hpp"
#include "learners/registry.hpp"
#include "learners/sandbox_fixture.hpp"

namespace learners::testing {

class ProfileFixture : public SandboxFixture {
protected:
    ProfileFixture() : SandboxFixture("learners_test_") {}

    void SetUp() override {
        SandboxFixture::SetUp();
        StartEngine();
    }

    // (Re)starts the engine on the same preferences file, as a relaunch of the app does.
    void StartEngine(engine::DateTime now = {2026, 1, 5, 9, 0, 0, 0}) {
        eng_.reset();
        auto clock = std::make_unique<engine::ManualClock>(now);
        clock_ = clock.get();
        engine::EngineOptions options = SandboxOptions();
        options.clock = std::move(clock);
        eng_ = std::make_unique<engine::Engine>(std::move(options));
        engine::RegisterEngineTypes();
        RegisterLearnersTypes();
    }

    void NextDay() { clock_->Advance(24 * 3600); }
    engine::Preferences& prefs() { return eng_->prefs(); }
    fs::path legacyFile() const { return dir_ / "files" / "save.data"; }
    void WriteLegacy(const std::string& text) {
        std::ofstream(legacyFile(), std::ios::binary) << text;
    }

    engine::ManualClock* clock_ = nullptr;
};

}  // namespace learners::testing
