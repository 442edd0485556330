/*
 * Shows and commits the legs that join objects in the diagrams, with one pane for each kind of
 * leg. CLinkPane supplies the shared parts: the label, the redraw of the figure and the end of the
 * undo block. Each Refresh loads the leg into the controls and greys or hides what does not apply.
 * Each Commit runs the base first, writes the values that differ, redraws if something changed and
 * finishes with EndCommit. Between the two the controls hold the state, so a commit often reads
 * whether a control is enabled or visible to learn whether its value counts. The cardinality pane
 * also commits at once when a fixed cardinality or the relative identifier box is clicked.
 */
#include "dialogs/panes/LinkPanes.h"

#include "diagram/ViewerFigures.h"
#include "diagram/view/MessageView.h"
#include "dialogs/panes/PropertiesWindow.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CLinkPane, PropertyPane)
IMPLEMENT_DYNAMIC(CPanePatte, CLinkPane)
IMPLEMENT_DYNAMIC(CPanePatteContrainte, CLinkPane)
IMPLEMENT_DYNAMIC(CPanePatteHeritage, CLinkPane)
IMPLEMENT_DYNAMIC(CPanePatteRegle, CLinkPane)
IMPLEMENT_DYNAMIC(CPanePatteFlux, CLinkPane)
IMPLEMENT_DYNAMIC(CPanePatteSousSchema, CLinkPane)

namespace {

// EM_LIMITTEXT bounds what the user types, not what SetDlgItemText puts in. A control missing from
// the dialog is ignored.
void LimitEdit(CWnd* pane, UINT id, int limit)
{
    if (CWnd* edit = pane->GetDlgItem(id))
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
}

void EnableItem(CWnd* pane, UINT id, BOOL enable)
{
    if (CWnd* item = pane->GetDlgItem(id))
        item->EnableWindow(enable);
}

void ShowItem(CWnd* pane, UINT id, BOOL show)
{
    if (CWnd* item = pane->GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// A missing control counts as disabled, so a commit guarded by this test writes nothing for it.
BOOL IsItemEnabled(const CWnd* pane, UINT id)
{
    const CWnd* item = pane->GetDlgItem(id);
    return item && item->IsWindowEnabled();
}

// A leg may lack an end; its name is then shown as an empty text.
CString NameOf(const CMessageObject* object) { return object ? object->GetName() : CString(); }

// A cardinality bound as typed: a number (digits only, no leading zero),
// "n" (no bound) or "?" (unknown).
bool IsNumber(const CString& text) { return !text.IsEmpty() && text[0] >= '0' && text[0] <= '9'; }

// Zeros are dropped only while nothing has been kept yet: "a007b0" gives "70", and "000" gives an
// empty string, which each caller replaces with its own default.
CString DigitsOf(const CString& text)
{
    CString digits;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] >= '0' && text[i] <= '9' && !(digits.IsEmpty() && text[i] == '0'))
            digits += text[i];
    return digits;
}

// Always yields "0", "?" or a number without leading zeros: "03" becomes "3", while "n" has no
// digits and becomes "0".
CString NormaliseMinimum(const CString& typed)
{
    if (typed.IsEmpty())
        return "0";
    if (typed[0] == '?')
        return "?";
    const CString digits = DigitsOf(typed);
    return digits.IsEmpty() ? CString("0") : digits;
}

// An empty field means no bound here, whereas it means 0 for the minimum.
CString NormaliseMaximum(const CString& typed)
{
    if (typed.IsEmpty() || typed[0] == '0' || typed[0] == 'N' || typed[0] == 'n')
        return "n";
    if (typed[0] == '?')
        return "?";
    // A maximum of nothing but zeros bounds nothing either.
    const CString digits = DigitsOf(typed);
    // Text that gets this far without a significant digit, such as "x0", also ends up unbounded.
    return digits.IsEmpty() ? CString("n") : digits;
}

// Numbers without leading zeros compare by length first, so twelve digits
// never overflow.
bool IsGreater(const CString& a, const CString& b)
{
    // "9" against "12" is settled by length, 1 against 2, where a plain text comparison would put
    // "9" last. Both arguments must already be free of leading zeros.
    if (a.GetLength() != b.GetLength())
        return a.GetLength() > b.GetLength();
    return a.Compare(b) > 0;
}

} // namespace

// --- CLinkPane --------------------------------------------------------------------------------

void CLinkPane::SetLimits() { LimitEdit(this, kLabelEdit, kLabelLimit); }

// Null when the pane has no object or the object is not a link.
CMessageLink* CLinkPane::GetLink() const { return DYNAMIC_DOWNCAST(CMessageLink, m_pObject); }

// Tells the caller whether the label was really written, so that a commit without changes does not
// redraw. An absent link counts as unchanged.
BOOL CLinkPane::CommitLabel()
{
    CMessageLink* link = GetLink();
    const CString label = GetDlgItemText(kLabelEdit);
    if (!link || label == link->GetLabel())
        return FALSE;
    link->SetLabel(label);
    return TRUE;
}

void CLinkPane::InvalidateFigure()
{
    if (m_pFigure)
        m_pFigure->Invalidate();
}

// Closes the commit's undo block, so a Commit has to reach it on every path after the base has
// accepted, even when nothing was written or the object is of an unexpected type.
void CLinkPane::EndCommit()
{
    if (CMessageDoc* document = m_pObject ? m_pObject->GetDocument() : nullptr)
        modeldoc::EndUndo(document, kCommitUndoLabel);
}

// --- CPanePatte -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPanePatte, CLinkPane)
    ON_BN_CLICKED(kRelativeBox, OnRelativeIdentifier)
    ON_BN_CLICKED(kLockedBox, OnLocked)
    ON_BN_CLICKED(CPatte::kOneOne, OnFixedChoiceClicked)
    ON_BN_CLICKED(CPatte::kOneMany, OnFixedChoiceClicked)
    ON_BN_CLICKED(CPatte::kZeroOne, OnFixedChoiceClicked)
    ON_BN_CLICKED(CPatte::kZeroMany, OnFixedChoiceClicked)
    ON_BN_CLICKED(CPatte::kFree, OnFree)
    ON_EN_SETFOCUS(kMinEdit, OnCardinalityFocus)
    ON_EN_SETFOCUS(kMaxEdit, OnCardinalityFocus)
END_MESSAGE_MAP()

namespace {
// CheckRadioButton clears the ids between kOneOne and kZeroMany, so each choice listed here must
// lie in that range for the buttons to exclude one another.
constexpr UINT kChoices[] = {CPatte::kOneOne, CPatte::kOneMany, CPatte::kFree, CPatte::kZeroOne, CPatte::kZeroMany};
}

void CPanePatte::SetLimits()
{
    CLinkPane::SetLimits();
    LimitEdit(this, kMinEdit, kCardinalityLimit);
    LimitEdit(this, kMaxEdit, kCardinalityLimit);
}

void CPanePatte::Refresh()
{
    CLinkPane::Refresh();
    auto* leg = DYNAMIC_DOWNCAST(CPatte, m_pObject);
    if (!leg)
        return;
    SetDlgItemText(kEntityText, NameOf(leg->GetSecondEnd()));
    SetDlgItemText(kRelationshipText, NameOf(leg->GetFirstEnd()));
    CheckDlgButton(kRelativeBox, leg->IsRelativeIdentifier() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kLockedBox, leg->IsLocked() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kDefinitiveBox, leg->IsDefinitive() ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(this, kRelativeBox, TRUE);
    // Locked implies definitive, so the second box is the user's to change only while the first is
    // clear.
    EnableItem(this, kDefinitiveBox, !leg->IsLocked());
    for (UINT id : kChoices)
        EnableItem(this, id, TRUE);
    const UINT choice = leg->GetCardinalityChoice();
    CheckRadioButton(CPatte::kOneOne, CPatte::kZeroMany, choice);
    const BOOL free = choice == CPatte::kFree;
    // The bounds are shown only for a free cardinality; a fixed choice already says them, and its
    // fields stay blank.
    SetDlgItemText(kMinEdit, free ? leg->GetMinCardinality() : CString());
    SetDlgItemText(kMaxEdit, free ? leg->GetMaxCardinality() : CString());
    EnableFreeEdits(free);
    SetDlgItemText(kLabelEdit, leg->GetLabel());

    // The relationship's other legs restrict what this one may be.
    m_bOneOneTaken = FALSE;
    // The restrictions come from the relationship, so a first end that is not a CConceptualData
    // leaves this leg unrestricted.
    auto* relationship = dynamic_cast<CConceptualData*>(leg->GetFirstEnd());
    BOOL otherRelative = FALSE;
    BOOL otherOneOne = FALSE;
    if (relationship)
        for (int position = relationship->GetLegs().GetFirstPosition(); position >= 0;) {
            CMessageLink* other = relationship->GetNextLeg(position);
            // The leg itself is left out; otherwise its own 1,1 or relative identifier would count
            // against it.
            if (!other || other == leg)
                continue;
            otherRelative |= other->IsRelativeIdentifier();
            otherOneOne |= other->GetCardinalityChoice() == CPatte::kOneOne;
        }
    // From three legs on, no leg may become a relative identifier, but 1,1 stays open. With two
    // legs, another leg that is 1,1 withdraws that choice here, and one that is a relative
    // identifier greys the box.
    if (relationship && relationship->GetLegCount() >= 3) {
        EnableItem(this, kRelativeBox, FALSE);
    } else {
        if (otherRelative)
            EnableItem(this, kRelativeBox, FALSE);
        m_bOneOneTaken = otherOneOne;
        if (m_bOneOneTaken)
            EnableItem(this, CPatte::kOneOne, FALSE);
    }
    // Comes last because it sets the choices from the box just loaded and from m_bOneOneTaken. It
    // does not touch the enabling of kRelativeBox, so the restrictions set above survive it.
    ApplyRelativeIdentifierRule();
}

// Brings the other controls in line with the relative identifier box. It changes controls only,
// and the leg follows at the next Commit.
void CPanePatte::ApplyRelativeIdentifierRule()
{
    if (IsDlgButtonChecked(kRelativeBox)) {
        // A relative identifier forces 1,1, locked and definitive. The values are set as well as
        // greyed because Commit reads the ticks, not the enabled state.
        CheckRadioButton(CPatte::kOneOne, CPatte::kZeroMany, CPatte::kOneOne);
        SetDlgItemText(kMinEdit, "");
        SetDlgItemText(kMaxEdit, "");
        EnableFreeEdits(FALSE);
        for (UINT id : kChoices)
            EnableItem(this, id, FALSE);
        CheckDlgButton(kLockedBox, BST_CHECKED);
        CheckDlgButton(kDefinitiveBox, BST_CHECKED);
        EnableItem(this, kLockedBox, FALSE);
        EnableItem(this, kDefinitiveBox, FALSE);
        return;
    }
    // The two fields are opened even when a fixed choice is checked; entering one of them then
    // switches the choice to free through OnCardinalityFocus.
    EnableFreeEdits(TRUE);
    for (UINT id : {CPatte::kZeroOne, CPatte::kZeroMany, CPatte::kOneMany, CPatte::kFree})
        EnableItem(this, id, TRUE);
    // Handled apart from the other choices because another leg may already hold 1,1.
    EnableItem(this, CPatte::kOneOne, !m_bOneOneTaken);
    EnableItem(this, kLockedBox, TRUE);
    // A locked leg is definitive: the box follows the lock.
    EnableItem(this, kDefinitiveBox, !IsDlgButtonChecked(kLockedBox));
}

// The rule has to run before the commit, which reads the ticks it forces.
void CPanePatte::OnRelativeIdentifier()
{
    ApplyRelativeIdentifierRule();
    CommitCardinality();
}

// Acts only while this is the window's current pane, so that a click handled here does not commit
// a different one.
void CPanePatte::CommitCardinality()
{
    // The diagram shows a cardinality chosen at once, as the pane's Enter would.
    if (CPropertiesWindow* window = GetPropertiesWindow(); window && window->GetCurrentPane() == this)
        window->CommitPane();
}

void CPanePatte::OnLocked()
{
    const UINT locked = IsDlgButtonChecked(kLockedBox);
    EnableItem(this, kDefinitiveBox, !locked);
    // The tick follows the lock both ways: locking sets definitive, and unlocking clears it and
    // leaves it to the user.
    CheckDlgButton(kDefinitiveBox, locked);
}

// Kept apart from the click handler because NormaliseFreeCardinality calls it in the middle of a
// Commit; asking for another commit from here would start one inside the other.
void CPanePatte::OnFixedChoice()
{
    SetDlgItemText(kMinEdit, "");
    SetDlgItemText(kMaxEdit, "");
    EnableFreeEdits(FALSE);
}

void CPanePatte::OnFixedChoiceClicked()
{
    OnFixedChoice();
    CommitCardinality();
}

// Does not commit, unlike the fixed choices, since the bounds are still to be typed. The fields
// start from the bounds stored in the leg.
void CPanePatte::OnFree()
{
    auto* leg = DYNAMIC_DOWNCAST(CPatte, m_pObject);
    EnableFreeEdits(TRUE);
    SetDlgItemText(kMinEdit, leg ? leg->GetMinCardinality() : CString());
    SetDlgItemText(kMaxEdit, leg ? leg->GetMaxCardinality() : CString());
}

// Checking the button by code sends no click, so OnFree does not run and the fields keep what they
// hold.
void CPanePatte::OnCardinalityFocus()
{
    if (GetCheckedChoice() != CPatte::kFree)
        CheckRadioButton(CPatte::kOneOne, CPatte::kZeroMany, CPatte::kFree);
}

void CPanePatte::EnableFreeEdits(BOOL enable)
{
    EnableItem(this, kMinEdit, enable);
    EnableItem(this, kMaxEdit, enable);
}

// Gives 0 when no button is checked, which Commit takes as "leave the cardinality alone".
UINT CPanePatte::GetCheckedChoice() const
{
    for (UINT id : kChoices)
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

// Rewrites the typed bounds in their standard form and, when they match a fixed choice, checks
// that button instead. A free cardinality is thus kept only for pairs that no fixed button
// expresses.
void CPanePatte::NormaliseFreeCardinality()
{
    CString minimum = NormaliseMinimum(GetDlgItemText(kMinEdit));
    CString maximum = NormaliseMaximum(GetDlgItemText(kMaxEdit));
    // Stays 0 unless the pair is one of the four fixed ones. "00" and "1" become 0,1 and give
    // kZeroOne; two empty fields become 0,n and give kZeroMany. A typed 1,1 also gives kZeroMany
    // when another leg already holds 1,1.
    UINT fixed = 0;
    if (minimum == "0" && maximum == "1")
        fixed = CPatte::kZeroOne;
    else if (minimum == "0" && maximum == "n")
        fixed = CPatte::kZeroMany;
    else if (minimum == "1" && maximum == "n")
        fixed = CPatte::kOneMany;
    else if (minimum == "1" && maximum == "1")
        fixed = m_bOneOneTaken ? CPatte::kZeroMany : CPatte::kOneOne;
    if (fixed) {
        CheckRadioButton(CPatte::kOneOne, CPatte::kZeroMany, fixed);
        OnFixedChoice();
        return;
    }
    // Typed bounds 5 and 2 become 2 and 5; "n" and "?" have no order and stay in place. The swap
    // cannot create a fixed pair: a numeric maximum is at least 1, so the greater bound is at
    // least 2.
    if (IsNumber(minimum) && IsNumber(maximum) && IsGreater(minimum, maximum))
        std::swap(minimum, maximum);
    SetDlgItemText(kMinEdit, minimum);
    SetDlgItemText(kMaxEdit, maximum);
}

int CPanePatte::Commit(int interactive)
{
    if (!CLinkPane::Commit(interactive))
        return 0;
    auto* leg = DYNAMIC_DOWNCAST(CPatte, m_pObject);
    // The base has already accepted, so the undo block still has to be closed.
    if (!leg) {
        EndCommit();
        return 1;
    }
    BOOL changed = FALSE;
    // Comparing with 0 turns each state into 0 or 1, so that the tests below see real differences
    // only.
    const BOOL relative = IsDlgButtonChecked(kRelativeBox) != 0;
    const BOOL locked = IsDlgButtonChecked(kLockedBox) != 0;
    const BOOL definitive = IsDlgButtonChecked(kDefinitiveBox) != 0;
    if (relative != (leg->IsRelativeIdentifier() != 0)) {
        leg->SetRelativeIdentifier(relative);
        changed = TRUE;
    }
    if (locked != (leg->IsLocked() != 0)) {
        leg->SetLocked(locked);
        changed = TRUE;
    }
    if (definitive != (leg->IsDefinitive() != 0)) {
        leg->SetDefinitive(definitive);
        changed = TRUE;
    }
    // Must come before the choice is read, since it may replace the free button with a fixed one.
    if (GetCheckedChoice() == CPatte::kFree)
        NormaliseFreeCardinality();
    const UINT choice = GetCheckedChoice();
    // Setting the cardinality only when it differs keeps an untouched pane from redrawing the
    // diagram.
    if (choice && choice != leg->GetCardinalityChoice()) {
        leg->SetCardinality(static_cast<WORD>(choice));
        changed = TRUE;
    }
    // A single occurrence at each end: the mean cardinality is known.
    if (leg->GetCardinalityChoice() == CPatte::kOneOne &&
        (leg->GetAverageCardinality() != 1.0F || !leg->IsAverageFixed())) {
        leg->SetAverageCardinality(1.0F);
        leg->SetAverageFixed(TRUE);
        changed = TRUE;
    }
    // The choice was read after normalising, so the fields hold cleaned and ordered bounds at this
    // point.
    if (choice == CPatte::kFree) {
        const CString minimum = GetDlgItemText(kMinEdit);
        const CString maximum = GetDlgItemText(kMaxEdit);
        if (minimum != leg->GetMinCardinality()) {
            leg->SetMinCardinality(minimum);
            changed = TRUE;
        }
        if (maximum != leg->GetMaxCardinality()) {
            leg->SetMaxCardinality(maximum);
            changed = TRUE;
        }
    }
    // The |= makes CommitLabel run even when something has already changed; a short-circuit ||
    // would then skip the label.
    changed |= CommitLabel();
    if (changed) {
        // Without a figure there is no view; the arrows are still updated, and only the redraw of
        // the leg's figures is left out.
        CMessageView* view = m_pFigure ? DiagramViewOf(m_pFigure->GetSubModelView()) : nullptr;
        if (auto* relationship = dynamic_cast<CConceptualData*>(leg->GetFirstEnd()))
            relationship->UpdateLegArrows(view);
        if (view)
            view->RefreshObjectFigures(leg);
        InvalidateFigure();
    }
    EndCommit();
    return 1;
}

// --- CPanePatteContrainte ---------------------------------------------------------------------

void CPanePatteContrainte::Refresh()
{
    CLinkPane::Refresh();
    auto* leg = DYNAMIC_DOWNCAST(CPatteContrainte, m_pObject);
    if (!leg)
        return;
    SetDlgItemText(kLabelEdit, leg->GetLabel());
    // A leg that cannot be the target gets a blank, cleared and greyed control, so that nothing
    // stays from a leg shown earlier.
    if (leg->CanBeTarget()) {
        EnableItem(this, kTargetRadio, TRUE);
        CheckDlgButton(kTargetRadio, leg->GetSecondFlag() ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemText(kTargetRadio, NameOf(leg->GetSecondEnd()) + AfxLoadString(1052));
    } else {
        SetDlgItemText(kTargetRadio, "");
        CheckDlgButton(kTargetRadio, BST_UNCHECKED);
        EnableItem(this, kTargetRadio, FALSE);
    }
}

int CPanePatteContrainte::Commit(int interactive)
{
    if (!CLinkPane::Commit(interactive))
        return 0;
    if (auto* leg = DYNAMIC_DOWNCAST(CPatteContrainte, m_pObject)) {
        const int target = IsDlgButtonChecked(kTargetRadio) ? 1 : 0;
        // A greyed control is always clear, so without the enabled test a flag that is set would
        // be taken for one the user had removed.
        if (IsItemEnabled(this, kTargetRadio) && target != (leg->GetSecondFlag() ? 1 : 0)) {
            leg->SetMainLeg(m_pFigure ? DiagramViewOf(m_pFigure->GetSubModelView()) : nullptr, target);
            InvalidateFigure();
        }
        if (CommitLabel())
            InvalidateFigure();
    }
    EndCommit();
    return 1;
}

// --- CPanePatteHeritage -----------------------------------------------------------------------

void CPanePatteHeritage::Refresh()
{
    CLinkPane::Refresh();
    auto* leg = DYNAMIC_DOWNCAST(CPatteHeritage, m_pObject);
    if (!leg)
        return;
    CMessageObject* entity = leg->GetSecondEnd();
    auto* inheritance = dynamic_cast<CHeritage*>(leg->GetFirstEnd());
    // The second flag is what marks the super-type leg; Commit compares the radio with it.
    const BOOL superType = leg->GetSecondFlag() != 0;
    CheckDlgButton(kSuperTypeRadio, superType ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kSuperTypeRadio, NameOf(entity) + AfxLoadString(1053));
    // The entity cannot be the super-type of an inheritance that already
    // reaches it through another leg.
    BOOL linkedTwice = FALSE;
    // Starting at -1 for an inheritance without legs keeps GetNextLeg from being called at all.
    // Otherwise the call moves position on until it turns negative.
    if (inheritance)
        for (int position = inheritance->GetLegCount() ? 0 : -1; position >= 0;) {
            CMessageLink* other = inheritance->GetNextLeg(position);
            if (other && other != leg && entity && other->GetSecondEnd() == entity)
                linkedTwice = TRUE;
        }
    EnableItem(this, kSuperTypeRadio, !linkedTwice);
    // The super-type leg shows the criterion object instead of an expression.
    CMessageObject* criterion = superType && inheritance ? inheritance->GetCriterion() : nullptr;
    SetDlgItemText(kLabelEdit, criterion ? criterion->GetName() : leg->GetLabel());
    // The field is greyed whenever it shows the criterion's name, and Commit relies on that to
    // tell a name from a label.
    EnableItem(this, kLabelEdit, criterion == nullptr);
}

int CPanePatteHeritage::Commit(int interactive)
{
    if (!CLinkPane::Commit(interactive))
        return 0;
    if (auto* leg = DYNAMIC_DOWNCAST(CPatteHeritage, m_pObject)) {
        const int superType = IsDlgButtonChecked(kSuperTypeRadio) ? 1 : 0;
        if (IsItemEnabled(this, kSuperTypeRadio) && superType != (leg->GetSecondFlag() ? 1 : 0)) {
            // The main leg is changed through SetMainLeg, with the view of the current figure or
            // null, and not by writing the flag directly.
            leg->SetMainLeg(m_pFigure ? DiagramViewOf(m_pFigure->GetSubModelView()) : nullptr, superType);
            InvalidateFigure();
        }
        // The enabled test must stand before CommitLabel: a greyed field holds the criterion's
        // name, which would otherwise overwrite the leg's own label.
        if (IsItemEnabled(this, kLabelEdit) && CommitLabel())
            InvalidateFigure();
    }
    EndCommit();
    return 1;
}

// --- CPanePatteRegle --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPanePatteRegle, CLinkPane)
    ON_BN_CLICKED(kInputBox, OnInput)
    ON_BN_CLICKED(kOutputBox, OnOutput)
    ON_BN_CLICKED(kReturnBox, OnReturn)
END_MESSAGE_MAP()

CPanePatteRegle::Target CPanePatteRegle::GetTarget() const
{
    auto* leg = DYNAMIC_DOWNCAST(CPatteRegle, m_pObject);
    // The leg from the object that owns a rule carries no action.
    if (!leg || leg->IsOwnerLeg())
        return Target::None;
    const CMessageObject* end = leg->GetSecondEnd();
    // With no second end the type is 0. Whatever is neither a rule nor an information is handled
    // as a data item, so a new type of end needs its own case here.
    const WORD type = end ? end->GetTypeCode() : 0;
    if (type == CRegleGestion::kTypeCode)
        return Target::Rule;
    if (type == CInformation::kTypeCode)
        return Target::Information;
    return Target::DataItem;
}

void CPanePatteRegle::Refresh()
{
    CLinkPane::Refresh();
    auto* leg = DYNAMIC_DOWNCAST(CPatteRegle, m_pObject);
    if (!leg)
        return;
    // Hidden first for all targets; the information case alone shows them again.
    for (UINT id : {kInputBox, kOutputBox, kReturnBox})
        ShowItem(this, id, FALSE);
    const Target target = GetTarget();
    const BOOL information = target == Target::Information;
    ShowItem(this, kActionGroup, target != Target::None);
    ShowItem(this, kReadBox, target != Target::None && !information);
    ShowItem(this, kUpdateBox, target != Target::None && !information);
    // For a rule the group and its two boxes stay visible but greyed, while a leg without a target
    // hides them altogether.
    EnableItem(this, kActionGroup, target != Target::Rule);
    EnableItem(this, kReadBox, target != Target::Rule);
    EnableItem(this, kUpdateBox, target != Target::Rule);
    switch (target) {
    case Target::None: break;
    case Target::Rule:
        CheckDlgButton(kReadBox, BST_UNCHECKED);
        CheckDlgButton(kUpdateBox, BST_UNCHECKED);
        SetDlgItemText(kActionGroup, "");
        break;
    case Target::Information:
        for (UINT id : {kInputBox, kOutputBox, kReturnBox})
            ShowItem(this, id, TRUE);
        // Input and output are the leg's read and update flags under other boxes; the return flag
        // exists for an information alone.
        CheckDlgButton(kInputBox, leg->IsRead() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kOutputBox, leg->IsUpdated() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kReturnBox, leg->GetReturnFlag() ? BST_CHECKED : BST_UNCHECKED);
        break;
    case Target::DataItem:
        CheckDlgButton(kReadBox, leg->IsRead() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kUpdateBox, leg->IsUpdated() ? BST_CHECKED : BST_UNCHECKED);
        break;
    }
    if (target == Target::Information || target == Target::DataItem)
        SetDlgItemText(kActionGroup, AfxLoadString(1056) + NameOf(leg->GetSecondEnd()));
    SetDlgItemText(kLabelEdit, leg->GetLabel());
}

// Sets the ticks itself, which supposes boxes that do not flip on a click; with self-flipping ones
// the state read here would already be the new one. With input and output ticked, a click on
// return leaves return alone. A click on the last ticked box leaves it ticked.
void CPanePatteRegle::ToggleInformationBox(UINT id)
{
    const BOOL checked = !IsDlgButtonChecked(id);
    if (checked) {
        CheckDlgButton(id, BST_CHECKED);
        // Return excludes the other two, whereas input and output may stand together.
        if (id == kReturnBox) {
            CheckDlgButton(kInputBox, BST_UNCHECKED);
            CheckDlgButton(kOutputBox, BST_UNCHECKED);
        } else {
            CheckDlgButton(kReturnBox, BST_UNCHECKED);
        }
        return;
    }
    CheckDlgButton(id, BST_UNCHECKED);
    // The leg always does something to the information.
    if (!IsDlgButtonChecked(kInputBox) && !IsDlgButtonChecked(kOutputBox) && !IsDlgButtonChecked(kReturnBox))
        CheckDlgButton(id, BST_CHECKED);
}

void CPanePatteRegle::OnInput() { ToggleInformationBox(kInputBox); }
void CPanePatteRegle::OnOutput() { ToggleInformationBox(kOutputBox); }
void CPanePatteRegle::OnReturn() { ToggleInformationBox(kReturnBox); }

int CPanePatteRegle::Commit(int interactive)
{
    if (!CLinkPane::Commit(interactive))
        return 0;
    auto* leg = DYNAMIC_DOWNCAST(CPatteRegle, m_pObject);
    if (!leg) {
        EndCommit();
        return 1;
    }
    BOOL changed = FALSE;
    // Kept apart from changed because a change in what the leg writes can also affect the object
    // at its other end.
    BOOL writesChanged = FALSE;
    const Target target = GetTarget();
    CMessageObject* end = leg->GetSecondEnd();
    // For a rule or no target neither branch applies, and the label is all that can change.
    if (target == Target::Information) {
        const BOOL input = IsDlgButtonChecked(kInputBox) != 0;
        const BOOL output = IsDlgButtonChecked(kOutputBox) != 0;
        const BOOL giveBack = IsDlgButtonChecked(kReturnBox) != 0;
        // Input is stored twice, as the read flag and as the first flag; both are rewritten if
        // either disagrees with the box.
        if (input != (leg->IsRead() != 0) || (leg->GetFirstFlag() != 0) != input) {
            leg->SetRead(input);
            leg->SetFirstFlag(input);
            changed = TRUE;
        }
        if (output != (leg->IsUpdated() != 0)) {
            leg->SetUpdated(output);
            changed = writesChanged = TRUE;
        }
        if (giveBack != (leg->GetReturnFlag() != 0)) {
            leg->SetReturnFlag(giveBack);
            changed = TRUE;
        }
        // The arrow towards the information: written by output, else by return.
        const int arrow = output || giveBack ? 1 : 0;
        // Output or return alone gives 1 and input alone gives 0, so ticking return in place of
        // output leaves this flag as it is.
        if ((leg->GetSecondFlag() != 0) != (arrow != 0)) {
            leg->PrepareModify();
            leg->SetSecondFlag(arrow);
            changed = TRUE;
        }
    } else if (target == Target::DataItem) {
        const BOOL read = IsDlgButtonChecked(kReadBox) != 0;
        const BOOL update = IsDlgButtonChecked(kUpdateBox) != 0;
        if (read != (leg->IsRead() != 0)) {
            leg->SetRead(read);
            changed = TRUE;
        }
        if (update != (leg->IsUpdated() != 0)) {
            leg->SetUpdated(update);
            changed = writesChanged = TRUE;
        }
    }
    // Runs after SetUpdated, since the answer of IsComputedByRule may depend on the new flag. The
    // item is written only when its computed state really differs.
    if (writesChanged) {
        // Whether a calculation rule writes the item may have changed.
        if (auto* item = DYNAMIC_DOWNCAST(CDataItem, end))
            if ((item->IsComputed() != 0) != (item->IsComputedByRule() != 0))
                item->SetComputed(item->IsComputedByRule());
        if (target == Target::Information && m_pFigure)
            if (CMessageView* view = DiagramViewOf(m_pFigure->GetSubModelView()))
                view->RefreshObjectFigures(end);
    }
    changed |= CommitLabel();
    if (changed)
        InvalidateFigure();
    EndCommit();
    return 1;
}

// --- CPanePatteFlux ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPanePatteFlux, CLinkPane)
    ON_BN_CLICKED(kDefineButton, OnDefine)
END_MESSAGE_MAP()

void CPanePatteFlux::Refresh()
{
    CLinkPane::Refresh();
    auto* flow = DYNAMIC_DOWNCAST(CPatteFlux, m_pObject);
    if (!flow)
        return;
    SetDlgItemText(kLabelEdit, flow->GetLabel());
    // A condition belongs to a flow that leaves an activity; for others the label, list and button
    // are hidden.
    const BOOL fromActivity = DYNAMIC_DOWNCAST(CActivite, flow->GetFirstEnd()) != nullptr;
    for (UINT id : {kConditionLabel, kConditionCombo, kDefineButton})
        ShowItem(this, id, fromActivity);
    if (fromActivity)
        FillConditions();
}

void CPanePatteFlux::FillConditions()
{
    auto* flow = DYNAMIC_DOWNCAST(CPatteFlux, m_pObject);
    auto* activity = flow ? DYNAMIC_DOWNCAST(CActivite, flow->GetFirstEnd()) : nullptr;
    auto* combo = static_cast<CComboBox*>(GetDlgItem(kConditionCombo));
    if (!activity || !combo)
        return;
    // Drawing is held back while the list is rebuilt, to avoid flicker, so it must be switched on
    // again and the control repainted at the end.
    combo->SetRedraw(FALSE);
    combo->ResetContent();
    int selected = -1;
    for (POSITION pos = activity->GetConditions().GetHeadPosition(); pos;) {
        auto* condition = static_cast<CRegleEmission*>(activity->GetConditions().GetNext(pos));
        const int index = combo->AddString(condition->GetName());
        // A negative index means the line could not be added; there is then no line to attach the
        // condition to.
        if (index < 0)
            continue;
        combo->SetItemDataPtr(index, condition);
        // The flow keeps its condition by name, so names are compared and not pointers. A name
        // that matches none leaves -1 and no selection.
        if (condition->GetName() == flow->GetCondition())
            selected = index;
    }
    combo->SetCurSel(selected);
    combo->SetRedraw(TRUE);
    combo->Invalidate();
}

void CPanePatteFlux::OnDefine()
{
    auto* flow = DYNAMIC_DOWNCAST(CPatteFlux, m_pObject);
    auto* activity = flow ? DYNAMIC_DOWNCAST(CActivite, flow->GetFirstEnd()) : nullptr;
    if (!activity)
        return;
    // The selection is dropped before the conditions are edited, because the lines hold pointers
    // that the editing may make stale.
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(kConditionCombo)))
        combo->SetCurSel(-1);
    BeginModal();
    activity->EditEmissionConditions(CString());
    EndModal();
    // Selects by the condition stored in the flow, so a line picked before the dialog but not
    // committed is forgotten.
    FillConditions();
}

int CPanePatteFlux::Commit(int interactive)
{
    if (!CLinkPane::Commit(interactive))
        return 0;
    if (auto* flow = DYNAMIC_DOWNCAST(CPatteFlux, m_pObject)) {
        BOOL changed = CommitLabel();
        auto* combo = static_cast<CComboBox*>(GetDlgItem(kConditionCombo));
        // Refresh does not refill a hidden list, whose lines may belong to an earlier flow, so it
        // counts as having no selection. No selection leaves the stored condition as it is and
        // does not clear it.
        const int selected = combo && combo->IsWindowVisible() ? combo->GetCurSel() : -1;
        if (selected >= 0) {
            auto* condition = static_cast<CRegleEmission*>(combo->GetItemDataPtr(selected));
            if (condition && condition->GetName() != flow->GetCondition()) {
                flow->SetCondition(condition->GetName());
                changed = TRUE;
            }
        }
        if (changed)
            InvalidateFigure();
    }
    EndCommit();
    return 1;
}

// --- CPanePatteSousSchema ---------------------------------------------------------------------

void CPanePatteSousSchema::Refresh()
{
    CLinkPane::Refresh();
    CMessageLink* link = GetLink();
    if (!link)
        return;
    SetDlgItemText(kLabelEdit, link->GetLabel());
    // The window's extra button opens the object the data view names.
    const CMessageObject* view = link->GetSecondEnd();
    // The button belongs to the window and not to this pane, so it is set on each Refresh; it is
    // greyed when the second end is missing or names no object.
    if (CPropertiesWindow* window = GetPropertiesWindow())
        if (CWnd* button = window->GetButton(CPropertiesWindow::IDC_EXTRA))
            button->EnableWindow(view && !view->GetLinkedObjectName().IsEmpty());
}

int CPanePatteSousSchema::Commit(int interactive)
{
    if (!CLinkPane::Commit(interactive))
        return 0;
    // The label is all this pane writes; the name of the linked object is only read, to set the
    // button.
    if (CommitLabel())
        InvalidateFigure();
    EndCommit();
    return 1;
}
