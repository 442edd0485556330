/*
 * Runs the modal property sheet that edits one management rule: its description texts, its
 * implementation kind and the objects it is composed of. RunRuleDefinitionSheet builds the sheet,
 * gives it the rule and shows it. The pages reach the rule, document and model kind through the
 * sheet, and write into the rule while the sheet is still open, so closing with Cancel after a
 * change goes through OnOK. The description page keeps typed text in its editor until ApplyText
 * stores it. Leaving for the full text editor closes the sheet and saves the shown text and
 * selection in the rule, to be restored when it reopens.
 */
#include "dialogs/rules/RuleSheet.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/rules/ObjectChoiceDialogs.h"
#include "dialogs/rules/StateRuleDialogs.h"
#include "document/MessageDoc.h"
#include "editor/text/EditDocument.h"
#include "editor/text/VREditView.h"
#include "document/TypeRegistryHost.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/Exception.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "editor/code/SqlEditorSetup.h"

namespace {

constexpr UINT kIdsDescriptionTab = 138;
constexpr UINT kFirstImplementationText = kIdsFirstImplementation; // "Règle libre" .. "Check"
// Bounds the combo entries and the sheet titles alike: the string for kind k is at the base id
// plus k, so both string ranges must hold this many consecutive entries in the same order.
constexpr int kImplementationCount = 5;
constexpr UINT kFirstTitle = 62050; // "Composition de la règle %s" ..

// The object a usage node stands for.
CMessageObject* ObjectOf(const CUsageRecord* record) { return record ? record->GetObject() : nullptr; }

// Gives null for a null link or one of another class; the object is then still listed, just
// without a leg.
CPatteRegle* AsRuleLeg(CMessageObject* object) { return dynamic_cast<CPatteRegle*>(object); }

} // namespace

// --- Page base ----------------------------------------------------------------------------------

CRuleSheetPage::CRuleSheetPage(CDialogRegleGestion* sheet, UINT templateId, UINT captionId)
    : CPropertyPage(templateId, captionId), m_pRuleSheet(sheet)
{
}

// Null when the page has no sheet. A non-null rule therefore also proves that m_pRuleSheet is set,
// which FillUsedObjects relies on.
CRegleGestion* CRuleSheetPage::GetRule() const { return m_pRuleSheet ? m_pRuleSheet->GetRule() : nullptr; }

CMessageDoc* CRuleSheetPage::GetDocument() const { return m_pRuleSheet ? m_pRuleSheet->GetDocument() : nullptr; }

WORD CRuleSheetPage::GetModelKind() const { return m_pRuleSheet ? m_pRuleSheet->GetModelKind() : 0; }

// Goes through the sheet when there is one, so that the document is flagged as well; a page on its
// own marks just itself.
void CRuleSheetPage::MarkChanged()
{
    if (m_pRuleSheet)
        m_pRuleSheet->SetModified(this);
    else
        SetModified(TRUE);
}

// --- Description page --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COngletRegleDescription, CPropertyPage)
    ON_COMMAND(kEditorChangedNotify, OnEditorChange)
    ON_LBN_SELCHANGE(COngletRegleDescription::IDC_USED, OnUsedSelChange)
    ON_LBN_DBLCLK(COngletRegleDescription::IDC_USED, OnUsedDblClk)
    ON_CBN_SELCHANGE(COngletRegleDescription::IDC_KIND, OnKindChange)
    ON_BN_CLICKED(COngletRegleDescription::IDC_INSERT, OnInsert)
    ON_BN_CLICKED(COngletRegleDescription::IDC_TEXT_EDITOR, OnTextEditor)
    ON_BN_CLICKED(COngletRegleDescription::IDC_COHERENCE, OnCoherence)
    ON_CONTROL_RANGE(BN_CLICKED, COngletRegleDescription::IDC_CONCEPTUAL, COngletRegleDescription::IDC_LOGICAL,
                     OnShownText)
END_MESSAGE_MAP()

COngletRegleDescription::COngletRegleDescription(CDialogRegleGestion* sheet)
    : CRuleSheetPage(sheet, IDD, kIdsDescriptionTab), m_used(nullptr, this)
{
}

COngletRegleDescription::~COngletRegleDescription() = default;

BOOL COngletRegleDescription::OnInitDialog()
{
    // The base call comes first because the combo, the list and the other controls fetched below
    // must already exist.
    CPropertyPage::OnInitDialog();
    // The reserved words of the current model's DBMS are highlighted.
    CCurrentModelHost* frame = GetCurrentModelHost();
    CMessageDoc* current = frame ? frame->GetCurrentModelDocument() : nullptr;
    // The keywords are in the formatter before the editor is attached to it and receives its first
    // text.
    if (CDriverSGBD* driver = current ? current->GetDriver() : nullptr)
        m_formatter.AddDriverKeywords(*driver);
    AttachSqlEditor(m_editor, *this, IDC_EDITOR, &m_formatter);
    m_used.SubclassDlgItem(IDC_USED, this);
    if (auto* kind = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_KIND))) {
        kind->ResetContent();
        // Entries go in by kind, so the combo index is the implementation kind; OnKindChange
        // stores that index as it is.
        for (int k = 0; k < kImplementationCount; ++k)
            kind->AddString(AfxLoadString(kFirstImplementationText + k));
    }
    ShowText();
    if (auto* kind = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_KIND))) {
        // Without a rule the first entry is selected. A kind outside the range selects nothing: 4
        // picks the last entry, 5 gives -1.
        const short implementation = GetRule() ? GetRule()->GetImplementationKind() : 0;
        kind->SetCurSel(implementation >= 0 && implementation < kImplementationCount ? implementation : -1);
    }
    CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, m_nShownText);
    UpdateButtons();
    FillUsedObjects();
    // Back from the text editor: the entries selected then.
    if (CRegleGestion* rule = GetRule())
        for (INT_PTR i = 0; i < rule->m_selectedUsedEntries.GetSize(); ++i) {
            // The saved line numbers come from an earlier showing of the sheet; the list may be
            // shorter now, so each is checked against the current count.
            const int line = static_cast<int>(rule->m_selectedUsedEntries[i]);
            if (line >= 0 && line < m_used.GetCount(-1))
                m_used.SetSel(line, TRUE);
        }
    // Called a second time because restoring the selection may have given the Insert button
    // something to insert.
    UpdateButtons();
    // Without the built-in editor the text has nowhere to go.
    if (CTypeRegistryHost* application = GetTypeRegistryHost(); !application || !application->GetEditorTemplate())
        m_bEditorDisabled = TRUE;
    // The flag may also have been set before the sheet was shown, by RunRuleDefinitionSheet for a
    // caller that wants the editor off.
    if (m_bEditorDisabled)
        if (CWnd* editor = GetDlgItem(IDC_TEXT_EDITOR))
            editor->EnableWindow(FALSE);
    return TRUE;
}

BOOL COngletRegleDescription::OnSetActive()
{
    // The other pages may have changed the composition.
    if (GetSafeHwnd()) {
        FillUsedObjects();
        // Reloading from the rule replaces the editor's content. Typed text survives a page change
        // because OnKillActive has stored it before.
        ShowText();
    }
    return CPropertyPage::OnSetActive();
}

BOOL COngletRegleDescription::OnKillActive()
{
    // Must run before the page is left, since OnSetActive reloads the editor from the rule and
    // would drop whatever was not applied.
    if (m_bTextModified)
        ApplyText(TRUE);
    return CPropertyPage::OnKillActive();
}

// True when the displayed text is the one belonging to the model's own kind, for example the
// logical text in a logical model. Coherence is offered, and inserted names get reference marks,
// just in that case.
BOOL COngletRegleDescription::ShowsModelText() const
{
    const WORD kind = GetModelKind();
    return (kind == CMessageDoc::kConceptual && m_nShownText == IDC_CONCEPTUAL) ||
           (kind == CMessageDoc::kLogical && m_nShownText == IDC_LOGICAL);
}

CString COngletRegleDescription::TextOf(UINT which)
{
    CString text;
    CRegleGestion* rule = GetRule();
    if (!rule)
        return text;
    // References are decoded (current names) only in the text of the model's kind.
    const WORD kind = GetModelKind();
    const BOOL decode = (kind == CMessageDoc::kConceptual && which == IDC_CONCEPTUAL) ||
                        (kind == CMessageDoc::kLogical && which == IDC_LOGICAL);
    if (which == IDC_CONCEPTUAL)
        rule->GetConceptualText(text, decode, &m_formatter);
    else
        rule->GetLogicalText(text, decode, &m_formatter);
    return text;
}

// Puts text in the editor as a fresh, unmodified state. m_bFilling makes OnEditorChange ignore
// notifications raised meanwhile; otherwise merely showing a text would mark the rule and its
// document as changed.
void COngletRegleDescription::SetEditorText(const CString& text)
{
    m_bFilling = TRUE;
    if (m_editor.GetSafeHwnd()) {
        m_editor.SetText(text);
        m_editor.SetModified(FALSE);
    }
    m_bFilling = FALSE;
    m_bTextModified = FALSE;
}

CString COngletRegleDescription::GetEditorText() const
{
    CString text;
    if (CWnd* editor = GetDlgItem(IDC_EDITOR))
        editor->GetWindowText(text);
    return text;
}

// Chooses which text to show, loads it from the rule and aligns the radio buttons. Unapplied
// typing is overwritten, so callers apply it first.
void COngletRegleDescription::ShowText()
{
    const WORD kind = GetModelKind();
    CRegleGestion* rule = GetRule();
    const BOOL logicalModel = kind == CMessageDoc::kLogical;
    if (kind == CMessageDoc::kConceptual || logicalModel) {
        // The implementation kind goes with the logical text, so its label and combo are hidden in
        // a conceptual model.
        for (UINT id : {static_cast<UINT>(IDC_KIND_LABEL), static_cast<UINT>(IDC_KIND)})
            if (CWnd* control = GetDlgItem(static_cast<int>(id)))
                control->ShowWindow(logicalModel ? SW_SHOW : SW_HIDE);
        const UINT fallback = logicalModel ? IDC_LOGICAL : IDC_CONCEPTUAL;
        const LONG reopened = rule ? rule->m_lShownText : -1;
        // A text remembered by OpenTextEditor wins over the model's default. In a logical model, a
        // remembered IDC_CONCEPTUAL shows the conceptual text, while any value that is neither id
        // falls back to IDC_LOGICAL.
        m_nShownText = reopened == static_cast<LONG>(IDC_CONCEPTUAL) || reopened == static_cast<LONG>(IDC_LOGICAL)
                           ? static_cast<UINT>(reopened)
                           : fallback;
        SetEditorText(TextOf(m_nShownText));
    } else {
        SetEditorText(CString());
    }
    if (GetSafeHwnd())
        CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, m_nShownText);
}

std::vector<int> COngletRegleDescription::SelectedObjectLines() const
{
    std::vector<int> lines;
    for (int line = 0; line < m_used.GetCount(-1); ++line)
        if (m_used.GetSel(line) > 0 && ObjectOf(RecordAt(line)))
            lines.push_back(line);
    return lines;
}

CUsageRecord* COngletRegleDescription::RecordAt(int line) const
{
    const CCheckTreeListItem* node = m_used.GetItem(line);
    // Null for a line without a node, and for a node whose data is not a usage record; ObjectOf
    // accepts that null.
    return node ? dynamic_cast<CUsageRecord*>(node->m_pData) : nullptr;
}

void COngletRegleDescription::UpdateButtons()
{
    // Depends on the list selection and on the shown text, so it has to be called again whenever
    // either changes.
    if (CWnd* insert = GetDlgItem(IDC_INSERT))
        insert->EnableWindow(!SelectedObjectLines().empty());
    if (CWnd* coherence = GetDlgItem(IDC_COHERENCE))
        coherence->EnableWindow(ShowsModelText());
}

// Adds the object to the list and teaches the formatter its name, so that the name is coloured in
// the text. The name is taken from the new node, so it matches what the list shows and what
// InsertSelected inserts.
void COngletRegleDescription::AddUsedObject(CMessageObject* object, CPatteRegle* leg)
{
    if (!object || !m_used.GetSafeHwnd())
        return;
    if (CCheckTreeListItem* node = m_used.AddObject(object, leg, TRUE, FALSE))
        m_formatter.AddObjectName(node->m_strText, CSQLFormater::kStyleObjectName);
}

void COngletRegleDescription::RemoveUsedObject(CMessageObject* object)
{
    if (!object || !m_used.GetSafeHwnd())
        return;
    // The name is read from the node, so this must come before RemoveObject takes the node out of
    // the list.
    if (CCheckTreeListItem* node = m_used.FindObjectNode(object))
        m_formatter.RemoveObjectName(node->m_strText);
    m_used.RemoveObject(object);
}

// Rebuilds the list from the rule's current composition in three passes: other rules,
// informations, then the properties or attributes of the model. The selection and scroll position
// are carried over.
void COngletRegleDescription::FillUsedObjects()
{
    CRegleGestion* rule = GetRule();
    CMessageDoc* document = GetDocument();
    if (!m_used.GetSafeHwnd() || !rule)
        return;
    CWaitCursor wait;
    CStringList selected;
    // Selected lines are remembered by text, since a rebuild can move an object to another line;
    // names no longer present are simply not found again.
    for (int line : SelectedObjectLines())
        selected.AddTail(m_used.GetItem(line)->m_strText);
    const int top = m_used.GetTopIndex();
    m_used.SetRedraw(FALSE);
    m_used.RemoveAll();

    for (POSITION pos = m_pRuleSheet->GetRules().GetHeadPosition(); pos;) {
        auto* other = dynamic_cast<CRegleGestion*>(m_pRuleSheet->GetRules().GetNext(pos));
        // The rule itself is in the sheet's list too when that list was collected from the
        // document, so it is skipped here.
        if (other && other != rule && rule->IsComposedOf(other, 0))
            AddUsedObject(other, AsRuleLeg(rule->GetCompositionLink(other, 0)));
    }
    CRuleLinksList& legs = rule->GetCompositionLegs();
    // GetNextLink moves the position on by itself; a negative position ends the loop, and a null
    // link is passed over.
    for (int position = legs.GetFirstPosition(); position >= 0;)
        if (CMessageLink* leg = legs.GetNextLink(position)) {
            // A link can hold the rule at either end, so the end that is not the rule is the
            // composing object.
            CMessageObject* end = leg->GetSecondEnd() == rule ? leg->GetFirstEnd() : leg->GetSecondEnd();
            if (end && end->GetTypeCode() == CUsageTreeListBox::kInformation)
                AddUsedObject(end, AsRuleLeg(leg));
        }
    const WORD kind = GetModelKind();
    if (document && (kind == CMessageDoc::kConceptual || kind == CMessageDoc::kLogical)) {
        CObList items;
        // A conceptual model is searched for properties and a logical one for attributes; with
        // another kind this pass is skipped.
        document->CollectObjectsOfType(kind == CMessageDoc::kConceptual ? CUsageTreeListBox::kProperty
                                                                         : CUsageTreeListBox::kAttribute,
                                       &items);
        for (POSITION pos = items.GetHeadPosition(); pos;)
            if (auto* item = dynamic_cast<CMessageObject*>(items.GetNext(pos)); item && rule->IsComposedOf(item, 0))
                AddUsedObject(item, AsRuleLeg(rule->GetCompositionLink(item, 0)));
    }
    for (POSITION pos = selected.GetHeadPosition(); pos;) {
        const int line = m_used.FindLineByText(selected.GetNext(pos));
        if (line >= 0)
            m_used.SetSel(line, TRUE);
    }
    // After a rebuild the list may be shorter than the old top line; the position is then left
    // alone.
    if (top >= 0 && top < m_used.GetCount(-1))
        m_used.SetTopIndex(top);
    m_used.EndUpdate();
}

void COngletRegleDescription::InsertSelected()
{
    const std::vector<int> lines = SelectedObjectLines();
    if (!m_editor.GetSafeHwnd() || lines.empty())
        return;
    const BOOL marked = ShowsModelText();
    for (int line : lines) {
        const CString name = m_used.GetItem(line)->m_strText;
        if (marked) {
            // Known before it is inserted, so that the name is coloured as it goes in.
            m_formatter.AddObjectName(name, CSQLFormater::kStyleObjectName);
            // In the text of the model's kind a name goes in as a reference between marks: "Total"
            // becomes "§Total§ ", with a space after it. In the other text the bare name is
            // inserted.
            m_editor.ReplaceSel("§" + name + "§ ", TRUE);
        } else {
            m_editor.ReplaceSel(name, TRUE);
        }
    }
    m_bTextModified = TRUE;
    MarkChanged();
}

// Stores the editor's content in whichever of the two texts m_nShownText names, so that id must
// still match what the editor holds. It clears the page's modified state but not the sheet's, so
// OnOK still treats the rule as changed. askComposition is handed on to the rule.
void COngletRegleDescription::ApplyText(BOOL askComposition)
{
    if (CRegleGestion* rule = GetRule()) {
        const CString text = GetEditorText();
        if (m_nShownText == IDC_LOGICAL)
            rule->SetLogicalText(text, TRUE, &m_formatter, askComposition);
        else
            rule->SetConceptualText(text, TRUE, &m_formatter, askComposition);
    }
    m_bTextModified = FALSE;
    SetModified(FALSE);
}

void COngletRegleDescription::OnEditorChange()
{
    if (m_bFilling)
        return;
    m_bTextModified = TRUE;
    MarkChanged();
}

void COngletRegleDescription::OnUsedSelChange() { UpdateButtons(); }

void COngletRegleDescription::OnUsedDblClk()
{
    // The first selected line that is a rule opens its description, and nothing is inserted. When
    // no selected line is a rule, the double click inserts the selected names.
    for (int line : SelectedObjectLines())
        if (auto* other = dynamic_cast<CRegleGestion*>(ObjectOf(RecordAt(line)))) {
            // Only shown: what is typed there is not kept.
            CDialogDescriptionRegle description(other, this);
            description.DoModal();
            return;
        }
    InsertSelected();
}

void COngletRegleDescription::OnKindChange()
{
    auto* kind = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_KIND));
    CRegleGestion* rule = GetRule();
    if (!kind || !rule || kind->GetCurSel() < 0)
        return;
    // The rule is told of the coming change before its kind is altered, and the title follows at
    // once because its wording depends on the kind.
    rule->PrepareModify();
    rule->SetImplementationKind(static_cast<short>(kind->GetCurSel()));
    if (m_pRuleSheet)
        m_pRuleSheet->UpdateTitle();
    MarkChanged();
}

// Switches between the conceptual and logical texts: stores the one being left if it differs, then
// loads the other from the rule.
void COngletRegleDescription::OnShownText(UINT id)
{
    CRegleGestion* rule = GetRule();
    // Clicking the text already shown, or having no rule, changes nothing; the buttons are just
    // set back to the current state.
    if (id == m_nShownText || !rule) {
        CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, m_nShownText);
        return;
    }
    // The editor still holds the former text after m_nShownText changes, so its id is kept to
    // store the typed content in the right place.
    const UINT previous = m_nShownText;
    m_nShownText = id;
    for (UINT control : {static_cast<UINT>(IDC_KIND_LABEL), static_cast<UINT>(IDC_KIND)})
        if (CWnd* window = GetDlgItem(static_cast<int>(control)))
            window->ShowWindow(id == IDC_LOGICAL ? SW_SHOW : SW_HIDE);
    // The text left is kept when it was changed.
    CString stored;
    const CString typed = GetEditorText();
    if (previous == IDC_LOGICAL) {
        rule->GetLogicalText(stored, TRUE, &m_formatter);
        if (typed != stored)
            rule->SetLogicalText(typed, TRUE, &m_formatter, TRUE);
    } else {
        rule->GetConceptualText(stored, TRUE, &m_formatter);
        if (typed != stored)
            rule->SetConceptualText(typed, TRUE, &m_formatter, TRUE);
    }
    CString shown;
    if (id == IDC_LOGICAL)
        rule->GetLogicalText(shown, TRUE, &m_formatter);
    else
        rule->GetConceptualText(shown, TRUE, &m_formatter);
    // Comes after the typed text was read and stored, because it replaces the editor's content and
    // clears the modified flag.
    SetEditorText(shown);
    CheckRadioButton(IDC_CONCEPTUAL, IDC_LOGICAL, m_nShownText);
    UpdateButtons();
}

// Hands the description over to the full text editor and closes the sheet, leaving in the rule
// what is needed to reopen it in the same state.
void COngletRegleDescription::OpenTextEditor()
{
    CRegleGestion* rule = GetRule();
    CMessageDoc* document = rule ? rule->GetDocument() : nullptr;
    if (!rule || !m_pRuleSheet)
        return;
    // Pending typing must reach the rule first, since the text given to the editor below is read
    // back from the rule.
    if (m_pRuleSheet->IsModified() || m_bTextModified)
        ApplyText(TRUE);
    const BOOL logical = m_nShownText == IDC_LOGICAL;
    CTypeRegistryHost* application = GetTypeRegistryHost();
    CDocTemplate* editorTemplate = application ? application->GetEditorTemplate() : nullptr;
    // Asked before OpenObjectText, as afterwards an editor would be found in either case. One that
    // was already open keeps its content and is not refilled from the rule.
    const BOOL open = document && document->FindTextEditor(CMessageDoc::kDescriptionEditor, rule->GetId());
    CEditDocument* editor = CEditDocument::OpenObjectText(
        editorTemplate, rule, logical ? CEditDocument::kLogicalDescription : CEditDocument::kConceptualDescription);
    if (editor && !open) {
        CVREditView* view = editor->GetEditView();
        // The view colours with its own copy: the page goes when the sheet closes.
        if (view)
            view->SetFormatter(m_formatter);
        CString text;
        if (logical)
            rule->GetLogicalText(text, TRUE, &m_formatter);
        else
            rule->GetConceptualText(text, TRUE, &m_formatter);
        if (logical && text.IsEmpty()) {
            // An empty logical text is replaced by a skeleton that the rule does not hold yet,
            // hence the modified flag on the editor's document.
            rule->GetLogicalTextOrSkeleton(text);
            if (view)
                view->SetText(text);
            editor->SetModifiedFlag(TRUE);
        } else if (view) {
            view->SetText(text);
        }
    }
    // Set before OnOK, which otherwise calls ResetReopenState on the rule and so discards the
    // state being saved here.
    m_pRuleSheet->m_lClosingForEditor = 1;
    rule->m_lReopenSheet = 1;
    for (int line : SelectedObjectLines())
        rule->m_selectedUsedEntries.Add(static_cast<DWORD>(line));
    // Read back by ShowText when the sheet opens again, while OnInitDialog reselects the saved
    // lines.
    rule->m_lShownText = static_cast<LONG>(m_nShownText);
    m_pRuleSheet->OnOK();
}

// Brings the text's references and the composition into line, in the way chosen in the dialog.
// Each branch applies the typed text first, so the rule works on what the user sees.
void COngletRegleDescription::MakeCoherent()
{
    CRegleGestion* rule = GetRule();
    if (!rule)
        return;
    CDialogMiseEnCoherence coherence(this);
    if (coherence.DoModal() != IDOK)
        return;
    if (coherence.m_bDelete) {
        ApplyText(FALSE);
        rule->RemoveReferenceMarkers();
        // The markers were removed from the rule's text, not from the editor, so the editor is
        // reloaded; a later ApplyText would otherwise write them back.
        SetEditorText(TextOf(m_nShownText));
    } else if (coherence.m_bUpdateComposition) {
        ApplyText(TRUE);
    } else {
        ApplyText(FALSE);
        rule->MarkCompositionInText(FALSE, coherence.m_bIncludeTableNames);
        ShowText();
    }
    // ApplyText has just cleared the page's modified state, so the change is reported again at the
    // end.
    MarkChanged();
}

// --- The sheet ----------------------------------------------------------------------------------

CDialogRegleGestion::CDialogRegleGestion(CMessageView* view, WORD modelKind, CWnd* parent, CMessageDoc* document)
    : CPropertySheet("", parent), m_pView(view),
      m_pDocument(view && view->GetDocument() ? view->GetDocument() : document), m_wModelKind(modelKind)
{
    // Takes away the Apply button, so the sheet is left through OK or Cancel.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_pDescription = std::make_unique<COngletRegleDescription>(this);
    m_composition.push_back(std::make_unique<COngletRegleRegles>(this));
    m_composition.push_back(std::make_unique<COngletRegleInformations>(this));
    // The last page depends on the model: properties for a conceptual one, attributes for a
    // logical one, none otherwise. That makes four pages, or three for another kind.
    if (modelKind == CMessageDoc::kConceptual)
        m_composition.push_back(std::make_unique<COngletRegleProprietes>(this));
    else if (modelKind == CMessageDoc::kLogical)
        m_composition.push_back(std::make_unique<COngletRegleAttributs>(this));
    // AddPage keeps just a pointer; the sheet's unique_ptr members own the pages and must hold
    // them as long as the sheet is in use.
    AddPage(m_pDescription.get());
    for (const auto& page : m_composition)
        AddPage(page.get());
}

CDialogRegleGestion::~CDialogRegleGestion() = default;

// To be called before the sheet is shown, as the pages read the rule while they initialize. The
// list is copied, so the caller's own may go away, but the rules in it are not duplicated and must
// outlive the sheet.
void CDialogRegleGestion::SetRule(CRegleGestion* rule, CFigure* figure, CObList* rules)
{
    m_pRule = rule;
    m_pFigure = figure;
    m_rules.RemoveAll();
    if (rules)
        for (POSITION pos = rules->GetHeadPosition(); pos;)
            m_rules.AddTail(rules->GetNext(pos));
    if (!m_pDocument && rule)
        m_pDocument = rule->GetDocument();
}

COngletRegleComposition* CDialogRegleGestion::GetCompositionPage(int index) const
{
    // An index outside the pages gives null, which callers have to expect.
    return index >= 0 && index < static_cast<int>(m_composition.size()) ? m_composition[index].get() : nullptr;
}

// Each call marks the given page; the document and the closing buttons are handled on the first
// change alone. A null page still flags the sheet and the document.
void CDialogRegleGestion::SetModified(CPropertyPage* page)
{
    const BOOL first = !m_bModified;
    m_bModified = TRUE;
    if (page && page->GetSafeHwnd())
        page->SetModified(TRUE);
    if (!first)
        return;
    // The pages changed the model already: from now on the sheet closes with OK.
    if (page && page->GetSafeHwnd())
        page->CancelToClose();
    if (m_pDocument)
        m_pDocument->SetModifiedFlag(TRUE);
}

void CDialogRegleGestion::UpdateTitle()
{
    if (!m_pRule)
        return;
    const short kind = m_pRule->GetImplementationKind();
    // Title strings follow the kinds: kind 2 gives 62052, while an invalid kind such as 7 falls
    // back to 62050.
    const UINT id = kFirstTitle + static_cast<UINT>(kind >= 0 && kind < kImplementationCount ? kind : 0);
    CString title;
    title.Format(static_cast<LPCTSTR>(AfxLoadString(id)), static_cast<LPCTSTR>(m_pRule->GetName()));
    SetTitle(title);
}

BOOL CDialogRegleGestion::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    CenterWindow();
    UpdateTitle();
    return result;
}

// Ends the sheet for OK, for a changed sheet that is cancelled, and for the move to the text
// editor.
void CDialogRegleGestion::OnOK()
{
    // The state kept for the text editor's return is used up, unless the
    // description goes to the editor now.
    if (m_pRule && !m_lClosingForEditor)
        m_pRule->ResetReopenState();
    // With nothing changed the answer is IDCANCEL even though OK was pressed, so the opener sees
    // IDOK just when the model was touched.
    if (!m_bModified) {
        EndDialog(IDCANCEL);
        return;
    }
    // Must precede the refreshes below, so that the panes and figures are redrawn from the stored
    // text. A page without a window has no editor content to apply.
    if (m_pDescription && m_pDescription->GetSafeHwnd())
        m_pDescription->ApplyText(TRUE);
    if (CPropertiesHost* properties = GetPropertiesHost(); properties && properties->IsPropertiesWindowVisible())
        properties->RefreshPropertiesPanes();
    if (m_pView && m_pRule)
        m_pView->RefreshObjectFigures(m_pRule);
    EndDialog(IDOK);
}

void CDialogRegleGestion::OnCancel()
{
    if (m_pRule)
        m_pRule->ResetReopenState();
    // What the pages did is in the model: the opener must hear of it.
    if (m_bModified) {
        OnOK();
        return;
    }
    EndDialog(IDCANCEL);
}

// Shows the sheet for one rule and returns IDOK if something was changed, otherwise IDCANCEL. A
// null rule, a rule without a document or a missing resource also gives IDCANCEL.
INT_PTR RunRuleDefinitionSheet(CWnd* parent, CMessageView* view, CRegleGestion* rule, CFigure* figure, CObList* rules,
                               LONG context, BOOL* closedForEditor, BOOL editorOff, BOOL fromMockup)
{
    // Cleared before the early returns, so the caller gets a defined value on those paths too.
    if (closedForEditor)
        *closedForEditor = FALSE;
    CMessageDoc* document = rule ? rule->GetDocument() : nullptr;
    if (!rule || !document)
        return IDCANCEL;
    CObList all;
    if (!rules) {
        // Without a list from the caller, the document's rules are offered instead; SetRule copies
        // them into the sheet.
        document->CollectObjectsOfType(CRegleGestion::kTypeCode, &all);
        rules = &all;
    }
    std::unique_ptr<CDialogRegleGestion> sheet;
    try {
        sheet = std::make_unique<CDialogRegleGestion>(view, document->GetModelKind(), parent ? parent : AfxGetMainWnd(),
                                                      document);
    } catch (const CResourceException&) {
        return IDCANCEL;
    }
    sheet->SetRule(rule, figure, rules);
    sheet->m_lContext = context;
    sheet->m_bFromMockup = fromMockup;
    // Has to be set before DoModal, because the page's OnInitDialog reads it to grey the text
    // editor button.
    if (editorOff)
        sheet->GetDescriptionPage()->m_bEditorDisabled = TRUE;
    const INT_PTR answer = sheet->DoModal();
    // The answer alone cannot tell this: going to the editor with nothing changed also returns
    // IDCANCEL. The flag is read while the sheet object still exists.
    if (closedForEditor)
        *closedForEditor = sheet->m_lClosingForEditor != 0;
    return answer;
}
