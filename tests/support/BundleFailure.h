// BundleFailure: what a failed bundle sequence says in a test's failure.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/framework/bundles/BundleManager.h"

namespace hl::test {

// Which bundle the sequence stopped at, and why.
inline std::string BundleFailure(const BundleManager::BundleLogic& logic) {
    const auto at = static_cast<size_t>(logic.bIdx);
    const std::string bundle = at >= 1 && at <= logic.bundleList.size() ? logic.bundleList[at - 1].bundleName : "(no bundle)";
    return "the download stopped at " + bundle + ": " + logic.lastError();
}

// For EXPECT_TRUE / ASSERT_TRUE: whether the sequence loaded every bundle, with the reason when not.
inline ::testing::AssertionResult BundlesLoaded(const BundleManager::BundleLogic& logic) {
    if (!logic.failed()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << BundleFailure(logic);
}

}  // namespace hl::test
