// The edit view's find, find next and replace commands, through their
// dialogs as the user answers them.

#include "platform/core/CommandIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/EditView.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

namespace {

class EditViewFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_doc = new CDocument;
        m_doc->m_bAutoDelete = FALSE;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CEditView);
        context.m_pCurrentDoc = m_doc;
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Texte", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0,
                                    &context));
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        m_view = static_cast<CEditView*>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        m_previousBeep = SetBeepHandler([this](UINT) { ++m_beeps; });
    }
    void TearDown() override
    {
        SetBeepHandler(m_previousBeep);
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        delete m_doc;
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }
    std::pair<int, int> Selection() const
    {
        int start = 0, end = 0;
        m_view->GetEditCtrl().GetSel(start, end);
        return {start, end};
    }
    // The next find or replace dialog gets these texts, then `buttons` are pressed in turn.
    void Answer(UINT dialogId, const char* what, const char* with, BOOL matchCase, std::vector<UINT> buttons)
    {
        m_driver.OnDialog(dialogId, [=](CDialog& dialog) {
            dialog.SetDlgItemText(CEditView::kFindWhatId, what);
            if (with)
                dialog.SetDlgItemText(CEditView::kReplaceWithId, with);
            dialog.CheckDlgButton(CEditView::kMatchCaseId, matchCase ? BST_CHECKED : BST_UNCHECKED);
            for (UINT button : buttons)
                if (dialog.GetSafeHwnd())
                    CUiTestDriver::Click(dialog, button);
        });
    }

    CWinApp m_app{"Test"};
    CUiTestDriver m_driver;
    CDocument* m_doc = nullptr;
    CFrameWnd* m_frame = nullptr;
    CEditView* m_view = nullptr;
    BeepHandler m_previousBeep;
    int m_beeps = 0;
};

} // namespace

TEST_F(EditViewFindTest, FindSelectsTheNextOccurrenceAndFindNextGoesOnRoundTheEnd)
{
    m_view->SetText("Un mot, un autre MOT, un dernier mot.");
    m_view->GetEditCtrl().SetSel(0, 0);
    // Found: the dialog ends and the text is selected.
    Answer(CEditView::kFindDialogId, "mot", nullptr, FALSE, {IDOK});
    Command(ID_EDIT_FIND);
    EXPECT_EQ(Selection(), std::make_pair(3, 6));
    EXPECT_EQ(m_driver.DialogsShown(), std::vector<UINT>{CEditView::kFindDialogId});
    EXPECT_EQ(CEditView::GetFindText(), CString("mot"));
    // Without regard to case, then round the end back to the first one.
    Command(ID_EDIT_REPEAT);
    EXPECT_EQ(Selection(), std::make_pair(17, 20));
    Command(ID_EDIT_REPEAT);
    EXPECT_EQ(Selection(), std::make_pair(33, 36));
    Command(ID_EDIT_REPEAT);
    EXPECT_EQ(Selection(), std::make_pair(3, 6));
    EXPECT_EQ(m_beeps, 0);
    // With case: "MOT" is skipped; a text that is not there beeps and keeps the selection.
    EXPECT_TRUE(m_view->FindText("mot", TRUE, TRUE));
    EXPECT_EQ(Selection(), std::make_pair(33, 36));
    EXPECT_TRUE(m_view->FindText("mot", FALSE, TRUE));
    EXPECT_EQ(Selection(), std::make_pair(3, 6));
    EXPECT_FALSE(m_view->FindText("absent"));
    EXPECT_EQ(Selection(), std::make_pair(3, 6));
    EXPECT_EQ(m_beeps, 1);
}

TEST_F(EditViewFindTest, NotFoundKeepsTheFindDialogOpenUntilCancelled)
{
    m_view->SetText("abc");
    Answer(CEditView::kFindDialogId, "zz", nullptr, FALSE, {IDOK, IDCANCEL});
    Command(ID_EDIT_FIND);
    EXPECT_EQ(m_beeps, 1);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(EditViewFindTest, ReplaceTakesTheSelectedOccurrenceAndReplaceAllEveryOneAsOneUndo)
{
    const CString text = "Nom: nom, NOM; prénom";
    m_view->SetText(text);
    m_view->GetEditCtrl().SetSel(0, 0);
    // "Suivant" selects, "Remplacer" replaces it and selects the next one.
    Answer(CEditView::kReplaceDialogId, "nom", "Intitulé", TRUE, {IDOK, CEditView::kReplaceId, IDCANCEL});
    Command(ID_EDIT_REPLACE);
    EXPECT_EQ(m_view->GetText(), CString("Nom: Intitulé, NOM; prénom"));
    EXPECT_EQ(Selection(), std::make_pair(23, 26)); // the "nom" of "prénom"
    EXPECT_TRUE(m_doc->IsModified());

    m_view->SetText(text);
    Answer(CEditView::kReplaceDialogId, "nom", "X", FALSE, {CEditView::kReplaceAllId, IDCANCEL});
    Command(ID_EDIT_REPLACE);
    EXPECT_EQ(m_view->GetText(), CString("X: X, X; préX"));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(m_view->GetText(), text);
    EXPECT_EQ(m_beeps, 0);
}

// What is found on a later line is what is selected and replaced, whether
// the text came with CRLF or bare LF (which the control keeps as it came).
TEST_F(EditViewFindTest, WhatIsFoundOnALaterLineIsWhatIsSelected)
{
    for (const char* text : {"Premi\xE8re ligne\r\nDeuxi\xE8me ligne.", "Premi\xE8re ligne\nDeuxi\xE8me ligne."}) {
        m_view->SetText(CString::FromAnsi(text));
        m_view->GetEditCtrl().SetSel(0, 0);
        ASSERT_TRUE(m_view->FindText("ligne", TRUE, FALSE));
        ASSERT_TRUE(m_view->FindText("ligne", TRUE, FALSE));
        m_view->GetEditCtrl().ReplaceSel("X");
        EXPECT_EQ(m_view->GetText(), CString::FromAnsi("Premi\xE8re ligne\r\nDeuxi\xE8me X.")) << text;
        // Replace finds the same way.
        m_view->SetText(CString::FromAnsi(text));
        m_view->GetEditCtrl().SetSel(0, 0);
        ASSERT_TRUE(m_view->FindText("ligne", TRUE, FALSE));
        ASSERT_TRUE(m_view->FindText("ligne", TRUE, FALSE));
        m_view->ReplaceText("ligne", "Y", FALSE);
        EXPECT_EQ(m_view->GetText(), CString::FromAnsi("Premi\xE8re ligne\r\nDeuxi\xE8me Y.")) << text;
    }
}

// Every label and button of the replace dialog shows its text whole.
TEST_F(EditViewFindTest, TheReplaceDialogLooksAsReviewed)
{
    bool shown = false;
    m_driver.OnDialog(CEditView::kReplaceDialogId, [&](CDialog& dialog) {
        shown = true;
        // Empty, whatever an earlier search left.
        dialog.SetDlgItemText(CEditView::kFindWhatId, "");
        dialog.SetDlgItemText(CEditView::kReplaceWithId, "");
        dialog.CheckDlgButton(CEditView::kMatchCaseId, BST_UNCHECKED);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(
            dialog, std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-1541.png", 96, 60, &why))
            << why;
        CUiTestDriver::Click(dialog, IDCANCEL);
    });
    Command(ID_EDIT_REPLACE);
    EXPECT_TRUE(shown);
}
