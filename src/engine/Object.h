#pragma once

#include <memory>

namespace engine {

namespace detail {
// Shared between an object and the Refs to it; cleared when the object is deleted.
struct Anchor {
    bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point at (nodes and components). Not copyable: identity matters.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&&) = delete;
    Object& operator=(Object&&) = delete;

    virtual ~Object();

    // The liveness token Refs hold; created on first use.
    const std::shared_ptr<detail::Anchor>& GetAnchor() const;

  protected:
    Object() = default;

  private:
    mutable std::shared_ptr<detail::Anchor> m_anchor;
};

}  // namespace engine
