// ClockSeam: answers the server clock's fetches at once, without a server.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/framework/clock/RConditionManager.h"
#include "tests/support/FakeHttp.h"

namespace hl::test {

// Every fetch gets a request that `complete` answers or fails on the spot.
inline void InstallClockSeam(Engine& engine, std::function<void(FakeHttpRequest&)> complete) {
    auto seam = std::make_shared<RConditionManager::RequestSeam>();
    seam->get = [complete = std::move(complete)](const std::string& url) {
        auto r = std::make_shared<FakeHttpRequest>(url);
        complete(*r);
        return r;
    };
    engine.SetService<RConditionManager::RequestSeam>(seam);
}

// The service's answer for a time text.
inline std::string ServerTimeBody(const std::string& timeText) {
    return R"({"Item":[{"servertime":")" + timeText + R"("}]})";
}

}  // namespace hl::test
