// The type maps of the libraries: their default tables and their profile
// sections.

#include "plugins/framework/TypeMaps.h"

#include "plugins/framework/PluginApp.h"

#include "platform/core/Path.h"
#include "platform/core/PrivateProfile.h"
#include "platform/vrdll/StringTable.h"

#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CVRTypeMap, CObject)
IMPLEMENT_DYNAMIC(CVRToProgressType, CVRTypeMap)
IMPLEMENT_DYNAMIC(CVRToMagicType, CVRTypeMap)
IMPLEMENT_DYNAMIC(CVRToNatstarType, CVRTypeMap)
IMPLEMENT_DYNAMIC(CVRToAS400Type, CVRTypeMap)

namespace {

// The logical codes, in the shared order.
enum : int {
    Caractere = 365, CaractereVariable, CaractereLong, CaractereLongVariable, EntierCourt, Entier, EntierLong,
    Decimal, Reel, ReelDouble, Monnaie, Date, Heure, DateHeure, Octet, Bit, Booleen, Binaire, BinaireVariable,
    Texte, Ole, Image, Son, Autre
};

} // namespace

CVRTypeMap::CVRTypeMap(const Definition& definition) : m_definition(definition)
{
    m_logicalToTarget.resize(kLogicalTypeCount);
    m_targetToLogical.resize(static_cast<size_t>(definition.targetCount));
    LoadDefaults();
    LoadFromProfile();
}

void CVRTypeMap::LoadDefaults()
{
    for (int i = 0; i < kLogicalTypeCount; ++i) {
        TypeCorrespondence& row = m_logicalToTarget[static_cast<size_t>(i)];
        row.logicalCode = kFirstLogicalCode + i;
        row.logicalName = AfxLoadString(kFirstLogicalNameId + static_cast<UINT>(i));
        row.targetCode = m_definition.defaultTargets[i];
        row.targetName = AfxLoadString(static_cast<UINT>(row.targetCode));
    }
    for (int i = 0; i < m_definition.targetCount; ++i) {
        TypeCorrespondence& row = m_targetToLogical[static_cast<size_t>(i)];
        row.targetCode = m_definition.defaultLogicals[i][0];
        row.targetName = AfxLoadString(static_cast<UINT>(row.targetCode));
        row.logicalCode = m_definition.defaultLogicals[i][1];
        row.logicalName = AfxLoadString(kFirstLogicalNameId + static_cast<UINT>(row.logicalCode - kFirstLogicalCode));
    }
}

void CVRTypeMap::LoadFromProfile()
{
    const CPrivateProfile profile(L4GProfilePath());
    const CString targetSection = AfxLoadString(m_definition.targetToLogicalSectionId);
    for (TypeCorrespondence& row : m_targetToLogical) {
        const CString value = profile.GetString(targetSection, row.targetName);
        if (!value.IsEmpty()) {
            row.logicalName = value;
            row.logicalCode = GetLogicalCodeByName(value);
        }
    }
    const CString logicalSection = AfxLoadString(m_definition.logicalToTargetSectionId);
    for (TypeCorrespondence& row : m_logicalToTarget) {
        const CString value = profile.GetString(logicalSection, row.logicalName);
        if (!value.IsEmpty()) {
            row.targetName = value;
            row.targetCode = GetTargetCodeByName(value);
        }
    }
}

BOOL CVRTypeMap::SaveToProfile() const
{
    const CPrivateProfile profile(L4GProfilePath());
    // The user's settings folder is made on the first write there.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(ToNativePath(profile.GetPath())).parent_path(), ignored);
    BOOL ok = TRUE;
    const CString targetSection = AfxLoadString(m_definition.targetToLogicalSectionId);
    CPrivateProfile writer(profile.GetPath());
    for (const TypeCorrespondence& row : m_targetToLogical)
        if (!writer.WriteString(targetSection, row.targetName, row.logicalName))
            ok = FALSE;
    const CString logicalSection = AfxLoadString(m_definition.logicalToTargetSectionId);
    for (const TypeCorrespondence& row : m_logicalToTarget)
        if (!writer.WriteString(logicalSection, row.logicalName, row.targetName))
            ok = FALSE;
    return ok;
}

int CVRTypeMap::GetLogicalCodeByName(const CString& name) const
{
    for (const TypeCorrespondence& row : m_logicalToTarget)
        if (row.logicalName == name)
            return row.logicalCode;
    return kOtherLogicalCode;
}

int CVRTypeMap::GetTargetCodeByLogicalCode(int logicalCode) const
{
    for (const TypeCorrespondence& row : m_logicalToTarget)
        if (row.logicalCode == logicalCode)
            return row.targetCode;
    return kFirstTargetCode;
}

int CVRTypeMap::GetTargetCodeByName(const CString& name) const
{
    for (const TypeCorrespondence& row : m_targetToLogical)
        if (row.targetName == name)
            return row.targetCode;
    return kFirstTargetCode;
}

CString CVRTypeMap::GetTargetNameByLogicalCode(int logicalCode) const
{
    for (const TypeCorrespondence& row : m_logicalToTarget)
        if (row.logicalCode == logicalCode)
            return row.targetName;
    for (const TypeCorrespondence& row : m_targetToLogical)
        if (row.targetCode == kFirstTargetCode)
            return row.targetName;
    return AfxLoadString(kFirstTargetCode);
}

int CVRTypeMap::GetLogicalCodeByTargetName(const CString& targetName, BOOL ignoreCase) const
{
    for (const TypeCorrespondence& row : m_targetToLogical)
        if (ignoreCase ? row.targetName.CompareNoCase(targetName) == 0 : row.targetName == targetName)
            return row.logicalCode;
    return kOtherLogicalCode;
}

TypeCorrespondence* CVRTypeMap::FindTargetRow(int targetCode)
{
    for (TypeCorrespondence& row : m_targetToLogical)
        if (row.targetCode == targetCode)
            return &row;
    return nullptr;
}

// --- The libraries' tables ------------------------------------------------------------

namespace {

// Progress: CHARACTER, DATE, DECIMAL, INTEGER, LOGICAL, RECID.
enum : int { PCharacter = 26000, PDate, PDecimal, PInteger, PLogical, PRecid };
const int kProgressTargets[CVRTypeMap::kLogicalTypeCount] = {
    PCharacter, PCharacter, PCharacter, PCharacter, // Caractère .. long variable
    PInteger,   PInteger,   PInteger,               // Entier court, Entier, Entier long
    PDecimal,   PDecimal,   PDecimal,   PDecimal,   // Décimal, Réel, Réel double, Monnaie
    PDate,      PDate,      PDate,                  // Date, Heure, Date et Heure
    PInteger,   PInteger,                           // Octet, Bit
    PLogical,                                       // Booléen
    PCharacter, PCharacter, PCharacter,             // Binaire, Binaire variable, Texte
    PCharacter, PCharacter, PCharacter, PCharacter, // OLE, Image, Son, Autre
};
const int kProgressLogicals[][2] = {{PCharacter, Caractere}, {PDate, Date},     {PDecimal, Decimal},
                                    {PInteger, EntierLong},  {PLogical, Booleen}, {PRecid, EntierLong}};
const CVRTypeMap::Definition kProgress = {6, 27135, 27136, kProgressTargets, kProgressLogicals};

// Magic: Alpha, Numérique, Numérique(l,p), Logique, Date, Temps, Mémo, Blob (or Image).
enum : int { MAlpha = 26000, MNumeric, MNumericLp, MLogical, MDate, MTime, MMemo, MBlob };
const int kMagicTargets[CVRTypeMap::kLogicalTypeCount] = {
    MAlpha,     MAlpha,     MAlpha,     MAlpha,     // Caractère .. long variable
    MNumeric,   MNumeric,   MNumeric,               // Entier court, Entier, Entier long
    MNumericLp, MNumericLp, MNumericLp, MNumericLp, // Décimal, Réel, Réel double, Monnaie
    MDate,      MTime,      MDate,                  // Date, Heure, Date et Heure
    MNumeric,   MNumeric,                           // Octet, Bit
    MLogical,                                       // Booléen
    MNumeric,   MNumeric,                           // Binaire, Binaire variable
    MMemo,                                          // Texte
    MBlob,      MBlob,      MBlob,                  // OLE, Image, Son
    MAlpha,                                         // Autre
};
const int kMagicLogicals[][2] = {{MAlpha, Caractere}, {MNumeric, EntierLong}, {MNumericLp, Decimal},
                                 {MLogical, Booleen}, {MDate, Date},          {MTime, Heure},
                                 {MMemo, Texte},      {MBlob, Image}};
const CVRTypeMap::Definition kMagic = {8, 27135, 27136, kMagicTargets, kMagicLogicals};

// NatStar: NONE, INTEGER, FLOAT, DECIMAL, STRING, BOOLEAN, PASSWORD, DATE,
// TIME, DATETIME, TEXT, ARRAY, STRUCTURE, GRAPHIC.
enum : int {
    NNone = 26000, NInteger, NFloat, NDecimal, NString, NBoolean, NPassword, NDate, NTime, NDateTime, NText,
    NArray, NStructure, NGraphic
};
const int kNatstarTargets[CVRTypeMap::kLogicalTypeCount] = {
    NString,    NPassword, NString,  NString, // Caractère, variable, long, long variable
    NInteger,   NInteger,  NInteger,          // Entier court, Entier, Entier long
    NDecimal,   NFloat,    NFloat,   NDecimal, // Décimal, Réel, Réel double, Monnaie
    NDate,      NTime,     NDateTime,          // Date, Heure, Date et Heure
    NInteger,   NInteger,                      // Octet, Bit
    NBoolean,                                  // Booléen
    NStructure, NArray,                        // Binaire, Binaire variable
    NText,                                     // Texte
    NString,    NGraphic,  NString,            // OLE, Image, Son
    NNone,                                     // Autre
};
const int kNatstarLogicals[][2] = {
    {NNone, Autre},          {NInteger, Entier},        {NFloat, Reel},       {NDecimal, Decimal},
    {NString, Caractere},    {NBoolean, Booleen},       {NPassword, CaractereVariable},
    {NDate, Date},           {NTime, Heure},            {NDateTime, DateHeure}, {NText, Texte},
    {NArray, BinaireVariable}, {NStructure, Binaire},   {NGraphic, Image}};
const CVRTypeMap::Definition kNatstar = {14, 27135, 27136, kNatstarTargets, kNatstarLogicals};

// AS/400: Alphanumérique, Numérique condensé, étendu, flottant, binaire,
// Hexadécimal, Date, Heure, Date/Heure.
enum : int { AAlpha = 26000, APacked, AZoned, AFloat, ABinary, AHex, ADate, ATime, ATimestamp };
const int kAS400Targets[CVRTypeMap::kLogicalTypeCount] = {
    AAlpha,  AAlpha,  AAlpha,  AAlpha,  // Caractère .. long variable
    AZoned,  AZoned,  APacked,          // Entier court, Entier, Entier long
    APacked, APacked, APacked, APacked, // Décimal, Réel, Réel double, Monnaie
    ADate,   ATime,   ATimestamp,       // Date, Heure, Date et Heure
    AZoned,  AZoned,                    // Octet, Bit
    ABinary,                            // Booléen
    AHex,    AHex,                      // Binaire, Binaire variable
    AAlpha,                             // Texte
    AHex,    AHex,    AHex,             // OLE, Image, Son
    AAlpha,                             // Autre
};
// The library's own order of its rows.
const int kAS400Logicals[][2] = {{AAlpha, Caractere}, {AZoned, ReelDouble},  {AFloat, ReelDouble},
                                 {ABinary, Booleen},  {ADate, Date},         {ATime, Heure},
                                 {APacked, ReelDouble}, {AHex, Binaire},     {ATimestamp, DateHeure}};
const CVRTypeMap::Definition kAS400 = {9, 27001, 27002, kAS400Targets, kAS400Logicals};

} // namespace

CVRToProgressType::CVRToProgressType() : CVRTypeMap(kProgress) {}
CVRToMagicType::CVRToMagicType() : CVRTypeMap(kMagic) {}
CVRToNatstarType::CVRToNatstarType() : CVRTypeMap(kNatstar) {}
CVRToAS400Type::CVRToAS400Type() : CVRTypeMap(kAS400) {}
