/*
 * Runs two modal dialogs over the rules of a model: CDialogRegles lists, creates, edits, attaches,
 * detaches and imports rules, and CDialogSelectionRegles picks the filter for that list. The list
 * box m_list holds the shared state: the rules, the filter, the sort key and the linked object.
 * Handlers read the selection from it, change the rules in the document at once, refill the list
 * where needed and finish in UpdateControls, which sets the fields and buttons from the selection.
 * Filter values must be in place before the list is loaded, and leaving goes through Close, which
 * clears the reopen marks. Importing opens a second CDialogRegles on the source model, in
 * selection mode, and copies the rules picked there.
 */
#include "dialogs/rules/RulesDialog.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/general/DialogAdministrationObjet.h"
#include "dialogs/general/DialogAnnotation.h"
#include "dialogs/rules/ObjectStatesDialogs.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "dialogs/rules/RuleSheet.h"
#include "dialogs/rules/StateRuleDialogs.h"
#include "dialogs/panes/NamedObjectPane.h"
#include "document/MessageDoc.h"
#include "document/DictionaryHost.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Regle.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <utility>
#include <vector>

namespace {

// The kIds values go to AfxLoadString and the kText values to GetDLLText. The two sets are
// numbered apart, so a value used with the other function would bring up an unrelated text.
enum : UINT {
    kIdsDescriptionPrefix = kIdsTabDescription,
    kIdsRuleExists = 6256,
    kTextSelectionCaption = 10804,
    kTextSelectionHint = 10800,
    kTextSelectionHintCaption = 10803,
    kTextSelectionClose = 10807,
    kTextLogicalNameHeader = kDllConceptualNameHeading,
    kTextDetachQuestion = 9030,
    kTextImportCaption = kDllSourceModelCaption,
    kTextNothingToImport = 10122,
    kTextReplaceRule = 40548,
};

// The command the dialog posts itself in selection mode, for its notice.
constexpr UINT kSelectionNotice = kCmdPostedNotice;

// Both counts tell how many consecutive strings fill a combo box, and the row number then serves
// as the stored value. The strings must therefore stay in the order of the kinds and types.
constexpr int kImplementationCount = 5;
constexpr int kRuleTypeCount = 6;
constexpr int kLabelLength = 100;
constexpr int kFamilyLength = 32;
constexpr UINT kLineHeight = 16;
// Also serves as a marker: OnModify compares the family field with this text and leaves the
// families alone while it is still there.
const char* const kMultipleFamilies = "Multiple sélection...";

// A control that the dialog does not have is passed over, so callers need not test for it.
void Enable(CDialog& dialog, UINT id, BOOL enable)
{
    if (CWnd* control = dialog.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

// Gives null when the control is missing or is not a CComboBox, so callers test the result before
// use.
CComboBox* Combo(CDialog& dialog, UINT id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id))); }

CButton* Button(CDialog& dialog, UINT id) { return dynamic_cast<CButton*>(dialog.GetDlgItem(static_cast<int>(id))); }

// The limit holds for what the user types; text that the program puts in the field may be longer.
void LimitEdit(CDialog& dialog, UINT id, int chars)
{
    if (auto* edit = dynamic_cast<CEdit*>(dialog.GetDlgItem(static_cast<int>(id))))
        edit->LimitText(chars);
}

// The line whose text is exactly `text`, letter case included (families
// that differ only in case are distinct), or CB_ERR.
int FindExactCase(const CComboBox& box, const CString& text)
{
    CString line;
    // A scan by hand, because the combo box's own exact search ignores letter case. With "Vente"
    // in the box, "vente" is not found here and CB_ERR comes back.
    for (int i = 0; i < box.GetCount(); ++i) {
        box.GetLBText(i, line);
        if (line == text)
            return i;
    }
    return CB_ERR;
}

// The object type a filter "Utilisant" starts on: entity, table or activity.
WORD DefaultObjectType(WORD modelKind)
{
    // These are the same type codes that CDialogSelectionRegles::OnInitDialog stores behind its
    // object type lines. A conceptual model, like any kind not listed, falls to 1.
    switch (modelKind) {
    case CMessageDoc::kLogical: return 5;
    case CMessageDoc::kProcessing: return 66;
    default: return 1;
    }
}

} // namespace

// --- Rule display selection ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogSelectionRegles, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ALL, IDC_USING, OnFilter)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OF_IMPLEMENTATION, IDC_OF_IMPLEMENTATION, OnFilter)
    ON_CBN_SELCHANGE(IDC_OBJECT_TYPES, OnObjectType)
END_MESSAGE_MAP()

CDialogSelectionRegles::CDialogSelectionRegles(CMessageDoc* document, WORD modelKind, CRuleListBox* rules,
                                               CWnd* parent)
    : CDialog(IDD, parent), m_wObjectType(DefaultObjectType(modelKind)), m_pDocument(document),
      m_wModelKind(modelKind), m_pRules(rules)
{
}

// The caller sets m_nFilter and the filter values before DoModal. The combo boxes are filled first
// and ShowFilter runs last, since it selects lines in them.
BOOL CDialogSelectionRegles::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_nFilter == IDC_OF_IMPLEMENTATION)
        CheckDlgButton(IDC_OF_IMPLEMENTATION, BST_CHECKED);
    if (CComboBox* types = Combo(*this, IDC_TYPES))
        for (int i = 0; i < kRuleTypeCount; ++i)
            types->AddString(AfxLoadString(CRegle::kIdsFirstRuleType + i));
    CComboBox* families = Combo(*this, IDC_FAMILIES);
    CComboBox* implementations = Combo(*this, IDC_IMPLEMENTATIONS);
    if (m_pRules && families && implementations) {
        // Only families and implementations found among the rules of the calling list are offered,
        // each once, so the user is not given a value that none of those rules has.
        for (POSITION position = m_pRules->m_rules.GetHeadPosition(); position;) {
            auto* rule = static_cast<CRegle*>(m_pRules->m_rules.GetNext(position));
            const CString family = rule->GetFamily();
            if (!family.IsEmpty() && FindExactCase(*families, family) < 0)
                families->AddString(family);
            const short kind = rule->GetImplementationKind();
            // Lines are added as kinds turn up, so a row number says nothing about the kind. The
            // kind is kept as item data and compared from there.
            BOOL known = FALSE;
            for (int i = 0; i < implementations->GetCount(); ++i)
                known = known || static_cast<short>(implementations->GetItemData(i)) == kind;
            if (!known) {
                // The kind is the offset into the string table: kind 2 loads
                // kIdsFirstImplementation + 2. The item data goes to the row AddString returns,
                // which depends on the box's sort style.
                const int line = implementations->AddString(AfxLoadString(kIdsFirstImplementation + kind));
                implementations->SetItemData(line, static_cast<DWORD_PTR>(kind));
            }
        }
    }
    if (CComboBox* objectTypes = Combo(*this, IDC_OBJECT_TYPES)) {
        // Pairs of label and object type code. The choice depends on the model kind, while "Règle"
        // is added for every kind because a rule can use another rule.
        std::vector<std::pair<const char*, WORD>> kinds;
        switch (m_wModelKind) {
        case CMessageDoc::kConceptual:
            kinds = {{"Entité", 1}, {"Relation", 2}, {"Propriété", 4}, {"Information", 12}};
            break;
        case CMessageDoc::kLogical: kinds = {{"Table", 5}, {"Attribut", 6}, {"Information", 12}}; break;
        case CMessageDoc::kProcessing: kinds = {{"Activité", 66}}; break;
        default: break;
        }
        kinds.emplace_back("Règle", WORD(20));
        for (const auto& [text, code] : kinds)
            objectTypes->SetItemData(objectTypes->AddString(text), code);
    }
    ShowFilter(m_nFilter);
    return TRUE;
}

// Makes one filter current and sets the controls to match. The filter value is the control id of
// its radio button. The lines selected come from the members, which take in the user's picks only
// in OnOK, so going to another filter and back shows the stored values again.
void CDialogSelectionRegles::ShowFilter(UINT id)
{
    m_nFilter = id;
    // Each combo box is paired with the filter that enables it. The object types and their
    // occurrences both belong to IDC_USING and are enabled together.
    const std::pair<UINT, UINT> owners[] = {{IDC_TYPES, IDC_OF_TYPE},
                                            {IDC_FAMILIES, IDC_OF_FAMILY},
                                            {IDC_IMPLEMENTATIONS, IDC_OF_IMPLEMENTATION},
                                            {IDC_OBJECT_TYPES, IDC_USING},
                                            {IDC_OCCURRENCES, IDC_USING}};
    for (const auto& [combo, filter] : owners) {
        Enable(*this, combo, filter == id);
        // Boxes of the other filters lose their selection, which OnOK then reads as no choice
        // made: an empty family or name, and -1 for the implementation.
        if (filter != id)
            if (CComboBox* box = Combo(*this, combo))
                box->SetCurSel(-1);
    }
    // The radio buttons stand in two groups: the one chosen clears the other.
    if (id == IDC_OF_IMPLEMENTATION) {
        // No button in the group has the id 0, so this clears the whole group without checking
        // one.
        CheckRadioButton(IDC_ALL, IDC_USING, 0);
    } else {
        CheckRadioButton(IDC_ALL, IDC_USING, id);
        CheckDlgButton(IDC_OF_IMPLEMENTATION, BST_UNCHECKED);
    }
    switch (id) {
    case IDC_OF_TYPE:
        if (CComboBox* box = Combo(*this, IDC_TYPES))
            box->SetCurSel(m_nType);
        break;
    case IDC_OF_FAMILY:
        // A family no longer in the list gives CB_ERR, which is -1, and so leaves the box without
        // a selection.
        if (CComboBox* box = Combo(*this, IDC_FAMILIES))
            box->SetCurSel(FindExactCase(*box, m_strFamily));
        break;
    case IDC_OF_IMPLEMENTATION:
        if (CComboBox* box = Combo(*this, IDC_IMPLEMENTATIONS)) {
            box->SetCurSel(-1);
            // The row is found through its item data, since the order of the lines does not follow
            // the kinds.
            for (int i = 0; i < box->GetCount(); ++i)
                if (static_cast<short>(box->GetItemData(i)) == m_nImplementation)
                    box->SetCurSel(i);
            box->SetFocus();
        }
        break;
    case IDC_USING:
        if (CComboBox* box = Combo(*this, IDC_OBJECT_TYPES)) {
            // The type must be selected before FillOccurrences runs, because that method reads the
            // box's current line. The occurrence can be looked up only after its list is filled.
            box->SetCurSel(-1);
            for (int i = 0; i < box->GetCount(); ++i)
                if (box->GetItemData(i) == m_wObjectType)
                    box->SetCurSel(i);
        }
        FillOccurrences();
        if (CComboBox* box = Combo(*this, IDC_OCCURRENCES))
            box->SetCurSel(box->FindStringExact(-1, m_strObjectName));
        break;
    default: break;
    }
}

void CDialogSelectionRegles::OnFilter(UINT id) { ShowFilter(id); }

// Lists the names of the document's objects of the type selected in IDC_OBJECT_TYPES. Only names
// are kept, so the calling dialog finds the object again by type and name.
void CDialogSelectionRegles::FillOccurrences()
{
    CComboBox* types = Combo(*this, IDC_OBJECT_TYPES);
    CComboBox* occurrences = Combo(*this, IDC_OCCURRENCES);
    if (!types || !occurrences)
        return;
    // Emptied before the tests below, so that names of the former type do not remain when no type
    // is selected.
    occurrences->ResetContent();
    const int line = types->GetCurSel();
    if (line < 0 || !m_pDocument)
        return;
    CObList objects;
    m_pDocument->CollectObjectsOfType(static_cast<WORD>(types->GetItemData(line)), &objects);
    for (POSITION position = objects.GetHeadPosition(); position;)
        if (auto* object = dynamic_cast<CMessageObject*>(objects.GetNext(position)))
            occurrences->AddString(object->GetName());
}

void CDialogSelectionRegles::OnObjectType() { FillOccurrences(); }

// Moves the choices from the controls to the members, where the calling dialog reads them after
// DoModal. Texts are emptied first so that a box without a selection does not leave the former
// value behind.
void CDialogSelectionRegles::OnOK()
{
    // No selection is -1 and becomes type 0, so m_nType is a valid row whichever filter was
    // chosen.
    if (CComboBox* box = Combo(*this, IDC_TYPES))
        m_nType = static_cast<short>(std::max(0, box->GetCurSel()));
    m_strFamily.Empty();
    if (CComboBox* box = Combo(*this, IDC_FAMILIES); box && box->GetCurSel() >= 0)
        box->GetLBText(box->GetCurSel(), m_strFamily);
    m_strObjectName.Empty();
    if (CComboBox* box = Combo(*this, IDC_OCCURRENCES); box && box->GetCurSel() >= 0)
        box->GetLBText(box->GetCurSel(), m_strObjectName);
    // Unlike the other values, the object type stays as it was when nothing is selected, so the
    // next opening can start on it.
    if (CComboBox* box = Combo(*this, IDC_OBJECT_TYPES); box && box->GetCurSel() >= 0)
        m_wObjectType = static_cast<WORD>(box->GetItemData(box->GetCurSel()));
    m_nImplementation = -1;
    if (CComboBox* box = Combo(*this, IDC_IMPLEMENTATIONS); box && box->GetCurSel() >= 0)
        m_nImplementation = static_cast<short>(box->GetItemData(box->GetCurSel()));
    CDialog::OnOK();
}

// --- Rules ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogRegles, CDialog)
    ON_LBN_SELCHANGE(IDC_LIST, OnSelChange)
    ON_LBN_DBLCLK(IDC_LIST, OnComposition)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_SORT, OnSort)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SORT_NAME, IDC_SORT_TYPE, OnSortKey)
    ON_CBN_SELCHANGE(IDC_IMPLEMENTATION, OnImplementationChange)
    ON_BN_CLICKED(IDC_SELECTIONS, OnSelections)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_TEXT, OnText)
    ON_BN_CLICKED(IDC_FILE, OnFile)
    ON_BN_CLICKED(IDC_ADMINISTRATION, OnAdministration)
    ON_BN_CLICKED(IDC_COMPOSITION, OnComposition)
    ON_BN_CLICKED(IDC_ATTACH, OnAttach)
    ON_BN_CLICKED(IDC_DETACH, OnDetach)
    ON_BN_CLICKED(IDC_IMPORT, OnImport)
    ON_COMMAND(kSelectionNotice, OnSelectionNotice)
END_MESSAGE_MAP()

CDialogRegles::CDialogRegles(CMessageView* view, CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent ? parent : view), m_pView(view),
      m_pDocument(document ? document : view ? view->GetDocument() : nullptr),
      m_wModelKind(m_pDocument ? m_pDocument->GetModelKind() : CMessageDoc::kConceptual)
{
    // If one of the picture sets cannot be loaded, the constructor throws and no dialog comes into
    // being. The same picture serves for the normal and the focused button.
    if (!m_annotationButton.LoadBitmaps("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS") ||
        !m_fileButton.LoadBitmaps("WWU", "WWD", "WWU", "WWDIS") ||
        !m_textButton.LoadBitmaps("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS"))
        AfxThrowResourceException();
}

// Opens the dialog for a request, on the view's document. With an object, the list starts on the
// rules that use it, and m_wObjectType takes its type so that OnInitDialog does not put in the
// default.
CDialogRegles::CDialogRegles(CMessageView* view, const CRuleDialogHost::RulesRequest& request) : CDialogRegles(view)
{
    if (request.object) {
        m_nFilter = CRuleListBox::kUsing;
        m_pFilterObject = request.object;
        m_wObjectType = request.object->GetTypeCode();
    }
    m_bTriggers = request.triggers;
    m_bCheckConstraints = request.checkConstraints;
    // Null when the request names no rule, or an object that is not a CRegle; OnInitDialog then
    // selects nothing.
    m_pSelectRule = dynamic_cast<CRegle*>(request.selected);
}

// Only these three fields pass through members. The handlers read and write the controls directly,
// so the members do not follow the fields while the dialog is in use.
void CDialogRegles::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_NAME, m_strName);
    DDX_Text(dx, IDC_ALIAS, m_strAlias);
    DDX_Text(dx, IDC_LABEL, m_strLabel);
}

// The order matters: the list is subclassed before it is used, its filter is set before LoadRules,
// and OnClear runs before a rule is selected again, since it drops the selection.
BOOL CDialogRegles::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_bSelectionMode)
        CenterOnScreen(this);
    m_list.SubclassDlgItem(IDC_LIST, this);
    // Lines tall enough for the annotation mark and for underscores in names.
    m_list.SetItemHeight(0, kLineHeight);
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_textButton, IDC_TEXT},
                              std::pair{&m_fileButton, IDC_FILE}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    // Row i stands for implementation kind i: UpdateControls selects by the kind, and OnOK and
    // OnModify store the row as the kind.
    if (CComboBox* box = Combo(*this, IDC_IMPLEMENTATION))
        for (int i = 0; i < kImplementationCount; ++i)
            box->AddString(AfxLoadString(kIdsFirstImplementation + i));
    if (CComboBox* box = Combo(*this, IDC_RULE_TYPE))
        for (int i = 0; i < kRuleTypeCount; ++i)
            box->AddString(AfxLoadString(CRegle::kIdsFirstRuleType + i));
    // Zero means that no object came with the request, so the type follows the model kind.
    if (m_wObjectType == 0)
        m_wObjectType = DefaultObjectType(m_wModelKind);
    // Control 8751 heads the alias column, the second one below. In a logical model it takes the
    // conceptual name heading, which matches ImportRule, where name and alias change places
    // between the two kinds of model.
    if (m_wModelKind == CMessageDoc::kLogical)
        SetDlgItemText(8751, GetDLLText(kTextLogicalNameHeader));

    // The columns start where their headings do.
    int* columns[] = {&m_list.m_nNameX, &m_list.m_nAliasX, &m_list.m_nFamilyX, &m_list.m_nTypeX,
                      &m_list.m_nLinkX, &m_list.m_nTextX,  &m_list.m_nFileX};
    // Heading 8750 + i places column i: with i = 2, the offset of control 8752 goes to m_nFamilyX.
    // A heading missing from the dialog leaves its column where it was.
    for (UINT i = 0; i < 7; ++i)
        if (GetDlgItem(static_cast<int>(8750 + i)))
            *columns[i] = HeadingOffset(*this, m_list, 8750 + i);

    m_list.m_pDocument = m_pDocument;
    m_list.m_nFilter = m_nFilter;
    m_list.m_nFilterType = m_nFilterType;
    m_list.m_strFilterFamily = m_strFilterFamily;
    m_list.m_nFilterImplementation = m_nFilterImplementation;
    // The linked object is set for the "using" filter alone. UpdateControls, OnAttach and OnDetach
    // take its presence as the sign that attaching and detaching make sense.
    m_list.m_pLinkedObject = m_nFilter == CRuleListBox::kUsing ? m_pFilterObject : nullptr;
    m_list.m_wLinkedType = m_pFilterObject ? m_pFilterObject->GetTypeCode() : m_wObjectType;
    m_list.m_bTriggers = m_bTriggers;
    m_list.m_bCheckConstraints = m_bCheckConstraints;
    // Comes after the filter settings above and before FillFamilies, which walks the rules held by
    // the list.
    m_list.LoadRules();
    FillFamilies();

    ApplyNamingLimits(m_pDocument, dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME)),
                      dynamic_cast<CEdit*>(GetDlgItem(IDC_ALIAS)));
    LimitEdit(*this, IDC_LABEL, kLabelLength);
    if (CComboBox* box = Combo(*this, IDC_FAMILY))
        box->LimitText(kFamilyLength);
    // In a processing model OnComposition opens the description dialog instead of the definition
    // sheet, so the button is renamed to match.
    if (m_wModelKind == CMessageDoc::kProcessing)
        SetDlgItemText(IDC_COMPOSITION, AfxLoadString(kIdsDescriptionPrefix) + "...");

    UpdateCaption();
    // The sort keys stay disabled until the sort box is checked; OnSort then enables them.
    CheckRadioButton(IDC_SORT_NAME, IDC_SORT_TYPE, IDC_SORT_NAME);
    for (UINT id = IDC_SORT_NAME; id <= IDC_SORT_TYPE; ++id)
        Enable(*this, id, FALSE);
    // New figures start beside the figure of the linked object. If its rectangle ends at x = 200
    // and begins at y = 100, the first one goes to (205, 105).
    if (m_pView && m_pFilterObject)
        if (CVuePartielle* subModel = m_pView->GetActiveSubModel())
            if (CFigure* figure = subModel->FindFigureOf(m_pFilterObject, nullptr, nullptr))
                m_placement = CPoint(figure->GetRect().right + 5, figure->GetRect().top + 5);
    OnClear();

    // A rule whose description went to the text editor comes back selected, its sheet reopened.
    for (int i = 0; i < m_list.GetCount(); ++i) {
        // The item data is an untyped pointer, and dynamic_cast cannot start from one, so it goes
        // through CRegle first.
        auto* rule = dynamic_cast<CRegleGestion*>(static_cast<CRegle*>(m_list.GetItemDataPtr(i)));
        // OnComposition left the rule's line in this field before the dialog closed for the
        // editor; -1 means that nothing is to be reopened. The line must be selected before
        // OnComposition, which works on the first selected rule. SetModified makes this second
        // dialog, too, end with IDOK.
        if (rule && rule->m_lRulesDialogEntry >= 0) {
            m_list.SetSel(i, TRUE);
            OnSelChange();
            SetModified();
            OnComposition();
            break;
        }
    }
    if (m_bSelectionMode) {
        SetWindowText(GetDLLText(kTextSelectionCaption) + (m_pDocument ? m_pDocument->GetTitle() : CString()));
        if (CWnd* import = GetDlgItem(IDC_IMPORT))
            import->ShowWindow(SW_HIDE);
        // Told once the dialog shows, not while it is being built.
        PostMessage(WM_COMMAND, kSelectionNotice, 0);
    }
    // The line is found by comparing pointers, so a rule that the filter keeps out of the list is
    // simply not selected.
    if (m_pSelectRule) {
        for (int i = 0; i < m_list.GetCount(); ++i)
            if (m_list.GetItemDataPtr(i) == m_pSelectRule)
                m_list.SetSel(i, TRUE);
        OnSelChange();
    }
    UpdateControls();
    // FALSE keeps the focus where OnClear put it, on the name field. TRUE would let the dialog
    // manager move it to the first control.
    return FALSE;
}

void CDialogRegles::OnSelectionNotice()
{
    MessageBoxWithCaption(GetDLLText(kTextSelectionHint), GetDLLText(kTextSelectionHintCaption),
                          MB_OK | MB_ICONINFORMATION);
}

// Called by each handler that changes something. The first call marks the document and turns the
// Cancel button into a Close button, since the changes are already in the model and leaving does
// not take them back. Later calls return at once.
void CDialogRegles::SetModified()
{
    if (m_bModified)
        return;
    m_bModified = TRUE;
    if (!m_bSelectionMode)
        SetDlgItemText(IDCANCEL, AfxLoadString(kIdsClose));
    if (m_pDocument)
        m_pDocument->MarkModified(TRUE);
}

// In selection mode the title set in OnInitDialog names the source model and must stay, so the
// filter's caption is not shown.
void CDialogRegles::UpdateCaption()
{
    if (m_bSelectionMode)
        return;
    CString caption;
    m_list.GetCaption(caption);
    SetWindowText(caption);
}

void CDialogRegles::AddFamily(const CString& family)
{
    CComboBox* box = Combo(*this, IDC_FAMILY);
    if (box && !family.IsEmpty() && FindExactCase(*box, family) < 0)
        box->AddString(family);
}

void CDialogRegles::FillFamilies()
{
    if (CComboBox* box = Combo(*this, IDC_FAMILY)) {
        // Resetting a combo box also empties its edit part, so what the user typed is kept aside
        // and put back.
        const CString typed = GetDlgItemText(IDC_FAMILY);
        box->ResetContent();
        box->SetWindowText(typed);
    }
    for (POSITION position = m_list.m_rules.GetHeadPosition(); position;)
        AddFamily(static_cast<CRegle*>(m_list.m_rules.GetNext(position))->GetFamily());
}

// Returns the selected rules in list order, as a copy, so callers can go on using it after the
// list is refilled or the selection dropped. Testing for more than 0 also leaves out the error
// value -1.
std::vector<CRegle*> CDialogRegles::Selected() const
{
    std::vector<CRegle*> rules;
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetSel(i) > 0)
            rules.push_back(static_cast<CRegle*>(m_list.GetItemDataPtr(i)));
    return rules;
}

CRegle* CDialogRegles::FirstSelected() const
{
    const std::vector<CRegle*> rules = Selected();
    return rules.empty() ? nullptr : rules.front();
}

// Looks in the active sub-model only. A figure in another sub-model does not count, and without a
// view or an active sub-model the answer is FALSE.
BOOL CDialogRegles::HasFigure(CRegle* rule) const
{
    CVuePartielle* subModel = m_pView ? m_pView->GetActiveSubModel() : nullptr;
    return subModel && subModel->FindFigureOf(rule, nullptr, nullptr) != nullptr;
}

// Brings the figure in the active sub-model to the state asked for. Asking for the state it
// already has does nothing, so callers pass the check box value without testing first.
void CDialogRegles::ShowFigure(CRegle* rule, BOOL shown)
{
    CVuePartielle* subModel = m_pView ? m_pView->GetActiveSubModel() : nullptr;
    if (!subModel || !rule->CanBeShownInView())
        return;
    CFigure* figure = subModel->FindFigureOf(rule, nullptr, nullptr);
    if (!shown) {
        // Only the figure is passed to DeleteObject; the rule itself is not.
        if (figure && m_pDocument)
            m_pDocument->DeleteObject(figure, 0);
        return;
    }
    if (figure)
        return;
    figure = subModel->AddFigure(rule, FALSE);
    if (!figure)
        return;
    CRect rect = figure->GetRect();
    // The offset is the distance from the present corner to the wanted one. A figure made at (10,
    // 20) with m_placement at (205, 105) moves by (195, 85) and keeps its size.
    rect.OffsetRect(m_placement.x - rect.left, m_placement.y - rect.top);
    figure->MoveTo(rect, m_pView);
    // The next figure is shifted by 5 both ways, so several figures made in a row do not cover
    // each other completely.
    m_placement.Offset(5, 5);
}

// Sets fields and buttons from the selection. No rule selected means creating, one means editing
// it, and several mean editing what they share. With a selection the fields are overwritten;
// without one the typed text stays, except for a family or type fixed by the filter.
void CDialogRegles::UpdateControls()
{
    const BOOL familyFixed = m_list.m_nFilter == CRuleListBox::kOfFamily;
    const BOOL typeFixed = m_list.m_nFilter == CRuleListBox::kOfType;
    CComboBox* family = Combo(*this, IDC_FAMILY);
    CComboBox* type = Combo(*this, IDC_RULE_TYPE);
    CComboBox* implementation = Combo(*this, IDC_IMPLEMENTATION);
    CButton* shown = Button(*this, IDC_SHOWN);
    const std::vector<CRegle*> rules = Selected();
    const BOOL none = rules.empty();
    const BOOL one = rules.size() == 1;

    for (UINT id : {IDC_NAME, IDC_ALIAS, IDC_LABEL})
        Enable(*this, id, none || one);
    for (UINT id : {IDC_ANNOTATION, IDC_TEXT, IDC_FILE, IDC_COMPOSITION, IDC_ADMINISTRATION})
        Enable(*this, id, one);
    // Enter creates a rule when nothing is selected and modifies when something is, so the default
    // button changes along with the enabled ones.
    Enable(*this, IDOK, none);
    Enable(*this, IDC_MODIFY, !none);
    Enable(*this, IDC_DELETE, !none);
    SetDefID(none ? IDOK : IDC_MODIFY);
    // Several rules may differ in having a figure, which needs the third state of the check box.
    // One rule needs only two.
    if (shown)
        shown->SetButtonStyle(rules.size() > 1 ? BS_AUTO3STATE : BS_AUTOCHECKBOX, FALSE);
    Enable(*this, IDC_SHOWN, TRUE);
    Enable(*this, IDC_RULE_TYPE, !typeFixed);
    Enable(*this, IDC_IMPLEMENTATION, TRUE);
    Enable(*this, IDC_FAMILY, !familyFixed);

    if (one) {
        CRegle* rule = rules.front();
        SetDlgItemText(IDC_NAME, rule->GetName());
        SetDlgItemText(IDC_ALIAS, rule->GetAlias());
        SetDlgItemText(IDC_LABEL, rule->GetLibelle());
        if (family)
            family->SetWindowText(rule->GetFamily());
        if (type)
            type->SetCurSel(rule->GetRuleType());
        if (shown)
            shown->SetCheck(HasFigure(rule) ? BST_CHECKED : BST_UNCHECKED);
        const short kind = rule->GetImplementationKind();
        // A kind beyond the rows of the box leaves the box as it is.
        if (implementation && kind < kImplementationCount)
            implementation->SetCurSel(kind);
        // These two lines narrow the general enabling above for this one rule, so they must come
        // after it.
        Enable(*this, IDC_SHOWN, rule->CanBeShownInView());
        Enable(*this, IDC_RULE_TYPE, !typeFixed && rule->HasRuleType());
    } else if (!none) {
        for (UINT id : {IDC_NAME, IDC_ALIAS, IDC_LABEL})
            SetDlgItemText(id, CString());
        // With three rules of which two have a figure, the box becomes indeterminate, and OnModify
        // then leaves the figures alone. Only 0 or 3 figures would give a definite state.
        int withFigure = 0;
        BOOL sameType = TRUE;
        BOOL sameKind = TRUE;
        BOOL sameFamily = TRUE;
        for (CRegle* rule : rules) {
            withFigure += HasFigure(rule) ? 1 : 0;
            sameType = sameType && rule->GetRuleType() == rules.front()->GetRuleType();
            sameKind = sameKind && rule->GetImplementationKind() == rules.front()->GetImplementationKind();
            sameFamily = sameFamily && rule->GetFamily() == rules.front()->GetFamily();
        }
        if (shown)
            shown->SetCheck(withFigure == 0                                     ? BST_UNCHECKED
                            : withFigure == static_cast<int>(rules.size()) ? BST_CHECKED
                                                                           : BST_INDETERMINATE);
        // Differing types leave the box without a selection, and OnModify takes -1 to mean that
        // the types are not to be changed. The implementation box below works the same way.
        if (type)
            type->SetCurSel(sameType ? rules.front()->GetRuleType() : -1);
        if (implementation)
            implementation->SetCurSel(sameKind ? rules.front()->GetImplementationKind() : -1);
        if (family)
            family->SetWindowText(sameFamily ? rules.front()->GetFamily() : CString(kMultipleFamilies));
    }
    // A value fixed by the filter is written last, over what the selection gave. It is there for
    // creation too, so a new rule gets the family or type that the list is showing.
    if (familyFixed && family)
        family->SetWindowText(m_list.m_strFilterFamily);
    if (typeFixed && type)
        type->SetCurSel(m_list.m_nFilterType);
    // Both texts lead to the same exit: in selection mode Close hands over whatever is selected,
    // and the label only tells the user whether that is something.
    if (m_bSelectionMode)
        SetDlgItemText(IDCANCEL, none ? AfxLoadString(kIdsClose) : GetDLLText(kTextSelectionClose));
    Enable(*this, IDC_ATTACH, m_list.m_pLinkedObject && !m_list.m_hiddenRules.IsEmpty());
    // One detachable rule is enough to enable the button, because OnDetach passes over those that
    // must be kept.
    BOOL detachable = FALSE;
    for (CRegle* rule : rules)
        detachable = detachable || !KeptOnDetach(rule);
    Enable(*this, IDC_DETACH, m_list.m_pLinkedObject && detachable);
}

void CDialogRegles::OnSelChange() { UpdateControls(); }

// Returns the dialog to creating a rule: nothing selected, empty fields, default choices and the
// focus on the name. The value -1 addresses all lines of the list at once. UpdateControls comes
// after the fields are emptied, so that it can put back a family or type fixed by the filter.
void CDialogRegles::OnClear()
{
    m_list.SetSel(-1, FALSE);
    for (UINT id : {IDC_NAME, IDC_ALIAS, IDC_LABEL, IDC_FAMILY})
        SetDlgItemText(id, CString());
    if (CComboBox* type = Combo(*this, IDC_RULE_TYPE))
        type->SetCurSel(0);
    CheckDlgButton(IDC_SHOWN, BST_UNCHECKED);
    if (CComboBox* implementation = Combo(*this, IDC_IMPLEMENTATION))
        implementation->SetCurSel(CRegleGestion::kFreeRule);
    UpdateControls();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SetFocus();
}

// Reads the name, trimmed, and the alias, and has the document check both. If a check refuses, the
// text as the check left it goes back into the field and FALSE tells the caller to stop before
// changing a rule. Without a document there is nothing to check against and the answer is TRUE.
BOOL CDialogRegles::ReadNames(CString& name, CString& alias)
{
    name = GetDlgItemText(IDC_NAME);
    name.TrimLeft();
    name.TrimRight();
    alias = GetDlgItemText(IDC_ALIAS);
    if (!m_pDocument)
        return TRUE;
    const short kind = static_cast<short>(m_wModelKind);
    if (!m_pDocument->CheckObjectName(kind, this, &name, TRUE)) {
        SetDlgItemText(IDC_NAME, name);
        return FALSE;
    }
    if (!m_pDocument->CheckObjectAlias(kind, this, &alias, TRUE)) {
        SetDlgItemText(IDC_ALIAS, alias);
        return FALSE;
    }
    return TRUE;
}

// Puts a newly added rule in its sorted place. Refilling would scroll the list, so the top line is
// kept and set again. Without sorting the list is left alone.
void CDialogRegles::Resort()
{
    if (IsDlgButtonChecked(IDC_SORT) != BST_CHECKED)
        return;
    const int top = m_list.GetTopIndex();
    m_list.Fill();
    m_list.SetTopIndex(top);
}

// The common way out of the dialog. The reopen marks are cleared on the listed rules, so that the
// next opening does not bring back a sheet; OnComposition sets them again afterwards when the text
// editor is to return here.
void CDialogRegles::Close(INT_PTR result)
{
    for (POSITION position = m_list.m_rules.GetHeadPosition(); position;)
        if (auto* rule = dynamic_cast<CRegleGestion*>(static_cast<CRegle*>(m_list.m_rules.GetNext(position))))
            rule->ResetReopenState();
    // The selection is copied to m_chosen while the list window still exists, as ImportRules reads
    // it after DoModal. The result is IDOK even when leaving by Cancel, and an empty list then
    // means that nothing was picked.
    if (m_bSelectionMode) {
        m_chosen.RemoveAll();
        for (CRegle* rule : Selected())
            m_chosen.AddTail(rule);
        result = IDOK;
    }
    EndDialog(static_cast<int>(result));
}

// Closes the dialog when the name is blank; otherwise creates a rule from the fields and stays
// open for the next one.
void CDialogRegles::OnOK()
{
    CString name = GetDlgItemText(IDC_NAME);
    name.TrimLeft();
    name.TrimRight();
    if (name.IsEmpty()) {
        Close(IDOK);
        return;
    }
    CString alias;
    if (!ReadNames(name, alias) || !m_pDocument)
        return;
    if (m_pDocument->FindObject(CRegleGestion::kTypeCode, name)) {
        AfxMessageBox(AfxLoadString(kIdsRuleExists), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Another model of the workspace may hold a rule of that name: its copy
    // comes in, with its own definition, instead of a new one.
    CRegleGestion* rule = nullptr;
    CString sourcePath;
    if (GetDictionaryHost().AskImportExistingObject(CRegleGestion::kTypeCode, name, sourcePath)) {
        int loaded = 0;
        CMessageDoc* source = CMessageDoc::GetOrLoadModel(sourcePath, &loaded, FALSE);
        if (CMessageObject* existing = source ? source->FindObject(CRegleGestion::kTypeCode, name) : nullptr)
            rule = dynamic_cast<CRegleGestion*>(existing->Duplicate(m_pDocument, CString()));
        // A nonzero loaded means the model was loaded by this call and has to be released here,
        // after the rule has been duplicated from it. A model that was already open is left as it
        // is.
        if (source && loaded) {
            source->ClearModel(FALSE);
            delete source;
        }
    }
    // For a rule copied from another model, only the check box for the figure counts; the other
    // fields are not applied, so its own definition remains. If no copy was made, a new rule is
    // built from the fields.
    if (rule) {
        if (IsDlgButtonChecked(IDC_SHOWN) == BST_CHECKED)
            ShowFigure(rule, TRUE);
    } else {
        rule = new CRegleGestion;
        rule->SetName(name);
        rule->SetAlias(alias);
        m_pDocument->AddObject(rule);
        if (IsDlgButtonChecked(IDC_SHOWN) == BST_CHECKED)
            ShowFigure(rule, TRUE);
        rule->SetLibelle(GetDlgItemText(IDC_LABEL));
        rule->SetFamily(GetDlgItemText(IDC_FAMILY));
        if (CComboBox* type = Combo(*this, IDC_RULE_TYPE); type && type->GetCurSel() >= 0)
            rule->SetRuleType(static_cast<short>(type->GetCurSel()));
        if (CComboBox* kind = Combo(*this, IDC_IMPLEMENTATION); kind && kind->GetCurSel() >= 0)
            rule->SetImplementationKind(static_cast<short>(kind->GetCurSel()));
    }
    SetModified();
    m_created.AddTail(rule);
    // The rule is tied to the linked object before it enters the list, because a later refill
    // drops lines that do not pass the filter.
    if (m_list.m_nFilter == CRuleListBox::kUsing)
        Attach(rule);
    m_list.AddRule(rule);
    AddFamily(rule->GetFamily());
    Resort();
    OnClear();
}

// Applies the fields to the selected rules. With one rule selected, everything including name and
// alias is written; with several, only the properties they can share, and of these the ones not
// left undecided.
void CDialogRegles::OnModify()
{
    const std::vector<CRegle*> rules = Selected();
    if (rules.empty())
        return;
    CComboBox* type = Combo(*this, IDC_RULE_TYPE);
    CComboBox* implementation = Combo(*this, IDC_IMPLEMENTATION);
    const int typeIndex = type ? type->GetCurSel() : -1;
    const int kind = implementation ? implementation->GetCurSel() : -1;
    const CString family = GetDlgItemText(IDC_FAMILY);
    const UINT shown = IsDlgButtonChecked(IDC_SHOWN);
    if (rules.size() == 1) {
        CRegle* rule = rules.front();
        CString name, alias;
        if (!ReadNames(name, alias))
            return;
        // Finding the rule itself is fine, as its name may be unchanged; only another rule of that
        // name stops the change, before anything has been written.
        if (CMessageObject* other = m_pDocument ? m_pDocument->FindObject(CRegleGestion::kTypeCode, name) : nullptr;
            other && other != rule) {
            AfxMessageBox(AfxLoadString(kIdsRuleExists), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        SetModified();
        // The former name is kept because RenameObject is told of it after the rule already bears
        // the new one.
        const CString former = rule->GetName();
        rule->SetName(name);
        if (m_pDocument)
            m_pDocument->RenameObject(rule, former);
        rule->SetAlias(alias);
        rule->SetLibelle(GetDlgItemText(IDC_LABEL));
        rule->SetFamily(family);
        // The implementation is set on CRegleGestion objects only; other kinds of rule in the list
        // keep theirs.
        if (auto* managed = dynamic_cast<CRegleGestion*>(rule); managed && kind >= 0)
            managed->SetImplementationKind(static_cast<short>(kind));
        ShowFigure(rule, shown == BST_CHECKED);
        // A rule that is given a figure here but does not pass the filter is attached to the
        // linked object before the list is refilled below.
        if (shown == BST_CHECKED && m_list.m_pLinkedObject && !m_list.PassesFilter(rule))
            Attach(rule);
        if (typeIndex >= 0 && rule->HasRuleType())
            rule->SetRuleType(static_cast<short>(typeIndex));
        AddFamily(family);
    } else {
        SetModified();
        // Goes from the last line to the first. With three new figures, the third rule's stands at
        // m_placement and the first rule's 10 units further right and down.
        for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
            CRegle* rule = *it;
            if (shown != BST_INDETERMINATE)
                ShowFigure(rule, shown == BST_CHECKED);
            if (typeIndex >= 0 && rule->HasRuleType())
                rule->SetRuleType(static_cast<short>(typeIndex));
            if (auto* managed = dynamic_cast<CRegleGestion*>(rule); managed && kind >= 0)
                managed->SetImplementationKind(static_cast<short>(kind));
            // An emptied field is a choice as well: it removes the family from all the selected
            // rules. Only the marker text leaves them as they are.
            if (family != kMultipleFamilies)
                rule->SetFamily(family);
        }
        AddFamily(family);
    }
    // Lines that no longer pass the filter leave the list.
    const int top = m_list.GetTopIndex();
    m_list.Fill();
    m_list.SetTopIndex(top);
    OnClear();
}

// The line count before and after shows whether anything was really deleted; only then does the
// model count as modified.
void CDialogRegles::OnDelete()
{
    const int before = m_list.GetCount();
    if (before == 0 || Selected().empty())
        return;
    m_list.DeleteSelected(&m_created);
    if (m_list.GetCount() != before)
        SetModified();
    OnClear();
}

void CDialogRegles::OnSort()
{
    const BOOL sorted = IsDlgButtonChecked(IDC_SORT) == BST_CHECKED;
    for (UINT id = IDC_SORT_NAME; id <= IDC_SORT_TYPE; ++id)
        Enable(*this, id, sorted);
    if (sorted) {
        // The name is the key when no button of the group is checked.
        UINT key = IDC_SORT_NAME;
        for (UINT id = IDC_SORT_NAME; id <= IDC_SORT_TYPE; ++id)
            if (IsDlgButtonChecked(id) == BST_CHECKED)
                key = id;
        OnSortKey(key);
        return;
    }
    // Model order again.
    m_list.m_nSortKey = -1;
    m_list.LoadRules();
    UpdateControls();
}

// The key is the button's distance from the first one: IDC_SORT_NAME gives 0, the next id gives 1.
// The ids must therefore stay consecutive.
void CDialogRegles::OnSortKey(UINT id)
{
    m_list.m_nSortKey = static_cast<int>(id - IDC_SORT_NAME);
    m_list.Fill();
    UpdateControls();
}

// Runs only when the user changes the box, since SetCurSel sends no notification. Filling the
// fields from a rule in UpdateControls thus does not force its type to row 4.
void CDialogRegles::OnImplementationChange()
{
    CComboBox* implementation = Combo(*this, IDC_IMPLEMENTATION);
    const int kind = implementation ? implementation->GetCurSel() : -1;
    if (kind == CRegleGestion::kUserTrigger || kind == CRegleGestion::kCheck)
        if (CComboBox* type = Combo(*this, IDC_RULE_TYPE))
            type->SetCurSel(4);
}

// Passes the present filter to the selection dialog and takes the new one back only on IDOK; on
// Cancel the list stays untouched.
void CDialogRegles::OnSelections()
{
    CDialogSelectionRegles selection(m_pDocument, m_wModelKind, &m_list, this);
    selection.m_nFilter = m_list.m_nFilter;
    selection.m_nType = m_list.m_nFilterType;
    selection.m_strFamily = m_list.m_strFilterFamily;
    selection.m_nImplementation = m_list.m_nFilterImplementation;
    selection.m_wObjectType = m_list.m_wLinkedType ? m_list.m_wLinkedType : DefaultObjectType(m_wModelKind);
    // When no object is linked, the last name chosen is offered, so a name that was not found can
    // be seen and corrected.
    selection.m_strObjectName = m_list.m_pLinkedObject ? m_list.m_pLinkedObject->GetName() : m_strObjectName;
    if (selection.DoModal() != IDOK)
        return;
    m_list.m_nFilter = selection.m_nFilter;
    m_list.m_nFilterType = selection.m_nType;
    m_list.m_strFilterFamily = selection.m_strFamily;
    m_list.m_nFilterImplementation = selection.m_nImplementation;
    m_list.m_wLinkedType = selection.m_wObjectType;
    m_strObjectName = selection.m_strObjectName;
    // The dialog returns a type and a name, which are looked up here. The link is null for the
    // other filters and when no object has that name.
    m_list.m_pLinkedObject = selection.m_nFilter == CRuleListBox::kUsing && m_pDocument
                                 ? m_pDocument->FindObject(selection.m_wObjectType, selection.m_strObjectName)
                                 : nullptr;
    // These two restrictions came with the opening request; a filter the user picks replaces them.
    m_list.m_bTriggers = FALSE;
    m_list.m_bCheckConstraints = FALSE;
    m_list.Fill();
    UpdateCaption();
    UpdateControls();
}

// Edits the annotation or the text of the first selected rule. Only a change to the text marks the
// rule itself as modified; an annotation marks just the dialog and the document. The list is
// redrawn because its lines show marks for these.
void CDialogRegles::EditLongText(BOOL annotation)
{
    CRegle* rule = FirstSelected();
    if (!rule)
        return;
    if (!CDialogAnnotation::EditObjectText(this, *rule, annotation))
        return;
    SetModified();
    if (!annotation)
        rule->SetModified(TRUE);
    m_list.Invalidate();
}

void CDialogRegles::OnAnnotation() { EditLongText(TRUE); }

void CDialogRegles::OnText() { EditLongText(FALSE); }

void CDialogRegles::OnFile()
{
    if (CRegle* rule = FirstSelected()) {
        rule->AssociateFile(this);
        m_list.Invalidate();
    }
}

void CDialogRegles::OnAdministration()
{
    CRegle* rule = FirstSelected();
    if (!rule)
        return;
    CDialogAdministrationObjet administration(rule, this);
    if (administration.DoModal() == IDOK)
        SetModified();
}

// Opens the first selected rule for editing, in one of two ways: the description dialog for rules
// that are not CRegleGestion and for processing models, otherwise the definition sheet. The latter
// can end with this dialog closing so that the text editor can take over.
void CDialogRegles::OnComposition()
{
    CRegle* rule = FirstSelected();
    if (!rule)
        return;
    auto* managed = dynamic_cast<CRegleGestion*>(rule);
    if (!managed || m_wModelKind == CMessageDoc::kProcessing) {
        // Here the conceptual description is the one edited; a text shown
        // through the other radio button goes back where it came from.
        CDialogDescriptionRegle description(rule, this);
        description.ShowDescription(CDialogDescriptionRegle::IDC_CONCEPTUAL);
        if (description.DoModal() != IDOK)
            return;
        if (description.m_nDescription == CDialogDescriptionRegle::IDC_LOGICAL)
            rule->SetLogicalText(description.m_strText, TRUE, nullptr, FALSE);
        else
            rule->SetConceptualText(description.m_strText, TRUE, nullptr, FALSE);
        SetModified();
        m_list.Invalidate();
        return;
    }
    // The rule remembers its line in case its description goes to the text editor.
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetItemDataPtr(i) == rule) {
            managed->m_lRulesDialogEntry = i;
            break;
        }
    // The sheet is given only the CRegleGestion rules of the list; the others are left out by the
    // cast.
    CObList rules;
    for (POSITION position = m_list.m_rules.GetHeadPosition(); position;)
        if (auto* listed = dynamic_cast<CRegleGestion*>(static_cast<CRegle*>(m_list.m_rules.GetNext(position))))
            rules.AddTail(listed);
    CVuePartielle* subModel = m_pView ? m_pView->GetActiveSubModel() : nullptr;
    CFigure* figure = subModel ? subModel->FindFigureOf(managed, nullptr, nullptr) : nullptr;
    BOOL closedForEditor = FALSE;
    if (RunRuleDefinitionSheet(this, m_pView, managed, figure, &rules, 1, &closedForEditor) == IDOK) {
        SetModified();
        if (!m_list.PassesFilter(managed)) {
            // Goes backwards because deleting a line moves the following ones up by one, and a
            // forward loop would skip a line.
            for (int i = m_list.GetCount() - 1; i >= 0; --i)
                if (m_list.GetItemDataPtr(i) == managed)
                    m_list.DeleteString(static_cast<UINT>(i));
        }
        m_list.Invalidate();
    }
    if (closedForEditor) {
        // The text editor reopens this dialog when it closes, which reopens
        // the sheet on the rule's line: that state outlives the closing.
        const LONG entry = managed->m_lRulesDialogEntry;
        const LONG shownText = managed->m_lShownText;
        // Copied along with the two numbers above because Close resets the reopen state of the
        // listed rules. The values can be put back only after that call.
        CDWordArray selected;
        selected.Copy(managed->m_selectedUsedEntries);
        OnClear();
        Close(IDOK);
        managed->m_lRulesDialogEntry = entry;
        managed->m_lShownText = shownText;
        managed->m_selectedUsedEntries.Copy(selected);
        // These two marks are set only on this path; an ordinary closing leaves the reset state.
        managed->m_lReopenSheet = 1;
        managed->m_lReopenRulesDialog = 1;
        return;
    }
    // The sheet ended normally, so the remembered line is withdrawn. Left in place, it would count
    // as a request to reopen the sheet.
    managed->m_lRulesDialogEntry = -1;
    UpdateControls();
}

// Offers the rules in m_hiddenRules and attaches those chosen to the linked object. The list is
// refilled afterwards, so that rules which now pass the filter appear.
void CDialogRegles::OnAttach()
{
    if (!m_list.m_pLinkedObject || m_list.m_hiddenRules.IsEmpty())
        return;
    CDialogCreationEtats choice(CDialogCreationEtats::kByName, this);
    choice.m_entries.AddTail(&m_list.m_hiddenRules);
    if (choice.DoModal() != IDOK || choice.m_result.IsEmpty())
        return;
    SetModified();
    for (POSITION pos = choice.m_result.GetHeadPosition(); pos;)
        if (auto* rule = dynamic_cast<CRegle*>(choice.m_result.GetNext(pos)))
            Attach(rule);
    m_list.Fill();
    UpdateControls();
}

// TRUE means that OnDetach must leave the rule alone, which also covers a list without a linked
// object and rules that are not CRegleGestion.
BOOL CDialogRegles::KeptOnDetach(CRegle* rule) const
{
    CMessageObject* object = m_list.m_pLinkedObject;
    if (!object || !dynamic_cast<CRegleGestion*>(rule))
        return TRUE;
    // A rule that uses one of the object's items stays tied to the object.
    switch (object->GetTypeCode()) {
    case 1:
    // The second argument is the type code of the items: properties (4) for an entity or
    // relationship, attributes (6) for a table. A rule that uses a property of the entity is thus
    // kept, while one attached only to the entity as a whole can go.
    case 2: return rule->IsComposedOf(object, 4);
    case 5: return rule->IsComposedOf(object, 6);
    default: return FALSE;
    }
}

void CDialogRegles::OnDetach()
{
    CMessageObject* object = m_list.m_pLinkedObject;
    const std::vector<CRegle*> rules = Selected();
    if (!object || rules.empty() || !m_pDocument)
        return;
    if (AfxMessageBox(GetDLLText(kTextDetachQuestion), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    SetModified();
    for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
        auto* rule = dynamic_cast<CRegleGestion*>(*it);
        // Tested again for each rule, since the selection may mix rules that can be detached with
        // others that cannot.
        if (!rule || KeptOnDetach(rule))
            continue;
        // The legs to the object's items and those attaching the whole object.
        std::vector<CMessageLink*> legs;
        for (CRuleLinksList* list : {&rule->GetCompositionLegs(), &rule->GetAttachmentLegs()})
            for (int position = list->GetFirstPosition(); position >= 0;)
                if (CMessageLink* leg = list->GetNextLink(position))
                    if (leg->GetFirstEnd() == object || leg->GetSecondEnd() == object)
                        legs.push_back(leg);
        // The legs are gathered first and deleted afterwards, because deleting one while walking
        // the rule's lists would change the list under the loop.
        for (CMessageLink* leg : legs)
            m_pDocument->DeleteObject(leg, 99);
    }
    m_list.Fill();
    OnClear();
}

// Ties a rule to the linked object. Properties, attributes and informations take the leg through
// their own method; for other objects a CPatteRegle is made and connected here. Without a linked
// object, or for a rule that is not a CRegleGestion, nothing happens.
void CDialogRegles::Attach(CRegle* rule)
{
    CMessageObject* object = m_list.m_pLinkedObject;
    auto* ruleObject = dynamic_cast<CRegleGestion*>(rule);
    if (!object || !ruleObject)
        return;
    const WORD type = object->GetTypeCode();
    if (auto* item = dynamic_cast<CDataItem*>(object); item && (type == 4 || type == 6 || type == 12)) {
        // Read and updated (for an information: in and out).
        item->AddRuleLeg(rule, item, 1, 1);
        return;
    }
    auto* leg = new CPatteRegle;
    // A whole object (entity, relationship, table, activity) gets an
    // attachment leg, which the rule lists apart from what it is composed of;
    // the flag must be set before the ends take the leg in.
    const BOOL wholeObject = type == 1 || type == 2 || type == 5 || type == 66;
    leg->SetOwnerLeg(wholeObject);
    CMessageObject* link = leg;
    BOOL reuse = FALSE;
    ConnectLink(link, ruleObject, dynamic_cast<CMethodObject*>(object), reuse);
    // From here on the link that ConnectLink leaves in the variable is used, not leg. If it is not
    // a CMessageLink, there is nothing further to set.
    auto* made = dynamic_cast<CMessageLink*>(link);
    if (!made)
        return;
    // A whole object carries no arrow; a rule used by a rule does.
    made->SetSecondFlag(type == CRegleGestion::kTypeCode ? 1 : 0);
    made->ShowInOtherSubModels(FALSE, nullptr);
}

void CDialogRegles::OnImport() { ImportRules(); }

// Copies rules from another conceptual or logical model. The user chooses the model, then picks
// rules in a second dialog of this class opened on it, and each one goes through ImportRule. A
// model opened for this purpose is closed again on both ways out.
void CDialogRegles::ImportRules()
{
    if (!m_pDocument)
        return;
    constexpr SHORT kConceptualAndLogical = 3;
    constexpr UINT kModelFilter = kIdsConceptualOrLogicalFilter;
    BOOL openedHere = FALSE;
    CMessageDoc* source = CDialogSelectionModele::ChooseAndOpenModel(this, kConceptualAndLogical, kModelFilter,
                                                                     GetDLLText(kTextImportCaption), openedHere);
    if (!source)
        return;
    BOOL hasRules = FALSE;
    // Finding an object of any one of these types is enough; the search only avoids opening an
    // empty selection dialog.
    for (WORD type : {CRegleGestion::kTypeCode, WORD{13}, WORD{14}, WORD{15}}) {
        CObList found;
        source->CollectObjectsOfType(type, &found);
        hasRules = hasRules || !found.IsEmpty();
    }
    if (!hasRules) {
        AfxMessageBox(GetDLLText(kTextNothingToImport), MB_OK | MB_ICONEXCLAMATION);
        if (openedHere)
            source->OnCloseDocument();
        return;
    }
    // Opening the source may have put its window in front: this model's comes back.
    if (CFrameWnd* frame = m_pView ? m_pView->GetParentFrame() : nullptr)
        frame->ActivateFrame(); // restored when minimised
    // The rules to import are picked in the source model's own rules dialog.
    CObList chosen;
    BOOL picked = FALSE;
    {
        // In a block of its own, so that this dialog is destroyed before its model may be closed.
        // The chosen pointers are copied out first, as m_chosen goes with it.
        CDialogRegles selection(GetFirstDiagramView(source), source, this);
        // Must be set before DoModal, as OnInitDialog reads it to set the title, hide the import
        // button and post the notice.
        selection.m_bSelectionMode = TRUE;
        // The selection dialog can still create, change or delete rules of the source model, so
        // its whole run is enclosed in one undo block there.
        source->BeginUndo(static_cast<WORD>(kUndoBlock));
        const INT_PTR answer = selection.DoModal();
        source->EndUndo(static_cast<WORD>(kUndoBlock));
        picked = answer == IDOK;
        if (picked)
            for (POSITION pos = selection.m_chosen.GetHeadPosition(); pos;)
                chosen.AddTail(selection.m_chosen.GetNext(pos));
    }
    if (picked) {
        SetModified();
        for (POSITION pos = chosen.GetHeadPosition(); pos;)
            if (auto* rule = dynamic_cast<CRegle*>(chosen.GetNext(pos)))
                ImportRule(*rule, *source);
    }
    // Only after the copying, since the chosen pointers lead into this model. A model that was
    // already open stays open.
    if (openedHere)
        source->OnCloseDocument();
    m_list.LoadRules();
    FillFamilies();
    UpdateControls();
}

// Copies one rule into this model, either over a rule of the same name and type or as a new
// object, and then rebuilds its legs to objects of the same name here. The legs cannot be copied
// directly, because their ends belong to the source model.
void CDialogRegles::ImportRule(CRegle& source, CMessageDoc& sourceModel)
{
    const WORD from = sourceModel.GetModelKind();
    const WORD to = m_wModelKind;
    const BOOL otherKind = from != to;
    const BOOL crossed = (from == CMessageDoc::kConceptual && to == CMessageDoc::kLogical) ||
                         (from == CMessageDoc::kLogical && to == CMessageDoc::kConceptual);
    CString name = source.GetName();
    CString alias = source.GetAlias();
    // Between conceptual and logical models name and alias change places: name "Calcul total" with
    // alias "CALC_TOT" arrives as "CALC_TOT" with alias "Calcul total". Without an alias the name
    // is kept, as the copy would otherwise have none.
    const BOOL exchanged = crossed && !alias.IsEmpty();
    if (exchanged)
        std::swap(name, alias);
    // Checked before the search below, so that the search uses the very name the copy will bear.
    m_pDocument->CheckObjectName(static_cast<short>(to), this, &name, FALSE);
    if (exchanged)
        m_pDocument->CheckObjectAlias(static_cast<short>(to), this, &alias, FALSE);

    auto* existing = dynamic_cast<CRegle*>(m_pDocument->FindObject(source.GetTypeCode(), name));
    if (existing) {
        // A refusal leaves out this rule only; the caller goes on with the next one.
        CString question;
        question.Format(static_cast<LPCTSTR>(GetDLLText(kTextReplaceRule)), static_cast<LPCTSTR>(name));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // The copy leaves the stored references behind: their ids belong to the source model.
    const LONG withoutReferences = source.GetCloneWithoutReferences();
    // A temporary setting on the source object, put back on each way out from here, so the source
    // model keeps its own value.
    source.SetCloneWithoutReferences(1);
    CRegle* copy = existing;
    if (existing) {
        // Replacing happens inside the existing object. Cloning brings over the source's document
        // and id as well, so the object's own are kept and restored; otherwise it would no longer
        // be known here under its id.
        const LONG id = existing->GetId();
        CMessageDoc* model = existing->GetDocument();
        CVRObject* target = existing;
        existing->PrepareModify();
        source.Clone(&target, 0, 0, FALSE);
        existing->SetDocument(model);
        existing->SetId(id);
    } else {
        // With a null target, Clone makes the object itself. The result is kept only if it is a
        // CRegle.
        CVRObject* made = nullptr;
        source.Clone(&made, 0, 0, FALSE);
        copy = dynamic_cast<CRegle*>(made);
        if (!copy) {
            delete made;
            source.SetCloneWithoutReferences(withoutReferences);
            return;
        }
        // Document and id still come from the source model and are cleared before AddObject takes
        // the copy in.
        copy->SetDocument(nullptr);
        copy->SetId(0);
    }
    source.SetCloneWithoutReferences(withoutReferences);
    // The copy was made while the source's flag was 1 and may have taken it over, so it is cleared
    // here.
    copy->SetCloneWithoutReferences(0);
    copy->SetName(name);
    // A rule without an alias that comes from another kind of model receives its source name as
    // alias, which keeps a trace of that name if the check altered it.
    copy->SetAlias(alias.IsEmpty() && otherKind ? source.GetName() : alias);
    // If the model does not take the copy in, no one else holds it, so it is deleted here. A
    // replaced rule is already in the model and is not added again.
    if (!existing && !m_pDocument->AddObject(copy)) {
        delete copy;
        return;
    }
    auto* managed = dynamic_cast<CRegleGestion*>(copy);
    if (managed && m_list.m_nFilter == CRuleListBox::kUsing)
        Attach(copy);
    // The legs to owned items, and a constraint's legs, go to the namesakes of this model.
    if (auto* sourceRule = dynamic_cast<CRegleGestion*>(&source); sourceRule && managed) {
        CRuleLinksList& legs = sourceRule->GetCompositionLegs();
        for (int position = legs.GetFirstPosition(); position >= 0;) {
            auto* leg = dynamic_cast<CPatteRegle*>(legs.GetNextLink(position));
            CMessageObject* end = leg ? leg->GetSecondEnd() : nullptr;
            // Only legs to owned items are rebuilt here. Legs to other objects, and those with no
            // second end, are passed over.
            if (!end || !end->IsOwnedItem())
                continue;
            // The namesake must agree in type code as well as name. Without one the leg is
            // dropped; with one, the new leg takes the read and update flags of the source leg.
            if (auto* item = dynamic_cast<CDataItem*>(m_pDocument->FindObject(end->GetTypeCode(), end->GetName())))
                item->AddRuleLeg(managed, item, leg->IsRead() ? 1 : 0, leg->IsUpdated() ? 1 : 0);
        }
    } else if (auto* constraint = dynamic_cast<CContrainte*>(&source)) {
        auto* target = dynamic_cast<CContrainte*>(copy);
        // The test on target ends the loop before its first turn when the copy is not a
        // CContrainte.
        for (int position = constraint->GetFirstLegPos(); target && position >= 0;) {
            CPatteContrainte* leg = constraint->GetNextLeg(position);
            CMessageObject* end = leg ? leg->GetSecondEnd() : nullptr;
            auto* namesake =
                end ? dynamic_cast<CMethodObject*>(m_pDocument->FindObject(end->GetTypeCode(), end->GetName())) : nullptr;
            // A leg whose object has no namesake here is left out, so the imported constraint may
            // have fewer legs than its source.
            if (!namesake)
                continue;
            CMessageObject* link = new CPatteContrainte;
            BOOL reuse = FALSE;
            ConnectLink(link, target, namesake, reuse);
            if (auto* made = dynamic_cast<CMessageLink*>(link))
                made->ShowInOtherSubModels(TRUE, nullptr);
        }
    }
}

// Once something has changed the answer is IDOK even here, so the caller learns that the model is
// no longer the same.
void CDialogRegles::OnCancel()
{
    Close(m_bModified ? IDOK : IDCANCEL);
}
