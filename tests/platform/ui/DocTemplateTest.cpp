/*
 * Runs document creation through CWinApp::OnFileNew and through a template's OpenDocumentFile,
 * using tiny runtime-class documents, a view that draws nothing and frames that fail on purpose. A
 * test registers its templates with Add, triggers the creation and then counts the documents the
 * template still holds. m_driver answers the modal kind dialog from a callback, which has to be
 * registered before OnFileNew is called. The two failing frames report their destruction through
 * the shared counter g_framesDeleted.
 */
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CPlanDoc : public CDocument {
    DECLARE_DYNCREATE(CPlanDoc)
};
IMPLEMENT_DYNCREATE(CPlanDoc, CDocument)

class CNoteDoc : public CDocument {
    DECLARE_DYNCREATE(CNoteDoc)
};
IMPLEMENT_DYNCREATE(CNoteDoc, CDocument)

class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

int g_framesDeleted = 0;

// A frame refused before its window exists.
class CRefusedFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRefusedFrame)
public:
    ~CRefusedFrame() override { ++g_framesDeleted; }
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CRefusedFrame, CFrameWnd)

// A frame whose window fails in WM_CREATE.
class CFailingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CFailingFrame)
public:
    ~CFailingFrame() override { ++g_framesDeleted; }
    BOOL OnCreateClient(CREATESTRUCT*, CCreateContext*) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(CFailingFrame, CFrameWnd)

// A template with its document strings given here ("\ndocument name\nfile-new name").
class CKind : public CMultiDocTemplate {
public:
    CKind(const char* newName, const CRuntimeClass* docClass, const CRuntimeClass* frameClass = RUNTIME_CLASS(CFrameWnd))
        : CMultiDocTemplate(0, docClass, frameClass, RUNTIME_CLASS(CPlainView))
    {
        // The base is built with resource id 0, so the strings are set here instead. For "Plan"
        // the result is "\nDoc\nPlan": an empty first part, then the document name, then the
        // file-new name.
        m_strDocStrings = CString("\nDoc\n") + newName;
    }
    int Count() const
    {
        int count = 0;
        // GetNextDoc returns the document at pos and moves pos on, leaving it null after the last
        // one. A template without documents gives a null start and so a count of 0.
        for (POSITION pos = GetFirstDocPosition(); pos; GetNextDoc(pos))
            ++count;
        return count;
    }
};

class DocTemplateTest : public ::testing::Test {
protected:
    // Documents are closed while m_app and m_driver still exist, since the fixture's members are
    // destroyed after TearDown.
    void TearDown() override { m_app.CloseAllDocuments(TRUE); }
    CKind* Add(const char* newName, const CRuntimeClass* docClass,
               const CRuntimeClass* frameClass = RUNTIME_CLASS(CFrameWnd))
    {
        // The template is handed to m_app and not deleted by the tests; the returned pointer
        // serves to look at its documents afterwards.
        auto* kind = new CKind(newName, docClass, frameClass);
        m_app.AddDocTemplate(kind);
        return kind;
    }
    CWinApp m_app{"Vandrel"};
    CUiTestDriver m_driver;
};

TEST_F(DocTemplateTest, NewAsksWhichKindWhenThereAreSeveralAndMakesTheOneChosen)
{
    CKind* plan = Add("Plan", RUNTIME_CLASS(CPlanDoc));
    Add("", RUNTIME_CLASS(CPlanDoc)); // no file-new name: never offered
    CKind* note = Add("Note", RUNTIME_CLASS(CNoteDoc));

    std::vector<std::string> listed;
    // The callback runs inside OnFileNew, while the dialog is open, and fills `listed` for the
    // checks that follow.
    m_driver.OnDialog(IDD_NEW_DOC_TYPE, [&](CDialog& dialog) {
        auto* list = DYNAMIC_DOWNCAST(CListBox, dialog.GetDlgItem(IDC_NEW_DOC_TYPE_LIST));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCurSel(), 0);
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            listed.push_back(text.ToUtf8());
        }
        // Row 1 is "Note" although it was registered third, because the template without a
        // file-new name takes no row. A wrong mapping from row to template would create a CPlanDoc
        // here.
        list->SetCurSel(1);
        CUiTestDriver::Click(dialog, IDOK);
    });
    m_app.OnFileNew();
    EXPECT_EQ(listed, std::vector<std::string>({"Plan", "Note"}));
    EXPECT_EQ(plan->Count(), 0);
    // An assertion that stops the test, because the next lines take the first document and
    // dereference it.
    ASSERT_EQ(note->Count(), 1);
    POSITION pos = note->GetFirstDocPosition();
    EXPECT_TRUE(note->GetNextDoc(pos)->IsKindOf(RUNTIME_CLASS(CNoteDoc)));

    // Cancel (here: nobody answers) makes nothing.
    m_app.OnFileNew();
    // The 1 is the note from the first call. The callback answered that first dialog only, so the
    // second dialog ends without a choice and adds no document.
    EXPECT_EQ(plan->Count() + note->Count(), 1);
    EXPECT_EQ(m_driver.DialogsShown(), std::vector<UINT>({IDD_NEW_DOC_TYPE, IDD_NEW_DOC_TYPE}));
}

TEST_F(DocTemplateTest, NewWithOneKindMakesItWithoutAsking)
{
    CKind* plan = Add("Plan", RUNTIME_CLASS(CPlanDoc));
    m_app.OnFileNew();
    EXPECT_EQ(plan->Count(), 1);
    EXPECT_TRUE(m_driver.DialogsShown().empty());
}

TEST_F(DocTemplateTest, AFrameThatCannotBeMadeLeavesNeitherFrameNorDocument)
{
    // The two classes fail at different stages: the first in PreCreateWindow, with no window yet,
    // the second in OnCreateClient, when the window is already being created. Cleanup must give
    // the same result on both paths.
    for (const CRuntimeClass* frameClass : {RUNTIME_CLASS(CRefusedFrame), RUNTIME_CLASS(CFailingFrame)}) {
        SCOPED_TRACE(frameClass->m_lpszClassName);
        g_framesDeleted = 0;
        // A new template is added on each pass, so Count below covers this pass alone.
        CKind* kind = Add("Plan", RUNTIME_CLASS(CPlanDoc), frameClass);
        EXPECT_EQ(kind->OpenDocumentFile(nullptr), nullptr);
        // A count of 0 would mean a leaked frame, 2 a frame deleted both by its window's teardown
        // and by the template.
        EXPECT_EQ(g_framesDeleted, 1); // deleted, and once
        EXPECT_EQ(kind->Count(), 0);
    }
}

} // namespace
