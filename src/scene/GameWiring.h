#pragma once

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class Countdown;
class EndScreen;
class GameController;
class GameplayController;
class LevelController;
class LevelSelect;
class MenuController;
class PlayerController;

// What the screens' builders share while the game is built inside one template's factory: the
// controllers that their buttons call, and the pieces that the game controller needs back. All
// of it is set before the finished subtree is placed, so every hook sees it.
struct GameWiring {
    engine::Ref<GameController> game;
    engine::Ref<GameplayController> gameplay;
    engine::Ref<MenuController> menus;
    engine::Ref<LevelController> levels;
    engine::Ref<PlayerController> player;
    // A canvas over the screens that stays active while they change (the flying icons).
    engine::Ref<engine::Node> overlay;
    // Filled by the screens' builders.
    engine::Ref<LevelSelect> levelSelect;
    engine::Ref<EndScreen> endScreen;
    engine::Ref<Countdown> countdown;
};

// Binds a press to a member of a component held weakly: once the target is gone a press does
// nothing.
template <class T>
void BindClick(engine::Button& button, const engine::Ref<T>& target, void (T::*method)()) {
    button.onClick.Add([target, method] {
        if (T* object = target.Get()) {
            (object->*method)();
        }
    });
}
