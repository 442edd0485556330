/*
 * Turns a drawn rectangle into a new model object and its figure in the active sub-model, with one
 * tool class for each kind of object. Creation is a bracket: BeginObject opens the undo block and
 * adds the object to the document, AddObjectFigure shows it, and EndObject closes the block and
 * selects the figure. CPlainObjectTool fixes that sequence and leaves its subclasses the object
 * and two hooks, while the other tools write their own Create because a dialog, a lookup or a
 * second object comes in between. A path that has opened a block must close it with the same
 * label, so a refusal either returns before the opening or closes the block itself.
 */
#include "diagram/tools/ObjectTools.h"

#include "diagram/Figure.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/DetailSubModelChoice.h"
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerInformation.h"
#include "diagram/viewers/ViewerMessage.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "diagram/viewers/EntityFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "diagram/viewers/ViewerContrainte.h"
#include "diagram/viewers/ViewerHeritage.h"
#include "diagram/figures/FigureDrawing.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ModelAccess.h"
#include "document/ProcessingTemplates.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/conceptual/ProcessingDialogHost.h"
#include "objects/conceptual/RuleDialogHost.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/conceptual/UniteActive.h"
#include "objects/mockup/MaquetteMGA.h"
#include "diagram/DiagramDialogHost.h"
#include "platform/vrdll/StringIds.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/draw/DC.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <memory>

IMPLEMENT_DYNAMIC(CObjectTool, CDrawingTool)
IMPLEMENT_DYNAMIC(CPlainObjectTool, CObjectTool)
IMPLEMENT_DYNAMIC(CEntiteTool, CPlainObjectTool)
IMPLEMENT_DYNAMIC(CRelationTool, CPlainObjectTool)
IMPLEMENT_DYNAMIC(CContrainteTool, CObjectTool)
IMPLEMENT_DYNAMIC(CHeritageTool, CObjectTool)
IMPLEMENT_DYNAMIC(CRegleTool, CObjectTool)
IMPLEMENT_DYNAMIC(CInformationTool, CPlainObjectTool)
IMPLEMENT_DYNAMIC(CTableTool, CObjectTool)
IMPLEMENT_DYNAMIC(CVueSQLTool, CPlainObjectTool)
IMPLEMENT_DYNAMIC(CMessageTool, CPlainObjectTool)
IMPLEMENT_DYNAMIC(CUniteActiveTool, CPlainObjectTool)
IMPLEMENT_DYNAMIC(CDomaineTool, CPlainObjectTool)
IMPLEMENT_DYNAMIC(CActiviteTool, CObjectTool)
IMPLEMENT_DYNAMIC(CPosteTool, CObjectTool)
IMPLEMENT_DYNAMIC(CEtatTool, CObjectTool)
IMPLEMENT_DYNAMIC(CSousSchemaTool, CObjectTool)
IMPLEMENT_DYNAMIC(CMaquetteTool, CObjectTool)
IMPLEMENT_DYNAMIC(CRenvoiTool, CObjectTool)

namespace {

// Undo labels: texts of the base library naming the undo and redo entries.
enum : WORD {
    kUndoEntite = 3635, kUndoContrainte = 3638, kUndoHeritage = 3640, kUndoRegle = 3655,
    kUndoInformation = 5052, kUndoTable = 5049, kUndoVueSQL = 5179, kUndoUniteActive = 20034,
    kUndoDomaine = 20060, kUndoActivite = 20087, kUndoSousSchema = 20202, kUndoPoste = 20226,
    kUndoRenvoi = 5051,
};
// Outside messages of the return tool.
enum : int { kMsgModelNotSaved = 38154, kMsgNoOtherSubModel = 38155, kMsgReturnShown = 10057 };
// "Cette maquette figure déjà dans le sous-modèle..."
constexpr int kDllMockupShown = 10175;
// The project's sub-models of every kind.
constexpr int kEveryKind = 0;
constexpr int kReturnNameLines = 2;
constexpr int kReturnIconDrop = 5;
constexpr const char* kReturnIcon = "ICO00002.ICO";
// The rule association is asked in processing models only.
// The header line of the boxes' feedback, below their top.
constexpr int kHeaderLine = 20;
// Objects drawn by a click in processing models, and the stations.
constexpr int kUnitMinWidth = 55, kUnitMinHeight = 45, kUnitWidth = 110, kUnitHeight = 90;
// Serves as both minimum and default in CPosteTool, so each side that falls short goes straight to
// full size: a 300 x 100 drag becomes 300 x 500.
constexpr int kStationWidth = 200, kStationHeight = 500;
// Limit set on the station's figure once it is placed, far below the 200 x 500 that the drawn
// rectangle is brought up to.
constexpr int kStationMinimum = 50;

// The rectangle with the line below its top when it is tall enough.
void DrawBoxWithHeader(CDC* dc, const CRect& rect, BOOL rounded, int corner)
{
    // `corner` counts for rounded boxes only; callers drawing a square box pass 0.
    if (rounded)
        dc->RoundRect(rect.left, rect.top, rect.right, rect.bottom, corner, corner);
    else
        dc->Rectangle(&rect);
    // Strictly greater, as at exactly 20 the line would fall on the bottom edge: with top 100, a
    // bottom of 120 gives no line and a bottom of 121 gives one at 120.
    if (rect.Height() > kHeaderLine) {
        dc->MoveTo(rect.left, rect.top + kHeaderLine);
        dc->LineTo(rect.right, rect.top + kHeaderLine);
    }
}

// Entity, relation, table and SQL view boxes start at 55 x 45 at least.
void EnsureMinimumSize(CFigure* figure)
{
    // The cast gives null for a figure of another class, which then keeps its size.
    if (auto* box = DYNAMIC_DOWNCAST(CViewerMethodObject, figure))
        box->EnsureMinimumSize();
}

// The figures selected in the view's sub-model, in selection order.
void CollectSelection(CVuePartielle* subModel, CObList& figures)
{
    // The loop has no step of its own: GetNextSelected moves `position` on, and a negative value
    // ends it. Without a sub-model it starts at -1 and the list stays empty. The list holds plain
    // pointers and does not own the figures.
    for (int position = subModel ? subModel->GetFirstSelectedPosition() : -1; position >= 0;)
        if (CFigure* figure = subModel->GetNextSelected(position))
            figures.AddTail(figure);
}

} // namespace

// --- The pattern ------------------------------------------------------------------------

CObjectTool::CObjectTool(int toolId, int cursorId, WORD undoLabel) : CDrawingTool(toolId), m_wUndoLabel(undoLabel)
{
    m_nCursorId = cursorId;
    m_bReturnOnClick = FALSE;
}

// Takes over `object` whatever the outcome. On FALSE it is already deleted and no undo block is
// open, so the caller must return without touching it. On TRUE the block is open and the caller
// has to close it, through EndObject or EndUndo with the same label.
BOOL CObjectTool::BeginObject(CMessageView* view, CMessageObject* object)
{
    CMessageDoc* doc = view->GetDocument();
    if (!object || !doc || !view->GetActiveSubModel()) {
        // A null object also ends here, where delete does nothing; CHeritageTool relies on this
        // when no kind was chosen.
        delete object;
        return FALSE;
    }
    // The block opens before the object is added, so the addition falls inside it and is undone
    // together with the figure.
    modeldoc::BeginUndo(doc, m_wUndoLabel);
    modeldoc::AddObject(doc, object);
    return TRUE;
}

// Needs an active sub-model, which BeginObject or the caller has checked by then. The answer is
// null when the sub-model gives no figure; the object then stays in the document unshown, and
// callers must test before using the figure.
CFigure* CObjectTool::AddObjectFigure(CMessageView* view, CMessageObject* object, const CRect& rect)
{
    CFigure* figure = view->GetActiveSubModel()->AddFigure(object, FALSE);
    if (figure)
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    return figure;
}

// `figure` may be null: the block has to be closed even when nothing could be shown, and only the
// selection is left out.
void CObjectTool::EndObject(CMessageView* view, CFigure* figure)
{
    modeldoc::EndUndo(view->GetDocument(), m_wUndoLabel);
    if (figure)
        view->SelectFigure(figure, FALSE);
}

// A side below its minimum takes the full default, not the minimum, and each side is judged alone
// with the top left corner kept. With 55, 45, 110, 90, a 30 x 60 drag gives 110 x 60, a click
// without a drag gives 110 x 90, and a width of exactly 55 is kept.
CRect CObjectTool::GetSizedRect(int minWidth, int minHeight, int width, int height) const
{
    CRect rect = GetGestureRect();
    if (rect.Width() < minWidth)
        rect.right = rect.left + width;
    if (rect.Height() < minHeight)
        rect.bottom = rect.top + height;
    return rect;
}

// TRUE means the request is dealt with, whether a copy was made or the user declined, and the
// caller must stop. FALSE means the object has no figure in this sub-model and the caller is to
// add one. Call it before opening an undo block, since it opens and closes one of its own under
// the duplicate label.
BOOL CObjectTool::ShowAgainIfShown(CMessageView* view, CMessageObject* existing, const CRect& rect, int question)
{
    CVuePartielle* subModel = view->GetActiveSubModel();
    CFigure* shown = subModel->FindFigureOf(existing, nullptr, nullptr);
    if (!shown)
        return FALSE;
    if (AfxMessageBox(GetDLLText(question), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return TRUE;
    CMessageDoc* doc = view->GetDocument();
    modeldoc::BeginUndo(doc, static_cast<WORD>(kUndoDuplicate));
    // The copy starts with the shown figure's place, so it is moved to the drawn rectangle.
    // Without a copy the block still closes below.
    if (CFigure* copy = shown->CopyToView(subModel)) {
        copy->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        copy->Invalidate();
    }
    modeldoc::EndUndo(doc, static_cast<WORD>(kUndoDuplicate));
    return TRUE;
}

CPlainObjectTool::CPlainObjectTool(int toolId, int cursorId, WORD undoLabel, BOOL minimumSize)
    : CObjectTool(toolId, cursorId, undoLabel), m_bMinimumSize(minimumSize)
{
}

// The fixed sequence of the plain tools: NewObject makes the object, BeginObject takes it over,
// then Added, the figure, the minimum size and Complete follow in that order. When BeginObject
// refuses, `object` is already gone, hence the bare return.
void CPlainObjectTool::Create(CMessageView* view)
{
    CMessageObject* object = NewObject();
    if (!BeginObject(view, object))
        return;
    Added(object);
    CFigure* figure = AddObjectFigure(view, object, GetFigureRect());
    if (figure) {
        // Comes before Complete, so a hook that links or fills the figure finds it at its starting
        // size.
        if (m_bMinimumSize)
            EnsureMinimumSize(figure);
        figure->Invalidate();
        Complete(view, figure);
    }
    EndObject(view, figure);
}

// Hook called with the undo block open and the object in the document, but before its figure
// exists; what it sets on the object is there when the figure is made.
void CPlainObjectTool::Added(CMessageObject*) {}

// Hook called only with a real figure, already placed and sized, while the undo block is still
// open, so links it makes are undone with the object.
void CPlainObjectTool::Complete(CMessageView*, CFigure*) {}

// --- Conceptual models ----------------------------------------------------------------------

CEntiteTool::CEntiteTool() : CPlainObjectTool(kEntite, 112, kUndoEntite, TRUE) {}

CMessageObject* CEntiteTool::NewObject() const { return new CEntite; }

void CEntiteTool::DrawFeedback(CDC* dc, CMessageView*) { DrawBoxWithHeader(dc, GetGestureRect(), FALSE, 0); }

CRelationTool::CRelationTool() : CPlainObjectTool(kRelation, 152, kUndoRelation, TRUE) {}

CMessageObject* CRelationTool::NewObject() const { return new CRelation; }

void CRelationTool::DrawFeedback(CDC* dc, CMessageView*) { DrawBoxWithHeader(dc, GetGestureRect(), TRUE, 16); }

// Runs before EndObject selects the new figure, so that the entities selected beforehand have not
// yet given way to the relation itself.
void CRelationTool::Complete(CMessageView*, CFigure* figure)
{
    if (auto* relation = DYNAMIC_DOWNCAST(CViewerRelation, figure))
        relation->ConnectSelectedEntities();
}

CContrainteTool::CContrainteTool() : CObjectTool(kContrainte, 5013, kUndoContrainte) {}

void CContrainteTool::DrawFeedback(CDC* dc, CMessageView*)
{
    const CRect rect = GetGestureRect();
    dc->Ellipse(&rect);
}

// The kind is settled before anything is recorded: 0 means none was chosen, and the method leaves
// with no undo block opened.
void CContrainteTool::Create(CMessageView* view)
{
    CObList selection;
    CollectSelection(view->GetActiveSubModel(), selection);
    BOOL fromSelection = FALSE;
    // `fromSelection` comes back through the pointer and decides below whether the new symbol is
    // linked to the selected figures.
    const WORD kind = CContrainte::ChooseType(&selection, view, &fromSelection);
    if (kind == 0 || !view->GetDocument() || !view->GetActiveSubModel())
        return;
    CMessageDoc* doc = view->GetDocument();
    modeldoc::BeginUndo(doc, m_wUndoLabel);
    // This factory is given the document and stands in for NewObject and BeginObject, so the undo
    // block is opened by hand just before it. If it gives null, no figure is added and EndObject
    // only closes the block.
    CContrainte* constraint = CContrainte::Create(kind, doc);
    CFigure* figure = constraint ? AddObjectFigure(view, constraint, GetDrawnRect()) : nullptr;
    if (figure) {
        figure->Invalidate();
        if (auto* symbol = DYNAMIC_DOWNCAST(CViewerContrainte, figure); symbol && fromSelection)
            symbol->LinkToSelection();
    }
    EndObject(view, figure);
}

CHeritageTool::CHeritageTool() : CObjectTool(kHeritage, 5015, kUndoHeritage) {}

void CHeritageTool::DrawFeedback(CDC* dc, CMessageView*)
{
    const CRect rect = GetGestureRect();
    // The apex is at the middle of the top edge and the base runs along the bottom: a gesture from
    // (10, 20) to (50, 60) gives (30, 20), (50, 60) and (10, 60).
    const POINT triangle[] = {{(rect.left + rect.right) / 2, rect.top},
                              {rect.right, rect.bottom},
                              {rect.left, rect.bottom}};
    dc->Polygon(triangle, 3);
}

// The selection is consulted first and the dialog opens only when it suggests nothing. `kind`
// stays 0 until one of them decides.
void CHeritageTool::Create(CMessageView* view)
{
    CMessageDoc* doc = view->GetDocument();
    CVuePartielle* subModel = view->GetActiveSubModel();
    if (!doc || !subModel)
        return;
    short kind = 0;
    if (view->GetSelectionCount() > 0) {
        // A figure of no sub-model's lists, only asked what the selection suggests.
        CViewerHeritageSurEntite probe;
        // The probe needs the document and the sub-model's code before it can be asked, as it was
        // never added to a sub-model; it is destroyed at the end of this block.
        probe.SetDocument(doc);
        probe.SetSubModelId(subModel->GetCode());
        kind = probe.GuessKindFromSelection();
    }
    // Kept before the dialog can overwrite `kind`, since only a kind drawn from the selection
    // leads to LinkToSelection below.
    const BOOL fromSelection = kind != 0;
    if (!fromSelection) {
        CConceptualDialogHost* host = GetConceptualDialogHost();
        kind = host ? static_cast<short>(host->ChooseInheritanceType(view)) : 0;
    }
    // Stays null for 0 or any kind other than these two; BeginObject then answers FALSE without
    // opening an undo block, so a cancelled choice leaves no trace.
    CHeritage* inheritance = nullptr;
    if (kind == CHeritageSurEntite::kTypeCode)
        inheritance = new CHeritageSurEntite;
    else if (kind == CHeritageSurRelation::kTypeCode)
        inheritance = new CHeritageSurRelation;
    if (!BeginObject(view, inheritance))
        return;
    CFigure* figure = AddObjectFigure(view, inheritance, GetDrawnRect());
    if (figure) {
        figure->Invalidate();
        if (auto* symbol = DYNAMIC_DOWNCAST(CViewerHeritage, figure); symbol && fromSelection)
            symbol->LinkToSelection();
    }
    EndObject(view, figure);
}

CRegleTool::CRegleTool() : CObjectTool(kRegle, 5018, kUndoRegle) {}

// The rule enters the document before the question is asked, so each way out of the processing
// branch must both deal with the unused rule and close the undo block.
void CRegleTool::Create(CMessageView* view)
{
    auto* rule = new CRegleGestion;
    if (!BeginObject(view, rule))
        return;
    CMessageDoc* doc = view->GetDocument();
    if (modeldoc::GetModelKind(doc) == modeldoc::kProcessing) {
        // A rule of a processing model stands for a rule of another model:
        // without one chosen it is not placed.
        CRuleDialogHost* host = GetRuleDialogHost();
        CFigure* chosen = nullptr;
        // A missing dialog host counts as a cancel. EndUndo is called directly here because there
        // is no figure to select.
        if (!host || host->AssociateRule(view, rule, nullptr, nullptr, &chosen) != IDOK) {
            modeldoc::DeleteObject(doc, rule, 99);
            modeldoc::EndUndo(doc, m_wUndoLabel);
            return;
        }
        if (chosen) {
            // An existing rule of the model is shown instead of the new one.
            modeldoc::DeleteObject(doc, rule, 99);
            // `chosen` already has its place, so the drawn rectangle is not applied; EndObject
            // closes the block and selects that figure. `rule` must not be used from here on.
            chosen->Invalidate();
            EndObject(view, chosen);
            return;
        }
    }
    CFigure* figure = AddObjectFigure(view, rule, GetDrawnRect());
    if (figure)
        figure->Invalidate();
    EndObject(view, figure);
}

CInformationTool::CInformationTool() : CPlainObjectTool(kInformation, 20309, kUndoInformation, FALSE) {}

CMessageObject* CInformationTool::NewObject() const { return new CInformation; }

// Done ahead of the figure, which is therefore made from an information that already has its
// defaults.
void CInformationTool::Added(CMessageObject* object)
{
    if (auto* information = DYNAMIC_DOWNCAST(CInformation, object))
        information->ApplyTypeDefaults();
}

// The new figure is the top of its own composition, with no component lines yet.
void CInformationTool::Complete(CMessageView*, CFigure* figure)
{
    if (auto* box = DYNAMIC_DOWNCAST(CViewerInformation, figure)) {
        box->MakeTopLevel();
        box->Invalidate();
    }
}

// --- Logical models -------------------------------------------------------------------------

CTableTool::CTableTool() : CObjectTool(kTable, 156, kUndoTable) {}

void CTableTool::DrawFeedback(CDC* dc, CMessageView*) { DrawBoxWithHeader(dc, GetGestureRect(), FALSE, 0); }

// Makes two objects in one undo block, the table and its primary key, and shows the key inside the
// table figure when the display options ask for it.
void CTableTool::Create(CMessageView* view)
{
    auto* table = new CTable;
    if (!BeginObject(view, table))
        return;
    CMessageDoc* doc = view->GetDocument();
    // Built from the table's name as it stands once the table is in the document: the loaded
    // prefix followed by that name.
    CString keyName = AfxLoadString(CClePrimaire::kDefaultPrefixId) + table->GetName();
    // Gets `keyName` by address and may change it, so it has to come before QualifyItemName, which
    // works on whatever name is left.
    modeldoc::CheckObjectName(doc, static_cast<short>(modeldoc::GetModelKind(doc)), nullptr, &keyName, FALSE);
    auto* key = new CClePrimaire;
    key->SetName(table->QualifyItemName(keyName));
    // The key exists for the table only if the document accepts it. Table and key must point at
    // each other, so both setters are called, and the optional index is created once the key knows
    // its table.
    if (modeldoc::AddObject(doc, key)) {
        table->SetPrimaryKey(key, TRUE);
        key->SetTable(table, TRUE);
        if (const COptionsMLDR* options = modeldoc::GetOptionsMLDR(doc); options && options->GetPrimaryKeyIndex())
            key->CreateIndex();
    } else {
        // A refused key still belongs to this method and is freed here. Setting it to null makes
        // the figure step below skip the key block, and the table is shown without one.
        delete key;
        key = nullptr;
    }
    CFigure* figure = AddObjectFigure(view, table, GetDrawnRect());
    if (figure) {
        EnsureMinimumSize(figure);
        // The block is a separate figure of the sub-model. It is tied to the table figure in both
        // directions, and only when both casts succeed, so neither side is left with a one-way
        // link.
        if (key && figure->GetDisplayOption(14, FALSE) != 0) {
            CFigure* block = view->GetActiveSubModel()->AddFigure(key, FALSE);
            auto* box = DYNAMIC_DOWNCAST(CViewerTable, figure);
            auto* keyBlock = DYNAMIC_DOWNCAST(CViewerClePrimaire, block);
            if (box && keyBlock) {
                box->SetKeyFigure(keyBlock, TRUE);
                keyBlock->SetTableFigure(box, TRUE);
            }
        }
        figure->Invalidate();
    }
    EndObject(view, figure);
}

CVueSQLTool::CVueSQLTool() : CPlainObjectTool(kVueSQL, 5025, kUndoVueSQL, TRUE) {}

CMessageObject* CVueSQLTool::NewObject() const { return new CVueSQL; }

void CVueSQLTool::DrawFeedback(CDC* dc, CMessageView*)
{
    const CRect rect = GetGestureRect();
    dc->RoundRect(rect.left, rect.top, rect.right, rect.bottom, 15, 15);
    if (rect.top + kHeaderLine < rect.bottom) {
        dc->MoveTo(rect.left, rect.top + kHeaderLine);
        dc->LineTo(rect.right, rect.top + kHeaderLine);
    }
    if (rect.bottom - kHeaderLine > rect.top) {
        dc->MoveTo(rect.left, rect.bottom - kHeaderLine);
        dc->LineTo(rect.right, rect.bottom - kHeaderLine);
    }
}

// As for a relation, this comes before EndObject moves the selection to the new figure.
void CVueSQLTool::Complete(CMessageView*, CFigure* figure)
{
    if (auto* box = DYNAMIC_DOWNCAST(CViewerVueSQL, figure))
        box->BuildFromSelection();
}

// --- Processing models ----------------------------------------------------------------------

CMessageTool::CMessageTool() : CPlainObjectTool(kMessage, 20018, kUndoMessage, FALSE) {}

CMessageObject* CMessageTool::NewObject() const { return new CMessage; }

CUniteActiveTool::CUniteActiveTool() : CPlainObjectTool(kUniteActive, 20019, kUndoUniteActive, FALSE) {}

CMessageObject* CUniteActiveTool::NewObject() const { return new CUniteActive; }

CDomaineTool::CDomaineTool() : CPlainObjectTool(kDomaine, 20021, kUndoDomaine, FALSE) {}

CMessageObject* CDomaineTool::NewObject() const { return new CDomaineObject; }

// Replaces the rectangle that CPlainObjectTool::Create asks for, so a click without a drag gives a
// 110 x 90 box instead of an empty one.
CRect CDomaineTool::GetFigureRect() const { return GetSizedRect(kUnitMinWidth, kUnitMinHeight, kUnitWidth, kUnitHeight); }

CActiviteTool::CActiviteTool() : CObjectTool(kActivite, 20022, kUndoActivite) {}

void CActiviteTool::Create(CMessageView* view)
{
    CMessageDoc* doc = view->GetDocument();
    CVuePartielle* subModel = view->GetActiveSubModel();
    if (!doc || !subModel)
        return;
    const CRect rect = GetSizedRect(kUnitMinWidth, kUnitMinHeight, kUnitWidth, kUnitHeight);
    auto* activity = new CActivite;
    // Processing sub-models always name their template; without one the
    // activity keeps the default kind.
    const CListModelesTraitement* templates = modeldoc::GetProcessingTemplates(doc);
    // The level is set before BeginObject, so the activity enters the document with it. No
    // template list and no template of that name both leave it unset.
    if (const CModeleTraitement* found = templates ? templates->FindByName(subModel->GetModelType()) : nullptr)
        activity->SetLevel(found->GetLevel());
    if (!BeginObject(view, activity))
        return;
    CFigure* figure = AddObjectFigure(view, activity, rect);
    if (figure) {
        figure->Invalidate();
        // The station is looked up from the figure's own rectangle, so this must follow the
        // placing. Only the top left corner counts: an activity that starts inside a station and
        // reaches beyond it still belongs there. With no station at that point, null is passed on.
        CFigure* station = subModel->FindStationAt(figure->GetRect().TopLeft());
        view->DeselectFigure(nullptr);
        if (auto* box = DYNAMIC_DOWNCAST(CViewerActivite, figure))
            box->SetStationFigure(station, TRUE);
    }
    EndObject(view, figure);
}

CPosteTool::CPosteTool() : CObjectTool(kPoste, 20221, kUndoPoste) {}

void CPosteTool::Create(CMessageView* view)
{
    // Only a first proposal: PlaceNewStation below gives the final rectangle.
    CRect rect = GetSizedRect(kStationWidth, kStationHeight, kStationWidth, kStationHeight);
    auto* station = new CPosteTravail;
    view->DeselectFigure(nullptr);
    if (!BeginObject(view, station))
        return;
    // The figure is added without AddObjectFigure because its rectangle is not known yet: the
    // sub-model works it out from the figure and the proposal.
    CFigure* figure = view->GetActiveSubModel()->AddFigure(station, FALSE);
    if (figure) {
        rect = view->GetActiveSubModel()->PlaceNewStation(figure, rect);
        // Puts the edges in order, left before right and top before bottom, before they become the
        // figure's rectangle.
        rect.NormalizeRect();
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        if (auto* box = DYNAMIC_DOWNCAST(CViewerMethodObject, figure))
            box->SetMinimumSize(kStationMinimum, kStationMinimum);
        figure->Invalidate();
        // Comes last, once the frame has its final rectangle, and still inside the undo block.
        if (auto* frame = DYNAMIC_DOWNCAST(CViewerPosteTravail, figure))
            frame->CaptureActivities();
    }
    EndObject(view, figure);
}

CEtatTool::CEtatTool() : CObjectTool(kEtat, 19517, CEtatObject::kUndoCreation) {}

void CEtatTool::Create(CMessageView* view)
{
    CMessageDoc* doc = view->GetDocument();
    CVuePartielle* subModel = view->GetActiveSubModel();
    CProcessingDialogHost* host = GetProcessingDialogHost();
    if (!doc || !subModel || !host)
        return;
    // Carries values both ways: presets for the dialog go in, the user's answers come out, and all
    // of them are read only after ChooseState succeeds.
    CProcessingDialogHost::StateChoice choice;
    choice.allowExisting = TRUE;
    // The kind of the model's first state is the likeliest one.
    for (CVRObject* object : modeldoc::GetObjects(doc))
        if (auto* state = DYNAMIC_DOWNCAST(CEtatObject, object)) {
            choice.objectKind = state->GetObjectType();
            break;
        }
    if (!host->ChooseState(view, choice))
        return;
    // With nothing found the cast gives null, which is the sign to make a new state.
    auto* state = DYNAMIC_DOWNCAST(CEtatObject, choice.found);
    if (state && subModel->FindFigureOf(state, nullptr, nullptr))
        return; // already shown here
    const BOOL isNew = state == nullptr;
    if (isNew) {
        state = new CEtatObject;
        state->SetObjectType(choice.objectKind);
        state->SetDescription(choice.description);
        // The three answers are joined with dots: "Order", "Payment" and "Paid" give
        // "Order.Payment.Paid".
        state->SetName(choice.object + "." + choice.stateType + "." + choice.state);
        if (!BeginObject(view, state))
            return;
    } else {
        // The state is in the document already, so only the undo block is opened; BeginObject
        // would add it a second time.
        modeldoc::BeginUndo(doc, m_wUndoLabel);
    }
    CFigure* figure = AddObjectFigure(view, state, GetDrawnRect());
    // Needs no test of its own, as a null figure gives a null symbol. The display choices are set
    // before the figure is invalidated, so it is redrawn with them.
    if (auto* symbol = DYNAMIC_DOWNCAST(CViewerEtatObject, figure)) {
        symbol->SetShowType(choice.showType);
        symbol->SetShowLabel(choice.showDescription);
    }
    if (figure)
        figure->Invalidate();
    EndObject(view, figure);
}

CSousSchemaTool::CSousSchemaTool() : CObjectTool(kSousSchema, 20112, kUndoSousSchema) {}

// Shows a data view, reusing the model's object of the same name when there is one. That name
// therefore acts as the key, and it is complete before the lookup.
void CSousSchemaTool::Create(CMessageView* view)
{
    CMessageDoc* doc = view->GetDocument();
    if (!doc || !view->GetActiveSubModel())
        return;
    const CRect rect = GetSizedRect(kUnitMinWidth, kUnitMinHeight, kUnitWidth, kUnitHeight);
    // Made first: its default name starts the dialog's entry; cancelled, it goes.
    auto made = std::make_unique<CSousSchema>();
    if (made->GetName().IsEmpty() && made->GetDefaultNameId())
        doc->AssignDefaultName(made.get());
    const SubModelSelectionResult chosen = AskSubModel(made.get(), view, kDataModels, kDllDataViewCaption,
                                                       kDllDetailPrompt, FALSE, TRUE, made->GetLinkedModelName());
    const CString model = chosen.path;
    const CString subModelName = chosen.typedName;
    // `made` still owns the data view here, so leaving frees it, and the document has recorded
    // nothing.
    if (!chosen.ok || subModelName.IsEmpty())
        return;
    // "model : sub-model", or the data view's own name without a model.
    const CString name = model.IsEmpty() ? subModelName : model + " : " + subModelName;
    CDetailSubModelHost& details = GetDetailSubModelHost();
    CProjectHost& project = GetProjectHost();
    CMessageObject* object = modeldoc::FindObject(doc, CSousSchema::kTypeCode, name);
    if (object) {
        // The object found takes its place, so the one made for the dialog is dropped before any
        // undo block opens.
        made.reset();
        if (ShowAgainIfShown(view, object, rect, kDllDataViewShown))
            return;
        modeldoc::BeginUndo(doc, m_wUndoLabel);
    } else {
        // Ownership is given up before BeginObject, which deletes the object when it refuses; a
        // pointer still owning it would delete it again.
        object = made.release();
        object->SetName(name);
        auto* dataView = static_cast<CSousSchema*>(object);
        if (!model.IsEmpty())
            dataView->SetSubModelCode(chosen.code);
        if (!BeginObject(view, object))
            return;
        // Recorded once the object is in the document, inside its undo block. A data view without
        // a model has no sub-model to record, and a model with no header found leaves the model
        // type as it was.
        if (!model.IsEmpty()) {
            details.SetDetailSubModel(object, model, chosen.code, subModelName);
            if (const CDocumentHeader* header = project.FindProjectModelHeader(model))
                dataView->SetModelType(static_cast<short>(header->GetModelKind()));
        }
    }
    CFigure* figure = AddObjectFigure(view, object, rect);
    if (figure)
        figure->Invalidate();
    // The block is closed directly and not through EndObject, so the new figure is not selected;
    // the object is invalidated instead.
    modeldoc::EndUndo(doc, m_wUndoLabel);
    view->InvalidateObject(object);
}

CMaquetteTool::CMaquetteTool() : CObjectTool(kMaquette, 20388, kUndoSousSchema) {}

void CMaquetteTool::Create(CMessageView* view)
{
    CMessageDoc* doc = view->GetDocument();
    CDiagramDialogHost* dialogs = GetDiagramDialogHost();
    if (!doc || !view->GetActiveSubModel() || !dialogs)
        return;
    const CRect rect = GetSizedRect(kUnitMinWidth, kUnitMinHeight, kUnitWidth, kUnitHeight);
    CString path;
    // A cancelled dialog and an empty path are treated alike, before anything is recorded.
    if (!dialogs->ChooseMockupFile(view, kIdsChooseMockup, path) || path.IsEmpty())
        return;
    // One object per file: a file already in the model is shown again.
    CMessageObject* object = modeldoc::FindObject(doc, CMaquetteMGA::kTypeCode, path);
    if (object) {
        if (ShowAgainIfShown(view, object, rect, kDllMockupShown))
            return;
        modeldoc::BeginUndo(doc, m_wUndoLabel);
    } else {
        auto* mockup = new CMaquetteMGA;
        // The path is the object's name, which is what the lookup above compares; naming it
        // otherwise would make a second object for the same file.
        mockup->SetName(path);
        if (!BeginObject(view, mockup))
            return;
        // The file's details are recorded only after BeginObject has accepted the mockup, which it
        // would otherwise have deleted.
        mockupobject::RecordFile(mockup, path);
        mockup->SetDetailModelType(mockupobject::kMockupModelKind);
        object = mockup;
    }
    CFigure* figure = AddObjectFigure(view, object, rect);
    if (figure)
        figure->Invalidate();
    modeldoc::EndUndo(doc, m_wUndoLabel);
    view->InvalidateObject(object);
}

CRenvoiTool::CRenvoiTool() : CObjectTool(kRenvoi, 20258, kUndoRenvoi) {}

void CRenvoiTool::Create(CMessageView* view)
{
    CMessageDoc* doc = view->GetDocument();
    if (!doc || !view->GetActiveSubModel())
        return;
    // A return names its target by path: the model needs one of its own first.
    if (modeldoc::AsDocument(doc)->GetPathName().IsEmpty()) {
        AfxMessageBox(GetDLLText(kMsgModelNotSaved), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CDetailSubModelHost& workspace = GetDetailSubModelHost();
    // Checked ahead of the dialog, which would have nothing to offer.
    if (workspace.CollectSubModels(kEveryKind, TRUE).empty()) {
        AfxMessageBox(GetDLLText(kMsgNoOtherSubModel), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Default and minimum are the same here, so a click gives 55 x 45, half the size of the other
    // boxes drawn by a click.
    const CRect rect = GetSizedRect(kUnitMinWidth, kUnitMinHeight, kUnitMinWidth, kUnitMinHeight);
    const SubModelSelectionResult chosen =
        AskSubModel(nullptr, view, kEveryKind, 0, kDllReturnPrompt, FALSE, FALSE, CString());
    // A code of 0 counts as no choice, since the return could not name its target sub-model.
    if (!chosen.ok || chosen.code == 0)
        return;
    // Always "model : sub-model": a return leads to another model's sub-model.
    const CString name = chosen.path + " : " + chosen.typedName;
    CMessageObject* object = modeldoc::FindObject(doc, CRenvoi::kTypeCode, name);
    // The question comes only when the return exists and already has a figure in this sub-model.
    // On OK a second figure is added below under this tool's own label, not copied as
    // ShowAgainIfShown does.
    if (object && view->GetActiveSubModel()->FindFigureOf(object, nullptr, nullptr)
        && AfxMessageBox(GetDLLText(kMsgReturnShown), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    if (object) {
        modeldoc::BeginUndo(doc, m_wUndoLabel);
    } else {
        auto* made = new CRenvoi;
        made->SetName(name);
        made->SetSubModelCode(chosen.code);
        if (!BeginObject(view, made))
            return;
        // Ties the return to its target once it is in the document. An existing return skips this,
        // as it is only shown once more.
        workspace.SetDetailSubModel(made, chosen.path, chosen.code, chosen.typedName);
        object = made;
    }
    CFigure* figure = AddObjectFigure(view, object, rect);
    if (figure) {
        figure->SetNameLines(kReturnNameLines);
        figure->Invalidate();
        figure->AttachIcon(kReturnIcon);
        // The icon sits centred over the return, a little lower than an attached icon.
        if (CFigure* icon = figure->GetAttachedIcon()) {
            // Normalised so that the width is positive and the centring holds whichever way the
            // figure's edges were stored.
            const CRect own = NormalizedRect(figure->GetRect());
            const CRect place = icon->GetRect();
            // The middle of the return less half the icon: a return at 100, 55 wide, has its
            // middle at 127, so a 32 wide icon starts at 111 and ends at 143. Its height is kept,
            // as top and bottom both move down by 5.
            const LONG left = own.left + own.Width() / 2 - place.Width() / 2;
            icon->SetRect(left, place.top + kReturnIconDrop, left + place.Width(), place.bottom + kReturnIconDrop);
            icon->Redraw();
        }
    }
    EndObject(view, figure);
}
