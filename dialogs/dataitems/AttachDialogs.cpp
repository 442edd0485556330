/*
 * Copies data items into a table, entity or relationship, and can delete the originals afterwards.
 * The base dialog lists the possible sources with the item pointer as each line's data; on OK,
 * Attach asks for the options, reads the selected lines back as items, and copies them inside one
 * undo step. The two derived classes supply the item type, the source controls, the options dialog
 * and the way a new item joins its target. Attach also works without a window when the caller
 * provides its own list. Figures are redrawn last, from a list of touched objects gathered during
 * the copying and deleting.
 */
#include "dialogs/dataitems/AttachDialogs.h"

#include "controls/general/WindowPlacement.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <cstring>

namespace {

enum : UINT {
    kIdsKeepInformations = 1181,
    kIdsReplaceProperties = 1182,
    kIdsInformationsToProperties = 1184,
    kIdsPropertyDuplication = 1185,
};
// Texts of the base library.
enum : int {
    kDllAttributesToInformations = 15814,
    kDllReplaceAttributes = 51050,
    kDllAttributeDuplication = 51051,
    kDllInformationsToAttributes = 51052,
    kDllKeepAttributes = 51053,
};
constexpr int kConceptualModel = 1;
constexpr int kLogicalModel = 3;

} // namespace

CDialogTransformerProprietes::CDialogTransformerProprietes(int modelKind, BOOL towardsDataItems,
                                                           BOOL propertyDuplication, BOOL attributeDuplication,
                                                           CWnd* parent)
    : CDialog(IDD, parent), m_nModelKind(modelKind), m_bTowardsDataItems(towardsDataItems),
      m_bPropertyDuplication(propertyDuplication), m_bAttributeDuplication(attributeDuplication)
{
}

void CDialogTransformerProprietes::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_COMPOSITIONS, m_bIncludeCompositions);
    DDX_Check(dx, IDC_KEEP, m_bKeepOriginals);
    DDX_Check(dx, IDC_REPLACE, m_bReplaceExisting);
}

// Chooses the texts from the constructor's flags, in a fixed order. The attach dialogs pass
// m_bTowardsDataItems as TRUE when the sources are informations. For attributes copied from
// another table the kind is 3 and only m_bAttributeDuplication is set, so the first three tests
// fail and the last branch names both check boxes and the title.
BOOL CDialogTransformerProprietes::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterOnScreen(this);
    const BOOL logical = m_nModelKind == kLogicalModel;
    // The first direction that matches names the texts; the others keep the template's.
    if (m_bTowardsDataItems) {
        SetDlgItemText(IDC_KEEP, AfxLoadString(kIdsKeepInformations));
        SetDlgItemText(IDC_REPLACE, logical ? GetDLLText(kDllReplaceAttributes) : AfxLoadString(kIdsReplaceProperties));
        SetWindowText(logical ? GetDLLText(kDllInformationsToAttributes) : AfxLoadString(kIdsInformationsToProperties));
    } else if (logical && !m_bPropertyDuplication && !m_bAttributeDuplication) {
        SetDlgItemText(IDC_KEEP, GetDLLText(kDllKeepAttributes));
        SetWindowText(GetDLLText(kDllAttributesToInformations));
    } else if (m_bPropertyDuplication) {
        SetDlgItemText(IDC_REPLACE, AfxLoadString(kIdsReplaceProperties));
        SetWindowText(AfxLoadString(kIdsPropertyDuplication));
    } else if (m_bAttributeDuplication) {
        SetDlgItemText(IDC_KEEP, GetDLLText(kDllKeepAttributes));
        SetDlgItemText(IDC_REPLACE, GetDLLText(kDllReplaceAttributes));
        SetWindowText(GetDLLText(kDllAttributeDuplication));
    }
    return TRUE;
}

// --- Attach dialogs ----------------------------------------------------------------------------

namespace {

constexpr SHORT kModelDeletion = 99;
constexpr UINT kListId = 8650;

// Three blanks for each level: depth 2 gives six, depth 0 an empty string.
CString Indent(int depth)
{
    CString blanks;
    for (int i = 0; i < depth * 3; ++i)
        blanks += ' ';
    return blanks;
}

// Adds the item, then its components one level deeper, so a composite's line comes before those of
// its parts. GetNextComponent moves the position on, and a negative position ends the loop. The
// line keeps only a pointer to the item, which Attach reads back later.
void AppendWithComponents(CListBox& list, CDataItem* item, int depth)
{
    const int line = list.AddString(Indent(depth) + item->ShortName());
    if (line >= 0)
        list.SetItemDataPtr(line, item);
    for (int position = item->GetFirstComponentPos(); position >= 0;)
        if (CDataItem* component = item->GetNextComponent(position))
            AppendWithComponents(list, component, depth + 1);
}

// Starts at the parent, so an item does not count as its own ancestor. With C inside B inside A,
// and only A and C selected, the walk from C passes B and finds A.
BOOL HasSelectedAncestor(const CDataItem* item, const std::vector<CDataItem*>& selected)
{
    for (const CDataItem* up = item->GetParent(); up; up = up->GetParent())
        if (std::find(selected.begin(), selected.end(), up) != selected.end())
            return TRUE;
    return FALSE;
}

} // namespace

// The source choice starts on the informations, so the first list shown needs no object to be
// picked.
CDialogAttacher::CDialogAttacher(UINT templateId, UINT informationsId, CMessageDoc* document,
                                 CMessageObject* target, CWnd* parent)
    : CDialog(templateId, parent), m_nSourceChoice(informationsId), m_pDocument(document), m_pTarget(target),
      m_nInformationsId(informationsId)
{
}

// The caller's list wins even when this dialog has a window. With neither list nor window the
// result is null, and Attach then stops before changing anything.
CListBox* CDialogAttacher::SelectionList()
{
    if (m_pOutsideList)
        return m_pOutsideList;
    return GetSafeHwnd() ? DYNAMIC_DOWNCAST(CListBox, GetDlgItem(kListId)) : nullptr;
}

// The order matters: the combo boxes are filled before UpdateCombos sets their state.
// CheckRadioButton clears the whole id range from the first radio button to the last, so the ids
// from SourceRadios have to run in ascending order.
BOOL CDialogAttacher::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const std::vector<UINT> radios = SourceRadios();
    CheckRadioButton(static_cast<int>(radios.front()), static_cast<int>(radios.back()),
                     static_cast<int>(m_nSourceChoice));
    FillCombos();
    UpdateCombos();
    FillList();
    return TRUE;
}

// The control ids come from the derived class through virtual methods, so they are matched here
// and not in a message map. What is not recognised, such as the OK button, goes on to the base
// class.
BOOL CDialogAttacher::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const std::vector<UINT> radios = SourceRadios();
    if (code == BN_CLICKED && std::find(radios.begin(), radios.end(), id) != radios.end()) {
        OnSourceChoice(id);
        return TRUE;
    }
    // ComboOf gives 0 for a radio button without a combo box; the test on id keeps a command with
    // id 0 from matching it.
    for (const UINT radio : radios)
        if (id != 0 && id == ComboOf(radio) && code == CBN_SELCHANGE) {
            OnSourceObject(id);
            return TRUE;
        }
    if (id == kListId && code == LBN_SELCHANGE) {
        UpdateOk();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogAttacher::FillCombos()
{
    for (const UINT radio : SourceRadios()) {
        const UINT comboId = ComboOf(radio);
        auto* combo = comboId ? DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(comboId))) : nullptr;
        if (!combo || !m_pDocument)
            continue;
        combo->ResetContent();
        CObList objects;
        modeldoc::CollectObjectsOfType(m_pDocument, ObjectTypeOf(comboId), &objects);
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            auto* object = static_cast<CMessageObject*>(objects.GetNext(pos));
            // The target is not offered as a source for itself.
            if (object != m_pTarget)
                combo->AddString(object->GetName());
        }
    }
}

// Only the combo box of the chosen radio button stays enabled, and the others lose their
// selection. With the informations chosen, no radio button with a box is active, so all the boxes
// are disabled.
void CDialogAttacher::UpdateCombos()
{
    for (const UINT radio : SourceRadios()) {
        const UINT comboId = ComboOf(radio);
        auto* combo = comboId ? DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(static_cast<int>(comboId))) : nullptr;
        if (!combo)
            continue;
        const BOOL active = radio == m_nSourceChoice;
        if (!active)
            combo->SetCurSel(-1);
        combo->EnableWindow(active);
    }
}

void CDialogAttacher::OnSourceChoice(UINT id)
{
    // A second click on the same button keeps the list and its selection.
    if (id == m_nSourceChoice)
        return;
    m_nSourceChoice = id;
    // The old name belongs to an object of the previous source. While it is empty, FillList leaves
    // the list blank until an object is picked, unless the informations are the source.
    m_strSourceObject.Empty();
    UpdateCombos();
    FillList();
}

void CDialogAttacher::OnSourceObject(UINT comboId)
{
    m_strSourceObject = GetDlgItemText(comboId);
    FillList();
}

// Rebuilds the list from one of two sources: all the model's informations as a tree, or the items
// of the object named in m_strSourceObject. An unknown or empty name gives an empty list.
void CDialogAttacher::FillList()
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(kListId));
    if (!list || !m_pDocument)
        return;
    CWaitCursor wait;
    list->SetRedraw(FALSE);
    list->ResetContent();
    if (m_nSourceChoice == m_nInformationsId) {
        CObList informations;
        modeldoc::CollectObjectsOfType(m_pDocument, CInformation::kTypeCode, &informations);
        std::vector<CDataItem*> top;
        // Only items without a parent are taken here; components are added below their composite
        // by AppendWithComponents.
        for (POSITION pos = informations.GetHeadPosition(); pos;)
            if (auto* item = DYNAMIC_DOWNCAST(CDataItem, informations.GetNext(pos)); item && !item->GetParent())
                top.push_back(item);
        // The comparison is by character code, so "Zone" comes before "adresse"; items with equal
        // names keep the order in which they were collected.
        std::stable_sort(top.begin(), top.end(), [](const CDataItem* a, const CDataItem* b) {
            return std::strcmp(a->GetName(), b->GetName()) < 0;
        });
        for (CDataItem* item : top)
            AppendWithComponents(*list, item, 0);
    } else if (!m_strSourceObject.IsEmpty()) {
        if (CMessageObject* owner =
                modeldoc::FindObject(m_pDocument, ObjectTypeOf(ComboOf(m_nSourceChoice)), m_strSourceObject)) {
            std::vector<CDataItem*> items;
            CollectItems(owner, items);
            for (CDataItem* item : items) {
                // CollectItems returns a flat sequence, so the indent comes from the item's own
                // level and not from a recursion.
                const int line = list->AddString(Indent(item->GetLevel()) + item->ShortName());
                if (line >= 0)
                    list->SetItemDataPtr(line, item);
            }
        }
    }
    // Painting was switched off while the lines were added, so the finished list has to be
    // invalidated explicitly.
    list->SetRedraw(TRUE);
    list->Invalidate();
    // Refilling the list removed the selection, so the OK button has to follow.
    UpdateOk();
}

void CDialogAttacher::UpdateOk()
{
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(kListId));
    // The count is negative for a list box without multiple selection, which disables OK as an
    // empty selection does.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(list && list->GetSelCount() > 0);
}

// Cancelling the options makes Attach return FALSE, and that closes this dialog as well, with
// IDCANCEL.
void CDialogAttacher::OnOK()
{
    if (Attach())
        EndDialog(IDOK);
    else
        EndDialog(IDCANCEL);
}

// Everything that can refuse the operation is tested before BeginUndo: no selection, no document,
// no target, or cancelled options. From there to EndUndo there is no early return, and a new one
// would leave the undo step open.
BOOL CDialogAttacher::Attach()
{
    CListBox* list = SelectionList();
    const int count = list ? list->GetSelCount() : 0;
    if (count <= 0 || !m_pDocument || !m_pTarget)
        return FALSE;
    if (m_bAskOptions) {
        BOOL cancelled = FALSE;
        // When the options are asked, all three start checked, whatever the members hold; the
        // members change only after the user accepts.
        int compositions = TRUE, keep = TRUE, replace = TRUE;
        ShowOptions(compositions, keep, replace, cancelled);
        if (cancelled)
            return FALSE;
        m_bIncludeCompositions = compositions;
        m_bKeepSources = keep;
        m_bReplaceExisting = replace;
    }
    // The selected items in list order; one under a selected composite goes with it.
    std::vector<int> lines(static_cast<size_t>(count));
    list->GetSelItems(count, lines.data());
    std::vector<CDataItem*> selected;
    for (const int line : lines)
        if (auto* item = DYNAMIC_DOWNCAST(CDataItem, static_cast<CObject*>(list->GetItemDataPtr(line))))
            selected.push_back(item);
    std::vector<CDataItem*> sources;
    for (size_t i = 0; i < selected.size(); ++i) {
        // With a composite and one of its components both selected, the component is deselected
        // and not treated as a separate source, which would handle it twice.
        if (HasSelectedAncestor(selected[i], selected)) {
            list->SetSel(lines[i], FALSE);
            continue;
        }
        sources.push_back(selected[i]);
    }

    CWaitCursor wait;
    modeldoc::BeginUndo(m_pDocument, kUndoInformations);
    m_redraw.RemoveAll();
    // The target heads the redraw list before any deletion, and DeleteSource appends the other
    // owners to it.
    m_redraw.AddTail(m_pTarget);
    for (CDataItem* source : sources) {
        // Null when an item of that name exists and may not be replaced, or when the new item
        // could not be created or added.
        CDataItem* copy = CopyItem(source, 0);
        // A source without a copy keeps its views, groups and rule legs: it stays.
        if (copy && !m_bKeepSources && m_bDeletionAllowed)
            DeleteSource(source, copy);
    }
    // All the target's items are gone through, not just the new copies, once the copying and
    // deleting are over.
    std::vector<CDataItem*> items;
    CollectItems(m_pTarget, items);
    for (CDataItem* item : items)
        item->UpdateLevel();
    // Redrawing waits until the item lists are final. Tables refresh their own figure rows; other
    // objects are refreshed through the first diagram view, if there is one.
    for (POSITION pos = m_redraw.GetHeadPosition(); pos;) {
        auto* object = static_cast<CMessageObject*>(m_redraw.GetNext(pos));
        if (auto* table = DYNAMIC_DOWNCAST(CTable, object))
            table->RefreshFigureRows();
        else if (CMessageView* view = GetFirstDiagramView(modeldoc::AsDocument(m_pDocument)))
            view->RefreshObjectFigures(object);
    }
    modeldoc::EndUndo(m_pDocument, kUndoInformations);
    return TRUE;
}

// Makes the copy under the target's name: source "NOM" attached to "CLIENT" becomes "CLIENT.NOM".
// Components go through the same method, so their copies are also named after the target and join
// its item list before being linked to the copied composite.
CDataItem* CDialogAttacher::CopyItem(CDataItem* source, int depth)
{
    const CString name = m_pTarget->GetName() + "." + source->ShortName();
    if (CMessageObject* found = modeldoc::FindObject(m_pDocument, ItemTypeCode(), name)) {
        if (!m_bReplaceExisting)
            return nullptr;
        // The caller's list holds a bare pointer to the item, so its line goes before the object
        // is deleted. The deletion itself comes before the new item is added under the same name.
        RemoveOutsideLine(DYNAMIC_DOWNCAST(CDataItem, found));
        modeldoc::DeleteObject(m_pDocument, found, kModelDeletion);
    }
    auto* copy = DYNAMIC_DOWNCAST(CDataItem, NewItem());
    if (!copy)
        return nullptr;
    source->CopyDefinitionTo(copy);
    // Set after the definition is copied, so that the name built for the target is the one that
    // stays.
    copy->SetName(name);
    // Until the document accepts the copy it belongs to this method, which has to delete it on
    // failure.
    if (!modeldoc::AddObject(m_pDocument, copy)) {
        delete copy;
        return nullptr;
    }
    // Done before the components are copied, so the composite joins the target ahead of its parts.
    AppendToTarget(copy);
    if (m_bIncludeCompositions)
        for (int position = source->GetFirstComponentPos(); position >= 0;)
            if (CDataItem* component = source->GetNextComponent(position))
                if (CDataItem* componentCopy = CopyItem(component, depth + 1)) {
                    copy->InsertComponent(-1, componentCopy);
                    componentCopy->SetParent(copy, FALSE);
                    componentCopy->ResetViewerStyles();
                    componentCopy->UpdateLevel();
                }
    return copy;
}

// Deletes the source after handing over what the copy needs from it. With compositions included,
// the components are deleted first, down to the deepest; otherwise only the source itself is
// deleted here.
void CDialogAttacher::DeleteSource(CDataItem* source, CDataItem* copy)
{
    if (m_bIncludeCompositions) {
        // The components are gathered first because deleting one while walking the source's list
        // could upset the position.
        std::vector<CDataItem*> components;
        for (int position = source->GetFirstComponentPos(); position >= 0;)
            if (CDataItem* component = source->GetNextComponent(position))
                components.push_back(component);
        for (CDataItem* component : components)
            DeleteSource(component, copy);
    }
    // The owner has to be read while the source still exists. The target is left out because it
    // already heads the list, and Find keeps an owner of several sources from being added twice.
    if (CMessageObject* owner = source->GetOwner(); owner && owner != m_pTarget && !m_redraw.Find(owner))
        m_redraw.AddTail(owner);
    // Both transfers read the source, so they have to come before DeleteObject.
    source->CopyViewsAndGroups(copy);
    source->CopyRuleLegs(copy);
    RemoveOutsideLine(source);
    modeldoc::DeleteObject(m_pDocument, source, kModelDeletion);
}

// Does nothing without a list from the caller: the dialog's own list needs no update, since the
// dialog closes after Attach. A null item is ignored too.
void CDialogAttacher::RemoveOutsideLine(CDataItem* item)
{
    if (!m_pOutsideList || !item)
        return;
    for (int line = 0; line < m_pOutsideList->GetCount(); ++line)
        if (m_pOutsideList->GetItemDataPtr(line) == item) {
            m_pOutsideList->DeleteString(static_cast<UINT>(line));
            // Stops at the first match; the lines after the deleted one have moved up, so going on
            // would skip one.
            return;
        }
}

// --- Attributes of a table ---------------------------------------------------------------------

CDialogAttacherAttributs::CDialogAttacherAttributs(CMessageDoc* document, CMessageObject* table, CWnd* parent)
    : CDialogAttacher(IDD, IDC_INFORMATIONS, document, table, parent)
{
}

WORD CDialogAttacherAttributs::ItemTypeCode() const { return CAttribut::kTypeCode; }

// There is a single combo box, so its id makes no difference.
WORD CDialogAttacherAttributs::ObjectTypeOf(UINT comboId) const { return CTable::kTypeCode; }

CMessageObject* CDialogAttacherAttributs::NewItem() const { return new CAttribut; }

// Links the attribute both ways, table to attribute and back, then gives each table figure a row
// for it. Viewers of another class are passed over. The styles are reset last, once the figures
// have been added.
void CDialogAttacherAttributs::AppendToTarget(CDataItem* item)
{
    auto* table = DYNAMIC_DOWNCAST(CTable, m_pTarget);
    auto* attribute = DYNAMIC_DOWNCAST(CAttribut, item);
    if (!table || !attribute)
        return;
    table->InsertAttribute(-1, attribute);
    attribute->SetTable(table);
    for (int position = table->GetFirstViewerPosition(); position >= 0;)
        if (auto* box = DYNAMIC_DOWNCAST(CViewerTable, table->GetNextViewer(position)))
            box->AddAttributFigure(attribute);
    attribute->ResetViewerStyles();
}

// Lists the attributes in the table's own order, without nesting. Attach uses it on the target and
// FillList on the source object; an owner that is not a table adds nothing.
void CDialogAttacherAttributs::CollectItems(CMessageObject* owner, std::vector<CDataItem*>& items) const
{
    if (auto* table = DYNAMIC_DOWNCAST(CTable, owner))
        for (int position = table->GetFirstAttributePos(); position >= 0;)
            if (CAttribut* attribute = table->GetNextAttribute(position))
                items.push_back(attribute);
}

void CDialogAttacherAttributs::ShowOptions(int& compositions, int& keep, int& replace, BOOL& cancelled)
{
    // Informations as the source select the first direction of the options dialog; any other
    // source counts as attribute duplication.
    const BOOL informations = m_nSourceChoice == IDC_INFORMATIONS;
    // Run without the dialog shown, the options have no window of this one to sit on.
    CDialogTransformerProprietes options(kLogicalModel, informations, FALSE, !informations,
                                         GetSafeHwnd() ? this : nullptr);
    options.m_bIncludeCompositions = compositions;
    options.m_bKeepOriginals = keep;
    options.m_bReplaceExisting = replace;
    cancelled = options.DoModal() != IDOK;
    // Copied back after a cancel too; Attach then ignores the values.
    compositions = options.m_bIncludeCompositions;
    keep = options.m_bKeepOriginals;
    replace = options.m_bReplaceExisting;
}

// --- Properties of an entity or relationship ---------------------------------------------------

CDialogAttacherProprietes::CDialogAttacherProprietes(CMessageDoc* document, CMessageObject* target,
                                                     CObject* figure, CWnd* parent)
    : CDialogAttacher(IDD, IDC_INFORMATIONS, document, target, parent), m_pFigure(figure)
{
}

// The hidden ids are not among those returned by SourceRadios and ComboOf, so the base class
// neither fills nor checks these controls.
BOOL CDialogAttacherProprietes::OnInitDialog()
{
    // The table dialog's radio and combo stay in the template, unused here.
    for (const UINT id : {IDC_HIDDEN_RADIO, IDC_HIDDEN_COMBO})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(SW_HIDE);
    return CDialogAttacher::OnInitDialog();
}

WORD CDialogAttacherProprietes::ItemTypeCode() const { return CPropriete::kTypeCode; }

// Pairs 311 with 211 and 312 with 260; the informations button, 310, has no combo box and gives 0.
UINT CDialogAttacherProprietes::ComboOf(UINT radio) const
{
    if (radio == IDC_ENTITY_PROPERTIES)
        return IDC_ENTITIES;
    return radio == IDC_RELATION_PROPERTIES ? static_cast<UINT>(IDC_RELATIONS) : 0u;
}

WORD CDialogAttacherProprietes::ObjectTypeOf(UINT comboId) const
{
    // Any id other than the relationships' box counts as entities. The callers do not ask with 0:
    // FillCombos skips it, and FillList treats the informations separately.
    return comboId == IDC_RELATIONS ? CRelation::kTypeCode : CEntite::kTypeCode;
}

CMessageObject* CDialogAttacherProprietes::NewItem() const { return new CPropriete; }

// The property counterpart of the table version: entities and relationships are both handled as
// CConceptualData, and each of their figures of the matching viewer class receives the new
// property.
void CDialogAttacherProprietes::AppendToTarget(CDataItem* item)
{
    auto* owner = DYNAMIC_DOWNCAST(CConceptualData, m_pTarget);
    auto* property = DYNAMIC_DOWNCAST(CPropriete, item);
    if (!owner || !property)
        return;
    owner->InsertProperty(-1, property);
    property->SetOwnerCode(owner);
    for (int position = owner->GetFirstViewerPosition(); position >= 0;)
        if (auto* box = DYNAMIC_DOWNCAST(CViewerConceptualData, owner->GetNextViewer(position)))
            box->AddItemFigure(property);
    property->ResetViewerStyles();
}

// Gives the properties in the owner's order; an entry that is not a data item is skipped.
void CDialogAttacherProprietes::CollectItems(CMessageObject* owner, std::vector<CDataItem*>& items) const
{
    if (auto* conceptual = DYNAMIC_DOWNCAST(CConceptualData, owner))
        for (int position = conceptual->GetFirstPropertyPos(); position >= 0;)
            if (auto* property = DYNAMIC_DOWNCAST(CDataItem, conceptual->GetNextProperty(position)))
                items.push_back(property);
}

void CDialogAttacherProprietes::ShowOptions(int& compositions, int& keep, int& replace, BOOL& cancelled)
{
    // Here a source other than the informations means property duplication, with the conceptual
    // kind, so the property texts are shown.
    const BOOL informations = m_nSourceChoice == IDC_INFORMATIONS;
    CDialogTransformerProprietes options(kConceptualModel, informations, !informations, FALSE,
                                         GetSafeHwnd() ? this : nullptr);
    options.m_bIncludeCompositions = compositions;
    options.m_bKeepOriginals = keep;
    options.m_bReplaceExisting = replace;
    cancelled = options.DoModal() != IDOK;
    compositions = options.m_bIncludeCompositions;
    keep = options.m_bKeepOriginals;
    replace = options.m_bReplaceExisting;
}
