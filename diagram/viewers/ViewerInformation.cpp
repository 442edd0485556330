/*
 * Draws an information as a box with its composition as lines below it, and keeps those lines in
 * step with the model. A box and its lines know one another by figure id only, looked up in the
 * document, and GetComponentLines accepts a line only when both sides agree. MakeTopLevel or a
 * load has to give a box its own id before lines can be created, since creation finds the box
 * through that id. For a box, Invalidate drives the work: rebuild the lines if flagged, refit,
 * redraw, then update the links. Measuring stores the rectangles and text heights that drawing and
 * link anchoring read later.
 */
#include "diagram/viewers/ViewerInformation.h"

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Information.h"
#include "platform/core/FileVersion.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/TextIds.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CViewerInformation, CViewerDataItem, 0)

namespace {

constexpr int kNamesOption = 1;
constexpr int kDetailOption = 42;
constexpr int kCompositionOption = 47;
constexpr int kTypeOption = 48;
constexpr int kLengthOption = 49;
constexpr int kRepeatOption = 50;
constexpr int kComputedOption = 51;
constexpr int kStableOption = 52;
constexpr int kHistoryOption = 53;
constexpr UINT kBoxMenu = kMenuInformationBox;
constexpr UINT kLineMenu = kMenuInformationComponent;
constexpr int kComposedStyle = 60;
constexpr int kPlainStyle = 59;
// Used both by MeasureItem to widen a line and by Draw to indent its text; the two must agree or
// deep lines would overrun their rectangle. A line at level 2 is shifted by 20.
constexpr int kLevelIndent = 10;
// The box's margins: the text stands 7 in and 5 down, the heading band is
// 10 higher than the text.
constexpr int kTextLeft = 7;
constexpr int kTextTop = 5;
constexpr int kHeadingExtra = 10;

} // namespace

// --- Archive, deletion, copies -------------------------------------------------------------

void CViewerInformation::Serialize(CArchive& ar)
{
    CViewerDataItem::Serialize(ar);
    // For an older version nothing more is read, so the stream stays aligned with what such a file
    // holds and the fields keep their values.
    if (ar.GetFileVersion() < kFirstVersionWithInformationFigures)
        return;
    const BOOL clipboard = ar.IsClipboardMode();
    if (ar.IsStoring()) {
        ar << m_dwTopLevelId << static_cast<WORD>(m_bTopLevel) << static_cast<LONG>(m_nTextHeight);
        // The ids are written under exactly the condition that the reading side tests again below;
        // if the two differed, everything after this figure in the archive would be read out of
        // place.
        if (m_bTopLevel && !clipboard)
            m_components.Serialize(ar);
        return;
    }
    // The locals have the same widths as the values written, a WORD and a LONG; reading straight
    // into the wider flag member would take too many bytes.
    WORD flag = 0;
    LONG height = 0;
    ar >> m_dwTopLevelId >> flag >> height;
    m_bTopLevel = flag;
    m_nTextHeight = height;
    // Emptied even when no list follows, so that a component or a pasted box does not keep ids
    // from before the load.
    m_components.RemoveAll();
    if (m_bTopLevel && !clipboard)
        m_components.Serialize(ar);
}

WORD CViewerInformation::DeleteDependents(WORD mode)
{
    // A box takes its lines with it, while a line only leaves the list of its box. A line whose
    // box can no longer be found has nothing to leave.
    if (m_bTopLevel) {
        DeleteComponentFigures();
    } else if (CViewerInformation* box = GetTopLevelFigure()) {
        box->RemoveComponent(this);
    }
    return CViewerDataItem::DeleteDependents(mode);
}

void CViewerInformation::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerInformation;
    CViewerDataItem::Clone(copy, a, b, withIdentity);
    auto* target = dynamic_cast<CViewerInformation*>(*copy);
    // Without identity the copy keeps its own role and an empty list, so it does not claim lines
    // that name the source figure as their box.
    if (!target || !withIdentity)
        return;
    target->m_dwTopLevelId = m_dwTopLevelId;
    target->m_bTopLevel = m_bTopLevel;
    target->m_nTextHeight = m_nTextHeight;
    target->m_components.Copy(m_components);
}

CFigure* CViewerInformation::CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject)
{
    CFigure* copied = CViewerDataItem::CopyToView(target, offset, newObject);
    auto* copy = DYNAMIC_DOWNCAST(CViewerInformation, copied);
    if (!m_bTopLevel || !copy)
        return copied;
    // The order matters: MakeTopLevel gives the copy its own id and drops any ids it carried, so
    // the rebuild deletes nothing belonging to the source and can find the copy as the box for the
    // new lines.
    copy->MakeTopLevel();
    copy->RebuildComposition();
    copy->Invalidate();
    return copy;
}

void CViewerInformation::CopyItemFiguresFrom(CMapIdToOb*, CFigure* newFigure, CMapIdToOb*, CObList*)
{
    // A pasted box that another figure replaces is deleted next: recording a
    // change of it would leave the undo history holding a deleted figure.
    if (m_bTopLevel && newFigure == this)
        MakeTopLevel();
}

void CViewerInformation::MakeAllTopLevel(CMessageDoc* document)
{
    if (!document)
        return;
    // The figures are gathered before the first one is changed, so the walk through the document's
    // list is finished by the time MakeTopLevel runs.
    std::vector<CViewerInformation*> figures;
    for (POSITION pos = document->GetFirstFigurePosition(); pos;)
        if (auto* figure = DYNAMIC_DOWNCAST(CViewerInformation, document->GetNextFigure(pos)))
            figures.push_back(figure);
    for (CViewerInformation* figure : figures)
        figure->MakeTopLevel();
}

// --- Roles -------------------------------------------------------------------------------------

CInformation* CViewerInformation::GetInformation() const { return DYNAMIC_DOWNCAST(CInformation, GetModelObject()); }

CViewerInformation* CViewerInformation::GetTopLevelFigure() const
{
    // An id of 0 means no box. Searching by id each time gives null for a figure that is gone,
    // where a stored pointer would dangle.
    return m_dwTopLevelId && m_pDocument
               ? DYNAMIC_DOWNCAST(CViewerInformation, m_pDocument->FindFigureById(static_cast<LONG>(m_dwTopLevelId)))
               : nullptr;
}

CViewerMessageObject* CViewerInformation::GetOptionsHolder() { return GetTopLevelFigure(); }

// Subtracts the item class of the box's information from that of this one, a missing information
// or box counting as 0. With classes 3 and 1 the level is 2; a box measured against itself gives
// 0.
int CViewerInformation::GetLevelInBox() const
{
    const CMessageObject* information = GetModelObject();
    const CViewerInformation* box = GetTopLevelFigure();
    const CMessageObject* boxInformation = box ? box->GetModelObject() : nullptr;
    const int level = information ? static_cast<int>(information->GetItemClass()) : 0;
    return level - (boxInformation ? static_cast<int>(boxInformation->GetItemClass()) : 0);
}

void CViewerInformation::MakeTopLevel()
{
    // PrepareModify comes before the first field changes, as it does in the list operations below.
    PrepareModify();
    m_bTopLevel = 1;
    m_dwTopLevelId = static_cast<DWORD>(GetId());
    m_components.RemoveAll();
}

// Appends this figure to the box, so the order of calls is the display order. With a null or
// foreign figure it becomes a line without a box, its id being 0. A former box keeps the id in its
// list, but GetComponentLines skips it there because the line no longer names that box.
void CViewerInformation::MakeComponentOf(CFigure* topLevel)
{
    auto* box = DYNAMIC_DOWNCAST(CViewerInformation, topLevel);
    PrepareModify();
    m_bTopLevel = 0;
    if (box)
        box->InsertComponent(-1, this);
    m_dwTopLevelId = box ? static_cast<DWORD>(box->GetId()) : 0;
}

void CViewerInformation::SetOwnerFigure(CFigure* owner) { MakeComponentOf(owner); }

// Takes effect at the next Invalidate of a box, which clears the flag once it has finished.
void CViewerInformation::SetRebuildFlag(BOOL rebuild) { m_bRebuild = rebuild ? 1 : 0; }

void CViewerInformation::SetTextHeight(int height) { m_nTextHeight = height; }

// --- Component list ----------------------------------------------------------------------------

CFigure* CViewerInformation::GetNextComponent(int* position) const
{
    if (!position || *position < 0 || *position >= m_components.GetSize()) {
        if (position)
            *position = -1;
        return nullptr;
    }
    // The result can be null in the middle of the list, when an id names no figure, so callers
    // must loop on the position and not on the figure. With two ids the position goes from 0 to 1
    // and then to -1.
    CFigure* figure = m_pDocument ? m_pDocument->FindFigureById(static_cast<LONG>(m_components[*position])) : nullptr;
    if (++*position >= m_components.GetSize())
        *position = -1;
    return figure;
}

CFigure* CViewerInformation::GetComponentAt(int index) const
{
    if (index < 0 || index >= m_components.GetSize() || !m_pDocument)
        return nullptr;
    return m_pDocument->FindFigureById(static_cast<LONG>(m_components[index]));
}

int CViewerInformation::FindComponent(LONG id) const
{
    for (int i = 0; i < m_components.GetSize(); ++i)
        if (m_components[i] == static_cast<DWORD>(id))
            return i;
    return -1;
}

int CViewerInformation::InsertComponent(int index, CFigure* figure)
{
    if (!figure)
        return -1;
    PrepareModify();
    const DWORD id = static_cast<DWORD>(figure->GetId());
    // Any index outside the list appends, including one equal to the size: in a list of 3, both -1
    // and 3 give index 3.
    if (index < 0 || index >= m_components.GetSize())
        return static_cast<int>(m_components.Add(id));
    m_components.InsertAt(index, id);
    return index;
}

int CViewerInformation::RemoveComponent(CFigure* figure)
{
    const int index = figure ? FindComponent(figure->GetId()) : -1;
    // An absent figure returns before PrepareModify, so a call that changes nothing marks nothing
    // as modified.
    if (index < 0)
        return -1;
    PrepareModify();
    m_components.RemoveAt(index);
    return index;
}

std::vector<CViewerInformation*> CViewerInformation::GetComponentLines() const
{
    std::vector<CViewerInformation*> lines;
    for (int position = GetFirstComponentPosition(); position >= 0;) {
        auto* line = DYNAMIC_DOWNCAST(CViewerInformation, GetNextComponent(&position));
        // A listed figure counts only if it is another figure, is not a box, and names this box
        // back. The search in the result drops repeated ids, so a line listed twice is measured,
        // moved and deleted once.
        if (line && line != this && !line->m_bTopLevel && line->m_dwTopLevelId == static_cast<DWORD>(GetId()) &&
            std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    }
    return lines;
}

void CViewerInformation::DeleteComponentFigures()
{
    if (m_components.GetSize() == 0)
        return;
    PrepareModify();
    // Only this box's own lines go: a damaged list naming the box itself,
    // another box or another kind of figure deletes nothing. Each deletion
    // takes its id out of the list; what is left is dropped.
    CDWordArray ids;
    // Ids are collected first because the list shrinks while the lines are being deleted.
    for (CViewerInformation* line : GetComponentLines())
        ids.Add(static_cast<DWORD>(line->GetId()));
    DeleteFigures(m_pDocument, ids, 99);
    m_components.RemoveAll();
}

void CViewerInformation::CreateComponentFigures(CInformation* information)
{
    CVuePartielle* subModel = GetSubModel();
    // Found through the stored id, so this is null, and no line is created, for a box whose id has
    // not been set. Called on a line, it would give that line's box.
    CViewerMessageObject* box = GetOptionsHolder();
    if (!subModel || !information || !box)
        return;
    // A composition that contains itself (a damaged file) is shown once.
    std::vector<CInformation*> path{information};
    // Walks the composition depth first; the lambda receives itself as a parameter in order to
    // recurse. The path holds only the ancestors of the current composite: for A containing B
    // containing A, the inner A is skipped, but a component used in two separate branches gets a
    // line in each.
    const auto addLines = [&](auto&& self, CInformation* composite) -> void {
        for (int i = 0; i < composite->GetComponentCount(); ++i) {
            auto* component = DYNAMIC_DOWNCAST(CInformation, composite->GetComponent(i));
            if (!component || std::find(path.begin(), path.end(), component) != path.end())
                continue;
            auto* line = DYNAMIC_DOWNCAST(CViewerInformation, subModel->AddFigure(component, FALSE));
            if (!line)
                continue;
            // Appended before the recursion below, which puts a composite's line directly above
            // the lines of its own components.
            line->MakeComponentOf(box);
            subModel->ShowObjectLinks(component, line, TRUE);
            path.push_back(component);
            self(self, component);
            path.pop_back();
        }
    };
    addLines(addLines, information);
}

void CViewerInformation::RebuildComposition()
{
    if (!m_bTopLevel)
        return;
    // Deletion is not subject to the option: with the option off, the box ends without lines.
    DeleteComponentFigures();
    if (OptionOn(this, kCompositionOption))
        CreateComponentFigures(GetInformation());
}

void CViewerInformation::SyncItemFigures()
{
    if (!m_bTopLevel)
        return;
    if (!OptionOn(this, kCompositionOption))
        DeleteComponentFigures();
    else if (m_components.GetSize() == 0)
        CreateComponentFigures(GetInformation());
}

// --- Options and styles ---------------------------------------------------------------------

int CViewerInformation::GetDisplayOption(int index, BOOL raw) const
{
    return CViewerMethodObject::GetDisplayOption(index, raw);
}

void CViewerInformation::SetDisplayOption(int index, int value) { CViewerMethodObject::SetDisplayOption(index, value); }

BOOL CViewerInformation::IsDetailShown() const { return OptionOn(this, kDetailOption); }

UINT CViewerInformation::GetContextMenuId() const { return m_bTopLevel ? kBoxMenu : kLineMenu; }

int CViewerInformation::ApplyDefaultStyle()
{
    // A negative index with a style present marks the figure's own style, which must not be
    // overwritten, as Invalidate comes through here each time.
    if (m_nStyleIndex < 0 && m_pStyle)
        return m_nStyleIndex;
    const CInformation* information = GetInformation();
    const int style = information && information->GetComponentCount() != 0 ? kComposedStyle : kPlainStyle;
    SetStyleIndex(style);
    return style;
}

void CViewerInformation::OpenEditor(CWnd* parent, int)
{
    if (!m_pDocument)
        return;
    CConceptualDialogHost* host = GetConceptualDialogHost();
    if (!host)
        return;
    const CVuePartielle* subModel = GetSubModel();
    // One undo block around the whole dialog: one undo takes back all it did.
    m_pDocument->BeginUndo(kUndoInformations);
    host->EditDataItems(parent, subModel ? subModel->GetView() : nullptr, m_pDocument, nullptr, nullptr, nullptr,
                        nullptr);
    m_pDocument->EndUndo(kUndoInformations);
}

// --- Text and sizes -----------------------------------------------------------------------------

void CViewerInformation::GetItemText(CString* out) const
{
    out->Empty();
    const CInformation* information = GetInformation();
    if (!information)
        return;
    const CString alias = information->GetAlias();
    // The alias stands in for the name only when the names option is off and the alias is not
    // empty, so a missing alias never leaves the line without a name.
    const CString name = !OptionOn(this, kNamesOption) && !alias.IsEmpty() ? alias : information->GetName();
    const ItemTextOptions options{kRepeatOption, kComputedOption, kStableOption, kHistoryOption, kTypeOption,
                                  kLengthOption};
    *out = DataItemLineText(this, information, name, options);
}

int CViewerInformation::MeasureItem(CDC* pDC, RECT* io, const CString* text)
{
    const CStyleSymbole* style = GetStyle();
    CStyleTables* tables = GetStyleTables();
    const int saved = pDC->SaveDC();
    if (tables && style)
        tables->SelectFont(pDC, style->m_nFont);
    // Starts with no width or height at the given corner; DT_CALCRECT then only extends the
    // rectangle and draws nothing. The font is selected beforehand because the result depends on
    // it.
    CRect rect(io->left, io->top, io->left, io->top);
    pDC->DrawText(text ? *text : CString(), &rect, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_CENTER);
    pDC->RestoreDC(saved);
    rect.right += 20;
    // For a line, the indent that Draw applies is added to the width: text 50 wide at level 2
    // gives 50 + 20 + 20 = 90.
    if (!m_bTopLevel)
        rect.right += kLevelIndent * GetLevelInBox();
    // Besides measuring, this moves the figure to the measured rectangle. That places a line, but
    // a box has to put its own rectangle back afterwards, as FitToContents does.
    SetRect(rect.left, rect.top, rect.right, rect.bottom);
    SetTextHeight(rect.Height());
    *io = rect;
    return rect.top;
}

BOOL CViewerInformation::LayoutComponents(CDC* pDC, RECT* io, int)
{
    // The width on entry is the minimum, so lines are at least as wide as the heading text. With
    // 80 on entry and two lines of 60 and 110, each 15 high, all become 110 wide and the area 30
    // high.
    int width = io->right - io->left;
    int height = 0;
    CRect line(io->left, io->top, io->left, io->top);
    const std::vector<CViewerInformation*> lines = GetComponentLines();
    for (CViewerInformation* component : lines) {
        CString text;
        component->GetItemText(&text);
        component->MeasureItem(pDC, &line, &text);
        width = std::max(width, static_cast<int>(line.Width()));
        height += line.Height();
        // The next line starts at the bottom of this one, again with no size.
        line = CRect(io->left, line.bottom, io->left, line.bottom);
    }
    // A second pass is needed because the widest line is known only after all have been measured.
    for (CViewerInformation* component : lines) {
        const CRect r = component->GetRect();
        component->SetRect(r.left, r.top, r.left + width, r.bottom);
    }
    if (lines.empty())
        return FALSE;
    io->right = io->left + width;
    io->bottom = io->top + height;
    return TRUE;
}

void CViewerInformation::FitToContents()
{
    CScreenDC dc;
    // Copied before MeasureItem overwrites the figure's rectangle with one at 0,0; the copy is
    // what keeps the box in place at the end.
    const CRect box = NormalizedRect(m_rect);
    const CStyleSymbole& style = symbols::StyleOf(*this);
    const BOOL relief = style.m_nRelief != 0;
    CPoint origin = box.TopLeft();
    if (relief)
        origin.Offset(symbols::kRelief, symbols::kRelief);

    CString text;
    GetItemText(&text);
    CRect heading(0, 0, 0, 0);
    MeasureItem(&dc, &heading, &text);
    const int textWidth = heading.Width();
    const int textHeight = heading.Height();

    const int areaTop = origin.y + textHeight + kHeadingExtra;
    CRect area(origin.x + kTextLeft, areaTop, origin.x + kTextLeft + textWidth, areaTop);
    // The right and bottom margins are added only when there are lines; otherwise the area keeps a
    // height of 0 and the box ends with its heading band.
    if (LayoutComponents(&dc, &area, 0)) {
        area.right += kTextLeft;
        area.bottom += kTextTop;
    }
    int headingWidth = textWidth + 2 * kTextLeft;
    const CMessageObject* information = GetModelObject();
    // Informations attached to a reference object of another model leave room for its marker.
    if (const CProjectObject* registration = information ? information->FindRegistration() : nullptr;
        registration && !registration->GetReferenceModelPath(FALSE).IsEmpty())
        headingWidth += 10;

    int right = headingWidth > area.Width() ? box.left + headingWidth : area.right;
    int bottom = box.top + textHeight + kHeadingExtra + area.Height();
    if (relief) {
        right += 2 * symbols::kRelief;
        bottom += 2 * symbols::kRelief;
    }
    if (style.m_bShadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    SetMinimumSize(right - box.left, bottom - box.top);
    // In this mode the box can grow to hold its contents but does not shrink below its present
    // right and bottom edges.
    if (GetKeepAspect()) {
        right = std::max(right, static_cast<int>(box.right));
        bottom = std::max(bottom, static_cast<int>(box.bottom));
    }
    SetRect(box.left, box.top, right, bottom);
}

// --- Updates and moves ---------------------------------------------------------------------------

void CViewerInformation::Invalidate()
{
    // During a collected redraw only the base behaviour runs: no style is chosen, no line is
    // rebuilt and no size changes.
    if (m_pDocument && m_pDocument->IsRedrawCollection()) {
        CFigure::Invalidate();
        return;
    }
    ApplyDefaultStyle();
    if (!m_bTopLevel) {
        // The box refits without rebuilding the lines it is being built from.
        if (CViewerInformation* box = GetTopLevelFigure())
            box->SetRebuildFlag(FALSE);
        CViewerDataItem::Invalidate();
        return;
    }
    // Rebuilding precedes fitting because the size depends on the lines, and the links come after
    // both because they attach to the final rectangle.
    if (m_bRebuild)
        RebuildComposition();
    FitToContents();
    Redraw();
    UpdateLinks();
    m_bRebuild = 0;
}

void CViewerInformation::UpdateLinks()
{
    if (m_bTopLevel)
        for (CViewerInformation* line : GetComponentLines())
            line->UpdateLinks();
    CViewerDataItem::UpdateLinks();
}

void CViewerInformation::MoveItemBy(int dx, int dy)
{
    if (m_bTopLevel)
        return;
    OffsetRow(dx, dy);
    UpdateLinks();
}

void CViewerInformation::MoveTo(const CRect& rect, CDiagramState* state)
{
    if (!m_bTopLevel)
        return;
    const CPoint before = NormalizedRect(m_rect).TopLeft();
    CViewerMethodObject::MoveTo(rect, state);
    // The shift is taken from where the corner really ends up, not from the requested rectangle. A
    // resize that leaves the top-left corner in place therefore does not move the lines.
    const CPoint after = NormalizedRect(m_rect).TopLeft();
    if (after == before)
        return;
    for (CViewerInformation* line : GetComponentLines())
        line->MoveItemBy(after.x - before.x, after.y - before.y);
}

CRect* CViewerInformation::GetLinkAnchorRect(CRect* out, int, LONG, BOOL body)
{
    if (!m_bTopLevel) {
        if (body)
            GetBodyRect(*out);
        else
            *out = GetRect();
        return out;
    }
    const CStyleSymbole& style = symbols::StyleOf(*this);
    CRect band = m_rect;
    if (style.m_nRelief != 0) {
        band.left += symbols::kRelief;
        band.top += symbols::kRelief;
        band.right -= symbols::kRelief;
    }
    if (style.m_bShadow)
        band.right -= symbols::kShadow;
    // Relies on the text height stored by the last measurement: a height of 15 gives a band of 25,
    // the same heading height that FitToContents reserves.
    band.bottom = band.top + m_nTextHeight + kHeadingExtra;
    *out = band;
    return out;
}

// --- Drawing ---------------------------------------------------------------------------------------

BOOL CViewerInformation::DrawShape(CDC* pDC, const RECT* rect)
{
    if (!m_bTopLevel)
        return FALSE;
    pDC->Rectangle(rect);
    return TRUE;
}

void CViewerInformation::DrawTracker(CDC* pDC, int state)
{
    if (m_bTopLevel)
        CFigure::DrawTracker(pDC, state);
    else
        InvertRow(pDC, state);
}

void CViewerInformation::Draw(CDC* pDC, BOOL monochrome)
{
    CString text;
    GetItemText(&text);
    CRect r = NormalizedRect(m_rect);
    if (!m_bTopLevel) {
        // The text starts after the indent, with its connector just left of it. At level 2 in a
        // row starting at 100, the text is at 120, the vertical stroke at 114, and the horizontal
        // one runs from 114 towards 119 at half the text height.
        const int x = r.left + kLevelIndent * GetLevelInBox();
        const int saved = PrepareRowText(pDC, this, monochrome);
        pDC->TextOut(x, r.top, text);
        pDC->MoveTo(x - 6, r.top);
        pDC->LineTo(x - 6, r.top + m_nTextHeight);
        pDC->MoveTo(x - 6, r.top + m_nTextHeight / 2);
        pDC->LineTo(x - 1, r.top + m_nTextHeight / 2);
        pDC->RestoreDC(saved);
        return;
    }
    const CStyleSymbole& style = symbols::StyleOf(*this);
    // The rectangle returned replaces the figure's own for the body and the text, so that they are
    // drawn clear of the shadow.
    r = symbols::DrawShadow(pDC, style, r, monochrome, symbols::DrawRectangle);
    if (style.m_nRelief != 0) {
        symbols::DrawRelief(pDC, style, r, symbols::Outline::Rectangle, TRUE);
        // Moves the text origin inside the relief, matching the offset that FitToContents gives
        // the lines.
        r.left += symbols::kRelief;
        r.top += symbols::kRelief;
    } else {
        symbols::DrawPlainBody(pDC, style, r, monochrome, symbols::DrawRectangle);
    }
    const int saved = PrepareRowText(pDC, this, monochrome);
    pDC->TextOut(r.left + kTextLeft, r.top + kTextTop, text);
    // Each PrepareRowText needs its RestoreDC, otherwise the font and colours chosen for this text
    // would stay in the device context for whatever is drawn next.
    pDC->RestoreDC(saved);
    DrawItems(pDC, monochrome);
}
