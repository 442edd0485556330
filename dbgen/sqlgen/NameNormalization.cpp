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
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr UINT kIdsNameEmptied = 13378;
constexpr UINT kIdsReservedTableName = 13379;
constexpr UINT kIdsReservedAttributeName = 13380;
constexpr UINT kIdsReservedIndexName = 13381;
constexpr UINT kIdsReservedPrimaryKeyName = 13382;
constexpr UINT kIdsReservedForeignKeyName = 13383;
constexpr UINT kIdsReservedRuleName = 13405;
constexpr UINT kIdsReservedDatabaseName = 13683;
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

// The statement's own characters, the client program's command character
// and control characters never make a name, whatever the driver allows:
// they would end or break the statement.
const CString& AlwaysForbidden()
{
    static const CString characters = [] {
        CString made = "\"';`\\";
        for (char c = 1; c < 32; ++c)
            made += c;
        made += '\x7F';
        return made;
    }();
    return characters;
}

} // namespace

CString CTransformationMLDMPD::GetForbiddenNameCharacters(const CDriverSGBD& driver)
{
    return driver.m_strForbiddenChars + AlwaysForbidden();
}

namespace {

// The characters a name may not keep, looked up at once: every name of a
// run is read against them. A NUL is none of them: it ends no name.
class ForbiddenSet {
public:
    explicit ForbiddenSet(const CString& characters)
    {
        for (const char c : characters.Bytes())
            m_forbidden[static_cast<unsigned char>(c)] = c != '\0';
    }
    bool Holds(char c) const { return m_forbidden[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> m_forbidden{};
};

void FitName(CString& name, int maxLength, const ForbiddenSet& forbidden, const CString& replacement)
{
    const std::string& bytes = name.Bytes();
    const auto first = std::find_if(bytes.begin(), bytes.end(), [&](char c) { return forbidden.Holds(c); });
    if (first != bytes.end()) {
        const int prefix = static_cast<int>(first - bytes.begin());
        if (replacement.GetLength() == 1 && !forbidden.Holds(replacement[0])) {
            for (int i = prefix; i < name.GetLength(); ++i)
                if (forbidden.Holds(name[i]))
                    name.SetAt(i, replacement[0]);
        } else {
            name = name.Left(prefix);
        }
    }
    if (maxLength > 0 && name.GetLength() > maxLength)
        name = name.Left(maxLength);
}

} // namespace

void CTransformationMLDMPD::ApplyNameSyntax(CString& name, int maxLength, const CString& forbiddenCharacters,
                                            const CString& replacement)
{
    FitName(name, maxLength, ForbiddenSet(forbiddenCharacters), replacement);
}

namespace {

CString FittedName(const CString& name, int maxLength, const CDriverSGBD& driver)
{
    CString fitted = name;
    CTransformationMLDMPD::ApplyNameSyntax(fitted, maxLength, CTransformationMLDMPD::GetForbiddenNameCharacters(driver),
                                           driver.m_cReplacement ? CString(static_cast<char>(driver.m_cReplacement))
                                                                 : CString());
    return fitted;
}

} // namespace

CString CTransformationMLDMPD::GeneratedDatabaseName(const CString& code, const CDriverSGBD& driver)
{
    return FittedName(code, driver.m_nMaxDatabaseName, driver);
}

// A value check is a CHECK constraint, as a Check rule is: it takes the rules' length.
CString CTransformationMLDMPD::GeneratedConstraintName(const CString& name, const CDriverSGBD& driver)
{
    return FittedName(name, driver.m_nMaxRuleName, driver);
}

namespace {

// What the run's normalisation needs of its driver and of the user.
class NameRules {
public:
    explicit NameRules(const CDriverSGBD* driver)
        : m_driver(driver), m_forbidden(driver->m_strForbiddenChars + AlwaysForbidden())
    {
        if (driver->m_cReplacement)
            m_replacement = CString(static_cast<char>(driver->m_cReplacement));
    }

    // The name made to fit; a name that keeps no character stops the run:
    // an empty name would write a broken statement. The message names the
    // object by `objectName()`.
    template <class Label> CString Fit(const CString& name, int maxLength, const Label& objectName) const
    {
        CString fitted = name;
        FitName(fitted, maxLength, m_forbidden, m_replacement);
        if (fitted.IsEmpty() && !name.IsEmpty()) {
            CString message;
            message.Format(AfxLoadString(kIdsNameEmptied), static_cast<LPCTSTR>(objectName()),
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
    ForbiddenSet m_forbidden;
    CString m_replacement;
};

// The text a uniqueness test compares: as it is, or with its ASCII letters
// folded the way CString::CompareNoCase folds them.
std::string ComparedKey(const CString& text, BOOL ignoreCase)
{
    std::string key(text.GetString(), static_cast<size_t>(text.GetLength()));
    if (ignoreCase)
        for (char& c : key)
            c = AsciiToLower(c);
    return key;
}

void NormalizeKind(const NameKind& kind, const NameRules& rules)
{
    for (CObject* object : kind.objects)
        kind.store(object, CString());
    // Each object is compared with those named before it, up to the first
    // one left without a name: the names given until then, as compared.
    std::unordered_set<std::string> given;
    given.reserve(kind.objects.size());
    BOOL unnamedMet = FALSE;
    for (CObject* object : kind.objects) {
        StatusProgressStep();
        CString candidate = rules.Fit(kind.name(object), kind.maxLength, [&] { return kind.label(object); });
        // The last candidate tested is the name given.
        std::string key;
        MakeUniqueExtending(candidate, kind.maxLength, [&](const CString& text) {
            key = ComparedKey(kind.compared(object, text), kind.ignoreCase);
            return given.count(key) != 0 ? TRUE : FALSE;
        });
        rules.CheckReserved(candidate, kind.reservedFormat);
        kind.store(object, candidate);
        const CString stored = kind.generated(object);
        if (stored.IsEmpty())
            unnamedMet = TRUE;
        else if (!unnamedMet)
            given.insert(stored == candidate ? std::move(key) : ComparedKey(kind.compared(object, stored), kind.ignoreCase));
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

// The generated names of one kind of model object, counted, and kept true
// as the normalisation renames those objects: a model-wide uniqueness test
// asks whether any object of the kind bears a name.
class NameCount {
public:
    template <class T> void Fill(const CMessageDoc* document)
    {
        for (CObject* object : CTransformationMLDMPD::CollectObjects(document, T::kTypeCode)) {
            m_members.insert(object);
            ++m_counts[ComparedKey(static_cast<T*>(object)->GetGeneratedName(), FALSE)];
        }
        m_filled = true;
    }
    bool IsFilled() const { return m_filled; }
    BOOL Holds(const CString& name) const { return m_counts.count(ComparedKey(name, FALSE)) != 0 ? TRUE : FALSE; }
    void Renamed(const CObject* object, const CString& before, const CString& after)
    {
        if (!m_filled || !m_members.count(object))
            return;
        const auto old = m_counts.find(ComparedKey(before, FALSE));
        if (old != m_counts.end() && --old->second == 0)
            m_counts.erase(old);
        ++m_counts[ComparedKey(after, FALSE)];
    }

private:
    bool m_filled = false;
    std::unordered_set<const CObject*> m_members;
    std::unordered_map<std::string, int> m_counts;
};

// Stores a generated name and tells the count of its kind, if any.
template <class T> void StoreName(T* object, const CString& name, NameCount* names)
{
    const CString before = object->GetGeneratedName();
    object->SetGeneratedName(name);
    if (names)
        names->Renamed(object, before, object->GetGeneratedName());
}

// Whether an object of kind T bears the name; without counts kept for the
// run, the question is answered alone.
template <class T> BOOL TakenModelWide(const CMessageDoc* document, NameCount* names, const CString& candidate)
{
    NameCount alone;
    if (!names)
        names = &alone;
    if (!names->IsFilled())
        names->Fill<T>(document);
    return names->Holds(candidate);
}

} // namespace

// The model-wide names of keys and indexes while the tables are named.
struct CTransformationMLDMPD::ModelWideNames {
    NameCount primaryKeys;
    NameCount foreignKeys;
    NameCount indexes;
};

void CTransformationMLDMPD::NormalizeNames()
{
    const int range = CountObjects(m_pDocument, {CStorage::kTypeCode, CVueSQL::kTypeCode, CTable::kTypeCode,
                                                 CAttribut::kTypeCode, CRegleGestion::kTypeCode}) +
                      (m_pDocument->GetUserTypes() ? static_cast<int>(m_pDocument->GetUserTypes()->GetCount()) : 0) + 1;
    // The bar goes however the step ends.
    struct Progress {
        explicit Progress(int steps) { StatusProgressBegin(GetDLLText(kUndoNormalizeNames), steps); }
        ~Progress() { StatusProgressEnd(); }
    } progress(range);
    CheckCancel();
    StatusProgressStep();
    // Only scripts name the database and the value checks.
    if (!m_pDriver->m_bAcceptsDAO) {
        NormalizeDatabaseCode();
        NormalizeConstraintNames();
    }
    NormalizeStorageNames();
    NormalizeViewNames();
    NormalizeUserTypeNames();
    NormalizeTableNames();
    NormalizeAttributeNames();
    NormalizeRuleNames(nullptr);
}

CString CTransformationMLDMPD::NormalizeDatabaseName(const CString& code, const CDriverSGBD& driver)
{
    const NameRules rules(&driver);
    const CString generated = rules.Fit(code, driver.m_nMaxDatabaseName, [&] { return code; });
    rules.CheckReserved(generated, AfxLoadString(kIdsReservedDatabaseName));
    return generated;
}

void CTransformationMLDMPD::NormalizeDatabaseCode()
{
    // The update names two models with the same code: one question.
    if (m_strNamedDatabaseCode.IsEmpty() ||
        GeneratedDatabaseName(m_strDatabaseCode, *m_pDriver) != m_strNamedDatabaseCode)
        m_strNamedDatabaseCode = NormalizeDatabaseName(m_strDatabaseCode, *m_pDriver);
}

void CTransformationMLDMPD::NormalizeConstraintNames()
{
    const NameRules rules(m_pDriver);
    for (CObject* object : CollectObjects(m_pDocument, CAttribut::kTypeCode)) {
        const auto* attribute = static_cast<CAttribut*>(object);
        const CString name = attribute->GetConstraintName();
        if (name.IsEmpty())
            continue;
        rules.CheckReserved(rules.Fit(name, m_pDriver->m_nMaxRuleName, [&] { return attribute->GetName(); }),
                            GetDLLText(kDllReservedName));
        CheckCancel();
    }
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
    // The counts last as long as this naming, however it ends.
    ModelWideNames names;
    struct Scope {
        CTransformationMLDMPD& run;
        ModelWideNames* previous;
        ~Scope() { run.m_pModelWideNames = previous; }
    } scope{*this, m_pModelWideNames};
    m_pModelWideNames = &names;
    NormalizeKind(kind, NameRules(m_pDriver));
}

void CTransformationMLDMPD::NormalizePrimaryKeyName(CTable* table)
{
    CClePrimaire* key = table->GetPrimaryKey();
    if (!key)
        return;
    NameCount* names = m_pModelWideNames ? &m_pModelWideNames->primaryKeys : nullptr;
    const NameRules rules(m_pDriver);
    StoreName(key, CString(), names);
    CString candidate = rules.Fit(key->GetShortName(), m_pDriver->m_nMaxKeyName, [&] { return key->GetName(); });
    if (m_pDriver->m_bUniquePrimaryKeyName)
        MakeUniqueFromBase(candidate, m_pDriver->m_nMaxKeyName,
                           [this](const CString& text) { return IsPrimaryKeyNameUsed(text); });
    rules.CheckReserved(candidate, AfxLoadString(kIdsReservedPrimaryKeyName));
    StoreName(key, candidate, names);
}

void CTransformationMLDMPD::NormalizeForeignKeyNames(CTable* table)
{
    NameCount* names = m_pModelWideNames ? &m_pModelWideNames->foreignKeys : nullptr;
    const NameRules rules(m_pDriver);
    const std::vector<CPatteCle*> links = ForeignKeysOf(table);
    for (CPatteCle* link : links)
        StoreName(link, CString(), names);
    for (CPatteCle* link : links) {
        CString candidate = rules.Fit(link->GetName(), m_pDriver->m_nMaxKeyName, [&] { return link->GetName(); });
        CTable* scope = m_pDriver->m_bUniqueForeignKeyName ? nullptr : table;
        MakeUniqueFromBase(candidate, m_pDriver->m_nMaxKeyName,
                           [this, scope](const CString& text) { return IsForeignKeyNameUsed(text, scope); });
        rules.CheckReserved(candidate, AfxLoadString(kIdsReservedForeignKeyName));
        StoreName(link, candidate, names);
        CheckCancel();
    }
}

void CTransformationMLDMPD::NormalizeIndexNames(CTable* table)
{
    NameCount* names = m_pModelWideNames ? &m_pModelWideNames->indexes : nullptr;
    const NameRules rules(m_pDriver);
    const std::vector<CIndex*> indexes = IndexesOf(table);
    for (CIndex* index : indexes)
        StoreName(index, CString(), names);
    for (CIndex* index : indexes) {
        CString candidate = rules.Fit(index->GetShortName(), m_pDriver->m_nMaxIndexName, [&] { return index->GetName(); });
        CTable* scope = m_pDriver->m_bUniqueIndexName ? nullptr : table;
        MakeUniqueFromBase(candidate, m_pDriver->m_nMaxIndexName,
                           [this, scope](const CString& text) { return IsIndexNameUsed(text, scope); });
        rules.CheckReserved(candidate, AfxLoadString(kIdsReservedIndexName));
        StoreName(index, candidate, names);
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

// Whether one of the table's objects bears the candidate as its generated
// name; the scan ends at the first one not named yet.
template <class T> BOOL NamedBefore(const std::vector<T*>& objects, const CString& candidate)
{
    for (const T* object : objects) {
        const CString name = object->GetGeneratedName();
        if (name.IsEmpty())
            return FALSE;
        if (name == candidate)
            return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CTransformationMLDMPD::IsPrimaryKeyNameUsed(const CString& candidate) const
{
    return TakenModelWide<CClePrimaire>(m_pDocument, m_pModelWideNames ? &m_pModelWideNames->primaryKeys : nullptr,
                                        candidate);
}

BOOL CTransformationMLDMPD::IsForeignKeyNameUsed(const CString& candidate, CTable* table) const
{
    return table ? NamedBefore(ForeignKeysOf(table), candidate)
                 : TakenModelWide<CPatteCle>(m_pDocument, m_pModelWideNames ? &m_pModelWideNames->foreignKeys : nullptr,
                                             candidate);
}

BOOL CTransformationMLDMPD::IsIndexNameUsed(const CString& candidate, CTable* table) const
{
    return table ? NamedBefore(IndexesOf(table), candidate)
                 : TakenModelWide<CIndex>(m_pDocument, m_pModelWideNames ? &m_pModelWideNames->indexes : nullptr,
                                          candidate);
}
