/*
 * Rebuilds a model from a stream of exchange records. Object records create model objects and link
 * records tie two of them together; each takes the next number of its own counter, and two maps
 * lead from those numbers to model ids. Characteristic records look their owner up in the matching
 * map, so they must come after the record that numbered it. Link records that come too early can
 * be queued and replayed through a callback.
 */
#include "document/ImpexpImporter.h"

#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/Contrainte.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Heritage.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"

namespace {

// The largest id a WORD holds. The counters are wider, so they can stand at 65536 and stay there
// instead of wrapping to 0.
constexpr unsigned kLastId = 65535;

// Null for a type code outside the list. The caller owns the new object until the document accepts
// it.
CMessageObject* CreateObjectOfType(WORD typeCode)
{
    switch (typeCode) {
    case 1: return new CEntite;
    case 2: return new CRelation;
    case 3: return new CPatte;
    case 4: return new CPropriete;
    case 12: return new CInformation;
    case 13: return new CContrainteUnicite;
    case 14: return new CContrainteInter;
    case 15: return new CContrainteSpecialisation;
    case 16: return new CPatteContrainte;
    case 17: return new CHeritageSurEntite;
    case 18: return new CHeritageSurRelation;
    case 19: return new CPatteHeritage;
    case 20: return new CRegleGestion;
    case 21: return new CPatteRegle;
    case 72: return new CRenvoi;
    default: return nullptr;
    }
}

} // namespace

CImpexpImporter::CImpexpImporter(CMessageDoc* document) : m_pDocument(document)
{
    // Room made in advance to spare rehashing, not a limit.
    m_objects.reserve(15000);
    m_links.reserve(15000);
}

CImpexpImporter::~CImpexpImporter() = default;

CString CImpexpImporter::Unescape(const CString& text)
{
    CString result = text;
    ReplaceAll(result, "\\eol\\", "\n");
    ReplaceAll(result, "\\sc\\", ":");
    return result;
}

// Id 65535 is still given and leaves the counter at 65536; from then on each call answers 0 until
// Reset. Either counter running out sets the one full flag.
WORD CImpexpImporter::NextId(unsigned& counter)
{
    if (counter > kLastId) {
        m_bFull = TRUE;
        return 0;
    }
    return static_cast<WORD>(counter++);
}

// Null for an id never given, for a record that made nothing (filed as 0) and without a document.
CMessageObject* CImpexpImporter::Resolve(const std::unordered_map<WORD, LONG>& map, WORD id) const
{
    const auto found = map.find(id);
    if (found == map.end() || found->second == 0 || !m_pDocument)
        return nullptr;
    return m_pDocument->FindByIdSafe(found->second);
}

// The id is taken before the object is made, so a failed record still uses its number and later
// ids keep in step. If the third record has type code 5, id 3 is filed as 0 and the next object
// gets 4.
WORD CImpexpImporter::ReceiveObject(const CImpexpObject& object)
{
    const WORD id = NextId(m_nextObject);
    if (id == 0)
        return 0;
    LONG filed = 0;
    if (CMessageObject* created = m_pDocument ? CreateObjectOfType(object.typeCode) : nullptr) {
        const CString name = Unescape(object.name);
        if (!name.IsEmpty())
            created->SetName(name);
        // The document takes the object over only when it accepts it; a refused one is deleted
        // here and its id stays filed as 0.
        if (m_pDocument->AddObject(created))
            filed = created->GetId();
        else
            delete created;
    }
    m_objects[id] = filed;
    return id;
}

WORD CImpexpImporter::FileObject(CMessageObject* object)
{
    const WORD id = NextId(m_nextObject);
    if (id != 0)
        m_objects[id] = object ? object->GetId() : 0;
    return id;
}

// A characteristic whose owner does not resolve is dropped silently; the answer is 0 either way.
WORD CImpexpImporter::ReceiveObjectCaract(const CImpexpCaract& caract)
{
    if (CMessageObject* owner = Resolve(m_objects, caract.owner))
        owner->ImportCharacteristic(caract.code, Unescape(caract.text));
    return 0;
}

WORD CImpexpImporter::ReceiveLinkCaract(const CImpexpCaract& caract)
{
    if (CMessageObject* owner = Resolve(m_links, caract.owner))
        owner->ImportCharacteristic(caract.code, Unescape(caract.text));
    return 0;
}

WORD CImpexpImporter::ReceiveLink(const CImpexpLink& link)
{
    const WORD id = NextId(m_nextLink);
    if (id == 0)
        return 0;
    // A null result is not always a failure: kinds 1, 2, 11, 16 and 17 join the objects directly
    // and have no link object, so later characteristics for such an id are ignored.
    CMessageObject* result = link.first && link.second ? Tie(link.kind, link.first, link.second) : nullptr;
    m_links[id] = result ? result->GetId() : 0;
    return id;
}

BOOL CImpexpImporter::AdoptProperty(CMessageDoc* document, CMessageObject* owner, CMessageObject* property)
{
    auto* data = DYNAMIC_DOWNCAST(CConceptualData, owner);
    auto* item = DYNAMIC_DOWNCAST(CPropriete, property);
    if (!data || !item)
        return FALSE;
    // The owner first: a property leaves its former owner's list when it changes owner.
    item->SetOwnerCode(data);
    data->InsertProperty(-1, item);
    // Kept before SetName overwrites it, because RenameObject needs the former name.
    const CString plainName = item->GetName();
    item->SetName(data->QualifyItemName(plainName));
    document->RenameObject(item, plainName);
    return TRUE;
}

// For most kinds `second` is itself the link object, made earlier by an object record, and `first`
// is what it attaches to. Each such call sets one end, so a link with two ends takes one record
// from each of the two groups below.
CMessageObject* CImpexpImporter::Tie(WORD kind, CMessageObject* first, CMessageObject* second)
{
    switch (kind) {
    case 1:
    case 2:
        AdoptProperty(m_pDocument, first, second);
        return nullptr;
    case 3:
    case 13:
    case 15:
    case 18:
    case 22:
    case 21:
    case 89: {
        auto* linkObject = DYNAMIC_DOWNCAST(CMessageLink, second);
        if (!linkObject)
            return nullptr;
        linkObject->SetSecondEnd(first);
        // Kinds 21 and 89 pass 2, the rest of this group 1.
        first->InsertReference(-1, second, kind == 21 || kind == 89 ? 2 : 1);
        return second;
    }
    case 4:
    case 12:
    case 14:
    case 20:
    case 88:
    case 142:
    case 143: {
        auto* linkObject = DYNAMIC_DOWNCAST(CMessageLink, second);
        if (!linkObject)
            return nullptr;
        linkObject->SetFirstEnd(first);
        first->InsertReference(-1, second, 1);
        return second;
    }
    case 11: {
        auto* composite = DYNAMIC_DOWNCAST(CDataItem, first);
        auto* component = DYNAMIC_DOWNCAST(CDataItem, second);
        // An item cannot be its own component.
        if (!composite || !component || composite == component)
            return nullptr;
        component->SetParent(composite, TRUE);
        composite->InsertComponent(-1, component);
        composite->ResetViewerStyles();
        composite->UpdateLevel();
        return nullptr;
    }
    case 16:
    case 17: {
        auto* inheritance = DYNAMIC_DOWNCAST(CHeritage, second);
        auto* criterion = DYNAMIC_DOWNCAST(CMethodObject, first);
        if (!inheritance || !criterion)
            return nullptr;
        inheritance->SetCriterion(criterion);
        criterion->InsertLinkedCode(-1, inheritance);
        return nullptr;
    }
    // Other kinds set no end and need no particular class; `second` is filed as it is.
    default:
        first->InsertReference(-1, second, 1);
        return second;
    }
}

// Maps and counters go together, or ids not yet given again would still lead to old objects.
// Queued records are kept.
void CImpexpImporter::Reset()
{
    m_objects.clear();
    m_links.clear();
    m_nextObject = 1;
    m_nextLink = 1;
    m_bFull = FALSE;
}

void CImpexpImporter::QueueRecord(const ImportRecord& record)
{
    if (m_bReplaying)
        return;
    PendingRecord copy;
    copy.record = record;
    // The flag tells a null text from an empty one, which a std::string alone cannot.
    auto keep = [](const char* text, std::string& into, bool& has) {
        has = text != nullptr;
        if (text)
            into = text;
    };
    keep(record.text1, copy.text1, copy.hasText1);
    keep(record.text2, copy.text2, copy.hasText2);
    keep(record.text3, copy.text3, copy.hasText3);
    m_pending.push_back(std::move(copy));
}

void CImpexpImporter::ReplayPending(ImportRecordFunction callback)
{
    std::vector<PendingRecord> pending;
    // Emptied before the first callback, so the list being walked cannot change under the loop.
    pending.swap(m_pending);
    m_bReplaying = TRUE;
    for (PendingRecord& queued : pending) {
        ImportRecord record = queued.record;
        // Pointers are taken only now that the strings stay put: a growing vector moves its
        // elements, and short texts move with them.
        record.text1 = queued.hasText1 ? queued.text1.c_str() : nullptr;
        record.text2 = queued.hasText2 ? queued.text2.c_str() : nullptr;
        record.text3 = queued.hasText3 ? queued.text3.c_str() : nullptr;
        if (callback)
            callback(&record);
    }
    m_bReplaying = FALSE;
}

// Defined where CImpexpImporter is a complete type, as delete needs.
void CMessageDoc::ImporterDeleter::operator()(CImpexpImporter* importer) const { delete importer; }

// Made on first use, then kept, so ids carry on from one call to the next until Reset.
CImpexpImporter* CMessageDoc::GetImporter()
{
    if (!m_pImporter)
        m_pImporter.reset(new CImpexpImporter(this));
    return m_pImporter.get();
}
