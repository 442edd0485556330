// The diagram view's window messages and its command table. One table
// serves the menus of every model kind: each row gives a command id (or a
// range), its handler and its update rule. A row without update rule is
// enabled whenever its command reaches the view; a row without handler only
// updates (tool-bar group buttons).
#include "diagram/view/MessageView.h"

#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "document/ModelAccess.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/Legs.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/CommandIds.h"
#include "platform/ui/Menu.h"
#include "platform/vrdll/TextIds.h"

BEGIN_MESSAGE_MAP(CMessageView, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_APP + 117, OnFileLockQuestion)
END_MESSAGE_MAP()

namespace {
using V = CMessageView;

// Undo labels of the link commands.
constexpr WORD kUndoAdjustToCentres = 3647;
constexpr WORD kUndoSingleSegment = 3648;

// The leg figure the arrow command acts on: the first selected figure, when it shows a relationship leg.
CViewerMessageLink* SelectedLegFigure(const CMessageView* view)
{
    auto* figure = DYNAMIC_DOWNCAST(CViewerMessageLink, view->GetFirstSelected());
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    return object && object->GetTypeCode() == CPatte::kTypeCode ? figure : nullptr;
}


const V::CommandRow kCommandTable[] = {
    // Drawing tools: each selects its tool and shows as a radio item.
    {60447, 60447, &V::OnToolCommand, &V::OnUpdateTool},
    {33018, 33018, &V::OnToolCommand, &V::OnUpdateTool},
    {60450, 60450, &V::OnToolCommand, &V::OnUpdateTool},
    {60451, 60451, &V::OnToolCommand, &V::OnUpdateTool},
    {32771, 32771, &V::OnToolCommand, &V::OnUpdateTool},
    {60471, 60471, &V::OnToolCommand, &V::OnUpdateTool},
    {60472, 60472, &V::OnToolCommand, &V::OnUpdateTool},
    {32776, 32776, &V::OnToolCommand, &V::OnUpdateTool},
    {60448, 60448, &V::OnToolCommand, &V::OnUpdateTool},
    {32840, 32840, &V::OnToolCommand, &V::OnUpdateTool},
    {32873, 32873, &V::OnToolCommand, &V::OnUpdateTool},
    {32841, 32841, &V::OnToolCommand, &V::OnUpdateTool},
    {32855, 32855, &V::OnToolCommand, &V::OnUpdateTool},
    {33004, 33004, &V::OnToolCommand, &V::OnUpdateTool},
    {33006, 33006, &V::OnToolCommand, &V::OnUpdateTool},
    {33019, 33019, &V::OnToolCommand, &V::OnUpdateTool},
    {33045, 33045, &V::OnToolCommand, &V::OnUpdateTool},
    {35010, 35010, &V::OnToolCommand, &V::OnUpdateTool},
    {20018, 20018, &V::OnToolCommand, &V::OnUpdateTool},
    {20031, 20031, &V::OnToolCommand, &V::OnUpdateTool},
    {20063, 20063, &V::OnToolCommand, &V::OnUpdateTool},
    {20090, 20090, &V::OnToolCommand, &V::OnUpdateTool},
    {20205, 20205, &V::OnToolCommand, &V::OnUpdateTool},
    {20211, 20211, &V::OnToolCommand, &V::OnUpdateTool},
    {20224, 20224, &V::OnToolCommand, &V::OnUpdateTool},
    {20253, 20253, &V::OnToolCommand, &V::OnUpdateTool},
    {20282, 20282, &V::OnToolCommand, &V::OnUpdateTool},
    {19515, 19515, &V::OnToolCommand, &V::OnUpdateTool},
    {32856, 32856, &V::OnToolCommand, &V::OnUpdateTool},
    // Zoom and scale.
    {60562, 60562, &V::OnZoomOut, &V::OnUpdateZoomOut},
    {60561, 60561, &V::OnZoomIn, &V::OnUpdateZoomIn},
    {32813, 32813, &V::OnPreviousZoom, &V::OnUpdatePreviousZoom},
    {32812, 32812, &V::OnUsedPages, nullptr},
    {32811, 32811, &V::OnAllPages, nullptr},
    {32829, 32829, &V::OnFixedZoom, nullptr},
    {32822, 32825, &V::OnFixedZoom, nullptr},
    {32808, 32809, &V::OnFixedZoom, nullptr},
    {60564, 60564, &V::OnFixedZoom, nullptr},
    {32826, 32828, &V::OnFixedZoom, nullptr},
    // Window colour, page colour, page limits.
    {32845, 32845, &V::OnWindowColour, nullptr},
    {32846, 32846, &V::OnPageColour, nullptr},
    {32847, 32847, &V::OnShowPages, &V::OnUpdateShowPages},
    // Picture export, printing, redrawing.
    {33024, 33024, &V::OnExportPicture, nullptr},
    {33042, 33042, &V::OnExportPicture, nullptr},
    {ID_FILE_PRINT, ID_FILE_PRINT, &V::OnPrint, nullptr},
    {32814, 32814, &V::OnRedraw, nullptr},
    // Editing and clipboard.
    {ID_EDIT_COPY, ID_EDIT_COPY, &V::OnEditCopy, &V::OnUpdateCopy},
    {ID_EDIT_CUT, ID_EDIT_CUT, &V::OnEditCut, &V::OnUpdateCopy},
    {ID_EDIT_PASTE, ID_EDIT_PASTE, &V::OnEditPaste, &V::OnUpdatePaste},
    {ID_EDIT_CLEAR, ID_EDIT_CLEAR, &V::OnEditDelete, &V::OnUpdateSelection},
    {ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL, &V::OnEditSelectAll, &V::OnUpdateFigures},
    {ID_EDIT_UNDO, ID_EDIT_UNDO, &V::OnEditUndo, &V::OnUpdateUndo},
    {ID_EDIT_REDO, ID_EDIT_REDO, &V::OnEditRedo, &V::OnUpdateRedo},
    {57856, 57856, &V::OnInsertObject, &V::OnUpdateDisabled},
    {32768, 32768, &V::OnCloseInPlace, nullptr},
    {32793, 32793, &V::OnShowOleObjects, &V::OnUpdateShowOleObjects},
    {18239, 18239, &V::OnDuplicate, &V::OnUpdateSelection},
    {32794, 32794, &V::OnDefinition, nullptr},
    {20266, 20267, &V::OnLinkEnd, nullptr},
    // Picture insertion.
    {33058, 33058, &V::OnInsertPicture, nullptr},
    // Link figures.
    {33003, 33003, &V::OnAdjustToCentres, nullptr},
    {33008, 33008, &V::OnSingleSegment, nullptr},
    {33010, 33010, &V::OnShowArrow, &V::OnUpdateShowArrow},
    // SQL views: the wizard and the SQL text editor.
    {kCmdSqlViewWizard, kCmdSqlViewWizard, &V::OnSqlViewEditor, nullptr},
    {kCmdSqlViewEditor, kCmdSqlViewEditor, &V::OnSqlViewEditor, nullptr},
    // Automatic layout of a logical model.
    {33067, 33067, &V::OnAutoLayout, &V::OnUpdateObjects},
    {33068, 33068, &V::OnAutoLayoutOptions, nullptr},
    // Alignment, even spacing, equal size, z-order; the tool-bar group buttons only update.
    {60417, 60420, &V::OnAlign, &V::OnUpdateSeveralSelected},
    {60425, 60426, &V::OnAlign, &V::OnUpdateSeveralSelected},
    {32820, 32820, &V::OnAlign, &V::OnUpdateSeveralSelected},
    {60421, 60422, &V::OnSpaceEvenly, &V::OnUpdateMoreThanTwoSelected},
    {60427, 60429, &V::OnSameSize, &V::OnUpdateSeveralSelected},
    {60439, 60440, &V::OnZOrder, &V::OnUpdateZOrder},
    {32800, 32801, &V::OnZOrder, &V::OnUpdateZOrder},
    {60532, 60533, nullptr, &V::OnUpdateSeveralSelected},
    {60534, 60534, nullptr, &V::OnUpdateDisabled},
    {60535, 60535, nullptr, &V::OnUpdateSeveralSelected},
    {60536, 60536, nullptr, &V::OnUpdateSelection},
    // Symbol styles.
    {32777, 32780, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {32783, 32783, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {32799, 32799, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {32835, 32836, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {32849, 32854, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {33048, 33048, &V::OnReliefShadow, &V::OnUpdateReliefShadow},
    {33063, 33063, &V::OnDefaultStyle, &V::OnUpdateSelection},
    {33009, 33009, &V::OnSymbolStyles, nullptr},
    // Names, keep aspect, icon.
    {33075, 33075, &V::OnNameLines, &V::OnUpdateNameLines},
    {33077, 33078, &V::OnNameLines, &V::OnUpdateNameLines},
    {33079, 33081, &V::OnNameAlignment, &V::OnUpdateNameAlignment},
    {33085, 33087, &V::OnConditionLines, &V::OnUpdateConditionLines},
    {33073, 33073, &V::OnKeepAspect, &V::OnUpdateKeepAspect},
    {33083, 33083, &V::OnAttachIcon, &V::OnUpdateAttachIcon},
    // Display options.
    {20303, 20305, &V::OnDisplayOptions, nullptr},
    {20306, 20306, &V::OnResetSubModelOptions, nullptr},
    {20307, 20307, &V::OnResetFigureOptions, nullptr},
    // Links of objects, title block.
    {33021, 33021, &V::OnShowLinks, nullptr},
    {33022, 33022, &V::OnHideLinks, nullptr},
    {33034, 33034, &V::OnAddTitleBlock, nullptr},
    {33035, 33041, &V::OnTitleBlockZone, &V::OnUpdateTitleBlockZone},
    // Figures of particular kinds.
    {20213, 20214, &V::OnDataViewAction, &V::OnUpdateDataViewAction},
    {20216, 20216, &V::OnDataViewAction, &V::OnUpdateDataViewAction},
    {20223, 20223, &V::OnDataViewAction, &V::OnUpdateDataViewAction},
    {20109, 20110, &V::OnLiaisonNames, &V::OnUpdateLiaisonNames},
    {20105, 20105, &V::OnStateType, &V::OnUpdateStateType},
    {33074, 33074, &V::OnExitConditions, &V::OnUpdateActivityCommand},
    {20170, 20170, &V::OnEmissionConditions, &V::OnUpdateActivityCommand},
    {20210, 20210, &V::OnKindDefinition, nullptr},
    {20212, 20212, &V::OnKindDefinition, nullptr},
    {20328, 20328, &V::OnKindDefinition, nullptr},
    // Generators and transformations, database.
    {33001, 33001, &V::OnGenerateModel, &V::OnUpdateObjects},
    {33066, 33066, &V::OnGenerateModel, &V::OnUpdateObjects},
    {33061, 33061, &V::OnGenerateModel, &V::OnUpdateObjects},
    {20196, 20196, &V::OnGenerateModel, &V::OnUpdateObjects},
    {33060, 33060, &V::OnGenerateModel, &V::OnUpdateObjects},
    {20125, 20125, &V::OnSelectDbms, nullptr},
    {33062, 33062, &V::OnDriverSettings, nullptr},
    {kCmdReverseDatabase, kCmdReverseDatabase, &V::OnReverseEngineering, nullptr},
    {25931, 25931, &V::OnRebuildReferences, nullptr},
    {22000, 22000, &V::OnModelVolume, &V::OnUpdateObjects},
    // Model checks.
    {33017, 33017, &V::OnCheckModel, &V::OnUpdateObjects},
    {32857, 32857, &V::OnCheckModel, &V::OnUpdateObjects},
    {32865, 32866, &V::OnCheckMessage, &V::OnUpdateCheckMessage},
    // Model dialogs, options, documentation.
    {33000, 33000, &V::OnModelDialog, nullptr},
    {33023, 33023, &V::OnModelDialog, nullptr},
    {20248, 20248, &V::OnModelDialog, nullptr},
    {20325, 20325, &V::OnModelDialog, nullptr},
    {35050, 35050, &V::OnModelDialog, nullptr},
    {32833, 32833, &V::OnModelDialog, nullptr},
    {33065, 33065, &V::OnModelDialog, &V::OnUpdateObjects},
    {25650, 25650, &V::OnModelDialog, nullptr},
    {18238, 18238, &V::OnUpdateObjectCodes, nullptr},
    {20141, 20141, &V::OnProcessingTemplates, nullptr},
    {33046, 33046, &V::OnDocumentation, nullptr},
    // Protection, file lock, exchange export, the 4GL bridge.
    {20268, 20268, &V::OnProtectModel, &V::OnUpdateProtectModel},
    {20269, 20269, &V::OnUnprotectModel, &V::OnUpdateUnprotectModel},
    {32884, 32884, &V::OnFileLock, &V::OnUpdateFileLock},
    {35051, 35051, &V::OnExchangeExport, nullptr},
    {33092, 33095, &V::OnLanguageBridge, nullptr},
    {35053, 35053, &V::OnLanguageBridge, nullptr},
    {20197, 20197, &V::OnLanguageBridge, &V::OnUpdateLanguageBridge},
    // Tool bars.
    {32860, 32861, &V::OnToggleToolBar, &V::OnUpdateToggleToolBar},
    {33044, 33044, &V::OnToggleToolBar, &V::OnUpdateToggleToolBar},
    // Object commands of the context menus.
    {33025, 33025, &V::OnObjectRules, nullptr},
    {20126, 20127, &V::OnObjectRules, nullptr},
    {33071, 33071, &V::OnGeneratedTriggers, &V::OnUpdateSelection},
    {19535, 19535, &V::OnObjectStorage, nullptr},
    {19519, 19519, &V::OnUpdateStates, &V::OnUpdateStatesCommand},
    {33091, 33091, &V::OnDecomposition, &V::OnUpdateDecomposition},
    {33096, 33096, &V::OnDecomposition, &V::OnUpdateDecomposition},
    {35054, 35054, &V::OnDetachReference, &V::OnUpdateDetachReference},
    {25918, 25921, &V::OnSubscription, &V::OnUpdateSubscription},
    {25934, 25934, &V::OnShowDictionary, &V::OnUpdateOneSelected},
};
} // namespace

const CMessageView::CommandRow* CMessageView::FindCommandRow(UINT id)
{
    for (const CommandRow& row : kCommandTable)
        if (id >= row.id && id <= row.lastId)
            return &row;
    return nullptr;
}

BOOL CMessageView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Outside a logical model the reverse engineering is the frame's: it
    // fills a new logical model, whose view then runs the command.
    const CMessageDoc* document = GetDocument();
    const BOOL frameReverse = nID == kCmdReverseDatabase
                              && (!document || modeldoc::GetModelKind(document) != modeldoc::kLogical);
    if (const CommandRow* row = frameReverse ? nullptr : FindCommandRow(nID)) {
        if (nCode == CN_COMMAND && row->handler) {
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            (this->*row->handler)(nID);
            return TRUE;
        }
        if (nCode == CN_UPDATE_COMMAND_UI && row->update && pExtra && !pHandlerInfo) {
            (this->*row->update)(static_cast<CCmdUI*>(pExtra));
            return TRUE;
        }
    }
    return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMessageView::OnSqlViewEditor(UINT id)
{
    auto* figure = dynamic_cast<CViewerMessageObject*>(GetFirstSelected());
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    if (object && object->GetTypeCode() == CVueSQL::kTypeCode)
        figure->OpenEditor(this, id == kCmdSqlViewWizard ? 0 : 1);
}

void CMessageView::OnRedraw(UINT)
{
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->RecomputeFigures();
    OnUpdate(nullptr, 0, nullptr);
}

// Both commands act on every selected figure; the selection is repainted
// before and after, since the figures' bounds change.
void CMessageView::OnAdjustToCentres(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    modeldoc::BeginUndo(document, kUndoAdjustToCentres);
    for (int position = GetFirstSelectedPosition(); position >= 0;)
        if (CFigure* figure = GetNextSelected(position))
            figure->AdjustToCentres();
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::EndUndo(document, kUndoAdjustToCentres);
}

void CMessageView::OnSingleSegment(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    modeldoc::BeginUndo(document, kUndoSingleSegment);
    for (int position = GetFirstSelectedPosition(); position >= 0;)
        if (CFigure* figure = GetNextSelected(position))
            figure->MakeSingleSegment();
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::EndUndo(document, kUndoSingleSegment);
}

void CMessageView::OnShowArrow(UINT)
{
    CMessageDoc* document = GetDocument();
    CViewerMessageLink* leg = SelectedLegFigure(this);
    if (!document || !leg)
        return;
    modeldoc::BeginUndo(document, kUndoLink);
    leg->SetArrowsEnabled(!leg->AreArrowsEnabled());
    RefreshObjectFigures(leg);
    modeldoc::EndUndo(document, kUndoLink);
}

void CMessageView::OnUpdateShowArrow(CCmdUI* cmdUI)
{
    const CViewerMessageLink* leg = SelectedLegFigure(this);
    cmdUI->Enable(leg && (leg->HasFirstEndArrow() || leg->HasSecondEndArrow()));
    cmdUI->SetCheck(leg && leg->AreArrowsEnabled() ? 1 : 0);
}
