/*
 * Runs three sub-model dialogs whose results reach the caller in different ways. The creation
 * dialog lists the document's processing templates, keeps OK disabled until there is a name and a
 * selected template, and refuses names that are taken or belong to decomposition. The memory
 * notice stores its own setting in the profile. The options dialog edits the caller's list of
 * excluded model types through a reference, showing a selected line for each type that stays
 * visible.
 */
#include "dialogs/diagram/SubModelDialogs.h"

#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "objects/conceptual/UniteActive.h"
#include "objects/conceptual/Activite.h"

namespace {

enum : UINT {
    kIdsDomainPrefix = kIdsDomain,
    kIdsDecomposeInstead = 25236,
};

constexpr int kMaxName = 32;

// Gives null when the control is missing or is not a list box, so callers test the result.
CListBox* ListOf(CDialog& dialog, UINT id) { return dynamic_cast<CListBox*>(dialog.GetDlgItem(static_cast<int>(id))); }

} // namespace

// --- New sub-model -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogNouveauSousModele, CDialog)
    ON_EN_CHANGE(IDC_NAME, OnChanged)
    ON_LBN_SELCHANGE(IDC_TEMPLATES, OnChanged)
END_MESSAGE_MAP()

CDialogNouveauSousModele::CDialogNouveauSousModele(CMessageDoc* document, const CString& templateName, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document)
{
    CString name = templateName;
    // An empty template name falls back to the shown sub-model's type. If no template bears the
    // resulting name, FindByName decides what m_pInitial holds, and OnInitDialog selects the first
    // line when no entry matches it.
    if (name.IsEmpty() && document)
        if (const CVuePartielle* shown = document->GetShownSubModel())
            name = shown->GetModelType();
    if (document && document->GetProcessingTemplates())
        m_pInitial = document->GetProcessingTemplates()->FindByName(name);
}

BOOL CDialogNouveauSousModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME)))
        edit->LimitText(kMaxName);
    SetDlgItemText(IDC_NAME, m_strName);
    CListBox* list = ListOf(*this, IDC_TEMPLATES);
    const CListModelesTraitement* templates = m_pDocument ? m_pDocument->GetProcessingTemplates() : nullptr;
    if (list && templates) {
        int initialLine = -1;
        for (POSITION pos = templates->GetList().GetHeadPosition(); pos;) {
            auto* entry = static_cast<CModeleTraitement*>(templates->GetList().GetNext(pos));
            const int line = list->AddString(entry->GetName());
            // Each line carries a pointer to the document's own template, which SelectedTemplate
            // reads back. The dialog does not own these objects, so they must outlive it.
            list->SetItemDataPtr(line, entry);
            if (entry == m_pInitial)
                initialLine = line;
        }
        list->SetCurSel(initialLine >= 0 ? initialLine : 0);
    }
    m_pChosen = SelectedTemplate();
    // SetCurSel sends no selection notice, so the state of OK has to be computed here once the
    // list is filled.
    OnChanged();
    return TRUE;
}

CModeleTraitement* CDialogNouveauSousModele::SelectedTemplate() const
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_TEMPLATES));
    const int line = list ? list->GetCurSel() : LB_ERR;
    return line == LB_ERR ? nullptr : static_cast<CModeleTraitement*>(list->GetItemDataPtr(line));
}

void CDialogNouveauSousModele::OnChanged()
{
    CString name = GetDlgItemText(IDC_NAME);
    // Trimmed before the test, so a name made only of spaces leaves OK disabled.
    TrimString(name);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!name.IsEmpty() && SelectedTemplate() != nullptr);
}

// Needs a document: OnOK calls it only when there is one. It recognises two name forms, the domain
// prefix followed by a domain's name and a template's activity prefix followed by an activity's
// number or name.
BOOL CDialogNouveauSousModele::ConflictsWithDecomposition(const CString& name) const
{
    const CString domainPrefix = AfxLoadString(kIdsDomainPrefix) + " ";
    // The name must be longer than the prefix and its space, so an empty domain name is not looked
    // up. If the prefix text were "D", the name "D Sales" would search for the domain "Sales".
    if (name.GetLength() > domainPrefix.GetLength() && name.Left(domainPrefix.GetLength()) == domainPrefix &&
        m_pDocument->FindObject(CDomaineObject::kTypeCode, name.Mid(domainPrefix.GetLength())))
        return TRUE;
    const CListModelesTraitement* templates = m_pDocument->GetProcessingTemplates();
    if (!templates)
        return FALSE;
    for (POSITION pos = templates->GetList().GetHeadPosition(); pos;) {
        const auto* entry = static_cast<const CModeleTraitement*>(templates->GetList().GetNext(pos));
        const CString& prefix = entry->GetActivityName();
        if (prefix.IsEmpty() || prefix.GetLength() > name.GetLength())
            continue;
        // The prefix must be a whole word followed by more text; the length test comes before the
        // indexing and keeps it inside the name. With prefix "Op", "Open" is skipped because its
        // third character is not a space.
        if (name.Left(prefix.GetLength()) != prefix || name.GetLength() <= prefix.GetLength() ||
            name[prefix.GetLength()] != ' ')
            continue;
        // The space becomes a dot for the lookup: prefix "Op" and name "Op 1.2" search for the
        // activity "Op.1.2".
        const CString dotted = prefix + "." + name.Mid(prefix.GetLength() + 1);
        if (m_pDocument->FindObject(CActivite::kTypeCode, dotted))
            return TRUE;
    }
    return FALSE;
}

void CDialogNouveauSousModele::OnOK()
{
    m_pChosen = SelectedTemplate();
    CString name = GetDlgItemText(IDC_NAME);
    TrimString(name);
    if (m_pDocument) {
        const CString caption = AfxLoadString(kIdsNewSubModel);
        // Both refusals return without closing, so the user can correct the name. m_strName is
        // assigned only after these checks.
        if (m_pDocument->FindSubModelByName(name)) {
            MessageBoxWithCaption(AfxLoadString(kIdsSubModelExists), caption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (ConflictsWithDecomposition(name)) {
            MessageBoxWithCaption(AfxLoadString(kIdsDecomposeInstead), caption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    m_strName = name;
    EndDialog(IDOK);
}

// --- Memory notice -----------------------------------------------------------------------------

CDialogMemorisationSousModeles::CDialogMemorisationSousModeles(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDialogMemorisationSousModeles::IsWanted()
{
    // The default of 1 means that the notice is wanted until the profile says otherwise.
    return GetRegInt(GetDLLText(kDllMemorySection), GetDLLText(kDllMemoryExplanation), 1) != 0;
}

BOOL CDialogMemorisationSousModeles::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The box says the opposite of the stored value: 1 leaves it unchecked, 0 checks it. OnOK
    // inverts it again when writing.
    CheckDlgButton(IDC_DONT_SHOW, IsWanted() ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

void CDialogMemorisationSousModeles::OnOK()
{
    WriteRegInt(GetDLLText(kDllMemorySection), GetDLLText(kDllMemoryExplanation),
        IsDlgButtonChecked(IDC_DONT_SHOW) == BST_CHECKED ? 0 : 1);
    CDialog::OnOK();
}

// --- Options of the sub-model list -------------------------------------------------------------

CDialogOptionsGestionnaireSousModeles::CDialogOptionsGestionnaireSousModeles(
    CStringList& excluded, const CStringList& modelTypes, CWnd* parent)
    : CDialog(IDD, parent), m_excluded(excluded), m_modelTypes(modelTypes)
{
}

void CDialogOptionsGestionnaireSousModeles::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_ACTIVE_ONLY, m_bActiveModelOnly);
}

BOOL CDialogOptionsGestionnaireSousModeles::OnInitDialog()
{
    CWaitCursor wait;
    CDialog::OnInitDialog();
    CListBox* list = ListOf(*this, IDC_TYPES);
    if (!list)
        return TRUE;
    list->SetRedraw(FALSE);
    for (POSITION pos = m_modelTypes.GetHeadPosition(); pos;) {
        const CString& name = m_modelTypes.GetNext(pos);
        // Searching from -1 covers the whole list, so a repeated type gets one line. The list box
        // compares without regard to case, so names that differ only in case share a line too.
        if (list->FindStringExact(-1, name) == LB_ERR)
            list->AddString(name);
    }
    for (int line = 0; line < list->GetCount(); ++line)
        list->SetSel(line, TRUE);
    // Names no longer offered leave the excluded list; the others are deselected.
    for (POSITION pos = m_excluded.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the removal, so the walk continues from a node that still
        // exists. The list belongs to the caller, so names dropped here are gone from it as soon
        // as the dialog opens.
        const POSITION current = pos;
        const CString name = m_excluded.GetNext(pos);
        const int line = list->FindStringExact(-1, name);
        if (line == LB_ERR)
            m_excluded.RemoveAt(current);
        else
            list->SetSel(line, FALSE);
    }
    list->SetRedraw(TRUE);
    return TRUE;
}

void CDialogOptionsGestionnaireSousModeles::OnOK()
{
    CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    CStringList kept;
    if (CListBox* list = ListOf(*this, IDC_TYPES))
        for (int line = 0; line < list->GetCount(); ++line)
            if (!list->GetSel(line)) {
                CString name;
                list->GetText(line, name);
                kept.AddTail(name);
            }
    // Order does not count as a change. With equal counts, one missing name is enough: excluded
    // {A, B} against kept {B, A} is unchanged, while {A, C} lacks B and sets m_bChanged.
    m_bChanged = kept.GetCount() != m_excluded.GetCount();
    for (POSITION pos = m_excluded.GetHeadPosition(); pos && !m_bChanged;)
        if (!kept.Find(m_excluded.GetNext(pos)))
            m_bChanged = TRUE;
    if (m_bChanged) {
        m_excluded.RemoveAll();
        for (POSITION pos = kept.GetHeadPosition(); pos;)
            m_excluded.AddTail(kept.GetNext(pos));
    }
    // The exchange has already run above, so the dialog is closed directly instead of through the
    // base OnOK, which would repeat it.
    EndDialog(IDOK);
}
