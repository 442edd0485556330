/*
 * Builds and maintains a tree in which a rule's objects hang below category nodes, with one
 * CUsageRecord for each node in its m_pData. AddObject looks the object up first, then picks its
 * categories from kLabels and the flags of the leg, and AddCategory reuses a category that is
 * already in the box. The records are deleted here and not by the base class, so RemoveAll,
 * RemoveObject and the destructor run DeleteRecords while the nodes can still be reached.
 */
#include "controls/rules/UsageTreeListBox.h"

#include "diagram/Figure.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/Legs.h"
#include "platform/vrdll/StringTable.h"

namespace {

// The labels of a kind of object and of the ways a rule uses it (0: none).
struct UsageLabels {
    WORD typeCode;
    UINT category;
    UINT readAndUpdate;
    UINT read;
    UINT update;
    UINT returned;
};

// Each kind has access ids of its own, and FindCategory relies on it: it matches by id over the
// whole box, so an id shared by two kinds would put their objects under one node.
constexpr UsageLabels kLabels[] = {
    {CUsageTreeListBox::kProperty, 1061, 1069, 1066, 1067, 0},
    {CUsageTreeListBox::kAttribute, 1188, 1189, 1190, 1191, 0},
    {CUsageTreeListBox::kInformation, 1060, 1068, 1064, 1065, 1218},
    {CUsageTreeListBox::kRule, 1059, 0, 0, 0, 0},
};

const UsageLabels* LabelsOf(WORD typeCode)
{
    for (const UsageLabels& labels : kLabels)
        if (labels.typeCode == typeCode)
            return &labels;
    return nullptr;
}

// The access label the leg's flags choose, the first that applies; 0 for none.
UINT AccessLabel(const UsageLabels& labels, const CPatteRegle& link)
{
    // The order decides: the combined label is tested before the single ones, so a property both
    // read and updated gets 1069 and not 1066. An information with the return flag gets 1218 even
    // when it is also read. A 0 in the table skips its test, which leaves a rule without an access
    // label.
    if (labels.returned && link.GetReturnFlag())
        return labels.returned;
    if (labels.readAndUpdate && link.IsRead() && link.IsUpdated())
        return labels.readAndUpdate;
    if (labels.read && link.IsRead())
        return labels.read;
    if (labels.update && link.IsUpdated())
        return labels.update;
    return 0;
}

constexpr COLORREF kCategoryColour = RGB(0, 0, 255);

} // namespace

// ---------------------------------------------------------------------------
// CUsageRecord

CString CUsageRecord::GetDisplayName(BOOL qualified) const
{
    if (m_pRule)
        return m_pRule->GetName();
    if (m_pInformation)
        return m_pInformation->GetName();
    const CFigure* object = m_pProperty ? m_pProperty : m_pAttribute;
    if (!object)
        return CString();
    return qualified ? object->GetDisplayName(".", FALSE) : object->GetName();
}

CMessageObject* CUsageRecord::GetObject() const
{
    if (m_nStringId != 0)
        return nullptr;
    CFigure* object = m_pRule ? m_pRule : m_pProperty ? m_pProperty : m_pInformation ? m_pInformation : m_pAttribute;
    return dynamic_cast<CMessageObject*>(object);
}

BOOL CUsageRecord::HoldsObject(const CObject* object) const
{
    // The unused pointers of a record are null, so without the first test a null object would
    // match a category's record.
    return object && (m_pRule == object || m_pProperty == object || m_pInformation == object || m_pAttribute == object);
}

// ---------------------------------------------------------------------------
// CUsageTreeListBox

CUsageTreeListBox::CUsageTreeListBox(CWnd* notify, CWnd* context) : CCheckTreeListBox(notify), m_pContext(context) {}

CUsageTreeListBox::~CUsageTreeListBox()
{
    // A box whose window never existed (or is gone) still owns its records.
    DeleteRecords(GetRoot(), false);
}

CUsageRecord* CUsageTreeListBox::RecordOf(const CCheckTreeListItem* node)
{
    return node ? dynamic_cast<CUsageRecord*>(node->m_pData) : nullptr;
}

void CUsageTreeListBox::DeleteRecords(CCheckTreeListItem* node, bool self)
{
    for (int i = 0; i < node->GetChildCount(); ++i)
        DeleteRecords(node->GetChild(i), true);
    if (self) {
        delete RecordOf(node);
        // Cleared so that a later pass over the same node finds nothing to delete a second time.
        node->m_pData = nullptr;
    }
}

void CUsageTreeListBox::RemoveAll()
{
    DeleteRecords(GetRoot(), false);
    CCheckTreeListBox::RemoveAll();
}

CCheckTreeListItem* CUsageTreeListBox::FindCategory(UINT stringId, CCheckTreeListItem* start)
{
    CCheckTreeListItem* from = start ? start : GetRoot();
    for (int i = 0; i < from->GetChildCount(); ++i) {
        CCheckTreeListItem* child = from->GetChild(i);
        const CUsageRecord* record = RecordOf(child);
        if (record && record->m_nStringId == stringId)
            return child;
        if (CCheckTreeListItem* found = FindCategory(stringId, child))
            return found;
    }
    return nullptr;
}

CCheckTreeListItem* CUsageTreeListBox::FindObjectNode(const CObject* object, CCheckTreeListItem* start)
{
    CCheckTreeListItem* from = start ? start : GetRoot();
    for (int i = 0; i < from->GetChildCount(); ++i) {
        CCheckTreeListItem* child = from->GetChild(i);
        const CUsageRecord* record = RecordOf(child);
        if (record && record->HoldsObject(object))
            return child;
        if (CCheckTreeListItem* found = FindObjectNode(object, child))
            return found;
    }
    return nullptr;
}

CCheckTreeListItem* CUsageTreeListBox::AddCategory(UINT stringId, WORD typeCode, CCheckTreeListItem* parent)
{
    // The search covers the whole box; `parent` counts only when the node has to be made.
    if (CCheckTreeListItem* found = FindCategory(stringId))
        return found;
    auto* record = new CUsageRecord;
    record->m_nTypeCode = typeCode;
    record->m_nStringId = stringId;
    CCheckTreeListItem* node = AddItem(parent, AfxLoadString(stringId), record, TRUE, FALSE, TRUE, FALSE, TRUE, FALSE);
    node->m_crText = kCategoryColour;
    return node;
}

CCheckTreeListItem* CUsageTreeListBox::AddObject(CFigure* object, CPatteRegle* link, BOOL withCategory, BOOL withAccess)
{
    if (!object)
        return nullptr;
    const WORD typeCode = object->GetTypeCode();
    // A node found here keeps the leg and the place of its first addition: an object added through
    // a reading leg stays under the read category when an updating leg is passed later. The search
    // comes before the allocation, so this return leaves no record to free.
    if (CCheckTreeListItem* found = FindObjectNode(object))
        return found;
    auto* record = new CUsageRecord;
    record->m_nTypeCode = typeCode;
    record->m_pLink = link;
    switch (typeCode) {
    case kRule: record->m_pRule = object; break;
    case kProperty: record->m_pProperty = object; break;
    case kInformation: record->m_pInformation = object; break;
    case kAttribute: record->m_pAttribute = object; break;
    default: break;
    }

    const UsageLabels* labels = LabelsOf(typeCode);
    CCheckTreeListItem* parent = nullptr;
    if (withCategory && labels)
        parent = AddCategory(labels->category, typeCode, nullptr);
    // The access category nests under the kind when both are asked for; with access alone `parent`
    // is still null and the category goes to the top.
    if (withAccess && labels && link)
        if (const UINT access = AccessLabel(*labels, *link))
            parent = AddCategory(access, typeCode, parent);

    return AddItem(parent, record->GetDisplayName(m_bQualifiedNames), record, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE);
}

void CUsageTreeListBox::RemoveObject(const CObject* object)
{
    CCheckTreeListItem* node = FindObjectNode(object);
    while (node && node != GetRoot()) {
        // Read before DeleteNode takes the node away. Removing the only property shown, under 1066
        // below 1061, deletes its node, then 1066, then 1061; a category that still has a child
        // stops the climb.
        CCheckTreeListItem* parent = node->m_pParent;
        DeleteRecords(node, true);
        DeleteNode(node);
        // The categories left without children go too, up to the top level.
        node = parent && parent != GetRoot() && !parent->HasChildren() ? parent : nullptr;
    }
}

BOOL CUsageTreeListBox::HasSelectedObject() const
{
    for (int line = 0; line < GetCount(-1); ++line)
        if (GetSel(line) > 0) {
            const CUsageRecord* record = RecordOf(GetItem(line));
            // A selected category does not count: its record has a string id other than 0.
            if (record && record->m_nStringId == 0)
                return TRUE;
        }
    return FALSE;
}
