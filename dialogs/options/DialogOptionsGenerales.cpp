/*
 * Runs the general options sheet, from the options record to its five pages and back.
 * EditGeneralOptions fills the pages with CopyFrom before the sheet opens; each page's
 * DoDataExchange then moves values between members and controls, and after OK CopyTo writes them
 * to the record, which is saved to the profile. The start-up switch takes another path: the first
 * page reads it from the registry when it opens, and EditGeneralOptions writes it back. The two
 * pages with a program path refuse to be left while that path is empty.
 */
#include "dialogs/options/DialogOptionsGenerales.h"

#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"

IMPLEMENT_DYNCREATE(COngletGeneral, CPropertyPage)
IMPLEMENT_DYNCREATE(COngletDocumentation, CPropertyPage)
IMPLEMENT_DYNCREATE(COngletModeles, CPropertyPage)
IMPLEMENT_DYNCREATE(COngletAbonnement, CPropertyPage)
IMPLEMENT_DYNCREATE(COngletFichiers, CPropertyPage)
IMPLEMENT_DYNAMIC(CDialogOptionsGenerales, CPropertySheet)

namespace {

enum : UINT {
    kIdsSheetTitle = 274,
    kIdsEditorTitle = 1105,
    kIdsProgramFilter = 308,
    // Base-library texts.
    kDllNoTextEditor = 40083,
    kDllNoWordProcessor = 40032,
    // The number of characters the two program path edits accept.
    kMaxPath = 260,
    // The upper limit in minutes, itself allowed: four hours.
    kMaxAutoSaveMinutes = 240,
};

// The check box ids are shared between pages and mean something else on each. IDC_CHECK3, for
// instance, is the file link check on the first page, short names on the second, an inverted
// presentation on the third and the rename check on the fourth. They do not clash because each
// page looks them up in its own window.
enum : UINT {
    IDC_BROWSE_WORD_PROCESSOR = 8800,
    IDC_BROWSE_EDITOR = 8801,
    IDC_WORD_PROCESSOR = 8850,
    IDC_EDITOR = 8851,
    IDC_DDE_APPLICATION = 8852,
    IDC_DDE_TOPIC = 8853,
    IDC_DDE_MESSAGE = 8854,
    IDC_CHECK0 = 8950,
    IDC_CHECK1 = 8951,
    IDC_CHECK2 = 8952,
    IDC_CHECK3 = 8953,
    IDC_CHECK4 = 8954,
    IDC_CHECK5 = 8955,
    IDC_BACKUP = 26034,
    IDC_AUTOSAVE = 26035,
    IDC_AUTOSAVE_MINUTES = 26036,
    IDC_CONFIRM_AUTOSAVE = 26037,
};

// Does nothing when the control is missing or is not a CEdit. The limit applies to what the user
// types, not to text set from code.
void LimitEdit(CWnd& page, UINT id, int chars)
{
    if (auto* edit = dynamic_cast<CEdit*>(page.GetDlgItem(static_cast<int>(id))))
        edit->LimitText(chars);
}

// The program chosen in the open dialog, or the current one when cancelled.
// Programs here have no extension: none is added to the name chosen.
CString BrowseProgram(CWnd* parent, const CString& current)
{
    // Kept in a local variable because lpstrTitle only stores a pointer, so the text has to
    // outlive DoModal.
    const CString title = AfxLoadString(kIdsEditorTitle);
    CFileDialog dialog(TRUE, nullptr, current, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST,
        AfxLoadString(kIdsProgramFilter), parent);
    dialog.m_ofn.lpstrTitle = title;
    // Cancelling returns the current path, so callers can assign the result without testing for
    // it.
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : current;
}

// An empty program path: the message, the focus on its edit.
BOOL RefuseEmptyPath(CWnd& page, UINT editId, int message)
{
    // The result is always FALSE, which lets OnKillActive return it directly to keep the page in
    // front; the OnApply methods ignore it.
    AfxMessageBox(GetDLLText(message), MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* edit = page.GetDlgItem(static_cast<int>(editId)))
        edit->SetFocus();
    return FALSE;
}

} // namespace

// --- "Général" --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletGeneral, CPropertyPage)
    ON_BN_CLICKED(IDC_BROWSE_EDITOR, OnBrowse)
END_MESSAGE_MAP()

COngletGeneral::COngletGeneral() : CPropertyPage(IDD) {}

void COngletGeneral::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_CHECK0, m_bCreateNewModel);
    DDX_Text(dx, IDC_EDITOR, m_strTextEditor);
    DDX_Check(dx, IDC_CHECK1, m_bAutoLock);
    DDX_Check(dx, IDC_CHECK2, m_bProposeDictionaryOptions);
    DDX_Check(dx, IDC_CHECK3, m_bCheckFileLinks);
    DDX_Check(dx, IDC_CHECK4, m_bOpenLastWorkspace);
}

BOOL COngletGeneral::OnInitDialog()
{
    // Read before the base OnInitDialog, which copies the members into the controls; read
    // afterwards, the box would show the old member value. A missing registry value counts as 1,
    // so the switch is on by default.
    m_bCreateNewModel =
        GetRegInt(GetDLLText(kDllOptionsSection), GetDLLText(kDllAutoNewModel), 1) != 0;
    CPropertyPage::OnInitDialog();
    LimitEdit(*this, IDC_EDITOR, kMaxPath);
    return TRUE;
}

void COngletGeneral::OnBrowse()
{
    // Brings in what was typed on the page first. Without it, the UpdateData(FALSE) below would
    // put old values back over unsaved edits, and the file dialog would start from an outdated
    // path.
    UpdateData(TRUE);
    m_strTextEditor = BrowseProgram(this, m_strTextEditor);
    UpdateData(FALSE);
}

BOOL COngletGeneral::OnKillActive()
{
    // The base class reads the controls into the members, so the path tested below is the one now
    // on screen. When that exchange fails, the page stays in front without a second message.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    return m_strTextEditor.IsEmpty() ? RefuseEmptyPath(*this, IDC_EDITOR, kDllNoTextEditor) : TRUE;
}

BOOL COngletGeneral::OnApply()
{
    // The active page was left first: only a page behind the active one gets here with an empty path.
    CPropertySheet* sheet = GetSheet();
    // The active page has already been through OnKillActive, so testing it again would show the
    // message twice.
    if (m_strTextEditor.IsEmpty() && sheet && sheet->GetActivePage() != this)
        RefuseEmptyPath(*this, IDC_EDITOR, kDllNoTextEditor);
    return CPropertyPage::OnApply();
}

// --- "Documentation" --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletDocumentation, CPropertyPage)
    ON_BN_CLICKED(IDC_BROWSE_WORD_PROCESSOR, OnBrowse)
END_MESSAGE_MAP()

COngletDocumentation::COngletDocumentation() : CPropertyPage(IDD) {}

// The DDE texts are exchanged whether or not m_bUseDde is set, so switching DDE off does not lose
// them.
void COngletDocumentation::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_WORD_PROCESSOR, m_strWordProcessor);
    DDX_Check(dx, IDC_CHECK2, m_bUseDde);
    DDX_Text(dx, IDC_DDE_APPLICATION, m_strDdeApplication);
    DDX_Text(dx, IDC_DDE_TOPIC, m_strDdeTopic);
    DDX_Text(dx, IDC_DDE_MESSAGE, m_strDdeMessage);
    DDX_Check(dx, IDC_CHECK3, m_bShortNames);
}

// Nothing is read from the profile here; the members already hold what CopyFrom put in them.
BOOL COngletDocumentation::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    LimitEdit(*this, IDC_WORD_PROCESSOR, kMaxPath);
    return TRUE;
}

void COngletDocumentation::OnBrowse()
{
    // As on the first page, edits in the DDE fields must be read before the controls are written
    // again.
    UpdateData(TRUE);
    m_strWordProcessor = BrowseProgram(this, m_strWordProcessor);
    UpdateData(FALSE);
}

BOOL COngletDocumentation::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // Leaving needs a word processor path even when DDE is off.
    return m_strWordProcessor.IsEmpty() ? RefuseEmptyPath(*this, IDC_WORD_PROCESSOR, kDllNoWordProcessor) : TRUE;
}

BOOL COngletDocumentation::OnApply()
{
    CPropertySheet* sheet = GetSheet();
    if (m_strWordProcessor.IsEmpty() && sheet && sheet->GetActivePage() != this)
        RefuseEmptyPath(*this, IDC_WORD_PROCESSOR, kDllNoWordProcessor);
    return CPropertyPage::OnApply();
}

// --- "Modèles", "Cohérence des modèles", "Sauvegarde" -----------------------------------------

COngletModeles::COngletModeles() : CPropertyPage(IDD) {}

// CopyFrom and CopyTo match these three flags, in this order, with kinds 1, 3 and 4 of the options
// record.
void COngletModeles::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_CHECK3, m_bInvertedMCD);
    DDX_Check(dx, IDC_CHECK4, m_bInvertedMLD);
    DDX_Check(dx, IDC_CHECK5, m_bInvertedMGA);
}

COngletAbonnement::COngletAbonnement() : CPropertyPage(IDD) {}

void COngletAbonnement::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_CHECK0, m_bAutoUpdateSubscribers);
    DDX_Check(dx, IDC_CHECK1, m_bWarnNewSubscribers);
    DDX_Check(dx, IDC_CHECK2, m_bProposeSubscription);
    DDX_Check(dx, IDC_CHECK3, m_bCheckRenameInDictionary);
}

COngletFichiers::COngletFichiers() : CPropertyPage(IDD) {}

void COngletFichiers::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_BACKUP, m_bBackupFile);
    DDX_Check(dx, IDC_AUTOSAVE, m_bAutoSave);
    DDX_Text(dx, IDC_AUTOSAVE_MINUTES, m_nAutoSaveMinutes);
    // The check directly follows the exchange of its own edit, so a refused value puts the focus
    // on that edit. 0 and 240 pass; 241 is refused, which stops the exchange and keeps the page in
    // front.
    DDV_MinMaxUInt(dx, m_nAutoSaveMinutes, 0, kMaxAutoSaveMinutes);
    DDX_Check(dx, IDC_CONFIRM_AUTOSAVE, m_bConfirmAutoSave);
}

// --- The sheet --------------------------------------------------------------------------------

CDialogOptionsGenerales::CDialogOptionsGenerales(CWnd* parent) : CPropertySheet(kIdsSheetTitle, parent)
{
    // The page with the start-up switch must come first. A sheet opens on its first page and
    // creates the others when they are first shown, so this order guarantees that the registry
    // value has been read before OK writes it back. On a page never opened, the switch would still
    // be FALSE and be stored as 0. The pages are members of the sheet and are not deleted
    // separately.
    AddPage(&m_ongletGeneral);
    AddPage(&m_ongletDocumentation);
    AddPage(&m_ongletModeles);
    AddPage(&m_ongletAbonnement);
    AddPage(&m_ongletFichiers);
}

// To be called before DoModal, since pages load their controls from these members when they are
// created. A page the user never opens keeps these values, and CopyTo gives them back unchanged.
// m_bCreateNewModel is left out because its page reads it.
void CDialogOptionsGenerales::CopyFrom(const COptionsGenerales& options)
{
    m_ongletGeneral.m_strTextEditor = options.GetTextEditor();
    m_ongletGeneral.m_bAutoLock = options.GetAutoLock();
    m_ongletGeneral.m_bProposeDictionaryOptions = options.GetProposeDictionaryOptions();
    m_ongletGeneral.m_bCheckFileLinks = options.GetCheckFileLinks();
    m_ongletGeneral.m_bOpenLastWorkspace = options.GetOpenLastWorkspace();
    m_ongletDocumentation.m_strWordProcessor = options.GetWordProcessor();
    m_ongletDocumentation.m_bUseDde = options.GetUseDde();
    m_ongletDocumentation.m_strDdeApplication = options.GetDdeApplication();
    m_ongletDocumentation.m_strDdeTopic = options.GetDdeTopic();
    m_ongletDocumentation.m_strDdeMessage = options.GetDdeMessage();
    m_ongletDocumentation.m_bShortNames = options.GetShortNames();
    m_ongletModeles.m_bInvertedMCD = options.GetInvertedNames(1);
    m_ongletModeles.m_bInvertedMLD = options.GetInvertedNames(3);
    m_ongletModeles.m_bInvertedMGA = options.GetInvertedNames(4);
    m_ongletAbonnement.m_bAutoUpdateSubscribers = options.GetAutoUpdateSubscribers();
    m_ongletAbonnement.m_bWarnNewSubscribers = options.GetWarnNewSubscribers();
    m_ongletAbonnement.m_bProposeSubscription = options.GetProposeSubscription();
    m_ongletAbonnement.m_bCheckRenameInDictionary = options.GetCheckRenameInDictionary();
    m_ongletFichiers.m_bBackupFile = options.GetBackupFile();
    m_ongletFichiers.m_bAutoSave = options.GetAutoSave();
    m_ongletFichiers.m_nAutoSaveMinutes = static_cast<UINT>(options.GetAutoSaveMinutes());
    m_ongletFichiers.m_bConfirmAutoSave = options.GetConfirmAutoSave();
}

BOOL CDialogOptionsGenerales::CopyTo(COptionsGenerales& options) const
{
    options.SetTextEditor(m_ongletGeneral.m_strTextEditor);
    options.SetAutoLock(m_ongletGeneral.m_bAutoLock);
    options.SetProposeDictionaryOptions(m_ongletGeneral.m_bProposeDictionaryOptions);
    options.SetCheckFileLinks(m_ongletGeneral.m_bCheckFileLinks);
    options.SetOpenLastWorkspace(m_ongletGeneral.m_bOpenLastWorkspace);
    options.SetWordProcessor(m_ongletDocumentation.m_strWordProcessor);
    options.SetUseDde(m_ongletDocumentation.m_bUseDde);
    options.SetDdeApplication(m_ongletDocumentation.m_strDdeApplication);
    options.SetDdeTopic(m_ongletDocumentation.m_strDdeTopic);
    options.SetDdeMessage(m_ongletDocumentation.m_strDdeMessage);
    options.SetShortNames(m_ongletDocumentation.m_bShortNames);
    options.SetAutoUpdateSubscribers(m_ongletAbonnement.m_bAutoUpdateSubscribers);
    options.SetWarnNewSubscribers(m_ongletAbonnement.m_bWarnNewSubscribers);
    options.SetProposeSubscription(m_ongletAbonnement.m_bProposeSubscription);
    options.SetCheckRenameInDictionary(m_ongletAbonnement.m_bCheckRenameInDictionary);
    options.SetBackupFile(m_ongletFichiers.m_bBackupFile);
    options.SetAutoSave(m_ongletFichiers.m_bAutoSave);
    options.SetAutoSaveMinutes(static_cast<int>(m_ongletFichiers.m_nAutoSaveMinutes));
    options.SetConfirmAutoSave(m_ongletFichiers.m_bConfirmAutoSave);
    // The two arrays run in parallel: inverted[i] belongs to kinds[i].
    const BOOL inverted[3] = {m_ongletModeles.m_bInvertedMCD, m_ongletModeles.m_bInvertedMLD,
                              m_ongletModeles.m_bInvertedMGA};
    const int kinds[3] = {1, 3, 4};
    BOOL changed = FALSE;
    // The comparison has to come before the record is written, or no difference would remain. Both
    // sides are reduced to zero or non-zero, so two different non-zero values count as equal.
    for (int i = 0; i < 3; ++i)
        if ((options.GetInvertedNames(kinds[i]) != 0) != (inverted[i] != 0)) {
            changed = TRUE;
            break;
        }
    // One difference writes all three. With 0, 1, 0 in the record and 0, 1, 1 on the page, the
    // loop stops at i = 2 and the three flags are set again.
    if (changed)
        for (int i = 0; i < 3; ++i)
            options.SetInvertedNames(kinds[i], inverted[i]);
    // Tells only of the inverted flags; a new editor path alone still gives FALSE.
    return changed;
}

INT_PTR EditGeneralOptions(CWnd* parent, COptionsGenerales& options, BOOL& invertedChanged)
{
    // Set first so that the caller gets FALSE when the sheet is cancelled.
    invertedChanged = FALSE;
    CDialogOptionsGenerales sheet(parent);
    sheet.CopyFrom(options);
    const INT_PTR result = sheet.DoModal();
    // Cancelling leaves both the record and the profile as they were, since the pages only hold
    // copies.
    if (result != IDOK)
        return result;
    WriteRegInt(GetDLLText(kDllOptionsSection), GetDLLText(kDllAutoNewModel),
        sheet.m_ongletGeneral.m_bCreateNewModel ? 1 : 0);
    // The record must receive the pages' values before SaveToProfile, which would otherwise store
    // the old ones.
    invertedChanged = sheet.CopyTo(options);
    options.SaveToProfile();
    return result;
}
