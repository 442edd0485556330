#pragma once
// Active units of processing models: the actor that sends and receives
// messages, and the domain symbol that stands for a whole domain. Both keep
// the links that leave them and the links that reach them as id lists; the
// activity (Activite.h) is the third kind of unit.

#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"

class CUniteActive : public CMethodObject {
    DECLARE_SERIAL(CUniteActive)
public:
    static constexpr WORD kTypeCode = 62;
    static constexpr WORD kInternalCode = 35;
    static constexpr WORD kSubTypeCode = 75;

    CUniteActive();
    ~CUniteActive() override;

    // After the administered part: internal flag, sub-type, then (from
    // version 100, not through the clipboard) the outgoing and incoming links.
    void Serialize(CArchive& ar) override;
    // Every link of both lists leaves the model first, then the figures.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    // The linked object and model names of old files are not copied.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 20032; }
    UINT GetDefaultNameId() const override { return 18501; }
    CString GetLinkedModelName() const override { return m_strLinkedModel; }
    CString GetLinkedObjectName() const override { return m_strLinkedObject; }
    // `which` 1: the outgoing list, else the incoming list.
    void RemoveReference(CMessageObject* link, int which) override;
    int InsertReference(int position, CMessageObject* link, int which) override;
    // 80 the ends of the outgoing links, 82 those of the incoming links.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Messages (61): sub-kind 50 those sent, 51 those received.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    // The links from and to activities, with the activities.
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    // 61, 66 and 62 after the administered checks.
    int RunChecks(CResultatControle* run) override;
    int CompareForConsolidation(CObList* list) override;
    void SetCharacteristic(WORD code, const CString& text) override;
    void SetImportedCharacteristic(WORD code, const CString& text) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    CString GetExchangeText(WORD code) const override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CFigure* CreateViewer() override;
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;
    BOOL HasDomaine() const override { return FALSE; }

    // Links of files before version 100: 40 an outgoing link at the
    // position, 41 an incoming one.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // --- Texts the unit figures draw ---------------------------------------------------
    virtual CString GetDetailText() const;
    virtual CString GetUnitName() const;
    virtual CString GetUnitPrefix() const;

    BOOL GetInternal() const { return m_bInternal; }
    void SetInternal(BOOL internal);
    CString GetSubType() const { return m_strSubType; }
    void SetSubType(const CString& subType);
    CLinksList& GetOutgoingLinks() { return m_outgoing; }
    CLinksList& GetIncomingLinks() { return m_incoming; }

protected:
    // The asked kinds a unit answers itself (62 for the actor's own fields,
    // 64 and 66 for the administered part of its derived kinds).
    BOOL AnswersKind(WORD kind) const;
    // The end of a listed link that is not this unit.
    CMessageObject* OtherEnd(const CMessageLink* link) const;
    // Each end of the list's links (`first`: their first ends) of that type code.
    void AddEndsOfType(CLinksList& list, BOOL first, WORD typeCode, CResultatRequete* results) const;

    CString m_strLinkedObject;
    CString m_strLinkedModel;
    BOOL m_bInternal = FALSE;
    CString m_strSubType;
    CLinksList m_outgoing;
    CLinksList m_incoming;
};

// A processing unit for a whole domain, which a sub-model of another model
// of the project may detail.
class CDomaineObject : public CUniteActive {
    DECLARE_SERIAL(CDomaineObject)
public:
    static constexpr WORD kTypeCode = 64;

    CDomaineObject();
    ~CDomaineObject() override;

    // Nothing of its own is written; older files carry a display word and records.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    UINT GetKindLabelId() const override { return 20057; }
    UINT GetDefaultNameId() const override { return 18503; }
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    CFigure* CreateViewer() override;

    int GetLegacyDisplayWord() const { return m_nLegacyDisplayWord; }
    CObList& GetOldDisplayRecords() { return m_oldRecords; }

private:
    CObList m_oldRecords; // CVueDomaine, owned
    int m_nLegacyDisplayWord = 0;
};
