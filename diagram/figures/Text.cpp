/*
 * Keeps free text in two ways: written line by line in a box, or held behind an icon and handed to
 * the bubble help. CText measures and draws with the same device context settings, so the box set
 * by FitToText suits the font that Draw uses. An accepted edit goes from PrepareModify through the
 * new text to SetModified, and a cancelled one leaves the figure untouched. CAnnotation looks the
 * same whatever its text, and its lines go to the bubble host instead of the returned string.
 */
#include "diagram/figures/Text.h"

#include "diagram/BubbleHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramDialogHost.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/draw/ScreenDC.h"

#include <algorithm>

IMPLEMENT_SERIAL(CText, CFigure, 0)
IMPLEMENT_SERIAL(CAnnotation, CFigure, 0)

namespace {

constexpr UINT kTextMenu = kMenuLine; // the menu without relief and shadow
constexpr UINT kAnnotationMenu = kMenuAnnotation;
constexpr UINT kFreeTextCaption = 1013; // "Saisie de texte libre"
constexpr UINT kNoteIcon = 121;
// Room around the widest line: 10 of margin, 20 more for the font's overhangs.
constexpr int kTextWidthMargin = 30;

// The style's font, no pen and no fill, transparent text: what texts are
// drawn and measured with.
void PrepareTextDC(CDC& dc, const CStyleSymbole* style)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(NULL_BRUSH);
    // Without tables or a style the font already in the device context stays.
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectFont(&dc, style->m_nFont);
}

} // namespace

// --- CText -----------------------------------------------------------------------------------

void CText::Serialize(CArchive& ar)
{
    CFigure::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
}

void CText::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CText;
    CFigure::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CText*>(*copy))
        target->m_strText = m_strText;
}

UINT CText::GetContextMenuId() const { return kTextMenu; }

void CText::EditProperties(CWnd* view, const POINT*)
{
    CDiagramDialogHost* host = GetDiagramDialogHost();
    // The dialog works on a copy, so cancelling it leaves m_strText alone.
    CString text = m_strText;
    if (!host || !host->EditAnnotationText(view, text, static_cast<int>(kFreeTextCaption)))
        return;
    PrepareModify();
    Redraw(); // the area the old text covered
    m_strText = text;
    // Fitting measures m_strText, so it follows the assignment, and it precedes the second Redraw
    // so that this one covers the new box. A text that was emptied keeps the old box.
    FitToText();
    Redraw();
    SetModified(TRUE);
}

void CText::Draw(CDC* pDC, BOOL monochrome)
{
    if (!pDC || m_strText.IsEmpty())
        return;
    CStringList lines;
    SplitTextAtLineBreaks(m_strText, lines);
    // With no lines the division of the height below would be by zero.
    if (lines.IsEmpty())
        return;
    const CStyleSymbole* style = GetStyle();
    const int saved = pDC->SaveDC();
    PrepareTextDC(*pDC, style);
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    else if (monochrome)
        pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);

    // The box shares its height between the lines; each line is cut at the box's bottom.
    const CRect box = NormalizedRect(m_rect);
    // Whole division: a box 50 high with three lines steps by 16, so they start 0, 16 and 32 below
    // its top. Resizing the box moves the lines apart or together but leaves the font size alone.
    const int height = box.Height() / static_cast<int>(lines.GetCount());
    int top = box.top;
    for (POSITION pos = lines.GetHeadPosition(); pos; top += height) {
        const CString& line = lines.GetNext(pos);
        const CRect clip(box.left, top, box.right, box.bottom);
        pDC->ExtTextOut(box.left, top, ETO_CLIPPED, &clip, line);
    }
    pDC->RestoreDC(saved);
}

void CText::FitToText()
{
    if (m_strText.IsEmpty())
        return;
    PrepareModify();
    CScreenDC dc;
    // The font must be selected before the loop, or the lines would be measured in another one
    // than Draw writes with.
    PrepareTextDC(dc, GetStyle());
    CStringList lines;
    SplitTextAtLineBreaks(m_strText, lines);
    LONG width = 0;
    LONG height = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        CRect measured(0, 0, 10, 10);
        // DT_CALCRECT draws nothing and returns the line's size in the rectangle. DT_NOPREFIX
        // keeps an ampersand as a character, which is how ExtTextOut writes it.
        dc.DrawText(lines.GetNext(pos), &measured, DT_CALCRECT | DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
        width = std::max(width, measured.Width());
        height += measured.Height();
    }
    const CRect box = NormalizedRect(m_rect);
    SetRect(box.left, box.top, box.left + width + kTextWidthMargin, box.top + height);
}

// --- CAnnotation -------------------------------------------------------------------------------

void CAnnotation::Serialize(CArchive& ar)
{
    CFigure::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strText;
    else
        ar >> m_strText;
}

void CAnnotation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CAnnotation;
    CFigure::Clone(copy, a, b, withIdentity);
    if (auto* target = dynamic_cast<CAnnotation*>(*copy))
        target->m_strText = m_strText;
}

UINT CAnnotation::GetContextMenuId() const { return kAnnotationMenu; }

void CAnnotation::EditProperties(CWnd* view, const POINT*)
{
    CDiagramDialogHost* host = GetDiagramDialogHost();
    CString text = m_strText;
    if (!host || !host->EditAnnotationText(view, text, -1))
        return;
    // Neither Redraw nor fitting is needed, as the icon does not depend on the text.
    PrepareModify();
    m_strText = text;
    SetModified(TRUE);
}

void CAnnotation::Draw(CDC* pDC, BOOL)
{
    HICON icon = LoadIcon(nullptr, kNoteIcon);
    DrawFigureIcon(pDC, m_rect.left, m_rect.top, icon);
    if (icon)
        DestroyIcon(icon);
}

CString CAnnotation::GetBubbleText(CString&)
{
    CBubbleHost* frame = GetBubbleHost();
    if (!frame)
        return CString();
    // The lines are added one by one, so those left from an earlier bubble have to go first.
    frame->ClearBubbleLines();
    // Every part before a line break is a line, empty or not; what follows the
    // last break is one only when something is left.
    int start = 0;
    // The letter A, two breaks and B give the lines A, empty and B; A with one break after it
    // gives just A. A lone CR or LF does not end a line.
    for (int brk = m_strText.Find("\r\n"); brk >= 0; brk = m_strText.Find("\r\n", start)) {
        frame->AddBubbleLine(m_strText.Mid(start, brk - start));
        start = brk + 2;
    }
    if (start < m_strText.GetLength())
        frame->AddBubbleLine(m_strText.Mid(start));
    // The text is now in the host's lines. CChooserTool::HoverAt looks at their count as well as
    // at this string, so the bubble still appears.
    return CString();
}
