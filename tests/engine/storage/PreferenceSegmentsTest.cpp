// Texts kept in segments: they read as one text, survive reopening, give way to plain writes
// and refuse a segment that does not fit, leaving the store as it was.
#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

using Batch = PreferenceStore::Batch;

TEST(PreferenceSegmentsTest, SegmentsReadAsOneTextAndSurviveReopening) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.Commit(Batch().SetStringSegments("S", {"#a@1", "#b@2", "#c@3"})));
        EXPECT_EQ(store.GetString("S"), "#a@1#b@2#c@3");
        // S holds segments 0 to 2 here. Index 1 replaces "#b@2" in place, while index 3 equals the
        // current count and so appends.
        ASSERT_TRUE(store.Commit(Batch().SetStringSegment("S", 1, "#b@22").SetStringSegment("S", 3, "#d@4")));
        EXPECT_EQ(store.GetString("S"), "#a@1#b@22#c@3#d@4");
        EXPECT_TRUE(store.HasKey("S"));
        EXPECT_EQ(store.Count(), 1u);
        EXPECT_EQ(store.GetInt("S", -1), -1);  // a text, whatever its form
    }
    // The first store closed with its scope, so this text can only come from the file.
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("S"), "#a@1#b@22#c@3#d@4");
    // Setting the whole list drops the segments beyond its end: leftovers of the earlier four
    // would read back as "x#b@22#c@3#d@4".
    ASSERT_TRUE(store.Commit(Batch().SetStringSegments("S", {"x"})));
    EXPECT_EQ(store.GetString("S"), "x");
}

TEST(PreferenceSegmentsTest, PlainWritesDeletesAndDeleteAllReplaceSegments) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
        PreferenceStore store(file);
        store.Commit(Batch().SetStringSegments("S", {"a", "b"}).SetStringSegments("T", {"c"}).SetStringSegments("U", {"d"}));
        ASSERT_TRUE(store.SetString("S", "plain"));
        ASSERT_TRUE(store.DeleteKey("T"));
        EXPECT_EQ(store.GetString("S"), "plain");
        EXPECT_FALSE(store.HasKey("T"));
    }
    {
        // Reopening shows that no old segments of S or T come back from the file; U, left alone,
        // must still be there.
        PreferenceStore store(file);
        EXPECT_EQ(store.GetString("S"), "plain");
        EXPECT_FALSE(store.HasKey("T"));
        EXPECT_EQ(store.GetString("U"), "d");
        // Steps of a batch apply in order, so DeleteAll takes S and U but spares V, which is set
        // after it.
        ASSERT_TRUE(store.Commit(Batch().DeleteAll().SetStringSegments("V", {"e", "f"})));
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.GetString("V"), "ef");
}

TEST(PreferenceSegmentsTest, ASegmentThatDoesNotFitFailsTheWholeBatch) {
    test::TempDir dir;
    test::LogCapture log;
    PreferenceStore store(dir.path() / "prefs.sqlite");
    store.Commit(Batch().SetStringSegments("S", {"a"}).SetString("P", "plain"));
    // S has one segment, so 1 is the next free index and 2 would leave a gap. Key k is set before
    // the refused step, so its absence below shows the whole batch was undone.
    EXPECT_FALSE(store.Commit(Batch().SetString("k", "v").SetStringSegment("S", 2, "gap")));
    EXPECT_FALSE(store.Commit(Batch().SetString("k", "v").SetStringSegment("P", 0, "not segmented")));
    // Writing a single segment never creates the key, even at index 0.
    EXPECT_FALSE(store.Commit(Batch().SetStringSegment("Absent", 0, "x")));
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetString("S"), "a");
    EXPECT_EQ(store.GetString("P"), "plain");
    // Within one batch the segments made earlier count.
    EXPECT_TRUE(store.Commit(Batch().SetStringSegments("N", {}).SetStringSegment("N", 0, "first")));
    // An empty list still makes N a segmented key with count 0, which is why index 0 fits here but
    // not for Absent.
    EXPECT_EQ(store.GetString("N"), "first");
}

}  // namespace
}  // namespace hl
