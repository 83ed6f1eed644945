#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/AudioController.h"
#include "common/UpdateManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"

namespace actors_test {

// A fresh engine (its preference store in memory) and a way to build a sound controller whose
// sources carry the given scene volumes.
class SoundFixture : public ::testing::Test {
  protected:
    void SetUp() override { UpdateManager::ResetClock(); }
    void TearDown() override { UpdateManager::ResetClock(); }

    static std::shared_ptr<const engine::AudioClip> Clip() {
        engine::AudioClip clip;
        clip.name = "blip";
        clip.samples.resize(engine::AudioClip::kSampleRate / 10);
        return std::make_shared<const engine::AudioClip>(std::move(clip));
    }

    // Sources on children of one node, which stays inactive until the controller has its list.
    AudioController& Controller(const std::vector<float>& volumes) {
        engine::Node& node = engine.GetScene().CreateNode("Audio");
        node.SetActive(false);
        auto& controller = node.AddComponent<AudioController>();
        for (const float volume : volumes) {
            auto& source =
                engine.GetScene().CreateNode("Source", &node).AddComponent<engine::AudioSource>();
            source.clip = Clip();
            source.volume = volume;
            controller.m_audioSources.emplace_back(&source);
            sources.push_back(&source);
        }
        node.SetActive(true);
        return controller;
    }

    engine::Engine engine;
    std::vector<engine::AudioSource*> sources;
};

}  // namespace actors_test
