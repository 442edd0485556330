/*
 * Shows rule names as a tree whose model lines are the only ones that can be associated, and
 * writes the chosen reference into a rule. FillList collects names and paths from the project,
 * passes each pair through Offered and fills the list; GetSelectedModel then feeds UpdateButtons
 * and the button handlers. Accepting either gives m_pRule the chosen name and reference or hands
 * back a figure of an existing rule in m_pResultFigure. With m_pActivity or m_pContextRule set,
 * accepting changes nothing and newly created rules are linked to that object instead. Reopen
 * state kept on the reference rules must outlive a detour to the text editor but not an ordinary
 * close.
 */
#include "dialogs/rules/DialogAssociationRegle.h"

#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/conceptual/DialogChoixFiltre.h"
#include "dialogs/rules/RuleSheet.h"
#include "dialogs/rules/RulesDialog.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/Legs.h"
#include "foundation/Polylines.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

namespace {
constexpr int kDllContextTitle = 51047;
constexpr int kDllSaveReferenceModel = 10144;
constexpr int kDllUseExistingRule = 51049;

// The reference rule of `rule` when its model is loaded.
CRegleGestion* ReferenceRuleOf(const CMessageObject* rule)
{
    CString path;
    CString name;
    CProject& project = GetWorkspaceProject();
    // Both outputs are filled by GetReferenceObject, so the lookup runs only after it succeeds. A
    // null rule is accepted, which lets callers pass m_pRule without checking the mode first.
    if (!rule || !project.GetReferenceObject(rule, path, name))
        return nullptr;
    return DYNAMIC_DOWNCAST(CRegleGestion, project.FindReferencedObject(CRegleGestion::kTypeCode, name, path));
}
} // namespace

BEGIN_MESSAGE_MAP(CDialogAssociationRegle, CDialog)
    ON_LBN_SELCHANGE(IDC_RULES, OnSelchange)
    ON_LBN_DBLCLK(IDC_RULES, OnDblclk)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_COMPOSITION, OnComposition)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogAssociationRegle::CDialogAssociationRegle(CWnd* parent) : CDialog(IDD, parent) {}

// The list control has to be subclassed before FillList, which sends messages to it and adds its
// lines. The rest adapts the title and buttons to context mode.
BOOL CDialogAssociationRegle::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_RULES, this);
    FillList();
    if (IsContextMode()) {
        // The activity wins when both pointers are set, as in the other methods that pick a
        // context. IsContextMode guarantees that one of them is not null.
        CMessageObject* object = m_pActivity ? static_cast<CMessageObject*>(m_pActivity) : m_pContextRule;
        CString title;
        title.Format(GetDLLString(kDllContextTitle, 1), static_cast<LPCTSTR>(object->GetDisplayName(CString(" "), TRUE)));
        SetWindowText(title);
        // Nothing to associate: "Annuler" closes, in the place of "A&ssocier".
        CWnd* ok = GetDlgItem(IDOK);
        CWnd* cancel = GetDlgItem(IDCANCEL);
        CWnd* help = GetDlgItem(IDC_HELP);
        // Both rectangles are read before anything moves, since each button takes the place of
        // another: Cancel goes where OK was, Help where Cancel was. They are converted to client
        // coordinates because MoveWindow places a child relative to its parent. The renamed button
        // keeps the id IDCANCEL, so closing with it still runs OnCancel.
        if (ok && cancel && help) {
            CRect okRect;
            CRect cancelRect;
            ok->GetWindowRect(&okRect);
            cancel->GetWindowRect(&cancelRect);
            ScreenToClient(&okRect);
            ScreenToClient(&cancelRect);
            cancel->SetWindowText(AfxLoadString(kIdsClose));
            cancel->MoveWindow(okRect);
            help->MoveWindow(cancelRect);
            ok->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}

// The tests go from the project to the context: a rule is not offered as its own reference, an
// unknown or processing model is refused, and in rule mode everything else passes. In context mode
// the name must also belong to a linked rule.
BOOL CDialogAssociationRegle::Offered(const CString& name, const CString& path) const
{
    CProject& project = GetWorkspaceProject();
    if (m_pRule && project.FindReferencedObject(CRegleGestion::kTypeCode, name, path) == m_pRule)
        return FALSE;
    const CDocumentHeader* header = project.FindModelHeader(path);
    if (!header || header->GetModelKind() == CMessageDoc::kProcessing)
        return FALSE;
    CMessageObject* context = m_pActivity ? static_cast<CMessageObject*>(m_pActivity) : m_pContextRule;
    if (!context)
        return TRUE;
    // Only the references of the rules linked to the activity or rule.
    CMessageDoc* own = context->GetDocument();
    // The link is found by name in the context's own document, not through the stored reference.
    // For an activity linked to a rule "R1", each conceptual or logical model that defines "R1" is
    // offered, whereas "R2" is dropped if the activity's document has no such rule or has one that
    // is not linked.
    auto* linked = own ? DYNAMIC_DOWNCAST(CRegleGestion, own->FindObject(CRegleGestion::kTypeCode, name)) : nullptr;
    if (!linked)
        return FALSE;
    if (m_pActivity)
        return m_pActivity->HasRule(linked);
    return m_pContextRule->IsComposedOf(linked, CRegleGestion::kTypeCode);
}

// Rebuilds the list from nothing, so it can be called again after rules were created. Redrawing is
// off until SharedResumeRedraw, and there is no return in between that could leave it off.
void CDialogAssociationRegle::FillList()
{
    m_list.SendMessage(WM_SETREDRAW, 0, 0);
    m_list.DeleteLines();
    m_list.m_pathsByName.clear();
    CProject& project = GetWorkspaceProject();
    CMapStringToOb names;
    project.CollectObjectNames(CRegleGestion::kTypeCode, names, CProject::kAllModels, CString());
    std::map<CString, std::vector<CString>> found;
    for (POSITION pos = names.GetStartPosition(); pos;) {
        CString name;
        CObject* list = nullptr;
        names.GetNextAssoc(pos, name, list);
        // Each value of the map is a CStringList that this loop has to free once its paths are
        // copied; CMapStringToOb does not delete the objects it points to.
        auto* paths = static_cast<CStringList*>(list);
        std::vector<CString>& known = found[name];
        for (POSITION p = paths->GetHeadPosition(); p;)
            known.push_back(paths->GetNext(p));
        delete paths;
    }
    CString referencePath;
    CString referenceName;
    const BOOL referenced = m_pRule && project.GetReferenceObject(m_pRule, referencePath, referenceName);
    if (referenced) {
        // The current reference is added even if the collection did not report it. With paths {A}
        // collected and a reference in B, the name ends up with {A, B}; a name not collected gets
        // an entry of its own. Offered still decides whether the path is shown.
        std::vector<CString>& known = found[referenceName];
        if (std::find(known.begin(), known.end(), referencePath) == known.end())
            known.push_back(referencePath);
    }
    for (const auto& [name, paths] : found) {
        std::vector<CString> offered;
        for (const CString& path : paths)
            if (Offered(name, path))
                offered.push_back(path);
        // A name whose every model was skipped (defined only in processing
        // models, say) is not offered at all.
        if (offered.empty() && !paths.empty())
            continue;
        m_list.m_pathsByName[name] = offered;
        m_list.AddNameLine(name);
    }
    if (referenced) {
        if (const int modelLine = m_list.ExpandToModel(referenceName, referencePath); modelLine >= 0)
            m_list.SetCurSel(modelLine);
    }
    SharedResumeRedraw(m_list);
    // SetCurSel sends no LBN_SELCHANGE, so the buttons have to be updated by hand after the
    // selection above.
    UpdateButtons();
}

// Lines below level 2 carry a name but no model choice, so they count as no selection. On FALSE
// both outputs keep their former contents, which OnCreate relies on when it goes on to ask for a
// model.
BOOL CDialogAssociationRegle::GetSelectedModel(CString& name, CString& path) const
{
    const CModelTreeLine* record = m_list.SelectedLine();
    if (!record || record->level < 2)
        return FALSE;
    name = record->name;
    path = record->path;
    return TRUE;
}

void CDialogAssociationRegle::UpdateButtons()
{
    CString name;
    CString path;
    const BOOL model = GetSelectedModel(name, path);
    const CDocumentHeader* header = model ? GetWorkspaceProject().FindModelHeader(path) : nullptr;
    if (CWnd* create = GetDlgItem(IDC_CREATE))
        create->EnableWindow(TRUE);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(model);
    // Composition edits the reference rule itself and therefore needs its document in memory,
    // whereas associating only needs a name and a path.
    if (CWnd* composition = GetDlgItem(IDC_COMPOSITION))
        composition->EnableWindow(header && header->GetDocument());
}

void CDialogAssociationRegle::OnSelchange() { UpdateButtons(); }

void CDialogAssociationRegle::OnDblclk() { m_list.ToggleSelectedName(); }

void CDialogAssociationRegle::OnOK()
{
    if (IsContextMode() || !m_pRule) {
        EndDialog(IDOK);
        return;
    }
    CString name;
    CString path;
    if (!GetSelectedModel(name, path))
        return;
    CProject& project = GetWorkspaceProject();
    const CDocumentHeader* header = project.FindModelHeader(path);
    // A model that is not loaded is known by its file: only a loaded one can
    // lack a path.
    if (CMessageDoc* target = header ? header->GetDocument() : nullptr; target && target->GetPathName().IsEmpty()) {
        if (AfxMessageBox(GetDLLString(kDllSaveReferenceModel, 1), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return;
        target->OnFileSaveAs();
        if (target->GetPathName().IsEmpty())
            return;
        // The reference is stored by path, so the path just given by Save As replaces the empty
        // one. If the path is still empty after Save As, the dialog stays open and nothing is
        // associated.
        path = target->GetPathName();
    }
    // A rule of the processing model that already stands for a rule of that
    // name may be shown instead of this one.
    CMessageDoc* own = m_pRule->GetDocument();
    auto* existing = own ? DYNAMIC_DOWNCAST(CRegleGestion, own->FindObject(CRegleGestion::kTypeCode, name)) : nullptr;
    if (existing && existing != m_pRule && project.HasReferenceObject(existing)) {
        const int answer = AfxMessageBox(GetDLLString(kDllUseExistingRule, 1), MB_YESNOCANCEL | MB_ICONQUESTION);
        // Cancel closes the whole dialog through OnCancel, No returns to the list with nothing
        // changed, and Yes goes on to add a figure of the existing rule.
        if (answer == IDCANCEL) {
            OnCancel();
            return;
        }
        if (answer != IDYES)
            return;
        // The sub-model of the view the dialog was opened from.
        auto* view = DYNAMIC_DOWNCAST(CMessageView, m_pParentWnd);
        CVuePartielle* subModel = view ? view->GetActiveSubModel() : own->GetShownSubModel();
        if (!subModel)
            subModel = own->GetFirstSubModel();
        m_pResultFigure = subModel ? subModel->AddFigure(existing, FALSE) : nullptr;
        if (!m_pResultFigure)
            return;
    }
    // With a result figure the caller gets the existing rule, and m_pRule keeps its own name and
    // reference.
    if (m_pResultFigure) {
        if (CRegleGestion* reference = ReferenceRuleOf(existing))
            reference->ResetReopenState();
        EndDialog(IDOK);
        return;
    }
    // The rule takes the name of the rule it refers to: associating "R1" with "R2" renames it
    // "R2". This keeps the lookup by name in Offered working.
    if (m_pRule->GetName() != name)
        m_pRule->SetName(name);
    project.SetReferenceObject(m_pRule, path, name);
    if (CMessageDoc* own = m_pRule->GetDocument())
        own->UpdateAllViews(nullptr);
    if (CRegleGestion* reference = ReferenceRuleOf(m_pRule))
        reference->ResetReopenState();
    EndDialog(IDOK);
}

void CDialogAssociationRegle::OnCreate()
{
    CString name;
    CString path;
    if (!GetSelectedModel(name, path)) {
        path = CDialogChoixFiltre::ChooseDataModel(this, TRUE);
        if (path.IsEmpty())
            return;
    }
    BOOL openedHere = FALSE;
    auto* target = DYNAMIC_DOWNCAST(CMessageDoc,
                                    GetWorkspaceProject().OpenOrActivateModel(path, openedHere, 0, CString(), FALSE));
    if (!target)
        return;
    target->BeginUndo(CDialogRegles::kUndoBlock);
    CDialogRegles rules(GetFirstDiagramView(target), target, this);
    rules.DoModal();
    // The links must exist before the list is refilled, because in context mode Offered accepts
    // only names of rules already linked.
    if (IsContextMode())
        LinkCreatedRules(rules.m_created, path);
    target->EndUndo(CDialogRegles::kUndoBlock);
    if (openedHere) {
        // The model opened here asks its own save question, then goes.
        if (target->SaveModified() && !target->IsModified())
            FillList();
        target->OnCloseDocument();
        return;
    }
    FillList();
}

// Creating "R" for an activity adds a second rule "R" to the activity's document, refers it to "R"
// at the given path and ties it to the activity with a leg whose second flag is 1; for a context
// rule the flag is 0. A rule the document refuses is deleted here and skipped, and the others
// still go through.
void CDialogAssociationRegle::LinkCreatedRules(const CObList& created, const CString& path)
{
    CMethodObject* owner = m_pActivity ? static_cast<CMethodObject*>(m_pActivity) : m_pContextRule;
    CMessageDoc* processing = owner ? owner->GetDocument() : nullptr;
    if (!processing)
        return;
    for (POSITION pos = created.GetHeadPosition(); pos;) {
        auto* made = dynamic_cast<CRegleGestion*>(created.GetNext(pos));
        if (!made)
            continue;
        auto* rule = new CRegleGestion;
        rule->SetName(made->GetName());
        if (!processing->AddObject(rule)) {
            delete rule;
            continue;
        }
        GetWorkspaceProject().SetReferenceObject(rule, path, made->GetName());
        CMessageObject* link = new CPatteRegle;
        BOOL reuse = FALSE;
        ConnectLink(link, rule, owner, reuse);
        if (auto* leg = dynamic_cast<CMessageLink*>(link))
            leg->SetSecondFlag(m_pActivity ? 1 : 0);
    }
}

void CDialogAssociationRegle::OnComposition()
{
    CString name;
    CString path;
    if (!GetSelectedModel(name, path))
        return;
    auto* reference = DYNAMIC_DOWNCAST(CRegleGestion, GetWorkspaceProject().FindReferencedObject(CRegleGestion::kTypeCode, name, path));
    if (!reference)
        return;
    m_list.Invalidate();
    CMessageDoc* document = reference->GetDocument();
    if (!document)
        return;
    BOOL closedForEditor = FALSE;
    document->BeginUndo(static_cast<WORD>(CDialogRegleGestion::kUndoBlock));
    RunRuleDefinitionSheet(this, GetFirstDiagramView(document), reference, nullptr, nullptr, 0, &closedForEditor);
    document->EndUndo(static_cast<WORD>(CDialogRegleGestion::kUndoBlock));
    if (closedForEditor) {
        // The text editor reopens this dialog on the same objects when it closes.
        reference->m_lReopenAssociation = 1;
        // Ids are kept rather than pointers, with 0 for an object that was not set.
        reference->m_lAssociationValues[0] = m_pRule ? m_pRule->GetId() : 0;
        reference->m_lAssociationValues[1] = m_pActivity ? m_pActivity->GetId() : 0;
        reference->m_lAssociationValues[2] = m_pContextRule ? m_pContextRule->GetId() : 0;
        // EndDialog is called directly because OnCancel resets the reopen state of the reference
        // rules and could erase the request just stored.
        EndDialog(IDCANCEL);
        return;
    }
    m_list.Invalidate();
    UpdateButtons();
}

void CDialogAssociationRegle::OnCancel()
{
    // A reopen request left by "&Composition..." ends with the dialog.
    if (CRegleGestion* reference = ReferenceRuleOf(m_pRule))
        reference->ResetReopenState();
    CMessageObject* context = m_pActivity ? static_cast<CMessageObject*>(m_pActivity) : m_pContextRule;
    if (CMessageDoc* own = context ? context->GetDocument() : nullptr) {
        CObList rules;
        own->CollectObjectsOfType(CRegleGestion::kTypeCode, &rules);
        for (POSITION pos = rules.GetHeadPosition(); pos;) {
            auto* linked = DYNAMIC_DOWNCAST(CRegleGestion, rules.GetNext(pos));
            // m_pContextRule is not null when m_pActivity is null, since a document was obtained
            // from one of the two.
            const BOOL isLinked = linked && (m_pActivity ? m_pActivity->HasRule(linked)
                                                         : m_pContextRule->IsComposedOf(linked, CRegleGestion::kTypeCode));
            if (isLinked)
                if (CRegleGestion* reference = ReferenceRuleOf(linked))
                    reference->ResetReopenState();
        }
    }
    CDialog::OnCancel();
}

// The parent receives WM_DESTROY before its child windows are destroyed, so the list can still
// delete its lines here. The handle test covers a list that was never subclassed.
void CDialogAssociationRegle::OnDestroy()
{
    if (m_list.GetSafeHwnd())
        m_list.DeleteLines();
    CDialog::OnDestroy();
}
