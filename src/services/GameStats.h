#pragma once

#include <optional>
#include <string_view>

#include "services/LevelRecord.h"

// The player's lifetime totals, gold-carrot balance and progress, kept through SaveManager. A
// value that was never written reads as 0 and is saved as 0 by that first read; a stored value
// below 0 reads as 0. Setters store the value as given: adding to a total is the caller's work.
// Pack and level ids are 0-based.
class GameStats final {
  public:
    GameStats() = delete;

    static int CarrotsGold();
    static void SetCarrotsGold(int value);
    static int CarrotsTotal();
    static void SetCarrotsTotal(int value);
    static int MeatTotal();
    static void SetMeatTotal(int value);
    static int TreasuresTotal();
    static void SetTreasuresTotal(int value);
    static int LastPackUnlocked();
    static void SetLastPackUnlocked(int value);
    static int LastPackPlayed();
    static void SetLastPackPlayed(int value);

    // One key per pack: the pack's decimal id follows the key text directly.
    static int GetLastLevelUnlocked(int pack);
    static void SetLastLevelUnlocked(int pack, int value);
    static int GetLastLevelPlayed(int packID);
    static void SetLastLevelPlayed(int packID, int value);

    // Each level's best win, under three keys of its own: the key text, then the pack's and the
    // level's decimal ids joined by '_' (pack 1, level 12: the text followed by "1_12").
    // None when the level was never won. A record that is partly missing, or whose numbers lie
    // outside LevelRecord::IsValid (a damaged or hand-edited store), is none too, with one
    // warning per level and run. Reading creates no key.
    static std::optional<LevelRecord> GetLevelRecord(int pack, int level);
    static void SetLevelRecord(int pack, int level, const LevelRecord& record);
    // Keeps win as the level's record when it beats the stored one (LevelRecord::Beats) or no
    // sound one is stored, and true then: a new best. The stored stars never go down, and go up
    // whenever win earned more.
    static bool RecordWin(int pack, int level, const LevelRecord& win);
    // Forgets the records of every pack and level.
    static void ClearLevelRecords();

  private:
    // Saved data depends on these texts.
    static constexpr std::string_view CARROTS_TOTAL_KEY = "#@$X2XZZAA";
    static constexpr std::string_view CARROTS_GOLD_TOTAL_KEY = "#@$X2X@@Z@ZAA";
    static constexpr std::string_view MEAT_TOTAL_KEY = "#@$X2542zzz@ZAA";
    static constexpr std::string_view TOTAL_TREASURES_KEY = "#@$X2XZZAllfffaaawA";
    static constexpr std::string_view PACK_UNLOCKED_KEY = "6222zxcaFFFZXC@@#$!@AD";
    static constexpr std::string_view LEVEL_UNLOCKED_KEY = "65zzxcaFFFZXC@@#$!@AD";
    static constexpr std::string_view LAST_PACK_PLAYED = "89asczzzzzzzxX";
    static constexpr std::string_view LAST_LEVEL_PLAYED = "sf6fx85SSSXX";
    // No key of the game begins with one of these, so a reset may clear them by their start.
    static constexpr std::string_view RECORD_SECONDS_KEY = "!r3C#xZbst5ecQ";
    static constexpr std::string_view RECORD_SHARE_KEY = "!r3C#xZbstSHrQ";
    static constexpr std::string_view RECORD_STARS_KEY = "!r3C#xZ5tarZQ";
};
