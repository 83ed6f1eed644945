#include "screens/GlowAnimator.h"

#include <cmath>

#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"

void GlowAnimator::Awake() {
    m_initScale = GetNode().LocalScale();
}

void GlowAnimator::Update() {
    const engine::Time& time = GetEngine().GetTime();
    const float deltaTime = m_useTime ? time.DeltaTime() : UpdateManager::deltaTime;
    const float smoothDeltaTime =
        m_useTime ? time.SmoothDeltaTime() : UpdateManager::smoothDeltaTime;

    if (m_timer >= m_scaleFrequency) {
        m_timerSign = -1;
    } else if (m_timer <= 0.0F) {
        m_timerSign = 1;
    }
    m_timer += deltaTime * static_cast<float>(m_timerSign);

    engine::Node& node = GetNode();
    // Euler angles apply z first, so adding to z turns the node about its own forward axis.
    // Wrapped so that the angle keeps its precision however long the glow runs.
    engine::Vector3 euler = node.LocalEulerAngles();
    euler.z = std::fmod(euler.z + m_rotationSpeed * smoothDeltaTime, 360.0F);
    node.SetLocalEulerAngles(euler);

    // A zero period would divide by zero and turn the scale into NaN.
    const float phase = m_scaleFrequency != 0.0F ? m_timer / m_scaleFrequency : 0.0F;
    node.SetLocalScale(m_initScale * (1.0F + m_scaleAmplitude * m_scaleCurve.Evaluate(phase)));
}
