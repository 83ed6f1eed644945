#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// Plays one clip over several sources in turn, each play at a slightly different pitch, so that
// quick repeats overlap instead of cutting each other off.
class PlayableClip final : public engine::Component {
  public:
    // Scene settings
    // Centre of the pitch range.
    float pitch = 1.0F;
    // Each play's pitch is drawn uniformly from pitch ± pitchDelta.
    float pitchDelta = 0.2F;
    // Must be filled before the component is created, which gives every one of them the clip.
    std::vector<engine::Ref<engine::AudioSource>> sources;
    std::shared_ptr<const engine::AudioClip> clip;

    // Starts the clip on the next source in turn at a random pitch. Without sources nothing plays
    // and a warning is logged; an entry whose source is gone is skipped silently, its turn used.
    void Play();

  protected:
    void Awake() override;

  private:
    // The source the next play uses.
    int m_counter = 0;
};
