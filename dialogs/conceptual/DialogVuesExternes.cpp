/*
 * Manages the external views of one model through a multiple-selection list and a set of edit
 * fields. The list lines carry pointers to the model's own objects, so a handler turns the
 * selection into views, changes them directly and then brings list and fields back into step. The
 * number of selected lines is the state that governs the dialog: UpdateControls derives from it
 * which controls work, and OnOK whether Return modifies or creates. MarkChanged records that the
 * model was touched, which decides what OnCancel answers. A filter by family and by used object
 * limits what RefillList shows.
 */
#include "dialogs/conceptual/DialogVuesExternes.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/view/MessageView.h"
#include "dialogs/conceptual/DialogChoixFiltre.h"
#include "dialogs/conceptual/DialogImportVuesExternes.h"
#include "dialogs/conceptual/ExternalViewContentLink.h"
#include "dialogs/general/DialogAdministrationObjet.h"
#include "dialogs/general/DialogAnnotation.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "document/MessageDoc.h"
#include "document/DictionaryHost.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/VueExterne.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/ModelOptions.h"

#include <algorithm>

namespace {

enum : UINT {
    kIdsViewNameExists = 6280,
    kDllDeleteViews = 10098,
    kDllCaptionFamily = 15058,
    kDllCaptionObject = 15059,
    kDllCaptionBoth = 15060,
    kDllCaptionAll = 15061,
    kDllImportCaption = 15803,
    kDllNoViews = 15805,
};

constexpr WORD kViewType = CVueExterne::kTypeCode;

// The text comes in by value, so the caller's string keeps its blanks.
CString Trimmed(CString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// Gives the naming options of the model's kind, or null for a kind without a case here;
// SetNamingRules then leaves the fields without limits or case styles of its own.
const CNamingRules* NamingRulesOf(const CMessageDoc* document)
{
    switch (document ? document->GetModelKind() : 0) {
    case CMessageDoc::kConceptual: return document->GetOptionsMCD();
    case CMessageDoc::kLogical: return document->GetOptionsMLDR();
    default: return nullptr;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogVuesExternes, CDialog)
    ON_BN_CLICKED(IDC_CLEAR, OnClearFields)
    ON_BN_CLICKED(IDC_ADMINISTRATION, OnAdministration)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_CREATE, OnCreate)
    ON_BN_CLICKED(IDC_COMPOSITION, OnComposition)
    ON_BN_CLICKED(IDC_TEXT, OnText)
    ON_BN_CLICKED(IDC_FILE, OnAssociateFile)
    ON_BN_CLICKED(IDC_IMPORT, OnImport)
    ON_BN_CLICKED(IDC_FILTER, OnFilter)
    ON_LBN_SELCHANGE(IDC_VIEWS, OnSelchangeList)
    ON_LBN_DBLCLK(IDC_VIEWS, OnDblclkList)
END_MESSAGE_MAP()

CDialogVuesExternes::CDialogVuesExternes(CMessageView* view, CWnd* parent)
    : CDialog(IDD, parent), m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr)
{
    // A failed load stops the construction, so OnInitDialog can attach the buttons knowing that
    // their pictures are there.
    if (!m_annotationButton.LoadBitmaps("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS") ||
        !m_fileButton.LoadBitmaps("WWU", "WWD", "WWU", "WWDIS") ||
        !m_textButton.LoadBitmaps("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS"))
        AfxThrowResourceException();
}

CString CDialogVuesExternes::MultipleSelectionText() { return AfxLoadString(kIdsMultipleSelection); }

BOOL CDialogVuesExternes::OnInitDialog()
{
    CenterWindow();
    CDialog::OnInitDialog();
    // The list must be attached before anything is measured or filled: the heading offsets and
    // RefillList both work through m_list.
    m_list.SubclassDlgItem(IDC_VIEWS, this);
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_fileButton, IDC_FILE},
                              std::pair{&m_textButton, IDC_TEXT}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();

    // The list draws its columns under the headings.
    auto offset = [&](UINT id) { return HeadingOffset(*this, m_list, id); };
    m_list.m_nNameX = offset(IDC_HEAD_NAME);
    m_list.m_nAliasX = offset(IDC_HEAD_ALIAS);
    m_list.m_nFamilyX = offset(IDC_HEAD_FAMILY);
    m_list.m_nTextX = offset(IDC_HEAD_TEXT);
    m_list.m_nFileX = offset(IDC_HEAD_FILE);

    // This comes after the column positions, so the first lines are drawn with them. It also fills
    // the family combo from the views found.
    RefillList();
    SetNamingRules();
    if (auto* label = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_LABEL)))
        label->LimitText(kLabelLimit);
    if (auto* family = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_FAMILY)))
        family->LimitText(kFamilyLimit);
    UpdateControls();
    ClearFields();
    // ClearFields has already put the focus in the name field; FALSE keeps the dialog manager from
    // moving it to the first control.
    return FALSE;
}

void CDialogVuesExternes::SetNamingRules()
{
    const CNamingRules* rules = NamingRulesOf(m_pDocument);
    if (!rules)
        return;
    constexpr DWORD kCaseStyles = ES_UPPERCASE | ES_LOWERCASE;
    // At most one style results, and upper case wins when both flags are set.
    auto caseStyle = [](BOOL upper, BOOL lower) -> DWORD {
        if (upper)
            return ES_UPPERCASE;
        return lower ? static_cast<DWORD>(ES_LOWERCASE) : 0;
    };
    if (auto* name = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_NAME))) {
        name->LimitText(rules->GetNameMaxLength());
        // Both case bits are removed before the chosen one is added, so a style from the template
        // cannot remain beside the rule's.
        name->ModifyStyle(kCaseStyles, caseStyle(rules->GetNameUpper(), rules->GetNameLower()));
    }
    if (auto* alias = DYNAMIC_DOWNCAST(CEdit, GetDlgItem(IDC_ALIAS))) {
        alias->LimitText(rules->GetAliasMaxLength());
        alias->ModifyStyle(kCaseStyles, caseStyle(rules->GetAliasUpper(), rules->GetAliasLower()));
    }
}

// --- The list ------------------------------------------------------------------------------------

void CDialogVuesExternes::AddFamily(const CString& family)
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_FAMILY));
    // An empty family is no entry, and one already in the combo is not added twice. Callers can
    // therefore pass the family of view after view without checking.
    if (family.IsEmpty() || !combo || combo->FindStringExact(-1, family) != CB_ERR)
        return;
    combo->AddString(family);
    // The same families are kept in an array because the filter dialog takes its choices from
    // there.
    m_families.Add(family);
}

// Both conditions must hold when both are set; an empty one lets every view through. With family
// "Sales" and an object name, a "Sales" view that does not use the object is hidden.
BOOL CDialogVuesExternes::PassesFilter(const CVueExterne& view) const
{
    if (!m_strFilterName.IsEmpty()) {
        int count = 0;
        // FindEntry needs somewhere to put its count and text; only its answer matters here.
        CString text;
        if (!view.FindEntry(m_strFilterName, static_cast<WORD>(m_nFilterKind), count, text, TRUE))
            return FALSE;
    }
    return m_strFilterFamily.IsEmpty() || view.GetFamily() == m_strFilterFamily;
}

void CDialogVuesExternes::RefillList()
{
    // Painting is held back while the list is emptied and refilled, and taken up again by
    // SharedResumeRedraw at the end. A return added between the two would leave the list frozen.
    m_list.SendMessage(WM_SETREDRAW, 0, 0);
    m_list.ResetContent();
    CObList views;
    if (m_pDocument)
        m_pDocument->CollectObjectsOfType(kViewType, &views);
    for (POSITION pos = views.GetHeadPosition(); pos;) {
        auto* view = DYNAMIC_DOWNCAST(CVueExterne, views.GetNext(pos));
        if (!view)
            continue;
        // Every family is offered, whatever the filter hides.
        AddFamily(view->GetFamily());
        // The line gets the view's address in place of a text. GetItemDataPtr gives that address
        // back, and the other methods rely on it to find the object behind a line.
        if (PassesFilter(*view))
            m_list.AddString(reinterpret_cast<LPCTSTR>(view));
    }
    SharedResumeRedraw(m_list);
}

// Returns the views themselves, not line numbers, so the result stays usable while the caller
// removes lines from the list.
std::vector<CVueExterne*> CDialogVuesExternes::SelectedViews() const
{
    std::vector<CVueExterne*> views;
    const int count = m_list.GetSelCount();
    // This covers the error value -1 as well as an empty selection. Converted to size_t below, -1
    // would ask for an enormous vector.
    if (count <= 0)
        return views;
    std::vector<int> lines(static_cast<size_t>(count));
    m_list.GetSelItems(count, lines.data());
    for (int line : lines)
        if (auto* view = static_cast<CVueExterne*>(m_list.GetItemDataPtr(line)))
            views.push_back(view);
    return views;
}

CVueExterne* CDialogVuesExternes::FirstSelected() const
{
    const std::vector<CVueExterne*> views = SelectedViews();
    return views.empty() ? nullptr : views.front();
}

void CDialogVuesExternes::RepaintLine(CVueExterne* view)
{
    (void)view;
    m_list.Invalidate();
}

// --- Fields and controls --------------------------------------------------------------------------

CString CDialogVuesExternes::GetSelectionFamily() const
{
    const std::vector<CVueExterne*> views = SelectedViews();
    if (views.empty())
        return CString();
    const CString first = views.front()->GetFamily();
    for (const CVueExterne* view : views)
        if (view->GetFamily() != first)
            return MultipleSelectionText();
    return first;
}

void CDialogVuesExternes::UpdateControls()
{
    // Three cases follow from this count. None selected allows creating, one allows everything
    // that concerns a single view, and several leave the family, Modify and Delete.
    const int selected = m_list.GetSelCount();
    auto enable = [this](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    // Name, alias and label belong to one view, so they are closed when several are selected. They
    // stay open with none selected, for typing a new view.
    for (UINT id : {IDC_NAME, IDC_ALIAS, IDC_LABEL})
        enable(id, selected <= 1);
    for (UINT id : {IDC_ANNOTATION, IDC_TEXT, IDC_FILE, IDC_COMPOSITION, IDC_ADMINISTRATION})
        enable(id, selected == 1);
    enable(IDC_FAMILY, TRUE);
    enable(IDC_DELETE, selected > 0);
    enable(IDC_CREATE, selected == 0);
    enable(IDC_MODIFY, selected > 0);
    const UINT defaultId = selected == 0 ? IDC_CREATE : IDC_MODIFY;
    const UINT otherId = selected == 0 ? IDC_MODIFY : IDC_CREATE;
    // The dialog's default id and the look of the buttons are separate things, so both are
    // changed; otherwise the old default button would keep its heavy border.
    SetDefID(defaultId);
    if (auto* button = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(defaultId))))
        button->SetButtonStyle(BS_DEFPUSHBUTTON);
    if (auto* button = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(otherId))))
        button->SetButtonStyle(BS_PUSHBUTTON);
    // With nothing selected the fields keep their text, so a name being typed is not wiped here.
    // Emptying them is left to ClearFields.
    if (selected == 1) {
        ShowSelected();
    } else if (selected > 1) {
        m_strName.Empty();
        m_strAlias.Empty();
        m_strLabel.Empty();
        m_strFamily = GetSelectionFamily();
        ShowFields();
    }
}

void CDialogVuesExternes::ShowSelected()
{
    CVueExterne* view = FirstSelected();
    if (!view)
        return;
    m_strName = view->GetName();
    m_strAlias = view->GetAlias();
    m_strLabel = view->GetLibelle();
    m_strFamily = view->GetFamily();
    ShowFields();
}

void CDialogVuesExternes::ShowFields()
{
    SetDlgItemText(IDC_NAME, m_strName);
    SetDlgItemText(IDC_ALIAS, m_strAlias);
    SetDlgItemText(IDC_LABEL, m_strLabel);
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_FAMILY));
    if (!combo)
        return;
    // A family missing from the list, such as the placeholder for several families, goes into the
    // edit part as plain text. Dropping the list selection empties that part, so the text has to
    // be set afterwards.
    if (m_strFamily.IsEmpty() || combo->SelectString(-1, m_strFamily) == CB_ERR) {
        combo->SetCurSel(-1);
        combo->SetWindowText(m_strFamily);
    }
}

void CDialogVuesExternes::ReadFields()
{
    // Only the name loses its outer blanks, so a name of blanks counts as empty; the other fields
    // are taken as typed.
    m_strName = Trimmed(GetDlgItemText(IDC_NAME));
    m_strAlias = GetDlgItemText(IDC_ALIAS);
    m_strLabel = GetDlgItemText(IDC_LABEL);
    m_strFamily = GetDlgItemText(IDC_FAMILY);
}

void CDialogVuesExternes::ClearFields()
{
    // Index -1 addresses all lines. The selection must be gone before UpdateControls counts it, or
    // the fields would be filled again from the selected view.
    m_list.SetSel(-1, FALSE);
    m_strName.Empty();
    m_strAlias.Empty();
    m_strLabel.Empty();
    m_strFamily.Empty();
    ShowFields();
    UpdateControls();
    // UpdateControls has just enabled the name field, which is disabled after a multiple selection
    // and could not take the focus then.
    if (CWnd* name = GetDlgItem(IDC_NAME))
        GotoDlgCtrl(name);
}

void CDialogVuesExternes::OnClearFields() { ClearFields(); }

void CDialogVuesExternes::OnSelchangeList() { UpdateControls(); }

void CDialogVuesExternes::OnDblclkList() { OnComposition(); }

void CDialogVuesExternes::MarkChanged()
{
    // The button text and the document's flag change with the first modification only. From then
    // on the button reads as closing, since there is nothing left that it could cancel.
    if (!m_nChanged) {
        SetDlgItemText(IDCANCEL, AfxLoadString(kIdsClose));
        if (m_pDocument)
            m_pDocument->MarkModified(TRUE);
    }
    m_nChanged = 1;
}

// --- Return and Cancel ------------------------------------------------------------------------------

BOOL CDialogVuesExternes::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Return decides by the selection and the typed name, whichever button is drawn as the default.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        OnOK();
        // The key is used up here; passed on, it would also press the default button and run a
        // second action.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message, wParam, lParam);
}

void CDialogVuesExternes::OnOK()
{
    // The selection comes before the name: with a view selected, a newly typed name renames that
    // view. To create one, the selection has to be cleared first.
    if (m_list.GetSelCount() > 0)
        OnModify();
    else if (!Trimmed(GetDlgItemText(IDC_NAME)).IsEmpty())
        OnCreate();
    else
        EndDialog(IDOK);
}

void CDialogVuesExternes::OnCancel() { EndDialog(m_nChanged ? IDOK : IDCANCEL); }

// --- Create, modify, delete ---------------------------------------------------------------------------

void CDialogVuesExternes::OnCreate()
{
    if (!m_pDocument)
        return;
    // The checks below run before any object exists, so each early return leaves the model as it
    // was.
    ReadFields();
    const short kind = static_cast<short>(m_pDocument->GetModelKind());
    // The check gets the name by address and may alter it. On refusal the field shows what the
    // check left in it.
    if (!m_pDocument->CheckObjectName(kind, this, &m_strName, TRUE)) {
        SetDlgItemText(IDC_NAME, m_strName);
        return;
    }
    if (!m_pDocument->CheckObjectAlias(kind, this, &m_strAlias, TRUE)) {
        SetDlgItemText(IDC_ALIAS, m_strAlias);
        return;
    }
    // The search uses the name as the check left it, which is also the one that the new view will
    // carry.
    if (m_pDocument->FindObject(kViewType, m_strName)) {
        AfxMessageBox(AfxLoadString(kIdsViewNameExists), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A namesake view of another workspace model may be taken instead: its
    // texts, and its entries wherever this model has their counterparts.
    int loaded = 0;
    CMessageDoc* source = nullptr;
    const CVueExterne* existing = nullptr;
    CString sourcePath;
    if (GetDictionaryHost().AskImportExistingObject(kViewType, m_strName, sourcePath)) {
        source = CMessageDoc::GetOrLoadModel(sourcePath, &loaded, FALSE);
        // No source model, or no such view in it, leaves this null; the view is then built from
        // the typed fields.
        existing = source ? dynamic_cast<const CVueExterne*>(source->FindObject(kViewType, m_strName)) : nullptr;
    }
    auto* view = new CVueExterne;
    view->SetName(m_strName);
    view->SetAlias(existing ? existing->GetAlias() : m_strAlias);
    // The document may refuse the view. Label, family and entries are therefore set only once it
    // has been taken in.
    const BOOL added = m_pDocument->AddObject(view);
    if (added) {
        view->SetLibelle(existing ? existing->GetLibelle() : m_strLabel);
        view->SetFamily(existing ? existing->GetFamily() : m_strFamily);
        if (existing)
            existing->CopyEntriesTo(m_pDocument, view);
    }
    // The found view lives in the source model, so this must wait until its texts and entries are
    // copied. Only a model loaded for this call is discarded; one that was already open stays.
    if (source && loaded) {
        source->ClearModel(FALSE);
        delete source;
    }
    // A refused view belongs to no document and has to be freed here. The source has been released
    // by now, so this way out leaks neither.
    if (!added) {
        delete view;
        return;
    }
    // The family is read from the view, not from the field, because it may have come from the
    // other model.
    AddFamily(view->GetFamily());
    MarkChanged();
    // The filter is not asked: a new view appears in the list even if the next RefillList would
    // hide it.
    m_list.AddLine(view);
    ClearFields();
}

void CDialogVuesExternes::OnModify()
{
    if (!m_pDocument)
        return;
    const std::vector<CVueExterne*> selected = SelectedViews();
    if (selected.empty())
        return;
    // With several views only the family is common ground, so the other fields are not read.
    if (selected.size() > 1) {
        ApplyFamilyToSelection();
        ClearFields();
        return;
    }
    CVueExterne* view = selected.front();
    ReadFields();
    const short kind = static_cast<short>(m_pDocument->GetModelKind());
    // The checks work on copies, and a refusal returns before the view or its line has been
    // touched.
    CString name = m_strName;
    CString alias = m_strAlias;
    if (!m_pDocument->CheckObjectName(kind, this, &name, TRUE) ||
        !m_pDocument->CheckObjectAlias(kind, this, &alias, TRUE))
        return;
    // Two external views of one name would be one for every lookup by name.
    const CMessageObject* namesake = m_pDocument->FindObject(kViewType, name);
    // Finding the view itself is no conflict; without that exception, changing only the label
    // would be refused because the name exists.
    if (namesake && namesake != view) {
        AfxMessageBox(AfxLoadString(kIdsViewNameExists), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    MarkChanged();
    // The old name must be kept before SetName replaces it: RenameObject needs it after the
    // change.
    const CString previous = view->GetName();
    // The line is found by its pointer, taken out while the view still has its old values, and put
    // back by AddLine once the new ones are set. The loop ends at the removal, since the later
    // indexes have shifted.
    for (int line = 0; line < m_list.GetCount(); ++line)
        if (m_list.GetItemDataPtr(line) == view) {
            m_list.DeleteString(static_cast<UINT>(line));
            break;
        }
    view->SetName(name);
    view->SetAlias(alias);
    view->SetLibelle(m_strLabel);
    view->SetFamily(m_strFamily);
    AddFamily(m_strFamily);
    m_list.AddLine(view);
    m_pDocument->RenameObject(view, previous);
    ClearFields();
}

void CDialogVuesExternes::ApplyFamilyToSelection()
{
    const CString family = GetDlgItemText(IDC_FAMILY);
    // The placeholder of several families is no family to give.
    if (family == MultipleSelectionText())
        return;
    MarkChanged();
    std::vector<CVueExterne*> views = SelectedViews();
    // Views that already have the family are left alone. An empty field is a valid choice and
    // takes the family away from the whole selection.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->GetFamily() != family) {
            (*it)->SetFamily(family);
            AddFamily(family);
        }
    m_list.Invalidate();
}

void CDialogVuesExternes::OnDelete()
{
    // The pointers are collected first, because removing the first line already changes the
    // selection and the indexes.
    const std::vector<CVueExterne*> views = SelectedViews();
    if (views.empty() || !m_pDocument)
        return;
    if (AfxMessageBox(GetDLLString(kDllDeleteViews, 1), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    MarkChanged();
    for (CVueExterne* view : views) {
        for (int line = 0; line < m_list.GetCount(); ++line)
            if (m_list.GetItemDataPtr(line) == view) {
                m_list.DeleteString(static_cast<UINT>(line));
                break;
            }
        // The line is gone before its object is deleted, so the list has no chance to draw from a
        // dead pointer.
        m_pDocument->DeleteObject(view, 99);
    }
    ClearFields();
}

// --- The selected view's texts, file and administration ------------------------------------------------

void CDialogVuesExternes::OnComposition()
{
    CVueExterne* view = FirstSelected();
    if (!view || !m_pDocument)
        return;
    MarkChanged();
    // The content dialog records its own undo block; what follows here goes into a fresh one.
    m_pDocument->EndUndo(kUndoLabel);
    const INT_PTR answer = RunExternalViewContent(this, m_pView, view);
    m_pDocument->BeginUndo(kUndoLabel);
    // New content can change whether the view passes an object filter, so the whole list is built
    // again instead of one line being repainted.
    if (answer == IDOK) {
        RefillList();
        ClearFields();
    }
}

void CDialogVuesExternes::OnAnnotation()
{
    CVueExterne* view = FirstSelected();
    if (!view)
        return;
    CDialogAnnotation dialog(this);
    dialog.SetText(view->GetAnnotation());
    dialog.SetTitleObject(view);
    // Cancel leaves before MarkChanged, so looking at an annotation does not count as a change.
    if (dialog.DoModal() != IDOK)
        return;
    CString text;
    dialog.GetText(text);
    MarkChanged();
    view->SetAnnotation(text);
    RepaintLine(view);
}

void CDialogVuesExternes::OnText()
{
    CVueExterne* view = FirstSelected();
    if (!view)
        return;
    CDialogAnnotation dialog(this);
    dialog.SetText(view->GetText());
    dialog.SetCaptionId(kIdsFreeText);
    if (dialog.DoModal() != IDOK)
        return;
    CString text;
    dialog.GetText(text);
    MarkChanged();
    view->SetText(text);
    view->SetModified(TRUE);
    RepaintLine(view);
}

void CDialogVuesExternes::OnAssociateFile()
{
    if (CVueExterne* view = FirstSelected()) {
        view->AssociateFile(this);
        RepaintLine(view);
    }
}

void CDialogVuesExternes::OnAdministration()
{
    CVueExterne* view = FirstSelected();
    if (!view)
        return;
    CDialogAdministrationObjet dialog(view, this);
    // The dialog works on the view itself, so nothing is copied back; its answer only tells
    // whether to record a change.
    if (dialog.DoModal() == IDOK)
        MarkChanged();
}

// --- Filter and import --------------------------------------------------------------------------------

void CDialogVuesExternes::OnFilter()
{
    CDialogChoixFiltre dialog(this, CDialogChoixFiltre::kFilterMode, FALSE);
    dialog.items = &m_families;
    dialog.model = m_pDocument;
    dialog.family = m_strFilterFamily;
    // The kind means something only together with a name. Without one, -1 is passed instead of
    // whatever the member holds.
    dialog.filterKind = m_strFilterName.IsEmpty() ? -1 : m_nFilterKind;
    dialog.filterName = m_strFilterName;
    if (dialog.DoModal() != IDOK)
        return;
    // The filter is taken over only after OK, so Cancel keeps the previous one together with its
    // list and caption.
    m_strFilterFamily = dialog.family;
    m_nFilterKind = dialog.filterKind;
    m_strFilterName = dialog.filterName;
    // The fields may describe a view that the new filter hides, so they are emptied along with the
    // selection.
    ClearFields();
    RefillList();
    SetCaptionFromFilter();
}

void CDialogVuesExternes::SetCaptionFromFilter()
{
    CString caption;
    const BOOL family = !m_strFilterFamily.IsEmpty();
    const BOOL object = !m_strFilterName.IsEmpty();
    // The family is given first and the object second; the placeholders of this text must follow
    // that order.
    if (family && object)
        caption.Format(GetDLLString(kDllCaptionBoth, 1), static_cast<LPCTSTR>(m_strFilterFamily),
                       static_cast<LPCTSTR>(m_strFilterName));
    else if (family)
        caption.Format(GetDLLString(kDllCaptionFamily, 1), static_cast<LPCTSTR>(m_strFilterFamily));
    else if (object)
        caption.Format(GetDLLString(kDllCaptionObject, 1), static_cast<LPCTSTR>(m_strFilterName));
    else
        caption = GetDLLString(kDllCaptionAll, 1);
    SetWindowText(caption);
}

void CDialogVuesExternes::OnImport()
{
    // Tells a model opened for this import from one that was open before, which decides at the end
    // whether it is closed.
    BOOL newlyOpened = FALSE;
    CMessageDoc* source = CDialogSelectionModele::ChooseAndOpenModel(
        this, 1, kIdsConceptualOrLogicalFilter, GetDLLString(kDllImportCaption, 1), newlyOpened, TRUE);
    if (!source)
        return;
    CObList views;
    source->CollectObjectsOfType(kViewType, &views);
    if (views.IsEmpty()) {
        AfxMessageBox(GetDLLString(kDllNoViews, 1), MB_OK | MB_ICONEXCLAMATION);
    } else {
        CDialogImportVuesExternes dialog(m_pDocument, CDialogImportVuesExternes::kViewImport, this);
        dialog.sourceModel = source;
        dialog.targetView = nullptr;
        // The import can add views and families alike. RefillList picks up both from the document,
        // and ClearFields then resets the controls to an empty selection.
        if (dialog.DoModal() == IDOK) {
            MarkChanged();
            RefillList();
            ClearFields();
        }
    }
    // A model that was open before stays open. The dialog's own document is excluded as well,
    // because m_pView and m_pDocument are still in use after the import.
    if (newlyOpened && source != m_pDocument)
        source->OnCloseDocument();
    else
        MakeCurrentAgain();
}

void CDialogVuesExternes::MakeCurrentAgain()
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    // If this dialog's view is already current, its frame is not activated again.
    if (!frame || !m_pView || frame->GetCurrentModelView() == m_pView)
        return;
    // Activating the source model made its view current: this dialog's view comes back.
    if (CFrameWnd* child = m_pView->GetParentFrame())
        child->ActivateFrame();
    // The frame is activated first, and the host is then told explicitly, so the view becomes
    // current even if it has no parent frame.
    frame->SetCurrentModelView(m_pView, FALSE);
}
