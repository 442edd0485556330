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

// Commands have no entries here: they reach the view through OnCmdMsg, which looks them up in
// kCommandTable. The map holds window messages, and an entry here is found before the CScrollView
// entry for the same message. The two scroll messages and the right double click use ON_MESSAGE,
// so their handlers receive the raw wParam and lParam instead of the unpacked arguments an ON_WM_
// macro would pass.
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
// Each label id is passed to both BeginUndo and EndUndo of its command, so the two calls must be
// changed together.
constexpr WORD kUndoSingleSegment = 3648;

// The leg figure the arrow command acts on: the first selected figure, when it shows a relationship leg.
CViewerMessageLink* SelectedLegFigure(const CMessageView* view)
{
    // DYNAMIC_DOWNCAST gives null for an empty selection as well as for a figure of another class,
    // so neither case needs its own test.
    auto* figure = DYNAMIC_DOWNCAST(CViewerMessageLink, view->GetFirstSelected());
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    // The figure class alone does not settle the matter, since a link figure may show another kind
    // of object or none. Callers can therefore use a non-null result as a leg without testing its
    // type again.
    return object && object->GetTypeCode() == CPatte::kTypeCode ? figure : nullptr;
}


// Rows are searched from top to bottom and the first match wins, so a new row must not overlap an
// earlier range or it will be shadowed. A single command repeats its id as the last id, because
// the search tests both bounds. A range row takes whatever ids lie between its ends: an id
// inserted there in CommandIds.h silently gets that row's handler and update rule. Handlers
// receive the id, which is how one function can serve several commands or rows. A handler without
// update rule must test its own conditions, as OnSqlViewEditor does.
const V::CommandRow kCommandTable[] = {
    // Drawing tools: each selects its tool and shows as a radio item.
    {kCmdToolSelect, kCmdToolSelect, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolZoomOnSelection, kCmdToolZoomOnSelection, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolLine, kCmdToolLine, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolRectangle, kCmdToolRectangle, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolRoundedRectangle, kCmdToolRoundedRectangle, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolEllipse, kCmdToolEllipse, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolPolyline, kCmdToolPolyline, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolPolygon, kCmdToolPolygon, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolText, kCmdToolText, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolAnnotation, kCmdToolAnnotation, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolIcon, kCmdToolIcon, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolEntity, kCmdToolEntity, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolRelationship, kCmdToolRelationship, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolConstraint, kCmdToolConstraint, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolInheritance, kCmdToolInheritance, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolRule, kCmdToolRule, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolObjectLink, kCmdToolObjectLink, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolTable, kCmdToolTable, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolMessage, kCmdToolMessage, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolActor, kCmdToolActor, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolDomain, kCmdToolDomain, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolActivity, kCmdToolActivity, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolDataView, kCmdToolDataView, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolMockup, kCmdToolMockup, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolWorkStation, kCmdToolWorkStation, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolConnection, kCmdToolConnection, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolSqlView, kCmdToolSqlView, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolState, kCmdToolState, &V::OnToolCommand, &V::OnUpdateTool},
    {kCmdToolInformation, kCmdToolInformation, &V::OnToolCommand, &V::OnUpdateTool},
    // Zoom and scale.
    {kCmdZoomOut, kCmdZoomOut, &V::OnZoomOut, &V::OnUpdateZoomOut},
    {kCmdZoomIn, kCmdZoomIn, &V::OnZoomIn, &V::OnUpdateZoomIn},
    {kCmdPreviousZoom, kCmdPreviousZoom, &V::OnPreviousZoom, &V::OnUpdatePreviousZoom},
    {kCmdZoomUsedPages, kCmdZoomUsedPages, &V::OnUsedPages, nullptr},
    {kCmdZoomAllPages, kCmdZoomAllPages, &V::OnAllPages, nullptr},
    {kCmdZoom5, kCmdZoom5, &V::OnFixedZoom, nullptr},
    {kCmdZoom10, kCmdZoom75, &V::OnFixedZoom, nullptr},
    {kCmdZoom50, kCmdZoom200, &V::OnFixedZoom, nullptr},
    {kCmdZoomNormal, kCmdZoomNormal, &V::OnFixedZoom, nullptr},
    {kCmdZoom125, kCmdZoom175, &V::OnFixedZoom, nullptr},
    // Window colour, page colour, page limits.
    {kCmdWindowColour, kCmdWindowColour, &V::OnWindowColour, nullptr},
    {kCmdPageColour, kCmdPageColour, &V::OnPageColour, nullptr},
    {kCmdShowPages, kCmdShowPages, &V::OnShowPages, &V::OnUpdateShowPages},
    // Picture export, printing, redrawing.
    {kCmdExportPictureInColour, kCmdExportPictureInColour, &V::OnExportPicture, nullptr},
    {kCmdExportPictureInBlackAndWhite, kCmdExportPictureInBlackAndWhite, &V::OnExportPicture, nullptr},
    {ID_FILE_PRINT, ID_FILE_PRINT, &V::OnPrint, nullptr},
    {kCmdRedraw, kCmdRedraw, &V::OnRedraw, nullptr},
    // Editing and clipboard.
    {ID_EDIT_COPY, ID_EDIT_COPY, &V::OnEditCopy, &V::OnUpdateCopy},
    {ID_EDIT_CUT, ID_EDIT_CUT, &V::OnEditCut, &V::OnUpdateCopy},
    {ID_EDIT_PASTE, ID_EDIT_PASTE, &V::OnEditPaste, &V::OnUpdatePaste},
    {ID_EDIT_CLEAR, ID_EDIT_CLEAR, &V::OnEditDelete, &V::OnUpdateSelection},
    {ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL, &V::OnEditSelectAll, &V::OnUpdateFigures},
    {ID_EDIT_UNDO, ID_EDIT_UNDO, &V::OnEditUndo, &V::OnUpdateUndo},
    {ID_EDIT_REDO, ID_EDIT_REDO, &V::OnEditRedo, &V::OnUpdateRedo},
    {kCmdInsertNewObject, kCmdInsertNewObject, &V::OnInsertObject, &V::OnUpdateDisabled},
    {kCmdCloseInPlace, kCmdCloseInPlace, &V::OnCloseInPlace, nullptr},
    {kCmdShowEmbeddedObjects, kCmdShowEmbeddedObjects, &V::OnShowOleObjects, &V::OnUpdateShowOleObjects},
    {kCmdDuplicate, kCmdDuplicate, &V::OnDuplicate, &V::OnUpdateSelection},
    {kCmdDefinition, kCmdDefinition, &V::OnDefinition, nullptr},
    {kCmdSelectSourceEnd, kCmdSelectTargetEnd, &V::OnLinkEnd, nullptr},
    // Picture insertion.
    {kCmdInsertPicture, kCmdInsertPicture, &V::OnInsertPicture, nullptr},
    // Link figures.
    {kCmdAdjustToCentres, kCmdAdjustToCentres, &V::OnAdjustToCentres, nullptr},
    {kCmdSingleSegment, kCmdSingleSegment, &V::OnSingleSegment, nullptr},
    {kCmdShowArrow, kCmdShowArrow, &V::OnShowArrow, &V::OnUpdateShowArrow},
    // SQL views: the wizard and the SQL text editor.
    {kCmdSqlViewWizard, kCmdSqlViewWizard, &V::OnSqlViewEditor, nullptr},
    {kCmdSqlViewEditor, kCmdSqlViewEditor, &V::OnSqlViewEditor, nullptr},
    // Automatic layout of a logical model.
    {kCmdAutoLayout, kCmdAutoLayout, &V::OnAutoLayout, &V::OnUpdateObjects},
    {kCmdAutoLayoutOptions, kCmdAutoLayoutOptions, &V::OnAutoLayoutOptions, nullptr},
    // Alignment, even spacing, equal size, z-order; the tool-bar group buttons only update.
    {kCmdAlignLeft, kCmdAlignBottom, &V::OnAlign, &V::OnUpdateSeveralSelected},
    {kCmdCentreHorizontally, kCmdCentreVertically, &V::OnAlign, &V::OnUpdateSeveralSelected},
    {kCmdCentreBothWays, kCmdCentreBothWays, &V::OnAlign, &V::OnUpdateSeveralSelected},
    {kCmdSpaceHorizontally, kCmdSpaceVertically, &V::OnSpaceEvenly, &V::OnUpdateMoreThanTwoSelected},
    {kCmdSameWidth, kCmdSameSize, &V::OnSameSize, &V::OnUpdateSeveralSelected},
    {kCmdBringToFront, kCmdSendToBack, &V::OnZOrder, &V::OnUpdateZOrder},
    {kCmdBringForward, kCmdSendBackward, &V::OnZOrder, &V::OnUpdateZOrder},
    {kCmdAlignGroup, kCmdSpaceGroup, nullptr, &V::OnUpdateSeveralSelected},
    {kCmdCentreGroup, kCmdCentreGroup, nullptr, &V::OnUpdateDisabled},
    {kCmdSizeGroup, kCmdSizeGroup, nullptr, &V::OnUpdateSeveralSelected},
    {kCmdOrderGroup, kCmdOrderGroup, nullptr, &V::OnUpdateSelection},
    // Symbol styles.
    {kCmdFontStyle, kCmdLineColour, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {kCmdFillColour, kCmdFillColour, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {kCmdShadow, kCmdShadow, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {kCmdOpaque, kCmdTransparent, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {kCmdReliefGrey, kCmdReliefNone, &V::OnStyleCommand, &V::OnUpdateStyleCommand},
    {kCmdReliefShadow, kCmdReliefShadow, &V::OnReliefShadow, &V::OnUpdateReliefShadow},
    {kCmdDefaultStyle, kCmdDefaultStyle, &V::OnDefaultStyle, &V::OnUpdateSelection},
    {kCmdSymbolStyles, kCmdSymbolStyles, &V::OnSymbolStyles, nullptr},
    // Names, keep aspect, icon.
    {kCmdNameOnOneLine, kCmdNameOnOneLine, &V::OnNameLines, &V::OnUpdateNameLines},
    {kCmdNameOnTwoLines, kCmdNameOnThreeLines, &V::OnNameLines, &V::OnUpdateNameLines},
    {kCmdNameAlignedTop, kCmdNameAlignedBottom, &V::OnNameAlignment, &V::OnUpdateNameAlignment},
    {kCmdConditionOnOneLine, kCmdConditionOnThreeLines, &V::OnConditionLines, &V::OnUpdateConditionLines},
    {kCmdKeepAspect, kCmdKeepAspect, &V::OnKeepAspect, &V::OnUpdateKeepAspect},
    {kCmdAttachIcon, kCmdAttachIcon, &V::OnAttachIcon, &V::OnUpdateAttachIcon},
    // Display options.
    {kCmdPreferenceDisplayOptions, kCmdSubModelDisplayOptions, &V::OnDisplayOptions, nullptr},
    {kCmdResetSubModelOptions, kCmdResetSubModelOptions, &V::OnResetSubModelOptions, nullptr},
    {kCmdResetFigureOptions, kCmdResetFigureOptions, &V::OnResetFigureOptions, nullptr},
    // Links of objects, title block.
    {kCmdShowLinks, kCmdShowLinks, &V::OnShowLinks, nullptr},
    {kCmdHideLinks, kCmdHideLinks, &V::OnHideLinks, nullptr},
    {kCmdAddTitleBlock, kCmdAddTitleBlock, &V::OnAddTitleBlock, nullptr},
    {kCmdTitleBlockName, kCmdTitleBlockPath, &V::OnTitleBlockZone, &V::OnUpdateTitleBlockZone},
    // Figures of particular kinds.
    {kCmdDataViewRead, kCmdDataViewCreate, &V::OnDataViewAction, &V::OnUpdateDataViewAction},
    {kCmdDataViewUpdate, kCmdDataViewUpdate, &V::OnDataViewAction, &V::OnUpdateDataViewAction},
    {kCmdDataViewDelete, kCmdDataViewDelete, &V::OnDataViewAction, &V::OnUpdateDataViewAction},
    {kCmdShowSubModelName, kCmdShowModelName, &V::OnLiaisonNames, &V::OnUpdateLiaisonNames},
    {kCmdShowStateType, kCmdShowStateType, &V::OnStateType, &V::OnUpdateStateType},
    {kCmdShowExitConditions, kCmdShowExitConditions, &V::OnExitConditions, &V::OnUpdateActivityCommand},
    {kCmdEmissionConditions, kCmdEmissionConditions, &V::OnEmissionConditions, &V::OnUpdateActivityCommand},
    {kCmdDataViewKindDefinition, kCmdDataViewKindDefinition, &V::OnKindDefinition, nullptr},
    {kCmdLiaisonKindDefinition, kCmdLiaisonKindDefinition, &V::OnKindDefinition, nullptr},
    {kCmdStateKindDefinition, kCmdStateKindDefinition, &V::OnKindDefinition, nullptr},
    // Generators and transformations, database.
    {kCmdGenerateLogicalModel, kCmdGenerateLogicalModel, &V::OnGenerateModel, &V::OnUpdateObjects},
    {kCmdGenerateConceptualModel, kCmdGenerateConceptualModel, &V::OnGenerateModel, &V::OnUpdateObjects},
    {kCmdGenerateScript, kCmdGenerateScript, &V::OnGenerateModel, &V::OnUpdateObjects},
    {kCmdGenerateUpdateScript, kCmdGenerateUpdateScript, &V::OnGenerateModel, &V::OnUpdateObjects},
    {kCmdGenerateTriggersScript, kCmdGenerateTriggersScript, &V::OnGenerateModel, &V::OnUpdateObjects},
    {kCmdSelectDbms, kCmdSelectDbms, &V::OnSelectDbms, nullptr},
    {kCmdDriverSettings, kCmdDriverSettings, &V::OnDriverSettings, nullptr},
    {kCmdReverseDatabase, kCmdReverseDatabase, &V::OnReverseEngineering, nullptr},
    {kCmdRebuildReferences, kCmdRebuildReferences, &V::OnRebuildReferences, nullptr},
    {kCmdModelVolume, kCmdModelVolume, &V::OnModelVolume, &V::OnUpdateObjects},
    // Model checks.
    {kCmdCheckModel, kCmdCheckModel, &V::OnCheckModel, &V::OnUpdateObjects},
    {kCmdCheckModelSpecific, kCmdCheckModelSpecific, &V::OnCheckModel, &V::OnUpdateObjects},
    {kCmdPreviousCheckMessage, kCmdNextCheckMessage, &V::OnCheckMessage, &V::OnUpdateCheckMessage},
    // Model dialogs, options, documentation.
    {kCmdUserRules, kCmdUserRules, &V::OnModelDialog, nullptr},
    {kCmdInformationList, kCmdInformationList, &V::OnModelDialog, nullptr},
    {kCmdExternalViews, kCmdExternalViews, &V::OnModelDialog, nullptr},
    {kCmdStorageSpaces, kCmdStorageSpaces, &V::OnModelDialog, nullptr},
    {kCmdDescriptiveTexts, kCmdDescriptiveTexts, &V::OnModelDialog, nullptr},
    {kCmdUserTypes, kCmdUserTypes, &V::OnModelDialog, nullptr},
    {kCmdChangeAuthor, kCmdChangeAuthor, &V::OnModelDialog, &V::OnUpdateObjects},
    {kCmdObjectTypologies, kCmdObjectTypologies, &V::OnModelDialog, nullptr},
    {kCmdUpdateObjectCodes, kCmdUpdateObjectCodes, &V::OnUpdateObjectCodes, nullptr},
    {kCmdProcessingTemplates, kCmdProcessingTemplates, &V::OnProcessingTemplates, nullptr},
    {kCmdGenerateDocumentation, kCmdGenerateDocumentation, &V::OnDocumentation, nullptr},
    // Protection, file lock, exchange export, the 4GL bridge.
    {kCmdProtectModel, kCmdProtectModel, &V::OnProtectModel, &V::OnUpdateProtectModel},
    {kCmdUnprotectModel, kCmdUnprotectModel, &V::OnUnprotectModel, &V::OnUpdateUnprotectModel},
    {kCmdFileLock, kCmdFileLock, &V::OnFileLock, &V::OnUpdateFileLock},
    {kCmdExchangeExport, kCmdExchangeExport, &V::OnExchangeExport, nullptr},
    {kCmdSelectLanguage, kCmdSelectLanguage, &V::OnSelectionL4G, nullptr},
    {kCmdLanguageTypeAssociations, kCmdLanguageTypeAssociations, &V::OnAssociationsTypes, nullptr},
    {kCmdLanguageOptions, kCmdLanguageOptions, &V::OnOptionsL4G, nullptr},
    {kCmdLanguageGenerateScript, kCmdLanguageGenerateScript, &V::OnGenerationScript, nullptr},
    {kCmdLanguageUpdateScript, kCmdLanguageUpdateScript, &V::OnGenerationMiseAJour, &V::OnUpdateGenerationMiseAJour},
    {kCmdLanguageReverse, kCmdLanguageReverse, &V::OnReverseL4G, nullptr},
    // Tool bars.
    {kCmdShowMethodBar, kCmdShowStylesBar, &V::OnToggleToolBar, &V::OnUpdateToggleToolBar},
    {kCmdShowDrawingBar, kCmdShowDrawingBar, &V::OnToggleToolBar, &V::OnUpdateToggleToolBar},
    // Object commands of the context menus.
    {kCmdObjectRules, kCmdObjectRules, &V::OnObjectRules, nullptr},
    {kCmdUserTriggers, kCmdCheckConstraints, &V::OnObjectRules, nullptr},
    {kCmdGeneratedTriggers, kCmdGeneratedTriggers, &V::OnGeneratedTriggers, &V::OnUpdateSelection},
    {kCmdObjectStorage, kCmdObjectStorage, &V::OnObjectStorage, nullptr},
    {kCmdUpdateStates, kCmdUpdateStates, &V::OnUpdateStates, &V::OnUpdateStatesCommand},
    {kCmdUpdateDecomposition, kCmdUpdateDecomposition, &V::OnDecomposition, &V::OnUpdateDecomposition},
    {kCmdDetachDecomposition, kCmdDetachDecomposition, &V::OnDecomposition, &V::OnUpdateDecomposition},
    {kCmdDetachReference, kCmdDetachReference, &V::OnDetachReference, &V::OnUpdateDetachReference},
    {kCmdSubscribe, kCmdChangeReferencePath, &V::OnSubscription, &V::OnUpdateSubscription},
    {kCmdShowDictionary, kCmdShowDictionary, &V::OnShowDictionary, &V::OnUpdateOneSelected},
};
} // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. OnCmdMsg searches on running a command, on updating its menu item or button, and on being
// asked whether a handler exists.
const CMessageView::CommandRow* CMessageView::FindCommandRow(UINT id)
{
    // Both ends belong to the range: a row running from 100 to 103 would match 100 and 103 but not
    // 104.
    for (const CommandRow& row : kCommandTable)
        if (id >= row.id && id <= row.lastId)
            return &row;
    // Null is the ordinary answer for a command the view does not know; OnCmdMsg then passes it to
    // the base class.
    return nullptr;
}

// The table is consulted before the base class, so a row hides any message map entry of
// CScrollView, and any handler further along MFC's command route, for the same id. Returning TRUE
// ends the routing. The two notification codes are treated separately, which lets a row have a
// handler without an update rule or the reverse; the missing half falls through to the base class.
BOOL CMessageView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Outside a logical model the reverse engineering is the frame's: it
    // fills a new logical model, whose view then runs the command.
    const CMessageDoc* document = GetDocument();
    // A view without document counts as outside a logical model, and the order of the tests keeps
    // GetModelKind from being called with a null document. In a conceptual model, for example, the
    // flag is TRUE for this one command and the table is bypassed; in a logical model it is FALSE
    // and OnReverseEngineering runs.
    const BOOL frameReverse = nID == kCmdReverseDatabase
                              && (!document || modeldoc::GetModelKind(document) != modeldoc::kLogical);
    // Treating the frame's case as if no row existed covers running, updating and the handler
    // query alike, so the menu item's state and the command's effect come from the same target.
    if (const CommandRow* row = frameReverse ? nullptr : FindCommandRow(nID)) {
        // A row with a null handler must not claim the command: calling through a null member
        // pointer is undefined, and claiming it would tell MFC that a handler exists.
        if (nCode == CN_COMMAND && row->handler) {
            // With a handler info structure MFC is asking who would handle the command, not asking
            // for it to run. CCmdUI::DoUpdate does this when no update rule has set the enabled
            // state, and enables the item if the answer is TRUE. This is what makes rows without
            // update rule come out enabled; running the handler here would execute commands merely
            // because a menu was opened.
            if (pHandlerInfo) {
                // The target is the one member filled in; the handler pointer in the structure
                // stays as the caller left it.
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            (this->*row->handler)(nID);
            // The command counts as handled even if the handler found nothing to do, so neither
            // the document nor the frame gets a second try at it.
            return TRUE;
        }
        // For this notification code pExtra carries the CCmdUI, which the update functions use
        // without testing it, so a null one must be stopped here. A query with handler info is
        // left to the base class.
        if (nCode == CN_UPDATE_COMMAND_UI && row->update && pExtra && !pHandlerInfo) {
            (this->*row->update)(static_cast<CCmdUI*>(pExtra));
            // Once a rule has run, its Enable and SetCheck calls decide how the item looks, and no
            // later target can override them.
            return TRUE;
        }
    }
    // Four cases arrive here: ids without a row, the frame's reverse engineering, other
    // notification codes, and rows lacking the half that was asked for. The base class tries its
    // message maps and then, as CView does, the document.
    return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Two table rows share this handler, both without update rule, so it can run with any selection
// and must do nothing when the first selected figure is not an SQL view.
void CMessageView::OnSqlViewEditor(UINT id)
{
    // An empty selection gives a null pointer, which dynamic_cast passes on as null. Further
    // selected figures are ignored.
    auto* figure = dynamic_cast<CViewerMessageObject*>(GetFirstSelected());
    const CMessageObject* object = figure ? figure->GetModelObject() : nullptr;
    // The type code is what guarantees that the figure shows an SQL view. The wizard command
    // passes 0 to OpenEditor and the editor command passes 1.
    if (object && object->GetTypeCode() == CVueSQL::kTypeCode)
        figure->OpenEditor(this, id == kCmdSqlViewWizard ? 0 : 1);
}

// Recomputes the active sub-model's figures, if there is one, and then updates the view. The
// command id is unused, but the parameter must stay because handlers in the table share one
// signature.
void CMessageView::OnRedraw(UINT)
{
    // The figures are recomputed first so that the update below works from their new state.
    // Without an active sub-model this step is skipped and the view is still updated.
    if (CVuePartielle* subModel = GetActiveSubModel())
        subModel->RecomputeFigures();
    // Calling OnUpdate directly addresses this view alone; going through the document's
    // UpdateAllViews would notify its other views too.
    OnUpdate(nullptr, 0, nullptr);
}

// Both commands act on every selected figure; the selection is repainted
// before and after, since the figures' bounds change.
void CMessageView::OnAdjustToCentres(UINT)
{
    CMessageDoc* document = GetDocument();
    // Leaving before BeginUndo means that no undo step is left open.
    if (!document)
        return;
    // The step is opened before the loop so that the changes to all selected figures fall between
    // one pair of calls. With three figures selected there are three adjustments, one update and
    // one undo step.
    modeldoc::BeginUndo(document, kUndoAdjustToCentres);
    // GetNextSelected moves the position on, and a negative position ends the loop. The call must
    // therefore be made on every pass, and a null figure is skipped without stopping the rest.
    for (int position = GetFirstSelectedPosition(); position >= 0;)
        if (CFigure* figure = GetNextSelected(position))
            figure->AdjustToCentres();
    // The update comes once, after the last figure has changed, and still inside the undo step.
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::EndUndo(document, kUndoAdjustToCentres);
}

// Follows the same sequence as OnAdjustToCentres, with its own label and figure operation; a
// change to the order of the undo, loop and update calls in one usually belongs in the other.
void CMessageView::OnSingleSegment(UINT)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return;
    modeldoc::BeginUndo(document, kUndoSingleSegment);
    // The position is advanced inside GetNextSelected, so there is no increment in the loop
    // header.
    for (int position = GetFirstSelectedPosition(); position >= 0;)
        if (CFigure* figure = GetNextSelected(position))
            figure->MakeSingleSegment();
    OnUpdate(nullptr, 2, nullptr);
    modeldoc::EndUndo(document, kUndoSingleSegment);
}

// Unlike the two commands above, this one changes a single leg, the one SelectedLegFigure returns,
// however many figures are selected.
void CMessageView::OnShowArrow(UINT)
{
    CMessageDoc* document = GetDocument();
    CViewerMessageLink* leg = SelectedLegFigure(this);
    // Both conditions are tested before the undo step opens, so there is no early return between
    // BeginUndo and EndUndo.
    if (!document || !leg)
        return;
    modeldoc::BeginUndo(document, kUndoLink);
    // The new state is the opposite of the current one: a leg with arrows enabled gets FALSE, and
    // running the command again gives it back TRUE.
    leg->SetArrowsEnabled(!leg->AreArrowsEnabled());
    // The refresh follows the change, so it sees the new arrow state, and it is given the leg
    // instead of updating the whole view.
    RefreshObjectFigures(leg);
    modeldoc::EndUndo(document, kUndoLink);
}

// Uses the same SelectedLegFigure as the command, so the item's state describes the leg that the
// command would change.
void CMessageView::OnUpdateShowArrow(CCmdUI* cmdUI)
{
    const CViewerMessageLink* leg = SelectedLegFigure(this);
    // One end with an arrow is enough to enable the item. With no leg selected the test stops at
    // the null pointer and the item is greyed.
    cmdUI->Enable(leg && (leg->HasFirstEndArrow() || leg->HasSecondEndArrow()));
    // The check mark is independent of the enabling: a leg whose arrows are enabled but which has
    // an arrow at neither end shows a checked, greyed item.
    cmdUI->SetCheck(leg && leg->AreArrowsEnabled() ? 1 : 0);
}
