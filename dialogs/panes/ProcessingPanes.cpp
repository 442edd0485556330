/*
 * Shows and edits activities, domains, messages, stations and actors, and lists their panes
 * together with those of the links. Refresh loads the controls from the object and, for some
 * settings, from its figure. Commit first runs the named base commit, which checks and writes
 * name, alias and description and leaves an undo block open; the pane then writes its own values
 * where they differ, repaints if needed and closes the block with EndCommit. Old values needed for
 * comparison are therefore read before the base commit. Decomposition and station swaps act at
 * once, while the other controls wait for Commit.
 */
#include "dialogs/panes/ProcessingPanes.h"

#include "controls/libraries/ModelListFillers.h"
#include "document/LibrariesHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/IconeLibre.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/ViewerActivite.h"
#include "diagram/viewers/ViewerMessage.h"
#include "diagram/viewers/ViewerUniteActive.h"
#include "dialogs/panes/LinkPanes.h"
#include "dialogs/panes/PaneCatalogue.h"
#include "document/Domains.h"
#include "document/MessageDoc.h"
#include "document/Typologies.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

IMPLEMENT_DYNAMIC(CProcessingPane, NamedObjectPane)
IMPLEMENT_DYNAMIC(CPaneActivite, CProcessingPane)
IMPLEMENT_DYNAMIC(CPaneDomaine, CProcessingPane)
IMPLEMENT_DYNAMIC(CPaneMessage, CProcessingPane)
IMPLEMENT_DYNAMIC(CPanePosteTravail, CProcessingPane)
IMPLEMENT_DYNAMIC(CPaneActeur, CProcessingPane)

namespace {

// The no-station line of the activity's station combo.
constexpr int kTextNoStation = 10019;
// The message's time units: strings 20007 ("Unité non définie") to 20015.
constexpr UINT kFirstUnitString = kIdsFirstTimeUnit;
// Strings 20007 to 20015 make nine units, numbered 0 to 8; unit 3, for example, is shown by string
// 20010.
constexpr int kUnitCount = 9;

void EnableItem(CWnd* pane, UINT id, BOOL enable)
{
    if (CWnd* item = pane->GetDlgItem(id))
        item->EnableWindow(enable);
}

void LimitEdit(CWnd* pane, UINT id, int limit)
{
    if (CWnd* edit = pane->GetDlgItem(id))
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
}

// The cast isn't checked, so the id must be that of a combo box; a control the template lacks
// gives null, which callers test for.
CComboBox* ComboOf(CWnd* pane, UINT id) { return static_cast<CComboBox*>(pane->GetDlgItem(id)); }

// Null without a libraries host; the callers then empty their combo instead of filling it.
CTypologie* TypologyOf(UINT id)
{
    CLibrariesHost* frame = GetLibrariesHost();
    return frame ? frame->GetTypologie(id) : nullptr;
}

// The figure's display flag changed, or the description it shows did:
// whether the figure must be drawn again.
BOOL LabelDisplayChanged(BOOL flagChanged, BOOL flagOn, const CString& oldDescription,
                         const CString& newDescription)
{
    // What was on screen decides when the flag goes off, what will be on screen when it goes on.
    // Checking the box for an object with an empty description gives FALSE, as the drawing stays
    // the same; unchecking it when the old description was "Order" gives TRUE, even if the new one
    // is empty.
    if (flagChanged)
        return (flagOn && !newDescription.IsEmpty()) || (!flagOn && !oldDescription.IsEmpty());
    // With the flag unchanged and off the description isn't displayed, so editing it needs no
    // repaint.
    return flagOn && oldDescription != newDescription;
}

} // namespace

// --- CProcessingPane --------------------------------------------------------------------------

BOOL CProcessingPane::IsDecomposed() const
{
    // No figure, or one of another class, counts as not decomposed.
    auto* figure = dynamic_cast<CViewerUniteActive*>(static_cast<CFigure*>(m_pFigure));
    return figure && figure->IsDecomposed();
}

void CProcessingPane::OnView()
{
    if (!IsDecomposed())
        return;
    auto* figure = static_cast<CFigure*>(m_pFigure);
    GetWorkspaceProject().OpenDetailSubModel(figure ? figure->GetModelObject() : nullptr);
}

// Null when there is no combo or no selected line. The lines must carry CTypologieItem pointers as
// item data, so only a combo filled from a typology may be passed.
CTypologieItem* CProcessingPane::GetChosenEntry(CComboBox* combo)
{
    const int selected = combo ? combo->GetCurSel() : -1;
    return selected >= 0 ? static_cast<CTypologieItem*>(combo->GetItemDataPtr(selected)) : nullptr;
}

void CProcessingPane::ApplyEntryIcon(const CTypologieItem* entry) { ApplyEntryIcon(m_pFigure, entry); }

void CProcessingPane::ApplyEntryIcon(CViewerMessageObject* figure, const CTypologieItem* entry)
{
    // No chosen entry leaves the figure's icon alone, whereas an entry without an icon file,
    // handled below, takes the attached icon away.
    if (!figure || !entry)
        return;
    const CString& iconName = entry->GetIconFile();
    if (iconName.IsEmpty()) {
        if (figure->GetAttachedIcon())
            figure->RemoveAttachedIcon();
        return;
    }
    if (auto* icon = dynamic_cast<CIconeLibre*>(figure->GetAttachedIcon())) {
        // The same name isn't set again, because a change of the icon refreshes the window's
        // panes.
        if (icon->GetIconName() != iconName)
            icon->SetIconName(iconName);
    } else {
        figure->AttachIcon(iconName);
    }
}

void CProcessingPane::InvalidateFigure()
{
    if (m_pFigure)
        m_pFigure->Invalidate();
}

// Closes the undo block the named base commit left open. Once that commit has returned 1, each way
// out of a pane's Commit has to pass here, early returns included; after a 0 it must not be
// called.
void CProcessingPane::EndCommit()
{
    if (CMessageDoc* document = m_pObject ? m_pObject->GetDocument() : nullptr)
        document->EndUndo(kCommitUndoLabel);
}

// --- CPaneActivite ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneActivite, CProcessingPane)
    ON_BN_CLICKED(kDecomposeButton, OnDecompose)
    ON_BN_CLICKED(kViewButton, OnView)
END_MESSAGE_MAP()

void CPaneActivite::SetLimits()
{
    CProcessingPane::SetLimits();
    LimitEdit(this, kSynchronisationEdit, kSynchronisationLimit);
}

void CPaneActivite::Refresh()
{
    auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pObject);
    auto* figure = dynamic_cast<CViewerActivite*>(static_cast<CFigure*>(m_pFigure));
    if (!activity || !figure)
        return;
    CProcessingPane::Refresh();
    SetDlgItemText(kSynchronisationEdit, activity->GetSynchronisation());
    CheckDlgButton(kLabelAsNameBox, figure->GetLabelAsName() ? BST_CHECKED : BST_UNCHECKED);
    const BOOL decomposed = IsDecomposed();
    // This box only reports the state: Commit doesn't read it, and decomposing goes through the
    // button.
    CheckDlgButton(kDecomposedBox, decomposed ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(this, kViewButton, decomposed);

    CComboBox* combo = ComboOf(this, kStationCombo);
    if (!combo)
        return;
    CWaitCursor wait;
    combo->SetRedraw(FALSE);
    combo->ResetContent();
    int index = combo->AddString(GetDLLText(kTextNoStation));
    // The null pointer makes this line a real choice: Commit reads it as a null station, distinct
    // from having no line selected.
    combo->SetItemDataPtr(index, nullptr);
    CFigure* current = figure->GetStationFigure();
    int selected = index;
    if (CVuePartielle* subModel = figure->GetSubModel())
        for (int position = subModel->GetFirstStationPosition(); position >= 0;) {
            // The call advances position itself and makes it negative at the end, which is why the
            // loop has no step and the continue statements below can't stall it.
            CFigure* station = subModel->GetNextStation(position);
            const CMessageObject* object = station ? station->GetModelObject() : nullptr;
            if (!object)
                continue;
            index = combo->AddString(object->GetName());
            if (index < 0)
                continue;
            // The pointer is attached at once, while the index is still right. If "B" went in at 1
            // and "A" then sorts before it, "B" moves to 2, but its data moves with it.
            combo->SetItemDataPtr(index, station);
        }
    // Sorting moved the lines: find the station's afterwards.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (combo->GetItemDataPtr(i) == current)
            selected = i;
    combo->SetCurSel(selected);
    combo->SetRedraw(TRUE);
    combo->Invalidate();
}

int CPaneActivite::Commit(int interactive)
{
    auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pObject);
    auto* figure = dynamic_cast<CViewerActivite*>(static_cast<CFigure*>(m_pFigure));
    // Taken before the base commit, which writes the typed description into the object; afterwards
    // the old text could no longer be compared.
    const CString oldDescription = m_pObject ? m_pObject->GetLibelle() : CString();
    if (!CProcessingPane::Commit(interactive))
        return 0;
    // The name, alias and description are already written by now, so the commit counts as accepted
    // and only the block remains to be closed.
    if (!activity || !figure) {
        EndCommit();
        return 1;
    }
    // Everything is read first: the writes may refresh the window's panes.
    const CString synchronisation = GetDlgItemText(kSynchronisationEdit);
    const BOOL labelAsName = IsDlgButtonChecked(kLabelAsNameBox) != 0;
    CComboBox* combo = ComboOf(this, kStationCombo);
    const int selected = combo ? combo->GetCurSel() : -1;
    auto* station = selected >= 0 ? static_cast<CFigure*>(combo->GetItemDataPtr(selected)) : nullptr;
    BOOL redraw = FALSE;
    if (synchronisation != activity->GetSynchronisation()) {
        activity->SetSynchronisation(synchronisation);
        redraw = TRUE;
    }
    // Both sides are reduced to 0 or 1, so two different non-zero values don't look like a change.
    const BOOL flagChanged = labelAsName != (figure->GetLabelAsName() != 0);
    if (flagChanged)
        figure->SetLabelAsName(labelAsName);
    redraw |= LabelDisplayChanged(flagChanged, labelAsName, oldDescription, activity->GetLibelle());
    if (redraw)
        figure->Invalidate();

    // A null station with a selected line means the no-station line and is passed on; with no
    // selection at all the present station stays.
    if (selected >= 0 && station != figure->GetStationFigure()) {
        // Invalidated here and again after the change, so that the area the figure covered before
        // and the one it covers afterwards are both repainted.
        figure->Invalidate();
        // On a refusal the commit reports 0 but still ends the undo block; the name, texts and
        // flag written above are not taken back here.
        if (!figure->SetStationFigure(station, TRUE)) {
            EndCommit();
            return 0;
        }
        figure->Invalidate();
    }
    EndCommit();
    return 1;
}

// The edit works with the short name, without the owner's prefix; FindNamesake and RenameObject
// below follow the same convention.
void CPaneActivite::GetObjectName(CString& name)
{
    auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pObject);
    name = activity ? activity->GetShortName() : CString();
}

CMessageObject* CPaneActivite::FindNamesake(const CString& name)
{
    auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pObject);
    CMessageDoc* document = activity ? activity->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    // The document looks activities up by full name, so the prefix is put back: owner "Sales" and
    // typed name "Check" search for "Sales.Check", while an empty prefix searches for "Check"
    // alone.
    const CString owner = activity->GetPrefix();
    return document->FindObject(CActivite::kTypeCode, owner.IsEmpty() ? name : owner + "." + name);
}

void CPaneActivite::RenameObject(const CString& newName)
{
    auto* activity = DYNAMIC_DOWNCAST(CActivite, m_pObject);
    if (!activity || newName == activity->GetShortName())
        return;
    // The full name has to be read before SetShortName changes it, since the document is told of
    // the rename by the object and its old name.
    const CString oldName = activity->GetName();
    activity->SetShortName(newName);
    if (CMessageDoc* document = activity->GetDocument())
        document->RenameObject(activity, oldName);
    RepaintObjectFigures();
}

void CPaneActivite::OnDecompose()
{
    CMessageDoc* document = m_pObject ? m_pObject->GetDocument() : nullptr;
    if (!document || !m_pFigure)
        return;
    // Acts at once, without waiting for Commit.
    document->DecomposeIntoSubModel(m_pFigure);
    // The selection handles follow the decomposed figure.
    if (CMessageView* view = DiagramViewOf(m_pFigure->GetSubModelView()))
        view->SelectFigure(nullptr);
}

// --- CPaneDomaine -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneDomaine, CProcessingPane)
    ON_BN_CLICKED(kDecomposeButton, OnDecompose)
    ON_BN_CLICKED(kViewButton, OnView)
END_MESSAGE_MAP()

void CPaneDomaine::Refresh()
{
    if (!m_pObject)
        return;
    CProcessingPane::Refresh();
    auto* figure = dynamic_cast<CViewerDomaineObject*>(static_cast<CFigure*>(m_pFigure));
    // Without a suitable figure the box is cleared but the rest of the pane is still filled,
    // unlike the activity's pane, which then refreshes nothing.
    CheckDlgButton(kLabelAsNameBox, figure && figure->GetLabelAsName() ? BST_CHECKED : BST_UNCHECKED);
    const BOOL decomposed = IsDecomposed();
    CheckDlgButton(kDecomposedBox, decomposed ? BST_CHECKED : BST_UNCHECKED);
    // The two buttons exclude each other: a domain is either still to be decomposed or has a
    // sub-model to view.
    EnableItem(this, kDecomposeButton, !decomposed);
    EnableItem(this, kViewButton, decomposed);
}

int CPaneDomaine::Commit(int interactive)
{
    // Name and description are both copied before the base commit overwrites them; the old name is
    // also the key of the library entry to replace.
    const CString oldName = m_pObject ? m_pObject->GetName() : CString();
    const CString oldDescription = m_pObject ? m_pObject->GetLibelle() : CString();
    if (!CProcessingPane::Commit(interactive))
        return 0;
    // Read back from the object, not from the edit, so the library follows the name the object
    // really has after the commit.
    const CString newName = m_pObject->GetName();
    const BOOL renamed = newName != oldName;
    if (renamed) {
        // The domain library follows the domain's new name.
        CLibrariesHost* frame = GetLibrariesHost();
        if (CListDomaines* library = frame ? frame->GetDomaines() : nullptr) {
            // Load comes before the search and Save after both changes, so the removal and the
            // addition are stored together.
            library->Load();
            // Remove only takes the entry off the list, so it is deleted here. When the library
            // has no entry under the old name, the new name is added all the same.
            if (CDomaine* old = library->FindDomaine(oldName)) {
                library->Remove(old);
                delete old;
            }
            frame->AddDomaineName(newName);
            library->Save();
        }
    }
    if (auto* figure = dynamic_cast<CViewerDomaineObject*>(static_cast<CFigure*>(m_pFigure))) {
        const BOOL labelAsName = IsDlgButtonChecked(kLabelAsNameBox) != 0;
        // A change of the flag alone asks for a repaint here, even with an empty description,
        // where LabelDisplayChanged would answer FALSE.
        const BOOL flagChanged = labelAsName != (figure->GetLabelAsName() != 0);
        if (flagChanged)
            figure->SetLabelAsName(labelAsName);
        // A rename has repainted the figures already.
        const BOOL shownChanged = flagChanged || (labelAsName && oldDescription != m_pObject->GetLibelle());
        if (shownChanged && !renamed)
            RepaintObjectFigures();
    }
    EndCommit();
    return 1;
}

void CPaneDomaine::OnDecompose()
{
    CMessageDoc* document = m_pObject ? m_pObject->GetDocument() : nullptr;
    if (!document || !m_pFigure)
        return;
    // The decomposition runs between BeginModal and EndModal, and the two calls must stay paired.
    BeginModal();
    document->DecomposeIntoSubModel(m_pFigure);
    EndModal();
    if (CMessageView* view = DiagramViewOf(m_pFigure->GetSubModelView()))
        view->SelectFigure(nullptr);
}

// --- CPaneMessage -----------------------------------------------------------------------------

void CPaneMessage::SetLimits()
{
    CProcessingPane::SetLimits();
    LimitEdit(this, kFrequencyEdit, kFrequencyLimit);
}

void CPaneMessage::Refresh()
{
    auto* message = DYNAMIC_DOWNCAST(CMessage, m_pObject);
    if (!message)
        return;
    CProcessingPane::Refresh();
    CComboBox* supports = ComboOf(this, kSupportCombo);
    // Without the typology the combo is left empty; Commit then finds no chosen entry and keeps
    // the message's stored support.
    if (CTypologie* typology = TypologyOf(CTypologie::kMessageSupports))
        FillTypologyCombo(*typology, supports, message->GetSupport());
    else if (supports)
        supports->ResetContent();
    if (CComboBox* units = ComboOf(this, kUnitCombo)) {
        units->ResetContent();
        for (int unit = 0; unit < kUnitCount; ++unit) {
            const int index = units->AddString(AfxLoadString(kFirstUnitString + unit));
            // The unit number is kept as item data because a line's position need not equal it
            // once the combo has sorted the texts.
            if (index >= 0)
                units->SetItemData(index, static_cast<DWORD_PTR>(unit));
        }
        // A stored unit outside 0 to 8 matches no line and leaves the combo without a selection,
        // and Commit then falls back to the stored unit instead of replacing it.
        int selected = -1;
        for (int i = 0; i < units->GetCount(); ++i)
            if (static_cast<int>(units->GetItemData(i)) == message->GetTimeUnit())
                selected = i;
        units->SetCurSel(selected);
    }
    SetDlgItemText(kFrequencyEdit, message->GetFrequency());
    auto* figure = dynamic_cast<CViewerMessage*>(static_cast<CFigure*>(m_pFigure));
    CheckDlgButton(kLabelAsNameBox, figure && figure->GetShowLabel() ? BST_CHECKED : BST_UNCHECKED);
}

int CPaneMessage::Commit(int interactive)
{
    // Both are read before the base commit, which may change them: the name tells afterwards
    // whether a rename took place, the description whether the shown text changed.
    const CString oldName = m_pObject ? m_pObject->GetName() : CString();
    const CString oldDescription = m_pObject ? m_pObject->GetLibelle() : CString();
    if (!CProcessingPane::Commit(interactive))
        return 0;
    auto* message = DYNAMIC_DOWNCAST(CMessage, m_pObject);
    if (!message) {
        EndCommit();
        return 1;
    }
    // Everything is read first: a change of the figure's icon refreshes the window's panes.
    CTypologieItem* entry = GetChosenEntry(ComboOf(this, kSupportCombo));
    const CString frequency = GetDlgItemText(kFrequencyEdit);
    CComboBox* units = ComboOf(this, kUnitCombo);
    const int selectedUnit = units ? units->GetCurSel() : -1;
    const int unit = selectedUnit >= 0 ? static_cast<int>(units->GetItemData(selectedUnit)) : message->GetTimeUnit();
    const BOOL showLabel = IsDlgButtonChecked(kLabelAsNameBox) != 0;

    if (entry && entry->GetName() != message->GetSupport())
        message->SetSupport(entry->GetName());
    if (frequency != message->GetFrequency())
        message->SetFrequency(frequency);
    if (unit != message->GetTimeUnit())
        message->SetTimeUnit(unit);
    if (auto* figure = dynamic_cast<CViewerMessage*>(static_cast<CFigure*>(m_pFigure))) {
        const BOOL flagChanged = showLabel != (figure->GetShowLabel() != 0);
        if (flagChanged)
            figure->SetShowLabel(showLabel);
        // The name test leaves out the repaint after a rename, because the rename has already had
        // the figures redrawn.
        if (LabelDisplayChanged(flagChanged, showLabel, oldDescription, message->GetLibelle()) &&
            message->GetName() == oldName)
            figure->Invalidate();
    }
    // The icon comes last, as changing it refreshes the panes and would reload controls from the
    // object. It is applied even when the support is unchanged, so a figure lacking the entry's
    // icon still receives it.
    ApplyEntryIcon(entry);
    EndCommit();
    return 1;
}

// --- CPanePosteTravail ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPanePosteTravail, CProcessingPane)
    ON_BN_CLICKED(kLeftButton, OnLeft)
    ON_BN_CLICKED(kRightButton, OnRight)
END_MESSAGE_MAP()

namespace {
// The order matters, as OnInitDialog picks by index: 0 to 2 are the left button's normal, pressed
// and disabled pictures, 3 to 5 the right button's.
const char* const kArrowBitmaps[] = {"LFARROWU", "LFARROWD", "LFARROWDIS", "RTARROWU", "RTARROWD", "RTARROWDIS"};
}

BOOL CPanePosteTravail::CanLoadArrows()
{
    for (const char* name : kArrowBitmaps) {
        // Loaded only as a test: the bitmap is released at the end of each pass, and the buttons
        // load their own copies later.
        CBitmap bitmap;
        if (!bitmap.LoadBitmap(name))
            return FALSE;
    }
    return TRUE;
}

BOOL CPanePosteTravail::OnInitDialog()
{
    CProcessingPane::OnInitDialog();
    // The catalogue makes no station pane without its arrows (CanLoadArrows).
    if (m_left.SubclassDlgItem(kLeftButton, this) &&
        m_left.LoadBitmaps(kArrowBitmaps[0], kArrowBitmaps[1], nullptr, kArrowBitmaps[2]))
        m_left.SizeToContent();
    // SizeToContent needs a loaded bitmap, so it runs only when both the subclassing and the
    // loading succeed. The null argument is the focus picture, which these buttons go without.
    if (m_right.SubclassDlgItem(kRightButton, this) &&
        m_right.LoadBitmaps(kArrowBitmaps[3], kArrowBitmaps[4], nullptr, kArrowBitmaps[5]))
        m_right.SizeToContent();
    return FALSE;
}

void CPanePosteTravail::Refresh()
{
    if (!m_pObject)
        return;
    CProcessingPane::Refresh();
    UpdateArrows();
}

void CPanePosteTravail::UpdateArrows()
{
    // Outside a sub-model there are no neighbours to swap with, so both arrows are disabled.
    CVuePartielle* subModel = m_pFigure ? m_pFigure->GetSubModel() : nullptr;
    EnableItem(this, kLeftButton, subModel && subModel->HasStationToLeft(m_pFigure));
    EnableItem(this, kRightButton, subModel && subModel->HasStationToRight(m_pFigure));
}

void CPanePosteTravail::OnLeft()
{
    if (CVuePartielle* subModel = m_pFigure ? m_pFigure->GetSubModel() : nullptr)
        subModel->SwapStationLeft(m_pFigure);
    // The swap changes which neighbours exist. Moving the second of three stations left makes it
    // the first, so the left arrow must go grey while the right one stays usable.
    UpdateArrows();
}

void CPanePosteTravail::OnRight()
{
    if (CVuePartielle* subModel = m_pFigure ? m_pFigure->GetSubModel() : nullptr)
        subModel->SwapStationRight(m_pFigure);
    UpdateArrows();
}

// The swaps were made when the arrows were clicked, which leaves only the named fields to write;
// CommitNamedOnly closes the undo block itself.
int CPanePosteTravail::Commit(int interactive) { return CommitNamedOnly(interactive); }

// --- CPaneActeur ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPaneActeur, CProcessingPane)
    ON_BN_CLICKED(kInternalRadio, OnInternal)
    ON_BN_CLICKED(kExternalRadio, OnExternal)
END_MESSAGE_MAP()

void CPaneActeur::FillSubTypes(BOOL internal, const CString& subType)
{
    CComboBox* combo = ComboOf(this, kSubTypeCombo);
    // The list follows the argument and not the actor's stored kind, so it can show the sub-types
    // of a choice that isn't committed yet.
    if (CTypologie* typology = TypologyOf(internal ? CTypologie::kInternalActors : CTypologie::kExternalActors))
        FillTypologyCombo(*typology, combo, subType);
    else if (combo)
        combo->ResetContent();
}

void CPaneActeur::Refresh()
{
    auto* actor = DYNAMIC_DOWNCAST(CUniteActive, m_pObject);
    if (!actor)
        return;
    CProcessingPane::Refresh();
    CheckRadioButton(kInternalRadio, kExternalRadio, actor->GetInternal() ? kInternalRadio : kExternalRadio);
    FillSubTypes(actor->GetInternal(), actor->GetSubType());
}

void CPaneActeur::OnInternal()
{
    auto* actor = DYNAMIC_DOWNCAST(CUniteActive, m_pObject);
    CheckRadioButton(kInternalRadio, kExternalRadio, kInternalRadio);
    // Only the controls change here; the actor keeps its kind until Commit. Its stored sub-type is
    // passed each time, so going to the other kind and back offers the original one for selection
    // again.
    FillSubTypes(TRUE, actor ? actor->GetSubType() : CString());
}

void CPaneActeur::OnExternal()
{
    auto* actor = DYNAMIC_DOWNCAST(CUniteActive, m_pObject);
    CheckRadioButton(kInternalRadio, kExternalRadio, kExternalRadio);
    FillSubTypes(FALSE, actor ? actor->GetSubType() : CString());
}

int CPaneActeur::Commit(int interactive)
{
    if (!CProcessingPane::Commit(interactive))
        return 0;
    auto* actor = DYNAMIC_DOWNCAST(CUniteActive, m_pObject);
    if (!actor) {
        EndCommit();
        return 1;
    }
    // Everything is read first: a change of the figure's icon refreshes the window's panes.
    const BOOL internal = IsDlgButtonChecked(kInternalRadio) != 0;
    // Null when the list is empty or nothing is selected; the stored sub-type and the figure's
    // icon are then kept.
    CTypologieItem* entry = GetChosenEntry(ComboOf(this, kSubTypeCombo));
    BOOL changed = FALSE;
    if (internal != (actor->GetInternal() != 0)) {
        actor->SetInternal(internal);
        // Internal and external actors are drawn differently.
        actor->ResetViewerStyles();
        changed = TRUE;
    }
    if (entry && entry->GetName() != actor->GetSubType()) {
        actor->SetSubType(entry->GetName());
        changed = TRUE;
    }
    ApplyEntryIcon(entry);
    if (changed)
        InvalidateFigure();
    EndCommit();
    return 1;
}

// --- The catalogue of this group: processing objects and links --------------------------------

namespace {

// Gives each pane class a factory of the PaneFactory form. It ignores the object, needs a default
// constructor, and returns a pane made with new, which the caller takes over.
template <class Pane> PropertyPane* Make(CMessageObject*) { return new Pane; }

// Without its arrow bitmaps the station has no definition pane.
PropertyPane* MakeStationPane(CMessageObject*)
{
    return CPanePosteTravail::CanLoadArrows() ? new CPanePosteTravail : nullptr;
}

// MakePropertyPane stops at the first entry with the wanted id, so a template id repeated further
// down would not be reached. A new pane of this group is unknown to the catalogue until it has a
// line here.
constexpr PaneEntry kEntries[] = {
    {CPaneActivite::IDD, &Make<CPaneActivite>},
    {CPaneDomaine::IDD, &Make<CPaneDomaine>},
    {CPaneMessage::IDD, &Make<CPaneMessage>},
    {CPanePosteTravail::IDD, &MakeStationPane},
    {CPaneActeur::IDD, &Make<CPaneActeur>},
    {CPanePatte::IDD, &Make<CPanePatte>},
    {CPanePatteContrainte::IDD, &Make<CPanePatteContrainte>},
    {CPanePatteHeritage::IDD, &Make<CPanePatteHeritage>},
    {CPanePatteRegle::IDD, &Make<CPanePatteRegle>},
    {CPanePatteFlux::IDD, &Make<CPanePatteFlux>},
    {CPanePatteSousSchema::IDD, &Make<CPanePatteSousSchema>},
};

} // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const PaneEntry> ProcessingPaneEntries() { return kEntries; }
