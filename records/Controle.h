#pragma once
// Check profiles. A profile (CControle) is a named set of criteria for one
// model kind; each criterion (CControleItem) switches one numbered check on
// or off for one object type and gives it a severity. The model classes never
// read a profile: during a run they ask the run, which asks GetCheckLevel.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

// Severity of a criterion: 0 ignored (the check does not run), 1 error,
// 2 alert, 3 information. A mandatory criterion always acts as an error.
enum : short { kCheckIgnored = 0, kCheckError = 1, kCheckAlert = 2, kCheckInformation = 3 };

class CControleItem : public CObject {
    DECLARE_SERIAL(CControleItem)
public:
    CControleItem() = default;
    CControleItem(short code, short messageId, short typeCode, short level, BOOL mandatory);

    // Writes the eight words; reads only the first five (the profile supplies
    // the three level flags through ReadLevelFlags).
    void Serialize(CArchive& ar) override;
    void ReadLevelFlags(CArchive& ar);
    // 0 conceptual, 1 organisational, 2 logical; any other sub-kind: 1.
    BOOL GetLevelFlag(short subKind) const;
    void SetLevelFlag(short subKind, BOOL flag);
    // Created when null; all eight members.
    void CopyTo(CControleItem** target) const;

    short GetCode() const { return m_nCode; }
    short GetMessageId() const { return m_nMessageId; }
    short GetTypeCode() const { return m_nTypeCode; }
    short GetLevel() const { return m_nLevel; }
    void SetLevel(short level) { m_nLevel = level; }
    BOOL IsMandatory() const { return m_bMandatory; }
    void SetMandatory(BOOL mandatory) { m_bMandatory = mandatory; }
    // The level a run records: 1 for a mandatory criterion, else its own.
    short GetEffectiveLevel() const { return m_bMandatory ? static_cast<short>(kCheckError) : m_nLevel; }

private:
    short m_nCode = 0;
    short m_nMessageId = 0;
    short m_nTypeCode = 0;
    short m_nLevel = 0;
    BOOL m_bMandatory = FALSE;
    BOOL m_bConceptual = TRUE;
    BOOL m_bOrganisational = TRUE;
    BOOL m_bLogical = TRUE;
};

class CControle : public CObject {
    DECLARE_SERIAL(CControle)
public:
    static constexpr WORD kProfileVersion = 11;

    CControle() = default;
    CControle(const CString& name, WORD modelKind, const CString& description);
    ~CControle() override; // deletes the criteria
    CControle(const CControle&) = delete;
    CControle& operator=(const CControle&) = delete;

    // The layout of the current profile version; older versions are read and upgraded.
    void Serialize(CArchive& ar) override;

    BOOL IsKindControlled(short typeCode) const;
    void SetKindControlled(short typeCode, BOOL controlled);
    int AddItem(CControleItem* item); // takes ownership; 1
    CControleItem* FindItem(short code, short typeCode) const;
    // The effective level of a check for an object type; 0: inactive.
    short GetCheckLevel(short code, short typeCode, short subKind) const;

    // The default criteria of the profile's model kind (1, 3, 4; nothing otherwise).
    void BuildDefaults();
    void BuildMcdDefaults();
    void BuildMlrDefaults();
    void BuildMgaDefaults();
    // The standard checks of a kind: the criteria are emptied first.
    void SetStandardChecksMCD();
    void SetStandardChecksMLR();
    void SetStandardChecksMGA();
    // Default criteria of an object or link type; the type is then excluded.
    void AddObjectKind(short typeCode);
    void AddLinkKind(short typeCode);
    // One upgrade step (6 to 11) of a profile written by an older version; the
    // archive it was read from forgets the criteria the step deletes.
    void UpgradeItems(short step, CArchive* source = nullptr);
    // Created when null; the scope flags and the pre-transformation flag are not copied.
    void CopyTo(CControle** target) const;
    // Deletes every criterion and empties the list.
    void DeleteItems();

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(const CString& text) { m_strDescription = text; }
    WORD GetModelKind() const { return m_wModelKind; }
    void SetModelKind(WORD kind) { m_wModelKind = kind; }
    BOOL IsDefault() const { return m_bDefault; }
    void SetDefault(BOOL flag) { m_bDefault = flag; }
    BOOL IsApplyToSelection() const { return m_bApplyToSelection; }
    void SetApplyToSelection(BOOL flag) { m_bApplyToSelection = flag; }
    BOOL IsApplyToCurrentSubModel() const { return m_bApplyToSubModel; }
    void SetApplyToCurrentSubModel(BOOL flag) { m_bApplyToSubModel = flag; }
    // The whole-model (pre-transformation) flag: set by a transformation for
    // the time of its run; the mandatory criteria of excluded types then run
    // and both scope flags count as 0.
    BOOL IsPreTransformation() const { return m_bPreTransformation; }
    void SetPreTransformation(BOOL flag) { m_bPreTransformation = flag; }
    const CObList& GetItems() const { return m_items; }
    const CWordArray& GetExcludedKinds() const { return m_excluded; }

private:
    void Add(short code, short message, short type, short level, BOOL mandatory = FALSE);

    CString m_strName;
    CString m_strDescription;
    CObList m_items; // CControleItem, owned
    CWordArray m_excluded;
    BOOL m_bDefault = FALSE;
    BOOL m_bApplyToSelection = FALSE;
    BOOL m_bApplyToSubModel = FALSE;
    BOOL m_bPreTransformation = FALSE;
    WORD m_wModelKind = 0;
};

// Deletes every criterion the profile keeps and empties its list.
void SharedDeleteListObjects(CControle* profile);
