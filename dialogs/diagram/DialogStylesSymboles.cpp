/*
 * Edits a copy of a list of symbol styles through three property pages that share one current
 * style, held by the sheet. Activating a page refills its combo from the sheet's list, and the
 * entry chosen there becomes the current style that the page's controls and its preview read. A
 * handler writes its change straight into that style, then calls StyleChanged, which repaints and
 * marks the sheet modified. Fonts, brushes and pens are held in a style as indexes into shared
 * style tables, so choosing one means adding an entry and taking its index. On OK only the
 * figure's own style is written back here; the rest stays in the working list for the caller.
 */
#include "dialogs/diagram/DialogStylesSymboles.h"

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "dialogs/diagram/StyleDialogs.h"
#include "document/TypeRegistryHost.h"
#include "foundation/WindowUtilities.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

namespace {

constexpr UINT kIdsSheetCaption = 279;
constexpr UINT kIdsFontPage = 128;
constexpr UINT kIdsLineAndFillPage = 129;
constexpr UINT kIdsReliefAndShadowPage = 130;
constexpr UINT kIdpDropChanges = kIdpChangesLost;
// The working copy of the figure's own style: its key and its label (base library).
constexpr SHORT kOwnStyleIndex = -1;
constexpr int kIdsOwnStyle = 10021;

// Whether models of the kind offer objects of the type (the application's registries).
BOOL ModelTypeHasObjectType(int modelKind, int typeCode)
{
    // A negative type code is refused before the cast: as a WORD, -1 would become 65535 and be
    // looked up as a real type. Without a registry host the answer is FALSE, so the combo then
    // offers no style but the figure's own.
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    return app && typeCode >= 0 && app->ModelTypeHasObjectType(static_cast<WORD>(modelKind), static_cast<WORD>(typeCode));
}

// A new index from the tables replaces the style's, unless the table had no room left.
void TakeIndex(SHORT& index, SHORT added)
{
    // 0 means that nothing was added. A style with index 12 keeps 12 when 0 comes back and moves
    // to 15 when 15 does, so it always has an index to draw with.
    if (added != 0)
        index = added;
}

} // namespace

// ======================================================================================
// CApercuStyle

BEGIN_MESSAGE_MAP(CApercuStyle, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CApercuStyle::OnPaint()
{
    CPaintDC dc(this);
    // The table's pens, brushes and font are selected into this DC below. Restoring the saved
    // state at the end takes them all out again before the DC goes away, which is why nothing
    // returns early in between.
    const int saved = dc.SaveDC();
    CRect client;
    GetClientRect(&client);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.SelectStockObject(BLACK_PEN);
    dc.Rectangle(&client);

    // Null before a style is chosen or when the combo is empty; the preview is then just the white
    // field with its black border.
    const CStyleSymbole* style = m_pPage ? m_pPage->GetCurrentStyle() : nullptr;
    CStyleTables* tables = GetStyleTables();
    if (style && tables) {
        const int relief = style->m_nRelief;
        CRect symbol = client;
        symbol.DeflateRect(15, 15);
        // A relief needs room for its bevel. In a 100 by 60 client the plain symbol is
        // (15,15)-(85,45); with relief it grows to (10,10)-(90,50), and the inner face drawn below
        // is (15,15)-(85,45) again.
        if (relief)
            symbol.InflateRect(5, 5);
        // The shadow goes first, so that the symbol covers all of it but a strip 5 pixels wide on
        // the right and at the bottom. A symbol drawn with the null brush lets the whole shadow
        // show through.
        if (style->m_bShadow) {
            CRect shadow = symbol;
            shadow.OffsetRect(5, 5);
            SelectNullPen(&dc);
            SelectBlackOrStyleBrush(&dc, FALSE);
            dc.Rectangle(&shadow);
        }
        if (relief) {
            // Light face, dark bevel on the lower and right sides, medium top.
            SelectStylePen2(&dc, relief);
            SelectStyleBrush1(&dc, relief);
            dc.Rectangle(&symbol);
            CRect inner = symbol;
            inner.DeflateRect(5, 5);
            // The six points run along the outer bottom and right edges and back along the inner
            // ones, which gives an L-shaped band. It is filled over the face rectangle, and the
            // inner rectangle is drawn last on top.
            const POINT bevel[6] = {{symbol.left, symbol.bottom}, {symbol.right, symbol.bottom},
                                    {symbol.right, symbol.top},   {inner.right, inner.top},
                                    {inner.right, inner.bottom},  {inner.left, inner.bottom}};
            CRgn region;
            if (CBrush* dark = GetStyleBrush3(relief); dark && region.CreatePolygonRgn(bevel, 6, ALTERNATE))
                dc.FillRgn(&region, dark);
            SelectStyleBrush2(&dc, relief);
            dc.Rectangle(&inner);
        } else {
            tables->SelectPen(&dc, style->m_nPen, FALSE);
            // The fill is drawn only when the style is opaque and its fill can be edited;
            // otherwise the null brush leaves the inside as it was.
            if (style->m_bOpaque && style->m_bFillEditable)
                tables->SelectBrush(&dc, style->m_nBrush, FALSE);
            else
                dc.SelectStockObject(NULL_BRUSH);
            dc.Rectangle(&symbol);
        }
        CRect textRect = client;
        textRect.DeflateRect(20, 20);
        tables->SelectFont(&dc, style->m_nFont);
        tables->SelectTextColor(&dc, style->m_crText, FALSE);
        // Without this the text background would be painted as a box over the symbol's fill.
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(CString("Text"), &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.RestoreDC(saved);
}

// ======================================================================================
// CPageStyleSymbole

BEGIN_MESSAGE_MAP(CPageStyleSymbole, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_STYLES, OnSelchangeStyles)
    ON_BN_CLICKED(IDC_DEFAULT_STYLE, OnDefaultStyle)
END_MESSAGE_MAP()

CPageStyleSymbole::CPageStyleSymbole(UINT templateId, UINT captionId)
    : CPropertyPage(templateId, captionId), m_apercu(this)
{
}

CDialogStylesSymboles* CPageStyleSymbole::GetStyleSheet() const
{
    return dynamic_cast<CDialogStylesSymboles*>(GetSheet());
}

CStyleSymbole* CPageStyleSymbole::GetCurrentStyle() const
{
    // All pages get the same pointer from the sheet, so a change made on one page is what the next
    // one shows. It points into the working list and is no longer valid once that list is rebuilt.
    const CDialogStylesSymboles* sheet = GetStyleSheet();
    return sheet ? sheet->GetCurrentStyle() : nullptr;
}

BOOL CPageStyleSymbole::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // From here on the static control's painting goes to m_apercu. Refresh can be called without
    // this having happened, hence its test of the window handle.
    m_apercu.SubclassDlgItem(IDC_PREVIEW, this);
    return TRUE;
}

BOOL CPageStyleSymbole::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return FALSE;
    // Each page has a combo of its own, holding raw pointers into the working list. Refilling on
    // every activation replaces pointers that date from before another page restored the defaults.
    FillStyles();
    return TRUE;
}

void CPageStyleSymbole::FillStyles()
{
    CDialogStylesSymboles* sheet = GetStyleSheet();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_STYLES));
    if (!sheet || !combo)
        return;
    combo->SetRedraw(FALSE);
    combo->ResetContent();
    CListStylesSymbole& styles = sheet->GetStyles();
    for (SHORT index : styles.GetIndexes()) {
        CStyleSymbole* style = styles.GetStyle(index);
        if (!sheet->OffersStyle(*style))
            continue;
        // The item number comes from AddString because a sorted combo may insert the text
        // anywhere; the style pointer must be attached to that very item.
        const int item = combo->AddString(GetDLLText(index == kOwnStyleIndex ? kIdsOwnStyle : style->m_nLabelId));
        combo->SetItemDataPtr(item, style);
    }
    // The first entry is the fallback when no match is found below. With an empty combo CB_ERR
    // clears the selection, and the current style becomes null.
    int selected = combo->GetCount() > 0 ? 0 : CB_ERR;
    const CFigure* figure = sheet->GetFigure();
    for (int i = 0; i < combo->GetCount(); ++i) {
        const auto* style = static_cast<const CStyleSymbole*>(combo->GetItemDataPtr(i));
        // With a figure, the entry with the figure's style index is selected, -1 being its own
        // style, whatever was current before. Without one, the sheet's current style is looked up
        // by pointer, so the choice carries over from page to page.
        if (figure ? style->m_nIndex == figure->GetStyleIndex() : style == sheet->GetCurrentStyle()) {
            selected = i;
            break;
        }
    }
    combo->SetCurSel(selected);
    combo->SetRedraw(TRUE);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to set the sheet's
    // current style and refresh the page.
    OnSelchangeStyles();
}

void CPageStyleSymbole::OnSelchangeStyles()
{
    CDialogStylesSymboles* sheet = GetStyleSheet();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_STYLES));
    if (!sheet || !combo)
        return;
    const int selected = combo->GetCurSel();
    sheet->SetCurrentStyle(selected >= 0 ? static_cast<CStyleSymbole*>(combo->GetItemDataPtr(selected)) : nullptr);
    Refresh();
}

void CPageStyleSymbole::Refresh()
{
    // The derived pages call this version first and then set their own controls. It must cope with
    // a null current style, as they must.
    Invalidate();
    if (m_apercu.GetSafeHwnd())
        m_apercu.Invalidate();
}

void CPageStyleSymbole::StyleChanged()
{
    // Call this after the style has been written, since the controls and the preview are read back
    // from it. The modified flag set here is what makes Cancel ask.
    Refresh();
    if (CDialogStylesSymboles* sheet = GetStyleSheet())
        sheet->SetModified();
}

void CPageStyleSymbole::OnDefaultStyle()
{
    if (CDialogStylesSymboles* sheet = GetStyleSheet()) {
        // Restoring clears the current style and replaces the list, so the combo's pointers are
        // stale until FillStyles has run. Nothing may use them between the two calls.
        sheet->RestoreDefaultStyles();
        FillStyles();
    }
}

// ======================================================================================
// CPagePolice

BEGIN_MESSAGE_MAP(CPagePolice, CPageStyleSymbole)
    ON_BN_CLICKED(IDC_FONT_STYLE, OnFontStyle)
END_MESSAGE_MAP()

CPagePolice::CPagePolice() : CPageStyleSymbole(IDD, kIdsFontPage) {}

void CPagePolice::Refresh()
{
    CPageStyleSymbole::Refresh();
    const CStyleSymbole* style = GetCurrentStyle();
    SetDlgItemText(IDC_FONT_TEXT, style ? style->GetFontText() : CString());
}

void CPagePolice::OnFontStyle()
{
    CStyleSymbole* style = GetCurrentStyle();
    CStyleTables* tables = GetStyleTables();
    if (!style || !tables)
        return;
    // A copy of the font data: the dialog starts from it, and the style is untouched if the user
    // cancels.
    LOGFONT font = tables->GetLogFont(style->m_nFont);
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT, this);
    // The colour is no part of a LOGFONT. It goes into the dialog through the CHOOSEFONT structure
    // before DoModal and comes back through GetColor; the style keeps it in m_crText, apart from
    // the font index.
    dialog.m_cf.rgbColors = style->m_crText;
    if (dialog.DoModal() != IDOK)
        return;
    TakeIndex(style->m_nFont, tables->AddFont(dialog.m_lf, TRUE));
    style->m_crText = dialog.GetColor();
    StyleChanged();
}

// ======================================================================================
// CPageTraitFond

BEGIN_MESSAGE_MAP(CPageTraitFond, CPageStyleSymbole)
    ON_BN_CLICKED(IDC_FILL_PATTERN, OnFillPattern)
    ON_BN_CLICKED(IDC_FILL_COLOR, OnFillColor)
    ON_BN_CLICKED(IDC_TRANSPARENT, OnTransparent)
    ON_BN_CLICKED(IDC_LINE_PATTERN, OnLinePattern)
    ON_BN_CLICKED(IDC_LINE_COLOR, OnLineColor)
END_MESSAGE_MAP()

CPageTraitFond::CPageTraitFond() : CPageStyleSymbole(IDD, kIdsLineAndFillPage) {}

void CPageTraitFond::Refresh()
{
    CPageStyleSymbole::Refresh();
    const CStyleSymbole* style = GetCurrentStyle();
    // A non-null style is part of both flags, so the code under `if (fill)` can use the style
    // without another test.
    const BOOL fill = style && style->m_bFillEditable;
    const BOOL line = style && style->m_bPenEditable;
    for (UINT id : {IDC_FILL_PATTERN, IDC_FILL_COLOR, IDC_TRANSPARENT})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(fill);
    // The box says transparent while the style stores opaque, so the two are opposites. When the
    // fill is locked the box is only disabled and keeps its last check mark.
    if (fill)
        CheckDlgButton(IDC_TRANSPARENT, style->m_bOpaque ? BST_UNCHECKED : BST_CHECKED);
    for (UINT id : {IDC_LINE_PATTERN, IDC_LINE_COLOR})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(line);
}

void CPageTraitFond::OnFillColor()
{
    CStyleSymbole* style = GetCurrentStyle();
    CStyleTables* tables = GetStyleTables();
    if (!style || !tables)
        return;
    const LOGBRUSH brush = tables->GetBrushData(style->m_nBrush);
    CColorDialog dialog(brush.lbColor, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Only the colour is new; brush style and hatch are passed on from the present brush, so a
    // hatched fill stays hatched.
    TakeIndex(style->m_nBrush, tables->AddBrush(brush.lbStyle, dialog.GetColor(), brush.lbHatch, TRUE));
    StyleChanged();
}

void CPageTraitFond::OnFillPattern()
{
    CStyleSymbole* style = GetCurrentStyle();
    CStyleTables* tables = GetStyleTables();
    if (!style || !tables)
        return;
    CDialogSelectionMotif dialog(this);
    dialog.SetBrush(tables->GetBrushData(style->m_nBrush));
    if (dialog.DoModal() != IDOK)
        return;
    const LOGBRUSH& brush = dialog.GetBrush();
    // The pattern dialog starts from the whole present brush and gives a whole one back, so the
    // colour is taken from it too.
    TakeIndex(style->m_nBrush, tables->AddBrush(brush.lbStyle, brush.lbColor, brush.lbHatch, TRUE));
    StyleChanged();
}

void CPageTraitFond::OnTransparent()
{
    CStyleSymbole* style = GetCurrentStyle();
    if (!style)
        return;
    const BOOL opaque = IsDlgButtonChecked(IDC_TRANSPARENT) == BST_CHECKED ? FALSE : TRUE;
    // A click that leaves the value as it was must not mark the sheet modified.
    if (opaque == style->m_bOpaque)
        return;
    style->m_bOpaque = opaque;
    StyleChanged();
}

void CPageTraitFond::OnLinePattern()
{
    CStyleSymbole* style = GetCurrentStyle();
    CStyleTables* tables = GetStyleTables();
    if (!style || !tables)
        return;
    const LOGPEN pen = tables->GetPenData(style->m_nPen);
    CDialogStyleTrait dialog(this);
    dialog.SetPen(&pen);
    if (dialog.DoModal() != IDOK)
        return;
    const LOGPEN& chosen = dialog.GetPen();
    // Only the x member of lopnWidth is passed on: GDI takes a LOGPEN's width from x and ignores
    // y.
    TakeIndex(style->m_nPen, tables->AddPen(chosen.lopnStyle, chosen.lopnWidth.x, chosen.lopnColor, TRUE));
    StyleChanged();
}

void CPageTraitFond::OnLineColor()
{
    CStyleSymbole* style = GetCurrentStyle();
    CStyleTables* tables = GetStyleTables();
    if (!style || !tables)
        return;
    const LOGPEN pen = tables->GetPenData(style->m_nPen);
    CColorDialog dialog(pen.lopnColor, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Line style and width are carried over from the present pen; only the colour changes.
    TakeIndex(style->m_nPen, tables->AddPen(pen.lopnStyle, pen.lopnWidth.x, dialog.GetColor(), TRUE));
    StyleChanged();
}

// ======================================================================================
// CPageReliefOmbrage

BEGIN_MESSAGE_MAP(CPageReliefOmbrage, CPageStyleSymbole)
    ON_BN_CLICKED(IDC_SHADOW, OnShadow)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_RELIEF, IDC_LAST_RELIEF, OnRelief)
END_MESSAGE_MAP()

CPageReliefOmbrage::CPageReliefOmbrage() : CPageStyleSymbole(IDD, kIdsReliefAndShadowPage) {}

void CPageReliefOmbrage::Refresh()
{
    CPageStyleSymbole::Refresh();
    const CStyleSymbole* style = GetCurrentStyle();
    const BOOL shadow = style && style->m_bShadowEditable;
    if (CWnd* box = GetDlgItem(IDC_SHADOW))
        box->EnableWindow(shadow);
    if (shadow)
        CheckDlgButton(IDC_SHADOW, style->m_bShadow ? BST_CHECKED : BST_UNCHECKED);
    const BOOL relief = style && style->m_bReliefEditable;
    for (UINT id = IDC_FIRST_RELIEF; id <= IDC_LAST_RELIEF; ++id)
        if (CWnd* radio = GetDlgItem(static_cast<int>(id)))
            radio->EnableWindow(relief);
    // Relief n is the radio button IDC_FIRST_RELIEF + n: 2 checks 8052. The valid range is 0 to 5;
    // a value outside it, say 8, checks 8050, as do a locked relief and a missing style. The style
    // itself is not altered.
    const int value = relief ? style->m_nRelief : 0;
    const int last = static_cast<int>(IDC_LAST_RELIEF - IDC_FIRST_RELIEF);
    CheckRadioButton(IDC_FIRST_RELIEF, IDC_LAST_RELIEF,
                     static_cast<int>(IDC_FIRST_RELIEF) + (value >= 0 && value <= last ? value : 0));
}

void CPageReliefOmbrage::OnShadow()
{
    CStyleSymbole* style = GetCurrentStyle();
    if (!style)
        return;
    const BOOL shadow = IsDlgButtonChecked(IDC_SHADOW) == BST_CHECKED ? TRUE : FALSE;
    if (shadow == style->m_bShadow)
        return;
    style->m_bShadow = shadow;
    StyleChanged();
}

void CPageReliefOmbrage::OnRelief(UINT id)
{
    CStyleSymbole* style = GetCurrentStyle();
    // The reverse of the mapping in Refresh: button 8053 gives relief 3. The message map sends
    // only ids of the relief range here, so the difference stays within 0 to 5.
    const int value = static_cast<int>(id - IDC_FIRST_RELIEF);
    if (!style || value == style->m_nRelief)
        return;
    style->m_nRelief = value;
    StyleChanged();
}

// ======================================================================================
// CDialogStylesSymboles

CDialogStylesSymboles::CDialogStylesSymboles(const CListStylesSymbole& styles, int modelKind, CFigure* figure,
                                             CWnd* parent)
    : CPropertySheet(kIdsSheetCaption, parent), m_nModelKind(static_cast<WORD>(modelKind)), m_pFigure(figure)
{
    AddPage(&m_pagePolice);
    AddPage(&m_pageTraitFond);
    AddPage(&m_pageReliefOmbrage);
    // The pages edit these copies, so dropping the sheet leaves the caller's styles as they were.
    styles.CopyTo(m_styles);
    if (EditsOwnStyle()) {
        // The own style is copied as well and filed under -1, the key by which FillStyles,
        // OffersStyle, RestoreDefaultStyles and OnOK recognise it.
        CStyleSymbole* own = m_pFigure->GetStyle()->CopyTo(nullptr);
        own->m_nIndex = kOwnStyleIndex;
        own->m_nLabelId = kIdsOwnStyle;
        m_styles.AddStyle(own);
    }
}

BOOL CDialogStylesSymboles::EditsOwnStyle() const
{
    // The answer comes from the figure, not from the working list, so it stays true while the own
    // style is out of the list. Callers that need the copy still test what RemoveStyle returns.
    return m_pFigure && m_pFigure->GetStyleIndex() < 0 && m_pFigure->GetStyle();
}

BOOL CDialogStylesSymboles::OffersStyle(const CStyleSymbole& style) const
{
    // A style read with a figure keeps no kind of its own: the figure's is always offered.
    if (style.m_nIndex == kOwnStyleIndex)
        return EditsOwnStyle();
    return ModelTypeHasObjectType(m_nModelKind, style.m_nTypeCode);
}

void CDialogStylesSymboles::RestoreDefaultStyles()
{
    // The order matters. The current pointer is dropped before its list is emptied, and the own
    // style is taken out first so that RemoveAll does not touch it. It goes back after the
    // defaults are made, with any edits it already had.
    m_pCurrentStyle = nullptr;
    CStyleSymbole* own = EditsOwnStyle() ? m_styles.RemoveStyle(kOwnStyleIndex) : nullptr;
    m_styles.RemoveAll();
    m_styles.CreateDefaults();
    if (CStyleTables* tables = GetStyleTables())
        tables->ReleaseStyleGdiObjects();
    if (own)
        m_styles.AddStyle(own);
    m_bModified = TRUE;
}

BOOL CDialogStylesSymboles::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDialogStylesSymboles::OnOK()
{
    if (EditsOwnStyle())
        if (CStyleSymbole* edited = m_styles.RemoveStyle(kOwnStyleIndex)) {
            // The figure is told of the change before its style is overwritten. Taking the edited
            // copy out of the list makes it this method's to delete, and leaves the caller a list
            // without the -1 entry.
            m_pFigure->PrepareModify();
            edited->CopyValuesTo(*m_pFigure->GetStyle());
            // The current style may be the copy about to be deleted, so the pointer is cleared
            // first.
            if (m_pCurrentStyle == edited)
                m_pCurrentStyle = nullptr;
            delete edited;
        }
    CPropertySheet::OnOK();
}

void CDialogStylesSymboles::OnCancel()
{
    // Only Cancel in the question keeps the sheet open. An unmodified sheet closes without asking.
    if (m_bModified && AfxMessageBox(AfxLoadString(kIdpDropChanges), MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
        return;
    CPropertySheet::OnCancel();
}
