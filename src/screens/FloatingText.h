#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace engine {
class Text;
}  // namespace engine

// A short line that rises from its place and fades within m_duration seconds of engine time:
// the head-up display's "+3 s" beside the clock when seconds land on it. One per scene; a new
// line takes the place of one still showing. The text stays hidden between lines.
class FloatingText final : public engine::Component {
  public:
    FloatingText() = default;
    FloatingText(const FloatingText&) = delete;
    FloatingText& operator=(const FloatingText&) = delete;

    // Scene settings
    // The line; its node is shown only while it floats. Its anchored position is where it
    // starts, taken when the component is created.
    engine::Ref<engine::Text> m_text;
    // Layout units it rises by.
    float m_rise = 40.0F;
    float m_duration = 0.45F;

    // Floats text on the scene's FloatingText; nothing when there is none or it is inactive.
    static void Show(const std::string& text);
    // Floats the translated "+<seconds> s".
    static void ShowSecondsGained(std::int32_t seconds);

    void Float(const std::string& text);
    bool Floating() const { return IsRoutineRunning(kFloat); }

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    static constexpr const char* kFloat = "Float";

    engine::Routine Rise();
    void Hide();

    engine::Vector2 m_start;
};
