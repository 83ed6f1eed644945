#include "services/GameStats.h"

#include <algorithm>
#include <string>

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
