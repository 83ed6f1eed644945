/*
 * Synthesizes the game's sounds as float samples and hands them to engine::AssetLibrary as named
 * clips. The recipe table drives the work: an entry gives a name, a length, a peak level and a
 * fill function that mixes oscillators and filtered noise into a zeroed buffer. Synthesize sizes
 * that buffer, runs the fill, fades the ends and scales to the peak, so a fill function may mix at
 * whatever level suits it. The registering functions differ in where samples come from: fresh
 * synthesis, the cache, or nowhere, with just a length.
 */
#include "desktop/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/AssetCache.h"
#include "engine/AssetLibrary.h"

namespace {

constexpr float kRate = static_cast<float>(engine::AudioClip::kSampleRate);
constexpr float kTau = 2.0F * std::numbers::pi_v<float>;
constexpr int kRest = -1;
// Every clip ramps in and out over this long, so a cut never lands on a non-zero sample.
constexpr float kEdgeFade = 0.004F;

std::size_t SampleCount(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

float TimeOf(std::size_t sample) {
    return static_cast<float>(sample) / kRate;
}

// Note 69 is 440 Hz and twelve steps double the pitch, so note 57 gives 220 Hz.
float MidiToHz(int note) {
    return 440.0F * std::exp2(static_cast<float>(note - 69) / 12.0F);
}

// White noise in [-1, 1] from a xorshift generator: the same sounds on every run.
float NextNoise(std::uint32_t& state) {
    // The state must start non-zero: shifts and exclusive-ors of zero give zero for ever.
    state ^= state << 13U;
    state ^= state >> 17U;
    state ^= state << 5U;
    // The top 24 bits fit a float exactly. Divided by 2^23 they lie in [0, 2), so 0x800000 becomes
    // 1 and, after the subtraction, 0.
    return static_cast<float>(state >> 8U) / static_cast<float>(1U << 23U) - 1.0F;
}

// Coefficient of a one-pole low-pass filter with the given cut-off.
float LowPass(float hertz) {
    // Used as low += a * (input - low). For a positive cut-off the result lies between 0 and 1;
    // the higher the cut-off, the closer the filter follows its input.
    return 1.0F - std::exp(-kTau * hertz / kRate);
}

void FadeEdges(std::vector<float>& samples) {
    // Half the buffer is the limit, so the two ramps never overlap in a very short clip. The gain
    // starts at 0, which makes the first and the last sample exactly zero.
    const std::size_t fade = std::min(SampleCount(kEdgeFade), samples.size() / 2U);
    for (std::size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= gain;
        samples[samples.size() - 1U - i] *= gain;
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0F;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Silence would divide by zero. Otherwise quiet sounds are raised as well as loud ones
    // lowered: a loudest sample of 1.5 with a peak of 0.6 gives a gain of 0.4.
    if (loudest > 0.0F) {
        const float gain = peak / loudest;
        for (float& s : samples) {
            s *= gain;
        }
    }
}

void Button(std::vector<float>& s) {
    std::uint32_t seed = 0x1234567U;
    // The phase is summed sample by sample because the pitch glides from 1600 Hz towards 900 Hz.
    // Taking the sine of pitch times time would not follow a changing pitch.
    float phase = 0.0F;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // A quick downward blip with a breath of noise on its front: a soft tap, not a beep.
        phase += kTau * (900.0F + 700.0F * std::exp(-t / 0.01F)) / kRate;
        const float tone = std::sin(phase) * std::min(t / 0.001F, 1.0F) * std::exp(-t / 0.014F);
        const float tick = NextNoise(seed) * 0.3F * std::exp(-t / 0.003F);
        s[i] = tone + tick;
    }
}

void Item(std::vector<float>& s) {
    // C6 then G6: a rising fifth.
    for (const auto& [start, hertz, gain] :
         {std::tuple{0.0F, 1046.5F, 0.8F}, std::tuple{0.11F, 1568.0F, 1.0F}}) {
        for (std::size_t i = SampleCount(start); i < s.size(); ++i) {
            const float t = TimeOf(i) - start;
            const float env = std::min(t / 0.004F, 1.0F) * std::exp(-t / 0.12F);
            const float w = kTau * hertz * t;
            // Added, not assigned, because the second note sounds over the tail of the first. The
            // octave above dies away faster than the note itself, so each starts bright and turns
            // mellow.
            s[i] += gain * env *
                    (std::sin(w) + 0.35F * std::exp(-t / 0.05F) * std::sin(2.0F * w) +
                     0.1F * std::sin(3.0F * w));
        }
    }
}

void Carrot(std::vector<float>& s) {
    std::uint32_t seed = 0xC0FFEEU;
    // Several short crackles, each through its own filter, over a soft thump: a bite.
    for (const auto& [start, gain, cutoff] :
         {std::tuple{0.0F, 1.0F, 5200.0F}, std::tuple{0.045F, 0.8F, 3800.0F},
          std::tuple{0.095F, 0.9F, 4600.0F}, std::tuple{0.15F, 0.6F, 3300.0F},
          std::tuple{0.2F, 0.4F, 4000.0F}}) {
        const float a = LowPass(cutoff);
        float low = 0.0F;
        float previous = 0.0F;
        // A crackle lasts 40 ms, by which time its envelope has decayed to about 4%. The last one
        // ends at 0.24 s, inside the 0.26 s clip.
        const std::size_t end = std::min(s.size(), SampleCount(start + 0.04F));
        for (std::size_t i = SampleCount(start); i < end; ++i) {
            const float t = TimeOf(i) - start;
            low += a * (NextNoise(seed) - low);
            // Differencing the filtered noise takes out its rumble and leaves the crackle.
            const float crackle = (low - previous) * 3.0F;
            previous = low;
            s[i] += gain * crackle * std::min(t / 0.0005F, 1.0F) * std::exp(-t / 0.012F);
        }
    }
    float phase = 0.0F;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        phase += kTau * (160.0F - 60.0F * std::min(t / 0.05F, 1.0F)) / kRate;
        s[i] += 0.45F * std::sin(phase) * std::min(t / 0.002F, 1.0F) * std::exp(-t / 0.03F);
    }
}

// Shared with the recipe table, so that the growl's glide and closing fade end where the clip
// does.
constexpr float kGrowlSeconds = 0.48F;

void WolfCatch(std::vector<float>& s) {
    constexpr float kLength = kGrowlSeconds;
    std::uint32_t seed = 0xB16B00B5U;
    float cycle = 0.0F;
    float low = 0.0F;
    float breath = 0.0F;
    const float tone = LowPass(1100.0F);
    const float air = LowPass(700.0F);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // An exponential glide falls by equal musical intervals in equal times: 180 Hz at the
        // start, about 112 Hz halfway and 70 Hz at the end.
        const float hertz = 180.0F * std::pow(70.0F / 180.0F, t / kLength);
        cycle += hertz / kRate;
        cycle -= std::floor(cycle);
        const float saw = 2.0F * cycle - 1.0F;
        const float sub = std::sin(kTau * cycle * 0.5F);
        // The flutter is what makes a low tone into a growl.
        const float flutter = 0.65F + 0.35F * std::sin(kTau * 31.0F * t);
        breath += air * (NextNoise(seed) - breath);
        const float raw = (0.7F * saw + 0.5F * sub) * flutter + 0.8F * breath;
        low += tone * (raw - low);
        const float env = std::min(t / 0.02F, 1.0F) * std::clamp((kLength - t) / 0.14F, 0.0F, 1.0F);
        s[i] = low * env;
    }
}

// Adds a soft plucked note. It is cut short with a brief release where the buffer would end, so
// the last samples of a loop stay silent and the loop joins itself without a click.
void Pluck(std::vector<float>& s, float start, float length, int note, float gain, float decay,
           float bright) {
    if (note == kRest) {
        return;
    }
    const float guard = 0.01F;
    // The last bass note of the menu tune starts at 8.75 s and asks for 1.25 s in a 10 s buffer;
    // the limit of 9.99 s trims it to 1.24 s. A note starting past the limit is dropped.
    const float last = TimeOf(s.size()) - guard;
    length = std::min(length, last - start);
    if (length <= 0.0F) {
        return;
    }
    const float hertz = MidiToHz(note);
    constexpr float kRelease = 0.03F;
    const std::size_t end = std::min(s.size(), SampleCount(start + length));
    for (std::size_t i = SampleCount(start); i < end; ++i) {
        const float t = TimeOf(i) - start;
        // The release is measured back from the trimmed length, so the envelope reaches zero at
        // the end wherever the note was cut.
        const float env = std::min(t / 0.008F, 1.0F) * std::exp(-t / decay) *
                          std::clamp((length - t) / kRelease, 0.0F, 1.0F);
        const float w = kTau * hertz * t;
        s[i] += gain * env *
                (std::sin(w) + bright * std::exp(-t / 0.12F) * std::sin(2.0F * w) +
                 0.06F * std::sin(3.0F * w));
    }
}

// One note per eighth in `melody` (kRest for silence); a note rings until the next one, at most
// `maxSlots` eighths.
void Sequence(std::vector<float>& s, const std::vector<int>& melody, float eighth, float gain,
              float decay, float bright, std::size_t maxSlots) {
    for (std::size_t i = 0; i < melody.size(); ++i) {
        std::size_t slots = 1;
        // Rests after a note lengthen it. The menu melody ends with 72 and three rests; with
        // maxSlots 3 the note takes three slots and the last rest stays silent. Rests themselves
        // reach Pluck, which ignores them.
        while (slots < maxSlots && i + slots < melody.size() && melody[i + slots] == kRest) {
            ++slots;
        }
        Pluck(s, static_cast<float>(i) * eighth, static_cast<float>(slots) * eighth, melody[i],
              gain, decay, bright);
    }
}

// Both tunes are 32 eighths long: four bars of 4/4.
constexpr std::size_t kSlots = 32;
// An eighth is half a beat: at 96 beats a minute 0.3125 s, so 32 of them last 10 s.
constexpr float kMenuEighth = 60.0F / 96.0F / 2.0F;
constexpr float kPlayEighth = 60.0F / 120.0F / 2.0F;

void MusicMenu(std::vector<float>& s) {
    constexpr float kEighth = kMenuEighth;
    const int r = kRest;
    // C major pentatonic over C, A minor, F, G.
    const std::vector<int> melody = {76, r, 79, r,  81, 79, 76, r, 84, r, 81, r, 79, r, 76, r,
                                     74, r, 76, 79, 81, r,  79, r, 76, r, 74, r, 72, r, r,  r};
    const std::vector<int> bass = {48, r, r, r, 55, r, r, r, 45, r, r, r, 52, r, r, r,
                                   41, r, r, r, 48, r, r, r, 43, r, r, r, 50, r, r, r};
    Sequence(s, melody, kEighth, 0.5F, 0.35F, 0.25F, 3);
    Sequence(s, bass, kEighth, 0.45F, 0.5F, 0.1F, 4);
}

void MusicPlay(std::vector<float>& s) {
    constexpr float kEighth = kPlayEighth;
    const int r = kRest;
    // G major pentatonic over G, E minor, C, D.
    const std::vector<int> melody = {67, 71, 74, 71, 76, 74, 71, r, 69, r, 71, 74, 76, r, 74, r,
                                     76, 79, 76, 74, 71, r,  69, r, 71, r, 69, r,  67, r, r,  r};
    const std::vector<int> bass = {43, r, 50, r, 43, r, 50, r, 40, r, 47, r, 40, r, 47, r,
                                   48, r, 55, r, 48, r, 55, r, 50, r, 57, r, 50, r, 57, r};
    Sequence(s, melody, kEighth, 0.5F, 0.22F, 0.3F, 2);
    Sequence(s, bass, kEighth, 0.4F, 0.25F, 0.15F, 2);
    // A faint shaker on the off-beats keeps play moving without getting in the way.
    std::uint32_t seed = 0x5EED5U;
    const float a = LowPass(6000.0F);
    // The last stroke starts at 7.75 s and stops 50 ms later, so nothing hangs over the loop
    // point.
    for (std::size_t slot = 1; slot < kSlots; slot += 2) {
        float low = 0.0F;
        float previous = 0.0F;
        const float start = static_cast<float>(slot) * kEighth;
        const std::size_t end = std::min(s.size(), SampleCount(start + 0.05F));
        for (std::size_t i = SampleCount(start); i < end; ++i) {
            const float t = TimeOf(i) - start;
            low += a * (NextNoise(seed) - low);
            const float hiss = low - previous;
            previous = low;
            s[i] += 0.25F * hiss * std::min(t / 0.002F, 1.0F) * std::exp(-t / 0.012F);
        }
    }
}

struct Recipe {
    const char* name;
    float seconds;
    // Loudest sample after normalizing, at most SoundLibrary::kPeak.
    float peak;
    // Gets a zeroed buffer of the final length and must not resize it: the cache request and the
    // silent clips take their length from `seconds` instead.
    void (*fill)(std::vector<float>&);
};

constexpr float kTuneSlots = static_cast<float>(kSlots);

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"button", 0.08F, 0.45F, &Button},
        {"item", 0.45F, 0.6F, &Item},
        {"carrot", 0.26F, 0.7F, &Carrot},
        {"wolf_catch", kGrowlSeconds, 0.75F, &WolfCatch},
        {"music_menu", kMenuEighth * kTuneSlots, 0.3F, &MusicMenu},
        {"music_play", kPlayEighth * kTuneSlots, 0.3F, &MusicPlay},
    };
    return recipes;
}

std::vector<float> Synthesize(const Recipe& recipe) {
    std::vector<float> samples(SampleCount(recipe.seconds));
    recipe.fill(samples);
    // Fading comes first because it may lower the loudest sample; the scaling that follows still
    // reaches the peak, and the zero ends stay zero.
    FadeEdges(samples);
    Normalize(samples, std::min(recipe.peak, SoundLibrary::kPeak));
    return samples;
}

engine::AudioClip Clip(const Recipe& recipe, std::vector<float> samples) {
    engine::AudioClip clip;
    clip.name = recipe.name;
    clip.samples = std::move(samples);
    clip.sampleRate = engine::AudioClip::kSampleRate;
    return clip;
}

void Register(engine::AudioClip clip) {
    // The name is copied out first, since the clip that holds it is moved in the same call.
    std::string name = clip.name;
    engine::AssetLibrary::AddClip(std::move(name), std::move(clip));
}

}  // namespace

std::vector<engine::AudioClip> SoundLibrary::SynthesizeAll() {
    std::vector<engine::AudioClip> clips;
    for (const Recipe& recipe : Recipes()) {
        clips.push_back(Clip(recipe, Synthesize(recipe)));
    }
    return clips;
}

void SoundLibrary::RegisterAll() {
    for (engine::AudioClip& clip : SynthesizeAll()) {
        Register(std::move(clip));
    }
}

void SoundLibrary::RegisterAll(AssetCache& cache) {
    for (const Recipe& recipe : Recipes()) {
        // The same rounding as in Synthesize, so the count asked for equals the number of samples
        // made.
        const auto count = static_cast<std::uint32_t>(SampleCount(recipe.seconds));
        Register(
            Clip(recipe, cache.Samples(recipe.name, count, [&] { return Synthesize(recipe); })));
    }
}

void SoundLibrary::RegisterSilent() {
    for (const Recipe& recipe : Recipes()) {
        engine::AudioClip clip = Clip(recipe, {});
        clip.silentLength = SampleCount(recipe.seconds);
        Register(std::move(clip));
    }
}
