// The schema file of a processing model's export, after the header of
// Import430.cpp (little-endian; n + 1 records of each kind, none when n is 0):
//   object, 114 bytes   SHORT kind at 0 (20 actor, 21 message, 22 activity,
//                       23 activity text, 24 rule label, 25 exit condition,
//                       26 work station), LONG left, top, width, height at 14,
//                       18, 22, 26, a second text at 30 (67 bytes), name at 97
//                       (17 bytes)
//   link, 112 bytes     SHORT kind at 0 (28 a marked link), SHORT first and second
//                       object record at 2 and 6, SHORT last point at 10 (at most
//                       1), points of two LONG from 12, label at 30 (82 bytes)
#include "exchange/Import430MGA.h"
#include "exchange/Import430Texts.h"

#include "diagram/DiagramState.h"
#include "diagram/CurrentModelHost.h"
#include "document/LibrariesHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/ViewerPosteTravail.h"
#include "document/MessageDoc.h"
#include "document/ProcessingTemplates.h"
#include "foundation/Polylines.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Message.h"
#include "objects/conceptual/PosteTravail.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

constexpr short kProcessingKind = 4;

// These codes serve twice: as the object types met in the export file and as the values
// GetTypeCode returns for the objects made from them, as in ReadLinkRecords and DeleteUnplaced.
constexpr short kInformationType = 12;
constexpr short kRuleType = 20;
constexpr short kMessageType = 61;
constexpr short kActorType = 62;
constexpr short kActivityType = 66;
constexpr short kSubSchemaType = 67;
constexpr short kSubSchemaLegType = 68;
constexpr short kStationType = 69;

constexpr short kCaractLabel = 5;
constexpr short kCaractRole = 45;

// Links of the export file.
constexpr short kLinkEmission = 81;
constexpr short kLinkReception = 83;
constexpr short kLinkExecute = 90;
constexpr short kLinkSecondEvent = 92;
constexpr short kLinkApply = 94;
constexpr short kLinkResult = 304;
constexpr short kLinkEvent = 305;

// Default names of the legs, from the base library.
constexpr int kDllFlowLegName = 18502;
constexpr int kDllSubSchemaLegName = 18506;
constexpr int kDllRuleLegName = 18512;

// Records of the schema file.
constexpr std::size_t kObjectRecordSize = 114;
// The label field closes the record: 30 + 82 = 112, just as the name field closes an object
// record, 97 + 17 = 114. A change to either size shifts all the records read after the first.
constexpr std::size_t kLinkRecordSize = 112;
enum : short {
    kRecordActor = 20,
    kRecordMessage = 21,
    kRecordActivity = 22,
    kRecordActivityText = 23,
    kRecordRuleLabel = 24,
    kRecordExitCondition = 25,
    kRecordStation = 26,
    kRecordMarkedLink = 28,
};
constexpr int kMaxLinkPoints = 2; // points 12 to 27, the label from 30

// Twice the vertical spacing of the arrangement profile below a station's
// lowest member.
constexpr int kStationMargin = 2 * 20;

// A system rule's name: 22 characters ending in "SY".
constexpr std::size_t kSystemRuleLength = 22;

// Gives 0 for the kinds that only add detail to an activity (text, rule label, exit condition).
// RecordObject takes 0 to mean that the record stands for no model object.
short ObjectTypeOfRecord(short kind)
{
    switch (kind) {
    case kRecordActor:
        return kActorType;
    case kRecordMessage:
        return kMessageType;
    case kRecordActivity:
        return kActivityType;
    case kRecordStation:
        return kStationType;
    default:
        return 0;
    }
}

} // namespace

CImport430MGA::CImport430MGA(const CString& path) : CImport430(path, kProcessingKind) {}

// Deletes only the legs still marked as owned, those ConnectObjects skipped or never reached. The
// connected ones had the mark cleared and are left alone.
CImport430MGA::~CImport430MGA()
{
    for (PendingLeg& pending : m_pending)
        if (pending.owned)
            delete pending.leg;
}

// Activities are filed under "sub-type.name", so one name can exist under several sub-types. With
// the current sub-type "Task", "Check" gives the text "Task.Check"; with no sub-type it gives
// ".Check". The result therefore depends on the reading position in the file.
std::string CImport430MGA::ActivityKey(const char* name) const
{
    const char* subType = GetCurrentSousType();
    const std::string text = std::string(subType ? subType : "") + "." + name;
    return MakeKey(kActivityType, text.c_str());
}

CMessageObject* CImport430MGA::FindProcessing(const std::string& key) const
{
    const auto found = m_processing.find(key);
    return found == m_processing.end() ? nullptr : found->second;
}

// Consumes the activity types that stand ahead of the schema's own record, taking the template,
// its level and the sub-type names from them, then reads the following object and hands its type
// back. The template found here is what IsTargetCurrentModel and OnTargetReady work with later.
BOOL CImport430MGA::ReadSchemaRecord(short& type, const CString& extension)
{
    char* text = TextBuffer();
    CLibrariesHost* frame = GetLibrariesHost();
    CListModelesTraitement* library = frame ? frame->GetModelesTraitement() : nullptr;
    while (GetIdObject() == kActivityType) {
        short read = 0;
        if (!ReadObject(&read, text))
            return FALSE;
        // Copied at once, because the same text buffer receives the characteristics read below.
        const CString activityType = CString::FromAnsi(text);
        Import430LinkRecord link{};
        ReadLink(&read, &link);
        short code = 0;
        if (!ReadCaract(&code, text) || code != kCaractRole)
            Fail(7007);
        // Converted before the level characteristic overwrites the buffer. The role is still
        // needed after that, to choose the sub-type slot.
        const int role = std::atoi(text);
        // Role 1 is the one that names the template: its first link carries the template's name,
        // and the characteristic after the role carries the level.
        if (text[0] == '1') {
            const CString name = CString::FromAnsi(link.firstName);
            m_pTemplate = nullptr;
            if (library)
                for (POSITION pos = library->GetList().GetHeadPosition(); pos && !m_pTemplate;) {
                    auto* known = dynamic_cast<CModeleTraitement*>(library->GetList().GetNext(pos));
                    if (known && known->GetName().CompareNoCase(name) == 0)
                        m_pTemplate = known;
                }
            // An unknown template is made here. It goes to the library's list if there is one,
            // otherwise m_ownTemplate keeps it alive; m_pTemplate itself owns nothing.
            if (!m_pTemplate) {
                auto made = std::make_unique<CModeleTraitement>();
                m_pTemplate = made.get();
                if (library)
                    library->AddOnce(made.release());
                else
                    m_ownTemplate = std::move(made);
            }
            // These setters also run on a template that was already in the library, so an import
            // rewrites the alias, activity name, name and level of the existing entry.
            m_pTemplate->SetAlias(extension);
            m_pTemplate->SetActivityName(activityType);
            m_pTemplate->SetName(name);
            m_nActivityKind = kTemplateConceptual;
            // Conceptual is the default: "L" or "P" gives logical, "O" gives organisational, and
            // another letter or a missing characteristic leaves the default. The value also
            // becomes the level of the activities made in CreateObject.
            if (ReadCaract(&code, text)) {
                if (text[0] == 'L' || text[0] == 'P')
                    m_nActivityKind = kTemplateLogical;
                else if (text[0] == 'O')
                    m_nActivityKind = kTemplateOrganisational;
            }
            m_pTemplate->SetLevel(static_cast<WORD>(m_nActivityKind));
        } else {
            // The level characteristic is read and dropped for the other roles, so that the
            // reading position advances as it does for role 1.
            ReadCaract(&code, text);
        }
        // Roles count from 1 and sub-type slots from 0: role 1 fills slot 0, the one ReadLayout
        // puts before activity names. Roles outside 1 to 3 fill no slot.
        if (role >= 1 && role <= 3)
            SetSousType(role - 1, activityType.GetString());
        SkipLinkCaracts();
        while (IsLink()) {
            ReadLink(&read, &link);
            SkipLinkCaracts();
        }
    }
    return ReadObject(&type, text) ? TRUE : FALSE;
}

BOOL CImport430MGA::IsTargetCurrentModel()
{
    // Only a model that follows the same template is imported into.
    if (!m_pTemplate || !CImport430::IsTargetCurrentModel())
        return FALSE;
    CCurrentModelHost* frame = GetCurrentModelHost();
    CMessageDoc* current = frame ? frame->GetCurrentModelDocument() : nullptr;
    CListModelesTraitement* held = current ? current->GetProcessingTemplates() : nullptr;
    if (!held)
        return FALSE;
    // Templates are compared by name without regard to case, as in ReadSchemaRecord and
    // OnTargetReady. The three must agree, or a model accepted here would be given a second
    // template of the same name.
    for (POSITION pos = held->GetList().GetHeadPosition(); pos;) {
        auto* known = dynamic_cast<CModeleTraitement*>(held->GetList().GetNext(pos));
        if (known && known->GetName().CompareNoCase(m_pTemplate->GetName()) == 0)
            return TRUE;
    }
    return FALSE;
}

void CImport430MGA::OnTargetReady()
{
    if (!m_pTemplate || !GetView())
        return;
    // The model holds the template its sub-model follows.
    CMessageDoc* document = GetDocument();
    if (CListModelesTraitement* held = document ? document->GetProcessingTemplates() : nullptr) {
        BOOL found = FALSE;
        for (POSITION pos = held->GetList().GetHeadPosition(); pos && !found;) {
            auto* known = dynamic_cast<CModeleTraitement*>(held->GetList().GetNext(pos));
            found = known && known->GetName().CompareNoCase(m_pTemplate->GetName()) == 0;
        }
        if (!found) {
            CModeleTraitement* copy = nullptr;
            // The model receives a copy because m_pTemplate stays with the library's list or with
            // m_ownTemplate. The same pointer in two lists would tie their lifetimes together.
            m_pTemplate->CopyTo(copy);
            if (copy)
                held->AddOnce(copy);
        }
    }
    if (CVuePartielle* subModel = GetView()->GetActiveSubModel())
        subModel->SetModelType(m_pTemplate->GetName());
}

// Reads consecutive objects of one type and stops at the first of another type, without consuming
// it. A section absent from the file is thus passed over at no cost.
void CImport430MGA::ReadSection(short type)
{
    short read = 0;
    while (GetIdObject() == type) {
        // Cleared for each record, since CreateObject sets it only on success. Otherwise the
        // characteristics of a refused object would be written to the one before it.
        m_pCurrent = nullptr;
        if (!ReadAndCreateObject(read))
            return;
        ReadObjectCaracts(m_pCurrent);
        ReadObjectLinks();
        CheckCancel();
    }
}

// Follows the order of the sections in the file. The order matters for links too: CreateLink drops
// most links whose ends are not filed yet, so the activities, whose links point to messages and
// rules, come last.
void CImport430MGA::ReadObjects()
{
    SetStep(kTextObjectsStep);
    ReadSection(kInformationType);
    ReadSection(kMessageType);
    ReadSection(kActorType);
    short type = 0;
    // Passes over objects of types this import does not use, with their characteristics and links,
    // until one of the four remaining sections begins or the objects end.
    for (;;) {
        const short next = GetIdObject();
        if (!IsObject() || next == kStationType || next == kRuleType || next == kSubSchemaType ||
            next == kActivityType || EndOfImport430())
            break;
        if (!ReadNextObject(type))
            break;
        SkipObjectCaracts();
        while (IsLink()) {
            Import430LinkRecord link{};
            ReadLink(&type, &link);
            SkipLinkCaracts();
        }
    }
    ReadSection(kStationType);
    while (GetIdObject() == kRuleType) {
        if (!ReadNextObject(type))
            break;
        const CString name = CString::FromAnsi(TextBuffer());
        // Positions 20 and 21 are the last two of the 22 characters. A name of another length that
        // happens to end in "SY" is treated as an ordinary rule.
        if (name.GetLength() == static_cast<int>(kSystemRuleLength) && name.Mid(20, 2) == "SY") {
            // A system rule only lends its label to the activities that show it.
            ReadCaracts(EndOfObject, [&](short code, const char* text) {
                if (code == kCaractLabel)
                    m_ruleLabels[name] = CString::FromAnsi(text);
            });
        } else {
            // The rule type is not in this class's CreateObject switch, so the base class makes
            // the object. CreateLink later looks rules up in m_namedObjects, not in m_processing.
            m_pCurrentRule = nullptr;
            CreateObject(type, name);
            ReadObjectCaracts(m_pCurrentRule);
        }
        ReadObjectLinks();
        CheckCancel();
    }
    ReadSection(kSubSchemaType);
    while (GetIdObject() == kActivityType) {
        m_pCurrent = nullptr;
        if (!ReadNextObject(type))
            break;
        // Only activities of the first sub-type become objects here. For the others the
        // characteristics are skipped, yet their links are still read.
        if (GetCurrentIdSousType() == 0) {
            CreateObject(type, CString::FromAnsi(TextBuffer()));
            ReadObjectCaracts(m_pCurrent);
        } else {
            SkipObjectCaracts();
        }
        ReadObjectLinks();
        CheckCancel();
    }
    ClearStep();
    ClearItem();
}

// Makes, names, adds and files one object. On success m_pCurrent points to it; when an activity is
// already filed or the document refuses the object, m_pCurrent keeps its old value, which is why
// callers clear it first.
void CImport430MGA::CreateObject(short type, const CString& name)
{
    CMessageDoc* document = GetDocument();
    CMessageObject* made = nullptr;
    std::string key = MakeKey(type, name.GetString());
    CString objectName = name;
    switch (type) {
    case kInformationType:
        made = new CInformation;
        break;
    case kMessageType:
        made = new CMessage;
        break;
    case kActorType:
        made = new CUniteActive;
        break;
    case kSubSchemaType:
        made = new CSousSchema;
        break;
    case kStationType:
        made = new CPosteTravail;
        break;
    case kActivityType: {
        // The object's visible name gets the same "sub-type.name" form as the key, which is also
        // the form ReadLayout builds for activity records.
        key = ActivityKey(name.GetString());
        if (FindProcessing(key))
            return;
        const char* subType = GetCurrentSousType();
        objectName = CString::FromAnsi(std::string(subType ? subType : "") + "." + name.GetString());
        auto* activity = new CActivite;
        activity->SetLevel(m_nActivityKind);
        made = activity;
        break;
    }
    default:
        CImport430::CreateObject(type, name);
        return;
    }
    ShowObjectItem(type, name);
    // The key was built from the file's own name before this call, so links and schema records
    // still find the object if the check alters objectName.
    document->CheckObjectName(kProcessingKind, nullptr, &objectName, FALSE);
    made->SetName(objectName);
    // The document owns the object only once it has accepted it; a refused one is deleted here and
    // is not filed in a map.
    if (!document->AddObject(made)) {
        delete made;
        ClearItem();
        return;
    }
    m_pCurrent = made;
    // Information objects go to m_objects and the other types made here to m_processing, so
    // FindProcessing does not see information objects.
    if (type == kInformationType)
        m_objects[key] = made;
    else
        m_processing[key] = made;
    if (type == kStationType) {
        // The order of this list is kept: PlaceStations sets the stations side by side in it, and
        // an activity joins the first station that fits.
        Station entry;
        entry.station = static_cast<CPosteTravail*>(made);
        m_stations.push_back(entry);
    }
    ClearItem();
}

CActivite* CImport430MGA::FindOrMakeActivity(const char* name)
{
    if (CMessageObject* found = FindProcessing(ActivityKey(name)))
        return dynamic_cast<CActivite*>(found);
    // CreateObject moves m_pCurrent to the new activity, but this runs while the links of another
    // object are being read. The saved value is put back so that the reading goes on with that
    // object.
    CMessageObject* current = m_pCurrent;
    CreateObject(kActivityType, CString::FromAnsi(name));
    auto* made = dynamic_cast<CActivite*>(FindProcessing(ActivityKey(name)));
    m_pCurrent = current;
    return made;
}

// Matches the pair in either direction. The pointer leads into m_pending and becomes invalid once
// a leg is added or dropped, so use it straight away.
CImport430MGA::PendingLeg* CImport430MGA::FindPending(CMessageObject* first, CMessageObject* second)
{
    for (PendingLeg& pending : m_pending)
        if ((pending.first == first && pending.second == second) ||
            (pending.first == second && pending.second == first))
            return &pending;
    return nullptr;
}

// Removes the first match only, in either direction, and deletes its leg without looking at the
// owned mark. It may be called only before ConnectObjects, after which the leg is no longer this
// class's to delete.
void CImport430MGA::DropPending(CMessageObject* first, CMessageObject* second)
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        if ((it->first == first && it->second == second) || (it->first == second && it->second == first)) {
            delete it->leg;
            m_pending.erase(it);
            return;
        }
}

// Takes ownership of the leg until ConnectObjects hands it over. The number in the name is the
// length of the list plus one: with two legs pending, the new one gets 3.
CMessageLink* CImport430MGA::AddPending(CMessageLink* leg, int labelId, CMessageObject* first, CMessageObject* second)
{
    CString name;
    name.Format(GetDLLText(labelId).GetString(), static_cast<int>(m_pending.size()) + 1);
    leg->SetName(name);
    m_pending.push_back(PendingLeg{leg, true, first, second});
    return leg;
}

// Turns a link of the export into a pending leg. Nothing joins the model yet: the legs wait in
// m_pending until ConnectObjects, so a later link can still replace a leg or add to it.
void CImport430MGA::CreateLink(short type, const Import430LinkRecord& link)
{
    switch (type) {
    case kLinkEmission:
    case kLinkReception:
    case kLinkEvent: {
        CMessageObject* first = FindProcessing(MakeKey(link.firstType, link.firstName));
        // An event's second end is an activity, which must be looked up under the current
        // sub-type; for the two other types the name as given in the link makes the key.
        CMessageObject* second = type == kLinkEvent ? FindProcessing(ActivityKey(link.secondName))
                                                    : FindProcessing(MakeKey(link.secondType, link.secondName));
        // A link with an end that was not created is dropped without a message, as in the other
        // cases below.
        if (first && second)
            AddPending(new CPatteFlux, kDllFlowLegName, first, second);
        return;
    }
    case kLinkExecute: {
        CMessageObject* first = FindProcessing(ActivityKey(link.firstName));
        const auto rule = m_namedObjects.find(MakeKey(link.secondType, link.secondName));
        if (!first || rule == m_namedObjects.end())
            return;
        auto* leg = new CPatteRegle;
        leg->SetRead(TRUE);
        AddPending(leg, kDllRuleLegName, first, rule->second);
        return;
    }
    case kLinkSecondEvent:
    case kLinkResult: {
        auto* first = dynamic_cast<CActivite*>(FindProcessing(ActivityKey(link.firstName)));
        if (!first)
            return;
        const CString condition = CString::FromAnsi(link.thirdName);
        // Several links may name the same condition, so the activity gets it once.
        // PlaceActivityDetails later finds these conditions by name to put them in order.
        if (!condition.IsEmpty() && !first->FindCondition(condition))
            first->AddCondition(new CRegleEmission(condition));
        // The activity a second event points to may come later in the file, so it is made on
        // demand. CreateObject then finds it filed and does not make it twice.
        CMessageObject* second = type == kLinkSecondEvent ? FindOrMakeActivity(link.secondName)
                                                          : FindProcessing(MakeKey(link.secondType, link.secondName));
        if (!second)
            return;
        // An earlier pending leg between the same two objects, whichever way round, gives way to
        // the one that carries the condition.
        DropPending(first, second);
        auto* leg = new CPatteFlux;
        leg->SetCondition(condition);
        AddPending(leg, kDllFlowLegName, second, first);
        return;
    }
    case kLinkApply: {
        // The processing applying the data view is filed under its sub-type when it is an activity.
        CMessageObject* first = FindProcessing(MakeKey(link.firstType, link.firstName));
        if (!first)
            first = FindProcessing(ActivityKey(link.firstName));
        CMessageObject* second = FindProcessing(MakeKey(link.secondType, link.secondName));
        if (!first || !second)
            return;
        // One leg serves all the links between a processing and its data view; each link adds one
        // action item to it. If the pending leg of the pair is of another class, the cast gives
        // null and a new leg is made.
        CPatteSousSchema* leg = nullptr;
        if (PendingLeg* pending = FindPending(first, second))
            leg = dynamic_cast<CPatteSousSchema*>(pending->leg);
        if (!leg)
            leg = static_cast<CPatteSousSchema*>(
                AddPending(new CPatteSousSchema, kDllSubSchemaLegName, first, second));
        auto* item = new CActionItem(static_cast<WORD>(link.thirdType), CString::FromAnsi(link.thirdName));
        const CString letters = ReadNextLinkCaract();
        // The letters in the order of the item's flags.
        item->SetRead(letters.Find('A') >= 0);
        item->SetUpdated(letters.Find('C') >= 0);
        item->SetDeleted(letters.Find('M') >= 0);
        item->SetCreated(letters.Find('V') >= 0);
        leg->AddAction(item);
        return;
    }
    default:
        CImport430::CreateLink(type, link);
        return;
    }
}

// Hands the pending legs to the document. An entry that lacks an end, or whose end is not a
// CMethodObject, is skipped and stays owned, so the destructor deletes its leg.
void CImport430MGA::ConnectObjects()
{
    SetStep(kTextLinksStep);
    const int count = static_cast<int>(m_pending.size());
    for (int i = 0; i < count; ++i) {
        SetItem(FormatText(kTextLinkItem, i + 1, count));
        // This reference must stay valid across ConnectLink, so nothing called in the loop may add
        // to or erase from m_pending.
        PendingLeg& pending = m_pending[i];
        auto* first = dynamic_cast<CMethodObject*>(pending.first);
        auto* second = dynamic_cast<CMethodObject*>(pending.second);
        CMessageObject* leg = pending.leg;
        if (!first || !second || !leg)
            continue;
        BOOL reuse = FALSE;
        ConnectLink(leg, first, second, reuse);
        // The entry takes the leg as ConnectLink leaves it and gives up ownership. ReadLinkRecords
        // still searches these entries, so they are kept after connecting.
        pending.leg = dynamic_cast<CMessageLink*>(leg);
        pending.owned = false;
        CheckCancel();
    }
    ClearItem();
}

CMessageObject* CImport430MGA::RecordObject(const Record& record) const
{
    const short type = ObjectTypeOfRecord(record.kind);
    if (!type)
        return nullptr;
    if (type == kActivityType) {
        // The record's name already carries the first sub-type.
        return FindProcessing(MakeKey(kActivityType, record.name.GetString()));
    }
    return FindProcessing(MakeKey(type, record.name.GetString()));
}

// Reads the schema file in sequence: object records, link records, free texts. The object records
// are all stored before anything is drawn, because details, station members and links refer to
// records by position or number.
void CImport430MGA::ReadLayout()
{
    CVuePartielle* subModel = GetCurrentSubModel();
    const std::int32_t count = GetObjectCount();
    // The bound is inclusive: a count of 2 reads records 0, 1 and 2. The test on count keeps 0
    // from reading one record.
    for (std::int32_t i = 0; count > 0 && i <= count; ++i) {
        SetItem(FormatText(kTextObjectItem, i, count));
        CheckCancel();
        unsigned char data[kObjectRecordSize];
        ReadSchemaBytes(data, sizeof data);
        Record record;
        record.kind = Int16At(data, 0);
        record.name = TextAt(data, 97, 17);
        record.name.TrimLeft();
        record.name.TrimRight();
        record.second = TextAt(data, 30, 67);
        record.rect = RecordRect(Int32At(data, 14), Int32At(data, 18), Int32At(data, 22), Int32At(data, 26));
        // Adds the first sub-type's name, so that RecordObject can look the activity up with the
        // key under which CreateObject filed it.
        if (record.kind == kRecordActivity)
        {
            const char* subType = GetSousType(0);
            record.name = CString::FromAnsi(std::string(subType ? subType : "") + "." + record.name.GetString());
        }
        else if ((record.kind == kRecordActivityText || record.kind == kRecordRuleLabel) && !record.second.IsEmpty())
            record.name = record.second; // a system rule's name is longer than the name field
        else if (record.kind == kRecordStation && record.name.IsEmpty())
            record.name = record.second;
        // The index is the number by which link records name their two ends, so records that draw
        // nothing must be kept as well.
        m_records[i] = record;
    }
    if (!subModel)
        return;
    std::vector<CFigure*> placed;
    SetItem(PvText(kTextRedrawItem));
    for (const auto& [index, record] : m_records) {
        if (record.kind == kRecordStation) {
            CMessageObject* station = FindProcessing(MakeKey(kStationType, record.name.GetString()));
            // A station known only to the schema file is made now. CreateObject appends its entry
            // to m_stations, and the loop below finds it by name, since the local pointer is still
            // null.
            if (!station)
                CreateObject(kStationType, record.name);
            for (Station& entry : m_stations)
                if (entry.station->GetName() == record.name || entry.station == station) {
                    entry.rect = record.rect;
                    entry.hasRect = TRUE;
                    break;
                }
            continue;
        }
        if (record.kind != kRecordActor && record.kind != kRecordMessage && record.kind != kRecordActivity)
            continue;
        if (CMessageObject* object = RecordObject(record))
            if (CFigure* figure = subModel->AddFigure(object, FALSE)) {
                figure->SetRect(record.rect.left, record.rect.top, record.rect.right, record.rect.bottom);
                placed.push_back(figure);
            }
    }
    // Must run while the figures still have the rectangles of the file, because detail records are
    // matched to activities by their corner. It also supplies texts that the fitting below takes
    // into account.
    PlaceActivityDetails(placed);
    // Fitted to their texts before the stations take them in and the legs are routed to them.
    for (CFigure* figure : placed)
        ShapeFigure(figure);
    PlaceStations();
    ReadLinkRecords();
    ReadFreeTexts(GetTextCount());
    // Comes last, because an object without a figure is deleted: run before the stations or links
    // are drawn, it would remove them too.
    DeleteUnplaced();
}

// Text, rule label and exit condition records carry no link to their activity. Each belongs to the
// placed figure found at its top left corner, and is ignored if that figure is not an activity.
void CImport430MGA::PlaceActivityDetails(const std::vector<CFigure*>& placed)
{
    // Exit conditions of each activity with the top of their records.
    std::map<CActivite*, std::vector<std::pair<int, CString>>> exits;
    for (const auto& [index, record] : m_records) {
        if (record.kind != kRecordActivityText && record.kind != kRecordRuleLabel &&
            record.kind != kRecordExitCondition)
            continue;
        const POINT corner{record.rect.left, record.rect.top};
        CFigure* figure = PlacedFigureAt(placed, corner);
        auto* activity = figure ? dynamic_cast<CActivite*>(figure->GetModelObject()) : nullptr;
        if (!activity)
            continue;
        if (record.kind == kRecordActivityText) {
            const CString text = activity->GetDetailText();
            // Several text records add up, one per line: "Check" followed by "Sign" gives
            // "Check\r\nSign".
            activity->SetDetailText(text.IsEmpty() ? record.name : text + "\r\n" + record.name);
        } else if (record.kind == kRecordRuleLabel) {
            const auto label = m_ruleLabels.find(record.name);
            if (label != m_ruleLabels.end())
                activity->SetImportedCharacteristic(kCaractLabel, label->second);
        } else {
            exits[activity].emplace_back(record.rect.top, record.name);
        }
    }
    // The activity's conditions in the vertical order of their records, the others after them.
    SetItem(PvText(kTextConditionsItem));
    for (auto& [activity, entries] : exits) {
        // Stable, so that conditions drawn at the same height keep the order of their records.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        CObList& conditions = activity->GetConditions();
        CObList ordered;
        // Names the activity does not know are skipped, and a condition drawn twice counts at its
        // highest position. Example: with conditions A, B, C and records B at 100 and A at 140,
        // this gives B, A; the loop below then adds C.
        for (const auto& entry : entries)
            if (CRegleEmission* condition = activity->FindCondition(entry.second))
                if (!ordered.Find(condition))
                    ordered.AddTail(condition);
        for (POSITION pos = conditions.GetHeadPosition(); pos;) {
            CObject* condition = conditions.GetNext(pos);
            if (!ordered.Find(condition))
                ordered.AddTail(condition);
        }
        // RemoveAll empties the list without deleting the conditions, whose pointers are all in
        // the ordered list by now. The activity's own list is then refilled in place.
        conditions.RemoveAll();
        conditions.AddTail(&ordered);
    }
}

void CImport430MGA::PlaceStations()
{
    CVuePartielle* subModel = GetCurrentSubModel();
    int made = 0;
    for (Station& entry : m_stations) {
        SetItem(FormatText(kTextStationItem, ++made, static_cast<int>(m_stations.size())));
        // A station without a record in the schema file gets no figure, and DeleteUnplaced later
        // takes it out of the model.
        if (!entry.hasRect)
            continue;
        entry.figure = subModel->AddFigure(entry.station, FALSE);
        if (entry.figure)
            entry.figure->SetRect(entry.rect.left, entry.rect.top, entry.rect.right, entry.rect.bottom);
    }
    // An activity joins the first station whose rectangle holds its corner.
    int member = 0;
    // An activity may have several records, but it joins one station only: the first match settles
    // it.
    std::vector<CActivite*> taken;
    for (const auto& [index, record] : m_records) {
        if (record.kind != kRecordActivity)
            continue;
        auto* activity = dynamic_cast<CActivite*>(RecordObject(record));
        if (!activity || std::find(taken.begin(), taken.end(), activity) != taken.end())
            continue;
        // PtInRect leaves out the right and bottom edges. With stations at 0 to 200 and 200 to
        // 400, a corner at x = 200 belongs to the second.
        for (Station& entry : m_stations)
            if (entry.hasRect && entry.rect.PtInRect(CPoint(record.rect.left, record.rect.top))) {
                SetItem(FormatText(kTextMemberItem, ++member, 0));
                entry.members.push_back(activity);
                taken.push_back(activity);
                break;
            }
    }
    CFigure* previous = nullptr;
    for (Station& entry : m_stations) {
        auto* station = dynamic_cast<CViewerPosteTravail*>(entry.figure);
        if (!station)
            continue;
        CRect rect = station->GetRect();
        int lowest = rect.bottom - kStationMargin;
        bool anyMember = false;
        for (CActivite* activity : entry.members)
            if (CFigure* figure = subModel->FindFigureOf(activity, nullptr, nullptr)) {
                // The first member replaces the starting value rather than competing with it, so a
                // station can shrink as well as grow. Members ending at 300 and 420 give 420, and
                // the station's bottom becomes 460 even if the file had 600.
                lowest = anyMember ? std::max<int>(lowest, figure->GetRect().bottom) : figure->GetRect().bottom;
                anyMember = true;
                station->InsertMember(-1, figure);
            }
        if (anyMember)
            rect.bottom = lowest + kStationMargin;
        // Side by side in entry order, each at its own height.
        if (previous) {
            // The width is kept and only the position changes: after a station ending at 500, one
            // at 100 to 350 goes to 500 to 750. Taking the right edge from the previous figure
            // carries earlier shifts along the row.
            const int width = rect.Width();
            rect.left = previous->GetRect().right;
            rect.right = rect.left + width;
        }
        // A station moved sideways takes its activities with it, not the
        // rest of the row (as a move from the view would).
        if (rect.left != station->GetRect().left)
            station->MoveTo(rect, nullptr);
        else
            station->SetRect(rect.left, rect.top, rect.right, rect.bottom);
        previous = station;
    }
    for (Station& entry : m_stations)
        ShapeFigure(entry.figure);
}

// Draws the legs already connected; it creates none. A record whose ends or leg cannot be found is
// passed over.
void CImport430MGA::ReadLinkRecords()
{
    CVuePartielle* subModel = GetCurrentSubModel();
    const std::int32_t count = GetLinkCount();
    for (std::int32_t i = 0; count > 0 && i <= count; ++i) {
        SetItem(FormatText(kTextLinkRecordItem, i, count));
        CheckCancel();
        unsigned char data[kLinkRecordSize];
        // Read before any test, so that a skipped record still moves the file on by its full
        // length.
        ReadSchemaBytes(data, sizeof data);
        const auto firstRecord = m_records.find(Int16At(data, 2));
        const auto secondRecord = m_records.find(Int16At(data, 6));
        if (firstRecord == m_records.end() || secondRecord == m_records.end())
            continue;
        CMessageObject* first = RecordObject(firstRecord->second);
        CMessageObject* second = RecordObject(secondRecord->second);
        if (!first || !second)
            continue;
        // A message's last leg towards the object, or the leg whose
        // condition is the first record's second text.
        CMessageLink* leg = nullptr;
        // For a message there is no break, so the last matching leg wins. For other objects the
        // search stops at the first leg whose condition equals the text; a leg that is not a flow
        // counts as having an empty condition.
        for (const PendingLeg& pending : m_pending) {
            if (!pending.leg || pending.first != first || pending.second != second)
                continue;
            if (first->GetTypeCode() == kMessageType) {
                leg = pending.leg;
            } else {
                auto* flow = dynamic_cast<CPatteFlux*>(pending.leg);
                const CString condition = flow ? flow->GetCondition() : CString();
                if (condition == firstRecord->second.second) {
                    leg = pending.leg;
                    break;
                }
            }
        }
        if (!leg)
            continue;
        leg->SetLabel(TextAt(data, 30, 82));
        const bool marked = Int16At(data, 0) == kRecordMarkedLink;
        if (marked)
            leg->SetFirstFlag(1);
        auto* firstFigure = dynamic_cast<CViewerMessageObject*>(subModel->FindFigureOf(first, nullptr, nullptr));
        auto* secondFigure = dynamic_cast<CViewerMessageObject*>(subModel->FindFigureOf(second, nullptr, nullptr));
        if (!firstFigure || !secondFigure)
            continue;
        // Keeps the reading inside the record's two points: 5 becomes 1 and -3 becomes 0. The
        // second point then lies at bytes 20 and 24, clear of the label.
        const int last = std::clamp<int>(Int16At(data, 10), 0, kMaxLinkPoints - 1);
        std::vector<POINT> points;
        for (int p = 0; p <= last; ++p) {
            // Inside the drawing area, as the figures' corners are.
            points.push_back(POINT{Coordinate(Int32At(data, 12 + 8 * p)), Coordinate(Int32At(data, 16 + 8 * p))});
        }
        // Two identical points would give a line of no length, so the leg is drawn from centre to
        // centre instead.
        if (points.size() == 2 && points[0].x == points[1].x && points[0].y == points[1].y) {
            const CPoint a = firstFigure->GetCenter();
            const CPoint b = secondFigure->GetCenter();
            points = {POINT{a.x, a.y}, POINT{b.x, b.y}};
        }
        if (CViewerMessageLink* figure = CreateLinkViewer(leg, firstFigure, secondFigure)) {
            // Emptied first, so that the figure has just the points chosen above.
            figure->ClearPoints();
            figure->AddPoints(points.data(), static_cast<int>(points.size()), FALSE);
            ShapeFigure(figure);
        }
    }
}

// Removes the objects that ended up without a figure, except sub-schemas and their legs, which
// ReadLayout does not draw and which would otherwise all be deleted.
void CImport430MGA::DeleteUnplaced()
{
    CMessageDoc* document = GetDocument();
    // A deletion may take links with it: the search starts again after each,
    // and an object tried once is not tried again.
    std::set<CMessageObject*> tried;
    for (int position = 1;; ++position) {
        CMessageObject* unplaced = nullptr;
        // Fetched again on each pass, as the previous deletion may have freed objects that an
        // older list still names.
        const std::vector<CVRObject*> objects = document->GetObjects();
        for (CVRObject* candidate : objects) {
            auto* object = dynamic_cast<CMessageObject*>(candidate);
            if (!object || tried.count(object) || object->GetTypeCode() == kSubSchemaType ||
                object->GetTypeCode() == kSubSchemaLegType)
                continue;
            if (object->GetViewerIds().GetSize() == 0) {
                unplaced = object;
                break;
            }
        }
        if (!unplaced)
            break;
        // Noted before the deletion, so that the loop also ends when an object remains in the
        // document after DeleteObject.
        tried.insert(unplaced);
        SetItem(FormatText(kTextDeleteItem, position, 2 * static_cast<int>(objects.size())));
        // Entries naming the object are blanked while the pointers can still be compared, so that
        // m_pending does not keep pointers to a deleted leg or end.
        for (PendingLeg& pending : m_pending)
            if (pending.leg == unplaced || pending.first == unplaced || pending.second == unplaced)
                pending = PendingLeg{};
        document->DeleteObject(unplaced, 99);
    }
    ClearItem();
}
