// The generated names: each object a database names gets its model name
// made to fit the driver (forbidden characters, replacement, length), unique
// where the DBMS needs it, and checked against the driver's reserved words.

#include "dbgen/sqlgen/TransformationMLDMPD.h"

#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "document/UserTypes.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Storage.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr UINT kIdsNameEmptied = 13378;
constexpr UINT kIdsReservedTableName = 13379;
constexpr UINT kIdsReservedAttributeName = 13380;
constexpr UINT kIdsReservedIndexName = 13381;
constexpr UINT kIdsReservedPrimaryKeyName = 13382;
constexpr UINT kIdsReservedForeignKeyName = 13383;
constexpr UINT kIdsReservedRuleName = 13405;
constexpr UINT kDllReservedName = 9521;
// Storages are named alike on every DBMS.
constexpr int kStorageNameLength = 32;

// One kind of object named as a whole: its objects in model order and how
// its names are read, compared and stored.
struct NameKind {
    std::vector<CObject*> objects;
    int maxLength = 0;
    BOOL ignoreCase = FALSE;
    CString reservedFormat; // empty: no reserved-word question
    std::function<CString(CObject*)> name;
    // How messages name the object.
    std::function<CString(CObject*)> label;
    std::function<CString(CObject*)> generated;
    std::function<void(CObject*, const CString&)> store;
    // The text compared for uniqueness (attributes: "OWNER.name").
    std::function<CString(CObject*, const CString&)> compared = [](CObject*, const CString& n) { return n; };
    // What follows at once an object's stored name (a table's keys and indexes).
    std::function<void(CObject*)> named = [](CObject*) {};
};

CString Suffixed(const CString& base, int maxLength, int counter)
{
    CString suffix;
    suffix.Format("%d", counter);
    CString candidate = base;
    if (maxLength > 0 && candidate.GetLength() > maxLength - suffix.GetLength())
        candidate = candidate.Left(std::max(0, maxLength - suffix.GetLength()));
    return candidate + suffix;
}

// The counter extends the candidate as it stands: CLIENT, CLIENT1, CLIENT12.
void MakeUniqueExtending(CString& candidate, int maxLength, const std::function<BOOL(const CString&)>& used)
{
    for (int counter = 0; used(candidate);)
        candidate = Suffixed(candidate, maxLength, ++counter);
}

// The counter rebuilds the candidate from its base: PK_T1, PK_T2.
void MakeUniqueFromBase(CString& candidate, int maxLength, const std::function<BOOL(const CString&)>& used)
{
    const CString base = candidate;
    for (int counter = 0; used(candidate);)
        candidate = Suffixed(base, maxLength, ++counter);
}

// The statement's own characters and control characters never make a name,
// whatever the driver allows: they would end or break the statement.
CString AlwaysForbidden()
{
    CString characters = "\"';`";
    for (char c = 1; c < 32; ++c)
        characters += c;
    characters += '\x7F';
    return characters;
}

} // namespace

CString CTransformationMLDMPD::GetForbiddenNameCharacters(const CDriverSGBD& driver)
{
    return driver.m_strForbiddenChars + AlwaysForbidden();
}

void CTransformationMLDMPD::ApplyNameSyntax(CString& name, int maxLength, const CString& forbiddenCharacters,
                                            const CString& replacement)
{
    if (!forbiddenCharacters.IsEmpty()) {
        const CString prefix = name.SpanExcluding(forbiddenCharacters);
        if (prefix.GetLength() < name.GetLength()) {
            if (replacement.GetLength() == 1 && forbiddenCharacters.Find(replacement[0]) < 0) {
                for (int i = 0; i < name.GetLength(); ++i)
                    if (forbiddenCharacters.Find(name[i]) >= 0)
                        name.SetAt(i, replacement[0]);
            } else {
                name = prefix;
            }
        }
    }
    if (maxLength > 0 && name.GetLength() > maxLength)
        name = name.Left(maxLength);
}

namespace {

// What the run's normalisation needs of its driver and of the user.
class NameRules {
public:
    explicit NameRules(const CDriverSGBD* driver) : m_driver(driver)
    {
        m_forbidden = driver->m_strForbiddenChars + AlwaysForbidden();
        if (driver->m_cReplacement)
            m_replacement = CString(static_cast<char>(driver->m_cReplacement));
    }

    // The name made to fit; a name that keeps no character stops the run:
    // an empty name would write a broken statement.
    CString Fit(const CString& name, int maxLength, const CString& objectName) const
    {
        CString fitted = name;
        CTransformationMLDMPD::ApplyNameSyntax(fitted, maxLength, m_forbidden, m_replacement);
        if (fitted.IsEmpty() && !name.IsEmpty()) {
            CString message;
            message.Format(AfxLoadString(kIdsNameEmptied), static_cast<LPCTSTR>(objectName),
                           static_cast<LPCTSTR>(m_driver->GetName()));
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
            AfxThrowUserException();
        }
        return fitted;
    }

    // Yes keeps a reserved word; No ends the run.
    void CheckReserved(const CString& candidate, const CString& format) const
    {
        if (format.IsEmpty() || !m_driver->IsReservedWord(candidate))
            return;
        CString message;
        message.Format(format, static_cast<LPCTSTR>(candidate), static_cast<LPCTSTR>(m_driver->GetName()));
        if (AfxMessageBox(message, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            AfxThrowUserException();
    }

private:
    const CDriverSGBD* m_driver;
    CString m_forbidden;
    CString m_replacement;
};

void NormalizeKind(const NameKind& kind, const NameRules& rules)
{
    for (CObject* object : kind.objects)
        kind.store(object, CString());
    for (size_t i = 0; i < kind.objects.size(); ++i) {
        CObject* object = kind.objects[i];
        StatusProgressStep();
        CString candidate = rules.Fit(kind.name(object), kind.maxLength, kind.label(object));
        // Each object is compared with those named before it.
        MakeUniqueExtending(candidate, kind.maxLength, [&](const CString& text) {
            const CString wanted = kind.compared(object, text);
            for (CObject* other : kind.objects) {
                const CString name = kind.generated(other);
                if (name.IsEmpty())
                    return FALSE;
                const CString existing = kind.compared(other, name);
                if ((kind.ignoreCase ? existing.CompareNoCase(wanted) : existing.Compare(wanted)) == 0)
                    return TRUE;
            }
            return FALSE;
        });
        rules.CheckReserved(candidate, kind.reservedFormat);
        kind.store(object, candidate);
        kind.named(object);
        CTransformationMLDMPD::CheckCancel();
    }
}

template <class T> NameKind ObjectKind(const CMessageDoc* document, int maxLength, BOOL ignoreCase, const CString& format)
{
    NameKind kind;
    kind.objects = CTransformationMLDMPD::CollectObjects(document, T::kTypeCode);
    kind.maxLength = maxLength;
    kind.ignoreCase = ignoreCase;
    kind.reservedFormat = format;
    kind.name = [](CObject* o) { return static_cast<T*>(o)->GetName(); };
    kind.label = kind.name;
    kind.generated = [](CObject* o) { return static_cast<T*>(o)->GetGeneratedName(); };
    kind.store = [](CObject* o, const CString& n) { static_cast<T*>(o)->SetGeneratedName(n); };
    return kind;
}

} // namespace

void CTransformationMLDMPD::NormalizeNames()
{
    const int range = static_cast<int>(CollectObjects(m_pDocument, CStorage::kTypeCode).size() +
                                       CollectObjects(m_pDocument, CVueSQL::kTypeCode).size() +
                                       CollectObjects(m_pDocument, CTable::kTypeCode).size() +
                                       CollectObjects(m_pDocument, CAttribut::kTypeCode).size() +
                                       CollectObjects(m_pDocument, CRegleGestion::kTypeCode).size()) +
                      (m_pDocument->GetUserTypes() ? static_cast<int>(m_pDocument->GetUserTypes()->GetCount()) : 0) + 1;
    // The bar goes however the step ends.
    struct Progress {
        explicit Progress(int steps) { StatusProgressBegin(GetDLLText(kUndoNormalizeNames), steps); }
        ~Progress() { StatusProgressEnd(); }
    } progress(range);
    CheckCancel();
    StatusProgressStep();
    NormalizeStorageNames();
    NormalizeViewNames();
    NormalizeUserTypeNames();
    NormalizeTableNames();
    NormalizeAttributeNames();
    NormalizeRuleNames(nullptr);
}

void CTransformationMLDMPD::NormalizeStorageNames()
{
    NormalizeKind(ObjectKind<CStorage>(m_pDocument, kStorageNameLength, TRUE, CString()), NameRules(m_pDriver));
}

void CTransformationMLDMPD::NormalizeViewNames()
{
    NormalizeKind(ObjectKind<CVueSQL>(m_pDocument, m_pDriver->m_nMaxViewName, TRUE, GetDLLText(kDllReservedName)),
                  NameRules(m_pDriver));
}

void CTransformationMLDMPD::NormalizeUserTypeNames()
{
    NameKind kind;
    if (CUserTypesMap* types = m_pDocument->GetUserTypes())
        for (POSITION pos = types->GetStartPosition(); pos;)
            kind.objects.push_back(types->GetNextType(pos));
    kind.maxLength = m_pDriver->m_nMaxUserTypeName;
    kind.ignoreCase = TRUE;
    kind.reservedFormat = GetDLLText(kDllReservedName);
    kind.name = [](CObject* o) { return static_cast<CUserType*>(o)->m_strName; };
    kind.label = kind.name;
    kind.generated = [](CObject* o) { return static_cast<CUserType*>(o)->GetGeneratedName(); };
    kind.store = [](CObject* o, const CString& n) { static_cast<CUserType*>(o)->SetGeneratedName(n); };
    NormalizeKind(kind, NameRules(m_pDriver));
}

void CTransformationMLDMPD::NormalizeTableNames(BOOL withIndexes)
{
    NameKind kind = ObjectKind<CTable>(m_pDocument, m_pDriver->m_nMaxTableName, FALSE, AfxLoadString(kIdsReservedTableName));
    kind.named = [this, withIndexes](CObject* o) {
        auto* table = static_cast<CTable*>(o);
        NormalizePrimaryKeyName(table);
        NormalizeForeignKeyNames(table);
        if (withIndexes)
            NormalizeIndexNames(table);
    };
    NormalizeKind(kind, NameRules(m_pDriver));
}

void CTransformationMLDMPD::NormalizePrimaryKeyName(CTable* table)
{
    CClePrimaire* key = table->GetPrimaryKey();
    if (!key)
        return;
    const NameRules rules(m_pDriver);
    key->SetGeneratedName(CString());
    CString candidate = rules.Fit(key->GetShortName(), m_pDriver->m_nMaxKeyName, key->GetName());
    if (m_pDriver->m_bUniquePrimaryKeyName)
        MakeUniqueFromBase(candidate, m_pDriver->m_nMaxKeyName,
                           [this](const CString& text) { return IsPrimaryKeyNameUsed(text); });
    rules.CheckReserved(candidate, AfxLoadString(kIdsReservedPrimaryKeyName));
    key->SetGeneratedName(candidate);
}

void CTransformationMLDMPD::NormalizeForeignKeyNames(CTable* table)
{
    const NameRules rules(m_pDriver);
    const std::vector<CPatteCle*> links = ForeignKeysOf(table);
    for (CPatteCle* link : links)
        link->SetGeneratedName(CString());
    for (CPatteCle* link : links) {
        CString candidate = rules.Fit(link->GetName(), m_pDriver->m_nMaxKeyName, link->GetName());
        CTable* scope = m_pDriver->m_bUniqueForeignKeyName ? nullptr : table;
        MakeUniqueFromBase(candidate, m_pDriver->m_nMaxKeyName,
                           [this, scope](const CString& text) { return IsForeignKeyNameUsed(text, scope); });
        rules.CheckReserved(candidate, AfxLoadString(kIdsReservedForeignKeyName));
        link->SetGeneratedName(candidate);
        CheckCancel();
    }
}

void CTransformationMLDMPD::NormalizeIndexNames(CTable* table)
{
    const NameRules rules(m_pDriver);
    const std::vector<CIndex*> indexes = IndexesOf(table);
    for (CIndex* index : indexes)
        index->SetGeneratedName(CString());
    for (CIndex* index : indexes) {
        CString candidate = rules.Fit(index->GetShortName(), m_pDriver->m_nMaxIndexName, index->GetName());
        CTable* scope = m_pDriver->m_bUniqueIndexName ? nullptr : table;
        MakeUniqueFromBase(candidate, m_pDriver->m_nMaxIndexName,
                           [this, scope](const CString& text) { return IsIndexNameUsed(text, scope); });
        rules.CheckReserved(candidate, AfxLoadString(kIdsReservedIndexName));
        index->SetGeneratedName(candidate);
        CheckCancel();
    }
}

void CTransformationMLDMPD::NormalizeAttributeNames()
{
    NameKind kind =
        ObjectKind<CAttribut>(m_pDocument, m_pDriver->m_nAttributeNameLength, FALSE, AfxLoadString(kIdsReservedAttributeName));
    // Attribute names need only be unique within their table.
    kind.name = [](CObject* o) { return static_cast<CAttribut*>(o)->ShortName(); };
    kind.compared = [](CObject* o, const CString& n) { return static_cast<CAttribut*>(o)->OwnerName() + "." + n; };
    NormalizeKind(kind, NameRules(m_pDriver));
}

void CTransformationMLDMPD::NormalizeRuleNames(CRegleGestion* rule)
{
    // One rule given is named alone: it is tested but never suffixed.
    NameKind kind = ObjectKind<CRegleGestion>(rule ? nullptr : m_pDocument, m_pDriver->m_nMaxRuleName, FALSE,
                                              AfxLoadString(kIdsReservedRuleName));
    if (rule)
        kind.objects = {rule};
    NormalizeKind(kind, NameRules(m_pDriver));
}

namespace {

// Whether one of the objects bears the candidate as its generated name; with
// `untilUnnamed` the scan ends at the first one not named yet.
template <class T> BOOL NameTaken(const std::vector<T*>& objects, const CString& candidate, BOOL untilUnnamed)
{
    for (const T* object : objects) {
        const CString name = object->GetGeneratedName();
        if (untilUnnamed && name.IsEmpty())
            return FALSE;
        if (name == candidate)
            return TRUE;
    }
    return FALSE;
}

template <class T> std::vector<T*> ObjectsOf(const CMessageDoc* document)
{
    std::vector<T*> objects;
    for (CObject* object : CTransformationMLDMPD::CollectObjects(document, T::kTypeCode))
        objects.push_back(static_cast<T*>(object));
    return objects;
}

} // namespace

BOOL CTransformationMLDMPD::IsPrimaryKeyNameUsed(const CString& candidate) const
{
    return NameTaken(ObjectsOf<CClePrimaire>(m_pDocument), candidate, FALSE);
}

BOOL CTransformationMLDMPD::IsForeignKeyNameUsed(const CString& candidate, CTable* table) const
{
    return table ? NameTaken(ForeignKeysOf(table), candidate, TRUE)
                 : NameTaken(ObjectsOf<CPatteCle>(m_pDocument), candidate, FALSE);
}

BOOL CTransformationMLDMPD::IsIndexNameUsed(const CString& candidate, CTable* table) const
{
    return table ? NameTaken(IndexesOf(table), candidate, TRUE)
                 : NameTaken(ObjectsOf<CIndex>(m_pDocument), candidate, FALSE);
}
