/*
 * Reads and writes the player's totals and progress as integers in SaveManager. Nothing is cached
 * here, so each getter asks SaveManager again. Single values sit under one fixed key, while the
 * level values have a key per pack, built by PackKey. Setters do not compare with the stored
 * value, so a caller that must not lower a progress value has to read it first.
 */
#include "services/GameStats.h"

#include <string>

#include "services/SaveManager.h"

namespace {

// The getter and setter of a per-pack value must both build their key here to reach the same
// entry. No separator is added, so a key text should not be another one plus digits: "level" with
// pack 12 and "level1" with pack 2 would both give "level12".
std::string PackKey(std::string_view key, int pack) {
    return std::string(key) + std::to_string(pack);
}

}  // namespace

int GameStats::CarrotsGold() {
    return SaveManager::LoadInt(CARROTS_GOLD_TOTAL_KEY);
}

void GameStats::SetCarrotsGold(int value) {
    SaveManager::SaveInt(CARROTS_GOLD_TOTAL_KEY, value);
}

int GameStats::CarrotsTotal() {
    return SaveManager::LoadInt(CARROTS_TOTAL_KEY);
}

void GameStats::SetCarrotsTotal(int value) {
    SaveManager::SaveInt(CARROTS_TOTAL_KEY, value);
}

int GameStats::MeatTotal() {
    return SaveManager::LoadInt(MEAT_TOTAL_KEY);
}

void GameStats::SetMeatTotal(int value) {
    SaveManager::SaveInt(MEAT_TOTAL_KEY, value);
}

int GameStats::TreasuresTotal() {
    return SaveManager::LoadInt(TOTAL_TREASURES_KEY);
}

void GameStats::SetTreasuresTotal(int value) {
    SaveManager::SaveInt(TOTAL_TREASURES_KEY, value);
}

int GameStats::LastPackUnlocked() {
    return SaveManager::LoadInt(PACK_UNLOCKED_KEY);
}

void GameStats::SetLastPackUnlocked(int value) {
    SaveManager::SaveInt(PACK_UNLOCKED_KEY, value);
}

int GameStats::LastPackPlayed() {
    return SaveManager::LoadInt(LAST_PACK_PLAYED);
}

void GameStats::SetLastPackPlayed(int value) {
    SaveManager::SaveInt(LAST_PACK_PLAYED, value);
}

int GameStats::GetLastLevelUnlocked(int pack) {
    return SaveManager::LoadInt(PackKey(LEVEL_UNLOCKED_KEY, pack));
}

void GameStats::SetLastLevelUnlocked(int pack, int value) {
    SaveManager::SaveInt(PackKey(LEVEL_UNLOCKED_KEY, pack), value);
}

int GameStats::GetLastLevelPlayed(int packID) {
    return SaveManager::LoadInt(PackKey(LAST_LEVEL_PLAYED, packID));
}

void GameStats::SetLastLevelPlayed(int packID, int value) {
    SaveManager::SaveInt(PackKey(LAST_LEVEL_PLAYED, packID), value);
}
