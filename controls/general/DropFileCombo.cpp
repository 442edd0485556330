#include "controls/general/DropFileCombo.h"

#include "controls/general/PathChecks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr UINT kVkBack = 0x08;
constexpr UINT kVkDelete = 0x2E;

} // namespace

BEGIN_MESSAGE_MAP(CDropFileCombo, CComboBox)
    ON_MESSAGE(ctlsupport::kReflectedCommand, OnReflectedCommand)
    ON_MESSAGE(CB_ADDSTRING, OnAddString)
    ON_MESSAGE(CB_INSERTSTRING, OnInsertString)
    ON_WM_CREATE()
    ON_WM_DROPFILES()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

// A combo made from a dialog template is taken over, never created: it must
// take drops and hear its edit field all the same.
void CDropFileCombo::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    AcceptDrops();
}

int CDropFileCombo::OnCreate(CREATESTRUCT* cs)
{
    if (CComboBox::OnCreate(cs) == -1)
        return -1;
    AcceptDrops();
    return 0;
}

void CDropFileCombo::AcceptDrops()
{
    DragAcceptFiles(this, TRUE);
    ctlsupport::ReflectEditUpdate(this);
}

void CDropFileCombo::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    m_bCompletionArmed = ch != kVkDelete && ch != kVkBack;
    CComboBox::OnKeyDown(ch, repeat, flags);
}

// Keys without a virtual-key code (punctuation such as "/") come as
// characters only; typing one must complete like any other key.
void CDropFileCombo::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (ch >= 0x20 && ch != 0x7F)
        m_bCompletionArmed = TRUE;
    CComboBox::OnChar(ch, repeat, flags);
}

LRESULT CDropFileCombo::OnReflectedCommand(WPARAM wParam, LPARAM)
{
    if (HIWORD(static_cast<DWORD>(wParam)) == CBN_EDITUPDATE)
        OnEditUpdate();
    return 1;
}

void CDropFileCombo::OnEditUpdate()
{
    if (!m_bCompletionArmed)
        return;
    const CString typed = GetWindowText();
    // Completing an empty field would bring back the first entry the user just cut.
    if (typed.IsEmpty())
        return;
    const DWORD selection = GetEditSel();
    const int start = LOWORD(selection);
    const int end = HIWORD(selection);
    const int found = SelectString(-1, typed);
    if (found == CB_ERR) {
        SetWindowText(typed);
        SetEditSel(start, end);
    } else {
        // The field shows the whole entry even when that entry was already the current one.
        CString entry;
        GetLBText(found, entry);
        SetWindowText(entry);
    }
    if (end < typed.GetLength())
        SetEditSel(start, end);
    else
        SetEditSel(typed.GetLength(), -1);
}

LRESULT CDropFileCombo::OnAddString(WPARAM wParam, LPARAM lParam) { return AddEntry(CB_ADDSTRING, wParam, lParam); }

LRESULT CDropFileCombo::OnInsertString(WPARAM wParam, LPARAM lParam)
{
    return AddEntry(CB_INSERTSTRING, wParam, lParam);
}

LRESULT CDropFileCombo::AddEntry(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CString text = CString::FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : "");
    if (m_bHistory) {
        const int present = FindString(-1, text);
        if (present != CB_ERR)
            return present;
    }
    if (m_nMaxHistory > 0 && GetCount() >= m_nMaxHistory)
        DeleteString(static_cast<UINT>(m_nMaxHistory - 1));
    // An insertion at the end of a full list still goes at the end once the
    // last entry made room for it.
    if (message == CB_INSERTSTRING && static_cast<std::intptr_t>(wParam) > GetCount())
        wParam = static_cast<WPARAM>(GetCount());
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    if (result >= 0)
        FitDroppedWidth();
    return result;
}

void CDropFileCombo::FitDroppedWidth()
{
    int widest = 0;
    CString entry;
    for (int i = 0; i < GetCount(); ++i) {
        GetLBText(i, entry);
        widest = std::max(widest, ctlsupport::ComboTextWidth(this, entry));
    }
    ctlsupport::SetComboDroppedWidth(this, widest + ctlsupport::VerticalScrollBarWidth(this));
}

void CDropFileCombo::AddToHistory(LPCTSTR text)
{
    const CString first(text);
    std::vector<CString> entries{first};
    if (m_bHistory) {
        CString entry;
        for (int i = 0; i < GetCount(); ++i) {
            GetLBText(i, entry);
            if (entry != first)
                entries.push_back(entry);
        }
    }
    ResetContent();
    const size_t kept = m_nMaxHistory > 0 ? std::min(entries.size(), static_cast<size_t>(m_nMaxHistory)) : 0;
    for (size_t i = 0; i < kept; ++i)
        AddString(entries[i]);
}

void CDropFileCombo::OnDropFiles(HDROP drop)
{
    CString path;
    const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count && path.IsEmpty(); ++i) {
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        if (length == 0)
            continue;
        DragQueryFile(drop, i, path.GetBuffer(static_cast<int>(length) + 1), length + 1);
        path.ReleaseBuffer(static_cast<int>(length));
    }
    DragFinish(drop);

    const CString target = ResolveShortcut(path);
    if (!target.IsEmpty())
        path = target;
    const UINT mode = GetPathAttributes(path);
    if (mode == 0)
        return;
    const BOOL taken = S_ISDIR(mode) ? m_bAcceptFolders : m_bAcceptFiles;
    if (!taken)
        return;
    SetWindowText(path);
    SetEditSel(path.GetLength(), path.GetLength());
}
