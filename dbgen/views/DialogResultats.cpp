#include "dbgen/views/DialogResultats.h"

#include "platform/core/EventPump.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WindowDC.h"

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
        m_edit.Initialize(FALSE);
        // The pane keeps its own look: the template's font, not the code editors' settings.
        if (const DialogTemplate* own = GetDialogTemplate(); own && !own->fontName.IsEmpty()) {
            CClientDC dc(this);
            const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
            m_edit.SetFont(own->fontName, -MulDiv(own->fontSize, dpi > 0 ? dpi : 96, 72));
        }
        m_edit.LimitText(kTextLimit);
        // The editor refuses changes itself, with a beep; the control's own read-only
        // style (of the template) would refuse them silently.
        m_edit.CRichEditCtrl::SetReadOnly(FALSE);
        m_edit.SetReadOnly(TRUE);
        m_edit.ShowMargin(FALSE);
        m_edit.EnableBreakpoints(FALSE);
        m_edit.EnableBookmarks(FALSE);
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
    // The editor colours what it inserts with entry 0 (it has no formatter), and the caret
    // goes behind it so that the newest line is in sight. A long run writes thousands of
    // lines: at the end, the length of the text is not read again at every line.
    if (position < 0) {
        m_edit.InsertText(text, -1);
        m_edit.SetSel(std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max());
        return;
    }
    const long before = m_edit.GetTextLength();
    m_edit.InsertText(text, position);
    const long end = std::min(position, before) + m_edit.GetTextLength() - before;
    m_edit.SetSel(end, end);
}

void CDialogResultats::SetColorEntry(int entry, COLORREF colour, BOOL bold)
{
    // Entries outside the editor's ten (10 among them) are ignored.
    if (entry < 0 || entry >= kColorEntries)
        return;
    m_edit.SetColorEntry(entry, colour, bold);
}

void CDialogResultats::Clear()
{
    if (m_bSetUp)
        m_edit.SetText(nullptr);
}

CString CDialogResultats::GetText() const
{
    CString text;
    if (m_bSetUp)
        m_edit.GetWindowText(text);
    return text;
}
