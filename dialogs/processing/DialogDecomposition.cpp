/*
 * Collects where and how an activity or a domain is decomposed, and writes the result into the
 * caller's record only on OK. The choices feed one another: the model buttons set the target, the
 * target gives the type list, the selected type filters the sub-models. Handlers that change the
 * target therefore call UseTargetTypes, FillTypes and FillSubModels in that order and end with
 * ApplyEnabling, which works out the enabled controls from the resulting state. List lines carry
 * plain pointers as item data, so the lists have to follow the target they were filled from. A
 * null target on OK stands for a new model, whose types come from the libraries host instead.
 */
#include "dialogs/processing/DialogDecomposition.h"

#include "diagram/Figure.h"
#include "document/LibrariesHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerUniteActive.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "foundation/MessageObject.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

namespace {

enum : UINT { kIdsCaption = 20149 };
// Texts of the base library.
enum : int { kDllDomainGroup = 38084, kDllOpenModel = 10058 };

CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// The name's two parts (around its first ".") joined by a blank.
CString JoinedNameParts(const CString& name)
{
    const int dot = name.Find('.');
    if (dot < 0)
        return name;
    // Later dots stay: "A.B.C" becomes "A B.C".
    return name.Left(dot) + " " + name.Mid(dot + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogDecomposition, CDialog)
    ON_BN_CLICKED(IDC_ACTIVE_MODEL, OnActiveModel)
    ON_BN_CLICKED(IDC_NEW_MODEL, OnNewModel)
    ON_BN_CLICKED(IDC_OTHER_MODEL, OnOtherModel)
    ON_BN_CLICKED(IDC_NEW_SUB_MODEL, OnSubModelKind)
    ON_BN_CLICKED(IDC_EXISTING_SUB_MODEL, OnSubModelKind)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_CBN_SELCHANGE(IDC_MODELS, OnModelSelected)
    ON_LBN_SELCHANGE(IDC_TYPES, OnTypeSelected)
    ON_LBN_SELCHANGE(IDC_SUB_MODELS, OnSubModelSelected)
    ON_LBN_SELCHANGE(IDC_ACTIVITIES, OnActivitiesSelected)
END_MESSAGE_MAP()

CDialogDecomposition::CDialogDecomposition(CMessageDoc* document, CFigure* figure, Choice& choice, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document), m_pFigure(figure), m_choice(choice)
{
    // The name is cut to 32 characters here. OnOK goes back to the uncut object name when it has
    // to append a number.
    if (const CMessageObject* object = Object())
        m_strProposedName = JoinedNameParts(object->GetName()).Left(kNameLength);
}

// The downcast gives null when the control is missing or is not a list box, which is why the
// callers test the result.
CListBox* CDialogDecomposition::List(UINT id) { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(static_cast<int>(id))); }

CMessageObject* CDialogDecomposition::Object() const { return m_pFigure ? m_pFigure->GetModelObject() : nullptr; }

BOOL CDialogDecomposition::IsDetailed() const
{
    // The project's record, else the object's registration.
    if (GetWorkspaceProject().HasDetailSubModel(Object()))
        return TRUE;
    // When the project has no record, only a CViewerUniteActive figure can still answer yes; for
    // another figure, or none, the object counts as not detailed.
    const auto* unit = DYNAMIC_DOWNCAST(CViewerUniteActive, m_pFigure);
    return unit && unit->IsDecomposed();
}

BOOL CDialogDecomposition::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const CMessageObject* object = Object();
    SetWindowText(AfxLoadString(kIdsCaption) + (object ? object->GetName() : CString()));
    // Only a domain replaces the caption of the target group; otherwise the text of the dialog
    // template stays.
    if (object && object->GetTypeCode() == CDomaineObject::kTypeCode)
        SetDlgItemText(IDC_TARGET_GROUP, GetDLLText(kDllDomainGroup));
    // Both radio groups are set before the lists are filled, because FillSubModels and
    // ApplyEnabling read the buttons.
    CheckRadioButton(IDC_ACTIVE_MODEL, IDC_OTHER_MODEL, IDC_ACTIVE_MODEL);
    CheckRadioButton(IDC_NEW_SUB_MODEL, IDC_EXISTING_SUB_MODEL, IDC_NEW_SUB_MODEL);

    if (auto* models = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_MODELS))) {
        const CProject& project = GetWorkspaceProject();
        const CString ownPath = m_pDocument ? m_pDocument->GetPathName() : CString();
        for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;) {
            CDocumentHeader* header = project.GetNextModelHeader(pos);
            // The document's own model is left out since it is already offered as the active
            // model. Paths are compared without regard to case.
            if (!header || header->GetModelKind() != CMessageDoc::kProcessing ||
                header->GetPathName().CompareNoCase(ownPath) == 0)
                continue;
            const int line = models->AddString(project.GetModelDisplayName(header->GetPathName(), FALSE));
            // The line keeps the header rather than a document, as the model may not be open yet;
            // OnModelSelected gets the document from it.
            if (line >= 0)
                models->SetItemDataPtr(line, header);
        }
    }
    // The same sequence as in OnActiveModel. The activities depend on the object and not on the
    // target, so they are filled just this once.
    m_pTarget = m_pDocument;
    UseTargetTypes();
    FillTypes();
    FillSubModels();
    FillActivities();
    ApplyEnabling();
    return TRUE;
}

// Has to run before FillTypes, which looks for the chosen type among the lines it adds.
void CDialogDecomposition::UseTargetTypes()
{
    m_pTypes = m_pTarget ? m_pTarget->GetProcessingTemplates() : nullptr;
    const CVuePartielle* shown = m_pFigure ? m_pFigure->GetSubModel() : nullptr;
    m_pChosenType = m_pTypes && shown ? m_pTypes->FindByName(shown->GetModelType()) : nullptr;
}

void CDialogDecomposition::FillTypes()
{
    CListBox* list = List(IDC_TYPES);
    if (!list)
        return;
    list->ResetContent();
    if (!m_pTypes) {
        m_pChosenType = nullptr;
        return;
    }
    int chosenLine = -1;
    for (POSITION pos = m_pTypes->GetList().GetHeadPosition(); pos;) {
        auto* type = static_cast<CModeleTraitement*>(m_pTypes->GetList().GetNext(pos));
        const int line = list->AddString(type->GetName());
        if (line < 0)
            continue;
        list->SetItemDataPtr(line, type);
        if (type == m_pChosenType)
            chosenLine = line;
    }
    if (chosenLine < 0 && list->GetCount() > 0) {
        chosenLine = 0;
        m_pChosenType = static_cast<CModeleTraitement*>(list->GetItemDataPtr(0));
    } else if (chosenLine < 0) {
        m_pChosenType = nullptr;
    }
    // Selecting by code sends no LBN_SELCHANGE, so OnTypeSelected does not run and the caller has
    // to refill the sub-models itself. A line of -1 leaves nothing selected.
    list->SetCurSel(chosenLine);
}

BOOL CDialogDecomposition::DetailsAnObject(const CVuePartielle* subModel) const
{
    if (!m_pTarget || !subModel)
        return FALSE;
    // A sub-model is identified by its code together with the path of its model; the code alone
    // would not tell two models apart.
    const CString path = m_pTarget->GetPathName();
    const WORD code = static_cast<WORD>(subModel->GetCode());
    // The decomposed object's model records the detail; any model of the project may be that model.
    for (const CMessageDoc* document : {m_pDocument, m_pTarget})
        if (document && document->GetHeader() && document->GetHeader()->FindRegistrationByDetail(code, path))
            return TRUE;
    const CProject& project = GetWorkspaceProject();
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;)
        if (const CDocumentHeader* header = project.GetNextModelHeader(pos))
            if (header->FindRegistrationByDetail(code, path))
                return TRUE;
    return FALSE;
}

// Reads the chosen type back from the type list first, so the selected line there decides and
// m_pChosenType is updated on the way. Refilling also drops the sub-model selection, which an
// existing sub-model needs for OK.
void CDialogDecomposition::FillSubModels()
{
    CListBox* list = List(IDC_SUB_MODELS);
    if (!list)
        return;
    CListBox* types = List(IDC_TYPES);
    const int typeLine = types ? types->GetCurSel() : -1;
    m_pChosenType = typeLine >= 0 ? static_cast<CModeleTraitement*>(types->GetItemDataPtr(typeLine)) : nullptr;
    list->ResetContent();
    if (!m_pChosenType || !m_pTarget)
        return;
    const CVuePartielle* shown = m_pFigure ? m_pFigure->GetSubModel() : nullptr;
    const BOOL active = IsChecked(IDC_ACTIVE_MODEL);
    for (POSITION pos = m_pTarget->GetFirstSubModelPosition(); pos;) {
        auto* subModel = static_cast<CVuePartielle*>(m_pTarget->GetSubModels().GetNext(pos));
        // Skips the sub-model that shows the figure (tested only for the active model), those that
        // already detail an object, and those whose type name differs from the chosen one, case
        // included.
        if ((active && subModel == shown) || DetailsAnObject(subModel) ||
            subModel->GetModelType() != m_pChosenType->GetName())
            continue;
        const int line = list->AddString(subModel->GetName());
        if (line >= 0)
            list->SetItemDataPtr(line, subModel);
    }
}

void CDialogDecomposition::FillActivities()
{
    CListBox* list = List(IDC_ACTIVITIES);
    if (!list)
        return;
    list->ResetContent();
    // An object that is not a CUniteActive has no detail text to split, and its list stays empty.
    const auto* unit = dynamic_cast<const CUniteActive*>(Object());
    CStringList pieces;
    if (unit)
        SplitTextAtLineBreaks(unit->GetDetailText(), pieces);
    for (POSITION pos = pieces.GetHeadPosition(); pos;) {
        // Blank pieces are dropped: "Check", "", " Ship " gives the two lines "Check" and "Ship".
        const CString piece = Trimmed(pieces.GetNext(pos));
        if (!piece.IsEmpty())
            list->AddString(piece);
    }
    // Index -1 addresses the whole multiple-selection list, so every activity starts selected and
    // the user takes away the unwanted ones.
    list->SetSel(-1, TRUE);
}

// Recomputes everything from the current state, so it can be called after any change. A detailed
// object leaves only the remove button enabled; the other choices and OK come back once the
// decomposition is gone.
void CDialogDecomposition::ApplyEnabling()
{
    const BOOL detailed = IsDetailed();
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    CListBox* subModels = List(IDC_SUB_MODELS);
    const BOOL hasSubModels = subModels && subModels->GetCount() > 0;
    enable(IDC_REMOVE, detailed);
    for (UINT id : {IDC_NEW_SUB_MODEL, IDC_ACTIVE_MODEL, IDC_NEW_MODEL, IDC_OTHER_MODEL, IDC_TYPES, IDC_SUB_MODELS,
                    IDC_ACTIVITIES, IDC_MODELS})
        enable(id, !detailed);
    enable(IDC_EXISTING_SUB_MODEL, !detailed && hasSubModels);
    BOOL ok = FALSE;
    if (!detailed) {
        // A new sub-model needs a chosen type, an existing one a selected line. Activities play no
        // part, so OK is possible with none selected.
        if (IsChecked(IDC_NEW_MODEL))
            ok = m_pChosenType != nullptr;
        else if (IsChecked(IDC_EXISTING_SUB_MODEL))
            ok = subModels && subModels->GetCurSel() >= 0;
        else
            ok = m_pChosenType != nullptr;
    }
    enable(IDOK, ok);
}

void CDialogDecomposition::OnActiveModel()
{
    m_pTarget = m_pDocument;
    // This goes back to the type of the sub-model the figure is shown in; a type the user picked
    // for the former target is not kept.
    UseTargetTypes();
    FillTypes();
    FillSubModels();
    ApplyEnabling();
}

void CDialogDecomposition::OnNewModel()
{
    // A model still to be created has no sub-models to offer, so the choice goes back to a new
    // sub-model and the list is emptied.
    CheckRadioButton(IDC_NEW_SUB_MODEL, IDC_EXISTING_SUB_MODEL, IDC_NEW_SUB_MODEL);
    if (CListBox* list = List(IDC_SUB_MODELS))
        list->ResetContent();
    m_pTarget = nullptr;
    CLibrariesHost* frame = GetLibrariesHost();
    // Without a target document the types come from the libraries host, which is why
    // UseTargetTypes is not used here.
    m_pTypes = frame ? frame->GetModelesTraitement() : nullptr;
    const CVuePartielle* shown = m_pFigure ? m_pFigure->GetSubModel() : nullptr;
    m_pChosenType = m_pTypes && shown ? m_pTypes->FindByName(shown->GetModelType()) : nullptr;
    FillTypes();
    ApplyEnabling();
}

void CDialogDecomposition::OnOtherModel()
{
    // OnModelSelected refills the lists only when it obtains a target. Emptying them first keeps
    // lines of the former target from staying on show while no model is picked.
    for (UINT id : {IDC_SUB_MODELS, IDC_TYPES})
        if (CListBox* list = List(id))
            list->ResetContent();
    OnModelSelected();
}

void CDialogDecomposition::OnModelSelected()
{
    // Cleared before anything can fail, so that a declined question or a model that does not open
    // leaves no target behind.
    m_pTarget = nullptr;
    m_pTypes = nullptr;
    m_pChosenType = nullptr;
    auto* models = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_MODELS));
    const int line = models ? models->GetCurSel() : -1;
    if (line >= 0) {
        const auto* header = static_cast<CDocumentHeader*>(models->GetItemDataPtr(line));
        const CString path = header ? header->GetPathName() : CString();
        m_pTarget = header ? header->GetDocument() : nullptr;
        // An open model is used directly; the user is asked only when the header has no document
        // yet.
        if (!m_pTarget && header &&
            AfxMessageBox(GetDLLText(kDllOpenModel), MB_YESNO | MB_ICONQUESTION) == IDYES)
            m_pTarget = DYNAMIC_DOWNCAST(CMessageDoc, GetWorkspaceProject().OpenModel(path, 0, CString(), FALSE));
    }
    if (m_pTarget) {
        UseTargetTypes();
        FillTypes();
        FillSubModels();
    } else if (models) {
        // Without a target the combo box must not go on showing a model as chosen. Setting the
        // selection by code sends no CBN_SELCHANGE, so this does not call the handler again.
        models->SetCurSel(-1);
    }
    ApplyEnabling();
}

void CDialogDecomposition::OnSubModelKind()
{
    if (IsChecked(IDC_ACTIVE_MODEL))
        m_pTarget = m_pDocument;
    // For a new model the target is null; the type list then stays as it is and only the enabling
    // is recomputed.
    if (m_pTarget) {
        UseTargetTypes();
        FillTypes();
        FillSubModels();
    }
    ApplyEnabling();
}

void CDialogDecomposition::OnTypeSelected()
{
    CListBox* types = List(IDC_TYPES);
    const int line = types ? types->GetCurSel() : -1;
    m_pChosenType = line >= 0 ? static_cast<CModeleTraitement*>(types->GetItemDataPtr(line)) : nullptr;
    // With a new model there are no sub-models to filter by type.
    if (!IsChecked(IDC_NEW_MODEL))
        FillSubModels();
    ApplyEnabling();
}

void CDialogDecomposition::OnSubModelSelected()
{
    CListBox* subModels = List(IDC_SUB_MODELS);
    CListBox* types = List(IDC_TYPES);
    const int line = subModels ? subModels->GetCurSel() : -1;
    // The type selection follows the sub-model, because OnOK reads the type from the selected line
    // of the type list.
    if (line >= 0 && types) {
        const auto* subModel = static_cast<CVuePartielle*>(subModels->GetItemDataPtr(line));
        const int typeLine = types->FindStringExact(-1, subModel->GetModelType());
        // The list compares names ignoring case; the type must match exactly.
        if (typeLine >= 0) {
            auto* type = static_cast<CModeleTraitement*>(types->GetItemDataPtr(typeLine));
            if (type->GetName() == subModel->GetModelType()) {
                types->SetCurSel(typeLine);
                m_pChosenType = type;
            }
        }
    }
    ApplyEnabling();
}

void CDialogDecomposition::OnActivitiesSelected()
{
    if (IsChecked(IDC_EXISTING_SUB_MODEL))
        ApplyEnabling();
}

// Acts on the document at once, inside its own undo block, and not through the choice record;
// cancelling the dialog afterwards does not bring the decomposition back. The dialog stays open,
// and ApplyEnabling then asks IsDetailed again.
void CDialogDecomposition::OnRemove()
{
    auto* unit = DYNAMIC_DOWNCAST(CViewerUniteActive, m_pFigure);
    if (m_pDocument && unit) {
        m_pDocument->BeginUndo(kUndoRemove);
        unit->DetachDecomposition(m_pFigure->GetSubModelView());
        m_pDocument->EndUndo(kUndoRemove);
    }
    ApplyEnabling();
}

void CDialogDecomposition::OnOK()
{
    CListBox* types = List(IDC_TYPES);
    const int typeLine = types ? types->GetCurSel() : -1;
    m_pChosenType = typeLine >= 0 ? static_cast<CModeleTraitement*>(types->GetItemDataPtr(typeLine)) : nullptr;
    m_choice.activities.RemoveAll();
    if (CListBox* activities = List(IDC_ACTIVITIES))
        for (int i = 0; i < activities->GetCount(); ++i)
            if (activities->GetSel(i) > 0) {
                CString text;
                activities->GetText(i, text);
                m_choice.activities.AddTail(text);
            }
    // Null tells the caller to create a new sub-model.
    m_choice.existing = nullptr;
    if (IsChecked(IDC_EXISTING_SUB_MODEL)) {
        CListBox* subModels = List(IDC_SUB_MODELS);
        const int line = subModels ? subModels->GetCurSel() : -1;
        if (line >= 0)
            m_choice.existing = static_cast<CVuePartielle*>(subModels->GetItemDataPtr(line));
    } else if (m_pTarget && m_pTarget->FindSubModelByName(m_strProposedName)) {
        // A taken name gets the first free "_n", the whole staying within the name length.
        const CString base = JoinedNameParts(Object() ? Object()->GetName() : m_strProposedName);
        for (int n = 1;; ++n) {
            CString suffix;
            suffix.Format("_%d", n);
            // The base gives way to the suffix: with a limit of 32, "_1" leaves it 30 characters
            // and "_10" leaves it 29.
            const CString candidate = base.Left(kNameLength - suffix.GetLength()) + suffix;
            if (!m_pTarget->FindSubModelByName(candidate)) {
                m_strProposedName = candidate;
                break;
            }
        }
    }
    m_choice.target = m_pTarget;
    m_choice.modelType = m_pChosenType ? m_pChosenType->GetName() : CString();
    m_choice.subModelName = m_strProposedName;
    EndDialog(IDOK);
}
