/*
 * Lets the user create, rename and delete a table's primary key and choose which attributes
 * compose it, and in what order. The buttons write straight into the model, and OK runs the same
 * create or modify step before closing. Lines of the key list carry their attribute pointer as
 * item data, and nodes of the candidate tree carry an attribute or a link, so a selection leads
 * directly back to model objects. A change of composition or order must also reach the tables that
 * refer to this one, which UpdateReferencingLinks handles by walking their links.
 */
#include "dialogs/relational/KeyTabs.h"

#include "controls/general/CheckTreeListBox.h"
#include "diagram/ViewerFigures.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/TableFigure.h"
#include "document/ModelAccess.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "records/ModelOptions.h"

#include <algorithm>
#include <set>

namespace {

constexpr UINT kIdsDeleteKey = 5055;     // "Confirmez-vous la suppression de la clé primaire ?"
constexpr UINT kKeyCaption = 5131;

} // namespace

// --- Primary key ------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(COngletClePrimaire, CBaseOngletTable)

COngletClePrimaire::COngletClePrimaire() = default;

COngletClePrimaire::COngletClePrimaire(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure,
                                       CMessageView* view)
    : CBaseOngletTable(sheet, table, tableFigure, view, CMainDialogAttribut::kPrimaryKeyTab, IDD, kKeyCaption)
{
    LoadButtonPictures(m_add, "RTARROW");
    LoadButtonPictures(m_remove, "LFARROW");
    LoadButtonPictures(m_up, "UPARROW");
    LoadButtonPictures(m_down, "DWARROW");
}

// Defined here because the header only declares the two list classes, and unique_ptr needs their
// full definitions to delete them.
COngletClePrimaire::~COngletClePrimaire() = default;

CListBox& COngletClePrimaire::GetKeyList() { return *m_pKeyList; }

BOOL COngletClePrimaire::OnInitDialog()
{
    m_pDisplayCombo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DISPLAY));
    CBaseOngletTable::OnInitDialog();
    AttachPictureButton(m_add, IDC_ADD);
    AttachPictureButton(m_remove, IDC_REMOVE);
    AttachPictureButton(m_up, IDC_UP);
    AttachPictureButton(m_down, IDC_DOWN);
    // Both list objects must exist and be attached to their controls before RefreshAll, which
    // dereferences them without a test.
    m_pCandidates = std::make_unique<CCheckTreeListBox>(this);
    m_pCandidates->SubclassDlgItem(IDC_CANDIDATES, this);
    m_pKeyList = std::make_unique<CListBox>();
    m_pKeyList->SubclassDlgItem(IDC_KEY_LIST, this);
    SetEditLimits(IDC_NAME, IDC_ALIAS, IDC_LABEL);
    RefreshAll();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SetFocus();
    // FALSE tells the dialog manager that the focus has already been placed; TRUE would let it
    // move the focus to the first control.
    return FALSE;
}

// Other tabs write into the same table, so the callback rereads everything from the model. The raw
// pointer is null until OnInitDialog has built the tree.
BOOL COngletClePrimaire::OnSetActive() { return ActivateRefreshing(m_pCandidates.get(), [this] { RefreshAll(); }); }

// The buttons come last because they depend on the selections in both lists, which refilling has
// just changed.
void COngletClePrimaire::RefreshAll()
{
    FillCandidates();
    FillKeyList();
    LoadFields();
    UpdateButtons();
}

// Builds up to two headings: plain attributes, then foreign keys with each link's columns beneath
// it. An attribute that takes part in a foreign key is left out of the first group, since it
// appears under its link. Attributes already in the primary key stay listed; OnAdd skips them.
void COngletClePrimaire::FillCandidates()
{
    if (!m_pTable || (m_pTable->GetAttributeCount() == 0 && m_pTable->GetForeignKeyCount() == 0))
        return;
    CCheckTreeListBox& tree = *m_pCandidates;
    tree.SetRedraw(FALSE);
    tree.RemoveAll();
    tree.SetSorted(TRUE);
    if (m_pTable->GetAttributeCount() > 0) {
        CString label = AfxLoadString(kIdsAttribute);
        if (m_pTable->GetAttributeCount() > 1)
            label += "s";
        CCheckTreeListItem* node = tree.AddItem(nullptr, label, nullptr, TRUE);
        // Only depth 1 is offered, which leaves out attributes that have components.
        for (int position = m_pTable->GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = m_pTable->GetNextAttribute(position);
                attribute && attribute->GetDepth() == 1 && m_pTable->CountForeignKeysWith(attribute) == 0)
                tree.AddItem(node, attribute->ShortName(), attribute);
    }
    if (m_pTable->GetForeignKeyCount() > 0) {
        CString label = AfxLoadString(kIdsForeignKey);
        if (m_pTable->GetForeignKeyCount() > 1)
            label += "s";
        CCheckTreeListItem* node = tree.AddItem(nullptr, label, nullptr, TRUE);
        for (int position = m_pTable->GetFirstForeignKeyPos(); position >= 0;) {
            auto* link = DYNAMIC_DOWNCAST(CPatteCle, m_pTable->GetNextForeignKey(position));
            if (!link)
                continue;
            // The attributes follow the couples' order.
            CCheckTreeListItem* linkNode = tree.AddItem(node, link->GetName(), link, TRUE, FALSE);
            for (int at = link->GetFirstCouplePosition(); at >= 0;)
                if (CAttribut* foreignKey = link->GetNextCouple(at)->GetForeignKeyAttribute())
                    tree.AddItem(linkNode, foreignKey->ShortName(), foreignKey);
        }
    }
    tree.EndUpdate();
}

// Shows the attributes in the key's own order, the order that OnMove edits. With no table or no
// key the list is simply left empty.
void COngletClePrimaire::FillKeyList()
{
    CListBox& list = *m_pKeyList;
    list.SetRedraw(FALSE);
    list.ResetContent();
    if (CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr)
        for (int position = key->GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = key->GetNextAttribute(position)) {
                // The pointer must go on the line AddString reports, because OnRemove and OnMove
                // read it back from there to find the attribute.
                const int line = list.AddString(attribute->ShortName());
                list.SetItemDataPtr(line, attribute);
            }
    list.SetRedraw(TRUE);
    list.Invalidate();
}

// Without a key the fields are blanked and the display mode falls back to kDisplayByOptions, so a
// key created next starts from that setting.
void COngletClePrimaire::LoadFields()
{
    CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
    if (key) {
        m_strName = key->ShortName();
        m_strLabel = key->GetLibelle();
        m_strAlias = key->GetAlias();
        ComputeDisplayMode({key});
    } else {
        m_strName.Empty();
        m_strLabel.Empty();
        m_strAlias.Empty();
        m_nDisplayMode = kDisplayByOptions;
    }
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_ALIAS, m_strAlias);
    SetDlgItemText(IDC_LABEL, m_strLabel);
    SelectDisplayOption();
}

std::vector<int> COngletClePrimaire::SelectedKeyLines() const { return SelectedLinesOf(*m_pKeyList); }

// Works out the state of the buttons afresh from whether a key exists and what is selected, so it
// has to run after a change of either. Create is open only without a key, Modify and Delete only
// with one, and the default button switches between them in the same way.
void COngletClePrimaire::UpdateButtons()
{
    const BOOL hasKey = m_pTable && m_pTable->GetPrimaryKey();
    const BOOL keyLine = hasKey && !SelectedKeyLines().empty();
    const BOOL candidate = m_pCandidates->GetSelectedCount(2) + m_pCandidates->GetSelectedCount(3) > 0;
    for (UINT id : {UINT(IDC_ANNOTATION), UINT(IDC_TEXT), UINT(IDC_DOCUMENT), UINT(IDC_ADMINISTRATION)})
        Enable(id, hasKey);
    Enable(IDC_ADD, hasKey && candidate);
    Enable(IDC_REMOVE, keyLine);
    Enable(IDC_UP, keyLine && m_pKeyList->GetCount() > 1);
    Enable(IDC_DOWN, keyLine && m_pKeyList->GetCount() > 1);
    Enable(IDC_CREATE, !hasKey);
    Enable(IDC_MODIFY, hasKey);
    Enable(IDC_DELETE, hasKey);
    SetDefaultPushButton(hasKey ? IDC_MODIFY : IDC_CREATE, hasKey ? IDC_CREATE : IDC_MODIFY);
}

// Repeats the test behind the Add button, because a double click in the tree also leads here
// without passing through that button.
void COngletClePrimaire::OnAdd()
{
    CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
    if (!key || m_pCandidates->GetSelectedCount(2) + m_pCandidates->GetSelectedCount(3) == 0)
        return;
    CObList selected;
    m_pCandidates->GetSelectedObjects(selected);
    std::vector<CAttribut*> added;
    // Keeps the first appearance of each attribute and drops repeats. Selecting a link with
    // columns A and B together with its column B would otherwise give A, B, B and put B in the key
    // twice.
    auto collect = [&](CAttribut* attribute) {
        if (attribute && std::find(added.begin(), added.end(), attribute) == added.end())
            added.push_back(attribute);
    };
    for (POSITION position = selected.GetHeadPosition(); position;) {
        CObject* item = selected.GetNext(position);
        if (auto* attribute = dynamic_cast<CAttribut*>(item))
            collect(attribute);
        else if (auto* link = dynamic_cast<CPatteCle*>(item))
            for (int at = link->GetFirstCouplePosition(); at >= 0;)
                collect(link->GetNextCouple(at)->GetForeignKeyAttribute());
    }
    for (CAttribut* attribute : added) {
        // An attribute that already belongs to a key would get a second line and a second place in
        // the composition, so it is passed over.
        if (attribute->GetPrimaryKey())
            continue;
        const int line = m_pKeyList->AddString(attribute->ShortName());
        m_pKeyList->SetItemDataPtr(line, attribute);
        attribute->SetPrimaryKey(key);
        key->InsertAttribute(-1, attribute);
        attribute->SetMandatory(TRUE);
        attribute->ResetViewerStyles();
    }
    key->RebuildIndexes();
    {
        CWaitCursor wait;
        // Propagation runs before the reordering walk, so that the walk sees the links and columns
        // as propagation left them. FALSE leaves the child tables' figures out of the walk.
        m_pTable->PropagatePrimaryKey();
        UpdateReferencingLinks(FALSE);
    }
    if (m_pTableFigure)
        m_pTableFigure->SyncItemFigures();
    // The box takes its new rows and its links their new ends at the next
    // paint, which may come while the sheet is open.
    if (m_pView)
        m_pView->RefreshObjectFigures(m_pTable);
    SetModified();
    UpdateButtons();
}

void COngletClePrimaire::OnRemove()
{
    CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
    const std::vector<int> lines = SelectedKeyLines();
    if (!key || lines.empty())
        return;
    // The pointers are collected before any line is deleted, since the item data goes with the
    // line.
    std::vector<CAttribut*> removed;
    for (int line : lines)
        removed.push_back(static_cast<CAttribut*>(m_pKeyList->GetItemDataPtr(line)));
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        m_pKeyList->DeleteString(static_cast<UINT>(*it));
    for (CAttribut* attribute : removed) {
        if (!attribute)
            continue;
        attribute->SetPrimaryKey(nullptr);
        m_pTable->DeleteMigratedColumns(attribute);
    }
    key->RebuildIndexes();
    if (m_pTableFigure)
        m_pTableFigure->SyncItemFigures();
    // The box takes its new rows and its links their new ends at the next
    // paint, which may come while the sheet is open.
    if (m_pView)
        m_pView->RefreshObjectFigures(m_pTable);
    SetModified();
    UpdateButtons();
}

// Moves the selected lines one by one in the list and mirrors each move in the key, so that both
// keep the same order. The indexes and the referring links are brought up to date once, after the
// last move.
void COngletClePrimaire::OnMove(BOOL up)
{
    CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
    const int count = m_pKeyList->GetCount();
    if (!key || count <= 1 || SelectedKeyLines().empty())
        return;
    m_pKeyList->SetRedraw(FALSE);
    // A list box cannot move a line, so it is deleted and inserted again. Its text, pointer and
    // selection have to be carried over by hand, the first two read before the deletion.
    auto moveLine = [&](int from, int to) {
        auto* attribute = static_cast<CAttribut*>(m_pKeyList->GetItemDataPtr(from));
        CString text;
        m_pKeyList->GetText(from, text);
        m_pKeyList->DeleteString(static_cast<UINT>(from));
        const int line = m_pKeyList->InsertString(to >= m_pKeyList->GetCount() ? -1 : to, text);
        m_pKeyList->SetItemDataPtr(line, attribute);
        m_pKeyList->SetSel(line, TRUE);
        if (!attribute)
            return;
        // The attribute is detached from the key first, so that it is placed at its new position
        // instead of being held twice.
        attribute->SetPrimaryKey(nullptr);
        key->InsertAttribute(to, attribute);
        attribute->SetPrimaryKey(key);
    };
    MoveSelectedLines(*m_pKeyList, up, moveLine);
    key->RebuildIndexes();
    m_pKeyList->SetRedraw(TRUE);
    m_pKeyList->Invalidate();
    SetModified();
    UpdateReferencingLinks(TRUE);
    UpdateButtons();
}

// Works in two passes: the first gathers the links, the second changes the child tables. The walk
// goes on below a child only when the link identifies it, because only then does this key form
// part of the child's own key.
void COngletClePrimaire::UpdateReferencingLinks(BOOL refreshFigures)
{
    if (!m_pTable)
        return;
    CWaitCursor wait;
    // The chain of identifying links may come back to a table already seen
    // (keys built on each other's keys): each table is walked once.
    std::vector<CPatteCle*> links;
    // Suppose A's key feeds B's and B's feeds A's. Starting from A, B is queued once, and on
    // reaching A again the insertion into the set fails, so the loop ends.
    std::set<const CTable*> visited{m_pTable};
    std::vector<CTable*> pending{m_pTable};
    while (!pending.empty()) {
        CTable* table = pending.back();
        pending.pop_back();
        for (int position = table->GetFirstReferencingLinkPos(); position >= 0;) {
            auto* link = DYNAMIC_DOWNCAST(CPatteCle, table->GetNextReferencingLink(position));
            if (!link || std::find(links.begin(), links.end(), link) != links.end())
                continue;
            links.push_back(link);
            CTable* child = link->GetChildTable();
            if (child && child->IsIdentifyingLink(link) && visited.insert(child).second)
                pending.push_back(child);
        }
    }
    for (CPatteCle* link : links) {
        // The couples are sorted first, then the child's key attributes, and its indexes are
        // rebuilt last because they are derived from the key.
        link->SortCouplesByPrimaryKey();
        CTable* child = link->GetChildTable();
        if (!child)
            continue;
        child->ReorderKeyAttributes();
        for (int position = child->GetFirstIndexPos(); position >= 0;)
            if (CIndex* index = child->GetNextIndex(position))
                index->RebuildFromKey();
        if (refreshFigures)
            for (int position = child->GetFirstViewerPosition(); position >= 0;)
                if (CFigure* figure = child->GetNextViewer(position))
                    figure->SyncItemFigures();
    }
}

void COngletClePrimaire::ApplyKeyDisplayMode()
{
    if (CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr)
        ApplyDisplayMode(key);
}

// Does nothing when the table already has a key, so an existing key is never replaced here. The
// new key gets no attributes in this method; they come through OnAdd.
void COngletClePrimaire::OnCreate()
{
    CMessageDoc* document = GetDocument();
    if (!m_pTable || !document || m_pTable->GetPrimaryKey())
        return;
    // A zero result tells OnOK that the names were refused, so it does not go on to close the
    // sheet.
    if (!ReadCheckedNames(IDC_NAME, IDC_ALIAS, IDC_LABEL, TRUE)) {
        m_bApplyResult = 0;
        return;
    }
    SetModified();
    auto* key = new CClePrimaire;
    key->SetName(m_pTable->QualifyItemName(m_strName));
    key->SetAlias(m_strAlias);
    key->SetLibelle(m_strLabel);
    modeldoc::AddObject(document, key);
    key->SetTable(m_pTable, FALSE);
    m_pTable->SetPrimaryKey(key, TRUE);
    // The index is made only if the document's options ask for it, and after the key is tied to
    // its table.
    if (const COptionsMLDR* options = modeldoc::GetOptionsMLDR(document); options && options->GetPrimaryKeyIndex())
        key->CreateIndex();
    ApplyKeyDisplayMode();
    UpdateButtons();
}

void COngletClePrimaire::OnModify()
{
    CMessageDoc* document = GetDocument();
    CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
    if (!key || !document || !ReadCheckedNames(IDC_NAME, IDC_ALIAS, IDC_LABEL, TRUE))
        return;
    SetModified();
    RenameItem(key, m_pTable->QualifyItemName(m_strName));
    ApplyKeyDisplayMode();
    UpdateButtons();
}

void COngletClePrimaire::OnDelete()
{
    CMessageDoc* document = GetDocument();
    CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
    if (!key || !document)
        return;
    if (!ConfirmDeletion(kIdsDeleteKey))
        return;
    SetModified();
    // The list is emptied before the key is deleted, and RefreshAll then reads back a table
    // without a key.
    m_pKeyList->ResetContent();
    modeldoc::DeleteObject(document, key, 1);
    RefreshAll();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SetFocus();
}

CMessageObject* COngletClePrimaire::GetDocumentedObject() const
{
    return m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
}

// Only the active page applies its fields; another page leaves the result at 1 and returns. With a
// key present the fields modify it, otherwise they create one.
void COngletClePrimaire::OnOK()
{
    m_bApplyResult = 1;
    if (!m_pMainSheet || m_pMainSheet->GetActivePage() != this)
        return;
    if (m_pTable && m_pTable->GetPrimaryKey())
        OnModify();
    else
        OnCreate();
    if (m_bApplyResult)
        CBaseOngletTable::OnCancel(); // the sheet closes: the rows take the attribute order
}

// Notifications from the two lists and the display combo are settled in the first switch and go no
// further, whatever their code. Only clicks reach the second switch.
BOOL COngletClePrimaire::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_CANDIDATES:
        if (code == LBN_SELCHANGE)
            UpdateButtons();
        else if (code == LBN_DBLCLK && m_pTable && m_pTable->GetPrimaryKey())
            OnAdd();
        return TRUE;
    case IDC_KEY_LIST:
        if (code == LBN_SELCHANGE)
            UpdateButtons();
        else if (code == LBN_DBLCLK)
            OnRemove();
        return TRUE;
    case IDC_DISPLAY:
        if (code == CBN_SELCHANGE)
            ReadDisplayOption();
        return TRUE;
    default: break;
    }
    // Control identifiers are matched below without looking at the code again, so any other
    // notification, such as an edit change, must leave here for the base class.
    if (code != BN_CLICKED)
        return CBaseOngletTable::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_ADD: OnAdd(); return TRUE;
    case IDC_REMOVE: OnRemove(); return TRUE;
    case IDC_UP: OnMove(TRUE); return TRUE;
    case IDC_DOWN: OnMove(FALSE); return TRUE;
    case IDC_CREATE: OnCreate(); return TRUE;
    case IDC_MODIFY: OnModify(); return TRUE;
    case IDC_DELETE: OnDelete(); return TRUE;
    case IDC_ADMINISTRATION: OnAdministration(); return TRUE;
    default: return CBaseOngletTable::OnCommand(wParam, lParam);
    }
}
