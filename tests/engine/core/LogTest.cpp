/*
 * Checks that the console prints plain lines but not debug lines, and that a capture files each
 * line under its own kind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Log;

TEST(LogTest, TheConsoleLeavesDebugLinesOut) {
    Log::Sink previous = Log::SetSink(nullptr);  // the console
    testing::internal::CaptureStdout();
    Log::Info("normal line");
    Log::Debug("debug line");
    const std::string printed = testing::internal::GetCapturedStdout();
    // The sink is shared by the whole program, so the earlier one is put back for later tests.
    Log::SetSink(std::move(previous));
    EXPECT_EQ(printed, "normal line\n");
}

TEST(LogTest, ACaptureKeepsEveryKindApart) {
    engine::LogCapture log;
    Log::Info("info");
    Log::Debug("debug");
    Log::Error("error");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"info"});
    EXPECT_EQ(log.Debugs(), std::vector<std::string>{"debug"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"error"});
    // A part of a line is enough.
    EXPECT_TRUE(log.Contains("debu"));
}

}  // namespace
