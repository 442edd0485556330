/*
 * Edits the options of a conceptual-to-logical generation in members that the constructor fills
 * from the caller's options. Check boxes and texts travel through DoDataExchange, while the two
 * thresholds, the profile list and the new-model box are read and set by hand. OnOK runs its
 * checks first and only then writes the members to m_options, so a cancelled or refused dialog
 * leaves the caller's options as they were. The options are held by reference and must outlive the
 * dialog. A second dialog edits the per-characteristic flags on a further copy.
 */
#include "transform/views/DialogGenerationMLD.h"

#include "controls/general/CheckTreeListBox.h"
#include "controls/general/DialogItems.h"
#include "checks/views/CheckProfileChoice.h"
#include "document/ModelAccess.h"
#include "document/TypeRegistryHost.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/IconIds.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/TransformationMCDMLD.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT kIdpNoProfile = 1128;
constexpr UINT kIdpNoDatingName = 1130;
constexpr UINT kIdpNoProfileSelected = 1131;
constexpr UINT kIdpNoDestination = 1133;
constexpr UINT kIdpBadExtension = 1134;
constexpr UINT kIdsChooseLogicalModel = 1135;

constexpr int kMaxDestination = 260;
constexpr int kMaxDatingName = 32;
// This limit and the next are text lengths, not largest values: two characters cap the multivalued
// threshold at 99.
constexpr int kMaxIndexThreshold = 10;
constexpr int kMaxMultivaluedThreshold = 2;
// The index threshold text is cut to this many characters before conversion, which keeps the
// number at or below 999,999,999 and within a DWORD.
constexpr int kIndexThresholdDigits = 9;

// A control that is missing or is not a CEdit is passed over.
void LimitEdit(CWnd* dialog, UINT id, int maxChars)
{
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, dialog->GetDlgItem(id)))
        edit->LimitText(maxChars);
}

// A typed number as a signed conversion reads it: blanks, a sign, then the
// leading digits; 0 without any.
long long LeadingNumber(const CString& text)
{
    // Reading stops at the first character that is not a digit, so " -12ab" gives -12. There is no
    // overflow check here; the caller bounds the length of the text.
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + (*p - '0');
    return negative ? -value : value;
}

// The number an edit holds, 0 when it is not one.
UINT UnsignedNumber(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    UINT value = 0;
    for (const char* p = text; *p; ++p) {
        // One character other than a digit voids the whole number: "12a" gives 0 here, where
        // LeadingNumber would give 12. A blank or a sign counts as such a character too.
        if (*p < '0' || *p > '9')
            return 0;
        value = value * 10 + static_cast<UINT>(*p - '0');
    }
    return value;
}

CControle* SelectedProfile(const CWnd* dialog)
{
    return SelectedCheckProfile(DYNAMIC_DOWNCAST(CListBox, dialog->GetDlgItem(CDialogGenerationMLD::IDC_PROFILES)));
}

} // namespace

// --- CDialogGenerationMLD -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogGenerationMLD, CDialog)
    ON_BN_CLICKED(CDialogGenerationMLD::IDC_NEW_MODEL, OnNewModel)
    ON_BN_CLICKED(CDialogGenerationMLD::IDC_KEEP_CHANGES, OnKeepChanges)
    ON_BN_CLICKED(CDialogGenerationMLD::IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(CDialogGenerationMLD::IDC_VIEW_PROFILE, OnViewProfile)
    ON_BN_CLICKED(CDialogGenerationMLD::IDC_EXCEPT, OnExcept)
    ON_LBN_SELCHANGE(CDialogGenerationMLD::IDC_PROFILES, OnProfileChanged)
    ON_LBN_DBLCLK(CDialogGenerationMLD::IDC_PROFILES, OnViewProfile)
END_MESSAGE_MAP()

CDialogGenerationMLD::CDialogGenerationMLD(CTransformationMCDMLD& options, const CString& checkProfileName,
                                           CWnd* parent)
    : CDialog(IDD, parent), m_bKeepChanges(options.keepChanges), m_bShowHistoryTables(options.showHistoryTables),
      m_bComposedProperties(options.generateComposedProperties), m_bLinkRoles(options.generateLinkRoles),
      m_bTableForCardinality(options.tableForOptionalLinks), m_bUpdateFreeTexts(options.updateFreeTexts),
      m_bUseLogicalNames(options.useLogicalNames), m_strDatingAttributeName(options.datingAttributeName),
      m_strDestination(options.targetPath), m_bTransformInformations(options.transformInformations),
      m_bTransformRules(options.transformRules), m_bAttributePrefixes(options.attributePrefixes),
      m_bTransformExternalViews(options.transformExternalViews),
      m_bRelationCodeInForeignKeys(options.relationCodeInForeignKeys), m_bSearchByCodes(options.searchByName ? 0 : 1),
      m_dwIndexThreshold(options.indexThreshold),
      m_nMultivaluedThreshold(static_cast<UINT>(std::max(options.multivaluedThreshold, 0))),
      m_strCheckProfileName(checkProfileName), m_options(options)
{
    // "&Sauf..." edits a copy: the flags reach the options with OK only.
    m_keptCharacteristics.Copy(options.updatedCharacteristics);
}

// `filterName` is written only when the logical template is found; the ".mlr" fallback concerns
// the extension alone.
CString CDialogGenerationMLD::LogicalExtension(CString* filterName)
{
    CString extension;
    const CTypeRegistryHost* application = GetTypeRegistryHost();
    if (CDocTemplate* logical = application ? application->GetDocTemplate(modeldoc::kLogical) : nullptr) {
        logical->GetDocString(extension, CDocTemplate::filterExt);
        if (filterName)
            logical->GetDocString(*filterName, CDocTemplate::filterName);
    }
    return extension.IsEmpty() ? CString(".mlr") : extension;
}

// The thresholds are not exchanged here: OnInitDialog shows them and OnOK parses them, because a
// zero is displayed as an empty field.
void CDialogGenerationMLD::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_KEEP_CHANGES, m_bKeepChanges);
    DDX_Check(dx, IDC_SHOW_HISTORY, m_bShowHistoryTables);
    DDX_Check(dx, IDC_COMPOSED_PROPERTIES, m_bComposedProperties);
    DDX_Check(dx, IDC_LINK_ROLES, m_bLinkRoles);
    DDX_Check(dx, IDC_TABLE_FOR_CARDINALITY, m_bTableForCardinality);
    DDX_Check(dx, IDC_FREE_TEXTS, m_bUpdateFreeTexts);
    DDX_Check(dx, IDC_LOGICAL_NAMES, m_bUseLogicalNames);
    DDX_Text(dx, IDC_DATING_NAME, m_strDatingAttributeName);
    DDX_Text(dx, IDC_DESTINATION, m_strDestination);
    DDX_Check(dx, IDC_INFORMATIONS, m_bTransformInformations);
    DDX_Check(dx, IDC_RULES, m_bTransformRules);
    DDX_Check(dx, IDC_ATTRIBUTE_PREFIXES, m_bAttributePrefixes);
    DDX_Check(dx, IDC_EXTERNAL_VIEWS, m_bTransformExternalViews);
    DDX_Check(dx, IDC_RELATION_CODE, m_bRelationCodeInForeignKeys);
    DDX_Check(dx, IDC_SEARCH_BY_CODES, m_bSearchByCodes);
}

BOOL CDialogGenerationMLD::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    LimitEdit(this, IDC_DESTINATION, kMaxDestination);
    LimitEdit(this, IDC_DATING_NAME, kMaxDatingName);
    LimitEdit(this, IDC_INDEX_THRESHOLD, kMaxIndexThreshold);
    LimitEdit(this, IDC_MULTIVALUED_THRESHOLD, kMaxMultivaluedThreshold);

    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_PROFILES));
    ReloadCheckProfileList(list, m_strCheckProfileName, modeldoc::kConceptual);
    // OnOK cannot succeed without a profile, so an empty list closes the dialog as cancelled. The
    // return also skips the set-up of the browse button and its tooltip.
    if (!list || list->GetCount() == 0) {
        AfxMessageBox(AfxLoadString(kIdpNoProfile), MB_OK);
        EndDialog(IDCANCEL);
        return TRUE;
    }

    // A zero threshold leaves the field blank, and OnOK reads a blank field back as 0.
    if (m_dwIndexThreshold)
        SetDlgItemInt(IDC_INDEX_THRESHOLD, static_cast<UINT>(m_dwIndexThreshold), FALSE);
    if (m_nMultivaluedThreshold)
        SetDlgItemInt(IDC_MULTIVALUED_THRESHOLD, m_nMultivaluedThreshold, FALSE);
    // Filling the list or setting a check box from code sends no click or selection notification,
    // so the handlers' work is done explicitly here.
    OnProfileChanged();
    ApplyKeepChangesRule();

    m_browse.SubclassDlgItem(IDC_BROWSE, this);
    m_browse.SetIcon(kIconBrowse, 0, 32, 32);
    m_browse.SetHoverTextColor(RGB(0, 0, 200), FALSE);
    m_toolTip.Create(this);
    m_toolTip.AddTool(&m_browse, AfxLoadString(kIdsBrowse));
    m_toolTip.Activate(TRUE);

    // An empty destination stands for a new model, the same convention OnOK writes back.
    // ApplyNewModelRule must follow, as it reads this box. It also comes after
    // ApplyKeepChangesRule because both set the state of IDC_SEARCH_BY_CODES and the last call
    // wins.
    CheckDlgButton(IDC_NEW_MODEL, m_strDestination.IsEmpty() ? BST_CHECKED : BST_UNCHECKED);
    ApplyNewModelRule();
    return TRUE;
}

void CDialogGenerationMLD::ApplyNewModelRule()
{
    const BOOL newModel = IsDlgButtonChecked(IDC_NEW_MODEL) == BST_CHECKED;
    EnableDlgItem(this, IDC_KEEP_CHANGES, !newModel);
    EnableDlgItem(this, IDC_DESTINATION, !newModel);
    EnableDlgItem(this, IDC_BROWSE, !newModel);
    EnableDlgItem(this, IDC_SEARCH_BY_CODES, !newModel);
    // A new model has nothing to find by name.
    if (newModel) {
        m_bSearchByCodes = 1;
        // The box has to be set along with the member, since the next UpdateData(TRUE) reloads the
        // member from it. Unchecking the new-model box later does not bring the earlier choice
        // back.
        CheckDlgButton(IDC_SEARCH_BY_CODES, BST_CHECKED);
    }
}

void CDialogGenerationMLD::ApplyKeepChangesRule()
{
    const BOOL keep = IsDlgButtonChecked(IDC_KEEP_CHANGES) == BST_CHECKED;
    EnableDlgItem(this, IDC_EXCEPT, keep);
    EnableDlgItem(this, IDC_SEARCH_BY_CODES, keep);
}

void CDialogGenerationMLD::OnNewModel() { ApplyNewModelRule(); }

void CDialogGenerationMLD::OnKeepChanges() { ApplyKeepChangesRule(); }

// Runs on each selection change, at start-up and after a profile has been viewed, so that the view
// button is enabled only while SelectedProfile finds one.
void CDialogGenerationMLD::OnProfileChanged() { EnableDlgItem(this, IDC_VIEW_PROFILE, SelectedProfile(this) != nullptr); }

void CDialogGenerationMLD::OnBrowse()
{
    // Brings a path typed by hand into m_strDestination, from which the file dialog starts.
    UpdateData(TRUE);
    CString filterName;
    CString extension = LogicalExtension(&filterName);
    extension.MakeUpper();
    // The filter pairs a name with a pattern and ends with a double bar: for ".mlr" the pattern
    // part is "*.MLR".
    const CString filter = filterName + "|*" + extension + "||";
    CFileDialog dialog(TRUE, extension, m_strDestination, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, this);
    const CString title = AfxLoadString(kIdsChooseLogicalModel);
    // lpstrTitle keeps only a pointer, so the text needs a named variable that lives until DoModal
    // returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    m_strDestination = dialog.GetPathName();
    SetDlgItemText(IDC_DESTINATION, m_strDestination);
}

void CDialogGenerationMLD::OnViewProfile()
{
    CControle* profile = SelectedProfile(this);
    // A double click in the list also arrives here, so the disabled button alone does not
    // guarantee a selection.
    if (!profile)
        return;
    ViewCheckProfile(profile, modeldoc::kConceptual);
    OnProfileChanged();
    FocusDlgItem(this, IDOK);
}

void CDialogGenerationMLD::OnExcept()
{
    // The flags pass through two copies: OK in the inner dialog brings them to
    // m_keptCharacteristics, and OK in this one brings them to the options. Cancelling the inner
    // dialog drops `edited`.
    CWordArray edited;
    edited.Copy(m_keptCharacteristics);
    CDialogCaracteristiquesProprietes dialog(this);
    dialog.m_pCharacteristics = &edited;
    if (dialog.DoModal() == IDOK)
        m_keptCharacteristics.Copy(edited);
}

void CDialogGenerationMLD::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The dating name is required whether or not the history tables are shown.
    if (m_strDatingAttributeName.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdpNoDatingName), MB_OK);
        FocusDlgItem(this, IDC_DATING_NAME);
        return;
    }
    if (IsDlgButtonChecked(IDC_NEW_MODEL) == BST_CHECKED) {
        // A path left in the disabled field is discarded, as only an empty destination means a new
        // model.
        m_strDestination.Empty();
    } else if (m_strDestination.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdpNoDestination), MB_OK);
        FocusDlgItem(this, IDC_DESTINATION);
        return;
    } else {
        // The file name follows the last separator; paths may come with either.
        const int slash = std::max(m_strDestination.ReverseFind('\\'), m_strDestination.ReverseFind('/'));
        // Without a separator `slash` is -1 and the whole text is the file name. Looking for the
        // dot in the name alone keeps a dotted folder out of it: "C:\a.b\model" has no extension
        // and gets one.
        const CString fileName = m_strDestination.Mid(slash + 1);
        const CString extension = LogicalExtension();
        const int dot = fileName.ReverseFind('.');
        if (dot < 0) {
            m_strDestination += extension;
            // The completed path is shown at once because the profile check below can still keep
            // the dialog open.
            SetDlgItemText(IDC_DESTINATION, m_strDestination);
        } else if (fileName.Mid(dot).CompareNoCase(extension) != 0) {
            AfxMessageBox(AfxLoadString(kIdpBadExtension), MB_OK);
            // A wrong extension is replaced, but the dialog stays open so that the user confirms
            // the new path. For "C:\data\model.txt", slash is 7 and dot is 5, so the first 13
            // characters are kept and the logical extension follows.
            m_strDestination = m_strDestination.Left(slash + 1 + dot) + extension;
            SetDlgItemText(IDC_DESTINATION, m_strDestination);
            FocusDlgItem(this, IDC_DESTINATION);
            return;
        }
    }
    CControle* profile = SelectedProfile(this);
    if (!profile) {
        AfxMessageBox(AfxLoadString(kIdpNoProfileSelected), MB_OK);
        return;
    }
    m_pCheckProfile = profile;
    const long long index = LeadingNumber(GetDlgItemText(IDC_INDEX_THRESHOLD).Left(kIndexThresholdDigits));
    // Blank, zero and negative entries all become 0, which means no threshold.
    m_dwIndexThreshold = index > 0 ? static_cast<DWORD>(index) : 0;
    m_nMultivaluedThreshold = UnsignedNumber(GetDlgItemText(IDC_MULTIVALUED_THRESHOLD));
    // No check follows this point, so the options receive either every value or none.
    m_options.keepChanges = m_bKeepChanges;
    m_options.showHistoryTables = m_bShowHistoryTables;
    m_options.generateComposedProperties = m_bComposedProperties;
    m_options.generateLinkRoles = m_bLinkRoles;
    m_options.tableForOptionalLinks = m_bTableForCardinality;
    m_options.updateFreeTexts = m_bUpdateFreeTexts;
    m_options.useLogicalNames = m_bUseLogicalNames;
    m_options.datingAttributeName = m_strDatingAttributeName;
    m_options.targetPath = m_strDestination;
    m_options.transformInformations = m_bTransformInformations;
    m_options.transformRules = m_bTransformRules;
    m_options.attributePrefixes = m_bAttributePrefixes;
    m_options.transformExternalViews = m_bTransformExternalViews;
    m_options.relationCodeInForeignKeys = m_bRelationCodeInForeignKeys;
    // The option has the opposite sense to the box: checked stores 0, unchecked stores 1, and the
    // constructor inverts it in the same way.
    m_options.searchByName = m_bSearchByCodes ? 0 : 1;
    m_options.indexThreshold = m_dwIndexThreshold;
    m_options.multivaluedThreshold = static_cast<int>(m_nMultivaluedThreshold);
    m_options.updatedCharacteristics.Copy(m_keptCharacteristics);
    m_options.checkProfile = m_pCheckProfile;
    EndDialog(IDOK);
}

// --- CDialogCaracteristiquesProprietes ------------------------------------------------------------

CDialogCaracteristiquesProprietes::CDialogCaracteristiquesProprietes(CWnd* parent) : CDialog(IDD, parent) {}

// Defined here because the header only forward-declares CCheckTreeListBox, and the unique_ptr
// needs the complete type to delete it.
CDialogCaracteristiquesProprietes::~CDialogCaracteristiquesProprietes() = default;

BOOL CDialogCaracteristiquesProprietes::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pList = std::make_unique<CCheckTreeListBox>(this);
    // The list must be attached to its control before rows are added to it.
    m_pList->SubclassDlgItem(IDC_CHARACTERISTICS, this);
    m_pList->SetSorted(FALSE);
    for (int i = 0; i < kCount; ++i) {
        // A missing array, or one shorter than kCount, shows its absent flags as 0.
        const int check = m_pCharacteristics && i < m_pCharacteristics->GetSize() ? (*m_pCharacteristics)[i] : 0;
        // The index gives both the text and the tag: entry 20 shows text 12520 and carries tag 20,
        // by which OnOK finds its flag again.
        m_pList->AddCheckItem(nullptr, GetDLLText(static_cast<int>(kFirstName) + i), check, FALSE, i);
    }
    m_pList->Invalidate();
    return TRUE;
}

void CDialogCaracteristiquesProprietes::OnOK()
{
    if (m_pCharacteristics && m_pList) {
        // A short array is grown so that every tag accepted below is a valid index; a longer one
        // keeps its extra entries.
        if (m_pCharacteristics->GetSize() < kCount)
            m_pCharacteristics->SetSize(kCount);
        for (int line = 0; line < m_pList->GetCount(); ++line) {
            const CCheckTreeListItem* item = m_pList->GetItem(line);
            // Flags are stored by tag, not by line, so rows without a tag from 0 to 30 are
            // skipped.
            if (!item || item->m_nTag < 0 || item->m_nTag >= kCount)
                continue;
            const WORD check = static_cast<WORD>(item->m_nCheck);
            if ((*m_pCharacteristics)[item->m_nTag] != check)
                (*m_pCharacteristics)[item->m_nTag] = check;
        }
    }
    CDialog::OnOK();
}
