// Event: a typed list of handlers, raised synchronously to the handlers registered at the
// moment of the raise, in registration order.
//
// Rules:
// - A handler is known by its identity: the subscriber and its method (or the subscriber and
//   a tag for a function). Unsubscribe removes the most recent registration of that identity;
//   removing one that is not registered does nothing. The same identity may be registered
//   more than once and is then called as many times.
// - Raise works on a snapshot: handlers added or removed during a raise (by any handler,
//   nested raises included) change only later raises.
// - A handler whose subscriber (a game object or component) has been destroyed is skipped
//   and dropped, so a forgotten unsubscription never calls into freed memory.
// - Main thread only.
#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace hl {

struct HandlerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 32> method{};
    size_t methodSize = 0;
    friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
        return a.owner == b.owner && a.methodSize == b.methodSize &&
               std::memcmp(a.method.data(), b.method.data(), a.methodSize) == 0;
    }
};

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    template <class T, class C>
    void Subscribe(T* subscriber, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>);
        Add(MakeKey(subscriber, method), TokenOf(subscriber),
            [subscriber, method](Args... args) { (subscriber->*method)(std::forward<Args>(args)...); });
    }
    template <class T, class C>
    void Unsubscribe(T* subscriber, void (C::*method)(Args...)) {
        Remove(MakeKey(subscriber, method));
    }
    // A function handler known by its subscriber and a tag of the subscriber's choosing.
    template <class T>
    void Subscribe(T* subscriber, int tag, Fn fn) {
        Add(MakeKey(subscriber, tag), TokenOf(subscriber), std::move(fn));
    }
    template <class T>
    void Unsubscribe(T* subscriber, int tag) {
        Remove(MakeKey(subscriber, tag));
    }

    void Raise(Args... args) {
        if (m_Handlers.empty()) return;
        auto snapshot = m_Handlers;
        for (auto& h : snapshot) {
            if (h->watched && h->token.expired()) {
                Drop(h);
                continue;
            }
            h->fn(args...);
        }
    }

    size_t Count() const { return m_Handlers.size(); }
    bool IsSubscribed(const HandlerKey& key) const {
        return std::any_of(m_Handlers.begin(), m_Handlers.end(), [&](const auto& h) { return h->key == key; });
    }

    template <class T, class M>
    static HandlerKey MakeKey(T* subscriber, M method) {
        static_assert(sizeof(M) <= sizeof(HandlerKey{}.method));
        HandlerKey k;
        k.owner = subscriber;
        k.methodSize = sizeof(M);
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }

    // An event that starts with one empty handler.
    static Event WithEmptyHandler() {
        Event e;
        e.Add(HandlerKey{}, {}, [](Args...) {});
        return e;
    }

private:
    struct Entry {
        HandlerKey key;
        std::weak_ptr<void> token;
        bool watched = false;
        Fn fn;
    };

    template <class T>
    static std::weak_ptr<void> TokenOf(T* subscriber) {
        if constexpr (std::is_base_of_v<Object, T>)
            return subscriber ? subscriber->Token() : std::weak_ptr<void>{};
        else
            return {};
    }

    void Add(const HandlerKey& key, std::weak_ptr<void> token, Fn fn) {
        auto e = std::make_shared<Entry>();
        e->key = key;
        e->watched = !token.expired();
        e->token = std::move(token);
        e->fn = std::move(fn);
        m_Handlers.push_back(std::move(e));
    }
    void Remove(const HandlerKey& key) {
        for (auto it = m_Handlers.rbegin(); it != m_Handlers.rend(); ++it)
            if ((*it)->key == key) {
                m_Handlers.erase(std::next(it).base());
                return;
            }
    }
    void Drop(const std::shared_ptr<Entry>& e) {
        auto it = std::find(m_Handlers.begin(), m_Handlers.end(), e);
        if (it != m_Handlers.end()) m_Handlers.erase(it);
    }

    std::vector<std::shared_ptr<Entry>> m_Handlers;
};

}  // namespace hl
