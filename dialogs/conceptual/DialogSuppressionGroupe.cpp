/*
 * Asks whether a removed object leaves only the current external view or every view that uses it,
 * and hands the answer back in m_nRemoveEverywhere. Initialisation picks the wording by kind, then
 * chooses one of two layouts by the number of views: with fewer than two the list disappears and
 * the dialog shrinks, otherwise the list names the other views. The pointers must be set before
 * the dialog opens, because they are read only while it is being initialised.
 */
#include "dialogs/conceptual/DialogSuppressionGroupe.h"

#include "foundation/MessageObject.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/VRDLL.h"

namespace {
// What the list and its heading take of the dialog's height, in pixels.
constexpr int kListHeight = 160;
} // namespace

CDialogSuppressionGroupe::CDialogSuppressionGroupe(SHORT kind, CWnd* parent) : CDialog(IDD, parent), m_nKind(kind) {}

BOOL CDialogSuppressionGroupe::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();

    // Caption, first choice, second choice, question.
    struct Texts {
        int caption, current, every, question;
    };
    static constexpr Texts kTexts[] = {{10155, 10156, 10157, 10158}, {10160, 10161, 10162, 10163}};
    if (m_nKind == 1 || m_nKind == 2) {
        // Kind 1 reads row 0 and kind 2 row 1, so kind 2 takes its caption from text 10160. The
        // test above keeps the index inside the table; another kind leaves the template's texts as
        // they are.
        const Texts& texts = kTexts[m_nKind - 1];
        SetWindowText(GetDLLString(texts.caption, 1));
        SetDlgItemText(IDC_CURRENT_VIEW, GetDLLString(texts.current, 1));
        SetDlgItemText(IDC_EVERY_VIEW, GetDLLString(texts.every, 1));
        SetDlgItemText(IDC_QUESTION, GetDLLString(texts.question, 1));
    }

    if (!m_pViews || m_pViews->GetCount() < 2) {
        // No other view to name: the list and its heading go, the choice moves up.
        GetDlgItem(IDC_WARNING)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_VIEWS)->ShowWindow(SW_HIDE);
        for (UINT id : {IDC_QUESTION, IDC_CURRENT_VIEW, IDC_EVERY_VIEW}) {
            CWnd* control = GetDlgItem(id);
            CRect rect;
            control->GetWindowRect(&rect);
            // GetWindowRect answers in screen coordinates, while a child control is placed in its
            // parent's client coordinates.
            ScreenToClient(&rect);
            // A control at y = 200 goes to y = 40. SWP_NOSIZE makes the two zeros count for
            // nothing.
            control->SetWindowPos(nullptr, rect.left, rect.top - kListHeight, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        CRect window;
        GetWindowRect(&window);
        // The window loses the height by which the controls moved up, so no empty band stays at
        // the bottom.
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - kListHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_nRemoveEverywhere = 1;
        SetDlgItemText(IDC_EVERY_VIEW, GetDLLString(10097, 1));
    } else {
        // The name takes the place of "%s" as it is: a "%" in it stays a "%".
        CString line = GetDlgItemText(IDC_WARNING);
        // For "Remove %s?" the position is 7: seven characters are kept, the name follows, and the
        // rest resumes at 9, behind the placeholder.
        const int at = line.Find("%s");
        if (at >= 0 && m_pRemoved)
            line = line.Left(at) + m_pRemoved->GetName() + line.Mid(at + 2);
        SetDlgItemText(IDC_WARNING, line);
        auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_VIEWS));
        const CString current = m_pCurrentView ? m_pCurrentView->GetName() : CString();
        for (POSITION pos = m_pViews->GetHeadPosition(); pos && list;) {
            auto* view = DYNAMIC_DOWNCAST(CVueExterne, m_pViews->GetNext(pos));
            // The current view is recognised by its name, ignoring case, and left out: the list
            // warns about the other views.
            if (view && CompareTextNoCase(view->GetName(), current) != 0)
                list->AddString(view->GetName());
        }
    }
    CheckDlgButton(IDC_CURRENT_VIEW, BST_CHECKED);
    return TRUE;
}

void CDialogSuppressionGroupe::OnOK()
{
    m_nRemoveEverywhere = IsDlgButtonChecked(IDC_EVERY_VIEW) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}
