#pragma once
// The bookkeeping of the links between a model and other files: shared
// records naming another model or mock-up file, the subscription entries of
// a registration, and the notices queued for the other models until the next
// save. The operations that maintain them belong to the registration
// (CProjectObject) and the header (CDocumentHeader); they are implemented in
// Subscriptions.cpp.

#include "platform/core/Collections.h"
#include "platform/core/String.h"

// Another model or mock-up file, shared by every list and entry that names
// it and indexed by its upper-cased path in one of the header's maps. It
// lives as long as its use count is positive.
class CAbonnementModele : public CObject {
    DECLARE_SERIAL(CAbonnementModele)
public:
    CAbonnementModele() = default;
    CAbonnementModele(DWORD modelKey, const CString& path);

    // Path (and, for files that have it, key, use count and relative path);
    // loading finds the file again from the relative path first.
    void Serialize(CArchive& ar) override;

    const CString& GetPath() const { return m_strPath; }
    void SetPath(const CString& path) { m_strPath = path; }
    // The key of the maps that index the record: its path upper-cased.
    CString GetKey() const { return PathKey(m_strPath); }
    static CString PathKey(const CString& path);
    const CString& GetRelativePath() const { return m_strRelativePath; }
    void SetRelativePath(const CString& path) { m_strRelativePath = path; }
    DWORD GetModelKey() const { return m_dwModelKey; }
    void SetModelKey(DWORD key) { m_dwModelKey = key; }
    DWORD GetUseCount() const { return m_dwUseCount; }
    void SetUseCount(DWORD count) { m_dwUseCount = count; }
    void AddUse() { ++m_dwUseCount; }
    // One use less; TRUE when none is left.
    BOOL DropUse();

private:
    CString m_strPath;
    CString m_strRelativePath;
    DWORD m_dwModelKey = 0;
    DWORD m_dwUseCount = 1;
};

// One subscription of a registration: direction 0, this object follows the
// other model's object; direction 1, the other model's object follows it.
// The registration that owns the entry releases its record.
class CAbonnementObjet : public CObject {
    DECLARE_SERIAL(CAbonnementObjet)
public:
    CAbonnementObjet() = default;
    CAbonnementObjet(LONG objectId, CAbonnementModele* record, DWORD direction)
        : m_lObjectId(objectId), m_pRecord(record), m_dwDirection(direction) {}

    // Loading attaches the entry to the shared record of its path in the
    // header of the archive's document.
    void Serialize(CArchive& ar) override;

    LONG GetObjectId() const { return m_lObjectId; }
    CAbonnementModele* GetRecord() const { return m_pRecord; }
    void SetRecord(CAbonnementModele* record) { m_pRecord = record; }
    DWORD GetDirection() const { return m_dwDirection; }

private:
    friend class CProjectObject;
    LONG m_lObjectId = 0;
    CAbonnementModele* m_pRecord = nullptr; // shared, see the header's maps
    DWORD m_dwDirection = 0;
    BOOL m_bClaimed = FALSE; // loading: taken by a registration
};

// A notice for another model: a subscription was created (kind 0) or
// removed (kind 1).
class CAbonnementReferent : public CObject {
    DECLARE_SERIAL(CAbonnementReferent)
public:
    enum : DWORD { kCreated = 0, kRemoved = 1 };
    CAbonnementReferent() = default;

    void Serialize(CArchive& ar) override;

    void SetSource(DWORD kind, LONG sourceObjectId, DWORD sourceModelKey, const CString& sourcePath);
    void SetSubscriber(DWORD subscriberModelKey, const CString& subscriberPath);
    void SetSourceObjectId(LONG id) { m_lSourceObjectId = id; }
    void SetSubscriberObjectId(LONG id) { m_lSubscriberObjectId = id; }

    DWORD GetKind() const { return m_dwKind; }
    const CString& GetSourcePath() const { return m_strSourcePath; }
    DWORD GetSourceModelKey() const { return m_dwSourceModelKey; }
    LONG GetSourceObjectId() const { return m_lSourceObjectId; }
    const CString& GetSubscriberPath() const { return m_strSubscriberPath; }
    DWORD GetSubscriberModelKey() const { return m_dwSubscriberModelKey; }
    LONG GetSubscriberObjectId() const { return m_lSubscriberObjectId; }

private:
    DWORD m_dwKind = kCreated;
    CString m_strSourcePath;
    DWORD m_dwSourceModelKey = 0;
    LONG m_lSourceObjectId = 0;
    CString m_strSubscriberPath;
    DWORD m_dwSubscriberModelKey = 0;
    LONG m_lSubscriberObjectId = 0;
};
