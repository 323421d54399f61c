// The replay script's key names and timing marks.
#include <gtest/gtest.h>

#include "replay_script.h"

namespace {

TEST(ReplayScript, CharactersNamesAndTiming) {
    std::vector<ScriptKey> keys;
    std::string error;
    ASSERT_TRUE(parseScript("b8\n<Right><lt><0x07><ext 0x3B><poll 5><Tab><ahead><C-c>", keys, error));
    // Eight keys, since the line end, <poll 5> and <ahead> add none. ASSERT stops here on another
    // count, before the indexing below leaves the vector.
    ASSERT_EQ(keys.size(), 8u);
    EXPECT_EQ(keys[0].codes[0], 'b');
    EXPECT_EQ(keys[1].codes[0], '8');
    EXPECT_TRUE(keys[2].extended);
    EXPECT_EQ(keys[2].codes[1], 0x4D);
    EXPECT_EQ(keys[3].codes[0], '<');
    EXPECT_EQ(keys[4].codes[0], 7);
    EXPECT_TRUE(keys[5].extended);
    EXPECT_EQ(keys[5].codes[1], 0x3B);
    // A timing mark acts on the key after it: <ext 0x3B> stands before <poll 5> and keeps the
    // default, while Tab gets 5.
    EXPECT_EQ(keys[5].pollCount, DEFAULT_POLL_COUNT);
    EXPECT_EQ(keys[6].codes[0], 9);
    EXPECT_EQ(keys[6].pollCount, 5);
    EXPECT_EQ(keys[7].codes[0], 3);
    EXPECT_EQ(keys[7].pollCount, 0);
}

TEST(ReplayScript, UnknownNamesAreErrorsWithTheirLine) {
    std::vector<ScriptKey> keys;
    std::string error;
    EXPECT_FALSE(parseScript("abc\n\n<Rigth>", keys, error));
    // Two line ends precede the name, so lines count from 1.
    EXPECT_NE(error.find("<Rigth>"), std::string::npos);
    EXPECT_NE(error.find("line 3"), std::string::npos);
    EXPECT_FALSE(parseScript("<poll x>", keys, error));
    EXPECT_FALSE(parseScript("<Esc", keys, error));
}

}  // namespace
