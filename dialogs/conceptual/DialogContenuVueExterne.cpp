/*
 * Edits the composition of one external view: a source list offers the model's properties,
 * attributes or informations, and a content list shows the view's entries as a tree of groups and
 * items. Changes go straight to the model objects and are mirrored in the lines of the content
 * list; Cancel takes them back if the dialog opened the undo block itself. Items enter a view or
 * group through PutInto and leave through RemoveContentEntry, which keep the links on both sides
 * in step. Before a shared group changes, the user chooses between changing it for other views too
 * and replacing it here by a copy. Expanding, collapsing, inserting and deleting shift line
 * positions, so the loops recompute them.
 */
#include "dialogs/conceptual/DialogContenuVueExterne.h"
#include "dialogs/relational/OngletAttribut.h"
#include "dialogs/relational/TableSheet.h"

#include "diagram/view/MessageView.h"
#include "dialogs/general/DialogAdministrationObjet.h"
#include "dialogs/general/DialogAnnotation.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "dialogs/conceptual/DialogSuppressionGroupe.h"
#include "dialogs/conceptual/DialogImportVuesExternes.h"
#include "dialogs/conceptual/DialogProprietes.h"
#include "dialogs/conceptual/GroupDialogs.h"
#include "dialogs/rules/RuleSheet.h"
#include "dialogs/general/DialogListeObjets.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/VueExterne.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/Information.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

enum : UINT {
    kIdsGroupExists = 268,
};

enum : int {
    kTextCaption = 9034,
    kTextProperties = 9043,
    kTextAttributes = kDllAttributeChoice,
    kTextAddInformations = 9037,
    kTextAddProperties = 9045,
    kTextAddAttributes = 9046,
    kTextGroupNameTaken = 10093,
    kTextAlreadyInView = 10094,
    kTextAlreadyInGroup = 10099,
    kTextComputedWithoutRule = 15064,
    kTextImportGroups = 15804,
    kTextNoGroup = 15806,
    kTextComputingRulesCaption = 10119,
    kTextComputingRulesTitle = 10120,
};

// A base-library text with its "%s" filled in order; names go in as they
// are, a "%" in a name stays a "%".
CString FillIn(int textId, std::initializer_list<CString> values)
{
    CString text = GetDLLText(textId);
    int from = 0;
    for (const CString& value : values) {
        const int at = text.Find("%s", from);
        // More values than "%s" marks is no error: the surplus values are dropped.
        if (at < 0)
            break;
        text = text.Left(at) + value + text.Mid(at + 2);
        // The search goes on behind the inserted value, so a "%s" inside a name is not filled by
        // the next value. "%s is in %s" with "A%s" and "B" first becomes "A%s is in %s"; the
        // search resumes at 3, finds the mark at 10 and gives "A%s is in B".
        from = at + value.GetLength();
    }
    return text;
}

// The model kinds a model choice of "&Autres groupes" offers, and its file filter.
constexpr SHORT kConceptualAndLogical = 3;
constexpr UINT kModelFilter = kIdsConceptualOrLogicalFilter;

// The height of the tree lines' node pictures, in pixels.
constexpr UINT kLineHeight = 16;

} // namespace

BEGIN_MESSAGE_MAP(CDialogContenuVueExterne, CDialog)
    ON_BN_CLICKED(IDC_PROPERTIES_MODE, OnPropertiesMode)
    ON_BN_CLICKED(IDC_INFORMATIONS_MODE, OnInformationsMode)
    ON_LBN_DBLCLK(IDC_SOURCE, OnDblclkSource)
    ON_LBN_SELCHANGE(IDC_SOURCE, OnSelchangeSource)
    ON_LBN_SELCHANGE(IDC_CONTENT, OnSelchangeContent)
    ON_LBN_DBLCLK(IDC_CONTENT, OnDblclkContent)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_GROUP, OnGroup)
    ON_BN_CLICKED(IDC_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_MOVE_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_OTHER_GROUPS, OnOtherGroups)
    ON_BN_CLICKED(IDC_EXPAND_ALL, OnExpandAll)
    ON_BN_CLICKED(IDC_COLLAPSE_ALL, OnCollapseAll)
    ON_EN_KILLFOCUS(IDC_MAX_REPEAT, OnKillfocusMaxRepeat)
    ON_EN_SETFOCUS(IDC_MAX_REPEAT, OnSetfocusMaxRepeat)
    ON_EN_KILLFOCUS(IDC_GROUP_NAME, OnKillfocusGroupName)
    ON_BN_CLICKED(IDC_MANDATORY, OnMandatory)
    ON_BN_CLICKED(IDC_MULTIPLE, OnMultiple)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ADMINISTRATION, OnAdministration)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_FILE, OnAssociateFile)
    ON_BN_CLICKED(IDC_TEXT, OnText)
END_MESSAGE_MAP()

CDialogContenuVueExterne::CDialogContenuVueExterne(CMessageView* view, CObject* unused, CWnd* parent)
    : CDialog(IDD, parent), m_pView(view), m_pUnused(unused)
{
    const bool loaded = m_moveUp.LoadBitmaps("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS") &&
                        m_moveDown.LoadBitmaps("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS") &&
                        m_expandAll.LoadBitmaps("DEVELOPPERU", "DEVELOPPERD", "DEVELOPPERU") &&
                        m_collapseAll.LoadBitmaps("REDUIREU", "REDUIRED", "REDUIREU") &&
                        m_group.LoadBitmaps("VXGROUPERU", "VXGROUPERD", "VXGROUPERF", "VXGROUPERX") &&
                        m_remove.LoadBitmaps("CLEARU", "CLEARD", "CLEARF", "CLEARX") &&
                        m_annotation.LoadBitmaps("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS") &&
                        m_text.LoadBitmaps("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS") &&
                        m_file.LoadBitmaps("WWU", "WWD", "WWU", "WWDIS");
    // Thrown out of the constructor, so no half-made dialog exists afterwards; whoever creates one
    // has to expect a CResourceException.
    if (!loaded)
        AfxThrowResourceException();
}

CDialogContenuVueExterne::~CDialogContenuVueExterne() = default;

// --- Opening and closing -------------------------------------------------------------------------

BOOL CDialogContenuVueExterne::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both lists must be attached to their windows before the steps below set heights and add
    // lines, which work on the window.
    m_source.SubclassDlgItem(IDC_SOURCE, this);
    m_content.SubclassDlgItem(IDC_CONTENT, this);
    // Lines as tall as the node pictures, so that names are not cut.
    for (CListBox* list : {static_cast<CListBox*>(&m_source), static_cast<CListBox*>(&m_content)})
        list->SetItemHeight(0, kLineHeight);
    CenterWindow();

    // The diagram view's document comes first; the external view's own document is the fallback
    // when there is no diagram view or it has none. The pointer can still be null after this, so
    // the code below tests it.
    m_pDocument = m_pView ? m_pView->GetDocument() : nullptr;
    if (!m_pDocument && m_pExternalView)
        m_pDocument = m_pExternalView->GetDocument();
    // Cancel undoes the block only when this dialog opened it.
    if (m_pDocument && !m_pDocument->IsRecordingUndo()) {
        m_pDocument->BeginUndo(kUndoLabel);
        // While this flag stays FALSE, a caller's undo block is already recording, and neither
        // OnOK nor OnCancel ends it.
        m_bUndoOpen = TRUE;
    }
    m_source.m_pDocument = m_pDocument;

    SetWindowText(GetDLLText(kTextCaption) + (m_pExternalView ? m_pExternalView->GetName() : CString()));
    const WORD kind = m_pDocument ? m_pDocument->GetModelKind() : 0;
    SetDlgItemText(IDC_PROPERTIES_MODE, GetDLLText(kind == CMessageDoc::kLogical ? kTextAttributes : kTextProperties));

    const std::pair<CVRBitmapButton*, UINT> buttons[] = {
        {&m_moveUp, IDC_MOVE_UP}, {&m_moveDown, IDC_MOVE_DOWN}, {&m_expandAll, IDC_EXPAND_ALL},
        {&m_collapseAll, IDC_COLLAPSE_ALL}, {&m_group, IDC_GROUP}, {&m_remove, IDC_REMOVE},
        {&m_annotation, IDC_ANNOTATION}, {&m_text, IDC_TEXT}, {&m_file, IDC_FILE}};
    // A control that cannot be attached is passed over; a button is sized only once it has its
    // window.
    for (const auto& [button, id] : buttons)
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();

    // OnPropertiesMode is called directly below, not through a click, and does not touch the radio
    // button, so the check is set by hand.
    CheckDlgButton(IDC_PROPERTIES_MODE, BST_CHECKED);
    // At most five characters can be typed, so 99999 is the largest number that fits.
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_MAX_REPEAT)))
        edit->LimitText(5);
    // The longest name comes from the options of the model's kind; without such options the field
    // keeps its default limit.
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_GROUP_NAME))) {
        if (kind == CMessageDoc::kConceptual && m_pDocument->GetOptionsMCD())
            edit->LimitText(m_pDocument->GetOptionsMCD()->GetNameMaxLength());
        else if (kind == CMessageDoc::kLogical && m_pDocument->GetOptionsMLDR())
            edit->LimitText(m_pDocument->GetOptionsMLDR()->GetNameMaxLength());
    }
    FillContentList(FALSE);
    // Comes last because it chooses the mode, fills the source list and then sets the buttons from
    // the state of both lists.
    OnPropertiesMode();
    return TRUE;
}

// Enter pressed in a field arrives here while the field still has the focus, so its kill-focus
// handler has not run and its text is still flagged as modified. The first such field is handled
// and OnOK returns; it takes another OK to close the dialog.
void CDialogContenuVueExterne::OnOK()
{
    // A typed change not yet taken is taken first; the dialog stays open.
    for (const auto& [id, take] : {std::pair{IDC_GROUP_NAME, &CDialogContenuVueExterne::OnKillfocusGroupName},
                                   std::pair{IDC_MAX_REPEAT, &CDialogContenuVueExterne::OnKillfocusMaxRepeat}}) {
        auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(id));
        if (!edit || !edit->GetModify())
            continue;
        (this->*take)();
        // The handlers clear the modified flag when they take the text. If a group name is refused
        // the flag stays set and the focus must remain in the field, so it moves to OK only after
        // an acceptance.
        if (!edit->GetModify())
            if (CWnd* ok = GetDlgItem(IDOK))
                ok->SetFocus();
        return;
    }
    if (m_bUndoOpen) {
        m_bUndoOpen = FALSE;
        m_pDocument->EndUndo(kUndoLabel);
    }
    EndDialog(IDOK);
}

void CDialogContenuVueExterne::OnCancel()
{
    // The lines point at entries that the undo may delete.
    m_content.DeleteLines();
    if (m_bUndoOpen) {
        m_bUndoOpen = FALSE;
        // Undo runs only after the block is closed and only when EndUndo answers true. If the
        // block belongs to a caller, this whole step is skipped and the changes stay as made.
        if (m_pDocument->EndUndo(kUndoLabel))
            m_pDocument->Undo();
    }
    EndDialog(IDCANCEL);
}

void CDialogContenuVueExterne::OnDestroy()
{
    // The line records are allocated apart from the list box rows, so they are freed here while
    // the list windows still exist. After OnCancel the content list is already empty and this call
    // finds nothing left.
    m_content.DeleteLines();
    m_source.DeleteLines();
    ClearOwnerMap();
    CDialog::OnDestroy();
}

// --- The source list -----------------------------------------------------------------------------

void CDialogContenuVueExterne::ClearOwnerMap() { m_source.m_itemsByName.clear(); }

void CDialogContenuVueExterne::OnPropertiesMode()
{
    // Every kind of model other than a conceptual one gets the attribute mode. So does a dialog
    // without a document, whose source list then stays empty because CollectOwners returns at
    // once.
    m_wMode = m_pDocument && m_pDocument->GetModelKind() == CMessageDoc::kConceptual ? CPropriete::kTypeCode : CAttribut::kTypeCode;
    FillSourceList();
}

void CDialogContenuVueExterne::OnInformationsMode()
{
    m_wMode = CInformation::kTypeCode;
    FillSourceList();
}

void CDialogContenuVueExterne::CollectOwners(CObList& owners) const
{
    if (!m_pDocument)
        return;
    if (m_wMode == CPropriete::kTypeCode) {
        // Entities first, then relations: the collection starts each list afresh.
        CObList relations;
        m_pDocument->CollectObjectsOfType(CEntite::kTypeCode, &owners);
        m_pDocument->CollectObjectsOfType(CRelation::kTypeCode, &relations);
        owners.AddTail(&relations);
    } else {
        // In information mode the collected objects are the offered items themselves: there is no
        // owner level above them.
        m_pDocument->CollectObjectsOfType(m_wMode == CAttribut::kTypeCode ? CTable::kTypeCode : CInformation::kTypeCode, &owners);
    }
}

// Gives the names in the owner's own order and skips empty slots. A null owner, or one that is
// neither a table nor conceptual data, gives an empty list.
std::vector<CString> CDialogContenuVueExterne::DataItemNames(CMessageObject* owner)
{
    std::vector<CString> names;
    if (auto* table = DYNAMIC_DOWNCAST(CTable, owner)) {
        for (int i = 0; i < table->GetAttributeCount(); ++i)
            if (CAttribut* attribute = table->GetAttributeAt(i))
                names.push_back(attribute->GetName());
    } else if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, owner)) {
        for (int i = 0; i < data->GetPropertyCount(); ++i)
            if (CMessageObject* property = data->GetPropertyAt(i))
                names.push_back(property->GetName());
    }
    return names;
}

void CDialogContenuVueExterne::FillSourceList()
{
    // The map must be emptied along with the lines: with entries left from the last fill, owners
    // would look already listed and get no line.
    ClearOwnerMap();
    m_source.DeleteLines();
    m_source.m_wItemType = m_wMode;
    CObList owners;
    CollectOwners(owners);
    for (POSITION pos = owners.GetHeadPosition(); pos;) {
        auto* owner = static_cast<CMessageObject*>(owners.GetNext(pos));
        if (m_wMode == CInformation::kTypeCode) {
            m_source.AddNameLine(owner->GetName());
            continue;
        }
        // An entity and a relation of one name make one owner.
        std::vector<CString> names = DataItemNames(owner);
        // Names of a second owner go behind those of the first: entity Order with A and B, then
        // relation Order with C, give one line "Order" that stands for A, B and C.
        auto listed = m_source.m_itemsByName.find(owner->GetName());
        if (listed != m_source.m_itemsByName.end()) {
            listed->second.insert(listed->second.end(), names.begin(), names.end());
        } else if (!names.empty()) {
            // An owner without items gets neither a map entry nor a line. If an entity has no
            // properties but a relation of the same name has two, the relation makes the line.
            m_source.m_itemsByName[owner->GetName()] = std::move(names);
            m_source.AddNameLine(owner->GetName());
        }
    }
    UpdateButtons();
}

// The indexes are a snapshot in ascending order and hold only until lines are added, removed,
// expanded or collapsed. GetSel answers -1 on an error, hence the test for more than zero.
std::vector<int> CDialogContenuVueExterne::SelectedSource() const
{
    std::vector<int> selected;
    for (int i = 0; i < m_source.GetCount(); ++i)
        if (m_source.GetSel(i) > 0)
            selected.push_back(i);
    return selected;
}

CDataItem* CDialogContenuVueExterne::SourceItemAt(int index) const
{
    const auto* line = static_cast<const CFilterTreeLine*>(TreeRecordAt(m_source, index));
    if (!line || !m_pDocument)
        return nullptr;
    // Owner lines give nothing; item lines carry the qualified name.
    if (m_wMode != CInformation::kTypeCode && line->level != 2)
        return nullptr;
    // The line is turned back into an object by mode and text. A name the document does not find
    // gives null, which AddSourceSelectionTo skips.
    return DYNAMIC_DOWNCAST(CDataItem, m_pDocument->FindObject(m_wMode, line->text));
}

// Selecting in one list clears the other, and OnSelchangeContent does the reverse; OnGroup relies
// on this to tell adding from moving. SetSel called from code sends no selection-change message,
// so the two handlers do not set each other off.
void CDialogContenuVueExterne::OnSelchangeSource()
{
    DeselectAll(m_content);
    UpdateButtons();
}

void CDialogContenuVueExterne::OnDblclkSource()
{
    if (m_wMode == CInformation::kTypeCode) {
        // A null target stands for the view itself, at its first level.
        AddSourceSelectionTo(nullptr);
        return;
    }
    const std::vector<int> selected = SelectedSource();
    if (selected.empty())
        return;
    const auto* line = static_cast<const CFilterTreeLine*>(TreeRecordAt(m_source, selected.front()));
    // The first selected line decides. If it is an owner, it is opened or closed and nothing is
    // added, even when items further down are selected as well.
    if (line && line->level == 1) {
        if (line->expanded)
            m_source.Collapse(selected.front());
        else
            m_source.Expand(selected.front());
        UpdateButtons();
        return;
    }
    AddSourceSelectionTo(nullptr);
}

// --- The composition list ------------------------------------------------------------------------

CViewContentLine* CDialogContenuVueExterne::LineAt(int index) const
{
    // Indexes out of range give null, so the -1 of a failed insertion can be passed straight in.
    if (index < 0 || index >= m_content.GetCount())
        return nullptr;
    return static_cast<Line*>(TreeRecordAt(m_content, index));
}

// Searches by record address, because positions shift with each insertion or collapse while a
// record stays the same until it is deleted. Gives -1 for null or for a record no longer in the
// list.
int CDialogContenuVueExterne::IndexOf(const Line* line) const
{
    for (int i = 0; line && i < m_content.GetCount(); ++i)
        if (LineAt(i) == line)
            return i;
    return -1;
}

std::vector<int> CDialogContenuVueExterne::SelectedContent() const
{
    std::vector<int> selected;
    for (int i = 0; i < m_content.GetCount(); ++i)
        if (m_content.GetSel(i) > 0)
            selected.push_back(i);
    return selected;
}

void CDialogContenuVueExterne::DeselectAll(CListBox& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetSel(i) > 0)
            list.SetSel(i, FALSE);
}

// Accepts null and gives null for anything but a group line that has an entry, so callers can
// chain it onto LineAt without a test of their own.
CGroupe* CDialogContenuVueExterne::GroupOf(const Line* line)
{
    if (!line || line->typeCode != CGroupe::kTypeCode || !line->entry)
        return nullptr;
    return DYNAMIC_DOWNCAST(CGroupe, line->entry->GetObject());
}

CGroupe* CDialogContenuVueExterne::ParentGroupOf(const Line* line)
{
    return line ? GroupOf(static_cast<const Line*>(line->parent)) : nullptr;
}

// The object whose entry list holds this line's entry: the parent group for a nested line,
// otherwise the view. The result is null for a first-level line when the dialog has no view.
CMethodObject* CDialogContenuVueExterne::HolderOf(const Line* line) const
{
    if (CGroupe* parent = ParentGroupOf(line))
        return parent;
    return m_pExternalView;
}

void CDialogContenuVueExterne::FillContentList(BOOL expand)
{
    // Every line record dies here, so a line pointer kept across this call is no longer valid.
    // OnAdd therefore remembers the entries of open groups and not their lines.
    m_content.DeleteLines();
    if (m_pExternalView)
        for (int i = 0; i < m_pExternalView->GetEntryCount(); ++i) {
            // The -1 appends the line, which puts it behind whatever the preceding group has just
            // shown, so the entries stay in the view's order.
            const int index = m_content.InsertEntryLine(m_pExternalView->GetEntryAt(i), -1);
            const CGroupe* group = GroupOf(LineAt(index));
            if (expand && group && group->GetEntryCount() > 0)
                m_content.Expand(index, index + 1, TRUE);
        }
    UpdateButtons();
}

void CDialogContenuVueExterne::OnExpandAll()
{
    FillContentList(TRUE);
    DeselectAll(m_content);
    UpdateButtons();
}

void CDialogContenuVueExterne::OnCollapseAll()
{
    FillContentList(FALSE);
    DeselectAll(m_content);
    UpdateButtons();
}

void CDialogContenuVueExterne::UpdateButtons()
{
    const std::vector<int> selected = SelectedContent();
    const auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    enable(IDC_REMOVE, !selected.empty());
    if (selected.empty())
        SetDlgItemText(IDC_GROUP_NAME, CString());
    // The name field and the group's own buttons follow the first selected line, as
    // FirstSelectedGroup does.
    const BOOL firstIsGroup = !selected.empty() && GroupOf(LineAt(selected.front())) != nullptr;
    for (UINT id : {IDC_GROUP_NAME, IDC_GROUP_LABEL, IDC_GROUP_BOX, IDC_ADMINISTRATION, IDC_ANNOTATION, IDC_TEXT,
                    IDC_FILE})
        enable(id, firstIsGroup);
    // One group with a nesting depth of 3 or more disables grouping for the whole selection. With
    // nothing selected the button stays enabled, since OnGroup can then create a group.
    BOOL canGroup = TRUE;
    for (int index : selected)
        if (const CGroupe* group = GroupOf(LineAt(index)); group && group->GetNestingDepth(1) > 2)
            canGroup = FALSE;
    enable(IDC_GROUP, canGroup);
    // Informations have no owner, so Add may open their dialog with nothing selected. The other
    // modes need a source line that tells whose items to define.
    enable(IDC_ADD, m_wMode == CInformation::kTypeCode || m_source.GetSelCount() > 0);
}

void CDialogContenuVueExterne::OnSelchangeContent()
{
    DeselectAll(m_source);
    const std::vector<int> selected = SelectedContent();
    if (selected.empty()) {
        UpdateButtons();
        return;
    }
    const Line* first = LineAt(selected.front());
    const CGroupe* group = GroupOf(first);
    // The repetition controls describe a single line and are cleared for a larger selection, while
    // the name field still shows the first line's group. An entry "0,5" leaves Mandatory off, sets
    // Multiple and shows 5; "1,1" sets Mandatory, leaves Multiple off and empties the field.
    if (selected.size() == 1 && first->entry) {
        CheckDlgButton(IDC_MANDATORY, first->entry->IsMinOne() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_MULTIPLE, first->entry->IsMaxOne() ? BST_UNCHECKED : BST_CHECKED);
        SetDlgItemText(IDC_MAX_REPEAT, first->entry->IsMaxOne() ? CString() : first->entry->GetMaxRepeat());
    } else {
        CheckDlgButton(IDC_MANDATORY, BST_UNCHECKED);
        CheckDlgButton(IDC_MULTIPLE, BST_UNCHECKED);
        SetDlgItemText(IDC_MAX_REPEAT, CString());
    }
    for (UINT id : {IDC_GROUP_NAME, IDC_MAX_REPEAT})
        if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(id))) {
            if (id == IDC_GROUP_NAME)
                edit->SetWindowText(group ? group->GetName() : CString());
            // Text put in by code must not carry the modified flag: the kill-focus handlers and
            // OnOK take a set flag for a typed change, and would rename a group or alter a
            // repetition.
            edit->SetModify(FALSE);
        }
    UpdateButtons();
}

void CDialogContenuVueExterne::OnDblclkContent()
{
    const std::vector<int> selected = SelectedContent();
    if (selected.empty())
        return;
    const int index = selected.front();
    Line* line = LineAt(index);
    if (GroupOf(line)) {
        if (line->expanded)
            m_content.Collapse(index);
        else
            m_content.Expand(index, index + 1, FALSE);
    } else if (auto* item = DYNAMIC_DOWNCAST(CDataItem, line->entry ? line->entry->GetObject() : nullptr)) {
        // An item computed by a rule opens that rule, a computed item without one gets a message,
        // and for an ordinary item nothing happens.
        if (item->IsComputedByRule()) {
            EditComputingRule(item);
        } else if (item->IsComputed()) {
            AfxMessageBox(FillIn(kTextComputedWithoutRule, {item->GetName()}), MB_OK | MB_ICONINFORMATION);
        }
    }
    UpdateButtons();
}

void CDialogContenuVueExterne::EditComputingRule(CDataItem* item)
{
    CObList rules;
    item->GetRuleLegs().CollectComputingRules(rules);
    // A single rule is opened directly and several go through a choice list. With no rule the
    // pointer stays null and the method ends at the document test below.
    auto* rule = rules.GetCount() == 1 ? DYNAMIC_DOWNCAST(CRegleGestion, rules.GetHead()) : nullptr;
    if (rules.GetCount() > 1) {
        CDialogListeObjets choice(this);
        choice.m_strCaption = GetDLLText(kTextComputingRulesCaption);
        choice.m_strTitle = GetDLLText(kTextComputingRulesTitle);
        for (POSITION pos = rules.GetHeadPosition(); pos;)
            choice.m_objects.AddTail(rules.GetNext(pos));
        if (choice.DoModal() != IDOK)
            return;
        rule = DYNAMIC_DOWNCAST(CRegleGestion, choice.m_pChosen);
    }
    CMessageDoc* document = rule ? rule->GetDocument() : nullptr;
    if (!document)
        return;
    document->BeginUndo(static_cast<WORD>(CDialogRegleGestion::kUndoBlock));
    RunRuleDefinitionSheet(this, m_pView, rule, nullptr, nullptr, 0, nullptr);
    // The block is closed whatever the sheet's outcome, so it cannot stay open after this method.
    document->EndUndo(static_cast<WORD>(CDialogRegleGestion::kUndoBlock));
    m_content.Invalidate();
}

// --- Repetition ----------------------------------------------------------------------------------

void CDialogContenuVueExterne::SetSelectedRepeat(const std::function<CString(const CItemRepeat&)>& repeat)
{
    m_content.SetRedraw(FALSE);
    for (int index : SelectedContent()) {
        Line* line = LineAt(index);
        if (!line->entry)
            continue;
        const CString text = repeat(*line->entry);
        // Unchanged entries are passed over, so their holder is not marked for a change that does
        // not happen.
        if (text == line->entry->GetRepeatText())
            continue;
        // Through the holder, so that undo and the modified flag see the change.
        if (CMethodObject* holder = HolderOf(line))
            holder->PrepareModify();
        // Written after PrepareModify, so that the holder is still in its old state when it
        // prepares for the change.
        line->entry->SetRepeatText(text);
    }
    m_content.SetRedraw(TRUE);
    m_content.Invalidate();
}

void CDialogContenuVueExterne::OnMandatory()
{
    // Each entry takes the new minimum and keeps its own maximum: with the box checked, "0,n"
    // becomes "1,n" and "0,5" becomes "1,5".
    const BOOL mandatory = IsDlgButtonChecked(IDC_MANDATORY) == BST_CHECKED;
    SetSelectedRepeat(
        [mandatory](const CItemRepeat& entry) { return CString(mandatory ? "1," : "0,") + entry.GetMaxRepeat(); });
}

void CDialogContenuVueExterne::OnMultiple()
{
    // The maximum is "1" unless the box is checked; then it is the field's text, or "n" when the
    // field is empty. With 5 in the field "0,1" becomes "0,5", and unchecking the box makes it
    // "0,1" again. Each entry keeps its own minimum.
    CString maximum = "1";
    if (IsDlgButtonChecked(IDC_MULTIPLE) == BST_CHECKED) {
        maximum = GetDlgItemText(IDC_MAX_REPEAT);
        if (maximum.IsEmpty()) {
            maximum = "n";
            SetDlgItemText(IDC_MAX_REPEAT, maximum);
        }
    }
    SetSelectedRepeat([&maximum](const CItemRepeat& entry) { return entry.GetMinRepeat() + "," + maximum; });
}

void CDialogContenuVueExterne::OnSetfocusMaxRepeat()
{
    CheckDlgButton(IDC_MULTIPLE, BST_CHECKED);
    auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_MAX_REPEAT));
    if (edit && edit->GetWindowText().IsEmpty()) {
        edit->SetWindowText("n");
        // The "n" was put in by code, so it is flagged as a typed change by hand. Without that,
        // leaving the field untouched would not apply it to the selected entries.
        edit->SetModify(TRUE);
    }
}

void CDialogContenuVueExterne::OnKillfocusMaxRepeat()
{
    auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_MAX_REPEAT));
    if (!edit || !edit->GetModify())
        return;
    // The cleared flag is also how OnOK learns that the text was taken. OnMultiple then applies
    // it, turning an emptied field into "n".
    edit->SetModify(FALSE);
    OnMultiple();
}

// --- The group's own characteristics -------------------------------------------------------------

CGroupe* CDialogContenuVueExterne::FirstSelectedGroup() const
{
    // If the first selected line is an item the result is null, even when a group is selected
    // further down.
    const std::vector<int> selected = SelectedContent();
    return selected.empty() ? nullptr : GroupOf(LineAt(selected.front()));
}

void CDialogContenuVueExterne::OnAnnotation()
{
    CGroupe* group = FirstSelectedGroup();
    if (!group)
        return;
    if (!CDialogAnnotation::EditObjectText(this, *group, TRUE))
        return;
    group->SetModified(TRUE);
    m_content.Invalidate();
}

void CDialogContenuVueExterne::OnText()
{
    CGroupe* group = FirstSelectedGroup();
    if (!group)
        return;
    CDialogAnnotation dialog(this);
    dialog.SetCaptionId(kIdsFreeText);
    dialog.SetTitle(group->GetName());
    dialog.SetText(group->GetText());
    if (dialog.DoModal() != IDOK)
        return;
    CString text;
    dialog.GetText(text);
    group->SetText(text);
    group->SetModified(TRUE);
    m_content.Invalidate();
}

void CDialogContenuVueExterne::OnAssociateFile()
{
    if (CGroupe* group = FirstSelectedGroup())
        group->AssociateFile(this);
}

void CDialogContenuVueExterne::OnAdministration()
{
    CGroupe* group = FirstSelectedGroup();
    if (!group)
        return;
    CDialogAdministrationObjet dialog(group, this);
    if (dialog.DoModal() == IDOK)
        m_content.Invalidate();
}

// --- Adding --------------------------------------------------------------------------------------

CString CDialogContenuVueExterne::NewEntryRepeat(const CDataItem* item)
{
    CString text;
    // Builds the "minimum,maximum" text from the item's own characteristics: a mandatory item that
    // is not repeated gives "1,1", an optional one with 5 occurrences gives "0,5". The cast
    // matches "%d", which reads an int.
    text.Format("%d,%d", item->IsMandatory() ? 1 : 0,
                item->IsRepeated() ? static_cast<int>(item->GetOccurrences()) : 1);
    return text;
}

namespace {

// Whether the target takes the object, with the message when it holds it already.
BOOL Accepts(CVueExterne* view, CGroupe* group, CDataItem* item, BOOL tell)
{
    int index = -1;
    if (group) {
        if (group->FindEntryOf(item, index)) {
            if (tell)
                AfxMessageBox(FillIn(kTextAlreadyInGroup, {item->GetName(), group->GetName()}),
                              MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        // A group never goes into itself or one of its members.
        const auto* moved = DYNAMIC_DOWNCAST(CGroupe, item);
        // With group A holding group B, moving A into B would close a circle, so A is asked
        // whether it contains the target. This refusal shows no message, even when `tell` is set.
        return !(moved && moved->Contains(group));
    }
    // Without a view the object is refused silently, so PutInto can go on to use the view without
    // testing it.
    if (!view || view->FindEntryOf(item, index)) {
        if (tell && view)
            AfxMessageBox(FillIn(kTextAlreadyInView, {item->GetName(), view->GetName()}), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

} // namespace

// A membership is recorded twice: as an entry in the view or group, and as a link from the item
// back to its holder. The link is made only once the entry exists, and RemoveContentEntry takes
// back both. No line is added here: callers pass the returned entry on to be shown. Null means
// refused or not inserted.
CItemRepeat* CDialogContenuVueExterne::PutInto(CGroupe* group, CDataItem* item, const CString& repeat, int position)
{
    if (!item || !Accepts(m_pExternalView, group, item, TRUE))
        return nullptr;
    if (group) {
        CItemRepeat* entry = group->InsertItem(position, item, repeat);
        if (entry)
            item->InsertGroup(-1, group);
        return entry;
    }
    CItemRepeat* entry = m_pExternalView->AddEntry(position, item, repeat);
    if (entry)
        item->InsertExternalView(-1, m_pExternalView);
    return entry;
}

void CDialogContenuVueExterne::AddSourceSelectionTo(CGroupe* group)
{
    std::vector<CItemRepeat*> added;
    // The model is changed for the whole selection first and the lines follow in one go. A refused
    // item does not stop the ones after it.
    for (int index : SelectedSource()) {
        CDataItem* item = SourceItemAt(index);
        if (!item)
            continue;
        if (CItemRepeat* entry = PutInto(group, item, NewEntryRepeat(item)))
            added.push_back(entry);
    }
    ShowNewEntries(group, added);
    UpdateButtons();
}

void CDialogContenuVueExterne::ShowNewEntries(CGroupe* group, const std::vector<CItemRepeat*>& entries)
{
    if (entries.empty())
        return;
    if (!group) {
        InsertContentEntries(entries, -1, TRUE, nullptr, 1);
        return;
    }
    // One group can be shown on several open lines, and each has to show the new entries; closed
    // lines show none and are left out. The lines are gathered first and their positions looked up
    // one by one below, because each insertion shifts the lines after it.
    std::vector<Line*> occurrences;
    for (int i = 0; i < m_content.GetCount(); ++i)
        if (Line* line = LineAt(i); line->expanded && GroupOf(line) == group)
            occurrences.push_back(line);
    for (Line* line : occurrences)
        InsertContentEntries(entries, IndexOf(line), TRUE, line, line->level + 1);
}

void CDialogContenuVueExterne::InsertContentEntries(const std::vector<CItemRepeat*>& entries, int position,
                                                    BOOL withShapes, Line* parent, int /*level*/)
{
    int at = m_content.GetCount();
    if (position >= 0 && parent) {
        // Goes past what the parent already shows, so new entries land at its end. With the parent
        // at 3 on level 1 and levels 2, 3, 1 at 4, 5, 6, the place is 6.
        at = position + 1;
        while (at < m_content.GetCount() && LineAt(at)->level > parent->level)
            ++at;
    }
    for (CItemRepeat* entry : entries) {
        const int index = m_content.InsertEntryLine(entry, at >= m_content.GetCount() ? -1 : at, parent);
        if (index < 0)
            return;
        at = index + 1;
        Line* line = LineAt(index);
        const CGroupe* group = GroupOf(line);
        if (!withShapes || !group)
            continue;
        // A group that was open when MoveContentSelectionTo took it away is opened again with the
        // layout recorded under its id.
        const auto shape = m_shapes.find(group->GetId());
        if (shape == m_shapes.end() || shape->second.empty())
            continue;
        const int before = m_content.GetCount();
        m_content.Expand(index, index + 1, FALSE);
        ReplayShape(index, shape->second);
        // The next entry goes behind the lines just opened: a group inserted at 4 sets the place
        // to 5, and if 3 lines appear below it the place becomes 8.
        at += m_content.GetCount() - before;
    }
}

// The group line at `index` must already be expanded, because the replay starts with the line
// right below it.
void CDialogContenuVueExterne::ReplayShape(int index, const std::vector<int>& levels)
{
    // Levels are relative to the group line; a line followed by a deeper one
    // had its own entries shown.
    const Line* root = LineAt(index);
    if (!root)
        return;
    int at = index + 1;
    for (size_t k = 0; k < levels.size(); ++k, ++at) {
        Line* line = LineAt(at);
        // If the lines no longer match the recorded layout the replay stops, and what has been
        // opened so far stays open.
        if (!line || line->level - root->level != levels[k])
            return;
        // For levels 1, 2, 2, 1 the first line is opened because a 2 follows its 1. This brings in
        // the two level-2 lines that the next turns expect, and the last line stays closed.
        const bool wasOpen = k + 1 < levels.size() && levels[k + 1] > levels[k];
        if (wasOpen && GroupOf(line) && !line->expanded)
            m_content.Expand(at, at + 1, FALSE);
    }
}

// --- Removing ------------------------------------------------------------------------------------

void CDialogContenuVueExterne::DeleteLine(int position)
{
    Line* line = LineAt(position);
    if (!line)
        return;
    // Collapsing first takes the lines below away; otherwise they would stay in the list with a
    // deleted parent.
    if (line->expanded)
        m_content.Collapse(position);
    // The record is unhooked and its row removed before the memory is freed. The model is not
    // touched here: the entry must be removed separately, as RemoveContentEntry does.
    UnlinkLine(*line);
    m_content.DeleteString(static_cast<UINT>(position));
    delete line;
}

void CDialogContenuVueExterne::RemoveContentEntry(int position)
{
    Line* line = LineAt(position);
    if (!line)
        return;
    // Read now, since DeleteLine frees the record and the parent is still needed afterwards.
    auto* parent = static_cast<Line*>(line->parent);
    auto* item = DYNAMIC_DOWNCAST(CDataItem, line->entry ? line->entry->GetObject() : nullptr);
    if (item) {
        if (CGroupe* group = GroupOf(parent)) {
            item->RemoveGroup(group);
            group->RemoveEntry(item);
        } else if (!parent && m_pExternalView) {
            item->RemoveExternalView(m_pExternalView);
            m_pExternalView->RemoveEntry(item);
        }
    }
    DeleteLine(position);
    // Other open lines of the same group would go on showing an entry that no longer exists, so
    // they are rebuilt.
    if (parent)
        RefreshGroupOccurrences(parent);
}

void CDialogContenuVueExterne::RefreshGroupOccurrences(Line* line)
{
    if (!line)
        return;
    // Occurrences are matched by their text and rebuilt by closing and reopening them. The line
    // passed in is left alone, as the caller updates what it shows. The count is read on each turn
    // because a rebuild can change it.
    for (int i = 0; i < m_content.GetCount(); ++i) {
        Line* other = LineAt(i);
        if (other == line || other->typeCode != CGroupe::kTypeCode || !other->expanded || other->text != line->text)
            continue;
        m_content.Collapse(i);
        m_content.Expand(i, i + 1, FALSE);
    }
}

void CDialogContenuVueExterne::OnRemove()
{
    m_content.SetRedraw(FALSE);
    // Forgets the group asked about by an earlier command, so that this one puts its own question.
    m_pAskedGroup = nullptr;
    // Goes from the bottom up, so a removal does not shift the lines still to be visited. One turn
    // can take away several lines, hence the second check against the count.
    for (int i = m_content.GetCount() - 1; i >= 0; --i) {
        if (i >= m_content.GetCount() || m_content.GetSel(i) <= 0)
            continue;
        // Removing a nested line changes its parent group, which other views may share. Cancelling
        // that question ends the whole command, and lines already removed stay removed.
        if (Line* line = LineAt(i); line->parent && !CheckGroupChange(static_cast<Line*>(line->parent), i))
            break;
        // Read again because CheckGroupChange may have replaced the parent by a copy and made this
        // line anew.
        Line* line = LineAt(i);
        CGroupe* group = GroupOf(line);
        if (!group) {
            RemoveContentEntry(i);
            continue;
        }
        if (line->expanded)
            m_content.Collapse(i);
        // Members and their repetitions are copied now, because the group may be deleted before
        // they are put into its holder.
        std::vector<std::pair<CDataItem*, CString>> members;
        for (int k = 0; k < group->GetEntryCount(); ++k) {
            const CItemRepeat* entry = group->GetEntryAt(k);
            if (auto* member = DYNAMIC_DOWNCAST(CDataItem, entry->GetObject()))
                members.emplace_back(member, entry->GetRepeatText());
        }
        auto* parent = static_cast<Line*>(line->parent);
        CGroupe* parentGroup = GroupOf(parent);
        // The group's rank in its parent must be read while the group is still there; its members
        // are inserted from that rank on.
        int place = -1;
        if (parentGroup)
            parentGroup->FindEntryOf(group, place);

        CObList views;
        group->CollectExternalViews(&views);
        CDialogSuppressionGroupe question(0, this);
        question.m_pRemoved = parentGroup ? static_cast<CMessageObject*>(parentGroup) : group;
        question.m_pViews = &views;
        question.m_pCurrentView = m_pExternalView;
        // Cancelling spares this group only, and the loop goes on with the next selected line.
        if (question.DoModal() != IDOK)
            continue;

        if (question.m_nRemoveEverywhere) {
            // Every line that shows the group goes with it.
            for (int k = m_content.GetCount() - 1; k >= 0; --k) {
                const Line* other = LineAt(k);
                if (k == i || other->typeCode != CGroupe::kTypeCode || !other->entry || other->entry->GetObject() != group)
                    continue;
                // An occurrence deleted above the current line moves that line up by as many rows
                // as disappear. With i at 9, deleting an open line at 2 that shows three lines
                // takes four rows, and i becomes 5.
                const int before = m_content.GetCount();
                DeleteLine(k);
                if (k < i)
                    i -= before - m_content.GetCount();
            }
            // The last line of the group goes before the object itself, so no line is left
            // pointing at an entry of a deleted group.
            DeleteLine(i);
            m_pDocument->DeleteObject(group, 99);
        } else {
            if (parentGroup) {
                group->RemoveGroup(parentGroup);
                parentGroup->RemoveEntry(group);
            } else {
                group->RemoveExternalView(m_pExternalView);
                m_pExternalView->RemoveEntry(group);
            }
            DeleteLine(i);
        }
        if (parent)
            RefreshGroupOccurrences(parent);

        // The group's members move up one level, where the group stood.
        std::vector<CItemRepeat*> moved;
        for (const auto& [member, repeat] : members) {
            // A member that the holder already has is left out without a message.
            if (!Accepts(m_pExternalView, parentGroup, member, FALSE))
                continue;
            CItemRepeat* entry = nullptr;
            if (parentGroup) {
                // The rank advances with each success, which keeps the members in order: a group
                // that stood at 2 with X and Y leaves X at 2 and Y at 3.
                entry = parentGroup->InsertItem(place, member, repeat);
                if (entry) {
                    member->InsertGroup(-1, parentGroup);
                    ++place;
                }
            } else {
                // At the first level the members go to the end of the view, and
                // InsertContentEntries appends their lines to match.
                entry = m_pExternalView->AddEntry(-1, member, repeat);
                if (entry)
                    member->InsertExternalView(-1, m_pExternalView);
            }
            if (entry)
                moved.push_back(entry);
        }
        if (moved.empty())
            continue;
        if (parentGroup) {
            // Shown where the group stood, in the occurrence being edited.
            int at = i;
            for (CItemRepeat* entry : moved)
                at = m_content.InsertEntryLine(entry, at >= m_content.GetCount() ? -1 : at, parent) + 1;
            RefreshGroupOccurrences(parent);
        } else {
            InsertContentEntries(moved, -1, FALSE, nullptr, 1);
        }
    }
    m_content.SetRedraw(TRUE);
    m_content.Invalidate();
    UpdateButtons();
}

// --- Moving up and down --------------------------------------------------------------------------

int CDialogContenuVueExterne::FindPreviousSibling(int position) const
{
    const int level = LineAt(position)->level;
    // Deeper lines belong to the sibling above and are passed over; a shallower line is the
    // parent, so there is no earlier sibling. With levels 1, 2, 2, 1 position 3 gives 0 and
    // position 1 gives -1.
    for (int k = position - 1; k >= 0; --k) {
        const int other = LineAt(k)->level;
        if (other < level)
            return -1;
        if (other == level)
            return k;
    }
    return -1;
}

int CDialogContenuVueExterne::FindNextSibling(int position) const
{
    // The place right after the next sibling and what it shows below it.
    const int level = LineAt(position)->level;
    for (int k = position + 1; k < m_content.GetCount(); ++k) {
        const int other = LineAt(k)->level;
        if (other < level)
            return -1;
        if (other == level) {
            int after = k + 1;
            while (after < m_content.GetCount() && LineAt(after)->level > level)
                ++after;
            return after;
        }
    }
    return -1;
}

int CDialogContenuVueExterne::GetEntryPosition(int position) const
{
    // Counts the first-level lines above, which is the entry's rank in the view; nested lines do
    // not count. Meant for a first-level line only.
    int rank = 0;
    for (int k = 0; k < position; ++k)
        if (LineAt(k)->level == 1)
            ++rank;
    return rank;
}

BOOL CDialogContenuVueExterne::MoveEntry(int position, BOOL up)
{
    Line* line = LineAt(position);
    // An open group is closed so that it moves as a single row, and is opened again at its new
    // place.
    const BOOL wasExpanded = GroupOf(line) && line->expanded;
    if (wasExpanded)
        m_content.Collapse(position);
    const int target = up ? FindPreviousSibling(position) : FindNextSibling(position);
    // A line at the edge of its level simply stays and counts as done. FALSE is kept for a
    // cancelled question, on which the callers stop.
    if (target < 0) {
        if (wasExpanded)
            m_content.Expand(position, position + 1, FALSE);
        return TRUE;
    }
    if (line->parent && !CheckGroupChange(static_cast<Line*>(line->parent), position))
        return FALSE;
    // The record may be a new one by now, if the parent group was just replaced by a copy.
    line = LineAt(position);
    auto* parent = static_cast<Line*>(line->parent);
    auto* item = DYNAMIC_DOWNCAST(CDataItem, line->entry ? line->entry->GetObject() : nullptr);
    if (!item)
        return TRUE;
    // Copied out because the entry is removed before the new one is made from this text.
    const CString repeat = line->entry->GetRepeatText();
    CItemRepeat* entry = nullptr;
    if (CGroupe* group = GroupOf(parent)) {
        int index = -1;
        group->FindEntryOf(item, index);
        group->RemoveEntry(item);
        // The rank is the one from before the removal. In A, B, C item B has rank 1: inserted at 0
        // it gives B, A, C, and at 2 it gives A, C, B. The holder stays the same, so the item's
        // link to it needs no change.
        entry = group->InsertItem(index + (up ? -1 : 1), item, repeat);
        // The item has already left its place, so if the wanted rank is refused it is put at the
        // end and not lost.
        if (!entry)
            entry = group->InsertItem(-1, item, repeat);
    } else {
        const int index = GetEntryPosition(position);
        m_pExternalView->RemoveEntry(item);
        entry = m_pExternalView->AddEntry(index + (up ? -1 : 1), item, repeat);
        if (!entry)
            entry = m_pExternalView->AddEntry(-1, item, repeat);
    }
    DeleteLine(position);
    // Going down, the deleted row stood above the target, which has moved up by one: a target of 4
    // becomes 3. Going up, the target is not affected.
    const int at = up ? target : target - 1;
    const int index = m_content.InsertEntryLine(entry, at >= m_content.GetCount() ? -1 : at, parent);
    if (parent)
        RefreshGroupOccurrences(parent);
    // The selection went with the old row; it is set again so that a further click moves the same
    // line.
    m_content.SetSel(index, TRUE);
    if (wasExpanded)
        m_content.Expand(index, index + 1, TRUE);
    return TRUE;
}

void CDialogContenuVueExterne::OnMoveUp()
{
    CWaitCursor wait;
    m_content.SetRedraw(FALSE);
    m_pAskedGroup = nullptr;
    // Goes from the top down, starting at 1 since the first line has nothing above it.
    // Neighbouring selected lines then keep their order: with B and C selected, A, B, C becomes B,
    // A, C and then B, C, A.
    for (int i = 1; i < m_content.GetCount(); ++i) {
        if (m_content.GetSel(i) <= 0)
            continue;
        // Past what the moved line shows below it at its new place.
        int below = 0;
        while (i + 1 + below < m_content.GetCount() && LineAt(i + 1 + below)->level > LineAt(i)->level)
            ++below;
        const int before = m_content.GetCount();
        if (!MoveEntry(i, TRUE))
            break;
        // A group at 5 showing two lines moves above its neighbour at 4, which ends up at 7.
        // Adding 2 sets i to 7, and the loop goes on at 8. The difference in count covers a group
        // that reopens with more or fewer lines.
        i += below + m_content.GetCount() - before;
    }
    UpdateButtons();
    m_content.SetRedraw(TRUE);
    m_content.Invalidate();
}

void CDialogContenuVueExterne::OnMoveDown()
{
    CWaitCursor wait;
    m_content.SetRedraw(FALSE);
    m_pAskedGroup = nullptr;
    // Goes from the bottom up, starting above the last line, so neighbouring selected lines keep
    // their order. A moved line lands below the part still to be visited and is not moved twice.
    for (int i = m_content.GetCount() - 2; i >= 0; --i) {
        if (m_content.GetSel(i) <= 0)
            continue;
        if (!MoveEntry(i, FALSE))
            break;
    }
    UpdateButtons();
    m_content.SetRedraw(TRUE);
    m_content.Invalidate();
}

// --- Grouping ------------------------------------------------------------------------------------

BOOL CDialogContenuVueExterne::AskAttachTarget(const CStringList& candidates, BOOL groupOnly, BOOL allowNewGroup,
                                               BOOL attachToView, CString& groupName)
{
    CDialogRattacherSelection dialog(this);
    dialog.groupNames = &candidates;
    dialog.groupOnly = groupOnly;
    dialog.allowNewGroup = allowNewGroup;
    dialog.attachToView = attachToView;
    if (dialog.DoModal() == IDCANCEL)
        return FALSE;
    // Written only when the dialog was not cancelled. OnGroup takes an empty name for the view
    // itself.
    groupName = dialog.groupName;
    return TRUE;
}

void CDialogContenuVueExterne::OnGroup()
{
    if (!m_pExternalView || !m_pDocument)
        return;
    // `used` keeps the names of all the view's groups while `candidates` is cut down to possible
    // targets; the difference between them is what tells a forbidden name further below.
    CStringList used;
    m_pExternalView->CollectSubGroupNames(&used);
    CStringList candidates;
    for (POSITION pos = used.GetHeadPosition(); pos;)
        candidates.AddTail(used.GetNext(pos));
    const auto drop = [&candidates](const CString& name) {
        if (POSITION at = candidates.Find(name))
            candidates.RemoveAt(at);
    };

    const std::vector<int> selected = SelectedContent();
    int deepest = 0;
    for (int index : selected) {
        const Line* line = LineAt(index);
        const CGroupe* group = GroupOf(line);
        if (!group)
            continue;
        // The deepest selected group decides for the whole selection. Its subgroups and the group
        // itself are dropped as targets because it cannot go inside itself, and its parent because
        // it is already there.
        deepest = std::max(deepest, group->GetNestingDepth(1));
        CStringList nested;
        group->CollectSubGroupNames(&nested);
        for (POSITION pos = nested.GetHeadPosition(); pos;)
            drop(nested.GetNext(pos));
        drop(group->GetName());
        if (const CGroupe* parent = ParentGroupOf(line))
            drop(parent->GetName());
    }
    if (deepest > 0)
        for (POSITION pos = candidates.GetHeadPosition(); pos;) {
            // The position is kept before GetNext moves on, because RemoveAt needs that of the
            // name just read.
            const POSITION at = pos;
            const auto* group = DYNAMIC_DOWNCAST(CGroupe, m_pDocument->FindObject(CGroupe::kTypeCode, candidates.GetNext(pos)));
            // The depth of the target and that of the moved groups add up: 2 and 2 make 4, so the
            // target stays only if kMaxGroupDepth is at least 4.
            if (group && group->GetGroupDepth(1) + deepest > kMaxGroupDepth)
                candidates.RemoveAt(at);
        }

    const BOOL fromSource = m_source.GetSelCount() > 0;
    // With nothing selected in either list there is nothing to attach, so the dialog offers no
    // existing group.
    const BOOL groupOnly = !fromSource && selected.empty();
    if (groupOnly)
        candidates.RemoveAll();
    CString name;
    if (!AskAttachTarget(candidates, groupOnly, deepest <= kMaxGroupDepth, selected.empty(), name))
        return;

    CGroupe* group = nullptr;
    if (!name.IsEmpty()) {
        // The name belongs to a group of this view that was ruled out above, so it is refused even
        // though it was typed by hand.
        if (!candidates.Find(name) && used.Find(name)) {
            AfxMessageBox(AfxLoadString(kIdsGroupExists), MB_OK);
            return;
        }
        m_content.SetRedraw(FALSE);
        // The name may also be that of a group of the model which this view does not use yet; that
        // group is then taken as it is.
        group = DYNAMIC_DOWNCAST(CGroupe, m_pDocument->FindObject(CGroupe::kTypeCode, name));
        if (!group) {
            group = new CGroupe;
            group->SetName(name);
            m_pDocument->AddObject(group);
        }
        // A group new to the view is first appended at its first level with repetition "0,1", so
        // that there is a line below which its entries can be shown.
        if (!used.Find(name)) {
            int count = 0;
            CString text;
            if (!m_pExternalView->FindEntry(name, CGroupe::kTypeCode, count, text, TRUE))
                if (CItemRepeat* entry = m_pExternalView->AddEntry(-1, group, "0,1")) {
                    group->InsertExternalView(-1, m_pExternalView);
                    // Marked as open by hand, because ShowNewEntries adds lines only below open
                    // occurrences of the group.
                    if (Line* line = LineAt(m_content.InsertEntryLine(entry, -1)))
                        line->expanded = TRUE;
                }
        }
        BOOL allViews = TRUE;
        if (!ConfirmSharedGroupChange(group, allViews)) {
            m_content.SetRedraw(TRUE);
            m_content.Invalidate();
            return;
        }
        // Only this view is to change: its occurrences of the group are replaced by a copy, and
        // the selection goes into that copy.
        if (!allViews) {
            int position = -1;
            group = CopyGroupForView(nullptr, group, position);
        }
    }
    m_content.SetRedraw(FALSE);
    if (fromSource)
        AddSourceSelectionTo(group);
    else if (!selected.empty())
        MoveContentSelectionTo(group);
    m_content.SetRedraw(TRUE);
    m_content.Invalidate();
    UpdateButtons();
}

void CDialogContenuVueExterne::MoveContentSelectionTo(CGroupe* group)
{
    std::vector<std::pair<CDataItem*, CString>> kept;
    // An object selected on several lines is moved once, from the first of them; its other lines
    // are not moved.
    std::set<const CMessageObject*> taken;
    for (int i = 0; i < m_content.GetCount();) {
        Line* line = LineAt(i);
        auto* item = DYNAMIC_DOWNCAST(CDataItem, line->entry ? line->entry->GetObject() : nullptr);
        if (m_content.GetSel(i) <= 0 || !item || taken.count(item)) {
            ++i;
            continue;
        }
        taken.insert(item);
        // The target is checked before the item leaves its place: a refused
        // item stays where it was.
        if (!Accepts(m_pExternalView, group, item, TRUE)) {
            // The index advances only when the line stays. After a removal the next line has taken
            // this position.
            ++i;
            continue;
        }
        kept.emplace_back(item, line->entry->GetRepeatText());
        if (GroupOf(line) && line->expanded) {
            // The layout below an open group is recorded as levels relative to its line, under the
            // group's id, and InsertContentEntries replays it once the group is in its new place.
            std::vector<int>& levels = m_shapes[item->GetId()];
            levels.clear();
            for (int k = i + 1; k < m_content.GetCount() && LineAt(k)->level > line->level; ++k)
                levels.push_back(LineAt(k)->level - line->level);
            m_content.Collapse(i);
        }
        RemoveContentEntry(i);
    }
    std::vector<CItemRepeat*> added;
    // The new entries are made only after the whole selection has left its old places, so the
    // positions in the loop above are not disturbed by insertions.
    for (const auto& [item, repeat] : kept)
        if (CItemRepeat* entry = PutInto(group, item, repeat))
            added.push_back(entry);
    ShowNewEntries(group, added);
    UpdateButtons();
    // The recorded layouts serve this one move. Kept longer, they could reopen a group by an
    // outdated layout on a later insertion.
    FreeGroupShapes();
}

// --- Shared groups -------------------------------------------------------------------------------

BOOL CDialogContenuVueExterne::ConfirmSharedGroupChange(CGroupe* group, BOOL& allViews)
{
    CObList views;
    group->CollectExternalViews(&views);
    // A group held by one view or none needs no question, and the change is made on the group
    // itself.
    if (views.GetCount() <= 1) {
        allViews = TRUE;
        return TRUE;
    }
    CDialogSuppressionGroupe question(2, this);
    question.m_pRemoved = group;
    question.m_pViews = &views;
    question.m_pCurrentView = m_pExternalView;
    // FALSE means the question was cancelled, and `allViews` is then left as it was.
    if (question.DoModal() != IDOK)
        return FALSE;
    allViews = question.m_nRemoveEverywhere != 0;
    return TRUE;
}

BOOL CDialogContenuVueExterne::CheckGroupChange(Line* parent, int& position)
{
    CGroupe* group = GroupOf(parent);
    if (!group)
        return TRUE;
    // The answer is remembered for the last group asked about, so several selected lines of one
    // group bring one question. OnRemove, OnMoveUp and OnMoveDown clear the memory at their start.
    if (group != m_pAskedGroup) {
        m_pAskedGroup = group;
        if (!ConfirmSharedGroupChange(group, m_bAskedAnswer))
            return FALSE;
    }
    if (m_bAskedAnswer)
        return TRUE;
    // The answer was this view only: the parent is replaced by a copy and its lines are made anew.
    // The caller must read its own line again.
    CopyGroupForView(parent, nullptr, position);
    return TRUE;
}

CString CDialogContenuVueExterne::FreeCopyName(const CString& name) const
{
    CString replacement = "_";
    // The underscore and the length of 32 apply when the model has no naming options.
    int longest = 32;
    const CNamingRules* rules = nullptr;
    if (m_pDocument && m_pDocument->GetModelKind() == CMessageDoc::kLogical)
        rules = m_pDocument->GetOptionsMLDR();
    else if (m_pDocument)
        rules = m_pDocument->GetOptionsMCD();
    if (rules) {
        replacement = rules->GetNameReplacement();
        longest = rules->GetNameMaxLength();
    }
    for (int number = 1;; ++number) {
        CString digits;
        digits.Format("%d", number);
        CString base = name;
        // Shortens the name to leave room for the separator, counted as one character, and the
        // digits. With a limit of 32, a 32-character name is cut to 30 for "1" and to 29 for "10".
        // Each turn starts from the full name again.
        if (base.GetLength() + 1 + digits.GetLength() > longest)
            base = base.Left(std::max(0, longest - digits.GetLength() - 1));
        const CString candidate = base + replacement + digits;
        // The first number whose name is free wins; without a document there is nothing to compare
        // with and the first candidate is taken.
        if (!m_pDocument || !m_pDocument->FindObject(CGroupe::kTypeCode, candidate))
            return candidate;
    }
}

CGroupe* CDialogContenuVueExterne::CopyGroupForView(Line* line, CGroupe* group, int& position)
{
    (void)position;
    if (line) {
        int index = IndexOf(line);
        // Every enclosing group of this view becomes a copy of its own first;
        // the line keeps its place, its record is made anew.
        if (line->parent) {
            CopyGroupForView(static_cast<Line*>(line->parent), nullptr, position);
            line = LineAt(index);
        }
        CGroupe* shown = GroupOf(line);
        if (!shown)
            return nullptr;
        const BOOL selected = m_content.GetSel(index) > 0;
        CGroupe* copy = SubstituteGroup(index, FreeCopyName(shown->GetName()));
        if (selected)
            m_content.SetSel(index, TRUE);
        return copy;
    }
    if (!group)
        return nullptr;
    // The name is chosen once for all occurrences. The first substitution creates the copy under
    // it and the later ones find that same copy, so the view ends up with a single new group.
    const CString name = FreeCopyName(group->GetName());
    const auto shown = [&] {
        for (int i = 0; i < m_content.GetCount(); ++i)
            if (GroupOf(LineAt(i)) == group)
                return true;
        return false;
    };
    // Held only inside collapsed groups: everything is shown first.
    if (!shown())
        FillContentList(TRUE);
    CGroupe* copy = nullptr;
    for (int i = 0; i < m_content.GetCount(); ++i)
        if (GroupOf(LineAt(i)) == group) {
            const BOOL selected = m_content.GetSel(i) > 0;
            copy = SubstituteGroup(i, name);
            if (selected)
                m_content.SetSel(i, TRUE);
        }
    return copy;
}

CGroupe* CDialogContenuVueExterne::SubstituteGroup(int position, const CString& name)
{
    Line* line = LineAt(position);
    CGroupe* old = GroupOf(line);
    if (!old || !m_pDocument)
        return nullptr;
    // A group that already has this name is used as it stands. OnGroup's path through
    // CopyGroupForView depends on it when the group is shown more than once.
    auto* copy = DYNAMIC_DOWNCAST(CGroupe, m_pDocument->FindObject(CGroupe::kTypeCode, name));
    if (!copy) {
        copy = new CGroupe;
        copy->SetName(name);
        m_pDocument->AddObject(copy);
        CopyGroupCharacteristics(old, copy);
        // The members are shared and not duplicated: the copy gets entries of its own for the same
        // objects, and each member gets a link to the copy as well.
        for (int k = 0; k < old->GetEntryCount(); ++k) {
            const CItemRepeat* entry = old->GetEntryAt(k);
            auto* member = DYNAMIC_DOWNCAST(CDataItem, entry->GetObject());
            if (member && copy->InsertItem(-1, member, entry->GetRepeatText()))
                member->InsertGroup(-1, copy);
        }
    }
    auto* parent = static_cast<Line*>(line->parent);
    CGroupe* holder = GroupOf(parent);
    // Place and repetition are read before the old entry is removed, so the copy takes over
    // exactly that position.
    int place = -1;
    if (holder)
        holder->FindEntryOf(old, place);
    else
        m_pExternalView->FindEntryOf(old, place);
    const CString repeat = line->entry->GetRepeatText();
    // The lines below are made anew for the copy, with the same shape and selection.
    const BOOL expanded = line->expanded;
    std::vector<int> levels;
    std::vector<BOOL> selection;
    for (int k = position + 1; k < m_content.GetCount() && LineAt(k)->level > line->level; ++k) {
        levels.push_back(LineAt(k)->level - line->level);
        selection.push_back(m_content.GetSel(k) > 0);
    }
    // Takes the old group out of this one holder only; the group stays in the document for its
    // other holders.
    RemoveContentEntry(position);
    CItemRepeat* entry = nullptr;
    if (holder) {
        entry = holder->InsertItem(place, copy, repeat);
        if (entry)
            copy->InsertGroup(-1, holder);
    } else {
        entry = m_pExternalView->AddEntry(place, copy, repeat);
        if (entry)
            copy->InsertExternalView(-1, m_pExternalView);
    }
    if (!entry)
        return copy;
    const int index = m_content.InsertEntryLine(entry, position >= m_content.GetCount() ? -1 : position, parent);
    if (parent)
        RefreshGroupOccurrences(parent);
    if (expanded) {
        m_content.Expand(index, index + 1, FALSE);
        ReplayShape(index, levels);
        // The selection was recorded by distance from the group line, so it fits once the layout
        // has been replayed. The check against the count covers a replay that stopped early.
        for (size_t k = 0; k < selection.size(); ++k)
            if (selection[k] && index + 1 + static_cast<int>(k) < m_content.GetCount())
                m_content.SetSel(index + 1 + static_cast<int>(k), TRUE);
    }
    return copy;
}

// Copies the descriptive characteristics. The name, the entries and the links to holders are left
// to SubstituteGroup.
void CDialogContenuVueExterne::CopyGroupCharacteristics(const CGroupe* from, CGroupe* to)
{
    to->SetAlias(from->GetAlias());
    to->SetLibelle(from->GetLibelle());
    to->SetAnnotation(from->GetAnnotation());
    to->SetText(from->GetText());
    to->SetAssociatedFile(from->GetAssociatedFile(), from->GetAssociatedFileKind());
    to->SetAuteur(from->GetAuteur());
    to->SetDomaine(from->GetDomaine());
    to->SetCaractLibre1(from->GetCaractLibre1());
    to->SetCaractLibre2(from->GetCaractLibre2());
    to->SetCaractLibre3(from->GetCaractLibre3());
    to->SetActuelFlag(from->GetActuelFlag());
    to->SetFuturFlag(from->GetFuturFlag());
    to->SetCaseSensitive(from->IsCaseSensitive());
    to->SetUpperCase(from->IsUpperCase());
    to->SetLowerCase(from->IsLowerCase());
    to->SetStable(from->IsStable());
    to->SetComputed(from->IsComputed());
    to->SetFormat(from->GetFormat());
}

// --- Renaming a group ----------------------------------------------------------------------------

void CDialogContenuVueExterne::OnKillfocusGroupName()
{
    auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_GROUP_NAME));
    if (!edit || !edit->GetModify())
        return;
    const std::vector<int> selected = SelectedContent();
    CGroupe* group = selected.empty() ? nullptr : GroupOf(LineAt(selected.front()));
    const CString typed = edit->GetWindowText();
    // With no group or no real change the flag is cleared here. Otherwise RenameGroup decides: it
    // clears the flag when the name is taken, and a refused name keeps it.
    if (!group || typed == group->GetName()) {
        edit->SetModify(FALSE);
        return;
    }
    RenameGroup(selected.front(), group, typed);
}

void CDialogContenuVueExterne::RefuseGroupName(const CString& typed)
{
    auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_GROUP_NAME));
    if (!edit)
        return;
    edit->SetWindowText(typed);
    // Set after the text is put back, so that leaving the field or pressing OK tries the name
    // again.
    edit->SetModify(TRUE);
    edit->SetSel(0, -1);
    edit->SetFocus();
}

void CDialogContenuVueExterne::RenameGroup(int position, CGroupe* group, const CString& newName)
{
    // CheckObjectName receives the address and can alter the name, so it works on a copy; a
    // refusal shows the text as it was typed.
    CString name = newName;
    if (!m_pDocument->CheckObjectName(static_cast<short>(m_pDocument->GetModelKind()), this, &name, TRUE)) {
        RefuseGroupName(newName);
        return;
    }
    if (m_pDocument->FindObject(CGroupe::kTypeCode, name)) {
        AfxMessageBox(FillIn(kTextGroupNameTaken, {name}), MB_OK | MB_ICONEXCLAMATION);
        RefuseGroupName(newName);
        return;
    }
    CObList views;
    group->CollectExternalViews(&views);
    const BOOL shared = views.GetCount() > 1;
    const BOOL heldByGroups = group->GetGroupCount() > 0;
    BOOL allViews = FALSE;
    // Held by a group, the group is renamed everywhere whatever the answer:
    // the question is asked only where it counts.
    if (shared && !heldByGroups) {
        CDialogSuppressionGroupe question(1, this);
        question.m_pRemoved = group;
        question.m_pViews = &views;
        question.m_pCurrentView = m_pExternalView;
        if (question.DoModal() != IDOK)
            return;
        allViews = question.m_nRemoveEverywhere != 0;
    }
    // In this branch the object itself is renamed, which reaches every view and group that holds
    // it. In the other branch a copy with the new name takes its place here, and the old group
    // keeps its name elsewhere.
    if (!shared || heldByGroups || allViews) {
        const CString old = group->GetName();
        group->SetName(name);
        m_pDocument->RenameObject(group, old);
        for (int i = 0; i < m_content.GetCount(); ++i)
            if (Line* line = LineAt(i); GroupOf(line) == group) {
                // Every occurrence gets the new text, not just the selected one:
                // RefreshGroupOccurrences recognises lines of the same group by equal text.
                line->text = FormatProjectObjectName(CGroupe::kTypeCode, name);
            }
        m_content.Invalidate();
    } else {
        SubstituteGroup(position, name);
        m_content.SetSel(position, TRUE);
    }
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_GROUP_NAME))) {
        // Shows the name as accepted, which may differ from what was typed, and clears the flag
        // that OnOK tests.
        edit->SetWindowText(name);
        edit->SetModify(FALSE);
    }
}

// --- Defining data items -------------------------------------------------------------------------

INT_PTR CDialogContenuVueExterne::RunDefinitionDialog(CMessageObject* owner, const CStringList& names,
                                                     CObList& created)
{
    if (auto* table = DYNAMIC_DOWNCAST(CTable, owner)) {
        // Without its pictures the sheet is not shown: nothing changed.
        std::unique_ptr<CMainDialogAttribut> sheet;
        try {
            sheet = std::make_unique<CMainDialogAttribut>(table, nullptr, m_pView, CMainDialogAttribut::kAttributeTab,
                                                          this);
        } catch (const CResourceException&) {
            return IDCANCEL;
        }
        // The names are selected on the attribute tab; what it creates comes back.
        if (auto* tab = DYNAMIC_DOWNCAST(COngletAttribut, sheet->GetTab(CMainDialogAttribut::kAttributeTab))) {
            for (POSITION pos = names.GetHeadPosition(); pos;)
                tab->m_namesToSelect.AddTail(names.GetNext(pos));
            // The tab writes straight into the caller's list, so that list has to outlive the
            // sheet.
            tab->m_pCreated = &created;
        }
        return sheet->DoModal();
    }
    // The properties of the owner or, without one, the informations.
    std::unique_ptr<CDialogProprietes> dialog;
    try {
        dialog = std::make_unique<CDialogProprietes>(m_pView, this, m_pDocument);
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    dialog->SetOwner(DYNAMIC_DOWNCAST(CConceptualData, owner), nullptr);
    // This form of AddTail appends a whole list and takes a non-const pointer; it only reads the
    // names.
    dialog->m_namesToSelect.AddTail(const_cast<CStringList*>(&names));
    const INT_PTR answer = dialog->DoModal();
    // Handed back whatever the answer; OnAdd looks at the list only after IDOK.
    created.AddTail(&dialog->m_createdItems);
    return answer;
}

void CDialogContenuVueExterne::CollectExpandedGroups(CObList& entries) const
{
    // Collects entries and not lines, because the lines are deleted and made anew before
    // ReexpandGroups runs.
    for (int i = 0; i < m_content.GetCount(); ++i)
        if (const Line* line = LineAt(i); line->typeCode == CGroupe::kTypeCode && line->expanded)
            entries.AddTail(line->entry);
}

void CDialogContenuVueExterne::ReexpandGroups(const CObList& entries)
{
    // The count is read again on each turn, so nested groups that appear when their parent opens
    // are reached, and opened, in the same pass.
    for (int i = 0; i < m_content.GetCount(); ++i) {
        Line* line = LineAt(i);
        if (line->typeCode == CGroupe::kTypeCode && !line->expanded && entries.Find(line->entry))
            m_content.Expand(i, i + 1, FALSE);
    }
}

void CDialogContenuVueExterne::OnAdd()
{
    if (!m_pDocument)
        return;
    CStringList names;
    CMessageObject* owner = nullptr;
    CString ownerName;
    int ownerLine = -1;
    BOOL ownerWasExpanded = FALSE;
    const std::vector<int> selected = SelectedSource();
    if (m_wMode == CInformation::kTypeCode) {
        for (int index : selected)
            names.AddTail(static_cast<const CFilterTreeLine*>(TreeRecordAt(m_source, index))->text);
    } else {
        if (selected.empty())
            return;
        auto* first = static_cast<CFilterTreeLine*>(TreeRecordAt(m_source, selected.front()));
        // A selected item leads to its owner, so the dialog can be opened from either kind of
        // line.
        auto* node = first->level == 1 ? first : static_cast<CFilterTreeLine*>(first->parent);
        if (!node)
            return;
        ownerName = node->text;
        ownerLine = -1;
        for (int i = 0; i < m_source.GetCount(); ++i)
            if (TreeRecordAt(m_source, i) == node)
                ownerLine = i;
        if (node->expanded) {
            // From the owner line on: its selected items, until a selected
            // line outside them (the owner line included).
            for (int i = ownerLine; i < m_source.GetCount(); ++i) {
                if (m_source.GetSel(i) <= 0)
                    continue;
                const auto* line = static_cast<const CFilterTreeLine*>(TreeRecordAt(m_source, i));
                if (line->parent != node)
                    break;
                names.AddTail(line->text);
            }
            // The names have been copied by now, so the item lines can go; after IDOK the owner is
            // opened again with its new list of names.
            m_source.Collapse(ownerLine);
            ownerWasExpanded = TRUE;
        }
        if (m_wMode == CAttribut::kTypeCode)
            owner = m_pDocument->FindObject(CTable::kTypeCode, ownerName);
        else {
            // When an entity and a relation share one source line, the entity is the one whose
            // dialog opens.
            owner = m_pDocument->FindObject(CEntite::kTypeCode, ownerName);
            if (!owner)
                owner = m_pDocument->FindObject(CRelation::kTypeCode, ownerName);
        }
        if (!owner)
            return;
    }
    const WORD label = m_wMode == CAttribut::kTypeCode   ? kUndoTableChange
                       : m_wMode == CPropriete::kTypeCode ? kUndoObjectProperties
                                                  : kUndoInformations;
    m_pDocument->BeginUndo(label);
    CObList expanded;
    CollectExpandedGroups(expanded);
    CObList created;
    if (RunDefinitionDialog(owner, names, created) == IDOK) {
        // The definition dialog may have changed items that the view shows, so the lines are
        // rebuilt and the groups that were open are opened again.
        FillContentList(FALSE);
        if (!expanded.IsEmpty())
            ReexpandGroups(expanded);
        if (m_wMode == CInformation::kTypeCode) {
            FillSourceList();
        } else {
            // Updated before the owner is expanded, so that the lines opened below it come from
            // the new names.
            m_source.m_itemsByName[ownerName] = DataItemNames(owner);
            if (ownerWasExpanded)
                for (int i = 0; i < m_source.GetCount(); ++i)
                    if (static_cast<const CFilterTreeLine*>(TreeRecordAt(m_source, i))->text == ownerName) {
                        m_source.Expand(i);
                        break;
                    }
        }
        if (!created.IsEmpty()) {
            const int question = m_wMode == CAttribut::kTypeCode   ? kTextAddAttributes
                                 : m_wMode == CPropriete::kTypeCode ? kTextAddProperties
                                                            : kTextAddInformations;
            if (AfxMessageBox(FillIn(question, {m_pExternalView->GetName()}), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                std::vector<CItemRepeat*> added;
                for (POSITION pos = created.GetHeadPosition(); pos;) {
                    auto* item = DYNAMIC_DOWNCAST(CDataItem, created.GetNext(pos));
                    if (!item)
                        continue;
                    // New items go to the first level of the view, with the repetition that
                    // follows from their own characteristics.
                    if (CItemRepeat* entry = PutInto(nullptr, item, NewEntryRepeat(item)))
                        added.push_back(entry);
                }
                InsertContentEntries(added, -1, FALSE, nullptr, 1);
            }
        }
    }
    // Reached whatever the dialog's answer, so the block opened above is closed under the same
    // label.
    m_pDocument->EndUndo(label);
    UpdateButtons();
}

// --- Groups of another model ---------------------------------------------------------------------

INT_PTR CDialogContenuVueExterne::RunGroupImport(CMessageDoc* source)
{
    CDialogImportVuesExternes dialog(m_pDocument, CDialogImportVuesExternes::kGroupImport, this);
    dialog.sourceModel = source;
    dialog.targetView = m_pExternalView;
    return dialog.DoModal();
}

void CDialogContenuVueExterne::OnOtherGroups()
{
    BOOL openedHere = FALSE;
    CMessageDoc* source = CDialogSelectionModele::ChooseAndOpenModel(this, kConceptualAndLogical, kModelFilter,
                                                                     GetDLLText(kTextImportGroups), openedHere);
    if (!source)
        return;
    CObList groups;
    source->CollectObjectsOfType(CGroupe::kTypeCode, &groups);
    if (groups.IsEmpty())
        AfxMessageBox(GetDLLText(kTextNoGroup), MB_OK | MB_ICONEXCLAMATION);
    else if (RunGroupImport(source) == IDOK)
        FillContentList(TRUE);
    // A model that was already open before this command belongs to someone else and stays open.
    // The test also applies when the model has no groups or the import was cancelled.
    if (openedHere)
        source->OnCloseDocument();
}
