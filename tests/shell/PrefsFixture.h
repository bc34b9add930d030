#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Prefs.h"
#include "shell/util/LocalStorageUtility.h"

namespace shell {

// A fresh preference store in its own temporary folder, attached for the test's duration.
class PrefsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "shell-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        reopen();
    }

    void TearDown() override {
        LocalStorageUtility::attach(nullptr);
        prefs_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Closes the store and opens the same file again, as a restart would.
    void reopen() {
        LocalStorageUtility::attach(nullptr);
        prefs_.reset();
        auto opened = engine::Prefs::open(dir_ / "prefs.db");
        ASSERT_TRUE(opened) << opened.error();
        prefs_ = std::move(opened.value());
        LocalStorageUtility::attach(prefs_.get());
    }

    engine::Prefs& prefs() { return *prefs_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Prefs> prefs_;
};

}  // namespace shell
