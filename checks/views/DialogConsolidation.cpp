#include "checks/views/DialogConsolidation.h"

#include "checks/Consolidation.h"
#include "checks/views/DialogInfoObjetConsolide.h"
#include "checks/views/DialogRechercheObjet.h"
#include "controls/general/OwnerDrawListBoxes.h"
#include "diagram/DiagramState.h"
#include "diagram/PropertiesHost.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/ProcessingTemplates.h"
#include "document/TypeRegistryHost.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/Activite.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "records/CaractConsolidation.h"

#include <vector>

namespace {

enum : UINT {
    kDllConfirmDeletion = 40515,
    kDllChangeValue = 40516,
    kDllToggleValue = 40517,
};
constexpr short kActivityTypeCode = CActivite::kTypeCode;
// The value kind of a yes/no flag, and the one such code that is not toggled.
enum : short { kYesNoKind = 4, kNotToggledCode = 21 };
// The kinds whose consolidation leaves the reference marks alone.
bool KeepsReferenceMarks(short kind) { return kind == 4 || kind == 6 || kind == 7 || kind == 9 || kind == 10; }

CDocumentHeader* HeaderOf(const CMessageObject* object)
{
    CMessageDoc* doc = object ? object->GetDocument() : nullptr;
    return doc ? doc->GetHeader() : nullptr;
}

CString ModelNameOf(const CDocumentHeader* header)
{
    if (!header)
        return CString();
    const CMessageDoc* doc = header->GetDocument();
    return ModelDisplayName(doc ? doc->GetPathOrTitle() : header->GetPathName());
}

// The members of a group, copied: deleting them changes the leader's list.
std::vector<CMessageObject*> MembersOf(CMessageObject* leader)
{
    std::vector<CMessageObject*> members;
    if (!leader)
        return members;
    CObList& group = leader->GetEquivalents();
    for (POSITION pos = group.GetHeadPosition(); pos;)
        members.push_back(static_cast<CMessageObject*>(group.GetNext(pos)));
    return members;
}

std::vector<int> SelectedLines(const CListBox& box)
{
    const int count = box.GetSelCount();
    std::vector<int> lines(count > 0 ? count : 0);
    if (count > 0)
        lines.resize(box.GetSelItems(count, lines.data()));
    return lines;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogConsolidation, CDialog)
    ON_CBN_SELCHANGE(CDialogConsolidation::IDC_KIND, OnKindChange)
    ON_LBN_SELCHANGE(CDialogConsolidation::IDC_OBJECTS, OnObjectsSelChange)
    ON_LBN_SELCHANGE(CDialogConsolidation::IDC_PRESENCE, UpdateButtons)
    ON_LBN_SELCHANGE(CDialogConsolidation::IDC_CHARACTERISTICS, UpdateButtons)
    ON_LBN_DBLCLK(CDialogConsolidation::IDC_CHARACTERISTICS, Expand)
    ON_BN_CLICKED(CDialogConsolidation::IDC_DETAIL, ShowDetail)
    ON_BN_CLICKED(CDialogConsolidation::IDC_REFERENCE, ToggleReference)
    ON_BN_CLICKED(CDialogConsolidation::IDC_ASSOCIATE, Associate)
    ON_BN_CLICKED(CDialogConsolidation::IDC_DELETE, DeleteObjects)
    ON_BN_CLICKED(CDialogConsolidation::IDC_CONSOLIDATE, ConsolidateCurrent)
    ON_BN_CLICKED(CDialogConsolidation::IDC_CONSOLIDATE_ALL, ConsolidateAll)
    ON_BN_CLICKED(CDialogConsolidation::IDC_EDIT_VALUE, EditValue)
    ON_BN_CLICKED(CDialogConsolidation::IDC_EXPAND, Expand)
    ON_BN_CLICKED(CDialogConsolidation::IDC_ONLY_DIFFERING_OBJECTS, OnOnlyDifferingObjects)
    ON_BN_CLICKED(CDialogConsolidation::IDC_ONLY_DIFFERING_CHARACTERISTICS, OnOnlyDifferingCharacteristics)
    ON_COMMAND_RANGE(kCmdFirstDataType, kCmdMoreDataTypes, OnDataTypeCommand)
END_MESSAGE_MAP()

CDialogConsolidation::CDialogConsolidation(CConsolidation* run, CWnd* parent, UINT templateId)
    : CDialog(templateId, parent), m_pRun(run)
{
}

CDialogConsolidation::~CDialogConsolidation()
{
    // Ended other than by "&Sortir" (a test closing it): the records still go.
    if (m_objects.GetSafeHwnd())
        FreeObjectItems();
    if (m_characteristicsBox.GetSafeHwnd())
        m_characteristicsBox.ResetContent();
    DeleteConsolidationList(m_characteristics);
}

void CDialogConsolidation::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_ONLY_DIFFERING_CHARACTERISTICS, m_bOnlyDifferingCharacteristics);
    DDX_Check(dx, IDC_ONLY_DIFFERING_OBJECTS, m_bOnlyDifferingObjects);
}

BOOL CDialogConsolidation::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_characteristicsBox.SubclassDlgItem(IDC_CHARACTERISTICS, this);
    m_presence.SubclassDlgItem(IDC_PRESENCE, this);
    m_objects.SubclassDlgItem(IDC_OBJECTS, this);
    m_kind.SubclassDlgItem(IDC_KIND, this);
    m_characteristicsBox.SetRun(m_pRun);
    m_presence.SetRun(m_pRun);
    m_objects.SetRun(m_pRun);
    // An extract's reference stays the source model's.
    if (CWnd* reference = GetDlgItem(IDC_REFERENCE))
        reference->ShowWindow(m_pRun && m_pRun->IsExtractRun() ? SW_HIDE : SW_SHOW);
    FillObjectKinds();
    UpdateButtons();
    return TRUE;
}

// --- Kinds and groups --------------------------------------------------------------------------------

void CDialogConsolidation::FillObjectKinds()
{
    if (!m_kind.GetSafeHwnd())
        return;
    const short modelKind = m_pRun ? m_pRun->GetModelKind() : 1;
    // Processing models: the templates their activities are named after,
    // each once, in the order the models give them.
    CStringList templates;
    if (m_pRun && modelKind == CMessageDoc::kProcessing)
        for (POSITION pos = m_pRun->GetModels().GetHeadPosition(); pos;) {
            const auto* header = static_cast<const CDocumentHeader*>(m_pRun->GetModels().GetNext(pos));
            const CMessageDoc* doc = header ? header->GetDocument() : nullptr;
            const CListModelesTraitement* list = doc ? doc->GetProcessingTemplates() : nullptr;
            if (!list)
                continue;
            for (POSITION at = list->GetList().GetHeadPosition(); at;) {
                const CString& name = list->GetAt(at)->GetName();
                list->GetList().GetNext(at);
                if (!name.IsEmpty() && !templates.Find(name))
                    templates.AddTail(name);
            }
        }
    CObList types;
    CTypeRegistryHost* app = GetTypeRegistryHost();
    if (const CModeleType* modelType = app ? app->GetModeleType(static_cast<WORD>(modelKind)) : nullptr)
        modelType->GetObjetTypes().ListTypes(types, TRUE, TRUE);
    m_kind.ResetContent();
    for (POSITION pos = types.GetHeadPosition(); pos;) {
        const auto* type = static_cast<const CObjetType*>(types.GetNext(pos));
        const short code = static_cast<short>(type->m_wTypeCode);
        if (code == CVueSQL::kTypeCode)
            continue;
        if (code == kActivityTypeCode) {
            for (POSITION at = templates.GetHeadPosition(); at;) {
                const int line = m_kind.AddString(templates.GetNext(at));
                if (line >= 0)
                    m_kind.SetItemData(line, static_cast<DWORD_PTR>(code));
            }
            continue;
        }
        const int line = m_kind.AddString(AfxLoadString(type->m_wLabelId));
        if (line >= 0)
            m_kind.SetItemData(line, static_cast<DWORD_PTR>(code));
    }
    m_kind.SetCurSel(0);
    OnKindChange();
}

void CDialogConsolidation::OnKindChange()
{
    const int line = m_kind.GetSafeHwnd() ? m_kind.GetCurSel() : -1;
    const short kind = line >= 0 ? static_cast<short>(m_kind.GetItemData(line)) : 0;
    CString templateName = m_strTemplateName;
    if (kind == kActivityTypeCode)
        m_kind.GetLBText(line, templateName);
    if (kind != m_nCurrentKind || templateName != m_strTemplateName) {
        m_nCurrentKind = kind;
        m_strTemplateName = templateName;
        BuildObjectList();
    }
    UpdateButtons();
}

void CDialogConsolidation::BuildObjectList()
{
    if (!m_objects.GetSafeHwnd())
        return;
    CWaitCursor wait;
    m_objects.SetRedraw(FALSE);
    m_names.RemoveAll();
    FreeObjectItems();
    const BOOL filtered = m_bOnlyDifferingObjects;
    if (m_pRun && m_nCurrentKind != 0)
        for (POSITION pos = m_pRun->GetModels().GetHeadPosition(); pos;) {
            const auto* header = static_cast<const CDocumentHeader*>(m_pRun->GetModels().GetNext(pos));
            CMessageDoc* doc = header ? header->GetDocument() : nullptr;
            if (!doc)
                continue;
            CObList objects;
            doc->CollectObjectsOfType(static_cast<WORD>(m_nCurrentKind), &objects);
            for (POSITION at = objects.GetHeadPosition(); at;) {
                auto* object = static_cast<CMessageObject*>(objects.GetNext(at));
                object->GetEquivalents().RemoveAll();
                object->SetLeader(nullptr);
                CString keyName = object->GetName();
                if (m_nCurrentKind == kActivityTypeCode) {
                    // An activity is named "template.name": only the chosen template's take part.
                    const int dot = keyName.Find('.');
                    if ((dot >= 0 ? keyName.Left(dot) : keyName) != m_strTemplateName)
                        continue;
                    keyName = dot >= 0 ? keyName.Mid(dot + 1) : CString();
                }
                if (!m_pRun->TakesPartInExtractRun(object))
                    continue;
                CString key = keyName;
                key.MakeUpper();
                CObject* found = nullptr;
                if (!m_names.Lookup(key, found)) {
                    m_names.SetAt(key, object);
                    found = object;
                    if (!filtered)
                        m_objects.AddString(reinterpret_cast<LPCTSTR>(new CItemObjetConsolide(object)));
                }
                static_cast<CMessageObject*>(found)->AddEquivalent(object);
            }
        }
    if (filtered)
        for (POSITION pos = m_names.GetStartPosition(); pos;) {
            CString key;
            CObject* found = nullptr;
            m_names.GetNextAssoc(pos, key, found);
            auto* leader = static_cast<CMessageObject*>(found);
            const int members = static_cast<int>(leader->GetEquivalents().GetCount());
            if ((members > 1 && leader->CompareForConsolidation(nullptr)) ||
                (m_pRun->IsExtractRun() && members == 1))
                m_objects.AddString(reinterpret_cast<LPCTSTR>(new CItemObjetConsolide(leader)));
        }
    SharedResumeRedraw(m_objects);
    m_objects.SetSel(-1, FALSE);
    if (m_objects.GetCount() > 0)
        m_objects.SetSel(0, TRUE);
    SelectObject();
}

void CDialogConsolidation::SelectObject()
{
    CMessageObject* candidate = nullptr;
    if (m_objects.GetSafeHwnd() && m_objects.GetSelCount() == 1)
        if (const CItemObjetConsolide* item = m_objects.GetItem(GetFirstSelected(m_objects)))
            candidate = item->m_pObject;
    if (candidate != m_pCurrentObject || !m_pCurrentObject) {
        m_pCurrentObject = candidate;
        LoadCurrentObject();
    }
    UpdateButtons();
}

void CDialogConsolidation::LoadCurrentObject()
{
    // The boxes show the records: they let go before the records do.
    if (m_characteristicsBox.GetSafeHwnd())
        m_characteristicsBox.ResetContent();
    DeleteConsolidationList(m_characteristics);
    if (m_pCurrentObject)
        m_pCurrentObject->CompareForConsolidation(&m_characteristics);
    FillPresenceList();
    FillCharacteristicList();
}

void CDialogConsolidation::FillPresenceList()
{
    if (!m_presence.GetSafeHwnd())
        return;
    m_presence.ResetContent();
    if (!m_pCurrentObject)
        return;
    CObList& group = m_pCurrentObject->GetEquivalents();
    for (POSITION pos = group.GetHeadPosition(); pos;)
        m_presence.AddString(reinterpret_cast<LPCTSTR>(group.GetNext(pos)));
}

void CDialogConsolidation::FillCharacteristicList()
{
    if (!m_characteristicsBox.GetSafeHwnd())
        return;
    m_characteristicsBox.ResetContent();
    for (POSITION pos = m_characteristics.GetHeadPosition(); pos;) {
        auto* record = static_cast<CCaractConsolidation*>(m_characteristics.GetNext(pos));
        if (record->GetObject())
            continue;
        record->SetExpanded(0);
        if (!m_bOnlyDifferingCharacteristics || record->GetDiffers())
            m_characteristicsBox.AddString(reinterpret_cast<LPCTSTR>(record));
    }
}

void CDialogConsolidation::FreeObjectItems()
{
    if (!m_objects.GetSafeHwnd())
        return;
    // The box lets its lines go before their items do.
    std::vector<CItemObjetConsolide*> items;
    for (int i = 0; i < m_objects.GetCount(); ++i)
        items.push_back(m_objects.GetItem(i));
    m_objects.ResetContent();
    for (CItemObjetConsolide* item : items)
        delete item;
}

void CDialogConsolidation::UpdateButtons()
{
    if (!m_objects.GetSafeHwnd())
        return;
    const int characteristic = m_characteristicsBox.GetCurSel();
    const int member = m_presence.GetCurSel();
    const int lines = m_objects.GetCount();
    const int selected = m_objects.GetSelCount();
    const struct {
        UINT id;
        BOOL enabled;
    } states[] = {
        {IDC_EDIT_VALUE, characteristic >= 0},
        {IDC_ASSOCIATE, lines > 1},
        {IDC_REFERENCE, member >= 0},
        {IDC_DETAIL, member >= 0},
        {IDC_CONSOLIDATE_ALL, lines > 0},
        {IDC_CONSOLIDATE, selected == 1},
        {IDC_DELETE, selected >= 1},
    };
    for (const auto& state : states)
        if (CWnd* button = GetDlgItem(static_cast<int>(state.id)))
            button->EnableWindow(state.enabled);
    const CCaractConsolidation* record = characteristic >= 0 ? m_characteristicsBox.GetRecord(characteristic) : nullptr;
    CWnd* edit = GetDlgItem(IDC_EDIT_VALUE);
    if (!record || !edit)
        return;
    const BOOL toggles = record->GetKind() == kYesNoKind && record->GetCode() != kNotToggledCode;
    const CString caption = GetDLLText(toggles ? kDllToggleValue : kDllChangeValue);
    if (edit->GetWindowText() != caption)
        edit->SetWindowText(caption);
}

// --- Commands ----------------------------------------------------------------------------------------

void CDialogConsolidation::Expand()
{
    const int line = m_characteristicsBox.GetSafeHwnd() ? m_characteristicsBox.GetCurSel() : -1;
    CCaractConsolidation* record = line >= 0 ? m_characteristicsBox.GetRecord(line) : nullptr;
    if (!record)
        return;
    if (record->GetObject()) {
        // A member's value becomes the one to keep.
        for (int i = line - 1; i >= 0; --i)
            if (CCaractConsolidation* header = m_characteristicsBox.GetRecord(i); header && !header->GetObject()) {
                header->SetValue(record->GetValue());
                break;
            }
        m_characteristicsBox.Invalidate();
    } else if (record->GetExpanded()) {
        record->SetExpanded(0);
        while (line + 1 < m_characteristicsBox.GetCount() && m_characteristicsBox.GetRecord(line + 1)->GetObject())
            m_characteristicsBox.DeleteString(line + 1);
    } else if (record->GetCode() == 0) {
        // A component list: its own dialog, after which the groups are made again.
        if (OpenComponentDialog(record->GetOwnerWord()))
            RefreshGroupFigures(m_pCurrentObject);
        m_pCurrentObject = nullptr;
        BuildObjectList();
    } else {
        record->SetExpanded(1);
        int at = line + 1;
        for (POSITION pos = m_characteristics.GetHeadPosition(); pos;) {
            auto* entry = static_cast<CCaractConsolidation*>(m_characteristics.GetNext(pos));
            if (entry->GetObject() && entry->GetCode() == record->GetCode())
                m_characteristicsBox.InsertString(at++, reinterpret_cast<LPCTSTR>(entry));
        }
    }
    UpdateButtons();
}

void CDialogConsolidation::ConsolidateCurrent()
{
    CMessageObject* current = m_pCurrentObject;
    if (!current || !m_pRun)
        return;
    current->ApplyConsolidationChoices(&m_characteristics);
    if (!KeepsReferenceMarks(m_nCurrentKind)) {
        BOOL applyToAll = FALSE;
        int choice = 0;
        ApplyReferenceRule(current, applyToAll, choice);
    }
    RefreshGroupFigures(current);
    if (m_pRun->IsExtractRun()) {
        CObList leaders;
        for (int i = 0; i < m_objects.GetCount(); ++i)
            leaders.AddTail(m_objects.GetItem(i)->m_pObject);
        m_pRun->CopyExtractOnlyObjects(leaders, current);
    }
    m_pCurrentObject = nullptr;
    BuildObjectList();
}

void CDialogConsolidation::ConsolidateAll()
{
    if (!m_pRun || !m_objects.GetSafeHwnd())
        return;
    CObList leaders;
    for (int i = 0; i < m_objects.GetCount(); ++i)
        leaders.AddTail(m_objects.GetItem(i)->m_pObject);
    for (POSITION pos = leaders.GetHeadPosition(); pos;) {
        auto* leader = static_cast<CMessageObject*>(leaders.GetNext(pos));
        if (leader->GetEquivalents().GetCount() <= 1)
            continue;
        CObList scratch;
        leader->CompareForConsolidation(&scratch);
        leader->ApplyConsolidationChoices(&scratch);
        DeleteConsolidationList(scratch);
        RefreshGroupFigures(leader);
    }
    if (m_pRun->IsExtractRun())
        m_pRun->CopyExtractOnlyObjects(leaders, nullptr);
    if (m_pRun->GetDefaultReference()) {
        // One answer of "Définition de référence" may serve every group.
        BOOL applyToAll = FALSE;
        int choice = 0;
        for (POSITION pos = leaders.GetHeadPosition(); pos;)
            ApplyReferenceRule(static_cast<CMessageObject*>(leaders.GetNext(pos)), applyToAll, choice);
    }
    m_pCurrentObject = nullptr;
    BuildObjectList();
}

void CDialogConsolidation::ApplyReferenceRule(CMessageObject* leader, BOOL& applyToAll, int& choice)
{
    CDocumentHeader* defaultModel = m_pRun ? m_pRun->GetDefaultReference() : nullptr;
    if (!leader || !defaultModel)
        return;
    const std::vector<CMessageObject*> members = MembersOf(leader);
    BOOL marked = FALSE;
    for (CMessageObject* member : members) {
        CDocumentHeader* header = HeaderOf(member);
        if (!header || !header->GetReferenceFlag(static_cast<short>(member->GetTypeCode()), member->GetName()))
            continue;
        marked = TRUE;
        if (header == defaultModel || applyToAll)
            continue;
        CDialogDefinitionReference dialog(this);
        dialog.m_strObject = member->GetDisplayName(CString(), TRUE);
        dialog.m_strCurrentModel = ModelNameOf(header);
        dialog.m_strDefaultModel = ModelNameOf(defaultModel);
        dialog.m_nChoice = choice;
        dialog.DoModal();
        applyToAll = dialog.m_bApplyToAll;
        choice = dialog.m_nChoice;
    }
    if (choice == 0 && marked)
        return;
    for (CMessageObject* member : members) {
        CDocumentHeader* header = HeaderOf(member);
        if (!header || (choice != 1 && header != defaultModel))
            continue;
        const short typeCode = static_cast<short>(member->GetTypeCode());
        const int flag = header == defaultModel ? 1 : 0;
        if (header->GetReferenceFlag(typeCode, member->GetName()) == flag)
            continue;
        header->SetReferenceFlag(typeCode, member->GetName(), flag);
        // The mark is kept in the model file: the change is saved with it.
        member->GetDocument()->MarkModified(TRUE);
    }
}

void CDialogConsolidation::RefreshGroupFigures(CMessageObject* leader)
{
    for (CMessageObject* member : MembersOf(leader))
        if (CMessageDoc* doc = member->GetDocument())
            if (CDiagramState* state = GetFirstDiagramState(doc))
                state->RefreshObjectFigures(member);
}

void CDialogConsolidation::DeleteObjects()
{
    const std::vector<int> lines = m_objects.GetSafeHwnd() ? SelectedLines(m_objects) : std::vector<int>();
    if (lines.empty())
        return;
    if (AfxMessageBox(GetDLLText(kDllConfirmDeletion), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    std::vector<CItemObjetConsolide*> items;
    for (int line : lines)
        items.push_back(m_objects.GetItem(line));
    // The shown lists hold the objects about to go.
    m_pCurrentObject = nullptr;
    LoadCurrentObject();
    for (CItemObjetConsolide* item : items) {
        for (int i = 0; i < m_objects.GetCount(); ++i)
            if (m_objects.GetItem(i) == item) {
                m_objects.DeleteString(i);
                break;
            }
        const std::vector<CMessageObject*> members = MembersOf(item->m_pObject);
        delete item;
        for (auto member = members.rbegin(); member != members.rend(); ++member) {
            if (CMessageDoc* doc = (*member)->GetDocument())
                doc->DeleteObject(*member, 99);
        }
    }
    SelectObject();
}

void CDialogConsolidation::Associate()
{
    const std::vector<int> lines = m_objects.GetSafeHwnd() ? SelectedLines(m_objects) : std::vector<int>();
    if (lines.size() < 2)
        return;
    CItemObjetConsolide* first = m_objects.GetItem(lines.front());
    std::vector<CItemObjetConsolide*> others;
    for (size_t i = 1; i < lines.size(); ++i)
        others.push_back(m_objects.GetItem(lines[i]));
    for (CItemObjetConsolide* item : others) {
        first->m_pObject->AddEquivalent(item->m_pObject);
        for (int i = 0; i < m_objects.GetCount(); ++i)
            if (m_objects.GetItem(i) == item) {
                m_objects.DeleteString(i);
                break;
            }
        delete item;
    }
    // The group grew: its lists are shown again.
    m_pCurrentObject = nullptr;
    SelectObject();
}

void CDialogConsolidation::ToggleReference()
{
    const int line = m_presence.GetSafeHwnd() ? m_presence.GetCurSel() : -1;
    CMessageObject* selected = line >= 0 ? m_presence.GetMember(line) : nullptr;
    if (!selected)
        return;
    for (int i = 0; i < m_presence.GetCount(); ++i) {
        CMessageObject* member = m_presence.GetMember(i);
        CDocumentHeader* header = HeaderOf(member);
        const short typeCode = static_cast<short>(member->GetTypeCode());
        if (!header || !header->GetReferenceFlag(typeCode, member->GetName()))
            continue;
        header->SetReferenceFlag(typeCode, member->GetName(), 0);
        member->GetDocument()->MarkModified(TRUE);
        if (member == selected) {
            m_presence.Invalidate();
            return;
        }
        break;
    }
    if (CDocumentHeader* header = HeaderOf(selected)) {
        header->SetReferenceFlag(static_cast<short>(selected->GetTypeCode()), selected->GetName(), 1);
        selected->GetDocument()->MarkModified(TRUE);
    }
    m_presence.Invalidate();
}

void CDialogConsolidation::ShowDetail()
{
    const int line = m_presence.GetSafeHwnd() ? m_presence.GetCurSel() : -1;
    if (CMessageObject* member = line >= 0 ? m_presence.GetMember(line) : nullptr) {
        CDialogInfoObjetConsolide dialog(member, this);
        dialog.DoModal();
    }
}

// --- Closing and check boxes -------------------------------------------------------------------------

void CDialogConsolidation::OnOK()
{
    if (m_pRun && m_pRun->IsExtractRun())
        m_pRun->FoldExtractBack();
    CloseLists();
    if (CPropertiesHost* properties = GetPropertiesHost())
        properties->RefreshPropertiesPanes();
    CDialog::OnOK();
}

void CDialogConsolidation::OnCancel() {}

void CDialogConsolidation::CloseLists()
{
    if (m_characteristicsBox.GetSafeHwnd())
        m_characteristicsBox.ResetContent();
    if (m_presence.GetSafeHwnd())
        m_presence.ResetContent();
    FreeObjectItems();
    DeleteConsolidationList(m_characteristics);
    m_pCurrentObject = nullptr;
}

void CDialogConsolidation::OnObjectsSelChange() { SelectObject(); }

void CDialogConsolidation::OnOnlyDifferingObjects()
{
    UpdateData(TRUE);
    m_pCurrentObject = nullptr;
    BuildObjectList();
    UpdateButtons();
}

void CDialogConsolidation::OnOnlyDifferingCharacteristics()
{
    UpdateData(TRUE);
    FillCharacteristicList();
    UpdateButtons();
}
