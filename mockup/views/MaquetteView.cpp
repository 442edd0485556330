// The mock-up design view: life cycle, context menus and the mock-up commands.

#include "mockup/views/MaquetteView.h"

#include "diagram/DiagramState.h"
#include "diagram/CurrentModelHost.h"
#include "objects/mockup/MaquetteHeader.h"
#include "records/SettingsHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/rules/RuleSheet.h"
#include "dialogs/document/DialogLiensModele.h"
#include "document/MessageDoc.h"
#include "records/OptionsGenerales.h"
#include "forms/kit/HyperOb.h"
#include "forms/objects/ViewContOb.h"
#include "forms/views/HyperFrame.h"
#include "forms/views/HyperRunFrame.h"
#include "forms/views/RulerBar.h"
#include "scripthost/view/ScriptViewBase.h"
#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/MLEditOb.h"
#include "foundation/PathUtilities.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/ButtonAction.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/PolyLineMAQ.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteFrame.h"
#include "mockup/document/MaquetteLock.h"
#include "mockup/views/MaquetteViewOb.h"
#include "mockup/views/PropertyBoxMAQ.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"
#include "workspace/views/PanneauExplorateur.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

// The view links the active mock-up to its source model. Activation publishes the document as the
// current mock-up, looks up its source model and may refresh the controls from it; the one-time
// checks wait for a later step of the same method. The source commands turn the current control's
// binding into a model object through one shared lookup, show that object and then refresh the
// control and the property box. Bulk updating sets the view's resize and norm flags around its
// loop and puts them back to TRUE afterwards. Lock and protection commands are passed to the lock
// class with the document.
IMPLEMENT_DYNCREATE(CMaquetteView, CMaquetteProView)

BEGIN_MESSAGE_MAP(CMaquetteView, CMaquetteProView)
    ON_WM_CREATE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(kMsgMaqLockPrompt, OnLockPrompt)
    ON_COMMAND(kCmdMaqEvents, OnEvents)
    ON_COMMAND(kCmdMaqDataSource, OnDataSource)
    ON_COMMAND(kCmdShowDictionary, OnShowInDictionary)
    ON_COMMAND(kCmdMaqValidationRule, OnValidationRule)
    ON_COMMAND(kCmdUpdateObjectCodes, OnUpdateSources)
    ON_COMMAND(kCmdMaqFitToContents, OnFitToContents)
    ON_COMMAND(kCmdFileLock, OnLockModel)
    ON_COMMAND(kCmdProtectModel, OnProtectModel)
    ON_COMMAND(kCmdUnprotectModel, OnUnprotectModel)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(kCmdMaqEvents, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(kCmdMaqFitToContents, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(kCmdMaqDataSource, OnUpdateDataSource)
    ON_UPDATE_COMMAND_UI(kCmdShowDictionary, OnUpdateDataSource)
    ON_UPDATE_COMMAND_UI(kCmdMaqValidationRule, OnUpdateValidationRule)
    ON_UPDATE_COMMAND_UI(kCmdUpdateObjectCodes, OnUpdateUpdateSources)
    ON_UPDATE_COMMAND_UI(kCmdFileLock, OnUpdateLockModel)
    ON_UPDATE_COMMAND_UI(kCmdProtectModel, OnUpdateProtectModel)
    ON_UPDATE_COMMAND_UI(kCmdUnprotectModel, OnUpdateUnprotectModel)
    ON_UPDATE_COMMAND_UI(kCmdZoomUsedPages, OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(kCmdPreviousZoom, OnUpdateAlwaysDisabled)
    ON_UPDATE_COMMAND_UI(kCmdToolZoomOnSelection, OnUpdateAlwaysDisabled)
END_MESSAGE_MAP()

namespace {

// Raised at the first activation of any mock-up view in the process.
BOOL g_bFirstActivationDone = FALSE;


} // namespace

CMaquetteView::CMaquetteView() = default;

CMaquetteView::~CMaquetteView()
{
    // The view owns this object. Deleting a null pointer is harmless, so a view that never had one
    // needs no test.
    delete m_pPlacedItems;
    m_pPlacedItems = nullptr;
}

// This flag is shared by the views of the process, unlike m_bFirstActivation, which belongs to one
// view. OnActivateView needs both to decide when the checks run.
BOOL CMaquetteView::IsFirstActivationDone() { return g_bFirstActivationDone; }
void CMaquetteView::SetFirstActivationDone(BOOL done) { g_bFirstActivationDone = done; }

// The cast gives null both when there is no document and when it is of another class, so callers
// test the result before using it.
CMaquetteDoc* CMaquetteView::GetMaquetteDoc() const { return dynamic_cast<CMaquetteDoc*>(GetDocument()); }

CMaquetteViewOb* CMaquetteView::GetMaquetteForm() const { return dynamic_cast<CMaquetteViewOb*>(GetFormOb()); }

CPropertyBoxMAQ* CMaquetteView::GetPropertyBoxMAQ() const { return dynamic_cast<CPropertyBoxMAQ*>(GetPropertyBox()); }

CPropertyBox* CMaquetteView::GetMockupPropertyBox() const { return GetPropertyBoxMAQ(); }

void CMaquetteView::UpdateFormSourceProperties()
{
    if (CMaquetteViewOb* form = GetMaquetteForm())
        form->UpdateSourceProperties();
}

// A member of the document class, defined here where the view type is complete, as dynamic_cast
// requires.
CMaquetteView* CMaquetteDoc::GetMaquetteView() { return dynamic_cast<CMaquetteView*>(GetFormView()); }

void CMaquetteView::RefreshPropertyBox()
{
    // The box object can exist before its window does or after it is gone, so the handle is tested
    // before the list is refilled.
    if (CPropertyBoxMAQ* box = GetPropertyBoxMAQ(); box && box->GetSafeHwnd())
        box->RefreshList();
}

void CMaquetteView::SetDataSourceMode(LONG mode)
{
    // The mode is stored in the view even when no box exists: CreatePropertyBox hands the stored
    // value to a box made later.
    m_nDataSourceMode = mode;
    if (CPropertyBoxMAQ* box = GetPropertyBoxMAQ())
        box->SetDataSourceMode(mode);
}

// --- the framework's slots ----------------------------------------------------------------------

void CMaquetteView::Serialize(CArchive& ar)
{
    // The base reads the form before the mode is chosen. Design mode needs both conditions false,
    // so a running goto action or a run-only copy is enough to leave it. Storing does not touch
    // the mode.
    CMaquetteProView::Serialize(ar);
    // A mock-up opened by a running button's goto action runs at once, as
    // does a temporary copy (Run Preview), which may only run.
    if (ar.IsLoading())
        SetDesignMode(!IsMaquetteButtonAction() && !IsRunOnly());
}

int CMaquetteView::OnCreate(CREATESTRUCT* cs)
{
    // The kit's creation registers the view as a drop target.
    return CMaquetteProView::OnCreate(cs) == -1 ? -1 : 0;
}

void CMaquetteView::OnInitialUpdate()
{
    // The base class goes first, so the form is initialised before the document is announced to
    // the explorer.
    CMaquetteProView::OnInitialUpdate();
    // Run Preview's copy never enters the explorer.
    if (CExplorerView* explorer = CExplorerView::GetInstance())
        if (CMaquetteDoc* document = GetMaquetteDoc(); document && !document->IsTemporaryFile())
            explorer->AddOpenMockupItem(document, FALSE);
    // Arms the one-time checks; OnActivateView clears the flag just before it runs them.
    m_bFirstActivation = TRUE;
}

// Publishes the mock-up, brings its sources up to date, then decides about the checks. For the
// first mock-up view of a process, activation 1 only raises the shared flag and leaves
// m_bFirstActivation set, so activation 2 runs the checks. A view opened later finds the shared
// flag raised and runs them at its own first activation.
void CMaquetteView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CCurrentModelHost* host = GetCurrentModelHost();
    CMaquetteDoc* document = GetMaquetteDoc();
    if (!activate) {
        if (host) {
            // The document is remembered before the current mock-up is cleared, so the host still
            // knows which one was left.
            host->RememberMockup(document);
            host->SetCurrentMockup(nullptr);
        }
        CMaquetteProView::OnActivateView(activate, activateView, deactiveView);
        return;
    }
    if (host) {
        // The current model view is cleared only when a mock-up takes its place; the current
        // mock-up is set in either case, possibly to null.
        if (document)
            host->SetCurrentModelView(nullptr, FALSE);
        host->SetCurrentMockup(document);
    }
    if (CExplorerView* explorer = CExplorerView::GetInstance(); explorer && document)
        explorer->SelectMockupEntry(document->GetPathName());
    if (document) {
        CMessageDoc* model = document->FindSourceModel(FALSE);
        // Stays FALSE when the parent frame is not a CMaquetteFrame, so no automatic refresh is
        // asked for there.
        BOOL refresh = FALSE;
        // The frame's "Mise à jour automatique sources de données" decides.
        if (auto* frame = dynamic_cast<CMaquetteFrame*>(GetParentFrame()))
            refresh = frame->IsAutoUpdate();
        // Called even when no source model was found; the model argument is then null.
        OnSourceModelChanged(model, refresh);
        if (auto* frame = dynamic_cast<CHyperRunFrame*>(GetParentFrame()))
            frame->SetRefreshEditButton(TRUE);
    }
    CMaquetteProView::OnActivateView(activate, activateView, deactiveView);

    // Past its checks, a view only keeps the shared flag raised.
    if (!m_bFirstActivation) {
        g_bFirstActivationDone = TRUE;
        return;
    }
    if (!g_bFirstActivationDone) {
        // The first activation of the run only opens the window: the checks
        // wait for the view's next activation.
        g_bFirstActivationDone = TRUE;
        return;
    }
    // Cleared before the checks start: they can show dialogs, and closing a dialog can activate
    // this view again. That nested activation must find the flag down, or the checks would start a
    // second time.
    m_bFirstActivation = FALSE;
    RunFirstActivationChecks();
}

// The lock checks come before the links check, and the general option governs only the latter.
void CMaquetteView::RunFirstActivationChecks()
{
    CMaquetteDoc* document = GetMaquetteDoc();
    if (!document)
        return;
    CMaquetteLock::RunFirstActivationChecks(*document, this);
    // The links check (the general option, on by default): silent unless a
    // linked file is missing. The dialog finds the active mock-up itself.
    CSettingsHost* host = GetSettingsHost();
    // Without a settings host or options object the pointer is null and the links check still
    // runs, which matches the option's default.
    const COptionsGenerales* options = host ? host->GetOptionsGenerales() : nullptr;
    if (options && !options->GetCheckFileLinks())
        return;
    CDialogLiensModele links(CDialogLiensModele::kAll, TRUE, this, nullptr);
    links.VerifyLinks();
}

void CMaquetteView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Hint 0 is what the framework sends for a general update. Updates with another hint leave the
    // texts alone.
    if (hint == 0 && !IsDesignMode()) {
        // At run time a bound edit does not show its source's name.
        for (int i = 0; i < GetObjectCount(); ++i) {
            CHyperOb* object = GetObjectAt(i);
            CDataBoundControl* bound = GetBoundControl(object);
            // The mock-up's single-line and multi-line edits (the bound ones over the kit's edits).
            const BOOL edit = dynamic_cast<CEditCtrlL0*>(object) || dynamic_cast<CMLEditOb*>(object);
            if (!edit || !bound)
                continue;
            CString text;
            if (!object->GetText(text))
                continue;
            // Only a text equal to the source name, ignoring case, is cleared. With the source
            // name "Customer", the text "CUSTOMER" is removed while "Customer 12" stays, so values
            // typed by the user survive unless they match the name exactly.
            if (text.IsEmpty() || text.CompareNoCase(bound->m_assoc.m_strSourceName) != 0)
                continue;
            // The object keeps its text apart from the control window, so both are cleared. The
            // window may not exist yet, in which case the object's text is enough.
            object->SetText(CString());
            if (CWnd* window = object->GetControlWindow(FALSE); window && window->GetSafeHwnd())
                window->SetWindowText(CString());
        }
    }
    // The base update follows the clearing, so it works with the emptied texts.
    CMaquetteProView::OnUpdate(sender, hint, hintObject);
    // Rulers are repainted only in design mode, and either of them may be missing or have no
    // window.
    if (hint == 0 && IsDesignMode())
        if (auto* frame = dynamic_cast<CHyperFrame*>(GetParentFrame()))
            for (CRulerBar* ruler : {frame->GetHorzRulerBar(), frame->GetVertRulerBar()})
                if (ruler && ruler->GetSafeHwnd())
                    ruler->Invalidate(TRUE);
}

// The framework's DoPreparePrinting shows the print dialog and creates the printer context; a
// FALSE result cancels the print job.
BOOL CMaquetteView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CMaquetteView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    (void)dc;
    (void)info;
}

// Makes the view containers showing the given form load it again. Names are compared through
// GetFileNamePart and without case, so two paths that differ only in their folder count as the
// same form.
void CMaquetteView::OnObjectCodeChanged(const char* path)
{
    const CString name = GetFileNamePart(path ? CString::FromAnsi(path) : CString());
    for (int i = 0; i < GetObjectCount(); ++i) {
        auto* container = dynamic_cast<CViewContOb*>(GetObjectAt(i));
        if (!container || GetFileNamePart(container->GetFormName()).CompareNoCase(name) != 0)
            continue;
        // Emptied before the update, so that OnUpdate does not find the form name already marked
        // as applied.
        container->m_strAppliedFormName.Empty();
        container->OnUpdate(TRUE, 0);
    }
}

// Builds the box without creating its window; the caller receives the new object. The model may be
// null when the document has no source model at hand.
CPropertyBox* CMaquetteView::CreatePropertyBox(CWnd* parent)
{
    CMaquetteDoc* document = GetMaquetteDoc();
    CMessageDoc* model = document ? document->FindSourceModel(FALSE) : nullptr;
    auto* box = new CPropertyBoxMAQ(CPropertyBox::IDD, this, model);
    (void)parent;
    // The page count, first page strings and modality are set before the box is returned, so they
    // are in place when its window is created.
    box->m_nPageCount = kMaqPropertyPageCount;
    box->m_nFirstPageString = CPropertyBox::kFormPageStrings; // four pages, from "Normal" on
    box->m_bModal = FALSE;
    // Passes on a mode that SetDataSourceMode may have stored while there was no box.
    box->SetDataSourceMode(m_nDataSourceMode);
    return box;
}

CHyperOb* CMaquetteView::NewPolylineObject(CObArray* points)
{
    // The kit sets the points; a list it cannot chain makes none.
    std::vector<POINT> chained;
    // The chaining serves only as a test here: the resulting points are dropped, and the new
    // object is returned without them. A null list gives no object.
    if (!points || !CPolyLineOb::ChainLinesToPoints(points, &chained))
        return nullptr;
    return new CPolyLineMAQ;
}

BOOL CMaquetteView::IsPointTool(UINT command) { return command == kCmdToolPolyline; }

// --- mouse --------------------------------------------------------------------------------------

void CMaquetteView::OnLButtonDblClk(UINT flags, CPoint point)
{
    // As a right press of the OLE view: the selection at the point, no
    // double-click action.
    CHyperOleView::OnRButtonDown(flags, point);
}

// The base handler runs first because it updates the selection at the point, and the choice of
// menu depends on the current object. In run mode the press ends there without a menu.
void CMaquetteView::OnRButtonDown(UINT flags, CPoint point)
{
    CHyperOleView::OnRButtonDown(flags, point);
    if (!IsDesignMode())
        return;
    CMenu menu;
    if (!menu.LoadMenu(GetCurrentObject() ? kMenuMaqObject : kMenuMaqView))
        return;
    // TrackPopupMenu needs a popup, while the resource loads as a menu bar; its first submenu is
    // the one shown.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // The mouse message gives client coordinates and TrackPopupMenu expects screen coordinates.
    CPoint screen = point;
    ClientToScreen(&screen);
    // With the main window as owner, the chosen command follows the normal command routing and
    // item states are updated through the frame. This view is the substitute when there is no main
    // window.
    CWnd* owner = AfxGetMainWnd();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, owner ? owner : this);
    // Destroying the menu destroys its submenu too, so the popup pointer is not valid after this.
    menu.DestroyMenu();
}

// --- operations for the other parts -------------------------------------------------------------

BOOL CMaquetteView::IsDataBoundControl(const CObject* object)
{
    // A tab control counts as data-bound here even if GetBoundControl finds no binding for it. The
    // const_cast is needed because that function takes a non-const object.
    return object && (GetBoundControl(const_cast<CObject*>(object)) != nullptr ||
                      object->IsKindOf(RUNTIME_CLASS(CTabCtrlMAQ)));
}

// Fills the caller's list with pointers to the view's objects, which must not be deleted through
// it. With both filters set, the goto filter wins and the data-bound one is ignored; with neither,
// all non-null objects are kept.
void CMaquetteView::ListControls(CObList* list, BOOL dataBoundOnly, BOOL gotoButtonsOnly)
{
    if (!list)
        return;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CHyperOb* object = GetObjectAt(i);
        if (!object)
            continue;
        BOOL keep = TRUE;
        if (gotoButtonsOnly) {
            auto* button = dynamic_cast<CBtnRteMAQ*>(object);
            keep = button && !button->m_strGotoPath.IsEmpty();
        } else if (dataBoundOnly) {
            keep = IsDataBoundControl(object);
        }
        // Adding at the head reverses the order: objects A, B, C of the view come out as C, B, A.
        if (keep)
            list->AddHead(object);
    }
}

// Appends to the vector without emptying it or removing duplicates. A control with source 12 and
// rule 40 adds 12, then 40; an id of 0 means no link and is left out.
void CMaquetteView::CollectSourceIds(CHyperOb* object, std::vector<LONG>& ids)
{
    CDataBoundControl* bound = GetBoundControl(object);
    if (!bound)
        return;
    if (bound->m_assoc.m_nSourceId != 0)
        ids.push_back(bound->m_assoc.m_nSourceId);
    // The validation rule is a used model object too.
    if (bound->m_assoc.m_nRuleId != 0)
        ids.push_back(bound->m_assoc.m_nRuleId);
    // A grid's columns carry bindings of their own, so they are collected in addition to the
    // grid's.
    if (auto* grid = dynamic_cast<CListCtrlMAQ*>(object))
        if (CMirrorColonnes* columns = grid->GetColumns())
            for (int c = 0; c < columns->GetColumnCount(); ++c)
                if (const CMirrorCol* column = columns->GetColumn(c)) {
                    if (column->GetAssoc().m_nSourceId != 0)
                        ids.push_back(column->GetAssoc().m_nSourceId);
                    if (column->GetAssoc().m_nRuleId != 0)
                        ids.push_back(column->GetAssoc().m_nRuleId);
                }
}

// Tests one control when it is given, otherwise the window-based objects of the view. Id 0 stands
// for no link, so it is refused first; otherwise it would match any unbound association.
BOOL CMaquetteView::IsSourceIdUsed(LONG id, CHyperOb* control)
{
    if (id == 0)
        return FALSE;
    // Applies the same places as CollectSourceIds: the control's source and rule, then those of
    // each grid column. A new kind of link has to be added to both.
    auto uses = [id](CHyperOb* object) {
        CDataBoundControl* bound = GetBoundControl(object);
        if (!bound)
            return FALSE;
        if (bound->m_assoc.m_nSourceId == id || bound->m_assoc.m_nRuleId == id)
            return TRUE;
        if (auto* grid = dynamic_cast<CListCtrlMAQ*>(object))
            if (CMirrorColonnes* columns = grid->GetColumns())
                for (int c = 0; c < columns->GetColumnCount(); ++c)
                    if (const CMirrorCol* column = columns->GetColumn(c))
                        if (column->GetAssoc().m_nSourceId == id || column->GetAssoc().m_nRuleId == id)
                            return TRUE;
        return FALSE;
    };
    if (control)
        return uses(control);
    // Window-based objects stand in front of the drawn ones in the array, so this count bounds the
    // search and drawn objects are not tested.
    const int leading = GetWindowBasedCount();
    for (int i = 0; i < leading; ++i)
        if (uses(GetObjectAt(i)))
            return TRUE;
    return FALSE;
}

// Appends positions in the view's array, in the form SelectControls expects. They are valid only
// as long as objects are not inserted, removed or reordered, and must fit in a WORD.
void CMaquetteView::FindControlsOfClass(const CRuntimeClass* cls, CWordArray* indexes)
{
    if (!cls || !indexes)
        return;
    const int leading = GetWindowBasedCount();
    for (int i = 0; i < leading; ++i)
        if (CHyperOb* object = GetObjectAt(i); object && object->IsKindOf(cls))
            indexes->Add(static_cast<WORD>(i));
}

// Replaces the selection. Locked or missing objects are skipped, and the first one accepted
// becomes the primary: with indexes 3, 5, 7 and object 3 locked, 5 is primary and 7 is an ordinary
// member.
void CMaquetteView::SelectControls(const CWordArray& indexes)
{
    ClearSelection(FALSE);
    BOOL first = TRUE;
    for (INT_PTR i = 0; i < indexes.GetSize(); ++i) {
        const int index = indexes.GetAt(i);
        CHyperOb* object = GetObjectAt(index);
        if (!object || object->IsLocked())
            continue;
        object->Select(first);
        if (first)
            m_nPrimary = index;
        m_selection.Add(object);
        first = FALSE;
    }
    // Refreshed once after the loop, when the selection and its primary object agree.
    RefreshSelection(TRUE);
}

// --- commands -----------------------------------------------------------------------------------

void CMaquetteView::OnUpdateAlwaysEnabled(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }
void CMaquetteView::OnUpdateAlwaysDisabled(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }

// Opens the script at the code of the current object, or at the form's when no object is current.
void CMaquetteView::OnEvents()
{
    CString code;
    if (CHyperOb* current = GetCurrentObject())
        code = current->GetObjectCode();
    else if (CHyperViewOb* form = GetFormOb())
        code = form->GetObjectCode();
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return;
    // SendMessage returns only after the frame has handled the command, so the script view can be
    // asked for straight afterwards.
    frame->SendMessage(WM_COMMAND, kCmdEditScript, 0);
    if (auto* hyper = dynamic_cast<CHyperFrame*>(frame))
        if (CHHScriptViewBase* script = hyper->GetScriptView())
            script->GoToProcedure(code, nullptr, FALSE);
}

// With a current object, its own source id decides. With none, the command is judged for the form,
// which needs a source model path.
void CMaquetteView::OnUpdateDataSource(CCmdUI* cmdUI)
{
    CHyperOb* current = GetCurrentObject();
    if (current) {
        CDataBoundControl* bound = GetBoundControl(current);
        cmdUI->Enable(bound && bound->m_assoc.m_nSourceId != 0);
        return;
    }
    CMaquetteDoc* document = GetMaquetteDoc();
    cmdUI->Enable(document && !document->GetSourceModelPath().IsEmpty());
}

void CMaquetteView::OnUpdateValidationRule(CCmdUI* cmdUI)
{
    CDataBoundControl* bound = GetBoundControl(GetCurrentObject());
    // The rule has its own id beside the source id, so a control bound to a source but without a
    // rule leaves this command disabled.
    cmdUI->Enable(bound && bound->m_assoc.m_nRuleId != 0);
}

void CMaquetteView::OnUpdateUpdateSources(CCmdUI* cmdUI)
{
    CMaquetteDoc* document = GetMaquetteDoc();
    // Updating changes the controls, so design mode is required as well as a source model path.
    cmdUI->Enable(document && !document->GetSourceModelPath().IsEmpty() && IsDesignMode());
}

// Shared lookup of the source commands: current control, its association, then the model object by
// id. The outputs are nulled at the start and filled together at the end, so on FALSE both are
// null.
BOOL CMaquetteView::FindCurrentSourceObject(BOOL open, BOOL rule, CMessageDoc** model, CMessageObject** object)
{
    *model = nullptr;
    *object = nullptr;
    CMaquetteDoc* document = GetMaquetteDoc();
    CHyperOb* current = GetCurrentObject();
    if (!document || !current)
        return FALSE;
    CMessageDoc* source = document->FindSourceModel(open);
    // The cast rejects a data source that is not a CAssocRun, and a control without one ends the
    // lookup here.
    auto* assoc = dynamic_cast<CAssocRun*>(document->GetDataSourceOf(2, current));
    if (!source || !assoc)
        return FALSE;
    // The rule argument chooses which of the association's two ids is looked up; an id the model
    // no longer holds gives FALSE.
    CMessageObject* found = rule ? source->FindByIdSafe(assoc->m_nRuleId) : source->FindByIdSafe(assoc->m_nSourceId);
    if (!found)
        return FALSE;
    *model = source;
    *object = found;
    return TRUE;
}

// Looks only in the active sub-model of the model's first diagram state. FALSE means no figure was
// found there, which the callers use to try another way of showing the object.
BOOL CMaquetteView::ShowObjectFigure(CMessageDoc* model, CMessageObject* object)
{
    CDiagramState* state = GetFirstDiagramState(model);
    CVuePartielle* subModel = state ? state->GetActiveSubModel() : nullptr;
    CFigure* figure = subModel ? subModel->FindFigureOf(object, nullptr, nullptr) : nullptr;
    if (!figure)
        return FALSE;
    // A visible properties window shows the figure first.
    if (CPropertiesHost* properties = GetPropertiesHost(); properties && properties->IsPropertiesWindowVisible())
        if (auto* shown = dynamic_cast<CViewerMessageObject*>(figure)) {
            properties->ShowFigureProperties(shown);
            properties->RefreshPropertiesPanes();
        }
    // The selection and centring need a CMessageView; for another kind of state the result is
    // still TRUE, because the figure was found.
    if (auto* view = dynamic_cast<CMessageView*>(state)) {
        view->SelectFigure(figure, FALSE);
        view->CenterOnFigure(figure, 0);
    }
    return TRUE;
}

// Does nothing for an object that is not a rule, so callers need not test the type first.
void CMaquetteView::OpenRuleSheet(CMessageDoc* model, CMessageObject* object)
{
    auto* rule = dynamic_cast<CRegleGestion*>(object);
    if (!rule)
        return;
    CObList rules;
    // The sheet receives the model's rules as a list beside the one to open.
    model->CollectObjectsOfType(CRegleGestion::kTypeCode, &rules);
    // The undo bracket surrounds the whole sheet, and the same label must close it.
    model->BeginUndo(kIdsMaqRuleUndoLabel);
    RunRuleDefinitionSheet(this, dynamic_cast<CMessageView*>(GetFirstDiagramState(model)), rule, nullptr, &rules, 0,
                           nullptr, FALSE, TRUE);
    model->EndUndo(kIdsMaqRuleUndoLabel);
    // The frame's parent is the MDI client, which takes the child's handle in wParam. This brings
    // the mock-up back to the front after the sheet.
    if (CFrameWnd* frame = GetParentFrame())
        if (CWnd* client = frame->GetParent())
            client->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame->GetSafeHwnd()), 0);
    // Set directly, so that the current mock-up does not depend on the message above having caused
    // an activation.
    if (CCurrentModelHost* host = GetCurrentModelHost())
        host->SetCurrentMockup(GetMaquetteDoc());
}

// Shows the source as a figure if possible. Otherwise an attribute falls back to its origin's
// figure and a rule to its sheet. The control and the property box are refreshed even if nothing
// could be shown, since the model object may have been edited meanwhile.
void CMaquetteView::OnDataSource()
{
    CMessageDoc* model = nullptr;
    CMessageObject* object = nullptr;
    if (!FindCurrentSourceObject(TRUE, FALSE, &model, &object))
        return;
    if (!ShowObjectFigure(model, object)) {
        if (auto* attribute = dynamic_cast<CAttribut*>(object)) {
            // The attribute it was made from (a migrated key's, a copy's
            // original), when that one is shown.
            if (CAttribut* origin = attribute->GetOriginAttribute())
                ShowObjectFigure(model, origin);
        } else if (object->GetTypeCode() == CRegleGestion::kTypeCode) {
            OpenRuleSheet(model, object);
        }
    }
    RefreshControlSource(model, GetCurrentObject());
    RefreshPropertyBox();
}

void CMaquetteView::OnValidationRule()
{
    CMessageDoc* model = nullptr;
    CMessageObject* rule = nullptr;
    // The second TRUE selects the rule id instead of the source id; the rest follows OnDataSource,
    // with the sheet as the only fallback.
    if (!FindCurrentSourceObject(TRUE, TRUE, &model, &rule))
        return;
    if (!ShowObjectFigure(model, rule))
        OpenRuleSheet(model, rule);
    RefreshControlSource(model, GetCurrentObject());
    RefreshPropertyBox();
}

void CMaquetteView::OnShowInDictionary()
{
    CMessageDoc* model = nullptr;
    CMessageObject* object = nullptr;
    // Unlike OnDataSource, this passes FALSE for opening the model, so the lookup relies on one
    // that FindSourceModel can give without that request.
    if (!FindCurrentSourceObject(FALSE, FALSE, &model, &object))
        return;
    // The explorer pane shows its dictionary page, which selects the object.
    CExplorerView* explorer = CExplorerView::GetInstance();
    CPanneauExplorateur* pane = explorer ? CPanneauExplorateur::OfWindow(explorer) : nullptr;
    CDicoView* dictionary = pane ? pane->GetDicoView() : nullptr;
    if (!dictionary)
        return;
    // The page is found by comparing views, so the code does not depend on the dictionary's
    // position among the three tabs.
    for (int tab = 0; tab < 3; ++tab)
        if (pane->GetTabView(tab) == dictionary)
            pane->SelectTab(tab);
    CMaquetteDoc* document = GetMaquetteDoc();
    dictionary->SelectObjectEntry(object, model->GetPathOrTitle(),
                                  document ? document->GetSourceObjectName() : CString());
}

// Asks its questions before touching any control, so cancelling leaves the controls as they were.
// The answers are held in two member flags for the duration of the loop.
void CMaquetteView::OnUpdateSources()
{
    CMaquetteDoc* document = GetMaquetteDoc();
    CMessageDoc* model = document ? document->FindSourceModel(FALSE) : nullptr;
    if (!model)
        return;
    const int resize = AfxMessageBox(AfxLoadString(kIdsMaqResizeControlsQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (resize == IDCANCEL)
        return;
    m_bResizeControls = resize == IDYES;
    if (document->GetCurrentNorme()) {
        // The stored setting 0 applies the norm and 1 does not, both without asking. Other values,
        // including the default 2, bring up the question.
        const int setting = CProfile::GetProfileInt(GetDLLString(46, 1), GetDLLString(58, 1), 2);
        if (setting == 0) {
            m_bApplyNorme = TRUE;
        } else if (setting == 1) {
            m_bApplyNorme = FALSE;
        } else {
            const int apply = AfxMessageBox(AfxLoadString(kIdsMaqApplyNormQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
            if (apply == IDCANCEL) {
                // The first answer may already have set this to FALSE, so it is put back before
                // leaving. The norm flag has not been changed on this path.
                m_bResizeControls = TRUE;
                return;
            }
            m_bApplyNorme = apply == IDYES;
        }
    }
    // The targets are the selection, else the current object, else all objects. The pointers are
    // copied, so the loop does not depend on the selection staying unchanged, and the array does
    // not own them.
    CObArray targets;
    if (HasSelection())
        targets.Append(m_selection);
    else if (CHyperOb* current = GetCurrentObject())
        targets.Add(current);
    else
        targets.Append(GetObjects());
    for (INT_PTR i = 0; i < targets.GetSize(); ++i)
        RefreshControlSource(model, static_cast<CHyperOb*>(targets.GetAt(i)));
    RefreshPropertyBox();
    // Both flags return to TRUE, so the answers given here do not carry over to a later refresh.
    m_bResizeControls = TRUE;
    m_bApplyNorme = TRUE;
}

// Sizes the form to the furthest right and bottom edges plus 20. Edges at 300 and 180 give 320 by
// 200; a form without objects gives 20 by 20, because the search starts at 0.
void CMaquetteView::OnFitToContents()
{
    LONG right = 0;
    LONG bottom = 0;
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CHyperOb* object = GetObjectAt(i)) {
            const CRect r = object->GetDrawRect();
            right = std::max(right, r.right);
            bottom = std::max(bottom, r.bottom);
        }
    CHyperViewOb* form = GetFormOb();
    if (!form)
        return;
    const LONG width = right + 20;
    const LONG height = bottom + 20;
    form->SetScrollSize(width, height);
    // The frame is limited to the MDI client area while the scroll size is not. Contents needing
    // 1500 by 900 in a client area of 1200 by 800 keep that scroll size in a 1200 by 800 frame.
    if (CHyperFrameOb* frame = GetFrameOb()) {
        LONG frameWidth = width;
        LONG frameHeight = height;
        if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
            if (CWnd* client = main->GetMDIClient(); client && client->GetSafeHwnd()) {
                CRect area;
                client->GetClientRect(&area);
                frameWidth = std::min<LONG>(frameWidth, area.Width());
                frameHeight = std::min<LONG>(frameHeight, area.Height());
            }
        frame->m_nWidth = frameWidth;
        frame->m_nHeight = frameHeight;
        frame->OnUpdate(TRUE, 0);
    }
    form->m_nScrollBars = 1;
    // Runs last, once the form's new sizes and scroll bar setting are in place.
    if (CMaquetteViewOb* maquette = GetMaquetteForm())
        maquette->UpdateSourceProperties();
}

// --- lock and protection: the document's ---------------------------------------------------------

void CMaquetteView::OnLockModel()
{
    // The lock rules live in CMaquetteLock and act on the document; without a mock-up document the
    // command does nothing.
    if (CMaquetteDoc* document = GetMaquetteDoc())
        CMaquetteLock::OnLockModel(*document);
}

void CMaquetteView::OnUpdateLockModel(CCmdUI* cmdUI)
{
    // The lock class sets the state of the item. Without a document it is disabled here, matching
    // the command, which would do nothing.
    if (CMaquetteDoc* document = GetMaquetteDoc())
        CMaquetteLock::OnUpdateLockModel(*document, cmdUI);
    else
        cmdUI->Enable(FALSE);
}

void CMaquetteView::OnProtectModel()
{
    // The protection commands also pass this view to the lock class, which the plain lock command
    // does not need.
    if (CMaquetteDoc* document = GetMaquetteDoc())
        CMaquetteLock::OnProtectModel(*document, this);
}

void CMaquetteView::OnUnprotectModel()
{
    if (CMaquetteDoc* document = GetMaquetteDoc())
        CMaquetteLock::OnUnprotectModel(*document, this);
}

void CMaquetteView::OnUpdateProtectModel(CCmdUI* cmdUI)
{
    if (CMaquetteDoc* document = GetMaquetteDoc())
        CMaquetteLock::OnUpdateProtectModel(*document, cmdUI);
    else
        cmdUI->Enable(FALSE);
}

void CMaquetteView::OnUpdateUnprotectModel(CCmdUI* cmdUI)
{
    if (CMaquetteDoc* document = GetMaquetteDoc())
        CMaquetteLock::OnUpdateUnprotectModel(*document, cmdUI);
    else
        cmdUI->Enable(FALSE);
}

// Handles the private message kMsgMaqLockPrompt. The code in wParam is narrowed to UINT, so it
// must fit in 32 bits, and the sender gets 0 whatever the outcome.
LRESULT CMaquetteView::OnLockPrompt(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    if (CMaquetteDoc* document = GetMaquetteDoc())
        CMaquetteLock::OnLockPrompt(*document, static_cast<UINT>(wParam));
    return 0;
}
