/*
 * Edits the script editor's settings on copies and hands them back when the dialog ends with IDOK.
 * EditOptions fills the dialog's members, runs it, and afterwards copies them into the control and
 * applies the font. Inside the dialog, the selected row of the element list is the index into
 * m_colors: ShowElement brings that entry into the bold box and colour list, and the click
 * handlers write changes back to it. The check boxes and tab width travel through DoDataExchange,
 * while colours and font are changed directly in the dialog's own members.
 */
#include "editor/code/EditorOptionsDlg.h"

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringTable.h"

#include <cstring>

const COLORREF g_editorPalette[kEditorPaletteCount] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

namespace {

// Squared distance, without a root because the results are just compared with each other. The
// largest value, black to white, is 3 * 255 * 255 = 195075, which fits an int. RGB(250, 10, 0)
// against RGB(255, 0, 0) gives 25 + 100 + 0 = 125.
int Distance(COLORREF a, COLORREF b)
{
    const int r = GetRValue(a) - GetRValue(b);
    const int g = GetGValue(a) - GetGValue(b);
    const int bl = GetBValue(a) - GetBValue(b);
    return r * r + g * g + bl * bl;
}

} // namespace

// --- Colour list -------------------------------------------------------------------------------

void CEditColorCombo::FillPalette()
{
    ResetContent();
    for (COLORREF color : g_editorPalette) {
        // The rows carry no text; the colour lives in the item data, which SelectNearest, DrawItem
        // and OnColorChosen read back.
        const int index = AddString("");
        if (index >= 0)
            SetItemData(index, color);
    }
}

int CEditColorCombo::SelectNearest(COLORREF color)
{
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < GetCount(); ++i) {
        const int distance = Distance(static_cast<COLORREF>(GetItemData(i)), color);
        // The strict comparison keeps the earlier entry on a tie. RGB(200, 200, 200) is 192 away
        // from RGB(192, 192, 192) but 528 from RGB(192, 220, 192), so the grey wins.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // With an empty list best is still -1, which clears the selection.
    SetCurSel(best);
    return best;
}

void CEditColorCombo::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    CRect item(drawItem->rcItem);
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(&item, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CRect focus = item;
    // The focus frame sits one pixel inside the row and the sample three, so the sample painted
    // last does not cover the frame.
    focus.DeflateRect(1, 1);
    if (drawItem->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&focus);
    // A combo box without a current item asks for item -1, which arrives as a huge unsigned
    // number. Such a row gets its background and focus frame but no sample.
    if (static_cast<int>(drawItem->itemID) < 0 || drawItem->itemID >= static_cast<UINT>(GetCount()))
        return;
    CRect sample = item;
    sample.DeflateRect(3, 3);
    dc->FillSolidRect(&sample, static_cast<COLORREF>(GetItemData(static_cast<int>(drawItem->itemID))));
}

// --- Dialog ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEditOptionsDlg, CDialog)
    ON_LBN_SELCHANGE(CEditOptionsDlg::IDC_ELEMENTS, OnElementChanged)
    ON_CBN_SELENDOK(CEditOptionsDlg::IDC_COLOR, OnColorChosen)
    ON_BN_CLICKED(CEditOptionsDlg::IDC_BOLD, OnBoldClicked)
    ON_BN_CLICKED(CEditOptionsDlg::IDC_SYNTAX_COLORING, OnColoringClicked)
    ON_BN_CLICKED(CEditOptionsDlg::IDC_FONT, OnFontClicked)
END_MESSAGE_MAP()

CEditOptionsDlg::CEditOptionsDlg() : CDialog(IDD, nullptr) {}

void CEditOptionsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FONT_TEXT, m_fontText);
    DDX_Control(dx, IDC_COLOR, m_colorCombo);
    DDX_Control(dx, IDC_BOLD, m_bold);
    DDX_Control(dx, IDC_ELEMENTS, m_elements);
    DDX_Check(dx, IDC_AUTO_INDENT, m_bAutoIndent);
    DDX_Check(dx, IDC_KEYWORD_CASE, m_bKeywordCase);
    DDX_Check(dx, IDC_SYNTAX_COLORING, m_bSyntaxColoring);
    DDX_Text(dx, IDC_TAB_WIDTH, m_nTabWidth);
    // The range check must directly follow the exchange of the same field, since a failure puts
    // the focus back on the control exchanged last. On failure the dialog stays open.
    DDV_MinMaxInt(dx, m_nTabWidth, 1, 20);
}

BOOL CEditOptionsDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_colorCombo, m_elements and the
    // other control members. Using them before it would address no window.
    CDialog::OnInitDialog();
    if (auto* spin = DYNAMIC_DOWNCAST(CSpinButtonCtrl, GetDlgItem(IDC_TAB_SPIN)))
        spin->SetRange(1, 20);
    m_colorCombo.FillPalette();
    m_elements.ResetContent();
    // Element i takes string 28220 + i, and its row number later serves as the index into
    // m_colors, so the rows have to stay in this order.
    for (int i = 0; i < kSyntaxColorCount; ++i)
        m_elements.AddString(AfxLoadString(kFirstElementName + static_cast<UINT>(i)));
    m_elements.SetCurSel(0);
    // SetCurSel sends no selection notification, so the first element's colour and bold flag are
    // shown by hand.
    ShowElement();
    UpdateKeywordCase();
    m_fontText.SetWindowText(FontDescription());
    return TRUE;
}

void CEditOptionsDlg::ShowElement()
{
    const int element = m_elements.GetCurSel();
    if (element < 0 || element >= kSyntaxColorCount)
        return;
    m_bold.SetCheck(m_colors[element].bold ? BST_CHECKED : BST_UNCHECKED);
    m_colorCombo.SelectNearest(m_colors[element].color);
}

void CEditOptionsDlg::UpdateKeywordCase()
{
    // Reads the check box itself, because m_bSyntaxColoring does not follow a click until the next
    // data exchange.
    if (CWnd* keywordCase = GetDlgItem(IDC_KEYWORD_CASE))
        keywordCase->EnableWindow(IsDlgButtonChecked(IDC_SYNTAX_COLORING) == BST_CHECKED);
}

void CEditOptionsDlg::OnElementChanged() { ShowElement(); }

void CEditOptionsDlg::OnColorChosen()
{
    const int element = m_elements.GetCurSel();
    const int chosen = m_colorCombo.GetCurSel();
    // Only a colour actually chosen replaces the element's: the nearest one shown is not it.
    if (element >= 0 && element < kSyntaxColorCount && chosen >= 0)
        m_colors[element].color = static_cast<COLORREF>(m_colorCombo.GetItemData(chosen));
}

void CEditOptionsDlg::OnBoldClicked()
{
    const int element = m_elements.GetCurSel();
    if (element >= 0 && element < kSyntaxColorCount)
        m_colors[element].bold = m_bold.GetCheck() == BST_CHECKED;
}

void CEditOptionsDlg::OnColoringClicked() { UpdateKeywordCase(); }

void CEditOptionsDlg::OnFontClicked()
{
    // The font dialog works on a copy, so cancelling it leaves m_logFont as it was.
    LOGFONT font = m_logFont;
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOSTYLESEL, this);
    if (dialog.DoModal() == IDOK)
        m_logFont = font;
    m_fontText.SetWindowText(FontDescription());
}

CString CEditOptionsDlg::FontDescription() const
{
    int dpi = 96;
    if (GetSafeHwnd()) {
        CClientDC dc(const_cast<CEditOptionsDlg*>(this));
        dpi = dc.GetDeviceCaps(LOGPIXELSY);
    }
    CString text;
    // A negative lfHeight is the character height in pixels; points are 72 to the inch. A height
    // of -16 at 96 dpi gives 16 * 72 / 96 = 12 pt.
    text.Format("%s, %d pt", static_cast<LPCTSTR>(CString::FromAnsi(m_logFont.lfFaceName)),
                dpi > 0 ? MulDiv(-m_logFont.lfHeight, 72, dpi) : 0);
    return text;
}

// --- The editors' options command ----------------------------------------------------------------

BOOL CSyntaxEditCtrl::EditOptions()
{
    CEditOptionsDlg dialog;
    dialog.m_bAutoIndent = m_bAutoIndent;
    dialog.m_bKeywordCase = m_bKeywordCase;
    dialog.m_bSyntaxColoring = m_bColoring;
    dialog.m_nTabWidth = m_nTabSize;
    for (int i = 0; i < kSyntaxColorCount; ++i)
        dialog.m_colors[i] = m_colors[i];
    // Height and face name are the two font fields that go in and come back; the rest of the
    // dialog's LOGFONT starts zeroed.
    dialog.m_logFont.lfHeight = m_logFont.lfHeight;
    std::memcpy(dialog.m_logFont.lfFaceName, m_logFont.lfFaceName, sizeof dialog.m_logFont.lfFaceName);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Reached after IDOK alone, so a cancelled dialog changes nothing in the control.
    m_bAutoIndent = dialog.m_bAutoIndent;
    m_bKeywordCase = dialog.m_bKeywordCase;
    m_bColoring = dialog.m_bSyntaxColoring;
    for (int i = 0; i < kSyntaxColorCount; ++i)
        m_colors[i] = dialog.m_colors[i];
    // The font applies the tab stops of the size stored here.
    m_nTabSize = dialog.m_nTabWidth;
    // Font change and text reload happen between the lock and its release; a return added in
    // between would have to unlock too.
    LockRedraw();
    const CString face = CString::FromAnsi(dialog.m_logFont.lfFaceName);
    SetFont(face.IsEmpty() ? nullptr : static_cast<LPCTSTR>(face), dialog.m_logFont.lfHeight);
    ReloadText();
    UnlockRedraw();
    return TRUE;
}
