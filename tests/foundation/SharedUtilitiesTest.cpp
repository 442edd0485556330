#include "foundation/SharedUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const CStringList& list)
{
    std::vector<std::string> lines;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        lines.push_back(list.GetNext(pos).Bytes());
    return lines;
}

} // namespace

TEST(SplitTextBalanced, CutsAtTheNearestSpaceAndKeepsTheCountAsked)
{
    struct Case {
        const char* text;
        int count;
        std::vector<std::string> lines;
        int countAfter;
    };
    const Case cases[] = {
        {"CLIENT NUMERO", 2, {"CLIENT ", "NUMERO"}, 2},
        {"SANSESPACE", 3, {"SANSESPACE"}, 3},
        {"", 2, {}, 0},
        {"A B", 0, {"A B"}, 1},
        {"A B", 1, {"A B"}, 1},
        // g = 6: the space before (4) is nearer than the one after (9).
        {"ABCD EFGH IJ", 2, {"ABCD ", "EFGH IJ"}, 2},
        // g = 4, spaces at 2 and 6: a tie takes the space after.
        {"AB CDE FG", 2, {"AB CDE ", "FG"}, 2},
        // Only a space after the goal.
        {"ABCDEFG H", 3, {"ABCDEFG ", "H"}, 3},
        // Only a space before the goal.
        {"A BCDEFGH", 2, {"A ", "BCDEFGH"}, 2},
        {"UN DEUX TROIS QUATRE", 3, {"UN DEUX ", "TROIS ", "QUATRE"}, 3},
    };
    for (const Case& c : cases) {
        CStringList list;
        list.AddTail("reste");
        int count = c.count;
        SplitTextBalanced(c.text, list, count);
        EXPECT_EQ(Lines(list), c.lines) << c.text;
        EXPECT_EQ(count, c.countAfter) << c.text;
    }
}
