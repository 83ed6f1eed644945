/*
 * Stateless helpers for node clean-up, pointer and screen queries, text templates and counters.
 * The pointer and screen queries read the running engine instance; the rest work from their
 * arguments alone.
 */
#include "common/MeadowdashUtils.h"

#include <limits>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

void MeadowdashUtils::ClearChildren(engine::Node& parent) {
    // Taken up front: immediate destruction runs hooks that may reshape the list.
    std::vector<engine::Ref<engine::Node>> children;
    children.reserve(parent.ChildCount());
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        children.emplace_back(parent.Child(i));
    }
    engine::Scene& scene = parent.GetScene();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Null when the child is already gone, for instance through the hooks of a sibling
        // destroyed before it.
        if (engine::Node* child = it->Get()) {
            scene.Destroy(*child);
        }
    }
}

bool MeadowdashUtils::IsPointerOverUIObject() {
    return engine::EventSystem::IsPointerOverUI(engine::Engine::Instance().GetScene());
}

float MeadowdashUtils::ScreenScaleMultiplier() {
    const engine::Application& application = engine::Engine::Instance().GetApplication();
    return engine::Vector2(static_cast<float>(engine::Application::kReferenceWidth) /
                               static_cast<float>(application.ScreenWidth()),
                           static_cast<float>(engine::Application::kReferenceHeight) /
                               static_cast<float>(application.ScreenHeight()))
        .Length();
}

std::string MeadowdashUtils::ReplaceAll(std::string_view text, std::string_view placeholder,
                                        std::string_view value) {
    // An empty pattern is found at every position without moving from forward, so the loop below
    // would never end.
    if (placeholder.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos;
         at = text.find(placeholder, from)) {
        result.append(text.substr(from, at - from)).append(value);
        // Continues behind the match in text, not in result: replacing "a" with "aa" in "aba"
        // gives "aabaa".
        from = at + placeholder.size();
    }
    result.append(text.substr(from));
    return result;
}

int MeadowdashUtils::SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum overflows only when both operands have the same sign, so the sign of b tells which
        // end was passed: max + 1 stays at max.
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}
