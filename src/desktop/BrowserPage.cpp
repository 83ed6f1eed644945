#include "desktop/BrowserPage.h"

#include <emscripten.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Joystick.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "flow/MenuController.h"

namespace {

// The folders web/pre.js mounts on IndexedDB.
constexpr std::array<const char*, 2> kKeptFolders = {"/saves", "/cache"};

// Changes as soon as a file in a kept folder is written, made or removed.
std::size_t FoldersState() {
    std::size_t state = 0;
    std::error_code error;
    for (const char* folder : kKeptFolders) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const auto written = entry.last_write_time(error).time_since_epoch().count();
            const auto size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
            state = (state * 31) ^ std::hash<std::string>{}(entry.path().string()) ^
                    static_cast<std::size_t>(written) ^ (static_cast<std::size_t>(size) << 1U);
        }
    }
    return state;
}

engine::Scene* g_scene = nullptr;
const engine::Application* g_app = nullptr;

// Node names are the scene's own ASCII words; anything else is left out rather than escaped.
std::string JsonWord(const std::string& text) {
    std::string word;
    for (const char c : text) {
        if (c >= ' ' && c <= '~' && c != '"' && c != '\\') {
            word += c;
        }
    }
    return '"' + word + '"';
}

// {"name":..,"x":..,"y":..,"w":..,"h":..} of a rect in engine screen units (y up), turned to the
// canvas's top-left origin.
std::string DescribeRect(const std::string& name, const engine::Rect& rect, float height) {
    std::ostringstream json;
    json << "{\"name\":" << JsonWord(name) << ",\"x\":" << rect.x
         << ",\"y\":" << height - rect.y - rect.height << ",\"w\":" << rect.width
         << ",\"h\":" << rect.height << "}";
    return json.str();
}

std::string Describe() {
    std::ostringstream json;
    const auto* menus = g_scene->FindObjectOfType<MenuController>();
    json << "{\"screen\":" << (menus != nullptr ? static_cast<int>(menus->CurrentMenu()) : -1)
         << ",\"width\":" << g_app->ScreenWidth() << ",\"height\":" << g_app->ScreenHeight()
         << ",\"fullscreen\":" << (g_app->IsFullscreen() ? "true" : "false") << ",\"buttons\":[";
    const float height = static_cast<float>(g_app->ScreenHeight());
    const char* comma = "";
    for (const engine::Button* button : engine::EventSystem::FocusCandidates(*g_scene)) {
        json << comma
             << DescribeRect(button->GetNode().Name(), engine::EventSystem::FocusRectOf(*button),
                             height);
        comma = ",";
    }
    json << "]";
    const auto* joystick = g_scene->FindObjectOfType<engine::Joystick>();
    const auto* area =
        joystick != nullptr ? joystick->GetNode().GetComponent<engine::RectTransform>() : nullptr;
    if (area != nullptr) {
        json << ",\"joystick\":" << DescribeRect("joystick", area->WorldRect(), height);
    }
    json << "}";
    return json.str();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* meadowdash_state() {
    static std::string state;
    state = g_scene != nullptr && g_app != nullptr ? Describe() : std::string("{}");
    return state.c_str();
}

void BrowserPage::Watch(engine::Scene& scene, const engine::Application& app) {
    g_scene = &scene;
    g_app = &app;
}

bool BrowserPage::OpenLink(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        return false;
    }
    // The address was checked by the opener. With noopener the new tab cannot reach this one,
    // and the browser no longer says whether it opened: a blocked pop-up is its own notice.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, argv.back().c_str());
    return true;
}

bool BrowserPage::FollowFullscreen(bool wanted) {
    return EM_ASM_INT({ return Module.meadowdashFollowFullscreen($0 != 0) ? 1 : 0; },
                      wanted ? 1 : 0) != 0;
}

void BrowserPage::KeepChangedFolders() {
    static std::size_t kept = FoldersState();
    const std::size_t now = FoldersState();
    if (now == kept) {
        return;
    }
    // 1 when a copy was started.
    const int started = EM_ASM_INT({
        if (Module.meadowdashSyncing) {
            return 0;
        }
        Module.meadowdashSyncing = true;
        FS.syncfs(
            false, function(error) {
                Module.meadowdashSyncing = false;
                if (error) {
                    Module.meadowdashStorageFailed('the saves could not be copied to the browser',
                                                   error);
                }
            });
        return 1;
    });
    if (started != 0) {
        kept = now;
    }
}
