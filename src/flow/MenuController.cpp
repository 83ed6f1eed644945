#include "flow/MenuController.h"

#include <cstddef>
#include <stdexcept>

#include "common/AudioController.h"
#include "engine/Engine.h"
#include "engine/Node.h"

MenuController::MenuID MenuController::PreviousMenu() const {
    if (!m_menuHistory || m_menuHistory->empty()) {
        throw std::out_of_range("No previous menu!");
    }
    return m_menuHistory->back();
}

std::vector<MenuController::MenuID> MenuController::History() const {
    return m_menuHistory.value_or(std::vector<MenuID>{});
}

void MenuController::SetMenu(MenuID id, bool addToHistory) {
    AudioController::PlaySFX(AudioController::uiButton());

    if (addToHistory) {
        if (m_menuHistory) {
            m_menuHistory->push_back(m_currentMenu);
        } else {
            m_menuHistory.emplace();
        }
    }

    m_currentMenu = id;

    const auto shown = static_cast<std::int64_t>(id);
    for (std::size_t i = 0; i < m_menus.size(); ++i) {
        if (engine::Node* screen = m_menus[i].Get()) {
            screen->SetActive(static_cast<std::int64_t>(i) == shown);
        }
    }

    if (!OnMenuSet.Empty()) {
        OnMenuSet.Raise(id);
    }
}

void MenuController::Back() {
    if (!m_menuHistory || m_menuHistory->empty()) {
        return;
    }
    const std::size_t index = m_menuHistory->size() - 1;
    const MenuID previous = (*m_menuHistory)[index];
    SetMenu(previous, false);
    // The entry leaves only after the screen is shown, so listeners of that change still see it
    // recorded. A listener may have recorded moves of its own (or gone back itself) meanwhile:
    // remove the entry that was restored, not whatever is last now.
    if (m_menuHistory && index < m_menuHistory->size() && (*m_menuHistory)[index] == previous) {
        m_menuHistory->erase(m_menuHistory->begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void MenuController::Update() {
    if (GetEngine().GetInput().GetBackKeyDown() && !OnBack.Empty()) {
        OnBack.Raise(m_currentMenu);
    }
}
