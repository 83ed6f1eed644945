#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/TempFolder.h"

namespace services_test {

// A fresh engine (its store lives in memory) and a data folder of its own, inside a temporary
// folder so that tests can also place files just outside it.
class SavedDataFixture : public ::testing::Test {
  protected:
    SavedDataFixture() : m_engine(std::make_unique<engine::Engine>()) {
        engine::DataFolder::SetPath(DataPath());
    }
    ~SavedDataFixture() override { engine::DataFolder::SetPath({}); }

    engine::PreferenceStore& Store() { return m_engine->GetPreferences(); }
    std::filesystem::path DataPath() const { return m_temp / "data"; }
    const engine_test::TempFolder& Temp() const { return m_temp; }

    // Ends the engine and starts a new one, for tests of what survives a restart.
    void RestartEngine(const std::filesystem::path& storeFile) {
        m_engine.reset();
        m_engine = std::make_unique<engine::Engine>();
        m_engine->UsePreferenceStore(std::make_unique<engine::PreferenceStore>(storeFile));
    }

  private:
    engine_test::TempFolder m_temp;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace services_test
