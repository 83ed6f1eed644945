#pragma once

#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// The game's sound effects: a fixed list of audio sources that other parts play by index, and
// one global volume that scales every source against the volume it had when the controller was
// created. The class-wide operations act on the controller found in the scene on first use and
// remembered while it lives; they throw std::runtime_error when the scene has none.
class AudioController final : public engine::Component {
  public:
    // Scene settings
    // The effects by index; must be filled before the controller is created, since that is
    // when their scene volumes are taken.
    std::vector<engine::Ref<engine::AudioSource>> m_audioSources;
    int m_uiButtonSourceIndex = 2;
    int m_itemPick = 3;
    int m_rabbitCarrot = 4;
    int m_wolfCatch = 5;

    static AudioController& Instance();

    // (Re)starts the source at index id. An index with no source there is a fault of the
    // scene's data: it is logged as an error and nothing plays.
    static void PlaySFX(int id);
    // Every source's volume becomes its scene volume × volume (0 silences without stopping).
    // Sources added to the list after the controller was created are left as they are.
    static void SetVolume(float volume);
    // The last volume given to SetVolume; 1 before any.
    static float Volume();
    // Indices of the sounds that other parts play.
    static int uiButton();
    static int itemPick();
    static int rabbitCarrot();
    static int wolfCatch();

  protected:
    void Awake() override;

  private:
    // Each source's volume as set in the scene, in list order; 0 for an empty entry.
    std::vector<float> m_initVolumes;
    float m_volume = 1.0F;
};
