#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
void ReportCallbackException(const char* what);

// Identifies an entry so that it can be removed again.
struct EventKey {
    const void* object = nullptr;
    const void* type = nullptr;
    std::array<unsigned char, 16> method{};
    std::uint64_t id = 0;

    bool operator==(const EventKey&) const = default;
};

template <class C>
const void* TypeTag() {
    static const char tag = 0;
    return &tag;
}

template <class M>
std::array<unsigned char, 16> MethodBytes(M method) {
    static_assert(sizeof(M) <= 16, "member function pointer larger than expected");
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
}
}  // namespace detail

// An ordered callback list. Add appends; raising calls every entry in the order added (nothing
// when empty) on the list as it was when the raise began; Remove takes out the last equal entry.
// Entries made from an object and a member function compare equal when both match. An exception
// that escapes a callback ends that callback only: it is logged at error level and the raise
// goes on with the next entry.
template <class... Args>
class Event final {
  public:
    using Callback = std::function<void(Args...)>;
    using Key = detail::EventKey;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A callable without identity: keep the key to remove it.
    Key Add(Callback callback) {
        Key key;
        key.id = ++m_nextId;
        Append({std::move(callback), key});
        return key;
    }
    template <class C>
    void Add(C* object, void (C::*method)(Args...)) {
        Append({[object, method](Args... args) { (object->*method)(args...); },
                MemberKey(object, method)});
    }
    template <class C>
    void Add(const C* object, void (C::*method)(Args...) const) {
        Append({[object, method](Args... args) { (object->*method)(args...); },
                MemberKey(object, method)});
    }

    void Remove(const Key& key) { RemoveLast(key); }
    template <class C>
    void Remove(C* object, void (C::*method)(Args...)) {
        RemoveLast(MemberKey(object, method));
    }
    template <class C>
    void Remove(const C* object, void (C::*method)(Args...) const) {
        RemoveLast(MemberKey(object, method));
    }

    void Raise(Args... args) const {
        if (!m_entries) {
            return;
        }
        const std::shared_ptr<const std::vector<Entry>> snapshot = m_entries;
        for (const Entry& entry : *snapshot) {
            try {
                entry.callback(args...);
            } catch (const std::exception& e) {
                detail::ReportCallbackException(e.what());
            } catch (...) {
                detail::ReportCallbackException("unknown exception");
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    // Trades listeners with other, so that a class-wide event's can be set aside for a while
    // (a nested engine's turn) and put back. A raise in progress keeps its own snapshot.
    void Swap(Event& other) noexcept {
        m_entries.swap(other.m_entries);
        std::swap(m_nextId, other.m_nextId);
    }

    bool Empty() const { return !m_entries || m_entries->empty(); }
    std::size_t Count() const { return m_entries ? m_entries->size() : 0; }
    void Clear() { m_entries.reset(); }

  private:
    struct Entry {
        Callback callback;
        Key key;
    };

    template <class C, class M>
    static Key MemberKey(const C* object, M method) {
        Key key;
        key.object = object;
        key.type = detail::TypeTag<C>();
        key.method = detail::MethodBytes(method);
        return key;
    }

    // Copy on write, so that a raise in progress keeps iterating its own snapshot.
    std::vector<Entry>& Writable() {
        if (!m_entries) {
            m_entries = std::make_shared<std::vector<Entry>>();
        } else if (m_entries.use_count() > 1) {
            m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
        }
        return *m_entries;
    }
    void Append(Entry entry) { Writable().push_back(std::move(entry)); }
    void RemoveLast(const Key& key) {
        if (Empty()) {
            return;
        }
        for (auto it = m_entries->rbegin(); it != m_entries->rend(); ++it) {
            if (it->key == key) {
                const auto index = static_cast<std::ptrdiff_t>(m_entries->rend() - it - 1);
                auto& entries = Writable();
                entries.erase(entries.begin() + index);
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Entry>> m_entries;
    std::uint64_t m_nextId = 0;
};

}  // namespace engine
