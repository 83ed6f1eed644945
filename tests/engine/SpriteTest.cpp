/*
 * Checks the defaults a sprite gets when created from a whole texture, and that creation throws
 * for a missing texture, a rect outside it or a zero scale.
 */
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

TEST(SpriteTest, WholeTextureSpriteHasTheDefaults) {
    auto texture = std::make_shared<const Texture2D>(200, 50);
    const Sprite sprite = Sprite::Create(texture);
    EXPECT_EQ(sprite.texture, texture);
    EXPECT_EQ(sprite.rect, Rect(0.0F, 0.0F, 200.0F, 50.0F));
    EXPECT_EQ(sprite.pivot, Vector2(0.5F, 0.5F));
    // At the default 100 pixels per unit, 200 × 50 pixels measure 2 × 0.5.
    EXPECT_EQ(sprite.WorldSize(), Vector2(2.0F, 0.5F));
}

TEST(SpriteTest, CreateRefusesWhatCannotBeDrawn) {
    auto texture = std::make_shared<const Texture2D>(4, 4);
    // Touching the far edges is allowed: 2 + 2 = 4. The NAN width below needs care because every
    // ordered comparison with it is false.
    EXPECT_NO_THROW(Sprite::Create(texture, Rect(2.0F, 2.0F, 2.0F, 2.0F), {0.0F, 0.0F}, 16.0F));
    for (const Rect& rect : {Rect(3.0F, 0.0F, 2.0F, 1.0F), Rect(0.0F, -1.0F, 1.0F, 1.0F),
                             Rect(0.0F, 0.0F, 1.0F, 5.0F), Rect(0.0F, 0.0F, NAN, 1.0F)}) {
        EXPECT_THROW(Sprite::Create(texture, rect), std::invalid_argument) << rect;
    }
    EXPECT_THROW(Sprite::Create(texture, {0.5F, 0.5F}, 0.0F), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace engine
