// ServiceResultQueue: how answers of device and vendor services reach the game. A service
// posts a result; the queue delivers it on the main thread in the Input phase of a later
// frame, never inside the call that asked, as a real service's callback would arrive.
//
// Rules: one queue per engine (For), hooked into the engine's Input phase while it lives.
// A result posted in frame N runs in frame N+1 or later, in the order posted. A callback runs
// even when the one who asked has gone: callers capture a Ref or a token, not a raw pointer.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace hl {

class Engine;

class ServiceResultQueue {
public:
    explicit ServiceResultQueue(Engine& engine);
    ~ServiceResultQueue();
    ServiceResultQueue(const ServiceResultQueue&) = delete;
    ServiceResultQueue& operator=(const ServiceResultQueue&) = delete;

    // The engine's queue, made and registered as a service on first use.
    static std::shared_ptr<ServiceResultQueue> For(Engine& engine);

    void Post(std::function<void()> result);
    size_t Pending() const { return m_Items.size(); }

private:
    void Drain();

    struct Item {
        uint64_t postedFrame;
        std::function<void()> fn;
    };
    Engine& m_Engine;
    int m_Hook = 0;
    std::vector<Item> m_Items;
};

// The listeners of a service's events (a struct of callbacks), each with an id to remove it
// by; raised over a copy, so a listener may add or remove listeners while it runs.
template <class Events>
class EventSource {
public:
    int AddListener(Events events) {
        m_List.push_back({++m_NextId, std::move(events)});
        return m_NextId;
    }
    void RemoveListener(int id) { std::erase_if(m_List, [id](const Entry& e) { return e.id == id; }); }
    size_t ListenerCount() const { return m_List.size(); }

protected:
    ~EventSource() = default;
    // Calls the member callback of every listener that set it: Raise(&Events::closed).
    template <class Member, class... Args>
    void Raise(Member member, const Args&... args) const {
        auto copy = m_List;
        for (auto& e : copy)
            if (Has(e.id) && e.events.*member) (e.events.*member)(args...);
    }

private:
    struct Entry {
        int id;
        Events events;
    };
    bool Has(int id) const {
        for (auto& e : m_List)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> m_List;
    int m_NextId = 0;
};

}  // namespace hl
