/*
 * Runs the property sheet that edits one table and gives its tabs their common behaviour. Edits go
 * into the model as they are made: a tab records them through SetModified, and the sheet counts as
 * changed as soon as one tab does. After a change, OK and Cancel in the tab base take the same way
 * out, which reorders the rows of the table's figures and ends with OK. The display choice of an
 * item travels through m_nDisplayMode: ComputeDisplayMode and SelectDisplayOption bring it from
 * the figures to the combo, ReadDisplayOption and ApplyDisplayMode carry it back.
 */
#include "dialogs/relational/TableSheet.h"

#include "controls/general/WindowPlacement.h"
#include "dialogs/relational/GeneratorCaption.h"
#include "dialogs/relational/KeyTabs.h"

#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "dialogs/general/DialogAdministrationObjet.h"
#include "dialogs/general/DialogAnnotation.h"
#include "dialogs/relational/OngletAttribut.h"
#include "document/MessageDoc.h"
#include "foundation/WindowUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

namespace {

constexpr UINT kIdsTableTitle = 5052;   // "Attribut de la Table : "
// The sheet adds the tab index to this id and to the caption id below, so templates and captions
// must be numbered without gaps in the order of the tabs.
constexpr UINT kFirstTemplate = COngletAttribut::IDD;
constexpr UINT kFirstCaption = kIdsAttributesCaption;
constexpr int kFirstDisplayText = kDllFirstDisplayMode; // base library: the three display modes
constexpr int kLabelLimit = 100;
// These limits count characters, not values: 5 lets a length go up to 99999, and 2 lets a
// precision go up to 99.
constexpr int kLengthLimit = 5;
constexpr int kPrecisionLimit = 2;

// Upper case wins when both options are set. With neither, 0 makes LimitEdit remove both case
// styles, so the text stays as typed.
DWORD CaseStyle(BOOL upper, BOOL lower)
{
    if (upper)
        return ES_UPPERCASE;
    return lower ? static_cast<DWORD>(ES_LOWERCASE) : 0;
}

void LimitEdit(CWnd* page, UINT id, int limit, DWORD caseStyle, BOOL withCase)
{
    // A tab without this control is simply passed over, which lets one SetEditLimits call serve
    // tabs with different templates.
    auto* edit = DYNAMIC_DOWNCAST(CEdit, page->GetDlgItem(static_cast<int>(id)));
    if (!edit)
        return;
    edit->LimitText(limit);
    if (withCase)
        edit->ModifyStyle(ES_UPPERCASE | ES_LOWERCASE, caseStyle);
}

} // namespace

// --- The tab base ------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CBaseOngletTable, CPropertyPage)

BEGIN_MESSAGE_MAP(CBaseOngletTable, CPropertyPage)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_TEXT, OnText)
    ON_BN_CLICKED(IDC_DOCUMENT, OnDocument)
END_MESSAGE_MAP()

CBaseOngletTable::CBaseOngletTable() = default;

CBaseOngletTable::CBaseOngletTable(CMainDialogAttribut* sheet, CTable* table, CViewerTable* tableFigure,
                                   CMessageView* view, int tabIndex, UINT templateId, UINT captionId)
    : CPropertyPage(templateId, captionId), m_pView(view), m_pTable(table), m_pTableFigure(tableFigure),
      m_nTabIndex(tabIndex), m_pMainSheet(sheet)
{
    // A missing picture throws from here, before the tab is complete; the constructor of the sheet
    // catches it to free the tabs already built.
    LoadButtonPictures(m_annotationButton, "ANNOTER");
    LoadButtonPictures(m_textButton, "BLOCNOTE");
    LoadButtonPictures(m_documentButton, "WW");
}

CBaseOngletTable::~CBaseOngletTable() = default;

// The document of the view comes first, then that of the table. The result is null when neither
// gives one, so callers must test it.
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
    AttachPictureButton(m_annotationButton, IDC_ANNOTATION);
    AttachPictureButton(m_textButton, IDC_TEXT);
    AttachPictureButton(m_documentButton, IDC_DOCUMENT);
    // Only a combo already attached to its window is filled here; a tab without a display combo
    // skips this step.
    FillDisplayOptions();
    return FALSE; // the tab places the focus itself
}

void CBaseOngletTable::FillDisplayOptions()
{
    if (!m_pDisplayCombo || !m_pDisplayCombo->GetSafeHwnd())
        return;
    m_pDisplayCombo->ResetContent();
    for (int mode = kDisplayByOptions; mode <= kDisplayHidden; ++mode) {
        const int index = m_pDisplayCombo->AddString(CString(GetDLLString(kFirstDisplayText + mode, 1)));
        // The mode is kept as item data, so that later lookups go by mode and do not depend on the
        // position of the line in the combo.
        m_pDisplayCombo->SetItemData(index, static_cast<DWORD_PTR>(mode));
    }
    SelectDisplayOption();
}

void CBaseOngletTable::SelectDisplayOption()
{
    if (!m_pDisplayCombo || !m_pDisplayCombo->GetSafeHwnd())
        return;
    m_pDisplayCombo->SetRedraw(FALSE);
    // A mode that no line carries, such as the mixed one, leaves the combo without a selection.
    // ReadDisplayOption then reports no change and keeps m_nDisplayMode.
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
    // Without model options the name and alias edits keep their own limits; the label and numeric
    // limits below apply in both cases.
    if (const COptionsMLDR* options = document ? document->GetOptionsMLDR() : nullptr) {
        LimitEdit(this, nameEdit, options->GetNameMaxLength(),
                  CaseStyle(options->GetNameUpper(), options->GetNameLower()), TRUE);
        LimitEdit(this, aliasEdit, options->GetAliasMaxLength(),
                  CaseStyle(options->GetAliasUpper(), options->GetAliasLower()), TRUE);
    }
    LimitEdit(this, labelEdit, kLabelLimit, 0, FALSE);
    if (m_nTabIndex == CMainDialogAttribut::kAttributeTab) {
        LimitEdit(this, IDC_LENGTH, kLengthLimit, 0, FALSE);
        LimitEdit(this, IDC_PRECISION, kPrecisionLimit, 0, FALSE);
    }
}

// Returns null when the item has no figure in this table figure. Anything that is neither a
// primary key nor an index is looked up as an attribute.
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

// Needs a table figure, which ApplyDisplayMode has checked before calling.
CFigure* CBaseOngletTable::CreateItemFigure(CMessageObject* item)
{
    if (auto* key = DYNAMIC_DOWNCAST(CClePrimaire, item)) {
        CVuePartielle* subModel = m_pTableFigure->GetSubModel();
        auto* figure = subModel ? DYNAMIC_DOWNCAST(CViewerClePrimaire, subModel->AddFigure(key, FALSE)) : nullptr;
        if (figure) {
            // The key figure is made by the sub-model, not by the table figure, so the two must be
            // linked in both directions. Index and attribute figures are added by the table figure
            // itself.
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

// Reduces the modes of several items to one value. An item shown always and a hidden one give the
// mixed mode, which the remaining items cannot change back. An empty list leaves the mode unknown,
// and without a table figure the first item already makes it mixed.
void CBaseOngletTable::ComputeDisplayMode(const std::vector<CMessageObject*>& items)
{
    m_nDisplayMode = kDisplayUnknown;
    for (CMessageObject* item : items) {
        if (!m_pTableFigure || m_nDisplayMode == kDisplayMixed) {
            m_nDisplayMode = kDisplayMixed;
            continue;
        }
        // An item with a figure takes its mode from that figure. One without is hidden only if the
        // table figure lists its member code; otherwise the display options decide.
        int mode = kDisplayByOptions;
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
    // Read once, before the list is touched. The value stays right for the hidden branch below,
    // because the removal that follows runs only for the other modes.
    const BOOL hidden = m_pTableFigure->FindMemberCode(item->GetId()) >= 0;
    // The item leaves the hidden list before its figure is looked up or created. For a data item,
    // the table figure must leave its viewers as well, since hiding it put the figure there.
    if (m_nDisplayMode != kDisplayHidden && hidden) {
        m_pTableFigure->RemoveMemberCode(item);
        if (dataItem)
            dataItem->RemoveViewer(m_pTableFigure);
    }
    CFigure* figure = FindItemFigure(item);
    // Only the "always" mode creates a missing figure here. With the mode that follows the
    // options, an absent figure is left to the SyncItemFigure calls at the end.
    if (m_nDisplayMode == kDisplayAlways && !figure) {
        figure = CreateItemFigure(item);
        item->ResetViewerStyles();
    }
    if (m_nDisplayMode == kDisplayHidden) {
        if (figure)
            if (CMessageDoc* document = GetDocument())
                document->DeleteObject(figure, 99);
        // An item already listed is not inserted again, so applying the hidden mode twice leaves a
        // single entry.
        if (!hidden) {
            m_pTableFigure->InsertMemberCode(-1, item);
            if (dataItem)
                dataItem->InsertViewer(-1, m_pTableFigure);
        }
    } else if (auto* shown = DYNAMIC_DOWNCAST(CViewerMessageObject, figure)) {
        const int always = m_nDisplayMode == kDisplayAlways ? 1 : 0;
        // PrepareModify must come before the flag is set, and is called only when the flag really
        // changes.
        if (shown->GetAlwaysShown() != always) {
            shown->PrepareModify();
            shown->SetAlwaysShown(always);
        }
    }
    // Every sub-model showing the table shows the result for this item; the
    // rows of the others stay as their figures show them.
    m_pTableFigure->SyncItemFigure(item);
    for (int position = m_pTable->GetFirstViewerPosition(); position >= 0;)
        if (auto* other = DYNAMIC_DOWNCAST(CViewerTable, m_pTable->GetNextViewer(position));
            other && other != m_pTableFigure)
            other->SyncItemFigure(item);
}

void CBaseOngletTable::SetModified()
{
    // Must be read before m_bChanged is set, or this very change would already count. With a
    // sheet, the test covers its tabs together: after a first change in one tab, a change in
    // another sets only that tab's own flag, and the steps below are not repeated.
    const BOOL first = !(m_pMainSheet ? m_pMainSheet->IsChanged() : m_bChanged);
    m_bChanged = 1;
    if (!first)
        return;
    CancelToClose();
    if (CMessageDoc* document = GetDocument())
        document->SetModifiedFlag(TRUE);
}

BOOL CBaseOngletTable::ReadDisplayOption()
{
    // A missing combo and an empty selection both give -1. The current mode is then kept, and the
    // caller is told that nothing changed.
    const int index = m_pDisplayCombo ? m_pDisplayCombo->GetCurSel() : -1;
    if (index < 0)
        return FALSE;
    const int mode = static_cast<int>(m_pDisplayCombo->GetItemData(index));
    const BOOL changed = mode != m_nDisplayMode;
    m_nDisplayMode = mode;
    return changed;
}

void CBaseOngletTable::ReadNames(UINT nameEdit, UINT aliasEdit, UINT labelEdit)
{
    // Only the name loses its outer spaces; alias and label are taken as typed. A name made of
    // spaces alone thus becomes empty and fails the mandatory test in ReadCheckedNames.
    m_strName = GetDlgItemText(static_cast<int>(nameEdit));
    m_strName.TrimLeft();
    m_strName.TrimRight();
    m_strAlias = GetDlgItemText(static_cast<int>(aliasEdit));
    m_strLabel = GetDlgItemText(static_cast<int>(labelEdit));
}

BOOL CBaseOngletTable::CheckNames(UINT nameEdit, UINT aliasEdit)
{
    CMessageDoc* document = GetDocument();
    if (!document)
        return TRUE;
    const auto kind = static_cast<SHORT>(document->GetModelKind());
    // The checks receive the member strings by address and may rewrite them. On a refusal the
    // string goes back into its edit, which takes the focus. The alias is checked only once the
    // name has passed.
    const auto refuse = [&](UINT id, const CString& corrected) {
        SetDlgItemText(static_cast<int>(id), corrected);
        if (CWnd* edit = GetDlgItem(static_cast<int>(id)))
            edit->SetFocus();
        return FALSE;
    };
    if (!document->CheckObjectName(kind, this, &m_strName, TRUE))
        return refuse(nameEdit, m_strName);
    if (!document->CheckObjectAlias(kind, this, &m_strAlias, TRUE))
        return refuse(aliasEdit, m_strAlias);
    return TRUE;
}

BOOL CBaseOngletTable::ReadCheckedNames(UINT nameEdit, UINT aliasEdit, UINT labelEdit, BOOL requireName)
{
    ReadNames(nameEdit, aliasEdit, labelEdit);
    if (requireName && m_strName.IsEmpty()) {
        AfxMessageBox(AfxLoadString(kIdsNameMandatory), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return CheckNames(nameEdit, aliasEdit);
}

void CBaseOngletTable::RenameItem(CMessageObject* item, const CString& name)
{
    // The former name is copied before SetName, because RenameObject needs it after the item
    // already bears the new one. Alias and label come from the last ReadNames.
    const CString former = item->GetName();
    item->SetName(name);
    if (CMessageDoc* document = GetDocument())
        document->RenameObject(item, former);
    item->SetAlias(m_strAlias);
    item->SetLibelle(m_strLabel);
}

BOOL CBaseOngletTable::ConfirmDeletion(UINT questionId)
{
    return AfxMessageBox(AfxLoadString(questionId), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CBaseOngletTable::DeleteLines(const std::vector<int>& lines, UINT questionId,
                                   const std::function<void(CMessageDoc* document, int line)>& remove)
{
    CMessageDoc* document = GetDocument();
    if (!document || lines.empty() || !ConfirmDeletion(questionId))
        return FALSE;
    SetModified();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        remove(document, *it);
    return TRUE;
}

BOOL CBaseOngletTable::ActivateRefreshing(CWnd* list, const std::function<void()>& refresh)
{
    if (list && list->GetSafeHwnd())
        refresh();
    // The qualified call runs the base version directly; an unqualified one would enter the
    // derived override again if that override calls this method.
    return CBaseOngletTable::OnSetActive();
}

// TRUE means exactly one line is selected and the caller must still modify it. With several lines
// the work is done here through the callback, and FALSE tells the caller to stop, just as it does
// for an empty selection.
BOOL CBaseOngletTable::ModifiesOneLine(const std::vector<int>& lines, CWnd* list, const std::function<void()>& several)
{
    if (!GetDocument() || lines.empty())
        return FALSE;
    if (lines.size() == 1)
        return TRUE;
    several();
    list->Invalidate();
    SetModified();
    return FALSE;
}

void CBaseOngletTable::ApplyTypedEdit(UINT nameEdit, const std::function<void()>& apply)
{
    // OnApply returns this flag after OnOK. An empty name means there is nothing to apply, so the
    // tab goes through OnCancel with the flag at 1. After apply() it drops to 0, and OnApply then
    // reports that the page is not finished.
    m_bApplyResult = 1;
    CString name = GetDlgItemText(static_cast<int>(nameEdit));
    name.TrimLeft();
    name.TrimRight();
    if (name.IsEmpty()) {
        OnCancel();
        return;
    }
    apply();
    m_bApplyResult = 0;
}

void CBaseOngletTable::CaptionTargetButton(UINT id)
{
    CaptionWithGenerator(*this, id, GetDocument());
}

void CBaseOngletTable::Enable(UINT id, BOOL enable)
{
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

void CBaseOngletTable::Show(UINT id, BOOL show)
{
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CBaseOngletTable::SetDefaultPushButton(UINT defaultId, UINT otherId)
{
    // The other button loses the default style first, so that two buttons never show it together.
    if (auto* other = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(otherId))))
        other->SetButtonStyle(BS_PUSHBUTTON);
    if (auto* chosen = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(defaultId))))
        chosen->SetButtonStyle(BS_DEFPUSHBUTTON);
}

void CBaseOngletTable::LoadButtonPictures(CVRBitmapButton& button, const char* family)
{
    const CString base(family);
    // The normal picture also serves as the third one. For the family "WW" the names are WWU, WWD,
    // WWU and WWDIS.
    if (!button.LoadBitmaps(base + "U", base + "D", base + "U", base + "DIS"))
        AfxThrowResourceException();
}

void CBaseOngletTable::AttachPictureButton(CVRBitmapButton& button, UINT id)
{
    if (button.SubclassDlgItem(id, this))
        button.SizeToContent();
}

int CBaseOngletTable::HeadingOffset(const CWnd& list, UINT id) const
{
    return ::HeadingOffset(*this, list, id);
}

std::vector<int> CBaseOngletTable::SelectedLinesOf(const CListBox& list)
{
    std::vector<int> lines;
    if (!list.GetSafeHwnd())
        return lines;
    // GetSel returns a negative value on error, hence the test for more than 0. The lines come out
    // in ascending order, which DeleteLines relies on.
    for (int line = 0; line < list.GetCount(); ++line)
        if (list.GetSel(line) > 0)
            lines.push_back(line);
    return lines;
}

// Moves a selected block by one line and keeps its order. The callback must move the selection
// along with the line: the next test depends on it.
void CBaseOngletTable::MoveSelectedLines(CListBox& list, BOOL up, const std::function<void(int from, int to)>& move)
{
    const int count = list.GetCount();
    if (up) {
        for (int i = 1; i < count; ++i)
            if (list.GetSel(i) > 0 && list.GetSel(i - 1) <= 0)
                move(i, i - 1);
    } else {
        // Going down mirrors this from the bottom: of five lines with 1 and 2 selected, 2 moves to
        // 3, then 1 to 2.
        for (int i = count - 2; i >= 0; --i)
            if (list.GetSel(i) > 0 && list.GetSel(i + 1) <= 0)
                move(i, i + 1);
    }
}

// The first line sets the kind that stays selected. TRUE means the selection has changed, so the
// line numbers passed in no longer describe it and must be read again.
BOOL CBaseOngletTable::UnselectOtherKinds(CListBox& list, const std::vector<int>& lines,
                                          const std::function<int(int line)>& kindOf)
{
    if (lines.size() < 2)
        return FALSE;
    const int kind = kindOf(lines.front());
    BOOL dropped = FALSE;
    for (int line : lines)
        if (kindOf(line) != kind) {
            list.SetSel(line, FALSE);
            dropped = TRUE;
        }
    return dropped;
}

void CBaseOngletTable::EditLongText(BOOL annotation)
{
    CMessageObject* object = GetDocumentedObject();
    if (!object)
        return;
    if (!CDialogAnnotation::EditObjectText(this, *object, annotation))
        return;
    object->SetModified(TRUE);
    SetModified();
    OnDocumentedObjectChanged();
}

void CBaseOngletTable::OnAnnotation() { EditLongText(TRUE); }

void CBaseOngletTable::OnText() { EditLongText(FALSE); }

void CBaseOngletTable::OnDocument()
{
    if (CMessageObject* object = GetDocumentedObject()) {
        object->AssociateFile(this);
        OnDocumentedObjectChanged();
    }
}

void CBaseOngletTable::OnAdministration()
{
    auto* object = dynamic_cast<CMethodObject*>(GetDocumentedObject());
    if (!object)
        return;
    CDialogAdministrationObjet administration(object, this);
    if (administration.DoModal() != IDOK)
        return;
    SetModified();
    OnDocumentedObjectChanged();
}

void CBaseOngletTable::OnOK() { OnCancel(); }

void CBaseOngletTable::OnCancel()
{
    // A change in another tab of the sheet counts too, so the row order is committed even if this
    // tab was not touched.
    const BOOL changed = m_pMainSheet ? m_pMainSheet->IsChanged() : m_bChanged;
    if (!changed) {
        CPropertyPage::OnCancel();
        return;
    }
    CommitRowOrder();
    CPropertyPage::OnOK();
}

// OnOK does the work and the flag carries its outcome, because OnOK itself returns nothing.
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
        // GetNextViewer moves the position on, so skipping a viewer of another class below cannot
        // stall the loop.
        auto* figure = DYNAMIC_DOWNCAST(CViewerTable, m_pTable->GetNextViewer(position));
        if (!figure)
            continue;
        // The list is built anew for each figure, since the same attribute has a different row in
        // each sub-model. It holds pointers only; the rows stay with their figure.
        CObList rows;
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
    // If a tab throws, the destructor of the sheet will not run, so the tabs built so far are
    // deleted here. Entries not reached yet must be null for this to work. Pages are added only
    // after the loop, so the sheet never holds a deleted one.
    try {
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
    // The sheet owns its tabs: AddPage only records the pointers, so they are freed here.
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
    // The base call comes first because it creates the windows that the centring and the title
    // need.
    const BOOL result = CPropertySheet::OnInitDialog();
    CenterWindow();
    SetTitle(m_pTable ? AfxLoadString(kIdsTableTitle) + m_pTable->GetName() : AfxLoadString(kIdsInformationList));
    return result;
}

void CMainDialogAttribut::OnCancel()
{
    // When something has changed, the attribute tab's base OnCancel is called by its qualified
    // name, past any override. It asks the sheet, not just its own tab, and so commits the row
    // order whichever tab was edited.
    if (!IsChanged()) {
        CPropertySheet::OnCancel();
        return;
    }
    // The changes are in the model already: closing keeps them.
    if (CBaseOngletTable* tab = m_tabs[kAttributeTab])
        tab->CBaseOngletTable::OnCancel();
    // The dialog ends with IDOK although the user cancelled, so the caller of DoModal learns that
    // the table was modified.
    EndDialog(IDOK);
}

BOOL CMainDialogAttribut::IsChanged() const
{
    for (const CBaseOngletTable* tab : m_tabs)
        if (tab && tab->IsChanged())
            return TRUE;
    return FALSE;
}
