/*
 * Checks how a document header keeps the links between its registered objects and other model
 * files. Registrations hold entries or linked files, and those that name the same path share one
 * counted record owned through the header's maps or list. Adding and removing links moves the use
 * counts, and some of these calls also queue notices in the header. The tests follow that state
 * through direct calls, then through storing and loading at several file versions, where sharing
 * must be rebuilt. Damaged input must end in an archive exception with no record lost or freed
 * twice.
 */
#include "HeaderBytes.h"

#include "foundation/MessageObject.h"

#include <algorithm>

using namespace headerbytes;

namespace {

// The list holds plain object pointers, so the cast is unchecked, and the index must lie within
// the list because FindIndex gives no position past its end.
CAbonnementObjet* Entry(CProjectObject* registration, int index)
{
    return static_cast<CAbonnementObjet*>(registration->GetSubscriptions().GetAt(
        registration->GetSubscriptions().FindIndex(index)));
}

// Same limits as Entry. Notices stand in the order they were queued, so an index also checks the
// order of events.
CAbonnementReferent* Notice(CObList& list, int index)
{
    return static_cast<CAbonnementReferent*>(list.GetAt(list.FindIndex(index)));
}

// The maps are keyed by PathKey, not by the path as written, so a path in another case finds the
// same record. Null means that no registration uses that model any more.
CAbonnementModele* Record(const CMapStringToOb& map, const CString& path)
{
    CObject* record = nullptr;
    return map.Lookup(CAbonnementModele::PathKey(path), record) ? static_cast<CAbonnementModele*>(record) : nullptr;
}

} // namespace

TEST(Subscriptions, RegistrationsShareOneRecordPerModel)
{
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    // The arguments after the header are the type code, the name and the object id, which
    // FindRegistrationByName and FindRegistrationById look up later.
    CProjectObject* first = Register(header, 1, "Client", 1);
    CProjectObject* second = Register(header, 1, "Commande", 2);
    first->AddSubscription(10, 77, "C:\\M\\Src.mcd");
    first->AddSubscription(10, 77, "c:\\m\\SRC.MCD"); // the same model: nothing new
    second->AddSubscription(11, 77, "C:\\M\\Src.mcd");
    ASSERT_EQ(first->GetSubscriptions().GetCount(), 1);
    EXPECT_TRUE(first->IsSubscribed());
    CAbonnementModele* shared = Record(header.GetSubscriptionRecords(), "C:\\M\\SRC.MCD");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Entry(second, 0)->GetRecord(), shared);
    // One use for each registration. The repeated call on the first one added neither an entry nor
    // a use.
    EXPECT_EQ(shared->GetUseCount(), 2u);

    // TRUE asks for a removal notice; the FALSE passed to ClearSubscriptions below does not. That
    // is why the list ends with three notices and not four.
    header.UnsubscribeRegistration(1, TRUE);
    EXPECT_FALSE(first->IsSubscribed());
    EXPECT_EQ(shared->GetUseCount(), 1u);
    second->ClearSubscriptions(FALSE);
    // The second release takes the use count from 1 to 0, and the record leaves the map, so the
    // shared pointer must not be used from here on.
    EXPECT_TRUE(header.GetSubscriptionRecords().IsEmpty());

    // Two creations, then the removal asked with notices.
    CObList& notices = header.GetPendingSubscriptionNotices();
    ASSERT_EQ(notices.GetCount(), 3);
    struct Expected {
        DWORD kind;
        LONG source;
        LONG subscriber;
    };
    // Kind 0 is a creation and kind 1 a removal. Source objects 10 and 11 were subscribed to by
    // registrations 1 and 2, then registration 1 gave up object 10. The repeated subscription
    // queued nothing.
    const Expected expected[] = {{0, 10, 1}, {0, 11, 2}, {1, 10, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Notice(notices, i)->GetKind(), expected[i].kind);
        EXPECT_EQ(Notice(notices, i)->GetSourceObjectId(), expected[i].source);
        EXPECT_EQ(Notice(notices, i)->GetSourceModelKey(), 77u);
        EXPECT_EQ(Notice(notices, i)->GetSourcePath().CompareNoCase("C:\\M\\Src.mcd"), 0);
        EXPECT_EQ(Notice(notices, i)->GetSubscriberObjectId(), expected[i].subscriber);
    }
}

TEST(Subscriptions, SubscribersLeaveOneAtATime)
{
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    CProjectObject* source = Register(header, 1, "Client", 1);
    source->AddSubscriber(20, 1, "C:\\M\\A.mcd");
    source->AddSubscriber(21, 2, "C:\\M\\A.mcd");
    source->AddSubscriber(30, 3, "C:\\M\\B.mcd");
    ASSERT_EQ(source->GetSubscriptions().GetCount(), 3);
    // Subscribers 20 and 21 give different model keys, 1 and 2, but the same path, and the path
    // alone decides that they share a record.
    EXPECT_EQ(Record(header.GetSubscriberRecords(), "C:\\M\\A.mcd")->GetUseCount(), 2u);

    // Zero for the object and the model key matches any subscriber of that path, but only the
    // first match goes: 20 leaves and 21 stays.
    source->RemoveSubscriber(0, 0, "c:\\m\\a.mcd");
    ASSERT_EQ(source->GetSubscriptions().GetCount(), 2);
    EXPECT_EQ(Entry(source, 0)->GetObjectId(), 21);
    EXPECT_TRUE(source->IsReferent());
    source->RemoveSubscriber(99, 0, "C:\\M\\B.mcd"); // no such subscriber object
    EXPECT_EQ(source->GetSubscriptions().GetCount(), 2);

    source->ClearSubscribers(TRUE);
    EXPECT_FALSE(source->IsReferent());
    EXPECT_TRUE(header.GetSubscriberRecords().IsEmpty());
    CObList& notices = header.GetPendingSubscriberNotices();
    // Only ClearSubscribers(TRUE) queued notices, one for each subscriber still there: 21, then
    // 30. Adding subscribers and removing 20 queued none.
    ASSERT_EQ(notices.GetCount(), 2);
    EXPECT_EQ(Notice(notices, 1)->GetKind(), 1u);
    // In these notices the source is the registration itself, object 1, and the subscriber is the
    // object in the other model.
    EXPECT_EQ(Notice(notices, 1)->GetSourceObjectId(), 1);
    EXPECT_EQ(Notice(notices, 1)->GetSubscriberObjectId(), 30);
    EXPECT_EQ(Notice(notices, 1)->GetSubscriberModelKey(), 3u);
}

TEST(Subscriptions, SharedRecordsComeBackSharedFromTheFile)
{
    vtest::TempDir dir;
    const std::string source = dir.File("source.mcd");
    const std::string subscriber = dir.File("subscriber.mcd");
    vtest::WriteAll(source, "x");
    vtest::WriteAll(subscriber, "x");
    // The two versions lie on either side of 125, where the direction of an entry enters the file.
    for (WORD version : {124, 142}) {
        SCOPED_TRACE(version);
        CMessageDoc doc;
        doc.SetFileVersion(version);
        CDocumentHeader& header = *doc.GetHeader();
        Register(header, 1, "A", 1)->AddSubscription(10, 77, source.c_str());
        Register(header, 1, "B", 2)->AddSubscription(11, 77, source.c_str());
        Register(header, 1, "C", 3)->AddSubscriber(30, 5, subscriber.c_str());

        CMessageDoc copy;
        copy.SetFileVersion(version);
        const auto bytes = RoundTrip(doc, copy, dir.File("model.mcd").c_str());
        CDocumentHeader& read = *copy.GetHeader();
        CAbonnementModele* record = Entry(read.FindRegistrationById(1), 0)->GetRecord();
        ASSERT_NE(record, nullptr);
        // Comparing pointers, not paths, proves that loading joined both entries to one record.
        EXPECT_EQ(Entry(read.FindRegistrationById(2), 0)->GetRecord(), record);
        // The count must come back as 2: loading may not add the uses of the entries on top of the
        // count stored with the record.
        EXPECT_EQ(record->GetUseCount(), 2u);
        EXPECT_EQ(record->GetModelKey(), 77u);
        EXPECT_EQ(Record(read.GetSubscriptionRecords(), source.c_str()), record);
        // Before version 125 the file has no direction: every entry reads as a subscription.
        EXPECT_EQ(Entry(read.FindRegistrationById(3), 0)->GetDirection(), version == 124 ? 0u : 1u);
        if (version == 142) {
            // The loaded header must store to the same bytes. This is not asked of version 124,
            // where the subscriber entry has come back as a subscription.
            EXPECT_EQ(Store(copy, [&](CArchive& ar) { read.Serialize(ar); }, dir.File("model.mcd").c_str()), bytes);
        }
    }
}

// A header cut anywhere (a damaged model file) is refused, and the
// subscription entries a registration had read go with it, their records
// released.
TEST(Subscriptions, AHeaderCutInItsSubscriptionsLeavesNothingBehind)
{
    vtest::TempDir dir;
    const std::string source = dir.File("source.mcd");
    vtest::WriteAll(source, "x");
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    CProjectObject* registration = Register(header, 1, "A", 1);
    registration->AddSubscription(10, 77, source.c_str());
    registration->AddSubscription(11, 78, dir.File("other.mcd").c_str());
    registration->AddSubscriber(30, 5, source.c_str());
    const std::vector<BYTE> bytes = Store(doc, [&](CArchive& ar) { header.Serialize(ar); }, dir.File("model.mcd").c_str());
    // Tries every length from one byte to one short of the whole. The full length is left out
    // because it would load. Each cut gets a new document, so nothing left by one failed load can
    // affect the next.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        CMessageDoc copy;
        CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        CArchive ar(&file, CArchive::load);
        copy.AttachArchive(ar);
        EXPECT_THROW(copy.GetHeader()->Serialize(ar), CArchiveException) << cut;
    }
}

TEST(Subscriptions, BrokenOldSubscriptionMapsLoseNoRecord)
{
    // Version 124 ends with two maps of records, read after the entries that
    // share the header's records: a file broken off anywhere, or naming a
    // key twice, is refused with every record freed once (the leak checker
    // and the address checker watch).
    vtest::TempDir dir;
    const std::string a = dir.File("a.mcd");
    const std::string b = dir.File("b.mcd");
    const std::string subscriber = dir.File("subscriber.mcd");
    for (const std::string& path : {a, b, subscriber})
        vtest::WriteAll(path, "x");
    CMessageDoc doc;
    // The version decides the stored form, so it is set before Store here and on each reading
    // document below.
    doc.SetFileVersion(124);
    CDocumentHeader& header = *doc.GetHeader();
    Register(header, 1, "A", 1)->AddSubscription(10, 77, a.c_str());
    Register(header, 1, "B", 2)->AddSubscription(11, 78, b.c_str());
    Register(header, 1, "C", 3)->AddSubscriber(30, 5, subscriber.c_str());
    const CString model = dir.File("model.mcd").c_str();
    const auto bytes = Store(doc, [&](CArchive& ar) { header.Serialize(ar); }, model);

    // The maps are the only place of the upper-cased keys. Broken off before
    // each key (the entries before it read whole), inside it, and before
    // the last byte.
    std::string hex = Hex(bytes);
    // Gives the key as it appears in the hex dump, in the archive's string form, so that it can be
    // searched for as text.
    const auto key = [](const std::string& path) { return Text(CAbonnementModele::PathKey(path.c_str()).GetString()); };
    std::vector<std::vector<BYTE>> damaged;
    for (const std::string& path : {a, b, subscriber}) {
        const size_t at = hex.find(key(path));
        ASSERT_NE(at, std::string::npos);
        // The dump uses three characters a byte, two digits and a space, so a match at character
        // 300 is byte 100. The first length stops just before the key and the second three bytes
        // into it.
        for (const size_t length : {at / 3, at / 3 + 3})
            damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<long>(length));
    }
    damaged.emplace_back(bytes.begin(), bytes.end() - 1);
    // The second key of the subscriptions map made the same as the first.
    hex.replace(hex.find(key(b)), key(b).size(), key(a));
    damaged.push_back(FromHex(hex));

    for (const auto& input : damaged) {
        SCOPED_TRACE(input.size());
        CMessageDoc copy;
        copy.SetFileVersion(124);
        CMemFile file(input);
        CArchive ar(&file, CArchive::load);
        copy.AttachArchive(ar);
        // The archive gets the same model path that was used for storing.
        ar.m_strFileName = model;
        EXPECT_THROW(copy.GetHeader()->Serialize(ar), CArchiveException);
    }
}

TEST(Subscriptions, MockupListsShareTheHeadersLinkedFiles)
{
    const CString screen = "C:\\Maq\\Screen.maq";
    for (WORD version : {128, 142}) {
        SCOPED_TRACE(version);
        CMessageDoc doc;
        doc.SetFileVersion(version);
        CDocumentHeader& header = *doc.GetHeader();
        // The header must know the linked file first: the registration then uses that record
        // instead of one of its own.
        header.AddLinkedFile(4, screen);
        Register(header, 1, "A", 1)->AddMockupFile(4, screen, TRUE);
        Register(header, 1, "B", 2)->AddMockupFile(4, "Screen.maq", FALSE); // not a full path: refused
        EXPECT_TRUE(header.FindRegistrationById(2)->GetMockupFiles().IsEmpty());

        CMessageDoc copy;
        copy.SetFileVersion(version);
        RoundTrip(doc, copy);
        CDocumentHeader& read = *copy.GetHeader();
        ASSERT_EQ(read.GetLinkedFiles().GetCount(), 1);
        auto* record = static_cast<CAbonnementModele*>(read.GetLinkedFiles().GetHead());
        ASSERT_EQ(read.FindRegistrationById(1)->GetMockupFiles().GetCount(), 1);
        EXPECT_EQ(read.FindRegistrationById(1)->GetMockupFiles().GetHead(), record);
        // One use is the header's list and the other is registration "A". The refused file of "B"
        // adds none.
        EXPECT_EQ(record->GetUseCount(), 2u);
        EXPECT_EQ(read.FindRegistrationById(1)->GetMainMockupFile(), ""); // kept only by versions 126 and 127
    }
}

TEST(Subscriptions, RenamingALinkedFileOntoAnotherMergesThem)
{
    const CString a = "C:\\Maq\\A.maq";
    const CString b = "C:\\Maq\\B.maq";
    const CString c = "C:\\Maq\\C.maq";
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    header.AddLinkedFile(1, a);
    header.AddLinkedFile(2, b);
    CProjectObject* first = Register(header, 1, "E1", 100);
    CProjectObject* second = Register(header, 1, "E2", 101);
    // TRUE makes the file the registration's main mockup, FALSE only lists it; the checks on
    // GetMainMockupFile below depend on this.
    first->AddMockupFile(1, a, TRUE);
    second->AddMockupFile(1, a, FALSE);
    auto* mockup = new CMessageObject;
    mockup->SetTypeCode(73);
    mockup->SetName(a);
    doc.AddObject(mockup);
    // The linked file also exists as an object of type 73 named by its path, with a registration
    // of its own. The merge must remove both.
    Register(header, 73, a, mockup->GetId())->SetObject(mockup);

    auto* recordA = static_cast<CAbonnementModele*>(header.GetLinkedFiles().GetHead());
    // The new path differs from B's only in case, so it counts as a file already listed. The
    // registrations move to B's record and A's goes, so recordA must not be used after this call.
    header.RenameLinkedFile(recordA, "c:\\maq\\b.MAQ");
    EXPECT_FALSE(header.HasLinkedFile(a));
    ASSERT_EQ(header.GetLinkedFiles().GetCount(), 1);
    auto* recordB = static_cast<CAbonnementModele*>(header.GetLinkedFiles().GetHead());
    EXPECT_EQ(recordB->GetModelKey(), 2u);
    // The header's list plus the two registrations moved over from A make three uses; the key
    // stays 2, that of the record merged into.
    EXPECT_EQ(recordB->GetUseCount(), 3u);
    EXPECT_EQ(first->GetMockupFiles().GetHead(), recordB);
    EXPECT_EQ(second->GetMockupFiles().GetHead(), recordB);
    EXPECT_EQ(first->GetMainMockupFile().CompareNoCase(b), 0);
    EXPECT_EQ(second->GetMainMockupFile(), "");
    EXPECT_EQ(header.FindRegistrationByName(73, a), nullptr);
    const auto& objects = doc.GetObjects();
    // Only the pointer value is compared. The object is not read, as it has left the document.
    EXPECT_EQ(std::find(objects.begin(), objects.end(), mockup), objects.end());

    // A plain rename keeps the record and its users.
    header.RenameLinkedFile(recordB, c);
    EXPECT_TRUE(header.HasLinkedFile(c));
    EXPECT_FALSE(header.HasLinkedFile(b));
    EXPECT_EQ(recordB->GetPath(), c);
    // No record has the path C yet, so the record is changed in place and pointers to it stay
    // good.
    EXPECT_EQ(first->GetMockupFiles().GetHead(), recordB);

    // Removing it from the registrations lets the record go everywhere.
    header.RemoveLinkedFile(9, c, TRUE); // another key: nothing
    EXPECT_TRUE(header.HasLinkedFile(c));
    // Key and path must both match, as the call with key 9 shows. TRUE also takes the file out of
    // the registrations, which frees the header's entry.
    header.RemoveLinkedFile(2, c, TRUE);
    EXPECT_FALSE(header.HasLinkedFile(c));
    EXPECT_TRUE(header.GetLinkedFiles().IsEmpty());
    EXPECT_TRUE(first->GetMockupFiles().IsEmpty());
    EXPECT_FALSE(first->RemoveMockupFile(2, c));
}

TEST(Subscriptions, ArchiveFormsOfRecordsAndNotices)
{
    CMessageDoc doc;
    CAbonnementModele record(7, "C:\\M\\Src.mcd");
    record.SetUseCount(2);
    CAbonnementReferent notice;
    notice.SetSource(1, 10, 77, "C:\\S.mcd");
    notice.SetSubscriber(88, "C:\\T.mcd");
    notice.SetSubscriberObjectId(20);
    struct Case {
        WORD version;
        std::string record;
    };
    // Numbers are four bytes, low byte first: the key 7, then the use count 2.
    const std::string full = Text("C:\\M\\Src.mcd") + " 07 00 00 00 02 00 00 00";
    // Version 142 adds the text "Src.mcd" after the count, version 124 stops at the count, and
    // version 121 writes nothing at all for a record.
    for (const Case& c : {Case{142, full + " " + Text("Src.mcd")}, Case{124, full}, Case{121, ""}}) {
        SCOPED_TRACE(c.version);
        doc.SetFileVersion(c.version);
        EXPECT_EQ(Hex(Store(doc, [&](CArchive& ar) { record.Serialize(ar); }, "C:\\M\\Main.mcd")), c.record);
    }
    // The document still has version 121 from the last case, and a notice is written in full even
    // there.
    const auto bytes = Store(doc, [&](CArchive& ar) { notice.Serialize(ar); });
    // The order in the file is not that of the setters: kind 1, source key 77 (4D), source path,
    // source object 10 (0A), then subscriber key 88 (58), path and object 20 (14).
    EXPECT_EQ(Hex(bytes), "01 00 00 00 4D 00 00 00 " + Text("C:\\S.mcd") + " 0A 00 00 00 58 00 00 00 " +
                              Text("C:\\T.mcd") + " 14 00 00 00");
    CAbonnementReferent read;
    Load(doc, bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetSubscriberPath(), "C:\\T.mcd");
    EXPECT_EQ(read.GetSourceObjectId(), 10);
}
