// "Consolider" in the running program: two open models and a closed one of
// the project chosen in the model choice, a value of one model imposed on
// both in the consolidation dialog and kept through a save; then a sub-model
// extracted, changed and folded back into its source model, the user's
// clipboard left as it was.
#include "WorkbenchScenario.h"

#include "checks/views/DialogChoixModelesConsolidation.h"
#include "checks/views/DialogConsolidation.h"
#include "document/DocumentHeader.h"
#include "objects/conceptual/Entite.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/view/ConsolidationLines.h"
#include "workspace/Project.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Takes the place of the menu item in an update request and records only what the handler says.
// `enabled` keeps -1 until some handler calls Enable, so a command nobody answers for (-1) can be
// told from one switched off (0).
struct UpdateState : CCmdUI {
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
};

// PutText stores under this format and ClipboardText asks for it, so both must keep using the same
// one. The block holds narrow characters with their closing zero.
constexpr UINT kTextFormat = 1;

// Selecting a line from code with SetCurSel sends no notification in Win32, so the tests send the
// WM_COMMAND the control would have sent: id in the low word, notification code in the high word,
// control handle as LPARAM.
void Notify(CWnd& window, UINT id, UINT code)
{
    CWnd* control = window.GetDlgItem(static_cast<int>(id));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
}

// A click on a line of a list box, as the user toggles it.
void ClickLine(CListBox& list, int line)
{
    CRect rect;
    list.GetItemRect(line, &rect);
    CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftDown, rect.CenterPoint());
    CUiTestDriver::SendMouse(list, CUiTestDriver::Mouse::LeftUp, rect.CenterPoint());
}

std::vector<std::string> Groups(CDialogConsolidation& d)
{
    std::vector<std::string> names;
    for (int i = 0; i < d.GetObjectsList().GetCount(); ++i)
        names.push_back(d.GetObjectsList().GetItem(i)->m_pObject->GetName().ToUtf8());
    return names;
}

// The index of the first line equal to `line`, or -1. The scenario passes it to SetCurSel, which
// holds as long as `lines` has one string per list box line, in list order.
int FindLine(const std::vector<std::string>& lines, const std::string& line)
{
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

// Models are looked up by path rather than kept as pointers, because the scenario closes and
// reopens them and a document pointer does not outlive its close.
class ConsolidationScenario : public WorkbenchScenario {
protected:
    // A new conceptual model with one entity drawn in its sub-model, saved.
    CEntite* NewSavedModel(const std::string& path, const char* name, const char* annotation, const CTime& modified)
    {
        NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
        CMessageView* view = CurrentView();
        // ASSERT macros return without a value and cannot be used in a function that returns one,
        // so the check is followed by an explicit null return.
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        auto* entity = new CEntite;
        entity->SetName(name);
        entity->SetAnnotation(annotation);
        // The same in every model: the entities of a and b differ in name and annotation only,
        // which keeps the characteristics list of the dialog down to two lines.
        entity->SetLibelle("Clients");
        EXPECT_TRUE(view->GetDocument()->AddObject(entity));
        // Set after the other setters and AddObject, so that none of them can replace the date.
        // The dialog shows the value changed last, so the scenario depends on these exact dates.
        entity->SetModificationTime(modified);
        view->GetActiveSubModel()->AddFigure(entity, FALSE)->SetRect(20, 20, 140, 100);
        view->GetDocument()->UpdateAllViews(nullptr);
        Pump();
        SaveAs(path);
        return entity;
    }
    // Whether the frame's command route enables the command.
    int Enabled(UINT id)
    {
        // The command goes through the frame's routing as an update request, and whichever handler
        // takes it calls Enable on `state`. The result is 1, 0, or -1 if no handler set it.
        UpdateState state;
        state.m_nID = id;
        Frame()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.enabled;
    }
    // Null has two meanings here: the project has no header for the path, or it has one whose
    // document is not open.
    CMessageDoc* ModelAt(const std::string& path) const
    {
        CDocumentHeader* header = GetWorkspaceProject().FindModelHeader(CString(path.c_str()));
        return header ? header->GetDocument() : nullptr;
    }
    // The model's window made the active one, then the command.
    void CommandIn(CMessageDoc* doc, UINT id)
    {
        CMessageView* view = GetFirstDiagramView(doc);
        ASSERT_NE(view, nullptr);
        Frame()->MDIActivate(view->GetParentFrame());
        // Lets the activation finish before the command is sent, since the command acts on the
        // current model.
        Pump();
        Command(id);
    }
    static void PutText(const char* text)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // The clipboard takes movable memory only; the extra byte is the closing zero, which
        // ClipboardText needs to find the end of the text.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
        GlobalUnlock(block);
        // Once the call succeeds the block belongs to the system, so it is unlocked before and not
        // freed here.
        SetClipboardData(kTextFormat, block);
        CloseClipboard();
    }
    // Empty both when the clipboard cannot be opened and when it holds no text. The characters are
    // copied while the block is locked; the handle stays the clipboard's and is not freed.
    static std::string ClipboardText()
    {
        std::string text;
        if (!OpenClipboard(nullptr))
            return text;
        if (HGLOBAL held = GetClipboardData(kTextFormat)) {
            text = static_cast<const char*>(GlobalLock(held));
            GlobalUnlock(held);
        }
        CloseClipboard();
        return text;
    }
};

TEST_F(ConsolidationScenario, TheModelsOfTheProjectAreConsolidatedAndAnExtractFoldedBack)
{
    ASSERT_TRUE(Start());
    const std::string a = m_files.File("a.mcd");
    const std::string b = m_files.File("b.mcd");
    const std::string c = m_files.File("c.mcd");
    // CLIENT here and Client in a differ in case, yet must end up in one group. This one is dated
    // a day earlier than a's, so a's annotation is the one proposed first.
    NewSavedModel(b, "CLIENT", "Note de b", CTime(2026, 1, 1, 12, 0, 0));
    NewSavedModel(c, "PRODUIT", "", CTime(2026, 1, 1, 12, 0, 0));
    NewSavedModel(a, "Client", "Note de a", CTime(2026, 1, 2, 12, 0, 0));
    m_boxAnswer = IDNO;
    CommandIn(ModelAt(c), ID_FILE_CLOSE);
    ASSERT_EQ(ModelAt(c), nullptr);
    ASSERT_NE(ModelAt(a), nullptr);
    ASSERT_NE(ModelAt(b), nullptr);

    // c put back in the project closed, as the workspace reader does.
    GetWorkspaceProject().AddModelHeader(CProject::ReadModelHeader(CString(c.c_str())));

    {
        SCOPED_TRACE("the model choice");
        using Choice = CDialogChoixModelesConsolidation;
        // Only registered here: the body runs when the consolidation command opens the dialog,
        // further down.
        m_driver.OnDialog(Choice::IDD, [&](CDialog& shown) {
            auto& dialog = static_cast<Choice&>(shown);
            CListeModelesConsolidation& list = dialog.GetModelList();
            ASSERT_EQ(list.GetCount(), 3);
            std::vector<std::string> listed;
            for (int i = 0; i < list.GetCount(); ++i)
                listed.push_back(list.GetHeader(i)->GetPathName().Bytes());
            // The order of the list is not under test; sorted, the paths come out as a, b, c
            // because they differ only in the file name.
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, (std::vector<std::string>{a, b, c}));
            EXPECT_EQ(list.GetSelCount(), 3);
            // Each click toggles one line: of 3 selected, two clicks leave 1 and OK is disabled;
            // the same two clicks again bring back 3.
            ClickLine(list, 0);
            ClickLine(list, 1);
            EXPECT_FALSE(shown.GetDlgItem(IDOK)->IsWindowEnabled()) << "one model cannot be consolidated";
            ClickLine(list, 0);
            ClickLine(list, 1);
            EXPECT_TRUE(shown.GetDlgItem(IDOK)->IsWindowEnabled());
            CComboModelesConsolidation& combo = dialog.GetReferenceCombo();
            // b is made the reference, which is why the reference flag is later expected to be 1
            // in b and 0 in a.
            combo.SetCurSel(combo.FindHeader(ModelAt(b)->GetHeader()));
            CUiTestDriver::Click(shown, IDOK);
        });
    }
    using Dialog = CDialogConsolidation;
    // A failed ASSERT inside the handler leaves only the handler. The flag is set on its last
    // line, so the check after the command stops the test if the handler did not run to its end.
    bool consolidated = false;
    m_driver.OnDialog(Dialog::IDD, [&](CDialog& shown) {
        auto& d = dynamic_cast<Dialog&>(shown);
        ASSERT_NE(ModelAt(c), nullptr) << "OK opened c";
        auto* kinds = DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(Dialog::IDC_KIND));
        CString kind;
        kinds->GetLBText(kinds->GetCurSel(), kind);
        EXPECT_EQ(kind, "Entité");

        CUiTestDriver::SendKey(d, VK_ESCAPE);
        ASSERT_TRUE(d.GetSafeHwnd() && d.IsWindowVisible()) << "Escape keeps the dialog";

        CMessageObject* clientA = ModelAt(a)->FindObject(CEntite::kTypeCode, "Client");
        CMessageObject* clientB = ModelAt(b)->FindObject(CEntite::kTypeCode, "CLIENT");
        // CLIENT and Client count as one object; PRODUIT exists in c alone and gives no group.
        EXPECT_EQ(Groups(d), std::vector<std::string>{"Client"});
        ASSERT_EQ(d.GetPresenceList().GetCount(), 2);
        EXPECT_EQ(d.GetPresenceList().GetMember(0), clientA);
        EXPECT_EQ(d.GetPresenceList().GetMember(1), clientB);
        // Only what differs; the annotation shows a's value, changed last.
        EXPECT_EQ(vtest::ConsolidationCharacteristics(d), (std::vector<std::string>{"1=Client", "7=Note de a"}));

        // "Développer" on the annotation, then b's value chosen.
        const int header = FindLine(vtest::ConsolidationCharacteristics(d), "7=Note de a");
        ASSERT_GE(header, 0);
        d.GetCharacteristicsList().SetCurSel(header);
        Notify(d, Dialog::IDC_CHARACTERISTICS, LBN_SELCHANGE);
        CUiTestDriver::Click(d, Dialog::IDC_EXPAND);
        const int value = FindLine(vtest::ConsolidationCharacteristics(d), "  Note de b");
        ASSERT_GE(value, 0);
        d.GetCharacteristicsList().SetCurSel(value);
        Notify(d, Dialog::IDC_CHARACTERISTICS, LBN_SELCHANGE);
        // On a value line the same button chooses the value, where on the header it opened the
        // list of values.
        CUiTestDriver::Click(d, Dialog::IDC_EXPAND);
        // Uses the index found before expanding, so the value lines must appear below their header
        // and not shift it.
        EXPECT_EQ(vtest::ConsolidationCharacteristics(d)[static_cast<size_t>(header)], "7=Note de b");

        CUiTestDriver::Click(d, Dialog::IDC_CONSOLIDATE);
        EXPECT_TRUE(Groups(d).empty()) << "the group leaves the list";
        CUiTestDriver::Click(d, IDOK);
        consolidated = true;
    });
    ASSERT_EQ(Enabled(kCmdConsolidation), 1);
    Command(kCmdConsolidation);
    ASSERT_TRUE(consolidated);
    for (const std::string& path : {a, b}) {
        SCOPED_TRACE(path);
        CMessageDoc* doc = ModelAt(path);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->FindObject(CEntite::kTypeCode, "Client")->GetAnnotation(), "Note de b");
        EXPECT_EQ(doc->GetHeader()->GetReferenceFlag(CEntite::kTypeCode, "Client"), path == b ? 1 : 0);
    }

    {
        SCOPED_TRACE("saved, closed and opened again");
        for (const std::string& path : {a, b}) {
            // A save that asked for a path would add an entry, so an unchanged count shows that
            // the file was written in place.
            const size_t asked = m_driver.CommonDialogs().size();
            CommandIn(ModelAt(path), ID_FILE_SAVE);
            EXPECT_EQ(m_driver.CommonDialogs().size(), asked) << "saved where it is, though the run holds it";
            // Has to hold before the close: boxes are still answered No, and unsaved changes would
            // be lost.
            ASSERT_FALSE(ModelAt(path)->IsModified());
            CommandIn(ModelAt(path), ID_FILE_CLOSE);
            ASSERT_EQ(ModelAt(path), nullptr);
        }
        // a is opened last so that it is the current model, from which the sub-model is extracted
        // next.
        for (const std::string& path : {b, a}) {
            Open(path);
            CMessageDoc* doc = ModelAt(path);
            ASSERT_NE(doc, nullptr);
            const CMessageObject* kept = doc->FindObject(CEntite::kTypeCode, "Client");
            ASSERT_NE(kept, nullptr);
            // b's entity was created as CLIENT, so this also shows that the name imposed by the
            // run reached the file.
            EXPECT_EQ(kept->GetName(), "Client");
            EXPECT_EQ(kept->GetAnnotation(), "Note de b");
            EXPECT_EQ(doc->GetHeader()->GetReferenceFlag(CEntite::kTypeCode, "Client"), path == b ? 1 : 0);
        }
    }

    // The extract run: a's sub-model extracted into e.mcd, CLIENT moved there and NOUVEAU added.
    CMessageDoc* source = ModelAt(a);
    ASSERT_EQ(CurrentModel(), source);
    Command(kCmdExtractSubModel);
    CMessageDoc* extract = CurrentModel();
    ASSERT_NE(extract, nullptr);
    ASSERT_NE(extract, source);
    CVuePartielle* extracted = CurrentView()->GetActiveSubModel();
    CFigure* moved = extracted->FindFigureOf(extract->FindObject(CEntite::kTypeCode, "Client"), nullptr, nullptr);
    ASSERT_NE(moved, nullptr);
    // Away from the (20, 20) the figure has in a, so that its position after the fold tells
    // whether the move came through.
    moved->SetRect(200, 150, 320, 230);
    auto* added = new CEntite;
    added->SetName("NOUVEAU");
    ASSERT_TRUE(extract->AddObject(added));
    extracted->AddFigure(added, FALSE)->SetRect(20, 220, 140, 300);
    extract->UpdateAllViews(nullptr);
    Pump();
    const std::string e = m_files.File("e.mcd");
    SaveAs(e);
    ASSERT_EQ(extract->GetPathName(), CString(e.c_str()));

    PutText("texte");
    // The number grows with each change of the clipboard, so comparing it also catches a run that
    // overwrites the text and then puts it back, which comparing the text alone would miss.
    const DWORD sequence = GetClipboardSequenceNumber();
    // Drops the boxes of the earlier steps; the list is compared as a whole, in order, after the
    // run.
    m_boxes.clear();
    m_boxAnswer = IDYES;
    bool shown = false;
    m_driver.OnDialog(Dialog::IDD, [&](CDialog& d) {
        shown = true;
        CUiTestDriver::Click(d, IDOK);
    });
    Command(kCmdConsolidation);
    EXPECT_TRUE(shown);
    CString asked;
    asked.Format(static_cast<LPCTSTR>(GetDLLText(40528)), static_cast<LPCTSTR>(extracted->GetName()), "e.mcd", "a.mcd");
    EXPECT_EQ(m_boxes, (std::vector<CString>{asked, GetDLLText(40527)}));

    CMessageView* sourceView = GetFirstDiagramView(source);
    ASSERT_NE(sourceView, nullptr);
    CVuePartielle* folded = sourceView->GetActiveSubModel();
    // Client is listed once: the fold moves the figure already drawn instead of adding a second
    // one.
    EXPECT_EQ(vtest::DrawnObjectNames(folded), (std::vector<std::string>{"Client", "NOUVEAU"}));
    CFigure* client = folded->FindFigureOf(source->FindObject(CEntite::kTypeCode, "Client"), nullptr, nullptr);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetRect().TopLeft(), CPoint(200, 150));
    EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "the clipboard was not written";
    EXPECT_EQ(ClipboardText(), "texte");
    // The fold's Yes would otherwise still answer the boxes raised while quitting.
    m_boxAnswer = IDNO;
    Quit();
}

} // namespace
