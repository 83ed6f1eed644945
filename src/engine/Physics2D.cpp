/*
 * Turns registered colliders into trigger-enter calls. Step narrows them to one scene, sweeps
 * their bounds along x, confirms candidates with the exact shape test and compares the resulting
 * pairs with m_overlaps, the set kept from the step before. The new set is stored before any hook
 * runs, and Unregister edits that same set, so a collider withdrawn by a hook also ends the calls
 * still due for its pairs.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "engine/Collider2D.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {

Physics2D::~Physics2D() {
    // The engine tears its scene down first; anything still here must not call back into us.
    for (Collider2D* collider : m_colliders) {
        collider->m_registeredWith = nullptr;
    }
}

Physics2D::Pair Physics2D::Key(const Collider2D& a, const Collider2D& b) {
    // Both argument orders give the same key; std::less is used because plain < on unrelated
    // pointers has no guaranteed order.
    return std::less<const Collider2D*>{}(&a, &b) ? Pair{&a, &b} : Pair{&b, &a};
}

void Physics2D::Register(Collider2D& collider) {
    assert(std::find(m_colliders.begin(), m_colliders.end(), &collider) == m_colliders.end());
    m_colliders.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), &collider),
                      m_colliders.end());
    // Forgetting the pairs lets a collider that registers again while still overlapping raise a
    // fresh enter.
    std::erase_if(m_overlaps, [&collider](const Pair& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
}

void Physics2D::Step(Scene& scene) {
    struct Entry {
        Collider2D* collider;
        Rect bounds;
    };
    // Entries keep registration order, which is the order enters are raised in.
    std::vector<Entry> live;
    live.reserve(m_colliders.size());
    for (Collider2D* collider : m_colliders) {
        if (&collider->GetScene() == &scene && collider->IsActiveAndEnabled()) {
            live.push_back({collider, collider->WorldBounds()});
        }
    }

    // Sweep along x so that only areas whose bounds meet get the exact test.
    std::vector<std::size_t> byX(live.size());
    std::iota(byX.begin(), byX.end(), std::size_t{0});
    std::sort(byX.begin(), byX.end(), [&live](std::size_t a, std::size_t b) {
        return live[a].bounds.XMin() < live[b].bounds.XMin();
    });
    std::vector<std::pair<std::size_t, std::size_t>> overlapping;
    std::vector<std::size_t> open;
    for (const std::size_t index : byX) {
        const Entry& entry = live[index];
        // Ends that merely touch count as apart: an area spanning x 0 to 5 is dropped when the
        // next starts at 5. Starts are sorted, so no later entry could meet it either.
        std::erase_if(open,
                      [&](std::size_t o) { return live[o].bounds.XMax() <= entry.bounds.XMin(); });
        for (const std::size_t o : open) {
            const Entry& other = live[o];
            // Ordered so that the exact shape test runs last, only for pairs that could raise a
            // hook.
            if (&other.collider->GetNode() == &entry.collider->GetNode() ||
                (!other.collider->isTrigger && !entry.collider->isTrigger) ||
                !other.bounds.Overlaps(entry.bounds) ||
                !other.collider->Overlaps(*entry.collider)) {
                continue;
            }
            // Smaller index first, so the node of the earlier registered collider hears first.
            overlapping.emplace_back(std::min(o, index), std::max(o, index));
        }
        open.push_back(index);
    }
    // The sweep finds pairs by x position, so sorting the index pairs restores registration order:
    // (1, 2) found before (0, 2) is still raised after it.
    std::sort(overlapping.begin(), overlapping.end());

    std::set<Pair> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> enters;
    for (const auto& [first, second] : overlapping) {
        Collider2D& a = *live[first].collider;
        Collider2D& b = *live[second].collider;
        const Pair key = Key(a, b);
        now.insert(key);
        // A pair already known from the previous step stays silent, so lasting contact raises a
        // single enter.
        if (!m_overlaps.contains(key)) {
            enters.emplace_back(a, b);
        }
    }
    m_overlaps = std::move(now);

    for (const auto& [a, b] : enters) {
        for (const bool forward : {true, false}) {
            const Ref<Collider2D>& self = forward ? a : b;
            const Ref<Collider2D>& other = forward ? b : a;
            Node* node = self ? &self->GetNode() : nullptr;
            if (node == nullptr) {
                break;
            }
            // Snapshot of Refs, since a hook may add or delete components while the loop runs;
            // ones added meanwhile are not called for this pair.
            std::vector<Ref<Component>> receivers;
            receivers.reserve(node->ComponentCount());
            for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
                receivers.emplace_back(node->ComponentAt(i));
            }
            for (const Ref<Component>& receiver : receivers) {
                // Hooks earlier in this step may have split the pair or destroyed either side.
                if (!self || !other || !m_overlaps.contains(Key(*self, *other))) {
                    break;
                }
                if (!receiver) {
                    continue;
                }
                Component& target = *receiver;
                Collider2D& argument = *other;
                Scene::SafeCall(target, "OnTriggerEnter2D",
                                [&target, &argument] { target.OnTriggerEnter2D(argument); });
            }
        }
    }
}

std::vector<Collider2D*> Physics2D::OverlapPoint(const Vector2& point) const {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : m_colliders) {
        // No scene filter here, unlike in Step.
        if (collider->IsActiveAndEnabled() && collider->OverlapPoint(point)) {
            found.push_back(collider);
        }
    }
    return found;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    return m_overlaps.contains(Key(a, b));
}

}  // namespace engine
