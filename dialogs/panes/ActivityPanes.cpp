/*
 * Shows and edits an activity in two property panes, one for its detail text and one for its
 * sub-type, timing and operating choices. Refresh loads the controls from the activity and its
 * figure. Commit runs the base commit first, writes back the values that differ, redraws if
 * something changed and ends the undo step. The activity's level decides which controls of the
 * second pane are shown and which values it saves. The table at the end pairs each pane's dialog
 * id with a function that creates it.
 */
#include "dialogs/panes/ActivityPanes.h"

#include "controls/libraries/ModelListFillers.h"
#include "document/LibrariesHost.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/ViewerActivite.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "dialogs/panes/ProcessingPanes.h"
#include "dialogs/rules/DialogAssociationRegle.h"
#include "document/ModelAccess.h"
#include "document/Typologies.h"
#include "objects/conceptual/Activite.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"

IMPLEMENT_DYNAMIC(CPaneDetailActivite, PropertyPane)
IMPLEMENT_DYNAMIC(CPaneComplementActivite, PropertyPane)

namespace {

// The frequency units: strings 20007 ("Unité non définie") to 20015 ("Année").
constexpr UINT kFirstUnitString = kIdsFirstTimeUnit;
// A unit's number is its offset from the first string, so 0 to 8 map to 20007 to 20015.
constexpr int kUnitCount = 9;

// Activity levels; the organisational level alone has the operating choices.
constexpr int kConceptualLevel = 0;
constexpr int kOrganisationalLevel = 1;

void LimitEdit(CWnd* pane, UINT id, int limit)
{
    if (CWnd* edit = pane->GetDlgItem(id))
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
}

void ShowItem(CWnd* pane, UINT id, BOOL show)
{
    if (CWnd* item = pane->GetDlgItem(id))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Does nothing for an object that belongs to no document.
void EndCommit(CMessageObject* object)
{
    if (CMessageDoc* document = object ? object->GetDocument() : nullptr)
        modeldoc::EndUndo(document, PropertyPane::kCommitUndoLabel);
}

// The cast is unchecked, so the id must be that of a combo box. A missing control gives null,
// which callers have to test.
CComboBox* ComboOf(CWnd* pane, UINT id) { return static_cast<CComboBox*>(pane->GetDlgItem(id)); }

// The typology whose entries are the sub-types of activities of that level.
CTypologie* SubTypesOf(int level)
{
    CLibrariesHost* frame = GetLibrariesHost();
    if (!frame)
        return nullptr;
    // A level other than 0 or 1 is treated as logical.
    const UINT id = level == kConceptualLevel     ? CTypologie::kConceptualActivities
                    : level == kOrganisationalLevel ? CTypologie::kOrganisationalActivities
                                                    : CTypologie::kLogicalActivities;
    return frame->GetTypologie(id);
}

// The value of a radio group: the checked button's offset from the first, or
// `current` when none is checked.
int RadioValue(CWnd* pane, UINT first, UINT last, int current)
{
    // GetCheckedRadioButton returns 0 when nothing is checked. Falling back to the current value
    // then makes the commit see no change; the third button of a group gives 2.
    const int checked = pane->GetCheckedRadioButton(first, last);
    return checked ? checked - static_cast<int>(first) : current;
}

} // namespace

// --- CPaneDetailActivite ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneDetailActivite, PropertyPane)
    ON_BN_CLICKED(kRulesButton, OnRules)
END_MESSAGE_MAP()

CActivite* CPaneDetailActivite::Activity() const { return DYNAMIC_DOWNCAST(CActivite, m_pObject); }

// Null when the figure is not an activity viewer; Refresh and Commit then leave everything as it
// is.
CViewerActivite* CPaneDetailActivite::ActivityFigure() const
{
    return dynamic_cast<CViewerActivite*>(static_cast<CFigure*>(m_pFigure));
}

void CPaneDetailActivite::SetLimits()
{
    PropertyPane::SetLimits();
    LimitEdit(this, kDetailEdit, kDetailLimit);
}

void CPaneDetailActivite::Refresh()
{
    // Both are needed: the text belongs to the activity, while the choice to show it belongs to
    // this figure.
    CActivite* activity = Activity();
    CViewerActivite* figure = ActivityFigure();
    if (!activity || !figure)
        return;
    PropertyPane::Refresh();
    SetDlgItemText(kDetailEdit, activity->GetDetailText());
    if (CWnd* box = GetDlgItem(kShowDetailBox))
        box->EnableWindow(TRUE);
    CheckDlgButton(kShowDetailBox, figure->GetShowDetailText() ? BST_CHECKED : BST_UNCHECKED);
}

void CPaneDetailActivite::AfterShow()
{
    if (CWnd* edit = GetDlgItem(kDetailEdit))
        edit->SetFocus();
}

int CPaneDetailActivite::Commit(int interactive)
{
    CActivite* activity = Activity();
    CViewerActivite* figure = ActivityFigure();
    // The order matters: the base commit runs only once the activity and the figure are known to
    // exist. A 0 tells the caller that nothing of this pane was saved.
    if (!activity || !figure || !PropertyPane::Commit(interactive))
        return 0;
    // Both controls are read before the first setter runs, so a refresh set off by a setter could
    // not replace what the user entered.
    const CString detail = GetDlgItemText(kDetailEdit);
    const BOOL show = IsDlgButtonChecked(kShowDetailBox) == BST_CHECKED;
    BOOL changed = FALSE;
    if (detail != activity->GetDetailText()) {
        activity->SetDetailText(detail);
        changed = TRUE;
    }
    // The stored flag is reduced to 0 or 1 first; a stored 2 would otherwise differ from TRUE and
    // count as a change.
    if (show != (figure->GetShowDetailText() != 0)) {
        figure->SetShowDetailText(show);
        changed = TRUE;
    }
    // The view is asked to refresh by activity, not by figure, because the detail text is not tied
    // to one figure.
    if (changed)
        if (CMessageView* view = DiagramViewOf(figure->GetSubModelView()))
            view->RefreshObjectFigures(activity);
    // Reached whether or not a value changed, once the base commit has succeeded.
    EndCommit(activity);
    return 1;
}

void CPaneDetailActivite::OnRules()
{
    CActivite* activity = Activity();
    if (!activity)
        return;
    // The dialog gets the activity itself. Text still being edited in the pane is not committed
    // first.
    CDialogAssociationRegle dialog(this);
    dialog.m_pActivity = activity;
    RunModal(dialog);
}

// --- CPaneComplementActivite ------------------------------------------------------------------

void CPaneComplementActivite::SetLimits()
{
    PropertyPane::SetLimits();
    LimitEdit(this, kFrequencyEdit, kFrequencyLimit);
    LimitEdit(this, kDurationEdit, kDurationLimit);
}

void CPaneComplementActivite::Refresh()
{
    auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pObject);
    if (!activity)
        return;
    PropertyPane::Refresh();
    const int level = activity->GetActivityKind();
    // Level 0 shows neither group below, level 1 shows both, and other levels show the timing
    // controls alone.
    const BOOL timed = level != kConceptualLevel;
    const BOOL organisational = level == kOrganisationalLevel;
    // The casts give the list one element type, without which the loop could not deduce it.
    for (UINT id : {UINT(kFrequencyEdit), UINT(kDurationEdit), UINT(kUnitCombo), 8751u, 8752u, 8756u})
        ShowItem(this, id, timed);
    for (UINT id = 8753; id <= 8755; ++id)
        ShowItem(this, id, organisational);
    // Covers the automation, delay and mode buttons in one run of ids; a control numbered inside
    // that run is shown and hidden with them.
    for (UINT id = kFirstAutomation; id <= kLastMode; ++id)
        ShowItem(this, id, organisational);

    CComboBox* subTypes = ComboOf(this, kSubTypeCombo);
    // Without a typology the list is emptied, so that Commit cannot pick up an entry left from an
    // activity shown earlier.
    if (CTypologie* typology = SubTypesOf(level))
        FillTypologyCombo(*typology, subTypes, activity->GetSubType());
    else if (subTypes)
        subTypes->ResetContent();

    // For a conceptual activity the hidden fields are not reloaded and may keep older text; Commit
    // therefore skips them at that level.
    if (timed) {
        if (CComboBox* units = ComboOf(this, kUnitCombo)) {
            units->ResetContent();
            // Stays -1 when the stored unit has no line, which leaves the combo without a
            // selection.
            int selected = -1;
            for (int unit = 0; unit < kUnitCount; ++unit) {
                const int index = units->AddString(AfxLoadString(kFirstUnitString + unit));
                if (index < 0)
                    continue;
                units->SetItemData(index, static_cast<DWORD_PTR>(unit));
                if (unit == activity->GetTimeUnit())
                    selected = index;
            }
            units->SetCurSel(selected);
        }
        SetDlgItemText(kFrequencyEdit, activity->GetFrequency());
        SetDlgItemText(kDurationEdit, activity->GetDuree());
    }
    if (organisational) {
        // The reverse of RadioValue: the stored numbers are offsets and have to lie within their
        // button group.
        CheckRadioButton(kFirstAutomation, kLastAutomation, kFirstAutomation + activity->GetAutomation());
        CheckRadioButton(kFirstDelay, kLastDelay, kFirstDelay + activity->GetResponseDelay());
        CheckRadioButton(kFirstMode, kLastMode, kFirstMode + activity->GetOperatingMode());
    }
}

void CPaneComplementActivite::AfterShow()
{
    CWnd* combo = GetDlgItem(kSubTypeCombo);
    // Focus is left alone when the combo is hidden.
    if (combo && combo->IsWindowVisible())
        combo->SetFocus();
}

int CPaneComplementActivite::Commit(int interactive)
{
    auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pObject);
    if (!activity || !PropertyPane::Commit(interactive))
        return 0;
    // Everything is read first: a change of the figure's icon refreshes the window's panes.
    const int level = activity->GetActivityKind();
    CComboBox* subTypes = ComboOf(this, kSubTypeCombo);
    const int chosen = subTypes ? subTypes->GetCurSel() : -1;
    // The lines carry typology entries as item data. With no line chosen the entry is null and the
    // sub-type stays as it is.
    const auto* entry = chosen >= 0 ? static_cast<const CTypologieItem*>(subTypes->GetItemDataPtr(chosen)) : nullptr;
    const CString frequency = GetDlgItemText(kFrequencyEdit);
    const CString duration = GetDlgItemText(kDurationEdit);
    CComboBox* units = ComboOf(this, kUnitCombo);
    const int unitLine = units ? units->GetCurSel() : -1;
    // Takes the unit from the item data, not from the line number, and keeps the stored one when
    // no line is selected.
    const int unit = unitLine >= 0 ? static_cast<int>(units->GetItemData(unitLine)) : activity->GetTimeUnit();
    const int automation = RadioValue(this, kFirstAutomation, kLastAutomation, activity->GetAutomation());
    const int delay = RadioValue(this, kFirstDelay, kLastDelay, activity->GetResponseDelay());
    const int mode = RadioValue(this, kFirstMode, kLastMode, activity->GetOperatingMode());

    BOOL changed = FALSE;
    if (entry && entry->GetName() != activity->GetSubType()) {
        activity->SetSubType(entry->GetName());
        CProcessingPane::ApplyEntryIcon(m_pFigure, entry);
        changed = TRUE;
    }
    // The level was read at the start and guards the values whose controls Refresh hides, so
    // leftovers in those controls are not stored.
    if (level != kConceptualLevel) {
        if (frequency != activity->GetFrequency()) {
            activity->SetFrequency(frequency);
            changed = TRUE;
        }
        if (unit != activity->GetTimeUnit()) {
            activity->SetTimeUnit(unit);
            changed = TRUE;
        }
        if (duration != activity->GetDuree()) {
            activity->SetDuration(duration);
            changed = TRUE;
        }
    }
    if (level == kOrganisationalLevel) {
        if (automation != activity->GetAutomation()) {
            activity->SetAutomation(automation);
            changed = TRUE;
        }
        if (delay != activity->GetResponseDelay()) {
            activity->SetResponseDelay(delay);
            changed = TRUE;
        }
        if (mode != activity->GetOperatingMode()) {
            activity->SetOperatingMode(mode);
            changed = TRUE;
        }
    }
    // The attached icon is redrawn by a call of its own, besides invalidating the figure.
    if (changed && m_pFigure) {
        m_pFigure->Invalidate();
        if (CFigure* icon = m_pFigure->GetAttachedIcon())
            icon->Redraw();
    }
    EndCommit(activity);
    return 1;
}

// --- The catalogue of this group ----------------------------------------------------------------

namespace {

// The unnamed parameter is there to fit the function type held by PaneEntry; the object is not
// used. A new pane is made on each call and no pointer to it is kept here.
template <class Pane> PropertyPane* Make(CMessageObject*) { return new Pane; }

constexpr PaneEntry kEntries[] = {
    {CPaneDetailActivite::IDD, &Make<CPaneDetailActivite>},
    {CPaneComplementActivite::IDD, &Make<CPaneComplementActivite>},
};

} // namespace

// The span points into a static table, so it stays valid after the call. A new pane of this group
// needs a line in that table to be found through it.
std::span<const PaneEntry> ActivityPaneEntries() { return kEntries; }
