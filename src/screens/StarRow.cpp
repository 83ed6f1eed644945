/*
 * Gives each picture its lit or empty sprite by position, so a count of 2 lights indexes 0 and 1.
 */
#include "screens/StarRow.h"

#include <cstddef>

#include "engine/AssetLibrary.h"
#include "engine/Image.h"

void StarRow::Show(int stars) {
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        if (engine::Image* star = m_stars[i].Get()) {
            const bool lit = static_cast<int>(i) < stars;
            star->sprite = engine::AssetLibrary::GetSprite(lit ? kLitSprite : kEmptySprite);
        }
    }
}
