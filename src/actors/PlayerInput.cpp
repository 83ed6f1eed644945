/*
 * Filters the stick through the dead zone on each update and raises the remaining direction
 * through OnInput.
 */
#include "actors/PlayerInput.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"

void PlayerInput::Update() {
    const engine::Input& input = GetEngine().GetInput();
    m_position = {input.GetAxis(engine::Input::kHorizontal),
                  input.GetAxis(engine::Input::kVertical)};
    if (m_position.Length() < InputDeadzone) {
        return;
    }
    engine::Vector2 direction = m_position;
    // With the default zone, (0.8, 0.05) becomes (0.8, 0) and is raised as (1, 0).
    if (std::fabs(direction.x) < InputDeadzone) {
        direction.x = 0.0F;
    }
    if (std::fabs(direction.y) < InputDeadzone) {
        direction.y = 0.0F;
    }
    OnInput.Raise(direction.Normalized());
}
