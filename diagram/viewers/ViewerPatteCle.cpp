/*
 * Shows a CPatteCle as a line with one block of text, either its joins or its label.
 * ComputeLabelRects chooses the segment, measures the block and stores its rectangle and line
 * height in the figure; Draw reads both back and walks the couples in the same order, so the
 * layout must come first. AreJoinsShown decides between joins and label for both methods, which
 * keeps them in step. The remaining methods fill the bubble, open the join dialog inside an undo
 * step and add missing attribute rows to the child table's figure.
 */
#include "diagram/viewers/ViewerPatteCle.h"

#include "diagram/viewers/TableFigure.h"

#include "diagram/BubbleHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "document/ModelAccess.h"
#include "objects/relational/RelationalDialogHost.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/DC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"

#include <algorithm>

IMPLEMENT_SERIAL(CViewerPatteCle, CViewerMessageLink, 0)

namespace {

constexpr UINT kReferenceMenu = kMenuReference;
constexpr int kReferenceStyle = 18;
constexpr int kAllOption = 0;
constexpr int kLinkTextsOption = 2;
// "Jointures sur les liens", and its restriction to renamed pairs.
constexpr int kJoinsOption = 10;
constexpr int kRenamedJoinsOption = 43;
// Lowest width of the join block. A link without couples gets a block 10 wide and 0 high, which
// counts as empty.
constexpr int kTextMargin = 10;
// "Lien", "Couple(s) :".
constexpr UINT kIdsCouples = 245;

// An absent attribute gives an empty text, so a half-filled couple still yields a line such as " =
// CLIENT_ID".
CString ShortNameOf(const CAttribut* attribute) { return attribute ? attribute->ShortName() : CString(); }

CString DisplayNameOf(const CMessageObject* object)
{
    return object ? object->GetDisplayName(CString(), TRUE) : CString();
}

} // namespace

void CViewerPatteCle::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerPatteCle;
    // No fields of this class need copying: the text rectangle belongs to the base figure.
    CViewerMessageLink::Clone(copy, a, b, withIdentity);
}

UINT CViewerPatteCle::GetContextMenuId() const { return kReferenceMenu; }

int CViewerPatteCle::ApplyDefaultStyle()
{
    SetStyleIndex(kReferenceStyle);
    return kReferenceStyle;
}

CString CViewerPatteCle::JoinText(const CCoupleAttributs* couple)
{
    if (!couple)
        return CString();
    // The referenced attribute stands on the left: "ID = CLIENT_ID". The bubble text lists the
    // same couple the other way round, as "CLIENT_ID -> ID".
    return ShortNameOf(couple->GetReferencedAttribute()) + " = " + ShortNameOf(couple->GetForeignKeyAttribute());
}

BOOL CViewerPatteCle::AreJoinsShown() const
{
    // The options are tested from the widest to the narrowest, and the first that settles the
    // matter wins. Only the low 16 bits of each value count.
    if (GetDisplayOption(kAllOption, TRUE) & 0xFFFF)
        return TRUE;
    if (!(GetDisplayOption(kJoinsOption, FALSE) & 0xFFFF))
        return FALSE;
    if (!(GetDisplayOption(kRenamedJoinsOption, FALSE) & 0xFFFF))
        return TRUE;
    const auto* link = DYNAMIC_DOWNCAST(CPatteCle, GetModelObject());
    return link && link->HasRenamedCouple();
}

CRect CViewerPatteCle::GetLabelSegment() const
{
    const int n = GetPointCount();
    if (n < 2)
        return CRect();
    if (n == 2)
        return GetEndSegment(0);
    // The segment after the middle of the last one hit. A hit segment left
    // from before points were removed still names a segment of the line.
    const int start = std::clamp(GetHitSegment() / 2 + 1, 0, n - 2);
    const POINT* points = GetPoints();
    CRect segment(points[start].x, points[start].y, points[start + 1].x, points[start + 1].y);
    // On a three-point line the chosen segment normally runs to the second figure, so it is
    // clipped against that figure's anchor rectangle before the text is centred on it.
    if (n == 3 && GetSecondEndFigure())
        ClipSegmentToRect(GetEndAnchorRect(2, FALSE), segment);
    // The ends are swapped, and the result is not normalised: width or height can be negative.
    // Callers may take the middle, but should not test it with PtInRect or IsRectEmpty.
    return CRect(segment.right, segment.bottom, segment.left, segment.top);
}

void CViewerPatteCle::ComputeLabelRects(CRect& bounds)
{
    PrepareModify();
    // Emptied before the point test, so that a line reduced to fewer than two points does not keep
    // the place of its former text.
    m_labelRect.SetRectEmpty();
    if (GetPointCount() < 2)
        return;
    const CRect segment = GetLabelSegment();
    const CPoint middle((segment.left + segment.right) / 2, (segment.top + segment.bottom) / 2);
    const auto* link = DYNAMIC_DOWNCAST(CPatteCle, GetModelObject());
    const CString label = GetLinkLabel();
    // Starts as an empty rectangle at the middle. If no text is shown it stays so, and UnionRect
    // ignores it, leaving the bounds unchanged.
    CRect rect(middle.x, middle.y, middle.x, middle.y);
    if (AreJoinsShown()) {
        LONG width = 0;
        LONG height = 0;
        LONG lineHeight = 0;
        SetLineHeight(0);
        // GetNextCouple moves the position on by reference; a negative position ends the walk, and
        // a missing link starts with one.
        for (int position = link ? link->GetFirstCouplePosition() : -1; position >= 0;) {
            const CRect measured = MeasureLabel(JoinText(link->GetNextCouple(position)));
            width = std::max(width, measured.Width());
            lineHeight = std::max(lineHeight, measured.Height());
            height += measured.Height();
        }
        // MeasureLabel's margin counts once, for the widest line.
        width = std::max<LONG>(width, kTextMargin);
        // Draw steps from line to line by this value, so it must be stored together with the
        // rectangle.
        SetLineHeight(lineHeight);
        rect = CRect(middle.x, middle.y, middle.x + width, middle.y + height);
        // Centres the block across the middle and starts it half a line below. Two joins of 80 by
        // 12 and 60 by 12 at (100, 50) give width 80, height 24 and the rectangle (60, 56, 140,
        // 80).
        rect.OffsetRect(-width / 2, lineHeight / 2);
    } else if (!label.IsEmpty() && (GetDisplayOption(kLinkTextsOption, FALSE) & 0xFFFF)) {
        const CRect measured = MeasureLabel(label);
        const LONG w = measured.Width();
        const LONG h = measured.Height();
        rect = CRect(middle.x, middle.y, middle.x + w, middle.y + h);
        rect.OffsetRect(-w / 2, h / 2);
    }
    m_labelRect = rect;
    bounds.UnionRect(bounds, rect);
}

void CViewerPatteCle::Draw(CDC* pDC, BOOL monochrome)
{
    if (!pDC || GetPointCount() == 0)
        return;
    const CStyleSymbole* style = GetStyle();
    {
        const int saved = pDC->SaveDC();
        // The background mode decides whether the gaps of a dashed pen are filled. A figure
        // without a style is drawn opaque; the restore below keeps the mode from reaching the
        // arrowhead and the text.
        pDC->SetBkMode(!style || style->m_bOpaque ? OPAQUE : TRANSPARENT);
        DrawPolyline(pDC, monochrome);
        pDC->RestoreDC(saved);
    }
    const auto* link = DYNAMIC_DOWNCAST(CPatteCle, GetModelObject());
    if (link && link->GetSecondFlag() && AreArrowsEnabled())
        DrawArrowHead(pDC, GetSecondArrow());

    const int saved = pDC->SaveDC();
    PrepareTextDC(pDC, monochrome);
    const CRect rect = m_labelRect;
    if (AreJoinsShown()) {
        LONG top = rect.top;
        for (int position = link ? link->GetFirstCouplePosition() : -1; position >= 0;) {
            // Each line is clipped to the whole block, not to a strip of its own.
            pDC->ExtTextOut(rect.left, top, ETO_CLIPPED, &rect, JoinText(link->GetNextCouple(position)));
            top += GetLineHeight();
        }
    } else {
        const CString label = GetLinkLabel();
        if (!label.IsEmpty() && (GetDisplayOption(kLinkTextsOption, FALSE) & 0xFFFF))
            pDC->ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, label);
    }
    pDC->RestoreDC(saved);
}

CString CViewerPatteCle::GetBubbleText(CString&)
{
    CBubbleHost* frame = GetBubbleHost();
    if (!frame)
        return CString();
    // The lines go straight to the host, after the previous ones are cleared, and the returned
    // string is empty on every path. Without a link the names are blank and no couples are listed.
    frame->ClearBubbleLines();
    const auto* link = DYNAMIC_DOWNCAST(CPatteCle, GetModelObject());
    frame->AddBubbleLine(DisplayNameOf(link));
    const CString label = GetLinkLabel();
    if (!label.IsEmpty())
        frame->AddBubbleLine(label);
    frame->AddBubbleLine(AfxLoadString(kIdsLink) + " " + DisplayNameOf(link ? link->GetChildTable() : nullptr) +
                         " -> " + DisplayNameOf(link ? link->GetParentTable() : nullptr));
    frame->AddBubbleLine(AfxLoadString(kIdsCouples));
    for (int position = link ? link->GetFirstCouplePosition() : -1; position >= 0;) {
        const CCoupleAttributs* couple = link->GetNextCouple(position);
        if (couple)
            frame->AddBubbleLine("  " + ShortNameOf(couple->GetForeignKeyAttribute()) + " -> " +
                                 ShortNameOf(couple->GetReferencedAttribute()));
    }
    return CString();
}

void CViewerPatteCle::OpenEditor(CWnd* parent, int)
{
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, GetModelObject());
    if (!link || !m_pDocument)
        return;
    // Begin and end must pair up with the same identifier, so nothing may return between them.
    // Without a dialog host the step is opened and closed with nothing in it.
    modeldoc::BeginUndo(m_pDocument, kUndoLink);
    if (CRelationalDialogHost* host = GetRelationalDialogHost())
        host->EditReferenceJoin(parent, link->GetParentTable(), link->GetChildTable(), link);
    modeldoc::EndUndo(m_pDocument, kUndoLink);
}

void CViewerPatteCle::EnsureForeignKeyFigures()
{
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, GetModelObject());
    // The child table stands at the link's first end.
    auto* child = DYNAMIC_DOWNCAST(CViewerTable, GetFirstEndFigure());
    if (!link || !child)
        return;
    for (int i = 0; i < link->GetCoupleCount(); ++i) {
        const CCoupleAttributs* couple = link->GetCoupleAt(i);
        CAttribut* attribute = couple ? couple->GetForeignKeyAttribute() : nullptr;
        // Rows that already exist are left alone with their style, so repeated calls add no
        // duplicates; only a new row gets the default style.
        if (!attribute || child->FindAttributFigure(attribute))
            continue;
        if (CFigure* row = child->AddAttributFigure(attribute))
            row->ApplyDefaultStyle();
    }
}
