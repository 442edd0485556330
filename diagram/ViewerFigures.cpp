/*
 * Lets a diagram figure stand for a model object. The figure keeps only the object's id and looks
 * the object up in its document on each use, so an id of 0 or a missing document means no object.
 * Display options are resolved from the nearest holder outwards: the figure, its sub-model, the
 * document, then built-in values. The method figure adds a minimum size, and both the outline
 * drawn while a handle is dragged and the final resize go through the same limit. Serialize and
 * Clone run the base class part first, and the derived parts rely on that order.
 */
#include "diagram/ViewerFigures.h"

#include "diagram/PropertiesHost.h"

#include "platform/core/MenuIds.h"
#include "records/OptionsAffichage.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/DiagramState.h"
#include "diagram/BubbleHost.h"
#include "diagram/SymbolStyles.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/PosteTravail.h"
#include "platform/draw/DC.h"

IMPLEMENT_SERIAL(CViewerMessageObject, CFigure, 0)
IMPLEMENT_SERIAL(CViewerMethodObject, CViewerMessageObject, 0)

namespace {

constexpr UINT kObjectFigureMenu = kMenuObjectFigure;
constexpr int kDetailOption = 22;
// A copy placed in its own sub-model stands this far below and right.
constexpr int kCopyOffset = 10;
// The smallest figure a creation tool leaves.
constexpr int kCreatedWidth = 55;
constexpr int kCreatedHeight = 45;
// The shadow's offset and the relief's bevel.
constexpr int kShadowOffset = 5;
constexpr int kReliefWidth = 5;

// Works on a copy, so the caller's rectangle keeps its orientation: left 80, right 20 comes back
// as 20 to 80.
CRect Normalized(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    return r;
}

// Last resort of GetDisplayOption, for a figure with no options of its own, no sub-model and no
// document options. Built on first use and shared, hence const.
const COptionsAffichage& BuiltInOptions()
{
    static const COptionsAffichage options;
    return options;
}

} // namespace

// --- CViewerMessageObject ------------------------------------------------------------------

CViewerMessageObject::~CViewerMessageObject() { delete m_pOptions; }

void CViewerMessageObject::Serialize(CArchive& ar)
{
    CFigure::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nLineHeight) << m_dwObjectId << static_cast<WORD>(m_nAlwaysShown);
        // This word tells the reader whether an options record follows. Without it, loading could
        // not tell the options from whatever comes next in the archive.
        ar << static_cast<WORD>(m_pOptions ? 1 : 0);
        if (m_pOptions)
            m_pOptions->Serialize(ar);
        return;
    }
    WORD word = 0;
    ar >> word;
    m_nLineHeight = word;
    ar >> m_dwObjectId;
    ar >> word;
    m_nAlwaysShown = word;
    ar >> word;
    if (word) {
        // A set the figure already holds is filled again instead of being replaced.
        if (!m_pOptions)
            m_pOptions = new COptionsAffichage;
        m_pOptions->Serialize(ar);
    }
}

void CViewerMessageObject::RemapItemFigures(CMapIdToOb*) {}
void CViewerMessageObject::CopyItemFiguresFrom(CMapIdToOb*, CFigure*, CMapIdToOb*, CObList*) {}
void CViewerMessageObject::RemapLinkIds(CVuePartielle*, CMapIdToOb*) {}

CRect* CViewerMessageObject::GetLinkAnchorRect(CRect* out, int, LONG, BOOL body)
{
    if (body)
        GetBodyRect(*out);
    else
        *out = GetRect();
    return out;
}

int CViewerMessageObject::ReservedQuery(LONG) { return 0; }
int CViewerMessageObject::AddLinkFigure(CFigure*, int) { return 0; }
int CViewerMessageObject::RemoveLinkFigure(CFigure*, int) { return 0; }
CViewerMessageObject* CViewerMessageObject::GetOptionsHolder() { return this; }
void CViewerMessageObject::OpenEditor(CWnd*, int) {}
// FALSE tells GetBubbleText that nothing was filled in, so it goes on to the object's name and
// label.
BOOL CViewerMessageObject::FillBubbleAt(POINT*) { return FALSE; }

WORD CViewerMessageObject::DeleteDependents(WORD mode)
{
    // The object must drop this viewer while the id is still set, because GetModelObject finds it
    // by that id. The id is cleared even when the lookup finds nothing.
    if (m_dwObjectId) {
        if (CMessageObject* object = GetModelObject())
            object->RemoveViewer(this);
        SetObject(nullptr);
    }
    CFigure::DeleteDependents(mode);
    return mode;
}

// Fills `*copy`, making it only when null. An object passed in must already be of this class or a
// derived one, since the cast below is unchecked. Without `withIdentity` the target keeps the
// object id it has, which CopyToView needs when the copy stands for a new object.
void CViewerMessageObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerMessageObject;
    CFigure::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CViewerMessageObject*>(*copy);
    target->m_nLineHeight = m_nLineHeight;
    target->m_nAlwaysShown = m_nAlwaysShown;
    if (m_pOptions)
        m_pOptions->CopyTo(target->m_pOptions);
    if (withIdentity)
        target->m_dwObjectId = m_dwObjectId;
}

void CViewerMessageObject::RefreshExternalLink()
{
    // A figure put back by an undo brings its object's link to another model back with it.
    if (CMessageObject* object = GetModelObject())
        object->RefreshExternalLink();
}

CFigure* CViewerMessageObject::CopyToView(CVuePartielle* target) { return CopyToView(target, nullptr, nullptr); }

// The target view makes the figure for the object, then this figure's look is cloned onto it.
// Returns null when there is no target, no object, or the view makes no figure.
CFigure* CViewerMessageObject::CopyToView(CVuePartielle* target, POINT* offset, CMessageObject* newObject)
{
    if (!target)
        return nullptr;
    CMessageObject* object = newObject ? newObject : GetModelObject();
    CFigure* copy = object ? target->AddFigure(object, FALSE) : nullptr;
    if (!copy)
        return nullptr;
    const LONG id = copy->GetId();
    // The target view may choose another class of figure for the object. Cloning into that would
    // break the cast in Clone, so such a figure keeps the look it was made with.
    if (copy->IsKindOf(GetRuntimeClass())) {
        CVRObject* clone = copy;
        Clone(&clone, 0, 0xFFFF, FALSE);
    }
    // Id and document are set again after the clone, so the copy belongs to the target view
    // whatever Clone wrote there.
    copy->SetId(id);
    copy->SetDocument(target->GetDocument());

    CFigure* iconCopy = nullptr;
    if (CFigure* icon = GetAttachedIcon()) {
        auto* freeIcon = new CIconeLibre;
        CVRObject* clone = freeIcon;
        icon->Clone(&clone, 0, 0xFFFF, FALSE);
        // Cleared before AddFigure, so that the icon does not enter the view under the id of the
        // original icon.
        freeIcon->SetId(0);
        freeIcon->SetDocument(target->GetDocument());
        iconCopy = target->AddFigure(freeIcon, FALSE);
        // Figure and icon refer to each other, so both directions are set.
        copy->SetAttachedIcon(iconCopy);
        freeIcon->SetOwner(copy);
    }

    const auto moveBy = [](CFigure* figure, LONG dx, LONG dy) {
        CRect r = figure->GetRect();
        r.OffsetRect(dx, dy);
        figure->SetRect(r.left, r.top, r.right, r.bottom);
        figure->Redraw();
    };
    // Three cases. A copy for a new object moves by the caller's offset, or not at all without
    // one. A second figure of the same object in its own sub-model moves by 10, so left 100, top
    // 50 becomes 110, 60 and does not hide the original. In another sub-model the copy is not
    // moved.
    if (newObject) {
        // A work station entering a view whose stations rectangle is not empty is placed by the
        // document; the caller's offset is then ignored.
        if (newObject->GetTypeCode() == CPosteTravail::kTypeCode && !target->GetStationsRect(copy).IsRectEmpty()) {
            if (CMessageDoc* document = target->GetDocument())
                document->PlaceStationAtRight(target, copy);
            copy->Redraw();
            return copy;
        }
        const LONG dx = offset ? offset->x : 0;
        const LONG dy = offset ? offset->y : 0;
        moveBy(copy, dx, dy);
        if (iconCopy)
            moveBy(iconCopy, dx, dy);
    } else if (target == GetSubModel()) {
        moveBy(copy, kCopyOffset, kCopyOffset);
        if (iconCopy)
            moveBy(iconCopy, kCopyOffset, kCopyOffset);
    }
    return copy;
}

UINT CViewerMessageObject::GetContextMenuId() const { return kObjectFigureMenu; }

void CViewerMessageObject::EditProperties(CWnd* parent, const POINT*)
{
    CPropertiesHost* window = GetPropertiesHost();
    if (!window)
        return;
    // A window already visible only receives the focus; its content is not refreshed here.
    if (!window->IsPropertiesWindowVisible()) {
        window->ShowPropertiesWindow();
        CDiagramState* state = DiagramStateOfWindow(parent);
        if (!state)
            state = GetSubModelView();
        // A figure no view shows cannot be selected: it shows itself.
        if (state)
            state->UpdatePropertiesWindow();
        else
            ShowInPropertiesWindow();
    }
    window->FocusPropertiesWindow();
}

void CViewerMessageObject::ShowInPropertiesWindow()
{
    CMessageObject* object = GetModelObject();
    // Called with page 0 and null arguments just for its result, taken as the number of pages.
    // With none, or without an object, the base class decides what to show.
    const int pages = object ? object->CreatePropertyPage(0, FALSE, nullptr, nullptr, nullptr, nullptr) : 0;
    if (pages >= 1) {
        if (CPropertiesHost* window = GetPropertiesHost())
            window->ShowFigureProperties(this);
        return;
    }
    CFigure::ShowInPropertiesWindow();
}

CMessageObject* CViewerMessageObject::GetModelObject() const
{
    if (!m_dwObjectId || !m_pDocument)
        return nullptr;
    return m_pDocument->FindById(static_cast<LONG>(m_dwObjectId));
}

CString CViewerMessageObject::GetBubbleText(CString& text) { return GetBubbleText(text, nullptr); }

// The text goes to the bubble host line by line; the returned string is empty on every path. Old
// lines are cleared first, so that FillBubbleAt can add its own and end the work by returning
// TRUE.
CString CViewerMessageObject::GetBubbleText(CString&, POINT* point)
{
    CBubbleHost* frame = GetBubbleHost();
    if (frame)
        frame->ClearBubbleLines();
    if (FillBubbleAt(point))
        return CString();
    if (const CMessageObject* object = GetModelObject(); object && frame) {
        frame->AddBubbleLine(object->GetDisplayName(CString(), TRUE));
        const CString label = object->GetLibelle();
        if (!label.IsEmpty())
            frame->AddBubbleLine(label);
    }
    if (frame)
        frame->ClearBubbleShown();
    return CString();
}

// Only the low 16 bits count: a value of 0x10000 reads as not shown.
BOOL CViewerMessageObject::IsDetailShown() const { return GetDisplayOption(kDetailOption, FALSE) & 0xFFFF; }
BOOL CViewerMessageObject::IsItemShown() const { return TRUE; }

// The first holder found answers alone. A figure in a sub-model therefore leaves the answer to it,
// and the document's options are not consulted here.
int CViewerMessageObject::GetDisplayOption(int index, BOOL raw) const
{
    if (m_pOptions)
        return m_pOptions->GetOption(index, raw);
    if (const CVuePartielle* subModel = GetSubModel())
        return subModel->GetDisplayOption(index, raw);
    const COptionsAffichage* options = m_pDocument ? m_pDocument->GetDisplayOptions() : nullptr;
    return (options ? *options : BuiltInOptions()).GetOption(index, raw);
}

// The first change gives the figure its own set, a copy of what applied until then. From there on
// it no longer follows the sub-model or document until DeleteOwnOptions. The value is cut to 16
// bits, so 65537 is stored as 1.
void CViewerMessageObject::SetDisplayOption(int index, int value)
{
    if (!m_pOptions)
        CreateOwnOptions();
    m_pOptions->SetOption(index, static_cast<WORD>(value));
}

void CViewerMessageObject::SetObject(CVRObject* object)
{
    // PrepareModify runs while the old id is still in place. The object's list of viewers is not
    // touched here, which is why DeleteDependents calls RemoveViewer itself.
    PrepareModify();
    m_dwObjectId = object ? static_cast<DWORD>(object->GetId()) : 0;
}

void CViewerMessageObject::CreateOwnOptions()
{
    delete m_pOptions;
    const WORD kind = m_pDocument ? m_pDocument->GetModelKind() : WORD(COptionsAffichage::kConceptual);
    m_pOptions = new COptionsAffichage(kind);
    // The figure starts from exactly what it showed so far.
    const CVuePartielle* subModel = GetSubModel();
    // A sub-model without options of its own gives null here, and the document's are copied
    // instead. With neither, the new set keeps what its constructor gave it for the model kind.
    const COptionsAffichage* source = subModel ? subModel->GetOwnDisplayOptions() : nullptr;
    if (!source && m_pDocument)
        source = m_pDocument->GetDisplayOptions();
    if (source)
        source->CopyTo(m_pOptions);
}

void CViewerMessageObject::DeleteOwnOptions()
{
    delete m_pOptions;
    // The null sends GetDisplayOption back to the sub-model or document, and keeps the destructor
    // from deleting the set twice.
    m_pOptions = nullptr;
}

// Walks the viewers of the object, not the figures of the sub-model: with three viewers, two of
// them in sub-model 4, code 4 gives 2. Without an object the start position is -1 and the result
// 0.
int CViewerMessageObject::CountFiguresInSubModel(SHORT code) const
{
    const CMessageObject* object = GetModelObject();
    int count = 0;
    for (int position = object ? object->GetFirstViewerPosition() : -1; position >= 0;)
        if (const CFigure* figure = object->GetNextViewer(position); figure && figure->GetSubModelId() == code)
            ++count;
    return count;
}

// --- CViewerMethodObject -------------------------------------------------------------------

void CViewerMethodObject::Serialize(CArchive& ar)
{
    CViewerMessageObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nMinWidth) << static_cast<WORD>(m_nMinHeight) << static_cast<WORD>(m_nNameLines)
           << static_cast<WORD>(m_nNameAlignment) << static_cast<WORD>(m_bKeepAspect);
        return;
    }
    // Five words in exactly the order written above; adding or moving one changes the file layout
    // for both directions.
    WORD words[5] = {};
    for (WORD& word : words)
        ar >> word;
    m_nMinWidth = words[0];
    m_nMinHeight = words[1];
    m_nNameLines = words[2];
    m_nNameAlignment = words[3];
    m_bKeepAspect = words[4];
}

void CViewerMethodObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Must come before the base call, which would otherwise make a plain CViewerMessageObject and
    // leave the cast below wrong.
    if (!*copy)
        *copy = new CViewerMethodObject;
    CViewerMessageObject::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CViewerMethodObject*>(*copy);
    target->m_nMinWidth = m_nMinWidth;
    target->m_nMinHeight = m_nMinHeight;
    target->m_nNameLines = m_nNameLines;
    target->m_nNameAlignment = m_nNameAlignment;
    target->m_bKeepAspect = m_bKeepAspect;
}

// Takes off the shadow at right and bottom, then the relief on all sides. A figure of 100 by 60 at
// 0, 0 with both gives left 5, top 5, right 90, bottom 50. Each step is skipped where the figure
// is too small for it, so the body is never turned inside out.
void CViewerMethodObject::GetBodyRect(CRect& rect) const
{
    rect = Normalized(m_rect);
    const CStyleSymbole* style = GetStyle();
    if (!style)
        return;
    if (style->m_bShadow && rect.Width() > kShadowOffset && rect.Height() > kShadowOffset) {
        rect.right -= kShadowOffset;
        rect.bottom -= kShadowOffset;
    }
    if (style->m_nRelief != 0) {
        if (rect.Width() > 2 * kReliefWidth) {
            rect.left += kReliefWidth;
            rect.right -= kReliefWidth;
        }
        if (rect.Height() > 2 * kReliefWidth) {
            rect.top += kReliefWidth;
            rect.bottom -= kReliefWidth;
        }
    }
}

// Corrects `dx` and `dy` in place. With a minimum width of 40 and a figure from 100 to 200,
// dragging the right edge by -80 would leave 20; `dx` becomes 100 + 40 - 200 = -60 and the edge
// stops at 140. Dragging the left edge by 80 gives 200 - 40 - 100 = 60, so it stops at 160.
void CViewerMethodObject::KeepMinimumSize(int handle, int x, int y, int& dx, int& dy) const
{
    const CRect r = GetHandleRect(handle, x + dx, y + dy);
    if (r.right - r.left < m_nMinWidth) {
        // The edge that moves stops at the minimum from the one that stays.
        if (r.left == m_rect.left)
            dx = r.left + m_nMinWidth - x;
        else
            dx = r.right - m_nMinWidth - x;
    }
    if (r.bottom - r.top < m_nMinHeight) {
        if (r.top == m_rect.top)
            dy = r.top + m_nMinHeight - y;
        else
            dy = r.bottom - m_nMinHeight - y;
    }
}

CRect CViewerMethodObject::DrawHandleRect(CDC* pDC, int handle, int x, int y, int dx, int dy)
{
    KeepMinimumSize(handle, x, y, dx, dy);
    const CRect rect = GetHandleRect(handle, x + dx, y + dy);
    DrawShape(pDC, &rect);
    return rect;
}

// A move keeps the size, so no minimum is checked here.
void CViewerMethodObject::DrawDragFeedback(CDC* pDC, int dx, int dy)
{
    CRect rect = m_rect;
    rect.OffsetRect(dx, dy);
    DrawShape(pDC, &rect);
}

void CViewerMethodObject::MoveHandleTo(int handle, int x, int y, int dx, int dy, CDiagramState* state)
{
    // The same limit as in DrawHandleRect, so the figure ends up where the last outline stood.
    KeepMinimumSize(handle, x, y, dx, dy);
    CViewerMessageObject::MoveHandleTo(handle, x, y, dx, dy, state);
}

void CViewerMethodObject::MoveTo(const CRect& rect, CDiagramState* state)
{
    // A rectangle that is too small grows to the right and downwards, its top left corner staying:
    // left 10, right 40 with a minimum of 50 gives right 60.
    CRect r = rect;
    if (r.right - r.left < m_nMinWidth)
        r.right = r.left + m_nMinWidth;
    if (r.bottom - r.top < m_nMinHeight)
        r.bottom = r.top + m_nMinHeight;
    CViewerMessageObject::MoveTo(r, state);
    // Comes after the base move, so the links are updated against the new position.
    UpdateLinks();
}

void CViewerMethodObject::SetNameLines(int lines)
{
    ModifyField(m_nNameLines, lines);
}

void CViewerMethodObject::SetNameAlignment(int alignment)
{
    ModifyField(m_nNameAlignment, alignment);
}

void CViewerMethodObject::SetKeepAspect(BOOL keep)
{
    ModifyField(m_bKeepAspect, keep);
}

// The plain outline that both kinds of dragging draw, with the pen and brush selected in the
// device context.
BOOL CViewerMethodObject::DrawShape(CDC* pDC, const RECT* rect)
{
    pDC->Rectangle(rect);
    return TRUE;
}

void CViewerMethodObject::EnsureMinimumSize()
{
    const CRect r = Normalized(m_rect);
    // One side too small resets both: 200 by 30 becomes 55 by 45, while exactly 55 by 45 is kept.
    // The normalized corner also serves a figure drawn from right to left.
    if (r.Width() > kCreatedWidth - 1 && r.Height() > kCreatedHeight - 1)
        SetRect(r.left, r.top, r.right, r.bottom);
    else
        SetRect(r.left, r.top, r.left + kCreatedWidth, r.top + kCreatedHeight);
}

// Sets the limits only; a figure already smaller keeps its size until a handle is dragged or
// MoveTo is called.
void CViewerMethodObject::SetMinimumSize(int width, int height)
{
    PrepareModify();
    m_nMinWidth = width;
    m_nMinHeight = height;
}
