#pragma once

#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// A weak handle to a node or component: reads as empty once the object has been deleted
// (for a destroyed node, at the end of the frame in which it was destroyed).
template <class T>
class Ref final {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object)          // NOLINT(google-explicit-constructor)
        : m_object(object) {
        if (object != nullptr) {
            m_anchor = object->GetAnchor();
        }
    }
    Ref(T& object) : Ref(&object) {}  // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
        : Ref(other.Get()) {}

    // The object, or null when it is gone or was never set.
    T* Get() const { return (m_anchor && m_anchor->alive) ? m_object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        m_object = nullptr;
        m_anchor.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* m_object = nullptr;
    std::shared_ptr<detail::Anchor> m_anchor;
};

}  // namespace engine
