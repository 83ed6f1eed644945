#include "scene/SoundSetup.h"

#include <array>

#include "common/AudioController.h"
#include "engine/AssetLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

struct SourceSetting {
    const char* node;
    const char* clip;
    float volume;
    bool loop;
};

// Index order is what the other parts play by. The tunes sit well under the effects.
constexpr std::array<SourceSetting, 6> kSources{{
    {"Music Menu", "music_menu", 0.35F, true},
    {"Music Play", "music_play", 0.35F, true},
    {"Button", "button", 0.8F, false},
    {"Item Pick", "item", 1.0F, false},
    {"Rabbit Carrot", "carrot", 1.0F, false},
    {"Wolf Catch", "wolf_catch", 1.0F, false},
}};

}  // namespace

engine::Template SoundSetup::AudioTemplate() {
    return engine::Template("Audio", [](engine::Node& node) {
        // The controller takes its sources' volumes when it wakes, with the list in place.
        auto& controller = node.AddComponent<AudioController>();
        for (const SourceSetting& setting : kSources) {
            engine::Node& child = node.GetScene().CreateNode(setting.node, &node);
            auto& source = child.AddComponent<engine::AudioSource>();
            source.clip = engine::AssetLibrary::GetClip(setting.clip);
            source.volume = setting.volume;
            source.loop = setting.loop;
            controller.m_audioSources.emplace_back(&source);
        }
    });
}

AudioController& SoundSetup::Build(engine::Scene& scene, engine::Node* parent) {
    return *scene.Instantiate(AudioTemplate(), parent).GetComponent<AudioController>();
}
