/*
 * Stores a form's layers as records with a name and two flags, and answers whether a given layer
 * is visible or locked. Ids and list positions are different things here: the insertion layer is
 * kept as a position, while lookups take ids, so GetInsertionLayerId and IndexOfId translate
 * between them. FindLayer resolves the special ids, and the visibility and lock queries build on
 * it. The lock-others setting is applied on top of each record's own flag.
 */
#include "forms/kit/LayerFmt.h"

#include "forms/kit/HyperViewOb.h"

#include "forms/script/ObjectArchiveTag.h"

#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"

namespace {

constexpr UINT kIdsDefaultLayer = 27456;
constexpr int kArchiveVersion = 1;

} // namespace

// --- CLayerRecord ------------------------------------------------------------------------------

void CLayerRecord::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The smallest record is 2 bytes of id, 1 for an empty name and 4 + 4 for the flags: the
        // 11 that GetMinArchivedItemSize returns. Changing a width here means changing that number
        // and the reading branch.
        ar << static_cast<WORD>(m_nId) << m_strName << static_cast<LONG>(m_bVisible) << static_cast<LONG>(m_bLocked);
    } else {
        WORD id = 0;
        LONG visible = 0;
        LONG locked = 0;
        ar >> id >> m_strName >> visible >> locked;
        m_nId = id;
        m_bVisible = visible;
        m_bLocked = locked;
    }
}

void CLayerRecord::CopyFrom(const CLayerRecord& other)
{
    m_nId = other.m_nId;
    m_strName = other.m_strName;
    m_bVisible = other.m_bVisible;
    m_bLocked = other.m_bLocked;
}

BOOL CLayerRecord::IsEqual(const CLayerRecord& other) const
{
    return m_strName == other.m_strName && m_bVisible == other.m_bVisible && m_bLocked == other.m_bLocked;
}

// --- CLayerFmt ---------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CLayerFmt, CHyperListFmt, 0)

void CLayerFmt::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        ar << static_cast<WORD>(m_nInsertionLayer) << static_cast<WORD>(m_nNextId)
           << static_cast<BYTE>(m_bLockOthers ? 1 : 0);
        CHyperListFmt::Serialize(ar);
        return;
    }
    RemoveAll();
    // Reset first, because a version 0 archive has no byte that would overwrite the old setting.
    m_bLockOthers = FALSE;
    const BOOL tagged = tag.Read();
    WORD insertion = 0;
    ar >> insertion;
    m_nInsertionLayer = insertion;
    if (tagged) {
        WORD next = 0;
        ar >> next;
        m_nNextId = next;
    }
    if (tag.GetVersion() >= 1) {
        BYTE lockOthers = 0;
        ar >> lockOthers;
        m_bLockOthers = lockOthers != 0;
    }
    CHyperListFmt::Serialize(ar);
}

CHyperListFmt* CLayerFmt::CopyFrom(const CHyperListFmt* other)
{
    CHyperListFmt::CopyFrom(other);
    // The settings exist only in a layer list; from another kind of list just the base part is
    // copied. Taking the next id along keeps the copy from handing out an id its records already
    // use.
    if (const auto* layers = dynamic_cast<const CLayerFmt*>(other)) {
        m_bLockOthers = layers->m_bLockOthers;
        m_nInsertionLayer = layers->m_nInsertionLayer;
        m_nNextId = layers->m_nNextId;
    }
    return this;
}

CObject* CLayerFmt::NewItem() const { return new CLayerRecord; }

void CLayerFmt::CopyItem(CObject* destination, const CObject* source) const
{
    static_cast<CLayerRecord*>(destination)->CopyFrom(*static_cast<const CLayerRecord*>(source));
}

BOOL CLayerFmt::ItemEquals(const CObject* item, const CObject* other) const
{
    if (!item || !other)
        return item == other;
    return static_cast<const CLayerRecord*>(item)->IsEqual(*static_cast<const CLayerRecord*>(other));
}

// In a fresh list the next id is 0, so the default layer gets id 0 and the following layer 1.
void CLayerFmt::AddDefaultLayer() { AddItem(new CLayerRecord(TakeNextId(), AfxLoadString(kIdsDefaultLayer), TRUE, FALSE)); }

int CLayerFmt::GetInsertionLayerId() const
{
    const CLayerRecord* record =
        m_nInsertionLayer >= 0 && m_nInsertionLayer < GetCount() ? GetRecord(m_nInsertionLayer) : nullptr;
    // A position outside the list gives 0, which FindLayer takes as the first record.
    return record ? record->m_nId : 0;
}

int CLayerFmt::IndexOfId(int id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetRecord(i) && GetRecord(i)->m_nId == id)
            return i;
    return -1;
}

CLayerRecord* CLayerFmt::FindLayer(int id) const
{
    // Must come before the test for 0, since the insertion layer's id may itself be 0. With ids 0,
    // 3, 5 and insertion position 1, an id of -1 becomes 3 and finds the second record.
    if (id < 0)
        id = GetInsertionLayerId();
    if (id == 0)
        return GetCount() > 0 ? GetRecord(0) : nullptr;
    const int index = IndexOfId(id);
    return index >= 0 ? GetRecord(index) : nullptr;
}

BOOL CLayerFmt::GetLayerVisible(int id)
{
    CLayerRecord* record = FindLayer(id);
    return record ? GetRecordVisible(record) : FALSE;
}

BOOL CLayerFmt::GetRecordVisible(CLayerRecord* record) { return record && record->m_bVisible; }

BOOL CLayerFmt::GetLayerLocked(int id)
{
    if (m_bLockOthers && id != GetInsertionLayerId())
        return TRUE;
    CLayerRecord* record = FindLayer(id);
    return record ? record->m_bLocked : FALSE;
}

BOOL CLayerFmt::GetRecordLocked(CLayerRecord* record)
{
    if (!record)
        return FALSE;
    if (m_bLockOthers && record->m_nId != GetInsertionLayerId())
        return TRUE;
    // Reached by the insertion layer even under lock-others, so its own flag can still lock it.
    return record->m_bLocked;
}

