/*
 * Set and ShowRecord write the button's state for its level, UnlockAnimation runs a routine over
 * several frames, and Update swings the scale once StartPulsing has been called. The routine and
 * the pulse each set the node's local scale outright, from a base taken when they start.
 * References to other nodes are checked before use, so a button without some of its parts still
 * works.
 */
#include "screens/ButtonLevelSelect.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screens/StarRow.h"
#include "services/TranslatedTextDynamic.h"

namespace {

constexpr const char* kUnlockRoutine = "Unlock";

// Keeps the colour an image had at the start, so that each frame fades from the same opacity and
// not from one already reduced.
struct FadingImage {
    engine::Ref<engine::Image> image;
    engine::Color color;
};

}  // namespace

void ButtonLevelSelect::Set(int levelID, bool locked, ClickCallback onClick) {
    if (engine::Text* text = m_levelText.Get()) {
        text->text = std::to_string(levelID + 1);
    }
    m_levelID = levelID;
    if (engine::Node* lock = m_lockedImage.Get()) {
        lock->SetActive(locked);
    }
    engine::Button* button = GetNode().GetComponentInChildren<engine::Button>(true);
    if (button == nullptr) {
        engine::Log::Warning("ButtonLevelSelect has no button to press");
        return;
    }
    button->SetInteractable(!locked);
    if (locked) {
        return;
    }
    // Cleared first, so that a second Set leaves one listener and a press is not reported twice.
    button->onClick.Clear();
    button->onClick.Add(
        [self = engine::Ref<ButtonLevelSelect>(this), onClick = std::move(onClick)] {
            // The id is read at the press, not captured, so the map gets the one from the latest
            // Set; a press after the component is gone does nothing.
            if (self && onClick) {
                onClick(self->m_levelID);
            }
        });
}

void ButtonLevelSelect::ShowRecord(const std::optional<LevelRecord>& record, bool locked) {
    if (StarRow* row = m_starRow.Get()) {
        row->GetNode().SetActive(!locked);
        row->Show(record ? record->stars : 0);
    }
    if (Localization::TranslatedTextDynamic* time = m_bestTime.Get()) {
        time->GetNode().SetActive(record.has_value() && !locked);
        if (record) {
            time->valuesToReplaceWith = {record->WholeSeconds(), record->Tenths()};
        }
    }
}

void ButtonLevelSelect::UnlockAnimation(float duration) {
    // Two routines at once would both write the scale and the lock's colours.
    StopRoutine(kUnlockRoutine);
    StartRoutine(kUnlockRoutine, Unlock(duration));
}

// The current scale becomes the centre of the swing, so give the node its resting scale first.
void ButtonLevelSelect::StartPulsing() {
    m_pulsing = true;
    m_StartScale = GetNode().LocalScale();
}

void ButtonLevelSelect::Update() {
    if (!m_pulsing) {
        return;
    }
    m_pulseCounter += GetEngine().GetTime().SmoothDeltaTime() * m_Frequency;
    // At the default settings a scale of 1 swings between 0.9 and 1.1, and one full swing takes 2
    // * pi / 1.5, about 4.2 seconds. The sine starts at 0, so the pulse begins without a jump.
    const float swing = std::sin(m_pulseCounter) * m_Amplitude;
    GetNode().SetLocalScale(m_StartScale + engine::Vector3(swing, swing, swing));
}

engine::Routine ButtonLevelSelect::Unlock(float duration) {
    std::vector<FadingImage> images;
    if (engine::Node* lock = m_lockedImage.Get()) {
        lock->SetActive(true);
        for (engine::Image* image : lock->GetComponentsInChildren<engine::Image>(true)) {
            images.push_back({image, image->color});
        }
    }
    engine::Node& node = GetNode();
    const float startScale = node.LocalScale().x;
    float timer = 0.0F;
    // A duration of 0 or less skips the loop, and with it the division by duration, and the lock
    // is hidden at once.
    while (timer < duration) {
        timer += GetEngine().GetTime().DeltaTime();
        const float fraction = engine::Mathf::Clamp01(timer / duration);
        for (const FadingImage& fading : images) {
            if (engine::Image* image = fading.image.Get()) {
                image->color =
                    fading.color.WithAlpha(engine::Mathf::Lerp(fading.color.a, 0.0F, fraction));
            }
        }
        // From a start scale of 1 and with m_animationScale at 2, a curve value of 0.25 gives 1.5.
        // The last scale stays, so the button returns to its start scale only if the curve ends at
        // 0.
        const float scale = startScale + m_animationScale * m_animationCurve.Evaluate(fraction);
        node.SetLocalScale({scale, scale, scale});
        co_await engine::NextFrame{};
    }
    // Fetched again, because the node may have gone while the routine waited between frames.
    if (engine::Node* lock = m_lockedImage.Get()) {
        lock->SetActive(false);
    }
}
