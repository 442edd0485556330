#pragma once
// What the model-file header knows of a model without opening it: one
// registration per model object (CProjectObject), one entry per sub-model
// (CProjectVue) with the objects it shows (CHeaderVueObject). The document
// keeps both sides in step: an object placed in a sub-model is listed by the
// entry, and the entry's code by the registration; the destructors keep that
// symmetry when either side goes.

#include "foundation/VRCollections.h"
#include "platform/core/Collections.h"
#include "platform/core/FixedAlloc.h"
#include "platform/core/String.h"

#include <unordered_map>

class CAbonnementModele;
class CDocumentHeader;
class CMessageObject;
class CProjectVue;
class CVuePartielle;

class CProjectObject : public CObject {
    DECLARE_SERIAL(CProjectObject)
    VR_DECLARE_FIXED_ALLOC(CProjectObject) // one per object of every model a workspace reads
public:
    CProjectObject() = default;
    explicit CProjectObject(CDocumentHeader* header) : m_pHeader(header) {}
    // Leaves every sub-model entry that lists it and releases its
    // subscription records; the mock-up records belong to the header.
    ~CProjectObject() override;

    void Serialize(CArchive& ar) override;

    CDocumentHeader* GetHeader() const { return m_pHeader; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    WORD GetTypeCode() const { return m_wTypeCode; }
    void SetTypeCode(WORD code) { m_wTypeCode = code; }
    LONG GetObjectId() const { return m_lObjectId; }
    void SetObjectId(LONG id) { m_lObjectId = id; }
    DWORD GetMark() const { return m_dwMark; }
    void SetMark(DWORD mark) { m_dwMark = mark; }
    DWORD GetOwnedItem() const { return m_dwOwnedItem; }
    void SetOwnedItem(DWORD owned) { m_dwOwnedItem = owned; }
    CMessageObject* GetObject() const { return m_pObject; }
    void SetObject(CMessageObject* object);

    // --- Sub-models that show the object ------------------------------------------
    BOOL AddSubModel(WORD code);
    BOOL RemoveSubModel(WORD code);
    BOOL IsInSubModel(WORD code) const;
    const CWordArray& GetSubModelCodes() const { return m_subModelCodes; }
    // The header's entry of the code at `index`, which then moves on; null at
    // the end (or -1), and for a code the header has no entry for.
    CProjectVue* GetNextSubModelEntry(int& index) const;
    // Whether a sub-model that shows the object, not expanded there, is the
    // detail sub-model of a domain or an activity of the workspace.
    BOOL IsInDetailingSubModel() const;

    // --- Detail and reference links (written by the header only) ----------------------
    const CString& GetDetailSubModelName() const { return m_strDetailSubModelName; }
    WORD GetDetailSubModelCode() const { return m_wDetailSubModelCode; }
    const CString& GetReferenceObjectName() const { return m_strReferenceObjectName; }
    // The stored path; resolved against the model file when asked ("???", the
    // model file itself, always gives the model's path).
    CString GetDetailModelPath(BOOL resolve) const;
    // Empty clears both forms; the model file itself is stored as "???";
    // other paths keep their absolute form and are stored relative to the
    // model file when asked.
    void SetDetailModelPath(const CString& path, BOOL makeRelative);
    CString GetReferenceModelPath(BOOL resolve) const;
    void SetReferenceModelPath(const CString& path, BOOL makeRelative);
    const CString& GetDetailPathAbsolute() const { return m_strDetailPathAbsolute; }
    const CString& GetReferencePathAbsolute() const { return m_strReferencePathAbsolute; }

    // --- Subscriptions and mock-up files (Subscriptions.cpp) -------------------------------
    DWORD IsSubscribed() const { return m_dwSubscribed; }
    DWORD IsReferent() const { return m_dwReferent; }
    const CObList& GetSubscriptions() const { return m_subscriptions; }
    const CObList& GetMockupFiles() const { return m_mockupFiles; }
    // The record of the first entry with that key (0: any) and path.
    CAbonnementModele* FindSubscription(DWORD modelKey, const CString& path) const;
    void AddSubscription(LONG sourceObjectId, DWORD sourceModelKey, const CString& sourcePath);
    void ClearSubscriptions(BOOL notify);
    void AddSubscriber(LONG subscriberObjectId, DWORD subscriberModelKey, const CString& subscriberPath);
    void RemoveSubscriber(LONG subscriberObjectId, DWORD subscriberModelKey, const CString& subscriberPath);
    void ClearSubscribers(BOOL notify);
    void RenameSubscribedModel(const CString& oldPath, const CString& newPath);
    void RenameSubscriberModel(const CString& oldPath, const CString& newPath);
    void AddMockupFile(DWORD modelKey, const CString& path, BOOL makeMain);
    BOOL RemoveMockupFile(DWORD modelKey, const CString& path);
    CString GetMainMockupFile() const { return m_strMainMockupFile; }

private:
    friend class CDocumentHeader;
    // A detail or a reference: a sub-model code or a path of either pair.
    BOOL HasLinks() const
    {
        return m_wDetailSubModelCode != 0 || !m_strDetailPathStored.IsEmpty() || !m_strDetailPathAbsolute.IsEmpty() ||
               !m_strReferencePathStored.IsEmpty() || !m_strReferencePathAbsolute.IsEmpty();
    }
    void ResolvePairOnLoad(BOOL detail, const CString& absoluteRead);
    void MergeMockupFilesOnLoad();
    void RenameModel(int direction, const CString& oldPath, const CString& newPath);
    void ReleaseEntries();

    // What the look-ups of every registration read comes first, in one
    // cache line: a workspace's dictionary walks a hundred thousand of them,
    // and every link between objects goes through one.
    CDocumentHeader* m_pHeader = nullptr;
    CMessageObject* m_pObject = nullptr;
    LONG m_lObjectId = 0;
    WORD m_wTypeCode = 0;
    BOOL m_bListed = FALSE; // in its header's registration list
    DWORD m_dwSubscribed = 0;
    DWORD m_dwReferent = 0;
    CString m_strName;
    DWORD m_dwMark = 0;
    DWORD m_dwOwnedItem = 0;
    CWordArray m_subModelCodes;
    CString m_strDetailPathStored;
    CString m_strDetailSubModelName;
    WORD m_wDetailSubModelCode = 0;
    CString m_strDetailPathAbsolute;
    CString m_strReferencePathStored;
    CString m_strReferenceObjectName;
    CString m_strReferencePathAbsolute;
    CObList m_subscriptions; // CAbonnementObjet, owned
    CObList m_mockupFiles;   // CAbonnementModele, shared with the header's linked files
    CString m_strMainMockupFile;
};

// One object of a sub-model entry; its state is read by the object's figure
// (1 shown expanded, 2 with the alternative symbol style).
class CHeaderVueObject : public CObject {
    DECLARE_SERIAL(CHeaderVueObject)
public:
    CHeaderVueObject() = default;
    CHeaderVueObject(LONG id, WORD state) : m_lObjectId(id), m_wState(state) {}
    void Serialize(CArchive& ar) override;
    LONG GetObjectId() const { return m_lObjectId; }
    WORD GetState() const { return m_wState; }
    void SetState(WORD state) { m_wState = state; }

private:
    LONG m_lObjectId = 0;
    WORD m_wState = 0;
};

class CProjectVue : public CObject {
    DECLARE_SERIAL(CProjectVue)
public:
    CProjectVue() { m_objects.SetElementClass(RUNTIME_CLASS(CHeaderVueObject)); }
    explicit CProjectVue(CDocumentHeader* header) : CProjectVue() { m_pHeader = header; }
    // Takes its code off the registration of every object it lists.
    ~CProjectVue() override;

    void Serialize(CArchive& ar) override;

    CDocumentHeader* GetHeader() const { return m_pHeader; }
    WORD GetCode() const { return m_wCode; }
    void SetCode(WORD code) { m_wCode = code; }
    WORD GetLegacyCode() const { return m_wLegacyCode; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    // For processing models: the template the sub-model follows, and its label.
    const CString& GetSecondText() const { return m_strSecondText; }
    void SetSecondText(const CString& text) { m_strSecondText = text; }
    const CString& GetThirdText() const { return m_strThirdText; }
    void SetThirdText(const CString& text) { m_strThirdText = text; }
    CVuePartielle* GetSubModel() const { return m_pSubModel; }
    void SetSubModel(CVuePartielle* subModel) { m_pSubModel = subModel; }

    BOOL AddObject(LONG objectId);
    BOOL RemoveObject(LONG objectId);
    CHeaderVueObject* FindObject(LONG objectId) const;
    const VRObList& GetObjects() const { return m_objects; }

private:
    CDocumentHeader* m_pHeader = nullptr;
    VRObList m_objects; // CHeaderVueObject, owned
    // The entries of m_objects by id: adding an object to a sub-model of many
    // stays a constant-time look-up.
    std::unordered_map<LONG, CHeaderVueObject*> m_byId;
    CVuePartielle* m_pSubModel = nullptr;
    WORD m_wCode = 0;
    CString m_strName;
    CString m_strSecondText;
    CString m_strThirdText;
    WORD m_wLegacyCode = 0;
};
