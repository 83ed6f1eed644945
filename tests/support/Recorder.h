/*
 * Turns the hooks a component receives into lines of a journal that several recorders can share,
 * so a test can compare their order across nodes. Each override passes its name and its optional
 * action to Note.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace testing_support {

// Shared journal of hooks, as "<label>.<Hook>".
using Journal = std::vector<std::string>;

// Records every hook it receives; optional actions let a test change the scene inside a hook.
class Recorder final : public engine::Component {
  public:
    Recorder(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    std::function<void()> onAwake;
    std::function<void()> onEnable;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    std::function<void()> onDisable;
    std::function<void()> onDestroy;

  protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

  private:
    void Note(const char* hook, const std::function<void()>& action) {
        // The line goes in before the action runs, so hooks set off by the action are journalled
        // after their cause.
        m_journal.push_back(m_label + "." + hook);
        if (action) {
            action();
        }
    }

    // Held by reference, so the journal must outlive the component, its OnDestroy included.
    Journal& m_journal;
    std::string m_label;
};

}  // namespace testing_support
