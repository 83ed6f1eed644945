#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

// Named parameters and a playback clock for animating its node. There are no animation clips:
// the scene gives the animator a driver, a function that poses the node from the parameters
// and the elapsed time; it runs in Update while the animator is enabled on an active node.
//
// Parameters are addressed by id (StringToHash of the name) or by name. Each kind (bool,
// float, int, trigger) has its own table; a parameter never set reads as false / 0. A trigger
// stays set until the driver consumes it, ResetTrigger clears it, or Rebind.
//
// Time: the engine's frame time (which keeps running while the game's clock is frozen) times
// speed.
class Animator final : public Component {
  public:
    using Driver = std::function<void(Animator& animator, float deltaSeconds)>;

    Animator() = default;

    // Scene settings
    // Playback speed factor; scales the driver's delta and StateTime. Rebind keeps it.
    float speed = 1.0F;
    // Called once per Update with the engine's frame time × speed; may be empty.
    Driver driver;

    // 32-bit FNV-1a of the name's bytes: stable across runs and builds.
    static int StringToHash(std::string_view name);

    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int id) const;
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
    // True, clearing it, when the trigger was set: the driver's way to act on it once.
    bool ConsumeTrigger(int id);
    bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }

    // Seconds of playback (frame time × speed, summed over Updates) since Awake or Rebind.
    float StateTime() const { return m_stateTime; }

    // Back to the default state and pose: the node's local position, Euler angles and scale
    // as they were at Awake, every parameter cleared, StateTime 0. Before Awake only the
    // parameters and the time are reset.
    void Rebind();

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::unordered_map<int, bool> m_bools;
    std::unordered_map<int, float> m_floats;
    std::unordered_map<int, int> m_integers;
    std::unordered_set<int> m_triggers;
    float m_stateTime = 0.0F;
    bool m_poseCaptured = false;
    Vector3 m_defaultPosition;
    Vector3 m_defaultEuler;
    Vector3 m_defaultScale = Vector3::One();
};

}  // namespace engine
