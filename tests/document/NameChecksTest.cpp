// Name and alias checks: the text is corrected in place; TRUE only when it
// was accepted as it came (trimming and case aside).

#include "support/TestSupport.h"

#include "records/ModelOptions.h"
#include "document/MessageDoc.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs a table of names and aliases through the document's two check methods and compares both the
// verdict and the corrected text. Each row prepares a new document with its own options, then the
// kind and the alias flag decide which check and which rules apply. The rows cover trimming,
// length, allowed and forbidden characters, replacement text and case.
struct Case {
    const char* what;
    short kind;
    bool alias;
    std::function<void(CMessageDoc&)> setup;
    const char* input;
    const char* output;
    // Blank input is the exception to trimming being harmless: "   " becomes empty either way, but
    // is refused as a name and accepted as an alias.
    BOOL accepted;
};

// Rows without special options need this because the loop calls setup unconditionally, and an
// empty std::function would throw.
void NoSetup(CMessageDoc&) {}

} // namespace

TEST(NameChecks, EdgeCases)
{
    vtest::IsolatedSettings settings;
    // Both strings must outlive the table, whose rows keep bare pointers into their buffers. The
    // 40 characters are expected to come back as 32.
    const CString forty('N', 40);
    const CString thirtyTwo('N', 32);
    // The "A.D" and "A._" rows form a pair: the first check replaces only D, which is not in the
    // allowed list, and leaves the forbidden dot; feeding its result back in then gives "A__".
    const Case cases[] = {
        {"blanks around a name are trimmed", 1, false, NoSetup, "  Client  ", "Client", TRUE},
        {"a blank in a conceptual alias is forbidden, the alias upper-cased", 1, true, NoSetup, "ab cd", "AB_CD",
         FALSE},
        {"a long name is cut to the maximum", 1, false, NoSetup, static_cast<LPCTSTR>(forty),
         static_cast<LPCTSTR>(thirtyTwo), FALSE},
        {"a character outside the allowed list is replaced",
         1, false, [](CMessageDoc& d) { d.GetOptionsMCD()->SetNameAllChars(FALSE); d.GetOptionsMCD()->SetNameAllowed("ABC"); },
         "ABD", "AB_", FALSE},
        {"the forbidden check waits for the next check",
         1, false, [](CMessageDoc& d) { d.GetOptionsMCD()->SetNameAllChars(FALSE); d.GetOptionsMCD()->SetNameAllowed("AB._"); },
         "A.D", "A._", FALSE},
        {"then the forbidden character is replaced",
         1, false, [](CMessageDoc& d) { d.GetOptionsMCD()->SetNameAllChars(FALSE); d.GetOptionsMCD()->SetNameAllowed("AB._"); },
         "A._", "A__", FALSE},
        {"a forbidden replacement cuts before the first forbidden character",
         1, false, [](CMessageDoc& d) { d.GetOptionsMCD()->SetNameReplacement("."); }, "AB:CD;EF", "AB", FALSE},
        {"the whole replacement text takes each forbidden character's place",
         1, false, [](CMessageDoc& d) { d.GetOptionsMCD()->SetNameReplacement("__"); }, "a/b*c", "a__b__c", FALSE},
        {"forbidden characters are the set's own bytes, never read again as UTF-8",
         1, false, [](CMessageDoc& d) { d.GetOptionsMCD()->SetNameForbidden(CString::FromAnsi("\xC3\xA9")); },
         "A\xC3" "B", "A_B", FALSE},
        {"an empty replacement removes forbidden characters",
         1, false, [](CMessageDoc& d) { d.GetOptionsMCD()->SetNameReplacement(""); }, "a;b", "ab", FALSE},
        {"an empty replacement drops characters outside the allowed list",
         1, false,
         [](CMessageDoc& d) {
             // The allowed list counts only once all characters are no longer accepted. X is then
             // outside "AB", and with an empty replacement "AXB" shrinks to "AB", which still
             // counts as a refusal.
             d.GetOptionsMCD()->SetNameAllChars(FALSE);
             d.GetOptionsMCD()->SetNameAllowed("AB");
             d.GetOptionsMCD()->SetNameReplacement("");
         },
         "AXB", "AB", FALSE},
        {"a blank name is refused", 1, false, NoSetup, "   ", "", FALSE},
        {"a blank alias is accepted", 1, true, NoSetup, "   ", "", TRUE},
        {"logical names: upper case, the blank forbidden", 3, false, NoSetup, "client a", "CLIENT_A", FALSE},
        {"logical aliases keep their case and blanks are allowed", 3, true, NoSetup, "client a", "client a", TRUE},
        {"processing models use their own record",
         4, false, [](CMessageDoc& d) { d.GetOptionsMGA()->SetNameLower(TRUE); }, "ACTIVITE", "activite", TRUE},
        {"another kind takes the text as it is", 2, false, NoSetup, "  x/y  ", "  x/y  ", TRUE},
    };
    for (const Case& c : cases) {
        // A new document per row keeps one row's options from reaching the next.
        CMessageDoc doc;
        c.setup(doc);
        // The check edits the text through a pointer, so it gets a copy and the table's input
        // stays intact.
        CString text = c.input;
        const BOOL accepted = c.alias ? doc.CheckObjectAlias(c.kind, nullptr, &text, TRUE)
                                      : doc.CheckObjectName(c.kind, nullptr, &text, TRUE);
        EXPECT_EQ(accepted, c.accepted) << c.what;
        // The text is compared on refusal too, since a refused name still comes back corrected.
        EXPECT_EQ(text, c.output) << c.what;
    }
}
