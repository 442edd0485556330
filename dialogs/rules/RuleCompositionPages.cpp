// The composition pages of the rule definition sheet: the rules,
// informations, properties or attributes a management rule uses.

#include "dialogs/rules/RuleSheet.h"

#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/view/MessageView.h"
#include "dialogs/conceptual/DialogProprietes.h"
#include "dialogs/rules/StateRuleDialogs.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/ui/Button.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>

namespace {

constexpr UINT kIdsAllFamilies = 1057; // "'Toutes les familles'"
constexpr UINT kIdsRulesTab = 139;
constexpr UINT kIdsInformationsTab = 140;
constexpr UINT kIdsPropertiesTab = 141;
constexpr UINT kIdsAttributesTab = 146;
constexpr int kTextUseCreatedInformations = 11530;
// Type codes given to CollectObjectsOfType to pick out the owners of properties and attributes.
constexpr WORD kEntity = 1;
constexpr WORD kRelationship = 2;
constexpr WORD kTable = 5;

// Answers null for a missing node and for one whose data is no usage record, such as a category
// line. SelectedUsed uses that null to leave such lines out.
CMessageObject* ObjectOf(const CCheckTreeListItem* node)
{
    const auto* record = node ? dynamic_cast<const CUsageRecord*>(node->m_pData) : nullptr;
    return record ? record->GetObject() : nullptr;
}

CPatteRegle* LegOf(const CCheckTreeListItem* node)
{
    const auto* record = node ? dynamic_cast<const CUsageRecord*>(node->m_pData) : nullptr;
    return record ? record->m_pLink : nullptr;
}

} // namespace

// --- The family -----------------------------------------------------------------------------------

COngletRegleComposition::COngletRegleComposition(CDialogRegleGestion* sheet, Layout layout)
    : CRuleSheetPage(sheet, layout.templateId, layout.captionId), m_layout(std::move(layout))
{
    // The bitmaps stand for up, down, focused and disabled. The focused state reuses the up
    // picture. A picture that cannot be loaded throws here, so a page that exists has its arrows.
    if (!m_addButton.LoadBitmaps("RTARROWU", "RTARROWD", "RTARROWU", "RTARROWDIS") ||
        !m_removeButton.LoadBitmaps("LFARROWU", "LFARROWD", "LFARROWU", "LFARROWDIS"))
        AfxThrowResourceException();
}

COngletRegleComposition::~COngletRegleComposition() = default;

// The order matters: the controls are subclassed before they are filled, the selectors come before
// the candidates that depend on their choice, and the used list comes before the arrows and boxes,
// which are worked out from its selection.
BOOL COngletRegleComposition::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // One of two controls takes the layout's used id. m_pUsed stays null on a page with the plain
    // list, and the methods below test m_bPlainUsedList or that pointer to tell which one to work
    // on.
    if (m_bPlainUsedList) {
        m_usedRules.SubclassDlgItem(m_layout.used, this);
    } else {
        m_pUsed = std::make_unique<CUsageTreeListBox>(nullptr, this);
        m_pUsed->SubclassDlgItem(m_layout.used, this);
    }
    m_candidates.SubclassDlgItem(m_layout.candidates, this);
    if (m_addButton.SubclassDlgItem(m_layout.add, this))
        m_addButton.SizeToContent();
    if (m_removeButton.SubclassDlgItem(m_layout.remove, this))
        m_removeButton.SizeToContent();
    FillSelectors();
    FillCandidates();
    FillUsed();
    UpdateArrows();
    ShowUseFlags();
    UpdateApplyButton();
    return TRUE;
}

// The control ids come from the page's layout, not from constants, so the notifications are
// compared with it here. Derived pages handle their own controls first and pass the rest on.
BOOL COngletRegleComposition::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == m_layout.candidates && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        // The first click of a double click has already selected the line, so the move acts on the
        // whole current selection, not just on the line under the mouse.
        if (code == LBN_DBLCLK)
            AddSelected();
        UpdateArrows();
        return TRUE;
    }
    if (id == m_layout.used && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        if (code == LBN_DBLCLK) {
            // RemoveSelected refreshes the arrows, boxes and button itself, hence the immediate
            // return.
            RemoveSelected();
            return TRUE;
        }
        UpdateArrows();
        ShowUseFlags();
        UpdateApplyButton();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (id == m_layout.add) {
            AddSelected();
            return TRUE;
        }
        if (id == m_layout.remove) {
            RemoveSelected();
            return TRUE;
        }
        // An apply id of 0 means the page has no such button; the test keeps a command with id 0
        // from being taken for it.
        if (m_layout.apply && id == m_layout.apply) {
            ApplyUseFlags();
            return TRUE;
        }
        for (const FlagBox& box : m_layout.boxes)
            if (box.id == id) {
                // The page may first adjust the other boxes; the button is then updated from the
                // final state of all of them.
                OnFlagClicked(id);
                UpdateApplyButton();
                return TRUE;
            }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Data items are listed by short name and other objects by name. The text is for display:
// additions and removals go by the pointer stored on the line.
CString COngletRegleComposition::CandidateText(CMessageObject* object) const
{
    if (auto* item = dynamic_cast<CDataItem*>(object))
        return item->ShortName();
    return object ? object->GetName() : CString();
}

void COngletRegleComposition::AddCandidate(CMessageObject* object)
{
    const int index = m_candidates.AddString(CandidateText(object));
    if (index >= 0)
        m_candidates.SetItemDataPtr(index, object);
}

// The plain list keeps the object alone, and SelectedUsed asks the rule for the leg again. The
// tree keeps both in its record, so an entry must be taken out before its leg is deleted.
void COngletRegleComposition::AddUsedEntry(CMessageObject* object, CPatteRegle* leg)
{
    if (m_bPlainUsedList) {
        if (m_usedRules.GetSafeHwnd()) {
            const int index = m_usedRules.AddString(object->GetName());
            if (index >= 0)
                m_usedRules.SetItemDataPtr(index, object);
        }
    } else if (m_pUsed && m_pUsed->GetSafeHwnd()) {
        m_pUsed->AddObject(object, leg, FALSE, TRUE);
    }
}

void COngletRegleComposition::RemoveUsedEntry(CMessageObject* object)
{
    if (m_bPlainUsedList) {
        // Counting down keeps the lines still to be looked at in place when one is deleted.
        for (int i = m_usedRules.GetCount() - 1; i >= 0; --i)
            if (m_usedRules.GetItemDataPtr(i) == object)
                m_usedRules.DeleteString(static_cast<UINT>(i));
    } else if (m_pUsed) {
        m_pUsed->RemoveObject(object);
    }
}

// Rebuilds the list from what CollectUsed finds in the model, so the page shows the legs that
// exist and not a history of its own clicks. The selection is lost.
void COngletRegleComposition::FillUsed()
{
    std::vector<std::pair<CMessageObject*, CPatteRegle*>> used;
    CollectUsed(used);
    if (m_bPlainUsedList) {
        m_usedRules.ResetContent();
    } else if (m_pUsed) {
        m_pUsed->SetRedraw(FALSE);
        m_pUsed->RemoveAll();
    }
    for (const auto& [object, leg] : used)
        AddUsedEntry(object, leg);
    if (m_pUsed)
        m_pUsed->EndUpdate();
}

// Returns a copy of the pointers, which lets AddObjects delete lines from the list while it goes
// through them.
std::vector<CMessageObject*> COngletRegleComposition::SelectedCandidates() const
{
    std::vector<CMessageObject*> objects;
    for (int i = 0; i < m_candidates.GetCount(); ++i)
        if (m_candidates.GetSel(i) > 0)
            objects.push_back(static_cast<CMessageObject*>(m_candidates.GetItemDataPtr(i)));
    return objects;
}

// Pairs each selected object with its leg. The leg can be null when the rule gives no link of the
// expected type, so users of the result test the second member before following it.
std::vector<std::pair<CMessageObject*, CPatteRegle*>> COngletRegleComposition::SelectedUsed() const
{
    std::vector<std::pair<CMessageObject*, CPatteRegle*>> selected;
    CRegleGestion* rule = GetRule();
    if (m_bPlainUsedList) {
        for (int i = 0; i < m_usedRules.GetCount(); ++i)
            if (m_usedRules.GetSel(i) > 0) {
                auto* object = static_cast<CMessageObject*>(m_usedRules.GetItemDataPtr(i));
                selected.emplace_back(object,
                                      rule ? dynamic_cast<CPatteRegle*>(rule->GetCompositionLink(object, 0)) : nullptr);
            }
    } else if (m_pUsed) {
        // Category nodes carry no object: they are left out.
        for (int line = 0; line < m_pUsed->GetCount(-1); ++line)
            if (m_pUsed->GetSel(line) > 0)
                if (CMessageObject* object = ObjectOf(m_pUsed->GetItem(line)))
                    selected.emplace_back(object, LegOf(m_pUsed->GetItem(line)));
    }
    return selected;
}

void COngletRegleComposition::UpdateArrows()
{
    m_addButton.EnableWindow(!SelectedCandidates().empty());
    m_removeButton.EnableWindow(!SelectedUsed().empty());
}

// Gives a newly made leg its first settings; a leg that existed before is not passed here.
// PrepareModify comes before the setters so that the earlier state is what gets recorded. Pages
// with other needs override it.
void COngletRegleComposition::PrepareLeg(CPatteRegle* leg, CMessageObject*)
{
    leg->PrepareModify();
    leg->SetDataItemTarget(TRUE);
    leg->SetSecondFlag(0);
}

// By default the leg is shown in the view's active sub-model, and nothing is done without a view
// or an active one. The pages for properties, informations and rules override this and draw the
// link next to the rule's figure.
void COngletRegleComposition::ShowLeg(CMessageLink* leg, CMessageObject*)
{
    CMessageView* view = m_pRuleSheet ? m_pRuleSheet->GetView() : nullptr;
    if (CVuePartielle* active = view ? view->GetActiveSubModel() : nullptr)
        leg->ShowInSubModel(active, FALSE);
}

// Draws the link in the sub-model where the sheet's rule figure stands. It needs a figure of the
// object there too; otherwise it answers null. Callers pass the result to ShowInOtherSubModels, to
// tell which sub-model has been dealt with.
CVuePartielle* COngletRegleComposition::MakeLinkFigure(CMessageLink* leg, CMessageObject* object)
{
    auto* ruleFigure = m_pRuleSheet ? dynamic_cast<CViewerMessageObject*>(m_pRuleSheet->GetFigure()) : nullptr;
    CVuePartielle* subModel = ruleFigure ? ruleFigure->GetSubModel() : nullptr;
    if (!subModel)
        return nullptr;
    auto* objectFigure = dynamic_cast<CViewerMessageObject*>(subModel->FindFigureOf(object, nullptr, nullptr));
    if (!objectFigure)
        return nullptr;
    CreateLinkViewer(leg, ruleFigure, objectFigure);
    return subModel;
}

void COngletRegleComposition::AddSelected()
{
    AddObjects(SelectedCandidates());
}

// Links the rule to each object and moves it from the candidates to the used entries. Also called
// with informations just created, which need not be among the candidates; the deletion loop then
// simply finds no line.
void COngletRegleComposition::AddObjects(const std::vector<CMessageObject*>& objects)
{
    CRegleGestion* rule = GetRule();
    if (!rule || objects.empty())
        return;
    CWaitCursor wait;
    m_candidates.SetRedraw(FALSE);
    COngletRegleDescription* description = m_pRuleSheet->GetDescriptionPage();
    for (CMessageObject* object : objects) {
        auto* target = dynamic_cast<CMethodObject*>(object);
        if (!target)
            continue;
        CMessageObject* link = new CPatteRegle;
        // A leg the rule has to the object already is used instead.
        BOOL reuse = TRUE;
        // `link` and `reuse` are both passed to be changed: afterwards `link` may be another leg
        // than the one allocated, so it is cast again below, and `reuse` tells whether an existing
        // one was taken.
        ConnectLink(link, rule, target, reuse);
        auto* leg = dynamic_cast<CPatteRegle*>(link);
        if (!leg)
            continue;
        // A reused leg skips the preparation, as the default flags would overwrite the uses
        // already recorded on it.
        if (!reuse)
            PrepareLeg(leg, object);
        ShowLeg(leg, object);
        for (int i = m_candidates.GetCount() - 1; i >= 0; --i)
            if (m_candidates.GetItemDataPtr(i) == object)
                m_candidates.DeleteString(static_cast<UINT>(i));
        // The description page keeps its own display of the used objects and is told of each
        // addition, when the sheet has that page.
        if (description)
            description->AddUsedObject(object, leg);
        AddUsedEntry(object, leg);
        MarkChanged();
    }
    m_candidates.SetRedraw(TRUE);
    m_candidates.Invalidate();
    UpdateArrows();
    ShowUseFlags();
    UpdateApplyButton();
}

void COngletRegleComposition::RemoveSelected()
{
    CRegleGestion* rule = GetRule();
    CMessageDoc* document = GetDocument();
    // The selection is copied before anything is removed, because the loop deletes the very lines
    // it was read from.
    const auto selected = SelectedUsed();
    if (!rule || selected.empty())
        return;
    CWaitCursor wait;
    COngletRegleDescription* description = m_pRuleSheet->GetDescriptionPage();
    for (const auto& entry : selected) {
        CMessageObject* object = entry.first;
        // Both displays give up the entry before the leg is deleted, since their records point to
        // it. The leg is looked up from the rule afterwards, which works for the plain list as
        // well as for the tree.
        RemoveUsedEntry(object);
        if (description)
            description->RemoveUsedObject(object);
        MarkChanged();
        if (CMessageObject* leg = rule->GetCompositionLink(object, 0); leg && document)
            modeldoc::DeleteObject(document, leg, 99);
    }
    // The objects put back where the page's current choice shows them.
    FillCandidates();
    UpdateArrows();
    ShowUseFlags();
    UpdateApplyButton();
}

// Single place that ties a use flag to the leg's getter. ApplyUseFlags has the matching setters,
// so a new flag needs a case in both.
BOOL COngletRegleComposition::FlagOf(const CPatteRegle* leg, UseFlag flag)
{
    switch (flag) {
    case kFirstUse: return leg->IsRead();
    case kSecondUse: return leg->IsUpdated();
    case kParameter: return leg->GetFourthFlag();
    case kReturn: return leg->GetReturnFlag();
    }
    return FALSE;
}

// A page without the box reads as unchecked, so the result is usable as a check state without a
// further test.
int COngletRegleComposition::BoxState(UINT id) const
{
    auto* box = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(id)));
    return box ? box->GetCheck() : BST_UNCHECKED;
}

// Sets each box from the selected legs: checked or unchecked when they agree, undetermined when
// they differ. With nothing selected the boxes are cleared and disabled.
void COngletRegleComposition::ShowUseFlags()
{
    const auto selected = SelectedUsed();
    for (const FlagBox& flagBox : m_layout.boxes) {
        auto* box = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(flagBox.id)));
        if (!box)
            continue;
        if (selected.empty()) {
            box->SetButtonStyle(BS_AUTOCHECKBOX);
            box->SetCheck(BST_UNCHECKED);
            box->EnableWindow(FALSE);
            continue;
        }
        box->EnableWindow(TRUE);
        int state = -1;
        for (const auto& entry : selected) {
            // -1 marks that no leg has been seen yet. With legs on, off, on the state goes
            // checked, undetermined, undetermined: once mixed it equals no leg's own value and
            // stays mixed. A missing leg counts as off.
            const int own = entry.second && FlagOf(entry.second, flagBox.flag) ? BST_CHECKED : BST_UNCHECKED;
            state = state < 0 || state == own ? own : BST_INDETERMINATE;
        }
        // For one object the box has two states. For several the third one is offered too, so the
        // user can go back to leaving each leg as it is.
        box->SetButtonStyle(selected.size() == 1 ? BS_AUTOCHECKBOX : BS_AUTO3STATE);
        box->SetCheck(state);
    }
}

BOOL COngletRegleComposition::CanApply() const
{
    // Applying must leave every selected leg with at least one use flag.
    const auto selected = SelectedUsed();
    // The rule below concerns the first two boxes of the layout, which must be the read and update
    // ones in that order. Informations have a test of their own.
    if (selected.empty() || m_layout.boxes.size() < 2)
        return FALSE;
    const int read = BoxState(m_layout.boxes[0].id);
    const int update = BoxState(m_layout.boxes[1].id);
    const bool readKnown = read != BST_INDETERMINATE;
    const bool updateKnown = update != BST_INDETERMINATE;
    auto every = [&](UseFlag flag) {
        return std::all_of(selected.begin(), selected.end(),
                           [&](const auto& entry) { return entry.second && FlagOf(entry.second, flag); });
    };
    if (readKnown && updateKnown)
        return read == BST_CHECKED || update == BST_CHECKED;
    // Two undetermined boxes would change no leg, so there is nothing to apply.
    if (!readKnown && !updateKnown)
        return FALSE;
    // Read is cleared and update left as it is: each selected leg must already have update. With
    // one leg read and updated and another merely read, the second would end with no use, and the
    // answer is FALSE.
    if (read == BST_UNCHECKED)
        return every(kSecondUse);
    if (update == BST_UNCHECKED)
        return every(kFirstUse);
    // One box is checked and the other undetermined, so each leg receives at least the checked
    // use.
    return TRUE;
}

void COngletRegleComposition::UpdateApplyButton()
{
    if (!m_layout.apply)
        return;
    if (CWnd* apply = GetDlgItem(static_cast<int>(m_layout.apply)))
        apply->EnableWindow(CanApply());
}

// Called after a click on a use box. The base has no dependence between boxes; the informations
// page overrides it.
void COngletRegleComposition::OnFlagClicked(UINT) {}

// Called for each leg ApplyUseFlags has changed, once its flags are set. It lets a page bring
// along what it derives from them, such as the link's arrows.
void COngletRegleComposition::OnLegFlagsChanged(CPatteRegle*, CMessageObject*, const int*) {}

// Works in two passes: it first finds the legs that differ from the boxes, then takes their
// entries out, changes the legs and puts the entries back. Legs already in the wanted state are
// neither recorded nor marked as changed.
void COngletRegleComposition::ApplyUseFlags()
{
    const auto selected = SelectedUsed();
    if (selected.empty() || !CanApply())
        return;
    CWaitCursor wait;
    // The array is indexed by use flag, not by box position. Flags for which the page has no box
    // stay undetermined and are therefore left alone on the legs.
    int states[4] = {BST_INDETERMINATE, BST_INDETERMINATE, BST_INDETERMINATE, BST_INDETERMINATE};
    for (const FlagBox& box : m_layout.boxes)
        states[box.flag] = BoxState(box.id);
    std::vector<std::pair<CMessageObject*, CPatteRegle*>> changed;
    for (const auto& entry : selected) {
        if (!entry.second)
            continue;
        // The flag is compared with FALSE because a BOOL getter may answer any nonzero value for
        // true. One difference is enough to list the leg, and the break keeps it from being listed
        // twice.
        for (const FlagBox& box : m_layout.boxes)
            if (states[box.flag] != BST_INDETERMINATE &&
                (states[box.flag] == BST_CHECKED) != (FlagOf(entry.second, box.flag) != FALSE)) {
                changed.push_back(entry);
                break;
            }
    }
    COngletRegleDescription* description = m_pRuleSheet->GetDescriptionPage();
    // All the entries leave both displays while the legs still have their old flags; they come
    // back below with the new ones. The copied pairs stay valid because removing an entry does not
    // delete the leg.
    for (const auto& [object, leg] : changed) {
        RemoveUsedEntry(object);
        if (description)
            description->RemoveUsedObject(object);
    }
    for (const auto& [object, leg] : changed) {
        // Recorded once per leg, before the first setter runs.
        leg->PrepareModify();
        BOOL writesChanged = FALSE;
        for (const FlagBox& box : m_layout.boxes) {
            const int state = states[box.flag];
            if (state == BST_INDETERMINATE || (state == BST_CHECKED) == (FlagOf(leg, box.flag) != FALSE))
                continue;
            const BOOL on = state == BST_CHECKED;
            switch (box.flag) {
            case kFirstUse: leg->SetRead(on); break;
            case kSecondUse: leg->SetUpdated(on); break;
            case kParameter: leg->SetFourthFlag(on); break;
            case kReturn: leg->SetReturnFlag(on); break;
            }
            // Update and return are the uses that make the rule write the item. Changes of read or
            // parameter alone leave the computed mark as it is.
            writesChanged = writesChanged || box.flag == kSecondUse || box.flag == kReturn;
        }
        // Whether a calculation rule writes the item may have changed.
        if (auto* item = dynamic_cast<CDataItem*>(object);
            item && writesChanged && (item->IsComputed() != 0) != (item->IsComputedByRule() != 0))
            item->SetComputed(item->IsComputedByRule());
        // Runs with the leg's new flags in place and before the styles are reset, so that the
        // redrawing sees both the flags and what the page derives from them.
        OnLegFlagsChanged(leg, object, states);
        // The calculated mark follows the update flag: the item shows it again.
        object->ResetViewerStyles();
        leg->ResetViewerStyles();
        MarkChanged();
        AddUsedEntry(object, leg);
        if (description)
            description->AddUsedObject(object, leg);
    }
    ShowUseFlags();
    UpdateApplyButton();
}

// --- Attributes -----------------------------------------------------------------------------------

COngletRegleAttributs::COngletRegleAttributs(CDialogRegleGestion* sheet)
    : COngletRegleComposition(sheet, Layout{IDD, kIdsAttributesTab, IDC_CANDIDATES, IDC_USED, IDC_ADD, IDC_REMOVE,
                                            IDC_APPLY, {{IDC_READ, kFirstUse}, {IDC_UPDATE, kSecondUse}}})
{
}

void COngletRegleAttributs::FillSelectors()
{
    m_tables.SubclassDlgItem(IDC_TABLES, this);
    CMessageDoc* document = GetDocument();
    CWaitCursor wait;
    m_tables.SetRedraw(FALSE);
    m_tables.ResetContent();
    CObList tables;
    if (document)
        modeldoc::CollectObjectsOfType(document, kTable, &tables);
    for (POSITION pos = tables.GetHeadPosition(); pos;)
        if (auto* table = dynamic_cast<CMessageObject*>(tables.GetNext(pos))) {
            const int index = m_tables.AddString(table->GetName());
            if (index >= 0)
                m_tables.SetItemDataPtr(index, table);
        }
    // The choice is remembered by position. A position beyond the present count selects nothing: 3
    // with three tables gives -1, as does any position in an empty list.
    m_tables.SetCurSel(m_nTableIndex < m_tables.GetCount() ? m_nTableIndex : -1);
    m_tables.SetRedraw(TRUE);
}

// Offers the attributes of the chosen table that the rule does not use yet. Without a table or a
// rule the list stays empty and the remembered position is unchanged.
void COngletRegleAttributs::FillCandidates()
{
    m_candidates.ResetContent();
    const int selected = m_tables.GetSafeHwnd() ? m_tables.GetCurSel() : -1;
    CRegleGestion* rule = GetRule();
    if (selected < 0 || !rule)
        return;
    m_nTableIndex = selected;
    auto* table = static_cast<CTable*>(m_tables.GetItemDataPtr(selected));
    // The position is moved on by GetNextAttribute and turns negative at the end. A null table
    // starts at -1, so the loop does not run.
    for (int position = table ? table->GetFirstAttributePos() : -1; position >= 0;)
        if (CAttribut* attribute = table->GetNextAttribute(position); attribute && !rule->IsComposedOf(attribute, 0))
            AddCandidate(attribute);
}

// Goes through the attributes of the whole document, not just those of the chosen table: the used
// list shows the complete composition whatever the selector says.
void COngletRegleAttributs::CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const
{
    CRegleGestion* rule = GetRule();
    CMessageDoc* document = GetDocument();
    if (!rule || !document)
        return;
    CObList attributes;
    modeldoc::CollectObjectsOfType(document, CAttribut::kTypeCode, &attributes);
    for (POSITION pos = attributes.GetHeadPosition(); pos;)
        if (auto* attribute = dynamic_cast<CMessageObject*>(attributes.GetNext(pos));
            attribute && rule->IsComposedOf(attribute, 0))
            used.emplace_back(attribute, dynamic_cast<CPatteRegle*>(rule->GetCompositionLink(attribute, 0)));
}

BOOL COngletRegleAttributs::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Another table changes the candidates alone, so the used list and the boxes are not
    // refreshed. The arrows are, because refilling has dropped the selection.
    if (LOWORD(wParam) == IDC_TABLES && HIWORD(wParam) == CBN_SELCHANGE) {
        FillCandidates();
        UpdateArrows();
        return TRUE;
    }
    return COngletRegleComposition::OnCommand(wParam, lParam);
}

// --- Properties -----------------------------------------------------------------------------------

COngletRegleProprietes::COngletRegleProprietes(CDialogRegleGestion* sheet)
    : COngletRegleComposition(sheet, Layout{IDD, kIdsPropertiesTab, IDC_CANDIDATES, IDC_USED, IDC_ADD, IDC_REMOVE,
                                            IDC_APPLY, {{IDC_READ, kFirstUse}, {IDC_UPDATE, kSecondUse}}})
{
}

// m_nOwnerKind holds the id of the checked radio button, so the same value sets the button here
// and selects the type of owner to collect in FillOwners.
void COngletRegleProprietes::FillSelectors()
{
    m_owners.SubclassDlgItem(IDC_OWNERS, this);
    CheckRadioButton(IDC_ENTITY, IDC_RELATION, m_nOwnerKind);
    FillOwners();
}

void COngletRegleProprietes::FillOwners()
{
    CMessageDoc* document = GetDocument();
    CWaitCursor wait;
    m_owners.SetRedraw(FALSE);
    m_owners.ResetContent();
    CObList owners;
    if (document)
        modeldoc::CollectObjectsOfType(document, m_nOwnerKind == IDC_ENTITY ? kEntity : kRelationship, &owners);
    for (POSITION pos = owners.GetHeadPosition(); pos;)
        if (auto* owner = dynamic_cast<CMessageObject*>(owners.GetNext(pos))) {
            const int index = m_owners.AddString(owner->GetName());
            if (index >= 0)
                m_owners.SetItemDataPtr(index, owner);
        }
    // Entities and relationships each have a remembered position, so switching between the two
    // brings back the line last used for each, provided the list is still long enough.
    const int remembered = m_nOwnerIndex[m_nOwnerKind == IDC_ENTITY ? 0 : 1];
    m_owners.SetCurSel(remembered < m_owners.GetCount() ? remembered : -1);
    m_owners.SetRedraw(TRUE);
}

// Offers the unused properties of the chosen owner. The position is stored under the current owner
// kind, so m_nOwnerKind must already match the content of the combo box; OnCommand therefore sets
// it before refilling.
void COngletRegleProprietes::FillCandidates()
{
    m_candidates.ResetContent();
    const int selected = m_owners.GetSafeHwnd() ? m_owners.GetCurSel() : -1;
    CRegleGestion* rule = GetRule();
    if (selected < 0 || !rule)
        return;
    m_nOwnerIndex[m_nOwnerKind == IDC_ENTITY ? 0 : 1] = selected;
    auto* owner = dynamic_cast<CConceptualData*>(static_cast<CObject*>(m_owners.GetItemDataPtr(selected)));
    for (int position = owner ? owner->GetFirstPropertyPos() : -1; position >= 0;)
        if (CMessageObject* property = owner->GetNextProperty(position); property && !rule->IsComposedOf(property, 0))
            AddCandidate(property);
}

// Covers all the properties of the document, so a property remains listed as used when its owner
// is not the one selected.
void COngletRegleProprietes::CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const
{
    CRegleGestion* rule = GetRule();
    CMessageDoc* document = GetDocument();
    if (!rule || !document)
        return;
    CObList properties;
    modeldoc::CollectObjectsOfType(document, CUsageTreeListBox::kProperty, &properties);
    for (POSITION pos = properties.GetHeadPosition(); pos;)
        if (auto* property = dynamic_cast<CMessageObject*>(properties.GetNext(pos));
            property && rule->IsComposedOf(property, 0))
            used.emplace_back(property, dynamic_cast<CPatteRegle*>(rule->GetCompositionLink(property, 0)));
}

// The figure next to the rule is made first; its sub-model, or null if none was made, is then
// passed on while the other sub-models are served.
void COngletRegleProprietes::ShowLeg(CMessageLink* leg, CMessageObject* object)
{
    CVuePartielle* madeIn = MakeLinkFigure(leg, object);
    leg->ShowInOtherSubModels(TRUE, madeIn);
}

BOOL COngletRegleProprietes::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == IDC_ENTITY || id == IDC_RELATION) && code == BN_CLICKED) {
        // A click on the button already checked does nothing, which keeps the candidates'
        // selection. On a real change the owners are refilled before the candidates that depend on
        // them.
        if (id != m_nOwnerKind) {
            m_nOwnerKind = id;
            CheckRadioButton(IDC_ENTITY, IDC_RELATION, id);
            FillOwners();
            FillCandidates();
            UpdateArrows();
        }
        return TRUE;
    }
    if (id == IDC_OWNERS && code == CBN_SELCHANGE) {
        FillCandidates();
        UpdateArrows();
        return TRUE;
    }
    return COngletRegleComposition::OnCommand(wParam, lParam);
}

// --- Informations ---------------------------------------------------------------------------------

COngletRegleInformations::COngletRegleInformations(CDialogRegleGestion* sheet)
    : COngletRegleComposition(sheet, Layout{IDD, kIdsInformationsTab, IDC_CANDIDATES, IDC_USED, IDC_ADD, IDC_REMOVE,
                                            IDC_APPLY,
                                            {{IDC_PARAMETER, kParameter},
                                             {IDC_INPUT, kFirstUse},
                                             {IDC_OUTPUT, kSecondUse},
                                             {IDC_RETURN, kReturn}}})
{
}

// There is no selector on this page: each information of the document that the rule does not use
// is offered.
void COngletRegleInformations::FillCandidates()
{
    m_candidates.ResetContent();
    CRegleGestion* rule = GetRule();
    CMessageDoc* document = GetDocument();
    if (!rule || !document)
        return;
    CObList informations;
    modeldoc::CollectObjectsOfType(document, CUsageTreeListBox::kInformation, &informations);
    for (POSITION pos = informations.GetHeadPosition(); pos;)
        if (auto* information = dynamic_cast<CMessageObject*>(informations.GetNext(pos));
            information && !rule->IsComposedOf(information, 0))
            AddCandidate(information);
}

void COngletRegleInformations::CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const
{
    CRegleGestion* rule = GetRule();
    if (!rule)
        return;
    // Follows the rule's own legs instead of testing each object of the document, and so has the
    // leg at hand for the pair.
    CRuleLinksList& legs = rule->GetCompositionLegs();
    for (int position = legs.GetFirstPosition(); position >= 0;)
        if (CMessageLink* leg = legs.GetNextLink(position)) {
            // The rule may stand at either end of the leg, so the object is whichever end is not
            // the rule. Ends of another type than information belong to the other pages.
            CMessageObject* end = leg->GetSecondEnd() == rule ? leg->GetFirstEnd() : leg->GetSecondEnd();
            if (end && end->GetTypeCode() == CUsageTreeListBox::kInformation)
                used.emplace_back(end, dynamic_cast<CPatteRegle*>(leg));
        }
}

// Leaves the second flag alone, unlike the base: on this page the two end flags drive the arrows
// and are set by ShowLeg and OnLegFlagsChanged.
void COngletRegleInformations::PrepareLeg(CPatteRegle* leg, CMessageObject*)
{
    leg->PrepareModify();
    leg->SetDataItemTarget(TRUE);
}

void COngletRegleInformations::ShowLeg(CMessageLink* leg, CMessageObject* object)
{
    CVuePartielle* madeIn = MakeLinkFigure(leg, object);
    if (madeIn) {
        // When a figure was made, the link starts with its first arrow set, the one
        // OnLegFlagsChanged ties to input. The object's figures are then refreshed to show it.
        leg->PrepareModify();
        leg->SetFirstFlag(1);
        if (CMessageView* view = m_pRuleSheet->GetView())
            view->RefreshObjectFigures(object);
    }
    leg->ShowInOtherSubModels(TRUE, madeIn);
}

BOOL COngletRegleInformations::CanApply() const
{
    if (SelectedUsed().empty())
        return FALSE;
    // With input determined, at least one of input, output and return must not be cleared; an
    // undetermined box counts. Input cleared with output undetermined is accepted; with all three
    // cleared it is refused, even if parameter is checked.
    const int input = BoxState(IDC_INPUT);
    if (input != BST_INDETERMINATE)
        return input != BST_UNCHECKED || BoxState(IDC_OUTPUT) != BST_UNCHECKED ||
               BoxState(IDC_RETURN) != BST_UNCHECKED;
    // Input is undetermined here, so applying has an effect as soon as another box has a definite
    // state.
    for (UINT id : {IDC_PARAMETER, IDC_INPUT, IDC_OUTPUT, IDC_RETURN})
        if (BoxState(id) != BST_INDETERMINATE)
            return TRUE;
    return FALSE;
}

void COngletRegleInformations::OnFlagClicked(UINT id)
{
    // A returned value is neither read nor written.
    auto uncheck = [this](UINT box) {
        if (auto* button = DYNAMIC_DOWNCAST(CButton, GetDlgItem(static_cast<int>(box))))
            button->SetCheck(BST_UNCHECKED);
    };
    // Just checking a box clears its opposites; unchecking it or making it undetermined leaves the
    // others. SetCheck sends no click, so the handler does not call itself.
    if ((id == IDC_INPUT || id == IDC_OUTPUT) && BoxState(id) == BST_CHECKED)
        uncheck(IDC_RETURN);
    if (id == IDC_RETURN && BoxState(id) == BST_CHECKED) {
        uncheck(IDC_INPUT);
        uncheck(IDC_OUTPUT);
    }
}

void COngletRegleInformations::OnLegFlagsChanged(CPatteRegle* leg, CMessageObject* object, const int* states)
{
    // The link's arrows follow: in at the first end, out (or returned) at the second.
    if (states[kFirstUse] != BST_INDETERMINATE)
        leg->SetFirstFlag(states[kFirstUse] == BST_CHECKED ? 1 : 0);
    if (states[kSecondUse] != BST_INDETERMINATE)
        leg->SetSecondFlag(states[kSecondUse] == BST_CHECKED ? 1 : 0);
    // Return decides the second arrow when output is cleared. With output cleared and return
    // checked, the flag is first set to 0 above and then to 1 here; with output checked, return
    // has no say.
    if (states[kReturn] != BST_INDETERMINATE && states[kSecondUse] == BST_UNCHECKED)
        leg->SetSecondFlag(states[kReturn] == BST_CHECKED ? 1 : 0);
    if (CMessageView* view = m_pRuleSheet->GetView())
        view->RefreshObjectFigures(object);
}

// Opens the list of informations and, if the user agrees, adds those created there to the rule.
// The dialog lives in an inner block, so it is gone before the question is asked.
void COngletRegleInformations::OnInformations()
{
    std::vector<CMessageObject*> created;
    {
        // Without its pictures the list is not shown: nothing to attach.
        std::unique_ptr<CDialogProprietes> dialog;
        // A dialog whose resources cannot be loaded counts as one closed without creating
        // anything; the page is refreshed all the same.
        try {
            dialog = std::make_unique<CDialogProprietes>(m_pRuleSheet->GetView(), this, m_pRuleSheet->GetDocument());
        } catch (const CResourceException&) {
            dialog.reset();
        }
        if (dialog) {
            dialog->m_nValueControlContext = static_cast<int>(m_pRuleSheet->m_lContext);
            // The pointers are copied out because the dialog's list ends with the block. They are
            // taken after IDOK alone.
            if (dialog->DoModal() == IDOK)
                for (POSITION pos = dialog->m_createdItems.GetHeadPosition(); pos;)
                    if (auto* item = dynamic_cast<CMessageObject*>(dialog->m_createdItems.GetNext(pos)))
                        created.push_back(item);
        }
    }
    if (!created.empty() &&
        AfxMessageBox(GetDLLText(kTextUseCreatedInformations), MB_YESNO | MB_ICONQUESTION) == IDYES)
        AddObjects(created);
    // Refreshed whatever the answer, as the dialog may have added or changed informations that the
    // user chose not to attach.
    FillCandidates();
    FillUsed();
    UpdateArrows();
}

BOOL COngletRegleInformations::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_INFORMATIONS && HIWORD(wParam) == BN_CLICKED) {
        OnInformations();
        return TRUE;
    }
    return COngletRegleComposition::OnCommand(wParam, lParam);
}

// --- Rules ----------------------------------------------------------------------------------------

COngletRegleRegles::COngletRegleRegles(CDialogRegleGestion* sheet)
    : COngletRegleComposition(sheet, Layout{IDD, kIdsRulesTab, IDC_CANDIDATES, IDC_USED, IDC_ADD, IDC_REMOVE, 0, {}})
{
    // Set in the constructor because OnInitDialog chooses the control by it. With no apply id and
    // no boxes in the layout, the base code for the use flags has nothing to act on here.
    m_bPlainUsedList = TRUE;
}

void COngletRegleRegles::FillSelectors()
{
    m_families.SubclassDlgItem(IDC_FAMILIES, this);
    m_families.ResetContent();
    // The entry for every family stays first; the families follow in order.
    std::vector<CString> families;
    const CObList& rules = m_pRuleSheet->GetRules();
    // Families are told apart by exact text but sorted without regard to case: "Sales" and "sales"
    // both appear, next to each other and in the order they were met.
    for (POSITION pos = rules.GetHeadPosition(); pos;)
        if (auto* rule = dynamic_cast<CRegle*>(rules.GetNext(pos))) {
            const CString family = rule->GetFamily();
            if (!family.IsEmpty() && std::find(families.begin(), families.end(), family) == families.end())
                families.push_back(family);
        }
    std::stable_sort(families.begin(), families.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    // This entry must be at index 0, since GetChosenFamily takes that position to mean no filter.
    m_families.AddString(AfxLoadString(kIdsAllFamilies));
    for (const CString& family : families)
        m_families.AddString(family);
    m_families.SetCurSel(0);
}

// An empty result stands for all families: it is returned for the first entry, for no selection
// and before the combo box exists. FillCandidates relies on it.
CString COngletRegleRegles::GetChosenFamily() const
{
    CString family;
    const int selected = m_families.GetSafeHwnd() ? m_families.GetCurSel() : -1;
    if (selected > 0)
        m_families.GetLBText(selected, family);
    return family;
}

CString COngletRegleRegles::CandidateText(CMessageObject* object) const { return object->GetName(); }

void COngletRegleRegles::FillCandidates()
{
    m_candidates.ResetContent();
    CRegleGestion* edited = GetRule();
    if (!edited)
        return;
    const CString family = GetChosenFamily();
    const CObList& rules = m_pRuleSheet->GetRules();
    for (POSITION pos = rules.GetHeadPosition(); pos;) {
        auto* rule = dynamic_cast<CRegle*>(rules.GetNext(pos));
        // Constraints have no rule type: they are never offered.
        if (!rule || rule == edited || !rule->HasRuleType() || edited->IsComposedOf(rule, 0))
            continue;
        if (family.IsEmpty() || rule->GetFamily() == family)
            AddCandidate(rule);
    }
}

void COngletRegleRegles::CollectUsed(std::vector<std::pair<CMessageObject*, CPatteRegle*>>& used) const
{
    CRegleGestion* edited = GetRule();
    if (!edited)
        return;
    const CObList& rules = m_pRuleSheet->GetRules();
    // The family filter is not applied to the used rules: the list shows them all, whatever the
    // selector says.
    for (POSITION pos = rules.GetHeadPosition(); pos;)
        if (auto* rule = dynamic_cast<CRegle*>(rules.GetNext(pos)); rule && rule != edited && edited->IsComposedOf(rule, 0))
            used.emplace_back(rule, dynamic_cast<CPatteRegle*>(edited->GetCompositionLink(rule, 0)));
}

// The target is another rule and not a data item, hence the opposite settings to those of the base
// class.
void COngletRegleRegles::PrepareLeg(CPatteRegle* leg, CMessageObject*)
{
    leg->PrepareModify();
    leg->SetDataItemTarget(FALSE);
    leg->SetSecondFlag(1);
}

void COngletRegleRegles::ShowLeg(CMessageLink* leg, CMessageObject* object)
{
    CVuePartielle* madeIn = MakeLinkFigure(leg, object);
    leg->ShowInOtherSubModels(TRUE, madeIn);
}

// With several lines selected, just the first selected one is shown. An entry that is no rule
// opens nothing.
void COngletRegleRegles::ShowDescription(CListBox& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetSel(i) > 0) {
            if (auto* rule = dynamic_cast<CRegle*>(static_cast<CObject*>(list.GetItemDataPtr(i)))) {
                CDialogDescriptionRegle description(rule, this);
                description.DoModal();
            }
            return;
        }
}

BOOL COngletRegleRegles::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_FAMILIES && code == CBN_SELCHANGE) {
        FillCandidates();
        UpdateArrows();
        return TRUE;
    }
    // A double click shows the rule's description instead of moving it.
    if (code == LBN_DBLCLK && (id == IDC_CANDIDATES || id == IDC_USED)) {
        ShowDescription(id == IDC_CANDIDATES ? m_candidates : m_usedRules);
        return TRUE;
    }
    return COngletRegleComposition::OnCommand(wParam, lParam);
}
