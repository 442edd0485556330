#include "controls/StyleDialogs.h"

#include "foundation/RegistryKey.h"
#include "foundation/WindowUtilities.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObjects.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The samples are drawn where the template's frames are; the frames only
// give the places and are hidden so that they neither show nor take clicks.
void TakeSamplePlaces(CDialog& dialog, UINT firstId, CRect* rects, int count)
{
    for (int i = 0; i < count; ++i) {
        CWnd* frame = dialog.GetDlgItem(static_cast<int>(firstId) + i);
        if (!frame)
            continue;
        frame->GetWindowRect(&rects[i]);
        dialog.ScreenToClient(&rects[i]);
        frame->ShowWindow(SW_HIDE);
    }
}

// The sample under the point, -1 for none.
int SampleAt(const CRect* rects, int count, CPoint point)
{
    for (int i = 0; i < count; ++i)
        if (rects[i].PtInRect(point))
            return i;
    return -1;
}

// --- Line styles -----------------------------------------------------------------------

struct LineSample {
    UINT style;
    LONG width;
};
constexpr LineSample kLineSamples[CDialogStyleTrait::kSampleCount] = {
    {PS_SOLID, 1}, {PS_SOLID, 2}, {PS_SOLID, 3}, {PS_SOLID, 4}, {PS_SOLID, 5},
    {PS_DASH, 1},  {PS_DOT, 1},   {PS_DASHDOT, 1}, {PS_DASHDOTDOT, 1},
};
constexpr int kWidestSolidSample = 4;

// --- Fill patterns ---------------------------------------------------------------------

// The hatch of cells 2 to 7.
constexpr LONG kCellHatches[CDialogSelectionMotif::kCellCount] = {0, 0, HS_HORIZONTAL, HS_VERTICAL,
                                                                  HS_CROSS, HS_DIAGCROSS, HS_BDIAGONAL,
                                                                  HS_FDIAGONAL};

// --- Arrangement profile values (strings of the program's string table) --------------

constexpr UINT kIdsArrangementSection = 38043;
constexpr UINT kIdsHorizontalKey = 38044;
constexpr UINT kIdsVerticalKey = 38045;
constexpr UINT kIdsDegreeKey = 38046;
constexpr UINT kIdpWrongSpacing = 38047;
constexpr int kDefaultSpacing = 20;
constexpr int kDefaultDegree = 1;

bool SpacingIsValid(int spacing) { return spacing >= 1 && spacing <= 999; }

} // namespace

// ======================================================================================
// CDialogStyleTrait

BEGIN_MESSAGE_MAP(CDialogStyleTrait, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CDialogStyleTrait::CDialogStyleTrait(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogStyleTrait::SetPen(const LOGPEN* pen)
{
    if (pen)
        m_pen = *pen;
    switch (m_pen.lopnStyle) {
    case PS_SOLID:
        m_nSelected = std::clamp(static_cast<int>(m_pen.lopnWidth.x) - 1, 0, kWidestSolidSample);
        break;
    case PS_DASH: m_nSelected = 5; break;
    case PS_DOT: m_nSelected = 6; break;
    case PS_DASHDOT: m_nSelected = 7; break;
    case PS_DASHDOTDOT: m_nSelected = 8; break;
    default: m_nSelected = -1; break;
    }
}

BOOL CDialogStyleTrait::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    TakeSamplePlaces(*this, IDC_FIRST_SAMPLE, m_samples, kSampleCount);
    return TRUE;
}

void CDialogStyleTrait::OnPaint()
{
    CPaintDC dc(this);
    CRect area(m_samples[0].left - 1, m_samples[0].top - 1, m_samples[0].right + 1,
               m_samples[kSampleCount - 1].bottom + 1);
    for (const CRect& sample : m_samples) {
        area.left = std::min(area.left, sample.left - 1);
        area.right = std::max(area.right, sample.right + 1);
    }
    CPen framePen(PS_SOLID, 1, kBlack);
    CBrush white(kWhite);
    CPen* oldPen = dc.SelectObject(&framePen);
    CBrush* oldBrush = dc.SelectObject(&white);
    dc.Rectangle(&area);
    dc.SelectObject(oldBrush);

    for (int i = 0; i < kSampleCount; ++i) {
        const CRect& sample = m_samples[i];
        const int middle = sample.top + sample.Height() / 2;
        CPen line(static_cast<int>(kLineSamples[i].style), kLineSamples[i].width, kBlack);
        dc.SelectObject(&line);
        dc.MoveTo(sample.left + 15, middle);
        dc.LineTo(sample.right - 15, middle);
        dc.SelectObject(&framePen);
    }
    if (m_nSelected >= 0) {
        const CRect& sample = m_samples[m_nSelected];
        const int middle = sample.top + sample.Height() / 2;
        CPen blue(PS_SOLID, 2, kBlue);
        dc.SelectObject(&blue);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(sample.left + 5, middle - 5, sample.right - 5, middle + 5);
        dc.SelectObject(oldBrush);
        dc.SelectObject(&framePen);
    }
    dc.SelectObject(oldPen);
}

void CDialogStyleTrait::OnLButtonDown(UINT, CPoint point)
{
    const int sample = SampleAt(m_samples, kSampleCount, point);
    if (sample < 0 || sample == m_nSelected)
        return;
    // Only style and width come from the sample: the colour stays the line's.
    m_nSelected = sample;
    m_pen.lopnStyle = kLineSamples[sample].style;
    m_pen.lopnWidth.x = kLineSamples[sample].width;
    Invalidate();
}

void CDialogStyleTrait::OnLButtonDblClk(UINT, CPoint point)
{
    if (SampleAt(m_samples, kSampleCount, point) >= 0)
        OnOK();
}

// ======================================================================================
// CDialogSelectionMotif

BEGIN_MESSAGE_MAP(CDialogSelectionMotif, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CDialogSelectionMotif::CDialogSelectionMotif(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogSelectionMotif::SetBrush(const LOGBRUSH& brush)
{
    m_brush = brush;
    m_nSelected = 2;
    if (brush.lbStyle == BS_SOLID)
        m_nSelected = 0;
    else if (brush.lbStyle == BS_HOLLOW)
        m_nSelected = 1;
    else if (brush.lbStyle == BS_HATCHED)
        for (int cell = 2; cell < kCellCount; ++cell)
            if (kCellHatches[cell] == brush.lbHatch)
                m_nSelected = cell;
}

BOOL CDialogSelectionMotif::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    TakeSamplePlaces(*this, IDC_FIRST_CELL, m_cells, kCellCount);
    return TRUE;
}

void CDialogSelectionMotif::OnPaint()
{
    CPaintDC dc(this);
    CPen black(PS_SOLID, 1, kBlack);
    CPen* oldPen = dc.SelectObject(&black);
    CGdiObject* oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    const COLORREF oldBack = dc.SetBkColor(kWhite);
    const int oldMode = dc.SetBkMode(OPAQUE);
    for (int cell = 0; cell < kCellCount; ++cell) {
        CBrush hatch;
        if (cell == 0) {
            dc.SelectStockObject(WHITE_BRUSH);
        } else if (cell == 1) {
            dc.SelectStockObject(NULL_BRUSH);
        } else {
            hatch.CreateHatchBrush(static_cast<int>(kCellHatches[cell]), kBlack);
            dc.SelectObject(&hatch);
        }
        dc.Rectangle(&m_cells[cell]);
        dc.SelectStockObject(WHITE_BRUSH);
    }
    if (m_nSelected >= 0 && m_nSelected < kCellCount) {
        CPen blue(PS_SOLID, 2, kBlue);
        dc.SelectObject(&blue);
        dc.SelectStockObject(NULL_BRUSH);
        CRect frame = m_cells[m_nSelected];
        frame.InflateRect(1, 1);
        dc.Rectangle(&frame);
        dc.SelectObject(&black);
    }
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBack);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CDialogSelectionMotif::OnLButtonDown(UINT, CPoint point)
{
    const int cell = SampleAt(m_cells, kCellCount, point);
    if (cell < 0 || cell == m_nSelected)
        return;
    m_nSelected = cell;
    m_brush.lbStyle = cell == 0 ? BS_SOLID : cell == 1 ? BS_HOLLOW : BS_HATCHED;
    if (cell >= 2)
        m_brush.lbHatch = kCellHatches[cell];
    Invalidate();
}

void CDialogSelectionMotif::OnLButtonDblClk(UINT, CPoint point)
{
    if (SampleAt(m_cells, kCellCount, point) >= 0)
        OnOK();
}

// ======================================================================================
// CDialogReliefOmbrage

BEGIN_MESSAGE_MAP(CDialogReliefOmbrage, CDialog)
    ON_BN_CLICKED(IDC_SHADOW, OnShadow)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_RELIEF, IDC_LAST_RELIEF, OnRelief)
END_MESSAGE_MAP()

CDialogReliefOmbrage::CDialogReliefOmbrage(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogReliefOmbrage::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    if (auto* shadow = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_SHADOW))) {
        shadow->EnableWindow(m_bShadowAllowed);
        // Symbols whose shadows differ show the third state until a click decides.
        shadow->SetButtonStyle(m_bShadowMixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
        shadow->SetCheck(m_bShadowMixed ? BST_INDETERMINATE : (m_nShadow ? BST_CHECKED : BST_UNCHECKED));
    }
    for (UINT id = IDC_FIRST_RELIEF; id <= IDC_LAST_RELIEF; ++id)
        if (CWnd* radio = GetDlgItem(static_cast<int>(id)))
            radio->EnableWindow(m_bReliefAllowed);
    if (!m_bReliefMixed && m_bReliefAllowed && m_nRelief >= 0 &&
        m_nRelief <= static_cast<int>(IDC_LAST_RELIEF - IDC_FIRST_RELIEF))
        CheckRadioButton(IDC_FIRST_RELIEF, IDC_LAST_RELIEF, IDC_FIRST_RELIEF + m_nRelief);
    return TRUE;
}

void CDialogReliefOmbrage::OnShadow()
{
    if (auto* shadow = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_SHADOW)))
        m_nShadow = shadow->GetCheck();
}

void CDialogReliefOmbrage::OnRelief(UINT id) { m_nRelief = static_cast<int>(id - IDC_FIRST_RELIEF); }

// ======================================================================================
// CDialogArrangementAuto

CDialogArrangementAuto::CDialogArrangementAuto(CWnd* parent) : CDialog(IDD, parent) {}

void CDialogArrangementAuto::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_HORIZONTAL, m_nHorizontal);
    DDX_Text(dx, IDC_VERTICAL, m_nVertical);
    DDX_Radio(dx, IDC_MINIMUM, m_nDegree);
}

BOOL CDialogArrangementAuto::OnInitDialog()
{
    const CString section = AfxLoadString(kIdsArrangementSection);
    m_nHorizontal = GetRegInt(section, AfxLoadString(kIdsHorizontalKey), kDefaultSpacing);
    m_nVertical = GetRegInt(section, AfxLoadString(kIdsVerticalKey), kDefaultSpacing);
    m_nDegree = GetRegInt(section, AfxLoadString(kIdsDegreeKey), kDefaultDegree);
    if (!SpacingIsValid(m_nHorizontal))
        m_nHorizontal = kDefaultSpacing;
    if (!SpacingIsValid(m_nVertical))
        m_nVertical = kDefaultSpacing;
    if (m_nDegree < 0 || m_nDegree > 2)
        m_nDegree = kDefaultDegree;
    CDialog::OnInitDialog();
    CenterWindow();
    for (UINT id : {IDC_HORIZONTAL, IDC_VERTICAL})
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(static_cast<int>(id))))
            edit->LimitText(3);
    return TRUE;
}

void CDialogArrangementAuto::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!SpacingIsValid(m_nHorizontal) || !SpacingIsValid(m_nVertical)) {
        AfxMessageBox(AfxLoadString(kIdpWrongSpacing), MB_OK);
        GotoDlgCtrl(GetDlgItem(static_cast<int>(SpacingIsValid(m_nHorizontal) ? IDC_VERTICAL : IDC_HORIZONTAL)));
        return;
    }
    const CString section = AfxLoadString(kIdsArrangementSection);
    WriteRegInt(section, AfxLoadString(kIdsHorizontalKey), m_nHorizontal);
    WriteRegInt(section, AfxLoadString(kIdsVerticalKey), m_nVertical);
    WriteRegInt(section, AfxLoadString(kIdsDegreeKey), m_nDegree);
    EndDialog(IDOK);
}

// ======================================================================================
// CDialogConserverAspect

CDialogConserverAspect::CDialogConserverAspect(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogConserverAspect::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    CheckRadioButton(IDC_KEEP, IDC_RECALCULATE, static_cast<int>(m_bKeep ? IDC_KEEP : IDC_RECALCULATE));
    return TRUE;
}

void CDialogConserverAspect::OnOK()
{
    m_bKeep = IsDlgButtonChecked(IDC_KEEP) == BST_CHECKED;
    EndDialog(IDOK);
}
