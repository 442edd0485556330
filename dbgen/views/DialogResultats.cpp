#include "dbgen/views/DialogResultats.h"

#include "platform/core/EventPump.h"

#include <algorithm>
#include <limits>

BEGIN_MESSAGE_MAP(CDialogResultats, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// A long run writes thousands of lines: the text is not cut at the control's default limit.
constexpr long kTextLimit = 64L * 1024 * 1024;

} // namespace

CDialogResultats::CDialogResultats(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogResultats::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_edit.SubclassDlgItem(IDC_RESULTS, this)) {
        m_edit.LimitText(kTextLimit);
        m_edit.SetReadOnly(TRUE);
        m_bSetUp = TRUE;
    }
    return TRUE;
}

void CDialogResultats::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // Before set-up the editor stays where the template put it.
    if (!m_bSetUp)
        return;
    CRect place;
    m_edit.GetWindowRect(&place);
    ScreenToClient(&place);
    m_edit.MoveWindow(place.left, place.top, std::max(0, cx - 3), std::max(0, cy - 4));
}

void CDialogResultats::InsertText(const CString& text, long position)
{
    if (!m_bSetUp || text.IsEmpty())
        return;
    CWaitCursor wait;
    // A position past the end is the end. Positions come from the selection:
    // the length of a long text is not read again at every line.
    const long at = position < 0 ? std::numeric_limits<LONG>::max() : position;
    m_edit.SetSel(at, at);
    long start = 0, end = 0;
    m_edit.GetSel(start, end);
    m_edit.ReplaceSel(text);
    m_edit.GetSel(end, end);
    CHARFORMAT format;
    format.dwMask = CFM_COLOR | CFM_BOLD;
    format.crTextColor = m_colors[0].colour;
    format.dwEffects = m_colors[0].bold ? CFE_BOLD : 0;
    m_edit.SetSel(start, end);
    m_edit.SetSelectionCharFormat(format);
    m_edit.SetSel(end, end);
}

void CDialogResultats::SetColorEntry(int entry, COLORREF colour, BOOL bold)
{
    if (entry < 0 || entry >= kColorEntries)
        return;
    m_colors[static_cast<size_t>(entry)] = ColorEntry{colour, bold};
}

void CDialogResultats::Clear()
{
    if (m_bSetUp)
        m_edit.SetWindowText(CString());
}

CString CDialogResultats::GetText() const
{
    CString text;
    if (m_bSetUp)
        m_edit.GetWindowText(text);
    return text;
}
