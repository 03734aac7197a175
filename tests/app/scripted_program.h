#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/program.h"
#include "app/script.h"
#include "engine/platform/input.h"

namespace app_test {

// The real program, headless, on a store of its own, driven by script lines through the same
// input queue as real events.
class ScriptedProgram : public ::testing::Test {
protected:
    // A fresh store in a folder named after `tag`; returns once the first launch is done.
    void Boot(const std::string& tag) {
        engine::Input::Reset();
        dir_ =
            std::filesystem::temp_directory_path() / ("timberhold-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        options_.headless = true;
        options_.prefsPath = (dir_ / "prefs.db").string();
        BootAgain();
    }
    // A new start on the same store.
    void BootAgain() {
        program_ = std::make_unique<app::Program>(options_);
        ASSERT_TRUE(program_->Boot());
        ASSERT_TRUE(Run("until FirstTimeAppLaunched == 1 10")) << error_;
    }
    void TearDown() override {
        program_.reset();
        engine::Input::Reset();
        std::filesystem::remove_all(dir_);
    }
    bool Run(const std::string& text) {
        error_.clear();
        std::string parseError;
        auto script = app::Script::Parse("test.script", text, parseError);
        if (!script) return error_ = parseError, false;
        app::ScriptRunner runner(*program_, *script);
        return runner.Run(error_);
    }

    std::filesystem::path dir_;
    app::Options options_;
    std::unique_ptr<app::Program> program_;
    std::string error_;
};

}  // namespace app_test
