/*
 * Adds to the kit's property box the value kinds of a mock-up: annotation, free text, rule text,
 * linked file, bound choice, grid columns and tab pages. The selected descriptor is the source of
 * each exchange: ExchangeOtherKind(FALSE) copies its value into a member of the box, a dialog
 * edits that member, and ExchangeCurrent(TRUE) is called to store it once the dialog is accepted.
 * Columns and tabs bypass this exchange, since their dialogs work directly on the selected
 * control. Changes that concern the form as a whole are passed on to the form object, the
 * document, the current-model host and the explorer.
 */
#include "mockup/views/PropertyBoxMAQ.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/DiagramState.h"
#include "objects/mockup/MaquetteHeader.h"
#include "records/SettingsHost.h"
#include "diagram/view/MessageView.h"
#include "dialogs/general/DialogAssocierFichier.h"
#include "dialogs/rules/RuleSheet.h"
#include "document/MessageDoc.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/TabCtrlOb.h"
#include "foundation/ExternalPrograms.h"
#include "foundation/PathUtilities.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "forms/objects/TabCtrlOb.h"
#include "mockup/views/DialogColonnesTableau.h"
#include "mockup/views/DialogOnglets.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "forms/objects/TabCtrlOb.h"
#include "mockup/views/DialogColonnesTableau.h"
#include "mockup/views/DialogOnglets.h"
#include "mockup/views/DialogOnglets.h"
#include "mockup/options/TextValueDialogs.h"
#include "mockup/views/MaquetteView.h"
#include "mockup/views/MaquetteViewOb.h"
#include "objects/conceptual/RegleGestion.h"
#include "records/OptionsGenerales.h"
#include "workspace/Project.h"
#include "workspace/views/ExplorerView.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

namespace {

constexpr UINT kIdsPropFormCode = CHyperViewOb::kIdsFormCode; // "(FormCode)"
constexpr int kNameBufferSize = 261;
// The name the workbench's own program ends with.
constexpr const char* kWorkbenchProgram = "VANDREL.EXE";

// Whether a registered document template of the program opens files of
// `path`'s extension (a model or a mock-up of the workbench).
BOOL IsWorkbenchDocument(const CString& path)
{
    // Without an extension there is nothing to compare, so such a file never counts as a workbench
    // document.
    const CString extension = GetFileExtension(path);
    CWinApp* app = AfxGetApp();
    if (extension.IsEmpty() || !app)
        return FALSE;
    for (POSITION position = app->GetFirstDocTemplatePosition(); position;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(position);
        CString filter;
        if (docTemplate && docTemplate->GetDocString(filter, CDocTemplate::filterExt) && !filter.IsEmpty()) {
            // The template's filter may start with a dot, which is dropped before the comparison:
            // ".maq" becomes "maq" and, as case is ignored, also matches "MAQ".
            if (filter[0] == '.')
                filter = filter.Mid(1);
            if (filter.CompareNoCase(extension) == 0)
                return TRUE;
        }
    }
    return FALSE;
}

} // namespace

// Decides in two steps: the file's extension first, then the name of the configured program. An
// empty path returns the opener just as constructed, and a workbench document returns without a
// program name.
CLinkedFileOpener FindLinkedFileOpener(const CString& path, const CString& wordProcessor)
{
    CLinkedFileOpener opener;
    if (path.IsEmpty())
        return opener;
    // The file itself is never run: a document of the workbench opens in it,
    // any other file is handed to the word processor as its argument.
    if (IsWorkbenchDocument(path)) {
        opener.kind = CLinkedFileOpener::kWorkbench;
        return opener;
    }
    opener.program = wordProcessor.IsEmpty() ? CString("WINWORD.EXE") : wordProcessor;
    const int length = static_cast<int>(std::char_traits<char>::length(kWorkbenchProgram));
    // Only the last 11 characters count, so "C:\BIN\VANDREL.EXE" selects the workbench whatever
    // its folder. The length test comes first so that a shorter name is never compared.
    if (opener.program.GetLength() >= length && opener.program.Right(length) == kWorkbenchProgram)
        opener.kind = CLinkedFileOpener::kWorkbench;
    else
        opener.kind = CLinkedFileOpener::kProgram;
    return opener;
}

// Either pointer may be null: the editors below test the view before using it, and the rule lookup
// tests the model.
CPropertyBoxMAQ::CPropertyBoxMAQ(UINT templateId, CMaquetteView* view, CMessageDoc* sourceModel)
    : CPropertyBox(view, view, templateId), m_pSourceModel(sourceModel), m_pView(view)
{
}

CPropertyBoxMAQ::~CPropertyBoxMAQ() = default;

CPropOb* CPropertyBoxMAQ::CurrentProp() const { return GetSelectedProp(); }

UINT CPropertyBoxMAQ::GetCurrentPropertyId() const
{
    // 0 stands for no selected property.
    const CPropOb* prop = CurrentProp();
    return prop ? prop->m_nPropId : 0;
}

DISPID CPropertyBoxMAQ::GetCurrentDispId() const
{
    // -1 is the automation value for an unknown member, returned when no property is selected.
    const CPropOb* prop = CurrentProp();
    return prop ? prop->GetDispId() : -1;
}

void CPropertyBoxMAQ::SetRedrawFlag(BOOL redraw)
{
    // The flag is kept even before the window exists. With a window, both values invalidate the
    // whole box, so turning the flag back on also requests the repaint.
    m_bRedraw = redraw;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CPropertyBoxMAQ::RefreshList()
{
    if (GetSafeHwnd())
        RefreshChangedProperties();
}

// --- the value exchange -----------------------------------------------------------------------

void CPropertyBoxMAQ::ExchangeOtherKind(BOOL save)
{
    // FALSE loads the descriptor's value into the box and remembers which descriptor it came from;
    // TRUE stores it back. Kinds not listed here are left alone.
    CPropOb* prop = CurrentProp();
    if (!prop)
        return;
    switch (prop->m_nValueKind) {
    case kPropKindAnnotation:
    case kPropKindFreeText:
    case kPropKindRuleText: {
        // The kind is only a number on the descriptor, so the cast confirms that the object really
        // carries a text value before it is used.
        auto* text = dynamic_cast<CPropTextValue*>(prop);
        if (!text)
            return;
        CValeurTexte& value = prop->m_nValueKind == kPropKindAnnotation ? m_annotation
                              : prop->m_nValueKind == kPropKindFreeText ? m_freeText
                                                                        : m_association.m_ruleText;
        // A reference to the member pointer, so that the assignment in the load branch updates the
        // box and not a local copy.
        CPropOb*& current = prop->m_nValueKind == kPropKindAnnotation ? m_pAnnotationProp
                            : prop->m_nValueKind == kPropKindFreeText ? m_pFreeTextProp
                                                                      : m_pRuleTextProp;
        if (save) {
            // Stores only into the descriptor that was loaded last. If the selection has moved
            // from one annotation to another without a load, the first one's text is not written
            // over the second's.
            if (current == prop)
                text->m_value = value;
        } else {
            current = prop;
            value = text->m_value;
        }
        return;
    }
    case kPropKindBoundChoice: {
        auto* combo = dynamic_cast<CPropComboMAQ*>(prop);
        CComboBox* list = GetChoiceList();
        if (!combo)
            return;
        // Loading fills the box's drop-down list from the descriptor; without a list, only the
        // descriptor is remembered.
        if (!save) {
            m_pChoiceProp = prop;
            if (list)
                combo->FillChoices(list);
            return;
        }
        // An empty list offers nothing to store, so the descriptor keeps its value.
        if (!list || list->GetCount() == 0)
            return;
        int selection = list->GetCurSel();
        // No selection counts as the first entry. The list is known not to be empty here, so index
        // 0 exists.
        if (selection < 0)
            selection = 0;
        CString text;
        list->GetLBText(selection, text);
        // The entry's item data is the stored value and its text is what is displayed; both are
        // taken from the same entry so that they stay in step.
        combo->m_nValue = static_cast<int>(list->GetItemData(selection));
        combo->m_strText = text;
        return;
    }
    case kPropKindLinkedFile: {
        auto* file = dynamic_cast<CPropLinkedFile*>(prop);
        if (!file)
            return;
        if (save) {
            // Same rule as for the texts: the path goes back only to the descriptor it was loaded
            // from.
            if (m_pLinkedFileProp == prop)
                file->m_strValue = m_strAssociatedFile;
        } else {
            m_pLinkedFileProp = prop;
            m_strAssociatedFile = file->m_strValue;
        }
        return;
    }
    default:
        break;
    }
}

// --- the "..." button -------------------------------------------------------------------------

void CPropertyBoxMAQ::Browse()
{
    // Chooses the editor by the value kind of the selected property. No selection, or a kind not
    // handled here, goes to the kit's own browsing.
    CPropOb* prop = CurrentProp();
    if (!prop) {
        CPropertyBox::Browse();
        return;
    }
    switch (prop->m_nValueKind) {
    case kPropKindAnnotation:
        EditAnnotation();
        return;
    case kPropKindFreeText:
        EditFreeText();
        return;
    case kPropKindLinkedFile:
        EditAssociatedFile();
        return;
    case kPropKindRuleText:
        EditValidationRule();
        return;
    case kPropKindGridColumns:
        EditColumns();
        return;
    case kPropKindTabPages:
        EditTabs();
        return;
    case kPropKindBoundChoice:
        // Bound choices open no dialog. For the source property, a missing or zero value brings up
        // a message instead; other bound choices do nothing.
        if (auto* combo = dynamic_cast<CPropComboMAQ*>(prop); combo && prop->m_nPropId == kIdsPropMaqSource) {
            LONG value = 0;
            if (!combo->GetLong(value) || value == 0)
                AfxMessageBox(AfxLoadString(kIdsMaqDragFromDictionary), MB_OK);
        }
        return;
    default:
        CPropertyBox::Browse();
        return;
    }
}

void CPropertyBoxMAQ::EditAnnotation()
{
    // Loads first, so that the dialog starts from the selected property's present text and the
    // descriptor is remembered for the store. On cancel the descriptor is not written, and the
    // next load replaces the member.
    ExchangeOtherKind(FALSE);
    CDialogValeurTexte dialog(&m_annotation, this);
    if (dialog.DoModal() == IDOK)
        ExchangeCurrent(TRUE);
    RefreshList();
}

void CPropertyBoxMAQ::EditFreeText()
{
    ExchangeOtherKind(FALSE);
    CDialogTexteLibre dialog(&m_freeText, this);
    if (dialog.DoModal() == IDOK)
        ExchangeCurrent(TRUE);
    RefreshList();
}

void CPropertyBoxMAQ::EditAssociatedFile()
{
    ExchangeOtherKind(FALSE);
    const CString filter = AfxLoadString(kIdsAllFilesFilter);
    // At most 260 characters are proposed, which leaves room for the terminating null in a buffer
    // of 261.
    CString name = m_strAssociatedFile.Left(kNameBufferSize - 1);
    CDialogAssocierFichier dialog(TRUE, nullptr, name.IsEmpty() ? nullptr : name.GetString(),
                                  OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST, filter, this);
    // Takes effect through OFN_ENABLETEMPLATE in the flags above, which makes the common dialog
    // read its extra controls from this template.
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(CDialogAssocierFichier::IDD);
    // Must stay a named local: the dialog structure keeps only a pointer to its characters, which
    // has to remain valid during DoModal.
    const CString title = AfxLoadString(kIdsAssociateTitle);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    // Detaching stores an empty path. Otherwise the chosen path is taken and, if viewing was asked
    // for, opened before it is stored; both cases end in the same store and refresh.
    if (dialog.m_bDetach) {
        m_strAssociatedFile.Empty();
    } else {
        // The path keeps its case: where case counts, a lower-cased one names another file.
        m_strAssociatedFile = dialog.GetPathName();
        if (dialog.m_bView)
            OpenLinkedFile(m_strAssociatedFile);
    }
    ExchangeCurrent(TRUE);
    RefreshList();
}

void CPropertyBoxMAQ::OpenLinkedFile(const CString& path)
{
    CSettingsHost* host = GetSettingsHost();
    const COptionsGenerales* options = host ? host->GetOptionsGenerales() : nullptr;
    // Without a settings host or options the word processor is empty, and FindLinkedFileOpener
    // then supplies its default program.
    const CLinkedFileOpener opener = FindLinkedFileOpener(path, options ? options->GetWordProcessor() : CString());
    switch (opener.kind) {
    case CLinkedFileOpener::kWorkbench:
        GetWorkspaceProject().OpenModel(path, 0, CString(), TRUE);
        break;
    case CLinkedFileOpener::kProgram:
        OpenWithProgram(opener.program, path);
        break;
    default:
        break;
    }
}

// Works in one of two ways. When the current object's association names a rule, that rule is
// edited in the source model and its text copied back; otherwise the text itself is edited in a
// plain dialog.
void CPropertyBoxMAQ::EditValidationRule()
{
    if (!m_pView || m_pView->HasSelection() || !m_pView->GetCurrentObject())
        return;
    ExchangeOtherKind(FALSE);
    CMaquetteDoc* document = m_pView->GetMaquetteDoc();
    auto* assoc =
        document ? dynamic_cast<CAssocRun*>(document->GetDataSourceOf(2, m_pView->GetCurrentObject())) : nullptr;
    // Once a rule id is set, this branch always returns. If the model is null, or the id leads to
    // no object or to one of another type, nothing is edited; the plain text dialog is not offered
    // instead.
    if (assoc && assoc->m_nRuleId != 0) {
        CMessageObject* found = m_pSourceModel ? m_pSourceModel->FindByIdSafe(assoc->m_nRuleId) : nullptr;
        auto* rule = dynamic_cast<CRegleGestion*>(found);
        if (rule && found->GetTypeCode() == CRegleGestion::kTypeCode) {
            CObList rules;
            m_pSourceModel->CollectObjectsOfType(CRegleGestion::kTypeCode, &rules);
            // Opens the undo step around the sheet; it must be paired with the EndUndo below,
            // under the same label.
            m_pSourceModel->BeginUndo(kIdsMaqRuleUndoLabel);
            // The sheet opens from a mock-up, with its "&Editeur" button (8801) off.
            RunRuleDefinitionSheet(this, dynamic_cast<CMessageView*>(GetFirstDiagramState(m_pSourceModel)), rule,
                                   nullptr, &rules, 0, nullptr, TRUE, TRUE);
            m_pSourceModel->EndUndo(kIdsMaqRuleUndoLabel);
            // The rule's own text, without decoding or formatting.
            CString plain;
            // The text is read again after the sheet closes, whatever its outcome, so the property
            // shows the rule as it now stands in the model.
            rule->GetConceptualText(plain, FALSE, nullptr);
            m_association.m_ruleText.SetText(plain);
            ExchangeCurrent(TRUE);
            RefreshList();
        }
        return;
    }
    CDialogTexteRegle dialog(&m_association.m_ruleText, this);
    if (dialog.DoModal() == IDOK)
        ExchangeCurrent(TRUE);
    RefreshList();
}

void CPropertyBoxMAQ::EditColumns()
{
    // The grid is null when there is no view, when the view reports a selection, or when the
    // current object is not a grid; the box is then only refreshed.
    auto* grid = m_pView && !m_pView->HasSelection() ? dynamic_cast<CListCtrlMAQ*>(m_pView->GetCurrentObject()) : nullptr;
    if (grid) {
        try {
            CDialogColonnesTableau dialog(grid, m_pSourceModel, m_pView, this);
            dialog.DoModal();
        } catch (const CResourceException&) {
            // Its pictures are missing: no dialog.
        }
    }
    RefreshList();
}

void CPropertyBoxMAQ::EditTabs()
{
    auto* tabs = m_pView && !m_pView->HasSelection() ? dynamic_cast<CTabCtrlOb*>(m_pView->GetCurrentObject()) : nullptr;
    if (tabs) {
        CDialogOnglets dialog(tabs, this);
        // The result is not looked at: the control is updated and repainted after a cancel too.
        dialog.DoModal();
        // The tabs as the dialog left them.
        tabs->UpdateTabCtrl();
        tabs->InvalidateSelection();
    }
    RefreshList();
}

// --- after a change ---------------------------------------------------------------------------

void CPropertyBoxMAQ::OnPropertyApplied(CPropOb* prop)
{
    // The kit's handling comes first; then, for the form code only, the name is read back from the
    // descriptor and given to the document, so that the document's identifier follows the form's.
    CPropertyBox::OnPropertyApplied(prop);
    if (!prop || prop->m_nPropId != kIdsPropFormCode || !m_pView)
        return;
    CString name;
    prop->GetAsText(name);
    if (CMaquetteDoc* document = m_pView->GetMaquetteDoc())
        document->SetFormIdentifier(name);
}

BOOL CPropertyBoxMAQ::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_CHOICES && HIWORD(wParam) == CBN_SELCHANGE) {
        CMaquetteViewOb* form = m_pView ? m_pView->GetMaquetteForm() : nullptr;
        CPropOb* prop = CurrentProp();
        // Applies only while the box shows the form itself; a choice made for a control takes the
        // kit's path at the end.
        if (form && GetFormObject() == form) {
            // For a missing or read-only property the message counts as handled, so the kit never
            // sees the change.
            if (!prop || !prop->m_bEditable)
                return TRUE;
            // Redrawing stays off while the steps below change the form and the selection, and is
            // turned on again after the refresh. The kit handles the message before the form
            // reacts to its source properties.
            SetRedrawFlag(FALSE);
            const BOOL handled = CPropertyBox::OnCommand(wParam, lParam);
            form->OnSourcePropertyChanged();
            m_pView->OnSelectionChanged(FALSE);
            CMaquetteDoc* document = m_pView->GetMaquetteDoc();
            if (CCurrentModelHost* host = GetCurrentModelHost()) {
                // With a mock-up document the current model view is cleared first, then the
                // mock-up becomes current. Without a document the model view is kept and the
                // current mock-up is set to null.
                if (document)
                    host->SetCurrentModelView(nullptr, FALSE);
                host->SetCurrentMockup(document);
            }
            if (CExplorerView* explorer = CExplorerView::GetInstance(); explorer && document)
                explorer->SelectMockupEntry(document->GetPathName());
            RefreshList();
            SetRedrawFlag(TRUE);
            return handled;
        }
    }
    return CPropertyBox::OnCommand(wParam, lParam);
}

void CPropertyBoxMAQ::OnValueComboChange()
{
    // Sent, not posted, so OnCommand has finished when this returns, having taken the same path as
    // a pick from the list.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHOICES, CBN_SELCHANGE), 0);
}
