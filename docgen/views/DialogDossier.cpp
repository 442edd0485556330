/*
 * Edits a dossier chosen in a combo box: a tree shows the parts and editions that are available,
 * two lists show those in its composition, and the buttons move elements between them or reorder
 * the editions. RefreshContents rebuilds the screen from m_pDossier by emptying the controls,
 * recreating the elements in m_items and sorting them into tree or lists with IsInComposition.
 * Tree lines, list lines and the sheet hold plain pointers to these elements, so the controls are
 * emptied before DeleteItems runs. Adding, removing and moving change the dossier in memory at
 * once and set m_bModified; a save writes it, and a refused save reloads it.
 */
#include "docgen/views/DialogDossier.h"

#include "diagram/DiagramNotifier.h"
#include "diagram/DiagramState.h"
#include "dialogs/processing/ProcessingDialogs.h"
#include "docgen/views/DialogEnregistrerDossier.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/EntetePiedDocument.h"
#include "docgen/ListDossiers.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "objects/conceptual/Activite.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/MessageBoxUI.h"
#include "platform/vrdll/StringTable.h"
#include "records/OptionsGenerales.h"
#include "workspace/VrItem.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

inline constexpr UINT kIdsSaveDossier = 47009;    // "Voulez-vous sauvegarder les modifications effectuées sur le dossier %s ?"
inline constexpr UINT kIdsNoDossier = 47010;      // "Aucun dossier d'édition défini. ..."
inline constexpr UINT kIdsDeleteDossier = 47040;  // "Voulez-vous vraiment supprimer le dossier %s ?"
inline constexpr UINT kIdsDeleteFailed = 47041;   // "Erreur lors de la suppression du dossier."
inline constexpr UINT kIdsSaveDossierAction = 47042; // "enregistrer le dossier"
inline constexpr UINT kIdsEditionNotReady = 47043;   // "L'édition %s ne peut pas être ajoutée ..."
inline constexpr UINT kIdsPartWithoutFile = 47044;   // "L'élément %s ne peut pas être ajouté ..."

// Dossier names, as the combo box takes them.
constexpr int kMaxDossierName = 32;

// The icons of the tree and the lists, by image index.
constexpr UINT kIcons[] = {135, 136, 137, 138, 139, 140, 141, 142, 144, 20324, 20323, 20319, 143, 20321, 20322, 20320,
                           20320};

// Where a presentation part goes in the parts list (the dossier is at 0).
int PartPosition(int kind) { return kind - CDialogDossier::kCover + 1; }

bool IsPart(int kind) { return kind >= CDialogDossier::kCover && kind <= CDialogDossier::kGraphics; }

// The string of `id` is a format whose %s takes the name; the cast passes a plain character
// pointer through the variable arguments.
CString Formatted(UINT id, const CString& name)
{
    CString text;
    text.Format(AfxLoadString(id), static_cast<LPCTSTR>(name));
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogDossier, CDialog)
    ON_CBN_SELCHANGE(IDC_DOSSIER, OnSelectDossier)
    ON_CBN_EDITCHANGE(IDC_DOSSIER, OnEditDossierName)
    ON_BN_CLICKED(IDC_SAVE, OnSave)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_GENERATE, OnGenerate)
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_DOWN, OnMoveDown)
    ON_NOTIFY(TVN_ITEMEXPANDED, IDC_TREE, OnTreeItemExpanded)
    ON_NOTIFY(NM_SETFOCUS, IDC_TREE, OnTreeSetFocus)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnTreeSelChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_TREE, OnTreeDblClk)
    ON_NOTIFY(NM_SETFOCUS, IDC_PARTS, OnPartsListSetFocus)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PARTS, OnPartsListItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_PARTS, OnPartsListDblClk)
    ON_NOTIFY(NM_SETFOCUS, IDC_EDITIONS, OnEditionsListSetFocus)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_EDITIONS, OnEditionsListItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_EDITIONS, OnEditionsListDblClk)
END_MESSAGE_MAP()

CDialogDossier::CDialogDossier(CListDossiers* dossiers, CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent), m_pDossiers(dossiers), m_pDocument(document)
{
    m_nModelKind = document ? static_cast<SHORT>(document->GetModelKind()) : 0;
    m_nOpenModels = CountOpenModels();
    // The bitmaps are loaded before OnInitDialog subclasses the buttons, because SizeToContent
    // takes the size from them.
    m_addButton.LoadBitmapsOrThrow("RTARROWU", "RTARROWD", "RTARROWU", "RTARROWDIS");
    m_removeButton.LoadBitmapsOrThrow("LFARROWU", "LFARROWD", "LFARROWU", "LFARROWDIS");
    m_upButton.LoadBitmapsOrThrow("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS");
    m_downButton.LoadBitmapsOrThrow("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS");
}

CDialogDossier::~CDialogDossier()
{
    // The destructor body runs while m_sheet still exists, which DeleteItems needs. The three
    // roots are not in m_items and are deleted apart; they are null if the dialog was never
    // opened.
    DeleteItems();
    delete m_pRootPresentation;
    delete m_pRootEditions;
    delete m_pRootDossier;
}

// Asks the first diagram state of the document; without one the count is 0.
int CDialogDossier::CountOpenModels() const
{
    const CDiagramState* state = GetFirstDiagramState(m_pDocument);
    return state ? state->Notifier().CountOpenWorkspaceModels() : 0;
}

// --- Initialisation ---------------------------------------------------------

BOOL CDialogDossier::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (auto [button, id] : {std::pair{&m_addButton, IDC_ADD}, std::pair{&m_removeButton, IDC_REMOVE},
                              std::pair{&m_upButton, IDC_UP}, std::pair{&m_downButton, IDC_DOWN}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    m_combo.SubclassDlgItem(IDC_DOSSIER, this);
    m_combo.LimitText(kMaxDossierName);
    m_tree.SubclassDlgItem(IDC_TREE, this);
    m_partsList.SubclassDlgItem(IDC_PARTS, this);
    m_editionsList.SubclassDlgItem(IDC_EDITIONS, this);
    // The current element follows the selection of both lists.
    m_partsList.m_bNotifyParent = m_editionsList.m_bNotifyParent = TRUE;

    const COptionsGenerales* options = GetOptionsGenerales();
    // The option is compared with dossier names. When there is no match, the null makes FillCombo
    // take the first line.
    const CDossier* preferred = options && m_pDossiers ? m_pDossiers->FindByName(options->GetSecondDirectory()) : nullptr;
    FillCombo(preferred);
    // With an empty list a standard dossier is created and saved, so that there is something to
    // edit. The message about it waits until the contents are on screen. Without m_pDossiers the
    // combo stays empty and m_pDossier null, which is why the handlers test it.
    if (m_combo.GetCount() == 0 && m_pDossiers) {
        auto* standard = new CDossier(AfxLoadString(kIdsStandardDossier), m_nModelKind);
        m_pDossiers->AddOnce(standard);
        standard->Save();
        FillCombo(standard);
        m_bShowNoDossier = TRUE;
    }
    // Has to come before RefreshContents, since IsInComposition reads the flag computed here.
    ComputeHeaderFooterReady();

    // The roots live as long as the dialog and stay out of m_items, so a refresh puts them back
    // into the controls instead of recreating them.
    m_pRootPresentation = new CVrItem(AfxLoadString(kIdsPresentationRoot), kRootPresentation, 0, kVrDataPage, nullptr);
    m_pRootEditions = new CVrItem(AfxLoadString(kIdsEditionsRoot), kRootEditions, 0, kVrDataPage, nullptr);
    m_pRootDossier = new CVrItem(AfxLoadString(kIdsDossierElement), kDossier, 0, kVrDataPage, m_pDossier);
    m_pCurrentItem = nullptr;
    m_sheet.Attach(this);
    m_sheet.m_pinButton.m_bTwoState = TRUE;

    // An image's index is its position in kIcons, so icon 144 becomes image 8; reordering the
    // table changes the pictures. The image list copies each icon, which is why the handle is
    // destroyed at once.
    m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 18, 1);
    for (UINT id : kIcons) {
        HICON icon = LoadIcon(nullptr, id);
        m_images.Add(icon);
        if (icon)
            DestroyIcon(icon);
    }
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    m_partsList.SetImageList(&m_images, LVSIL_SMALL);
    m_editionsList.SetImageList(&m_images, LVSIL_SMALL);
    RefreshContents();

    if (m_bShowNoDossier) {
        m_bShowNoDossier = FALSE;
        AfxMessageBox(AfxLoadString(kIdsNoDossier), MB_ICONEXCLAMATION);
    }
    return TRUE;
}

// Refills the box and chooses m_pDossier along with the line: the line of `select` if it is there,
// otherwise the first, otherwise none and null. Setting the selection from code sends no
// CBN_SELCHANGE, so OnSelectDossier does not run.
void CDialogDossier::FillCombo(const CDossier* select)
{
    m_combo.ResetContent();
    m_pDossier = nullptr;
    if (!m_pDossiers)
        return;
    const CObList& list = m_pDossiers->GetList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        auto* dossier = static_cast<CDossier*>(list.GetNext(pos));
        // AddString returns the line where the name went, which in a sorted box need not be the
        // last, so the pointer is attached to that line.
        const int line = m_combo.AddString(dossier->GetName());
        if (line >= 0)
            m_combo.SetItemDataPtr(line, dossier);
    }
    int line = select ? FindComboLine(select) : -1;
    if (line < 0 && m_combo.GetCount() > 0)
        line = 0;
    if (line >= 0) {
        m_combo.SetCurSel(line);
        m_pDossier = static_cast<CDossier*>(m_combo.GetItemDataPtr(line));
    }
}

// Searches by pointer and not by text, so a dossier is found even while the edit field holds
// another name. Returns -1 if no line carries it.
int CDialogDossier::FindComboLine(const CDossier* dossier) const
{
    for (int i = 0; i < m_combo.GetCount(); ++i)
        if (m_combo.GetItemDataPtr(i) == dossier)
            return i;
    return -1;
}

// The result is kept because IsInComposition asks for it on each refresh; it must be computed
// again whenever m_pDossier changes. A dossier without a header and footer file is not ready.
void CDialogDossier::ComputeHeaderFooterReady()
{
    m_bHeaderFooterReady = FALSE;
    if (!m_pDossier || m_pDossier->m_strHeaderFooterFile.IsEmpty())
        return;
    CEntetePiedDocument file(m_pDossier->m_strHeaderFooterFile, &m_pDossier);
    m_bHeaderFooterReady = file.IsCompiled();
}

// --- Contents ---------------------------------------------------------------

void CDialogDossier::ClearControls()
{
    m_tree.DeleteAllItems();
    m_partsList.DeleteAllItems();
    m_editionsList.DeleteAllItems();
    // Both handles belonged to lines that are now gone.
    m_hPresentation = m_hEditions = nullptr;
}

// Rebuilds everything on screen from m_pDossier, which may be null. The order matters: controls
// emptied, old elements deleted, new ones built, then shown, and the buttons last because they
// read the selections and the parts list.
void CDialogDossier::RefreshContents()
{
    SetDlgItemText(IDC_FILE_NAME, m_pDossier ? m_pDossier->GetFileName() : CString());
    ClearControls();
    m_hPresentation = m_pRootPresentation->InsertInTree(&m_tree, TVI_ROOT, TVI_LAST);
    m_hEditions = m_pRootEditions->InsertInTree(&m_tree, TVI_ROOT, TVI_LAST);
    m_pRootDossier->m_pData = m_pDossier;
    m_pRootDossier->InsertInList(&m_partsList, 0);
    // The sheet may show an element that goes.
    if (m_pCurrentItem && m_pCurrentItem != m_pRootPresentation && m_pCurrentItem != m_pRootEditions &&
        m_pCurrentItem != m_pRootDossier)
        m_pCurrentItem = nullptr;
    DeleteItems();
    BuildItems();
    FillAvailableTree();
    FillComposition();
    UpdateButtons();
}

void CDialogDossier::DeleteItems()
{
    // A root shown in the sheet may stay there, since only the elements of m_items are about to
    // go.
    if (m_sheet.GetShownItem() && std::find(m_items.begin(), m_items.end(), m_sheet.GetShownItem()) != m_items.end())
        m_sheet.SetCurrentItem(nullptr);
    for (CVrItem* item : m_items) {
        // The sheet is told of an element and its children before the deletion, while the pointers
        // are still valid.
        m_sheet.ForgetItem(item);
        for (const CVrItem* child : item->Children())
            m_sheet.ForgetItem(child);
        delete item;
    }
    m_items.clear();
}

void CDialogDossier::BuildItems()
{
    if (!m_pDossier)
        return;
    try {
        // The parts all carry the dossier as their data and differ only in kind, which is why the
        // searches below compare both data and kind.
        static constexpr std::pair<int, UINT> kParts[] = {{kCover, kIdsCoverElement},
                                                          {kHeaderFooter, kIdsHeaderFooterElement},
                                                          {kContents, kIdsContentsElement},
                                                          {kIndex, kIdsIndexElement},
                                                          {kGraphics, kIdsGraphicsElement}};
        for (auto [kind, label] : kParts)
            m_items.push_back(new CVrItem(AfxLoadString(label), kind, 0, kVrDataPage, m_pDossier));
        const CObList& editions = m_pDossier->GetEditions();
        for (POSITION pos = editions.GetHeadPosition(); pos;) {
            auto* edition = static_cast<CEdition*>(editions.GetNext(pos));
            // The edition gets its dossier before its title is read for the element.
            edition->SetDossier(m_pDossier);
            m_items.push_back(new CVrItem(edition->GetTitle(), kEdition, 0, kVrDataEdition, edition));
        }
    } catch (const std::bad_alloc&) {
        // What was built is shown.
    }
}

// Decides between tree and lists for both fill methods, so an element shows up in one or the other
// and not in both.
BOOL CDialogDossier::IsInComposition(const CVrItem* item) const
{
    if (!m_pDossier)
        return FALSE;
    switch (item->m_nKind) {
    case kCover: return m_pDossier->m_bCoverPage;
    // The flags alone are not enough: with m_bHeader set but a file that is not compiled, the
    // element is offered in the tree while the flag stays set.
    case kHeaderFooter: return m_bHeaderFooterReady && (m_pDossier->m_bHeader || m_pDossier->m_bFooter);
    case kContents: return m_pDossier->m_bTableOfContents;
    case kIndex: return m_pDossier->m_bIndex;
    case kGraphics: return m_pDossier->m_bGraphics;
    case kEdition: return static_cast<const CEdition*>(item->m_pData)->IsSelected();
    default: return FALSE;
    }
}

// m_pDossier must not be null; OnAdd and OnRemove test it first. Header and footer form one
// element here, so both flags change together, even if only one was set before.
void CDialogDossier::SetPartFlag(int kind, BOOL on)
{
    switch (kind) {
    case kCover: m_pDossier->m_bCoverPage = on; break;
    case kHeaderFooter: m_pDossier->m_bHeader = m_pDossier->m_bFooter = on; break;
    case kContents: m_pDossier->m_bTableOfContents = on; break;
    case kIndex: m_pDossier->m_bIndex = on; break;
    case kGraphics: m_pDossier->m_bGraphics = on; break;
    default: break;
    }
}

void CDialogDossier::FillAvailableTree()
{
    for (CVrItem* item : m_items) {
        if (IsInComposition(item))
            continue;
        if (IsPart(item->m_nKind))
            item->InsertInTree(&m_tree, m_hPresentation, TVI_LAST);
        else if (item->m_nKind == kEdition)
            item->InsertInTree(&m_tree, m_hEditions, TVI_LAST);
    }
    // The roots are expanded after their children are in, because a tree line without children
    // does not expand. EnsureVisible then brings the first root back into view.
    m_tree.Expand(m_hPresentation, TVE_EXPAND);
    m_tree.Expand(m_hEditions, TVE_EXPAND);
    m_tree.EnsureVisible(m_hPresentation);
}

// The place of the edition in the dossier's order, or the end of the list if the order does not
// hold it. m_pDossier must not be null.
int CDialogDossier::OrderIndexOf(CVrItem* item)
{
    const int index = item->FindEditionIndex(m_pDossier->GetOrder(), m_pDossier);
    return index < 0 ? m_editionsList.GetItemCount() : index;
}

void CDialogDossier::FillComposition()
{
    for (CVrItem* item : m_items) {
        if (!IsInComposition(item))
            continue;
        if (IsPart(item->m_nKind))
            item->InsertInList(&m_partsList, std::min(PartPosition(item->m_nKind), m_partsList.GetItemCount()));
        else if (item->m_nKind == kEdition)
            item->InsertInList(&m_editionsList, std::min(OrderIndexOf(item), m_editionsList.GetItemCount()));
    }
}

// Works only from the current selections, the parts list and m_bModified, so it has to be called
// after a change to any of them.
void CDialogDossier::UpdateButtons()
{
    if (!GetSafeHwnd())
        return;
    // Graphics in the composition are enough to generate, even with no edition in the order.
    BOOL graphics = FALSE;
    for (int i = 0; i < m_partsList.GetItemCount(); ++i)
        if (const auto* item = reinterpret_cast<CVrItem*>(m_partsList.GetItemData(i)); item && item->m_nKind == kGraphics)
            graphics = TRUE;
    const CVrItem* selected = m_tree.GetVrItem(m_tree.GetSelectedItem());
    const BOOL partsSelection = m_partsList.GetSelectedCount() > 0 &&
                                (m_partsList.GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED) == 0;
    const BOOL editionsSelection = m_editionsList.GetSelectedCount() > 0;
    auto enable = [&](UINT id, BOOL on) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    };
    enable(IDC_SAVE, m_bModified);
    enable(IDC_GENERATE, (m_pDossier && m_pDossier->GetOrder().GetSize() > 0) || graphics);
    // An element without content is refused with its reason when added.
    enable(IDC_ADD, selected && selected->m_nKind >= kCover && selected->m_nKind <= kEdition);
    enable(IDC_REMOVE, editionsSelection || partsSelection);
    enable(IDC_UP, editionsSelection);
    enable(IDC_DOWN, editionsSelection);
}

// Looks through the elements and, below each, its children. The elements are reached as const,
// hence the casts. Returns null if nothing matches.
CVrItem* CDialogDossier::FindItemByData(const CObject* data, int kind) const
{
    for (const CVrItem* item : m_items) {
        if (item->m_pData == data && item->m_nKind == kind)
            return const_cast<CVrItem*>(item);
        if (const CVrItem* found = FindChild(item, data, kind))
            return const_cast<CVrItem*>(found);
    }
    return nullptr;
}

// Goes depth first through the descendants; `item` itself is not compared, which FindItemByData
// does for the top level.
const CVrItem* CDialogDossier::FindChild(const CVrItem* item, const CObject* data, int kind)
{
    for (const CVrItem* child : item->Children()) {
        if (child->m_pData == data && child->m_nKind == kind)
            return child;
        if (const CVrItem* found = FindChild(child, data, kind))
            return found;
    }
    return nullptr;
}

// Walks the tree from top to bottom, testing a line before its children. A null `from` starts at
// the root lines; a line without an element is not matched, but its children are still searched.
HTREEITEM CDialogDossier::FindTreeItem(const std::function<bool(const CVrItem*)>& match, HTREEITEM from) const
{
    for (HTREEITEM at = from ? m_tree.GetChildItem(from) : m_tree.GetRootItem(); at; at = m_tree.GetNextSiblingItem(at)) {
        if (const CVrItem* item = m_tree.GetVrItem(at); item && match(item))
            return at;
        if (HTREEITEM found = FindTreeItem(match, at))
            return found;
    }
    return nullptr;
}

// --- Composition ------------------------------------------------------------

void CDialogDossier::OnAdd()
{
    // The focus goes to the tree so that OnTreeSetFocus records it as the focused control;
    // otherwise the selection change caused by DeleteItem would make OnTreeSelChanged pass the
    // focus to the dialog.
    m_tree.SetFocus();
    if (!m_pDossier)
        return;
    HTREEITEM selected = m_tree.GetSelectedItem();
    CVrItem* item = m_tree.GetVrItem(selected);
    if (!item || item->m_nKind < kCover || item->m_nKind > kEdition)
        return;
    if (!item->HasContent()) {
        AfxMessageBox(Formatted(item->m_nKind == kEdition ? kIdsEditionNotReady : kIdsPartWithoutFile, item->m_strLabel),
                      MB_ICONEXCLAMATION);
        return;
    }
    if (item->m_nKind == kEdition) {
        auto* edition = static_cast<CEdition*>(item->m_pData);
        // An edition on activities first asks for the type to filter by, starting from its current
        // filter. The question comes before any change, so cancelling leaves the edition in the
        // tree.
        if (edition->GetObjectType() == static_cast<SHORT>(CActivite::kTypeCode)) {
            CDialogSelectionTypeActivite choice(m_pDocument, this);
            choice.m_strChosen = edition->GetFilter();
            if (choice.DoModal() != IDOK)
                return;
            edition->SetFilter(choice.m_strChosen);
        }
    }
    // Only the tree line goes; the element stays in m_items and is put into a list next.
    m_tree.DeleteItem(selected);
    if (item->m_nKind == kEdition) {
        // The dossier is told first, because OrderIndexOf then looks for the edition in the
        // dossier's order.
        m_pDossier->SetEditionIncluded(static_cast<CEdition*>(item->m_pData), TRUE);
        item->InsertInList(&m_editionsList, std::min(OrderIndexOf(item), m_editionsList.GetItemCount()));
    } else {
        SetPartFlag(item->m_nKind, TRUE);
        item->InsertInList(&m_partsList, std::min(PartPosition(item->m_nKind), m_partsList.GetItemCount()));
    }
    m_tree.Invalidate();
    m_partsList.Invalidate();
    m_editionsList.Invalidate();
    m_bModified = TRUE;
    UpdateButtons();
}

void CDialogDossier::OnRemove()
{
    if (!m_pDossier)
        return;
    for (int i = m_partsList.GetItemCount() - 1; i >= 1; --i) {
        if ((m_partsList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) == 0)
            continue;
        auto* item = reinterpret_cast<CVrItem*>(m_partsList.GetItemData(i));
        m_partsList.DeleteItem(i);
        if (!item)
            continue;
        SetPartFlag(item->m_nKind, FALSE);
        // Each removed part is selected in the tree, so the last one handled ends up selected.
        m_tree.SelectItem(item->InsertInTree(&m_tree, m_hPresentation, TVI_LAST));
        m_bModified = TRUE;
    }
    for (int i = m_editionsList.GetItemCount() - 1; i >= 0; --i) {
        if ((m_editionsList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) == 0)
            continue;
        auto* item = reinterpret_cast<CVrItem*>(m_editionsList.GetItemData(i));
        m_editionsList.DeleteItem(i);
        if (!item)
            continue;
        auto* edition = static_cast<CEdition*>(item->m_pData);
        m_pDossier->SetEditionIncluded(edition, FALSE);
        // The filter goes with the removal, so adding an activity edition again asks for its type
        // from an empty choice.
        edition->SetFilter(CString());
        item->InsertInTree(&m_tree, m_hEditions, TVI_LAST);
        m_bModified = TRUE;
    }
    m_partsList.Invalidate();
    m_editionsList.Invalidate();
    UpdateButtons();
}

// Moves the selected editions one line up or down, in the list and in the dossier's order
// together. List line and order index are taken to be the same number.
void CDialogDossier::MoveEditions(BOOL up)
{
    // With the focus here, the changes that follow reach ListChanged as those of the focused list,
    // which then updates the sheet instead of moving the focus.
    m_editionsList.SetFocus();
    const int count = m_editionsList.GetItemCount();
    if (!m_pDossier || count < 2)
        return;
    // A reference to the dossier's own array, so the moves take effect there without a later copy.
    CWordArray& order = m_pDossier->GetOrder();
    auto selected = [&](int i) { return (m_editionsList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0; };
    auto move = [&](int from, int to) {
        // State and element are read before the line is deleted, since the new line is given back
        // its selection and focus afterwards.
        const UINT state = m_editionsList.GetItemState(from, LVIS_SELECTED | LVIS_FOCUSED);
        auto* item = reinterpret_cast<CVrItem*>(m_editionsList.GetItemData(from));
        m_editionsList.DeleteItem(from);
        const int index = item->InsertInList(&m_editionsList, to);
        m_editionsList.SetItemState(index, state, LVIS_SELECTED | LVIS_FOCUSED);
        // A line beyond the end of the order has no code to move. After RemoveAt, `to` is already
        // the final index in both directions.
        if (from < order.GetSize()) {
            const WORD code = order[from];
            order.RemoveAt(from);
            order.InsertAt(to, code);
        }
        m_bModified = TRUE;
    };
    if (up) {
        for (int i = 1; i < count; ++i)
            if (selected(i) && !selected(i - 1))
                move(i, i - 1);
    } else {
        // The mirror image, from the bottom: of four lines with 1 and 2 selected, 2 goes to 3 and
        // then 1 to 2. Starting at the top would carry the same line down again at each step.
        for (int i = count - 2; i >= 0; --i)
            if (selected(i) && !selected(i + 1))
                move(i, i + 1);
    }
    m_editionsList.Invalidate();
    UpdateButtons();
}

void CDialogDossier::OnMoveUp() { MoveEditions(TRUE); }

void CDialogDossier::OnMoveDown() { MoveEditions(FALSE); }

// --- Dossiers ---------------------------------------------------------------

void CDialogDossier::OnSelectDossier()
{
    // The combo already shows the new dossier while m_pDossier is still the old one. The flag
    // tells AskSaveChanges to leave the refresh to this method, and SaveAs to keep the new
    // selection.
    m_bSwitching = TRUE;
    AskSaveChanges();
    // Read after the question, because saving under another name can delete and add lines.
    const int line = m_combo.GetCurSel();
    m_pDossier = line >= 0 ? static_cast<CDossier*>(m_combo.GetItemDataPtr(line)) : nullptr;
    m_nFocusedList = 0;
    m_pCurrentItem = nullptr;
    // Needs the new m_pDossier and has to come before RefreshContents.
    ComputeHeaderFooterReady();
    m_sheet.SetCurrentItem(nullptr);
    RefreshContents();
    m_bSwitching = FALSE;
}

// A typed name is only noted as pending; the dossier keeps its own until SaveAs. Typing the old
// name again drops the pending one but leaves m_bModified, which may also stand for other changes.
void CDialogDossier::OnEditDossierName()
{
    if (!m_pDossier)
        return;
    CString text;
    m_combo.GetWindowText(text);
    if (text != m_pDossier->GetName()) {
        m_bNewName = TRUE;
        m_bModified = TRUE;
        if (text != m_strPendingName)
            m_strPendingName = text;
        UpdateButtons();
    } else {
        m_bNewName = FALSE;
        if (!m_strPendingName.IsEmpty()) {
            m_strPendingName.Empty();
            UpdateButtons();
        }
    }
}

// Clears the marks of unsaved work only; the dossier must have been saved or reloaded before.
void CDialogDossier::ForgetChanges()
{
    m_bModified = FALSE;
    m_bNewName = FALSE;
    m_strPendingName.Empty();
}

void CDialogDossier::AskSaveChanges()
{
    if (!m_pDossier || !m_bModified)
        return;
    if (AfxMessageBox(Formatted(kIdsSaveDossier, m_pDossier->GetName()), MB_ICONEXCLAMATION | MB_YESNO) == IDYES) {
        // An emptied name field counts as no new name, and the dossier is saved under the one it
        // has.
        if (m_bNewName && !m_strPendingName.IsEmpty())
            SaveAs();
        else
            m_pDossier->Save();
    } else {
        // The controls go first: they hold the elements.
        ClearControls();
        DeleteItems();
        // Adding, removing and moving have already changed the dossier in memory, so reading it
        // again is what undoes them.
        m_pDossier->Reload();
    }
    ForgetChanges();
    // During a switch OnSelectDossier refreshes once the new dossier is in place.
    if (!m_bSwitching)
        RefreshContents();
}

void CDialogDossier::OnSave()
{
    if (!m_pDossier)
        return;
    if (m_bNewName && !m_strPendingName.IsEmpty())
        SaveAs();
    else
        m_pDossier->Save();
    ForgetChanges();
    RefreshAndReselect();
}

// The refresh deletes the current element, so its kind and data are remembered and the new element
// with the same pair is looked for, first in the tree, then in both lists. The old data pointer is
// compared but not followed.
void CDialogDossier::RefreshAndReselect()
{
    const int kind = m_pCurrentItem ? m_pCurrentItem->m_nKind : -1;
    const CObject* data = m_pCurrentItem ? m_pCurrentItem->m_pData : nullptr;
    RefreshContents();
    if (kind < 0)
        return;
    if (HTREEITEM found =
            FindTreeItem([&](const CVrItem* item) { return item->m_nKind == kind && item->m_pData == data; })) {
        m_tree.SelectItem(found);
        m_tree.SetFocus();
        return;
    }
    for (CEditableListCtrl* list : {&m_partsList, &m_editionsList})
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (const auto* item = reinterpret_cast<CVrItem*>(list->GetItemData(i));
                item && item->m_nKind == kind && item->m_pData == data) {
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                list->SetFocus();
                return;
            }
}

// Asks whether the new name makes a new dossier or renames the current one, with creation
// preselected. Cancelling and OK without a choice give the same answer.
int CDialogDossier::AskSaveAs(CString& name)
{
    CDialogEnregistrerDossier dialog(this);
    dialog.m_strAction = AfxLoadString(kIdsSaveDossierAction);
    dialog.m_strNewName = name;
    dialog.m_strOldName = m_pDossier->GetName();
    dialog.m_nChoice = CDialogEnregistrerDossier::IDC_CREATE;
    if (dialog.DoModal() != IDOK)
        return kSaveAsCancel;
    // OK with neither choice checked does nothing the user asked for.
    switch (dialog.m_nChoice) {
    case CDialogEnregistrerDossier::IDC_CREATE: return kSaveAsNew;
    case CDialogEnregistrerDossier::IDC_RENAME: return kSaveAsRename;
    default: return kSaveAsCancel;
    }
}

void CDialogDossier::SaveAs()
{
    // During a switch the combo stands on the dossier being switched to. It is remembered by
    // pointer, because the lines below may be deleted and added.
    CDossier* selectedBefore = nullptr;
    if (m_bSwitching && m_combo.GetCurSel() >= 0)
        selectedBefore = static_cast<CDossier*>(m_combo.GetItemDataPtr(m_combo.GetCurSel()));
    CString name = m_strPendingName;
    const int choice = AskSaveAs(name);
    CDossier* old = m_pDossier;
    if (choice == kSaveAsRename) {
        old->SetName(name);
        old->Save();
        // The text of a combo line cannot be changed in place, so the line is replaced and the
        // same dossier attached to the new one.
        const int line = FindComboLine(old);
        if (line >= 0)
            m_combo.DeleteString(static_cast<UINT>(line));
        const int added = m_combo.AddString(name);
        if (added >= 0) {
            m_combo.SetItemDataPtr(added, old);
            m_combo.SetCurSel(added);
        }
    } else {
        CDossier* created = nullptr;
        if (choice == kSaveAsNew) {
            created = new CDossier(name, m_nModelKind);
            // The new dossier takes over the edited state. Its name is set again after the copy,
            // and its file name is emptied before Save, so that neither can be left over from the
            // old dossier.
            old->CopyInto(created);
            created->SetName(name);
            m_pDossiers->AddOnce(created);
            created->SetFileName(CString());
            created->Save();
            const int added = m_combo.AddString(name);
            if (added >= 0)
                m_combo.SetItemDataPtr(added, created);
        }
        // The controls go first: they hold the elements.
        ClearControls();
        DeleteItems();
        // The edits now belong to the new dossier, and the old one returns to its saved state.
        // This branch also runs on a cancel, which drops the edits.
        old->Reload();
        if (created)
            m_pDossier = created;
        // Skipped during a switch, since OnSelectDossier chooses the dossier and refreshes itself.
        if (!m_bSwitching) {
            const int line = FindComboLine(m_pDossier);
            if (line >= 0)
                m_combo.SetCurSel(line);
            else
                m_combo.SetWindowText(m_pDossier->GetName());
            ComputeHeaderFooterReady();
            ForgetChanges();
            RefreshContents();
        }
    }
    // Puts the combo back on the dossier being switched to, as OnSelectDossier reads the current
    // line next.
    if (selectedBefore)
        if (const int line = FindComboLine(selectedBefore); line >= 0)
            m_combo.SetCurSel(line);
}

void CDialogDossier::OnDelete()
{
    // The last remaining dossier is not deleted, so the list does not become empty this way.
    if (m_combo.GetCount() < 2) {
        AfxMessageBox(AfxLoadString(kIdsDeleteFailed), MB_ICONEXCLAMATION);
        return;
    }
    if (!m_pDossier ||
        AfxMessageBox(Formatted(kIdsDeleteDossier, m_pDossier->GetName()), MB_ICONEXCLAMATION | MB_YESNO) != IDYES)
        return;
    const int line = m_combo.GetCurSel();
    auto* dossier = line >= 0 ? static_cast<CDossier*>(m_combo.GetItemDataPtr(line)) : nullptr;
    CString directory;
    if (!dossier || dossier->GetFileName().IsEmpty() || !GetConfiguredDirectory(kDirDossiers, directory)) {
        AfxMessageBox(AfxLoadString(kIdsDeleteFailed), MB_ICONEXCLAMATION);
        return;
    }
    // A file that cannot be deleted is reported and its dossier stays, so
    // that the list always shows what the next reading of the folder finds.
    const CString path = directory + dossier->GetFileName();
    try {
        CFile::Remove(path);
    } catch (const CFileException& e) {
        // A failure is ignored if the file is gone anyway; the dossier then leaves the list as
        // after a normal deletion.
        if (FileExists(path)) {
            e.ReportError(MB_ICONEXCLAMATION);
            return;
        }
    }
    m_pDossiers->Remove(dossier);
    m_combo.DeleteString(static_cast<UINT>(line));
    m_combo.SetCurSel(std::max(0, line - 1));
    // Cleared so that OnSelectDossier does not ask to save the dossier being deleted.
    m_bModified = FALSE;
    OnSelectDossier();
    // Comes last: until OnSelectDossier has rebuilt the contents, m_pDossier and the elements
    // still point to this dossier.
    delete dossier;
}

void CDialogDossier::OnGenerate()
{
    if (!m_pDossier)
        return;
    // What is on screen, saved or not.
    m_pDossier->Generate(m_pDocument, this);
}

// The question offers only yes or no, so closing goes on after either answer. The sheet window and
// the controls go before the elements they point to.
void CDialogDossier::OnCancel()
{
    m_bSwitching = FALSE;
    AskSaveChanges();
    if (m_sheet.GetSafeHwnd())
        m_sheet.DestroyWindow();
    ClearControls();
    DeleteItems();
    CDialog::OnCancel();
}

// --- Current element and sheet ----------------------------------------------

CVrItem* CDialogDossier::SingleSelected(CEditableListCtrl& list) const
{
    // With no line or several selected there is no current element, and the result is null.
    if (list.GetSelectedCount() != 1)
        return nullptr;
    const int index = list.GetNextItem(-1, LVNI_SELECTED);
    return index >= 0 ? reinterpret_cast<CVrItem*>(list.GetItemData(index)) : nullptr;
}

void CDialogDossier::SetCurrentItem(CVrItem* item)
{
    m_pCurrentItem = item;
    m_sheet.SetCurrentItem(item);
}

void CDialogDossier::OnTreeSetFocus(NMHDR* /*hdr*/, LRESULT* result)
{
    m_nFocusedList = IDC_TREE;
    SetCurrentItem(m_tree.GetVrItem(m_tree.GetSelectedItem()));
    *result = 0;
}

// Clearing the other list leaves Remove and the move buttons one list to act on. `id` is recorded
// first so that the notifications this causes do not change the sheet, and the current element is
// set afterwards because ListChanged overwrites it for the other list.
void CDialogDossier::ListFocus(CEditableListCtrl& list, CEditableListCtrl& other, int id)
{
    m_nFocusedList = id;
    for (int i = 0; i < other.GetItemCount(); ++i)
        other.SetItemState(i, 0, LVIS_SELECTED);
    SetCurrentItem(SingleSelected(list));
    UpdateButtons();
}

void CDialogDossier::OnPartsListSetFocus(NMHDR* /*hdr*/, LRESULT* result)
{
    ListFocus(m_partsList, m_editionsList, IDC_PARTS);
    *result = 0;
}

void CDialogDossier::OnEditionsListSetFocus(NMHDR* /*hdr*/, LRESULT* result)
{
    ListFocus(m_editionsList, m_partsList, IDC_EDITIONS);
    *result = 0;
}

void CDialogDossier::OnTreeSelChanged(NMHDR* /*hdr*/, LRESULT* result)
{
    m_pCurrentItem = m_tree.GetVrItem(m_tree.GetSelectedItem());
    UpdateButtons();
    m_sheet.SetCurrentItem(m_pCurrentItem);
    // A selection change while the tree is not the focused control hands the focus to the dialog.
    if (m_nFocusedList != IDC_TREE)
        SetFocus();
    *result = 0;
}

void CDialogDossier::ListChanged(CEditableListCtrl& list, int id)
{
    m_pCurrentItem = SingleSelected(list);
    UpdateButtons();
    // Only the focused list may change what the sheet shows; a change in the other one still
    // updates m_pCurrentItem and the buttons.
    if (m_nFocusedList == id)
        m_sheet.SetCurrentItem(m_pCurrentItem);
    else
        SetFocus();
}

void CDialogDossier::OnPartsListItemChanged(NMHDR* /*hdr*/, LRESULT* result)
{
    ListChanged(m_partsList, IDC_PARTS);
    *result = 0;
}

void CDialogDossier::OnEditionsListItemChanged(NMHDR* /*hdr*/, LRESULT* result)
{
    ListChanged(m_editionsList, IDC_EDITIONS);
    *result = 0;
}

void CDialogDossier::OnTreeItemExpanded(NMHDR* hdr, LRESULT* result)
{
    const auto* info = reinterpret_cast<NMTREEVIEW*>(hdr);
    HTREEITEM item = info->itemNew.hItem;
    int image = 0, selectedImage = 0;
    if (item && m_tree.GetItemImage(item, image, selectedImage)) {
        // Closed and open pictures are neighbours in the image list: expanding turns image 4 into
        // 5, collapsing turns it back.
        image += (info->action & TVE_EXPAND) ? 1 : -1;
        m_tree.SetItemImage(item, image, image);
    }
    if (m_sheet.GetSafeHwnd())
        m_sheet.SetFocus();
    *result = 0;
}

// The element, which may be null, is given to the sheet before its window is created; a sheet
// already open is reused and only changes its element.
void CDialogDossier::OpenSheetOn(CVrItem* item)
{
    m_bOpenSheetRequest = TRUE;
    m_pCurrentItem = item;
    m_sheet.SetCurrentItem(item);
    if (!m_sheet.GetSafeHwnd())
        m_sheet.CreateSheet();
}

void CDialogDossier::OnTreeDblClk(NMHDR* /*hdr*/, LRESULT* result)
{
    OpenSheetOn(m_tree.GetVrItem(m_tree.GetSelectedItem()));
    *result = 0;
}

void CDialogDossier::OnPartsListDblClk(NMHDR* /*hdr*/, LRESULT* result)
{
    OpenSheetOn(SingleSelected(m_partsList));
    *result = 0;
}

void CDialogDossier::OnEditionsListDblClk(NMHDR* /*hdr*/, LRESULT* result)
{
    OpenSheetOn(SingleSelected(m_editionsList));
    *result = 0;
}
