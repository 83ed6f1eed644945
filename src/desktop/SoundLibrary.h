#pragma once

#include <vector>

#include "engine/AudioClip.h"

class AssetCache;

// The game's sounds, synthesized at start-up from sine, square, saw and noise voices with simple
// envelopes, and handed to engine::AssetLibrary under fixed names:
//   "button"      a soft click (under 0.1 s)
//   "item"        a rising two-note chime
//   "carrot"      a crunchy burst
//   "wolf_catch"  a low descending growl
//   "music_menu"  a quiet, gentle tune for the menus (about 10 s), loops seamlessly
//   "music_play"  a quiet, livelier tune for play (8 s), loops seamlessly
// Effects last at most kMaxEffectSeconds. Every clip is mono at engine::AudioClip::kSampleRate,
// peaks at no more than kPeak, and fades in from and out to silence, so neither starting,
// stopping nor looping clicks.
class SoundLibrary final {
  public:
    SoundLibrary() = delete;

    static constexpr float kPeak = 0.8F;
    static constexpr float kMaxEffectSeconds = 0.5F;

    // Every clip synthesized afresh, named, effects first and then the two tunes.
    static std::vector<engine::AudioClip> SynthesizeAll();
    // Synthesizes every clip and adds it to engine::AssetLibrary under its name, replacing any
    // clip already there.
    static void RegisterAll();
    // The same clips through the cache: read back when it holds them, else synthesized and
    // kept for the cache's next Save, which is the caller's to make.
    static void RegisterAll(AssetCache& cache);
    // The same names and lengths without samples, for a run that makes no sound: the game
    // times its clips as usual and nothing is synthesized.
    static void RegisterSilent();
};
