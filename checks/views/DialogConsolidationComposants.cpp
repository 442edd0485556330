// The component, reference and collection consolidation dialogs.
#include "checks/views/DialogConsolidationComposants.h"

#include "checks/Consolidation.h"
#include "checks/views/DialogCollection.h"
#include "diagram/DiagramState.h"
#include "diagram/PropertiesHost.h"
#include "diagram/view/MessageView.h"
#include "document/MessageDoc.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/ConceptualDialogHost.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/RelationalDialogHost.h"
#include "objects/relational/Table.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Frame.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/CaractConsolidation.h"

#include <algorithm>
#include <array>

namespace {

// The notes of the table owners.
constexpr UINT kDllAttributesNote = 10132;  // "Les attributs ayant des différences sont en rouge."
constexpr UINT kDllIndexesNote = 10133;     // "Les index ayant des différences sont en rouge."
constexpr UINT kDllPrimaryKeyNote = 10134;  // "Les attributs de la clé primaire ayant des différences..."
constexpr UINT kDllForeignKeysNote = 10136; // "Les clés étrangères ayant des différences sont en rouge."

// Composition is shown, and rebuilt, to this depth.
constexpr int kDeepestLevel = 3;

// Does nothing for a null object or for a document that has no diagram state, so callers can pass
// members without testing them first.
void RefreshFiguresOf(CMessageObject* object)
{
    if (CDiagramState* state = object ? GetFirstDiagramState(object->GetDocument()) : nullptr)
        state->RefreshObjectFigures(object);
}

// A null object, or an object outside a document, is passed over silently, as in RefreshFiguresOf.
void MarkDocumentModified(CMessageObject* object)
{
    if (CMessageDoc* document = object ? object->GetDocument() : nullptr)
        document->MarkModified(TRUE);
}

// Both dialogs build their m_names keys here so that grouping ignores case: "Client" in one model
// and "CLIENT" in another give the same key and land in one group.
CString UpperKey(const CString& name)
{
    CString key = name;
    key.MakeUpper();
    return key;
}

// The end (one past) of the line's descendants: the following lines deeper than it.
size_t BlockEnd(const std::vector<CItemObjetConsolide*>& lines, size_t line)
{
    size_t end = line + 1;
    while (end < lines.size() && lines[end]->m_nLevel > lines[line]->m_nLevel)
        ++end;
    return end;
}

// Moves lines [first, end) so that they start before `before` (an index of the
// list as it is before the move).
void MoveBlock(std::vector<CItemObjetConsolide*>& lines, size_t first, size_t end, size_t before)
{
    // A rotation keeps the order inside both the moved block and the lines it passes. For A B C D,
    // moving [2, 3) before 0 gives C A B D, and moving [0, 1) before 3 gives B C A D. A target
    // from first to end inclusive leaves the list as it is.
    if (before < first)
        std::rotate(lines.begin() + static_cast<long>(before), lines.begin() + static_cast<long>(first),
                    lines.begin() + static_cast<long>(end));
    else if (before > end)
        std::rotate(lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(end),
                    lines.begin() + static_cast<long>(before));
}

using Items = std::vector<CItemObjetConsolide*>;

// Returns lines.size() when the line is absent. The callers pass lines taken from the same list,
// so they can use the result as an index.
size_t IndexOf(const std::vector<CItemObjetConsolide*>& lines, const CItemObjetConsolide* line)
{
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

BOOL Contains(const std::vector<CItemObjetConsolide*>& lines, const CItemObjetConsolide* line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

// --- The dialog a component label opens -----------------------------------------------------------

BOOL CDialogConsolidation::OpenComponentDialog(DWORD componentLabel)
{
    // The owner is the object currently shown in the consolidation dialog. Its group of
    // equivalents, one dialog further down, supplies the components that are compared.
    CMessageObject* owner = m_pCurrentObject;
    if (!owner)
        return FALSE;
    using Components = CDialogConsolidationComposants;
    short kind = 0;
    switch (componentLabel) {
    case kDllPropertiesLabel: kind = Components::kProperties; break;
    case kDllAttributesLabel: kind = Components::kAttributes; break;
    case kDllIndexesLabel: kind = Components::kIndexes; break;
    case kDllPrimaryKeysLabel: kind = Components::kPrimaryKey; break;
    // References have their own dialog class with no arrows to load, so this case returns here and
    // does not go through the component dialog below.
    case kDllForeignKeysLabel: {
        CDialogConsolidationReferences dialog(m_pRun, owner, this);
        return dialog.DoModal() == IDOK;
    }
    // These four labels share the collection dialog, which receives the owner but not the run.
    case kDllLegsLabel:
    case kDllCompositionLabel:
    case kDllKeyAttributesLabel:
    case kDllAttributePairsLabel: {
        CDialogCollection dialog(owner, this);
        return dialog.DoModal() == IDOK;
    }
    default: return FALSE;
    }
    // Without its arrows' pictures the dialog is not shown.
    try {
        // The constructor loads the arrow pictures, so construction itself has to stay inside the
        // try. A failed load then ends as FALSE, the same answer as a cancelled dialog.
        Components dialog(m_pRun, owner, kind, this);
        return dialog.DoModal() == IDOK;
    } catch (const CResourceException&) {
        return FALSE;
    }
}

// --- What both component dialogs share ------------------------------------------------------------

CDialogConsolidationComposantsBase::CDialogConsolidationComposantsBase(CConsolidation* run, CMessageObject* owner,
                                                                       UINT templateId, CWnd* parent)
    : CDialogConsolidation(run, parent, templateId), m_pOwner(owner)
{
}

// The owner's name is appended straight to the caption text, so any separator has to come from the
// string itself. The filter on differing objects is disabled for both component dialogs, and a
// noteId of 0 leaves the note control untouched.
void CDialogConsolidationComposantsBase::SetUpWindow(UINT captionId, UINT noteId)
{
    CString caption = AfxLoadString(captionId);
    if (m_pOwner)
        caption += m_pOwner->GetName();
    SetWindowText(caption);
    if (CWnd* objectsFilter = GetDlgItem(IDC_ONLY_DIFFERING_OBJECTS))
        objectsFilter->EnableWindow(FALSE);
    if (noteId)
        SetDlgItemText(IDC_NOTE, GetDLLText(static_cast<int>(noteId)));
}

// Finds the counterpart of the owner in a given model by walking the owner's equivalents. The
// first member belonging to the document wins; null means that there is no owner, no document or
// no member in that model.
CMessageObject* CDialogConsolidationComposantsBase::OwnerIn(const CMessageDoc* document) const
{
    if (!m_pOwner || !document)
        return nullptr;
    for (POSITION pos = m_pOwner->GetEquivalents().GetHeadPosition(); pos;) {
        auto* member = static_cast<CMessageObject*>(m_pOwner->GetEquivalents().GetNext(pos));
        if (member->GetDocument() == document)
            return member;
    }
    return nullptr;
}

// The member comes from the line selected in m_presence. A document without a view, or a view
// without a frame, just skips the activation: the member is still returned and the caller can go
// on.
CMessageObject* CDialogConsolidationComposantsBase::ActivateSelectedMemberModel()
{
    const int line = m_presence.GetCurSel();
    CMessageObject* member = line >= 0 ? m_presence.GetMember(line) : nullptr;
    if (!member)
        return nullptr;
    if (CMessageView* view = GetFirstDiagramView(member->GetDocument()))
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->ActivateFrame();
    return member;
}

void CDialogConsolidationComposantsBase::SelectFirstLine()
{
    // On a multiple-selection list box, index -1 addresses all lines at once, so this clears the
    // selection before the first line is chosen.
    m_objects.SetSel(-1, FALSE);
    if (m_objects.GetCount() > 0)
        m_objects.SetSel(0, TRUE);
    // Called for an empty list too, so that the rest of the dialog follows the new selection state
    // even when nothing is left to select.
    SelectObject();
}

void CDialogConsolidationComposantsBase::ConsolidateCurrent()
{
    CMessageObject* current = GetCurrentObject();
    if (!current)
        return;
    // Applies the choices held in m_characteristics for the current object, unlike ConsolidateAll,
    // which compares each group afresh into a scratch list.
    current->ApplyConsolidationChoices(&m_characteristics);
    RefreshGroupFigures(current);
    // The current object is dropped before the rebuild, because BuildObjectList frees the line
    // items and regroups the components; SelectFirstLine then makes a new selection.
    SetCurrentObject(nullptr);
    BuildObjectList();
}

// Default used by DeleteObjects to find whose figures must be redrawn. The reference dialog
// overrides it, since there the figures belong to an end of the link.
CMessageObject* CDialogConsolidationComposantsBase::FiguresOwnerOf(CMessageObject* member) const
{
    return member->GetOwner();
}

void CDialogConsolidationComposantsBase::DeleteObjects()
{
    // The objects that show the members of the selected lines, noted while they are there.
    std::vector<CMessageObject*> owners;
    // Every member of each selected group is visited, not just the leader, because the deletion
    // concerns several models. Owners are kept once each, so a table losing three attributes is
    // marked and refreshed a single time.
    for (int line = 0; line < m_objects.GetCount(); ++line) {
        // GetSel gives a positive value for a selected line, 0 for an unselected one and a
        // negative one on error, so the last two are both skipped.
        if (m_objects.GetSel(line) <= 0)
            continue;
        CObList& group = m_objects.GetItem(line)->m_pObject->GetEquivalents();
        for (POSITION pos = group.GetHeadPosition(); pos;)
            if (CMessageObject* owner = FiguresOwnerOf(static_cast<CMessageObject*>(group.GetNext(pos)));
                owner && std::find(owners.begin(), owners.end(), owner) == owners.end())
                owners.push_back(owner);
    }
    // The base method returns no result, so the number of lines before and after is what tells
    // whether a deletion took place.
    const int before = m_objects.GetCount();
    CDialogConsolidation::DeleteObjects();
    if (m_objects.GetCount() == before)
        return; // nothing selected, or the question answered Cancel
    // Runs after the deletion so that the refreshed figures no longer include the removed members.
    // The owners themselves are not among the deleted objects, which is why their pointers were
    // the ones kept.
    for (CMessageObject* owner : owners) {
        MarkDocumentModified(owner);
        RefreshFiguresOf(owner);
    }
}

void CDialogConsolidationComposantsBase::OnOK()
{
    // The lists are closed before the window goes away. The call below then goes straight to
    // CDialog::OnOK, so nothing that CDialogConsolidation does in its own OnOK is run from here.
    CloseLists();
    if (CPropertiesHost* properties = GetPropertiesHost())
        properties->RefreshPropertiesPanes();
    CDialog::OnOK();
}

// --- Component dialog -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialogConsolidationComposants, CDialogConsolidationComposantsBase)
    ON_BN_CLICKED(CDialogConsolidationComposants::IDC_UP, MoveUp)
    ON_BN_CLICKED(CDialogConsolidationComposants::IDC_DOWN, MoveDown)
    ON_BN_CLICKED(CDialogConsolidationComposants::IDC_LEFT, MoveLeft)
    ON_BN_CLICKED(CDialogConsolidationComposants::IDC_RIGHT, MoveRight)
END_MESSAGE_MAP()

CDialogConsolidationComposants::CDialogConsolidationComposants(CConsolidation* run, CMessageObject* owner,
                                                               short componentKind, CWnd* parent)
    : CDialogConsolidationComposantsBase(run, owner, IDD, parent), m_nComponentKind(componentKind)
{
    m_down.LoadBitmapsOrThrow("DWARROWU", "DWARROWD", "DWARROWU", "DWARROWDIS");
    m_up.LoadBitmapsOrThrow("UPARROWU", "UPARROWD", "UPARROWU", "UPARROWDIS");
    m_left.LoadBitmapsOrThrow("LFARROWU", "LFARROWD", "LFARROWU", "LFARROWDIS");
    m_right.LoadBitmapsOrThrow("RTARROWU", "RTARROWD", "RTARROWU", "RTARROWDIS");
}

// Lists the components of one owner in the order the owner stores them, which becomes the
// discovery order of BuildObjectList. A member whose class does not fit the kind gives an empty
// list, as does a kind outside the four known ones.
std::vector<CDataItem*> CDialogConsolidationComposants::ComponentsOf(CMessageObject* member, short kind)
{
    std::vector<CDataItem*> components;
    if (kind == kProperties) {
        // The position is a cursor that GetNextProperty advances through its argument, and a
        // negative value ends the walk. The loops over attributes and indexes below work the same
        // way.
        if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, member))
            for (int position = data->GetFirstPropertyPos(); position >= 0;)
                if (auto* property = DYNAMIC_DOWNCAST(CDataItem, data->GetNextProperty(position)))
                    components.push_back(property);
        return components;
    }
    auto* table = DYNAMIC_DOWNCAST(CTable, member);
    if (!table)
        return components;
    switch (kind) {
    case kAttributes:
        for (int position = table->GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = table->GetNextAttribute(position))
                components.push_back(attribute);
        break;
    case kIndexes:
        for (int position = table->GetFirstIndexPos(); position >= 0;)
            if (CIndex* index = table->GetNextIndex(position))
                components.push_back(index);
        break;
    case kPrimaryKey:
        // A table has at most one primary key here, so this kind gives zero or one component per
        // owner.
        if (CClePrimaire* key = table->GetPrimaryKey())
            components.push_back(key);
        break;
    default: break;
    }
    return components;
}

// Prepares the whole dialog, not just a list of kinds: the arrows are attached first, then shown
// or hidden with the caption for the owner's type, and the component list is built last.
void CDialogConsolidationComposants::FillObjectKinds()
{
    const std::array<std::pair<CVRBitmapButton*, UINT>, 4> arrows{
        {{&m_down, IDC_DOWN}, {&m_up, IDC_UP}, {&m_left, IDC_LEFT}, {&m_right, IDC_RIGHT}}};
    for (const auto& [button, id] : arrows) {
        // A button that already has a window must not be subclassed a second time, so the
        // attachment is made just once even if this method runs again.
        if (!button->GetSafeHwnd())
            button->SubclassDlgItem(id, this);
        button->SizeToContent();
    }
    const WORD ownerType = m_pOwner ? m_pOwner->GetTypeCode() : 0;
    if (ownerType == CTable::kTypeCode) {
        UINT caption = kIdsTableAttributesTitle;
        UINT note = kDllAttributesNote;
        if (m_nComponentKind == kIndexes) {
            caption = kIdsTableIndexesTitle;
            note = kDllIndexesNote;
        } else if (m_nComponentKind == kPrimaryKey) {
            caption = kIdsTablePrimaryKeyTitle;
            note = kDllPrimaryKeyNote;
        }
        // Only attributes have an order and a composition to impose among the table kinds, which
        // matches the test in ConsolidateAll. For indexes and the primary key the arrows would
        // change nothing in the models.
        if (m_nComponentKind != kAttributes)
            for (const auto& [button, id] : arrows)
                button->ShowWindow(SW_HIDE);
        SetUpWindow(caption, note);
    } else {
        SetUpWindow(ownerType == CRelation::kTypeCode ? kIdsRelationTitle : kIdsEntityTitle, 0);
    }
    BuildObjectList();
}

// Rebuilds groups and lines from the current state of the models in three steps: group by name,
// lay the leaders out as an indented flat list, then fill the list box. Any order or level set
// with the arrows but not yet consolidated is lost, since both are read again from the components.
void CDialogConsolidationComposants::BuildObjectList()
{
    CWaitCursor wait;
    m_objects.SetRedraw(FALSE);
    m_names.RemoveAll();
    FreeObjectItems();

    // Groups by short name across the owners, leaders in order of discovery.
    std::vector<CDataItem*> leaders;
    if (m_pOwner) {
        for (POSITION pos = m_pOwner->GetEquivalents().GetHeadPosition(); pos;) {
            auto* member = static_cast<CMessageObject*>(m_pOwner->GetEquivalents().GetNext(pos));
            for (CDataItem* component : ComponentsOf(member, m_nComponentKind)) {
                // The group left by an earlier build is emptied first; otherwise each rebuild
                // would add the same members again and could keep components that have since been
                // removed.
                component->GetEquivalents().RemoveAll();
                component->SetLeader(nullptr);
                const CString key = UpperKey(component->ShortName());
                CObject* found = nullptr;
                // The first component met under a name becomes the leader and is also added to its
                // own group. A name found in a single owner therefore gives a group of 1, and one
                // found in three owners a group of 3.
                if (!m_names.Lookup(key, found)) {
                    m_names.SetAt(key, component);
                    leaders.push_back(component);
                    found = component;
                }
                static_cast<CMessageObject*>(found)->AddEquivalent(component);
            }
        }
    }

    // A component follows its composite's line, one level deeper; one whose
    // composite has no line has none either.
    std::vector<CItemObjetConsolide*> lines;
    for (CDataItem* leader : leaders) {
        size_t at = lines.size();
        int level = 0;
        if (CDataItem* composite = leader->GetParent()) {
            // The composite belongs to the leader's own model and need not be a leader itself, so
            // it is looked up in the groups of the lines built so far and not compared with their
            // leaders.
            auto holder = std::find_if(lines.begin(), lines.end(), [&](CItemObjetConsolide* line) {
                return line->m_pObject->GetEquivalents().Find(composite) != nullptr;
            });
            if (holder == lines.end())
                continue;
            const size_t index = static_cast<size_t>(holder - lines.begin());
            // Inserting at the end of the block keeps siblings in discovery order. With lines A
            // and B at level 0, a first component of A goes to index 1 at level 1, and a second
            // one to index 2, still before B.
            at = BlockEnd(lines, index);
            level = lines[index]->m_nLevel + 1;
        }
        auto* line = new CItemObjetConsolide(leader, level);
        line->m_bIdentifier = leader->IsIdentifier();
        // With a null list the comparison is used for its result alone: non-zero marks the line as
        // differing, and no list of differences is kept.
        line->m_bDiffers = leader->CompareForConsolidation(nullptr) != 0;
        lines.insert(lines.begin() + static_cast<long>(at), line);
    }
    // Brings each line down to the deepest level allowed, one level per pass: a line at 5 goes to
    // 4, then to 3. The move loops and the array in ImposeComposition count on levels from 0 to
    // kDeepestLevel.
    for (BOOL deeper = TRUE; deeper;) {
        deeper = FALSE;
        for (CItemObjetConsolide* line : lines)
            if (line->m_nLevel > kDeepestLevel) {
                --line->m_nLevel;
                deeper = TRUE;
            }
    }
    // The list box receives the item pointer in place of a text, and GetItem hands it back. Lines
    // go in once their order is final, so the row index equals the position in the vector.
    for (CItemObjetConsolide* line : lines)
        m_objects.AddString(reinterpret_cast<LPCTSTR>(line));
    m_objects.SetRedraw(TRUE);
    m_objects.Invalidate();
    SelectFirstLine();
}

std::vector<CItemObjetConsolide*> CDialogConsolidationComposants::Lines() const
{
    std::vector<CItemObjetConsolide*> lines;
    for (int i = 0; i < m_objects.GetCount(); ++i)
        lines.push_back(m_objects.GetItem(i));
    return lines;
}

// The result keeps the order of the list from top to bottom. MoveUp reads it forwards and MoveDown
// backwards, and both need that order.
std::vector<CItemObjetConsolide*> CDialogConsolidationComposants::SelectedLines() const
{
    std::vector<CItemObjetConsolide*> lines;
    for (int i = 0; i < m_objects.GetCount(); ++i)
        if (m_objects.GetSel(i) > 0)
            lines.push_back(m_objects.GetItem(i));
    return lines;
}

void CDialogConsolidationComposants::ShowLines(const std::vector<CItemObjetConsolide*>& lines,
                                               const std::vector<CItemObjetConsolide*>& selected)
{
    m_objects.SetRedraw(FALSE);
    // Empties the rows while the items stay in use: the same pointers are added again just below.
    // FreeObjectItems would be wrong here because the vectors still refer to the items.
    m_objects.ResetContent();
    for (CItemObjetConsolide* line : lines) {
        const int index = m_objects.AddString(reinterpret_cast<LPCTSTR>(line));
        // Selection is restored by item and not by index, so it follows the lines to their new
        // places and the same arrow can be pressed repeatedly.
        if (Contains(selected, line))
            m_objects.SetSel(index, TRUE);
    }
    m_objects.SetRedraw(TRUE);
    m_objects.Invalidate();
}

// Common frame of the four arrows: takes a snapshot of the lines, lets the callback change their
// order or levels, then shows the result. Fewer than two lines, or no selection, leaves the list
// untouched. The models do not change until ConsolidateAll.
void CDialogConsolidationComposants::Arrange(const Arrangement& arrange)
{
    std::vector<CItemObjetConsolide*> lines = Lines();
    const std::vector<CItemObjetConsolide*> selected = SelectedLines();
    if (lines.size() < 2 || selected.empty())
        return;
    arrange(lines, selected);
    ShowLines(lines, selected);
}

void CDialogConsolidationComposants::MoveUp()
{
    Arrange([](Items& lines, const Items& selected) {
        // Deeper levels are handled first, so components move within their composite before the
        // composite moves with its whole block.
        for (int level = kDeepestLevel; level >= 0; --level) {
            // Going from top to bottom lets neighbours travel together. With A, B, C and B, C
            // selected, B passes A, then C finds A above it and passes it too, giving B, C, A.
            for (CItemObjetConsolide* line : selected) {
                const size_t index = IndexOf(lines, line);
                if (line->m_nLevel != level || index == 0)
                    continue;
                size_t sibling = index;
                // Steps back over the deeper lines to reach the sibling above. For A, a (level 1),
                // B, moving B stops at A and gives B, A, a.
                while (sibling > 0 && lines[sibling - 1]->m_nLevel > level)
                    --sibling;
                // A line does not leave its composite: if the line reached is shallower, it is the
                // composite itself. It does not pass a selected sibling either, so a selection
                // already at the top keeps its order instead of swapping round.
                if (sibling == 0 || lines[sibling - 1]->m_nLevel != level || Contains(selected, lines[sibling - 1]))
                    continue;
                MoveBlock(lines, index, BlockEnd(lines, index), sibling - 1);
            }
        }
    });
}

void CDialogConsolidationComposants::MoveDown()
{
    Arrange([](Items& lines, const Items& selected) {
        for (int level = kDeepestLevel; level >= 0; --level) {
            // Taken from bottom to top, the mirror of MoveUp. With A, B, C and A, B selected, B
            // passes C first and then A does, giving C, A, B; in the other order A would be held
            // back by the selected B.
            for (auto line = selected.rbegin(); line != selected.rend(); ++line) {
                const size_t index = IndexOf(lines, *line);
                if ((*line)->m_nLevel != level || index + 1 == lines.size())
                    continue;
                // The end of the line's own block is where the next sibling starts, if there is
                // one. A shallower line there means that this is the last component of its
                // composite, and it stays.
                const size_t sibling = BlockEnd(lines, index);
                if (sibling >= lines.size() || lines[sibling]->m_nLevel != level || Contains(selected, lines[sibling]))
                    continue;
                // The target is the end of the sibling's block, so the line lands after the
                // sibling's descendants: A, B, b (level 1) becomes B, b, A.
                MoveBlock(lines, index, sibling, BlockEnd(lines, sibling));
            }
        }
    });
}

void CDialogConsolidationComposants::MoveLeft() { ShiftLevels(-1); }

void CDialogConsolidationComposants::MoveRight() { ShiftLevels(1); }

// Changes levels without moving lines; the composite of a line is then whatever shallower line
// precedes it. So in A (0), b (1), c (1), shifting b left gives A (0), b (0), c (1), and c now
// belongs to b.
void CDialogConsolidationComposants::ShiftLevels(int step)
{
    Arrange([step](Items& lines, const Items& selected) {
        // A selected line inside a block already shifted goes with that block only.
        Items shifted;
        // Starts at 1 because the first line has no line above that could be its composite, so it
        // has to remain at level 0.
        for (size_t index = 1; index < lines.size(); ++index) {
            CItemObjetConsolide* line = lines[index];
            if (!Contains(selected, line) || Contains(shifted, line))
                continue;
            const size_t end = BlockEnd(lines, index);
            const auto first = lines.begin() + static_cast<long>(index);
            const auto last = lines.begin() + static_cast<long>(end);
            // Up needs a level to leave; down needs a line above at least as
            // deep and room below level 3 for the whole block.
            const BOOL movable = step < 0 ? line->m_nLevel >= 1
                                          : lines[index - 1]->m_nLevel >= line->m_nLevel &&
                                                std::none_of(first, last, [](const CItemObjetConsolide* l) {
                                                    return l->m_nLevel >= kDeepestLevel;
                                                });
            if (!movable)
                continue;
            // The whole block shifts by the same step, which keeps the composition below the line:
            // B (1), C (2) shifted left becomes B (0), C (1).
            for (auto at = first; at != last; ++at) {
                (*at)->m_nLevel += step;
                shifted.push_back(*at);
            }
        }
    });
}

// Opens the editor on the owner in the model of the selected member, not on the component itself.
// A null document gives a null owner, so the early return also protects the uses of document
// below.
void CDialogConsolidationComposants::ShowDetail()
{
    CMessageObject* member = ActivateSelectedMemberModel();
    CMessageDoc* document = member ? member->GetDocument() : nullptr;
    CMessageObject* owner = OwnerIn(document);
    if (!owner)
        return;
    CDiagramState* state = GetFirstDiagramState(document);
    INT_PTR answer = IDCANCEL;
    if (m_nComponentKind == kProperties) {
        if (CConceptualDialogHost* host = GetConceptualDialogHost()) {
            // The undo bracket is closed with the same identifier whatever the answer, so a
            // cancelled editor does not leave it open.
            document->BeginUndo(kUndoObjectProperties);
            answer = host->EditDataItems(this, state, document, owner, nullptr, nullptr, nullptr);
            document->EndUndo(kUndoObjectProperties);
        }
    } else if (CRelationalDialogHost* host = GetRelationalDialogHost()) {
        // Picks the page of the table editor that matches the kind: 1 for the primary key, 3 for
        // indexes and 0 for attributes. The reference dialog opens the same editor with 2.
        const int tab = m_nComponentKind == kPrimaryKey ? 1 : m_nComponentKind == kIndexes ? 3 : 0;
        document->BeginUndo(kUndoTableChange);
        answer = host->EditTableDefinition(this, state, owner, nullptr, tab, nullptr);
        document->EndUndo(kUndoTableChange);
    }
    if (answer != IDOK)
        return;
    // An accepted edit may have renamed, added or removed components, so the current object is
    // released and the groups are built again from the models.
    SetCurrentObject(nullptr);
    BuildObjectList();
}

// Finds the counterpart of a line in one owner by its qualified name and not through the group.
// For a member named Client and a leader with the short name Code, it looks for "Client.Code".
// Outside properties the search covers attributes alone, which is enough for its two callers.
CDataItem* CDialogConsolidationComposants::FindComponentOf(CMessageObject* member, CItemObjetConsolide* line) const
{
    auto* leader = DYNAMIC_DOWNCAST(CDataItem, line->m_pObject);
    if (!leader)
        return nullptr;
    const CString name = member->GetName() + "." + leader->ShortName();
    if (m_nComponentKind == kProperties) {
        auto* data = DYNAMIC_DOWNCAST(CConceptualData, member);
        return data ? DYNAMIC_DOWNCAST(CDataItem, data->FindPropertyByName(name)) : nullptr;
    }
    auto* table = DYNAMIC_DOWNCAST(CTable, member);
    return table ? table->FindAttribute(name, FALSE) : nullptr;
}

// Returns either a copy that the member's document has accepted or null, with the copy already
// deleted on failure. It does not place the copy in the owner; ImposeOrder does that.
CDataItem* CDialogConsolidationComposants::CopyInto(CDataItem* leader, CMessageObject* member)
{
    CMessageDoc* document = member->GetDocument();
    if (!document)
        return nullptr;
    CVRObject* copy = nullptr;
    leader->Clone(&copy, 0, 0, FALSE);
    auto* item = DYNAMIC_DOWNCAST(CDataItem, copy);
    if (!item) {
        delete copy;
        return nullptr;
    }
    item->SetDocument(document);
    // The copy must not keep the identifier of the leader, and it takes the name of its new owner
    // before it is added to the document.
    item->SetId(0);
    item->SetOwnerName(member->GetName());
    if (!document->AddObject(item)) {
        delete item;
        return nullptr;
    }
    return item;
}

// Puts the component of line i at position i in each owner, copying the leader into owners that
// lack it. The lines are taken in ascending order, so the earlier positions are already settled.
// The caller has checked m_pOwner.
void CDialogConsolidationComposants::ImposeOrder(const std::vector<CItemObjetConsolide*>& lines)
{
    for (POSITION pos = m_pOwner->GetEquivalents().GetHeadPosition(); pos;) {
        auto* member = static_cast<CMessageObject*>(m_pOwner->GetEquivalents().GetNext(pos));
        auto* data = DYNAMIC_DOWNCAST(CConceptualData, member);
        auto* table = DYNAMIC_DOWNCAST(CTable, member);
        if (!data && !table)
            continue;
        for (size_t i = 0; i < lines.size(); ++i) {
            const int position = static_cast<int>(i);
            CDataItem* component = FindComponentOf(member, lines[i]);
            const BOOL found = component != nullptr;
            // The cast is sound because BuildObjectList creates these lines from CDataItem leaders
            // only.
            if (!found)
                component = CopyInto(static_cast<CDataItem*>(lines[i]->m_pObject), member);
            if (!component)
                continue;
            if (auto* property = DYNAMIC_DOWNCAST(CPropriete, component); property && data) {
                // The link to the owner is cleared before the insertion and set again afterwards,
                // whichever insertion succeeded. When the wanted position is refused with a
                // negative result, the component is inserted with -1 instead. Attributes follow
                // the same steps with their table.
                property->SetOwnerCode(nullptr);
                if (data->InsertProperty(position, property) < 0)
                    data->InsertProperty(-1, property);
                property->SetOwnerCode(data);
            } else if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, component); attribute && table) {
                attribute->SetTable(nullptr);
                if (table->InsertAttribute(position, attribute) < 0)
                    table->InsertAttribute(-1, attribute);
                attribute->SetTable(table);
            }
            // Components that were already there lose their old composite, so that
            // ImposeComposition starts from a flat list and the levels shown in the dialog decide
            // alone.
            if (found)
                component->SetParent(nullptr, TRUE);
        }
        MarkDocumentModified(member);
    }
}

// Rebuilds the composition of each owner from the levels. last holds the latest component seen at
// each level, and a line's composite is the entry one level up. With A (0), B (1), C (2), D (1), C
// goes into B and D into A.
void CDialogConsolidationComposants::ImposeComposition(const std::vector<CItemObjetConsolide*>& lines)
{
    for (POSITION pos = m_pOwner->GetEquivalents().GetHeadPosition(); pos;) {
        auto* member = static_cast<CMessageObject*>(m_pOwner->GetEquivalents().GetNext(pos));
        std::array<CDataItem*, kDeepestLevel + 1> last{};
        for (CItemObjetConsolide* line : lines) {
            CDataItem* component = FindComponentOf(member, line);
            const int level = std::clamp(line->m_nLevel, 0, kDeepestLevel);
            // Stored even when null, so that the components of a line missing from this owner find
            // no composite rather than being put into the previous one at that level.
            last[static_cast<size_t>(level)] = component;
            CDataItem* composite = level > 0 ? last[static_cast<size_t>(level - 1)] : nullptr;
            if (!component || !composite)
                continue;
            component->SetParent(composite, TRUE);
            composite->InsertComponent(-1, component);
            composite->ResetViewerStyles();
            composite->UpdateLevel();
            composite->SetDecimals(0);
            composite->UpdateComponentLevels();
        }
        if (auto* data = DYNAMIC_DOWNCAST(CDataObject, member))
            data->SyncItemCount();
        // Done once per owner after all its lines, so the figures show the finished composition.
        RefreshFiguresOf(member);
    }
}

void CDialogConsolidationComposants::ConsolidateAll()
{
    // The lines are read before any change, as they carry the order and levels chosen with the
    // arrows, which the two later steps impose.
    const std::vector<CItemObjetConsolide*> lines = Lines();
    for (CItemObjetConsolide* line : lines) {
        CMessageObject* leader = line->m_pObject;
        // A group of one has no counterpart to align with. ImposeOrder can still copy such a
        // component into the other owners.
        if (leader->GetEquivalents().GetCount() < 2)
            continue;
        CObList scratch;
        // The comparison fills the list that the next call applies, and the list's contents are
        // released here for each group, so nothing is carried over from one component to the next.
        leader->CompareForConsolidation(&scratch);
        leader->ApplyConsolidationChoices(&scratch);
        DeleteConsolidationList(scratch);
    }
    if (m_pOwner && (m_nComponentKind == kProperties || m_nComponentKind == kAttributes)) {
        // Order has to come first: it creates the missing components and clears the old
        // composites, and ImposeComposition then finds all of them by name.
        ImposeOrder(lines);
        ImposeComposition(lines);
    }
    SetCurrentObject(nullptr);
    BuildObjectList();
}

// --- Reference dialog -------------------------------------------------------------------------------

CDialogConsolidationReferences::CDialogConsolidationReferences(CConsolidation* run, CMessageObject* owner,
                                                               CWnd* parent)
    : CDialogConsolidationComposantsBase(run, owner, IDD, parent)
{
}

void CDialogConsolidationReferences::FillObjectKinds()
{
    SetUpWindow(kIdsTableForeignKeysTitle, kDllForeignKeysNote);
    BuildObjectList();
}

// Same grouping by name as in the component dialog, but references have no composition, so each
// leader goes straight into the list as it is found, at no particular depth.
void CDialogConsolidationReferences::BuildObjectList()
{
    CWaitCursor wait;
    m_objects.SetRedraw(FALSE);
    m_names.RemoveAll();
    FreeObjectItems();
    if (m_pOwner) {
        for (POSITION pos = m_pOwner->GetEquivalents().GetHeadPosition(); pos;) {
            auto* table = DYNAMIC_DOWNCAST(CTable, m_pOwner->GetEquivalents().GetNext(pos));
            // An equivalent that is not a table gives the position -1, so the loop is skipped
            // without a separate test.
            for (int position = table ? table->GetFirstForeignKeyPos() : -1; position >= 0;) {
                CMessageLink* link = table->GetNextForeignKey(position);
                if (!link)
                    continue;
                link->GetEquivalents().RemoveAll();
                link->SetLeader(nullptr);
                const CString key = UpperKey(link->GetName());
                CObject* found = nullptr;
                if (!m_names.Lookup(key, found)) {
                    m_names.SetAt(key, link);
                    found = link;
                    // Just the first link under a name gets a line; later ones join its group
                    // below and appear through the leader.
                    m_objects.AddString(reinterpret_cast<LPCTSTR>(new CItemObjetConsolide(link)));
                }
                static_cast<CMessageObject*>(found)->AddEquivalent(link);
            }
        }
    }
    m_objects.SetRedraw(TRUE);
    m_objects.Invalidate();
    SelectFirstLine();
}

void CDialogConsolidationReferences::ShowDetail()
{
    CMessageObject* member = ActivateSelectedMemberModel();
    CMessageDoc* document = member ? member->GetDocument() : nullptr;
    CMessageObject* owner = OwnerIn(document);
    CRelationalDialogHost* host = GetRelationalDialogHost();
    // The host is checked before the undo bracket is opened, so no empty bracket is made when
    // there is no editor to show.
    if (!owner || !host)
        return;
    document->BeginUndo(kUndoTableChange);
    const INT_PTR answer =
        host->EditTableDefinition(this, GetFirstDiagramState(document), owner, nullptr, 2, nullptr);
    document->EndUndo(kUndoTableChange);
    if (answer != IDOK)
        return;
    // Foreign keys are drawn as links on the diagram, so the edited table's figures are refreshed
    // before the list is rebuilt.
    RefreshFiguresOf(owner);
    SetCurrentObject(nullptr);
    BuildObjectList();
}

void CDialogConsolidationReferences::ConsolidateAll()
{
    CObList leaders;
    // Unlike the component dialog, this one also processes groups of one, and it notes each leader
    // for the copy that follows.
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        CMessageObject* leader = m_objects.GetItem(i)->m_pObject;
        leaders.AddTail(leader);
        CObList scratch;
        leader->CompareForConsolidation(&scratch);
        leader->ApplyConsolidationChoices(&scratch);
        DeleteConsolidationList(scratch);
        RefreshGroupFigures(leader);
    }
    // Comes after the groups have been aligned, so that what an extract run copies already has the
    // consolidated characteristics.
    if (m_pRun && m_pRun->IsExtractRun())
        m_pRun->CopyExtractOnlyObjects(leaders, nullptr);
    SetCurrentObject(nullptr);
    BuildObjectList();
}

CMessageObject* CDialogConsolidationReferences::FiguresOwnerOf(CMessageObject* member) const
{
    // A link is represented here by its first end, whose document is marked and whose figures are
    // redrawn after a deletion. A null result is skipped by DeleteObjects.
    auto* link = DYNAMIC_DOWNCAST(CMessageLink, member);
    return link ? link->GetFirstEnd() : nullptr;
}
