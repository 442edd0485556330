/*
 * Lays out and draws three lists of SQL expressions. In each box LayoutColumns turns the client
 * width, and for two of them measured text, into column positions; GetTexts turns a record into
 * strings; DrawItem puts those strings between the positions. LayoutColumns therefore has to run
 * once the window exists and has its font, and again if either changes. The wizard pointer must be
 * set for column numbers to show as names, otherwise those texts are empty.
 */
#include "controls/relational/SqlViewWizardLists.h"

#include "objects/relational/SqlViewDraft.h"
#include "platform/ui/WindowDC.h"

namespace {

int TextWidth(CWnd& box, const CString& text)
{
    // Without a window there is nothing to measure, and the zero returned here would collapse the
    // columns computed from it.
    if (!box.GetSafeHwnd())
        return 0;
    CClientDC dc(&box);
    CFont* font = box.GetFont();
    // A new device context starts with the system font, so the box's own font is selected to make
    // the measure match what is drawn. The old font goes back before the context is released.
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(text).cx;
    if (old)
        dc.SelectObject(old);
    return width;
}

int ClientWidth(CWnd& box)
{
    if (!box.GetSafeHwnd())
        return 0;
    CRect client;
    box.GetClientRect(&client);
    return client.Width();
}

CString Reference(const CSqlViewDraft* wizard, LONG number)
{
    return wizard ? wizard->ColumnReference(static_cast<DWORD>(number)) : CString();
}

} // namespace

// The spaces around each operator belong to the text, since LayoutColumns measures " <> " with
// them. An unlisted code, 0 included, reads as equality.
CString WizardOperatorText(WORD op)
{
    switch (op) {
    case 1: return " <> ";
    case 2: return " > ";
    case 3: return " < ";
    case 4: return " => ";
    case 5: return " <= ";
    default: return " = ";
    }
}

// --- Joins -----------------------------------------------------------------------------------

void CJoinListBox::LayoutColumns()
{
    const int width = ClientWidth(*this);
    const int op = TextWidth(*this, " <> ");
    m_nOperatorX = (width - op) / 2;
    m_nRightX = m_nOperatorX + op;
}

CJoinListBox::Texts CJoinListBox::GetTexts(const CSqlJointure& join) const
{
    return {Reference(m_pWizard, join.m_lFirstColumn), WizardOperatorText(join.m_wOperator),
            Reference(m_pWizard, join.m_lSecondColumn)};
}

void CJoinListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* join = reinterpret_cast<const CSqlJointure*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        const Texts texts = GetTexts(*join);
        DrawColumnText(dc, rect, rect.left, m_nOperatorX, texts.left);
        DrawColumnText(dc, rect, m_nOperatorX, m_nRightX, texts.op);
        DrawColumnText(dc, rect, m_nRightX, rect.right, texts.right);
    });
}

// --- Result columns --------------------------------------------------------------------------

void CViewColumnListBox::LayoutColumns()
{
    // The first 10 pixels are kept for the display mark drawn at the left edge. At a width of 300
    // the second column starts at (300 - 10) / 2 = 145.
    m_nFirstX = 10;
    m_nSecondX = (ClientWidth(*this) - 10) / 2;
}

CViewColumnListBox::Texts CViewColumnListBox::GetTexts(const CSqlAttribut& column) const
{
    Texts texts;
    // A source number other than 0 refers to a column and is resolved through the wizard; 0 means
    // the result is computed, so its expression is shown instead.
    texts.first = column.m_nSource != 0 ? Reference(m_pWizard, static_cast<LONG>(column.m_nSource))
                                        : column.m_strExpression;
    texts.second = column.m_strName;
    // Only 0 and 1 have a mark, hollow and filled; any other value becomes -1, which DrawItem
    // takes as no mark.
    texts.mark = column.m_nDisplay == 0 || column.m_nDisplay == 1 ? static_cast<int>(column.m_nDisplay) : -1;
    return texts;
}

void CViewColumnListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* column = reinterpret_cast<const CSqlAttribut*>(drawItem->itemData);
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        const Texts texts = GetTexts(*column);
        if (texts.mark >= 0)
            DrawListMark(dc, rect, rect.left, texts.mark == 1);
        DrawColumnText(dc, rect, m_nFirstX, m_nSecondX, texts.first);
        DrawColumnText(dc, rect, m_nSecondX, rect.right, texts.second);
    });
}

// --- Selection conditions --------------------------------------------------------------------

void CSelectionConditionListBox::LayoutColumns()
{
    const int width = ClientWidth(*this);
    const int open = TextWidth(*this, " (");
    const int connector = TextWidth(*this, " AND ");
    const int close = TextWidth(*this, ") ");
    const int op = TextWidth(*this, " <> ");
    m_nLeftX = open;
    m_nConnectorX = width - connector;
    m_nCloseX = m_nConnectorX - close;
    m_nOperatorX = open + (m_nCloseX - open - op) / 2;
    m_nRightX = m_nOperatorX + op;
}

CSelectionConditionListBox::Texts CSelectionConditionListBox::GetTexts(const CSqlSelection& selection,
                                                                       BOOL last) const
{
    Texts texts;
    if (selection.m_wOpenParenthesis)
        texts.open = " (";
    texts.left = Reference(m_pWizard, selection.m_lColumn);
    texts.op = WizardOperatorText(selection.m_wOperator);
    texts.right = selection.m_strValue;
    if (selection.m_wCloseParenthesis)
        texts.close = ") ";
    // A condition without a stored connector is shown joined by AND. A stored "OR" becomes " OR ",
    // spaced like the default.
    if (!last)
        texts.connector = selection.m_strConnector.IsEmpty() ? CString(" AND ") : " " + selection.m_strConnector + " ";
    return texts;
}

void CSelectionConditionListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    const auto* selection = reinterpret_cast<const CSqlSelection*>(drawItem->itemData);
    // With three lines, item 2 is the last. Adding a line after it gives the former last line a
    // connector, so that line needs repainting too.
    const BOOL last = static_cast<int>(drawItem->itemID) >= GetCount() - 1;
    DrawOwnerDrawnLine(*drawItem, m_colours, m_colours.textColour, [&](CDC& dc, const CRect& rect) {
        const Texts texts = GetTexts(*selection, last);
        DrawColumnText(dc, rect, rect.left, m_nLeftX, texts.open);
        DrawColumnText(dc, rect, m_nLeftX, m_nOperatorX, texts.left);
        DrawColumnText(dc, rect, m_nOperatorX, m_nRightX, texts.op);
        DrawColumnText(dc, rect, m_nRightX, m_nCloseX, texts.right);
        DrawColumnText(dc, rect, m_nCloseX, m_nConnectorX, texts.close);
        DrawColumnText(dc, rect, m_nConnectorX, rect.right, texts.connector);
    });
}
