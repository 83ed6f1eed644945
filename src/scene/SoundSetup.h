#pragma once

#include "engine/Template.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class AudioController;

// The scene's sound effects: one node holding the AudioController, with one child per source in
// index order: 0 a quiet looping tune for the menus and 1 one for play (neither started here),
// then 2 the button click, 3 the item pick, 4 the rabbit's carrot and 5 the wolf's catch, which
// are the indices the controller's defaults name. Clips come from engine::AssetLibrary by name,
// so without a front end the sources exist and play silence.
class SoundSetup final {
  public:
    SoundSetup() = delete;

    // The node "Audio" with the controller and its sources, every field set.
    static engine::Template AudioTemplate();
    // Places AudioTemplate under parent (a root when null). The controller is created, and its
    // scene volumes taken, as soon as the node is active in the hierarchy.
    static AudioController& Build(engine::Scene& scene, engine::Node* parent);
};
