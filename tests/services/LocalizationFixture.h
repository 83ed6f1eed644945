#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"
#include "services/LanguageManager.h"

namespace services_test {

// A fresh engine whose resources are a temporary folder of small language files.
class LocalizationFixture : public ::testing::Test {
  protected:
    LocalizationFixture() : m_previousRoot(engine::Resources::Root()) {
        engine::Resources::SetRoot(m_folder.Path());
    }
    ~LocalizationFixture() override { engine::Resources::SetRoot(m_previousRoot); }

    // Writes <root>/Languages/values<tag>.txt byte for byte.
    void WriteLanguage(std::string_view tag, std::string_view content) {
        WriteResource("Languages/values" + std::string(tag) + ".txt", content);
    }
    void WriteResource(const std::string& relative, std::string_view content) {
        const std::filesystem::path path = m_folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // A manager on a new root node, configured before it is created as the scene would.
    Localization::LanguageManager& MakeManager(
        const std::function<void(Localization::LanguageManager&)>& configure = {},
        const std::string& name = "Languages") {
        engine::Node& node = scene.CreateNode(name);
        node.SetActive(false);
        auto& manager = node.AddComponent<Localization::LanguageManager>();
        if (configure) {
            configure(manager);
        }
        node.SetActive(true);
        return manager;
    }

    void Frame() { engine.Tick(1.0F / 60.0F); }
    void SetDeviceLanguage(engine::SystemLanguage language) {
        engine.GetApplication().SetSystemLanguage(language);
    }

    // Declared before the engine, which is torn down first.
    engine_test::TempFolder m_folder;
    std::filesystem::path m_previousRoot;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
};

}  // namespace services_test
