/*
 * Builds the daily level's status line and keeps a text component up to date with it. Line works
 * the text out afresh from the game controller, the DailySource and the saved records. Update
 * compares two remembered flags with the present state and calls Refresh only when one differs.
 */
#include "flow/DailyStatus.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "common/MeadowdashUtils.h"
#include "common/TextLookup.h"
#include "engine/SceneInstance.h"
#include "engine/Text.h"
#include "flow/DailySource.h"
#include "flow/GameController.h"
#include "services/DailyRecords.h"

namespace {

std::string Filled(const char* key, const std::string& first, const std::string& second = {}) {
    const std::string text = MeadowdashUtils::ReplaceAll(TextLookup::Get(key), "<string0>", first);
    return MeadowdashUtils::ReplaceAll(text, "<string1>", second);
}

// Seconds as the clock shows them, to a tenth.
std::string Seconds(float seconds) {
    // Rounding to whole tenths first lets the carry reach the seconds: 9.96 gives 100 tenths and
    // "10.0", 12.34 gives 123 and "12.3".
    const long tenths = std::lround(static_cast<double>(seconds) * 10.0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string DailyStatus::Line() const {
    const GameController* game = m_game.Get();
    // Tested before m_afterDailyOnly, so the preparing text shows with either setting.
    if (game != nullptr && game->IsPreparingDaily()) {
        return TextLookup::Get("daily_preparing");
    }
    const bool afterDaily = game != nullptr && game->PlayingDaily() != nullptr;
    if (m_afterDailyOnly && !afterDaily) {
        return {};
    }
    const auto* source = engine::SceneInstance<DailySource>::Find();
    if (source == nullptr) {
        return {};
    }
    const std::int64_t today = source->Today();
    std::string line =
        Filled("daily_streak",
               std::to_string(DailyRecords::DaysShown(DailyRecords::SavedStreak(), today)));
    // The won panel shows the win and the best itself.
    if (m_afterDailyOnly) {
        return line;
    }
    // Without a win recorded for today the line ends after the streak.
    if (const std::optional<DailyRecords::Best> best = DailyRecords::BestOf(today)) {
        line +=
            "   " + Filled("daily_best", Seconds(best->secondsLeft), std::to_string(best->stars));
    }
    return line;
}

void DailyStatus::OnEnable() {
    // Records may have changed while the line was hidden, and Update does not watch them.
    Refresh();
}

void DailyStatus::Update() {
    const GameController* game = m_game.Get();
    const bool preparing = game != nullptr && game->IsPreparingDaily();
    const bool sourced = engine::SceneInstance<DailySource>::Find() != nullptr;
    if (preparing != m_preparing || sourced != m_sourced) {
        Refresh();
    }
}

void DailyStatus::Refresh() {
    const GameController* game = m_game.Get();
    // Both flags are stored even when there is no text to fill; otherwise Update would see a
    // difference and refresh every frame.
    m_preparing = game != nullptr && game->IsPreparingDaily();
    m_sourced = engine::SceneInstance<DailySource>::Find() != nullptr;
    if (engine::Text* text = m_text.Get()) {
        text->text = Line();
    }
}
