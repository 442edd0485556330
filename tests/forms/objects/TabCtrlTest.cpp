// The tab control of a form: its archive at the document versions that
// changed it, the page services the view uses, the Tab property, a click on
// a tab at run time and in design, copy and paste with its page objects,
// and its look with the tabs on each side.

#include "forms/objects/TabCtrlOb.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/RectOb.h"
#include "forms/views/HyperView.h"
#include "forms/script/HyperSettings.h"
#include "support/forms/DesignViewHost.h"
#include "tests/support/forms/FormViewDouble.h"
#include "tests/support/forms/ObjectSeeds.h"

#include "platform/core/Archive.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Document.h"
#include "platform/core/File.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vtest::CDesignViewHost;

namespace {

std::string Reference(const char* name) { return std::string(VANDREL_TEST_DATA_DIR) + "/forms/" + name; }

// A tab control with "One", "Two", "Three" (page ids 1 to 3) and its
// settings apart from the defaults.
std::unique_ptr<CTabCtrlOb> SampleTabs()
{
    auto tabs = std::make_unique<CTabCtrlOb>();
    const CRect place(10, 10, 210, 130);
    tabs->SetPosition(&place);
    for (const char* caption : {"One", "Two", "Three"})
        tabs->AddTab(CString(caption));
    tabs->GetTabs().GetTab(1)->m_strToolTip = "Second page";
    tabs->SetTabControlId(0x12345678);
    tabs->m_nLayout = CTabCtrlOb::kLayoutBottom;
    tabs->m_nButtonShape = CTabCtrlOb::kShapeFlatButtons;
    tabs->m_nStyleOnglet = 1;
    tabs->m_nCurrentPage = 3;
    tabs->m_crBack = RGB(1, 2, 3);
    tabs->m_crFore = RGB(4, 5, 6);
    return tabs;
}

// Writes `tabs` into an archive of a document at `version` (0: no
// document) and reads it back.
std::vector<BYTE> Store(CTabCtrlOb& tabs, WORD version)
{
    CDocument document;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (version) {
            ar.m_pDocument = &document;
            ar.SetFileVersion(version);
        }
        ar.WriteObject(&tabs);
        ar.Close();
    }
    return file.Data();
}

std::unique_ptr<CTabCtrlOb> Load(const std::vector<BYTE>& bytes, WORD version)
{
    CDocument document;
    CMemFile file{std::vector<BYTE>(bytes)};
    CArchive ar(&file, CArchive::load);
    if (version) {
        ar.m_pDocument = &document;
        ar.SetFileVersion(version);
    }
    std::unique_ptr<CTabCtrlOb> read(static_cast<CTabCtrlOb*>(ar.ReadObject(RUNTIME_CLASS(CTabCtrlOb))));
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    return read;
}

std::vector<WORD> PageIds(CTabCtrlOb& tabs)
{
    std::vector<WORD> ids;
    for (INT_PTR i = 0; i < tabs.GetTabs().GetSize(); ++i)
        ids.push_back(tabs.GetTabs().GetTab(i)->m_nPageId);
    return ids;
}

} // namespace

TEST(TabCtrl, ArchiveByDocumentVersion)
{
    struct Case {
        WORD version; // 0: no document (clipboard, drag, defaults)
        std::vector<WORD> pageIds;
        WORD nextPage;
        WORD currentPage;
        int shape;   // ButtonShape read back
        COLORREF back;
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const Case cases[] = {
        // Before 141 only id, next page and Layout: pages are renumbered by position.
        {140, {0, 1, 2}, 4, 0, CTabCtrlOb::kShapeTabs, face},
        {141, {1, 2, 3}, 4, 3, CTabCtrlOb::kShapeFlatButtons, face},
        {142, {1, 2, 3}, 4, 3, CTabCtrlOb::kShapeFlatButtons, RGB(1, 2, 3)},
        {0, {1, 2, 3}, 4, 3, CTabCtrlOb::kShapeFlatButtons, RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto source = SampleTabs();
        const std::vector<BYTE> bytes = Store(*source, c.version);
        auto read = Load(bytes, c.version);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetTabControlId(), 0x12345678u);
        EXPECT_EQ(read->m_nLayout, CTabCtrlOb::kLayoutBottom);
        EXPECT_EQ(PageIds(*read), c.pageIds);
        EXPECT_EQ(read->m_nNextPageId, c.nextPage);
        EXPECT_EQ(read->GetCurrentPage(), c.currentPage);
        EXPECT_EQ(read->m_nButtonShape, c.shape);
        EXPECT_EQ(read->m_crBack, c.back);
        ASSERT_EQ(read->GetTabs().GetSize(), 3);
        EXPECT_EQ(read->GetTabs().GetTab(2)->m_strCaption, CString("Three"));
        EXPECT_EQ(read->GetTabs().GetTab(1)->m_strToolTip, CString("Second page"));
        // What was read is written again as it was.
        EXPECT_TRUE(Store(*read, c.version) == bytes);
    }
}

TEST(TabCtrl, ANewControlAndItsPages)
{
    CTabCtrlOb tabs;
    tabs.InitNew();
    EXPECT_EQ(tabs.GetDrawRect(), CRect(0, 0, 150, 100));
    ASSERT_EQ(tabs.GetTabs().GetSize(), 3);
    EXPECT_EQ(tabs.GetTabs().GetTab(0)->m_strCaption, CString("Tab 1"));
    EXPECT_EQ(tabs.GetTabs().GetTab(2)->m_strToolTip, CString("Tab 3"));
    EXPECT_EQ(PageIds(tabs), (std::vector<WORD>{1, 2, 3}));
    EXPECT_EQ(tabs.m_nNextPageId, 4);
    EXPECT_EQ(tabs.GetCurrentPage(), 1);
    EXPECT_NE(tabs.GetTabControlId(), 0u);
    CString type;
    tabs.GetTypeName(type);
    EXPECT_EQ(type, CString("TabCtrl"));

    // The page lies below the tabs; a rectangle counts when 2 inside it.
    tabs.UpdateTabCtrl();
    CRect items, page;
    tabs.GetTabItemsRect(&items);
    tabs.GetPageRect(&page);
    EXPECT_EQ(page, CRect(0, items.bottom + 1, 149, 99));
    EXPECT_TRUE(tabs.IsRectInPage(CRect(2, page.top + 2, 147, 97)));
    EXPECT_FALSE(tabs.IsRectInPage(CRect(2, page.top + 1, 147, 97)));

    // Without tabs the page is the whole object less a pixel.
    tabs.FreeTabs();
    tabs.UpdateTabCtrl();
    tabs.GetTabItemsRect(&items);
    EXPECT_TRUE(items.IsRectEmpty());
    tabs.GetPageRect(&page);
    EXPECT_EQ(page, CRect(0, 0, 149, 99));

    // Another control with the same tabs lays out the same; a copy is it.
    auto a = SampleTabs();
    auto b = SampleTabs();
    EXPECT_TRUE(a->IsSameTabLayout(b.get()));
    EXPECT_TRUE(a->IsSameTabLayout(a.get()));
    b->GetTabs().GetTab(0)->m_strCaption = "Uno";
    EXPECT_TRUE(a->DiffersFromTabLayout(b.get()));
    CTabCtrlOb copy;
    copy.CopyFrom(a.get());
    EXPECT_TRUE(copy.IsSameTabLayout(a.get())) << "a copy keeps the id of its source";
}

TEST(TabCtrl, PropertiesAndTheTabProperty)
{
    auto tabs = SampleTabs();
    CObArray list;
    tabs->GetProperties(list, 1);
    ASSERT_GE(list.GetSize(), 3);
    const UINT expected[] = {kIdsPropStyleOnglet, 27212, kIdsPropLayout};
    for (int i = 0; i < 3; ++i) {
        auto* combo = dynamic_cast<CPropCombo*>(list.GetAt(list.GetSize() - 3 + i));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->m_nPropId, expected[i]);
        EXPECT_TRUE(combo->m_bApplyOnChange);
    }
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);

    // Over a tab its own tip, elsewhere the object's.
    tabs->m_strToolTip = "The tabs";
    tabs->UpdateTabCtrl();
    CRect second;
    ASSERT_TRUE(tabs->GetLayout().GetItemRect(1, &second));
    second.OffsetRect(tabs->GetDrawRect().TopLeft());
    CString tip;
    tabs->GetToolTip(tip, second.CenterPoint().x, second.CenterPoint().y);
    EXPECT_EQ(tip, CString("Second page"));
    tabs->GetToolTip(tip, second.CenterPoint().x, second.top - 30);
    EXPECT_EQ(tip, CString("The tabs"));

    // Tab is the position of the current tab; out of range or the current one changes nothing.
    struct Put {
        LONG position;
        WORD page;
    };
    tabs->m_nCurrentPage = 1;
    auto tabProperty = [&](const ScriptValue* put) {
        DISPID id = 0;
        EXPECT_EQ(tabs->GetIDsOfNames("Tab", &id), S_OK);
        ScriptValue value(*put);
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS args{&value, &named, 1, 1};
        DISPPARAMS none{};
        ScriptValue result;
        EXPECT_EQ(tabs->Invoke(id, DISPATCH_PROPERTYPUT, args, nullptr, nullptr), S_OK);
        EXPECT_EQ(tabs->Invoke(id, DISPATCH_PROPERTYGET, none, &result, nullptr), S_OK);
        return result.lVal;
    };
    for (const Put& put : {Put{-1, 1}, Put{3, 1}, Put{0, 1}, Put{2, 3}, Put{1, 2}}) {
        SCOPED_TRACE(put.position);
        const ScriptValue value(put.position);
        tabProperty(&value);
        EXPECT_EQ(tabs->GetCurrentPage(), put.page);
    }
    const ScriptValue same(1);
    EXPECT_EQ(tabProperty(&same), 1);
    tabs->m_nCurrentPage = 9; // a page no tab has
    EXPECT_EQ(tabProperty(&same), 1) << "set to a tab again";
    tabs->m_nCurrentPage = 9;
    DISPID id = 0;
    ASSERT_EQ(tabs->GetIDsOfNames("Tab", &id), S_OK);
    DISPPARAMS none{};
    ScriptValue result;
    ASSERT_EQ(tabs->Invoke(id, DISPATCH_PROPERTYGET, none, &result, nullptr), S_OK);
    EXPECT_EQ(result.lVal, -1);
}

namespace {

// Records the procedures a running form runs instead of running them.
class CRecordingView : public CHyperView {
public:
    struct Run {
        CBoundValue* binding;
        std::vector<VARIANT> args;
    };
    std::vector<Run> runs;
    BOOL RunEventProcedure(CBoundValue* binding, DISPPARAMS* args) override
    {
        Run run{binding, {}};
        for (UINT i = 0; args && i < args->cArgs; ++i)
            run.args.push_back(args->rgvarg[i]);
        runs.push_back(run);
        return TRUE;
    }
};

// A form with a tab control (three tabs, one rectangle on each of its first
// two pages at the same place) and a rectangle beside it.
struct TabForm {
    TabForm() : host(400, 300, new CRecordingView)
    {
        tabs = new CTabCtrlOb;
        host.Add(tabs, CRect(20, 20, 220, 160), "Tabs");
        for (const char* caption : {"Tab 1", "Tab 2", "Tab 3"})
            tabs->AddTab(CString(caption));
        tabs->m_nCurrentPage = 1;
        tabs->UpdateTabCtrl();
        CRect page;
        tabs->GetPageRect(&page);
        const CRect onPage(page.left + 20, page.top + 20, page.left + 80, page.top + 60);
        first = host.AddRectangle(onPage, "OnFirst");
        second = host.AddRectangle(onPage, "OnSecond");
        for (auto [object, pageId] : {std::pair{first, 1}, std::pair{second, 2}}) {
            object->m_crBack = RGB(255, 255, 200); // filled: hit inside, not only on the edge
            object->m_nTabCtrlId = static_cast<int>(tabs->GetTabControlId());
            object->m_nTabPage = static_cast<short>(pageId);
        }
        beside = host.AddRectangle(CRect(260, 40, 300, 80), "Beside");
    }
    CRecordingView& View() { return host.ViewAs<CRecordingView>(); }
    // The centre of tab `index` in the view's client area.
    CPoint TabPoint(int index)
    {
        tabs->UpdateTabCtrl();
        CRect item;
        EXPECT_TRUE(tabs->GetLayout().GetItemRect(index, &item));
        item.OffsetRect(tabs->GetDrawRect().TopLeft());
        CPoint at = item.CenterPoint();
        View().DocToClient(&at);
        return at;
    }
    void Click(CPoint at)
    {
        // The release waits in the queue: a press in design tracks until it comes.
        CUiTestDriver::PostMouse(View(), CUiTestDriver::Mouse::LeftUp, at);
        CUiTestDriver::SendMouse(View(), CUiTestDriver::Mouse::LeftDown, at);
    }
    std::vector<CRecordingView::Run> ClickRuns()
    {
        std::vector<CRecordingView::Run> found;
        for (const auto& run : View().runs)
            if (run.binding == &tabs->m_bvClick)
                found.push_back(run);
        return found;
    }

    CDesignViewHost host;
    CTabCtrlOb* tabs = nullptr;
    CHyperOb* first = nullptr;
    CHyperOb* second = nullptr;
    CHyperOb* beside = nullptr;
};

} // namespace

TEST(TabCtrl, RunningAClickOnATabShowsItsPageAndRunsClick)
{
    TabForm form;
    ASSERT_TRUE(form.host.IsCreated());
    EXPECT_TRUE(form.first->IsShown());
    EXPECT_FALSE(form.second->IsShown());
    form.View().SetDesignMode(FALSE);

    form.Click(form.TabPoint(1));
    EXPECT_EQ(form.tabs->GetCurrentPage(), 2);
    EXPECT_FALSE(form.first->IsShown());
    EXPECT_TRUE(form.second->IsShown());
    EXPECT_TRUE(form.beside->IsShown());
    auto runs = form.ClickRuns();
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].args.size(), 1u);
    EXPECT_EQ(runs[0].args[0].vt, VT_I2);
    EXPECT_EQ(runs[0].args[0].iVal, 1) << "PreviousTab";

    // The current tab again, or the page below the tabs: nothing changes, nothing runs.
    form.Click(form.TabPoint(1));
    CRect page;
    form.tabs->GetPageRect(&page);
    CPoint below(page.right - 10, page.bottom - 10);
    form.View().DocToClient(&below);
    form.Click(below);
    EXPECT_EQ(form.tabs->GetCurrentPage(), 2);
    EXPECT_EQ(form.ClickRuns().size(), 1u);
    form.View().SetDesignMode(TRUE);
}

TEST(TabCtrl, InDesignAClickOnAPageObjectSelectsIt)
{
    TabForm form;
    CHyperView& view = form.View();
    // The object of the current page, not the control behind it.
    CPoint at = form.second->GetDrawRect().CenterPoint();
    form.tabs->m_nCurrentPage = 2;
    view.DocToClient(&at);
    ASSERT_EQ(view.GetPrimaryObject(), nullptr);
    form.Click(at);
    EXPECT_EQ(view.GetPrimaryObject(), form.second);
    EXPECT_TRUE(form.second->IsSelected());
    EXPECT_FALSE(form.tabs->IsSelected());

    // On the page's empty part the control itself is picked.
    CRect page;
    form.tabs->GetPageRect(&page);
    CPoint empty(page.right - 10, page.bottom - 10);
    view.DocToClient(&empty);
    form.Click(empty);
    EXPECT_EQ(view.GetPrimaryObject(), form.tabs);
}

TEST(TabCtrl, ItsPageObjectsMoveWithItAndKeepItLargeEnough)
{
    TabForm form;
    CHyperView& view = form.View();
    const CRect before = form.tabs->GetDrawRect();
    const CRect first = form.first->GetDrawRect();
    const CRect second = form.second->GetDrawRect();
    const CRect beside = form.beside->GetDrawRect();

    // Moved: the objects of every page go along, the others stay.
    CRect moved = before;
    moved.OffsetRect(10, 5);
    form.tabs->SetPosition(&moved);
    view.MoveTabContents(form.tabs, before, moved);
    EXPECT_EQ(form.first->GetDrawRect(), CRect(first.left + 10, first.top + 5, first.right + 10, first.bottom + 5));
    EXPECT_EQ(form.second->GetDrawRect(), CRect(second.left + 10, second.top + 5, second.right + 10, second.bottom + 5));
    EXPECT_EQ(form.beside->GetDrawRect(), beside);

    // Made too small for its pages: it grows back to hold them, 4 inside
    // its page all round, its tabs above.
    const CRect pages = form.first->GetDrawRect();
    CRect small(moved.left, moved.top, moved.left + 50, moved.top + 40);
    form.tabs->SetPosition(&small);
    view.MoveTabContents(form.tabs, moved, small);
    const CRect grown = form.tabs->GetDrawRect();
    EXPECT_EQ(grown.right, pages.right + 5) << "the page stops a pixel short of the right edge";
    EXPECT_EQ(grown.bottom, pages.bottom + 5);
    EXPECT_EQ(grown.TopLeft(), small.TopLeft()) << "its corner already left room for the tabs";
    RECT extent;
    EXPECT_TRUE(form.tabs->GetPagesExtent(grown, &extent, FALSE)) << "its pages fit now";
}

TEST(TabCtrl, PastedWithItsPageObjectsItTakesANewIdTheyFollow)
{
    TabForm form;
    CHyperView& view = form.View();
    const UINT id = form.tabs->GetTabControlId();
    const int count = view.GetObjectCount();
    view.ClearSelection(FALSE);
    view.SetPrimaryIndex(FindObjectIndex(&view.GetObjects(), form.tabs));
    form.tabs->Select(TRUE);
    form.first->Select(FALSE);
    view.GetSelection().Add(form.tabs);
    view.GetSelection().Add(form.first);

    view.SendMessage(WM_COMMAND, ID_EDIT_COPY);
    view.SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_EQ(view.GetObjectCount(), count + 2);
    CTabCtrlOb* pasted = nullptr;
    CHyperOb* pastedPageObject = nullptr;
    for (int i = 0; i < view.GetObjectCount(); ++i) {
        CHyperOb* object = view.GetObjectAt(i);
        if (object == form.tabs || object == form.first)
            continue;
        if (auto* tab = DYNAMIC_DOWNCAST(CTabCtrlOb, object))
            pasted = tab;
        else if (FindObjectIndex(&view.GetSelection(), object) >= 0)
            pastedPageObject = object;
    }
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pastedPageObject, nullptr);
    EXPECT_NE(pasted->GetTabControlId(), id);
    EXPECT_NE(pasted->GetTabControlId(), 0u);
    EXPECT_EQ(static_cast<UINT>(pastedPageObject->m_nTabCtrlId), pasted->GetTabControlId());
    EXPECT_EQ(pastedPageObject->m_nTabPage, 1);
    EXPECT_EQ(form.tabs->GetTabControlId(), id);
    EXPECT_EQ(static_cast<UINT>(form.first->m_nTabCtrlId), id);

    // Undo takes the paste away; the original keeps its id and its objects.
    view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    ASSERT_EQ(view.GetObjectCount(), count);
    auto* restored = DYNAMIC_DOWNCAST(CTabCtrlOb, form.host.Find("Tabs"));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetTabControlId(), id);
    ASSERT_NE(form.host.Find("OnSecond"), nullptr);
    EXPECT_EQ(static_cast<UINT>(form.host.Find("OnSecond")->m_nTabCtrlId), id);
}

TEST(TabCtrlPicture, TabsOnFourSidesAndButtons)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 400), nullptr, 0));
    auto* view = new vtest::CFormViewDouble; // deleted with its window
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 400), &parent, 1));
    auto* form = new CHyperViewOb; // the view's
    form->m_crColor = RGB(255, 255, 255);
    view->SetFormOb(form);
    struct Look {
        CRect place;
        int layout;
        int shape;
        int style;
    };
    const Look looks[] = {
        {CRect(10, 10, 200, 120), CTabCtrlOb::kLayoutTop, CTabCtrlOb::kShapeTabs, 0},
        {CRect(220, 10, 410, 120), CTabCtrlOb::kLayoutBottom, CTabCtrlOb::kShapeTabs, 0},
        {CRect(10, 130, 200, 270), CTabCtrlOb::kLayoutLeft, CTabCtrlOb::kShapeTabs, 0},
        {CRect(220, 130, 410, 270), CTabCtrlOb::kLayoutRight, CTabCtrlOb::kShapeTabs, 0},
        // Several rows: the current tab's row lies against the (absent) page.
        {CRect(10, 280, 130, 390), CTabCtrlOb::kLayoutTop, CTabCtrlOb::kShapeButtons3D, 1},
        {CRect(220, 280, 410, 390), CTabCtrlOb::kLayoutBottom, CTabCtrlOb::kShapeFlatButtons, 0},
    };
    for (const Look& look : looks) {
        auto* tabs = new CTabCtrlOb;
        view->AddObject(tabs, &look.place, FALSE, TRUE);
        tabs->FreeTabs();
        tabs->m_nNextPageId = 1;
        for (const char* caption : {"First", "Second", "Third"})
            tabs->AddTab(CString(caption));
        tabs->m_nLayout = look.layout;
        tabs->m_nButtonShape = look.shape;
        tabs->m_nStyleOnglet = look.style;
        tabs->m_nCurrentPage = 2;
        tabs->SetPosition(&look.place);
        tabs->RecalcRect();
    }
    view->Invalidate(TRUE);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, Reference("tab-sides.png"), 64, 40, &why)) << why;
    parent.DestroyWindow();
}

namespace {

// A view part holding `tabs`, written for a document at `version`, as an
// older program wrote it.
std::vector<BYTE> ViewPartAtVersion(CTabCtrlOb* tabs, WORD version)
{
    CHyperFrameOb frame;
    vtest::CFormViewDouble view;
    view.SetFrameOb(&frame);
    frame.SetSite(&view);
    view.CreateFormOb();
    view.RegisterObjectClasses();
    const CRect place(10, 10, 110, 60);
    view.AddObject(tabs, &place, FALSE, TRUE);
    tabs->RecalcRect();
    CDocument document;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &document;
        ar.SetFileVersion(version);
        view.Serialize(ar);
        ar.Close();
    }
    view.SetFrameOb(nullptr);
    return file.Data();
}

} // namespace

TEST(TabCtrlSeeds, FuzzSeedsAreViewPartsTheReaderTakes)
{
    std::vector<vtest::ObjectSeed> seeds;
    seeds.push_back({"tabctrl.bin", "CTabCtrlOb", vtest::SeedViewPart(SampleTabs().release()), true, "form_controls"});
    // Read without a document, an older part is read by its tag.
    seeds.push_back({"tabctrl-v140.bin", "CTabCtrlOb", ViewPartAtVersion(SampleTabs().release(), 140), false,
                     "form_controls"});
    seeds.push_back({"tabctrl-v141.bin", "CTabCtrlOb", ViewPartAtVersion(SampleTabs().release(), 141), false,
                     "form_controls"});
    vtest::CheckObjectSeeds(seeds, [](const vtest::ObjectSeed& seed, CHyperOb& read) {
        auto* tabs = dynamic_cast<CTabCtrlOb*>(&read);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetTabControlId(), 0x12345678u);
        ASSERT_EQ(tabs->GetTabs().GetSize(), 3);
        if (seed.file == "tabctrl-v140.bin") {
            EXPECT_EQ(PageIds(*tabs), (std::vector<WORD>{0, 1, 2}));
            EXPECT_EQ(tabs->m_nButtonShape, CTabCtrlOb::kShapeTabs);
        } else {
            EXPECT_EQ(PageIds(*tabs), (std::vector<WORD>{1, 2, 3}));
            EXPECT_EQ(tabs->GetCurrentPage(), 3);
            EXPECT_EQ(tabs->m_nButtonShape, CTabCtrlOb::kShapeFlatButtons);
        }
    });
}

// Tab controls a damaged file puts on each other's pages in a ring: at run
// time their pages are not shown, and nothing recurses without end.
TEST(TabCtrl, TabControlsOnEachOthersPagesInARingAreNotShown)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    auto* a = static_cast<CTabCtrlOb*>(host.Add(new CTabCtrlOb, CRect(10, 10, 190, 130)));
    auto* b = static_cast<CTabCtrlOb*>(host.Add(new CTabCtrlOb, CRect(200, 10, 390, 130)));
    auto* on = host.AddRectangle(CRect(30, 50, 60, 80));
    a->SetTabControlId(0x111);
    b->SetTabControlId(0x222);
    a->m_nTabCtrlId = 0x222;
    a->m_nTabPage = static_cast<short>(b->GetCurrentPage());
    b->m_nTabCtrlId = 0x111;
    b->m_nTabPage = static_cast<short>(a->GetCurrentPage());
    on->m_nTabCtrlId = 0x111;
    on->m_nTabPage = static_cast<short>(a->GetCurrentPage());
    host.View().SetDesignMode(FALSE);
    EXPECT_FALSE(a->IsShown());
    EXPECT_FALSE(b->IsShown());
    EXPECT_FALSE(on->IsShown());
    host.View().SetDesignMode(TRUE);
    EXPECT_FALSE(on->IsShown()) << "nor in design";
    host.View().Invalidate();
    host.View().UpdateWindow(); // drawn without recursing
}
