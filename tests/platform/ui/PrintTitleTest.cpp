// The printed header and footer: time codes, page number, name, user and
// organisation, in that order, without a size limit.

#include "platform/ui/PrintTitle.h"

#include <gtest/gtest.h>

TEST(PrintTitleTest, TimeCodesFirstThenTheFirstOfEachPlaceHolder)
{
    const CTime when(2026, 12, 17, 9, 5, 7);
    struct Case {
        const char* pattern;
        const char* name;
        const char* printed;
    } cases[] = {
        {"&f - &p", "path", "path - 3"},
        {"&p &p", "path", "3 &p"},
        {"%d/%m/%Y %H-%M-%S", "path", "17/12/2026 09-05-07"},
        {"100% %q %Ec %%", "path", "100% %q %Ec %"},
        {"&n (&o) %", "path", "Marie (Atelier) %"},
        // A name is put in after the codes: its "%" prints as it is.
        {"File: &f", "/tmp/100%d/a%Y.txt", "File: /tmp/100%d/a%Y.txt"},
        {"%Y &f", "%%", "2026 %%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.printed), FormatPrintTitle(c.pattern, when, 3, c.name, "Marie", "Atelier")) << c.pattern;
    // No size limit: a long pattern comes out whole.
    CString longPattern;
    for (int i = 0; i < 2000; ++i)
        longPattern += "%Y";
    EXPECT_EQ(8000, FormatPrintTitle(longPattern, when, 1, "", "", "").GetLength());
}
