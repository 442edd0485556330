/*
 * Lists and edits the properties of an owner object or, without an owner, the informations of a
 * model. The member fields stand between list and model: selecting lines loads them, ReadFields
 * takes back what was typed, and the create and modify paths write them to the items. m_pOwner
 * decides the kind of item, how names are qualified and which figures are redrawn. Changes go to
 * the model as they are made, and MarkChanged records that there were some, so that closing then
 * answers IDOK. In import mode the same class is a plain picker over another model's informations.
 */
#include "dialogs/conceptual/DialogProprietes.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/ViewerInformation.h"
#include "dialogs/dataitems/AttachDialogs.h"
#include "dialogs/dataitems/DataItemEditing.h"
#include "dialogs/general/DialogAdministrationObjet.h"
#include "dialogs/general/DialogAnnotation.h"
#include "dialogs/dataitems/DialogControlesValeurs.h"
#include "dialogs/dataitems/DialogHistorisation.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "dialogs/dataitems/DialogTypeDonnee.h"
#include "dialogs/dataitems/NoeudDataItem.h"
#include "dialogs/general/DialogListeObjets.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "controls/general/ListBoxSelection.h"
#include "foundation/WorkspaceNamesHost.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Table.h"
#include "platform/core/DataTypes.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The types run from kFirstType to kOtherType; TypeDefaults subtracts the first one to get a
// zero-based index into the size options.
constexpr DWORD kFirstType = kDataTypeCharacter;
constexpr DWORD kOtherType = kDataTypeOther;
constexpr UINT kIdsPropertyExists = 1026;
constexpr UINT kIdsInformationExists = 1122;
constexpr UINT kIdsDeleteProperties = 1046;
constexpr UINT kIdsDeleteInformations = 1187;
constexpr UINT kIdsPropertyBase = 2002;    // "Propriété"
constexpr UINT kIdsInformationBase = kIdsInformation; // "Information"
constexpr UINT kModelFilter = kIdsConceptualOrLogicalFilter;
constexpr SHORT kConceptualModels = 1;
constexpr SHORT kModelDeletion = 0;
constexpr LPARAM kVkInsert = 0x2D; // what the list reports for the Insert key
constexpr int kLabelChars = 100, kLengthChars = 5, kPrecisionChars = 2;
// Texts of the base library.
constexpr int kTextFirstDisplayMode = kDllFirstDisplayMode, kTextImportTitle = 10164,
              kTextLogicalHeading = kDllConceptualNameHeading, kTextNoInformation = 10104, kTextReplaceInformation = 40549,
              kTextImportModeTitle = 10805, kTextImportNotice = 10801, kTextImportNoticeCaption = 10808,
              kTextEntities = 15811, kTextTables = 15812, kTextChooseEntities = 15813, kTextChooseTables = kDllChooseTables;

// Reading stops at the first character that is not a digit, and empty text gives 0. The cast keeps
// the low 16 bits, so "70000" becomes 4464.
WORD NumberOf(const CString& text)
{
    return static_cast<WORD>(std::strtoul(text.GetString(), nullptr, 10));
}

// Zero is shown as empty text, and NumberOf reads empty text back as 0, so the pair is consistent
// for fields that have no value.
CString NumberText(DWORD value)
{
    CString text;
    if (value != 0)
        text.Format("%lu", static_cast<unsigned long>(value));
    return text;
}

// Neither the item, nor the items above it, nor its components are identifiers.
BOOL CanBeHistorised(const CDataItem& item) { return item.HasNoIdentifierInTree(TRUE, TRUE); }

} // namespace

// Holds the menu commands alone. Notifications of the controls are sorted in OnCommand, and the
// arrows, the right button and the Insert key in WindowProc.
BEGIN_MESSAGE_MAP(CDialogProprietes, CDialog)
    ON_COMMAND_RANGE(kFirstTypeCommand, kLastTypeCommand, OnTypeCommand)
    ON_COMMAND(kMoreTypesCommand, OnMoreTypes)
    ON_COMMAND(kInsertCommand, OnInsert)
    ON_COMMAND(kCopyCommand, OnCopy)
END_MESSAGE_MAP()

CDialogProprietes::CDialogProprietes(CMessageView* view, CWnd* parent, CMessageDoc* document)
    : CDialog(IDD, parent), m_pDocument(view && view->GetDocument() ? view->GetDocument() : document), m_pView(view)
{
    // The first picture that cannot be loaded raises the exception, so no dialog exists without
    // its buttons. ImportFrom catches it for the importer it creates.
    if (!m_annotationButton.LoadBitmaps("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS") ||
        !m_textButton.LoadBitmaps("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS") ||
        !m_documentButton.LoadBitmaps("WWU", "WWD", "WWU", "WWDIS") ||
        !m_downButton.LoadBitmaps("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS") ||
        !m_upButton.LoadBitmaps("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS") ||
        !m_outButton.LoadBitmaps("LFARROWU", "LFARROWD", "LFARROWU", "LFARROWDIS") ||
        !m_inButton.LoadBitmaps("RTARROWU", "RTARROWD", "RTARROWU", "RTARROWDIS"))
        AfxThrowResourceException();
    // Held down, the up and down arrows step again and again.
    m_upButton.m_bAutoRepeat = TRUE;
    m_downButton.m_bAutoRepeat = TRUE;
}

CDialogProprietes::~CDialogProprietes() = default;

// A figure is kept only together with an owner and only if it is a CViewerConceptualData.
// Otherwise it is null, and HasOwnerFigure then switches off everything about display modes.
void CDialogProprietes::SetOwner(CConceptualData* owner, CFigure* ownerFigure)
{
    m_pOwner = owner;
    m_pOwnerFigure = owner ? DYNAMIC_DOWNCAST(CViewerConceptualData, ownerFigure) : nullptr;
}

// --- Small helpers ------------------------------------------------------------------------------

WORD CDialogProprietes::ModelKind() const { return m_pDocument ? m_pDocument->GetModelKind() : 0; }

BOOL CDialogProprietes::HasOwnerFigure() const { return m_pOwner && m_pOwnerFigure; }

// A control the template does not have is passed over silently, here as in Enable and SetCheck, so
// callers can hand in whole lists of ids.
void CDialogProprietes::Show(UINT id, BOOL shown)
{
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void CDialogProprietes::Enable(UINT id, BOOL enabled)
{
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enabled);
}

void CDialogProprietes::SetCheck(UINT id, int state)
{
    if (auto* button = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(id))))
        button->SetCheck(state);
}

// A missing button counts as unchecked. In three-state style the result can be 2, the same value
// MergeSelected uses for items that differ.
int CDialogProprietes::GetCheck(UINT id) const
{
    const auto* button = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(id)));
    return button ? button->GetCheck() : 0;
}

// Three states are needed with several items selected, so that a box can say "they differ" and be
// left that way. With one item or none the third state must not be reachable by clicking.
void CDialogProprietes::SetThreeState(BOOL threeState)
{
    for (UINT id : {IDC_IDENTIFIER, IDC_MANDATORY})
        if (auto* button = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(id))))
            button->SetButtonStyle(threeState ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
}

// A line outside the list, a negative one included, gives null, so the result of a failed search
// can be passed in directly.
CDataItem* CDialogProprietes::ItemAt(int line) const
{
    if (line < 0 || line >= m_list.GetCount())
        return nullptr;
    return static_cast<CDataItem*>(m_list.GetItemDataPtr(line));
}

// The items come in line order. GetSel can answer with a negative error value, hence the test for
// greater than zero.
std::vector<CDataItem*> CDialogProprietes::SelectedItems() const
{
    std::vector<CDataItem*> items;
    for (int line = 0; line < m_list.GetCount(); ++line)
        if (m_list.GetSel(line) > 0)
            if (CDataItem* item = ItemAt(line))
                items.push_back(item);
    return items;
}

CDataItem* CDialogProprietes::FirstSelected() const { return ItemAt(GetFirstSelected(m_list)); }

// The name field holds the short name while the model knows a property by its qualified one.
// Searches and SetName must go through here; for an information both names are the same.
CString CDialogProprietes::Qualified(const CString& shortName) const
{
    return m_pOwner ? m_pOwner->QualifyItemName(shortName) : shortName;
}

// Looks only among objects of the kind being edited, so a property and an information may share a
// name. Without a document no name counts as taken.
BOOL CDialogProprietes::IsNameTaken(const CString& qualified) const
{
    return m_pDocument &&
           m_pDocument->FindObject(m_pOwner ? CPropriete::kTypeCode : CInformation::kTypeCode, qualified) != nullptr;
}

// Code 0 stands for no user type. Null is also the answer for a code the model does not define,
// which is why callers store 0 in that case.
CUserType* CDialogProprietes::FindUserType(WORD code) const
{
    const CUserTypesMap* types = m_pDocument ? m_pDocument->GetUserTypes() : nullptr;
    return code != 0 && types ? types->FindByCode(code) : nullptr;
}

// Gives the default length and decimals that the model's options hold for a type. Both are 0 when
// there is no document, no options, or a type outside the range those options cover.
void CDialogProprietes::TypeDefaults(DWORD type, int& length, int& precision) const
{
    length = 0;
    precision = 0;
    const CTypeSizes* sizes = nullptr;
    DWORD last = kOtherType;
    if (ModelKind() == CMessageDoc::kLogical) {
        sizes = m_pDocument->GetOptionsMLDR();
        last = kOtherType - 1; // the logical options have no size for "Autre"
    } else if (m_pDocument) {
        sizes = m_pDocument->GetOptionsMCD();
    }
    // This range check protects the index computed below; kFirstType itself maps to index 0.
    if (!sizes || type < kFirstType || type > last)
        return;
    length = sizes->GetTypeLength(static_cast<int>(type - kFirstType));
    precision = sizes->GetTypeDecimals(static_cast<int>(type - kFirstType));
    // A type without a length has no decimals either: options of -1 and 2 give 0 and 0, while 10
    // and -1 give 10 and 0.
    if (length < 1) {
        length = 0;
        precision = 0;
    } else if (precision < 0) {
        precision = 0;
    }
}

void CDialogProprietes::SetNumberField(UINT id, WORD value) { SetDlgItemText(static_cast<int>(id), NumberText(value)); }

// --- Opening ------------------------------------------------------------------------------------

BOOL CDialogProprietes::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_bImportMode)
        CenterWindow();
    if (m_pOwner)
        SetWindowText(AfxLoadString(m_pOwner->GetTypeCode() == CEntite::kTypeCode ? kIdsEntityTitle : kIdsRelationTitle) +
                      m_pOwner->GetName());
    else
        SetWindowText(m_bImportMode ? GetDLLText(kTextImportTitle) : AfxLoadString(kIdsInformationList));

    m_list.SubclassDlgItem(IDC_LIST, this);
    // The picture buttons are attached to their controls by id, and a button is resized to its
    // bitmap only if the attachment worked.
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_textButton, IDC_TEXT},
                              std::pair{&m_documentButton, IDC_DOCUMENT}, std::pair{&m_downButton, IDC_DOWN},
                              std::pair{&m_upButton, IDC_UP}, std::pair{&m_outButton, IDC_OUT},
                              std::pair{&m_inButton, IDC_IN}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    m_typeButton.m_nIDMenu = kTypeMenu;
    m_typeButton.SubclassDlgItem(IDC_TYPE_MENU, this);

    if (auto* display = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DISPLAY))) {
        // The mode is stored with its entry, so SelectDisplayEntry and OnDisplayMode do not depend
        // on the position an entry has in the combo. The text ids must follow the order of the
        // modes.
        for (int mode = kDisplayByOptions; mode <= kDisplayHidden; ++mode) {
            const int entry = display->AddString(GetDLLText(kTextFirstDisplayMode + mode));
            display->SetItemData(entry, static_cast<DWORD_PTR>(mode));
        }
    }
    SelectDisplayEntry();

    // The list needs its document, owner and figure, and the column positions below, before the
    // first Refresh.
    m_list.m_pDocument = m_pDocument;
    m_list.m_pOwner = m_pOwner;
    m_list.m_pOwnerFigure = m_pOwnerFigure;
    // Each column starts under its heading.
    const auto columnOf = [&](UINT heading) { return HeadingOffset(*this, m_list, heading); };
    m_list.m_nNameX = columnOf(IDC_HEAD_NAME);
    m_list.m_nAliasX = columnOf(IDC_HEAD_ALIAS);
    m_list.m_nTypeX = columnOf(IDC_HEAD_TYPE);
    m_list.m_nLengthX = columnOf(IDC_HEAD_LENGTH);
    m_list.m_nMandatoryX = columnOf(IDC_HEAD_MANDATORY);
    m_list.m_nFigureX = columnOf(IDC_HEAD_FIGURE);
    m_list.m_nTextX = columnOf(IDC_HEAD_TEXT);
    m_list.m_nFileX = columnOf(IDC_HEAD_FILE);

    // Import mode hides the editing controls, shortens the window and leaves early: the steps
    // after this block, such as filling the user types, serve those controls only.
    if (m_bImportMode) {
        for (UINT id : {IDC_ATTACH, IDC_DETACH, IDC_CLEAR, IDC_MODIFY, IDC_UP, IDC_DOWN, IDC_IN, IDC_OUT, IDC_DELETE,
                        IDC_IDENTIFIER, IDC_CREATE, IDC_ADMINISTRATION, IDC_ANNOTATION, IDC_VALUES, IDC_DOCUMENT,
                        IDC_TYPE_MENU, IDC_HISTORY, IDC_TEXT, IDC_USER_TYPE, IDC_MANDATORY, IDC_DISPLAY,
                        IDC_DISPLAY_LABEL, IDC_RELATIVE, IDC_TYPE_LABEL, IDC_PRECISION_LABEL, IDC_NAME, IDC_ALIAS,
                        IDC_LABEL, IDC_LENGTH, IDC_PRECISION, IDC_COUNT_LABEL, IDC_COUNT, IDC_DISPLAYED, IDC_COMPUTED,
                        IDC_USER_TYPE_LABEL, IDC_LENGTH_LABEL})
            Show(id, FALSE);
        CRect rect;
        GetWindowRect(&rect);
        // The window loses 100 pixels of height and keeps its width and position.
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height() - 100, SWP_NOMOVE | SWP_NOZORDER);
        m_list.Refresh();
        CString title = GetDLLText(kTextImportModeTitle);
        if (m_pDocument)
            title += GetWorkspaceNamesHost().GetModelDisplayName(m_pDocument->GetPathName(), FALSE);
        SetWindowText(title);
        UpdateWindow();
        // Posted, not sent, so the notice comes up once the message loop runs and not in the
        // middle of the initialisation.
        PostMessage(WM_COMMAND, kImportNotice, 0);
        SetDefID(IDC_IMPORT);
        GotoDlgCtrl(GetDlgItem(IDC_IMPORT));
        // Must be set by the time the posted notice arrives, because OnCommand gives everything to
        // the base class until then.
        m_bInitialised = TRUE;
        // FALSE tells the dialog manager to leave the focus where GotoDlgCtrl has just put it.
        return FALSE;
    }

    // The user types are filled before ClearFields, whose ShowFields looks for the current one in
    // the combo.
    FillUserTypes();
    ClearFields();
    SetEditLimits();
    if (ModelKind() == CMessageDoc::kLogical)
        SetDlgItemText(IDC_HEAD_ALIAS, GetDLLText(kTextLogicalHeading));
    m_list.Refresh();
    // ClearFields wrote this count before the list was refreshed, so it is written again.
    SetDlgItemText(IDC_COUNT, NumberText(static_cast<DWORD>(std::max(0, m_list.GetCount()))));
    Show(IDC_RELATIVE, m_pOwner && m_pOwner->GetTypeCode() != CRelation::kTypeCode && m_pOwner->IsRelativelyIdentified());
    Show(IDC_IDENTIFIER, m_pOwner != nullptr);
    Enable(IDC_IDENTIFIER, m_pOwner && m_pOwner->GetTypeCode() == CEntite::kTypeCode);
    SetCheck(IDC_SORTED, 0);
    // With an owner there is neither a display box nor an import. Without one, the controls that
    // make sense only for properties go: identifier, mandatory, detach and history.
    if (m_pOwner) {
        Show(IDC_DISPLAYED, FALSE);
        Show(IDC_IMPORT, FALSE);
    } else {
        for (UINT id : {IDC_IDENTIFIER, IDC_MANDATORY, IDC_DETACH, IDC_HISTORY, IDC_HEAD_MANDATORY})
            Show(id, FALSE);
    }
    // A display mode belongs to an item within one figure of the owner, so without that figure
    // there is nothing to choose.
    if (!HasOwnerFigure()) {
        Show(IDC_DISPLAY, FALSE);
        Show(IDC_DISPLAY_LABEL, FALSE);
    }
    if (!m_namesToSelect.IsEmpty()) {
        // The names are compared with the full name of the item, not with the short one shown in
        // the name field.
        for (int line = 0; line < m_list.GetCount(); ++line)
            if (const CDataItem* item = ItemAt(line); item && m_namesToSelect.Find(item->GetName()))
                m_list.SetSel(line, TRUE);
        UpdateSelectionState();
    }
    UpdateSelectionState();
    // From here on OnCommand and WindowProc act on messages. Notifications raised while the
    // controls were being filled went to the base class.
    m_bInitialised = TRUE;
    GotoDlgCtrl(GetDlgItem(IDC_NAME));
    return FALSE;
}

// Applies the naming rules of the model's kind to the name and alias fields. A kind without a case
// here leaves those two without a limit; the label, length and precision limits do not depend on
// the model.
void CDialogProprietes::SetEditLimits()
{
    const CNamingRules* rules = nullptr;
    switch (ModelKind()) {
    case CMessageDoc::kConceptual: rules = m_pDocument->GetOptionsMCD(); break;
    case CMessageDoc::kLogical: rules = m_pDocument->GetOptionsMLDR(); break;
    case CMessageDoc::kProcessing: rules = m_pDocument->GetOptionsMGA(); break;
    default: break;
    }
    const auto limit = [this](UINT id, int chars, BOOL upper, BOOL lower, BOOL withCase) {
        auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(static_cast<int>(id)));
        if (!edit)
            return;
        // A maximum of 0 or less means the rules set no limit, so the control keeps its own.
        if (chars > 0)
            edit->LimitText(chars);
        // Both case styles are cleared first. Upper case wins if the rules ask for both, and with
        // neither the text stays as typed.
        if (withCase)
            edit->ModifyStyle(ES_UPPERCASE | ES_LOWERCASE,
                              upper ? static_cast<DWORD>(ES_UPPERCASE) : lower ? static_cast<DWORD>(ES_LOWERCASE) : 0);
    };
    if (rules) {
        limit(IDC_NAME, rules->GetNameMaxLength(), rules->GetNameUpper(), rules->GetNameLower(), TRUE);
        limit(IDC_ALIAS, rules->GetAliasMaxLength(), rules->GetAliasUpper(), rules->GetAliasLower(), TRUE);
    }
    limit(IDC_LABEL, kLabelChars, FALSE, FALSE, FALSE);
    limit(IDC_LENGTH, kLengthChars, FALSE, FALSE, FALSE);
    limit(IDC_PRECISION, kPrecisionChars, FALSE, FALSE, FALSE);
}

void CDialogProprietes::FillUserTypes()
{
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE)))
        FillUserTypeCombo(*combo, m_pDocument);
}

void CDialogProprietes::SelectDisplayEntry()
{
    auto* display = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DISPLAY));
    if (!display)
        return;
    // Clearing the selection first leaves the combo blank for a mode that has no entry, for
    // example when the selected items differ.
    display->SetCurSel(-1);
    for (int entry = 0; entry < display->GetCount(); ++entry)
        if (static_cast<int>(display->GetItemData(entry)) == m_nDisplayMode)
            display->SetCurSel(entry);
}

// --- Fields and selection state -----------------------------------------------------------------

void CDialogProprietes::ClearFields()
{
    // Index -1 deselects all lines. Windows sends no selection notification for this, so
    // UpdateSelectionState is called by hand further down.
    m_list.SetSel(-1, FALSE);
    m_strName.Empty();
    m_strAlias.Empty();
    m_strLabel.Empty();
    m_dwDataType = m_dwPreviousDataType = kFirstType;
    m_nIdentifier = m_nMandatory = m_nRepeated = m_nDisplayed = 0;
    m_dwOccurrences = 0;
    m_wUserType = 0;
    m_bCounter = FALSE;
    m_lInitialValue = m_lIncrement = 1;
    m_nDisplayMode = kDisplayByOptions;
    m_strOtherTypeName.Empty();
    int length = 0, precision = 0;
    TypeDefaults(kFirstType, length, precision);
    m_wLength = static_cast<WORD>(length);
    // Decimals are kept only beside a real length, the same rule as in TypeDefaults.
    m_wPrecision = static_cast<WORD>(length >= 1 ? precision : 0);
    ShowFields();
    SelectDisplayEntry();
    UpdateSelectionState();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
}

// The first change turns the Cancel button into "close" and flags the document; later calls have
// no further effect. The flag also decides in OnCancel how the dialog ends.
void CDialogProprietes::MarkChanged()
{
    if (!m_bChanged) {
        SetDlgItemText(IDCANCEL, AfxLoadString(kIdsClose));
        if (m_pDocument)
            m_pDocument->SetModifiedFlag(TRUE);
    }
    m_bChanged = TRUE;
}

// An identifier is mandatory and cannot be historised, so both controls are locked while the box
// is checked. Unchecking unlocks them but leaves the mandatory box checked. The undecided third
// state counts as not checked.
void CDialogProprietes::ApplyIdentifierRule()
{
    if (GetCheck(IDC_IDENTIFIER) == BST_CHECKED) {
        SetCheck(IDC_MANDATORY, BST_CHECKED);
        Enable(IDC_MANDATORY, FALSE);
        Enable(IDC_HISTORY, FALSE);
    } else {
        Enable(IDC_MANDATORY, TRUE);
        Enable(IDC_HISTORY, TRUE);
    }
}

void CDialogProprietes::ShowFields()
{
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_ALIAS, m_strAlias);
    SetDlgItemText(IDC_LABEL, m_strLabel);
    SetCheck(IDC_IDENTIFIER, m_nIdentifier);
    SetCheck(IDC_MANDATORY, m_nMandatory);
    SetCheck(IDC_DISPLAYED, m_nDisplayed);
    // Has to follow the three SetCheck calls: it reads the identifier box and may overrule the
    // mandatory one.
    ApplyIdentifierRule();
    SetDlgItemText(IDC_COUNT, NumberText(static_cast<DWORD>(std::max(0, m_list.GetCount()))));
    SetNumberField(IDC_LENGTH, m_wLength);
    SetNumberField(IDC_PRECISION, m_wPrecision);
    ShowTypeLabel();
    // A user type the combo does not offer is dropped from the field as well, so that the member
    // and the visible entry agree.
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE)); combo && !SelectUserTypeEntry(*combo, m_wUserType))
        m_wUserType = 0;
}

// Builds the text from the inside out: type name, then repetition, then the counter wording around
// both. A repeated item with 3 occurrences ends in "[3]", one without a count in "[]". Items that
// differ in repetition, value 2, show no brackets.
void CDialogProprietes::ShowTypeLabel()
{
    CString text;
    if (m_dwDataType == kOtherType)
        text = m_strOtherTypeName;
    else if (m_dwDataType >= kFirstType && m_dwDataType < kOtherType)
        text = AfxLoadString(static_cast<UINT>(m_dwDataType + kIdsFirstShortType));
    if (m_nRepeated == 1) {
        CString count;
        if (m_dwOccurrences != 0)
            count.Format("[%d]", static_cast<int>(m_dwOccurrences));
        else
            count = "[]";
        text += count;
    }
    if (m_bCounter) {
        CString counter;
        counter.Format(AfxLoadString(kIdsCounter), text.GetString());
        text = counter;
    }
    SetDlgItemText(IDC_TYPE_LABEL, text);
}

// A relation takes no identifier here. Otherwise one selected item that is a component, or that
// cannot be an identifier, disables the box for the whole selection. With nothing selected it
// stays enabled, for the property about to be created.
void CDialogProprietes::UpdateIdentifierEnabling()
{
    BOOL enable = m_pOwner && m_pOwner->GetTypeCode() != CRelation::kTypeCode;
    if (enable)
        for (const CDataItem* item : SelectedItems())
            if (item->GetLevel() != 0 || !item->CanBeIdentifier(TRUE, TRUE)) {
                enable = FALSE;
                break;
            }
    Enable(IDC_IDENTIFIER, enable);
}

// Brings the controls in line with the number of selected lines: none, one or several. Whenever
// something is selected the fields are loaded again from the items, so text typed but not yet
// applied is replaced. With no selection the typed text stays, ready for a new item.
void CDialogProprietes::UpdateSelectionState()
{
    // Undoes what LoadItem may have hidden for a composite item shown before.
    Show(IDC_COMPUTED, FALSE);
    for (UINT id : {IDC_LENGTH, IDC_PRECISION, IDC_PRECISION_LABEL})
        Show(id, TRUE);
    const int count = m_list.GetSelCount();
    const BOOL sorted = m_list.m_bSorted;
    const auto documentation = [this](BOOL on) {
        for (UINT id : {IDC_ANNOTATION, IDC_TEXT, IDC_DOCUMENT, IDC_VALUES, IDC_HISTORY, IDC_ADMINISTRATION})
            Enable(id, on);
    };
    const auto arrows = [this, sorted](BOOL on) {
        Enable(IDC_IN, on);
        Enable(IDC_OUT, on);
        // In a sorted list the up and down buttons are left alone, since OnSorted has disabled
        // them and moving has no meaning there.
        if (!sorted) {
            Enable(IDC_UP, on);
            Enable(IDC_DOWN, on);
        }
    };
    const auto edits = [this](BOOL on) {
        for (UINT id : {IDC_NAME, IDC_ALIAS, IDC_LABEL})
            Enable(id, on);
    };
    const auto commands = [this](BOOL selection) {
        Enable(IDC_CREATE, !selection);
        Enable(IDC_MODIFY, selection);
        Enable(IDC_DELETE, selection);
        Enable(IDC_DETACH, selection);
        // The default button follows the selection, and OnOK reads it to tell whether Enter
        // modifies or creates.
        SetDefID(selection ? IDC_MODIFY : IDC_CREATE);
    };
    if (count <= 0) {
        m_bSeveralSelected = FALSE;
        edits(TRUE);
        documentation(FALSE);
        arrows(FALSE);
        SetThreeState(FALSE);
        commands(FALSE);
        // With an owner, attaching brings items to that owner and needs no selection. Without one,
        // the selected informations are what gets attached, so the button waits for a selection.
        Enable(IDC_ATTACH, m_pOwner != nullptr);
        Enable(IDC_HISTORY, FALSE);
        m_bRepetitionAllowed = TRUE;
        if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE)))
            combo->SetCurSel(0);
    } else if (count == 1) {
        m_bSeveralSelected = FALSE;
        edits(TRUE);
        documentation(TRUE);
        arrows(TRUE);
        SetThreeState(FALSE);
        if (!m_pOwner)
            Show(IDC_DISPLAYED, TRUE);
        Enable(IDC_ATTACH, m_pOwner == nullptr);
        commands(TRUE);
        CDataItem* item = FirstSelected();
        // Repetition is allowed only if no identifier is found in the tree of the item;
        // OnMoreTypes passes the answer on.
        m_bRepetitionAllowed = item && CanBeHistorised(*item);
        Enable(IDC_HISTORY, TRUE);
        // Comes last on purpose: loading may disable the history button for an identifier and hide
        // the length fields for a composite, both of which were switched on above.
        if (item)
            LoadItem(item);
    } else {
        m_bSeveralSelected = TRUE;
        edits(FALSE);
        documentation(FALSE);
        arrows(TRUE);
        SetThreeState(TRUE);
        if (!m_pOwner)
            Show(IDC_DISPLAYED, TRUE);
        Enable(IDC_ATTACH, m_pOwner == nullptr);
        commands(TRUE);
        BOOL all = TRUE;
        // One item with an identifier in its tree is enough to withdraw history and repetition
        // from the whole selection.
        for (const CDataItem* item : SelectedItems())
            all = all && CanBeHistorised(*item);
        m_bRepetitionAllowed = all;
        Enable(IDC_HISTORY, all);
        // Names, alias and label belong to one item, so they are emptied, and their fields are
        // disabled while several are selected.
        m_strName.Empty();
        m_strAlias.Empty();
        m_strLabel.Empty();
        ShowFields();
        MergeSelected();
    }
    UpdateIdentifierEnabling();
}

void CDialogProprietes::LoadItem(CDataItem* item)
{
    // Only an information has a figure of its own. For a property the flag keeps its former value.
    if (!m_pOwner)
        if (auto* information = DYNAMIC_DOWNCAST(CInformation, item))
            m_nDisplayed = information->FindMainViewer() ? 1 : 0;
    m_strName = item->ShortName();
    m_strLabel = item->GetLibelle();
    m_strAlias = item->GetAlias();
    m_wLength = item->GetLength();
    m_wPrecision = item->GetDecimals();
    m_nIdentifier = item->IsIdentifier() ? 1 : 0;
    m_nMandatory = item->IsMandatory() ? 1 : 0;
    m_nDisplayMode = ComputeDisplayMode(item);
    m_dwDataType = item->GetDataType();
    m_strOtherTypeName = item->GetOtherTypeName();
    m_dwOccurrences = item->GetOccurrences();
    m_nRepeated = item->IsRepeated() ? 1 : 0;
    m_wUserType = item->GetUserType();
    m_bCounter = item->IsCounter();
    m_lInitialValue = item->GetCounterInitialValue();
    m_lIncrement = item->GetCounterIncrement();
    ShowFields();
    SelectDisplayEntry();
    // An item of depth 2 or more has components and takes its length from them, so the length
    // fields give way to the "computed" text. ModifyOne likewise writes a length only at depth 1.
    if (item->GetDepth() >= 2) {
        for (UINT id : {IDC_LENGTH, IDC_PRECISION, IDC_PRECISION_LABEL})
            Show(id, FALSE);
        Show(IDC_COMPUTED, TRUE);
    }
}

// Reduces the selected items to one set of field values. A value they share is shown; one that
// differs becomes a marker that ModifySeveral takes as "leave alone", 2 for the check boxes and 0
// for type, length and decimals.
void CDialogProprietes::MergeSelected()
{
    const std::vector<CDataItem*> items = SelectedItems();
    if (items.empty())
        return;
    // Values 1, 1 stay 1, while 1, 0, 1 give 1, then 2, then 2 again: once the items differ, no
    // later value can equal the marker and bring the result back.
    const auto merge = [](int& merged, int value, bool first) {
        if (first)
            merged = value;
        else if (merged != value)
            merged = 2;
    };
    BOOL sameType = TRUE, sameRepeat = TRUE, sameCount = TRUE, sameLength = TRUE, samePrecision = TRUE,
         sameUserType = TRUE, sameCounter = TRUE;
    // Not merged like the others: one item with a main figure is enough to set it to 1.
    m_nDisplayed = 0;
    int mode = kDisplayUnknown;
    const CDataItem* last = items.back();
    // The walk starts at the last item because that is the one the comparisons below refer to.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const CDataItem* item = *it;
        const bool first = it == items.rbegin();
        merge(m_nIdentifier, item->IsIdentifier() ? 1 : 0, first);
        merge(m_nMandatory, item->IsMandatory() ? 1 : 0, first);
        if (const auto* information = dynamic_cast<const CInformation*>(item); information && information->FindMainViewer())
            m_nDisplayed = 1;
        const int itemMode = ComputeDisplayMode(const_cast<CDataItem*>(item));
        // A mixed result stays mixed, as ComputeDisplayMode does not return that value for a
        // single item.
        mode = first ? itemMode : mode == itemMode ? mode : kDisplayMixed;
        sameType = sameType && item->GetDataType() == last->GetDataType() &&
                   item->GetOtherTypeName() == last->GetOtherTypeName();
        sameRepeat = sameRepeat && item->IsRepeated() == last->IsRepeated();
        sameCount = sameCount && item->GetOccurrences() == last->GetOccurrences();
        sameLength = sameLength && item->GetLength() == last->GetLength();
        samePrecision = samePrecision && item->GetDecimals() == last->GetDecimals();
        sameUserType = sameUserType && item->GetUserType() == last->GetUserType();
        sameCounter = sameCounter && item->IsCounter() == last->IsCounter() &&
                      item->GetCounterInitialValue() == last->GetCounterInitialValue() &&
                      item->GetCounterIncrement() == last->GetCounterIncrement();
    }
    m_nDisplayMode = mode;
    m_dwDataType = sameType ? last->GetDataType() : 0;
    m_strOtherTypeName = sameType ? last->GetOtherTypeName() : CString();
    m_nRepeated = sameRepeat ? (last->IsRepeated() ? 1 : 0) : 2;
    m_dwOccurrences = sameCount ? last->GetOccurrences() : 0;
    // Lengths 10 and 20 give 0, which NumberText shows as blank, and ModifySeveral skips a blank
    // length.
    m_wLength = sameLength ? last->GetLength() : 0;
    m_wPrecision = samePrecision ? last->GetDecimals() : 0;
    m_wUserType = sameUserType ? last->GetUserType() : 0;
    // "&Modifier" writes the counter fields to every selected item: they show
    // the counter the items share; otherwise they stay as they were.
    if (sameCounter) {
        m_bCounter = last->IsCounter();
        m_lInitialValue = last->GetCounterInitialValue();
        m_lIncrement = last->GetCounterIncrement();
    }
    ShowFields();
    SelectDisplayEntry();
}

// Takes back only what is typed or ticked directly. Type, repetition, counter, user type and
// display mode are already in the members, put there by loading or by their own handlers.
void CDialogProprietes::ReadFields()
{
    m_strName = GetDlgItemText(IDC_NAME);
    m_strAlias = GetDlgItemText(IDC_ALIAS);
    m_strLabel = GetDlgItemText(IDC_LABEL);
    m_nIdentifier = GetCheck(IDC_IDENTIFIER);
    m_nMandatory = GetCheck(IDC_MANDATORY);
    m_wLength = NumberOf(GetDlgItemText(IDC_LENGTH));
    m_wPrecision = NumberOf(GetDlgItemText(IDC_PRECISION));
}

void CDialogProprietes::OnSelectionChange()
{
    // In import mode the edit fields are hidden, so a selection has nothing to load.
    if (!m_bImportMode)
        UpdateSelectionState();
}

void CDialogProprietes::OnClear() { ClearFields(); }

// --- Display in the owner's figure and information figures --------------------------------------

int CDialogProprietes::ComputeDisplayMode(CDataItem* item) const
{
    if (!HasOwnerFigure() || !item)
        return kDisplayByOptions;
    // A row in the figure is shown by the options or permanently. Without a row, an item listed in
    // the figure's member codes is hidden; one found in neither place goes by the options.
    if (auto* row = DYNAMIC_DOWNCAST(CViewerMessageObject, m_pOwnerFigure->FindItemFigure(item)))
        return row->GetAlwaysShown() ? kDisplayAlways : kDisplayByOptions;
    return m_pOwnerFigure->FindMemberCode(item->GetId()) >= 0 ? kDisplayHidden : kDisplayByOptions;
}

// Updates all figures of the owner, not just the one the dialog was opened from. GetNextViewer
// moves the position on, and a negative position ends the walk.
void CDialogProprietes::RedrawOwnerFigures()
{
    if (!m_pOwner)
        return;
    for (int position = m_pOwner->GetFirstViewerPosition(); position >= 0;)
        if (CFigure* figure = m_pOwner->GetNextViewer(position)) {
            figure->SyncItemFigures();
            figure->Invalidate();
        }
}

// Carries the chosen display mode over to one item's row in the owner's figure. A negative mode
// stands for no decision and changes nothing.
void CDialogProprietes::ApplyDisplayMode(CDataItem* item)
{
    if (!HasOwnerFigure() || !item || m_nDisplayMode < 0)
        return;
    const BOOL hidden = m_pOwnerFigure->FindMemberCode(item->GetId()) >= 0;
    // Leaving the hidden state cuts two links, the member code in the figure and the figure among
    // the item's viewers. Both were made together when the item was hidden.
    if (m_nDisplayMode != kDisplayHidden && hidden) {
        m_pOwnerFigure->RemoveMemberCode(item);
        item->RemoveViewer(m_pOwnerFigure);
    }
    CFigure* row = m_pOwnerFigure->FindItemFigure(item);
    // Only "always" creates a missing row here.
    if (m_nDisplayMode == kDisplayAlways && !row) {
        row = m_pOwnerFigure->AddItemFigure(item);
        item->ResetViewerStyles();
    }
    if (m_nDisplayMode == kDisplayHidden) {
        if (row && m_pDocument)
            m_pDocument->DeleteObject(row, kModelDeletion);
        // The code is added once: an item already hidden would otherwise be listed twice. The
        // value read at the top still holds, since the removal above does not run in this mode.
        if (!hidden) {
            m_pOwnerFigure->InsertMemberCode(-1, item);
            item->InsertViewer(-1, m_pOwnerFigure);
        }
    } else if (auto* shown = DYNAMIC_DOWNCAST(CViewerMessageObject, row)) {
        const int always = m_nDisplayMode == kDisplayAlways ? 1 : 0;
        // PrepareModify comes before the change and is called only if the value really differs.
        if (shown->GetAlwaysShown() != always) {
            shown->PrepareModify();
            shown->SetAlwaysShown(always);
        }
    }
    RedrawOwnerFigures();
}

void CDialogProprietes::OnDisplayMode()
{
    auto* display = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DISPLAY));
    const int entry = display ? display->GetCurSel() : -1;
    if (entry < 0)
        return;
    const int mode = static_cast<int>(display->GetItemData(entry));
    if (mode != m_nDisplayMode) {
        // The choice is only remembered here. Creating or modifying passes it to the items through
        // ApplyDisplayMode.
        m_nDisplayMode = mode;
        MarkChanged();
    }
}

// Gives an information its own figure or takes it away, following the display box. It does nothing
// for properties. A new figure needs an active sub-model in the view; without one none is made.
void CDialogProprietes::UpdateInformationFigure(CDataItem* item)
{
    auto* information = DYNAMIC_DOWNCAST(CInformation, item);
    if (m_pOwner || !information || !m_pDocument)
        return;
    CFigure* own = information->FindMainViewer();
    if (m_nDisplayed == 1 && !own) {
        CVuePartielle* subModel = m_pView ? m_pView->GetActiveSubModel() : nullptr;
        if (auto* figure = subModel ? DYNAMIC_DOWNCAST(CViewerInformation, subModel->AddFigure(information, FALSE))
                                    : nullptr) {
            const CRect rect = figure->GetRect();
            // The figure keeps its size and moves to the next free spot. That spot then shifts by
            // 5 in both directions, so figures created in a row do not cover each other: after
            // (100, 100) comes (105, 105).
            figure->SetRect(m_nextFigurePosition.x, m_nextFigurePosition.y,
                            m_nextFigurePosition.x + rect.Width(), m_nextFigurePosition.y + rect.Height());
            m_nextFigurePosition.Offset(5, 5);
            figure->RebuildComposition();
        }
    } else if (m_nDisplayed != 1 && own) {
        m_pDocument->DeleteObject(own, kModelDeletion);
    }
    if (m_pView)
        m_pView->RefreshObjectFigures(information);
}

// --- Data type and user type --------------------------------------------------------------------

void CDialogProprietes::AfterTypeChange()
{
    ShowTypeLabel();
    int length = 0, precision = 0;
    // The defaults of the new type are looked up before the fields are shown, so that length and
    // precision change along with the type.
    TypeDefaults(m_dwDataType, length, precision);
    ShowTypeChange(*this, *this, length, precision);
}

void CDialogProprietes::OnTypeCommand(UINT id)
{
    // The menu commands are consecutive, so the distance from the first one is the index of the
    // type.
    ChooseMenuType(*this, id - kFirstTypeCommand);
    AfterTypeChange();
}

void CDialogProprietes::OnMoreTypes()
{
    // Both restrictions go along: whether several items are selected and whether repetition is
    // allowed. A refusal leaves the fields as they are.
    if (AskMoreTypes(this, *this, m_bSeveralSelected, m_bRepetitionAllowed))
        AfterTypeChange();
}

void CDialogProprietes::OnUserType()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE));
    const CUserType* type = combo ? ChosenUserType(*combo, m_pDocument) : nullptr;
    // Choosing no user type only forgets the code; the type and length it had brought stay in the
    // fields.
    if (!type) {
        m_wUserType = 0;
        return;
    }
    TakeUserType(*type, *this);
    SetNumberField(IDC_LENGTH, m_wLength);
    SetNumberField(IDC_PRECISION, m_wPrecision);
    ShowTypeLabel();
}

// --- Create, modify, delete ---------------------------------------------------------------------

CDataItem* CDialogProprietes::CreateItem(int position)
{
    // Holding Ctrl while creating makes the new item an identifier and mandatory, whatever the
    // boxes say.
    const BOOL ctrl = GetKeyState(VK_CONTROL) < 0;
    MarkChanged();
    CDataItem* item = m_pOwner ? static_cast<CDataItem*>(new CPropriete) : new CInformation;
    // Entered in the list of created items before the model accepts it, so the failing path below
    // has to take it out again before deleting it.
    m_createdItems.AddTail(item);
    item->SetName(Qualified(m_strName));
    item->SetAlias(m_strAlias);
    item->SetLibelle(m_strLabel);
    item->SetIdentifier(ctrl || m_nIdentifier == 1);
    item->SetMandatory(ctrl || m_nMandatory == 1);
    item->SetDataType(m_dwDataType);
    item->SetOtherTypeName(m_strOtherTypeName);
    item->SetOccurrences(m_dwOccurrences);
    item->SetRepeated(m_nRepeated == 1);
    item->SetLength(m_wLength);
    item->SetDecimals(m_wPrecision);
    item->SetCounter(m_bCounter);
    item->SetCounterInitialValue(m_lInitialValue);
    item->SetCounterIncrement(m_lIncrement);
    if (const CUserType* type = FindUserType(m_wUserType))
        ApplyUserTypeDefinition(*type, *item, FALSE);
    // A code the model does not know is stored as 0.
    item->SetUserType(FindUserType(m_wUserType) ? m_wUserType : 0);
    // For an information the position is its place in the model. A property is added at the end of
    // the model, and the position is used in the owner's own list below.
    if (!m_pDocument || !m_pDocument->AddObject(item, m_pOwner ? -1 : position)) {
        m_createdItems.RemoveAt(m_createdItems.Find(item));
        delete item;
        return nullptr;
    }
    if (m_pOwner) {
        static_cast<CPropriete*>(item)->SetOwnerCode(m_pOwner);
        m_pOwner->InsertProperty(position, item);
        ApplyDisplayMode(item);
        RedrawOwnerFigures();
    } else {
        // An information has neither quality, so what the boxes or the Ctrl key set above is taken
        // back.
        item->SetMandatory(FALSE);
        item->SetIdentifier(FALSE);
    }
    const int line = m_list.RefreshAndFind(item);
    // Only an item appended at the end is scrolled into view; an inserted one leaves scrolling to
    // the caller.
    if (position < 0 && line >= 0)
        m_list.SetTopIndex(line);
    UpdateInformationFigure(item);
    return item;
}

// Checks one typed name or alias against the rules of the model. The check may alter the text, so
// callers carry on with the returned value. After a refusal the text is shown in its field, which
// gets the focus. The document must not be null.
BOOL CDialogProprietes::CheckTypedName(UINT id, CString& text)
{
    const short kind = static_cast<short>(ModelKind());
    if (id == IDC_NAME ? m_pDocument->CheckObjectName(kind, this, &text, TRUE)
                       : m_pDocument->CheckObjectAlias(kind, this, &text, TRUE))
        return TRUE;
    SetDlgItemText(static_cast<int>(id), text);
    GotoDlgCtrl(GetDlgItem(static_cast<int>(id)));
    return FALSE;
}

void CDialogProprietes::ReportNameTaken()
{
    AfxMessageBox(AfxLoadString(m_pOwner ? kIdsPropertyExists : kIdsInformationExists), MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(IDC_NAME));
}

void CDialogProprietes::ComputeTopLengths()
{
    for (int line = 0; line < m_list.GetCount(); ++line)
        if (CDataItem* shown = ItemAt(line); shown && shown->GetLevel() == 0)
            shown->ComputeLength();
}

void CDialogProprietes::OnCreate()
{
    CString typed = GetDlgItemText(IDC_NAME);
    typed.TrimLeft();
    typed.TrimRight();
    // Enter on an empty name with nothing selected means the user has finished, so the dialog
    // closes.
    if (m_list.GetSelCount() <= 0 && typed.IsEmpty()) {
        OnCancel();
        return;
    }
    if (!m_pDocument)
        return;
    ReadFields();
    CString name = m_strName;
    if (!CheckTypedName(IDC_NAME, name))
        return;
    // The checked name replaces the typed one, and the search for a namesake uses it, because the
    // check may have changed it.
    m_strName = name;
    if (IsNameTaken(Qualified(name))) {
        ReportNameTaken();
        return;
    }
    CString alias = m_strAlias;
    if (!CheckTypedName(IDC_ALIAS, alias))
        return;
    m_strAlias = alias;
    CreateItem(-1);
    ClearFields();
}

void CDialogProprietes::OnModify()
{
    if (m_list.GetSelCount() > 1) {
        ModifySeveral();
        return;
    }
    ModifyOne(FirstSelected());
}

// Writes the fields to one item. Nothing is written until both names have passed and the new name
// is known to be free. From there on, each value is compared first, so that an unchanged item does
// not mark the model as changed.
void CDialogProprietes::ModifyOne(CDataItem* item)
{
    if (!m_pDocument)
        return;
    ReadFields();
    CString name = m_strName;
    if (!CheckTypedName(IDC_NAME, name))
        return;
    CString alias = m_strAlias;
    if (!CheckTypedName(IDC_ALIAS, alias))
        return;
    if (!item)
        return;
    const CString newName = Qualified(name);
    // Comparing without regard to case lets an item change from "client" to "Client"; the search
    // might otherwise find the item itself and report the name as taken.
    if (newName.CompareNoCase(item->GetName()) != 0 && IsNameTaken(newName)) {
        ReportNameTaken();
        return;
    }
    const int formerLine = m_list.FindLine(item);
    BOOL changed = WriteItemNames(*m_pDocument, *item, newName, alias, m_strLabel);
    const BOOL elementary = item->GetDepth() == 1;
    // Only an item without components has a length and type of its own to question. The user is
    // asked before anything about them is written.
    if (elementary && (item->GetLength() != m_wLength || item->GetDataType() != m_dwDataType)) {
        if (!AcceptTypeChange(m_pDocument, ModelKind() == CMessageDoc::kLogical, *item, m_wLength,
                              static_cast<int>(m_dwDataType))) {
            // The type stays as it is; the other fields are still written.
            m_wLength = item->GetLength();
            m_wPrecision = item->GetDecimals();
            m_dwDataType = item->GetDataType();
            m_strOtherTypeName = item->GetOtherTypeName();
        }
    }
    if (elementary) {
        if (item->GetLength() != m_wLength) {
            item->SetLength(m_wLength);
            changed = TRUE;
        }
        if (item->GetDecimals() != m_wPrecision) {
            item->SetDecimals(m_wPrecision);
            changed = TRUE;
        }
    }
    if (item->IsMandatory() != (m_nMandatory == 1)) {
        item->SetMandatory(m_nMandatory == 1);
        changed = TRUE;
    }
    // Type 0 means that no type is given, and the item keeps its own.
    if (m_dwDataType != 0 && item->GetDataType() != m_dwDataType) {
        item->SetDataType(m_dwDataType);
        changed = TRUE;
    }
    if (item->GetOtherTypeName() != m_strOtherTypeName) {
        item->SetOtherTypeName(m_strOtherTypeName);
        changed = TRUE;
    }
    if (item->GetOccurrences() != m_dwOccurrences) {
        item->SetOccurrences(m_dwOccurrences);
        changed = TRUE;
    }
    if (item->IsRepeated() != (m_nRepeated == 1)) {
        item->SetRepeated(m_nRepeated == 1);
        changed = TRUE;
    }
    // The comparison must come before the three setters below, which would hide the difference.
    changed = changed || item->IsCounter() != m_bCounter || item->GetCounterInitialValue() != m_lInitialValue ||
              item->GetCounterIncrement() != m_lIncrement;
    item->SetCounter(m_bCounter);
    item->SetCounterInitialValue(m_lInitialValue);
    item->SetCounterIncrement(m_lIncrement);
    // The rule works on copies of type, length and decimals. The new length is taken over only
    // together with a new type, the decimals in either case.
    if (m_bCounter) {
        const DWORD before = item->GetDataType();
        DWORD type = before;
        WORD length = item->GetLength(), precision = item->GetDecimals();
        if (ApplyCounterRule(type, length, precision)) {
            if (type != before) {
                item->SetDataType(type);
                item->SetLength(length);
            }
            item->SetDecimals(precision);
        }
    }
    if (item->IsIdentifier() != (m_nIdentifier == 1)) {
        item->SetIdentifier(m_nIdentifier == 1);
        changed = TRUE;
    }
    // The definition of the user type is applied after the fields, and only when the user type is
    // a new one for this item.
    if (item->GetUserType() != m_wUserType) {
        if (const CUserType* type = FindUserType(m_wUserType))
            ApplyUserTypeDefinition(*type, *item, TRUE);
        item->SetUserType(FindUserType(m_wUserType) ? m_wUserType : 0);
        changed = TRUE;
    }
    ApplyDisplayMode(item);
    if (changed)
        MarkChanged();
    UpdateInformationFigure(item);
    // A sorted list is only redrawn, not rebuilt. An unsorted one is rebuilt and scrolled back to
    // the line the item had before.
    if (m_list.m_bSorted) {
        ComputeTopLengths();
        m_list.Invalidate();
    } else {
        m_list.Refresh();
        if (formerLine >= 0)
            m_list.SetTopIndex(formerLine);
    }
    ClearFields();
}

// Writes to all selected items only those values the user has settled. Markers and blanks left by
// MergeSelected mean that each item keeps what it has.
void CDialogProprietes::ModifySeveral()
{
    ReadFields();
    // The raw text is needed because blank and "0" both read as 0: blank leaves the lengths alone,
    // while "0" sets them to 0.
    const CString lengthText = GetDlgItemText(IDC_LENGTH);
    const CString precisionText = GetDlgItemText(IDC_PRECISION);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_USER_TYPE));
    const int entry = combo ? combo->GetCurSel() : -1;
    // Entry 0 is the one for no user type, so only entries after it carry a code.
    const WORD userType = entry > 0 ? static_cast<WORD>(combo->GetItemData(entry)) : 0;
    const CUserType* type = FindUserType(userType);
    const std::vector<CDataItem*> items = SelectedItems();
    BOOL changed = FALSE;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        CDataItem* item = *it;
        if (m_nMandatory != 2 && item->IsMandatory() != (m_nMandatory == 1)) {
            item->SetMandatory(m_nMandatory == 1);
            changed = TRUE;
        }
        if (m_nIdentifier != 2 && item->IsIdentifier() != (m_nIdentifier == 1)) {
            item->SetIdentifier(m_nIdentifier == 1);
            changed = TRUE;
        }
        ApplyDisplayMode(item);
        // Keeps the rule that an identifier is mandatory even when the two boxes, taken on their
        // own, would have left the item without it.
        if (item->IsIdentifier() && !item->IsMandatory()) {
            item->SetMandatory(TRUE);
            changed = TRUE;
        }
        // A count of 0 or 1 is not spread over the selection: 0 also stands for items whose counts
        // differ.
        if (m_dwOccurrences > 1 && item->GetOccurrences() != m_dwOccurrences) {
            item->SetOccurrences(m_dwOccurrences);
            changed = TRUE;
        }
        if (m_nRepeated != 2 && item->IsRepeated() != (m_nRepeated == 1)) {
            item->SetRepeated(m_nRepeated == 1);
            // An item that no longer repeats has no count either, which also takes back a count
            // written just above.
            if (m_nRepeated != 1)
                item->SetOccurrences(0);
            changed = TRUE;
        }
        if (item->GetDepth() == 1) {
            if (!lengthText.IsEmpty() && item->GetLength() != m_wLength) {
                item->SetLength(m_wLength);
                changed = TRUE;
            }
            if (!precisionText.IsEmpty() && item->GetDecimals() != m_wPrecision) {
                item->SetDecimals(m_wPrecision);
                changed = TRUE;
            }
        }
        // The name of an "other" type is part of the comparison: two items can share the type code
        // and still differ in that name.
        if (m_dwDataType != 0 &&
            (item->GetDataType() != m_dwDataType || item->GetOtherTypeName() != m_strOtherTypeName)) {
            item->SetDataType(m_dwDataType);
            item->SetOtherTypeName(m_strOtherTypeName);
            changed = TRUE;
        }
        if (item->IsCounter() != m_bCounter || item->GetCounterInitialValue() != m_lInitialValue ||
            item->GetCounterIncrement() != m_lIncrement) {
            item->SetCounter(m_bCounter);
            item->SetCounterInitialValue(m_lInitialValue);
            item->SetCounterIncrement(m_lIncrement);
            changed = TRUE;
        }
        if (type && item->GetUserType() != userType)
            ApplyUserTypeDefinition(*type, *item, FALSE);
        if (item->GetUserType() != userType) {
            item->SetUserType(userType);
            changed = TRUE;
        }
    }
    if (!m_pOwner)
        for (CDataItem* item : items) {
            BOOL underSelected = FALSE;
            // An information under another selected one is skipped: displaying a composite must
            // not give its components separate figures. The walk goes up through all ancestors, so
            // the selected one may be several levels higher.
            for (CDataItem* above = item->GetParent(); above && !underSelected; above = above->GetParent())
                underSelected = std::find(items.begin(), items.end(), above) != items.end();
            if (!underSelected)
                UpdateInformationFigure(item);
        }
    RedrawOwnerFigures();
    ComputeTopLengths();
    m_list.Invalidate();
    if (changed)
        MarkChanged();
    ClearFields();
}

void CDialogProprietes::OnDelete()
{
    if (m_list.GetSelCount() <= 0 || !m_pDocument)
        return;
    if (AfxMessageBox(AfxLoadString(m_pOwner ? kIdsDeleteProperties : kIdsDeleteInformations),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    MarkChanged();
    // Going from the bottom up keeps the numbers of the lines still to visit valid after a line is
    // removed.
    for (int line = m_list.GetCount() - 1; line >= 0; --line) {
        if (m_list.GetSel(line) <= 0)
            continue;
        CDataItem* item = ItemAt(line);
        // The line goes before the object does, so the list does not hold a pointer to a deleted
        // item.
        m_list.DeleteString(static_cast<UINT>(line));
        if (!item)
            continue;
        // The components are handed to the composite above, so that deleting this item does not
        // take them along.
        item->MoveComponents(item->GetParent(), TRUE);
        if (POSITION pos = m_createdItems.Find(item))
            m_createdItems.RemoveAt(pos);
        m_pDocument->DeleteObject(item, kModelDeletion);
    }
    m_list.ApplyLineOrder();
    ComputeTopLengths();
    RedrawOwnerFigures();
    ClearFields();
    m_list.Refresh();
    ShowFields();
}

// --- "Insérer", "Copier", the context menu --------------------------------------------------------

void CDialogProprietes::OnInsertOrCopy(BOOL copy)
{
    const int top = m_list.GetTopIndex();
    // Read before ClearFields, which drops the selection. The new item is placed at this line.
    const int line = GetFirstSelected(m_list);
    CDataItem* source = copy ? ItemAt(line) : nullptr;
    if (copy && !source)
        return;
    CString base;
    if (copy) {
        base = source->ShortName();
    } else {
        ClearFields();
        base = AfxLoadString(m_pOwner ? kIdsPropertyBase : kIdsInformationBase);
        const CNamingRules* rules = nullptr;
        if (ModelKind() == CMessageDoc::kLogical)
            rules = m_pDocument->GetOptionsMLDR();
        else if (ModelKind() == CMessageDoc::kProcessing)
            rules = m_pDocument->GetOptionsMGA();
        else if (m_pDocument)
            rules = m_pDocument->GetOptionsMCD();
        // The default name follows the upper case rule too, since it does not pass through the
        // edit field that enforces it.
        if (rules && rules->GetNameUpper())
            base.MakeUpper();
    }
    // Candidates are tested in qualified form, the one in which the model compares them.
    const CString name = FirstFreeName(base, [this](const CString& candidate) { return IsNameTaken(Qualified(candidate)); });
    if (copy)
        ReadFields(); // the fields hold the copied item's values
    m_strName = name;
    CDataItem* created = CreateItem(line);
    // The value controls are not among the fields, so a copy gets them separately, and only if it
    // was really created.
    if (created && copy)
        CopyValueControls(*source, *created);
    ClearFields();
    // The new item is selected so that UpdateSelectionState loads it into the fields, ready to be
    // renamed.
    if (created)
        if (const int at = m_list.FindLine(created); at >= 0)
            m_list.SetSel(at, TRUE);
    UpdateSelectionState();
    // Creating the item refreshed the list; this puts back the scroll position the user had.
    m_list.SetTopIndex(top);
}

void CDialogProprietes::OnListRightClick(CPoint point)
{
    int line = -1;
    // Starts at the first visible line, as the lines above it cannot lie under the mouse. The
    // search stops at the first line that contains the point.
    for (int i = m_list.GetTopIndex(); i >= 0 && i < m_list.GetCount() && line < 0; ++i) {
        CRect rect;
        if (m_list.GetItemRect(i, &rect) != LB_ERR && rect.PtInRect(point))
            line = i;
    }
    // The clicked line replaces the selection. A click below the last line leaves nothing
    // selected, and then no menu appears.
    m_list.SetSel(-1, FALSE);
    if (line >= 0)
        m_list.SetSel(line, TRUE);
    UpdateSelectionState();
    const CDataItem* item = FirstSelected();
    // The menu is for top-level items only, not for components.
    if (m_list.GetCount() == 0 || !item || item->GetLevel() != 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(kContextMenu))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        CPoint screen = point;
        // The point is relative to the list, whereas the menu is placed in screen coordinates. The
        // dialog is the menu's owner, so the chosen commands arrive in its message map.
        m_list.ClientToScreen(&screen);
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
}

// --- Documentation and settings of the first selected item --------------------------------------

void CDialogProprietes::OnLongText(BOOL annotation)
{
    CDataItem* item = FirstSelected();
    if (!item)
        return;
    // The flag selects which of the item's two texts is edited. Nothing is marked when the user
    // gives up.
    if (!CDialogAnnotation::EditObjectText(this, *item, annotation))
        return;
    MarkChanged();
    item->SetModified(TRUE);
    m_list.Invalidate();
}

void CDialogProprietes::OnAssociatedFile()
{
    if (CDataItem* item = FirstSelected()) {
        item->AssociateFile(this);
        m_list.Invalidate();
    }
}

void CDialogProprietes::OnAdministration()
{
    CDataItem* item = FirstSelected();
    if (!item)
        return;
    CDialogAdministrationObjet administration(item, this);
    if (administration.DoModal() == IDOK) {
        MarkChanged();
        m_list.Invalidate();
    }
}

void CDialogProprietes::OnValueControls()
{
    CDataItem* item = FirstSelected();
    if (!item)
        return;
    CDialogControlesValeurs dialog(m_pView, 1, this);
    // Opened from a rule's composition (a context is set): no way back into
    // the rules from the item's value controls.
    dialog.m_bHideRules = m_nValueControlContext != 0;
    dialog.LoadFromDataItem(item);
    if (dialog.DoModal() == IDOK) {
        MarkChanged();
        m_list.Invalidate();
    }
}

void CDialogProprietes::OnHistory()
{
    CDataItem* item = FirstSelected();
    if (!item)
        return;
    CDialogHistorisation dialog(this);
    dialog.m_strCaption = item->GetDisplayName(" ", FALSE);
    dialog.m_lHistorisable = item->IsHistorised() ? 1 : 0;
    dialog.m_lDatation = item->GetDatation();
    dialog.m_lValuesKept = item->GetValuesKept();
    if (dialog.DoModal() != IDOK)
        return;
    // Both sides are reduced to true or false first, so different non-zero values do not count as
    // a change. As with the two values below, the setter runs only for a real difference.
    if ((dialog.m_lHistorisable != 0) != (item->IsHistorised() != 0))
        item->SetHistorised(dialog.m_lHistorisable != 0);
    if (static_cast<WORD>(dialog.m_lDatation) != item->GetDatation())
        item->SetDatation(static_cast<WORD>(dialog.m_lDatation));
    if (static_cast<WORD>(dialog.m_lValuesKept) != item->GetValuesKept())
        item->SetValuesKept(static_cast<WORD>(dialog.m_lValuesKept));
    UpdateSelectionState();
    MarkChanged();
    m_list.Invalidate();
}

void CDialogProprietes::OnIdentifierClicked()
{
    ApplyIdentifierRule();
    // Here the box decides, before the item has been modified. The next selection update works it
    // out again from the items.
    m_bRepetitionAllowed = GetCheck(IDC_IDENTIFIER) != BST_CHECKED;
}

void CDialogProprietes::OnDisplayedClicked() { m_nDisplayed = GetCheck(IDC_DISPLAYED); }

// --- Order and composition ------------------------------------------------------------------------

CNoeudDataItem* CDialogProprietes::BuildTree() const
{
    // The caller owns the returned tree and must delete it. The nodes refer to the model's items
    // and note which of them are selected in the list.
    auto* root = new CNoeudDataItem;
    const auto selected = [this](const CDataItem* item) {
        const int line = m_list.FindLine(item);
        return line >= 0 && m_list.GetSel(line) > 0;
    };
    // A lambda cannot name itself, so it receives itself as the first argument in order to descend
    // into the components.
    const auto addWithComponents = [&](auto& self, CNoeudDataItem* parent, CDataItem* item) -> void {
        CNoeudDataItem* node = parent->AddChild(item, selected(item));
        for (int position = item->GetFirstComponentPos(); position >= 0;)
            if (CDataItem* component = item->GetNextComponent(position))
                self(self, node, component);
    };
    // Only top-level lines start a branch. Components are reached through their composite, and
    // taking their lines as well would put them in the tree twice.
    for (int line = 0; line < m_list.GetCount(); ++line)
        if (CDataItem* item = ItemAt(line); item && item->GetLevel() == 0)
            addWithComponents(addWithComponents, root, item);
    return root;
}

// Makes the model follow the order of the tree: levels first, then the owner's property list or
// the model's information list, then the list box.
void CDialogProprietes::WriteBack(const CNoeudDataItem& root)
{
    CArray<CDataItem*, CDataItem*> items;
    root.CollectItems(items);
    for (int i = 0; i < items.GetSize(); ++i)
        items[i]->UpdateLevel();
    CObList selection;
    int top = 0;
    // Refresh rebuilds the lines, so the selection and scroll position are saved here and restored
    // after it.
    SaveListBoxSelection(&m_list, selection, top);
    CListeInformations* informations = m_pDocument ? m_pDocument->GetInformationList() : nullptr;
    // Each item is taken out and put at the front, so going backwards gives the tree order: for A,
    // B, C the front receives C, then B, then A.
    for (int i = static_cast<int>(items.GetSize()) - 1; i >= 0; --i) {
        CDataItem* item = items[i];
        if (m_pOwner) {
            m_pOwner->RemoveProperty(item);
            m_pOwner->InsertProperty(0, item);
        } else if (informations) {
            informations->RemoveItem(item);
            informations->InsertItem(0, item);
        }
    }
    m_list.Refresh();
    RestoreListBoxSelection(&m_list, selection, top);
}

void CDialogProprietes::CollectItemFigures(const CDataItem* item, CObList& figures)
{
    for (int position = item->GetFirstViewerPosition(); position >= 0;) {
        CFigure* figure = item->GetNextViewer(position);
        // A line of a box is redrawn through its box.
        if (auto* information = DYNAMIC_DOWNCAST(CViewerInformation, figure); information && !information->IsTopLevel())
            if (CViewerInformation* box = information->GetTopLevelFigure())
                figure = box;
        // Several items can lie in the same box, so a figure already collected is not added again.
        if (figure && !figures.Find(figure))
            figures.AddTail(figure);
    }
}

// Notes the figures that a move will affect. It has to run before the tree is changed, while
// levels and neighbours are still the old ones. With an owner it collects nothing, as
// RedrawOwnerFigures covers that case.
void CDialogProprietes::CollectFigures(int direction, BOOL composing, CObList& figures) const
{
    if (m_pOwner)
        return;
    const auto collect = [&figures](const CDataItem* item) { CollectItemFigures(item, figures); };
    for (int line = 0; line < m_list.GetCount(); ++line) {
        if (m_list.GetSel(line) <= 0)
            continue;
        const CDataItem* item = ItemAt(line);
        if (!item)
            continue;
        // Moving among siblings changes a box only if the item is a component in it; the order of
        // top-level informations appears in no box.
        if (!composing) {
            if (item->GetLevel() != 0)
                collect(item);
            continue;
        }
        collect(item);
        // Going into a composite, the item joins the line above when that line has the same level,
        // so the figures of that line change as well. OnCompose adds the composites of the deeper
        // cases afterwards.
        if (direction > 0 && line > 0)
            if (const CDataItem* above = ItemAt(line - 1); above && above->GetLevel() == item->GetLevel())
                collect(above);
    }
}

void CDialogProprietes::RebuildFigures(const CObList& figures)
{
    // Figures of other kinds in the list carry no such flag and are passed over.
    for (POSITION pos = figures.GetHeadPosition(); pos;)
        if (auto* figure = DYNAMIC_DOWNCAST(CViewerInformation, figures.GetNext(pos))) {
            figure->SetRebuildFlag(TRUE);
            figure->Invalidate();
        }
}

// Moves the selection among its siblings, up for a positive direction and down otherwise. The work
// is done on a temporary tree, which WriteBack turns into the new order.
void CDialogProprietes::OnMove(int direction)
{
    if (m_list.GetCount() <= 1 || m_list.GetSelCount() <= 0)
        return;
    CWaitCursor wait;
    MarkChanged();
    CObList figures;
    CollectFigures(direction, FALSE, figures);
    CNoeudDataItem* root = BuildTree();
    if (direction > 0)
        root->MoveSelectedUp();
    else
        root->MoveSelectedDown();
    WriteBack(*root);
    delete root;
    UpdateIdentifierEnabling();
    RebuildFigures(figures);
    RedrawOwnerFigures();
    const int first = GetFirstSelected(m_list);
    const int top = m_list.GetTopIndex();
    if (first >= 0 && (first <= top || first > top + 7))
        m_list.SetTopIndex(std::max(0, first - 1));
}

// A positive direction puts the selection into the composite above it, any other takes it out of
// the one it is in. As in OnMove, the affected figures are collected before the tree is built.
void CDialogProprietes::OnCompose(int direction)
{
    if (m_list.GetCount() <= 1 || m_list.GetSelCount() <= 0)
        return;
    CWaitCursor wait;
    MarkChanged();
    CObList figures;
    CollectFigures(direction, TRUE, figures);
    CNoeudDataItem* root = BuildTree();
    if (direction > 0)
        root->MoveSelectedIntoGroupAbove();
    else
        root->MoveSelectedOutOfGroup();
    WriteBack(*root);
    delete root;
    // The composites the selection went into now show it: theirs are redrawn too.
    if (direction > 0 && !m_pOwner)
        for (const CDataItem* item : SelectedItems())
            for (const CDataItem* above = item->GetParent(); above; above = above->GetParent())
                CollectItemFigures(above, figures);
    UpdateIdentifierEnabling();
    RebuildFigures(figures);
    RedrawOwnerFigures();
}

void CDialogProprietes::OnSorted()
{
    CObList selection;
    int top = 0;
    SaveListBoxSelection(&m_list, selection, top);
    const BOOL sorted = GetCheck(IDC_SORTED) == BST_CHECKED;
    Enable(IDC_UP, !sorted);
    Enable(IDC_DOWN, !sorted);
    // Set before UpdateSelectionState is called below, which reads it to decide whether it may
    // touch the up and down buttons.
    m_list.m_bSorted = sorted;
    m_list.Refresh();
    RestoreListBoxSelection(&m_list, selection, top);
    // Back in model order the arrows depend on the selection again: with nothing selected they are
    // disabled once more.
    if (!sorted)
        UpdateSelectionState();
}

// --- Attach and detach ----------------------------------------------------------------------------

void CDialogProprietes::OnAttach()
{
    if (!m_pDocument)
        return;
    // With an owner, a single dialog brings items to it. The rest of the method is the opposite
    // case, sending the selected informations to one or more entities or tables.
    if (m_pOwner) {
        CDialogAttacherProprietes dialog(m_pDocument, m_pOwner, m_pOwnerFigure, this);
        if (dialog.DoModal() == IDOK) {
            MarkChanged();
            m_list.Refresh();
        }
        return;
    }
    if (m_list.GetSelCount() <= 0)
        return;
    const BOOL conceptual = ModelKind() == CMessageDoc::kConceptual;
    CObList candidates;
    m_pDocument->CollectObjectsOfType(conceptual ? CEntite::kTypeCode : CTable::kTypeCode, &candidates);
    CObList picked;
    CDialogListeObjets choice(this);
    choice.m_strCaption = GetDLLText(conceptual ? kTextEntities : kTextTables);
    choice.m_strTitle = GetDLLText(conceptual ? kTextChooseEntities : kTextChooseTables);
    choice.m_bSingleSelection = FALSE;
    choice.m_objects.AddTail(&candidates);
    choice.m_pChosenList = &picked;
    if (choice.DoModal() != IDOK)
        return;
    // The options are asked for with the first target only. Its answers are kept in these
    // variables and given to the following ones.
    int compositions = TRUE, keep = TRUE, replace = TRUE;
    BOOL first = TRUE;
    BOOL attached = FALSE;
    for (POSITION pos = picked.GetHeadPosition(); pos;) {
        auto* target = static_cast<CMessageObject*>(picked.GetNext(pos));
        std::unique_ptr<CDialogAttacher> attach;
        if (conceptual)
            attach = std::make_unique<CDialogAttacherProprietes>(m_pDocument, target, nullptr, this);
        else
            attach = std::make_unique<CDialogAttacherAttributs>(m_pDocument, target, this);
        attach->m_pOutsideList = &m_list;
        attach->m_bAskOptions = first;
        attach->m_bIncludeCompositions = compositions;
        attach->m_bKeepSources = keep;
        attach->m_bReplaceExisting = replace;
        // Only the last target may take the sources away from the others.
        attach->m_bDeletionAllowed = pos == nullptr;
        // A refusal ends the loop. Targets already served keep their items, and the flag makes
        // sure these are recorded as a change.
        if (!attach->Attach())
            break;
        attached = TRUE;
        compositions = attach->m_bIncludeCompositions;
        keep = attach->m_bKeepSources;
        replace = attach->m_bReplaceExisting;
        first = FALSE;
    }
    if (attached) {
        MarkChanged();
        m_list.Refresh();
        ClearFields();
    }
}

// Makes an information out of a property and, on request, out of its components by recursion. The
// result is null when a namesake was kept or the model refused the new object; the components are
// converted even then.
CDataItem* CDialogProprietes::ConvertProperty(CDataItem* property, BOOL compositions, BOOL replace)
{
    const CString name = property->ShortName();
    CMessageObject* existing = m_pDocument->FindObject(CInformation::kTypeCode, name);
    // Replacing deletes the namesake first, which frees the name for the new information.
    if (existing && replace) {
        m_pDocument->DeleteObject(existing, kModelDeletion);
        existing = nullptr;
    }
    // A namesake that is kept stands for the property; its components are
    // still converted, as informations of their own.
    CInformation* information = nullptr;
    if (!existing) {
        information = new CInformation;
        // The definition brings copies of the coded values along.
        property->CopyDefinitionTo(information);
        information->SetName(name);
        information->SetStable(property->IsStable());
        information->SetIdentifier(FALSE);
        information->SetMandatory(FALSE);
        if (m_pDocument->AddObject(information, -1)) {
            information->UpdateLevel();
        } else {
            delete information;
            information = nullptr;
        }
    }
    if (compositions)
        for (int position = property->GetFirstComponentPos(); position >= 0;)
            if (CDataItem* component = property->GetNextComponent(position))
                if (CDataItem* converted = ConvertProperty(component, compositions, replace); converted && information) {
                    information->InsertComponent(-1, converted);
                    converted->SetParent(information, TRUE);
                }
    return information;
}

// Deletes a converted property after handing its views, groups and rule links to the information
// that stands for it. Components go first, each with its own information; with a null information
// nothing is handed over.
void CDialogProprietes::RemoveConverted(CDataItem* property, CDataItem* information, BOOL compositions)
{
    if (compositions) {
        // Collected before the recursion, which deletes the components and so changes the list
        // being walked.
        std::vector<CDataItem*> components;
        for (int position = property->GetFirstComponentPos(); position >= 0;)
            if (CDataItem* component = property->GetNextComponent(position))
                components.push_back(component);
        for (CDataItem* component : components) {
            // Each component's views, groups and rule links go to its own namesake.
            auto* target = DYNAMIC_DOWNCAST(
                CDataItem, m_pDocument->FindObject(CInformation::kTypeCode, component->ShortName()));
            RemoveConverted(component, target, compositions);
        }
    }
    if (information) {
        property->CopyViewsAndGroups(information);
        property->CopyRuleLegs(information);
    }
    // The line and the entry among the created items must go before the object, as both hold a
    // pointer to it.
    if (const int line = m_list.FindLine(property); line >= 0)
        m_list.DeleteString(static_cast<UINT>(line));
    if (POSITION pos = m_createdItems.Find(property))
        m_createdItems.RemoveAt(pos);
    m_pDocument->DeleteObject(property, kModelDeletion);
}

void CDialogProprietes::OnDetach()
{
    if (!m_pOwner || !m_pDocument || m_list.GetSelCount() <= 0)
        return;
    CDialogTransformerProprietes options(ModelKind(), FALSE, FALSE, FALSE, this);
    // These are the proposed answers: compositions come along, the originals are removed, and
    // existing namesakes are replaced.
    options.m_bIncludeCompositions = TRUE;
    options.m_bKeepOriginals = FALSE;
    options.m_bReplaceExisting = TRUE;
    if (options.DoModal() != IDOK)
        return;
    m_list.DropSelectedComponents();
    CWaitCursor wait;
    for (int line = 0; line < m_list.GetCount();) {
        if (m_list.GetSel(line) <= 0) {
            ++line;
            continue;
        }
        CDataItem* property = ItemAt(line);
        // Deselecting marks the line as done. The scan starts again from the top after a removal,
        // and a line still selected would be converted a second time.
        m_list.SetSel(line, FALSE);
        if (!property) {
            ++line;
            continue;
        }
        CDataItem* information =
            ConvertProperty(property, options.m_bIncludeCompositions, options.m_bReplaceExisting);
        if (options.m_bKeepOriginals) {
            ++line;
            continue;
        }
        // Without a new information, the one of the same name that was kept
        // takes the property's views, groups and rule links, which would
        // otherwise go with the property.
        if (!information)
            information = DYNAMIC_DOWNCAST(CDataItem,
                                           m_pDocument->FindObject(CInformation::kTypeCode, property->ShortName()));
        RemoveConverted(property, information, options.m_bIncludeCompositions);
        line = 0; // the lines moved up: the scan starts again
    }
    if (m_pView)
        m_pView->RefreshObjectFigures(m_pOwner);
    RedrawOwnerFigures();
    MarkChanged();
    m_list.Refresh();
    ClearFields();
}

// --- Import ---------------------------------------------------------------------------------------

void CDialogProprietes::OnImportNotice()
{
    MessageBoxWithCaption(GetDLLText(kTextImportNotice), GetDLLText(kTextImportNoticeCaption), MB_OK);
}

void CDialogProprietes::OnImport()
{
    if (m_bImportMode) {
        // In the importer the choice is only collected; the pointers still refer to items of the
        // source model.
        for (CDataItem* item : SelectedItems())
            if (m_pImportTarget)
                m_pImportTarget->AddTail(item);
        EndDialog(IDOK);
        return;
    }
    if (m_pOwner || !m_pDocument)
        return;
    BOOL openedHere = FALSE;
    CMessageDoc* source =
        CDialogSelectionModele::ChooseAndOpenModel(this, kConceptualModels, kModelFilter, CString(), openedHere);
    if (!source)
        return;
    CObList informations;
    source->CollectObjectsOfType(CInformation::kTypeCode, &informations);
    if (informations.IsEmpty()) {
        AfxMessageBox(GetDLLText(kTextNoInformation), MB_OK | MB_ICONEXCLAMATION);
        // Only a model opened for this import is closed again; one the user already had open stays
        // open.
        if (openedHere)
            source->OnCloseDocument();
        return;
    }
    // Opening the source may have put its window in front: this model's comes back.
    CCurrentModelHost* frame = GetCurrentModelHost();
    if (!openedHere && frame && m_pView && frame->GetCurrentModelView() != m_pView) {
        if (CFrameWnd* window = m_pView->GetParentFrame())
            window->ActivateFrame();
        frame->SetCurrentModelView(m_pView, TRUE);
    }
    CMessageView* sourceView = nullptr;
    for (POSITION pos = source->GetFirstViewPosition(); pos && !sourceView;)
        sourceView = dynamic_cast<CMessageView*>(source->GetNextView(pos));
    ImportFrom(source, sourceView);
    // Closed only after the import, since the chosen items belong to the source and are read until
    // then.
    if (openedHere)
        source->OnCloseDocument();
}

// Opens the picker on the source model, then works in two passes: first each chosen information is
// copied or replaced here, then the compositions among them are set up.
void CDialogProprietes::ImportFrom(CMessageDoc* source, CMessageView* sourceView)
{
    if (!source || !m_pDocument)
        return;
    CObList chosen;
    INT_PTR answer = IDCANCEL;
    try {
        CDialogProprietes importer(sourceView, this, source);
        importer.m_bImportMode = TRUE;
        importer.m_pImportTarget = &chosen;
        // Nothing changes in the source: its block is dropped empty.
        source->BeginUndo(kInformationsUndo);
        answer = importer.DoModal();
        source->EndUndo(kInformationsUndo);
    } catch (const CResourceException&) {
        return;
    }
    if (answer != IDOK)
        return;
    MarkChanged();
    const WORD here = ModelKind();
    const WORD there = source->GetModelKind();
    // Between a conceptual and a logical model, name and alias change places. "Client" with the
    // alias "CLI" arrives as "CLI" with the alias "Client".
    const BOOL exchange = (here == CMessageDoc::kConceptual && there == CMessageDoc::kLogical) ||
                          (here == CMessageDoc::kLogical && there == CMessageDoc::kConceptual);
    // Source information -> its copy here, in the order they were chosen.
    std::vector<std::pair<CDataItem*, CDataItem*>> targets;
    for (POSITION pos = chosen.GetHeadPosition(); pos;) {
        auto* from = DYNAMIC_DOWNCAST(CDataItem, chosen.GetNext(pos));
        if (!from)
            continue;
        CString name = from->GetName();
        CString alias = from->GetAlias();
        // Without an alias there is nothing to exchange: the name stays, and further down it
        // serves as the alias too.
        if (exchange && !alias.IsEmpty())
            std::swap(name, alias);
        m_pDocument->CheckObjectName(static_cast<short>(here), nullptr, &name, FALSE);
        if (here == CMessageDoc::kLogical && there == CMessageDoc::kConceptual && !alias.IsEmpty())
            m_pDocument->CheckObjectAlias(static_cast<short>(here), nullptr, &alias, FALSE);
        CDataItem* target = nullptr;
        BOOL isNew = FALSE;
        CString formerName; // what the model knows the existing one by
        if (auto* existing = DYNAMIC_DOWNCAST(CDataItem, m_pDocument->FindObject(CInformation::kTypeCode, name))) {
            CString question = GetDLLText(kTextReplaceInformation);
            question.Replace("%s", name);
            // No skips this information alone, and the import goes on with the next.
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
                continue;
            // The existing information keeps its id, its model and its links.
            formerName = existing->GetName();
            const LONG id = existing->GetId();
            CMessageDoc* model = existing->GetDocument();
            existing->PrepareModify();
            CVRObject* into = existing;
            // Cloning into the existing object overwrites its model and id, which is why both were
            // saved above and are put back right after.
            from->Clone(&into, 0, 0, FALSE);
            existing->SetDocument(model);
            existing->SetId(id);
            existing->UpdateLevel(); // from its own composite, which it keeps
            target = existing;
        } else {
            CVRObject* copy = nullptr;
            from->Clone(&copy, 0, 0, FALSE);
            target = DYNAMIC_DOWNCAST(CDataItem, copy);
            if (!target) {
                delete copy;
                continue;
            }
            // A copy must enter this model as a new object, so the model and id that came with the
            // clone are cleared.
            target->SetDocument(nullptr);
            target->SetId(0);
            target->UpdateLevel(); // no composite yet: top level
            isNew = TRUE;
        }
        m_createdItems.AddTail(target);
        target->SetName(name);
        target->SetAlias(exchange && alias.IsEmpty() ? from->GetName() : alias);
        if (isNew) {
            if (!m_pDocument->AddObject(target, -1)) {
                m_createdItems.RemoveAt(m_createdItems.Find(target));
                delete target;
                continue;
            }
        } else if (formerName != name) {
            m_pDocument->RenameObject(target, formerName);
        }
        targets.emplace_back(from, target);
    }
    // The compositions among the imported informations come over too, the
    // components in the order they were chosen.
    for (auto [from, target] : targets) {
        // Runs when all targets exist, because a component may have been chosen before its
        // composite. A component whose composite was not imported gets no link here.
        const CDataItem* parent = from->GetParent();
        const auto found = std::find_if(targets.begin(), targets.end(),
                                        [parent](const auto& imported) { return imported.first == parent; });
        if (!parent || found == targets.end())
            continue;
        CDataItem* composite = found->second;
        // A replaced composite may already contain this component, which must not be inserted
        // twice.
        if (composite->FindComponent(target) >= 0)
            continue;
        composite->InsertComponent(-1, target);
        target->SetParent(composite, TRUE);
        composite->UpdateLevel();
    }
    m_list.Refresh();
    ShowFields();
}

// --- Closing and dispatch -------------------------------------------------------------------------

void CDialogProprietes::OnOK()
{
    // No OK button: Enter presses the default button, "&Créer" or "&Modifier".
    const UINT id = LOWORD(GetDefID());
    if (m_bImportMode)
        OnImport();
    else if (id == IDC_MODIFY)
        OnModify();
    else
        OnCreate();
}

// Changes already made are kept, not taken back: after the first one the dialog ends with IDOK,
// and only an untouched dialog reports a cancel. With an owner, the rows of its figures are first
// brought into the order of its properties.
void CDialogProprietes::OnCancel()
{
    if (!m_bChanged) {
        CDialog::OnCancel();
        return;
    }
    if (m_pOwner)
        for (int position = m_pOwner->GetFirstViewerPosition(); position >= 0;) {
            auto* figure = DYNAMIC_DOWNCAST(CViewerConceptualData, m_pOwner->GetNextViewer(position));
            if (!figure)
                continue;
            CObList rows;
            // Walks the properties in their model order and collects the rows that exist; a
            // property without a row in this figure is left out.
            for (int at = m_pOwner->GetFirstPropertyPos(); at >= 0;)
                if (CMessageObject* property = m_pOwner->GetNextProperty(at)) {
                    property->ResetViewerStyles();
                    if (CFigure* row = figure->FindItemFigure(property))
                        rows.AddTail(row);
                }
            figure->SetRowOrder(rows);
            figure->Invalidate();
        }
    EndDialog(IDOK);
}

// Distributes the notifications of the controls. Whatever is not handled here, menu commands
// included, goes on to the base class and so to the message map.
BOOL CDialogProprietes::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // While the dialog is being set up the controls already notify, and reacting then would read
    // fields that are not filled yet.
    if (!m_bInitialised)
        return CDialog::OnCommand(wParam, lParam);
    if (id == IDC_LIST && code == LBN_SELCHANGE) {
        OnSelectionChange();
        return TRUE;
    }
    if (id == IDC_DISPLAY && code == CBN_SELCHANGE) {
        OnDisplayMode();
        return TRUE;
    }
    if (id == IDC_USER_TYPE && code == CBN_SELCHANGE) {
        OnUserType();
        return TRUE;
    }
    // Menu commands and the posted import notice carry code 0 like a button click, so they pass
    // this test too.
    if (code != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (id) {
    case kImportNotice: OnImportNotice(); return TRUE;
    case IDC_CLEAR: OnClear(); return TRUE;
    case IDC_CREATE: OnCreate(); return TRUE;
    case IDC_MODIFY: OnModify(); return TRUE;
    case IDC_DELETE: OnDelete(); return TRUE;
    case IDC_IDENTIFIER: OnIdentifierClicked(); return TRUE;
    case IDC_DISPLAYED: OnDisplayedClicked(); return TRUE;
    case IDC_ANNOTATION: OnLongText(TRUE); return TRUE;
    case IDC_TEXT: OnLongText(FALSE); return TRUE;
    case IDC_DOCUMENT: OnAssociatedFile(); return TRUE;
    case IDC_ADMINISTRATION: OnAdministration(); return TRUE;
    case IDC_VALUES: OnValueControls(); return TRUE;
    case IDC_HISTORY: OnHistory(); return TRUE;
    // Up and into a composite are +1, down and out of one are -1; OnMove and OnCompose test only
    // for greater than zero.
    case IDC_UP: OnMove(+1); return TRUE;
    case IDC_DOWN: OnMove(-1); return TRUE;
    case IDC_IN: OnCompose(+1); return TRUE;
    case IDC_OUT: OnCompose(-1); return TRUE;
    case IDC_SORTED: OnSorted(); return TRUE;
    case IDC_ATTACH: OnAttach(); return TRUE;
    case IDC_DETACH: OnDetach(); return TRUE;
    case IDC_IMPORT: OnImport(); return TRUE;
    case IDC_TYPE_MENU: return TRUE; // the button drops its menu itself
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CDialogProprietes::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bInitialised && !m_bImportMode) {
        // The arrows held down report each step; the list reports the right
        // button and the Insert key.
        if (message == WM_LBUTTONUP && (wParam == IDC_UP || wParam == IDC_DOWN)) {
            OnMove(wParam == IDC_UP ? +1 : -1);
            return 0;
        }
        if (message == WM_RBUTTONDOWN && wParam == IDC_LIST) {
            OnListRightClick(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            return 0;
        }
        if (message == WM_KEYDOWN && wParam == IDC_LIST && lParam == kVkInsert) {
            // Inserting works from a top-level line only, but the key is used up in either case.
            if (const CDataItem* item = FirstSelected(); item && item->GetLevel() == 0) {
                OnInsertOrCopy(FALSE);
                // ClearFields has moved the focus to the name field; it goes back to the list so
                // that the key can be pressed again.
                m_list.SetFocus();
            }
            return 0;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
