/*
 * Floats one reused text node per request: the static calls find the scene's instance, Float sets
 * the line and restarts the Rise routine, and Rise moves and fades the text frame by frame. Every
 * run ends in Hide, which restores the rest state that Awake recorded in m_start.
 */
#include "screens/FloatingText.h"

#include "common/TextLookup.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SceneInstance.h"
#include "engine/Text.h"

namespace {

constexpr const char* kSecondsGainedKey = "label_seconds_gained";
constexpr std::string_view kPlaceholder = "<string0>";

}  // namespace

void FloatingText::Show(const std::string& text) {
    if (FloatingText* floating = engine::SceneInstance<FloatingText>::Find();
        floating != nullptr && floating->GetNode().ActiveInHierarchy()) {
        floating->Float(text);
    }
}

void FloatingText::ShowSecondsGained(std::int32_t seconds) {
    std::string text = TextLookup::Get(kSecondsGainedKey);
    const std::size_t at = text.find(kPlaceholder);
    // A translation without the placeholder is shown unchanged; otherwise the first placeholder
    // gives way to the number.
    if (at != std::string::npos) {
        text.replace(at, kPlaceholder.size(), std::to_string(seconds));
    }
    Show(text);
}

void FloatingText::Awake() {
    if (engine::Text* text = m_text.Get()) {
        // Read before Hide, which moves the text to m_start.
        m_start = text->GetRectTransform().AnchoredPosition();
    }
    Hide();
}

void FloatingText::OnDisable() {
    Hide();
}

void FloatingText::Float(const std::string& line) {
    engine::Text* text = m_text.Get();
    if (text == nullptr || !GetNode().ActiveInHierarchy()) {
        return;
    }
    text->text = line;
    text->GetNode().SetActive(true);
    // An older Rise left running would hide the new line when its own time ran out.
    StopRoutine(kFloat);
    StartRoutine(kFloat, Rise());
}

// With a duration of zero the loop is skipped, so nothing is divided by it. At t = 0.5 eased is
// 0.75, so a rise of 40 has covered 30 units; at t = 0.75 alpha is 0.5.
engine::Routine FloatingText::Rise() {
    float timer = 0.0F;
    while (timer < m_duration) {
        if (engine::Text* text = m_text.Get()) {
            const float t = timer / m_duration;
            // Quick at first, then slowing; the second half fades it out.
            const float eased = 1.0F - (1.0F - t) * (1.0F - t);
            text->GetRectTransform().SetAnchoredPosition(m_start +
                                                         engine::Vector2{0.0F, m_rise * eased});
            const float alpha = t < 0.5F ? 1.0F : 2.0F * (1.0F - t);
            text->color = text->color.WithAlpha(alpha);
        }
        co_await engine::NextFrame{};
        timer += GetEngine().GetTime().DeltaTime();
    }
    Hide();
}

void FloatingText::Hide() {
    if (engine::Text* text = m_text.Get()) {
        text->GetRectTransform().SetAnchoredPosition(m_start);
        text->color = text->color.WithAlpha(1.0F);
        text->GetNode().SetActive(false);
    }
}
