/*
 * Edits the columns of a mock-up grid: their titles, order, bound fields, types, formats and
 * rules. The list box is the working order, with a CMirrorCol pointer as the data of its entries,
 * and the fields show the selected one. Field edits go straight into that column object, while
 * additions, removals and moves stay in the list box until OnOK rebuilds the grid's collection
 * from it. Columns made here belong to m_created until the grid takes them. The source and rule
 * ids noted on opening are compared on OK to report which came into use and which fell out of it.
 */
#include "mockup/views/DialogColonnesTableau.h"

#include "mockup/controls/BoundControl.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MirrorColonnes.h"
#include "mockup/controls/PropMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/options/TextValueDialogs.h"
#include "mockup/views/MaquetteView.h"

#include "diagram/DiagramState.h"
#include "diagram/view/MessageView.h"
#include "dialogs/rules/RuleSheet.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"

#include "platform/core/Exception.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"

#include <algorithm>
#include <climits>

namespace {

// "0 - Aucun": the first entry of "Champ :", "Type :" and "Règle :".
constexpr UINT kIdsNoneEntry = kIdsMaqFirstCategory;
// Categories 0 to 5 take their labels from consecutive string ids starting at kIdsNoneEntry, so
// the strings must stay in category order.
constexpr int kCategoryCount = 6;
// The context the rule sheet opens in from here (its first page).
constexpr LONG kRuleSheetContext = 1;

// Id 0 means no object and is skipped; the others keep the order of their first appearance. Adding
// 0, 7, 9, 7 gives 7, 9.
void AddOnce(std::vector<LONG>& ids, LONG id)
{
    if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// The index of the first entry holding `data`; -1 when none does.
int FindData(CComboBox* combo, DWORD_PTR data)
{
    // The result can go straight to SetCurSel, where -1 clears the selection.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (combo->GetItemData(i) == data)
            return i;
    return -1;
}

// The fields hold UINT but the column holds int: a typed 3000000000 is stored as 2147483647 rather
// than wrapping to a negative number.
int ClampedLength(UINT value) { return static_cast<int>(std::min<UINT>(value, INT_MAX)); }

// A negative stored value, such as -1, is shown as 0, and becomes 0 in the column once the field
// is written back.
UINT UnsignedOf(int value) { return value < 0 ? 0U : static_cast<UINT>(value); }

} // namespace

// Edit fields are stored when they lose the focus, not at each keystroke. Their handlers write to
// the column selected at that moment, so the selection must not move before the field is left.
BEGIN_MESSAGE_MAP(CDialogColonnesTableau, CDialog)
    ON_LBN_SELCHANGE(CDialogColonnesTableau::kIdList, OnSelectColumn)
    ON_EN_KILLFOCUS(CDialogColonnesTableau::kIdTitle, OnTitleLeft)
    ON_EN_KILLFOCUS(CDialogColonnesTableau::kIdRuleText, OnRuleTextLeft)
    ON_EN_KILLFOCUS(CDialogColonnesTableau::kIdLength, OnLengthLeft)
    ON_EN_KILLFOCUS(CDialogColonnesTableau::kIdPrecision, OnPrecisionLeft)
    ON_EN_KILLFOCUS(CDialogColonnesTableau::kIdDefault, OnDefaultLeft)
    ON_EN_KILLFOCUS(CDialogColonnesTableau::kIdMinimum, OnMinimumLeft)
    ON_EN_KILLFOCUS(CDialogColonnesTableau::kIdMaximum, OnMaximumLeft)
    ON_BN_CLICKED(CDialogColonnesTableau::kIdMandatory, OnMandatory)
    ON_CBN_SELCHANGE(CDialogColonnesTableau::kIdField, OnFieldChange)
    ON_CBN_SELCHANGE(CDialogColonnesTableau::kIdType, OnTypeChange)
    ON_CBN_SELCHANGE(CDialogColonnesTableau::kIdFormat, OnFormatChange)
    ON_CBN_SELCHANGE(CDialogColonnesTableau::kIdRule, OnRuleChange)
    ON_BN_CLICKED(CDialogColonnesTableau::kIdEditRule, OnEditRule)
    ON_BN_CLICKED(CDialogColonnesTableau::kIdAdd, OnAdd)
    ON_BN_CLICKED(CDialogColonnesTableau::kIdRemove, OnRemove)
    ON_BN_CLICKED(CDialogColonnesTableau::kIdUp, OnUp)
    ON_BN_CLICKED(CDialogColonnesTableau::kIdDown, OnDown)
END_MESSAGE_MAP()

CDialogColonnesTableau::CDialogColonnesTableau(CListCtrlMAQ* grid, CMessageDoc* model, CMaquetteView* view,
                                               CWnd* parent)
    : CDialog(IDD, parent)
    , m_pGrid(grid)
    , m_pColumns(grid ? grid->GetColumns() : nullptr)
    , m_pModel(model)
    , m_pView(view)
{
    m_up.LoadBitmapsOrThrow("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS");
    m_down.LoadBitmapsOrThrow("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS");
    m_add.LoadBitmapsOrThrow("PLUSU", "PLUSD", "PLUSU", "PLUSG");
    m_remove.LoadBitmapsOrThrow("MOINSU", "MOINSD", "MOINSU", "MOINSG");
}

CDialogColonnesTableau::~CDialogColonnesTableau()
{
    // After a normal OK m_created is already empty, because the grid owns the columns. It still
    // holds them when the dialog had no column collection to fill, and they are freed here.
    for (CMirrorCol* column : m_created)
        delete column;
}

CListBox* CDialogColonnesTableau::List() const { return static_cast<CListBox*>(GetDlgItem(kIdList)); }

CComboBox* CDialogColonnesTableau::Combo(UINT id) const { return static_cast<CComboBox*>(GetDlgItem(id)); }

CMirrorCol* CDialogColonnesTableau::GetListedColumn(int index) const
{
    CListBox* list = List();
    // The range test also covers the -1 that GetCurSel gives without a selection, so callers can
    // pass that result on untested.
    if (!list || index < 0 || index >= list->GetCount())
        return nullptr;
    return static_cast<CMirrorCol*>(list->GetItemDataPtr(index));
}

int CDialogColonnesTableau::GetListedCount() const
{
    CListBox* list = List();
    return list ? list->GetCount() : 0;
}

CMirrorCol* CDialogColonnesTableau::Selected() const
{
    CListBox* list = List();
    return list ? GetListedColumn(list->GetCurSel()) : nullptr;
}

BOOL CDialogColonnesTableau::IsCreatedHere(const CMirrorCol* column) const
{
    return std::find(m_created.begin(), m_created.end(), column) != m_created.end();
}

BOOL CDialogColonnesTableau::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (auto [button, id] : {std::pair{&m_up, kIdUp}, {&m_down, kIdDown}, {&m_add, kIdAdd}, {&m_remove, kIdRemove}}) {
        button->SubclassDlgItem(id, this);
        button->SizeToContent();
    }
    CComboBox* type = Combo(kIdType);
    for (int category = 0; category < kCategoryCount; ++category) {
        // A sorted combo box may put the text anywhere, so the category is attached to the index
        // AddString returns, and later code looks entries up by data, not by position.
        const int index = type->AddString(AfxLoadString(kIdsNoneEntry + static_cast<UINT>(category)));
        type->SetItemData(index, static_cast<DWORD_PTR>(category));
    }
    CListBox* list = List();
    CComboBox* rules = Combo(kIdRule);
    if (m_pColumns)
        for (int i = 0; i < m_pColumns->GetColumnCount(); ++i) {
            CMirrorCol* column = m_pColumns->GetColumn(i);
            const int index = list->AddString(column->m_strTitle);
            list->SetItemDataPtr(index, column);
            if (column->m_assoc.m_nRuleId != 0) {
                const int entry = rules->AddString(column->m_assoc.m_strRuleName);
                // Going through DWORD keeps a negative id from being sign-extended to 64 bits.
                // FindData compares with a value cast the same way, and the cast back to LONG
                // restores the id.
                rules->SetItemData(entry, static_cast<DWORD_PTR>(static_cast<DWORD>(column->m_assoc.m_nRuleId)));
            }
            // Noted before anything can be edited; OnOK compares this list with the ids in use at
            // the end.
            AddOnce(m_idsAtOpening, column->m_assoc.m_nSourceId);
            AddOnce(m_idsAtOpening, column->m_assoc.m_nRuleId);
        }
    // The items of the grid's source.
    CComboBox* fields = Combo(kIdField);
    // Without a grid, a model or a bound source, the field list offers just its "none" entry.
    if (m_pGrid && m_pModel && m_pGrid->m_assoc.m_nSourceId != 0) {
        CMessageObject* source = m_pModel->FindByIdAndType(static_cast<WORD>(m_pGrid->m_assoc.m_nKind),
                                                            m_pGrid->m_assoc.m_nSourceId);
        auto addItem = [&](CMessageObject* item) {
            if (!item)
                return;
            const int index = fields->AddString(item->GetName());
            fields->SetItemData(index, static_cast<DWORD_PTR>(static_cast<DWORD>(item->GetId())));
        };
        if (auto* table = dynamic_cast<CTable*>(source)) {
            for (int pos = table->GetFirstAttributePos(); pos >= 0;)
                addItem(table->GetNextAttribute(pos));
        } else if (auto* group = dynamic_cast<CGroupe*>(source)) {
            for (int pos = group->GetFirstEntryPos(); pos >= 0;)
                if (CItemRepeat* entry = group->GetNextEntry(pos))
                    addItem(entry->GetObject());
        }
    }
    // Added after the fill because InsertString ignores sorting: "none" is then certain to be
    // entry 0, which ShowSelected relies on when it selects index 0.
    for (CComboBox* combo : {fields, rules}) {
        combo->InsertString(0, AfxLoadString(kIdsNoneEntry));
        combo->SetItemData(0, 0);
    }
    if (list->GetCount() > 0)
        list->SetCurSel(0);
    ShowSelected();
    return TRUE;
}

void CDialogColonnesTableau::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kIdMandatory, m_nMandatory);
    DDX_Text(dx, kIdLength, m_nLength);
    DDX_Text(dx, kIdPrecision, m_nPrecision);
    DDX_Text(dx, kIdDefault, m_strDefault);
    DDX_Text(dx, kIdMinimum, m_strMinimum);
    DDX_Text(dx, kIdMaximum, m_strMaximum);
    DDX_Text(dx, kIdTitle, m_strTitle);
    DDX_Text(dx, kIdRuleText, m_strRuleText);
}

void CDialogColonnesTableau::ShowSelected()
{
    CMirrorCol* column = Selected();
    CComboBox* fields = Combo(kIdField);
    CComboBox* type = Combo(kIdType);
    CComboBox* rules = Combo(kIdRule);
    if (!column) {
        m_nMandatory = 0;
        m_nLength = 0;
        m_nPrecision = 0;
        m_strDefault.Empty();
        m_strMinimum.Empty();
        m_strMaximum.Empty();
        m_strTitle.Empty();
        m_strRuleText.Empty();
        fields->SetCurSel(0);
        type->SetCurSel(0);
        rules->SetCurSel(0);
        RefreshFormats(nullptr);
        UpdateData(FALSE);
        return;
    }
    const CAssocRun& assoc = column->m_assoc;
    fields->SetCurSel(FindData(fields, static_cast<DWORD_PTR>(static_cast<DWORD>(assoc.m_nSourceId))));
    // RefreshFormats takes the category from this combo box and writes it into the column, so the
    // column's own type must be selected first. An unknown category leaves no selection, and the
    // format list then stays empty.
    type->SetCurSel(FindData(type, static_cast<DWORD_PTR>(assoc.m_nDataTypeCategory)));
    RefreshFormats(column);
    rules->SetCurSel(FindData(rules, static_cast<DWORD_PTR>(static_cast<DWORD>(assoc.m_nRuleId))));
    m_strTitle = column->m_strTitle;
    m_nMandatory = assoc.m_bMandatory;
    m_nLength = UnsignedOf(assoc.m_nLength);
    m_nPrecision = UnsignedOf(assoc.m_nPrecision);
    m_strDefault = assoc.m_strDefaultValue;
    m_strMinimum = assoc.m_strMinimumValue;
    m_strMaximum = assoc.m_strMaximumValue;
    m_strRuleText = assoc.m_ruleText.GetText();
    UpdateData(FALSE);
    if (CWnd* title = GetDlgItem(kIdTitle))
        title->SetFocus();
}

void CDialogColonnesTableau::RefreshFormats(CMirrorCol* column)
{
    // Rebuilds the format list for the type now chosen. Given a column, it also writes to it: the
    // category, the type label and, for a format of its own, the renumbered text. A null column
    // just gets the list filled.
    CComboBox* type = Combo(kIdType);
    CComboBox* formats = Combo(kIdFormat);
    formats->ResetContent();
    const int chosen = type->GetCurSel();
    if (chosen < 0)
        return;
    const int category = static_cast<int>(type->GetItemData(chosen));
    if (column) {
        column->m_assoc.m_nDataTypeCategory = category;
        type->GetLBText(chosen, column->m_assoc.m_strDataTypeLabel);
    }
    // These two variables only give CPropComboMAQ something to bind to; what is wanted is the list
    // of choices that AppendFormatChoices puts in it.
    int member = 0;
    CString text;
    CPropComboMAQ standard(member, text, 0);
    CDataBoundControl::AppendFormatChoices(standard, category);
    for (int i = 0; i < standard.m_choices.GetSize(); ++i) {
        const CPropComboList::Choice* choice = standard.m_choices.GetChoice(i);
        const int index = formats->AddString(choice->m_strText);
        formats->SetItemData(index, static_cast<DWORD_PTR>(choice->m_nData));
    }
    if (!column)
        return;
    CString& format = column->m_assoc.m_strFormatText;
    if (!format.IsEmpty()) {
        BOOL begins = FALSE;
        for (int i = 0; i < formats->GetCount() && !begins; ++i) {
            CString entry;
            formats->GetLBText(i, entry);
            // The stored text need only be the start of an entry, whatever its case: "1 - ab"
            // matches "1 - ABC".
            begins = entry.Left(format.GetLength()).CompareNoCase(format) == 0;
        }
        if (!begins) {
            // A format of the source's own, numbered after the category's.
            const char digit = static_cast<char>('0' + CDataBoundControl::OwnFormatNumber(category));
            // With own number 5, "3 - xx" has '-' at index 2 and becomes "5 - xx", while a bare
            // "xx" gets the whole prefix. As `format` refers to the column's text, the result is
            // kept, and the next call replaces the digit instead of adding a second prefix. The
            // number must stay below 10 to fit the single character.
            if (format.GetLength() > 2 && format[2] == '-')
                format.SetAt(0, digit);
            else
                format = CString(digit) + " - " + format;
            const int index = formats->AddString(format);
            formats->SetItemData(index, static_cast<DWORD_PTR>(CAssocRun::kOwnFormatCode));
        }
    }
    // When the column's code has no entry under the new type, the combo box is left without a
    // selection and the code stays as it was.
    const int index = FindData(formats, static_cast<DWORD_PTR>(column->m_assoc.m_nFormatCode));
    formats->SetCurSel(index);
    if (index >= 0)
        column->m_assoc.m_nFormatCode = static_cast<int>(formats->GetItemData(index));
}

void CDialogColonnesTableau::SelectEntry(int index)
{
    // A selection set by program sends no LBN_SELCHANGE, so the fields have to be refreshed
    // explicitly. Index -1 clears the selection and blanks them.
    List()->SetCurSel(index);
    ShowSelected();
}

void CDialogColonnesTableau::OnSelectColumn() { ShowSelected(); }

void CDialogColonnesTableau::OnTitleLeft()
{
    CMirrorCol* column = Selected();
    if (!column)
        return;
    // Read straight from the control: UpdateData(TRUE) would also check the number fields, and a
    // bad length would then stop the title from being stored.
    const CString title = GetDlgItemText(kIdTitle);
    m_strTitle = title;
    if (title == column->m_strTitle)
        return;
    column->m_strTitle = title;
    CListBox* list = List();
    const int index = list->GetCurSel();
    list->SetRedraw(FALSE);
    // A list box cannot change the text of an entry, so it is deleted and inserted again at the
    // same index. The deletion drops the column pointer and the selection too, hence both are set
    // again; without the pointer, Selected would no longer find the column.
    list->DeleteString(static_cast<UINT>(index));
    list->InsertString(index, title);
    list->SetItemDataPtr(index, column);
    list->SetCurSel(index);
    list->SetRedraw(TRUE);
}

void CDialogColonnesTableau::OnRuleTextLeft()
{
    m_strRuleText = GetDlgItemText(kIdRuleText);
    if (CMirrorCol* column = Selected())
        column->m_assoc.m_ruleText.SetText(m_strRuleText);
}

BOOL CDialogColonnesTableau::TakeUnsigned(UINT id, UINT& value)
{
    // Exchanges this one field, where UpdateData(TRUE) would read them all. Text that is not a
    // number makes the exchange throw, and the exception is stopped here instead of leaving the
    // focus handler.
    CDataExchange dx(this, TRUE);
    try {
        DDX_Text(&dx, static_cast<int>(id), value);
    } catch (const CException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialogColonnesTableau::OnLengthLeft()
{
    TakeUnsigned(kIdLength, m_nLength);
    if (CMirrorCol* column = Selected())
        column->m_assoc.m_nLength = ClampedLength(m_nLength);
}

void CDialogColonnesTableau::OnPrecisionLeft()
{
    TakeUnsigned(kIdPrecision, m_nPrecision);
    if (CMirrorCol* column = Selected())
        column->m_assoc.m_nPrecision = ClampedLength(m_nPrecision);
}

void CDialogColonnesTableau::OnDefaultLeft()
{
    m_strDefault = GetDlgItemText(kIdDefault);
    if (CMirrorCol* column = Selected())
        column->m_assoc.m_strDefaultValue = m_strDefault;
}

void CDialogColonnesTableau::OnMinimumLeft()
{
    m_strMinimum = GetDlgItemText(kIdMinimum);
    if (CMirrorCol* column = Selected())
        column->m_assoc.m_strMinimumValue = m_strMinimum;
}

void CDialogColonnesTableau::OnMaximumLeft()
{
    m_strMaximum = GetDlgItemText(kIdMaximum);
    if (CMirrorCol* column = Selected())
        column->m_assoc.m_strMaximumValue = m_strMaximum;
}

void CDialogColonnesTableau::OnMandatory()
{
    m_nMandatory = IsDlgButtonChecked(kIdMandatory) ? 1 : 0;
    if (CMirrorCol* column = Selected())
        column->m_assoc.m_bMandatory = m_nMandatory;
}

void CDialogColonnesTableau::OnFieldChange()
{
    CMirrorCol* column = Selected();
    CComboBox* fields = Combo(kIdField);
    const int chosen = fields->GetCurSel();
    if (!column || chosen < 0)
        return;
    const LONG id = static_cast<LONG>(fields->GetItemData(chosen));
    if (id == 0) {
        column->Bind(nullptr, FALSE, m_pGrid);
    } else if (m_pModel) {
        CMessageObject* item = m_pModel->FindByIdAndType(static_cast<WORD>(column->m_assoc.m_nKind), id);
        // The id is looked up under the column's own kind; an object that is missing or of another
        // type leaves the binding as it was.
        if (item && (item->GetTypeCode() == CAttribut::kTypeCode || item->GetTypeCode() == 12))
            column->Bind(item, FALSE, m_pGrid);
    }
    const CAssocRun& assoc = column->m_assoc;
    m_nMandatory = assoc.m_bMandatory;
    m_nLength = UnsignedOf(assoc.m_nLength);
    m_nPrecision = UnsignedOf(assoc.m_nPrecision);
    m_strDefault = assoc.m_strDefaultValue;
    m_strMinimum = assoc.m_strMinimumValue;
    m_strMaximum = assoc.m_strMaximumValue;
    // UpdateData(FALSE) rewrites all the bound controls. The title and rule text are therefore
    // read back first, or text typed but not yet stored would be replaced by the old member
    // values.
    m_strTitle = GetDlgItemText(kIdTitle);
    m_strRuleText = GetDlgItemText(kIdRuleText);
    UpdateData(FALSE);
    CComboBox* type = Combo(kIdType);
    // Binding may have changed the category. The combo box has to follow before RefreshFormats
    // runs, since that would otherwise write the former type back into the column.
    type->SetCurSel(FindData(type, static_cast<DWORD_PTR>(assoc.m_nDataTypeCategory)));
    RefreshFormats(column);
}

void CDialogColonnesTableau::OnTypeChange() { RefreshFormats(Selected()); }

void CDialogColonnesTableau::OnFormatChange()
{
    CMirrorCol* column = Selected();
    CComboBox* formats = Combo(kIdFormat);
    const int chosen = formats->GetCurSel();
    if (column && chosen >= 0)
        column->m_assoc.m_nFormatCode = static_cast<int>(formats->GetItemData(chosen));
}

void CDialogColonnesTableau::OnRuleChange()
{
    CMirrorCol* column = Selected();
    CComboBox* rules = Combo(kIdRule);
    const int chosen = rules->GetCurSel();
    if (!column || chosen < 0)
        return;
    column->m_assoc.m_nRuleId = static_cast<int>(static_cast<LONG>(rules->GetItemData(chosen)));
    rules->GetLBText(chosen, column->m_assoc.m_strRuleName);
}

void CDialogColonnesTableau::OnEditRule()
{
    // A column with a rule id edits that rule of the model in the rule sheet; one without edits
    // its own plain text. Either way the field is refreshed from the column's text at the end.
    CMirrorCol* column = Selected();
    if (!column)
        return;
    CAssocRun& assoc = column->m_assoc;
    if (assoc.m_nRuleId != 0) {
        auto* rule = m_pModel ? dynamic_cast<CRegleGestion*>(m_pModel->FindByIdAndType(CRegleGestion::kTypeCode,
                                                                                        assoc.m_nRuleId))
                              : nullptr;
        // The id may no longer lead to a rule of the model, or there may be no model; nothing is
        // opened then.
        if (!rule)
            return;
        CObList rules;
        m_pModel->CollectObjectsOfType(CRegleGestion::kTypeCode, &rules);
        // The sheet changes the model itself, so it runs between BeginUndo and EndUndo, which must
        // be given the same code.
        m_pModel->BeginUndo(static_cast<WORD>(kUndoRules));
        RunRuleDefinitionSheet(this, dynamic_cast<CMessageView*>(GetFirstDiagramState(m_pModel)), rule, nullptr, &rules, kRuleSheetContext, nullptr, FALSE, TRUE);
        m_pModel->EndUndo(static_cast<WORD>(kUndoRules));
        // The column keeps its own copy of the rule's text, taken again here because the sheet may
        // have changed it.
        assoc.m_ruleText.SetText(CDataBoundControl::RuleTextOf(rule));
    } else {
        // The dialog writes to the text on OK alone, so its result needs no test.
        CDialogTexteRegle dialog(&assoc.m_ruleText, this);
        dialog.DoModal();
    }
    m_strRuleText = assoc.m_ruleText.GetText();
    SetDlgItemText(kIdRuleText, m_strRuleText);
}

void CDialogColonnesTableau::OnAdd()
{
    auto* column = new CMirrorCol;
    column->m_strTitle = AfxLoadString(kIdsUntitled);
    column->m_assoc.m_nLength = kMirrorDefaultLength;
    // Registered at once, so that the column is freed if the dialog is cancelled.
    m_created.push_back(column);
    CListBox* list = List();
    const int selected = list->GetCurSel();
    // The new column goes just after the selected one, or at the end. With three entries,
    // selection 0 gives position 1; selection 2, or none, gives 3.
    const int at = selected < 0 || selected >= list->GetCount() - 1 ? list->GetCount() : selected + 1;
    const int index = list->InsertString(at, column->m_strTitle);
    list->SetItemDataPtr(index, column);
    SelectEntry(index);
}

void CDialogColonnesTableau::OnRemove()
{
    CListBox* list = List();
    const int index = list->GetCurSel();
    CMirrorCol* column = GetListedColumn(index);
    if (!column)
        return;
    list->DeleteString(static_cast<UINT>(index));
    // A column made here is freed at once, and leaves m_created first so that it is not deleted
    // again later. A column of the grid merely leaves the list; OnOK deletes it, and Cancel leaves
    // it in the grid.
    if (IsCreatedHere(column)) {
        m_created.erase(std::find(m_created.begin(), m_created.end(), column));
        delete column;
    }
    // The entry after the removed one has moved up to the same index and is selected. Of three
    // entries, removing index 1 selects the former index 2; removing index 2 leaves none selected.
    SelectEntry(index < list->GetCount() ? index : -1);
    // The list does not stay empty: removing the last column brings in a new untitled one.
    if (list->GetCount() == 0)
        OnAdd();
}

void CDialogColonnesTableau::MoveSelected(int step)
{
    CListBox* list = List();
    const int index = list->GetCurSel();
    const int target = index + step;
    CMirrorCol* column = GetListedColumn(index);
    if (!column || target < 0 || target >= list->GetCount())
        return;
    // The target worked out before the deletion suits both directions. From A, B, C, moving B down
    // deletes index 1 and inserts at 2, giving A, C, B; moving it up inserts at 0, giving B, A, C.
    // The same column stays selected, so the fields need no refresh.
    list->DeleteString(static_cast<UINT>(index));
    list->InsertString(target, column->m_strTitle);
    list->SetItemDataPtr(target, column);
    list->SetCurSel(target);
}

void CDialogColonnesTableau::OnUp() { MoveSelected(-1); }

void CDialogColonnesTableau::OnDown() { MoveSelected(1); }

void CDialogColonnesTableau::ApplyFieldsToSelected()
{
    // Works from the members, so UpdateData(TRUE) must have run. It is needed because Enter
    // triggers OK while the edited field still has the focus, before its own handler has stored
    // the text.
    CMirrorCol* column = Selected();
    if (!column)
        return;
    if (column->m_strTitle != m_strTitle)
        OnTitleLeft();
    CAssocRun& assoc = column->m_assoc;
    assoc.m_bMandatory = m_nMandatory;
    assoc.m_nLength = ClampedLength(m_nLength);
    assoc.m_nPrecision = ClampedLength(m_nPrecision);
    assoc.m_strDefaultValue = m_strDefault;
    assoc.m_strMinimumValue = m_strMinimum;
    assoc.m_strMaximumValue = m_strMaximum;
    assoc.m_ruleText.SetText(m_strRuleText);
}

void CDialogColonnesTableau::Report(int kind, LONG id)
{
    // The document is told when the view has one, otherwise the grid; with neither, the change
    // goes unreported.
    CMaquetteDoc* doc = m_pView ? m_pView->GetMaquetteDoc() : nullptr;
    if (doc)
        doc->AddObjectReferent(static_cast<DWORD>(kind), id);
    else if (m_pGrid)
        m_pGrid->AddReferent(kind, id);
}

void CDialogColonnesTableau::OnOK()
{
    // A field that holds no whole number keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    ApplyFieldsToSelected();
    CListBox* list = List();
    std::vector<CMirrorCol*> listed;
    for (int i = 0; i < list->GetCount(); ++i)
        listed.push_back(GetListedColumn(i));
    EndDialog(IDOK);
    // New columns then stay in m_created, and the destructor frees them.
    if (!m_pColumns)
        return;
    // The grid takes the listed columns in list order; the others go.
    CMirrorColonnes removed;
    // `removed` starts with all the former columns and loses those still listed, so what remains
    // is what the user took out. With A, B, C in the grid and C, N, A in the list, the grid gets
    // C, N, A and `removed` keeps B.
    for (int i = 0; i < m_pColumns->GetColumnCount(); ++i)
        removed.Add(m_pColumns->GetColumn(i));
    // FALSE here, and in RemoveColumn below, because the column objects must outlive the change of
    // collection: the listed ones are added again just after.
    m_pColumns->DeleteColumns(FALSE);
    std::vector<LONG> idsNow;
    for (CMirrorCol* column : listed) {
        m_pColumns->Add(column);
        removed.RemoveColumn(column, FALSE);
        AddOnce(idsNow, column->m_assoc.m_nSourceId);
        AddOnce(idsNow, column->m_assoc.m_nRuleId);
    }
    // The grid owns these columns from here on; left in m_created, they would be deleted again by
    // the destructor.
    m_created.clear();
    removed.DeleteColumns(TRUE);
    // The ids are compared as sets over all columns, so a rule dropped by one column but used by
    // another is not reported. With 5, 7 on opening and 7, 9 now, 9 is reported as used and 5 as
    // unused.
    for (LONG id : idsNow)
        if (std::find(m_idsAtOpening.begin(), m_idsAtOpening.end(), id) == m_idsAtOpening.end())
            Report(kReferentUsed, id);
    for (LONG id : m_idsAtOpening)
        if (std::find(idsNow.begin(), idsNow.end(), id) == idsNow.end())
            Report(kReferentUnused, id);
    // Comes last, once the collection has its final content and order.
    m_pColumns->RebuildGrid(m_pGrid, TRUE);
}

void CDialogColonnesTableau::OnCancel()
{
    for (CMirrorCol* column : m_created)
        delete column;
    // Emptied so that the destructor does not free the same columns a second time.
    m_created.clear();
    CDialog::OnCancel();
}
