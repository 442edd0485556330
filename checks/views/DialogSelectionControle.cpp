/*
 * Lets the user choose, add, rename, delete and edit the check profiles of a library, and installs
 * the host through which other code opens these dialogs. Each list line carries a pointer to its
 * profile, and the methods find lines by that pointer, not by text or index. Changes are made in
 * the library at once, so cancelling the selection dialog does not undo an addition, renaming or
 * deletion. Only the definition sheet works on a copy, which is written back after OK. Methods
 * that alter the list then restore the selection, the default name and the button states.
 */
#include "checks/views/DialogSelectionControle.h"

#include "checks/views/DialogDefinitionControle.h"
#include "controls/libraries/ModelListFillers.h"
#include "document/CheckProfileDialogHost.h"
#include "document/ListControles.h"
#include "document/ModelTypes.h"
#include "document/TypeRegistryHost.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Exception.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "records/Controle.h"

#include <memory>

namespace {

enum : UINT {
    kIdpConfirmProfileDeletion = 1054,
    kIdpProfileNameTaken = 1055,
};

// A profile of the list is the data of its line.
int LineOf(const CListBox& list, const CControle* profile)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetItemDataPtr(i) == profile)
            return i;
    return -1;
}

// Runs the dialogs modally over the main window and reduces their answers to IDOK or IDCANCEL, so
// a caller needs to handle no other value.
class CWindowCheckProfileDialogHost : public CCheckProfileDialogHost {
public:
    INT_PTR ChooseProfile(CListControles& library, WORD modelKind, BOOL editable, CControle*& chosen) override
    {
        CDialogSelectionControle dialog(library, modelKind, editable, AfxGetMainWnd());
        const INT_PTR answer = dialog.DoModal();
        chosen = answer == IDOK ? dialog.GetChosen() : nullptr;
        // IDOK is returned only together with a profile; in every other case chosen is null.
        return chosen ? IDOK : IDCANCEL;
    }

    INT_PTR EditProfile(WORD modelKind, CControle& profile, BOOL editable, BOOL& modified) override
    {
        modified = FALSE;
        std::unique_ptr<CDialogDefinitionControle> sheet;
        // Building the sheet throws when an arrow picture is missing. The caller then sees a
        // cancelled edit with modified still FALSE.
        try {
            sheet = std::make_unique<CDialogDefinitionControle>(modelKind, &profile, editable, AfxGetMainWnd());
        } catch (const CResourceException&) {
            return IDCANCEL;
        }
        const INT_PTR answer = sheet->DoModal();
        // A changed sheet that is cancelled reports no modification, which tells the caller to
        // drop its working copy.
        modified = answer == IDOK && sheet->IsModified();
        return answer == IDOK ? IDOK : IDCANCEL;
    }
};

} // namespace

// Lists the code and label of each object type of a model kind, in the order of the type registry.
// The result is empty when there is no registry host or the kind is unknown.
std::vector<CheckProfileObjectType> CheckProfileObjectTypes(WORD modelKind)
{
    std::vector<CheckProfileObjectType> types;
    CTypeRegistryHost* app = GetTypeRegistryHost();
    const CModeleType* modelType = app ? app->GetModeleType(modelKind) : nullptr;
    if (!modelType)
        return types;
    const CObList& list = modelType->GetObjetTypes().GetList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const auto* type = static_cast<const CObjetType*>(list.GetNext(pos));
        types.push_back({static_cast<short>(type->m_wTypeCode), AfxLoadString(type->m_wLabelId)});
    }
    return types;
}

void InstallCheckProfileDialogs()
{
    // Static because the host is registered by address and must outlive this call. Calling again
    // registers the same object.
    static CWindowCheckProfileDialogHost host;
    SetCheckProfileDialogHost(&host);
}

// --- Selection ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogSelectionControle, CDialog)
    ON_LBN_SELCHANGE(CDialogSelectionControle::IDC_PROFILES, OnSelectProfile)
    ON_BN_CLICKED(CDialogSelectionControle::IDC_ADD, OnAdd)
    ON_BN_CLICKED(CDialogSelectionControle::IDC_RENAME, OnRename)
    ON_BN_CLICKED(CDialogSelectionControle::IDC_DELETE, OnDelete)
    ON_BN_CLICKED(CDialogSelectionControle::IDC_DETAIL, OnDetail)
    ON_BN_CLICKED(CDialogSelectionControle::IDC_DESCRIPTION, OnDescription)
    ON_BN_CLICKED(CDialogSelectionControle::IDC_DEFAULT, OnDefault)
END_MESSAGE_MAP()

CDialogSelectionControle::CDialogSelectionControle(CListControles& library, WORD modelKind, BOOL editable,
                                                   CWnd* parent)
    : CDialog(IDD, parent), m_library(library), m_wModelKind(modelKind), m_bEditable(editable)
{
}

CListBox* CDialogSelectionControle::Profiles() const { return DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_PROFILES)); }

// Null when the list is missing or no line is selected; the handlers rely on this to do nothing.
CControle* CDialogSelectionControle::Selected() const
{
    CListBox* list = Profiles();
    const int line = list ? list->GetCurSel() : -1;
    return line >= 0 ? static_cast<CControle*>(list->GetItemDataPtr(line)) : nullptr;
}

BOOL CDialogSelectionControle::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // Passed by address to the filler below; whatever it holds afterwards is the profile selected.
    CControle* shown = m_library.GetDefaultControle(m_wModelKind);
    FillCheckProfileList(m_library, Profiles(), &shown, m_wModelKind);
    SelectProfile(shown);
    ShowDefaultName();
    UpdateButtons();
    return TRUE;
}

void CDialogSelectionControle::SelectProfile(const CControle* profile)
{
    CListBox* list = Profiles();
    if (!list)
        return;
    int line = LineOf(*list, profile);
    // A profile that is not in the list falls back to the first line. With an empty list the line
    // stays -1, which makes SetCurSel clear the selection.
    if (line < 0 && list->GetCount() > 0)
        line = 0;
    list->SetCurSel(line);
    // The line really selected is read back, as it may differ from the profile asked for.
    ShowScope(Selected());
}

void CDialogSelectionControle::ShowScope(const CControle* profile)
{
    if (!profile)
        return;
    // A pre-transformation profile shows the box unchecked whatever its own sub-model flag says.
    const BOOL checked = !profile->IsPreTransformation() && profile->IsApplyToCurrentSubModel();
    CheckDlgButton(IDC_APPLY_SUB_MODEL, checked ? BST_CHECKED : BST_UNCHECKED);
}

void CDialogSelectionControle::ShowDefaultName()
{
    const CControle* profile = m_library.GetDefaultControle(m_wModelKind);
    SetDlgItemText(IDC_DEFAULT_NAME, profile ? profile->GetName() : CString());
}

void CDialogSelectionControle::UpdateButtons()
{
    // Detail and description need only a selection, since they can open read-only. Adding needs
    // only the editable flag, so it also works on an empty list.
    const BOOL selected = Selected() != nullptr;
    const struct {
        UINT id;
        BOOL enabled;
    } states[] = {
        {IDOK, selected},
        {IDC_DETAIL, selected},
        {IDC_DESCRIPTION, selected},
        {IDC_ADD, m_bEditable},
        {IDC_RENAME, selected && m_bEditable},
        {IDC_DELETE, selected && m_bEditable},
        {IDC_DEFAULT, selected && m_bEditable},
    };
    for (const auto& state : states)
        if (CWnd* button = GetDlgItem(static_cast<int>(state.id)))
            button->EnableWindow(state.enabled);
}

void CDialogSelectionControle::OnSelectProfile()
{
    UpdateButtons();
    ShowScope(Selected());
}

void CDialogSelectionControle::OnAdd()
{
    if (!m_bEditable)
        return;
    CDialogNouveauControle dialog(m_library, m_wModelKind, this);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    auto* profile = new CControle(dialog.m_strName, m_wModelKind, CString());
    profile->BuildDefaults();
    // The library takes the profile; the list line below only refers to it.
    m_library.AddOnce(profile);
    if (CListBox* list = Profiles()) {
        // AddString returns the place where the line landed, which in a sorted list need not be
        // the end.
        const int line = list->AddString(profile->GetName());
        if (line >= 0)
            list->SetItemDataPtr(line, profile);
    }
    SelectProfile(profile);
    UpdateButtons();
}

void CDialogSelectionControle::OnRename()
{
    CControle* profile = Selected();
    CListBox* list = Profiles();
    if (!m_bEditable || !profile || !list)
        return;
    CDialogRenommerControle dialog(m_library, m_wModelKind, this);
    dialog.m_strCurrent = profile->GetName();
    if (dialog.DoModal() != IDOK)
        return;
    profile->SetName(dialog.m_strName);
    // A list box keeps its own copy of the text, so the line is removed and added again under the
    // new name. This loses the selection, which SelectProfile restores.
    list->DeleteString(static_cast<UINT>(LineOf(*list, profile)));
    const int line = list->AddString(profile->GetName());
    if (line >= 0)
        list->SetItemDataPtr(line, profile);
    SelectProfile(profile);
    // The renamed profile may be the default one, whose name is shown separately.
    ShowDefaultName();
    UpdateButtons();
}

void CDialogSelectionControle::OnDelete()
{
    CControle* profile = Selected();
    CListBox* list = Profiles();
    if (!m_bEditable || !profile || !list)
        return;
    if (AfxMessageBox(AfxLoadString(kIdpConfirmProfileDeletion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    // Read now because the profile no longer exists when the answer is needed.
    const BOOL wasDefault = profile->IsDefault();
    m_library.Remove(profile);
    // The line goes before the profile is freed, so that no line is left pointing to a deleted
    // object.
    list->DeleteString(static_cast<UINT>(LineOf(*list, profile)));
    // Remove only takes the profile out of the library; freeing it is left to this method.
    delete profile;
    if (list->GetCount() > 0) {
        list->SetCurSel(0);
        // Selected() is now the first remaining line, which inherits the default. When the last
        // profile is deleted, no new default is set here.
        if (wasDefault)
            m_library.SetDefaultControle(Selected());
        ShowScope(Selected());
    }
    ShowDefaultName();
    UpdateButtons();
}

void CDialogSelectionControle::OnDetail()
{
    CControle* profile = Selected();
    CCheckProfileDialogHost* host = GetCheckProfileDialogHost();
    if (!profile || !host)
        return;
    // The sheet edits its profile directly, so it is given a copy. The library's profile changes
    // only after OK with a real modification; otherwise the copy is simply dropped.
    CControle* copy = nullptr;
    profile->CopyTo(&copy);
    BOOL modified = FALSE;
    if (host->EditProfile(m_wModelKind, *copy, m_bEditable, modified) == IDOK && modified)
        copy->CopyTo(&profile);
    delete copy;
}

void CDialogSelectionControle::OnDescription()
{
    if (CControle* profile = Selected()) {
        CDialogDescriptionControle dialog(*profile, m_bEditable, this);
        dialog.DoModal();
    }
}

void CDialogSelectionControle::OnDefault()
{
    CControle* profile = Selected();
    if (!m_bEditable || !profile)
        return;
    m_library.SetDefaultControle(profile);
    ShowDefaultName();
    UpdateButtons();
}

void CDialogSelectionControle::OnOK()
{
    CControle* profile = Selected();
    if (!profile)
        return;
    // Without the editable flag a profile can still be chosen, but its scope flags stay as they
    // were.
    if (m_bEditable) {
        profile->SetApplyToSelection(IsDlgButtonChecked(IDC_APPLY_SELECTION) == BST_CHECKED);
        profile->SetApplyToCurrentSubModel(IsDlgButtonChecked(IDC_APPLY_SUB_MODEL) == BST_CHECKED);
    }
    // The chosen profile still belongs to the library; the caller gets a pointer and must not
    // delete it.
    m_pChosen = profile;
    EndDialog(IDOK);
}

void CDialogSelectionControle::OnCancel()
{
    m_pChosen = nullptr;
    EndDialog(IDCANCEL);
}

// --- Names --------------------------------------------------------------------------------------

CDialogNomControle::CDialogNomControle(UINT templateId, CListControles& library, WORD modelKind, CWnd* parent)
    : CDialog(templateId, parent), m_library(library), m_wModelKind(modelKind)
{
}

BOOL CDialogNomControle::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_NAME)))
        edit->LimitText(kNameLength);
    // This class serves several templates, and the field for the current name is filled only where
    // the template has it.
    if (GetDlgItem(IDC_CURRENT))
        SetDlgItemText(IDC_CURRENT, m_strCurrent);
    SetDlgItemText(IDC_NAME, m_strName);
    return TRUE;
}

void CDialogNomControle::OnOK()
{
    CString name = GetDlgItemText(IDC_NAME);
    // The limit holds for a text set otherwise than typed.
    if (name.GetLength() > kNameLength)
        name = name.Left(kNameLength);
    // Looked up after the cut to kNameLength, so the name tested is exactly the one stored. A name
    // already used for this model kind leaves the dialog open for another try.
    if (m_library.FindControle(name, m_wModelKind)) {
        AfxMessageBox(AfxLoadString(kIdpProfileNameTaken), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_strName = name;
    EndDialog(IDOK);
}

// --- Description --------------------------------------------------------------------------------

CDialogDescriptionControle::CDialogDescriptionControle(const CControle& profile, BOOL editable, CWnd* parent)
    : CDialog(IDD, parent), m_profile(profile), m_bEditable(editable)
{
}

BOOL CDialogDescriptionControle::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    // Set by code, so the text appears even when the edit control is made read-only below.
    SetDlgItemText(IDC_TEXT, m_profile.GetDescription());
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_TEXT)))
        edit->SetReadOnly(!m_bEditable);
    // Starts from the types of the profile's own model kind and keeps the controlled ones, so a
    // controlled code that the registry does not list is not shown.
    if (auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_TYPES)))
        for (const CheckProfileObjectType& type : CheckProfileObjectTypes(m_profile.GetModelKind()))
            if (m_profile.IsKindControlled(type.code))
                list->AddString(type.name);
    return TRUE;
}
