/*
 * Implements small style dialogs that hold their result in members which the caller reads after
 * the dialog closes. The two sample pickers share a base that turns template frames into
 * rectangles, finds the sample under a click and asks the derived class to store its value; the
 * derived class paints the samples and a blue frame around the selected one. The relief and shadow
 * dialog updates its choice at each click, while the appearance dialog reads its buttons on OK.
 * The arrangement dialog also loads its values from the profile and writes them back once they are
 * valid.
 */
#include "dialogs/diagram/StyleDialogs.h"

#include "controls/general/WindowPlacement.h"
#include "foundation/RegistryKey.h"
#include "foundation/WindowUtilities.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// --- Line styles -----------------------------------------------------------------------

struct LineSample {
    UINT style;
    LONG width;
};
// The index is the sample number, so SetPen's cases 5 to 8 and its width calculation depend on
// this order. The dashed and dotted samples have width 1 because a plain GDI pen of these styles
// is drawn solid when it is wider.
constexpr LineSample kLineSamples[CDialogStyleTrait::kSampleCount] = {
    {PS_SOLID, 1}, {PS_SOLID, 2}, {PS_SOLID, 3}, {PS_SOLID, 4}, {PS_SOLID, 5},
    {PS_DASH, 1},  {PS_DOT, 1},   {PS_DASHDOT, 1}, {PS_DASHDOTDOT, 1},
};
// An index, not a width: sample 4 draws the pen of width 5.
constexpr int kWidestSolidSample = 4;

// --- Fill patterns ---------------------------------------------------------------------

// The hatch of cells 2 to 7.
constexpr LONG kCellHatches[CDialogSelectionMotif::kCellCount] = {0, 0, HS_HORIZONTAL, HS_VERTICAL,
                                                                  HS_CROSS, HS_DIAGCROSS, HS_BDIAGONAL,
                                                                  HS_FDIAGONAL};

// --- Arrangement profile values (strings of the program's string table) --------------

constexpr UINT kIdpWrongSpacing = 38047;
// Used both when the profile has no value and when the stored one is out of range.
constexpr int kDefaultSpacing = 20;
constexpr int kDefaultDegree = 1;

bool SpacingIsValid(int spacing) { return spacing >= 1 && spacing <= 999; }

} // namespace

// ======================================================================================
// CSampleChoiceDialog

BEGIN_MESSAGE_MAP(CSampleChoiceDialog, CDialog)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CSampleChoiceDialog::CSampleChoiceDialog(UINT templateId, UINT firstFrameId, int count, CWnd* parent)
    : CDialog(templateId, parent), m_places(static_cast<size_t>(count)), m_nFirstFrameId(firstFrameId)
{
}

BOOL CSampleChoiceDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The frames only give the places: hidden, they neither show nor take clicks.
    for (size_t i = 0; i < m_places.size(); ++i)
        if (CWnd* frame = GetDlgItem(static_cast<int>(m_nFirstFrameId + i))) {
            // GetWindowRect gives screen coordinates, while mouse messages and painting use client
            // ones, hence the conversion that follows. The derived dialogs' OnPaint and SampleAt
            // both rely on these rectangles.
            frame->GetWindowRect(&m_places[i]);
            ScreenToClient(&m_places[i]);
            frame->ShowWindow(SW_HIDE);
        }
    return TRUE;
}

int CSampleChoiceDialog::SampleAt(CPoint point) const
{
    // PtInRect leaves out the right and bottom edges, and the first rectangle that contains the
    // point wins. A point between samples gives -1.
    for (size_t i = 0; i < m_places.size(); ++i)
        if (m_places[i].PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

void CSampleChoiceDialog::OnLButtonDown(UINT, CPoint point)
{
    const int sample = SampleAt(point);
    // A click outside the samples or on the one already selected changes nothing, so
    // OnSampleChosen runs only for a real change of selection.
    if (sample < 0 || sample == m_nSelected)
        return;
    m_nSelected = sample;
    OnSampleChosen(sample);
    Invalidate();
}

void CSampleChoiceDialog::OnLButtonDblClk(UINT, CPoint point)
{
    // The first press of a double click has already passed through OnLButtonDown, so the sample is
    // selected and its value stored by the time OK runs.
    if (SampleAt(point) >= 0)
        OnOK();
}

// ======================================================================================
// CDialogStyleTrait

BEGIN_MESSAGE_MAP(CDialogStyleTrait, CSampleChoiceDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogStyleTrait::CDialogStyleTrait(CWnd* parent) : CSampleChoiceDialog(IDD, IDC_FIRST_SAMPLE, kSampleCount, parent)
{
}

void CDialogStyleTrait::SetPen(const LOGPEN* pen)
{
    // A null pen keeps the one already held, but the selection is still computed from it. This
    // matters because the base class starts with no sample selected.
    if (pen)
        m_pen = *pen;
    switch (m_pen.lopnStyle) {
    case PS_SOLID:
        // Sample numbers are one less than the widths: width 3 selects sample 2, width 0 gives -1
        // and is raised to 0, and width 8 gives 7 and is lowered to 4. Only the selection is
        // clamped, not the width in m_pen.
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
    CSampleChoiceDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDialogStyleTrait::OnPaint()
{
    CPaintDC dc(this);
    // The white panel surrounds all samples with a one-pixel margin. Its top and bottom come from
    // the first and last samples, so the frames must run from top to bottom in id order; the loop
    // below widens it to the leftmost and rightmost edges.
    CRect area(m_places.front().left - 1, m_places.front().top - 1, m_places.front().right + 1,
               m_places.back().bottom + 1);
    for (const CRect& sample : m_places) {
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
        const CRect& sample = m_places[static_cast<size_t>(i)];
        const int middle = sample.top + sample.Height() / 2;
        CPen line(static_cast<int>(kLineSamples[i].style), kLineSamples[i].width, kBlack);
        dc.SelectObject(&line);
        // The line is inset by 15 pixels and the selection frame further down by 5, so the frame
        // encloses the line. For a sample from x = 10 to x = 110, the line runs from 25 to 95 and
        // the frame from 15 to 105.
        dc.MoveTo(sample.left + 15, middle);
        dc.LineTo(sample.right - 15, middle);
        // The sample's pen is destroyed at the end of this pass, and GDI does not delete a pen
        // that is still selected, so another must take its place first.
        dc.SelectObject(&framePen);
    }
    if (m_nSelected >= 0) {
        const CRect& sample = m_places[static_cast<size_t>(m_nSelected)];
        const int middle = sample.top + sample.Height() / 2;
        CPen blue(PS_SOLID, 2, kBlue);
        dc.SelectObject(&blue);
        // With a hollow brush the rectangle draws just its outline and leaves the sample line
        // visible.
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(sample.left + 5, middle - 5, sample.right - 5, middle + 5);
        dc.SelectObject(oldBrush);
        dc.SelectObject(&framePen);
    }
    dc.SelectObject(oldPen);
}

void CDialogStyleTrait::OnSampleChosen(int sample)
{
    // Only style and width come from the sample: the colour stays the line's.
    m_pen.lopnStyle = kLineSamples[sample].style;
    m_pen.lopnWidth.x = kLineSamples[sample].width;
}

// ======================================================================================
// CDialogSelectionMotif

BEGIN_MESSAGE_MAP(CDialogSelectionMotif, CSampleChoiceDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDialogSelectionMotif::CDialogSelectionMotif(CWnd* parent)
    : CSampleChoiceDialog(IDD, IDC_FIRST_CELL, kCellCount, parent)
{
    // Cell 0 matches the solid style that m_brush starts with, so the dialog opens consistently
    // even without a call to SetBrush.
    m_nSelected = 0;
}

void CDialogSelectionMotif::SetBrush(const LOGBRUSH& brush)
{
    m_brush = brush;
    // Cell 2 is the fallback, set first so that it also stands for a hatched brush whose hatch is
    // not in the table. The search skips entries 0 and 1, which are fillers holding the same value
    // as HS_HORIZONTAL.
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
    CSampleChoiceDialog::OnInitDialog();
    CenterOnScreen(this);
    return TRUE;
}

void CDialogSelectionMotif::OnPaint()
{
    CPaintDC dc(this);
    CPen black(PS_SOLID, 1, kBlack);
    CPen* oldPen = dc.SelectObject(&black);
    CGdiObject* oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    // GDI fills the gaps between hatch lines with the background colour when the mode is OPAQUE.
    // Both settings are needed for black hatches on white, and both are restored at the end.
    const COLORREF oldBack = dc.SetBkColor(kWhite);
    const int oldMode = dc.SetBkMode(OPAQUE);
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Declared inside the loop so that each cell gets its own brush. The white stock brush is
        // selected again after the rectangle is drawn, which releases the hatch before it is
        // destroyed and resets the hollow brush of cell 1.
        CBrush hatch;
        if (cell == 1) {
            dc.SelectStockObject(NULL_BRUSH);
        } else if (cell >= 2) {
            hatch.CreateHatchBrush(static_cast<int>(kCellHatches[cell]), kBlack);
            dc.SelectObject(&hatch);
        }
        dc.Rectangle(&m_places[static_cast<size_t>(cell)]);
        dc.SelectStockObject(WHITE_BRUSH);
    }
    if (m_nSelected >= 0 && m_nSelected < kCellCount) {
        CPen blue(PS_SOLID, 2, kBlue);
        dc.SelectObject(&blue);
        dc.SelectStockObject(NULL_BRUSH);
        CRect frame = m_places[static_cast<size_t>(m_nSelected)];
        // One pixel larger on each side, so the blue outline goes around the cell's black border.
        frame.InflateRect(1, 1);
        dc.Rectangle(&frame);
        dc.SelectObject(&black);
    }
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBack);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CDialogSelectionMotif::OnSampleChosen(int cell)
{
    // Solid and hollow brushes ignore lbHatch, so cells 0 and 1 leave the previous hatch in place.
    m_brush.lbStyle = cell == 0 ? BS_SOLID : cell == 1 ? BS_HOLLOW : BS_HATCHED;
    if (cell >= 2)
        m_brush.lbHatch = kCellHatches[cell];
}

// ======================================================================================
// CDialogReliefOmbrage

BEGIN_MESSAGE_MAP(CDialogReliefOmbrage, CDialog)
    ON_BN_CLICKED(IDC_SHADOW, OnShadow)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_RELIEF, IDC_LAST_RELIEF, OnRelief)
END_MESSAGE_MAP()

CDialogReliefOmbrage::CDialogReliefOmbrage(const Choice& choice, CWnd* parent) : CDialog(IDD, parent), m_choice(choice)
{
    // A mixed shadow has no single value, so it counts as none until a click in OnShadow decides.
    if (m_choice.shadowMixed)
        m_choice.shadow = 0;
}

BOOL CDialogReliefOmbrage::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    if (auto* shadow = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_SHADOW))) {
        // The style is set before the check state because only a three-state button can show the
        // indeterminate mark.
        shadow->EnableWindow(m_choice.shadowAllowed);
        // Symbols whose shadows differ show the third state until a click decides.
        shadow->SetButtonStyle(m_choice.shadowMixed ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
        shadow->SetCheck(m_choice.shadowMixed ? BST_INDETERMINATE : (m_choice.shadow ? BST_CHECKED : BST_UNCHECKED));
    }
    for (UINT id = IDC_FIRST_RELIEF; id <= IDC_LAST_RELIEF; ++id)
        if (CWnd* radio = GetDlgItem(static_cast<int>(id)))
            radio->EnableWindow(m_choice.reliefAllowed);
    // The relief is an offset from the first button: relief 3 checks 8050 + 3 = 8053, and 0 to 5
    // are accepted. Mixed, disallowed or out-of-range reliefs leave the group with no button
    // checked by this code.
    if (!m_choice.reliefMixed && m_choice.reliefAllowed && m_choice.relief >= 0 &&
        m_choice.relief <= static_cast<int>(IDC_LAST_RELIEF - IDC_FIRST_RELIEF))
        CheckRadioButton(IDC_FIRST_RELIEF, IDC_LAST_RELIEF, IDC_FIRST_RELIEF + m_choice.relief);
    return TRUE;
}

void CDialogReliefOmbrage::OnShadow()
{
    if (auto* shadow = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_SHADOW))) {
        // The automatic button has already moved to its next state when the click is reported, so
        // this reads the new one. A three-state button can come back to indeterminate, which makes
        // the shadow mixed again.
        const int state = shadow->GetCheck();
        m_choice.shadowMixed = state == BST_INDETERMINATE;
        m_choice.shadow = state == BST_CHECKED ? 1 : 0;
    }
}

void CDialogReliefOmbrage::OnRelief(UINT id) { m_choice.relief = static_cast<int>(id - IDC_FIRST_RELIEF); }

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
    // The profile values must be in the members before the base OnInitDialog, because that call
    // copies the members to the controls. They replace whatever the caller put there.
    const CString section = AfxLoadString(kIdsArrangementSection);
    m_nHorizontal = GetRegInt(section, AfxLoadString(kIdsHorizontalKey), kDefaultSpacing);
    m_nVertical = GetRegInt(section, AfxLoadString(kIdsVerticalKey), kDefaultSpacing);
    m_nDegree = GetRegInt(section, AfxLoadString(kIdsDegreeKey), kDefaultDegree);
    // Each value is checked separately: a stored horizontal spacing of 1000 becomes 20 without
    // touching a valid vertical one.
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
    // The exchange fails when a spacing cannot be read as a number, and the dialog then stays
    // open.
    if (!UpdateData(TRUE))
        return;
    if (!SpacingIsValid(m_nHorizontal) || !SpacingIsValid(m_nVertical)) {
        AfxMessageBox(AfxLoadString(kIdpWrongSpacing), MB_OK);
        // The focus goes to the wrong field, the horizontal one first: with 0 in both it goes to
        // horizontal, with 20 and 0 to vertical. Nothing is written to the profile before both are
        // valid.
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
    // Checks one button and clears the others in the id range, so exactly one of the two starts
    // checked.
    CheckRadioButton(IDC_KEEP, IDC_RECALCULATE, static_cast<int>(m_bKeep ? IDC_KEEP : IDC_RECALCULATE));
    return TRUE;
}

void CDialogConserverAspect::OnOK()
{
    // Read on OK only, so cancelling leaves the caller's value.
    m_bKeep = IsDlgButtonChecked(IDC_KEEP) == BST_CHECKED;
    EndDialog(IDOK);
}
