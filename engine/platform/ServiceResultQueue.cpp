// ServiceResultQueue: results of outside services, delivered in a later frame's Input phase.
#include "engine/platform/ServiceResultQueue.h"

#include "engine/core/Engine.h"

namespace hl {

ServiceResultQueue::ServiceResultQueue(Engine& engine) : m_Engine(engine) {
    m_Hook = engine.AddFrameHook(Engine::Phase::Input, [this] { Drain(); });
}

ServiceResultQueue::~ServiceResultQueue() { m_Engine.RemoveFrameHook(m_Hook); }

std::shared_ptr<ServiceResultQueue> ServiceResultQueue::For(Engine& engine) {
    if (auto existing = engine.GetServiceShared<ServiceResultQueue>()) return existing;
    auto queue = std::make_shared<ServiceResultQueue>(engine);
    engine.SetService<ServiceResultQueue>(queue);
    return queue;
}

void ServiceResultQueue::Post(std::function<void()> result) {
    m_Items.push_back({m_Engine.frame().frameCount, std::move(result)});
}

void ServiceResultQueue::Drain() {
    uint64_t now = m_Engine.frame().frameCount;
    // Results posted in this frame (by an earlier hook, or by a result below) wait for the next.
    std::vector<Item> due;
    std::vector<Item> later;
    for (auto& item : m_Items) (item.postedFrame < now ? due : later).push_back(std::move(item));
    m_Items = std::move(later);
    for (auto& item : due) item.fn();
}

}  // namespace hl
