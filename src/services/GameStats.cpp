/*
 * Reads and writes the player's totals, progress and level records under SaveManager keys. Plain
 * counts go through LoadCount, which never returns less than 0, while per-pack and per-level
 * values first get their key from PackKey or LevelKey. A level record is spread over three keys
 * and is accepted only as a whole. RecordWin builds on that: it reads the record, merges the win
 * into it and writes only when something changed.
 */
#include "services/GameStats.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/Log.h"
#include "services/SaveManager.h"

namespace {

std::string PackKey(std::string_view key, int pack) {
    return std::string(key) + std::to_string(pack);
}

// Every value here counts from 0: a store damaged or edited by hand may hold less, which would
// lock even the first pack or level, or show a debt of gold carrots. The stored value is left as
// it is; the next write replaces it.
int LoadCount(std::string_view key) {
    return std::max(0, SaveManager::LoadInt(key));
}

// The underscore keeps levels apart: pack 1, level 12 ends in 1_12 and pack 11, level 2 in 11_2,
// where both would otherwise end in 112.
std::string LevelKey(std::string_view key, int pack, int level) {
    return PackKey(key, pack) + "_" + std::to_string(level);
}

// Once per level and run: the map reads every record at each showing.
void WarnDamagedRecord(const std::string& levelKey) {
    static std::set<std::string> warned;
    // The insert succeeds only the first time a key is seen, and the set lasts until the program
    // ends.
    if (warned.insert(levelKey).second) {
        engine::Log::Warning("Saved level record is damaged, so it is ignored: " + levelKey);
    }
}

}  // namespace

int GameStats::CarrotsGold() {
    return LoadCount(CARROTS_GOLD_TOTAL_KEY);
}

void GameStats::SetCarrotsGold(int value) {
    SaveManager::SaveInt(CARROTS_GOLD_TOTAL_KEY, value);
}

int GameStats::CarrotsTotal() {
    return LoadCount(CARROTS_TOTAL_KEY);
}

void GameStats::SetCarrotsTotal(int value) {
    SaveManager::SaveInt(CARROTS_TOTAL_KEY, value);
}

int GameStats::MeatTotal() {
    return LoadCount(MEAT_TOTAL_KEY);
}

void GameStats::SetMeatTotal(int value) {
    SaveManager::SaveInt(MEAT_TOTAL_KEY, value);
}

int GameStats::TreasuresTotal() {
    return LoadCount(TOTAL_TREASURES_KEY);
}

void GameStats::SetTreasuresTotal(int value) {
    SaveManager::SaveInt(TOTAL_TREASURES_KEY, value);
}

int GameStats::LastPackUnlocked() {
    return LoadCount(PACK_UNLOCKED_KEY);
}

void GameStats::SetLastPackUnlocked(int value) {
    SaveManager::SaveInt(PACK_UNLOCKED_KEY, value);
}

int GameStats::LastPackPlayed() {
    return LoadCount(LAST_PACK_PLAYED);
}

void GameStats::SetLastPackPlayed(int value) {
    SaveManager::SaveInt(LAST_PACK_PLAYED, value);
}

int GameStats::GetLastLevelUnlocked(int pack) {
    return LoadCount(PackKey(LEVEL_UNLOCKED_KEY, pack));
}

void GameStats::SetLastLevelUnlocked(int pack, int value) {
    SaveManager::SaveInt(PackKey(LEVEL_UNLOCKED_KEY, pack), value);
}

int GameStats::GetLastLevelPlayed(int packID) {
    return LoadCount(PackKey(LAST_LEVEL_PLAYED, packID));
}

void GameStats::SetLastLevelPlayed(int packID, int value) {
    SaveManager::SaveInt(PackKey(LAST_LEVEL_PLAYED, packID), value);
}

std::optional<LevelRecord> GameStats::GetLevelRecord(int pack, int level) {
    const std::string secondsKey = LevelKey(RECORD_SECONDS_KEY, pack, level);
    const std::string shareKey = LevelKey(RECORD_SHARE_KEY, pack, level);
    const std::string starsKey = LevelKey(RECORD_STARS_KEY, pack, level);
    const int present = static_cast<int>(SaveManager::HasKey(secondsKey)) +
                        static_cast<int>(SaveManager::HasKey(shareKey)) +
                        static_cast<int>(SaveManager::HasKey(starsKey));
    if (present == 0) {
        return std::nullopt;
    }
    // Checked before any load, which would fill a missing key with 0 and make the record whole.
    if (present != 3) {
        // An empty key text leaves just the ids, such as 1_12, so the warning names the level and
        // all its faults share one entry.
        WarnDamagedRecord(LevelKey("", pack, level));
        return std::nullopt;
    }
    const LevelRecord record{SaveManager::LoadFloat(secondsKey), SaveManager::LoadFloat(shareKey),
                             SaveManager::LoadInt(starsKey)};
    // The bad numbers stay in the store, but RecordWin sees no record here and so overwrites them
    // with the next win.
    if (!record.IsValid()) {
        WarnDamagedRecord(LevelKey("", pack, level));
        return std::nullopt;
    }
    return record;
}

void GameStats::SetLevelRecord(int pack, int level, const LevelRecord& record) {
    // These three writes belong together: GetLevelRecord turns down a level that has only one or
    // two of the keys.
    SaveManager::SaveFloat(LevelKey(RECORD_SECONDS_KEY, pack, level), record.secondsLeft);
    SaveManager::SaveFloat(LevelKey(RECORD_SHARE_KEY, pack, level), record.shareLeft);
    SaveManager::SaveInt(LevelKey(RECORD_STARS_KEY, pack, level), record.stars);
}

bool GameStats::RecordWin(int pack, int level, const LevelRecord& win) {
    const std::optional<LevelRecord> best = GetLevelRecord(pack, level);
    const bool newBest = !best || win.Beats(*best);
    // Reading best is sound here, because newBest is true whenever best is empty.
    LevelRecord kept = newBest ? win : *best;
    // Stars are kept apart from the other figures: a win that beats the record with 2 stars
    // against a stored 3 is saved with 3.
    kept.stars = std::max(win.stars, best ? best->stars : 0);
    // The second case is a win that does not beat the record but earned more stars: the old
    // seconds and share are saved again with the new stars, and the result is still false.
    if (newBest || (best && kept.stars != best->stars)) {
        SetLevelRecord(pack, level, kept);
    }
    return newBest;
}

void GameStats::ClearLevelRecords() {
    // The ids come after the key text, so clearing by that text reaches every level without
    // knowing how many packs or levels there are.
    for (const std::string_view key : {RECORD_SECONDS_KEY, RECORD_SHARE_KEY, RECORD_STARS_KEY}) {
        SaveManager::RemoveAllStartingWith(key);
    }
}
