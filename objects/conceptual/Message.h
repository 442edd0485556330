#pragma once
// Messages of processing models and the two symbols built on them: the
// state object (a message named "object.state type.state") and the
// reference symbol standing for a sub-model of another model of the project
// ("model : sub-model"). A message knows the links that leave it and reach
// it by id, as the active units do.

#include "foundation/LinksList.h"
#include "foundation/MethodObject.h"

class CDiagramState;

// Names of the symbols that stand for a sub-model of another model: the
// model part, " : ", the sub-model part. Shared by the reference symbol and
// the data view, which register themselves in the project alike.
namespace ExternalName {
// The text before " : "; empty when there is none.
CString ModelPart(const CString& name);
// The text after the last ":" less the character after it; the whole name without ":".
CString SubModelPart(const CString& name);
// Re-reads the object's registration (by its type code and name) and
// renames it to the registered model and sub-model when they changed; the
// registered sub-model code is kept.
void Update(CMessageObject* object, WORD& subModelCode);
// Registers the object as detailed by the sub-model its name gives. Without
// `resolve`, nothing for code 0; a name without " : " sets the code to 0
// (and with `resolve` registers empty texts).
void Register(CMessageObject* object, WORD& subModelCode, BOOL resolve);
} // namespace ExternalName

class CMessage : public CMethodObject {
    DECLARE_SERIAL(CMessage)
public:
    static constexpr WORD kTypeCode = 61;

    CMessage();
    ~CMessage() override;

    // Support, frequency, time unit, then (not through the clipboard) both
    // link lists. Files before version 100: see the reader.
    void Serialize(CArchive& ar) override;

    // Every link of both lists, then the figures.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // Converts the old display record of the entry's sub-model, if any.
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    UINT GetKindLabelId() const override { return 20002; }
    UINT GetDefaultNameId() const override { return 18500; }
    // Which 1: the outgoing list, else the incoming one.
    void RemoveReference(CMessageObject* link, int which) override;
    int InsertReference(int position, CMessageObject* link, int which) override;
    BOOL IsMessage() const override { return TRUE; }
    // 83 the second ends of the outgoing links, 81 the first ends of the incoming ones.
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // Kind 61: 68 support, 69 time unit label, 70 frequency.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Units (62, 64, 66): sub-kind 53 at the outgoing links' far ends, 52 at
    // the incoming ones'; 34: the external view the message refers to.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1081; }
    // 58, 59, 60, 56, 57, 83 after the named-object checks.
    int RunChecks(CResultatControle* run) override;
    int CompareForConsolidation(CObList* list) override;
    void SetCharacteristic(WORD code, const CString& text) override;
    void SetImportedCharacteristic(WORD code, const CString& text) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    CFigure* CreateViewer() override;
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;

    // Links of files before version 100: 40 an outgoing link, 41 an incoming one.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    CString GetSupport() const { return m_strSupport; }
    void SetSupport(const CString& support);
    CString GetFrequency() const { return m_strFrequency; }
    void SetFrequency(const CString& frequency);
    int GetTimeUnit() const { return m_nTimeUnit; }
    // 0 "Unité non définie", then hour to year (1 to 8).
    void SetTimeUnit(int unit);
    CLinksList& GetOutgoingLinks() { return m_outgoing; }
    CLinksList& GetIncomingLinks() { return m_incoming; }
    int GetLegacyDisplayWord() const { return m_nLegacyDisplayWord; }
    CObList& GetOldDisplayRecords() { return m_oldRecords; }

    // The object of type 34 of that name in the model of that path: an open
    // model is used as it is; otherwise the model is opened through the
    // project, after a question when asked. Null on Cancel, for a model that
    // cannot be opened, or when the object is not there (after a warning).
    static CMessageObject* OpenModelAndFind(const CString& objectName, const CString& modelPath, CDiagramState** view,
                                            BOOL ask);
    // The model path and object name the project registers for the message; FALSE without.
    BOOL GetReferenceObject(CString& modelPath, CString& objectName) const;

protected:
    // The far ends of one list whose type code is `typeCode`, each with its link.
    int AddEnds(CLinksList& links, BOOL secondEnd, WORD typeCode, CResultatRequete* results);
    void CheckMessage(CResultatControle* run, short code, BOOL fault);

    CString m_strSupport;
    CString m_strFrequency;
    int m_nTimeUnit = 0;
    CLinksList m_outgoing;
    CLinksList m_incoming;
    CObList m_oldRecords; // CVueMessage, owned
    int m_nLegacyDisplayWord = 0;
};

class CEtatObject : public CMessage {
    DECLARE_SERIAL(CEtatObject)
public:
    static constexpr WORD kTypeCode = 71;
    // The undo block that makes a state object ("Création d'état").
    static constexpr WORD kUndoCreation = 19268;

    CEtatObject();
    ~CEtatObject() override;

    // Object type, description; older files add a display word (up to 105)
    // and display records (before 100).
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    // State type, separator (" : " when empty), state.
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;
    CString GetShortName() const override { return GetStateName(); }
    UINT GetKindLabelId() const override { return 19511; }
    // The state part of the current name, normalised and made unique.
    BOOL Rename(const CString& newName) override;
    CString NormalizeName(const CString& name, const CString& previousName) override;
    // Kind 71: 1 state, 8 description, 35 state type, 90 object name, 93 object kind label.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    // Activities (66): sub-kind 81 at the outgoing links' far ends, 80 at the incoming ones'.
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    int CompareForConsolidation(CObList* list) override;
    void SetCharacteristic(WORD code, const CString& text) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent) override;
    void ImportCharacteristic(WORD code, const CString& text) override;
    CString GetExchangeText(WORD code) const override;
    CFigure* CreateViewer() override;

    // The parts of a state object's name "object.state type.state".
    static CString ObjectPartOf(const CString& name);
    static CString StateTypePartOf(const CString& name);
    static CString StatePartOf(const CString& name);
    CString GetObjectName() const { return ObjectPartOf(m_strName); }
    CString GetStateTypeName() const { return StateTypePartOf(m_strName); }
    CString GetStateName() const { return StatePartOf(m_strName); }
    // Refused (0, nothing changed) when another state object has the new name.
    BOOL SetStateTypeName(const CString& stateType);
    CString GetDescription() const { return m_strDescription; }
    void SetDescription(const CString& description);
    short GetObjectType() const { return m_nObjectType; }
    void SetObjectType(short type);
    int GetStateLegacyDisplayWord() const { return m_nStateDisplayWord; }
    CObList& GetStateDisplayRecords() { return m_stateRecords; }

private:
    short m_nObjectType = 1;
    CString m_strDescription;
    int m_nStateDisplayWord = 0;
    CObList m_stateRecords; // CVueEtat, owned
};

class CRenvoi : public CMessage {
    DECLARE_SERIAL(CRenvoi)
public:
    static constexpr WORD kTypeCode = 72;

    CRenvoi();
    ~CRenvoi() override;

    // Nothing of its own; files before version 100 hold two display words.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    void RefreshExternalLink() override;
    void ResolveExternalLink() override;
    // Sub-model part, " (", the linked object name, ")".
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;
    CString GetLinkedModelName() const override { return ExternalName::SubModelPart(m_strName); }
    CString GetLinkedObjectName() const override;
    // The name is kept: it follows the project's registration.
    BOOL Rename(const CString&) override { return TRUE; }
    // The reference has no characteristics of its own: an empty text and 1.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    void UpdateExternalLink() override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    // The named-object checks, then 82.
    int RunChecks(CResultatControle* run) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    CFigure* CreateViewer() override;

    WORD GetSubModelCode() const { return m_wSubModelCode; }
    void SetSubModelCode(WORD code);
    int GetLegacyWordA() const { return m_nLegacyWordA; }
    int GetLegacyWordB() const { return m_nLegacyWordB; }

private:
    WORD m_wSubModelCode = 0; // not archived
    int m_nLegacyWordA = 0;
    int m_nLegacyWordB = 0;
};
