/*
 * Lays out resizable dialogs and remembers their sizes. OnInitDialog records the template's size
 * as both the minimum and the origin of growth; each later WM_SIZE passes through OnSize to the
 * layout, which places every control from its recorded rectangle and the growth since then. The
 * size-remembering dialog reads its last size on construction, applies it after the base
 * initialisation and stores each real change in a map shared by all dialogs of the run and in the
 * profile.
 */
#include "platform/ui/FlexDialog.h"

#include "platform/core/Profile.h"

#include <QWidget>

#include <algorithm>
#include <map>

const CHorzFlexConstraint CHorzFlexConstraint::Fixed(0.0f, 0.0f);
const CHorzFlexConstraint CHorzFlexConstraint::Shift(1.0f, 1.0f);
const CHorzFlexConstraint CHorzFlexConstraint::Expand(0.0f, 1.0f);
const CVertFlexConstraint CVertFlexConstraint::Fixed(0.0f, 0.0f);
const CVertFlexConstraint CVertFlexConstraint::Shift(1.0f, 1.0f);
const CVertFlexConstraint CVertFlexConstraint::Expand(0.0f, 1.0f);

// ---------------------------------------------------------------------------
// Layout

void CFlexLayout::SetInitialSize(int cx, int cy)
{
    m_initialWidth = cx;
    m_initialHeight = cy;
}

// The constraints are cloned, so the caller may pass temporaries. An id added twice gets two
// records, and the later one decides the final place.
void CFlexLayout::Add(UINT id, const CHorzFlexConstraint& horz, const CVertFlexConstraint& vert)
{
    Record record;
    record.id = id;
    record.horz = horz.Clone();
    record.vert = vert.Clone();
    m_records.push_back(std::move(record));
}

// The rectangles are taken once, at the first resize that finds all the controls, and are paired
// with the initial client size as their origin.
BOOL CFlexLayout::TakePlaces()
{
    // All or nothing: a control that does not exist yet suspends the layout.
    for (const Record& record : m_records)
        if (!m_pDialog->GetDlgItem(static_cast<int>(record.id)))
            return FALSE;
    for (Record& record : m_records) {
        CRect rect;
        m_pDialog->GetDlgItem(static_cast<int>(record.id))->GetWindowRect(&rect);
        m_pDialog->ScreenToClient(&rect);
        record.rect = rect;
        record.horz->Attach(m_pDialog, m_initialWidth);
        record.vert->Attach(m_pDialog, m_initialHeight);
    }
    m_bPlacesTaken = TRUE;
    return TRUE;
}

// Places are computed from the recorded rectangles, not the current ones, so rounding does not add
// up over many resizes. With an initial width of 300 and cx 400, gx is 100: a control from 200 to
// 280 goes to 300 to 380 with Shift and to 200 to 380 with Expand.
void CFlexLayout::Resize(int cx, int cy)
{
    if (m_records.empty() || (!m_bPlacesTaken && !TakePlaces()))
        return;
    // Smaller than at the start (the minimum was not respected): nothing moves
    // left of or above its own place.
    const int gx = std::max(0, cx - m_initialWidth);
    const int gy = std::max(0, cy - m_initialHeight);
    for (const Record& record : m_records) {
        CWnd* control = m_pDialog->GetDlgItem(static_cast<int>(record.id));
        if (!control)
            continue;
        const CRect r(record.rect.left + record.horz->FirstOffset(gx), record.rect.top + record.vert->FirstOffset(gy),
                      record.rect.right + record.horz->SecondOffset(gx),
                      record.rect.bottom + record.vert->SecondOffset(gy));
        control->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---------------------------------------------------------------------------
// CNSFlexDialog

IMPLEMENT_DYNAMIC(CNSFlexDialog, CDialog)

BEGIN_MESSAGE_MAP(CNSFlexDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
END_MESSAGE_MAP()

CNSFlexDialog::CNSFlexDialog(UINT templateId, CWnd* parent, DWORD applyArgument)
    : CDialog(templateId, parent), m_layout(this), m_applyArgument(applyArgument)
{
}

void CNSFlexDialog::AddControl(UINT id, const CHorzFlexConstraint& horz, const CVertFlexConstraint& vert)
{
    m_layout.Add(id, horz, vert);
}

BOOL CNSFlexDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // These sizes must be set before WM_GETMINMAXINFO is sent below, because OnGetMinMaxInfo
    // computes its answer from them.
    m_minWidth = window.Width();
    m_minHeight = window.Height();
    m_initialFrame = CSize(window.Width() - client.Width(), window.Height() - client.Height());
    m_layout.SetInitialSize(client.Width(), client.Height());
    EnableApply(FALSE);

    // The window built from the template has a fixed size; from now on the
    // user may resize it, down to what WM_GETMINMAXINFO allows.
    if (QWidget* widget = GetWidget()) {
        // The limits are asked for by message, so a derived class's handler has its say too. They
        // are window sizes, while Qt's limits leave out the frame, hence the subtraction.
        MINMAXINFO info{};
        info.ptMaxTrackSize = POINT{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
        SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        const int frameX = window.Width() - client.Width();
        const int frameY = window.Height() - client.Height();
        widget->setMaximumSize(std::clamp<int>(info.ptMaxTrackSize.x - frameX, 0, QWIDGETSIZE_MAX),
                               std::clamp<int>(info.ptMaxTrackSize.y - frameY, 0, QWIDGETSIZE_MAX));
        widget->setMinimumSize(std::max(0, info.ptMinTrackSize.x - frameX), std::max(0, info.ptMinTrackSize.y - frameY));
    }
    return TRUE;
}

void CNSFlexDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // Runs first, so that the minimum set below is the one that stays.
    Default();
    // Qt knows the frame only once the window is shown: a frame that came
    // later is added to the size taken at initialisation.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Say window and client were both 300 wide at initialisation and the frame now adds 8: the
    // minimum becomes 300 + 8 - 0 = 308, which keeps the client at 300.
    info->ptMinTrackSize = POINT{m_minWidth + (window.Width() - client.Width()) - m_initialFrame.cx,
                                 m_minHeight + (window.Height() - client.Height()) - m_initialFrame.cy};
}

BOOL CNSFlexDialog::IsMinimizedSize(UINT type) const
{
    // The widget is asked as well, since a size may arrive with another type while the window is
    // minimised.
    return type == SIZE_MINIMIZED || (GetWidget() && GetWidget()->isMinimized());
}

void CNSFlexDialog::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // Laying out for a minimised size would send the controls back to their initial places.
    if (IsMinimizedSize(type))
        return;
    m_layout.Resize(cx, cy);
}

void CNSFlexDialog::OnOK()
{
    // The controls are read before OnApply sees the data; if either step fails, the dialog stays
    // open.
    if (UpdateData(TRUE) && OnApply(m_applyArgument))
        EndDialog(IDOK);
}

void CNSFlexDialog::OnApplyNow()
{
    // On failure the button keeps its state, so the user can correct the input and try again.
    if (UpdateData(TRUE) && OnApply(m_applyArgument))
        EnableApply(FALSE);
}

// Accepts everything; a derived dialog overrides it to store its data or to refuse.
BOOL CNSFlexDialog::OnApply(DWORD) { return TRUE; }

void CNSFlexDialog::SetApplyArgument(DWORD value) { m_applyArgument = value; }

void CNSFlexDialog::EnableApply(BOOL enable)
{
    m_bApplyEnabled = enable;
    if (CWnd* button = GetDlgItem(ID_APPLY_NOW))
        button->EnableWindow(enable);
}

// ---------------------------------------------------------------------------
// CFlexSizeDialog

namespace {

// Template id -> client width (low word) and height (high word), for the run.
std::map<UINT, DWORD>& SizeCache()
{
    static std::map<UINT, DWORD> cache;
    return cache;
}

CString SizeSection(UINT templateId)
{
    // Template 120, for example, gives "DLGRES120".
    CString section;
    section.Format("DLGRES%d", static_cast<int>(templateId));
    return section;
}

} // namespace

// OnSize is not virtual, so this entry is what brings WM_SIZE to this class's version, which then
// calls the base.
BEGIN_MESSAGE_MAP(CFlexSizeDialog, CNSFlexDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CFlexSizeDialog::CFlexSizeDialog(UINT templateId, CWnd* parent) : CNSFlexDialog(templateId, parent, 0), m_templateId(templateId)
{
    // A size from this run wins over the profile; -1 marks a missing value.
    const auto it = SizeCache().find(templateId);
    if (it != SizeCache().end()) {
        m_rememberedWidth = LOWORD(it->second);
        m_rememberedHeight = HIWORD(it->second);
    } else {
        const CString section = SizeSection(templateId);
        m_rememberedWidth = static_cast<int>(CProfile::GetProfileInt(section, "Width", -1));
        m_rememberedHeight = static_cast<int>(CProfile::GetProfileInt(section, "Height", -1));
    }
}

void CFlexSizeDialog::ResetSizeCacheForTests() { SizeCache().clear(); }

BOOL CFlexSizeDialog::OnInitDialog()
{
    // Must come before the resize below: the base takes the template's size as minimum and origin,
    // so a larger remembered size counts as growth and moves the controls.
    CNSFlexDialog::OnInitDialog();
    // A height missing from the profile leaves the template's size rather
    // than a window of no height.
    if (m_rememberedWidth >= 0 && m_rememberedHeight >= 0 && GetWidget())
        GetWidget()->resize(m_rememberedWidth, m_rememberedHeight); // client size; the place stays
    CRect client;
    GetClientRect(&client);
    m_currentSize = client.Size();
    // Set last, so sizes reported during initialisation are not stored as the user's choice.
    m_bInitialised = TRUE;
    return TRUE;
}

void CFlexSizeDialog::OnSize(UINT type, int cx, int cy)
{
    // Qt reports the size once more when the window is first shown; only a
    // real change is remembered.
    if (m_bInitialised && !IsMinimizedSize(type) && !(m_currentSize == CSize(cx, cy))) {
        m_currentSize = CSize(cx, cy);
        m_rememberedWidth = cx;
        m_rememberedHeight = cy;
        // Each extent is kept in 16 bits: 640 by 480 puts 640 in the low word and 480 in the high
        // word.
        SizeCache()[m_templateId] = MAKELONG(static_cast<WORD>(cx), static_cast<WORD>(cy));
        const CString section = SizeSection(m_templateId);
        CProfile::WriteProfileInt(section, "Width", cx);
        CProfile::WriteProfileInt(section, "Height", cy);
    }
    // Runs even when nothing was remembered, as the controls still need placing.
    CNSFlexDialog::OnSize(type, cx, cy);
}
