// What a dossier reads of a mock-up's controls through the mock-up host:
// each documented control's record (kind, data description, procedures,
// value run), the levels of a tab control and a grid, and what is left out.

#include "mockup/WindowMockupHost.h"
#include "mockup/controls/BitmapMAQ.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/CheckMAQ.h"
#include "forms/kit/ChoiceFmt.h"
#include "mockup/controls/ComboMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/RectMAQ.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/models/MockupDocumentation.h"
#include "mockup/views/MaquetteView.h"
#include "document/ResultatRequete.h"
#include "objects/mockup/MockupRecords.h"
#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a document with one view, made directly and not through a template, and one host
// installed both for mock-ups and for their documentation. Tests add controls to the view, ask the
// host to describe them, and compare the fields or the records built from them.
class DocumentedMockup : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = SetMockupHost(&host);
        previousDocumentation = SetMockupDocumentationHost(&host);
        doc = new CMaquetteDoc;
        view = new CMaquetteView;
        doc->AddView(view);
    }
    void TearDown() override
    {
        // The view is detached before it is deleted, so the document never holds a dead pointer.
        // The hosts are put back last, so they are still installed while the view and the document
        // are destroyed.
        doc->RemoveView(view);
        delete view;
        delete doc;
        SetMockupDocumentationHost(previousDocumentation);
        SetMockupHost(previous);
    }
    // Controls are appended to the view's list in the order of the calls, which matters to the
    // tests: the form level lists them last first. The default rectangle is for tests that do not
    // care about the place.
    template <class T> T* Add(const char* code, RECT rect = {10, 10, 110, 34})
    {
        auto* control = new T;
        view->GetObjects().Add(control);
        control->SetSite(view);
        control->SetPosition(&rect);
        control->m_strObjectCode = code;
        return control;
    }
    // EXPECT_TRUE and not ASSERT_TRUE, which cannot be used in a function that returns a value.
    // After a failure the caller goes on with whatever the fields then hold.
    CMockupControlFields Fields(CObject* object)
    {
        CMockupControlFields fields;
        EXPECT_TRUE(host.DescribeControl(doc, object, fields));
        return fields;
    }
    // Gives the names in list order, so comparisons check the order too. The cast is unchecked:
    // the list must hold nothing but CMessageObject records.
    static std::vector<std::string> Codes(CResultatRequete& list)
    {
        std::vector<std::string> codes;
        for (POSITION pos = list.GetResults().GetHeadPosition(); pos;)
            codes.push_back(static_cast<CMessageObject*>(list.GetResults().GetNext(pos))->GetName().Bytes());
        return codes;
    }

    CWindowMockupHost host;
    CMockupHost* previous = nullptr;
    CMockupDocumentationHost* previousDocumentation = nullptr;
    CMaquetteDoc* doc = nullptr;
    CMaquetteView* view = nullptr;
};

} // namespace

TEST_F(DocumentedMockup, EachControlKindGivesItsRecord)
{
    // The left edge is negative on purpose of the check further down: a control that starts
    // outside the form reports -5, not 0.
    auto* edit = Add<CEditCtrlMAQ>("edt_NOM", {-5, 10, 205, 31});
    edit->SetText("Dupont");
    edit->m_assoc.m_strSourceName = "CLIENT.NOM";
    edit->m_assoc.m_nLength = 30;
    edit->m_annotation.SetText("Le nom");
    // The control keeps the cursor as a number; the record gives its label, checked below as
    // "IBeam".
    edit->m_nCursor = 32513;
    // The TAB before Beep is there to be removed: the record's text keeps the line ends but not
    // the TAB.
    edit->m_bvDblClick.SetExpression("Sub edt_NOM_DblClick()\r\n\tBeep\r\nEnd Sub");
    auto* check = Add<CCheckMAQ>("chk_ACTIF");
    auto* button = Add<CBtnRteMAQ>("btn_SUITE");
    button->m_strGotoPath = "/m/suite.maq";
    button->m_bvAction.SetExpression("Sub btn_SUITE_Click()\r\nEnd Sub");
    auto* picture = Add<CBitmapMAQ>("bmp_PHOTO");
    picture->m_strLinkedFile = "/m/photo.txt";
    auto* shape = Add<CRectMAQ>("rct_1");

    // Pairs a control with the string id of its kind's label, so that one loop checks the four
    // documented kinds.
    struct Case {
        CObject* object;
        UINT label;
    };
    for (const Case& c : {Case{edit, kIdsControlEditBox}, Case{check, kIdsControlCheckBox},
                          Case{button, kIdsControlButton}, Case{picture, kIdsControlPicture}}) {
        const CMockupControlFields fields = Fields(c.object);
        EXPECT_EQ(fields.family, CMockupControlFields::kControl);
        EXPECT_EQ(fields.typeLabel, AfxLoadString(c.label));
    }
    // A refused object is told by the return value alone; Fields() is not used here because it
    // expects success.
    CMockupControlFields none;
    EXPECT_FALSE(host.DescribeControl(doc, shape, none)) << "shapes are not documented";

    const CMockupControlFields e = Fields(edit);
    EXPECT_EQ(e.code, CString("edt_NOM"));
    EXPECT_EQ(e.text, CString("Dupont"));
    EXPECT_EQ(e.annotation, CString("Le nom"));
    // Stops the test before the next line, which goes through the pointer.
    ASSERT_NE(e.association, nullptr);
    EXPECT_EQ(e.association->m_strSourceName, CString("CLIENT.NOM"));
    EXPECT_EQ(e.cursorLabel, CString("IBeam"));
    // The procedures are found by position: a double-click is at index 2, and a button's action,
    // checked below, at index 8.
    EXPECT_EQ(e.procedures[2], CString("Sub edt_NOM_DblClick()\r\nBeep\r\nEnd Sub")) << "TAB characters removed";
    EXPECT_EQ(e.left, -5);
    EXPECT_TRUE(e.tabstop);
    const CMockupControlFields b = Fields(button);
    EXPECT_EQ(b.gotoPath, CString("/m/suite.maq"));
    EXPECT_EQ(b.procedures[8], CString("Sub btn_SUITE_Click()\r\nEnd Sub"));
    // The picture is drawn, not a window, and keeps its data-bound fields.
    EXPECT_EQ(Fields(picture).associatedFile, CString("/m/photo.txt"));

    // The record answers from the fields: kind, source, procedures.
    CObjetMAQEdition record(doc, e);
    CString text;
    // The return value tells what sort of answer it is: 1 for these texts, 2 for the column length
    // "30" and 9 for a tab's picture in the test that follows.
    EXPECT_EQ(record.GetCharacteristic(nullptr, 75, 35, text, 0, FALSE), 1);
    EXPECT_EQ(text, AfxLoadString(kIdsControlEditBox));
    EXPECT_EQ(record.GetCharacteristic(nullptr, 75, 343, text, 0, FALSE), 1);
    EXPECT_EQ(text, CString("CLIENT.NOM"));
    CString all;
    // One answer holds the procedures together, so the check looks for a part of the text and not
    // for the whole.
    record.GetCharacteristic(nullptr, 75, 351, all, 0, FALSE);
    EXPECT_NE(all.Find("DblClick"), -1);

    // The form level lists the documented controls, last first.
    CResultatRequete list;
    // Tab control 0 and page -1 stand for the form itself. A control placed on a tab page is left
    // out, as the combo box of the next test shows.
    CObjetMAQEdition::CollectRecords(doc, CMockupControlFields::kControl, 0, -1, &list);
    EXPECT_EQ(Codes(list), (std::vector<std::string>{"bmp_PHOTO", "btn_SUITE", "chk_ACTIF", "edt_NOM"}));
    // The list does not free its records when it goes out of scope, hence the explicit call once
    // they have been compared.
    list.DeleteContents();
}

TEST_F(DocumentedMockup, TabsAndGridColumnsAreTheirOwnLevels)
{
    auto* tabs = Add<CTabCtrlMAQ>("tab_1", {10, 10, 310, 210});
    // Emptied first, so that the two tabs counted below are exactly the two added here, whatever a
    // new tab control starts with.
    tabs->GetTabs().RemoveAllTabs(TRUE);
    tabs->AddTab("Général");
    tabs->AddTab("Adresse");
    // The combo box below carries the same 41 in m_nTabCtrlId; this number, not a pointer, ties a
    // control to its tab control.
    tabs->SetTabControlId(41);
    auto* combo = Add<CComboMAQ>("cbo_PAYS", {20, 60, 120, 80});
    combo->m_nTabCtrlId = 41;
    // The page is given by its id, not by its index: GetTab(1) is the second tab, "Adresse", and
    // its m_nPageId may be another number than 1.
    combo->m_nTabPage = static_cast<short>(tabs->GetTabs().GetTab(1)->m_nPageId);
    combo->m_items.AddItem(new CChoiceRecord("FR", 0));
    combo->m_items.AddItem(new CChoiceRecord("BE", 1));
    auto* grid = Add<CListCtrlMAQ>("grd_CLIENT", {10, 220, 310, 320});
    CMirrorCol* column = grid->GetColumns()->AppendColumn();
    column->SetTitle("NOM");
    column->GetAssoc().m_nLength = 30;

    const CMockupControlFields t = Fields(tabs);
    EXPECT_EQ(t.family, CMockupControlFields::kTabControl);
    EXPECT_EQ(t.tabControlId, 41);
    ASSERT_EQ(t.tabs.size(), 2u);
    const CMockupControlFields g = Fields(grid);
    EXPECT_EQ(g.family, CMockupControlFields::kDataGrid);
    EXPECT_EQ(g.typeLabel, AfxLoadString(kIdsControlDataGrid));
    const CMockupControlFields c = Fields(combo);
    // The entries are joined in list order with a line end between them and none after the last.
    EXPECT_EQ(c.items, CString("FR\r\nBE"));

    // The form level holds the tab control and the grid; the combo is on a page.
    CResultatRequete formControls;
    CObjetMAQEdition::CollectRecords(doc, CMockupControlFields::kControl, 0, -1, &formControls);
    EXPECT_TRUE(formControls.GetResults().IsEmpty());
    CResultatRequete tabRecords;
    int one = 1;
    // Kind 96 gives one record for each tab. The last one is "Adresse", the page that holds the
    // combo box.
    CObjetMAQEdition(doc, t).EnumerateForEdition(96, one, &tabRecords);
    ASSERT_EQ(tabRecords.GetResults().GetCount(), 2);
    auto* second = static_cast<COngletEdition*>(tabRecords.GetResults().GetTail());
    CResultatRequete onPage;
    // The id of the tab control again: together with the record's own page it selects the controls
    // to list.
    int holder = 41;
    second->EnumerateForEdition(75, holder, &onPage);
    EXPECT_EQ(Codes(onPage), std::vector<std::string>{"cbo_PAYS"});
    onPage.DeleteContents();
    // Its picture shows its page.
    CString text;
    // Asking for a tab's picture has a side effect: the tab control turns to that page, which the
    // next check reads from m_nCurrentPage.
    EXPECT_EQ(second->GetCharacteristic(nullptr, 96, 313, text, 0, FALSE), 9);
    EXPECT_EQ(tabs->m_nCurrentPage, tabs->GetTabs().GetTab(1)->m_nPageId);
    // Freed only now because second points into this list.
    tabRecords.DeleteContents();

    CResultatRequete columns;
    int ordinal = 1;
    // Kind 95 gives one record for each grid column, named after the column's title.
    CObjetMAQEdition(doc, g).EnumerateForEdition(95, ordinal, &columns);
    ASSERT_EQ(Codes(columns), std::vector<std::string>{"NOM"});
    CString length;
    // The length 30 set on the column comes back as text, with 2 as the sort of answer.
    EXPECT_EQ(static_cast<CMessageObject*>(columns.GetResults().GetHead())
                  ->GetCharacteristic(nullptr, 95, 33, length, 0, FALSE),
              2);
    EXPECT_EQ(length, CString("30"));
    columns.DeleteContents();
}
