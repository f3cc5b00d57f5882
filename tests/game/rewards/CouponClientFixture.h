// The coupon and timed-event clients on a bare engine, with a listener that records what they
// report: against the local web services on loopback (the real HTTP client) or against the
// fake client when a test scripts the answers itself. Waits are on the clients' own end, with
// a generous real-time cap, and attempts are counted from the clients' own record.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/PreferenceStore.h"
#include "game/rewards/CouponID.h"
#include "game/rewards/CouponManager.h"
#include "game/rewards/TimeEventManager.h"
#include "tests/support/AdServerGame.h"
#include "tests/support/FakeHttpClient.h"
#include "tests/support/TestGame.h"
#include "tools/webserver/LocalServer.h"

namespace hl::test {

// Records the clients' reports; grants events while `grant` is set.
class ClientListener : public ComponentT<ClientListener> {
public:
    struct Failure {
        std::string code, desc;
    };
    struct Granted {
        std::string appId, evtId;
        uint64_t frame = 0;
    };
    bool grant = true;
    std::vector<std::vector<CouponServerData::Reward>> rewards;
    std::vector<Failure> failures;
    std::vector<Granted> granted;
    int connectionFailures = 0;
    // Each report in order: "reward" or "failed CODE".
    std::vector<std::string> reports;

    void Listen(CouponManager& coupons, TimeEventManager& events) {
        coupons.OnReward.Subscribe(this, &ClientListener::OnReward);
        coupons.OnFailed.Subscribe(this, &ClientListener::OnFailed);
        events.OnHasEvent.Subscribe(this, &ClientListener::OnHasEvent);
        events.OnConnectionFailed.Subscribe(this, &ClientListener::OnConnectionFailed);
    }
    void OnReward(const std::vector<CouponServerData::Reward>& list) {
        // Settles the use as the game's listener does with its grant.
        if (CouponManager* coupons = CouponManager::Instance(); coupons && !coupons->grantingUse().empty()) {
            EXPECT_TRUE(Engine::Current().preferences().DeleteKey(coupons->grantingUse()));
        }
        rewards.push_back(list);
        reports.push_back("reward");
    }
    void OnFailed(const std::string& code, const std::string& desc) {
        failures.push_back({code, desc});
        reports.push_back("failed " + code);
    }
    void OnHasEvent(const DataServerEvent& event, bool& paid) {
        if (!grant) return;
        granted.push_back({event.appId, event.evtId, Engine::Current().frame().frameCount});
        paid = true;
    }
    void OnConnectionFailed() { ++connectionFailures; }
};

class CouponClientTest : public ::testing::Test {
protected:
    // Boots the bare engine with the clients. served: against the local services on loopback;
    // else against the fake client.
    void Boot(bool served, std::vector<std::pair<std::string, std::string>> settings = {}) {
        TestGameOptions o;
        if (served) {
            EXPECT_TRUE(server.Start());
            o.settings = server.ServiceSettings();
        } else {
            o.settings = LocalServer::ServiceSettings("http://services.test");
        }
        o.settings.emplace_back("app.package", "com.heartline.game");
        for (auto& s : settings) o.settings.push_back(std::move(s));
        game = std::make_unique<TestGame>(o);
        services = InstallFakeServices(game->engine());
        if (served) InstallHttpClient(game->engine());
        else fake = &FakeHttpClient::Install(game->engine());
        GameObject* clients = game->engine().CreateObject("Clients");
        // No id is asked for at start unless a test wants it.
        id = clients->AddComponent<CouponID>();
        id->AutoGetID = false;
        coupons = clients->AddComponent<CouponManager>();
        events = clients->AddComponent<TimeEventManager>();
        listener = clients->AddComponent<ClientListener>();
        listener->Listen(*coupons, *events);
        game->RunFrames(1);
    }
    // Runs frames until the condition holds, paced so loopback answers come in real time.
    bool Until(const std::function<bool()>& done, double realSeconds = 90) { return RunPaced(*game, done, realSeconds, 1); }
    bool RedeemEnds() {
        return Until([&] { return !coupons->IsRedeeming(); });
    }
    bool EventsEnd() {
        return Until([&] { return !events->IsBusy(); });
    }
    // Obtains a user id from the service, as the first start would.
    [[nodiscard]] bool ObtainUserId() {
        return PassedSteps([&] {
            id->getUserID();
            ASSERT_TRUE(Until([&] { return !id->IsAsking(); }));
            ASSERT_FALSE(CouponID::UserID().empty());
        });
    }
    int Sent(const char* path) const { return coupons->sent.Sent(path); }
    LogCapture& log() { return game->log(); }

    LocalServer server{LocalServerConfig{.contentDir = SourceContentDir(), .listEvents = true}};
    std::unique_ptr<TestGame> game;
    PlatformServices services;
    FakeHttpClient* fake = nullptr;
    CouponID* id = nullptr;
    CouponManager* coupons = nullptr;
    TimeEventManager* events = nullptr;
    ClientListener* listener = nullptr;
};

}  // namespace hl::test
