/*
 * Runs the property sheet for one table's attributes, keys and indexes, and gives its tabs a
 * common base for edit limits, display choices and closing. Edits reach the model while the sheet
 * is open; SetModified notes the first one for the whole sheet and turns Cancel into Close. From
 * then on Cancel counts as OK and goes through CommitRowOrder, which puts the rows of the table's
 * figures in attribute order. ComputeDisplayMode condenses the display state of several items into
 * one mode, and ApplyDisplayMode carries a mode back to one item and its figures.
 */
#include "dialogs/TableSheet.h"

#include "dialogs/KeyTabs.h"

#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "dialogs/AttributeTab.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

namespace {

constexpr UINT kIdsTableTitle = 5052;   // "Attribut de la Table : "
constexpr UINT kIdsInformationList = 1025;
constexpr UINT kFirstTemplate = 5175;
constexpr UINT kFirstCaption = 5130;
constexpr int kFirstDisplayText = 9539; // base library: the three display modes
constexpr int kLabelLimit = 100;
constexpr int kLengthLimit = 5;
constexpr int kPrecisionLimit = 2;

// Uppercase wins if both flags are set; with neither, 0 leaves the text as typed.
DWORD CaseStyle(BOOL upper, BOOL lower)
{
    if (upper)
        return ES_UPPERCASE;
    return lower ? static_cast<DWORD>(ES_LOWERCASE) : 0;
}

void LimitEdit(CWnd* page, UINT id, int limit, DWORD caseStyle, BOOL withCase)
{
    auto* edit = DYNAMIC_DOWNCAST(CEdit, page->GetDlgItem(static_cast<int>(id)));
    if (!edit)
        return;
    edit->LimitText(limit);
    // Both styles are cleared first, so a case style from the template does not remain beside the
    // new one.
    if (withCase)
        edit->ModifyStyle(ES_UPPERCASE | ES_LOWERCASE, caseStyle);
}

} // namespace

// --- The tab base ------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CBaseOngletTable, CPropertyPage)

CBaseOngletTable::CBaseOngletTable() = default;

CBaseOngletTable::CBaseOngletTable(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure,
                                   CMessageView* view, int tabIndex, UINT templateId, UINT captionId)
    : CPropertyPage(templateId, captionId), m_pView(view), m_pTable(table), m_pTableFigure(tableFigure),
      m_nTabIndex(tabIndex), m_pMainSheet(sheet)
{
    if (!m_annotationButton.LoadBitmaps("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS") ||
        !m_textButton.LoadBitmaps("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS") ||
        !m_documentButton.LoadBitmaps("WWU", "WWD", "WWU", "WWDIS"))
        AfxThrowResourceException();
}

CBaseOngletTable::~CBaseOngletTable() = default;

// The view's document comes first and the table's is the fallback. The result can be null, so
// callers test it.
CMessageDoc* CBaseOngletTable::GetDocument() const
{
    if (m_pView)
        if (CMessageDoc* document = m_pView->GetDocument())
            return document;
    return m_pTable ? m_pTable->GetDocument() : nullptr;
}

BOOL CBaseOngletTable::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_textButton, IDC_TEXT},
                              std::pair{&m_documentButton, IDC_DOCUMENT}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    FillDisplayOptions();
    return FALSE; // the tab places the focus itself
}

// Does nothing until the tab has a display combo with a window. Each entry carries its mode as
// item data, so SelectDisplayOption finds it by value and not by position.
void CBaseOngletTable::FillDisplayOptions()
{
    if (!m_pDisplayCombo || !m_pDisplayCombo->GetSafeHwnd())
        return;
    m_pDisplayCombo->ResetContent();
    for (int mode = kDisplayByOptions; mode <= kDisplayHidden; ++mode) {
        const int index = m_pDisplayCombo->AddString(CString(GetDLLString(kFirstDisplayText + mode, 1)));
        m_pDisplayCombo->SetItemData(index, static_cast<DWORD_PTR>(mode));
    }
    SelectDisplayOption();
}

void CBaseOngletTable::SelectDisplayOption()
{
    if (!m_pDisplayCombo || !m_pDisplayCombo->GetSafeHwnd())
        return;
    m_pDisplayCombo->SetRedraw(FALSE);
    // Clearing the selection first leaves the combo blank for a mode that has no entry.
    m_pDisplayCombo->SetCurSel(-1);
    for (int i = 0; i < m_pDisplayCombo->GetCount(); ++i)
        if (static_cast<int>(m_pDisplayCombo->GetItemData(i)) == m_nDisplayMode) {
            m_pDisplayCombo->SetCurSel(i);
            break;
        }
    m_pDisplayCombo->SetRedraw(TRUE);
    m_pDisplayCombo->Invalidate();
}

void CBaseOngletTable::SetEditLimits(UINT nameEdit, UINT aliasEdit, UINT labelEdit)
{
    const CMessageDoc* document = GetDocument();
    if (const COptionsMLDR* options = document ? document->GetOptionsMLDR() : nullptr) {
        LimitEdit(this, nameEdit, options->GetNameMaxLength(),
                  CaseStyle(options->GetNameUpper(), options->GetNameLower()), TRUE);
        LimitEdit(this, aliasEdit, options->GetAliasMaxLength(),
                  CaseStyle(options->GetAliasUpper(), options->GetAliasLower()), TRUE);
    }
    LimitEdit(this, labelEdit, kLabelLimit, 0, FALSE);
    // These limits count characters, not values: 5 digits allow a length up to 99999, and 2 a
    // precision up to 99.
    if (m_nTabIndex == CMainDialogAttribut::kAttributeTab) {
        LimitEdit(this, IDC_LENGTH, kLengthLimit, 0, FALSE);
        LimitEdit(this, IDC_PRECISION, kPrecisionLimit, 0, FALSE);
    }
}

CFigure* CBaseOngletTable::FindItemFigure(CMessageObject* item) const
{
    if (!m_pTableFigure || !item)
        return nullptr;
    if (item->IsKindOf(RUNTIME_CLASS(CClePrimaire)))
        return m_pTableFigure->GetKeyFigure();
    if (item->IsKindOf(RUNTIME_CLASS(CIndex)))
        return m_pTableFigure->FindIndexFigure(item);
    return m_pTableFigure->FindAttributFigure(item);
}

// Needs a table figure; ApplyDisplayMode tests for one before it calls. The result is null for
// other kinds of item and for a key whose table figure has no sub-model.
CFigure* CBaseOngletTable::CreateItemFigure(CMessageObject* item)
{
    if (auto* key = DYNAMIC_DOWNCAST(CClePrimaire, item)) {
        CVuePartielle* subModel = m_pTableFigure->GetSubModel();
        auto* figure = subModel ? DYNAMIC_DOWNCAST(CViewerClePrimaire, subModel->AddFigure(key, FALSE)) : nullptr;
        if (figure) {
            m_pTableFigure->SetKeyFigure(figure, TRUE);
            figure->SetTableFigure(m_pTableFigure, TRUE);
        }
        return figure;
    }
    if (auto* index = DYNAMIC_DOWNCAST(CIndex, item))
        return m_pTableFigure->AddIndexFigure(index);
    if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, item))
        return m_pTableFigure->AddAttributFigure(attribute);
    return nullptr;
}

// Folds the items into one mode: the first sets it, an equal one keeps it and a different one
// makes it mixed for good. Always, always, hidden therefore becomes mixed at the third item. An
// empty list gives kDisplayUnknown, and without a table figure any item gives kDisplayMixed.
void CBaseOngletTable::ComputeDisplayMode(const std::vector<CMessageObject*>& items)
{
    m_nDisplayMode = kDisplayUnknown;
    for (CMessageObject* item : items) {
        if (!m_pTableFigure || m_nDisplayMode == kDisplayMixed) {
            m_nDisplayMode = kDisplayMixed;
            continue;
        }
        int mode = kDisplayByOptions;
        // An existing figure decides before the member codes do; with neither a figure nor a code,
        // the item follows the options.
        if (auto* figure = DYNAMIC_DOWNCAST(CViewerMessageObject, FindItemFigure(item)))
            mode = figure->GetAlwaysShown() ? kDisplayAlways : kDisplayByOptions;
        else if (item && m_pTableFigure->FindMemberCode(item->GetId()) >= 0)
            mode = kDisplayHidden;
        if (m_nDisplayMode == kDisplayUnknown)
            m_nDisplayMode = mode;
        else if (m_nDisplayMode != mode)
            m_nDisplayMode = kDisplayMixed;
    }
}

void CBaseOngletTable::ApplyDisplayMode(CMessageObject* item)
{
    if (!m_pTable || !m_pTableFigure || !item || m_nDisplayMode < 0)
        return;
    auto* dataItem = DYNAMIC_DOWNCAST(CDataItem, item);
    // A member code in the table figure marks the item as hidden. It is read once, before the
    // steps below: showing removes the code, and hiding adds it only if it was absent, so it is
    // not entered twice.
    const BOOL hidden = m_pTableFigure->FindMemberCode(item->GetId()) >= 0;
    if (m_nDisplayMode != kDisplayHidden && hidden) {
        m_pTableFigure->RemoveMemberCode(item);
        if (dataItem)
            dataItem->RemoveViewer(m_pTableFigure);
    }
    CFigure* figure = FindItemFigure(item);
    // Only kDisplayAlways creates a missing figure here; kDisplayByOptions merely lifts the hiding
    // and clears the always-shown flag of a figure that exists.
    if (m_nDisplayMode == kDisplayAlways && !figure) {
        figure = CreateItemFigure(item);
        item->ResetViewerStyles();
    }
    if (m_nDisplayMode == kDisplayHidden) {
        if (figure)
            if (CMessageDoc* document = GetDocument())
                document->DeleteObject(figure, 99);
        if (!hidden) {
            m_pTableFigure->InsertMemberCode(-1, item);
            if (dataItem)
                dataItem->InsertViewer(-1, m_pTableFigure);
        }
    } else if (auto* shown = DYNAMIC_DOWNCAST(CViewerMessageObject, figure)) {
        const int always = m_nDisplayMode == kDisplayAlways ? 1 : 0;
        if (shown->GetAlwaysShown() != always) {
            shown->PrepareModify();
            shown->SetAlwaysShown(always);
        }
    }
    // Every sub-model showing the table shows the result.
    m_pTableFigure->SyncItemFigures();
    for (int position = m_pTable->GetFirstViewerPosition(); position >= 0;)
        if (CFigure* other = m_pTable->GetNextViewer(position); other && other != m_pTableFigure)
            other->SyncItemFigures();
}

void CBaseOngletTable::SetModified()
{
    // The old state is read before this tab's flag is set, since the sheet's IsChanged covers this
    // tab too; read afterwards, `first` would never be true. A later change in another tab sets
    // that tab's flag and does nothing more.
    const BOOL first = !(m_pMainSheet ? m_pMainSheet->IsChanged() : m_bChanged);
    m_bChanged = 1;
    if (!first)
        return;
    CancelToClose();
    if (CMessageDoc* document = GetDocument())
        document->SetModifiedFlag(TRUE);
}

void CBaseOngletTable::OnOK() { OnCancel(); }

void CBaseOngletTable::OnCancel()
{
    const BOOL changed = m_pMainSheet ? m_pMainSheet->IsChanged() : m_bChanged;
    if (!changed) {
        CPropertyPage::OnCancel();
        return;
    }
    // With changes made, Cancel ends like OK. The base OnOK is named explicitly because this
    // class's own OnOK would lead back here.
    CommitRowOrder();
    CPropertyPage::OnOK();
}

BOOL CBaseOngletTable::OnApply()
{
    OnOK();
    return m_bApplyResult;
}

void CBaseOngletTable::CommitRowOrder()
{
    if (!m_pTable)
        return;
    // Every figure of the table, in every sub-model: the rows take the
    // attribute order; attributes without a row there are left out.
    for (int position = m_pTable->GetFirstViewerPosition(); position >= 0;) {
        auto* figure = DYNAMIC_DOWNCAST(CViewerTable, m_pTable->GetNextViewer(position));
        if (!figure)
            continue;
        CObList rows;
        // With attributes A, B, C and a figure that has no row for B, the list is A, C. CObList
        // does not delete its elements, so the row figures outlive it.
        for (int at = m_pTable->GetFirstAttributePos(); at >= 0;)
            if (CAttribut* attribute = m_pTable->GetNextAttribute(at))
                if (CFigure* row = figure->FindAttributFigure(attribute))
                    rows.AddTail(row);
        figure->SetRowOrder(rows);
        figure->Invalidate();
    }
}

// --- The sheet ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CMainDialogAttribut, CPropertySheet)

CMainDialogAttribut::CMainDialogAttribut(CTable* table, CViewerTable* tableFigure, CMessageView* view, int firstTab,
                                         CWnd* parent)
    : CPropertySheet("", parent, firstTab < 0 ? 0u : static_cast<UINT>(firstTab)), m_pTable(table)
{
    try {
        // The array index is also the tab's position, because AddPage later runs in the same
        // order. Tabs without a class of their own take template 5175 + index and caption 5130 +
        // index.
        for (int index = 0; index < kTabCount; ++index) {
            if (index == kAttributeTab)
                m_tabs[index] = new COngletAttribut(this, table, tableFigure, view);
            else if (index == kPrimaryKeyTab)
                m_tabs[index] = new COngletClePrimaire(this, table, tableFigure, view);
            else if (index == kForeignKeyTab)
                m_tabs[index] = new COngletCleEtrangere(this, table, tableFigure, view);
            else if (index == kIndexTab)
                m_tabs[index] = new COngletIndex(this, table, tableFigure, view);
            else
                m_tabs[index] = new CBaseOngletTable(this, table, tableFigure, view, index, kFirstTemplate + index,
                                                     kFirstCaption + index);
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the tabs made so far are deleted
        // here. Entries not reached yet must be null for this.
        for (CBaseOngletTable*& tab : m_tabs) {
            delete tab;
            tab = nullptr;
        }
        throw;
    }
    for (CBaseOngletTable* tab : m_tabs)
        AddPage(tab);
}

CMainDialogAttribut::~CMainDialogAttribut()
{
    for (CBaseOngletTable*& tab : m_tabs) {
        delete tab;
        tab = nullptr;
    }
}

int CMainDialogAttribut::FirstTabFor(WORD typeCode)
{
    switch (typeCode) {
    case 10: return kIndexTab;
    case 7: return kPrimaryKeyTab;
    default: return kAttributeTab;
    }
}

BOOL CMainDialogAttribut::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    CenterWindow();
    SetTitle(m_pTable ? AfxLoadString(kIdsTableTitle) + m_pTable->GetName() : AfxLoadString(kIdsInformationList));
    return result;
}

void CMainDialogAttribut::OnCancel()
{
    if (!IsChanged()) {
        CPropertySheet::OnCancel();
        return;
    }
    // The changes are in the model already: closing keeps them.
    if (CBaseOngletTable* tab = m_tabs[kAttributeTab])
        tab->CBaseOngletTable::OnCancel();
    // The qualified call above runs the base version even if the attribute tab overrides OnCancel.
    // One tab is enough, since CommitRowOrder works on the whole table. IDOK gives the caller the
    // same answer as a confirmed sheet.
    EndDialog(IDOK);
}

// One changed tab makes the whole sheet changed, so tabs the user did not touch also close by the
// OK path.
BOOL CMainDialogAttribut::IsChanged() const
{
    for (const CBaseOngletTable* tab : m_tabs)
        if (tab && tab->IsChanged())
            return TRUE;
    return FALSE;
}
