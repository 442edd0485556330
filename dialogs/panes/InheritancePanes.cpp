/*
 * Runs two tabs that edit the same inheritance: one picks the object that serves as its criterion,
 * the other the option and SQL view flag used for the logical model. In both, Refresh loads the
 * controls from the model, the radio handlers change nothing but controls and pane fields, and
 * Commit writes what differs and then closes the undo block. The criterion tab keeps a choice and
 * two line indexes; filling a list sets its index, and UpdateEnabling turns choice and indexes
 * into selections, so it has to run after the fills. Its two edit buttons open dialogs in undo
 * blocks of their own and refill the list concerned on OK.
 */
#include "dialogs/panes/InheritancePanes.h"

#include "diagram/DiagramState.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "dialogs/conceptual/DialogProprietes.h"
#include "dialogs/rules/RulesDialog.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/Heritage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/core/Exception.h"
#include "platform/ui/Edit.h"
#include "objects/conceptual/RegleGestion.h"

#include <memory>

IMPLEMENT_DYNAMIC(CPaneCritereSpecialisation, PropertyPane)
IMPLEMENT_DYNAMIC(CPaneTransfoHeritage, PropertyPane)

namespace {

enum : int { kTextNoGeneric = 10810 };
constexpr int kCriterionTextLimit = 32;

// Does nothing when the dialog has no such control, so callers need no test of their own.
void EnableControl(CWnd& pane, UINT id, BOOL enable)
{
    if (CWnd* control = pane.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(enable);
}

} // namespace

// --- Specialisation criterion -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneCritereSpecialisation, PropertyPane)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NONE, IDC_ON_RULE, OnChoice)
    ON_BN_CLICKED(IDC_EDIT_PROPERTIES, OnEditProperties)
    ON_BN_CLICKED(IDC_EDIT_RULES, OnEditRules)
END_MESSAGE_MAP()

CPaneCritereSpecialisation::CPaneCritereSpecialisation() : PropertyPane(IDD) {}

// Gives null both when no object is set and when the object is of another type, hence the test in
// each caller.
CHeritage* CPaneCritereSpecialisation::GetInheritance() const { return dynamic_cast<CHeritage*>(m_pObject); }

BOOL CPaneCritereSpecialisation::OnInitDialog()
{
    const BOOL result = PropertyPane::OnInitDialog();
    // Commit takes the criterion from the two combo boxes, so the text field stays hidden.
    if (CWnd* text = GetDlgItem(IDC_CRITERION_TEXT))
        text->ShowWindow(SW_HIDE);
    return result;
}

void CPaneCritereSpecialisation::SetLimits()
{
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_CRITERION_TEXT)))
        edit->LimitText(kCriterionTextLimit);
}

void CPaneCritereSpecialisation::Refresh()
{
    CHeritage* inheritance = GetInheritance();
    if (!inheritance)
        return;
    PropertyPane::Refresh();
    // The pane may come from another inheritance: nothing of its choice stays.
    m_nChoice = IDC_NONE;
    // -1 stands for "criterion not in this list" and is also the value that makes SetCurSel clear
    // a selection.
    m_nPropertyIndex = -1;
    m_nRuleIndex = -1;
    // Both fills record the criterion's line, which UpdateEnabling selects below, so they have to
    // come first.
    FillProperties();
    FillRules();
    // Without a criterion the choice stays IDC_NONE; a criterion that is not a management rule is
    // taken to be a property.
    if (CMessageObject* criterion = inheritance->GetCriterion())
        m_nChoice = criterion->GetTypeCode() == CRegleGestion::kTypeCode ? IDC_ON_RULE : IDC_ON_PROPERTY;
    // CheckRadioButton clears the ids between its two bounds, so the three radios must keep
    // consecutive ids, here 310 to 312.
    CheckRadioButton(IDC_NONE, IDC_ON_RULE, static_cast<int>(m_nChoice));
    UpdateEnabling();
}

void CPaneCritereSpecialisation::FillProperties()
{
    CHeritage* inheritance = GetInheritance();
    auto* generic = inheritance ? dynamic_cast<CConceptualData*>(inheritance->GetGenericObject()) : nullptr;
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PROPERTIES));
    if (!generic || !list)
        return;
    list->ResetContent();
    m_nPropertyIndex = -1; // the criterion may be gone
    const CMessageObject* criterion = inheritance->GetCriterion();
    for (int i = 0; i < generic->GetPropertyCount(); ++i) {
        auto* property = dynamic_cast<CDataItem*>(generic->GetPropertyAt(i));
        if (!property)
            continue;
        const int line = list->AddString(property->ShortName());
        // The list holds bare pointers that Commit casts back, so it has to be refilled once the
        // properties have been edited.
        list->SetItemDataPtr(line, property);
        // The line noted here stays right only as long as later insertions go below it, that is,
        // while this combo box does not sort.
        if (property == criterion)
            m_nPropertyIndex = line;
    }
}

void CPaneCritereSpecialisation::FillRules()
{
    CHeritage* inheritance = GetInheritance();
    CMessageDoc* document = inheritance ? inheritance->GetDocument() : nullptr;
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_RULE_LIST));
    if (!document || !list)
        return;
    list->ResetContent();
    m_nRuleIndex = -1; // the criterion may be gone
    CObList rules;
    modeldoc::CollectObjectsOfType(document, CRegleGestion::kTypeCode, &rules);
    for (POSITION pos = rules.GetHeadPosition(); pos;) {
        auto* rule = static_cast<CMessageObject*>(rules.GetNext(pos));
        // The pointer is attached at once because the line AddString returns can shift with the
        // next insertion; the pointer then moves along with its text.
        list->SetItemDataPtr(list->AddString(rule->GetName()), rule);
    }
    // The list sorts as it fills: the criterion's line is known only now.
    const CMessageObject* criterion = inheritance->GetCriterion();
    // With no criterion the loop does not run, and a property matches no line; both leave
    // m_nRuleIndex at -1.
    for (int line = 0; criterion && line < list->GetCount(); ++line)
        if (list->GetItemDataPtr(line) == criterion)
            m_nRuleIndex = line;
}

// Returns before touching any control when the inheritance has no generic object.
void CPaneCritereSpecialisation::UpdateEnabling()
{
    CHeritage* inheritance = GetInheritance();
    if (!inheritance || !inheritance->GetGenericObject())
        return;
    auto* properties = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PROPERTIES));
    auto* rules = dynamic_cast<CComboBox*>(GetDlgItem(IDC_RULE_LIST));
    if (!properties || !rules)
        return;
    EnableControl(*this, IDC_ON_PROPERTY, TRUE);
    // The list that is not chosen is emptied of its selection as well as greyed. Returning to it
    // selects the stored criterion's line again, not a line picked in between, because the indexes
    // change only when the lists are filled.
    properties->SetCurSel(m_nChoice == IDC_ON_PROPERTY ? m_nPropertyIndex : -1);
    properties->EnableWindow(m_nChoice == IDC_ON_PROPERTY);
    rules->SetCurSel(m_nChoice == IDC_ON_RULE ? m_nRuleIndex : -1);
    rules->EnableWindow(m_nChoice == IDC_ON_RULE);
}

void CPaneCritereSpecialisation::OnChoice(UINT id)
{
    // The button id itself is the stored choice; the model is left alone until Commit.
    m_nChoice = id;
    UpdateEnabling();
}

int CPaneCritereSpecialisation::Commit(int interactive)
{
    // A refusal by the base is passed on before anything is written, and EndUndo is not called
    // here.
    if (!PropertyPane::Commit(interactive))
        return 0;
    CHeritage* inheritance = GetInheritance();
    CMessageObject* chosen = nullptr;
    BOOL choose = FALSE;
    // For "none", chosen stays null and there is something to do only if a criterion exists to be
    // removed.
    if (m_nChoice == IDC_NONE) {
        choose = inheritance && inheritance->GetCriterion();
    } else {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(m_nChoice == IDC_ON_PROPERTY ? IDC_PROPERTIES : IDC_RULE_LIST));
        const int line = list ? list->GetCurSel() : -1;
        // A radio chosen without a line selected changes nothing. If the criterion is a property
        // and the user clicks the rule radio without picking a rule, line is -1 and the property
        // remains the criterion.
        if (line >= 0) {
            chosen = static_cast<CMessageObject*>(list->GetItemDataPtr(line));
            // Choosing the current criterion again is not a change, so neither ChooseCriterion nor
            // the redraw is run for it.
            choose = inheritance && chosen && chosen != inheritance->GetCriterion();
        }
    }
    if (choose) {
        // Sets the criterion, the linked codes and the generic leg's label.
        inheritance->ChooseCriterion(chosen);
        if (m_pFigure)
            m_pFigure->Invalidate();
    }
    // Closes the block on this path even if nothing was written.
    if (CMessageDoc* document = m_pObject->GetDocument())
        modeldoc::EndUndo(document, kCommitUndoLabel);
    return 1;
}

void CPaneCritereSpecialisation::OnEditProperties()
{
    CHeritage* inheritance = GetInheritance();
    if (!inheritance)
        return;
    // A missing generic object gets a message, whereas one that is not a CConceptualData ends the
    // handler silently below.
    if (!inheritance->GetGenericObject()) {
        ShowDllMessage(kTextNoGeneric);
        return;
    }
    auto* generic = DYNAMIC_DOWNCAST(CConceptualData, inheritance->GetGenericObject());
    if (!generic)
        return;
    // The generic object's figure in the sub-model that shows the inheritance.
    CFigure* genericFigure = nullptr;
    const CVuePartielle* subModel = m_pFigure ? m_pFigure->GetSubModel() : nullptr;
    // GetNextViewer moves position on; the search ends at the first figure in the same sub-model
    // or when position turns negative, which leaves genericFigure null.
    for (int position = generic->GetFirstViewerPosition(); position >= 0 && !genericFigure;)
        if (CFigure* figure = generic->GetNextViewer(position); figure && figure->GetSubModel() == subModel)
            genericFigure = figure;
    CMessageDoc* document = generic->GetDocument();
    // Held by pointer so that construction can sit in the try block while the dialog lives on
    // after it. A resource failure returns before BeginUndo, so no block is left open.
    std::unique_ptr<CDialogProprietes> dialog;
    try {
        dialog = std::make_unique<CDialogProprietes>(m_pFigure ? DiagramViewOf(m_pFigure->GetSubModelView()) : nullptr, this,
                                                     document);
    } catch (const CResourceException&) {
        return;
    }
    dialog->SetOwner(generic, genericFigure);
    if (document)
        modeldoc::BeginUndo(document, CDialogProprietes::kPropertiesUndo);
    const INT_PTR answer = RunModal(*dialog);
    // Closed whatever the answer, so that each BeginUndo has its EndUndo on cancel too.
    if (document)
        modeldoc::EndUndo(document, CDialogProprietes::kPropertiesUndo);
    if (answer == IDOK) {
        // The generic object's figures were redrawn by the dialog; the
        // inheritance's shows the criterion, which may have been renamed.
        if (m_pFigure)
            m_pFigure->Invalidate();
        // Refilling drops the selection, so UpdateEnabling must follow to restore it. m_nChoice is
        // untouched, and a radio clicked but not yet committed keeps its state.
        FillProperties();
        UpdateEnabling();
    }
}

void CPaneCritereSpecialisation::OnEditRules()
{
    CHeritage* inheritance = GetInheritance();
    if (!inheritance)
        return;
    CMessageDoc* document = inheritance->GetDocument();
    if (document)
        modeldoc::BeginUndo(document, CDialogRegles::kUndoBlock);
    CDialogRegles rules(m_pFigure ? DiagramViewOf(m_pFigure->GetSubModelView()) : nullptr, document, this);
    const INT_PTR answer = RunModal(rules);
    if (document)
        modeldoc::EndUndo(document, CDialogRegles::kUndoBlock);
    if (answer == IDOK) {
        // Renews the names and pointers after the rules were edited; if the criterion is no longer
        // listed, the index is -1 and no line is selected.
        FillRules();
        UpdateEnabling();
    }
}

// --- Transformation option --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneTransfoHeritage, PropertyPane)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTION, IDC_LAST_OPTION, OnOption)
END_MESSAGE_MAP()

CPaneTransfoHeritage::CPaneTransfoHeritage() : PropertyPane(IDD) {}

CHeritage* CPaneTransfoHeritage::GetInheritance() const { return dynamic_cast<CHeritage*>(m_pObject); }

// Gives 8353 for an inheritance on a relationship and 8352 otherwise, also when there is no
// inheritance.
UINT CPaneTransfoHeritage::FirstOption() const
{
    const CHeritage* inheritance = GetInheritance();
    return inheritance && inheritance->GetTypeCode() == CHeritageSurRelation::kTypeCode ? IDC_OPTION + 1 : IDC_OPTION;
}

// Disabling also clears the tick, so a greyed box cannot show a stale flag. Enabling does not
// bring the tick back; Refresh sets it from the model itself.
void CPaneTransfoHeritage::EnableSqlView(BOOL enable)
{
    EnableControl(*this, IDC_SQL_VIEW, enable);
    if (!enable)
        CheckDlgButton(IDC_SQL_VIEW, BST_UNCHECKED);
}

void CPaneTransfoHeritage::Refresh()
{
    CHeritage* inheritance = GetInheritance();
    if (!inheritance)
        return;
    PropertyPane::Refresh();
    EnableControl(*this, IDC_OPTION, FirstOption() == IDC_OPTION);
    // Moving the super-type into the sub-types needs every occurrence in a sub-type.
    const short kind = inheritance->GetKind();
    EnableControl(*this, IDC_OPTION + 2, kind == 2 || kind == 3);
    const long option = inheritance->GetGenerationMode();
    // Each button is set explicitly, so nothing remains from an earlier object. Stored option 3
    // checks 8355; stored option 0 on a relationship checks none, because 8352 lies below
    // FirstOption.
    for (UINT id = IDC_OPTION; id <= IDC_LAST_OPTION; ++id)
        CheckDlgButton(static_cast<int>(id), id == IDC_OPTION + static_cast<UINT>(option) && id >= FirstOption()
                                                 ? BST_CHECKED
                                                 : BST_UNCHECKED);
    // Keeps the same rule as OnOption: the box is open for options 0 and 3 and closed for 1 and 2.
    if (option == 1 || option == 2) {
        EnableSqlView(FALSE);
    } else {
        EnableSqlView(TRUE);
        CheckDlgButton(IDC_SQL_VIEW, inheritance->GetSqlViewFlag() ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CPaneTransfoHeritage::OnOption(UINT id)
{
    // Only a kept super-type or kept sub-types can be read through an SQL view.
    EnableSqlView(id == IDC_OPTION || id == IDC_LAST_OPTION);
}

int CPaneTransfoHeritage::Commit(int interactive)
{
    if (!PropertyPane::Commit(interactive))
        return 0;
    CHeritage* inheritance = GetInheritance();
    if (inheritance) {
        UINT selected = 0;
        for (UINT id = FirstOption(); id <= IDC_LAST_OPTION; ++id)
            if (IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED)
                selected = id;
        // Button 8354 gives option 2. With no button checked the stored option is kept, so
        // committing an untouched pane does not change it.
        long option = selected ? static_cast<long>(selected - IDC_OPTION) : inheritance->GetGenerationMode();
        // A stored option that the kind does not offer (0 on relationships)
        // becomes the default, complete duplication.
        if (!selected && static_cast<UINT>(IDC_OPTION + option) < FirstOption())
            option = 1;
        if (option != inheritance->GetGenerationMode())
            inheritance->SetGenerationMode(option);
        // Options 1 and 2 give FALSE whatever the box holds, so moving to one of them also clears
        // a stored flag.
        const BOOL sqlView = (option == 0 || option == 3) && IsDlgButtonChecked(IDC_SQL_VIEW) == BST_CHECKED;
        if (sqlView != inheritance->GetSqlViewFlag())
            inheritance->SetSqlViewFlag(sqlView);
    }
    if (CMessageDoc* document = m_pObject->GetDocument())
        modeldoc::EndUndo(document, kCommitUndoLabel);
    return 1;
}
