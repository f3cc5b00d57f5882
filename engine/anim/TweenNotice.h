// Notices an animation sends when something happens (a tween ended, a state was entered):
// handlers bound in code, and calls by method name bound in scene data.
//
// Rules:
// - RuntimeCallbacks holds handlers bound at run time. A clone of a template does not take
//   them over (they point into the template's world); it starts with none.
// - Handlers run over a snapshot in the order added, so a handler may add or remove
//   handlers, or restart the animation, while the notice is sent. One-shot handlers are
//   dropped before they run.
// - TweenNotice is scene data: a target object and a method name, sent with SendMessage.
//   Its Ref follows clones, so a copied template notifies its own copy.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hl {

template <class... Args>
class RuntimeCallbacks {
public:
    using Fn = std::function<void(Args...)>;

    RuntimeCallbacks() = default;
    RuntimeCallbacks(const RuntimeCallbacks&) {}  // a copy starts empty
    RuntimeCallbacks& operator=(const RuntimeCallbacks&) { return *this; }

    // Returns an id for Remove.
    int Add(Fn fn, bool oneShot = false) {
        m_Entries.push_back({m_NextId, std::move(fn), oneShot});
        return m_NextId++;
    }
    void Remove(int id) { std::erase_if(m_Entries, [id](const Entry& e) { return e.id == id; }); }
    void Clear() { m_Entries.clear(); }
    bool empty() const { return m_Entries.empty(); }
    size_t size() const { return m_Entries.size(); }

    void Invoke(Args... args) {
        auto snapshot = m_Entries;
        std::erase_if(m_Entries, [](const Entry& e) { return e.oneShot; });
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Fn fn;
        bool oneShot;
    };
    std::vector<Entry> m_Entries;
    int m_NextId = 1;
};

struct TweenNotice {
    Ref<GameObject> target;
    std::string method;

    // Sends the method to the target; false (with the engine's error line) when nobody has it.
    bool Send() const {
        GameObject* t = target.get();
        return t && !method.empty() && t->SendMessage(method);
    }
};

}  // namespace hl
