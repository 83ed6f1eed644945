#pragma once

#include <string_view>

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
};
