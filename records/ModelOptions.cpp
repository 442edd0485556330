// The option records as a model file holds them (encodings of
// platform/core/Archive.cpp; W: a WORD, its value zero-extended when read):
//   naming     CString name allowed, W all characters, CString name forbidden,
//              W max length, CString replacement, W upper, W lower; the same
//              seven for aliases; W automatic names
//   type sizes 23 x (LONG length, LONG decimals)
//   COptionsMCD   CString unique constraint label, naming, CString check
//                 profile, W check domains, type sizes
//   COptionsMLDR  naming, CString check profile, W attribute change, W object
//                 deletion, [file version >= 108: W check domains, W primary
//                 key index, W foreign key index], type sizes
//   COptionsMGA   naming, W confirm activity links
#include "records/ModelOptions.h"

#include "foundation/RegistryKey.h"
#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <cstdlib>
#include <string>

// Three option records move their fields between built-in defaults, the user's profile and a model
// file. Each constructor resolves its profile section name and then sets the defaults. Loading
// from the profile resets to those defaults, overlays the stored values, strips the quotes and
// ends by normalizing, so a missing key falls back to the default. The logical and processing
// records can write themselves back to the profile, normalizing first. Serialization is a separate
// path: it carries raw field values in a fixed order, without normalizing. The naming rules and
// the type sizes are shared base parts that each record calls from its own methods.
IMPLEMENT_SERIAL(COptionsMCD, CObject, 0)
IMPLEMENT_SERIAL(COptionsMLDR, CObject, 0)
IMPLEMENT_SERIAL(COptionsMGA, CObject, 0)

namespace {

// Profile section and key names are base-library texts.
CString Text(UINT id) { return GetDLLText(static_cast<int>(id)); }

// Except for the kStr values, these ids name texts, and the text is what serves as section or key
// name, so changing either the id or its text detaches values already saved. The kStr values go to
// AfxLoadString instead of Text, and must not be passed to the profile helpers.
enum : UINT {
    kSectionMCD = kDllConceptualOptionsSection,
    kSectionMLDR = kDllLogicalOptionsSection,
    kSectionMGA = kDllProcessingOptionsSection,
    kDefaultLabel = kDllUniquenessLabel,
    kKeyNameAllChars = 40011,
    kKeyNameMaxLength = 40012,
    kKeyNameUpper = 40013,
    kKeyNameLower = 40014,
    kKeyAliasAllChars = 40015,
    kKeyAliasMaxLength = 40016,
    kKeyAliasUpper = 40017,
    kKeyAliasLower = 40018,
    kKeyLabel = 40019,
    kKeyNameAllowed = 40021,
    kKeyNameForbidden = 40022,
    kKeyNameReplacement = 40023,
    kKeyAliasAllowed = 40024,
    kKeyAliasForbidden = 40025,
    kKeyAliasReplacement = 40026,
    kKeyAutoNames = 40052,
    // First of 23 consecutive ids: type index i is stored under this id plus i, so indexes 0 to 22
    // occupy 40054 to 40076. No other key may be placed in that range.
    kKeyFirstTypeSize = 40054,
    kKeyCheckProfile = 40082,
    kKeyConfirmActivityLinks = 40085,
    kKeyAttributeChange = 5172,
    kKeyObjectDeletion = 5173,
    kKeyCheckDomains = 5174,
    kKeyTriggerDriver = 5175,
    kKeyPrimaryKeyIndex = 5182,
    kKeyForeignKeyIndex = 5183,
    // Program strings.
    kStrDefaultLabel = 247,              // "CIF"
    kStrLogicalCheckProfile = 3596,      // "Contrôle passage au logique"
    kStrPhysicalCheckProfile = 3597,     // "Contrôle passage au physique"
    kStrNaturalLanguageDriver = 13464,   // "Langage naturel"
};

// Built-in default length and decimals of each logical data type.
constexpr int kDefaultTypeSizes[kTypeSizeCount][2] = {
    {32, -1}, {128, -1}, {255, -1}, {255, -1}, {1, -1}, {2, -1}, {4, -1}, {10, 2},
    {5, 2}, {13, 2}, {13, 2}, {8, -1}, {4, -1}, {12, -1}, {1, -1}, {1, -1},
    {1, -1}, {255, -1}, {255, -1}, {1000, -1}, {1000, -1}, {1000, -1}, {1000, -1},
};

const char kQuote = '"';

// How a loader treats a value: the conceptual record reads with the current
// value as default; the others read with -1 (integers) or "" (texts) as
// default and keep the field when that comes back.
enum class Missing { keepsCurrent, keepsOnSentinel };

// BOOL fields are passed here as well as lengths, so BOOL has to be the same type as int for the
// reference to bind.
void ReadInt(LPCTSTR section, UINT key, int& field, Missing mode)
{
    if (mode == Missing::keepsCurrent) {
        field = GetRegInt(section, Text(key), field);
        return;
    }
    // A stored 0 differs from the sentinel and replaces the field, which lets a switch that
    // defaults to TRUE stay off. A stored -1 cannot be told from a missing key.
    const int value = GetRegInt(section, Text(key), -1);
    if (value != -1)
        field = value;
}

void ReadString(LPCTSTR section, UINT key, CString& field, Missing mode)
{
    if (mode == Missing::keepsCurrent) {
        field = GetRegString(section, Text(key), field);
        return;
    }
    // An empty stored text also counts as missing. The character sets escape this because their
    // quotes are part of the stored value: an empty set is stored as two quotes, is not empty
    // here, and becomes empty once unquoted.
    const CString value = GetRegString(section, Text(key), "");
    if (!value.IsEmpty())
        field = value;
}

// Sets are stored between double quotes so that a leading or trailing blank
// survives the profile.
void Unquote(CString& set)
{
    // Both ends must be quotes and the length at least 2, so a lone quote is not taken for a pair.
    // One pair is removed at most, which keeps a quote that belongs to the set itself. Text
    // without quotes, such as a default kept for a missing key, passes unchanged.
    if (set.GetLength() >= 2 && set[0] == kQuote && set[set.GetLength() - 1] == kQuote)
        set = set.Mid(1, set.GetLength() - 2);
}

CString Quote(const CString& set) { return kQuote + set + kQuote; }

void WriteInt(LPCTSTR section, UINT key, int value) { WriteRegInt(section, Text(key), value); }
void WriteString(LPCTSTR section, UINT key, const CString& value)
{
    WriteRegString(section, Text(key), value);
}

// "W": the low 16 bits written, read back zero-extended.
void SerializeWord(CArchive& ar, int& field)
{
    // Values outside 0 to 65535 do not survive the trip: -1 is stored as 65535 and comes back as
    // 65535, and 65537 comes back as 1. Fields that need a negative value must use the 32-bit
    // form, as the type sizes do.
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(field & 0xFFFF);
    } else {
        WORD w = 0;
        ar >> w;
        field = w;
    }
}

void SerializeString(CArchive& ar, CString& field)
{
    if (ar.IsStoring())
        ar << field;
    else
        ar >> field;
}

// Appends just the characters that are absent, in the order given, so repeated calls change
// nothing more. With "+*" and the name requirement, the set becomes "+*\/:.".
void ForceCharacters(CString& set, const char* required)
{
    for (const char* c = required; *c; ++c)
        if (set.Find(*c) < 0)
            set += *c;
}

// Judges the replacement by its first character alone. It is emptied when that character is
// forbidden, or when the allowed set is in force and lacks it, since inserting it would break the
// rule it is meant to repair.
void CheckReplacement(CString& replacement, const CString& forbidden, BOOL allChars, const CString& allowed)
{
    if (replacement.IsEmpty())
        return;
    const char ch = replacement[0];
    if (forbidden.Find(ch) >= 0 || (!allChars && allowed.Find(ch) < 0))
        replacement.Empty();
}

// 1 and 999 are kept; 0, -1 and 1000 all become 32.
int RepairLength(int length) { return length < 1 || length > 999 ? 32 : length; }

} // namespace

// --- Naming rules --------------------------------------------------------------

void CNamingRules::SetNamingDefaults()
{
    // These values suit the conceptual and processing records as they stand. The logical record
    // overrides four of them afterwards, so a change here reaches it only for the other fields.
    m_strNameAllowed = "";
    m_bNameAllChars = TRUE;
    m_strNameForbidden = "\\/+*.:;";
    m_nNameMaxLength = 32;
    m_strNameReplacement = "_";
    m_bNameUpper = FALSE;
    m_bNameLower = FALSE;
    m_strAliasAllowed = "";
    m_bAliasAllChars = TRUE;
    m_strAliasForbidden = " \\/+*-.:;";
    m_nAliasMaxLength = 32;
    m_strAliasReplacement = "_";
    m_bAliasUpper = TRUE;
    m_bAliasLower = FALSE;
    m_bAutoNames = FALSE;
}

// Repairs the fields in place and can be run again without further effect. The order matters: the
// forbidden sets and the all-characters flags have to be final before the replacements are judged
// against them.
void CNamingRules::NormalizeNaming()
{
    m_nNameMaxLength = RepairLength(m_nNameMaxLength);
    m_nAliasMaxLength = RepairLength(m_nAliasMaxLength);
    // A replacement of "/" could pass against a forbidden set that lacks it, so the required
    // characters are added before the check below.
    ForceCharacters(m_strNameForbidden, "\\/:.");
    ForceCharacters(m_strAliasForbidden, "\\/:");
    // With an empty allowed set and the flag at 0, no character would be acceptable and any
    // replacement would be dropped. Turning the flag on first avoids that.
    if (m_strNameAllowed.IsEmpty())
        m_bNameAllChars = TRUE;
    if (m_strAliasAllowed.IsEmpty())
        m_bAliasAllChars = TRUE;
    CheckReplacement(m_strNameReplacement, m_strNameForbidden, m_bNameAllChars, m_strNameAllowed);
    CheckReplacement(m_strAliasReplacement, m_strAliasForbidden, m_bAliasAllChars, m_strAliasAllowed);
}

// One sequence serves both reading and writing, so the order of these lines is the file layout.
// The archive holds no field names: inserting, removing or swapping a line makes existing files
// read into the wrong fields.
void CNamingRules::SerializeNaming(CArchive& ar)
{
    SerializeString(ar, m_strNameAllowed);
    SerializeWord(ar, m_bNameAllChars);
    SerializeString(ar, m_strNameForbidden);
    SerializeWord(ar, m_nNameMaxLength);
    SerializeString(ar, m_strNameReplacement);
    SerializeWord(ar, m_bNameUpper);
    SerializeWord(ar, m_bNameLower);
    SerializeString(ar, m_strAliasAllowed);
    SerializeWord(ar, m_bAliasAllChars);
    SerializeString(ar, m_strAliasForbidden);
    SerializeWord(ar, m_nAliasMaxLength);
    SerializeString(ar, m_strAliasReplacement);
    SerializeWord(ar, m_bAliasUpper);
    SerializeWord(ar, m_bAliasLower);
    SerializeWord(ar, m_bAutoNames);
}

void CNamingRules::LoadNamingIntegers(LPCTSTR section)
{
    // A missing key reads as -1 and keeps the field.
    ReadInt(section, kKeyNameAllChars, m_bNameAllChars, Missing::keepsOnSentinel);
    ReadInt(section, kKeyNameMaxLength, m_nNameMaxLength, Missing::keepsOnSentinel);
    ReadInt(section, kKeyNameUpper, m_bNameUpper, Missing::keepsOnSentinel);
    ReadInt(section, kKeyNameLower, m_bNameLower, Missing::keepsOnSentinel);
    ReadInt(section, kKeyAliasAllChars, m_bAliasAllChars, Missing::keepsOnSentinel);
    ReadInt(section, kKeyAliasMaxLength, m_nAliasMaxLength, Missing::keepsOnSentinel);
    ReadInt(section, kKeyAliasUpper, m_bAliasUpper, Missing::keepsOnSentinel);
    ReadInt(section, kKeyAliasLower, m_bAliasLower, Missing::keepsOnSentinel);
    ReadInt(section, kKeyAutoNames, m_bAutoNames, Missing::keepsOnSentinel);
}

// Expects the fields to hold their defaults already, because a missing or empty text leaves them
// alone. The caller normalizes afterwards.
void CNamingRules::LoadNamingStrings(LPCTSTR section)
{
    ReadString(section, kKeyNameAllowed, m_strNameAllowed, Missing::keepsOnSentinel);
    ReadString(section, kKeyNameForbidden, m_strNameForbidden, Missing::keepsOnSentinel);
    ReadString(section, kKeyNameReplacement, m_strNameReplacement, Missing::keepsOnSentinel);
    ReadString(section, kKeyAliasAllowed, m_strAliasAllowed, Missing::keepsOnSentinel);
    ReadString(section, kKeyAliasForbidden, m_strAliasForbidden, Missing::keepsOnSentinel);
    ReadString(section, kKeyAliasReplacement, m_strAliasReplacement, Missing::keepsOnSentinel);
    // The quotes must go before normalizing. Otherwise required characters would be appended after
    // the closing quote, which could then no longer be stripped, and an empty allowed set would
    // look like two characters.
    Unquote(m_strNameAllowed);
    Unquote(m_strNameForbidden);
    Unquote(m_strAliasAllowed);
    Unquote(m_strAliasForbidden);
}

void CNamingRules::SaveNamingIntegers(LPCTSTR section) const
{
    WriteInt(section, kKeyNameAllChars, m_bNameAllChars);
    WriteInt(section, kKeyNameMaxLength, m_nNameMaxLength);
    WriteInt(section, kKeyNameUpper, m_bNameUpper);
    WriteInt(section, kKeyNameLower, m_bNameLower);
    WriteInt(section, kKeyAliasAllChars, m_bAliasAllChars);
    WriteInt(section, kKeyAliasMaxLength, m_nAliasMaxLength);
    WriteInt(section, kKeyAliasUpper, m_bAliasUpper);
    WriteInt(section, kKeyAliasLower, m_bAliasLower);
    WriteInt(section, kKeyAutoNames, m_bAutoNames);
}

// Mirrors LoadNamingStrings: the four sets that are unquoted there are quoted here, and the two
// replacements are plain on both sides. Changing one method requires the same change in the other.
void CNamingRules::SaveNamingStrings(LPCTSTR section) const
{
    WriteString(section, kKeyNameAllowed, Quote(m_strNameAllowed));
    WriteString(section, kKeyNameForbidden, Quote(m_strNameForbidden));
    WriteString(section, kKeyNameReplacement, m_strNameReplacement);
    WriteString(section, kKeyAliasAllowed, Quote(m_strAliasAllowed));
    WriteString(section, kKeyAliasForbidden, Quote(m_strAliasForbidden));
    WriteString(section, kKeyAliasReplacement, m_strAliasReplacement);
}

// --- Type sizes -------------------------------------------------------------------

namespace {
bool ValidTypeIndex(int index) { return index >= 0 && index < kTypeSizeCount; }
} // namespace

// An index outside 0 to 22 gives -1, the same answer as a type with no default, so callers cannot
// tell the two apart. The setters ignore such an index.
int CTypeSizes::GetTypeLength(int index) const { return ValidTypeIndex(index) ? m_nTypeLength[index] : -1; }
int CTypeSizes::GetTypeDecimals(int index) const { return ValidTypeIndex(index) ? m_nTypeDecimals[index] : -1; }

void CTypeSizes::SetTypeLength(int index, int length)
{
    if (ValidTypeIndex(index))
        m_nTypeLength[index] = length;
}

void CTypeSizes::SetTypeDecimals(int index, int decimals)
{
    if (ValidTypeIndex(index))
        m_nTypeDecimals[index] = decimals;
}

// Copies the built-in table row by row; index 7, for example, gets length 10 and 2 decimals.
void CTypeSizes::SetTypeSizeDefaults()
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        m_nTypeLength[i] = kDefaultTypeSizes[i][0];
        m_nTypeDecimals[i] = kDefaultTypeSizes[i][1];
    }
}

// Uses signed 32-bit values, so the -1 that marks no decimals is read back as -1, which the 16-bit
// form could not do. No count is written: the number of pairs comes from kTypeSizeCount, and
// changing that constant changes the layout of all that follows in the file.
void CTypeSizes::SerializeTypeSizes(CArchive& ar)
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        if (ar.IsStoring()) {
            ar << static_cast<LONG>(m_nTypeLength[i]) << static_cast<LONG>(m_nTypeDecimals[i]);
        } else {
            LONG length = 0, decimals = 0;
            ar >> length >> decimals;
            m_nTypeLength[i] = length;
            m_nTypeDecimals[i] = decimals;
        }
    }
}

// "13,2" gives 13 and 2; "10" sets the length and leaves the decimals; ",,10,2" gives 10 and 2,
// since empty pieces are skipped. Pieces after the second are ignored, and an empty text changes
// neither value.
void ParseTypeSize(const CString& text, int& length, int& decimals)
{
    // Only the non-empty pieces between commas count.
    std::string parts[2];
    int count = 0;
    const std::string& bytes = text.Bytes();
    // The position moves past each comma, and past the end after the last piece, which ends the
    // loop. A trailing comma only yields an empty piece.
    for (size_t pos = 0; pos <= bytes.size() && count < 2;) {
        size_t comma = bytes.find(',', pos);
        if (comma == std::string::npos)
            comma = bytes.size();
        if (comma > pos)
            parts[count++] = bytes.substr(pos, comma - pos);
        pos = comma + 1;
    }
    // The piece is cut before conversion, so "123456" gives 12345. Text that does not start with a
    // number converts to 0.
    if (count >= 1)
        length = std::atoi(parts[0].substr(0, 5).c_str());
    // Two characters are just enough for "-1", the value saved for a type without decimals.
    if (count >= 2)
        decimals = std::atoi(parts[1].substr(0, 2).c_str());
}

// Passes the array elements themselves, so a stored text holding only a length keeps the default
// decimals of that type. Call it after the defaults are set.
void CTypeSizes::LoadTypeSizes(LPCTSTR section)
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        const CString value = GetRegString(section, Text(kKeyFirstTypeSize + i), "");
        if (!value.IsEmpty())
            ParseTypeSize(value, m_nTypeLength[i], m_nTypeDecimals[i]);
    }
}

// Writes both numbers even when they are -1, for example "8,-1", which ParseTypeSize reads back to
// the same pair.
void CTypeSizes::SaveTypeSizes(LPCTSTR section) const
{
    for (int i = 0; i < kTypeSizeCount; ++i) {
        CString value;
        value.Format("%ld,%ld", static_cast<long>(m_nTypeLength[i]), static_cast<long>(m_nTypeDecimals[i]));
        WriteString(section, kKeyFirstTypeSize + i, value);
    }
}

// --- Conceptual record ----------------------------------------------------------

COptionsMCD::COptionsMCD()
{
    // SetDefaults leaves the section alone, so resolving it once here is enough for later profile
    // calls, including those that reset the record first.
    m_strSection = Text(kSectionMCD);
    SetDefaults();
}

COptionsMCD::~COptionsMCD() = default;

// Each cast assigns one base part as a whole, so new naming or size fields are copied without a
// change here. The record's own fields are listed by hand, and a new one must be added to the
// list.
void COptionsMCD::CopyFrom(const COptionsMCD& other)
{
    static_cast<CNamingRules&>(*this) = other;
    static_cast<CTypeSizes&>(*this) = other;
    m_strSection = other.m_strSection;
    m_strUniqueConstraintLabel = other.m_strUniqueConstraintLabel;
    m_bCheckDomains = other.m_bCheckDomains;
    m_strCheckProfile = other.m_strCheckProfile;
}

void COptionsMCD::SetDefaults()
{
    SetNamingDefaults();
    SetTypeSizeDefaults();
    m_strUniqueConstraintLabel = Text(kDefaultLabel);
    m_bCheckDomains = TRUE;
    m_strCheckProfile = AfxLoadString(kStrLogicalCheckProfile);
}

int COptionsMCD::GetProfileIntById(UINT keyId, int defaultValue) const
{
    return GetRegInt(m_strSection, Text(keyId), defaultValue);
}

// The parameter is both input and output: what it holds on entry is the fallback, so set it before
// the call.
void COptionsMCD::GetProfileStringById(UINT keyId, CString& value) const
{
    value = GetRegString(m_strSection, Text(keyId), value);
}

// Resets first, so values held before the call are lost and cannot stand in for missing keys.
void COptionsMCD::LoadFromProfile()
{
    SetDefaults();
    const struct {
        UINT key;
        int* field;
    } integers[] = {
        {kKeyNameAllChars, &m_bNameAllChars}, {kKeyNameMaxLength, &m_nNameMaxLength},
        {kKeyNameUpper, &m_bNameUpper},       {kKeyCheckDomains, &m_bCheckDomains},
        {kKeyNameLower, &m_bNameLower},       {kKeyAliasAllChars, &m_bAliasAllChars},
        {kKeyAliasMaxLength, &m_nAliasMaxLength}, {kKeyAliasUpper, &m_bAliasUpper},
        {kKeyAliasLower, &m_bAliasLower},     {kKeyAutoNames, &m_bAutoNames},
    };
    // Each field, now at its default, is handed over as the fallback for its own key. The entries
    // are independent, so their order in the table does not matter; a new setting needs only a
    // row.
    for (const auto& entry : integers)
        *entry.field = GetProfileIntById(entry.key, *entry.field);
    const struct {
        UINT key;
        CString* field;
    } strings[] = {
        {kKeyLabel, &m_strUniqueConstraintLabel},   {kKeyNameAllowed, &m_strNameAllowed},
        {kKeyNameForbidden, &m_strNameForbidden},   {kKeyNameReplacement, &m_strNameReplacement},
        {kKeyAliasAllowed, &m_strAliasAllowed},     {kKeyAliasForbidden, &m_strAliasForbidden},
        {kKeyAliasReplacement, &m_strAliasReplacement}, {kKeyCheckProfile, &m_strCheckProfile},
    };
    for (const auto& entry : strings)
        GetProfileStringById(entry.key, *entry.field);
    // Only the four sets are unquoted, and this has to precede Normalize, which tests them for
    // emptiness and appends to them.
    Unquote(m_strNameAllowed);
    Unquote(m_strNameForbidden);
    Unquote(m_strAliasAllowed);
    Unquote(m_strAliasForbidden);
    LoadTypeSizes(m_strSection);
    Normalize();
}

void COptionsMCD::Normalize()
{
    // A label of 1 to 3 characters is kept. An empty or longer one is replaced whole, not cut:
    // "ABCD" becomes the program's default label.
    if (m_strUniqueConstraintLabel.IsEmpty() || m_strUniqueConstraintLabel.GetLength() > 3)
        m_strUniqueConstraintLabel = AfxLoadString(kStrDefaultLabel);
    NormalizeNaming();
}

// The label comes before the naming part, unlike in the other two records, so the layouts are not
// interchangeable. Values read here are not normalized; a caller that needs repaired values must
// call Normalize.
void COptionsMCD::Serialize(CArchive& ar)
{
    SerializeString(ar, m_strUniqueConstraintLabel);
    SerializeNaming(ar);
    SerializeString(ar, m_strCheckProfile);
    SerializeWord(ar, m_bCheckDomains);
    SerializeTypeSizes(ar);
}

// --- Logical record -----------------------------------------------------------------

COptionsMLDR::COptionsMLDR()
{
    m_strSection = Text(kSectionMLDR);
    SetDefaults();
}

COptionsMLDR::~COptionsMLDR() = default;

void COptionsMLDR::CopyFrom(const COptionsMLDR& other)
{
    static_cast<CNamingRules&>(*this) = other;
    static_cast<CTypeSizes&>(*this) = other;
    m_strSection = other.m_strSection;
    m_strTriggerDriver = other.m_strTriggerDriver;
    m_strCheckProfile = other.m_strCheckProfile;
    m_nAttributeChange = other.m_nAttributeChange;
    m_nObjectDeletion = other.m_nObjectDeletion;
    m_bCheckDomains = other.m_bCheckDomains;
    m_bPrimaryKeyIndex = other.m_bPrimaryKeyIndex;
    m_bForeignKeyIndex = other.m_bForeignKeyIndex;
}

void COptionsMLDR::SetDefaults()
{
    // The common defaults must come first, because the lines below override part of them. Here
    // names forbid the blank and "-" and are put in upper case, while aliases do neither, the
    // reverse of the common rules.
    SetNamingDefaults();
    SetTypeSizeDefaults();
    m_strNameForbidden = " \\/+*-.:;";
    m_bNameUpper = TRUE;
    m_strAliasForbidden = "\\/+*.:;";
    m_bAliasUpper = FALSE;
    m_strTriggerDriver = AfxLoadString(kStrNaturalLanguageDriver);
    m_strCheckProfile = AfxLoadString(kStrPhysicalCheckProfile);
    m_nAttributeChange = kAskFirst;
    m_nObjectDeletion = kAskFirst;
    m_bCheckDomains = TRUE;
    m_bPrimaryKeyIndex = TRUE;
    m_bForeignKeyIndex = TRUE;
}

// The three groups of reads are independent of each other, but all of them rely on the defaults
// set first and on Normalize coming last.
void COptionsMLDR::LoadFromProfile()
{
    SetDefaults();
    LoadNamingIntegers(m_strSection);
    ReadInt(m_strSection, kKeyAttributeChange, m_nAttributeChange, Missing::keepsOnSentinel);
    ReadInt(m_strSection, kKeyObjectDeletion, m_nObjectDeletion, Missing::keepsOnSentinel);
    ReadInt(m_strSection, kKeyCheckDomains, m_bCheckDomains, Missing::keepsOnSentinel);
    ReadInt(m_strSection, kKeyPrimaryKeyIndex, m_bPrimaryKeyIndex, Missing::keepsOnSentinel);
    ReadInt(m_strSection, kKeyForeignKeyIndex, m_bForeignKeyIndex, Missing::keepsOnSentinel);
    LoadNamingStrings(m_strSection);
    ReadString(m_strSection, kKeyCheckProfile, m_strCheckProfile, Missing::keepsOnSentinel);
    ReadString(m_strSection, kKeyTriggerDriver, m_strTriggerDriver, Missing::keepsOnSentinel);
    LoadTypeSizes(m_strSection);
    Normalize();
}

void COptionsMLDR::Normalize() { NormalizeNaming(); }

void COptionsMLDR::Serialize(CArchive& ar)
{
    SerializeNaming(ar);
    SerializeString(ar, m_strCheckProfile);
    SerializeWord(ar, m_nAttributeChange);
    SerializeWord(ar, m_nObjectDeletion);
    // Older files do not contain these three words. Reading them anyway would consume the start of
    // the type sizes and shift the rest. When they are skipped, the fields keep what they held,
    // which is TRUE for a newly built record.
    if (ar.GetFileVersion() >= kFirstVersionWithDomainChecks) {
        SerializeWord(ar, m_bCheckDomains);
        SerializeWord(ar, m_bPrimaryKeyIndex);
        SerializeWord(ar, m_bForeignKeyIndex);
    }
    SerializeTypeSizes(ar);
}

// Normalizing changes the record itself, not just what is written, so the caller's copy may differ
// after the call. Each setting written here has its matching read in LoadFromProfile; a new one
// needs both.
void COptionsMLDR::SaveAsDefaults()
{
    Normalize();
    const LPCTSTR section = m_strSection;
    SaveNamingIntegers(section);
    WriteInt(section, kKeyAttributeChange, m_nAttributeChange);
    WriteInt(section, kKeyObjectDeletion, m_nObjectDeletion);
    WriteInt(section, kKeyCheckDomains, m_bCheckDomains);
    WriteInt(section, kKeyPrimaryKeyIndex, m_bPrimaryKeyIndex);
    WriteInt(section, kKeyForeignKeyIndex, m_bForeignKeyIndex);
    SaveNamingStrings(section);
    WriteString(section, kKeyCheckProfile, m_strCheckProfile);
    WriteString(section, kKeyTriggerDriver, m_strTriggerDriver);
    SaveTypeSizes(section);
}

// --- Processing record ----------------------------------------------------------------

COptionsMGA::COptionsMGA()
{
    m_strSection = Text(kSectionMGA);
    SetDefaults();
}

COptionsMGA::~COptionsMGA() = default;

// This record has no type sizes, so the naming part is the only base to assign.
void COptionsMGA::CopyFrom(const COptionsMGA& other)
{
    static_cast<CNamingRules&>(*this) = other;
    m_strSection = other.m_strSection;
    m_bConfirmActivityLinks = other.m_bConfirmActivityLinks;
}

// Takes the common naming rules unchanged: names keep their case and aliases are put in upper
// case.
void COptionsMGA::SetDefaults()
{
    SetNamingDefaults();
    m_bConfirmActivityLinks = TRUE;
}

void COptionsMGA::LoadFromProfile()
{
    SetDefaults();
    ReadInt(m_strSection, kKeyConfirmActivityLinks, m_bConfirmActivityLinks, Missing::keepsOnSentinel);
    LoadNamingIntegers(m_strSection);
    LoadNamingStrings(m_strSection);
    Normalize();
}

void COptionsMGA::Normalize() { NormalizeNaming(); }

// The naming part comes first and the switch last. This order is bound to the file layout, while
// the profile methods find values by key and may use another order.
void COptionsMGA::Serialize(CArchive& ar)
{
    SerializeNaming(ar);
    SerializeWord(ar, m_bConfirmActivityLinks);
}

// Repairs the naming rules before writing, so an out-of-range length such as 0 reaches the profile
// as 32.
void COptionsMGA::SaveAsDefaults()
{
    Normalize();
    WriteInt(m_strSection, kKeyConfirmActivityLinks, m_bConfirmActivityLinks);
    SaveNamingIntegers(m_strSection);
    SaveNamingStrings(m_strSection);
}
