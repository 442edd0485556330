/*
 * Sizes, paints, edits and stores three related boxes: the message and, derived from it, the
 * return and the state. Their text is not kept in the figure: it is gathered from the model object
 * when the box is fitted and again when it is drawn. Fitting leaves m_nLineHeight, and for a state
 * m_nSeparator, which drawing then relies on, so a box has to be fitted before it is painted.
 * Invalidate keeps that order and then passes the change on to the link figures held in the
 * outgoing and incoming lists. Choices that rename a model object also inform the document and
 * refresh the object's figures.
 */
#include "diagram/viewers/ViewerMessage.h"

#include "diagram/BubbleHost.h"
#include "diagram/ModelViewsHost.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/figures/FigureDrawing.h"
#include "diagram/DiagramState.h"
#include "diagram/viewers/DetailSubModelChoice.h"
#include "diagram/viewers/LegFigureIds.h"
#include "diagram/viewers/SymbolDrawing.h"
#include "document/ModelAccess.h"
#include "document/ProjectMembership.h"
#include "foundation/DetailSubModelHost.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/conceptual/ProcessingDialogHost.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Message.h"
#include "platform/core/Archive.h"
#include "platform/core/FileVersion.h"
#include "platform/core/MenuIds.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ScreenDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

IMPLEMENT_SERIAL(CViewerMessage, CViewerMethodObject, 0)
IMPLEMENT_SERIAL(CViewerRenvoi, CViewerMessage, 0)
IMPLEMENT_SERIAL(CViewerEtatObject, CViewerMessage, 0)

namespace {

constexpr UINT kMessageMenu = kMenuMessage;
constexpr UINT kReturnMenu = kMenuReturn;
constexpr UINT kStateMenu = kMenuState;
constexpr int kMessageStyle = 39;
constexpr int kStateStyle = 56;
constexpr int kReturnStyle = 57;
constexpr int kShowNamesOption = 1;
constexpr int kMessageDetailOption = 37;
constexpr int kStateDetailOption = 40;
// The reference corner, and what a reference adds to the first line's width.
constexpr int kMarkerWidth = 12;
constexpr int kMarkerHeight = 10;
constexpr int kReferenceWidth = 30;
constexpr int kTextInset = 3;
// Texts of the state's bubble.
constexpr int kDllStateType = 11011;

// What the style adds around the body: a shadow takes room on the right and bottom, a relief on
// all four sides.
struct StyleMargins {
    BOOL shadow = FALSE;
    BOOL relief = FALSE;
};

StyleMargins MarginsOf(const CStyleSymbole* style)
{
    // A null style yields no margins, so callers can pass GetStyle() unchecked.
    return {style && style->m_bShadow, style && style->m_nRelief != 0};
}

CSize MeasureFlags(CDC& dc, const CString& text, UINT flags, CRect rect)
{
    // DT_CALCRECT only resizes the rectangle and paints nothing; DT_NOPREFIX keeps an ampersand in
    // a name as a character. The rectangle is a by-value copy, so the caller's stays unchanged.
    dc.DrawText(text, &rect, DT_CALCRECT | DT_NOPREFIX | flags);
    return CSize(rect.Width(), rect.Height());
}

} // namespace

// --- CViewerMessage --------------------------------------------------------------------------

CViewerMessage::CViewerMessage() { m_nNameAlignment = 1; }

// The order is the file format: base part, three words, outgoing list, incoming list. Both
// branches must keep it, or everything read afterwards is shifted.
void CViewerMessage::Serialize(CArchive& ar)
{
    CViewerMethodObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nReservedA) << static_cast<WORD>(m_bShowLabel) << static_cast<WORD>(m_nReservedB);
    } else {
        // The values are stored as 16-bit words and must be read as such; reading straight into
        // the fields could take a different number of bytes.
        WORD words[3] = {};
        for (WORD& word : words)
            ar >> word;
        m_nReservedA = words[0];
        m_bShowLabel = words[1];
        m_nReservedB = words[2];
    }
    legfigures::Serialize(ar, m_outgoing);
    legfigures::Serialize(ar, m_incoming);
}

void CViewerMessage::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerMessage;
    CViewerMethodObject::Clone(copy, a, b, withIdentity);
    auto* target = DYNAMIC_DOWNCAST(CViewerMessage, *copy);
    if (!target)
        return;
    target->m_nReservedA = m_nReservedA;
    target->m_bShowLabel = m_bShowLabel;
    target->m_nReservedB = m_nReservedB;
    // The lists hold ids of link figures that end on this figure. A copy without identity does not
    // take them over, so it lays no claim to the original's links.
    if (withIdentity) {
        target->m_outgoing.Copy(m_outgoing);
        target->m_incoming.Copy(m_incoming);
    }
}

WORD CViewerMessage::DeleteDependents(WORD mode)
{
    // Each deleted link figure removes its own id; what is left named no figure.
    DeleteFigures(m_pDocument, m_outgoing);
    m_outgoing.RemoveAll();
    DeleteFigures(m_pDocument, m_incoming);
    m_incoming.RemoveAll();
    return CViewerMethodObject::DeleteDependents(mode);
}

void CViewerMessage::UpdateLinks()
{
    if (!m_pDocument || !modeldoc::IsLinkUpdateOn(m_pDocument))
        return;
    InvalidateFigures(m_pDocument, m_outgoing);
    InvalidateFigures(m_pDocument, m_incoming);
}

int CViewerMessage::AddLinkFigure(CFigure* link, int end)
{
    if (!link)
        return -1;
    PrepareModify();
    // End 1 means outgoing and any other value incoming. AddLinkFigure and RemoveLinkFigure must
    // get the same end for a link, otherwise the removal looks in the wrong list.
    return legfigures::Append(*this, end == 1 ? m_outgoing : m_incoming, link);
}

int CViewerMessage::RemoveLinkFigure(CFigure* link, int end)
{
    if (!link)
        return -1;
    PrepareModify();
    return legfigures::Remove(*this, end == 1 ? m_outgoing : m_incoming, link);
}

UINT CViewerMessage::GetContextMenuId() const { return kMessageMenu; }

int CViewerMessage::ApplyDefaultStyle()
{
    SetStyleIndex(kMessageStyle);
    return kMessageStyle;
}

// Only the low 16 bits count: an option value of 0x10000 reads as not shown.
BOOL CViewerMessage::IsDetailShown() const { return GetDisplayOption(kMessageDetailOption, FALSE) & 0xFFFF; }

void CViewerMessage::SetShowLabel(BOOL show) { ModifyField(m_bShowLabel, show); }

// Both words land in the reserved fields, which are stored and cloned with the figure but play no
// part in its size or drawing here.
void CViewerMessage::TakeLegacyWords(WORD wordA, WORD wordB)
{
    PrepareModify();
    m_nReservedA = wordA;
    m_nReservedB = wordB;
}

BOOL CViewerMessage::DrawShape(CDC* pDC, const RECT* rect)
{
    if (!pDC || !rect)
        return FALSE;
    symbols::DrawRoundRect(pDC, CRect(*rect));
    return TRUE;
}

BOOL CViewerMessage::HasReferenceObject() const
{
    const auto* message = DYNAMIC_DOWNCAST(CMessage, GetModelObject());
    CString path;
    CString name;
    // The two strings only receive the call's results; just its success matters here.
    return message && message->GetReferenceObject(path, name);
}

void CViewerMessage::GetDisplayedLines(CStringList& lines) const
{
    lines.RemoveAll();
    const CMessageObject* object = GetModelObject();
    if (!object)
        return;
    // The later choice wins: name, then alias, then label. With name "ORD", alias "Order" and
    // label "Customer order", the box shows "Order" while the names option is off, "ORD" when it
    // is on, and "Customer order" whenever m_bShowLabel is set. An empty alias or label is passed
    // over.
    CString text = object->GetName();
    const CString alias = object->GetAlias();
    if (GetDisplayOption(kShowNamesOption, FALSE) == 0 && !alias.IsEmpty())
        text = alias;
    const CString label = object->GetLibelle();
    if (m_bShowLabel && !label.IsEmpty())
        text = label;
    // The split works on a local count, so the number of lines asked for stays as set.
    int count = m_nNameLines;
    SplitTextBalanced(text, lines, count);
}

// --- Size ------------------------------------------------------------------------------------

void CViewerMessage::ApplyFittedSize(const CRect& current, LONG right, LONG bottom)
{
    PrepareModify();
    // The fitted size always becomes the minimum, even when the box itself stays larger. With left
    // 100, current right 220 and fitted right 180, the minimum width is 80; the box shrinks to
    // 180, or stays at 220 when m_bKeepAspect is set.
    SetMinimumSize(right - current.left, bottom - current.top);
    if (m_bKeepAspect) {
        right = std::max(right, current.right);
        bottom = std::max(bottom, current.bottom);
    }
    SetRect(current.left, current.top, right, bottom);
}

// Computes the box around the given lines, keeping its top left corner. Lines of 80 x 15 and 95 x
// 15 with firstLineExtra 30 and extraWidth 14 give a width of max(110, 95) + 14 = 124 and a height
// of 30 + 6 = 36, before shadow and relief. An empty list leaves only the extras and a line height
// of 0.
void CViewerMessage::FitToLines(const CStringList& lines, int firstLineExtra, int extraWidth)
{
    const CRect r = NormalizedRect(m_rect);
    const StyleMargins margins = MarginsOf(GetStyle());
    // The relief is added here for the left and top sides and again further down for the right and
    // bottom ones, so it counts twice in each direction.
    const LONG left = r.left + (margins.relief ? symbols::kRelief : 0);
    const LONG top = r.top + (margins.relief ? symbols::kRelief : 0);
    int lineHeight = 0;
    LONG width = 0;
    LONG height = 0;
    BOOL first = TRUE;
    for (POSITION pos = lines.GetHeadPosition(); pos; first = FALSE) {
        const CSize line = symbols::MeasureLine(*this, lines.GetNext(pos));
        lineHeight = std::max<int>(lineHeight, line.cy);
        height += line.cy;
        width = std::max<LONG>(width, line.cx + (first ? firstLineExtra : 0));
    }
    LONG right = left + width + extraWidth;
    // The 6 makes up for kTextInset, which drawing takes off at the top and at the bottom.
    LONG bottom = top + height + 6;
    if (margins.shadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    if (margins.relief) {
        right += symbols::kRelief;
        bottom += symbols::kRelief;
    }
    // ApplyFittedSize makes this call too, but m_nLineHeight changes before it gets there.
    PrepareModify();
    m_nLineHeight = lineHeight;
    ApplyFittedSize(r, right, bottom);
}

void CViewerMessage::FitToContents()
{
    CStringList lines;
    GetDisplayedLines(lines);
    // The reference corner sits beside the first line, so only that line is given the extra width.
    FitToLines(lines, HasReferenceObject() ? kReferenceWidth : 0, 14);
}

void CViewerMessage::Invalidate()
{
    // During a redraw collection the fit is skipped along with the painting, so the rectangle and
    // line height keep their former values until a later call.
    if (m_pDocument && modeldoc::IsRedrawCollection(m_pDocument))
        return;
    // Fitting comes first so that the redraw and the links meet the new rectangle.
    FitToContents();
    Redraw();
    UpdateLinks();
}

// --- Drawing ---------------------------------------------------------------------------------

CRect CViewerMessage::DrawBody(CDC* pDC, BOOL monochrome, const std::function<void(CDC*, const CRect&)>& engrave)
{
    // Needs a style: it is dereferenced at once, so callers test it beforehand. The rectangle
    // returned is the body left after shadow and relief, and text and marker are placed by it
    // rather than by m_rect.
    const CStyleSymbole* style = GetStyle();
    CRect r = symbols::DrawShadow(pDC, *style, NormalizedRect(m_rect), monochrome, symbols::DrawRoundRect);
    // The engrave callback is used on a relief only; a plain body never calls it.
    if (style->m_nRelief != 0)
        return symbols::DrawRelief(pDC, *style, r, symbols::Outline::RoundRect, TRUE, engrave);
    symbols::DrawPlainBody(pDC, *style, r, monochrome, symbols::DrawRoundRect);
    return r;
}

void CViewerMessage::DrawLines(CDC* pDC, const CStringList& lines, CRect q) const
{
    // The x passed is the middle of q, so the caller must have set TA_CENTER. Moving q.top after
    // each line also moves the clipping rectangle: with a top of 20 and a line height of 15 the
    // lines start at 20, 35 and 50, and whatever passes q.bottom is cut off.
    for (POSITION pos = lines.GetHeadPosition(); pos; q.top += m_nLineHeight)
        pDC->ExtTextOut(q.left + (q.right - q.left) / 2, q.top, ETO_CLIPPED, &q, lines.GetNext(pos));
}

void CViewerMessage::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    CStyleTables* tables = GetStyleTables();
    const CRect r = DrawBody(pDC, monochrome);

    if (HasReferenceObject() && tables) {
        CRgn corner;
        CreateDeviceRectRgn(pDC, corner, CRect(r.right - kMarkerWidth, r.top, r.right, r.top + kMarkerHeight));
        CRgn outline;
        CreateDeviceRoundRectRgn(pDC, outline, r, CSize(symbols::kRoundCorner, symbols::kRoundCorner));
        // Intersecting with the rounded outline keeps the square marker from sticking out of the
        // round corner. For a body with right 200 and top 50 the marker covers 188 to 200 across
        // and 50 to 60 down, less the rounding.
        corner.CombineRgn(&corner, &outline, RGN_AND);
        // A flat style has relief number 0 and borrows the brush of set 1.
        if (CBrush* dark = tables->GetSetBrush3(style->m_nRelief != 0 ? style->m_nRelief : 1))
            pDC->FillRgn(&corner, dark);
    }

    CStringList lines;
    GetDisplayedLines(lines);
    CRect q = r;
    q.DeflateRect(kTextInset, kTextInset);
    // Centred or bottom-aligned on the lines there are: a name with fewer
    // words than lines asked for stays inside the figure.
    const int textHeight = m_nLineHeight * static_cast<int>(lines.GetCount());
    // For q from 53 to 97 and two lines of 15, centring starts the text at 53 + (44 - 30) / 2 = 60
    // and bottom alignment at 67. Any other alignment value leaves it at the top.
    if (m_nNameAlignment == 1)
        q.top += (q.bottom - textHeight - q.top) / 2;
    else if (m_nNameAlignment == 2)
        q.top = q.bottom - textHeight;
    const int saved = pDC->SaveDC();
    if (tables) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER);
    DrawLines(pDC, lines, q);
    pDC->RestoreDC(saved);
}

// --- Editing ---------------------------------------------------------------------------------

void CViewerMessage::EditProperties(CWnd* view, const POINT* point)
{
    // Only a click on the reference corner leads to the external view. A call without a point, an
    // object without a reference and a click elsewhere all go to the base class.
    auto* message = DYNAMIC_DOWNCAST(CMessage, GetModelObject());
    CString path;
    CString name;
    if (!point || !message || !message->GetReferenceObject(path, name)) {
        CViewerMethodObject::EditProperties(view, point);
        return;
    }
    const StyleMargins margins = MarginsOf(GetStyle());
    const int e = margins.relief ? symbols::kRelief : 0;
    const int s = margins.shadow ? symbols::kShadow : 0;
    const CRect r = NormalizedRect(m_rect);
    // The corner is found again from m_rect, so shadow and relief have to be taken off here.
    // Without them, a box from (100, 50) to (220, 110) gives 208 to 218 across and 50 to 60 down;
    // PtInRect leaves out the right and bottom edges.
    const CRect marker(r.right - s - e - kMarkerWidth, r.top + e, r.right - s - e - 2, r.top + 2 * e + kMarkerHeight);
    if (!marker.PtInRect(*point)) {
        CViewerMethodObject::EditProperties(view, point);
        return;
    }
    // With a path or name missing, the click on the corner does nothing; it does not fall back to
    // the base editor.
    if (path.IsEmpty() || name.IsEmpty())
        return;
    CDiagramState* found = nullptr;
    CMessageObject* externalView = CMessage::OpenModelAndFind(name, path, &found, FALSE);
    if (!externalView || !m_pDocument)
        return;
    // No return follows this call, so the block is always closed below.
    modeldoc::BeginUndo(m_pDocument, kUndoExternalViews);
    if (CConceptualDialogHost* host = GetConceptualDialogHost())
        host->EditExternalViewContent(view, found, externalView);
    modeldoc::EndUndo(m_pDocument, kUndoExternalViews);
}

void CViewerMessage::OpenEditor(CWnd* parent, int)
{
    CMessageObject* object = GetModelObject();
    CConceptualDialogHost* host = GetConceptualDialogHost();
    // Anything but IDOK ends here without a refresh.
    if (!object || !host || host->AssociateExternalView(parent, object) != IDOK)
        return;
    // The association changes what the message shows wherever it stands.
    RefreshObjectInAllViews(object->GetTypeCode(), object->GetName());
}

// --- CViewerRenvoi ---------------------------------------------------------------------------

void CViewerRenvoi::Serialize(CArchive& ar)
{
    CViewerMessage::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_bShowModelName) << static_cast<WORD>(m_bShowSubModelName);
        return;
    }
    WORD model = 0;
    WORD subModel = 0;
    ar >> model >> subModel;
    m_bShowModelName = model;
    m_bShowSubModelName = subModel;
}

void CViewerRenvoi::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // Creating the return here matters: CViewerMessage::Clone would make a plain message if it
    // were handed an empty pointer.
    if (!*copy)
        *copy = new CViewerRenvoi;
    CViewerMessage::Clone(copy, a, b, withIdentity);
    if (auto* target = DYNAMIC_DOWNCAST(CViewerRenvoi, *copy)) {
        target->m_bShowModelName = m_bShowModelName;
        target->m_bShowSubModelName = m_bShowSubModelName;
    }
}

UINT CViewerRenvoi::GetContextMenuId() const { return kReturnMenu; }

int CViewerRenvoi::ApplyDefaultStyle()
{
    SetStyleIndex(kReturnStyle);
    return kReturnStyle;
}

void CViewerRenvoi::SetShowModelName(BOOL show) { ModifyField(m_bShowModelName, show); }

void CViewerRenvoi::SetShowSubModelName(BOOL show) { ModifyField(m_bShowSubModelName, show); }

void CViewerRenvoi::GetDisplayedLines(CStringList& lines) const
{
    lines.RemoveAll();
    const CMessageObject* object = GetModelObject();
    if (!object)
        return;
    const CString modelPart = object->GetLinkedObjectName();
    CString text;
    // For a linked model name "Billing" and a linked object name "Sales", both flags give "Billing
    // (Sales)", the sub-model flag alone "Billing", and no flag "Sales".
    if (m_bShowSubModelName || m_bShowModelName) {
        if (m_bShowSubModelName)
            text = object->GetLinkedModelName();
        if (m_bShowModelName)
            text += " (" + modelPart + ")";
    } else {
        text = modelPart;
    }
    int count = m_nNameLines;
    SplitTextBalanced(text, lines, count);
}

void CViewerRenvoi::FitToContents()
{
    CStringList lines;
    GetDisplayedLines(lines);
    // A return draws no reference corner, hence no addition to the first line; its fixed extra
    // width is 20 where a message has 14.
    FitToLines(lines, 0, 20);
}

void CViewerRenvoi::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    if (!pDC || !style)
        return;
    const CRect r = DrawBody(pDC, monochrome);
    CStringList lines;
    GetDisplayedLines(lines);
    const int saved = pDC->SaveDC();
    if (CStyleTables* tables = GetStyleTables()) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER);
    CRect q = r;
    q.DeflateRect(kTextInset, kTextInset);
    // The lines start at the top inset: m_nNameAlignment is not consulted here, unlike in the
    // message's Draw.
    DrawLines(pDC, lines, q);
    pDC->RestoreDC(saved);
}

void CViewerRenvoi::EditProperties(CWnd*, const POINT*)
{
    // The clicked point plays no part: a return leads to its linked sub-model wherever it is hit.
    GetDetailSubModelHost().OpenDetailSubModel(GetModelObject());
}

void CViewerRenvoi::Define(CDiagramState* state)
{
    if (!m_pDocument)
        return;
    // A block is opened, and later closed, only when none is being recorded, so the definition
    // joins a block the caller may have begun.
    const BOOL ownBlock = !modeldoc::IsRecordingUndo(m_pDocument);
    if (ownBlock)
        modeldoc::BeginUndo(m_pDocument, kUndoProperties);
    CString path, name;
    WORD code = 0;
    // Reads the present link first; of the three results only the name goes on to the prompt.
    GetDetailSubModelHost().GetDetailSubModel(GetModelObject(), path, code, name);
    const SubModelSelectionResult chosen =
        AskSubModel(GetModelObject(), state, 0, 0, kDllReturnPrompt, FALSE, FALSE, name);
    // A code of 0 counts as no choice, even when the dialog reports success.
    if (chosen.ok && chosen.code != 0)
        ApplyDefinition(chosen.path, chosen.code, chosen.typedName);
    if (ownBlock)
        modeldoc::EndUndo(m_pDocument, kUndoProperties);
}

BOOL CViewerRenvoi::ApplyDefinition(const CString& model, WORD subModelCode, const CString& subModel)
{
    auto* target = DYNAMIC_DOWNCAST(CRenvoi, GetModelObject());
    if (!target || !m_pDocument)
        return FALSE;
    // The object's name is made of both parts: model "Sales" and sub-model "Billing" give "Sales :
    // Billing". Finding a return of that name refuses the definition before anything is changed.
    const CString name = model + " : " + subModel;
    if (modeldoc::FindObject(m_pDocument, CRenvoi::kTypeCode, name))
        return FALSE;
    target->SetSubModelCode(subModelCode);
    // Kept for RenameObject, which needs the name that SetName is about to replace.
    const CString oldName = target->GetName();
    target->SetName(name);
    modeldoc::RenameObject(m_pDocument, target, oldName);
    // Resolved only now, when both the sub-model code and the name describe the new target.
    target->ResolveExternalLink();
    if (CDiagramState* state = GetFirstDiagramState(modeldoc::AsDocument(m_pDocument)))
        state->RefreshObjectFigures(target);
    else
        Invalidate();
    return TRUE;
}

// --- CViewerEtatObject -----------------------------------------------------------------------

void CViewerEtatObject::Serialize(CArchive& ar)
{
    CViewerMessage::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_nSeparator) << static_cast<WORD>(m_bShowType);
        return;
    }
    WORD separator = 0;
    ar >> separator;
    m_nSeparator = separator;
    // Earlier files hold no such word. Reading one anyway would swallow the start of the data that
    // follows, so m_bShowType simply keeps its value.
    if (ar.GetFileVersion() >= kFirstVersionWithStateShowType) {
        WORD showType = 0;
        ar >> showType;
        m_bShowType = showType;
    }
}

void CViewerEtatObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    if (!*copy)
        *copy = new CViewerEtatObject;
    CViewerMessage::Clone(copy, a, b, withIdentity);
    if (auto* target = DYNAMIC_DOWNCAST(CViewerEtatObject, *copy)) {
        target->m_nSeparator = m_nSeparator;
        target->m_bShowType = m_bShowType;
    }
}

UINT CViewerEtatObject::GetContextMenuId() const { return kStateMenu; }

int CViewerEtatObject::ApplyDefaultStyle()
{
    SetStyleIndex(kStateStyle);
    return kStateStyle;
}

BOOL CViewerEtatObject::IsDetailShown() const { return GetDisplayOption(kStateDetailOption, FALSE) & 0xFFFF; }

void CViewerEtatObject::SetShowType(BOOL show) { ModifyField(m_bShowType, show); }

// Gives one line, or two with the state type. Measuring and drawing both take their header from
// here, so the space reserved matches what is painted.
void CViewerEtatObject::GetHeaderLines(CStringList& lines) const
{
    lines.RemoveAll();
    const auto* state = DYNAMIC_DOWNCAST(CEtatObject, GetModelObject());
    if (!state)
        return;
    lines.AddTail(state->GetObjectName());
    if (m_bShowType)
        lines.AddTail(state->GetStateTypeName());
}

// For a state m_bShowLabel selects the description instead of the state name. FitToContents and
// Draw both ask here and so settle on the same text; an empty description falls back to the state
// name.
BOOL CViewerEtatObject::ShowsDescription() const
{
    const auto* state = DYNAMIC_DOWNCAST(CEtatObject, GetModelObject());
    return m_bShowLabel && state && !state->GetDescription().IsEmpty();
}

// Besides filling the rectangle, this sets m_nLineHeight, which DrawLines steps by. The caller
// announces the modification beforehand, as FitToContents does.
void CViewerEtatObject::MeasureHeader(CDC* pDC, RECT* out)
{
    CStringList lines;
    GetHeaderLines(lines);
    const CStyleSymbole* style = GetStyle();
    const int saved = pDC->SaveDC();
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectFont(pDC, style->m_nFont);
    m_nLineHeight = 0;
    LONG width = 0;
    LONG height = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
        // The 10 x 10 start rectangle does not limit the result, since DT_CALCRECT fits it to the
        // single line.
        const CSize line = MeasureFlags(*pDC, lines.GetNext(pos), DT_SINGLELINE | DT_CENTER, CRect(0, 0, 10, 10));
        m_nLineHeight = std::max<int>(m_nLineHeight, line.cy);
        width = std::max<LONG>(width, line.cx);
        height += line.cy;
    }
    pDC->RestoreDC(saved);
    *out = CRect(0, 0, width + 4, height);
}

// Stacks header, separator and body text. A header of two 15-high lines, 80 wide, measures 84 x
// 30, so w is 94, h is 30, the separator lies at 35 and the body starts at 37. With a state name
// of 60 x 15 the box becomes 10 + max(64, 94) = 104 wide and 30 + 7 + 15 + 3 = 55 high, before
// shadow and relief.
void CViewerEtatObject::FitToContents()
{
    const auto* state = DYNAMIC_DOWNCAST(CEtatObject, GetModelObject());
    const CRect r = NormalizedRect(m_rect);
    const StyleMargins margins = MarginsOf(GetStyle());
    const LONG left = r.left + (margins.relief ? symbols::kRelief : 0);
    const LONG top = r.top + (margins.relief ? symbols::kRelief : 0);

    CScreenDC dc;
    // Comes before MeasureHeader because that already changes m_nLineHeight.
    PrepareModify();
    CRect header;
    MeasureHeader(&dc, &header);
    const LONG w = header.right + 10;
    const LONG h = header.bottom;
    // An offset from the top of the body and not a coordinate, so it stays valid when the figure
    // is moved; Draw adds the body's top to it.
    m_nSeparator = h + 5;

    const CStyleSymbole* style = GetStyle();
    const int saved = dc.SaveDC();
    // MeasureHeader restored the device state on leaving, so the font has to be selected again for
    // the body text.
    if (CStyleTables* tables = GetStyleTables(); tables && style)
        tables->SelectFont(&dc, style->m_nFont);
    const CRect start(left + 5, top + h + 7, left + 5 + w, top + h + 7 + h);
    CSize body;
    // The description is measured without word wrapping, at the width of its longest line.
    // ShowsDescription is true only with a state object, which is why the null test stands in the
    // other branch alone.
    if (ShowsDescription())
        body = MeasureFlags(dc, state->GetDescription(), 0, start);
    else
        body = MeasureFlags(dc, state ? state->GetStateName() : CString(), DT_SINGLELINE, start);
    dc.RestoreDC(saved);
    body.cx += 4;

    LONG right = left + 10 + std::max<LONG>(body.cx, w);
    LONG bottom = top + h + 7 + body.cy + 3;
    if (margins.shadow) {
        right += symbols::kShadow;
        bottom += symbols::kShadow;
    }
    if (margins.relief) {
        right += symbols::kRelief;
        bottom += symbols::kRelief;
    }
    ApplyFittedSize(r, right, bottom);
}

void CViewerEtatObject::Draw(CDC* pDC, BOOL monochrome)
{
    const CStyleSymbole* style = GetStyle();
    const auto* state = DYNAMIC_DOWNCAST(CEtatObject, GetModelObject());
    // A state without a name is not painted at all, not even its box.
    if (!pDC || !style || !state || state->GetName().IsEmpty())
        return;
    CStyleTables* tables = GetStyleTables();
    // Copied into locals so that the callback below can capture plain values.
    const int separator = m_nSeparator;
    const int set = style->m_nRelief;
    // On a relief the separator is engraved in the outer face: dark, then light one unit lower.
    const auto engrave = [tables, separator, set](CDC* dc, const CRect& o) {
        if (!tables)
            return;
        tables->SelectSetPen3(dc, set);
        dc->MoveTo(o.left, o.top + separator);
        dc->LineTo(o.right, o.top + separator);
        tables->SelectSetPen1(dc, set);
        dc->MoveTo(o.left, o.top + separator + 1);
        dc->LineTo(o.right, o.top + separator + 1);
    };
    const CRect r = DrawBody(pDC, monochrome, engrave);

    const int saved = pDC->SaveDC();
    // A separator that falls outside the body is left out, for instance an offset of 35 in a body
    // 30 high.
    if (r.top + separator < r.bottom) {
        if (tables)
            tables->SelectPen(pDC, style->m_nPen, monochrome);
        pDC->MoveTo(r.left, r.top + separator);
        pDC->LineTo(r.right, r.top + separator);
    }
    if (tables) {
        tables->SelectFont(pDC, style->m_nFont);
        tables->SelectTextColor(pDC, style->m_crText, monochrome);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextAlign(TA_CENTER);
    CRect q = r;
    q.DeflateRect(kTextInset, kTextInset);
    CStringList header;
    GetHeaderLines(header);
    DrawLines(pDC, header, q);

    if (ShowsDescription()) {
        // DrawText expects left alignment; with the centring set for the header, the text would be
        // shifted out of its rectangle.
        pDC->SetTextAlign(TA_LEFT);
        CRect text = q;
        // Two units below the separator, which is the h + 7 that FitToContents reserved, as the
        // separator is at h + 5.
        text.top = r.top + separator + 2;
        pDC->DrawText(state->GetDescription(), &text, DT_WORDBREAK | DT_NOPREFIX);
    } else {
        // Still relies on the TA_CENTER set above, hence the middle of q as x.
        pDC->ExtTextOut(q.left + (q.right - q.left) / 2, r.top + separator + 2, ETO_CLIPPED, &q,
                        state->GetStateName());
    }
    pDC->RestoreDC(saved);
}

// The text reaches the bubble as lines added to the host; the returned string is empty on every
// path.
CString CViewerEtatObject::GetBubbleText(CString&)
{
    CBubbleHost* frame = GetBubbleHost();
    if (!frame)
        return CString();
    // Cleared before the object is tested, so a figure without a state does not show the lines of
    // the previous bubble.
    frame->ClearBubbleLines();
    frame->ClearBubbleShown();
    const auto* state = DYNAMIC_DOWNCAST(CEtatObject, GetModelObject());
    if (!state)
        return CString();
    const CString separator = AfxLoadString(kIdsSeparator);
    frame->AddBubbleLine(AfxLoadString(kIdsState) + separator + state->GetStateName());
    if (!state->GetDescription().IsEmpty())
        frame->AddBubbleLine("        " + state->GetDescription());
    frame->AddBubbleLine(GetDLLText(kDllStateType) + " : " + state->GetStateTypeName());
    UINT kind = 0;
    // Object types other than these three leave kind at 0, and the bubble then has no line for the
    // object.
    switch (state->GetObjectType()) {
    case 1: kind = kIdsEntity; break;
    case 2: kind = kIdsRelation; break;
    case 5: kind = kIdsTable; break;
    default: break;
    }
    if (kind)
        frame->AddBubbleLine(AfxLoadString(kind) + " : " + state->GetObjectName());
    return CString();
}

void CViewerEtatObject::ApplyChoice(const CString& object, const CString& stateType, const CString& state,
                                    short objectKind, BOOL showType, const CString& description,
                                    BOOL showDescription)
{
    auto* target = DYNAMIC_DOWNCAST(CEtatObject, GetModelObject());
    if (!target)
        return;
    const CString oldName = target->GetName();
    // The name joins the three parts with dots: "Order", "Status" and "Paid" become
    // "Order.Status.Paid". The old name is read first because the document is told of the change
    // from one to the other.
    target->SetName(object + "." + stateType + "." + state);
    if (m_pDocument)
        modeldoc::RenameObject(m_pDocument, target, oldName);
    target->SetObjectType(objectKind);
    SetShowType(showType);
    target->SetDescription(description);
    SetShowLabel(showDescription);
    // Inside this if, state is the diagram view and hides the string parameter of the same name.
    // The refresh comes last so that the figures are fitted to the new name, flags and
    // description.
    if (CDiagramState* state = GetFirstDiagramState(modeldoc::AsDocument(m_pDocument)))
        state->RefreshObjectFigures(target);
    else
        Invalidate();
}

void CViewerEtatObject::EditProperties(CWnd* view, const POINT*)
{
    auto* state = DYNAMIC_DOWNCAST(CEtatObject, GetModelObject());
    CProcessingDialogHost* host = GetProcessingDialogHost();
    if (!state || !host)
        return;
    CProcessingDialogHost::StateChoice choice;
    // The dialog starts from the present values and writes its answers into the same structure, so
    // a field left alone is applied again unchanged.
    choice.object = state->GetObjectName();
    choice.stateType = state->GetStateTypeName();
    choice.state = state->GetStateName();
    choice.description = state->GetDescription();
    choice.objectKind = state->GetObjectType();
    choice.showType = GetShowType();
    choice.showDescription = GetShowLabel();
    // Another state's name is refused: the symbol keeps standing for its own state.
    choice.allowExisting = FALSE;
    // A refused or cancelled dialog ends here, before the model object is touched.
    if (!host->ChooseState(DiagramStateOfWindow(view), choice))
        return;
    ApplyChoice(choice.object, choice.stateType, choice.state, choice.objectKind, choice.showType,
                choice.description, choice.showDescription);
}
