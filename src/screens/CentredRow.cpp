#include "screens/CentredRow.h"

#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"

namespace {

// Shown once row is: every node from item up to row is switched on. Read this way, and not by
// ActiveInHierarchy, because while row is being switched on its children are not yet marked.
bool ShownWith(const engine::Node& item, const engine::Node& row) {
    for (const engine::Node* node = &item; node != nullptr; node = node->Parent()) {
        if (node == &row) {
            return true;
        }
        if (!node->ActiveSelf()) {
            return false;
        }
    }
    return item.ActiveInHierarchy();
}

}  // namespace

void CentredRow::OnEnable() {
    Arrange();
}

void CentredRow::LateUpdate() {
    Arrange();
}

void CentredRow::Arrange() {
    std::vector<engine::RectTransform*> shown;
    float width = 0.0F;
    for (const engine::Ref<engine::RectTransform>& item : m_items) {
        engine::RectTransform* rect = item.Get();
        if (rect != nullptr && ShownWith(rect->GetNode(), GetNode())) {
            width += (shown.empty() ? 0.0F : m_spacing) + rect->Size().x;
            shown.push_back(rect);
        }
    }
    float left = m_centreX - width * 0.5F;
    for (engine::RectTransform* rect : shown) {
        const float itemWidth = rect->Size().x;
        const engine::Vector2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({left + itemWidth * 0.5F, at.y});
        left += itemWidth + m_spacing;
    }
}
