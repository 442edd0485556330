#pragma once
// Activities of processing models: an active unit triggered by incoming
// messages or flows that emits messages or flows under named emission
// conditions, acts on data views, follows management rules and mock-ups.
// Its name is a prefix and a short name joined by ".".

#include "objects/conceptual/UniteActive.h"

#include <vector>

class CStringList;

// One named exit condition of an activity, with the size of its cell in the
// activity figure; a sub-condition belongs to the main condition before it.
class CRegleEmission : public CObject {
    DECLARE_SERIAL(CRegleEmission)
public:
    CRegleEmission() = default;
    explicit CRegleEmission(const CString& name) : m_strName(name) {}

    // Percentage from version 111 on, sub-condition fields from 112 on; all five stored.
    void Serialize(CArchive& ar) override;
    // Into the target (a new condition when it holds null).
    void CopyTo(CRegleEmission** target) const;

    CString GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    void SetCellSize(int width, int height)
    {
        m_nCellWidth = width;
        m_nCellHeight = height;
    }
    short GetPercentage() const { return m_nPercentage; }
    void SetPercentage(short percentage) { m_nPercentage = percentage; }
    BOOL IsSubCondition() const { return m_bSubCondition; }
    void SetSubCondition(BOOL flag) { m_bSubCondition = flag; }
    short GetSubConditionCount() const { return m_nSubCount; }
    void SetSubConditionCount(short count) { m_nSubCount = count; }

private:
    CString m_strName;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    short m_nPercentage = 0;
    BOOL m_bSubCondition = FALSE;
    short m_nSubCount = 0;
};

class CActivite : public CUniteActive {
    DECLARE_SERIAL(CActivite)
public:
    static constexpr WORD kTypeCode = 66;
    static constexpr WORD kActionKind = 70;

    CActivite();
    ~CActivite() override;

    void Serialize(CArchive& ar) override;
    // The data-view, mock-up and rule links leave the model, then the unit's.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    // `a` 0 first empties the target's conditions; only the conditions whose
    // name the target lacks (ignoring case) are copied.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void InitPlacedFigure(CVRObject* source, CFigure* figure, CObject* placementEntry) override;
    // Prefix and short name around the separator (" : " when empty), the
    // short name first when the general options invert names.
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;
    CString GetShortName() const override;
    UINT GetKindLabelId() const override { return 20086; }
    int GetActivityKind() const override { return m_nLevel; }
    // Links of types 21 (rules), 68 (data views) and 74 (mock-ups) have their
    // own lists; the others go to the unit's by `which`.
    void RemoveReference(CMessageObject* link, int which) override;
    int InsertReference(int position, CMessageObject* link, int which) override;
    BOOL Rename(const CString& currentName) override;
    // The short name checked, numbered apart from the activities of the same
    // prefix and cut to the model's maximum length.
    CString NormalizeName(const CString& text, const CString& previousShortName) override;
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* templateId,
                           CWnd* parent) override;
    UINT GetExtraButtonTextId() const override { return 1539; }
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
    BOOL IsActivity() const override { return TRUE; }
    BOOL HasDomaine() const override { return TRUE; }
    CString GetDetailText() const override { return m_strDetail; }
    CString GetUnitName() const override { return GetShortName(); }
    CString GetUnitPrefix() const override { return GetPrefix(); }

    // Links of files before version 100: 88, 94, 101 into the list of the
    // link's kind, 137 the work station; the others as the unit's.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;

    // The work stations whose figures hold a figure of the activity, each once.
    std::vector<CMessageObject*> CollectStations() const;
    // Each figure of the activity goes into the station's figure of its sub-model.
    void PlaceFiguresInStation(CMessageObject* station);

    // --- Names -------------------------------------------------------------------------
    CString GetPrefix() const;
    void SetNamePrefix(const CString& prefix);
    void SetShortName(const CString& text);

    // --- References --------------------------------------------------------------------
    BOOL HasRule(CMessageObject* rule) const;
    BOOL FindSubSchemaLink(CMessageObject* other, CMessageObject** link);
    BOOL FindMockupLink(CMessageObject* other, CMessageObject** link);
    // The first flow leaving for the target under that condition (exact).
    BOOL FindFlowLink(CMessageObject* target, const CString& condition, CMessageObject** link);
    CRuleLinksList& GetRuleLinks() { return m_ruleLinks; }
    CLinksList& GetSubSchemaLinks() { return m_subSchemaLinks; }
    CLinksList& GetMockupLinks() { return m_mockupLinks; }

    // --- Emission conditions -------------------------------------------------------------
    void AddCondition(CRegleEmission* condition);
    void RemoveCondition(CRegleEmission* condition);
    // Compared ignoring case.
    CRegleEmission* FindCondition(const CString& name) const;
    void DeleteConditions();
    int CountMainConditions() const;
    CObList& GetConditions() { return m_conditions; }
    // The emission conditions dialog on the activity, `preselected` chosen
    // first: the name in its name field at OK, or empty when it was
    // cancelled. With `stayOpen`, an OK that creates or renames from the
    // typed name keeps the dialog open.
    CString EditEmissionConditions(const CString& preselected, BOOL stayOpen = TRUE);
    // After the conditions were edited: each flow keeps a condition that still
    // exists, follows a renamed one, or takes the first condition.
    void UpdateFlowConditions(const CStringList& oldNames, const CStringList& newNames);

    // --- Fields ------------------------------------------------------------------------
    // Letters of the automation degree, response delay and operating mode;
    // a blank for an undefined value.
    CString GetCodeLetters() const;
    CString GetFrequency() const { return m_strFrequency; }
    void SetFrequency(const CString& text);
    CString GetDuree() const { return m_strDuration; }
    void SetDuration(const CString& text);
    CString GetSubType() const { return m_strActivitySubType; }
    void SetSubType(const CString& text);
    CString GetSynchronisation() const { return m_strSynchronisation; }
    void SetSynchronisation(const CString& text);
    void SetDetailText(const CString& text);
    int GetTimeUnit() const { return m_nTimeUnit; }
    void SetTimeUnit(int unit);
    int GetAutomation() const { return m_nAutomation; }
    void SetAutomation(int value);
    int GetResponseDelay() const { return m_nResponseDelay; }
    void SetResponseDelay(int value);
    int GetOperatingMode() const { return m_nOperatingMode; }
    void SetOperatingMode(int value);
    void SetLevel(int level);
    int GetLegacyDisplayWordA() const { return m_nLegacyA; }
    int GetLegacyDisplayWordB() const { return m_nLegacyB; }
    CObList& GetOldDisplayRecords() { return m_oldRecords; }

private:
    // The name this activity would have with that short name.
    CString NameWithShortName(const CString& shortName) const;
    BOOL ShortNameTaken(const CString& shortName) const;

    CObList m_conditions; // CRegleEmission, owned
    CString m_strDetail;
    CString m_strSynchronisation;
    int m_nLevel = 0;
    CString m_strFrequency;
    int m_nTimeUnit = 0;
    CString m_strDuration;
    CString m_strActivitySubType;
    int m_nAutomation = 0;
    int m_nResponseDelay = 0;
    int m_nOperatingMode = 0;
    CObList m_oldRecords; // CVueActivite, owned
    CRuleLinksList m_ruleLinks;
    CLinksList m_subSchemaLinks;
    CLinksList m_mockupLinks;
    int m_nLegacyA = 0;
    int m_nLegacyB = 0;
};
