// The view's commands on where the selected figures stand and how they
// look: alignment, even spacing, equal size, z-order, symbol styles, name
// layout, display options, object links, the title block and the display
// switches of particular figure kinds.
//
// Styles are copied on write: a figure that uses a shared style gets its
// own copy before a member changes, so a shared style is never changed here.
#include "diagram/view/MessageView.h"

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerMessage.h"
#include "diagram/viewers/ViewerSousSchema.h"
#include "document/ModelAccess.h"
#include "foundation/MessageObject.h"
#include "diagram/DiagramDialogHost.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Cartouche.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/SousSchema.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/TextIds.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Names of the undo blocks. A command passes the same label to BeginUndo and to the matching
// EndUndo, so one that chooses its label by command id must settle it before the block opens.
enum : WORD {
    kUndoAlignLeft = 3617,
    kUndoAlignRight = 3618,
    kUndoAlignBottom = 3619,
    kUndoAlignTop = 3620,
    kUndoCentreHorizontally = 3621,
    kUndoCentreVertically = 3622,
    kUndoAlignMiddle = 3623,
    kUndoSpaceHorizontally = 3624,
    kUndoSpaceVertically = 3625,
    kUndoSameSize = 3626,
    kUndoFillColour = 3606,
    kUndoPenColour = 3607,
    kUndoPattern = 3608,
    kUndoLineStyle = 3609,
    kUndoFont = 3610,
    kUndoOpaque = 3611,
    kUndoTransparent = 3612,
    kUndoRelief = 3613,
    kUndoShadow = 3614,
    kUndoToBottom = 3651,
    kUndoToTop = 3652,
    kUndoForward = 3653,
    kUndoBackward = 3654,
    kUndoShowLinks = 3657,
    kUndoHideLinks = 3658,
    kUndoTitleBlock = 3662,
    kUndoReliefShadow = 3663,
    kUndoDefaultStyle = 3667,
    kUndoKeepAspect = 5170,
    kUndoAttachIcon = 5672,
    kUndoNameLayout = 10140,
    kUndoDataViewAction = 10142,
    kUndoPreferencesOptions = 38166,
    kUndoSubModelOptions = 38164,
    kUndoSelectionOptions = 38165,
};

// Takes a copy of the selection, in selection order, so that a command walks a fixed list while it
// moves or restyles the figures. GetNextSelected moves the position on, a negative position ends
// the walk, and null entries are left out, so callers need not test the pointers.
std::vector<CFigure*> SelectedFigures(const CMessageView* view)
{
    std::vector<CFigure*> figures;
    for (int position = view->GetFirstSelectedPosition(); position >= 0;)
        if (CFigure* figure = view->GetNextSelected(position))
            figures.push_back(figure);
    return figures;
}

// Figures may hold reversed rectangles, with left beyond right or top beyond bottom. Edges and
// sizes are therefore read from this ordered copy: (50, 10, 20, 40) becomes (20, 10, 50, 40). The
// argument is left as it was, since commands hand the stored form back to MoveTo.
CRect Normalised(const CRect& rect)
{
    CRect normal = rect;
    normal.NormalizeRect();
    return normal;
}

// Gives 0 for a null figure and for a figure without a model object, so callers can pass
// GetFirstSelected() straight in.
WORD ShownTypeCode(const CFigure* figure)
{
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    return object ? object->GetTypeCode() : 0;
}

// The style member about to change belongs to the figure alone.
CStyleSymbole* WritableStyle(CFigure* figure)
{
    // Index -1 marks a figure that already has its own style. PrepareModify must come before the
    // caller writes into that style, which is why the pointer is handed out only after it.
    if (figure->GetStyleIndex() == -1) {
        figure->PrepareModify();
        return figure->GetStyle();
    }
    const CStyleSymbole* shared = figure->GetStyle();
    if (!shared)
        return nullptr;
    // The figure is given a fresh copy and the pointer is read back from it, so the caller writes
    // to the style the figure really uses. A figure with no style at all gives null, which callers
    // have to expect.
    figure->SetStyle(shared->CopyTo(nullptr));
    return figure->GetStyle();
}

// A style holds only an index into the pen table, and this turns it into pen data. Without tables
// or a style the answer is a solid black pen of width 1, so dialogs have something to open on.
LOGPEN PenOf(const CStyleSymbole* style)
{
    const CStyleTables* tables = GetStyleTables();
    return tables && style ? tables->GetPenData(style->m_nPen) : LOGPEN{PS_SOLID, {1, 0}, 0};
}

// The counterpart of PenOf for fills; the fallback is a solid white brush.
LOGBRUSH BrushOf(const CStyleSymbole* style)
{
    const CStyleTables* tables = GetStyleTables();
    return tables && style ? tables->GetBrushData(style->m_nBrush) : LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0};
}

// The way back from pen data to the index a style stores. Only the x part of the width is passed
// on, because a LOGPEN does not use y. Without tables the index is 0.
SHORT PenEntry(const LOGPEN& pen)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->AddPen(pen.lopnStyle, pen.lopnWidth.x, pen.lopnColor, TRUE) : 0;
}

// Does for brushes what PenEntry does for pens, with the same 0 when there are no tables.
SHORT BrushEntry(const LOGBRUSH& brush)
{
    CStyleTables* tables = GetStyleTables();
    return tables ? tables->AddBrush(brush.lbStyle, brush.lbColor, static_cast<LONG>(brush.lbHatch), TRUE) : 0;
}

// Whether every selected figure's style answers yes; FALSE without a selection.
template <class Test>
BOOL AllStyles(const std::vector<CFigure*>& figures, Test test)
{
    // The empty case is answered apart, because the loop would run zero times and end in TRUE,
    // which would tick menu entries with nothing selected. A figure without a style also makes the
    // answer FALSE.
    if (figures.empty())
        return FALSE;
    for (CFigure* figure : figures) {
        const CStyleSymbole* style = figure->GetStyle();
        if (!style || !test(*style))
            return FALSE;
    }
    return TRUE;
}

// Looks at the first selected figure only. The object must carry the link's type code and also
// pass the class check; otherwise the result is null, which both data view handlers test.
CPatteSousSchema* SelectedDataViewLink(const CMessageView* view)
{
    const CFigure* figure = view->GetFirstSelected();
    return ShownTypeCode(figure) == CPatteSousSchema::kTypeCode ? DYNAMIC_DOWNCAST(CPatteSousSchema, figure->GetModelObject())
                                                      : nullptr;
}

} // namespace

// --- Alignment, spacing, equal size --------------------------------------------------------------

void CMessageView::OnAlign(UINT id)
{
    CMessageDoc* document = GetDocument();
    // The primary selection is the reference the others are lined up with. It must be movable
    // itself, or the command does nothing.
    CFigure* primary = GetPrimarySelection();
    if (!document || !primary || !primary->CanBeMoved())
        return;
    const CRect reference = Normalised(primary->GetRect());
    // This label stays for centring both ways, which has no case of its own below.
    WORD label = kUndoAlignMiddle;
    switch (id) {
    case kCmdAlignLeft: label = kUndoAlignLeft; break;
    case kCmdAlignRight: label = kUndoAlignRight; break;
    case kCmdAlignTop: label = kUndoAlignTop; break;
    case kCmdAlignBottom: label = kUndoAlignBottom; break;
    case kCmdCentreHorizontally: label = kUndoCentreHorizontally; break;
    case kCmdCentreVertically: label = kUndoCentreVertically; break;
    default: break;
    }
    modeldoc::BeginUndo(document, label);
    for (CFigure* figure : SelectedFigures(this)) {
        if (!figure->CanBeSelected())
            continue;
        CRect rect = figure->GetRect();
        // Distances are measured on the ordered copy but applied to the stored rectangle, so a
        // reversed figure stays reversed. With the reference's left at 20 and a figure stored with
        // left 90 and right 50, dx is 20 - 50 = -30 and the figure ends at 60 and 20.
        const CRect normal = Normalised(rect);
        int dx = 0;
        int dy = 0;
        if (id == kCmdAlignLeft)
            dx = reference.left - normal.left;
        else if (id == kCmdAlignRight)
            dx = reference.right - normal.right;
        else if (id == kCmdAlignTop)
            dy = reference.top - normal.top;
        else if (id == kCmdAlignBottom)
            dy = reference.bottom - normal.bottom;
        // Centring horizontally puts the centres on one horizontal line, so it is the vertical
        // offset that changes. For a reference from 100 to 200 and a figure 40 high with its top
        // at 10, dy is 150 - 20 - 10 = 120, which gives 130 to 170. This and the next test are
        // separate ifs because centring both ways must pass both.
        if (id == kCmdCentreHorizontally || id == kCmdCentreBothWays)
            dy = (reference.top + reference.bottom) / 2 - normal.Height() / 2 - normal.top;
        if (id == kCmdCentreVertically || id == kCmdCentreBothWays)
            dx = (reference.left + reference.right) / 2 - normal.Width() / 2 - normal.left;
        // A figure already in place gets no MoveTo, which for an edge alignment includes the
        // reference itself.
        if (dx == 0 && dy == 0)
            continue;
        rect.OffsetRect(dx, dy);
        figure->MoveTo(rect, this);
    }
    modeldoc::EndUndo(document, label);
    Invalidate();
}

// Spreads the selected figures between the outer edges of the selection so that the gaps are
// equal. A first pass gathers the bounds and the total size, and a second lays the figures out
// from the left or the top in their present order. Nothing moves with fewer than three figures or
// when they take up more than the space between the edges.
void CMessageView::OnSpaceEvenly(UINT id)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    const BOOL horizontal = id == kCmdSpaceHorizontally;
    std::vector<CFigure*> work;
    CRect bounds;
    int sizes = 0;
    for (CFigure* figure : SelectedFigures(this)) {
        if (!figure->CanBeSelected())
            continue;
        const CRect normal = Normalised(figure->GetRect());
        // The first figure sets the bounds alone, since joining it with the starting rectangle
        // could bring in edges that belong to no figure. The test works only because the figure is
        // added to the list afterwards.
        bounds = work.empty() ? normal : CRect(std::min(bounds.left, normal.left), std::min(bounds.top, normal.top),
                                               std::max(bounds.right, normal.right),
                                               std::max(bounds.bottom, normal.bottom));
        sizes += horizontal ? normal.Width() : normal.Height();
        work.push_back(figure);
    }
    Invalidate();
    const int count = static_cast<int>(work.size());
    // What is left of the span once the sizes are taken off. Three figures 20, 30 and 10 wide
    // between 0 and 100 leave 40, so the gap is 20 and they start at 0, 40 and 90. A negative
    // result means they cannot fit without overlapping.
    const int free = (horizontal ? std::abs(bounds.right - bounds.left) : std::abs(bounds.bottom - bounds.top)) - sizes;
    if (free < 0 || count <= 2)
        return;
    // The early return guarantees a divisor of at least 2. The division drops its remainder: 41
    // free units among three figures still give gaps of 20, and the row ends one unit before the
    // old edge.
    const int gap = free / (count - 1);
    const WORD label = horizontal ? kUndoSpaceHorizontally : kUndoSpaceVertically;
    modeldoc::BeginUndo(document, label);
    int next = horizontal ? bounds.left : bounds.top;
    while (!work.empty()) {
        // The leftmost (topmost) first; among equals the earlier selected.
        size_t lowest = 0;
        for (size_t i = 1; i < work.size(); ++i) {
            const CRect a = Normalised(work[i]->GetRect());
            const CRect b = Normalised(work[lowest]->GetRect());
            if ((horizontal ? a.left : a.top) < (horizontal ? b.left : b.top))
                lowest = i;
        }
        // The chosen figure is placed and then erased from the list, so the next search compares
        // only figures still to be placed and the loop ends when none is left.
        CFigure* figure = work[lowest];
        CRect rect = figure->GetRect();
        const CRect normal = Normalised(rect);
        if (horizontal)
            rect.OffsetRect(next - normal.left, 0);
        else
            rect.OffsetRect(0, next - normal.top);
        figure->MoveTo(rect, this);
        // The size comes from the rectangle read before the move, and the gap is added even after
        // the last figure, where it is no longer used.
        next += (horizontal ? normal.Width() : normal.Height()) + gap;
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(lowest));
    }
    modeldoc::EndUndo(document, label);
    Invalidate();
    OnUpdate(nullptr, 2, nullptr);
}

// Gives the resizable selected figures the width, the height or both of the primary selection.
// Positions are not lined up: one edge of each changed dimension stays where it is.
void CMessageView::OnSameSize(UINT id)
{
    CMessageDoc* document = GetDocument();
    CFigure* primary = GetPrimarySelection();
    if (!document || !primary || !primary->CanBeMoved())
        return;
    const CRect reference = Normalised(primary->GetRect());
    // The plain same-size command sets both flags, while the other two set one each and leave the
    // second dimension alone.
    const BOOL width = id == kCmdSameSize || id == kCmdSameWidth;
    const BOOL height = id == kCmdSameSize || id == kCmdSameHeight;
    const int w = reference.Width();
    const int h = reference.Height();
    modeldoc::BeginUndo(document, kUndoSameSize);
    for (CFigure* figure : SelectedFigures(this)) {
        if (!figure->IsResizable())
            continue;
        // A reversed rectangle stays reversed: its far edge stays put.
        CRect rect = figure->GetRect();
        // A reference with no height is ignored, as it would flatten the others, and the width has
        // the same guard. With h = 30, a figure stored with top 90 and bottom 50 gets top 80 and
        // keeps bottom 50, while one stored as 50 to 90 becomes 50 to 80.
        if (height && h != 0) {
            if (rect.top < rect.bottom)
                rect.bottom = rect.top + h;
            else
                rect.top = rect.bottom + h;
        }
        if (width && w != 0) {
            if (rect.left < rect.right)
                rect.right = rect.left + w;
            else
                rect.left = rect.right + w;
        }
        figure->MoveTo(rect, this);
    }
    Invalidate();
    modeldoc::EndUndo(document, kUndoSameSize);
}

// Three shared tests on the number of selected figures alone. They do not look at whether the
// figures can be moved or resized, which the commands check for themselves.
void CMessageView::OnUpdateSeveralSelected(CCmdUI* cmdUI) { cmdUI->Enable(GetSelectionCount() > 1); }
// Matches OnSpaceEvenly, which returns without moving anything for two figures or fewer, since
// there is no gap between them to even out.
void CMessageView::OnUpdateMoreThanTwoSelected(CCmdUI* cmdUI) { cmdUI->Enable(GetSelectionCount() > 2); }
void CMessageView::OnUpdateOneSelected(CCmdUI* cmdUI) { cmdUI->Enable(GetSelectionCount() == 1); }

// --- Z-order ------------------------------------------------------------------------------------

void CMessageView::OnZOrder(UINT id)
{
    // The drawing order is changed through the active sub-model, so without one there is nothing
    // to do.
    CMessageDoc* document = GetDocument();
    CVuePartielle* subModel = GetActiveSubModel();
    if (!document || !subModel)
        return;
    std::vector<CFigure*> moved;
    WORD label = 0;
    if (id == kCmdSendToBack || id == kCmdBringToFront) {
        // Only one figure goes all the way: the primary selection to the bottom, or the first
        // selected to the top. It is looked up before the undo block opens, so the early return
        // leaves no block open.
        CFigure* figure = id == kCmdSendToBack ? GetPrimarySelection() : GetFirstSelected();
        if (!figure)
            return;
        label = id == kCmdSendToBack ? kUndoToBottom : kUndoToTop;
        modeldoc::BeginUndo(document, label);
        if (id == kCmdSendToBack)
            subModel->SendToBack(figure);
        else
            subModel->BringToFront(figure);
        moved.push_back(figure);
    } else {
        label = id == kCmdBringForward ? kUndoForward : kUndoBackward;
        modeldoc::BeginUndo(document, label);
        const int count = GetFigureCount();
        // One step up (down) for each selected figure whose neighbour is not
        // selected; the list is read again after each exchange.
        if (id == kCmdBringForward) {
            // Higher indexes lie in front, and the walk must start near the top. With A B C D and
            // A and B selected, B passes C first, giving A C B D, then A passes C, giving C A B D,
            // and each rises one step. Walking upwards would meet B again after its exchange and
            // carry it on to the front.
            for (int i = count - 2; i >= 0; --i) {
                CFigure* figure = GetFigureAt(i);
                CFigure* above = GetFigureAt(i + 1);
                if (figure && above && IsFigureSelected(figure) && !IsFigureSelected(above)) {
                    subModel->SwapFigureOrder(figure, above);
                    moved.push_back(figure);
                }
            }
        } else {
            // The mirror of the loop above, walking up from the second figure. With C and D
            // selected in A B C D, C passes B and then D passes B, giving A C D B. A selected
            // figure at the very bottom stays, and so does a selected one directly above it.
            for (int i = 1; i < count; ++i) {
                CFigure* figure = GetFigureAt(i);
                CFigure* below = GetFigureAt(i - 1);
                if (figure && below && IsFigureSelected(figure) && !IsFigureSelected(below)) {
                    subModel->SwapFigureOrder(figure, below);
                    moved.push_back(figure);
                }
            }
        }
    }
    modeldoc::EndUndo(document, label);
    for (CFigure* figure : moved)
        InvalidateObject(figure);
    Invalidate();
}

// One suitable figure is enough to enable the commands: one without a model object, or one that is
// not an item viewer. With nothing selected they stay disabled.
void CMessageView::OnUpdateZOrder(CCmdUI* cmdUI)
{
    BOOL enable = FALSE;
    for (CFigure* figure : SelectedFigures(this))
        if (!figure->GetModelObject() || !figure->IsItemViewer())
            enable = TRUE;
    cmdUI->Enable(enable);
}

// --- Symbol styles -------------------------------------------------------------------------------

void CMessageView::OnStyleCommand(UINT id)
{
    // Works in two passes over the command id. The first switch asks the user and settles the undo
    // label, and a cancelled dialog returns there, before a block is open or a style has been
    // copied. The second applies the answer to each figure.
    CMessageDoc* document = GetDocument();
    const std::vector<CFigure*> figures = SelectedFigures(this);
    if (!document || figures.empty())
        return;
    const CStyleSymbole* firstStyle = figures.front()->GetStyle();
    CDiagramDialogHost* host = GetDiagramDialogHost();
    LOGBRUSH brush = BrushOf(firstStyle);
    LOGPEN pen = PenOf(firstStyle);
    LOGFONT font{};
    COLORREF colour = 0;
    WORD label = 0;
    switch (id) {
    case kCmdPatternStyle: { // pattern, opened on the brush they share
        // The brushes are compared by their data, not by their table index. When they differ the
        // dialog gets a null pointer for the shared brush, though the chosen value still starts as
        // the first figure's.
        const BOOL same = AllStyles(figures, [&](const CStyleSymbole& s) { return BrushOf(&s) == brush; });
        LOGBRUSH chosen = brush;
        if (!host || !host->ChooseFillPattern(this, same ? &brush : nullptr, chosen))
            return;
        brush = chosen;
        label = kUndoPattern;
        break;
    }
    case kCmdLineStyle: { // line style, opened on the pen they share
        // Same rule for pens: a shared pen is passed only when the selected figures agree on it.
        const BOOL same = AllStyles(figures, [&](const CStyleSymbole& s) { return PenOf(&s) == pen; });
        LOGPEN chosen = pen;
        if (!host || !host->ChooseLineStyle(this, same ? &pen : nullptr, chosen))
            return;
        pen = chosen;
        label = kUndoLineStyle;
        break;
    }
    case kCmdFontStyle: { // font, from the first figure's
        const CStyleTables* tables = GetStyleTables();
        if (tables && firstStyle)
            font = tables->GetLogFont(firstStyle->m_nFont);
        CFontDialog dialog(&font, CF_EFFECTS | CF_SCREENFONTS, this);
        // A LOGFONT has no colour, so the text colour travels separately, into the dialog here and
        // out through GetColor.
        dialog.m_cf.rgbColors = firstStyle ? firstStyle->m_crText : 0;
        if (dialog.DoModal() != IDOK)
            return;
        dialog.GetCurrentFont(&font);
        colour = dialog.GetColor();
        label = kUndoFont;
        break;
    }
    case kCmdFillColour:
    case kCmdLineColour: {
        // The dialog opens on the first figure's fill or line colour, even when the others differ.
        CColorDialog dialog(id == kCmdFillColour ? brush.lbColor : pen.lopnColor, 0, this);
        if (dialog.DoModal() != IDOK)
            return;
        colour = dialog.GetColor();
        label = id == kCmdFillColour ? kUndoFillColour : kUndoPenColour;
        break;
    }
    case kCmdOpaque: label = kUndoOpaque; break;
    case kCmdTransparent: label = kUndoTransparent; break;
    case kCmdShadow: label = kUndoShadow; break;
    default: label = kUndoRelief; break; // kCmdReliefGrey to kCmdReliefNone
    }
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::BeginUndo(document, label);
    CStyleTables* tables = GetStyleTables();
    for (CFigure* figure : figures) {
        // From here each figure has a style of its own, so the writes below do not reach other
        // figures that shared the old one. A figure without a style is passed over.
        CStyleSymbole* style = WritableStyle(figure);
        if (!style)
            continue;
        switch (id) {
        case kCmdPatternStyle: style->m_nBrush = BrushEntry(brush); break;
        case kCmdLineStyle: style->m_nPen = PenEntry(pen); break;
        case kCmdFontStyle:
            // Without the tables the font index stays as it was, but the text colour, which is
            // held in the style itself, is still set.
            style->m_nFont = tables ? tables->AddFont(font, TRUE) : style->m_nFont;
            style->m_crText = colour;
            break;
        case kCmdFillColour: {
            // Starts from the figure's own brush and replaces only the colour, so figures with
            // different patterns keep them. The result is a new table entry, because the index is
            // all the style stores.
            LOGBRUSH own = BrushOf(style);
            own.lbColor = colour;
            style->m_nBrush = BrushEntry(own);
            break;
        }
        case kCmdLineColour: {
            // As for the fill, the line style and width of each figure survive and only the colour
            // is common.
            LOGPEN own = PenOf(style);
            own.lopnColor = colour;
            style->m_nPen = PenEntry(own);
            break;
        }
        case kCmdOpaque: style->m_bOpaque = TRUE; break;
        case kCmdTransparent: style->m_bOpaque = FALSE; break;
        // Flips each figure by itself, so a selection with one shadow on and one off ends with the
        // two exchanged.
        case kCmdShadow: style->m_bShadow = !style->m_bShadow; break;
        case kCmdReliefNone: style->m_nRelief = 0; break;
        // The relief number is derived from the command id: the grey command gives 1 and the one
        // after it 2. The relief commands must therefore keep consecutive ids starting at grey,
        // and 0 is kept for no relief.
        default: style->m_nRelief = static_cast<int>(id - kCmdReliefGrey) + 1; break; // grey 1 .. green 5
        }
        figure->Invalidate();
    }
    modeldoc::EndUndo(document, label);
    OnUpdate(nullptr, 2, nullptr);
}

// The three ticks need the whole selection to agree. In a selection that mixes opaque and
// transparent figures neither entry is ticked, though both stay enabled. The other style commands
// are only enabled or disabled here.
void CMessageView::OnUpdateStyleCommand(CCmdUI* cmdUI)
{
    const std::vector<CFigure*> figures = SelectedFigures(this);
    cmdUI->Enable(!figures.empty());
    if (cmdUI->m_nID == kCmdOpaque)
        cmdUI->SetCheck(AllStyles(figures, [](const CStyleSymbole& s) { return s.m_bOpaque != FALSE; }));
    else if (cmdUI->m_nID == kCmdTransparent)
        cmdUI->SetCheck(AllStyles(figures, [](const CStyleSymbole& s) { return s.m_bOpaque == FALSE; }));
    else if (cmdUI->m_nID == kCmdShadow)
        cmdUI->SetCheck(AllStyles(figures, [](const CStyleSymbole& s) { return s.m_bShadow != FALSE; }));
}

// Sums up the shadow and relief of the selected figures for one dialog, then applies what comes
// back. Only figures whose style allows the setting to be edited count in the summary, and only
// those are changed.
void CMessageView::OnReliefShadow(UINT)
{
    CMessageDoc* document = GetDocument();
    CDiagramDialogHost* host = GetDiagramDialogHost();
    const std::vector<CFigure*> figures = SelectedFigures(this);
    if (!document || !host || figures.empty())
        return;
    CDiagramDialogHost::ReliefShadowChoice choice;
    for (CFigure* figure : figures) {
        const CStyleSymbole* style = figure->GetStyle();
        if (!style)
            continue;
        // shadowAllowed also tells whether a first value has been taken, so it must be set after
        // the comparison, not before. With shadows on, on and off, the first figure sets shadow to
        // 1, the second agrees and the third sets shadowMixed.
        if (style->m_bShadowEditable) {
            if (!choice.shadowAllowed)
                choice.shadow = style->m_bShadow ? 1 : 0;
            else if (choice.shadow != (style->m_bShadow ? 1 : 0))
                choice.shadowMixed = TRUE;
            choice.shadowAllowed = TRUE;
        }
        // The relief is gathered the same way, with reliefAllowed marking that a first value is
        // held.
        if (style->m_bReliefEditable) {
            if (!choice.reliefAllowed)
                choice.relief = style->m_nRelief;
            else if (choice.relief != style->m_nRelief)
                choice.reliefMixed = TRUE;
            choice.reliefAllowed = TRUE;
        }
    }
    if (!host->EditReliefShadow(this, choice))
        return;
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::BeginUndo(document, kUndoReliefShadow);
    for (CFigure* figure : figures) {
        const CStyleSymbole* style = figure->GetStyle();
        if (!style)
            continue;
        // While shadowMixed is still set after the dialog, the figures keep their different
        // shadows. Otherwise only those that differ from the choice are changed.
        const BOOL shadow = style->m_bShadowEditable && !choice.shadowMixed
                            && (style->m_bShadow ? 1 : 0) != choice.shadow;
        const BOOL relief = style->m_bReliefEditable && style->m_nRelief != choice.relief;
        if (!shadow && !relief)
            continue;
        // The private copy is made only once a change is certain, so figures that already match
        // the choice go on sharing their style.
        CStyleSymbole* own = WritableStyle(figure);
        if (shadow)
            own->m_bShadow = choice.shadow;
        if (relief)
            own->m_nRelief = choice.relief;
        figure->Invalidate();
    }
    modeldoc::EndUndo(document, kUndoReliefShadow);
    OnUpdate(nullptr, 2, nullptr);
}

// One figure with an editable shadow or relief is enough, as OnReliefShadow skips the settings
// that a style does not allow.
void CMessageView::OnUpdateReliefShadow(CCmdUI* cmdUI)
{
    BOOL enable = FALSE;
    for (CFigure* figure : SelectedFigures(this))
        if (const CStyleSymbole* style = figure->GetStyle())
            enable = enable || style->m_bShadowEditable || style->m_bReliefEditable;
    cmdUI->Enable(enable);
}

void CMessageView::OnDefaultStyle(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    CWaitCursor wait;
    modeldoc::BeginUndo(document, kUndoDefaultStyle);
    // Only figures with a style of their own, index -1, are reset. Those that use a shared style
    // are left as they are.
    for (CFigure* figure : SelectedFigures(this))
        if (figure->GetStyleIndex() == -1) {
            figure->ApplyDefaultStyle();
            figure->Invalidate();
        }
    modeldoc::EndUndo(document, kUndoDefaultStyle);
}

void CMessageView::OnSymbolStyles(UINT)
{
    CMessageDoc* document = GetDocument();
    CStyleTables* tables = GetStyleTables();
    // The first selected figure is passed along with the model kind, and it may be null, since
    // this command does not need a selection. Nothing is redrawn unless EditSymbolStyles reports
    // success.
    if (!document || !tables || !tables->EditSymbolStyles(modeldoc::GetModelKind(document), GetFirstSelected()))
        return;
    CWaitCursor wait;
    UpdateAllFigures();
    Invalidate();
    // Paints at once instead of waiting for the message loop, so the wait cursor stays up until
    // the diagram has been redrawn.
    UpdateWindow();
}

// --- Name layout, keep aspect, icon ------------------------------------------------------------

// A change of the selected figures' look: one undo block, under a wait
// cursor, with the selection repainted before and after.
void CMessageView::ChangeSelectedFigures(WORD undoLabel, const std::function<void()>& change)
{
    // The document is passed on untested, so callers must have checked it. The change runs before
    // this method returns, which lets the callers' lambdas capture their local variables by
    // reference. The first repaint request covers the area of the old look, the second that of the
    // new one.
    CMessageDoc* document = GetDocument();
    CWaitCursor wait;
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::BeginUndo(document, undoLabel);
    change();
    modeldoc::EndUndo(document, undoLabel);
    OnUpdate(nullptr, 2, nullptr);
}

void CMessageView::OnNameLines(UINT id)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    // Any id other than the first two counts as three lines, and OnUpdateNameLines uses the same
    // rule so that the tick agrees with the command.
    const int lines = id == kCmdNameOnOneLine ? 1 : id == kCmdNameOnTwoLines ? 2 : 3;
    ChangeSelectedFigures(kUndoNameLayout, [&] {
        for (CFigure* figure : SelectedFigures(this))
            if (figure->GetNameLines() != lines) {
                figure->SetNameLines(lines);
                figure->Invalidate();
            }
    });
}

void CMessageView::OnUpdateNameLines(CCmdUI* cmdUI)
{
    const std::vector<CFigure*> figures = SelectedFigures(this);
    const int lines = cmdUI->m_nID == kCmdNameOnOneLine ? 1 : cmdUI->m_nID == kCmdNameOnTwoLines ? 2 : 3;
    // Starting from a non-empty selection keeps the entry unticked when nothing is selected, where
    // the loop would not run.
    BOOL all = !figures.empty();
    for (CFigure* figure : figures)
        all = all && figure->GetNameLines() == lines;
    cmdUI->Enable(!figures.empty());
    cmdUI->SetCheck(all ? 1 : 0);
}

void CMessageView::OnNameAlignment(UINT id)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    // The distance from the top command is the alignment itself: 0 top, 1 centre, 2 bottom. The
    // three command ids must stay consecutive in that order.
    const int alignment = static_cast<int>(id - kCmdNameAlignedTop);
    ChangeSelectedFigures(kUndoNameLayout, [&] {
        for (CFigure* figure : SelectedFigures(this))
            if (figure->GetNameAlignment() != alignment) {
                figure->SetNameAlignment(alignment);
                figure->Invalidate();
            }
    });
}

void CMessageView::OnUpdateNameAlignment(CCmdUI* cmdUI)
{
    const std::vector<CFigure*> figures = SelectedFigures(this);
    const int alignment = static_cast<int>(cmdUI->m_nID - kCmdNameAlignedTop);
    BOOL accepted = FALSE;
    BOOL all = !figures.empty();
    for (CFigure* figure : figures) {
        // A single figure that accepts this alignment enables the command, whereas the tick needs
        // every selected figure to have it already.
        accepted = accepted
                   || (alignment == 0   ? figure->CanAlignNameTop()
                       : alignment == 1 ? figure->CanAlignNameCentre()
                                        : figure->CanAlignNameBottom());
        all = all && figure->GetNameAlignment() == alignment;
    }
    cmdUI->Enable(accepted);
    cmdUI->SetCheck(all ? 1 : 0);
}

void CMessageView::OnConditionLines(UINT id)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    const int lines = static_cast<int>(id - kCmdConditionOnOneLine) + 1;
    // The activities are gathered first, so a selection without one returns before an undo block
    // is opened.
    std::vector<CViewerActivite*> activities;
    for (CFigure* figure : SelectedFigures(this))
        if (auto* activity = DYNAMIC_DOWNCAST(CViewerActivite, figure))
            activities.push_back(activity);
    if (activities.empty())
        return;
    ChangeSelectedFigures(kUndoNameLayout, [&] {
        for (CViewerActivite* activity : activities)
            if (activity->GetConditionNameLines() != lines) {
                activity->SetConditionNameLines(lines);
                activity->Invalidate();
            }
    });
}

void CMessageView::OnUpdateConditionLines(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetSelectionCount() > 0);
    const int lines = static_cast<int>(cmdUI->m_nID - kCmdConditionOnOneLine) + 1;
    // Figures that are not activities are ignored. This flag is needed because a selection without
    // activities would leave the other one TRUE and tick the entry.
    BOOL any = FALSE;
    BOOL all = TRUE;
    for (CFigure* figure : SelectedFigures(this))
        if (const auto* activity = DYNAMIC_DOWNCAST(CViewerActivite, figure)) {
            any = TRUE;
            all = all && activity->GetConditionNameLines() == lines;
        }
    cmdUI->SetCheck(any && all ? 1 : 0);
}

void CMessageView::OnKeepAspect(UINT)
{
    CMessageDoc* document = GetDocument();
    CDiagramDialogHost* host = GetDiagramDialogHost();
    const std::vector<CFigure*> figures = SelectedFigures(this);
    if (!document || !host || figures.empty())
        return;
    int keeping = 0;
    for (CFigure* figure : figures)
        if (figure->GetKeepAspect())
            ++keeping;
    // The dialog opens on the opposite of what most figures have. With 2 of 5 keeping their
    // aspect, 2 < 3 proposes TRUE; with 3 of 5, 3 < 2 proposes FALSE, and a tie also gives FALSE.
    // The answer is then set on all the selected figures.
    BOOL keep = keeping < static_cast<int>(figures.size()) - keeping;
    if (!host->ChooseKeepAspect(this, keep))
        return;
    ChangeSelectedFigures(kUndoKeepAspect, [&] {
        for (CFigure* figure : figures)
            figure->SetKeepAspect(keep ? 1 : 0);
    });
}

void CMessageView::OnUpdateKeepAspect(CCmdUI* cmdUI)
{
    const std::vector<CFigure*> figures = SelectedFigures(this);
    BOOL all = !figures.empty();
    for (CFigure* figure : figures)
        all = all && figure->GetKeepAspect();
    cmdUI->Enable(!figures.empty());
    cmdUI->SetCheck(all ? 1 : 0);
}

void CMessageView::OnAttachIcon(UINT)
{
    CMessageDoc* document = GetDocument();
    CFigure* figure = GetFirstSelected();
    if (!document || !figure)
        return;
    modeldoc::BeginUndo(document, kUndoAttachIcon);
    figure->AttachIcon(CString());
    modeldoc::EndUndo(document, kUndoAttachIcon);
}

// Offered for a single figure that has no icon attached yet.
void CMessageView::OnUpdateAttachIcon(CCmdUI* cmdUI)
{
    const CFigure* figure = GetFirstSelected();
    cmdUI->Enable(GetSelectionCount() == 1 && figure && !figure->GetAttachedIcon());
}

// --- Display options -----------------------------------------------------------------------------

void CMessageView::OnDisplayOptions(UINT id)
{
    CMessageDoc* document = GetDocument();
    CDiagramDialogHost* host = GetDiagramDialogHost();
    if (!document || !host)
        return;
    // The dialog opens on the model (preferences), the sub-model or the selection.
    const int scope = id == kCmdPreferenceDisplayOptions ? 1 : id == kCmdSubModelDisplayOptions ? 2 : 3;
    const WORD label = id == kCmdPreferenceDisplayOptions ? kUndoPreferencesOptions
                       : id == kCmdSubModelDisplayOptions ? kUndoSubModelOptions
                                     : kUndoSelectionOptions;
    // The block opens before the dialog, unlike in the style commands, because the options are
    // changed inside EditDisplayOptions and only a yes or no comes back. It is therefore closed
    // before the result is looked at, whatever the answer.
    modeldoc::BeginUndo(document, label);
    const BOOL changed = host->EditDisplayOptions(this, document, scope);
    modeldoc::EndUndo(document, label);
    if (changed)
        OnUpdate(nullptr, 0, nullptr);
}

void CMessageView::OnResetSubModelOptions(UINT)
{
    CVuePartielle* subModel = GetActiveSubModel();
    // A sub-model without display options of its own has nothing to reset, so its figures are not
    // synchronised for nothing.
    if (!subModel || !subModel->GetOwnDisplayOptions())
        return;
    // Passing null drops the sub-model's own options. The figures are synchronised after that,
    // since doing it first would still work from the options being dropped.
    subModel->SetOwnDisplayOptions(nullptr);
    subModel->SyncAllItemFigures();
    OnUpdate(nullptr, 0, nullptr);
}

void CMessageView::OnResetFigureOptions(UINT)
{
    CVuePartielle* subModel = GetActiveSubModel();
    if (!subModel)
        return;
    // The same reset for the selected figures: null in place of a set of options, then the
    // synchronisation and the repaint.
    subModel->ApplyDisplayOptionsToSelection(nullptr);
    subModel->SyncAllItemFigures();
    OnUpdate(nullptr, 0, nullptr);
}

// --- Links of objects ----------------------------------------------------------------------------

void CMessageView::OnShowLinks(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    modeldoc::BeginUndo(document, kUndoShowLinks);
    for (CFigure* figure : SelectedFigures(this)) {
        // The sub-model is asked of each figure, not taken from the active one. Figures without a
        // model object or a sub-model have no links to show and are skipped.
        CVuePartielle* subModel = figure->GetSubModel();
        if (CMessageObject* object = figure->GetModelObject(); object && subModel)
            subModel->ShowObjectLinks(object, figure, FALSE);
    }
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::EndUndo(document, kUndoShowLinks);
}

void CMessageView::OnHideLinks(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    modeldoc::BeginUndo(document, kUndoHideLinks);
    for (CFigure* figure : SelectedFigures(this)) {
        CVuePartielle* subModel = figure->GetSubModel();
        if (CMessageObject* object = figure->GetModelObject(); object && subModel)
            subModel->DeleteObjectLinkFigures(object, figure);
    }
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::EndUndo(document, kUndoHideLinks);
}

// --- Title block ---------------------------------------------------------------------------------

void CMessageView::OnAddTitleBlock(UINT)
{
    CMessageDoc* document = GetDocument();
    CVuePartielle* subModel = GetActiveSubModel();
    if (!document || !subModel)
        return;
    modeldoc::BeginUndo(document, kUndoTitleBlock);
    auto* titleBlock = new CCartouche;
    // The new figure is handed to the sub-model before it is placed and is not deleted here.
    subModel->AddFigure(titleBlock, FALSE);
    // Ten pixels in from the corner of the window, converted to drawing coordinates, so the block
    // appears in the part being looked at even when the diagram is scrolled or zoomed.
    CPoint at(10, 10);
    ClientToLogical(&at);
    // An empty rectangle: the title block takes the size of its texts.
    titleBlock->SetRect(at.x, at.y, at.x, at.y);
    titleBlock->Redraw();
    modeldoc::EndUndo(document, kUndoTitleBlock);
}

namespace {
// The zone each title-block command switches: name, label, model type,
// project, author, version and dates (zone 7), path (zone 6).
int TitleBlockZone(UINT id)
{
    // Apart from the two exceptions, the zone is the distance of the command from
    // kCmdAddTitleBlock: an id three above it switches zone 3. Those ids must keep their distance,
    // or the commands would switch other zones.
    return id == kCmdTitleBlockVersionAndDates ? 7 : id == kCmdTitleBlockPath ? 6 : static_cast<int>(id - kCmdAddTitleBlock);
}
} // namespace

void CMessageView::OnTitleBlockZone(UINT id)
{
    const int zone = TitleBlockZone(id);
    for (CFigure* figure : SelectedFigures(this))
        if (auto* titleBlock = DYNAMIC_DOWNCAST(CCartouche, figure);
            titleBlock && titleBlock->GetTypeCode() == CCartouche::kTypeCode) {
            titleBlock->SetZoneShown(zone, !titleBlock->IsZoneShown(zone));
            titleBlock->Invalidate();
        }
}

// The tick follows the first selected figure alone, although the command works on every title
// block in the selection.
void CMessageView::OnUpdateTitleBlockZone(CCmdUI* cmdUI)
{
    const auto* titleBlock = DYNAMIC_DOWNCAST(CCartouche, GetFirstSelected());
    cmdUI->SetCheck(titleBlock && titleBlock->IsZoneShown(TitleBlockZone(cmdUI->m_nID)) ? 1 : 0);
}

// --- Kind-specific switches and definitions ------------------------------------------------------

void CMessageView::OnDataViewAction(UINT id)
{
    CMessageDoc* document = GetDocument();
    CPatteSousSchema* link = SelectedDataViewLink(this);
    if (!document || !link)
        return;
    modeldoc::BeginUndo(document, kUndoDataViewAction);
    switch (id) {
    case kCmdDataViewRead: link->SetRead(!link->IsRead()); break;
    case kCmdDataViewCreate: link->SetCreated(!link->IsCreated()); break;
    case kCmdDataViewUpdate: link->SetUpdated(!link->IsUpdated()); break;
    default: link->SetDeleted(!link->IsDeleted()); break;
    }
    // The arrow flags are brought up to date after the switch has changed and before the figures
    // are refreshed, so that they are redrawn from the new state.
    link->UpdateArrowFlags();
    RefreshObjectFigures(link);
    modeldoc::EndUndo(document, kUndoDataViewAction);
}

void CMessageView::OnUpdateDataViewAction(CCmdUI* cmdUI)
{
    const CPatteSousSchema* link = SelectedDataViewLink(this);
    // A link that has a current action is treated like no link at all: the four switches are
    // disabled and unticked, whatever its flags hold.
    if (!link || link->GetCurrentAction()) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    BOOL flag = FALSE;
    switch (cmdUI->m_nID) {
    case kCmdDataViewRead: flag = link->IsRead(); break;
    case kCmdDataViewCreate: flag = link->IsCreated(); break;
    case kCmdDataViewUpdate: flag = link->IsUpdated(); break;
    default: flag = link->IsDeleted(); break;
    }
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(flag ? 1 : 0);
}

// Flips the chosen name on each selected liaison separately. The rule that one of the two names
// stays visible is kept by OnUpdateLiaisonNames, not here.
void CMessageView::OnLiaisonNames(UINT id)
{
    for (CFigure* figure : SelectedFigures(this))
        if (auto* liaison = DYNAMIC_DOWNCAST(CViewerRenvoi, figure)) {
            if (id == kCmdShowModelName)
                liaison->SetShowModelName(!liaison->GetShowModelName());
            else
                liaison->SetShowSubModelName(!liaison->GetShowSubModelName());
            liaison->Invalidate();
        }
}

void CMessageView::OnUpdateLiaisonNames(CCmdUI* cmdUI)
{
    // Enabled only while the other name is shown, so that one of the two always stays.
    const auto* liaison = DYNAMIC_DOWNCAST(CViewerRenvoi, GetFirstSelected());
    if (!liaison) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    const BOOL modelName = cmdUI->m_nID == kCmdShowModelName;
    // With both names shown, both commands are enabled and ticked. Once the model name is hidden,
    // the sub-model name's command is disabled, while the model name's stays enabled so that it
    // can be shown again.
    cmdUI->Enable(modelName ? liaison->GetShowSubModelName() : liaison->GetShowModelName());
    cmdUI->SetCheck((modelName ? liaison->GetShowModelName() : liaison->GetShowSubModelName()) ? 1 : 0);
}

void CMessageView::OnStateType(UINT)
{
    auto* state = DYNAMIC_DOWNCAST(CViewerEtatObject, GetFirstSelected());
    if (!state)
        return;
    // Acts on the first selected figure only, the same one OnUpdateStateType reads for its tick.
    state->SetShowType(!state->GetShowType());
    state->Invalidate();
}

void CMessageView::OnUpdateStateType(CCmdUI* cmdUI)
{
    const auto* state = DYNAMIC_DOWNCAST(CViewerEtatObject, GetFirstSelected());
    cmdUI->Enable(state != nullptr);
    cmdUI->SetCheck(state && state->GetShowType() ? 1 : 0);
}

void CMessageView::OnExitConditions(UINT)
{
    CMessageDoc* document = GetDocument();
    CDiagramDialogHost* host = GetDiagramDialogHost();
    if (!document || !host)
        return;
    std::vector<CViewerActivite*> activities;
    for (CFigure* figure : SelectedFigures(this))
        if (auto* activity = DYNAMIC_DOWNCAST(CViewerActivite, figure))
            activities.push_back(activity);
    if (activities.empty())
        return;
    const int showing = static_cast<int>(
        std::count_if(activities.begin(), activities.end(), [](const CViewerActivite* a) { return a->GetShowConditions(); }));
    // Proposes the change most of the activities still need: with 1 of 3 showing its conditions, 1
    // < 2 proposes showing them. A tie proposes hiding.
    BOOL shown = showing < static_cast<int>(activities.size()) - showing;
    if (!host->ChooseExitConditionsShown(this, shown))
        return;
    ChangeSelectedFigures(kUndoProperties, [&] {
        for (CViewerActivite* activity : activities)
            if ((activity->GetShowConditions() != 0) != (shown != 0)) {
                activity->SetShowConditions(shown);
                RefreshObjectFigures(activity);
            }
    });
}

void CMessageView::OnEmissionConditions(UINT)
{
    // The cast passes a null selection through as null, so one test covers both no figure and a
    // figure of another class.
    auto* figure = dynamic_cast<CViewerMessageObject*>(GetFirstSelected());
    if (figure && ShownTypeCode(figure) == CActivite::kTypeCode)
        figure->OpenEditor(this, 0);
}

void CMessageView::OnUpdateActivityCommand(CCmdUI* cmdUI)
{
    // Enabling goes by the type of the object shown, but the tick below also needs the figure to
    // be a CViewerActivite. An activity shown by another kind of figure enables the command
    // without a tick.
    cmdUI->Enable(ShownTypeCode(GetFirstSelected()) == CActivite::kTypeCode);
    if (cmdUI->m_nID == kCmdShowExitConditions) {
        const auto* activity = DYNAMIC_DOWNCAST(CViewerActivite, GetFirstSelected());
        cmdUI->SetCheck(activity && activity->GetShowConditions() ? 1 : 0);
    }
}

void CMessageView::OnKindDefinition(UINT id)
{
    // The command decides which kind of object is concerned, and selected figures of other kinds
    // are skipped, so a mixed selection can be left as it is. The matching figures are handled one
    // after the other.
    const WORD kind = id == kCmdDataViewKindDefinition   ? CSousSchema::kTypeCode
                      : id == kCmdLiaisonKindDefinition ? CRenvoi::kTypeCode
                                                        : CEtatObject::kTypeCode;
    for (CFigure* figure : SelectedFigures(this)) {
        if (ShownTypeCode(figure) != kind)
            continue;
        // States go through the general property editor. The other two kinds have a Define of
        // their own, reached through the class of the figure, and a figure of the right kind but
        // another class is passed over.
        if (id == kCmdStateKindDefinition) {
            figure->EditProperties(this);
        } else if (auto* dataView = DYNAMIC_DOWNCAST(CViewerSousSchema, figure)) {
            dataView->Define();
        } else if (auto* liaison = DYNAMIC_DOWNCAST(CViewerRenvoi, figure)) {
            liaison->Define(this);
        }
    }
}
