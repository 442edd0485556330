// The mock-up design view: the document's record of the model objects its
// controls use, kept through delete, undo, redo and paste; fit to contents;
// the control lists other parts ask for; the first activation's order.

#include "mockup/views/MaquetteView.h"

#include "document/Subscriptions.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/objects/TextOb.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/controls/ViewContMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteViewOb.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// A mock-up bound to a source model, as its part says.
class CBoundMockup : public CMaquetteDoc {
public:
    // The fixture calls this before it adds the view, so the document has its source model before
    // any control is made.
    void Bind()
    {
        m_part.m_strSourceModelPath = "/models/clients.mlr";
        m_part.m_dwSourceModelStamp = 0x1234;
    }
    // The referents recorded since the last call: (kind, id), sorted.
    std::vector<std::pair<DWORD, LONG>> Take()
    {
        std::vector<std::pair<DWORD, LONG>> out;
        int index = 0;
        // The list is read without being emptied. The entries before m_nTaken were reported by
        // earlier calls and are skipped: with 3 taken and 6 in the list, the last three are
        // returned and m_nTaken becomes 6. This holds as long as new referents are added at the
        // tail and none is removed.
        for (POSITION p = m_pendingReferents.GetHeadPosition(); p; ++index) {
            auto* referent = static_cast<CAbonnementReferent*>(m_pendingReferents.GetNext(p));
            if (index >= m_nTaken)
                out.emplace_back(referent->GetKind(), referent->GetSourceObjectId());
        }
        m_nTaken = index;
        // Sorted by kind, then id, so the tests do not depend on the order of recording.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    int m_nTaken = 0;
};

struct MockupViewFixture {
    vtest::IsolatedSettings settings;
    CMessageBoxRecorder boxes;
    CBoundMockup doc;
    // The document is declared before the host, so it is destroyed after the host.
    vtest::CDesignViewHost host{500, 400, new CMaquetteView};
    CMaquetteView& view = host.ViewAs<CMaquetteView>();

    MockupViewFixture()
    {
        doc.Bind();
        doc.AddView(&view);
    }
    // The body runs before any member is destroyed, so the view is detached while both it and the
    // document still exist.
    ~MockupViewFixture() { doc.RemoveView(&view); }

    CCheckMAQ* AddBound(const CRect& place, const char* code, LONG source, LONG rule, UINT tabId = 0)
    {
        auto* check = new CCheckMAQ;
        host.Add(check, place, code);
        // An id of 0 means no source or no rule. These fields are filled after the control has
        // joined the form, so adding it does not yet see them.
        check->m_assoc.m_nSourceId = source;
        check->m_assoc.m_nRuleId = rule;
        check->m_nRegisteredSourceId = source;
        // The link to a tab control is its id, not a pointer; 0 places the control on no tab.
        check->m_nTabCtrlId = static_cast<int>(tabId);
        return check;
    }
    CTabCtrlMAQ* AddTab(const CRect& place, const char* code, UINT id, UINT onTab = 0)
    {
        auto* tab = new CTabCtrlMAQ;
        host.Add(tab, place, code);
        // A tab control has two ids: its own, which the controls on its pages carry, and that of
        // the tab control it lies on itself, 0 for none.
        tab->SetTabControlId(id);
        tab->m_nTabCtrlId = static_cast<int>(onTab);
        return tab;
    }
    void Select(CHyperOb* object)
    {
        const int index = FindObjectIndex(&view.GetObjects(), object);
        // An object that is not on the form gives a negative index, which must not reach the
        // selection.
        ASSERT_GE(index, 0);
        view.SelectObjectAt(index);
    }
};

using Referents = std::vector<std::pair<DWORD, LONG>>;

} // namespace

TEST(MaquetteView, DeletingATabControlTakesItsPagesAndTheirSources)
{
    MockupViewFixture f;
    CTabCtrlMAQ* outer = f.AddTab(CRect(10, 10, 300, 250), "Outer", 7);
    f.AddBound(CRect(20, 40, 100, 60), "OnOuter", 101, 201, 7);
    // Inner lies on Outer's page and holds a control of its own, so deleting Outer has to follow
    // the ids through two levels, 7 and then 8.
    f.AddTab(CRect(120, 40, 290, 240), "Inner", 8, 7);
    f.AddBound(CRect(130, 70, 200, 90), "OnInner", 102, 0, 8);
    f.AddBound(CRect(320, 10, 400, 30), "Elsewhere", 103, 0);
    // Drops whatever the setup recorded, so the next Take shows the deletion alone.
    f.doc.Take();

    f.Select(outer);
    f.view.OnEditClear();
    EXPECT_EQ(f.host.Codes(), std::vector<CString>{"Elsewhere"});
    // Kind 4 is recorded for what the deleted controls used. OnOuter gives its source 101 and its
    // rule 201, OnInner only 102 because its rule is 0, and 103 is absent because Elsewhere stays.
    EXPECT_EQ(f.doc.Take(), (Referents{{4, 101}, {4, 102}, {4, 201}}));
    // One step takes everything back, and the controls use their sources again.
    ASSERT_EQ(f.view.GetUndoCount(), 1);
    f.view.OnEditUndo();
    EXPECT_EQ(f.host.Codes().size(), 5u);
    // Undo records the same three ids with kind 2, the kind a paste records too; redo records kind
    // 4 again.
    EXPECT_EQ(f.doc.Take(), (Referents{{2, 101}, {2, 102}, {2, 201}}));
    f.view.OnEditRedo();
    EXPECT_EQ(f.host.Codes(), std::vector<CString>{"Elsewhere"});
    EXPECT_EQ(f.doc.Take(), (Referents{{4, 101}, {4, 102}, {4, 201}}));
    // Nothing selected: nothing deleted, nothing recorded.
    f.view.ClearSelection(FALSE);
    f.view.OnEditClear();
    EXPECT_EQ(f.host.Codes(), std::vector<CString>{"Elsewhere"});
    EXPECT_TRUE(f.doc.Take().empty());
}

TEST(MaquetteView, APastedGridRecordsItsColumnsSources)
{
    MockupViewFixture f;
    auto* grid = new CListCtrlMAQ;
    f.host.Add(grid, CRect(10, 10, 200, 120), "Grid");
    for (LONG id : {301, 302}) {
        CMirrorCol* column = grid->GetColumns()->AppendColumn();
        column->m_assoc.m_nSourceId = id;
        // Only the second column has a rule. The ids collected are therefore 301, 302 and 401, and
        // the first column's 0 is left out.
        column->m_assoc.m_nRuleId = id == 302 ? 401 : 0;
    }
    std::vector<LONG> ids;
    CMaquetteView::CollectSourceIds(grid, ids);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<LONG>{301, 302, 401}));
    EXPECT_TRUE(f.view.IsSourceIdUsed(401, grid));
    // 0 does not count as used, although the first column's rule is 0.
    EXPECT_FALSE(f.view.IsSourceIdUsed(0, grid));
    f.doc.Take();

    f.Select(grid);
    f.view.OnEditCopy();
    f.view.OnEditPaste();
    // The original grid still uses these ids, yet the pasted copy records each of them once more.
    EXPECT_EQ(f.doc.Take(), (Referents{{2, 301}, {2, 302}, {2, 401}}));
}

TEST(MaquetteView, FitToContentsSizesTheFormToItsObjects)
{
    struct Case {
        std::vector<CRect> objects;
        CSize size;
    } cases[] = {
        {{}, CSize(20, 20)},
        {{CRect(10, 10, 110, 60), CRect(200, 5, 240, 300)}, CSize(260, 320)},
    };
    for (const Case& c : cases) {
        MockupViewFixture f;
        CHyperFrameOb frame;
        f.view.SetFrameOb(&frame);
        // Set to 0 first, so that the 1 checked below can only come from the fit.
        f.view.GetFormOb()->m_nScrollBars = 0;
        for (const CRect& r : c.objects)
            f.host.AddRectangle(r);
        f.view.OnFitToContents();
        EXPECT_EQ(f.view.GetFormOb()->GetFormSize(), c.size);
        EXPECT_EQ(f.view.GetFormOb()->m_nScrollBars, 1);
        EXPECT_EQ(frame.m_nWidth, c.size.cx);
        EXPECT_EQ(frame.m_nHeight, c.size.cy);
        // The frame is a local declared after the fixture and is destroyed before it, so the view
        // must let go of its address here.
        f.view.SetFrameOb(nullptr);
    }
}

TEST(MaquetteView, ListsItsControlsAsTheOtherPartsAsk)
{
    MockupViewFixture f;
    f.AddBound(CRect(10, 10, 60, 30), "Check", 101, 0);
    auto* text = new CTextOb;
    f.host.Add(text, CRect(10, 40, 60, 60), "Text");
    auto* gotoButton = new CBtnRteMAQ;
    f.host.Add(gotoButton, CRect(10, 70, 60, 90), "Goto");
    // The path alone sets this button apart from the next one of the same class, and it decides
    // which of the two is listed as a goto.
    gotoButton->m_strGotoPath = "/mockups/next.maq";
    auto* button = new CBtnRteMAQ;
    f.host.Add(button, CRect(10, 100, 60, 120), "Button");
    f.AddTab(CRect(100, 10, 300, 200), "Tabs", 3);

    auto codes = [](const CObList& list) {
        std::vector<CString> out;
        for (POSITION p = list.GetHeadPosition(); p;)
            out.push_back(static_cast<CHyperOb*>(list.GetNext(p))->GetObjectCode());
        return out;
    };
    // Each kept object goes to the head: the list is in reverse form order.
    CObList all;
    f.view.ListControls(&all, FALSE, FALSE);
    std::vector<CString> forward = f.host.Codes();
    std::reverse(forward.begin(), forward.end());
    EXPECT_EQ(codes(all), forward);
    CObList gotos;
    // The first flag keeps the window-based controls, which leaves out Text; the second narrows
    // them to the buttons that have a goto path.
    f.view.ListControls(&gotos, TRUE, TRUE);
    EXPECT_EQ(codes(gotos), std::vector<CString>{"Goto"});
    CObList bound;
    f.view.ListControls(&bound, TRUE, FALSE);
    const std::vector<CString> found = codes(bound);
    // Compared as sets, because only the membership matters here; the order was checked on the
    // full list.
    EXPECT_EQ(std::set<CString>(found.begin(), found.end()), (std::set<CString>{"Check", "Goto", "Button", "Tabs"}));

    // The leading window-based controls of a class, then selected together.
    CWordArray indexes;
    f.view.FindControlsOfClass(RUNTIME_CLASS(CBtnRteMAQ), &indexes);
    // Fatal, since the first index is read below. That one becomes the primary selection.
    ASSERT_EQ(indexes.GetSize(), 2);
    f.view.SelectControls(indexes);
    EXPECT_EQ(f.view.GetPrimaryIndex(), indexes[0]);
    EXPECT_EQ(f.view.GetSelection().GetSize(), 2);
    // With no control given, the window-based ones are asked.
    EXPECT_TRUE(f.view.IsSourceIdUsed(101, nullptr));
    EXPECT_FALSE(f.view.IsSourceIdUsed(999, nullptr));
}

TEST(MaquetteView, TheFirstActivationOfTheRunOnlyOpensTheWindow)
{
    MockupViewFixture f;
    // This flag is static and shared by all views, so it is reset here to make the result
    // independent of the tests run before. The pending flag belongs to the single view.
    CMaquetteView::SetFirstActivationDone(FALSE);
    f.view.OnInitialUpdate();
    EXPECT_TRUE(f.view.IsFirstActivationPending());
    // The program's first activation leaves the checks for the next one.
    f.view.OnActivateView(TRUE, &f.view, nullptr);
    EXPECT_TRUE(CMaquetteView::IsFirstActivationDone());
    EXPECT_TRUE(f.view.IsFirstActivationPending());
    // A deactivation changes nothing; the next activation runs them.
    f.view.OnActivateView(FALSE, nullptr, &f.view);
    EXPECT_TRUE(f.view.IsFirstActivationPending());
    // The static flag is now set, so this activation goes on to the checks and clears the view's
    // pending flag.
    f.view.OnActivateView(TRUE, &f.view, nullptr);
    EXPECT_FALSE(f.view.IsFirstActivationPending());
}

TEST(MaquetteView, ContainersOfARenamedFormForgetTheirFormText)
{
    MockupViewFixture f;
    auto* same = new CViewContMAQ;
    f.host.Add(same, CRect(10, 10, 100, 100), "Same");
    // The folder and the letter case differ from the name passed below; only the file name is
    // compared, without regard to case.
    same->m_strFormName = "/forms/Adresse.FRM";
    same->m_strAppliedFormName = "applied";
    auto* other = new CViewContMAQ;
    f.host.Add(other, CRect(110, 10, 200, 100), "Other");
    other->m_strFormName = "/forms/autre.frm";
    // The marker differs from the form name, so it shows whether the container was touched: it
    // must survive here and be replaced in the other one.
    other->m_strAppliedFormName = "applied";
    f.view.OnObjectCodeChanged("/elsewhere/adresse.frm");
    // Emptied, then the update takes the form name again.
    EXPECT_EQ(same->m_strAppliedFormName, same->m_strFormName);
    EXPECT_EQ(other->m_strAppliedFormName, "applied");
}

TEST(MaquetteView, ARunningEditDoesNotShowItsSourcesName)
{
    MockupViewFixture f;
    struct Case {
        const char* code;
        const char* source;
        const char* text;
        const char* running;
    } cases[] = {
        {"Shown", "CLIENT.NOM", "client.nom", ""},
        {"Typed", "CLIENT.NOM", "Dupont", "Dupont"},
        {"Unbound", "", "", ""},
    };
    std::vector<CEditCtrlMAQ*> edits;
    for (const Case& c : cases) {
        auto* edit = new CEditCtrlMAQ;
        // The number of edits made so far sets the row: tops at 10, 40 and 70, each 20 high, so
        // they do not overlap.
        f.host.Add(edit, CRect(10, 10 + 30 * static_cast<int>(edits.size()), 110, 30 + 30 * static_cast<int>(edits.size())),
                   c.code);
        edit->m_assoc.m_strSourceName = c.source;
        edit->SetText(c.text);
        edits.push_back(edit);
    }
    // In design a bound edit shows its source's name.
    f.view.OnUpdate(nullptr, 0, nullptr);
    CString text;
    ASSERT_TRUE(edits[0]->GetText(text));
    EXPECT_EQ(text, "client.nom");
    f.view.SetDesignMode(FALSE);
    f.view.OnUpdate(nullptr, 0, nullptr);
    // Design mode comes back without another update, so the texts read below are still those the
    // running update left. "client.nom" equals its source's name except for case and is emptied,
    // while "Dupont" is kept.
    f.view.SetDesignMode(TRUE);
    for (size_t i = 0; i < edits.size(); ++i) {
        edits[i]->GetText(text);
        EXPECT_EQ(text, cases[i].running) << cases[i].code;
    }
}

TEST(MaquetteView, TheRightButtonShowsTheObjectOrTheFormMenuInDesignOnly)
{
    MockupViewFixture f;
    f.AddBound(CRect(20, 20, 120, 40), "Check", 101, 0);
    std::vector<std::vector<UINT>> shown;
    // The hook stands in for the popup: it notes the item ids and returns 0, as if no command had
    // been chosen.
    const TrackPopupMenuHook previous = AfxSetTrackPopupMenuHook([&](CMenu& popup, UINT, CPoint, CWnd*) {
        std::vector<UINT> ids;
        for (int i = 0; i < popup.GetMenuItemCount(); ++i)
            ids.push_back(popup.GetMenuItemID(i));
        shown.push_back(ids);
        return 0u;
    });
    auto has = [](const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    f.view.OnRButtonDown(0, CPoint(50, 30)); // on the control: it becomes current
    f.view.OnRButtonDown(0, CPoint(300, 300)); // on the bare form
    f.view.SetDesignMode(FALSE);
    f.view.OnRButtonDown(0, CPoint(300, 300));
    f.view.SetDesignMode(TRUE);
    // Restored before the first ASSERT, which could leave the test early with a hook that still
    // refers to its locals.
    AfxSetTrackPopupMenuHook(previous);
    // Three clicks give two menus, because the one made while running shows none. The check is
    // fatal since both entries are read below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(has(shown[0], 32891)) << "the object menu has the validation rule";
    EXPECT_FALSE(has(shown[0], 25930));
    EXPECT_TRUE(has(shown[1], 25930)) << "the form menu fits the size";
    EXPECT_FALSE(has(shown[1], 32891));
}
