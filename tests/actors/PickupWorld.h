#pragma once

#include <gtest/gtest.h>

#include "actors/CharacterMotor.h"
#include "actors/PickupAnimation.h"
#include "actors/PlayerController.h"
#include "actors/SoundFixture.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "common/CellIndex.h"
#include "common/UpdateManager.h"
#include "engine/AnimationCurve.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "screens/FlightDisplay.h"
#include "screens/GlowAnimator.h"
#include "session/GameplaySession.h"

namespace actors_test {

// A binary fraction, so that timers add up exactly: one second is 4 frames.
constexpr float kPickupFrame = 0.25F;
const engine::Vector3 kGlowScale{2.0F, 3.0F, 1.0F};
constexpr engine::Color kGlowColor{1.0F, 1.0F, 0.5F, 0.8F};

// A level in play as far as items need one: the game clock, a 7 x 7 board of unit cells, the
// session, the sounds, the head-up display's flying icons and the rabbit, whose trigger area
// stands off the board until a test moves it onto an item.
class PickupWorld : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        Controller({1.0F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F});
        grid.m_matrixSize = {7, 7};
        controller.m_grid = &grid;
        rabbit.SetTag("Player");
        rabbit.SetPosition({-5.0F, -5.0F, 0.0F});
        rabbit.AddComponent<engine::Collider2D>().radius = 0.4F;
        motor = &rabbit.AddComponent<CharacterMotor>();
        player = &rabbit.AddComponent<PlayerController>();
        // Triggers come before the game clock's step, so a pick counts the last frame's time.
        Frames(1);
    }

  public:
    // An item as its template builds it: a picture and a pulsing glow on children, the grid
    // object, trigger area, pickup and animation on the root, placed on cell.
    template <class Kind>
    Kind& AddItem(const CellIndex& cell, const char* tag) {
        engine::Node& item = scene.CreateNode(tag);
        item.SetTag(tag);
        item.SetActive(false);
        item.AddComponent<GridObject>().Snap(&grid, cell);
        item.AddComponent<engine::Collider2D>().radius = 0.4F;
        scene.CreateNode("Picture", &item).AddComponent<engine::SpriteRenderer>().size = {1.0F,
                                                                                          1.0F};
        engine::Node& glowNode = scene.CreateNode("Glow", &item);
        glowNode.SetLocalScale(kGlowScale);
        auto& glow = glowNode.AddComponent<engine::SpriteRenderer>();
        glow.size = {1.0F, 1.0F};
        glow.color = kGlowColor;
        glowNode.AddComponent<GlowAnimator>().m_scaleCurve =
            engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
        auto& kind = item.AddComponent<Kind>();
        item.AddComponent<PickupAnimation>().m_glow = &glow;
        item.SetActive(true);
        return kind;
    }

    static PickupAnimation& Animation(const engine::Component& item) {
        return *item.GetNode().GetComponent<PickupAnimation>();
    }
    static engine::Node& Glow(const engine::Component& item) {
        return Animation(item).m_glow->GetNode();
    }

    // The rabbit's drawn position onto the item; the triggers meet in the next frame.
    void Touch(const engine::Component& item) {
        rabbit.SetPosition(item.GetNode().Position());
        Frames(1);
    }
    void StepAway() { rabbit.SetPosition({-5.0F, -5.0F, 0.0F}); }

    void Frames(int count) {
        for (int k = 0; k < count; ++k) {
            engine.Tick(kPickupFrame);
        }
    }

    engine::Scene& scene = engine.GetScene();
    UpdateManager& clock = scene.CreateNode("clock").AddComponent<UpdateManager>();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    GridObjectsController& controller =
        scene.CreateNode("controller").AddComponent<GridObjectsController>();
    GameplaySession& session = scene.CreateNode("session").AddComponent<GameplaySession>();
    screens_test::FlightDisplay display{scene};
    engine::Node& rabbit = scene.CreateNode("rabbit");
    CharacterMotor* motor = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace actors_test
