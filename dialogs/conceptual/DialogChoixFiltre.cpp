/*
 * Serves two purposes with one dialog template: picking a model from a list, or setting a filter
 * by family and by object. The caller fills the public members before DoModal and reads them back
 * after IDOK. In filter mode filterKind steers everything: the radio buttons set it, FillList
 * loads the tree for it, and OnOK refines it from the level of the selected line.
 * ShowCurrentFilter goes the other way, from the stored filter to the controls. ChooseDataModel
 * wraps the model choice in a single call.
 */
#include "dialogs/conceptual/DialogChoixFiltre.h"

#include "document/DocumentHeader.h"
#include "document/ModelAccess.h"
#include "foundation/ConceptualData.h"
#include "objects/relational/Table.h"
#include "objects/relational/Attribut.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "workspace/Project.h"

#include <vector>

namespace {

// Numbers of the texts fetched with GetDLLString.
enum : UINT {
    kDllAttributeRadio = kDllAttributeChoice,
    kDllNoFamily = 10100,
    kDllModelCaption = 10128,
    kDllModelLabel = 10129,
    kDllNewViewModelLabel = 10170,
};
// Object type codes, also used as values of filterKind, where -1 stands for no filter. Logical
// models use table and attribute in place of entity and property.
enum : WORD { kEntity = 1, kRelation = 2, kProperty = 4, kTable = 5, kAttribute = 6, kInformation = 12 };

} // namespace

BEGIN_MESSAGE_MAP(CDialogChoixFiltre, CDialog)
    ON_BN_CLICKED(IDC_PROPERTY, OnProperty)
    ON_BN_CLICKED(IDC_INFORMATION, OnInformation)
    ON_BN_CLICKED(IDC_NONE, OnNone)
    ON_LBN_DBLCLK(IDC_OBJECTS, OnDblclkObjects)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogChoixFiltre::CDialogChoixFiltre(CWnd* parent, SHORT mode, BOOL labelVariant)
    : CDialog(IDD, parent), m_nMode(mode), m_bLabelVariant(labelVariant)
{
}

CString CDialogChoixFiltre::NoFamilyText() const { return GetDLLString(kDllNoFamily, 1); }

// Without a model the dialog behaves as for a conceptual one.
BOOL CDialogChoixFiltre::IsConceptual() const { return !model || modeldoc::GetModelKind(model) != modeldoc::kLogical; }

BOOL CDialogChoixFiltre::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_objects.SubclassDlgItem(IDC_OBJECTS, this);
    if (m_nMode == kModelChoiceMode)
        InitModelChoice();
    else
        InitFilter();
    return TRUE;
}

void CDialogChoixFiltre::InitModelChoice()
{
    // Both modes share the template, so the controls of the other mode are hidden here, as
    // InitFilter hides the model list.
    for (UINT id : {IDC_FAMILY, IDC_GROUP, IDC_PROPERTY, IDC_INFORMATION, IDC_NONE, IDC_OBJECTS})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(SW_HIDE);
    auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_MODELS));
    if (list) {
        list->ShowWindow(SW_SHOW);
        for (int i = 0; items && i < items->GetSize(); ++i) {
            const int line = list->AddString(GetWorkspaceProject().GetModelDisplayName(items->GetAt(i), TRUE));
            list->SetItemData(line, static_cast<DWORD_PTR>(i));
        }
    }
    SetWindowText(GetDLLString(kDllModelCaption, 1));
    SetDlgItemText(IDC_LABEL, GetDLLString(m_bLabelVariant ? kDllNewViewModelLabel : kDllModelLabel, 1));
}

void CDialogChoixFiltre::InitFilter()
{
    if (CWnd* list = GetDlgItem(IDC_MODELS))
        list->ShowWindow(SW_HIDE);
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_FAMILY))) {
        for (int i = 0; items && i < items->GetSize(); ++i)
            combo->AddString(items->GetAt(i));
        // An empty family is shown as this entry, and OnOK turns the entry back into an empty
        // string.
        combo->AddString(NoFamilyText());
        combo->LimitText(kFamilyLimit);
    }
    if (!IsConceptual())
        SetDlgItemText(IDC_PROPERTY, GetDLLString(kDllAttributeRadio, 1));
    ShowCurrentFilter();
}

void CDialogChoixFiltre::ShowCurrentFilter()
{
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_FAMILY))) {
        const int line = combo->FindStringExact(-1, family.IsEmpty() ? NoFamilyText() : family);
        combo->SetCurSel(line);
        // A family that is not among the entries is shown as typed text instead of being lost.
        if (line == CB_ERR)
            combo->SetWindowText(family);
    }
    if (filterKind == -1 || filterName.IsEmpty())
        return;
    CString search = filterName;
    if (filterKind == kInformation) {
        OnInformation();
    } else {
        // OnProperty overwrites filterKind, so the stored kind is saved and put back. Otherwise an
        // entity filter, kind 1, would become 4 and be looked up among the properties.
        const SHORT kind = filterKind;
        OnProperty();
        filterKind = kind;
        // An item filter is written owner.item: for "Client.Name" the owner line "Client" is
        // searched first, then its items are compared with the full text.
        const int point = filterName.Find('.');
        if (point >= 0)
            search = filterName.Left(point);
    }
    int found = -1;
    for (int line = 0; line < m_objects.GetCount() && found < 0; ++line) {
        const auto* record = static_cast<CFilterTreeLine*>(TreeRecordAt(m_objects, line));
        if (record && record->level == 1 && record->text == search)
            found = line;
    }
    if (found < 0)
        return;
    // Entity, table and information filters point at a level 1 line; the others need the owner
    // expanded before the item's line exists.
    if (filterKind != kInformation && filterKind != kEntity && filterKind != kTable) {
        m_objects.Expand(found);
        for (int line = found + 1; line < m_objects.GetCount(); ++line) {
            const auto* record = static_cast<CFilterTreeLine*>(TreeRecordAt(m_objects, line));
            // An owner's items follow it directly, so the first line of another level ends the
            // search.
            if (!record || record->level != 2)
                break;
            if (record->text == filterName) {
                m_objects.SetCurSel(line);
                break;
            }
        }
    } else {
        m_objects.SetCurSel(found);
    }
}

void CDialogChoixFiltre::OnProperty()
{
    CheckDlgButton(IDC_PROPERTY, BST_CHECKED);
    CheckDlgButton(IDC_INFORMATION, BST_UNCHECKED);
    // The kind has to be set before FillList, which decides from it what to collect.
    filterKind = IsConceptual() ? kProperty : kAttribute;
    FillList();
}

void CDialogChoixFiltre::OnInformation()
{
    CheckDlgButton(IDC_INFORMATION, BST_CHECKED);
    CheckDlgButton(IDC_PROPERTY, BST_UNCHECKED);
    filterKind = kInformation;
    FillList();
}

void CDialogChoixFiltre::FillList()
{
    // Lines and map are emptied together, and before the model test, so that a missing model
    // leaves an empty list and not the previous one.
    m_objects.DeleteLines();
    m_objects.m_itemsByName.clear();
    m_objects.m_wItemType = static_cast<WORD>(filterKind);
    if (!model)
        return;
    CObList objects;
    if (filterKind == kInformation) {
        // Informations have no items below them, so they form a flat list and the map stays empty.
        modeldoc::CollectObjectsOfType(model, kInformation, &objects);
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            m_objects.AddNameLine(static_cast<CMessageObject*>(objects.GetNext(pos))->GetName());
        return;
    }
    std::vector<CMessageObject*> owners;
    const std::vector<WORD> types = filterKind == kAttribute ? std::vector<WORD>{kTable}
                                                             : std::vector<WORD>{kEntity, kRelation};
    for (WORD type : types) {
        modeldoc::CollectObjectsOfType(model, type, &objects);
        for (POSITION pos = objects.GetHeadPosition(); pos;)
            owners.push_back(static_cast<CMessageObject*>(objects.GetNext(pos)));
    }
    for (CMessageObject* owner : owners) {
        std::vector<CString> names;
        // Entities and relations are both read through CConceptualData, tables through CTable; an
        // owner of neither class contributes no names.
        if (auto* data = DYNAMIC_DOWNCAST(CConceptualData, owner)) {
            for (int i = 0; i < data->GetPropertyCount(); ++i)
                if (CMessageObject* property = data->GetPropertyAt(i))
                    names.push_back(property->GetName());
        } else if (auto* table = DYNAMIC_DOWNCAST(CTable, owner)) {
            for (int i = 0; i < table->GetAttributeCount(); ++i)
                if (CAttribut* attribute = table->GetAttributeAt(i))
                    names.push_back(attribute->GetName());
        }
        const CString name = owner->GetName();
        auto known = m_objects.m_itemsByName.find(name);
        if (known != m_objects.m_itemsByName.end()) {
            // An entity and a relation of one name make one owner.
            known->second.insert(known->second.end(), names.begin(), names.end());
        } else if (!names.empty()) {
            // An owner without items gets no line. If an entity has no properties but a relation
            // of the same name has some, the relation creates the line.
            m_objects.m_itemsByName[name] = names;
            m_objects.AddNameLine(name);
        }
    }
}

void CDialogChoixFiltre::OnDblclkObjects()
{
    // Information lines have nothing to expand, so a double click accepts at once. In the tree
    // only an item does; an owner opens or closes.
    if (filterKind == kInformation) {
        OnOK();
        return;
    }
    const int line = m_objects.GetCurSel();
    const auto* record = line >= 0 ? static_cast<CFilterTreeLine*>(TreeRecordAt(m_objects, line)) : nullptr;
    if (!record)
        return;
    if (record->level == 2) {
        OnOK();
    } else if (record->expanded) {
        m_objects.Collapse(line);
    } else {
        m_objects.Expand(line);
    }
}

void CDialogChoixFiltre::OnNone()
{
    family.Empty();
    filterName.Empty();
    filterKind = -1;
    ShowCurrentFilter();
    // With the kind at -1, ShowCurrentFilter resets the family and returns before touching the
    // tree. The selection is cleared here, since OnOK would otherwise turn it into a filter again.
    m_objects.SetCurSel(-1);
}

void CDialogChoixFiltre::OnOK()
{
    if (m_nMode == kModelChoiceMode) {
        auto* list = DYNAMIC_DOWNCAST(CListBox, GetDlgItem(IDC_MODELS));
        const int line = list ? list->GetCurSel() : LB_ERR;
        // Without a selected line the dialog still closes with IDOK and chosenIndex is left alone,
        // which is why ChooseDataModel checks its range.
        if (line != LB_ERR) {
            list->GetText(line, choice);
            chosenIndex = static_cast<int>(list->GetItemData(line));
        }
        EndDialog(IDOK);
        return;
    }
    family = GetDlgItemText(IDC_FAMILY);
    if (family == NoFamilyText())
        family.Empty();
    filterName.Empty();
    const int line = m_objects.GetCurSel();
    const auto* record = line >= 0 ? static_cast<CFilterTreeLine*>(TreeRecordAt(m_objects, line)) : nullptr;
    // With no line selected the name stays empty, and ShowCurrentFilter treats an empty name as no
    // filter whatever the kind.
    if (record) {
        filterName = record->text;
        // An owner line filters on the entity or table, an item line on the item.
        if (filterKind != kInformation) {
            if (record->level == 1)
                filterKind = IsConceptual() ? kEntity : kTable;
            else
                filterKind = IsConceptual() ? kProperty : kAttribute;
        }
    }
    EndDialog(IDOK);
}

void CDialogChoixFiltre::OnDestroy()
{
    // Only filter mode fills the tree; the handle test covers a list that was never attached.
    if (m_nMode == kFilterMode && m_objects.GetSafeHwnd())
        m_objects.DeleteLines();
    CDialog::OnDestroy();
}

CString CDialogChoixFiltre::ChooseDataModel(CWnd* parent, BOOL labelVariant)
{
    CStringArray candidates;
    CProject& project = GetWorkspaceProject();
    for (POSITION pos = project.GetFirstModelHeaderPosition(); pos;)
        if (const CDocumentHeader* header = project.GetNextModelHeader(pos))
            if (header->GetModelKind() != modeldoc::kProcessing)
                candidates.Add(header->GetPathName());
    CDialogChoixFiltre chooser(parent, kModelChoiceMode, labelVariant);
    // The chooser holds just the address of the array, which therefore has to outlive it. The
    // indexes it returns refer to this same array.
    chooser.items = &candidates;
    // A cancel and an OK without a choice both give an empty path, which callers can test for.
    if (chooser.DoModal() != IDOK || chooser.chosenIndex < 0 || chooser.chosenIndex >= candidates.GetSize())
        return CString();
    return candidates.GetAt(chooser.chosenIndex);
}
