#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class GameController;

// A line about the daily level for the scene's DailySource's day: "daily_preparing" while the
// game controller prepares it, otherwise the streak of days won in a row and the day's best
// win. With m_afterDailyOnly (the won panel, which shows the win and the best itself) only the
// streak, and only after a daily level; elsewhere (the Daily button) always.
class DailyStatus final : public engine::Component {
  public:
    // Scene settings
    engine::Ref<engine::Text> m_text;
    engine::Ref<GameController> m_game;
    bool m_afterDailyOnly = false;

    // The line as it stands now; empty when there is nothing to say.
    std::string Line() const;

  protected:
    void OnEnable() override;
    // Only a change of the preparing state, or a source placed after the line, changes it while
    // it shows.
    void Update() override;

  private:
    void Refresh();

    bool m_preparing = false;
    bool m_sourced = false;
};
