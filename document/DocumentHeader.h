#pragma once
// CDocumentHeader: the dictionary of one model, written near the start of
// the model file. It holds the id and sub-model counters, the origin of an
// extracted model, the sub-model entries, one registration per model object
// with its subscriptions and mock-up files, the linked mock-up files, and
// the file status of the last load or save, with indexes over them. A
// workspace project keeps headers of models that are not open: those have no
// document.
//
// Paths keep the case they were given; the maps are keyed by the upper-cased
// text, so that every lookup ignores case.

#include "document/ProjectMembership.h"
#include "document/Subscriptions.h"
#include "foundation/VRCollections.h"
#include "platform/core/File.h"
#include "platform/core/TextIndex.h"

#include <vector>

class CMessageDoc;
class CMessageObject;

class CDocumentHeader : public CObject {
    DECLARE_SERIAL(CDocumentHeader)
public:
    CDocumentHeader() : CDocumentHeader(nullptr) {}
    explicit CDocumentHeader(CMessageDoc* document);
    ~CDocumentHeader() override;
    // Back to the state of a new header of the same document; the indexes
    // keep their bucket tables, which a new header would make again.
    void ResetToNew();

    // The file version and the model kind come from the archive's document.
    void Serialize(CArchive& ar) override;

    CMessageDoc* GetDocument() const { return m_pDocument; }
    // The project detaches the headers it keeps from their temporary document.
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }

    // --- Counters and origin ------------------------------------------------------
    WORD GetLastSubModelCode() const { return m_wLastSubModelCode; }
    void SetLastSubModelCode(WORD code) { m_wLastSubModelCode = code; }
    LONG GetLastObjectId() const { return m_lLastObjectId; }
    void SetLastObjectId(LONG id) { m_lLastObjectId = id; }
    // The counter moves first; its new value is the new id.
    LONG NextObjectId() { return ++m_lLastObjectId; }
    const CString& GetOriginPath() const { return m_strOriginPath; }
    WORD GetOriginSubModelCode() const { return m_wOriginSubModelCode; }
    void SetOrigin(const CString& path, WORD subModelCode);
    BOOL IsNewModel() const { return m_dwNewModel != 0; }
    void SetNewModel(BOOL isNew) { m_dwNewModel = isNew ? 1 : 0; }

    // --- The model described ---------------------------------------------------------
    WORD GetModelKind() const;
    // The kind a header read alone keeps from its file, once the reading document has let it go.
    void SetReadModelKind(WORD kind) { m_wReadModelKind = kind; }
    CString GetModelName() const;
    // The open document's path (its title before it has one), else the
    // recorded full path.
    CString GetPathName() const;
    CString GetKindExtension() const;
    CFileStatus GetFileStatus() const { return m_fileStatus; }
    void SetFileStatus(const CFileStatus& status) { m_fileStatus = status; }
    // The recorded full path of the model file.
    CString GetFullPath() const { return CString::FromAnsi(m_fileStatus.m_szFullName); }
    // The workspace's choice for a closed model: its dictionary lists only the
    // registrations marked reference. Kept by the workspace file, never here.
    DWORD GetReferenceOnly() const { return m_dwReferenceOnly; }
    void SetReferenceOnly(DWORD referenceOnly) { m_dwReferenceOnly = referenceOnly; }
    // While set, saving the model under a path names its workspace entry
    // after the file; a name the user gives the entry clears it.
    DWORD GetNameFromFile() const { return m_dwNameFromFile; }
    void SetNameFromFile(DWORD fromFile) { m_dwNameFromFile = fromFile; }

    // --- Sub-model entries ---------------------------------------------------------------
    CProjectVue* FindProjectVue(WORD code) const;
    CProjectVue* FindProjectVueByName(const CString& name) const;
    BOOL AddProjectVue(CProjectVue* entry);
    BOOL RemoveProjectVue(const CString& name);
    BOOL RenameProjectVue(const CString& oldName, const CString& newName);
    void CollectSubModelTexts(CStringList& texts) const;
    void DeleteProjectVues();
    void RebuildProjectVueIndex();
    const CObList& GetProjectVues() const { return m_projectVues; }

    // --- Registrations ---------------------------------------------------------------------
    BOOL AddRegistration(CProjectObject* registration);
    // Room in the indexes for `count` registrations more, those of the next
    // ids among them.
    void ReserveRegistrations(int count);
    BOOL RemoveRegistration(WORD typeCode, const CString& name);
    CProjectObject* FindRegistrationById(LONG id) const;
    CMessageObject* FindObjectById(LONG id) const;
    CProjectObject* FindRegistrationByName(WORD typeCode, const CString& name) const;
    // A hint ahead of a registration of that kind and name: the name index's
    // place is asked of memory while other work goes on.
    void PrefetchRegistration(WORD typeCode, const CString& name) const;
    CProjectObject* FindRegistrationByDetail(WORD subModelCode, const CString& path) const;
    BOOL RenameRegistration(CMessageObject* object, const CString& oldName);
    BOOL RenameRegistrationTo(CProjectObject* registration, const CString& newName);
    void SetDetailSubModel(CProjectObject* registration, const CString& subModelName, WORD subModelCode,
                           const CString& path);
    void SetReferenceObject(CProjectObject* registration, const CString& objectName, const CString& path);
    DWORD GetRegistrationMark(WORD typeCode, const CString& name) const;
    void SetRegistrationMark(WORD typeCode, const CString& name, DWORD mark);
    // The referent mark of the object's registration: 0 when it is not
    // registered; setting it on an unregistered object does nothing.
    int GetReferenceFlag(short typeCode, const CString& name) const;
    void SetReferenceFlag(short typeCode, const CString& name, int flag);
    // Code 0: the sub-model shown by the document's current view.
    WORD GetRegistrationStateInSubModel(LONG objectId, WORD subModelCode) const;
    WORD GetObjectStateInSubModel(CMessageObject* object, WORD subModelCode) const;
    POSITION GetFirstRegistrationPosition() const { return m_registrations.GetHeadPosition(); }
    CProjectObject* GetNextRegistration(POSITION& pos) const;
    int GetRegistrationCount() const { return m_registrations.GetCount(); }
    void DeleteRegistrations();
    void RebuildRegistrationIndex();

    // --- Subscriptions and linked files (Subscriptions.cpp) -----------------------------------
    CMapStringToOb& GetSubscriptionRecords() { return m_subscriptionRecords; }
    CMapStringToOb& GetSubscriberRecords() { return m_subscriberRecords; }
    CObList& GetPendingSubscriptionNotices() { return m_pendingSubscriptionNotices; }
    CObList& GetPendingSubscriberNotices() { return m_pendingSubscriberNotices; }
    // Registrations marked subscribed, gathered by the document after a load.
    CObList& GetSubscribedRegistrations() { return m_subscribedRegistrations; }
    const CObList& GetLinkedFiles() const { return m_linkedFiles; }
    const CMapStringToOb& GetLinkedFilesByPath() const { return m_linkedFilesByPath; }
    void DeletePendingNotices();

    void UnsubscribeRegistration(LONG objectId, BOOL notify);
    void AddSubscriberToRegistration(LONG objectId, LONG subscriberObjectId, DWORD modelKey, const CString& path);
    void RemoveSubscriberFromRegistration(LONG objectId, LONG subscriberObjectId, DWORD modelKey,
                                          const CString& path);
    void AddRegistrationMockupFile(LONG objectId, DWORD modelKey, const CString& path, BOOL makeMain);
    void RemoveRegistrationMockupFile(LONG objectId, DWORD modelKey, const CString& path);
    void RenameSubscribedModel(CAbonnementModele* record, const CString& newPath);
    void RenameSubscriberModel(CAbonnementModele* record, const CString& newPath);
    void RemoveSubscriberModel(CAbonnementModele* record);
    void DropSubscriptionsToModel(CAbonnementModele* record);
    void AddLinkedFile(DWORD modelKey, const CString& path);
    BOOL HasLinkedFile(const CString& path) const;
    void RemoveLinkedFile(DWORD modelKey, const CString& path, BOOL fromRegistrations);
    void RenameLinkedFile(CAbonnementModele* record, const CString& newPath);

    // "%05u%s": the code on five digits, then the upper-cased text.
    static CString MakeKey(WORD code, const CString& text);

    // What the header's classes take from the archive: its model document and
    // that document's header.
    static CMessageDoc* DocumentOf(const CArchive& ar);
    static CDocumentHeader* HeaderOf(const CArchive& ar);
    // An object list as written by CObList, each object of `expected`.
    static void ReadList(CArchive& ar, CObList& list, const CRuntimeClass* expected);
    // A text-keyed map of shared records, as written by CMapStringToOb.
    static void ReadRecordMap(CArchive& ar, CMapStringToOb& map);

private:
    friend class CProjectObject;
    friend class CAbonnementObjet;

    // The shared record of `path` in the map of `direction` (0 subscriptions,
    // 1 subscribers): one use more, or a new record entered there.
    CAbonnementModele* TakeSharedRecord(int direction, DWORD modelKey, const CString& path);
    // One use less; at none the record leaves the map and is destroyed.
    void ReleaseSharedRecord(int direction, CAbonnementModele* record);
    CMapStringToOb& RecordMap(int direction) { return direction == 1 ? m_subscriberRecords : m_subscriptionRecords; }
    // The same for a linked mock-up file, whose index is the linked files by path.
    void ReleaseLinkedFileRecord(CAbonnementModele* record);
    // What the header owns is destroyed; the collections may still name it.
    void DeleteOwned();
    void Discard(CObject* object);
    void DestroyDiscards();
    void RekeyLinkedFileMap();
    void MergeLinkedFileList();
    void MergeLegacySubscriptionMaps(CMapStringToOb& subscriptions, CMapStringToOb& subscribers);
    void RemoveModelMockupObject(const CString& path);
    WORD CurrentSubModelCode() const;
    // What the dictionary view of the workspace is told.
    void NotifyRegistrationRenamed(CProjectObject* registration, const CString& upperOldName) const;
    void NotifyRegistrationChanged(CProjectObject* registration) const;
    void RefreshDictionaryTree() const;

    CMessageDoc* m_pDocument = nullptr;
    WORD m_wReadModelKind = 0;
    WORD m_wLastSubModelCode = 0;
    CMapWordToOb m_projectVuesByCode;
    CMapStringToOb m_projectVuesByName;
    CObList m_projectVues; // CProjectVue, owned
    LONG m_lLastObjectId = 0;
    // The indexes of the registrations by id and by kind and name (MakeKey)
    // are filed from the list at their first use after a rebuild (Indexed):
    // a workspace reads every model's header and looks few of them up.
    void Indexed() const
    {
        if (!m_bIndexed)
            IndexAll();
    }
    void IndexAll() const;
    // The indexes emptied, to be filed again at their first use; the detail map emptied.
    void ClearRegistrationIndexes();
    // Set by a registration read with a detail or a reference (CProjectObject::HasLinks).
    BOOL m_bLinksRead = FALSE;
    mutable BOOL m_bIndexed = TRUE;
    // The registrations by id: those of the ids handed out one after the
    // other in a vector, by id, so that a look-up by id (every link between
    // objects is one) is one read; the others, beyond it, in the map. The
    // vector keeps each registration's object beside it: a link followed
    // then reads no registration (a model's are far apart in memory).
    struct DenseSlot {
        CProjectObject* registration = nullptr;
        CMessageObject* object = nullptr;
    };
    mutable std::vector<DenseSlot> m_registrationsByDenseId;
    mutable CMapIdToOb m_registrationsById;
    void IndexId(LONG id, CProjectObject* registration) const;
    void ForgetId(LONG id, const CProjectObject* registration);
    // A listed registration took another object (CProjectObject::SetObject).
    void ObjectChanged(const CProjectObject* registration) const;
    // The vector's slot of the id; null beyond it.
    DenseSlot* DenseSlotOf(LONG id) const;
    CTextIndex& NameIndex() const;
    mutable CTextIndex m_registrationsByName{TRUE};
    VRObList m_registrations; // CProjectObject, owned
    CMapStringToOb m_detailMap;
    CFileStatus m_fileStatus;
    CString m_strOriginPath;
    WORD m_wOriginSubModelCode = 0;
    CMapStringToOb m_subscriptionRecords;
    CMapStringToOb m_subscriberRecords;
    CObList m_pendingSubscriptionNotices; // CAbonnementReferent, owned
    CObList m_subscribedRegistrations;
    CObList m_pendingSubscriberNotices; // CAbonnementReferent, owned
    CObList m_discards;
    CObList m_linkedFiles;
    CMapStringToOb m_linkedFilesByPath; // owns the linked-file records
    DWORD m_dwNewModel = 1;
    DWORD m_dwReferenceOnly = 0;
    DWORD m_dwNameFromFile = 1;
    // Records of an old file's subscription maps that no entry uses; kept
    // until the header goes, since the archive may still refer to them.
    CObList m_legacyLeftovers;
};
