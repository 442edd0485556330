// The index tab of the table definition sheet.

#include "dialogs/relational/KeyTabs.h"

#include "controls/relational/IndexListBoxes.h"
#include "diagram/ExchangeHost.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/TableFigure.h"
#include "dialogs/relational/DialogStorage.h"
#include "dialogs/relational/IndexDialogs.h"
#include "document/ModelAccess.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/ui/Button.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

constexpr UINT kCaption = 5133;
constexpr UINT kIdsNameTaken = 5141;  // "Ce nom d'index existe déjà."
constexpr UINT kIdsDelete = 5138;     // "Confirmez-vous la suppression de l'Index ?"
constexpr int kTextPrimaryKeyKind = kDllPrimaryKeyIndex;
constexpr int kTextForeignKeysKind = kDllForeignKeyIndex;
constexpr int kTextSimpleKind = kDllSimpleIndex;
constexpr int kTextForeignKeyKind = 10168; // one placeholder: the foreign key's name
constexpr int kTextAlternateKind = kDllAlternateKeyIndex;
// The code FindObject searches by for a name clash, and the one GetTypeCode returns for an index;
// the tab uses it to tell a selected index from a selected column's attribute.
constexpr WORD kIndexCode = 10;
// Values 1 to 4 match the kinds of CDialogTypeIndex, so OnKind can pass them to the dialog and
// back unconverted. kMixed belongs to this tab and means the selected indexes differ in kind; it
// must stay above the real kinds because the code tests with "< kMixed" and ">= kMixed".
enum : WORD { kOnPrimaryKey = 1, kOnForeignKey = 2, kSimple = 3, kOnAlternateKey = 4, kMixed = 5 };

} // namespace

// Dynamic creation calls the constructor without arguments, so the defaulted one below has to
// stay.
IMPLEMENT_DYNCREATE(COngletIndex, CBaseOngletTable)

BEGIN_MESSAGE_MAP(COngletIndex, CBaseOngletTable)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COngletIndex::COngletIndex() = default;

// The arrow pictures are loaded here, before the page has a window; OnInitDialog ties them to
// their buttons once the controls exist.
COngletIndex::COngletIndex(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure, CMessageView* view)
    : CBaseOngletTable(sheet, table, tableFigure, view, CMainDialogAttribut::kIndexTab, IDD, kCaption)
{
    LoadButtonPictures(m_up, "UPARROW");
    LoadButtonPictures(m_down, "DWARROW");
}

COngletIndex::~COngletIndex() = default;

// The line records are heap objects whose pointers sit in the list box's item data, so the list is
// emptied while its window still exists. The list is created in OnInitDialog, hence the null test.
// OnCancel does the same, and a second pass over an empty list has nothing left to do.
void COngletIndex::OnDestroy()
{
    if (m_pList && m_pList->GetSafeHwnd())
        m_pList->DeleteAllLines();
    CBaseOngletTable::OnDestroy();
}

// The list is created and subclassed before anything else touches it: the heading offsets are
// measured against it, and FillList and OnClear work on it. FALSE is returned because OnClear has
// put the focus on the name field, and TRUE would let the dialog manager move it to the first
// control.
BOOL COngletIndex::OnInitDialog()
{
    m_pDisplayCombo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_DISPLAY));
    CBaseOngletTable::OnInitDialog();
    CaptionTargetButton(IDC_L4G);
    m_pList = std::make_unique<CIndexListBox>();
    m_pList->SubclassDlgItem(IDC_LIST, this);
    AttachPictureButton(m_up, IDC_UP);
    AttachPictureButton(m_down, IDC_DOWN);
    // Horizontal positions inside the list: the unique, ascending and descending marks are placed
    // from the heading controls above it, while the index and column texts start at fixed offsets,
    // columns further right so that they read as children of their index.
    m_pList->m_nUniqueX = HeadingOffset(*m_pList, IDC_UNIQUE_HEADING);
    m_pList->m_nAscendingX = HeadingOffset(*m_pList, IDC_ASC_HEADING);
    m_pList->m_nDescendingX = HeadingOffset(*m_pList, IDC_DESC_HEADING);
    m_pList->m_nIndexX = 21;
    m_pList->m_nColumnX = 50;
    SetEditLimits(IDC_NAME, IDC_ALIAS, IDC_LABEL);
    if (auto* option = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_OPTION)))
        option->LimitText(kOptionLimit);
    FillList();
    OnClear();
    return FALSE;
}

BOOL COngletIndex::OnSetActive() { return ActivateRefreshing(m_pList.get(), [this] { FillList(); }); }

CIndexLine* COngletIndex::LineAt(int line) const { return static_cast<CIndexLine*>(m_pList->GetItemDataPtr(line)); }

// Finds the index's own line. Its column lines carry the same index pointer, so the attribute has
// to be null for a match. Gives -1 when the index is not listed.
int COngletIndex::LineOf(const CIndex* index) const
{
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (const CIndexLine* line = LineAt(i); line->index == index && !line->attribute)
            return i;
    return -1;
}

std::vector<int> COngletIndex::SelectedLines() const { return SelectedLinesOf(*m_pList); }

void COngletIndex::InsertColumnLines(int indexLine, CIndex* index)
{
    int at = indexLine + 1;
    for (int position = index->GetFirstColumnPos(); position >= 0;)
        if (CItemIndex* column = index->GetNextColumn(position)) {
            // The record is passed in place of a string and then stored as item data, which is
            // where LineAt reads it back. DeleteString does not free it, so code that removes a
            // single line deletes its record first.
            auto* record = new CIndexLine(index, column->GetAttribute(), column->GetOrder() != 0);
            const int line =
                m_pList->InsertString(at >= m_pList->GetCount() ? -1 : at, reinterpret_cast<LPCTSTR>(record));
            m_pList->SetItemDataPtr(line, record);
            at = line + 1;
        }
}

// Removes the run of column lines below an index line, stopping at the next index line or the end
// of the list. The same line number is tested each time because each deletion pulls the next line
// up into it.
void COngletIndex::RemoveColumnLines(int indexLine)
{
    while (indexLine + 1 < m_pList->GetCount() && LineAt(indexLine + 1)->attribute) {
        delete LineAt(indexLine + 1);
        m_pList->DeleteString(static_cast<UINT>(indexLine + 1));
    }
}

// Rebuilds the whole list from the table: each index line followed by its columns. All records are
// replaced, so a CIndexLine pointer or line number kept from before the call is no longer valid;
// keep the CIndex pointer instead. Without a table the list ends up empty. The closing
// OnSelectionChange brings the fields in line with the new, unselected list.
void COngletIndex::FillList()
{
    m_pList->SetRedraw(FALSE);
    m_pList->DeleteAllLines();
    for (int position = m_pTable ? m_pTable->GetFirstIndexPos() : -1; position >= 0;)
        if (CIndex* index = m_pTable->GetNextIndex(position)) {
            auto* record = new CIndexLine(index);
            const int line = m_pList->AddString(reinterpret_cast<LPCTSTR>(record));
            m_pList->SetItemDataPtr(line, record);
            InsertColumnLines(line, index);
        }
    m_pList->SetRedraw(TRUE);
    m_pList->Invalidate();
    OnSelectionChange();
}

// The state for an empty selection, which is also the starting point for a new index: simple, not
// unique, on no key, ascending.
void COngletIndex::ResetState()
{
    m_strName.Empty();
    m_strAlias.Empty();
    m_strLabel.Empty();
    m_strOption.Empty();
    m_nUnique = 0;
    m_wKind = kSimple;
    m_pKeyObject = nullptr;
    m_nAlternate = 0;
    m_nOrder = 0;
    m_nDisplayMode = kDisplayByOptions;
}

// Recomputes the tab's state from the selected lines, then sets the controls to match. One line
// gives its own values; several give blank names and a "mixed" value wherever they disagree. Since
// it starts from ResetState, typed but unapplied values in the fields are lost, so it must not be
// called between ReadFields and the code that stores those values.
void COngletIndex::OnSelectionChange()
{
    std::vector<int> lines = SelectedLines();
    // Index lines and column lines are not selected together: the first line's sort wins.
    if (UnselectOtherKinds(*m_pList, lines, [this](int line) { return LineAt(line)->attribute ? 1 : 0; })) {
        // The selection has just been changed, so the collected line numbers are out of date. The
        // second pass finds lines of one kind and goes on.
        OnSelectionChange();
        return;
    }
    ResetState();
    BOOL firstColumn = TRUE, firstIndex = TRUE;
    for (int line : lines) {
        const CIndexLine* record = LineAt(line);
        if (record->attribute) {
            // The tab's order runs opposite to the index's flag: here 0 is ascending, 1 descending
            // and 2 mixed. An ascending and a descending column give 0, then 2, and a third column
            // cannot bring it back from 2.
            const int order = record->ascending ? 0 : 1;
            if (firstColumn) {
                m_strName = record->attribute->ShortName();
                m_strLabel = record->attribute->GetLibelle();
                m_strAlias = record->attribute->GetAlias();
                m_nOrder = order;
                firstColumn = FALSE;
            } else {
                m_strName.Empty();
                m_strAlias.Empty();
                m_strLabel.Empty();
                if (m_nOrder != order)
                    m_nOrder = 2;
            }
            continue;
        }
        CIndex* index = record->index;
        if (firstIndex) {
            m_strName = index->ShortName();
            m_strLabel = index->GetLibelle();
            m_strAlias = index->GetAlias();
            m_strOption = index->GetOption();
            ComputeDisplayMode({index});
            m_nUnique = index->IsUnique() ? 1 : 0;
            m_wKind = index->GetKind();
            m_pKeyObject = index->GetKey();
            m_nAlternate = index->IsAlternateKey() ? 1 : 0;
            firstIndex = FALSE;
            continue;
        }
        m_strName.Empty();
        m_strAlias.Empty();
        m_strLabel.Empty();
        m_strOption.Empty();
        // ComputeDisplayMode overwrites m_nDisplayMode with this index's mode, so the value
        // gathered so far is saved first and compared afterwards.
        const int mode = m_nDisplayMode;
        ComputeDisplayMode({index});
        if (mode != m_nDisplayMode)
            m_nDisplayMode = kDisplayMixed;
        // 2 means the indexes disagree: a unique one (1) followed by a non-unique one (0) gives 2,
        // which then stays for the rest of the loop.
        if (m_nUnique != 2 && m_nUnique != (index->IsUnique() ? 1 : 0))
            m_nUnique = 2;
        if (m_wKind < kMixed && m_wKind != index->GetKind()) {
            m_wKind = kMixed;
            // Indexes of different kinds have no common key to show.
            m_pKeyObject = nullptr;
        }
    }
    SelectDisplayOption();

    CMessageObject* selected = m_pList->GetSelectedObject();
    const size_t count = lines.size();
    const BOOL onIndex = selected && selected->GetTypeCode() == kIndexCode;
    const BOOL onColumn = selected && !onIndex;
    const BOOL oneIndexLine = count == 1 && !LineAt(lines.front())->attribute;
    for (UINT id : {UINT(IDC_ANNOTATION), UINT(IDC_TEXT), UINT(IDC_DOCUMENT), UINT(IDC_ADMINISTRATION)})
        Enable(id, count == 1);
    Enable(IDC_CREATE, count == 0);
    // The name fields stay open with nothing selected, since that is how a new index is typed in.
    // They are closed for several lines and for a column, whose names belong to the attribute.
    for (UINT id : {IDC_NAME, IDC_ALIAS, IDC_LABEL})
        Enable(id, count <= 1 && !onColumn);
    Enable(IDC_MODIFY, onIndex);
    Enable(IDC_DELETE, onIndex);
    Enable(IDC_KIND, m_pTable && (m_pTable->GetPrimaryKey() || m_pTable->GetForeignKeyCount() > 0));
    for (UINT id : {IDC_STORAGE, IDC_COMPOSITION, IDC_L4G})
        Enable(id, oneIndexLine);
    Enable(IDC_UNIQUE, m_wKind != kOnPrimaryKey);
    Enable(IDC_ALTERNATE, m_wKind != kOnPrimaryKey);
    for (UINT id : {IDC_DISPLAY_LABEL, IDC_DISPLAY, IDC_UNIQUE, IDC_ALTERNATE, IDC_KIND, IDC_KIND_TEXT,
                    IDC_OPTION, IDC_OPTION_LABEL})
        Show(id, !onColumn);
    Show(IDC_UP, onIndex);
    Show(IDC_DOWN, onIndex);
    Show(IDC_ASCENDING, onColumn);
    Show(IDC_DESCENDING, onColumn);
    // The third check state can be shown only by a three-state box, so the style is set before
    // ShowKindText checks it with a possible 2. With fewer than two lines the user cannot click
    // into that state.
    if (auto* unique = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_UNIQUE)))
        unique->SetButtonStyle(count >= 2 ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
    // The default button follows the same rule as OnOK: modify when something is selected, create
    // otherwise.
    SetDefaultPushButton(count ? IDC_MODIFY : IDC_CREATE, count ? IDC_CREATE : IDC_MODIFY);
    ShowKindText(TRUE);
}

// Shows the kind and the two check boxes that depend on it. OnAlternate and OnKind pass FALSE so
// that names and options typed but not yet applied survive; OnSelectionChange passes TRUE to load
// them from the selection.
void COngletIndex::ShowKindText(BOOL withFields)
{
    CString text;
    BOOL uniqueEnabled = TRUE;
    int unique = m_nUnique;
    switch (m_wKind) {
    case kOnPrimaryKey:
        text = GetDLLText(kTextPrimaryKeyKind);
        uniqueEnabled = FALSE;
        // A primary-key or alternate-key index is shown as unique with the box locked. Only the
        // display is forced: m_nUnique keeps its value until the box is next read.
        unique = 1;
        break;
    case kOnForeignKey:
        // The key's name is given for a single selected line; otherwise the text without a
        // placeholder is used, which includes choosing a foreign key before the index is created.
        if (SelectedLines().size() == 1)
            text.Format(GetDLLText(kTextForeignKeyKind),
                        static_cast<LPCTSTR>(m_pKeyObject ? m_pKeyObject->GetName() : CString()));
        else
            text = GetDLLText(kTextForeignKeysKind);
        break;
    case kOnAlternateKey:
        text = GetDLLText(kTextAlternateKind);
        uniqueEnabled = FALSE;
        unique = 1;
        break;
    default: text = GetDLLText(kTextSimpleKind); break;
    }
    SetDlgItemText(IDC_KIND_TEXT, text);
    Enable(IDC_UNIQUE, uniqueEnabled);
    Enable(IDC_ALTERNATE, m_wKind != kOnPrimaryKey);
    CheckDlgButton(IDC_UNIQUE, static_cast<UINT>(unique));
    CheckDlgButton(IDC_ALTERNATE, static_cast<UINT>(m_nAlternate));
    if (!withFields)
        return;
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_ALIAS, m_strAlias);
    SetDlgItemText(IDC_LABEL, m_strLabel);
    SetDlgItemText(IDC_OPTION, m_strOption);
    SelectDisplayOption();
    // A mixed order (2) leaves both buttons unchecked, and ReadFields turns that back into 2.
    CheckDlgButton(IDC_ASCENDING, m_nOrder == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DESCENDING, m_nOrder == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// The reverse of ShowKindText: copies the controls into the members. The kind and the key object
// are not read here, as OnKind and OnAlternate keep them up to date themselves.
void COngletIndex::ReadFields()
{
    ReadNames(IDC_NAME, IDC_ALIAS, IDC_LABEL);
    m_strOption = GetDlgItemText(IDC_OPTION);
    m_nUnique = static_cast<int>(IsDlgButtonChecked(IDC_UNIQUE));
    m_nAlternate = IsDlgButtonChecked(IDC_ALTERNATE) == BST_CHECKED ? 1 : 0;
    if (IsDlgButtonChecked(IDC_ASCENDING) == BST_CHECKED)
        m_nOrder = 0;
    else if (IsDlgButtonChecked(IDC_DESCENDING) == BST_CHECKED)
        m_nOrder = 1;
    else
        m_nOrder = 2;
}

void COngletIndex::OnClear()
{
    m_pList->SetSel(-1, FALSE);
    OnSelectionChange();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SetFocus();
}

// Switches between alternate-key and simple in the tab alone; the index changes when OnCreate or
// OnModify runs. The unique box is read before ShowKindText may force it, so ticking and then
// unticking alternate leaves unique set: the second reading finds the forced tick.
void COngletIndex::OnAlternate()
{
    m_nAlternate = IsDlgButtonChecked(IDC_ALTERNATE) == BST_CHECKED ? 1 : 0;
    m_wKind = m_nAlternate ? kOnAlternateKey : kSimple;
    m_nUnique = static_cast<int>(IsDlgButtonChecked(IDC_UNIQUE));
    ShowKindText(FALSE);
    SetModified();
}

// Lets the user choose what the index is built on. The choice is held in m_pKeyObject and m_wKind
// until it is applied by OnCreate, or by OnModify for a single index. Cancelling leaves everything
// as it was.
void COngletIndex::OnKind()
{
    CDialogTypeIndex kind(m_pTable, m_pKeyObject ? m_pKeyObject->GetId() : 0, this);
    // The dialog has no button for a mixed selection, so that case opens as simple.
    kind.m_wKind = m_wKind >= kMixed ? static_cast<WORD>(kSimple) : m_wKind;
    if (kind.DoModal() != IDOK)
        return;
    CMessageDoc* document = GetDocument();
    // Id 0 stands for no key and gives a null key object.
    m_pKeyObject = kind.m_lSource && document ? m_pTable->FindObjectById(kind.m_lSource) : nullptr;
    m_wKind = kind.m_wKind;
    m_nAlternate = m_wKind == kOnAlternateKey ? 1 : 0;
    m_nUnique = static_cast<int>(IsDlgButtonChecked(IDC_UNIQUE));
    ShowKindText(FALSE);
    SetModified();
}

// Ties the index to the chosen key, then rebuilds it from that key. The rebuild can change the
// columns, so their lines are replaced too. Without a key, or with a negative line, the list is
// left alone. The index's own line and record survive, which OnModify relies on.
void COngletIndex::AttachToKeyObject(CIndex* index, int line)
{
    index->AttachToKey(m_pKeyObject);
    index->RebuildFromKey();
    if (m_pKeyObject && line >= 0) {
        RemoveColumnLines(line);
        InsertColumnLines(line, index);
    }
}

// Creates an index from the fields. Both name checks come before SetModified and the allocation,
// so a refused name leaves the model and the list untouched. With Ctrl held, the composition
// dialog opens on the new index straight away.
void COngletIndex::OnCreate()
{
    CMessageDoc* document = GetDocument();
    if (!m_pTable || !document)
        return;
    // Read first, because a message box further down would process messages and the key could be
    // up by then. A negative result means the key is down.
    const BOOL control = GetKeyState(VK_CONTROL) < 0;
    ReadFields();
    if (!ReadCheckedNames(IDC_NAME, IDC_ALIAS, IDC_LABEL, TRUE))
        return;
    const CString name = m_pTable->QualifyItemName(m_strName);
    // The search covers the document, not just this table, and uses the qualified name under which
    // the index will be stored.
    if (modeldoc::FindObject(document, kIndexCode, name)) {
        AfxMessageBox(AfxLoadString(kIdsNameTaken), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SetModified();
    auto* index = new CIndex;
    index->SetName(name);
    index->SetAlias(m_strAlias);
    index->SetLibelle(m_strLabel);
    // An alternate-key index is unique whatever the box says; a mixed value (2) counts as not
    // unique.
    index->SetUnique(m_nUnique == 1 || m_nAlternate);
    index->SetOption(m_strOption);
    index->SetAlternateKey(m_nAlternate);
    modeldoc::AddObject(document, index);
    index->SetTable(m_pTable, FALSE);
    m_pTable->InsertIndex(-1, index);
    ApplyDisplayMode(index);
    auto* record = new CIndexLine(index);
    const int line = m_pList->AddString(reinterpret_cast<LPCTSTR>(record));
    m_pList->SetItemDataPtr(line, record);
    // Needs the line to be in the list already, as the key's columns are inserted beneath it.
    AttachToKeyObject(index, line);
    m_pList->Invalidate();
    OnClear();
    if (!control)
        return;
    m_pList->SetSel(-1, FALSE);
    // OnClear has just dropped the selection, and OnComposition works on the selected line, so the
    // new index is selected again first.
    m_pList->SetSel(LineOf(index), TRUE);
    OnSelectionChange();
    OnComposition();
}

// Applies the fields in one of two ways. The lambda changes the selection as a whole: unique,
// kind, display mode and column order, but no names or options. The rest runs when ModifiesOneLine
// reports a single line, and also renames, sets the option and attaches the key.
void COngletIndex::OnModify()
{
    const std::vector<int> lines = SelectedLines();
    const BOOL one = ModifiesOneLine(lines, m_pList.get(), [&] {
        ReadFields();
        for (int line : lines) {
            CIndexLine* record = LineAt(line);
            if (record->attribute) {
                if (m_nOrder != 2) {
                    record->ascending = m_nOrder == 0;
                    // Converts the tab's order to the index's flag: 0 (ascending) is stored as 1,
                    // and 1 (descending) as 0. The record is updated as well because the list line
                    // keeps its own copy.
                    record->index->SetColumnOrder(record->attribute, m_nOrder == 0 ? 1 : 0);
                }
                continue;
            }
            CIndex* index = record->index;
            // A mixed value leaves each index with its own setting; the kinds below then force
            // unique where they require it.
            if (m_nUnique != 2)
                index->SetUnique(m_nUnique);
            if (m_wKind == kOnPrimaryKey)
                index->SetUnique(TRUE);
            if (m_wKind == kOnAlternateKey) {
                index->SetUnique(TRUE);
                index->SetAlternateKey(TRUE);
            }
            ApplyDisplayMode(index);
            // The tab holds one key object for the whole selection: attaching
            // every selected index to it would move indexes off their keys, so
            // each keeps its own key here.
        }
        if (m_pTableFigure)
            for (int line : lines)
                if (const CIndexLine* record = LineAt(line); record && !record->attribute)
                    m_pTableFigure->SyncItemFigure(record->index);
    });
    if (!one)
        return;
    CMessageDoc* document = GetDocument();
    if (GetDlgItemText(IDC_NAME).IsEmpty())
        return;
    const int line = lines.front();
    CIndexLine* record = LineAt(line);
    CMessageObject* selected = record->attribute ? static_cast<CMessageObject*>(record->attribute)
                                                 : static_cast<CMessageObject*>(record->index);
    ReadFields();
    if (!ReadCheckedNames(IDC_NAME, IDC_ALIAS, IDC_LABEL, TRUE))
        return;
    const CString name = m_pTable->QualifyItemName(m_strName);
    // An object's own name must not count as taken. The comparison ignores case, so changing
    // "idx_a" to "IDX_A" is accepted without a search.
    if (name.CompareNoCase(selected->GetName()) != 0 && modeldoc::FindObject(document, kIndexCode, name)) {
        AfxMessageBox(AfxLoadString(kIdsNameTaken), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SetModified();
    RenameItem(selected, name);
    if (!record->attribute) {
        CIndex* index = record->index;
        ApplyDisplayMode(index);
        index->SetUnique(m_wKind == kOnPrimaryKey ? TRUE : m_nUnique == 1);
        index->SetOption(m_strOption);
        if (m_wKind == kOnAlternateKey) {
            index->SetUnique(TRUE);
            index->SetAlternateKey(TRUE);
        } else {
            index->SetAlternateKey(FALSE);
        }
        // Comes after the other settings and replaces the column lines below; record stays valid
        // since it is the index line.
        AttachToKeyObject(index, line);
    } else if (m_nOrder != 2) {
        // A column line keeps its index's key: only its order changes.
        record->ascending = m_nOrder == 0;
        record->index->SetColumnOrder(record->attribute, m_nOrder == 0 ? 1 : 0);
    }
    m_pList->Invalidate();
    OnClear();
}

// Column lines are skipped here, as columns are removed in the composition dialog. For an index,
// the pointer is copied before its record is deleted, and the lines go before the object, so no
// line is left pointing to a deleted index.
void COngletIndex::OnDelete()
{
    const BOOL deleted = DeleteLines(SelectedLines(), kIdsDelete, [this](CMessageDoc* document, int line) {
        CIndexLine* record = LineAt(line);
        if (record->attribute)
            return;
        CIndex* index = record->index;
        RemoveColumnLines(line);
        delete record;
        m_pList->DeleteString(static_cast<UINT>(line));
        modeldoc::DeleteObject(document, index, 1);
    });
    if (!deleted)
        return;
    OnClear();
    m_pList->Invalidate();
}

// Moves the selected indexes one way in both the list and the table. The column lines are taken
// out first, so that indexes are adjacent and a line number equals the index's place in the table,
// and they are put back at the end.
void COngletIndex::OnMove(BOOL up)
{
    if (!m_pTable || m_pList->GetCount() == 0)
        return;
    CWaitCursor wait;
    m_pList->SetRedraw(FALSE);
    // Runs from the bottom so that a deletion does not shift the lines still to be visited.
    for (int i = m_pList->GetCount() - 1; i >= 0; --i)
        if (LineAt(i)->attribute) {
            delete LineAt(i);
            m_pList->DeleteString(static_cast<UINT>(i));
        }
    const int count = m_pList->GetCount();
    auto swapLines = [&](int selected, int other) {
        // The unselected index changes places with the selected one.
        CIndexLine* moving = LineAt(other);
        const BOOL selectedState = m_pList->GetSel(selected) > 0;
        m_pList->DeleteString(static_cast<UINT>(other));
        const int at = m_pList->InsertString(selected >= m_pList->GetCount() ? -1 : selected,
                                             reinterpret_cast<LPCTSTR>(moving));
        m_pList->SetItemDataPtr(at, moving);
        m_pList->SetSel(at, FALSE);
        m_pList->SetSel(other, selectedState);
        // The index is detached from the table before it is inserted at its new place, then given
        // its table again.
        moving->index->SetTable(nullptr, TRUE);
        m_pTable->InsertIndex(at, moving->index);
        moving->index->SetTable(m_pTable, FALSE);
    };
    if (count >= 2 && !SelectedLines().empty())
        MoveSelectedLines(*m_pList, up, swapLines);
    // Bottom to top again: the inserted columns push down only lines already handled, so i still
    // names an index line.
    for (int i = m_pList->GetCount() - 1; i >= 0; --i)
        InsertColumnLines(i, LineAt(i)->index);
    m_pList->SetRedraw(TRUE);
    m_pList->Invalidate();
    SetModified();
}

// Opens the composition dialog for a single index line. The dialog edits the index directly, so
// m_bChanged, not the DoModal result, decides whether to refresh.
void COngletIndex::OnComposition()
{
    const std::vector<int> lines = SelectedLines();
    if (lines.size() != 1 || LineAt(lines.front())->attribute)
        return;
    CIndex* index = LineAt(lines.front())->index;
    CDialogCompositionIndex composition(index, m_pTable, this);
    composition.DoModal();
    if (!composition.m_bChanged)
        return;
    if (CMessageDoc* document = GetDocument())
        modeldoc::AsDocument(document)->SetModifiedFlag(TRUE);
    FillList();
    OnClear();
    // FillList has replaced every record, so the line is found again through the index itself,
    // then the fields are loaded from it.
    m_pList->SelectObject(index);
    OnSelectionChange();
    SetModified();
}

// Gives the selected index or the attribute of the selected column; with no line or several there
// is no single object to document.
CMessageObject* COngletIndex::GetDocumentedObject() const
{
    return SelectedLines().size() == 1 ? m_pList->GetSelectedObject() : nullptr;
}

void COngletIndex::OnL4G()
{
    // The plug-in's dialog is an index's: a column line does nothing.
    auto* index = DYNAMIC_DOWNCAST(CIndex, m_pList->GetSelectedObject());
    if (!index || index->GetTypeCode() != kIndexCode || !m_pTable || !m_pView)
        return;
    RunCommandReportingFailure([&] {
        CExchangeHost* exchange = GetExchangeHost();
        if (!exchange || !m_pView->LoadGeneratorPlugin(FALSE))
            return;
        // The fields show the index as the plug-in left it.
        if (exchange->IndexL4G(m_pView, this, m_pTable, index) == 1)
            OnSelectionChange();
    });
}

void COngletIndex::OnDocumentedObjectChanged() { m_pList->Invalidate(); }

void COngletIndex::OnOK()
{
    ApplyTypedEdit(IDC_NAME, [this] { SelectedLines().empty() ? OnCreate() : OnModify(); });
}

void COngletIndex::OnCancel()
{
    if (m_pList && m_pList->GetSafeHwnd())
        m_pList->DeleteAllLines();
    CBaseOngletTable::OnCancel();
}

// Routes the tab's own buttons through RunListCommand. The inner lambda returns FALSE for ids it
// does not handle.
BOOL COngletIndex::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return RunListCommand(this, wParam, lParam, IDC_DISPLAY, [this] { ReadDisplayOption(); }, [this](UINT id) {
        switch (id) {
        case IDC_UP: OnMove(TRUE); return TRUE;
        case IDC_DOWN: OnMove(FALSE); return TRUE;
        case IDC_COMPOSITION: OnComposition(); return TRUE;
        case IDC_KIND: OnKind(); return TRUE;
        case IDC_ALTERNATE: OnAlternate(); return TRUE;
        case IDC_ASCENDING:
        case IDC_DESCENDING:
            // Checks one button and clears the other by hand. The index is not touched here; the
            // order is read by ReadFields when the change is applied.
            CheckDlgButton(IDC_ASCENDING, id == IDC_ASCENDING ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(IDC_DESCENDING, id == IDC_DESCENDING ? BST_CHECKED : BST_UNCHECKED);
            return TRUE;
        case IDC_ADMINISTRATION: OnAdministration(); return TRUE;
        case IDC_STORAGE:
            if (const std::vector<int> lines = SelectedLines(); lines.size() == 1 && !LineAt(lines.front())->attribute)
                EditStorages(m_pView, this, nullptr, LineAt(lines.front())->index);
            return TRUE;
        case IDC_L4G: OnL4G(); return TRUE;
        default: return FALSE;
        }
    });
}
