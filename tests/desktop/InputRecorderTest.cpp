#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/FramePacer.h"
#include "desktop/InputRecorder.h"
#include "desktop/InputScript.h"
#include "engine/PreferenceStore.h"
#include "engine/TempFolder.h"

// Whatever the frame, an event recorded on it is replayed on it: not a frame early, not late.
TEST(InputRecorder, EveryEventIsReplayedOnTheFrameThatSawIt) {
    constexpr int kFrames = 20000;  // over five minutes of play
    InputRecorder recorder(7);
    for (int frame = 1; frame <= kFrames; ++frame) {
        recorder.Key(frame % 2 == 0 ? "left" : "right", frame % 3 == 0);
        recorder.FrameSeen(FramePacer::kFixedStep);
    }
    InputScript script = InputScript::Parse(recorder.Script(), "recorded");
    EXPECT_EQ(script.Seed(), 7U);
    ASSERT_EQ(script.Remaining(), static_cast<std::size_t>(kFrames) + 1);
    // The clock a replay keeps, added up step by step.
    double time = 0.0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        time += FramePacer::kFixedStep;
        const std::vector<InputScript::Event> due = script.Take(time);
        ASSERT_EQ(due.size(), frame == kFrames ? 2U : 1U) << "frame " << frame;
        EXPECT_EQ(due[0].key, frame % 2 == 0 ? "left" : "right");
        EXPECT_EQ(due[0].down, frame % 3 == 0);
    }
    EXPECT_TRUE(script.Finished());
}

TEST(InputRecorder, WritesEachKindAsTheScriptReadsItAndLeavesOutWhatItCannotName) {
    InputRecorder recorder(4294967295U);
    recorder.FrameSeen(FramePacer::kFixedStep);
    recorder.SetInputScale({2.0F, 2.0F});
    recorder.Pointer({1601.0F, 900.0F}, true, false);
    // Of moves in a row the frame keeps only the last position.
    recorder.Pointer({1000.0F, 800.0F}, false, true);
    recorder.Pointer({1700.5F, 901.0F}, false, true);
    recorder.Key("numlock", true);
    recorder.KeyRepeat("down");
    recorder.Pointer({2.0F, 4.0F}, false, true);
    recorder.PadButton("guide", true);
    recorder.PadButton("dpup", false);
    recorder.Focus(false);
    recorder.Back();
    // The shortest text that reads back as the same float, not nine digits of noise.
    recorder.Stick({0.1F, -0.7F});
    recorder.FrameSeen(FramePacer::kFixedStep);
    // Noted after the last frame: no frame saw it.
    recorder.Key("left", true);
    EXPECT_EQ(recorder.Script(),
              "seed 4294967295\n"
              "0.033 pointer 800.5 450 down\n"
              "0.033 pointer 850.25 450.5 move\n"
              "0.033 key down repeat\n"
              "0.033 pointer 1 2 move\n"
              "0.033 pad dpup up\n"
              "0.033 focus lost\n"
              "0.033 back\n"
              "0.033 stick 0.1 -0.7\n"
              "0.033 quit\n");
}

TEST(InputRecorder, ARunWithoutFramesQuitsAtOnce) {
    EXPECT_EQ(InputRecorder(0).Script(), "seed 0\n0.000 quit\n");
}

// The daily level a recording played is the one its replay plays, whatever the date then.
TEST(InputRecorder, TheDayGoesAfterTheSeedAndReadsBack) {
    InputRecorder recorder(7);
    recorder.SetDay(20820);
    EXPECT_EQ(recorder.Script(), "seed 7\nday 20820\n0.000 quit\n");
    EXPECT_EQ(InputScript::Parse(recorder.Script(), "r.txt").Day(), 20820);
}

// What the session started from comes back as it went in: the device's language, and saved
// entries of every kind, floats to the bit, texts with spaces, escapes and nothing in them.
TEST(InputRecorder, WhatTheSessionStartedFromReadsBackTheSame) {
    const engine::PreferenceStore::ValueMap saved = {
        {"#@$X2XZZAA", 1294871},
        {"setting_volume", 0.1F + 1294871.0F},
        {"setting_language", std::string("Fran\xC3\xA7"
                                         "ais")},
        {"key with space", std::string("100%")},
        {"empty", std::string()},
    };
    InputRecorder recorder(5);
    recorder.StartsFrom(engine::SystemLanguage::ChineseTraditional, saved);
    recorder.Back();
    recorder.FrameSeen(FramePacer::kFixedStep);
    const std::string script = recorder.Script();
    EXPECT_EQ(script.rfind("seed 5\nlanguage ChineseTraditional\nsaved 5\n"
                           "pref int #@$X2XZZAA 1294871\npref text empty\n"
                           "pref text key%20with%20space 100%25\n",
                           0),
              0U)
        << script;
    const InputScript read = InputScript::Parse(script, "recorded");
    EXPECT_EQ(read.Language(), engine::SystemLanguage::ChineseTraditional);
    EXPECT_EQ(read.Saved(), saved);
    EXPECT_EQ(read.Events().size(), 2U);

    // A fresh start carries its emptiness; a recorder told nothing writes an input-only script,
    // which replays on the data folder and in the replay's language.
    InputRecorder fresh(5);
    fresh.StartsFrom(engine::SystemLanguage::Unknown, {});
    const InputScript freshRead = InputScript::Parse(fresh.Script(), "fresh");
    EXPECT_EQ(freshRead.Saved(), engine::PreferenceStore::ValueMap{});
    EXPECT_EQ(freshRead.Language(), engine::SystemLanguage::Unknown);
    const InputScript inputOnly = InputScript::Parse(InputRecorder(5).Script(), "old");
    EXPECT_FALSE(inputOnly.Saved().has_value());
    EXPECT_FALSE(inputOnly.Language().has_value());
}

// What a replay would refuse is still written, with a warning: the session is not lost.
TEST(InputRecorder, ARecordingTooLargeToReplayIsWrittenWithAOneLineWarning) {
    InputRecorder recorder(1);
    for (int frame = 0; frame < 60000; ++frame) {
        recorder.Pointer({static_cast<float>(frame % 1600) + 0.25F, 450.5F}, false, true);
        recorder.FrameSeen(FramePacer::kFixedStep);
    }
    const engine_test::TempFolder folder;
    const std::filesystem::path file = folder / "recording.txt";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(recorder.Write(file.string()));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "meadowdash: the recording cannot be replayed as written: " + file.string() +
                           ": is larger than 1048576 bytes\n");
    EXPECT_GT(std::filesystem::file_size(file), InputScript::kMaxBytes);
}

// Found only at the end (the folder went away during the run): one line, and false for the
// caller's exit status.
TEST(InputRecorder, ARecordingThatCannotBeWrittenIsReportedInOneLine) {
    InputRecorder recorder(1);
    recorder.FrameSeen(FramePacer::kFixedStep);
    const engine_test::TempFolder folder;
    const std::filesystem::path file = folder / "gone" / "recording.txt";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(recorder.Write(file.string()));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        printed.rfind(
            "meadowdash: the recording was not written: Cannot write " + file.string() + ": ", 0),
        0U)
        << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
}
