// The state dialog and its gauge.

#include "plugins/as400/StateDlg.h"

#include "plugins/as400/AS400Ids.h"
#include "plugins/as400/Connexion.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

CString FormatAS400State(double percent)
{
    // The texts carry a C format ("%.2f", "%%"); the number is written here
    // so that the decimal point stays a point in every locale.
    const CString pattern = AfxLoadString(percent >= 0 ? as400::kTextStateNoError : as400::kTextStateErrors);
    // A host's text may give any number: what is written stays in range.
    const long long hundredths = std::llround(std::min(std::fabs(percent), 1e12) * 100.0);
    char number[32];
    std::snprintf(number, sizeof number, "%lld.%02lld", hundredths / 100, hundredths % 100);
    CString text = pattern;
    text.Replace("%.2f", number);
    text.Replace("%%", "%");
    return text;
}

BEGIN_MESSAGE_MAP(CJaugeEtatAS400, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CJaugeEtatAS400::OnPaint()
{
    CPaintDC dc(this);
    m_percent = m_query ? m_query() : 0.0;
    CRect gauge;
    GetClientRect(&gauge);
    dc.FillSolidRect(&gauge, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&gauge, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    const int filled = static_cast<int>(std::clamp(m_percent, 0.0, 100.0) * gauge.Width() / 100.0);
    if (filled > 0)
        dc.FillSolidRect(gauge.left, gauge.top, filled, gauge.Height(), GetSysColor(COLOR_HIGHLIGHT));

    const CString text = FormatAS400State(m_percent);
    // Kept as the gauge's text (only when it changes, as setting it asks
    // for another paint).
    if (GetWindowText() != text)
        SetWindowText(text);
    CWnd* parent = GetParent();
    CFont* oldFont = parent && parent->GetFont() ? dc.SelectObject(parent->GetFont()) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &gauge, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SetBkMode(oldMode);
    if (oldFont)
        dc.SelectObject(oldFont);
}

CDialogEtatAS400::CDialogEtatAS400(CAS400Connexion& connexion, int document, CWnd* parent)
    : CDialog(as400::kDialogState, parent), m_connexion(connexion), m_document(document)
{
}

CDialogEtatAS400::~CDialogEtatAS400() = default;

BOOL CDialogEtatAS400::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent() ? GetParent() : AfxGetMainWnd());
    m_gauge = std::make_unique<CJaugeEtatAS400>([this] { return m_connexion.QueryState(m_document); });
    m_gauge->SubclassDlgItem(as400::IDC_GAUGE, this);
    return TRUE;
}
