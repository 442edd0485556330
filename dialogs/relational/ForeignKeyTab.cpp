// The foreign-key tab of the table definition sheet.

#include "dialogs/relational/KeyTabs.h"

#include "controls/relational/ForeignKeyListBox.h"
#include "diagram/viewers/TableFigure.h"
#include "dialogs/relational/ReferenceJoinDialogs.h"
#include "document/ModelAccess.h"
#include "foundation/LinksList.h"
#include "foundation/Polylines.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

namespace {

constexpr UINT kCaption = 5132;
constexpr UINT kIdsDelete = 5059;        // "Confirmez-vous la suppression de la clé étrangère ?"
constexpr UINT kIdsNameTaken = 5139;     // "Ce nom de référence existe déjà."
constexpr UINT kIdsHint = 5159;          // "Sélectionner une table dans la combo-box ou une référence."
constexpr int kTextUseExisting = 10130;  // base library: pair the existing attribute instead?
// Type codes passed to the document searches and compared with GetTypeCode; they also tell the
// link rows of the list from the attribute rows.
constexpr WORD kLinkCode = 9;
constexpr WORD kAttributeCode = 6;
constexpr WORD kTableCode = 5;

} // namespace

IMPLEMENT_DYNCREATE(COngletCleEtrangere, CBaseOngletTable)

COngletCleEtrangere::COngletCleEtrangere() = default;

COngletCleEtrangere::COngletCleEtrangere(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure,
                                         CMessageView* view)
    : CBaseOngletTable(sheet, table, tableFigure, view, CMainDialogAttribut::kForeignKeyTab, IDD, kCaption)
{
}

COngletCleEtrangere::~COngletCleEtrangere() = default;

// The list is subclassed before the markers are measured against it, and the table combo is filled
// before OnClear, whose ShowFields searches it. FALSE is returned because OnClear has already put
// the focus on the name field; TRUE would let the dialog manager move it.
BOOL COngletCleEtrangere::OnInitDialog()
{
    CBaseOngletTable::OnInitDialog();
    m_pList = std::make_unique<CForeignKeyListBox>();
    m_pList->SubclassDlgItem(IDC_LIST, this);
    // The markers of the template give the columns and are not shown.
    auto measure = [&](UINT id) {
        const int offset = HeadingOffset(*m_pList, id);
        Show(id, FALSE);
        return offset;
    };
    m_pList->m_nLinkNameX = measure(IDC_MARK_NAME);
    m_pList->m_nItemNameX = measure(IDC_MARK_ITEM);
    m_pList->m_nReferenceX = measure(IDC_MARK_REFERENCE);
    m_pList->m_nTargetX = measure(IDC_MARK_TARGET);
    Show(IDC_ADMINISTRATION, FALSE);
    SetEditLimits(IDC_NAME, IDC_ALIAS, IDC_LABEL);
    FillTables();
    SetDlgItemText(IDC_HINT, AfxLoadString(kIdsHint));
    FillList();
    OnClear();
    return FALSE;
}

BOOL COngletCleEtrangere::OnSetActive() { return ActivateRefreshing(m_pList.get(), [this] { FillList(); }); }

// Offers only tables whose primary key has at least one attribute, since OnCreate completes a new
// link from that key. The table pointer travels as item data, set at the index AddString returned
// because a sorted combo may not append.
void COngletCleEtrangere::FillTables()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_TABLES));
    CMessageDoc* document = GetDocument();
    if (!combo || !document)
        return;
    CObList tables;
    modeldoc::CollectObjectsOfType(document, kTableCode, &tables);
    for (POSITION position = tables.GetHeadPosition(); position;) {
        auto* table = dynamic_cast<CTable*>(tables.GetNext(position));
        CClePrimaire* key = table ? table->GetPrimaryKey() : nullptr;
        if (!key || key->GetAttributeCount() == 0)
            continue;
        const int entry = combo->AddString(table->GetName());
        combo->SetItemDataPtr(entry, table);
    }
}

// Writes each link's row followed by one row per couple that has a foreign-key attribute. Link A
// with x and y, then link B with z, gives A, x, y, B, z. OnModify and OnDelete find the owner and
// the children of a row from this order alone.
void COngletCleEtrangere::FillList()
{
    m_pList->SetRedraw(FALSE);
    m_pList->ResetContent();
    for (int position = m_pTable ? m_pTable->GetFirstForeignKeyPos() : -1; position >= 0;) {
        auto* link = DYNAMIC_DOWNCAST(CPatteCle, m_pTable->GetNextForeignKey(position));
        if (!link)
            continue;
        // The row's data is the object pointer itself, not a text. The cast to CMessageObject*
        // comes first because the readers cast the untyped pointer back to exactly that type.
        m_pList->AddString(reinterpret_cast<LPCTSTR>(static_cast<CMessageObject*>(link)));
        for (int at = link->GetFirstCouplePosition(); at >= 0;)
            if (CAttribut* attribute = link->GetNextCouple(at)->GetForeignKeyAttribute())
                m_pList->AddString(reinterpret_cast<LPCTSTR>(static_cast<CMessageObject*>(attribute)));
    }
    m_pList->SetRedraw(TRUE);
    m_pList->Invalidate();
    // Emptying the list dropped the selection, so the fields and buttons must be brought back in
    // line.
    OnSelectionChange();
}

std::vector<int> COngletCleEtrangere::SelectedLines() const { return SelectedLinesOf(*m_pList); }

CMessageObject* COngletCleEtrangere::CurrentObject() const
{
    const std::vector<int> lines = SelectedLines();
    return lines.empty() ? nullptr : static_cast<CMessageObject*>(m_pList->GetItemDataPtr(lines.front()));
}

// Merges the selected rows into the fields. One row shows its own names; from the second row on
// the names are blanked, and the mandatory state survives only while all rows agree. With no row
// the fields are empty and mandatory is checked, which is the starting state for a new key.
void COngletCleEtrangere::OnSelectionChange()
{
    std::vector<int> lines = SelectedLines();
    // Links and attributes are not selected together: the first row's kind wins.
    if (UnselectOtherKinds(*m_pList, lines, [this](int line) {
            return static_cast<int>(static_cast<CMessageObject*>(m_pList->GetItemDataPtr(line))->GetTypeCode());
        })) {
        // `lines` was gathered before the other kind's rows were unselected, so the work starts
        // again from a fresh reading.
        OnSelectionChange();
        return;
    }
    m_strName.Empty();
    m_strAlias.Empty();
    m_strLabel.Empty();
    m_nMandatory = 1;
    m_pReferencedTable = nullptr;
    BOOL first = TRUE;
    for (int line : lines) {
        auto* object = static_cast<CMessageObject*>(m_pList->GetItemDataPtr(line));
        BOOL mandatory = FALSE;
        auto* link = DYNAMIC_DOWNCAST(CPatteCle, object);
        if (link)
            mandatory = link->IsMandatory();
        else if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, object))
            mandatory = attribute->IsMandatory();
        if (first) {
            // A link shows its full name, an attribute its short one; OnModify qualifies the short
            // name again before comparing or storing it.
            m_strName = link ? object->GetName() : object->GetShortName();
            m_strAlias = object->GetAlias();
            m_strLabel = object->GetLibelle();
            m_nMandatory = mandatory ? 1 : 0;
            if (link)
                m_pReferencedTable = DYNAMIC_DOWNCAST(CTable, link->GetSecondEnd());
            first = FALSE;
            continue;
        }
        m_strName.Empty();
        m_strAlias.Empty();
        m_strLabel.Empty();
        if (link)
            m_pReferencedTable = nullptr;
        // 2 is the checkbox's indeterminate state and is kept once reached: rows that are
        // mandatory, optional, mandatory give 1, 2, 2.
        if (m_nMandatory != 2 && m_nMandatory != (mandatory ? 1 : 0))
            m_nMandatory = 2;
    }
    UpdateStates();
    ShowFields();
}

// Derives the controls from the selection and m_pReferencedTable. The first row's type can speak
// for all of them, because OnSelectionChange leaves rows of one kind only. Creating needs an empty
// selection and a chosen table; the table combo is closed as soon as a row is selected.
void COngletCleEtrangere::UpdateStates()
{
    const std::vector<int> lines = SelectedLines();
    const size_t count = lines.size();
    CMessageObject* current = CurrentObject();
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, current);
    for (UINT id : {UINT(IDC_ANNOTATION), UINT(IDC_TEXT), UINT(IDC_DOCUMENT), UINT(IDC_ADMINISTRATION)})
        Enable(id, count == 1);
    Show(IDC_ADMINISTRATION, current && !link);
    Enable(IDC_MANDATORY, !current || (link && m_pTable && m_pTable->IsNonKeyLink(link)));
    Enable(IDC_CREATE, count == 0 && m_pReferencedTable);
    for (UINT id : {IDC_NAME, IDC_ALIAS, IDC_LABEL})
        Enable(id, count <= 1 && (!current || link));
    for (UINT id : {IDC_MODIFY, IDC_DELETE, IDC_JOIN})
        Enable(id, link != nullptr);
    Enable(IDC_TABLES, count == 0);
    Show(IDC_HINT, count == 0 && !m_pReferencedTable);
    // The third state can be reached by clicking only while several rows are selected; there it
    // means "leave each link as it is".
    if (auto* mandatory = DYNAMIC_DOWNCAST(CButton, GetDlgItem(IDC_MANDATORY)))
        mandatory->SetButtonStyle(count > 1 ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
    SetDefaultPushButton(count ? IDC_MODIFY : IDC_CREATE, count ? IDC_CREATE : IDC_MODIFY);
}

void COngletCleEtrangere::ShowFields()
{
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_ALIAS, m_strAlias);
    SetDlgItemText(IDC_LABEL, m_strLabel);
    CheckDlgButton(IDC_MANDATORY, static_cast<UINT>(m_nMandatory));
    // The table is matched by pointer. One that FillTables left out, for want of a primary key,
    // shows as an empty combo.
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_TABLES))) {
        combo->SetCurSel(-1);
        for (int i = 0; m_pReferencedTable && i < combo->GetCount(); ++i)
            if (combo->GetItemDataPtr(i) == m_pReferencedTable)
                combo->SetCurSel(i);
    }
}

void COngletCleEtrangere::ReadFields()
{
    ReadNames(IDC_NAME, IDC_ALIAS, IDC_LABEL);
    m_nMandatory = static_cast<int>(IsDlgButtonChecked(IDC_MANDATORY));
    // Without a chosen entry m_pReferencedTable keeps its earlier value instead of becoming null.
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_TABLES)); combo && combo->GetCurSel() >= 0)
        m_pReferencedTable = static_cast<CTable*>(combo->GetItemDataPtr(combo->GetCurSel()));
}

// Proposes a name only while the name field is empty, so a typed name, or an earlier proposal,
// survives a change of table. If the prefix and table name give a name already taken by a link,
// "_2" is tried, then "_3", until one is free.
void COngletCleEtrangere::OnTableChosen()
{
    ReadFields();
    CMessageDoc* document = GetDocument();
    if (m_strName.IsEmpty() && m_pReferencedTable && document) {
        const CString base = AfxLoadString(kIdsForeignKeyPrefix) + m_pReferencedTable->GetName();
        CString proposal = base;
        for (int n = 2; modeldoc::FindObject(document, kLinkCode, proposal); ++n) {
            CString suffix;
            suffix.Format("_%d", n);
            proposal = base + suffix;
        }
        m_strName = proposal;
        SetDlgItemText(IDC_NAME, proposal);
    }
    // Not OnSelectionChange: that would reset the table just chosen and the fields.
    UpdateStates();
}

void COngletCleEtrangere::OnClear()
{
    // -1 unselects every row of a multiple-selection list. The list sends no selection notice for
    // changes made by code, hence the direct call of OnSelectionChange below.
    m_pList->SetSel(-1, FALSE);
    m_pReferencedTable = nullptr;
    OnSelectionChange();
    if (CWnd* name = GetDlgItem(IDC_NAME))
        name->SetFocus();
}

// The three settings move together; null allowed is the opposite of mandatory. Setting one alone
// would let them contradict each other.
void COngletCleEtrangere::SetLinkMandatory(CPatteCle* link, BOOL mandatory)
{
    link->SetMandatory(mandatory);
    link->SetNullAllowed(!mandatory);
    link->SetForeignKeyMandatory(mandatory);
}

void COngletCleEtrangere::OnCreate()
{
    CMessageDoc* document = GetDocument();
    ReadFields();
    if (!m_pTable || !m_pReferencedTable || !document)
        return;
    if (!ReadCheckedNames(IDC_NAME, IDC_ALIAS, IDC_LABEL, TRUE))
        return;
    if (modeldoc::FindObject(document, kLinkCode, m_strName)) {
        AfxMessageBox(AfxLoadString(kIdsNameTaken), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Reached only once the tables, the names and the uniqueness of the link name have been
    // checked, so a refused creation builds no link.
    SetModified();
    const BOOL mandatory = m_nMandatory != 0;
    auto* made = new CPatteCle;
    made->SetName(m_strName);
    made->SetAlias(m_strAlias);
    made->SetLibelle(m_strLabel);
    made->SetMandatory(mandatory);
    made->SetNullAllowed(!mandatory);
    CMessageObject* object = made;
    BOOL reuse = TRUE;
    ConnectLink(object, m_pTable, m_pReferencedTable, reuse);
    // From here the link is taken from `object`, the variable handed to ConnectLink, not from
    // `made`; the steps below are skipped if it is not a CPatteCle.
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, object);
    if (link) {
        link->ShowInOtherSubModels(TRUE, nullptr);
        // Completed before the figures are refreshed and the optional index is created, so that
        // both work from the completed link.
        link->CompleteFromPrimaryKey();
        link->RefreshForeignKeyFigures();
        if (const COptionsMLDR* options = modeldoc::GetOptionsMLDR(document); options && options->GetForeignKeyIndex())
            link->CreateIndex();
    }
    if (m_pTableFigure)
        m_pTableFigure->SyncItemFigures();
    FillList();
    OnClear();
}

// Several rows take only the mandatory state, inside the callback, and a checkbox left at 2
// changes none of them. A single row goes on to the name checks. An empty name ends the work
// without a message.
void COngletCleEtrangere::OnModify()
{
    const std::vector<int> lines = SelectedLines();
    const BOOL one = ModifiesOneLine(lines, m_pList.get(), [&] {
        m_nMandatory = static_cast<int>(IsDlgButtonChecked(IDC_MANDATORY));
        for (int line : lines)
            if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, static_cast<CMessageObject*>(m_pList->GetItemDataPtr(line))))
                if (m_nMandatory != 2 && link->IsMandatory() != (m_nMandatory != 0))
                    SetLinkMandatory(link, m_nMandatory != 0);
    });
    if (!one)
        return;
    CMessageDoc* document = GetDocument();
    CString typed = GetDlgItemText(IDC_NAME);
    typed.TrimLeft();
    typed.TrimRight();
    if (typed.IsEmpty())
        return;
    CMessageObject* current = CurrentObject();
    if (!current || !ReadCheckedNames(IDC_NAME, IDC_ALIAS, IDC_LABEL, TRUE))
        return;
    m_nMandatory = static_cast<int>(IsDlgButtonChecked(IDC_MANDATORY));
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, current);
    const CString name = link ? m_strName : m_pTable->QualifyItemName(m_strName);
    // An unchanged name skips the search, which would otherwise find the object itself and report
    // a clash. For a real clash a link is refused, while an attribute may be replaced by the
    // existing one.
    if (name != current->GetName() && modeldoc::FindObject(document, current->GetTypeCode(), name)) {
        if (link) {
            AfxMessageBox(AfxLoadString(kIdsNameTaken), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CString question;
        question.Format(GetDLLText(kTextUseExisting), static_cast<LPCTSTR>(m_strName));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // The existing attribute takes the selected one's place in its couple.
        auto* existing = DYNAMIC_DOWNCAST(CAttribut, modeldoc::FindObject(document, kAttributeCode, name));
        auto* selected = static_cast<CAttribut*>(current);
        // Climbs from the selected row to the nearest link row, which is its owner. In A, x, y, B,
        // z with z selected, row 4 is no link and row 3 is B. The walk ends there even if no
        // couple matched, since links higher up do not own this row.
        for (int line = lines.front(); existing && line >= 0; --line) {
            auto* owner = DYNAMIC_DOWNCAST(CPatteCle, static_cast<CMessageObject*>(m_pList->GetItemDataPtr(line)));
            if (!owner)
                continue;
            for (int i = 0; i < owner->GetCoupleCount(); ++i)
                if (owner->GetCoupleAt(i)->GetForeignKeyAttribute() == selected) {
                    // Read before the couple is removed, because it is needed for the new one.
                    // Inserting at the same index keeps the order of the couples.
                    CAttribut* referenced = owner->GetCoupleAt(i)->GetReferencedAttribute();
                    owner->RemoveCoupleAt(i);
                    owner->InsertCouple(existing, referenced, i);
                    break;
                }
            break;
        }
        SetModified();
        FillList();
        OnClear();
        return;
    }
    SetModified();
    RenameItem(current, name);
    if (link && m_nMandatory != 2 && link->IsMandatory() != (m_nMandatory != 0))
        SetLinkMandatory(link, m_nMandatory != 0);
    // The rows hold object pointers, so a repaint is enough to show the new name.
    m_pList->Invalidate();
    OnClear();
}

void COngletCleEtrangere::OnDelete()
{
    const BOOL deleted = DeleteLines(SelectedLines(), kIdsDelete, [this](CMessageDoc* document, int line) {
        // Fetched before the row goes, since the row is the only place holding the pointer here.
        auto* object = static_cast<CMessageObject*>(m_pList->GetItemDataPtr(line));
        // The row and the attribute rows below it.
        m_pList->DeleteString(static_cast<UINT>(line));
        // Rows slide up into `line` as they are deleted. From A, x, y, B with A at 0, the loop
        // removes x and y at index 0 and stops at B. The test on `object` keeps an attribute row
        // from taking its neighbours with it.
        while (line < m_pList->GetCount() &&
               static_cast<CMessageObject*>(m_pList->GetItemDataPtr(line))->GetTypeCode() == kAttributeCode &&
               object->GetTypeCode() == kLinkCode)
            m_pList->DeleteString(static_cast<UINT>(line));
        // Deleted after its rows, so that no row is left pointing at a destroyed object.
        modeldoc::DeleteObject(document, object, 1);
    });
    if (!deleted)
        return;
    if (m_pTableFigure)
        m_pTableFigure->SyncItemFigures();
    FillList();
    OnClear();
}

void COngletCleEtrangere::OnJoin()
{
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, CurrentObject());
    if (!link)
        return;
    CDialogJointureReference join(DYNAMIC_DOWNCAST(CTable, link->GetSecondEnd()), m_pTable, link, this);
    if (join.DoModal() != IDOK)
        return;
    SetModified();
    // The join may have changed the couples, and with them the attribute rows, so a repaint would
    // not do.
    FillList();
}

CMessageObject* COngletCleEtrangere::GetDocumentedObject() const { return CurrentObject(); }

void COngletCleEtrangere::OnDocumentedObjectChanged() { m_pList->Invalidate(); }

// Enter creates a key when no row is selected and modifies the selection otherwise.
void COngletCleEtrangere::OnOK()
{
    ApplyTypedEdit(IDC_NAME, [this] { SelectedLines().empty() ? OnCreate() : OnModify(); });
}

BOOL COngletCleEtrangere::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The last callback answers TRUE for the buttons it has dealt with and FALSE to leave the
    // command to RunListCommand.
    return RunListCommand(this, wParam, lParam, IDC_TABLES, [this] { OnTableChosen(); }, [this](UINT id) {
        if (id == IDC_JOIN) {
            OnJoin();
            return TRUE;
        }
        if (id != IDC_ADMINISTRATION)
            return FALSE;
        // A link has no administration: the button shows for attribute rows only.
        if (CMessageObject* current = CurrentObject(); current && current->GetTypeCode() != kLinkCode)
            OnAdministration();
        return TRUE;
    });
}
