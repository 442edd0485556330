// The pages of an edition and of its levels: the levels generated, the
// occurrences documented, a level's options and the templates.

#include "docgen/views/DialogAssocierMaquette.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/MaquetteDocument.h"
#include "docgen/views/PropPages.h"
#include "document/MessageDoc.h"
#include "document/MetaModelHost.h"
#include "foundation/PathUtilities.h"
#include "objects/conceptual/Activite.h"
#include "foundation/MessageObject.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/VrItem.h"

#include <algorithm>
#include <vector>

namespace {

// The text holds one %s, so it has to go through CString::Format with exactly one string argument;
// OnDissociate passes the template's file name.
inline constexpr UINT kIdsConfirmDissociation = 47005; // "Confirmez-vous le détachement de la maquette %s ?"
inline constexpr UINT kIdsSelectOccurrences = 47032;   // "Sélectionnez les occurrences de type %s à éditer :"

// The result is exactly TRUE or FALSE, and an indeterminate box counts as unchecked. OnFlag and
// OnIncluded rely on this when they compare it with a stored flag reduced by != FALSE.
BOOL Checked(const CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

void Enable(CWnd& page, UINT id, BOOL on)
{
    // A control missing from the dialog is skipped, so a caller can pass an id without testing for
    // it first.
    if (CWnd* control = page.GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(on);
}

void Check(CWnd& page, UINT id, BOOL on) { page.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }

// Copies the pointers in list order, so that callers can use a range-based for. The objects still
// belong to whoever owned them, and a later change to the list does not disturb a loop over the
// copy.
std::vector<CObject*> Items(const CObList& list)
{
    std::vector<CObject*> items;
    // GetNext returns the element at pos and moves pos on; pos is null past the tail, which ends
    // the loop. An empty list starts with a null pos and gives an empty vector.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.push_back(list.GetNext(pos));
    return items;
}

// The levels of an edition, one line each, the first selected.
void FillLevelList(CListBox& list, CEdition* edition)
{
    list.ResetContent();
    if (!edition)
        return;
    // The pointer is passed in place of a text. An owner-drawn list box without LBS_HASSTRINGS
    // keeps that value as the line's item data, which is what LevelAt reads back; in a list box
    // that stores strings, the pointer would be read as characters.
    for (CObject* object : Items(edition->GetLevels()))
        list.AddString(reinterpret_cast<LPCTSTR>(object));
    if (list.GetCount() > 0)
        list.SetCurSel(0);
}

// The range test also takes in the -1 that GetCurSel returns when nothing is selected, so callers
// can pass its result directly and need only test for null.
CNiveauEdition* LevelAt(const CListBox& list, int line)
{
    return line >= 0 && line < list.GetCount() ? static_cast<CNiveauEdition*>(list.GetItemDataPtr(line)) : nullptr;
}

// The part of an activity's name before the first "." (empty without one).
CString NamePrefix(const CString& name)
{
    // "A1.3" gives "A1" and "A1.3.2" also gives "A1", since the first dot decides. "A1" gives an
    // empty string, as does a name that starts with a dot.
    const int dot = name.Find('.');
    return dot < 0 ? CString() : name.Left(dot);
}

} // namespace

// --- CPropPage08 -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropPage08, CDossierPage)
    ON_LBN_DBLCLK(IDC_LEVELS, OnDoubleClick)
    ON_BN_CLICKED(IDC_CHOOSE, OnChoose)
    ON_BN_CLICKED(IDC_DETACH, OnDetach)
    ON_BN_CLICKED(IDC_VIEW, OnView)
END_MESSAGE_MAP()

CPropPage08::CPropPage08() : CDossierPage(IDD) { m_levels.m_bBitmapMode = TRUE; }

// Can run before or after the window is created. Without a window only the pointers are stored,
// and OnInitDialog fills the controls later; with one, the list is rebuilt at once, because its
// lines hold pointers to the levels of the edition bound before.
void CPropPage08::Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
                       CNiveauEdition* level, CMessageDoc* document)
{
    CDossierPage::Bind(element, dialog, currentDossier, edition, level, document);
    if (GetSafeHwnd()) {
        FillLevels();
        Refresh();
    }
}

BOOL CPropPage08::OnInitDialog()
{
    CDossierPage::OnInitDialog();
    // The list box has to be subclassed before FillLevels, which works through m_levels and needs
    // its window handle.
    m_levels.SubclassDlgItem(IDC_LEVELS, this);
    FillLevels();
    Refresh();
    return TRUE;
}

void CPropPage08::FillLevels() { FillLevelList(m_levels, m_pEdition); }

void CPropPage08::Refresh()
{
    if (!GetSafeHwnd() || !m_pEdition)
        return;
    // The check works on a local copy because the edition gives its cover name through accessors.
    // When the name is refused, the copy is stored back as the call left it, so the edition and
    // the text shown below agree.
    CString cover = m_pEdition->GetCoverFile();
    if (!AcceptDossierFileName(cover))
        m_pEdition->SetCoverFile(cover);
    SetDlgItemText(IDC_COVER, cover);
    Enable(*this, IDC_VIEW, !cover.IsEmpty());
    Enable(*this, IDC_DETACH, !cover.IsEmpty());
}

void CPropPage08::ToggleLine(int line)
{
    // The vector follows the lines of the list box, so a line number serves directly as an index
    // into it.
    std::vector<CNiveauEdition*> levels;
    for (int i = 0; i < m_levels.GetCount(); ++i)
        levels.push_back(LevelAt(m_levels, i));
    if (line < 0 || line >= static_cast<int>(levels.size()))
        return;
    // The edition's main level is always generated.
    if (line > 0) {
        CNiveauEdition* level = levels[line];
        level->m_bIncluded = !level->m_bIncluded;
        if (level->m_bIncluded) {
            // The levels that contain it are generated too.
            int depth = level->m_nDepth;
            for (int i = line - 1; i >= 0 && depth > 0; --i) {
                if (levels[i]->m_nDepth != depth - 1)
                    continue;
                // A parent already included is taken to have its own ancestors included, so the
                // climb can stop here.
                if (levels[i]->m_bIncluded)
                    break;
                levels[i]->m_bIncluded = TRUE;
                depth = levels[i]->m_nDepth;
            }
        } else {
            // The descendants are the run of deeper lines just below. The first line of equal or
            // lesser depth belongs to another branch and ends the loop.
            for (int i = line + 1; i < static_cast<int>(levels.size()) && levels[i]->m_nDepth > level->m_nDepth; ++i)
                levels[i]->m_bIncluded = FALSE;
        }
        // One toggle can change several lines, so the whole list is redrawn and not just the line
        // clicked.
        m_levels.Invalidate();
    }
    AfterChange();
}

void CPropPage08::OnDoubleClick() { ToggleLine(m_levels.GetCurSel()); }

void CPropPage08::AfterChange()
{
    // The edition is the element refreshed: its content is its main level's
    // readiness, so it leaves the composition as soon as that level is not ready.
    RefreshElementState();
}

void CPropPage08::OnChoose()
{
    if (!GetDossier() || !m_pEdition)
        return;
    // The dialog starts from the current name and works on a copy, so a cancelled choice leaves
    // the edition as it was.
    CString name = m_pEdition->GetCoverFile();
    if (!Host().ChooseFile(CDialogAssocierMaquette::kFileEditionCover, name))
        return;
    m_pEdition->SetCoverFile(name);
    Refresh();
    AfterChange();
}

void CPropPage08::OnDetach()
{
    if (!m_pEdition)
        return;
    m_pEdition->SetCoverFile(CString());
    Refresh();
    AfterChange();
}

void CPropPage08::OnView()
{
    if (!m_pEdition)
        return;
    // The name is checked again at the time of viewing. If it is refused, no file is opened and
    // the copy, as the check left it, goes back into the edition.
    CString cover = m_pEdition->GetCoverFile();
    if (AcceptDossierFileName(cover))
        OpenDocumentationFile(kDirDocuments, cover);
    else
        m_pEdition->SetCoverFile(cover);
}

// --- CPropPage09 -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropPage09, CDossierPage)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_ADD_ALL, OnAddAll)
    ON_BN_CLICKED(IDC_REMOVE_ALL, OnRemoveAll)
    ON_LBN_DBLCLK(IDC_LEFT_OUT, OnAdd)
    ON_LBN_DBLCLK(IDC_CHOSEN, OnRemove)
    ON_LBN_SELCHANGE(IDC_LEFT_OUT, UpdateButtons)
    ON_LBN_SELCHANGE(IDC_CHOSEN, UpdateButtons)
END_MESSAGE_MAP()

CPropPage09::CPropPage09() : CDossierPage(IDD) {}

void CPropPage09::Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
                       CNiveauEdition* level, CMessageDoc* document)
{
    CDossierPage::Bind(element, dialog, currentDossier, edition, level, document);
    if (GetSafeHwnd())
        Refresh();
}

BOOL CPropPage09::OnInitDialog()
{
    CDossierPage::OnInitDialog();
    // The lists and buttons are all attached before Refresh, which fills the lists and then reads
    // their counts to enable the buttons.
    m_leftOut.SubclassDlgItem(IDC_LEFT_OUT, this);
    m_chosen.SubclassDlgItem(IDC_CHOSEN, this);
    m_add.SubclassDlgItem(IDC_ADD, this);
    m_add.LoadBitmapsOrThrow("RTARROWU", "RTARROWD", nullptr, "RTARROWDIS");
    m_remove.SubclassDlgItem(IDC_REMOVE, this);
    m_remove.LoadBitmapsOrThrow("LFARROWU", "LFARROWD", nullptr, "LFARROWDIS");
    m_addAll.SubclassDlgItem(IDC_ADD_ALL, this);
    m_addAll.LoadBitmapsOrThrow("ADDALLU", "ADDALLD", nullptr, "ADDALLDIS");
    m_removeAll.SubclassDlgItem(IDC_REMOVE_ALL, this);
    m_removeAll.LoadBitmapsOrThrow("REMOVEALLU", "REMOVEALLD", nullptr, "REMOVEALLDIS");
    Refresh();
    return TRUE;
}

// Tells whether an object belongs in either list: it must have the edition's type and, for
// activities when the edition has a filter, a name prefix equal to that filter. With the filter
// "A1", "A1.3" is shown but "A12.1" is not, and neither is a plain "A1", whose prefix is empty.
BOOL CPropPage09::IsShown(CObject* object) const
{
    auto* model = DYNAMIC_DOWNCAST(CMessageObject, object);
    // Type 0 stands for no type to show, whether because there is no edition or because the
    // edition has none; nothing passes the test then.
    const WORD type = m_pEdition ? static_cast<WORD>(m_pEdition->GetObjectType()) : 0;
    if (!model || type == 0 || model->GetTypeCode() != type)
        return FALSE;
    if (type == CActivite::kTypeCode && !m_pEdition->GetFilter().IsEmpty())
        return NamePrefix(model->GetName()) == m_pEdition->GetFilter();
    return TRUE;
}

void CPropPage09::Refresh()
{
    if (!GetSafeHwnd())
        return;
    Fill();
    UpdateButtons();
}

// Splits the objects between the two lists. The left one gets the document's objects of the type
// that are not in the scope, in the order they were collected; the right one gets those of the
// scope, in scope order. Both go through IsShown, so a selected object with another prefix appears
// in neither list.
void CPropPage09::Fill()
{
    m_leftOut.ResetContent();
    m_chosen.ResetContent();
    const WORD type = m_pEdition ? static_cast<WORD>(m_pEdition->GetObjectType()) : 0;
    if (!m_pDocument || type == 0)
        return;
    // This is a reference to the document's own list, the one StoreSelection rewrites, and not a
    // copy.
    CObList& selection = m_pDocument->GetScopeObjects();
    CObList objects;
    m_pDocument->CollectObjectsOfType(type, &objects);
    int leftOutWidth = 0;
    int chosenWidth = 0;
    for (CObject* object : Items(objects))
        if (IsShown(object) && !selection.Find(object)) {
            m_leftOut.AddString(reinterpret_cast<LPCTSTR>(object));
            leftOutWidth = std::max(leftOutWidth, static_cast<CMessageObject*>(object)->GetName().GetLength());
        }
    for (CObject* object : Items(selection))
        if (IsShown(object)) {
            m_chosen.AddString(reinterpret_cast<LPCTSTR>(object));
            chosenWidth = std::max(chosenWidth, static_cast<CMessageObject*>(object)->GetName().GetLength());
        }
    // An owner-drawn list box does not work out its scroll width itself. It is estimated at 8
    // pixels a character: a longest name of 25 characters gives 200 pixels, and an empty list
    // gives 0.
    m_leftOut.SetHorizontalExtent(8 * leftOutWidth);
    m_chosen.SetHorizontalExtent(8 * chosenWidth);
}

void CPropPage09::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    // GetSelCount counts lines in a multiple-selection list box only. In a single-selection one it
    // returns LB_ERR, which is -1, and the button would stay disabled.
    Enable(*this, IDC_ADD, m_leftOut.GetSelCount() > 0);
    Enable(*this, IDC_ADD_ALL, m_leftOut.GetCount() > 0);
    Enable(*this, IDC_REMOVE, m_chosen.GetSelCount() > 0);
    Enable(*this, IDC_REMOVE_ALL, m_chosen.GetCount() > 0);
    const WORD type = m_pEdition ? static_cast<WORD>(m_pEdition->GetObjectType()) : 0;
    if (type != 0) {
        CString caption;
        CMetaModelHost* app = GetMetaModelHost();
        // Without a host application the label is empty. The temporary CString lives until the
        // Format call ends, so the pointer taken from it stays valid for the call.
        caption.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsSelectOccurrences)),
                       static_cast<LPCTSTR>(app ? app->GetMetaObjectLabel(type) : CString()));
        SetDlgItemText(IDC_CAPTION, caption);
    }
}

// Serves the four transfer commands, with all set for those that ignore the selection. The lines
// are noted first, copied to the other list, then deleted, and the document's scope is finally
// rebuilt from the chosen list.
void CPropPage09::Move(CListBox& from, CListBox& to, BOOL all)
{
    std::vector<int> lines;
    for (int i = 0; i < from.GetCount(); ++i)
        if (all || from.GetSel(i) > 0)
            lines.push_back(i);
    // The pointers are read while the source list is still intact, since deleting a line would
    // lose its item data and renumber those after it.
    for (int line : lines)
        to.AddString(reinterpret_cast<LPCTSTR>(from.GetItemDataPtr(line)));
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        from.DeleteString(static_cast<UINT>(*it));
    StoreSelection();
    UpdateButtons();
}

// Rewrites the edition's type in the document's scope from the right-hand list. Objects of other
// types keep their places; those of this type are taken out and added again at the tail.
void CPropPage09::StoreSelection()
{
    if (!m_pDocument || !m_pEdition)
        return;
    // Every object of the edition's type leaves the selection, whatever its
    // prefix; the chosen ones come back in list order.
    const WORD type = static_cast<WORD>(m_pEdition->GetObjectType());
    CObList& selection = m_pDocument->GetScopeObjects();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the element is removed. RemoveAt invalidates only the
        // position it is given, so the loop can continue from pos.
        const POSITION at = pos;
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, selection.GetNext(pos));
        if (object && object->GetTypeCode() == type)
            selection.RemoveAt(at);
    }
    for (int i = 0; i < m_chosen.GetCount(); ++i)
        selection.AddTail(static_cast<CObject*>(m_chosen.GetItemDataPtr(i)));
}

// --- CPropPage10 -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropPage10, CDossierPage)
    ON_BN_CLICKED(IDC_STANDARD_SORT, OnStandardSort)
    ON_BN_CLICKED(IDC_ENTRY_ORDER, OnEntryOrder)
    ON_BN_CLICKED(IDC_BY_CHARACTERISTIC, OnByCharacteristic)
    ON_CBN_SELCHANGE(IDC_CHARACTERISTIC, OnCharacteristic)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ASCENDING, IDC_DESCENDING, OnDirection)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_STANDARD_INCLUSION, IDC_OWN_INCLUSION, OnInclusionChoice)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FREE_TEXT, IDC_ANNOTATION, OnFlag)
    ON_BN_CLICKED(IDC_INCLUDED, OnIncluded)
END_MESSAGE_MAP()

CPropPage10::CPropPage10() : CDossierPage(IDD) {}

BOOL CPropPage10::OnInitDialog()
{
    CDossierPage::OnInitDialog();
    m_characteristics.SubclassDlgItem(IDC_CHARACTERISTIC, this);
    FillSortCombo(m_characteristics);
    Refresh();
    return TRUE;
}

// Shows the level's effective options. When the level follows the dossier, the dossier's values
// are displayed and their controls disabled; otherwise the level's own are displayed. The handlers
// change the level first and then come back here through Changed.
void CPropPage10::Refresh()
{
    CDossier* dossier = GetDossier();
    if (!GetSafeHwnd() || !m_pLevel || !dossier)
        return;
    Check(*this, IDC_INCLUDED, m_pLevel->m_bIncluded);
    const CClassement& own = m_pLevel->m_sort;
    // Stays null when the order in force is not by characteristic, be it the dossier's or the
    // level's own. The two direction buttons are then both cleared and the combo box shows no
    // choice.
    const CClassement* shown = nullptr;
    UINT radio = IDC_ENTRY_ORDER;
    BOOL enabled = FALSE;
    // This flag is tested first and overrides the level's own sort. Of the three cases, only the
    // level's own sort by characteristic leaves the direction and the combo box editable.
    if (m_pLevel->m_bUsesDossierSort) {
        radio = IDC_STANDARD_SORT;
        if (dossier->GetStandardSort().m_bByCharacteristic)
            shown = &dossier->GetStandardSort();
    } else if (own.m_bByCharacteristic) {
        radio = IDC_BY_CHARACTERISTIC;
        shown = &own;
        enabled = TRUE;
    }
    CheckRadioButton(IDC_STANDARD_SORT, IDC_BY_CHARACTERISTIC, radio);
    Check(*this, IDC_ASCENDING, shown && shown->m_bAscending);
    Check(*this, IDC_DESCENDING, shown && !shown->m_bAscending);
    if (shown)
        SelectSortCode(m_characteristics, shown->m_wCode);
    else
        m_characteristics.SetCurSel(-1);
    for (UINT id : {IDC_ASCENDING, IDC_DESCENDING, IDC_CHARACTERISTIC})
        Enable(*this, id, enabled);

    // The flags of the level are left untouched while the dossier's are shown, so they reappear
    // when the user returns to the level's own inclusion.
    const BOOL standard = m_pLevel->m_bUsesDossierInclusion;
    CheckRadioButton(IDC_STANDARD_INCLUSION, IDC_OWN_INCLUSION, standard ? IDC_STANDARD_INCLUSION : IDC_OWN_INCLUSION);
    Check(*this, IDC_ANNOTATION, standard ? dossier->m_bAnnotation : m_pLevel->m_bAnnotation);
    Check(*this, IDC_FREE_TEXT, standard ? dossier->m_bFreeText : m_pLevel->m_bFreeText);
    Check(*this, IDC_ASSOCIATED_FILE, standard ? dossier->m_bAssociatedFile : m_pLevel->m_bAssociatedFile);
    for (UINT id : {IDC_ANNOTATION, IDC_FREE_TEXT, IDC_ASSOCIATED_FILE})
        Enable(*this, id, !standard);
}

void CPropPage10::Changed()
{
    Refresh();
    RefreshElementState();
}

void CPropPage10::OnStandardSort()
{
    if (!m_pLevel || m_pLevel->m_bUsesDossierSort)
        return;
    m_pLevel->m_bUsesDossierSort = TRUE;
    // Only the mode is cleared. The code and direction stay in m_sort, so OnByCharacteristic
    // brings back the previous choice.
    m_pLevel->m_sort.m_bByCharacteristic = FALSE;
    Changed();
}

void CPropPage10::OnEntryOrder()
{
    // Entry order is the case where both flags are false. If they already are, the click changes
    // nothing and the element is not refreshed.
    if (!m_pLevel || (!m_pLevel->m_bUsesDossierSort && !m_pLevel->m_sort.m_bByCharacteristic))
        return;
    m_pLevel->m_bUsesDossierSort = FALSE;
    m_pLevel->m_sort.m_bByCharacteristic = FALSE;
    Changed();
}

void CPropPage10::OnByCharacteristic()
{
    if (!m_pLevel || (!m_pLevel->m_bUsesDossierSort && m_pLevel->m_sort.m_bByCharacteristic))
        return;
    m_pLevel->m_bUsesDossierSort = FALSE;
    m_pLevel->m_sort.m_bByCharacteristic = TRUE;
    Changed();
}

void CPropPage10::OnCharacteristic()
{
    // CB_ERR, which is -1, means no line is selected; there is no item data to read in that case.
    const int index = m_characteristics.GetCurSel();
    if (!m_pLevel || index < 0)
        return;
    m_pLevel->m_sort.m_wCode = static_cast<WORD>(m_characteristics.GetItemData(index));
    Changed();
}

void CPropPage10::OnDirection(UINT id)
{
    if (!m_pLevel)
        return;
    m_pLevel->m_sort.m_bAscending = id == IDC_ASCENDING;
    CheckRadioButton(IDC_ASCENDING, IDC_DESCENDING, id);
    Changed();
}

void CPropPage10::OnInclusionChoice(UINT id)
{
    const BOOL standard = id == IDC_STANDARD_INCLUSION;
    // The stored BOOL is reduced with != FALSE because any nonzero value means true and would not
    // necessarily equal the result of a comparison.
    if (!m_pLevel || standard == (m_pLevel->m_bUsesDossierInclusion != FALSE))
        return;
    m_pLevel->m_bUsesDossierInclusion = standard;
    Changed();
}

void CPropPage10::OnFlag(UINT id)
{
    if (!m_pLevel)
        return;
    // One handler serves the whole range of ids from the message map; an id that is neither the
    // free text nor the annotation falls to the associated file.
    BOOL* flag = id == IDC_FREE_TEXT ? &m_pLevel->m_bFreeText
               : id == IDC_ANNOTATION ? &m_pLevel->m_bAnnotation
                                      : &m_pLevel->m_bAssociatedFile;
    const BOOL checked = Checked(*this, id);
    if (checked == (*flag != FALSE))
        return;
    *flag = checked;
    Changed();
}

void CPropPage10::OnIncluded()
{
    const BOOL checked = Checked(*this, IDC_INCLUDED);
    if (!m_pLevel || checked == (m_pLevel->m_bIncluded != FALSE))
        return;
    m_pLevel->m_bIncluded = checked;
    Changed();
}

// --- CPropPage11 -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropPage11, CDossierPage)
    ON_LBN_SELCHANGE(IDC_LEVELS, OnSelectionChange)
    ON_BN_CLICKED(IDC_ASSOCIATE, OnAssociate)
    ON_BN_CLICKED(IDC_DISSOCIATE, OnDissociate)
    ON_BN_CLICKED(IDC_COMPILE, OnCompile)
    ON_BN_CLICKED(IDC_COMPILE_ALL, OnCompileAll)
    ON_BN_CLICKED(IDC_VIEW, OnView)
END_MESSAGE_MAP()

CPropPage11::CPropPage11() : CDossierPage(IDD) { m_levels.m_bBitmapMode = FALSE; }

// Besides storing the pointers, picks the level whose template is shown: the one given, or else
// the edition's first. With neither, m_pShown is null and the commands on a single template do
// nothing.
void CPropPage11::Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
                       CNiveauEdition* level, CMessageDoc* document)
{
    CDossierPage::Bind(element, dialog, currentDossier, edition, level, document);
    m_pShown = level;
    if (!level && edition && !edition->GetLevels().IsEmpty())
        m_pShown = static_cast<CNiveauEdition*>(edition->GetLevels().GetHead());
    if (GetSafeHwnd()) {
        // The mode comes first, because in edition mode Refresh looks through the lines that
        // ApplyMode fills in.
        ApplyMode();
        Refresh();
    }
}

BOOL CPropPage11::OnInitDialog()
{
    CDossierPage::OnInitDialog();
    m_levels.SubclassDlgItem(IDC_LEVELS, this);
    ApplyMode();
    Refresh();
    return TRUE;
}

// Shows the level list and the command that compiles all in edition mode only. Filling the list
// selects its first line, the level Bind has put in m_pShown; this matters because SetCurSel sends
// no selection message that would set it.
void CPropPage11::ApplyMode()
{
    const BOOL editionMode = IsEditionMode();
    for (UINT id : {IDC_DETAIL, IDC_LEVELS, IDC_COMPILE_ALL})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(editionMode ? SW_SHOW : SW_HIDE);
    if (editionMode)
        FillLevelList(m_levels, m_pEdition);
    else
        m_levels.ResetContent();
}

void CPropPage11::Refresh()
{
    if (!GetSafeHwnd())
        return;
    CString name;
    if (m_pShown) {
        // The check is given the stored string itself, so whatever it does to the name is kept in
        // the level; the name is therefore read after the call.
        AcceptDossierFileName(m_pShown->m_strTemplateFile);
        name = m_pShown->m_strTemplateFile;
    }
    SetDlgItemText(IDC_TEMPLATE, name);
    for (UINT id : {IDC_DISSOCIATE, IDC_VIEW, IDC_COMPILE})
        Enable(*this, id, !name.IsEmpty());
    if (IsEditionMode()) {
        // Compiling all depends on the whole list and not on the selected line: one level with a
        // template is enough.
        BOOL any = FALSE;
        for (int i = 0; i < m_levels.GetCount(); ++i)
            if (CNiveauEdition* level = LevelAt(m_levels, i); level && !level->m_strTemplateFile.IsEmpty())
                any = TRUE;
        Enable(*this, IDC_COMPILE_ALL, any);
    }
}

void CPropPage11::AfterChange()
{
    // Only the compile commands can arrive here in edition mode without a selected line, since
    // OnAssociate and OnDissociate return earlier in that case.
    if (IsEditionMode() && m_levels.GetCurSel() < 0) {
        Host().RemoveSelectedEntries();
        MarkModified();
        return;
    }
    // In edition mode the edition is refreshed with its main level's readiness.
    RefreshElementState();
}

void CPropPage11::OnSelectionChange()
{
    // With no line selected, the level shown before is kept.
    if (CNiveauEdition* level = LevelAt(m_levels, m_levels.GetCurSel()))
        m_pShown = level;
    Refresh();
}

void CPropPage11::OnAssociate()
{
    if (!m_pShown || (IsEditionMode() && m_levels.GetCurSel() < 0))
        return;
    // The choice is made on a copy, and the level takes the name only once the dialog is accepted.
    CString name = m_pShown->m_strTemplateFile;
    if (!Host().ChooseFile(CDialogAssocierMaquette::kFileTemplate, name))
        return;
    m_pShown->m_strTemplateFile = name;
    m_levels.Invalidate();
    Refresh();
    AfterChange();
}

void CPropPage11::OnDissociate()
{
    if (!m_pShown || (IsEditionMode() && m_levels.GetCurSel() < 0) || m_pShown->m_strTemplateFile.IsEmpty())
        return;
    CString text;
    text.Format(static_cast<LPCTSTR>(AfxLoadString(kIdsConfirmDissociation)),
                static_cast<LPCTSTR>(m_pShown->m_strTemplateFile));
    if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    m_pShown->m_strTemplateFile.Empty();
    m_levels.Invalidate();
    Refresh();
    AfterChange();
}

// Needs a level that is not null and has a template name; both callers test this first. The &&
// means that nothing is saved when the compilation fails, and a failed save also counts as a
// failure.
BOOL CPropPage11::CompileLevel(CNiveauEdition* level)
{
    CMaquetteDocument document(level->m_strTemplateFile, GetCurrentDossierSlot());
    return document.Compile() && document.SaveCompiled();
}

void CPropPage11::OnCompile()
{
    if (!m_pShown || m_pShown->m_strTemplateFile.IsEmpty() || !AcceptDossierFileName(m_pShown->m_strTemplateFile))
        return;
    BOOL compiled = FALSE;
    {
        // The inner block ends the wait cursor before the message box appears.
        CWaitCursor wait;
        compiled = CompileLevel(m_pShown);
    }
    if (!compiled)
        return;
    AfxMessageBox(AfxLoadString(kIdsCompilationEnded), MB_OK);
    Refresh();
    AfterChange();
}

// Compiles the templates line by line without stopping at a failure. If the first and third
// compile and the second fails, both good ones are saved and the closing message is withheld.
void CPropPage11::OnCompileAll()
{
    if (m_levels.GetCount() == 0)
        return;
    BOOL failed = FALSE;
    {
        CWaitCursor wait;
        for (int i = 0; i < m_levels.GetCount(); ++i) {
            CNiveauEdition* level = LevelAt(m_levels, i);
            // A level without a template, or whose file name is refused, is passed over and does
            // not count as a failure.
            if (!level || level->m_strTemplateFile.IsEmpty() || !AcceptDossierFileName(level->m_strTemplateFile))
                continue;
            if (!CompileLevel(level)) {
                failed = TRUE;
                continue;
            }
            if (i == 0 && m_pEdition && m_pEdition->HasTemplate()) {
                Refresh();
                AfterChange();
            }
        }
    }
    if (!failed)
        AfxMessageBox(AfxLoadString(kIdsCompilationEnded), MB_OK);
}

void CPropPage11::OnView()
{
    // The test for null comes first, as the name is read through m_pShown.
    if (m_pShown && AcceptDossierFileName(m_pShown->m_strTemplateFile))
        OpenDocumentationFile(kDirDocTemplates, m_pShown->m_strTemplateFile);
}
