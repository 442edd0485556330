/*
 * Holds three dialogs about indexes. The first turns a radio button and, for a foreign key, a
 * combo entry into an index kind and a source object id; the second only shows a prepared SQL
 * text. The third edits the columns of an index directly in the model: a handler changes the
 * index, the column list is rebuilt or repainted from it, the change is noted, and UpdateStates
 * then derives the buttons from the selection. Adding, removing and moving columns are limited to
 * simple and alternate-key indexes.
 */
#include "dialogs/relational/IndexDialogs.h"

#include "controls/general/VRBitmapButton.h"
#include "controls/relational/IndexListBoxes.h"
#include "document/ModelAccess.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/ui/ComboBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

// --- Index kind ------------------------------------------------------------------------------

CDialogTypeIndex::CDialogTypeIndex(CTable* table, LONG source, CWnd* parent)
    : CDialog(IDD, parent), m_lSource(source), m_pTable(table)
{
}

// Finds the starting radio button from the source id and the kind. The combo is filled first,
// because a foreign-key source is then looked up in it by id, and UpdateStates comes last because
// it reads both the radio buttons and the combo.
BOOL CDialogTypeIndex::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_FOREIGN_KEYS)));
    if (combo && m_pTable) {
        for (int position = m_pTable->GetFirstForeignKeyPos(); position >= 0;) {
            CMessageLink* link = m_pTable->GetNextForeignKey(position);
            if (!link)
                continue;
            const int item = combo->AddString(link->GetName());
            combo->SetItemDataPtr(item, link);
        }
    }

    UINT radio = IDC_SIMPLE;
    CMessageDoc* document = m_pTable ? m_pTable->GetDocument() : nullptr;
    if (m_lSource != 0 && document) {
        CMessageObject* source = modeldoc::FindById(document, m_lSource);
        if (source && source->GetTypeCode() == CClePrimaire::kTypeCode) {
            radio = IDC_PRIMARY_KEY;
            // An index on the primary key cannot become an alternate key.
            if (CWnd* alternate = GetDlgItem(static_cast<int>(IDC_ALTERNATE_KEY)))
                alternate->EnableWindow(FALSE);
        } else {
            // Any other source, even an id that is not found, counts as a foreign key. If no combo
            // entry has that id nothing is selected there, and OK stays disabled until a key is
            // chosen.
            radio = IDC_FOREIGN_KEY;
        }
    }
    // An alternate key is stored with source 0, like a simple index, so only the kind can tell it
    // apart.
    if (m_wKind == kAlternateKey)
        radio = IDC_ALTERNATE_KEY;
    CheckRadio(radio);
    if (radio == IDC_FOREIGN_KEY && combo)
        for (int i = 0; i < combo->GetCount(); ++i) {
            auto* link = static_cast<CMessageObject*>(combo->GetItemDataPtr(i));
            if (link && link->GetId() == m_lSource)
                combo->SetCurSel(i);
        }
    UpdateStates();
    return TRUE;
}

// Relies on the radio ids being consecutive from IDC_SIMPLE to IDC_ALTERNATE_KEY, as do
// CheckedRadio and the range test in OnCommand.
void CDialogTypeIndex::CheckRadio(UINT id)
{
    for (UINT radio = IDC_SIMPLE; radio <= IDC_ALTERNATE_KEY; ++radio)
        CheckDlgButton(static_cast<int>(radio), radio == id ? BST_CHECKED : BST_UNCHECKED);
}

UINT CDialogTypeIndex::CheckedRadio() const
{
    for (UINT radio = IDC_SIMPLE; radio <= IDC_ALTERNATE_KEY; ++radio)
        if (IsDlgButtonChecked(static_cast<int>(radio)) == BST_CHECKED)
            return radio;
    return IDC_SIMPLE;
}

void CDialogTypeIndex::UpdateStates()
{
    const BOOL hasPrimaryKey = m_pTable && m_pTable->GetPrimaryKey();
    const BOOL hasForeignKey = m_pTable && m_pTable->GetFirstForeignKeyPos() >= 0;
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    enable(IDC_PRIMARY_KEY, hasPrimaryKey);
    enable(IDC_FOREIGN_KEY, hasForeignKey);
    enable(IDC_FOREIGN_KEYS, hasForeignKey);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_FOREIGN_KEYS)));
    const BOOL noKeyChosen = !combo || combo->GetCurSel() < 0;
    // The foreign-key kind is the only one needing a second choice, so it alone can hold OK back.
    enable(IDOK, !(CheckedRadio() == IDC_FOREIGN_KEY && noKeyChosen));
}

BOOL CDialogTypeIndex::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_FOREIGN_KEYS)));
    if (code == BN_CLICKED && id >= IDC_SIMPLE && id <= IDC_ALTERNATE_KEY) {
        CheckRadio(id);
        if (combo) {
            // Another kind drops the chosen key. For the foreign-key kind a sole key is chosen at
            // once; with two or more the user must pick one before OK is enabled. A combo sends no
            // notice when code changes its selection, so UpdateStates has to be called.
            if (id != IDC_FOREIGN_KEY)
                combo->SetCurSel(-1);
            else if (combo->GetCount() == 1)
                combo->SetCurSel(0);
        }
        UpdateStates();
        return TRUE;
    }
    if (id == IDC_FOREIGN_KEYS && code == CBN_SELCHANGE) {
        // Picking a key in the combo implies the foreign-key kind, whatever radio button was
        // checked.
        CheckRadio(IDC_FOREIGN_KEY);
        UpdateStates();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Sets source and kind as a pair: a primary or foreign key gives its own id, a simple index or
// alternate key gives 0. Nothing is stored before this point, so Cancel leaves both as they were.
void CDialogTypeIndex::OnOK()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(IDC_FOREIGN_KEYS)));
    switch (CheckedRadio()) {
    case IDC_PRIMARY_KEY: {
        CClePrimaire* key = m_pTable ? m_pTable->GetPrimaryKey() : nullptr;
        m_lSource = key ? key->GetId() : 0;
        m_wKind = kPrimaryKey;
        break;
    }
    case IDC_FOREIGN_KEY: {
        const int item = combo ? combo->GetCurSel() : -1;
        auto* link = item >= 0 ? static_cast<CMessageObject*>(combo->GetItemDataPtr(item)) : nullptr;
        if (!link)
            return; // OK is disabled without a chosen key
        m_lSource = link->GetId();
        m_wKind = kForeignKey;
        break;
    }
    case IDC_ALTERNATE_KEY:
        m_lSource = 0;
        m_wKind = kAlternateKey;
        break;
    default:
        m_lSource = 0;
        m_wKind = kSimple;
        break;
    }
    CDialog::OnOK();
}

// --- SQL text --------------------------------------------------------------------------------

CDialogVisualisationSQL::CDialogVisualisationSQL(CWnd* parent) : CDialog(IDD, parent) {}

// The text and title are copied into the controls once, so they must be set before the dialog is
// shown.
BOOL CDialogVisualisationSQL::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(static_cast<int>(IDC_TEXT), m_strText);
    SetDlgItemText(static_cast<int>(IDC_TITLE), m_strTitle);
    return TRUE;
}

// --- Index composition -----------------------------------------------------------------------

namespace {
enum : UINT { kTitleText = 5142, kCloseText = kIdsClose };
// Order values stored with each column. UpdateStates counts everything other than kDescending as
// ascending.
enum : LONG { kDescending = 0, kAscending = 1 };
} // namespace

BEGIN_MESSAGE_MAP(CDialogCompositionIndex, CDialog)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DOWN, OnDown)
    ON_BN_CLICKED(IDC_ASCENDING, OnAscending)
    ON_BN_CLICKED(IDC_DESCENDING, OnDescending)
    ON_LBN_SELCHANGE(IDC_ATTRIBUTES, OnSelectionChange)
    ON_LBN_SELCHANGE(IDC_COLUMNS, OnSelectionChange)
    ON_LBN_DBLCLK(IDC_ATTRIBUTES, OnAdd)
    ON_LBN_DBLCLK(IDC_COLUMNS, OnColumnDoubleClick)
END_MESSAGE_MAP()

CDialogCompositionIndex::CDialogCompositionIndex(CIndex* index, CTable* table, CWnd* parent)
    : CDialog(IDD, parent), m_pIndex(index), m_pTable(table),
      m_pAttributes(std::make_unique<CIndexAttributeListBox>()), m_pColumns(std::make_unique<CIndexColumnListBox>()),
      m_pAdd(std::make_unique<CVRBitmapButton>()), m_pRemove(std::make_unique<CVRBitmapButton>()),
      m_pUp(std::make_unique<CVRBitmapButton>()), m_pDown(std::make_unique<CVRBitmapButton>())
{
    // If a picture makes this throw, the constructor does not complete and the members already
    // built are released by the language.
    m_pAdd->LoadBitmapsOrThrow("RTARROWU", "RTARROWD", "RTARROWU", "RTARROWDIS");
    m_pRemove->LoadBitmapsOrThrow("LFARROWU", "LFARROWD", "LFARROWU", "LFARROWDIS");
    m_pUp->LoadBitmapsOrThrow("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS");
    m_pDown->LoadBitmapsOrThrow("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS");
}

CDialogCompositionIndex::~CDialogCompositionIndex() = default;

BOOL CDialogCompositionIndex::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_pAttributes->SubclassDlgItem(IDC_ATTRIBUTES, this);
    m_pColumns->SubclassDlgItem(IDC_COLUMNS, this);
    // Set before rows are added: the attribute list needs the index to tell which attributes are
    // already columns.
    m_pAttributes->m_pIndex = m_pIndex;
    // The order marks sit under their headings, measured from the list's left edge.
    CRect list, heading;
    m_pColumns->GetWindowRect(&list);
    if (CWnd* a = GetDlgItem(static_cast<int>(IDC_A_HEADING))) {
        a->GetWindowRect(&heading);
        m_pColumns->m_nAscendingX = heading.left - list.left;
    }
    if (CWnd* d = GetDlgItem(static_cast<int>(IDC_D_HEADING))) {
        d->GetWindowRect(&heading);
        m_pColumns->m_nDescendingX = heading.left - list.left;
    }

    SetWindowText(AfxLoadString(kTitleText) + (m_pIndex ? m_pIndex->GetName() : CString()));
    if (m_pTable)
        for (int position = m_pTable->GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = m_pTable->GetNextAttribute(position))
                m_pAttributes->AddString(reinterpret_cast<LPCTSTR>(attribute));
    FillColumns({});

    m_pAdd->SubclassDlgItem(IDC_ADD, this);
    m_pRemove->SubclassDlgItem(IDC_REMOVE, this);
    m_pUp->SubclassDlgItem(IDC_UP, this);
    m_pDown->SubclassDlgItem(IDC_DOWN, this);
    // Only after subclassing do the buttons have windows that can be resized.
    for (CVRBitmapButton* button : {m_pAdd.get(), m_pRemove.get(), m_pUp.get(), m_pDown.get()})
        button->SizeToContent();
    UpdateStates();
    return FALSE;
}

// A null index is given kind 0 here, so a true answer does not prove that there is an index; the
// handlers test m_pIndex as well.
BOOL CDialogCompositionIndex::IsEditable() const
{
    const WORD kind = m_pIndex ? m_pIndex->GetKind() : 0;
    return kind == CDialogTypeIndex::kSimple || kind == CDialogTypeIndex::kAlternateKey;
}

std::vector<int> CDialogCompositionIndex::SelectedColumns() const
{
    std::vector<int> lines;
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
        if (m_pColumns->GetSel(i) > 0)
            lines.push_back(i);
    return lines;
}

// Rebuilds the rows from the index and selects the given lines, which are line numbers in the new
// list. Callers must work them out beforehand, because ResetContent drops the selection. The rows
// hold column record pointers, so this has to run after any removal or insertion before the rows
// are read again.
void CDialogCompositionIndex::FillColumns(const std::vector<int>& selected)
{
    // The index makes new column records as columns move: the lines follow it.
    const int top = m_pColumns->GetTopIndex();
    m_pColumns->ResetContent();
    for (int position = m_pIndex ? m_pIndex->GetFirstColumnPos() : -1; position >= 0;)
        if (CItemIndex* column = m_pIndex->GetNextColumn(position))
            m_pColumns->AddString(reinterpret_cast<LPCTSTR>(column));
    for (const int line : selected)
        m_pColumns->SetSel(line, TRUE);
    // Puts back the scroll position, which emptying the list had reset to the top.
    if (top > 0)
        m_pColumns->SetTopIndex(top);
}

void CDialogCompositionIndex::UpdateStates()
{
    const BOOL editable = IsEditable();
    const std::vector<int> selected = SelectedColumns();
    BOOL canAdd = FALSE;
    // One selected attribute that is not yet a column is enough to enable adding; AddColumn passes
    // over the others.
    for (int i = 0; editable && i < m_pAttributes->GetCount(); ++i)
        if (m_pAttributes->GetSel(i) > 0 &&
            !m_pAttributes->IsColumn(static_cast<CAttribut*>(m_pAttributes->GetItemDataPtr(i))))
            canAdd = TRUE;
    m_pAttributes->EnableWindow(editable);
    m_pAdd->EnableWindow(canAdd);
    for (CVRBitmapButton* button : {m_pRemove.get(), m_pUp.get(), m_pDown.get()})
        button->EnableWindow(editable && !selected.empty());

    int ascending = 0;
    for (const int line : selected)
        if (static_cast<CItemIndex*>(m_pColumns->GetItemDataPtr(line))->GetOrder() != kDescending)
            ++ascending;
    // With no column selected 0 equals 0, so ascending is checked and serves as the order for the
    // next column added. With one ascending and one descending column selected, 1 is neither 2 nor
    // 0 and both buttons are cleared; OnAdd then uses ascending.
    const BOOL allAscending = ascending == static_cast<int>(selected.size());
    const BOOL allDescending = !selected.empty() && ascending == 0;
    CheckDlgButton(static_cast<int>(IDC_ASCENDING), allAscending ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_DESCENDING), allDescending ? BST_CHECKED : BST_UNCHECKED);
}

// The changes are already in the index, so from the first one on the Cancel button carries the
// closing caption. Later calls leave it alone.
void CDialogCompositionIndex::NoteChange()
{
    if (!m_bChanged)
        SetDlgItemText(IDCANCEL, AfxLoadString(kCloseText));
    m_bChanged = TRUE;
}

void CDialogCompositionIndex::Redraw()
{
    m_pAttributes->Invalidate(FALSE);
    m_pColumns->Invalidate(FALSE);
}

// Adds an attribute at the end of the index and answers whether anything was added. A composite
// gets no column itself: its components are added in their order, at any depth, so one made of a
// and b gives the columns a and b. `composite` is set even when every component was a column
// already.
BOOL CDialogCompositionIndex::AddColumn(CAttribut* attribute, LONG order, BOOL& composite)
{
    if (attribute->GetComponentCount() > 0) {
        composite = TRUE;
        BOOL added = FALSE;
        for (int position = attribute->GetFirstComponentPos(); position >= 0;)
            if (auto* component = DYNAMIC_DOWNCAST(CAttribut, attribute->GetNextComponent(position)))
                added |= AddColumn(component, order, composite);
        return added;
    }
    // Columns of an alternate key must be mandatory. This comes before the duplicate test, so an
    // attribute that is already a column is made mandatory too.
    if (m_pIndex->IsAlternateKey() && !attribute->IsMandatory())
        attribute->SetMandatory(TRUE);
    if (m_pIndex->FindColumn(attribute))
        return FALSE;
    // The dependent link and the column are made as a pair; OnRemove and MoveColumn take both away
    // together.
    attribute->InsertDependent(-1, m_pIndex);
    return m_pIndex->InsertColumn(-1, attribute, order) != nullptr;
}

void CDialogCompositionIndex::OnAdd()
{
    if (!m_pIndex || !IsEditable())
        return;
    const LONG order = IsDlgButtonChecked(static_cast<int>(IDC_DESCENDING)) == BST_CHECKED ? kDescending : kAscending;
    BOOL added = FALSE;
    BOOL composite = FALSE;
    for (int i = 0; i < m_pAttributes->GetCount(); ++i)
        if (m_pAttributes->GetSel(i) > 0)
            added |= AddColumn(static_cast<CAttribut*>(m_pAttributes->GetItemDataPtr(i)), order, composite);
    if (added || composite) {
        // The selection is read before FillColumns empties the list. New columns go at the end, so
        // the old line numbers still name the same columns.
        FillColumns(SelectedColumns());
        NoteChange();
    }
    Redraw();
    UpdateStates();
}

void CDialogCompositionIndex::OnColumnDoubleClick()
{
    if (IsEditable())
        OnRemove();
}

void CDialogCompositionIndex::OnRemove()
{
    if (!m_pIndex || !IsEditable())
        return;
    const std::vector<int> selected = SelectedColumns();
    // The attributes are gathered before anything is removed, because removing a column can end
    // the record its row points to, while the attributes live on in the table.
    std::vector<CAttribut*> attributes;
    for (const int line : selected)
        attributes.push_back(static_cast<CItemIndex*>(m_pColumns->GetItemDataPtr(line))->GetAttribute());
    for (CAttribut* attribute : attributes) {
        if (!attribute)
            continue;
        attribute->RemoveDependent(m_pIndex);
        m_pIndex->RemoveColumn(attribute);
    }
    if (!selected.empty()) {
        FillColumns({});
        NoteChange();
    }
    Redraw();
    UpdateStates();
}

// Moves a column one place by taking it out and inserting it again. `to` counts after the removal:
// in a, b, c, moving 2 to 1 leaves a, b and gives a, c, b; moving 0 to 1 leaves b, c and gives b,
// a, c.
void CDialogCompositionIndex::MoveColumn(int from, int to)
{
    auto* column = static_cast<CItemIndex*>(m_pColumns->GetItemDataPtr(from));
    CAttribut* attribute = column ? column->GetAttribute() : nullptr;
    if (!attribute)
        return;
    // Saved before the removal, after which `column` must no longer be read.
    const LONG order = column->GetOrder();
    attribute->RemoveDependent(m_pIndex);
    m_pIndex->RemoveColumn(attribute);
    attribute->InsertDependent(-1, m_pIndex);
    m_pIndex->InsertColumn(to, attribute, order);
    // The list follows at once so that the next move reads the new places.
    std::vector<int> selected = SelectedColumns();
    // The two lines have changed places, so their selection marks are exchanged as well and the
    // moved column stays selected.
    for (int& line : selected)
        if (line == from)
            line = to;
        else if (line == to)
            line = from;
    FillColumns(selected);
    NoteChange();
}

void CDialogCompositionIndex::OnUp()
{
    if (!m_pIndex || !IsEditable())
        return;
    for (int line = 1; line < m_pColumns->GetCount(); ++line)
        if (m_pColumns->GetSel(line) > 0 && m_pColumns->GetSel(line - 1) <= 0)
            MoveColumn(line, line - 1);
    Redraw();
    UpdateStates();
}

void CDialogCompositionIndex::OnDown()
{
    if (!m_pIndex || !IsEditable())
        return;
    // Runs upwards, the mirror of OnUp. In a, b, c with a and b selected, b moves to 2 first and a
    // then follows to 1, giving c, a, b. Going downwards, a would be blocked by b and the block
    // would split.
    for (int line = m_pColumns->GetCount() - 2; line >= 0; --line)
        if (m_pColumns->GetSel(line) > 0 && m_pColumns->GetSel(line + 1) <= 0)
            MoveColumn(line, line + 1);
    Redraw();
    UpdateStates();
}

// With no column selected this only sets the two buttons, which OnAdd reads as the order of new
// columns. Otherwise each selected column is switched, and the change is noted only if the index
// reports one. The rows stay in place, so a repaint is enough.
void CDialogCompositionIndex::SetOrder(LONG order)
{
    CheckDlgButton(static_cast<int>(IDC_ASCENDING), order == kAscending ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_DESCENDING), order == kDescending ? BST_CHECKED : BST_UNCHECKED);
    BOOL changed = FALSE;
    for (const int line : SelectedColumns()) {
        auto* column = static_cast<CItemIndex*>(m_pColumns->GetItemDataPtr(line));
        // Through the index, so that the switch is noted and undone with the rest.
        if (column && m_pIndex->SetColumnOrder(column->GetAttribute(), order))
            changed = TRUE;
    }
    if (changed) {
        NoteChange();
        m_pColumns->Invalidate(FALSE);
    }
}

void CDialogCompositionIndex::OnAscending() { SetOrder(kAscending); }

void CDialogCompositionIndex::OnDescending() { SetOrder(kDescending); }

void CDialogCompositionIndex::OnSelectionChange()
{
    Redraw();
    UpdateStates();
}
