#pragma once
// The layers of a form: named, each can be hidden or locked; one is the
// insertion layer that new objects go on; the first is the default layer,
// whose name stays and which cannot be deleted or moved. Objects store the
// id of their layer; ids only grow, so none is reused within a form.

#include "forms/kit/HyperListFmt.h"


// One layer. Archived (no tag): id (16 bits), name, visible and locked (32 bits each).
class CLayerRecord : public CObject {
public:
    CLayerRecord() = default;
    CLayerRecord(int id, const CString& name, BOOL visible, BOOL locked)
        : m_nId(id), m_strName(name), m_bVisible(visible), m_bLocked(locked)
    {
    }

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CLayerRecord& other);
    // Name, visible and locked; not the id.
    BOOL IsEqual(const CLayerRecord& other) const;

    int m_nId = 0;
    CString m_strName;
    BOOL m_bVisible = FALSE;
    BOOL m_bLocked = FALSE;
};

class CLayerFmt : public CHyperListFmt {
    DECLARE_SERIAL(CLayerFmt)
public:
    // Most characters a layer's name takes in the dialog.
    static constexpr int kMaxNameLength = 40;

    CLayerFmt() = default;

    // Tag version 1; insertion layer and next id (16 bits each), the
    // lock-others byte, then the records. A version 0 has no lock-others
    // byte; no tag, no next id either.
    void Serialize(CArchive& ar) override;
    CHyperListFmt* CopyFrom(const CHyperListFmt* other) override;
    CObject* NewItem() const override;
    void CopyItem(CObject* destination, const CObject* source) const override;
    BOOL ItemEquals(const CObject* item, const CObject* other) const override;
    UINT GetMinArchivedItemSize() const override { return 11; }

    // Appends the "Default" layer under the next id (which then grows), shown and unlocked.
    virtual void AddDefaultLayer();
    // FALSE for a layer that does not exist.
    virtual BOOL GetLayerVisible(int id);
    virtual BOOL GetRecordVisible(CLayerRecord* record);
    // Every layer but the insertion layer is locked while lock-others is set.
    virtual BOOL GetLayerLocked(int id);
    virtual BOOL GetRecordLocked(CLayerRecord* record);

    int GetInsertionLayerId() const;
    int IndexOfId(int id) const;
    // A negative id means the insertion layer; id 0 is always the first record.
    CLayerRecord* FindLayer(int id) const;
    CLayerRecord* GetRecord(int index) const { return static_cast<CLayerRecord*>(GetItem(index)); }

    BOOL GetLockOthers() const { return m_bLockOthers; }
    void SetLockOthers(BOOL lock) { m_bLockOthers = lock; }
    int GetInsertionLayer() const { return m_nInsertionLayer; }
    void SetInsertionLayer(int index) { m_nInsertionLayer = index; }
    int GetNextId() const { return m_nNextId; }
    void SetNextId(int id) { m_nNextId = id; }
    // The next id, which then grows by 1.
    int TakeNextId() { return m_nNextId++; }

private:
    BOOL m_bLockOthers = FALSE;
    int m_nInsertionLayer = 0;
    int m_nNextId = 0;
};
