// A check profile as the library "VANDREL.CTL" holds it (encodings of
// platform/core/Archive.cpp; the library: count, then objects CControle):
//   WORD     profile version (11)
//   CString  name; WORD model kind; CString description; WORD default
//   WORD     n, then n x WORD excluded object types
//   WORD     n, then n criteria: object CControleItem
//              (WORD code, message id, type code, level, mandatory;
//               written with it and read after it from version 2:
//               WORD conceptual, organisational, logical)
//   WORD     apply to sub-models                                      version >= 5
//   Versions before 11 gain the criteria added since when read.
#include "records/Controle.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/vrdll/VRDLL.h"

#include <initializer_list>

// The archive schema stays 0 for both classes. Changes of layout are told by the version word at
// the head of each profile, which CControle::Serialize reads and acts on.
IMPLEMENT_SERIAL(CControleItem, CObject, 0)
IMPLEMENT_SERIAL(CControle, CObject, 0)

// --- CControleItem ----------------------------------------------------------------------------

CControleItem::CControleItem(short code, short messageId, short typeCode, short level, BOOL mandatory)
    : m_nCode(code), m_nMessageId(messageId), m_nTypeCode(typeCode), m_nLevel(level), m_bMandatory(mandatory)
{
}

// Storing writes eight words but loading takes only five. An item cannot see the profile version,
// so CControle::Serialize decides whether the three level flags follow and calls ReadLevelFlags
// for them.
void CControleItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nCode << m_nMessageId << m_nTypeCode << m_nLevel << static_cast<WORD>(m_bMandatory)
           << static_cast<WORD>(m_bConceptual) << static_cast<WORD>(m_bOrganisational)
           << static_cast<WORD>(m_bLogical);
        return;
    }
    // BOOL is wider than the stored word, so the flag goes through a WORD to keep the reading in
    // step with the stream.
    WORD mandatory = 0;
    ar >> m_nCode >> m_nMessageId >> m_nTypeCode >> m_nLevel >> mandatory;
    m_bMandatory = mandatory;
}

// Must run straight after the item itself has been read, and only for profiles of version 2 or
// more. Called on a version 1 profile, it would eat the first three words of whatever comes next.
void CControleItem::ReadLevelFlags(CArchive& ar)
{
    WORD conceptual = 0, organisational = 0, logical = 0;
    ar >> conceptual >> organisational >> logical;
    m_bConceptual = conceptual;
    m_bOrganisational = organisational;
    m_bLogical = logical;
}

// A sub-kind outside 0 to 2 has no flag of its own and answers TRUE, so it never rules a criterion
// out.
BOOL CControleItem::GetLevelFlag(short subKind) const
{
    switch (subKind) {
    case 0: return m_bConceptual;
    case 1: return m_bOrganisational;
    case 2: return m_bLogical;
    default: return TRUE;
    }
}

void CControleItem::SetLevelFlag(short subKind, BOOL flag)
{
    switch (subKind) {
    case 0: m_bConceptual = flag; break;
    case 1: m_bOrganisational = flag; break;
    case 2: m_bLogical = flag; break;
    default: break;
    }
}

// Fills the item that *target points to, or makes a new one when it is null. A new item belongs to
// the caller.
void CControleItem::CopyTo(CControleItem** target) const
{
    if (!*target)
        *target = new CControleItem;
    CControleItem* copy = *target;
    copy->m_nCode = m_nCode;
    copy->m_nMessageId = m_nMessageId;
    copy->m_nTypeCode = m_nTypeCode;
    copy->m_nLevel = m_nLevel;
    copy->m_bMandatory = m_bMandatory;
    copy->m_bConceptual = m_bConceptual;
    copy->m_bOrganisational = m_bOrganisational;
    copy->m_bLogical = m_bLogical;
}

// --- CControle --------------------------------------------------------------------------------

namespace {

// A code alone does not identify a criterion: 56 carries message 5177 for type 2 but 20020 for
// types 61 and 71. Lookups therefore go by code and object type together.
struct Criterion {
    short code;
    short message;
    short level;
    BOOL mandatory;
};
using Criteria = std::initializer_list<Criterion>;
// Marks the mandatory criteria in the tables below, where a plain 0 means optional.
constexpr BOOL M = TRUE;

// The criteria each object type adds after the general and named-object ones.
Criteria TypeCriteria(short type)
{
    // The tables are static because an initializer_list only refers to its array: the copy
    // returned to the caller would dangle if the array ended with the call.
    static const Criteria entity = {{13, 3084, 0, 0}, {14, 3085, 0, 0}, {15, 3086, 0, 0}, {16, 3087, 1, M},
                                    {17, 3088, 2, 0}, {46, 3114, 1, M}, {50, 3115, 0, 0}, {42, 3113, 1, M}};
    static const Criteria relation = {{18, 3089, 1, M}, {19, 3090, 1, M}, {20, 3091, 2, 0}, {21, 3092, 1, 0},
                                      {22, 3093, 2, 0}, {23, 3094, 0, 0}, {42, 3113, 1, M}, {56, 5177, 2, 0}};
    static const Criteria property = {{39, 3110, 2, 0}, {40, 3111, 2, 0}, {24, 3095, 0, 0}};
    static const Criteria table = {{13, 3084, 0, 0}, {14, 3085, 0, 0}, {43, 5125, 1, 0},
                                   {44, 5127, 2, 0}, {47, 5163, 0, 0}, {42, 3113, 1, 0}};
    static const Criteria attribute = {{39, 3110, 2, 0}, {40, 3111, 2, 0}, {42, 3113, 1, 0},
                                       {24, 3095, 0, 0}, {54, 3118, 0, 0}, {55, 3119, 0, 0}};
    static const Criteria primaryKey = {{45, 5128, 2, 0}, {42, 3113, 1, 0}};
    static const Criteria index = {{49, 5165, 2, 0}, {51, 5169, 2, 0}, {42, 3113, 1, 0}, {52, 3116, 2, 0},
                                   {53, 3117, 2, 0}};
    static const Criteria unique = {{29, 3100, 1, 0}, {30, 3101, 1, 0}, {35, 3106, 1, 0}, {31, 3102, 1, 0}};
    static const Criteria interRelation = {{32, 3103, 1, 0}, {33, 3104, 1, 0}, {34, 3105, 1, 0}};
    static const Criteria specialisation = {{36, 3107, 1, 0}, {37, 3108, 0, 0}, {38, 3109, 0, 0}};
    static const Criteria inheritance = {{27, 3098, 1, M}, {28, 3099, 1, M}, {42, 3113, 1, M}};
    static const Criteria rule = {{25, 3096, 0, 0}, {26, 3097, 0, 0}, {42, 3113, 1, M}, {77, 20243, 2, 0}};
    static const Criteria message = {{58, 20022, 2, 0}, {59, 20023, 2, 0}, {60, 20024, 2, 0},
                                     {56, 20020, 2, 0}, {57, 20021, 2, 0}, {83, 20025, 2, 0}};
    static const Criteria actor = {{61, 20050, 2, 0}, {66, 20228, 2, 0}, {62, 20072, 2, 0}};
    static const Criteria domain = {{61, 20050, 2, 0}, {66, 20228, 2, 0}};
    static const Criteria activity = {{63, 20091, 0, 0}, {64, 20229, 2, 0}, {65, 20230, 2, 0}, {67, 20231, 2, 0},
                                      {69, 20232, 2, 0}, {70, 20233, 2, 0}, {71, 20234, 2, 0}, {72, 20235, 2, 0},
                                      {73, 20236, 2, 0}, {74, 20237, 2, 0}, {75, 20238, 2, 0}, {76, 20239, 2, 0}};
    static const Criteria dataView = {{78, 20240, 2, 0}, {79, 20241, 2, 0}, {80, 20242, 2, 0}};
    static const Criteria station = {{81, 20248, 2, 0}};
    static const Criteria state = {{56, 20020, 2, 0}, {57, 20021, 2, 0}};
    // Types 4 and 12 share one table, as do 17 and 18. A type without a table gets an empty list,
    // so AddObjectKind leaves it with the general and named-object criteria alone.
    switch (type) {
    case 1: return entity;
    case 2: return relation;
    case 4:
    case 12: return property;
    case 5: return table;
    case 6: return attribute;
    case 7: return primaryKey;
    case 10: return index;
    case 13: return unique;
    case 14: return interRelation;
    case 15: return specialisation;
    case 17:
    case 18: return inheritance;
    case 20: return rule;
    case 61: return message;
    case 62: return actor;
    case 64: return domain;
    case 66: return activity;
    case 67: return dataView;
    case 69: return station;
    case 71: return state;
    default: return {};
    }
}

// The reference-link criteria of type 9, as the upgrade steps bring them.
const Criteria kReferenceStep7 = {{48, 5164, 1, M}, {41, 3112, 1, 0}, {2, 5176, 0, 0}, {42, 3113, 1, 0},
                                  {3, 3074, 0, 0}};
// The step lists serve twice: UpgradeItems adds one of them per step to an older profile, while
// AddLinkKind adds all five to a fresh one. A criterion put into an existing list does not reach
// profiles already saved at or past that step.
const Criteria kReferenceStep8 = {{98, 3121, 2, 0}, {99, 3122, 2, 0}, {100, 3123, 2, 0}, {101, 3124, 2, 0}};
const Criteria kReferenceStep9 = {{103, 3126, 2, 0}};
const Criteria kReferenceStep10 = {{106, 3129, 2, 0}, {107, 3130, 2, 0}, {108, 3131, 2, 0},
                                   {109, 3132, 2, 0}, {110, 3133, 2, 0}, {111, 3134, 2, 0},
                                   {112, 3135, 2, 0}, {113, 3137, 2, 0}, {114, 3138, 2, 0}};
const Criteria kReferenceStep11 = {{104, 3127, 2, 0}};

} // namespace

CControle::CControle(const CString& name, WORD modelKind, const CString& description)
    : m_strName(name), m_strDescription(description), m_wModelKind(modelKind)
{
}

// The profile owns its items, so they go with it.
CControle::~CControle() { DeleteItems(); }

// Leaves the exclusion list and the other members alone. GetNext moves on before the item is
// deleted, and RemoveAll then drops the nodes, whose pointers are dead by that time.
void CControle::DeleteItems()
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        delete m_items.GetNext(pos);
    m_items.RemoveAll();
}

// Empties the profile without deleting it. A null profile is accepted.
void SharedDeleteListObjects(CControle* profile)
{
    if (profile)
        profile->DeleteItems();
}

void CControle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version goes first because the reader needs it to know which later fields are there
        // and which upgrade steps to run.
        ar << kProfileVersion << m_strName << m_wModelKind << m_strDescription << static_cast<WORD>(m_bDefault);
        ar << static_cast<WORD>(m_excluded.GetSize());
        for (int i = 0; i < m_excluded.GetSize(); ++i)
            ar << m_excluded[i];
        ar.WriteCount(static_cast<DWORD>(m_items.GetCount()));
        for (POSITION pos = m_items.GetHeadPosition(); pos;)
            ar.WriteObject(m_items.GetNext(pos));
        ar << static_cast<WORD>(m_bApplyToSubModel);
        return;
    }

    WORD version = 0, flag = 0;
    ar >> version >> m_strName >> m_wModelKind >> m_strDescription >> flag;
    m_bDefault = flag;
    WORD excluded = 0;
    ar >> excluded;
    ar.CheckCount(excluded, 2);
    for (WORD i = 0; i < excluded; ++i) {
        WORD type = 0;
        ar >> type;
        m_excluded.Add(type);
    }
    // One word, not the long count form.
    WORD count = 0;
    ar >> count;
    // The least an item can take: five words of its own make 10 bytes, with 2 more for what the
    // archive puts before an object.
    ar.CheckCount(count, 2 + 10);
    for (WORD i = 0; i < count; ++i) {
        auto* item = static_cast<CControleItem*>(ar.ReadOwnedObject(RUNTIME_CLASS(CControleItem)));
        if (!item)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // The item joins the list before its flags are read, so if that read throws, the profile
        // already owns it and its destructor frees it.
        m_items.AddTail(item);
        if (version > 1)
            item->ReadLevelFlags(ar);
    }
    if (version < 4)
        Add(56, 5177, 2, 2);
    // The variable still holds the default flag read above. Without this reset, a profile older
    // than version 5 would take that value as its sub-model setting.
    flag = 0;
    if (version >= 5)
        ar >> flag;
    m_bApplyToSubModel = flag;
    // Each step runs only for profiles older than it, in rising order: version 8 runs 9, 10 and
    // 11, version 11 runs none. A new version needs this bound, a case in UpgradeItems and
    // kProfileVersion raised together.
    for (short step = 6; step <= 11; ++step) {
        if (version < step)
            UpgradeItems(step, &ar);
    }
}

// The list names what is left out, so a type is controlled unless found there, and an empty list
// means that every type is controlled.
BOOL CControle::IsKindControlled(short typeCode) const
{
    for (int i = 0; i < m_excluded.GetSize(); ++i) {
        // The list holds unsigned words, so the code is converted first: -1 would otherwise never
        // equal its stored form 65535.
        if (m_excluded[i] == static_cast<WORD>(typeCode))
            return FALSE;
    }
    return TRUE;
}

// Adds a type only when it is not listed yet, so repeated calls do not pile up entries. The return
// right after RemoveAt also keeps the loop from going on over shifted indexes.
void CControle::SetKindControlled(short typeCode, BOOL controlled)
{
    for (int i = 0; i < m_excluded.GetSize(); ++i) {
        if (m_excluded[i] == static_cast<WORD>(typeCode)) {
            if (controlled)
                m_excluded.RemoveAt(i);
            return;
        }
    }
    if (!controlled)
        m_excluded.Add(static_cast<WORD>(typeCode));
}

// The list takes ownership: the item must come from new and must not be deleted by the caller. The
// result is 1 in every case.
int CControle::AddItem(CControleItem* item)
{
    m_items.AddTail(item);
    return 1;
}

void CControle::Add(short code, short message, short type, short level, BOOL mandatory)
{
    AddItem(new CControleItem(code, message, type, level, mandatory));
}

// Returns the first match, or null. The item still belongs to the profile and dies with
// DeleteItems.
CControleItem* CControle::FindItem(short code, short typeCode) const
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CControleItem*>(m_items.GetNext(pos));
        if (item->GetCode() == code && item->GetTypeCode() == typeCode)
            return item;
    }
    return nullptr;
}

// Gives 0 when nothing is to be checked. A controlled type yields the effective level of its first
// matching item. An excluded type yields 0, except before a transformation, when its mandatory
// criteria count as errors. With type 1 excluded, code 16 (mandatory) then gives kCheckError and
// code 13 gives 0.
short CControle::GetCheckLevel(short code, short typeCode, short subKind) const
{
    const BOOL controlled = IsKindControlled(typeCode);
    if (!m_bPreTransformation && !controlled)
        return 0;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CControleItem*>(m_items.GetNext(pos));
        if (item->GetCode() != code || item->GetTypeCode() != typeCode)
            continue;
        // An item switched off for this sub-kind is passed over, not taken as a refusal, so a
        // later item with the same code and type can still answer.
        if (subKind != 0 && !item->GetLevelFlag(subKind))
            continue;
        if (m_bPreTransformation && !controlled) {
            if (item->IsMandatory())
                return kCheckError;
            continue;
        }
        return item->GetEffectiveLevel();
    }
    return 0;
}

// Appends the criteria for the profile's own model kind. Kinds other than 1, 3 and 4 leave the
// profile untouched.
void CControle::BuildDefaults()
{
    switch (m_wModelKind) {
    case 1: BuildMcdDefaults(); break;
    case 3: BuildMlrDefaults(); break;
    case 4: BuildMgaDefaults(); break;
    default: break;
    }
}

// Clears the exclusions but not the items, as the two builders below also do. On a profile that
// already has criteria it would add a second set, so SetStandardChecksMCD calls DeleteItems first.
void CControle::BuildMcdDefaults()
{
    m_excluded.RemoveAll();
    for (short type : {1, 2, 4, 12, 13, 14, 15, 17, 18, 20})
        AddObjectKind(type);
    for (short type : {3, 21, 16, 19, 72})
        AddLinkKind(type);
}

void CControle::BuildMlrDefaults()
{
    m_excluded.RemoveAll();
    for (short type : {5, 6, 7, 10, 12, 20})
        AddObjectKind(type);
    for (short type : {9, 21, 72})
        AddLinkKind(type);
}

void CControle::BuildMgaDefaults()
{
    m_excluded.RemoveAll();
    for (short type : {62, 66, 64, 61, 67, 20, 69})
        AddObjectKind(type);
    AddLinkKind(63);
    AddLinkKind(68);
    AddObjectKind(71);
    AddLinkKind(72);
}

// The model kind is not changed here, yet it picks the message of criterion 2 in AddObjectKind, so
// it should be set beforehand.
void CControle::SetStandardChecksMCD()
{
    DeleteItems();
    BuildMcdDefaults();
}

void CControle::SetStandardChecksMLR()
{
    DeleteItems();
    BuildMlrDefaults();
}

void CControle::SetStandardChecksMGA()
{
    DeleteItems();
    BuildMgaDefaults();
}

// Adds six general criteria, seven for named objects, then those of the type's own table: type 1
// gets 6 + 7 + 8 = 21 items.
void CControle::AddObjectKind(short type)
{
    Add(1, 3072, type, 1, M);
    Add(41, 3112, type, 1, M);
    Add(4, 3075, type, 0);
    Add(5, 3076, type, 0);
    Add(6, 3077, type, 0);
    // Criterion 2 keeps its code but its message follows the model kind: 3120 for kind 1, 5176 for
    // kind 3, 3073 for the rest.
    Add(2, m_wModelKind == 1 ? 3120 : m_wModelKind == 3 ? 5176 : 3073, type, 0);
    const Criterion named[] = {{3, 3074, 0, 0},  {7, 3078, 0, 0},  {8, 3079, 0, 0},  {9, 3080, 0, 0},
                               {10, 3081, 0, 0}, {11, 3082, 0, 0}, {12, 3083, 0, 0}};
    for (const Criterion& c : named)
        Add(c.code, c.message, type, c.level, c.mandatory);
    for (const Criterion& c : TypeCriteria(type))
        Add(c.code, c.message, type, c.level, c.mandatory);
    // The criteria are there but the type starts out excluded, so GetCheckLevel gives 0 for it,
    // mandatory criteria before a transformation aside, until SetKindControlled turns it on.
    SetKindControlled(type, FALSE);
}

// Links get only three general criteria. Type 9 also takes the five step lists, so a new profile
// holds the same reference criteria that an old one gains through the upgrades: 3 + 20 = 23 items.
void CControle::AddLinkKind(short type)
{
    Add(4, 3075, type, 0);
    Add(5, 3076, type, 0);
    Add(6, 3077, type, 0);
    if (type == 9) {
        for (const Criteria* step :
             {&kReferenceStep7, &kReferenceStep8, &kReferenceStep9, &kReferenceStep10, &kReferenceStep11}) {
            for (const Criterion& c : *step)
                Add(c.code, c.message, 9, c.level, c.mandatory);
        }
    }
    SetKindControlled(type, FALSE);
}

// Brings the items from the version before `step` up to it. Step 6 adds to type 61 and returns;
// the later steps add their list to type 9. `source` is the archive being read and may be null.
void CControle::UpgradeItems(short step, CArchive* source)
{
    const Criteria* added = nullptr;
    switch (step) {
    case 6: Add(83, 20025, 61, 2); return;
    case 7:
        // Step 7 drops every item of type 8. The position is kept in `current` because GetNext has
        // already moved `pos` on, which lets the node be removed without losing the place.
        for (POSITION pos = m_items.GetHeadPosition(); pos;) {
            const POSITION current = pos;
            auto* item = static_cast<CControleItem*>(m_items.GetNext(pos));
            if (item->GetTypeCode() == 8) {
                m_items.RemoveAt(current);
                // While loading, the archive has this item among the objects it read, so it is
                // told to forget it before the memory goes.
                if (source)
                    source->ForgetObject(item);
                delete item;
            }
        }
        added = &kReferenceStep7;
        break;
    case 8: added = &kReferenceStep8; break;
    case 9: added = &kReferenceStep9; break;
    case 10: added = &kReferenceStep10; break;
    case 11: added = &kReferenceStep11; break;
    default: return;
    }
    for (const Criterion& c : *added)
        Add(c.code, c.message, 9, c.level, c.mandatory);
}

// Makes a new profile when *target is null, which the caller then owns; otherwise the target's old
// exclusions and items are replaced.
void CControle::CopyTo(CControle** target) const
{
    if (!*target)
        *target = new CControle;
    CControle* copy = *target;
    // Needed before anything is cleared: copying a profile onto itself would delete the very items
    // about to be copied.
    if (copy == this)
        return;
    copy->m_strName = m_strName;
    copy->m_wModelKind = m_wModelKind;
    copy->m_strDescription = m_strDescription;
    copy->m_bDefault = m_bDefault;
    copy->m_excluded.RemoveAll();
    for (int i = 0; i < m_excluded.GetSize(); ++i)
        copy->m_excluded.Add(m_excluded[i]);
    copy->DeleteItems();
    // Each item is duplicated, as both profiles delete their own. The null pointer makes the
    // item's CopyTo allocate a new one each time round.
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        CControleItem* item = nullptr;
        static_cast<const CControleItem*>(m_items.GetNext(pos))->CopyTo(&item);
        copy->m_items.AddTail(item);
    }
}
