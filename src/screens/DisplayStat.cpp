#include "screens/DisplayStat.h"

#include <string>

#include "engine/Node.h"
#include "engine/Text.h"
#include "session/GameplaySession.h"

void DisplayStat::Awake() {
    // Inactive ones too: while this node wakes, its children are not yet active in the
    // hierarchy.
    m_text = GetNode().GetComponentInChildren<engine::Text>(true);
    GameplaySession::OnStatModified.Add(this, &DisplayStat::OnStatModified);
    ShowCount();
}

void DisplayStat::OnDestroy() {
    // The session's event is class-wide and outlives any one display.
    GameplaySession::OnStatModified.Remove(this, &DisplayStat::OnStatModified);
}

void DisplayStat::OnStatModified(StatsType type, std::int32_t /*amount*/) {
    if (type == m_type) {
        ShowCount();
    }
}

void DisplayStat::ShowCount() {
    if (engine::Text* text = m_text.Get()) {
        text->text = std::to_string(GameplaySession::GetStat(m_type));
    }
}
