#include "screens/ScreenFade.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"

void ScreenFade::Awake() {
    if (engine::Image* veil = m_veil.Get()) {
        veil->raycastTarget = false;
    }
    SetAlpha(0.0F);
}

void ScreenFade::OnDisable() {
    SetAlpha(0.0F);
}

void ScreenFade::Play() {
    if (!GetNode().ActiveInHierarchy()) {
        return;
    }
    StopRoutine(kFade);
    StartRoutine(kFade, Fade());
}

engine::Routine ScreenFade::Fade() {
    float timer = 0.0F;
    while (timer < m_duration) {
        const float left = 1.0F - timer / m_duration;
        // Eased out: most of the veil is gone within the first half.
        SetAlpha(m_fromAlpha * left * left);
        co_await engine::NextFrame{};
        timer += GetEngine().GetTime().DeltaTime();
    }
    SetAlpha(0.0F);
}

void ScreenFade::SetAlpha(float alpha) {
    if (engine::Image* veil = m_veil.Get()) {
        veil->color = m_color.WithAlpha(alpha);
        // A veil at nothing is not drawn at all.
        veil->SetEnabled(alpha > 0.0F);
    }
}
