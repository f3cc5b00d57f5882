// Tests of the event bus: delivery order, snapshots during a raise, removal by identity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/vocabulary/EventManager.h"

namespace hl {
namespace {

// Exercises the event bus by having listeners append their names to one shared log, whose order
// then shows who was called and when. The fixture gives each test a fresh event and log, while the
// events in EventManager are static and shared by the whole process. Subscriptions are identified
// by the subscriber together with a method or a tag, which is what removal goes by.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnEvent() { log->push_back(name); }
    void OnValue(const std::string& delta, const std::string& total) { log->push_back(name + delta + "/" + total); }
};

class EventTest : public ::testing::Test {
protected:
    Event<> event;
    std::vector<std::string> log;
};

TEST_F(EventTest, RaiseWithoutListenersDoesNothing) {
    event.Raise();
    EXPECT_EQ(event.Count(), 0u);
    // Also raises a shared event that takes an argument, to show that having no listeners is
    // harmless there too.
    EventManager::EVENT_WAITROOM_COLLIDER_ENABLE.Raise(true);
}

TEST_F(EventTest, HandlersRunInSubscriptionOrderAsOftenAsRegistered) {
    Listener a{&log, "a"}, b{&log, "b"};
    event.Subscribe(&a, &Listener::OnEvent);
    event.Subscribe(&b, &Listener::OnEvent);
    event.Subscribe(&a, &Listener::OnEvent);
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

// With a, b, a registered, one removal takes the last a. The log would read b, a if the first one
// went instead.
TEST_F(EventTest, UnsubscribeRemovesTheMostRecentMatchingRegistration) {
    Listener a{&log, "a"}, b{&log, "b"};
    Event<> other;
    event.Subscribe(&a, &Listener::OnEvent);
    event.Subscribe(&b, &Listener::OnEvent);
    event.Subscribe(&a, &Listener::OnEvent);
    event.Unsubscribe(&a, &Listener::OnEvent);
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Not registered: nothing happens.
    other.Unsubscribe(&a, &Listener::OnEvent);
    // The subscriber is right but it registered by method, not under tag 7, so nothing matches and
    // both entries stay.
    event.Unsubscribe(&b, 7);
    EXPECT_EQ(event.Count(), 2u);
}

// Two functions of one subscriber differ only by tag, so removing tag 1 must leave tag 2 in place.
// Function objects cannot be compared, which is why the tag is needed.
TEST_F(EventTest, TaggedFunctionsAreKnownBySubscriberAndTag) {
    Listener a{&log, "a"};
    event.Subscribe(&a, 1, [&] { log.push_back("one"); });
    event.Subscribe(&a, 2, [&] { log.push_back("two"); });
    event.Unsubscribe(&a, 1);
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"two"}));
}

// The first handler removes itself and adds c while the raise is running. That raise must still
// reach b and must not reach c. The next one gives b, c, since c joined at the end.
TEST_F(EventTest, ChangesDuringARaiseApplyToLaterRaisesOnly) {
    Listener b{&log, "b"}, c{&log, "c"};
    struct Self {
        Event<>* ev;
        std::vector<std::string>* log;
        Listener* c;
        void Run() {
            log->push_back("self");
            ev->Unsubscribe(this, &Self::Run);  // removing itself does not stop the rest
            ev->Subscribe(c, &Listener::OnEvent);
        }
    } self{&event, &log, &c};
    event.Subscribe(&self, &Self::Run);
    event.Subscribe(&b, &Listener::OnEvent);
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "b"}));
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
}

// The inner event is raised from within a handler, so its listener's entry must land between "a"
// and "after". OnValue joins name, delta and total, which gives "x+5/105".
TEST_F(EventTest, NestedRaisesRunToCompletionInsideTheRaiser) {
    Event<const std::string&, const std::string&> inner;
    Listener x{&log, "x"};
    inner.Subscribe(&x, &Listener::OnValue);
    Listener a{&log, "a"}, b{&log, "b"};
    event.Subscribe(&a, 0, [&] {
        log.push_back("a");
        inner.Raise("+5", "105");
        event.Subscribe(&b, &Listener::OnEvent);  // not heard in this raise
    });
    event.Subscribe(&b, 1, [&] { log.push_back("after"); });
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "x+5/105", "after"}));
}

TEST_F(EventTest, DestroyedComponentSubscribersAreSkipped) {
    struct Probe : ComponentT<Probe> {
        std::vector<std::string>* log = nullptr;
        void OnEvent() { log->push_back("probe"); }
    };
    auto probe = std::make_unique<Probe>();
    probe->log = &log;
    event.Subscribe(probe.get(), &Probe::OnEvent);
    event.Raise();
    // The probe is destroyed without unsubscribing. The second raise must not call into the freed
    // object, and the entry no longer counts afterwards.
    probe.reset();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"probe"}));
    EXPECT_EQ(event.Count(), 0u);
}

// The purchase list event has one handler from the start, so its count is 1 with no subscription
// made here. Raising it must have no visible effect.
TEST(EventManager, PurchaseListStartsWithOneEmptyHandler) {
    EXPECT_EQ(EventManager::EVENT_REFRESH_PURCHASE_LIST.Count(), 1u);
    EventManager::EVENT_REFRESH_PURCHASE_LIST.Raise();
    EXPECT_EQ(EventManager::EVENT_ESCAPE.Count(), 0u);
}

}  // namespace
}  // namespace hl
