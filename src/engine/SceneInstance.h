#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {

// What a lookup does when the scene holds no instance.
enum class WhenMissing {
    ReturnNull,  // quietly; the caller decides
    LogError,    // writes the message to the log at error level, then returns null
    Throw,       // throws std::runtime_error with the message
};

// "The one T in the scene": a class-wide weak reference, filled on first use from the running
// engine's scene and found again once the remembered object has been destroyed. Scene-wide
// controllers use Find; application-wide services Register themselves when created and use
// Registered, which never searches. The reference is weak, so nothing here keeps an object
// alive or outlives an engine.
template <class T>
class SceneInstance final {
  public:
    SceneInstance() = delete;

    // The remembered instance, else the first active T in the running engine's scene (then
    // remembered). With none, acts as `missing` says, with `message` as the log text or the
    // exception's what().
    // Inside a nested engine (Engine::Nested) the remembered instance of the outer scene is
    // passed over, not forgotten: the nested scene's own is searched for on every call.
    static T* Find(WhenMissing missing = WhenMissing::ReturnNull, std::string_view message = {}) {
        Engine* engine = Engine::TryInstance();
        T* found = s_instance.Get();
        if (found == nullptr && engine != nullptr) {
            s_instance = engine->GetScene().template FindObjectOfType<T>();
            found = s_instance.Get();
        } else if (found != nullptr && engine != nullptr &&
                   &found->GetScene() != &engine->GetScene()) {
            found = engine->GetScene().template FindObjectOfType<T>();
        }
        if (found != nullptr) {
            return found;
        }
        switch (missing) {
            case WhenMissing::LogError:
                Log::Error(message);
                break;
            case WhenMissing::Throw:
                throw std::runtime_error(std::string(message));
            case WhenMissing::ReturnNull:
                break;
        }
        return nullptr;
    }

    // As Find with WhenMissing::Throw, for callers that always expect one.
    static T& Require(std::string_view message) { return *Find(WhenMissing::Throw, message); }

    // The registered (or last found) instance, without searching; null when it is gone.
    static T* Registered() { return s_instance.Get(); }
    // Makes instance the one that lookups answer with.
    static void Register(T& instance) { s_instance = &instance; }
    // Clears the slot when it holds instance (a replaced or second copy leaves it alone).
    static void Forget(const T& instance) {
        if (s_instance.Get() == &instance) {
            s_instance.Reset();
        }
    }

  private:
    static inline Ref<T> s_instance;
};

}  // namespace engine
