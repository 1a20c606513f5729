#pragma once

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Fixture for tests of file readers, death tests included: the whole suite
// works in one temporary directory with the data link. A suite that needs
// another directory hides SetUpTestSuite and fills workDir itself.
class WorkDirTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { workDir = std::make_unique<ScopedWorkDir>(); }
    static void TearDownTestSuite() { workDir.reset(); }
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Writes a file of the working directory and returns its name.
    static std::string write(const std::string& name, const std::string& text) { return workDir->write(name, text); }

    inline static std::unique_ptr<ScopedWorkDir> workDir;
};
