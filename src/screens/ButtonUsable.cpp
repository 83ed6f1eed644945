#include "screens/ButtonUsable.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "session/GameplaySession.h"

void ButtonUsable::Awake() {
    GameplaySession::OnStatModified.Add(this, &ButtonUsable::OnStatModified);
    // Inactive ones too: while this node wakes, its children are not yet active in the
    // hierarchy.
    m_button = GetNode().GetComponentInChildren<engine::Button>(true);
}

void ButtonUsable::Start() {
    Refresh();
}

void ButtonUsable::OnDestroy() {
    GameplaySession::OnStatModified.Remove(this, &ButtonUsable::OnStatModified);
}

void ButtonUsable::OnStatModified(StatsType type, std::int32_t /*amount*/) {
    if (type == m_type) {
        Refresh();
    }
}

void ButtonUsable::Refresh() {
    if (engine::Button* button = m_button.Get()) {
        button->SetInteractable(GameplaySession::GetStat(m_type) > 0);
    }
}
