/*
 * Builds the model preferences sheet from pages chosen by model kind; each page exchanges its
 * fields with its own members. The syntax pages and the conceptual general page also check those
 * members in OnKillActive, after the base call has read the controls, and returning FALSE there
 * keeps the page open. One syntax page class serves both names and aliases, with control ids and
 * messages picked by m_bAliases. The driver combo box must be filled before the first exchange,
 * which looks up the stored name among its lines.
 */
#include "controls/ModelPreferences.h"

#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"

namespace {

// Tab captions (string table).
enum : UINT {
    kCaptionDisplay = 131,
    kCaptionNames = 132,
    kCaptionAliases = 133,
    kCaptionTypes = 134,
    kCaptionGeneral = 157,
    kCaptionSheetMCD = 275,
    kCaptionSheetMLDR = 276,
    kCaptionSheetMGA = 277,
};

// Base-library messages of the pages' checks.
enum : int {
    kDllForbiddenCompleted = 10020,
    kDllConstraintNameRequired = 40029,
    kDllNameLength = 40030,
    kDllAliasLength = 40031,
    kDllNameAllowedForbidden = 40033,
    kDllAliasAllowedForbidden = 40034,
    kDllNameReplacementForbidden = 40035,
    kDllAliasReplacementForbidden = 40036,
    kDllNameReplacementNotAllowed = 40037,
    kDllAliasReplacementNotAllowed = 40038,
};

// Controls of the syntax pages: names, then aliases.
struct SyntaxControls {
    // allChars is the first button of a radio group; the button for a restricted list has the next
    // id, which OnKillActive addresses as allChars + 1.
    UINT allChars, allowed, forbidden, replacement, upperCase, maxLength;
};
constexpr SyntaxControls kNameControls{8266, 8246, 215, 216, 8247, 217};
constexpr SyntaxControls kAliasControls{8256, 8258, 220, 221, 8262, 222};

constexpr UINT kConstraintNameEdit = 212;
constexpr int kConstraintNameMax = 3;
constexpr UINT kFirstTypeEdit = 8306;
// Room for the longest entry ParseEntry keeps whole: five digits, a comma and two digits, as in
// "12345,67".
constexpr int kTypeEntryMax = 8;
constexpr UINT kDriverCombo = 8377;
constexpr UINT kAttributeChangeFirst = 8900;
constexpr UINT kObjectDeletionFirst = 8903;


// An empty text shares nothing, and AllIn accepts it, so an empty replacement passes both checks
// in OnKillActive.
bool SharesACharacter(const CString& text, const CString& set)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (set.Find(text[i]) >= 0)
            return true;
    return false;
}

bool AllIn(const CString& text, const CString& set)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (set.Find(text[i]) < 0)
            return false;
    return true;
}

// The digits of the text, at most `maxDigits`, as a number; -1 without any.
int Digits(const CString& text, int maxDigits)
{
    // -1 marks a text without digits, as distinct from a typed 0. Other characters are skipped,
    // not refused: "1a2" gives 12. With maxDigits 5, "123456" gives 12345.
    int value = -1;
    int count = 0;
    for (int i = 0; i < text.GetLength() && count < maxDigits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            continue;
        value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
        ++count;
    }
    return value;
}

// Kinds other than 1 and 3 fall to the last template, the same split the sheet's constructor uses
// for its pages.
UINT NamesTemplate(int kind)
{
    return kind == 1 ? CDialogPreferencesModele::kNamesMCD
                     : (kind == 3 ? CDialogPreferencesModele::kNamesMLDR : CDialogPreferencesModele::kNamesMGA);
}

UINT AliasesTemplate(int kind)
{
    return kind == 1 ? CDialogPreferencesModele::kAliasesMCD
                     : (kind == 3 ? CDialogPreferencesModele::kAliasesMLDR : CDialogPreferencesModele::kAliasesMGA);
}

UINT SheetCaption(int kind)
{
    return kind == 1 ? kCaptionSheetMCD : (kind == 3 ? kCaptionSheetMLDR : kCaptionSheetMGA);
}

} // namespace

// --- Syntax pages -----------------------------------------------------------------

CPageSyntaxe::CPageSyntaxe(UINT templateId, BOOL aliases, UINT autoNamesId)
    : CPropertyPage(templateId, aliases ? kCaptionAliases : kCaptionNames), m_bAliases(aliases),
      m_autoNamesId(autoNamesId)
{
}

void CPageSyntaxe::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    const SyntaxControls& ids = m_bAliases ? kAliasControls : kNameControls;
    // The radio group counts from 0 while the member is a flag, hence the local index. On saving,
    // anything but 1 counts as all characters, including a group with no button checked.
    int listChosen = m_bAllChars ? 0 : 1;
    DDX_Radio(dx, static_cast<int>(ids.allChars), listChosen);
    DDX_Text(dx, static_cast<int>(ids.allowed), m_strAllowed);
    DDX_Text(dx, static_cast<int>(ids.forbidden), m_strForbidden);
    DDX_Text(dx, static_cast<int>(ids.replacement), m_strReplacement);
    DDX_Radio(dx, static_cast<int>(ids.upperCase), m_nCase);
    DDX_Text(dx, static_cast<int>(ids.maxLength), m_nMaxLength);
    // An id of 0 means the page has no such box, and m_bAutoNames is then left alone.
    if (m_autoNamesId != 0)
        DDX_Check(dx, static_cast<int>(m_autoNamesId), m_bAutoNames);
    if (dx->m_bSaveAndValidate)
        m_bAllChars = listChosen != 1;
}

// The answer is always FALSE, so that OnKillActive can return it directly and stay on the page
// with the refused field focused.
BOOL CPageSyntaxe::Refuse(int messageId, UINT editId)
{
    AfxMessageBox(GetDLLText(messageId), MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(static_cast<int>(editId)));
    return FALSE;
}

BOOL CPageSyntaxe::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    const SyntaxControls& ids = m_bAliases ? kAliasControls : kNameControls;

    // An empty list allows everything.
    if (!m_bAllChars && m_strAllowed.IsEmpty()) {
        // The flag and the buttons are changed together, because the exchange has already run and
        // would not show the new choice. The checks on the allowed list below are then skipped.
        m_bAllChars = TRUE;
        CheckDlgButton(static_cast<int>(ids.allChars), BST_CHECKED);
        CheckDlgButton(static_cast<int>(ids.allChars) + 1, BST_UNCHECKED);
    }

    // Path separators (and the dot of names) are always forbidden.
    const CString always = m_bAliases ? "\\/:" : "\\/:.";
    CString completed = m_strForbidden;
    for (int i = 0; i < always.GetLength(); ++i)
        if (completed.Find(always[i]) < 0)
            completed += always[i];
    if (completed != m_strForbidden) {
        m_strForbidden = completed;
        SetDlgItemText(static_cast<int>(ids.forbidden), m_strForbidden);
        CString text;
        text.Format(GetDLLText(kDllForbiddenCompleted), static_cast<LPCTSTR>(m_strForbidden));
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }

    if (m_nMaxLength < 1 || m_nMaxLength > 999)
        return Refuse(m_bAliases ? kDllAliasLength : kDllNameLength, ids.maxLength);
    if (!m_bAllChars && SharesACharacter(m_strAllowed, m_strForbidden))
        return Refuse(m_bAliases ? kDllAliasAllowedForbidden : kDllNameAllowedForbidden, ids.allowed);
    // Each replacement character must itself be acceptable: outside the forbidden list and, when
    // the characters are restricted, inside the allowed list.
    if (SharesACharacter(m_strReplacement, m_strForbidden))
        return Refuse(m_bAliases ? kDllAliasReplacementForbidden : kDllNameReplacementForbidden, ids.replacement);
    if (!m_bAllChars && !AllIn(m_strReplacement, m_strAllowed))
        return Refuse(m_bAliases ? kDllAliasReplacementNotAllowed : kDllNameReplacementNotAllowed, ids.replacement);
    return TRUE;
}

// --- Types page ----------------------------------------------------------------------

CPageTypes::CPageTypes(UINT templateId) : CPropertyPage(templateId, kCaptionTypes)
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        m_nLength[i] = -1;
        m_nPrecision[i] = -1;
    }
}

// A negative length empties the entry whatever the precision; otherwise 10 and 2 give "10,2", and
// 10 and -1 give "10".
CString CPageTypes::FormatEntry(int length, int precision)
{
    CString text;
    if (length < 0)
        return text;
    if (precision >= 0)
        text.Format("%d,%d", length, precision);
    else
        text.Format("%d", length);
    return text;
}

// Inverse of FormatEntry: "10,2" gives 10 and 2, "10" gives 10 and -1, an empty text -1 and -1.
// Digits past the fifth of the length or the second of the precision are dropped.
void CPageTypes::ParseEntry(const CString& text, int& length, int& precision)
{
    const int comma = text.Find(',');
    length = Digits(comma < 0 ? text : text.Left(comma), 5);
    precision = comma < 0 ? -1 : Digits(text.Mid(comma + 1), 2);
}

void CPageTypes::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    for (int i = 0; i < kTypeSizeCount; ++i) {
        // The entry is composed in both directions, but on saving DDX_Text overwrites it with the
        // control's text before ParseEntry reads it.
        CString entry = FormatEntry(m_nLength[i], m_nPrecision[i]);
        DDX_Text(dx, static_cast<int>(kFirstTypeEdit) + i, entry);
        DDV_MaxChars(dx, entry, kTypeEntryMax);
        if (dx->m_bSaveAndValidate)
            ParseEntry(entry, m_nLength[i], m_nPrecision[i]);
    }
}

// --- General page of conceptual models --------------------------------------------------

CPageGeneralMCD::CPageGeneralMCD(UINT templateId) : CPropertyPage(templateId, kCaptionGeneral) {}

void CPageGeneralMCD::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, static_cast<int>(kConstraintNameEdit), m_strConstraintName);
    DDV_MaxChars(dx, m_strConstraintName, kConstraintNameMax);
    DDX_Check(dx, 8952, m_bCheckDomains);
}

BOOL CPageGeneralMCD::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // The upper limit is held by DDV_MaxChars during the exchange; only the empty name is left to
    // refuse here.
    if (m_strConstraintName.IsEmpty()) {
        AfxMessageBox(GetDLLText(kDllConstraintNameRequired), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(static_cast<int>(kConstraintNameEdit)));
        return FALSE;
    }
    return TRUE;
}

// --- General page of logical models -----------------------------------------------------

CPageGeneralMLDR::CPageGeneralMLDR(UINT templateId) : CPropertyPage(templateId, kCaptionGeneral) {}

CPageGeneralMLDR::~CPageGeneralMLDR() = default;

BOOL CPageGeneralMLDR::OnInitDialog()
{
    // The combo box is filled before the first exchange selects the driver.
    m_driverCombo.SubclassDlgItem(kDriverCombo, this);
    // Held by the page because the combo box lines carry pointers to drivers, which DoDataExchange
    // reads at each exchange.
    m_pDrivers = std::make_unique<CListDriverSGBD>();
    try {
        m_pDrivers->Load();
    } catch (const CException&) {
        // A damaged driver file leaves the drivers read before it.
    }
    CDriverSGBD* selected = nullptr;
    m_pDrivers->FillComboBox(&m_driverCombo, selected, FALSE, FALSE, FALSE, FALSE);
    return CPropertyPage::OnInitDialog();
}

void CPageGeneralMLDR::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate) {
        // With no line selected GetCurSel gives -1, and the name is stored empty without touching
        // the item data.
        const int line = m_driverCombo.GetCurSel();
        m_strTriggerDriver = line >= 0 ? static_cast<CDriverSGBD*>(m_driverCombo.GetItemDataPtr(line))->GetName()
                                       : CString();
    } else {
        // The record's driver when it is installed, else none.
        int chosen = -1;
        for (int line = 0; line < m_driverCombo.GetCount(); ++line)
            if (static_cast<CDriverSGBD*>(m_driverCombo.GetItemDataPtr(line))->GetName() == m_strTriggerDriver)
                chosen = line;
        m_driverCombo.SetCurSel(chosen);
        // A name with no matching line is dropped from the member at once: showing the page is
        // enough to clear it.
        if (chosen < 0)
            m_strTriggerDriver.Empty();
    }
    DDX_Radio(dx, static_cast<int>(kAttributeChangeFirst), m_nAttributeChange);
    DDX_Radio(dx, static_cast<int>(kObjectDeletionFirst), m_nObjectDeletion);
    // These ids hold within this page's template only: 8952 is the primary key index here and the
    // domain check on the conceptual page.
    DDX_Check(dx, 8950, m_bCheckDomains);
    DDX_Check(dx, 8952, m_bPrimaryKeyIndex);
    DDX_Check(dx, 8953, m_bForeignKeyIndex);
}

// --- Display page of processing models -----------------------------------------------------

CPageAffichageMGA::CPageAffichageMGA(UINT templateId) : CPropertyPage(templateId, kCaptionDisplay) {}

void CPageAffichageMGA::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, 8950, m_bConfirmActivityLinks);
}

// --- The sheet ------------------------------------------------------------------------------

CDialogPreferencesModele::CDialogPreferencesModele(int modelKind, CWnd* parent)
    : CPropertySheet(SheetCaption(modelKind), parent), m_pageNames(NamesTemplate(modelKind), FALSE),
      m_pageAliases(AliasesTemplate(modelKind), TRUE, modelKind == 1 ? 8950 : 8951),
      m_pageTypes(modelKind == 1 ? kTypesMCD : kTypesMLDR), m_nModelKind(modelKind)
{
    // The pages are members of the sheet and are all constructed, whatever the kind; only those
    // added here appear. A kind other than 1 and 3 gets three pages, with no types page.
    if (modelKind == 1) {
        AddPage(&m_pageGeneralMCD);
        AddPage(&m_pageNames);
        AddPage(&m_pageAliases);
        AddPage(&m_pageTypes);
    } else if (modelKind == 3) {
        AddPage(&m_pageGeneralMLDR);
        AddPage(&m_pageNames);
        AddPage(&m_pageAliases);
        AddPage(&m_pageTypes);
    } else {
        AddPage(&m_pageDisplayMGA);
        AddPage(&m_pageNames);
        AddPage(&m_pageAliases);
    }
}

CDialogPreferencesModele::~CDialogPreferencesModele() = default;
