#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Restores the process-wide print level whatever the test leaves behind.
class LogPrinting : public testing::Test {
  protected:
    void TearDown() override { Log::SetPrintLevel(m_saved); }

    // What one entry at level prints on standard error.
    static std::string Printed(LogLevel level, const std::string& text) {
        testing::internal::CaptureStderr();
        Log::Write(level, text);
        return testing::internal::GetCapturedStderr();
    }

  private:
    LogLevel m_saved = Log::PrintLevel();
};

TEST_F(LogPrinting, PrintsOnlyWarningsAndErrorsUnlessToldOtherwise) {
    EXPECT_EQ(Log::PrintLevel(), LogLevel::Warning);
    EXPECT_EQ(Printed(LogLevel::Info, "loaded"), "");
    EXPECT_EQ(Printed(LogLevel::Warning, "odd"), "[warning] odd\n");
    EXPECT_EQ(Printed(LogLevel::Error, "bad\nthing"), "[error] bad thing\n");

    Log::SetPrintLevel(LogLevel::Info);
    EXPECT_EQ(Printed(LogLevel::Info, "loaded"), "[info] loaded\n");
    Log::SetPrintLevel(LogLevel::Error);
    EXPECT_EQ(Printed(LogLevel::Warning, "odd"), "");
}

TEST_F(LogPrinting, CapturesSeeEveryLevelWhateverIsPrinted) {
    Log::SetPrintLevel(LogLevel::Error);
    const Log::Capture loud(false);
    EXPECT_EQ(Printed(LogLevel::Info, "loaded"), "");
    EXPECT_EQ(Printed(LogLevel::Warning, "odd"), "");
    EXPECT_TRUE(loud.Contains(LogLevel::Info, "loaded"));
    EXPECT_TRUE(loud.Contains(LogLevel::Warning, "odd"));
    {
        // A quiet capture silences even what the level would print, and still collects.
        const Log::Capture quiet;
        EXPECT_EQ(Printed(LogLevel::Error, "bad"), "");
        EXPECT_TRUE(quiet.Contains(LogLevel::Error, "bad"));
    }
    EXPECT_EQ(Printed(LogLevel::Error, "bad"), "[error] bad\n");
}

}  // namespace
