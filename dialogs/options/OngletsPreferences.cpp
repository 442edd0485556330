/*
 * Moves preferences between an options record, the members of a page and the page's controls.
 * ReadFrom fills the members, DoDataExchange carries them to the controls and back, and WriteTo
 * copies them into the record. The syntax pages and the conceptual general page check the input in
 * OnApply and return FALSE to refuse it. Both syntax pages run the same code and differ in their
 * Controls table. The logical general page also owns the driver list behind its combo box.
 */
#include "dialogs/options/OngletsPreferences.h"

#include "controls/libraries/ModelListFillers.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdlib>

namespace {

// Tab captions (string table).
enum : UINT {
    kCaptionDisplay = 131,
    kCaptionNames = 132,
    kCaptionAliases = 133,
    kCaptionTypes = 134,
    kCaptionGeneral = 157,
};

// Base-library messages of the pages' checks.
enum : int {
    kDllForbiddenCompleted = 10020,
    kDllConstraintLabelRequired = 40029,
};

constexpr int kSetMax = 128;
constexpr int kReplacementMax = 1;
constexpr int kLengthMax = 3;

// The values follow the field order of Controls. The pages keep a reference to these tables, not a
// copy, so the tables need static lifetime.
const COngletSyntaxe::Controls kNameControls{8266, 8246, 215, 216, 8247, 217, "\\/:.", 40030, 40033, 40035, 40037};
// "." may stay allowed in aliases.
const COngletSyntaxe::Controls kAliasControls{8256, 8258, 220, 221, 8262, 222, "\\/:", 40031, 40034, 40036, 40038};

constexpr UINT kConstraintLabelEdit = 212;
constexpr int kConstraintLabelMax = 3;
// Type i is edited in control 8306 + i, for example type 4 in 8310, so the ids have to stay
// consecutive.
constexpr UINT kFirstTypeEdit = 8306;
// Room for five length digits, the comma and two decimal digits, as in "99999,99".
constexpr int kTypeEntryMax = 8;
constexpr UINT kDriverCombo = 8377;
constexpr UINT kAttributeChangeFirst = 8900;
constexpr UINT kObjectDeletionFirst = 8903;

// EM_LIMITTEXT restricts what the user types, not text set by the program, so a completed
// forbidden set may grow past its limit.
void LimitEdit(CWnd* page, UINT id, int maxChars)
{
    if (CWnd* edit = page->GetDlgItem(static_cast<int>(id)))
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars));
}

bool SharesACharacter(const CString& text, const CString& set)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (set.Find(text[i]) >= 0)
            return true;
    return false;
}

// An empty text passes, while a non-empty text fails against an empty set. The comparison is
// case-sensitive.
bool AllIn(const CString& text, const CString& set)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (set.Find(text[i]) < 0)
            return false;
    return true;
}

// A page that refuses OK comes to the front, whichever page was active.
void BringToFront(CPropertyPage* page)
{
    CPropertySheet* sheet = page->GetSheet();
    if (sheet && sheet->GetActivePage() != page)
        sheet->SetActivePage(page);
}

} // namespace

// --- Syntax pages -----------------------------------------------------------------

COngletSyntaxe::COngletSyntaxe(UINT templateId, UINT captionId, const Controls& controls)
    : CPropertyPage(templateId, captionId), m_ids(controls)
{
}

void COngletSyntaxe::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    // The radio pair works with an index: 0 is the "all characters" button, 1 the restricted one
    // next to it. On saving, an index of -1 (no button checked) also counts as "all characters".
    int restricted = m_bAllChars ? 0 : 1;
    DDX_Radio(dx, static_cast<int>(m_ids.allChars), restricted);
    DDX_Text(dx, static_cast<int>(m_ids.allowed), m_strAllowed);
    DDX_Text(dx, static_cast<int>(m_ids.forbidden), m_strForbidden);
    DDX_Text(dx, static_cast<int>(m_ids.replacement), m_strReplacement);
    // The index is the Case value itself, so the buttons have to follow the enum: upper, lower,
    // ignore.
    DDX_Radio(dx, static_cast<int>(m_ids.upperCase), m_nCase);
    DDX_Text(dx, static_cast<int>(m_ids.maxLength), m_nMaxLength);
    if (dx->m_bSaveAndValidate)
        m_bAllChars = restricted != 1;
}

BOOL COngletSyntaxe::OnInitDialog()
{
    LimitEdit(this, m_ids.allowed, kSetMax);
    LimitEdit(this, m_ids.forbidden, kSetMax);
    LimitEdit(this, m_ids.replacement, kReplacementMax);
    LimitEdit(this, m_ids.maxLength, kLengthMax);
    CPropertyPage::OnInitDialog();
    // Runs after the base call has loaded the controls, because the exchange checks the radio
    // button but does not grey the edit of allowed characters.
    ChooseAllChars(m_bAllChars);
    return TRUE;
}

// The restricted button is taken to have the id after allChars (8267 for names, 8257 for aliases).
// The allowed set is greyed but keeps its text, so switching back restores it.
void COngletSyntaxe::ChooseAllChars(BOOL all)
{
    m_bAllChars = all;
    CheckDlgButton(static_cast<int>(m_ids.allChars), all ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(m_ids.allChars) + 1, all ? BST_UNCHECKED : BST_CHECKED);
    if (CWnd* allowed = GetDlgItem(static_cast<int>(m_ids.allowed)))
        allowed->EnableWindow(!all);
}

// Returns FALSE so that a check in OnApply can refuse and leave in one statement. The page is
// activated before the focus moves, since a control on a hidden page cannot usefully take it.
BOOL COngletSyntaxe::Refuse(int messageId, UINT editId)
{
    AfxMessageBox(GetDLLText(messageId), MB_OK | MB_ICONEXCLAMATION);
    BringToFront(this);
    GotoDlgCtrl(GetDlgItem(static_cast<int>(editId)));
    return FALSE;
}

BOOL COngletSyntaxe::OnApply()
{
    if (!UpdateData(TRUE))
        return FALSE;

    // Path separators (and the dot of names) are always forbidden: the
    // completed set is shown once, and the next OK passes.
    const CString always = m_ids.alwaysForbidden;
    // Missing characters are appended and the user's own stay in place: on the names page "*:"
    // becomes "*:\/.".
    CString completed = m_strForbidden;
    for (int i = 0; i < always.GetLength(); ++i)
        if (completed.Find(always[i]) < 0)
            completed += always[i];
    if (completed != m_strForbidden) {
        m_strForbidden = completed;
        // The control has to receive the completed set too: the next OnApply starts by reading the
        // controls, and the old text there would bring the same refusal again.
        SetDlgItemText(static_cast<int>(m_ids.forbidden), m_strForbidden);
        CString text;
        text.Format(GetDLLText(kDllForbiddenCompleted), static_cast<LPCTSTR>(m_strForbidden));
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        BringToFront(this);
        GotoDlgCtrl(GetDlgItem(static_cast<int>(m_ids.forbidden)));
        return FALSE;
    }

    // The edit takes three characters, which caps typed input at 999 but still lets 0 through.
    if (m_nMaxLength < 1 || m_nMaxLength > 999)
        return Refuse(m_ids.lengthMessage, m_ids.maxLength);
    // The allowed set counts in restricted mode alone; with all characters chosen, an overlap left
    // in the greyed field does not matter.
    if (!m_strForbidden.IsEmpty() && !m_bAllChars && SharesACharacter(m_strAllowed, m_strForbidden))
        return Refuse(m_ids.allowedForbiddenMessage, m_ids.forbidden);
    // An empty replacement skips both checks. Otherwise it may not be a forbidden character, so
    // "/" is refused in either mode, and in restricted mode it must belong to the allowed set: "_"
    // is refused when that set is "ABC".
    if (!m_strReplacement.IsEmpty()) {
        if (SharesACharacter(m_strReplacement, m_strForbidden))
            return Refuse(m_ids.replacementForbiddenMessage, m_ids.replacement);
        if (!m_bAllChars && !AllIn(m_strReplacement, m_strAllowed))
            return Refuse(m_ids.replacementNotAllowedMessage, m_ids.replacement);
    }
    // An empty set allows everything.
    if (m_strAllowed.IsEmpty())
        ChooseAllChars(TRUE);
    return CPropertyPage::OnApply();
}

// These literal ids have to match allChars in kNameControls and the id after it; otherwise clicks
// no longer reach ChooseAllChars.
BEGIN_MESSAGE_MAP(COngletSyntaxeNom, COngletSyntaxe)
    ON_BN_CLICKED(8266, OnAllChars)
    ON_BN_CLICKED(8267, OnRestricted)
END_MESSAGE_MAP()

COngletSyntaxeNom::COngletSyntaxeNom(UINT templateId) : COngletSyntaxe(templateId, kCaptionNames, kNameControls) {}

void COngletSyntaxeNom::ReadFrom(const CNamingRules& rules)
{
    m_bAllChars = rules.GetNameAllChars();
    m_strAllowed = rules.GetNameAllowed();
    m_strForbidden = rules.GetNameForbidden();
    m_strReplacement = rules.GetNameReplacement();
    // Two flags become one radio index; if both are set, upper case wins.
    m_nCase = CaseOf(rules.GetNameUpper(), rules.GetNameLower());
    m_nMaxLength = rules.GetNameMaxLength();
}

void COngletSyntaxeNom::WriteTo(CNamingRules& rules) const
{
    rules.SetNameAllowed(m_strAllowed);
    rules.SetNameForbidden(m_strForbidden);
    rules.SetNameReplacement(m_strReplacement);
    rules.SetNameAllChars(m_bAllChars);
    // Ignoring case is stored as both flags FALSE; lower case as upper FALSE and lower TRUE.
    rules.SetNameUpper(IsUpper());
    rules.SetNameLower(IsLower());
    rules.SetNameMaxLength(m_nMaxLength);
}

// As for names, the ids repeat allChars of kAliasControls and its successor.
BEGIN_MESSAGE_MAP(COngletSyntaxeAlias, COngletSyntaxe)
    ON_BN_CLICKED(8256, OnAllChars)
    ON_BN_CLICKED(8257, OnRestricted)
END_MESSAGE_MAP()

COngletSyntaxeAlias::COngletSyntaxeAlias(UINT templateId, UINT autoNamesId)
    : COngletSyntaxe(templateId, kCaptionAliases, kAliasControls), m_autoNamesId(autoNamesId)
{
}

void COngletSyntaxeAlias::ReadFrom(const CNamingRules& rules)
{
    m_bAllChars = rules.GetAliasAllChars();
    m_strAllowed = rules.GetAliasAllowed();
    m_strForbidden = rules.GetAliasForbidden();
    m_strReplacement = rules.GetAliasReplacement();
    m_nCase = CaseOf(rules.GetAliasUpper(), rules.GetAliasLower());
    m_nMaxLength = rules.GetAliasMaxLength();
    // The automatic-names switch is part of the same naming record, although this page alone edits
    // it.
    m_bAutoNames = rules.GetAutoNames();
}

void COngletSyntaxeAlias::WriteTo(CNamingRules& rules) const
{
    rules.SetAliasAllowed(m_strAllowed);
    rules.SetAliasForbidden(m_strForbidden);
    rules.SetAliasReplacement(m_strReplacement);
    rules.SetAliasAllChars(m_bAllChars);
    rules.SetAliasUpper(IsUpper());
    rules.SetAliasLower(IsLower());
    rules.SetAliasMaxLength(m_nMaxLength);
    rules.SetAutoNames(m_bAutoNames);
}

void COngletSyntaxeAlias::DoDataExchange(CDataExchange* dx)
{
    COngletSyntaxe::DoDataExchange(dx);
    // The check box is added to the shared exchange here, with the id given by the sheet.
    DDX_Check(dx, static_cast<int>(m_autoNamesId), m_bAutoNames);
}

// --- Types page ----------------------------------------------------------------------

COngletTypes::COngletTypes(UINT templateId) : CPropertyPage(templateId, kCaptionTypes)
{
    // The arrays have no initializers in the class. -1 means "not set", so a page that has read no
    // record shows empty entries.
    for (int i = 0; i < kTypeSizeCount; ++i) {
        m_nTypeLength[i] = -1;
        m_nTypeDecimals[i] = -1;
    }
}

void COngletTypes::ReadFrom(const CTypeSizes& sizes)
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        m_nTypeLength[i] = sizes.GetTypeLength(i);
        m_nTypeDecimals[i] = sizes.GetTypeDecimals(i);
    }
}

void COngletTypes::WriteTo(CTypeSizes& sizes) const
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        sizes.SetTypeLength(i, m_nTypeLength[i]);
        sizes.SetTypeDecimals(i, m_nTypeDecimals[i]);
    }
}

// A decimals value of 0 is still shown, since -1 alone means none: (12, 0) gives "12,0" and (12,
// -1) gives "12".
CString COngletTypes::FormatEntry(int length, int decimals)
{
    CString text;
    if (length <= 0)
        return text;
    if (decimals != -1)
        text.Format("%d,%d", length, decimals);
    else
        text.Format("%d", length);
    return text;
}

void COngletTypes::ParseEntry(const CString& text, int& length, int& decimals)
{
    CString lengthDigits;
    CString decimalDigits;
    bool afterComma = false;
    // Later commas are skipped without ending the decimals, so "10,2,5" gives 10 and 25. A point
    // is skipped as well, so "10.2" reads as length 102. Text beyond eight characters is not
    // looked at.
    for (int i = 0; i < text.GetLength() && i < kTypeEntryMax; ++i) {
        const char c = text[i];
        if (c == ',' && !afterComma)
            afterComma = true;
        else if (c >= '0' && c <= '9')
            (afterComma ? decimalDigits : lengthDigits) += c;
    }
    // Extra digits are cut from the right: "1234567" gives 12345. Five digits also keep atoi well
    // within int.
    lengthDigits = lengthDigits.Left(5);
    decimalDigits = decimalDigits.Left(2);
    // Decimals without a length are dropped: ",5" gives -1 for both, and the entry shows empty
    // next time.
    if (lengthDigits.IsEmpty()) {
        length = -1;
        decimals = -1;
        return;
    }
    length = atoi(static_cast<LPCTSTR>(lengthDigits));
    decimals = decimalDigits.IsEmpty() ? -1 : atoi(static_cast<LPCTSTR>(decimalDigits));
}

void COngletTypes::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    for (int i = 0; i < kTypeSizeCount; ++i) {
        // Formatted in both directions. On loading this text goes to the edit; on saving DDX_Text
        // replaces it with the user's text, which is then parsed.
        CString entry = FormatEntry(m_nTypeLength[i], m_nTypeDecimals[i]);
        DDX_Text(dx, static_cast<int>(kFirstTypeEdit) + i, entry);
        if (dx->m_bSaveAndValidate)
            ParseEntry(entry, m_nTypeLength[i], m_nTypeDecimals[i]);
    }
}

BOOL COngletTypes::OnInitDialog()
{
    for (int i = 0; i < kTypeSizeCount; ++i)
        LimitEdit(this, kFirstTypeEdit + static_cast<UINT>(i), kTypeEntryMax);
    return CPropertyPage::OnInitDialog();
}

// --- General page of conceptual models --------------------------------------------------

COngletPrefGeneralMCD::COngletPrefGeneralMCD(UINT templateId) : CPropertyPage(templateId, kCaptionGeneral) {}

void COngletPrefGeneralMCD::ReadFrom(const COptionsMCD& options)
{
    m_strUniqueConstraintLabel = options.GetUniqueConstraintLabel();
    m_bCheckDomains = options.GetCheckDomains();
}

void COngletPrefGeneralMCD::WriteTo(COptionsMCD& options) const
{
    options.SetUniqueConstraintLabel(m_strUniqueConstraintLabel);
    options.SetCheckDomains(m_bCheckDomains);
}

void COngletPrefGeneralMCD::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, static_cast<int>(kConstraintLabelEdit), m_strUniqueConstraintLabel);
    DDX_Check(dx, 8952, m_bCheckDomains);
}

BOOL COngletPrefGeneralMCD::OnInitDialog()
{
    LimitEdit(this, kConstraintLabelEdit, kConstraintLabelMax);
    return CPropertyPage::OnInitDialog();
}

// An empty label keeps the sheet open. With the edit limit, a typed label has one to three
// characters.
BOOL COngletPrefGeneralMCD::OnApply()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (m_strUniqueConstraintLabel.IsEmpty()) {
        AfxMessageBox(GetDLLText(kDllConstraintLabelRequired), MB_OK | MB_ICONEXCLAMATION);
        BringToFront(this);
        GotoDlgCtrl(GetDlgItem(static_cast<int>(kConstraintLabelEdit)));
        return FALSE;
    }
    return CPropertyPage::OnApply();
}

// --- General page of logical models -----------------------------------------------------

BEGIN_MESSAGE_MAP(COngletPrefGeneralMLDR, CPropertyPage)
    ON_CBN_SELCHANGE(kDriverCombo, OnDriverChosen)
END_MESSAGE_MAP()

COngletPrefGeneralMLDR::COngletPrefGeneralMLDR(UINT templateId)
    : CPropertyPage(templateId, kCaptionGeneral), m_pDrivers(std::make_unique<CListDriverSGBD>())
{
    // Loading happens while the page is being constructed, so an exception let through here would
    // prevent the whole sheet from being built.
    try {
        m_pDrivers->Load();
    } catch (const CException&) {
        // A damaged driver file leaves the drivers read before it.
    }
}

// Defined here because the header only declares CListDriverSGBD, and unique_ptr needs the full
// type to delete it.
COngletPrefGeneralMLDR::~COngletPrefGeneralMLDR() = default;

void COngletPrefGeneralMLDR::ReadFrom(const COptionsMLDR& options)
{
    m_strTriggerDriver = options.GetTriggerDriver();
    m_nAttributeChange = options.GetAttributeChange();
    m_nObjectDeletion = options.GetObjectDeletion();
    m_bCheckDomains = options.GetCheckDomains();
    m_bPrimaryKeyIndex = options.GetPrimaryKeyIndex();
    m_bForeignKeyIndex = options.GetForeignKeyIndex();
}

void COngletPrefGeneralMLDR::WriteTo(COptionsMLDR& options) const
{
    options.SetTriggerDriver(m_strTriggerDriver);
    options.SetAttributeChange(m_nAttributeChange);
    options.SetObjectDeletion(m_nObjectDeletion);
    options.SetCheckDomains(m_bCheckDomains);
    options.SetPrimaryKeyIndex(m_bPrimaryKeyIndex);
    options.SetForeignKeyIndex(m_bForeignKeyIndex);
}

BOOL COngletPrefGeneralMLDR::OnInitDialog()
{
    // The combo object has to be attached to its control before it can be filled.
    m_driverCombo.SubclassDlgItem(kDriverCombo, this);
    CDriverSGBD* selected = m_pDrivers->FindDriver(m_strTriggerDriver);
    FillDriverCombo(*m_pDrivers, &m_driverCombo, selected, FALSE, FALSE, TRUE, FALSE);
    // A stored name that matches no loaded driver is cleared, in step with the empty selection. If
    // the page is never opened, this does not run and the stored name goes back unchanged.
    m_strTriggerDriver = selected ? selected->GetName() : CString();
    return CPropertyPage::OnInitDialog();
}

// Also called on saving, so the name follows the selection even without a change message. The
// lines carry driver pointers as item data, so the driver list has to live as long as the combo is
// used.
void COngletPrefGeneralMLDR::OnDriverChosen()
{
    const int line = m_driverCombo.GetCurSel();
    m_strTriggerDriver =
        line >= 0 ? static_cast<CDriverSGBD*>(m_driverCombo.GetItemDataPtr(line))->GetName() : CString();
}

void COngletPrefGeneralMLDR::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    // The driver is exchanged by hand and on saving only; OnInitDialog has already selected its
    // line for the other direction.
    if (dx->m_bSaveAndValidate)
        OnDriverChosen();
    // The stored number is the offset from the first button: 1 stands for 8901 here and for 8904
    // in the deletion group.
    DDX_Radio(dx, static_cast<int>(kAttributeChangeFirst), m_nAttributeChange);
    DDX_Radio(dx, static_cast<int>(kObjectDeletionFirst), m_nObjectDeletion);
    DDX_Check(dx, 8950, m_bCheckDomains);
    // Control ids are unique within a page, not across pages: 8952 is the domain check on the
    // conceptual page and the primary key index here.
    DDX_Check(dx, 8952, m_bPrimaryKeyIndex);
    DDX_Check(dx, 8953, m_bForeignKeyIndex);
}

// --- Display page of processing models -----------------------------------------------------

COngletPrefAffichageMGA::COngletPrefAffichageMGA(UINT templateId) : CPropertyPage(templateId, kCaptionDisplay) {}

void COngletPrefAffichageMGA::ReadFrom(const COptionsMGA& options)
{
    m_bConfirmActivityLinks = options.GetConfirmActivityLinks();
}

void COngletPrefAffichageMGA::WriteTo(COptionsMGA& options) const
{
    options.SetConfirmActivityLinks(m_bConfirmActivityLinks);
}

void COngletPrefAffichageMGA::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    // The same id serves another setting on the logical general page; the two controls belong to
    // different page windows.
    DDX_Check(dx, 8950, m_bConfirmActivityLinks);
}
