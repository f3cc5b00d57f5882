// ALSA's own messages go to the log as news, never straight to standard error.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AlsaMessages.h"
#include "tests/support/TestGame.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace hl::test {
namespace {

#ifdef __linux__
TEST(AlsaMessages, AFailedOpenIsLoggedAsInfoAndNothingReachesStandardError) {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) {
        GTEST_SKIP() << "no ALSA on this machine";
    }
    using PcmOpen = int (*)(void**, const char*, int, int);
    auto open = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open, nullptr);
    LogCapture log;
    RouteAlsaMessagesToLog();
    void* pcm = nullptr;
    ::testing::internal::CaptureStderr();
    // A device name nobody has: ALSA complains about it.
    const int result = open(&pcm, "hl_no_such_device", 0, 0);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_LT(result, 0);
    EXPECT_EQ(stderrText.find("ALSA lib"), std::string::npos) << stderrText;
    ASSERT_GT(log.Count("sound device: "), 0);
    for (const auto& [level, line] : log.lines()) {
        if (line.starts_with("sound device: ")) {
            EXPECT_EQ(level, LogLevel::Info) << line;
        }
    }

    // While the device opens, the same complaints make one line.
    LogCapture opening;
    {
        AlsaMessageSummary summary;
        pcm = nullptr;
        EXPECT_LT(open(&pcm, "hl_no_such_device", 0, 0), 0);
        EXPECT_LT(open(&pcm, "hl_no_such_device", 0, 0), 0);
        EXPECT_EQ(opening.Count("sound device: "), 0);
    }
    EXPECT_EQ(opening.Count("sound device: "), 1);
    EXPECT_EQ(opening.Count("messages while opening, the first: "), 1);
    dlclose(alsa);
}
#endif

}  // namespace
}  // namespace hl::test
