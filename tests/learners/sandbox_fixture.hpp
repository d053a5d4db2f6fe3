// A temporary folder per test for the preferences file and the application files folder, with
// the device's files folder pointed into it. The engine a fixture starts is held here too, so it
// closes its preferences before the folder is removed.
#pragma once
#include <algorithm>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/device/device.hpp"
#include "engine/engine.hpp"

namespace learners::testing {

namespace fs = std::filesystem;

class SandboxFixture : public ::testing::Test {
protected:
    // `prefix` starts the folder's name, so fixtures of different kinds never share a folder.
    explicit SandboxFixture(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        // Parameterised tests have a "/" in their names: keep the folder one level deep so the
        // teardown removes all of it.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / (prefix_ + std::to_string(getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "files");
        engine::Device::SetDataFolderOverride(dir_ / "files");
    }
    void TearDown() override {
        eng_.reset();
        engine::Device::SetDataFolderOverride(std::nullopt);
        fs::remove_all(dir_);
    }

    // Engine options on this test's preferences file.
    engine::EngineOptions SandboxOptions() const {
        engine::EngineOptions options;
        options.prefsPath = dir_ / "prefs.sqlite";
        return options;
    }

    fs::path dir_;
    std::unique_ptr<engine::Engine> eng_;

private:
    std::string prefix_;
};

}  // namespace learners::testing
