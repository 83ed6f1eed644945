#pragma once

#include <cstddef>

namespace engine {

// What keys and gamepad buttons mean to the UI and the game beyond the pointer, the back key and
// the steering axes. The front end decides which keys raise which action.
enum class InputAction {
    NavigateUp,
    NavigateDown,
    NavigateLeft,
    NavigateRight,
    // Presses the focused button.
    Submit,
    // Pauses play.
    Pause,
    // Drops a piece of meat during play.
    DropMeat,
};

inline constexpr std::size_t kInputActionCount = 7;

// The move that undoes a navigation move (Up for Down, Left for Right); only for the four moves.
constexpr InputAction OppositeMove(InputAction move) {
    switch (move) {
        case InputAction::NavigateUp:
            return InputAction::NavigateDown;
        case InputAction::NavigateDown:
            return InputAction::NavigateUp;
        case InputAction::NavigateLeft:
            return InputAction::NavigateRight;
        default:
            return InputAction::NavigateLeft;
    }
}

}  // namespace engine
