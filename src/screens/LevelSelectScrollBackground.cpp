/*
 * Keeps a row of decorations filling a fixed world-x window while the strip below them scrolls.
 * Start captures where the strip and elements stand, puts them there, and derives the spacing and
 * window from the captured positions; only if every check passes does it set m_recycles. Move
 * shifts the strip's rect, then Recycle compares each element's world x with the window and sends
 * any that left to the opposite end, which OuterElement finds. Until m_recycles is set, Move still
 * shifts the strip but no element is recycled.
 */
#include "screens/LevelSelectScrollBackground.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace {

// Must equal m_initPos's initialiser in the header: Start compares the two exactly to decide
// whether the strip's position still has to be captured.
const engine::Vector3 kUncaptured{-1.0F, -1.0F, -1.0F};

// UI nodes are placed by their rect (z plays no part); anything else by its transform.
engine::Vector3 WorldPositionOf(const engine::Node& node) {
    if (const auto* rect = node.GetComponent<engine::RectTransform>()) {
        return rect->WorldPosition();
    }
    return node.Position();
}

void PlaceAt(engine::Node& node, const engine::Vector3& position) {
    if (auto* rect = node.GetComponent<engine::RectTransform>()) {
        rect->SetWorldPosition({position.x, position.y});
    } else {
        node.SetPosition(position);
    }
}

}  // namespace

engine::RectTransform* LevelSelectScrollBackground::Strip() {
    if (!m_rectTransform) {
        m_rectTransform = GetNode().GetComponent<engine::RectTransform>();
    }
    // Move asks for the strip on each call, so the flag keeps a missing rect from filling the log.
    if (!m_rectTransform && !m_missingRectReported) {
        m_missingRectReported = true;
        engine::Log::Error("LevelSelectScrollBackground needs a RectTransform on its node");
    }
    return m_rectTransform.Get();
}

void LevelSelectScrollBackground::Start() {
    if (engine::RectTransform* strip = Strip()) {
        if (m_initPos == kUncaptured) {
            m_initPos = strip->WorldPosition();
        }
        strip->SetWorldPosition({m_initPos.x, m_initPos.y});
    }

    // Filled only while empty, so a repeated Start puts the elements back at their first positions
    // instead of capturing scrolled ones. A missing element still takes a slot, which keeps the
    // indices of both lists aligned.
    if (m_positions.empty()) {
        m_positions.reserve(m_elements.size());
        for (const auto& element : m_elements) {
            m_positions.push_back(element ? WorldPositionOf(*element) : engine::Vector3::Zero());
        }
    }
    // Done after the strip is placed, since moving a parent would carry along any element below
    // it. Both sizes are checked because m_positions keeps its first length even if m_elements
    // changes.
    for (std::size_t i = 0; i < m_elements.size() && i < m_positions.size(); ++i) {
        if (engine::Node* element = m_elements[i].Get()) {
            PlaceAt(*element, m_positions[i]);
        }
    }

    if (m_elements.empty()) {
        return;
    }
    if (m_elements.size() < 2) {
        engine::Log::Error("LevelSelectScrollBackground needs at least two elements");
        return;
    }
    for (const auto& element : m_elements) {
        if (!element) {
            engine::Log::Error("LevelSelectScrollBackground has a missing element");
            return;
        }
    }
    // The first pair alone sets the spacing. Elements at 0, 10 and 20 give a spacing of 10 and a
    // window of [0, 30], one spacing wider than the row.
    m_distanceBetweenElements = m_positions[1].x - m_positions[0].x;
    m_scrollLimits = {m_positions[0].x, m_positions.back().x + m_distanceBetweenElements};
    // Elements out of order, or stacked, would be sent back and forth across the window.
    if (!(m_distanceBetweenElements > 0.0F)) {
        // The negated test also refuses a NaN spacing, for which every comparison is false.
        engine::Log::Error("LevelSelectScrollBackground elements are not spaced left to right");
        return;
    }
    m_recycles = true;
}

void LevelSelectScrollBackground::Update() {
    Recycle();
}

void LevelSelectScrollBackground::Move(float amount) {
    if (engine::RectTransform* strip = Strip()) {
        engine::Vector2 position = strip->AnchoredPosition();
        position.x += amount * m_followRate;
        strip->SetAnchoredPosition(position);
    }
    Recycle();
}

void LevelSelectScrollBackground::Recycle() {
    if (!m_recycles) {
        return;
    }
    const engine::Vector3 spacing{m_distanceBetweenElements, 0.0F, 0.0F};
    for (const auto& ref : m_elements) {
        engine::Node* element = ref.Get();
        if (element == nullptr) {
            continue;
        }
        const float x = WorldPositionOf(*element).x;
        // With elements at 0, 10 and 20 moved left by 1, the first stands at -1, below 0, and goes
        // to 19 + 10 = 29. The outer element is searched anew each time because an earlier
        // placement in this pass may have changed it.
        if (x < m_scrollLimits.x) {
            // The search finds at least the current element, which is live, so the dereference
            // holds. The moved element also takes over the outer one's y.
            const engine::Node& rightmost = *m_elements[OuterElement(true)];
            PlaceAt(*element, WorldPositionOf(rightmost) + spacing);
        } else if (x > m_scrollLimits.y) {
            const engine::Node& leftmost = *m_elements[OuterElement(false)];
            PlaceAt(*element, WorldPositionOf(leftmost) - spacing);
        }
    }
}

std::size_t LevelSelectScrollBackground::OuterElement(bool rightmost) const {
    std::size_t best = 0;
    float bestX = 0.0F;
    bool found = false;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const engine::Node* element = m_elements[i].Get();
        if (element == nullptr) {
            continue;
        }
        const float x = WorldPositionOf(*element).x;
        // The found flag lets the first live element start the comparison; starting from 0 would
        // beat a row whose x values are all negative.
        if (!found || (rightmost ? x > bestX : x < bestX)) {
            best = i;
            bestX = x;
            found = true;
        }
    }
    return best;
}
