// Reading the coupon and event services' answers: which texts count as an answer, when the
// escapes are resolved, and how amounts are read.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/rewards/ServiceCalls.h"
#include "tests/support/FakeHttpClient.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

class StepOwner : public ComponentT<StepOwner> {};

TEST(ServiceAnswer, ACallTakesNoAnswerLongerThanAnAnswerCanBe) {
    test::TestGame game;
    auto& http = test::FakeHttpClient::Install(game.engine());
    auto* owner = game.engine().CreateObject("Owner")->AddComponent<StepOwner>();
    ServiceCall call{.url = "http://127.0.0.1/coupon/check", .retryTime = 0};
    ServiceStep state;
    owner->StartStep(RunServiceAttempts(call, state));
    game.RunFrames(1);
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0]->options.maxBodyBytes, kMaxServiceAnswerBytes);
}

TEST(ServiceAnswer, AnAnswerIsAnObjectWithATextCode) {
    struct Case {
        const char* body;
        const char* code;  // nullptr: no answer
        const char* desc;
    };
    const Case cases[] = {
        {R"({"code":"Y","desc":"CU1"})", "Y", "CU1"},
        // Read as it stands, an escaped quote stays inside its text.
        {R"({"code":"IC","desc":"a \"code\":\"Y\" b"})", "IC", R"(a "code":"Y" b)"},
        // Unreadable as it stands: read once its escapes are resolved.
        {R"({\"code\":\"NUC\",\"desc\":\"\uCFE0\uD3F0\"})", "NUC", "쿠폰"},
        {R"({"code":310000})", nullptr, nullptr},
        {R"({"desc":"no code"})", nullptr, nullptr},
        {R"(["code","Y"])", nullptr, nullptr},
        {"<html>", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto answer = ReadServiceAnswer(c.body);
        ASSERT_EQ(answer.has_value(), c.code != nullptr);
        if (!answer) continue;
        EXPECT_EQ(AnswerText(*answer, "code"), c.code);
        EXPECT_EQ(AnswerText(*answer, "desc"), c.desc);
    }
}

TEST(ServiceAnswer, AmountsAreFloatsCutTowardZero) {
    struct Case {
        const char* json;
        int count;
    };
    const Case cases[] = {{"3", 3}, {"2.9", 2}, {"-2.9", -2}, {"16777217", 16777216}, {"\"7\"", 0},
                          {"1e20", 0}, {"null", 0}, {"true", 0}};
    for (const Case& c : cases) EXPECT_EQ(AnswerCount(nlohmann::json::parse(c.json)), c.count) << c.json;
    const ServiceReward reward(nlohmann::json::parse(R"({"compIdx":1.5,"compCnt":"9","compDesc":4})"));
    EXPECT_EQ(reward.compIdx, 1);
    EXPECT_EQ(reward.compCnt, 0);
    EXPECT_EQ(reward.compDesc, "");
}

}  // namespace
}  // namespace hl
