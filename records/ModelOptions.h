#pragma once
// The option records that every model document carries, one per kind of
// diagram model: naming rules for names and aliases, default sizes of the
// logical data types and a few behaviour switches. They are written into the
// model file (so a model keeps its own rules) and start from the user's
// profile (so new models start from the user's defaults). Plain data: they
// know neither the document nor the views.

#include "platform/core/Archive.h"
#include "platform/core/String.h"

// Number of logical data types that have a default size (the 24th, "Autre",
// has none).
inline constexpr int kTypeSizeCount = 23;

// The naming rules shared by the three records. Not a runtime class: the
// records derive from CObject and take these fields and their accessors.
class CNamingRules {
public:
    // The case flags put a typed name in upper case (upper) or lower case
    // (lower, only when upper is 0); when the all-characters flag is 0 every
    // character outside the allowed set is replaced; every forbidden
    // character is replaced; a longer name is cut to the maximum length.
    const CString& GetNameAllowed() const { return m_strNameAllowed; }
    void SetNameAllowed(CString value) { m_strNameAllowed = value; }
    BOOL GetNameAllChars() const { return m_bNameAllChars; }
    void SetNameAllChars(BOOL value) { m_bNameAllChars = value; }
    const CString& GetNameForbidden() const { return m_strNameForbidden; }
    void SetNameForbidden(CString value) { m_strNameForbidden = value; }
    int GetNameMaxLength() const { return m_nNameMaxLength; }
    void SetNameMaxLength(int value) { m_nNameMaxLength = value; }
    const CString& GetNameReplacement() const { return m_strNameReplacement; }
    void SetNameReplacement(CString value) { m_strNameReplacement = value; }
    BOOL GetNameUpper() const { return m_bNameUpper; }
    void SetNameUpper(BOOL value) { m_bNameUpper = value; }
    BOOL GetNameLower() const { return m_bNameLower; }
    void SetNameLower(BOOL value) { m_bNameLower = value; }
    const CString& GetAliasAllowed() const { return m_strAliasAllowed; }
    void SetAliasAllowed(CString value) { m_strAliasAllowed = value; }
    BOOL GetAliasAllChars() const { return m_bAliasAllChars; }
    void SetAliasAllChars(BOOL value) { m_bAliasAllChars = value; }
    const CString& GetAliasForbidden() const { return m_strAliasForbidden; }
    void SetAliasForbidden(CString value) { m_strAliasForbidden = value; }
    int GetAliasMaxLength() const { return m_nAliasMaxLength; }
    void SetAliasMaxLength(int value) { m_nAliasMaxLength = value; }
    const CString& GetAliasReplacement() const { return m_strAliasReplacement; }
    void SetAliasReplacement(CString value) { m_strAliasReplacement = value; }
    BOOL GetAliasUpper() const { return m_bAliasUpper; }
    void SetAliasUpper(BOOL value) { m_bAliasUpper = value; }
    BOOL GetAliasLower() const { return m_bAliasLower; }
    void SetAliasLower(BOOL value) { m_bAliasLower = value; }
    // Conceptual and processing records: create the logical names
    // automatically; logical record: create the conceptual names.
    BOOL GetAutoNames() const { return m_bAutoNames; }
    void SetAutoNames(BOOL value) { m_bAutoNames = value; }

protected:
    CNamingRules() = default;
    ~CNamingRules() = default;

    // The defaults common to every kind; the records then adjust theirs.
    void SetNamingDefaults();
    // Lengths outside 1-999 become 32; "\", "/", ":" (and "." for names) are
    // always forbidden; an empty allowed set allows everything; a
    // replacement that is itself refused is dropped.
    void NormalizeNaming();
    // The naming part of the archive, from the allowed name set to the
    // automatic-names flag.
    void SerializeNaming(CArchive& ar);
    // Profile of the processing and logical records: integers of
    // 40011-40018 and 40052 (a missing key keeps the field), texts of
    // 40021-40026 (an empty one keeps the field; the four sets lose the
    // quotes they are saved with).
    void LoadNamingIntegers(LPCTSTR section);
    void LoadNamingStrings(LPCTSTR section);
    void SaveNamingIntegers(LPCTSTR section) const;
    void SaveNamingStrings(LPCTSTR section) const;

    CString m_strNameAllowed;
    BOOL m_bNameAllChars = TRUE;
    CString m_strNameForbidden;
    int m_nNameMaxLength = 32;
    CString m_strNameReplacement;
    BOOL m_bNameUpper = FALSE;
    BOOL m_bNameLower = FALSE;
    CString m_strAliasAllowed;
    BOOL m_bAliasAllChars = TRUE;
    CString m_strAliasForbidden;
    int m_nAliasMaxLength = 32;
    CString m_strAliasReplacement;
    BOOL m_bAliasUpper = TRUE;
    BOOL m_bAliasLower = FALSE;
    BOOL m_bAutoNames = FALSE;
};

// Default length and decimals of the logical data types (index 0 to 22),
// -1 decimals for none; a length of -1 or 0 means no default length.
class CTypeSizes {
public:
    int GetTypeLength(int index) const;
    void SetTypeLength(int index, int length);
    int GetTypeDecimals(int index) const;
    void SetTypeDecimals(int index, int decimals);

protected:
    CTypeSizes() = default;
    ~CTypeSizes() = default;

    void SetTypeSizeDefaults();
    // Length and decimals of every type, interleaved, 32-bit each.
    void SerializeTypeSizes(CArchive& ar);
    // Keys 40054 + index hold "length,decimals".
    void LoadTypeSizes(LPCTSTR section);
    void SaveTypeSizes(LPCTSTR section) const;

    int m_nTypeLength[kTypeSizeCount] = {};
    int m_nTypeDecimals[kTypeSizeCount] = {};
};

// Reads a stored type size: the text is cut at commas; the first part (at
// most 5 characters) gives the length, a second part (at most 2 characters)
// the decimals; a missing part leaves its value as it was.
void ParseTypeSize(const CString& text, int& length, int& decimals);

// Conceptual data models (profile section: base-library text 40077). The
// record only reads the profile.
class COptionsMCD : public CObject, public CNamingRules, public CTypeSizes {
    DECLARE_SERIAL(COptionsMCD)
public:
    COptionsMCD();
    ~COptionsMCD() override;
    // Every field, the profile section included.
    void CopyFrom(const COptionsMCD& other);

    void SetDefaults();
    void LoadFromProfile();
    void Normalize();
    // No base, no schema: the record's own layout only.
    void Serialize(CArchive& ar) override;

    // The integer under the key named by base-library text `keyId` in the
    // record's section, or the default.
    int GetProfileIntById(UINT keyId, int defaultValue) const;
    // The text under that key, with the current text as default.
    void GetProfileStringById(UINT keyId, CString& value) const;

    CString GetSection() const { return m_strSection; }
    CString GetUniqueConstraintLabel() const { return m_strUniqueConstraintLabel; }
    void SetUniqueConstraintLabel(CString value) { m_strUniqueConstraintLabel = value; }
    BOOL GetCheckDomains() const { return m_bCheckDomains; }
    void SetCheckDomains(BOOL value) { m_bCheckDomains = value; }
    CString GetCheckProfile() const { return m_strCheckProfile; }
    void SetCheckProfile(CString value) { m_strCheckProfile = value; }

private:
    CString m_strSection;
    CString m_strUniqueConstraintLabel; // 1 to 3 characters
    BOOL m_bCheckDomains = TRUE;
    CString m_strCheckProfile; // check profile of the passage to the logical model
};

// Logical relational models (profile section: base-library text 40078).
class COptionsMLDR : public CObject, public CNamingRules, public CTypeSizes {
    DECLARE_SERIAL(COptionsMLDR)
public:
    // What happens to the referencing attributes or associated objects.
    enum { kApplyAutomatically = 0, kLeaveAlone = 1, kAskFirst = 2 };

    COptionsMLDR();
    ~COptionsMLDR() override;
    // Every field, the profile section included.
    void CopyFrom(const COptionsMLDR& other);

    void SetDefaults();
    void LoadFromProfile();
    void Normalize();
    // The three switches from domain checks to foreign-key indexes are read
    // only from model files of version 108 on (the archive's document gives
    // the version); storing always writes them.
    void Serialize(CArchive& ar) override;
    void SaveAsDefaults();

    CString GetSection() const { return m_strSection; }
    // Not archived: a setting of the installation.
    CString GetTriggerDriver() const { return m_strTriggerDriver; }
    void SetTriggerDriver(CString value) { m_strTriggerDriver = value; }
    CString GetCheckProfile() const { return m_strCheckProfile; }
    void SetCheckProfile(CString value) { m_strCheckProfile = value; }
    int GetAttributeChange() const { return m_nAttributeChange; }
    void SetAttributeChange(int value) { m_nAttributeChange = value; }
    int GetObjectDeletion() const { return m_nObjectDeletion; }
    void SetObjectDeletion(int value) { m_nObjectDeletion = value; }
    BOOL GetCheckDomains() const { return m_bCheckDomains; }
    void SetCheckDomains(BOOL value) { m_bCheckDomains = value; }
    BOOL GetPrimaryKeyIndex() const { return m_bPrimaryKeyIndex; }
    void SetPrimaryKeyIndex(BOOL value) { m_bPrimaryKeyIndex = value; }
    BOOL GetForeignKeyIndex() const { return m_bForeignKeyIndex; }
    void SetForeignKeyIndex(BOOL value) { m_bForeignKeyIndex = value; }

private:
    CString m_strSection;
    CString m_strTriggerDriver;
    CString m_strCheckProfile; // check profile of the passage to the physical model
    int m_nAttributeChange = kAskFirst;
    int m_nObjectDeletion = kAskFirst;
    BOOL m_bCheckDomains = TRUE;
    BOOL m_bPrimaryKeyIndex = TRUE;
    BOOL m_bForeignKeyIndex = TRUE;
};

// Processing models (profile section: base-library text 20130).
class COptionsMGA : public CObject, public CNamingRules {
    DECLARE_SERIAL(COptionsMGA)
public:
    COptionsMGA();
    ~COptionsMGA() override;
    // Every field, the profile section included.
    void CopyFrom(const COptionsMGA& other);

    void SetDefaults();
    void LoadFromProfile();
    void Normalize();
    void Serialize(CArchive& ar) override;
    void SaveAsDefaults();

    CString GetSection() const { return m_strSection; }
    BOOL GetConfirmActivityLinks() const { return m_bConfirmActivityLinks; }
    void SetConfirmActivityLinks(BOOL value) { m_bConfirmActivityLinks = value; }

private:
    CString m_strSection;
    BOOL m_bConfirmActivityLinks = TRUE;
};
