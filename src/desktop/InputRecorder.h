#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/SystemLanguage.h"
#include "engine/Vector2.h"

// Writes down the input a run's frames see, as an input script that replays the run: the seed
// line, the day line when given, what the session started from (when given: the device's language
// and the saved entries), then each event at the time of the frame that saw it, then quit at the
// last frame's time. The front end notes events as they reach its input; each ticked frame then
// stamps what was noted since the one before. The clock adds up the frames' steps the way replaying
// does, so every event lands on the same frame again.
class InputRecorder final {
  public:
    explicit InputRecorder(std::uint32_t seed) : m_seed(seed) {}

    // What shapes the run as much as its input: the device's language (the texts' until the
    // player picks one) and the preference store's entries as the session starts (the language
    // picked, the privacy answer, keys, progress, settings).
    void StartsFrom(engine::SystemLanguage language, engine::PreferenceStore::ValueMap saved);
    // The day the run makes its daily level for, written after the seed line.
    void SetDay(std::int64_t day) { m_day = day; }

    // Drawable pixels per window pixel: positions are noted in window pixels, as scripts hold
    // them.
    void SetInputScale(engine::Vector2 scale) { m_inputScale = scale; }
    // Names as in input scripts; keys a script cannot name are left out, as they change nothing.
    void Key(const std::string& name, bool down);
    void KeyRepeat(const std::string& name);
    void PadButton(const std::string& name, bool down);
    // The stick's new position, dead zone applied, y up.
    void Stick(engine::Vector2 position);
    // In drawable pixels from the top-left corner.
    void Pointer(engine::Vector2 drawablePixels, bool down, bool move);
    void Back();
    void Focus(bool gained);

    // A frame playing step seconds has seen the events noted since the last one.
    void FrameSeen(float step);
    // The script so far, ended by quit at the last frame's time.
    std::string Script() const;
    // Writes Script() to file whole or not at all; false, with one line on stderr, when it
    // cannot. A script beyond what replays accept (size, length of play) is written with a
    // one-line warning.
    bool Write(const std::string& file) const;

  private:
    void Note(std::string event);
    // Times go out as milliseconds rounded down: never after the frame's own clock, and well
    // after the frame before it.
    static std::string Stamp(double time);

    std::string SavedLines() const;

    std::uint32_t m_seed;
    std::optional<std::int64_t> m_day;
    std::optional<engine::SystemLanguage> m_language;
    std::optional<engine::PreferenceStore::ValueMap> m_saved;
    engine::Vector2 m_inputScale{1.0F, 1.0F};
    double m_time = 0.0;
    // Events noted and not yet seen by a frame, without their time.
    std::vector<std::string> m_pending;
    bool m_lastIsMove = false;
    std::string m_lines;
};
