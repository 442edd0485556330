#include "mockup/controls/MirrorColonnes.h"

#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/WrapDataGrid.h"

#include "document/MessageDoc.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/VueSQL.h"

#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cmath>
#include <set>

IMPLEMENT_SERIAL(CMirrorCol, CObject, 0)
IMPLEMENT_SERIAL(CMirrorColonnes, CObArray, 0)

namespace {

// The grid's mock-up document records the change of use of `id`.
void Notify(CListCtrlMAQ* grid, int kind, int id)
{
    if (!grid || id == 0)
        return;
    grid->AddReferent(kind, id);
}

} // namespace

// --- a column ---------------------------------------------------------------------------------------

CMirrorCol::CMirrorCol()
{
    m_assoc.m_strKindLabel = AfxLoadString(kIdsNoSource);
    m_assoc.m_nKind = CAssocRun::kKindNone;
}

CMirrorCol::~CMirrorCol() = default;

void CMirrorCol::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strTitle;
    else
        ar >> m_strTitle;
    m_assoc.Serialize(ar);
}

void CMirrorCol::CopyFrom(const CMirrorCol& other)
{
    m_strTitle = other.m_strTitle;
    m_assoc.CopyFrom(other.m_assoc);
}

void CMirrorCol::Bind(CObject* object, BOOL notify, CListCtrlMAQ* grid)
{
    if (!object) {
        ResetSource(notify, grid);
        return;
    }
    auto* item = dynamic_cast<CMessageObject*>(object);
    if (!item)
        return;
    const WORD code = item->GetTypeCode();
    if (code == CAttribut::kTypeCode || code == CInformation::kTypeCode)
        FillSource(object, notify, grid);
}

void CMirrorCol::FillSource(CObject* object, BOOL notify, CListCtrlMAQ* grid)
{
    ResetSource(notify, grid);
    auto* item = dynamic_cast<CDataItem*>(object);
    if (!item)
        return;
    m_assoc.m_nSourceId = item->GetId();
    m_assoc.m_strSourceName = item->GetName();
    m_assoc.m_nKind = item->GetTypeCode();
    m_assoc.m_strKindLabel = CDataBoundControl::KindLabelOf(item);

    // A migrated key column is described by the attribute it was copied from.
    const CDataItem* described = item;
    if (auto* attribute = dynamic_cast<CAttribut*>(item))
        if (CAttribut* origin = attribute->GetOriginAttribute())
            described = origin;

    if (notify)
        Notify(grid, kReferentUsed, m_assoc.m_nSourceId);

    CDataBoundControl::DescribeSourceFields(m_assoc, described);
}

void CMirrorCol::ResetSource(BOOL notify, CListCtrlMAQ* grid)
{
    if (notify)
        Notify(grid, kReferentUnused, m_assoc.m_nSourceId);
    CDataBoundControl::ResetSourceFields(m_assoc);
}

void CMirrorCol::SetRule(CRegleGestion* rule, BOOL notify, CListCtrlMAQ* grid)
{
    int kind = 0;
    int id = 0;
    if (rule) {
        SetRule(nullptr, notify, grid);
        m_assoc.m_strRuleName = rule->GetName();
        m_assoc.m_nRuleId = rule->GetId();
        m_assoc.m_ruleText.SetText(CDataBoundControl::RuleTextOf(rule));
        kind = kReferentUsed;
        id = m_assoc.m_nRuleId;
    } else {
        id = m_assoc.m_nRuleId;
        kind = kReferentUnused;
        m_assoc.m_strRuleName.Empty();
        m_assoc.m_nRuleId = 0;
    }
    if (notify)
        Notify(grid, kind, id);
}

// --- the columns ------------------------------------------------------------------------------------

CMirrorColonnes::~CMirrorColonnes() { DeleteColumns(TRUE); }

void CMirrorColonnes::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (int i = 0; i < GetSize(); ++i)
            ar.WriteObject(GetAt(i));
        return;
    }
    const DWORD count = ar.ReadCount();
    // Each column takes at least a class reference.
    if (count > ar.BytesRemaining() / 2)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (DWORD i = 0; i < count; ++i) {
        // Each column once, and none missing: the array owns what it holds.
        CObject* column = ar.ReadOwnedObject(RUNTIME_CLASS(CMirrorCol));
        if (!column)
            AfxThrowArchiveException(CArchiveException::badIndex);
        Add(column);
    }
}

CMirrorCol* CMirrorColonnes::GetColumn(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return static_cast<CMirrorCol*>(GetAt(index));
}

CMirrorCol* CMirrorColonnes::AppendColumn()
{
    auto* column = new CMirrorCol;
    Add(column);
    return column;
}

void CMirrorColonnes::CollectIds(CDWordArray& ids) const
{
    for (int i = 0; i < GetSize(); ++i) {
        const CAssocRun& assoc = GetColumn(i)->m_assoc;
        if (assoc.m_nRuleId != 0)
            ids.Add(static_cast<DWORD>(assoc.m_nRuleId));
        if (assoc.m_nSourceId != 0)
            ids.Add(static_cast<DWORD>(assoc.m_nSourceId));
    }
}

void CMirrorColonnes::CopyColumns(const CMirrorColonnes& source)
{
    if (&source == this)
        return;
    for (int i = 0; i < source.GetSize(); ++i)
        AppendColumn()->CopyFrom(*source.GetColumn(i));
}

void CMirrorColonnes::DeleteColumns(BOOL deleteThem)
{
    if (deleteThem)
        while (GetSize() > 0) {
            CObject* column = GetAt(0);
            RemoveAt(0);
            delete column;
        }
    else
        RemoveAll();
}

void CMirrorColonnes::RemoveColumn(CMirrorCol* column, BOOL deleteIt)
{
    const int index = FindColumn(column);
    if (index < 0)
        return;
    RemoveAt(index);
    if (deleteIt)
        delete column;
}

int CMirrorColonnes::FindColumn(const CMirrorCol* column) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == column)
            return i;
    return -1;
}

namespace {

// The ids of the source's items whose short name another item before them
// has too (and that first item's): their bound fields keep the owner part.
std::set<int> AmbiguousItemIds(CListCtrlMAQ* grid)
{
    std::set<int> ambiguous;
    const CAssocRun& assoc = grid->m_assoc;
    if (assoc.m_nKind != CListCtrlMAQ::kKindGroup && assoc.m_nKind != CListCtrlMAQ::kKindQuery)
        return ambiguous;
    CMessageDoc* model = grid->GetSourceModel();
    if (!model)
        return ambiguous;
    CMessageObject* source = model->FindByIdAndType(static_cast<WORD>(assoc.m_nKind), assoc.m_nSourceId);
    std::vector<CMessageObject*> items;
    if (auto* group = dynamic_cast<CGroupe*>(source)) {
        for (int pos = group->GetFirstEntryPos(); pos >= 0;)
            if (CItemRepeat* entry = group->GetNextEntry(pos))
                if (CMessageObject* object = entry->GetObject())
                    items.push_back(object);
    } else if (auto* view = dynamic_cast<CVueSQL*>(source)) {
        for (int pos = view->GetFirstAttributePos(); pos >= 0;)
            if (CAttribut* column = view->GetNextAttribute(pos))
                items.push_back(column);
    }
    std::vector<std::pair<CString, int>> met; // lower-cased short name, id of the first item
    for (CMessageObject* item : items) {
        CString name = item->GetShortName();
        name.MakeLower();
        BOOL found = FALSE;
        for (const auto& [seen, firstId] : met)
            if (seen == name) {
                ambiguous.insert(firstId);
                ambiguous.insert(item->GetId());
                found = TRUE;
                break;
            }
        if (!found)
            met.emplace_back(name, item->GetId());
    }
    return ambiguous;
}

// The bound field of a column: its source name without the owner part,
// unless the name is ambiguous in the grid's source.
CString BoundField(const CAssocRun& assoc, const std::set<int>& ambiguous)
{
    CString field = assoc.m_strSourceName;
    if (ambiguous.count(assoc.m_nSourceId) == 0) {
        const int dot = field.Find('.');
        if (dot >= 0)
            field = field.Mid(dot + 1);
    }
    return field;
}

} // namespace

void CMirrorColonnes::RebuildGrid(CListCtrlMAQ* grid, BOOL setWidths)
{
    CWrapDataGrid* control = grid ? grid->GetDataGrid() : nullptr;
    if (!control)
        return;
    const CDataGridRef dataGrid = CDataGridRef::Of(control);
    const CDataGridColumnsRef columns = dataGrid.GetColumns();
    if (!columns)
        return;

    // 1. The control takes as many columns as the mirror (never below one
    // by removal).
    long count = columns.GetCount();
    while (count > GetSize() && count > 1) {
        columns.Remove(count - 1);
        const long now = columns.GetCount();
        if (now >= count)
            break;
        count = now;
    }
    while (count < GetSize()) {
        columns.Add(count);
        const long now = columns.GetCount();
        if (now <= count)
            break;
        count = now;
    }
    // 2. An empty mirror takes the control's columns.
    if (GetSize() == 0)
        for (long i = 0; i < count; ++i) {
            CMirrorCol* column = AppendColumn();
            column->m_strTitle = columns.GetItem(i).GetCaption();
            column->m_assoc.m_nLength = kMirrorDefaultLength;
        }
    // 3. Names a group or an SQL view holds twice keep their owner.
    const std::set<int> ambiguous = AmbiguousItemIds(grid);
    // 4. Width, bound field and caption of every column.
    long sum = 0;
    for (long i = 0; i < count; ++i) {
        const CDataGridColumnRef column = columns.GetItem(i);
        const CMirrorCol* mirror = GetColumn(static_cast<int>(i));
        if (!column || !mirror)
            continue;
        // A source without a length (a plain "A" attribute) would make the
        // column 0 wide, out of sight: it takes the default length.
        const long length = mirror->m_assoc.m_nLength > 0 ? mirror->m_assoc.m_nLength : kMirrorDefaultLength;
        // Never narrower than its title: a short item would show "...".
        const long width = std::max(kMirrorColumnUnitWidth * std::min<long>(length, 0x7FFFFF),
                                    static_cast<long>(std::ceil(CWrapDataGrid::GetWidthForCaption(mirror->m_strTitle))));
        if (setWidths)
            column.SetWidth(static_cast<float>(width));
        column.SetDataField(BoundField(mirror->m_assoc, ambiguous));
        column.SetCaption(mirror->m_strTitle);
        // Showing the column again makes the control take the new settings.
        const BOOL visible = column.GetVisible();
        column.SetVisible(TRUE);
        column.SetVisible(visible);
        sum += width;
    }
    // 5. The grid's width follows its columns; a grid drawn wider than they
    // need keeps the width the user gave it.
    if (setWidths)
        grid->SetControlWidth(static_cast<int>(std::clamp<long>(sum + kMirrorGridExtraWidth,
                                                                grid->GetDrawRect().Width(), 0x7FFFFFFF)));
    // 6. Bound again and refreshed.
    dataGrid.ReBind();
    dataGrid.Refresh();
    // 7. The grid's kept state follows: copies (undo steps, the design kept
    // over a run) and the control made for a run start from it.
    grid->SaveControlState();
}
