#include "screens/LifeBar.h"

#include "common/ProgressBar.h"
#include "engine/Node.h"
#include "session/GameplaySession.h"

void LifeBar::OnEnable() {
    // Inactive ones too: while this node wakes, its children are not yet active in the
    // hierarchy.
    m_progressBar = GetNode().GetComponentInChildren<ProgressBar>(true);
    GameplaySession::OnStatModified.Add(this, &LifeBar::OnStatModified);
}

void LifeBar::OnDisable() {
    // Also the way out when the bar is destroyed: the engine disables before it destroys.
    GameplaySession::OnStatModified.Remove(this, &LifeBar::OnStatModified);
}

void LifeBar::OnStatModified(StatsType type, std::int32_t /*amount*/) {
    if (type != StatsType::Seconds) {
        return;
    }
    if (ProgressBar* bar = m_progressBar.Get()) {
        bar->SetStatus(GameplaySession::SecondsLeft() / GameplaySession::TotalSeconds());
    }
}
