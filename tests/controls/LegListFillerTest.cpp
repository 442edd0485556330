// The list of a relationship's legs: one line per leg with its entity, its
// cardinalities, the locked mark and its label.

#include "controls/libraries/ModelListFillers.h"

#include "platform/core/WinDefs.h"
#include "platform/ui/Wnd.h"
#include "support/model/ConceptualFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the lines a list box is given.
class CRecordingListBox : public CWnd {
public:
    std::vector<std::string> lines;
    int resets = 0;
    // Every message is answered with 0 and nothing reaches CWnd, so the filler can be tested
    // without creating a list box window. The text is copied during the call because lParam is
    // only a pointer to it.
    LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == LB_RESETCONTENT)
            ++resets, lines.clear();
        else if (message == LB_ADDSTRING)
            lines.push_back(CString(reinterpret_cast<const char*>(lParam)).ToUtf8());
        return 0;
    }
};

TEST(LegListFiller, OneLinePerLegWithTheLockedMark)
{
    CMessageDoc doc;
    vtest::ConceptualBuilder m{doc};
    CRelation* r = m.Relation("R");
    m.Leg(r, m.Entity("A", {}), CPatte::kOneOne, "role");
    CPatte* many = m.Leg(r, m.Entity("B", {}), CPatte::kZeroMany);
    m.Leg(r, m.Entity("C", {}), CPatte::kZeroOne);
    many->SetLocked(TRUE);

    CRecordingListBox box;
    FillLegList(r->GetLegs(), &box);
    ASSERT_EQ(box.lines.size(), 3u);
    EXPECT_EQ(box.lines[0], "A  (1,1) role");
    // The space after the cardinalities is there even when the leg has no label.
    EXPECT_EQ(box.lines[2], "C  (0,1) ");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(box.lines[1].rfind("B  (0,n) ", 0), 0u);
    EXPECT_NE(box.lines[1].find("(V)"), std::string::npos);
}

TEST(LegListFiller, FreeCardinalitiesAndAFreshList)
{
    CMessageDoc doc;
    vtest::ConceptualBuilder m{doc};
    CRelation* r = m.Relation("R");
    CPatte* locked = m.Leg(r, m.Entity("CLIENT", {}), CPatte::kFree);
    // A free leg shows the two texts given here, so "0" and "5" become "(0,5)".
    locked->SetCardinalityTexts("0", "5");
    locked->SetLocked(TRUE);
    m.Leg(r, m.Entity("COMMANDE", {}), CPatte::kOneOne, "Rôle");

    CRecordingListBox box;
    // This line disappears only if the filler resets the box before adding its own.
    box.lines = {"stale"};
    FillLegList(r->GetLegs(), &box);
    EXPECT_EQ(box.resets, 1);
    // The locked mark stands between the cardinalities and the label. The first leg has no label,
    // so its line ends with the space that follows the mark.
    EXPECT_EQ(box.lines, (std::vector<std::string>{"CLIENT  (0,5) (V) ", "COMMANDE  (1,1) Rôle"}));
}

} // namespace
