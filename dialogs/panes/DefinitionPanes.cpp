/*
 * Loads a model object into the controls of its definition pane and, at commit, writes back the
 * values that differ from the stored ones. A refresh first checks the object's class and leaves
 * the controls alone on a mismatch. A commit runs the named commit first and gives up when that
 * returns 0; then it compares controls with object, calls the setters needed and closes the undo
 * block, in that order. The index pane also holds a chosen key in m_pWorkingKey between refresh
 * and commit, while dialogs opened by buttons work on the stored object directly. Panes are
 * created through the table returned by DefinitionPaneEntries.
 */
#include "dialogs/panes/DefinitionPanes.h"
#include "controls/libraries/ModelListFillers.h"
#include "dialogs/relational/DialogStorage.h"
#include "dialogs/relational/GeneratorCaption.h"
#include "dialogs/relational/IndexDialogs.h"
#include "dialogs/rules/ObjectStatesDialogs.h"

#include "diagram/ExchangeHost.h"
#include "diagram/view/MessageView.h"
#include "diagram/ViewerFigures.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/ViewerRegleGestion.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/GeneratorPlugin.h"
#include "document/MessageDoc.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Regle.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

namespace {

constexpr int kPrefixLength = 32;
constexpr int kIndexOptionLength = 32;

// Base-library texts of the index kinds and of the rule's alias label.
constexpr int kPrimaryKeyIndexText = kDllPrimaryKeyIndex;
constexpr int kForeignKeyIndexText = kDllForeignKeyIndex;
constexpr int kSimpleIndexText = kDllSimpleIndex;
constexpr int kAlternateKeyIndexText = kDllAlternateKeyIndex;
constexpr int kRuleAliasLogicalText = kDllConceptualNameHeading;
constexpr int kRuleAliasOtherText = kDllPhysicalNameLabel;

// String-table ids.
constexpr UINT kIdsReference = 5134;

constexpr WORD kLogicalModel = 3;
// A constraint kind is also a radio's offset from kExclusivity, so this value is compared directly
// with the result of CheckedOffset: the fifth radio.
constexpr short kInclusionType = 4;

// The limit holds for typing only: a longer text set by the program is still shown whole, so a
// refresh does not shorten a stored value. An id that yields no CEdit is skipped.
void LimitEdit(CWnd* pane, UINT id, int length)
{
    if (auto* edit = dynamic_cast<CEdit*>(pane->GetDlgItem(static_cast<int>(id))))
        edit->LimitText(length);
}

void ShowControl(CWnd* pane, UINT id, BOOL show)
{
    if (CWnd* control = pane->GetDlgItem(static_cast<int>(id)))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void EnableControl(CWnd* pane, UINT id, BOOL enable)
{
    if (CWnd* control = pane->GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

BOOL IsChecked(const CWnd* pane, UINT id) { return pane->IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

// Sets this one button and leaves the rest of its radio group alone, which is why the refresh
// loops visit all the radios of a group, to clear the old choice as well.
void Check(CWnd* pane, UINT id, BOOL checked)
{
    pane->CheckDlgButton(static_cast<int>(id), checked ? BST_CHECKED : BST_UNCHECKED);
}

// The radio of [first, last] that is checked, as an offset from `first`; -1 for none.
int CheckedOffset(const CWnd* pane, UINT first, UINT last)
{
    // The ids must be consecutive and in the order of the stored kinds. With the third radio
    // checked, the result is 2, which callers store as the kind without any conversion.
    for (UINT id = first; id <= last; ++id)
        if (IsChecked(pane, id))
            return static_cast<int>(id - first);
    // Callers write only for an offset of 0 or more, so a group with nothing checked keeps the
    // stored kind.
    return -1;
}

// Called last in a commit, so that the values written by the pane fall in the same undo step as
// the name. The label has to be the one the block was opened with. An object without a document
// closes nothing.
void EndCommitBlock(CMessageObject* object)
{
    if (CMessageDoc* document = object ? object->GetDocument() : nullptr)
        modeldoc::EndUndo(document, PropertyPane::kCommitUndoLabel);
}

// "Traitement..." leads to a processing model of the workspace's project:
// enabled only for a model saved under a name whose project holds one.
void ShowProcessingButton(CWnd* pane, UINT id, const CMessageObject* object)
{
    ShowControl(pane, id, TRUE);
    const CMessageDoc* document = object ? object->GetDocument() : nullptr;
    EnableControl(pane, id, document && !document->GetPathName().IsEmpty() &&
                                GetProjectHost().HasModelOfKind(CMessageDoc::kProcessing));
}

// A pane can be without a figure; the view is then null, and callers either test it or pass it on.
CMessageView* ViewOf(CViewerMessageObject* figure) { return figure ? DiagramViewOf(figure->GetSubModelView()) : nullptr; }

// Tables and SQL views share one name space: the object of the first type
// code of that name, else of the second.
CMessageObject* FindTableOrView(CMessageObject* object, const CString& name, WORD first, WORD second)
{
    CMessageDoc* document = object ? object->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    // Each caller gives its own type code first. If a table and a view both bear the name, the
    // table pane gets the table and the view pane gets the view.
    if (CMessageObject* found = modeldoc::FindObject(document, first, name))
        return found;
    return modeldoc::FindObject(document, second, name);
}

// The object argument is there only to fit the function pointer in PaneEntry: the pane is built by
// its default constructor and is not yet tied to an object.
template <class Pane>
PropertyPane* Make(CMessageObject*)
{
    return new Pane;
}

// Pairs a dialog template id with the function that creates its pane. A new pane class of this
// file needs a row here to be reachable through DefinitionPaneEntries.
constexpr PaneEntry kEntries[] = {
    {CPaneEntite::IDD, &Make<CPaneEntite>},       {CPaneRelation::IDD, &Make<CPaneRelation>},
    {CPaneTable::IDD, &Make<CPaneTable>},         {CPaneVueSQL::IDD, &Make<CPaneVueSQL>},
    {CPaneHeritage::IDD, &Make<CPaneHeritage>},   {CPaneContrainte::IDD, &Make<CPaneContrainte>},
    {CPaneRegle::IDD, &Make<CPaneRegle>},         {CPaneClePrimaire::IDD, &Make<CPaneClePrimaire>},
    {CPaneIndex::IDD, &Make<CPaneIndex>},         {CPanePatteCle::IDD, &Make<CPanePatteCle>},
};

} // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const PaneEntry> DefinitionPaneEntries() { return kEntries; }

// --- Entity, relationship and table ----------------------------------------------------------

BEGIN_MESSAGE_MAP(DataObjectPane, NamedObjectPane)
    ON_BN_CLICKED(DataObjectPane::kStatesButton, OnStates)
    ON_BN_CLICKED(DataObjectPane::kProcessingButton, OnProcessing)
END_MESSAGE_MAP()

void DataObjectPane::SetLimits()
{
    NamedObjectPane::SetLimits();
    LimitEdit(this, kPrefixEdit, kPrefixLength);
}

BOOL DataObjectPane::OnInitDialog()
{
    NamedObjectPane::OnInitDialog();
    ShowProcessingButton();
    // FALSE tells Windows not to set the focus on the first control of the dialog itself.
    return FALSE;
}

// The leading :: is needed: inside the class the member of the same name hides the free function,
// and the member takes no arguments.
void DataObjectPane::ShowProcessingButton() { ::ShowProcessingButton(this, kProcessingButton, m_pObject); }

void DataObjectPane::OnStates()
{
    if (!m_pObject)
        return;
    // What is typed is written first, so the dialog works on the stored object.
    if (CPropertiesWindow* window = GetPropertiesWindow(); window && !window->CommitPane())
        return;
    // Holds plain pointers to the table's attributes or the entity's properties; the objects stay
    // with their owner. An object of neither class leaves the list empty.
    CObList items;
    if (auto* table = DYNAMIC_DOWNCAST(CTable, m_pObject)) {
        // The loop has no step of its own: GetNextAttribute moves the position on, and a negative
        // position ends the walk. A null attribute is skipped without stopping it.
        for (int position = table->GetFirstAttributePos(); position >= 0;)
            if (CMessageObject* attribute = table->GetNextAttribute(position))
                items.AddTail(attribute);
    } else if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, m_pObject)) {
        for (int position = data->GetFirstPropertyPos(); position >= 0;)
            if (CMessageObject* property = data->GetNextProperty(position))
                items.AddTail(property);
    }
    CMessageDoc* document = m_pObject->GetDocument();
    // The block surrounds the modal dialog, so all that is changed in it undoes as one step. It
    // opens after the pane's own commit, which keeps the typed values in a separate step.
    if (document)
        modeldoc::BeginUndo(document, kStatesUndoLabel);
    if (auto* dataObject = DYNAMIC_DOWNCAST(CDataObject, m_pObject)) {
        CDialogEtatsObjet dialog(ViewOf(m_pFigure), dataObject, this);
        // Passing a list to AddTail appends its elements, so the dialog's list receives the same
        // pointers, in the same order.
        dialog.m_items.AddTail(&items);
        RunModal(dialog);
    }
    if (document)
        modeldoc::EndUndo(document, kStatesUndoLabel);
}

void DataObjectPane::OnProcessing()
{
    if (auto* box = DYNAMIC_DOWNCAST(CViewerDataObject, m_pFigure))
        box->ChooseDetailSubModel(ViewOf(m_pFigure), TRUE);
}

// --- Entity -----------------------------------------------------------------------------------

void CPaneEntite::Refresh()
{
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, m_pObject);
    if (!data)
        return;
    // Worked out again at each refresh, because the model may have been saved, or the project may
    // have gained a processing model, since the dialog was created.
    ShowProcessingButton();
    NamedObjectPane::Refresh();
    SetDlgItemText(static_cast<int>(kPrefixEdit), data->GetAttributePrefix());
    if (CWnd* list = GetDlgItem(static_cast<int>(kSuperTypeList))) {
        // Without this reset a second refresh would list the super-types twice.
        list->SendMessage(LB_RESETCONTENT);
        CStringList names;
        data->GetSuperTypeNames(names);
        for (POSITION pos = names.GetHeadPosition(); pos;) {
            const CString& name = names.GetNext(pos);
            list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
        }
    }
}

int CPaneEntite::Commit(int interactive)
{
    // A refusal leaves here before the prefix is written and before the undo block is closed.
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, m_pObject)) {
        const CString prefix = GetDlgItemText(static_cast<int>(kPrefixEdit));
        // The setter is called only for a real difference, so committing an untouched pane does
        // not modify the object.
        if (prefix != data->GetAttributePrefix())
            data->SetAttributePrefix(prefix);
    }
    EndCommitBlock(m_pObject);
    return 1;
}

void CPaneEntite::RenameObject(const CString& newName)
{
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, m_pObject);
    // The items are renamed while the object still has its old name, since RenameItems needs both
    // names. After the object's own renaming, GetName would give the new name twice and the old
    // one would be lost.
    if (data && newName != data->GetName()) {
        CWaitCursor wait;
        data->RenameItems(data->GetName(), newName);
    }
    NamedObjectPane::RenameObject(newName);
}

void CPaneRelation::Refresh()
{
    // The entity's refresh fills the name, prefix and super-types; only the legs are added here.
    // Both parts check the class for themselves, so another kind of object changes nothing.
    CPaneEntite::Refresh();
    if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, m_pObject))
        FillLegList(data->GetLegs(), GetDlgItem(static_cast<int>(kLegList)));
}

// --- Table ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneTable, DataObjectPane)
    ON_BN_CLICKED(CPaneTable::kL4GButton, OnL4G)
    ON_BN_CLICKED(CPaneTable::kStorageButton, OnStorage)
END_MESSAGE_MAP()

void CPaneTable::Refresh()
{
    auto* table = DYNAMIC_DOWNCAST(CTable, m_pObject);
    if (!table)
        return;
    ShowProcessingButton();
    // With a 4GL target chosen for the model, the button names it.
    CaptionWithGenerator(*this, kL4GButton, table->GetDocument());
    NamedObjectPane::Refresh();
    SetDlgItemText(static_cast<int>(kPrefixEdit), table->GetAttributePrefix());
}

int CPaneTable::Commit(int interactive)
{
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    if (auto* table = DYNAMIC_DOWNCAST(CTable, m_pObject)) {
        const CString prefix = GetDlgItemText(static_cast<int>(kPrefixEdit));
        if (prefix != table->GetAttributePrefix())
            table->SetAttributePrefix(prefix);
    }
    EndCommitBlock(m_pObject);
    return 1;
}

CMessageObject* CPaneTable::FindNamesake(const CString& name)
{
    return FindTableOrView(m_pObject, name, CTable::kTypeCode, CVueSQL::kTypeCode);
}

void CPaneTable::RenameObject(const CString& newName)
{
    if (auto* table = DYNAMIC_DOWNCAST(CTable, m_pObject); table && newName != table->GetName())
        table->RenameItems(table->GetName(), newName);
    NamedObjectPane::RenameObject(newName);
}

void CPaneTable::OnL4G()
{
    auto* table = DYNAMIC_DOWNCAST(CTable, m_pObject);
    if (!table)
        return;
    // The plug-in's dialog changes the table from outside the pane.
    BeginModal();
    // The returns below leave only the lambda, not the method, so EndModal is still reached when
    // there is no view, no exchange host or no usable generator.
    RunCommandReportingFailure([&] {
        CMessageView* view = ViewOf(m_pFigure);
        CExchangeHost* exchange = GetExchangeHost();
        if (!view || !exchange)
            return;
        // A choice of 0 ends the command silently, whereas the Magic generator is turned down with
        // a message; other choices go on to the table's dialog.
        const WORD choice = view->LoadGeneratorPlugin(FALSE);
        if (choice == 0)
            return;
        if (choice == kGeneratorMagic) {
            AfxMessageBox(GetDLLText(kDllNotForMagic), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Only a result of 1 reloads the panes, so that their controls do not hold old values and
        // write them back at the next commit.
        if (exchange->TableL4G(view, this, table) == 1)
            if (CPropertiesWindow* window = GetPropertiesWindow())
                window->RefreshPanes();
    });
    EndModal();
}

void CPaneTable::OnStorage()
{
    // The dialog keeps its own undo block: the pane opens none.
    if (auto* table = DYNAMIC_DOWNCAST(CTable, m_pObject))
        EditStorages(ViewOf(m_pFigure), this, table, nullptr);
}

// --- SQL view ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneVueSQL, NamedObjectPane)
    ON_BN_CLICKED(CPaneVueSQL::kConsultation, OnConsultation)
    ON_BN_CLICKED(CPaneVueSQL::kUpdate, OnUpdate)
END_MESSAGE_MAP()

void CPaneVueSQL::Refresh()
{
    auto* view = DYNAMIC_DOWNCAST(CVueSQL, m_pObject);
    if (!view)
        return;
    NamedObjectPane::Refresh();
    Check(this, kCheckOption, view->HasCheckOption());
    Check(this, kUserSql, view->IsUserSql());
    Check(this, kQuery, view->IsQuery());
    // A single stored flag drives both radios, so exactly one of the two is checked after a
    // refresh.
    Check(this, kConsultation, view->IsConsultation());
    Check(this, kUpdate, !view->IsConsultation());
    EnableControl(this, kCheckOption, !view->IsConsultation());
}

// Only controls change here. The cleared box is what makes the later commit turn off the stored
// check option, since the commit reads the box even when it is disabled.
void CPaneVueSQL::OnConsultation()
{
    // A read-only view has no check option.
    Check(this, kCheckOption, FALSE);
    EnableControl(this, kCheckOption, FALSE);
}

// The box becomes available again but stays clear: switching from update to consultation and back
// loses the tick, and the user has to set it again.
void CPaneVueSQL::OnUpdate() { EnableControl(this, kCheckOption, TRUE); }

int CPaneVueSQL::Commit(int interactive)
{
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    if (auto* view = DYNAMIC_DOWNCAST(CVueSQL, m_pObject)) {
        const BOOL consultation = IsChecked(this, kConsultation);
        if (consultation != view->IsConsultation())
            view->SetConsultation(consultation);
        const BOOL checkOption = IsChecked(this, kCheckOption);
        if (checkOption != view->HasCheckOption())
            view->SetCheckOption(checkOption);
        const BOOL userSql = IsChecked(this, kUserSql);
        // The text is emptied only at the moment user SQL is switched off. A view that already had
        // none keeps its text through later commits.
        if (userSql != view->IsUserSql()) {
            view->SetUserSql(userSql);
            // Without user SQL the view's own text goes: the SQL is generated again.
            if (!userSql)
                view->SetSqlText(CString(), FALSE, nullptr);
        }
        const BOOL query = IsChecked(this, kQuery);
        if (query != view->IsQuery())
            view->SetQuery(query);
    }
    EndCommitBlock(m_pObject);
    return 1;
}

CMessageObject* CPaneVueSQL::FindNamesake(const CString& name)
{
    return FindTableOrView(m_pObject, name, CVueSQL::kTypeCode, CTable::kTypeCode);
}

void CPaneVueSQL::RenameObject(const CString& newName)
{
    if (auto* view = DYNAMIC_DOWNCAST(CVueSQL, m_pObject); view && newName != view->GetName())
        view->RenameItems(view->GetName(), newName);
    NamedObjectPane::RenameObject(newName);
}

// --- Inheritance ------------------------------------------------------------------------------

void CPaneHeritage::Refresh()
{
    auto* inheritance = DYNAMIC_DOWNCAST(CHeritage, m_pObject);
    if (!inheritance)
        return;
    NamedObjectPane::Refresh();
    const int kind = inheritance->GetKind();
    // Kind 0 checks kNoConstraint, kind 1 the next id, and so on up to kPartition. A kind outside
    // that range leaves all the radios clear, and the commit then keeps it as it is.
    for (UINT id = kNoConstraint; id <= kPartition; ++id)
        Check(this, id, static_cast<int>(id - kNoConstraint) == kind);
}

int CPaneHeritage::Commit(int interactive)
{
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    if (auto* inheritance = DYNAMIC_DOWNCAST(CHeritage, m_pObject)) {
        const int kind = CheckedOffset(this, kNoConstraint, kPartition);
        if (kind >= 0 && kind != inheritance->GetKind()) {
            inheritance->SetKind(static_cast<short>(kind));
            // Inside the test, so a commit that leaves the kind alone causes no redrawing.
            RepaintObjectFigures();
        }
    }
    EndCommitBlock(m_pObject);
    return 1;
}

// --- Constraints ------------------------------------------------------------------------------

void CPaneContrainte::Refresh()
{
    auto* constraint = DYNAMIC_DOWNCAST(CContrainte, m_pObject);
    if (!constraint)
        return;
    NamedObjectPane::Refresh();
    // A uniqueness constraint has no type; a specialisation constraint only the first three.
    const BOOL typed = constraint->GetTypeCode() != CContrainteUnicite::kTypeCode;
    // The last radio offered: a highest kind of 2 gives kExclusivity + 2, so three radios show.
    // The floor of 0 keeps the first radio on show for a negative value; -1 would otherwise wrap
    // round to kExclusivity - 1 and show none.
    const UINT last = kExclusivity + static_cast<UINT>(std::max<short>(constraint->GetHighestKind(), 0));
    ShowControl(this, kTypeGroup, typed);
    // Runs to kInclusion and not just to the last radio offered, because the same pane may have
    // shown a constraint with more types before, and its extra radios must be hidden and cleared.
    for (UINT id = kExclusivity; id <= kInclusion; ++id) {
        ShowControl(this, id, typed && id <= last);
        Check(this, id, static_cast<int>(id - kExclusivity) == constraint->GetKind());
    }
}

int CPaneContrainte::Commit(int interactive)
{
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    auto* constraint = DYNAMIC_DOWNCAST(CContrainte, m_pObject);
    if (constraint && constraint->GetTypeCode() != CContrainteUnicite::kTypeCode) {
        // The same bound as in Refresh, so a hidden radio cannot be taken for the user's choice.
        const UINT last = kExclusivity + static_cast<UINT>(std::max<short>(constraint->GetHighestKind(), 0));
        const int kind = CheckedOffset(this, kExclusivity, last);
        // The target marks are touched only when the type changes: committing an inclusion again
        // keeps the target leg it already designates.
        if (kind >= 0 && kind != constraint->GetKind()) {
            constraint->SetKind(static_cast<short>(kind));
            // An inclusion designates its target leg; the other types have none.
            CMessageView* view = ViewOf(m_pFigure);
            if (kind == kInclusionType)
                constraint->SelectDefaultTarget(view);
            else
                constraint->ClearTargetMarks(view);
            // Comes after both the kind and the target marks are set, so that the figures are
            // drawn from the final state.
            RepaintObjectFigures();
        }
    }
    EndCommitBlock(m_pObject);
    return 1;
}

// --- Management rule --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneRegle, NamedObjectPane)
    ON_BN_CLICKED(CPaneRegle::kProcessingButton, OnProcessing)
END_MESSAGE_MAP()

CComboBox* CPaneRegle::Combo(UINT id) const { return dynamic_cast<CComboBox*>(GetDlgItem(static_cast<int>(id))); }

BOOL CPaneRegle::OnInitDialog()
{
    NamedObjectPane::OnInitDialog();
    ShowControl(this, kShownBox, FALSE);
    ShowProcessingButton(this, kProcessingButton, m_pObject);
    // Items are added in type order, so the item index is the rule type itself; Refresh and Commit
    // use it without conversion. A sorted combo box would break that. The list is filled once,
    // here, and not at refresh.
    if (CComboBox* types = Combo(kTypeCombo))
        for (short type = 0; type < CRegle::kRuleTypeCount; ++type)
            types->AddString(AfxLoadString(CRegle::kIdsFirstRuleType + static_cast<UINT>(type)));
    return FALSE;
}

void CPaneRegle::Refresh()
{
    auto* rule = DYNAMIC_DOWNCAST(CRegle, m_pObject);
    if (!rule)
        return;
    ShowProcessingButton(this, kProcessingButton, m_pObject);
    NamedObjectPane::Refresh();
    CMessageDoc* document = rule->GetDocument();
    const BOOL logical = document && modeldoc::GetModelKind(document) == kLogicalModel;
    SetDlgItemText(static_cast<int>(kAliasLabel), GetDLLText(logical ? kRuleAliasLogicalText : kRuleAliasOtherText));
    if (CComboBox* types = Combo(kTypeCombo))
        types->SetCurSel(rule->GetRuleType());
    if (CComboBox* families = Combo(kFamilyCombo)) {
        // The families are not stored as a list of their own: the choices are rebuilt from the
        // management rules of the document, so a family that no rule uses any more disappears.
        families->ResetContent();
        CObList rules;
        if (document)
            modeldoc::CollectObjectsOfType(document, CRegleGestion::kTypeCode, &rules);
        for (POSITION pos = rules.GetHeadPosition(); pos;) {
            const auto* other = DYNAMIC_DOWNCAST(CRegle, rules.GetNext(pos));
            const CString family = other ? other->GetFamily() : CString();
            // The search ignores case, so families "Stock" and "STOCK" give one entry, in the
            // spelling met first. Rules without a family add nothing.
            if (!family.IsEmpty() && families->FindStringExact(-1, family) < 0)
                families->AddString(family);
        }
        const CString family = rule->GetFamily();
        const int at = family.IsEmpty() ? -1 : families->FindStringExact(-1, family);
        // Selecting -1 clears the edit part too, so a family that is not in the list has to be
        // written into it afterwards.
        families->SetCurSel(at);
        if (at < 0)
            families->SetWindowText(family);
    }
}

int CPaneRegle::Commit(int interactive)
{
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    if (auto* rule = DYNAMIC_DOWNCAST(CRegle, m_pObject)) {
        if (CComboBox* families = Combo(kFamilyCombo)) {
            const CString family = families->GetWindowText();
            if (family != rule->GetFamily()) {
                rule->SetFamily(family);
                if (!family.IsEmpty()) {
                    // A newly typed family joins the list at once, so it can be picked for another
                    // rule before the next refill. The search first avoids a second entry. An
                    // empty family is stored but not listed.
                    int at = families->FindStringExact(-1, family);
                    if (at < 0)
                        at = families->AddString(family);
                    families->SetCurSel(at);
                }
            }
        }
        if (CComboBox* types = Combo(kTypeCombo)) {
            const int type = types->GetCurSel();
            // With nothing selected the index is -1, and the rule keeps its type.
            if (type >= 0 && type != rule->GetRuleType())
                rule->SetRuleType(static_cast<short>(type));
        }
    }
    EndCommitBlock(m_pObject);
    return 1;
}

void CPaneRegle::OnProcessing()
{
    if (auto* figure = DYNAMIC_DOWNCAST(CViewerRegleGestion, m_pFigure))
        figure->ChooseDetailSubModel(ViewOf(m_pFigure), TRUE);
}

// --- Index ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneIndex, NamedObjectPane)
    ON_BN_CLICKED(CPaneIndex::kIndexTypeButton, OnIndexType)
END_MESSAGE_MAP()

void CPaneIndex::SetLimits()
{
    NamedObjectPane::SetLimits();
    LimitEdit(this, kOptionEdit, kIndexOptionLength);
}

void CPaneIndex::Refresh()
{
    auto* index = DYNAMIC_DOWNCAST(CIndex, m_pObject);
    if (!index)
        return;
    NamedObjectPane::Refresh();
    // The pane's own choice of key, which may differ from the index's until commit. Null means
    // that the index follows no key.
    m_pWorkingKey = index->GetKey();
    Check(this, kUniqueBox, index->IsUnique());
    SetDlgItemText(static_cast<int>(kOptionEdit), index->GetOption());
    ShowKind();
}

void CPaneIndex::ShowKind()
{
    auto* index = DYNAMIC_DOWNCAST(CIndex, m_pObject);
    if (!index)
        return;
    // The kind follows the working key, which the index-type choice may have changed.
    int text = kSimpleIndexText;
    BOOL uniqueFixed = FALSE;
    // The order of the tests matters: after the primary key, any other working key counts as a
    // foreign key, and the alternate key flag is looked at only when there is no key at all.
    if (DYNAMIC_DOWNCAST(CClePrimaire, m_pWorkingKey)) {
        text = kPrimaryKeyIndexText;
        uniqueFixed = TRUE;
    } else if (m_pWorkingKey) {
        text = kForeignKeyIndexText;
    } else if (index->IsAlternateKey()) {
        text = kAlternateKeyIndexText;
        uniqueFixed = TRUE;
    }
    SetDlgItemText(static_cast<int>(kKindLabel), GetDLLText(text));
    // Disabling the box does not clear it: its tick stays and the commit still reads it.
    EnableControl(this, kUniqueBox, !uniqueFixed);
}

void CPaneIndex::OnIndexType()
{
    auto* index = DYNAMIC_DOWNCAST(CIndex, m_pObject);
    if (!index)
        return;
    // An id of 0 stands for no key, in both directions: a null working key is passed as 0, and a
    // source of 0 from the dialog becomes a null key below.
    CDialogTypeIndex dialog(index->GetTable(), m_pWorkingKey ? m_pWorkingKey->GetId() : 0, this);
    // Being an alternate key is a flag apart from the stored kind, so it is tested first and takes
    // precedence in what the dialog preselects.
    dialog.m_wKind = index->IsAlternateKey() ? CDialogTypeIndex::kAlternateKey : index->GetKind();
    if (RunModal(dialog) == IDCANCEL)
        return;
    CMessageDoc* document = index->GetDocument();
    CMessageObject* key = dialog.m_lSource && document ? modeldoc::FindById(document, dialog.m_lSource) : nullptr;
    ApplyIndexType(key, dialog.m_wKind);
}

void CPaneIndex::ApplyIndexType(CMessageObject* key, WORD kind)
{
    auto* index = DYNAMIC_DOWNCAST(CIndex, m_pObject);
    if (!index)
        return;
    // Only the pane's choice changes here. The index keeps its former key until Commit finds that
    // the two differ.
    m_pWorkingKey = key;
    CMessageDoc* document = index->GetDocument();
    // The flags change at once: kept in one undoable step of their own.
    if (document)
        modeldoc::BeginUndo(document, kCommitUndoLabel);
    if (kind == 4) {
        index->SetUnique(TRUE);
        index->SetAlternateKey(TRUE);
        // The box must follow the flag set above: Commit writes the box back, and a clear one
        // would make the index non-unique again.
        Check(this, kUniqueBox, TRUE);
    } else {
        // Uniqueness is left as it was; the box, open again unless the key is a primary key,
        // decides it at commit.
        index->SetAlternateKey(FALSE);
    }
    if (document)
        modeldoc::EndUndo(document, kCommitUndoLabel);
    // Comes after the flags are written, because ShowKind reads the alternate key flag from the
    // index.
    ShowKind();
}

int CPaneIndex::Commit(int interactive)
{
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    if (auto* index = DYNAMIC_DOWNCAST(CIndex, m_pObject)) {
        const BOOL unique = IsChecked(this, kUniqueBox);
        if (unique != index->IsUnique())
            index->SetUnique(unique);
        const CString option = GetDlgItemText(static_cast<int>(kOptionEdit));
        if (option != index->GetOption())
            index->SetOption(option);
        // Keys are compared by identity. Going from a key to none is a difference too and takes
        // the same path with a null pointer.
        if (m_pWorkingKey != index->GetKey()) {
            index->SetKey(m_pWorkingKey);
            // The rebuild and the registration take no key argument, so they rely on SetKey having
            // come first.
            index->RebuildFromKey();
            index->RegisterWithKey();
            RepaintObjectFigures();
        }
    }
    EndCommitBlock(m_pObject);
    return 1;
}

// --- Referential link -------------------------------------------------------------------------

void CPanePatteCle::GetTitlePrefix(CString& prefix)
{
    // Without an object the name part is empty, but the separator and the final comma remain.
    prefix = AfxLoadString(kIdsReference) + AfxLoadString(kIdsSeparator) + (m_pObject ? m_pObject->GetName() : CString()) +
             ",";
}

void CPanePatteCle::Refresh()
{
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, m_pObject);
    if (!link)
        return;
    NamedObjectPane::Refresh();
    Check(this, kMandatoryBox, link->IsMandatory());
    // A foreign key that is part of a primary key is always mandatory.
    const CTable* child = link->GetChildTable();
    // A link without a child table also leaves the box disabled.
    EnableControl(this, kMandatoryBox, child && child->IsNonKeyLink(link));
}

int CPanePatteCle::Commit(int interactive)
{
    if (!NamedObjectPane::Commit(interactive))
        return 0;
    if (auto* link = DYNAMIC_DOWNCAST(CPatteCle, m_pObject)) {
        const BOOL mandatory = IsChecked(this, kMandatoryBox);
        // Three settings move together: ticking the box makes the link mandatory, disallows null
        // and makes the foreign key mandatory; clearing it does the reverse. Only the link's own
        // flag is compared, so without a change none of the three is written.
        if (mandatory != link->IsMandatory()) {
            link->SetMandatory(mandatory);
            link->SetNullAllowed(!mandatory);
            link->SetForeignKeyMandatory(mandatory);
        }
    }
    EndCommitBlock(m_pObject);
    return 1;
}
