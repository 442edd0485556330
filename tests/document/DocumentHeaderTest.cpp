#include "HeaderBytes.h"

#include "foundation/MessageObject.h"

#include <string>

using namespace headerbytes;

namespace {

// A header with one sub-model entry showing one registered object.
void FillSmallModel(CDocumentHeader& header)
{
    header.SetLastSubModelCode(2);
    header.SetLastObjectId(5);
    header.SetOrigin("C:\\A.mcd", 3);
    CProjectVue* entry = AddEntry(header, 1, "SM");
    CProjectObject* client = Register(header, 1, "Client", 5);
    entry->AddObject(5);
    client->AddSubModel(1);
}

const std::string kSmallModel142 =
    "02 00 05 00 00 00 " + Text("C:\\A.mcd") + " 03 00"
    " 00 00"                                                    // linked files
    " 01 00 " + NewClass("CProjectVue") + " 01 00 " + Text("SM") + " 00 00"
    " 01 00 00 00 " + NewClass("CHeaderVueObject") + " 05 00 00 00 00 00"
    " 01 00 00 00 " + NewClass("CProjectObject") + " 05 00 00 00 " + Text("Client") +
    " 01 00 00 00"                                              // type code, owned item
    " 00 00 00 00 00"                                           // detail pair, sub-model name and code
    " 00 00 00 00 00"                                           // mark, reference name and pair
    " 00 00 00 00 00 00 00 00 00 00"                            // marks, no subscriptions
    " 00 00"                                                    // no mock-up files
    " 01 00 01 00";                                             // shown in sub-model 1

// The header of `doc` stored and cut `into` bytes past the start of `text`
// in it, read into another document: the read fails (and what it read
// before the cut goes with that document's header, which leaks nothing).
void ExpectCutReadFails(CMessageDoc& doc, const char* text, size_t into)
{
    const auto bytes = Store(doc, [&](CArchive& ar) { doc.GetHeader()->Serialize(ar); });
    const size_t at = Hex(bytes).find(Text(text));
    ASSERT_NE(at, std::string::npos);
    const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(at / 3 + into));

    CMessageDoc broken;
    CMemFile file(cut);
    CArchive ar(&file, CArchive::load);
    broken.AttachArchive(ar);
    EXPECT_THROW(broken.GetHeader()->Serialize(ar), CArchiveException);
}

} // namespace

TEST(DocumentHeader, WritesVersion142ExactlyAndReadsItBack)
{
    CMessageDoc doc;
    FillSmallModel(*doc.GetHeader());
    CMessageDoc copy;
    const auto bytes = RoundTrip(doc, copy);
    EXPECT_EQ(Hex(bytes), kSmallModel142);

    CDocumentHeader& header = *copy.GetHeader();
    EXPECT_EQ(header.GetLastSubModelCode(), 2);
    EXPECT_EQ(header.GetLastObjectId(), 5);
    EXPECT_EQ(header.GetOriginPath(), "C:\\A.mcd");
    EXPECT_EQ(header.GetOriginSubModelCode(), 3);
    EXPECT_FALSE(header.IsNewModel());
    CProjectObject* client = header.FindRegistrationById(5);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(header.FindRegistrationByName(1, "CLIENT"), client);
    EXPECT_TRUE(client->IsInSubModel(1));
    ASSERT_NE(header.FindProjectVueByName("sm"), nullptr);
    EXPECT_EQ(header.FindProjectVue(1), header.FindProjectVueByName("SM"));
    EXPECT_NE(header.FindProjectVue(1)->FindObject(5), nullptr);

    // Saving what was read gives the same bytes.
    EXPECT_EQ(Store(copy, [&](CArchive& ar) { header.Serialize(ar); }), bytes);
}

// A file that breaks off inside its second sub-model entry: the read fails,
// and the entry read before the broken one goes with the header, not lost.
TEST(DocumentHeader, EntriesReadBeforeABrokenOneAreNotLost)
{
    CMessageDoc doc;
    AddEntry(*doc.GetHeader(), 1, "SM1");
    AddEntry(*doc.GetHeader(), 2, "SM2");
    ExpectCutReadFails(doc, "SM2", 2);
}

// A file that breaks off inside a registration's second mock-up record: the
// read fails, and the record read before it goes with the header, not lost.
TEST(DocumentHeader, MockupRecordsReadBeforeABrokenOneAreNotLost)
{
    CMessageDoc doc;
    CProjectObject* client = Register(*doc.GetHeader(), 1, "Client", 5);
    client->AddMockupFile(7, "/screens/first.maq", TRUE);
    client->AddMockupFile(7, "/screens/second.maq", FALSE);
    ExpectCutReadFails(doc, "/screens/second.maq", 4);
}

TEST(DocumentHeader, EveryWrittenVersionReadsBackWhatItHolds)
{
    vtest::TempDir dir;
    const std::string mockup = dir.File("screen.maq");
    vtest::WriteAll(mockup, "x");
    const CString model = CString(dir.File("model.mcd").c_str());
    struct Case {
        WORD version;
        bool linkedFiles; // the list (from 135) or the map (126, 127)
        bool subscriptions;
    };
    for (const Case& c : {Case{121, false, false}, Case{124, false, true}, Case{126, true, true},
                          Case{127, true, true}, Case{128, false, true}, Case{130, false, true},
                          Case{135, true, true}, Case{141, true, true}, Case{142, true, true}}) {
        SCOPED_TRACE(c.version);
        CMessageDoc doc;
        doc.SetFileVersion(c.version);
        CDocumentHeader& header = *doc.GetHeader();
        FillSmallModel(header);
        header.AddLinkedFile(9, mockup.c_str());
        header.FindRegistrationById(5)->AddSubscription(40, 77, mockup.c_str());

        CMessageDoc copy;
        copy.SetFileVersion(c.version);
        const auto bytes = RoundTrip(doc, copy, model);
        CDocumentHeader& read = *copy.GetHeader();
        ASSERT_NE(read.FindRegistrationByName(1, "Client"), nullptr);
        EXPECT_TRUE(read.FindRegistrationById(5)->IsInSubModel(1));
        EXPECT_EQ(read.GetLastObjectId(), 5);
        EXPECT_EQ(read.HasLinkedFile(mockup.c_str()), c.linkedFiles);
        EXPECT_EQ(read.FindRegistrationById(5)->FindSubscription(77, mockup.c_str()) != nullptr, c.subscriptions);
        EXPECT_EQ(Store(copy, [&](CArchive& ar) { read.Serialize(ar); }, model), bytes);
    }
}

TEST(DocumentHeader, OlderLayoutsReadTheirCountersAndOrigin)
{
    struct Case {
        WORD version;
        std::string hex;
        const char* origin;
    };
    const std::string origin = Text("O") + " 02 00";
    for (const Case& c : {Case{32, "01 00 07 00 00 00 00 00", ""},
                          Case{33, "01 00 07 00 " + origin + " 00 00 00 00", "O"},
                          Case{50, "01 00 07 00 " + origin + " 00 00 00 00", "O"},
                          Case{51, "01 00 07 00 00 00 " + origin + " 00 00 00 00", "O"}}) {
        SCOPED_TRACE(c.version);
        CMessageDoc doc;
        doc.SetFileVersion(c.version);
        Load(doc, FromHex(c.hex), [&](CArchive& ar) { doc.GetHeader()->Serialize(ar); });
        EXPECT_EQ(doc.GetHeader()->GetLastSubModelCode(), 1);
        EXPECT_EQ(doc.GetHeader()->GetLastObjectId(), 7);
        EXPECT_EQ(doc.GetHeader()->GetOriginPath(), c.origin);
    }
}

TEST(DocumentHeader, SamePathTwiceInTheLinkedFilesKeepsTheFirstRecord)
{
    const std::string first = Text("C:\\M\\A.MAQ") + " 01 00 00 00 09 00 00 00 " + Text("C:\\M\\A.MAQ");
    const std::string second = Text("c:\\m\\a.maq") + " 02 00 00 00 09 00 00 00 " + Text("c:\\m\\a.maq");
    const std::string hex = "00 00 00 00 00 00 00 00 00 02 00 " + NewClass("CAbonnementModele") + " " + first +
                            " 01 80 " + second + " 00 00 00 00 00 00";
    CMessageDoc doc;
    Load(doc, FromHex(hex), [&](CArchive& ar) { doc.GetHeader()->Serialize(ar); });
    const CObList& linked = doc.GetHeader()->GetLinkedFiles();
    ASSERT_EQ(linked.GetCount(), 1);
    auto* kept = static_cast<CAbonnementModele*>(linked.GetHead());
    EXPECT_EQ(kept->GetModelKey(), 1u);
    EXPECT_EQ(kept->GetUseCount(), 2u);
    EXPECT_TRUE(doc.GetHeader()->HasLinkedFile("c:\\M\\a.MAQ"));
}

TEST(DocumentHeader, LogicalModelsDropMockupRegistrationsAtLoad)
{
    for (WORD kind : {1, 3}) {
        SCOPED_TRACE(kind);
        CMessageDoc doc;
        Register(*doc.GetHeader(), 73, "C:\\M\\A.MAQ", 1);
        Register(*doc.GetHeader(), 1, "Client", 2);
        CMessageDoc copy;
        copy.SetModelKind(kind);
        RoundTrip(doc, copy);
        EXPECT_EQ(copy.GetHeader()->FindRegistrationById(1) != nullptr, kind != 3);
        EXPECT_NE(copy.GetHeader()->FindRegistrationById(2), nullptr);
    }
}

TEST(DocumentHeader, WhatALoadDropsIsNotReachedAgain)
{
    // A file may name again an object that the load dropped: a repeated
    // entry object after its repeat, a mock-up registration of a logical
    // model after itself. Neither is touched once destroyed.
    const std::string start = "00 00 00 00 00 00 00 00 00 00 00";
    const std::string entry = " 01 00 " + NewClass("CProjectVue") + " 01 00 " + Text("SM") + " 00 00" +
                              " 03 00 00 00 " + NewClass("CHeaderVueObject") + " 05 00 00 00 00 00" +
                              " 01 80 05 00 00 00 00 00 03 00" + " 00 00 00 00";
    CMessageDoc doc;
    Load(doc, FromHex(start + entry), [&](CArchive& ar) { doc.GetHeader()->Serialize(ar); });
    ASSERT_NE(doc.GetHeader()->FindProjectVue(1), nullptr);
    EXPECT_EQ(doc.GetHeader()->FindProjectVue(1)->GetObjects().GetCount(), 1);

    CMessageDoc mockups;
    Register(*mockups.GetHeader(), 73, "C:\\M\\A.MAQ", 1);
    std::string twice = Hex(Store(mockups, [&](CArchive& ar) { mockups.GetHeader()->Serialize(ar); }));
    const std::string once = "01 00 00 00 " + NewClass("CProjectObject");
    ASSERT_NE(twice.find(once), std::string::npos);
    twice.replace(twice.find(once), 2, "02");
    twice += " 02 00"; // the registration again
    CMessageDoc logical;
    logical.SetModelKind(3);
    Load(logical, FromHex(twice), [&](CArchive& ar) { logical.GetHeader()->Serialize(ar); });
    EXPECT_EQ(logical.GetHeader()->GetRegistrationCount(), 0);
}

TEST(DocumentHeader, NameIndexIgnoresCaseAndFollowsRenames)
{
    EXPECT_EQ(CDocumentHeader::MakeKey(1, "Client"), "00001CLIENT");
    EXPECT_EQ(CDocumentHeader::MakeKey(65535, "ab"), "65535AB");
    EXPECT_EQ(CDocumentHeader::MakeKey(0, ""), "00000");
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    CProjectObject* registration = Register(header, 1, "Client", 1);
    EXPECT_EQ(header.FindRegistrationByName(1, "client"), registration);
    EXPECT_EQ(header.FindRegistrationByName(2, "Client"), nullptr);

    CMessageObject object;
    object.SetTypeCode(1);
    object.SetName("CLIENT");
    EXPECT_TRUE(header.RenameRegistration(&object, "Client"));
    EXPECT_EQ(registration->GetName(), "CLIENT");
    EXPECT_EQ(header.FindRegistrationByName(1, "Client"), registration);

    object.SetName("Martin");
    EXPECT_TRUE(header.RenameRegistration(&object, "CLIENT"));
    EXPECT_EQ(header.FindRegistrationByName(1, "martin"), registration);
    EXPECT_EQ(header.FindRegistrationByName(1, "Client"), nullptr);

    EXPECT_TRUE(header.RenameRegistration(&object, "Martin")); // nothing to follow
    EXPECT_FALSE(header.RenameRegistration(&object, "Nobody"));
    EXPECT_TRUE(header.RenameRegistrationTo(registration, "Durand"));
    EXPECT_EQ(header.FindRegistrationByName(1, "DURAND"), registration);
    EXPECT_FALSE(header.RenameRegistrationTo(nullptr, "X"));
}

TEST(DocumentHeader, SubModelEntriesAndRegistrationsStayInStep)
{
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    CProjectVue* entry = AddEntry(header, 4, "Ventes");
    EXPECT_FALSE(header.AddProjectVue(entry));
    CProjectObject* client = Register(header, 1, "Client", 1);
    CProjectObject* order = Register(header, 1, "Commande", 2);
    EXPECT_FALSE(header.AddRegistration(client));
    for (CProjectObject* registration : {client, order}) {
        entry->AddObject(registration->GetObjectId());
        registration->AddSubModel(4);
    }
    entry->FindObject(2)->SetState(2);
    EXPECT_EQ(header.GetRegistrationStateInSubModel(2, 4), 2);
    EXPECT_EQ(header.GetRegistrationStateInSubModel(2, 5), 0);

    EXPECT_TRUE(header.RenameProjectVue("VENTES", "Achats"));
    EXPECT_EQ(header.FindProjectVueByName("achats"), entry);
    EXPECT_EQ(header.FindProjectVueByName("Ventes"), nullptr);
    EXPECT_FALSE(header.RenameProjectVue("Ventes", "X"));
    EXPECT_FALSE(header.RemoveProjectVue("Nothing"));
    EXPECT_EQ(header.GetProjectVues().GetCount(), 1);

    // A registration that goes leaves the entry; an entry that goes leaves the registrations.
    EXPECT_TRUE(header.RemoveRegistration(1, "CLIENT"));
    EXPECT_EQ(entry->FindObject(1), nullptr);
    EXPECT_EQ(header.FindRegistrationById(1), nullptr);
    EXPECT_FALSE(header.RemoveRegistration(1, "Client"));
    EXPECT_TRUE(header.RemoveProjectVue("Achats"));
    EXPECT_FALSE(order->IsInSubModel(4));
    EXPECT_EQ(header.FindProjectVue(4), nullptr);
}

// A look-up by id answers the registration last entered under the id (as
// long as it stays), for ids in the run handed out one after the other and
// for ids far past it, after most of the run was removed.
TEST(DocumentHeader, LookUpByIdAnswersTheLastRegistrationUnderTheId)
{
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    constexpr LONG kRun = 3000;
    for (LONG id = 1; id <= kRun; ++id)
        Register(header, 1, ("E" + std::to_string(id)).c_str(), id);
    CProjectObject* far = Register(header, 1, "Far", 1L << 30);
    CProjectObject* negative = Register(header, 1, "Negative", -7);
    EXPECT_EQ(header.FindRegistrationById(1)->GetName(), "E1");
    EXPECT_EQ(header.FindRegistrationById(kRun)->GetName(), "E3000");
    EXPECT_EQ(header.FindRegistrationById(1L << 30), far);
    EXPECT_EQ(header.FindRegistrationById(-7), negative);
    EXPECT_EQ(header.FindRegistrationById(0), nullptr);
    EXPECT_EQ(header.FindRegistrationById(kRun + 1), nullptr);

    // Of the run, only 2500 stays; then a second registration takes its id.
    for (LONG id = 1; id <= kRun; ++id)
        if (id != 2500)
            ASSERT_TRUE(header.RemoveRegistration(1, ("E" + std::to_string(id)).c_str()));
    EXPECT_EQ(header.FindRegistrationById(2499), nullptr);
    CProjectObject* kept = header.FindRegistrationById(2500);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetName(), "E2500");
    CProjectObject* later = Register(header, 1, "Later", 2500);
    EXPECT_EQ(header.FindRegistrationById(2500), later);
    // The id goes with the registration that held it last.
    EXPECT_TRUE(header.RemoveRegistration(1, "Later"));
    EXPECT_EQ(header.FindRegistrationById(2500), nullptr);
    EXPECT_EQ(header.FindRegistrationById(1L << 30), far);
}

// A look-up of an object by id answers the object its registration holds
// now: one given before the registration is listed (a new object) or after
// (a model read from a file), one given again, none once the registration
// goes; and the same after the indexes are filed again.
TEST(DocumentHeader, LookUpOfAnObjectByIdFollowsItsRegistration)
{
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    CMessageObject first;
    CMessageObject second;
    auto* made = new CProjectObject(&header);
    made->SetObject(&first);
    made->SetTypeCode(1);
    made->SetName("Made");
    made->SetObjectId(1);
    ASSERT_TRUE(header.AddRegistration(made));
    CProjectObject* read = Register(header, 1, "Read", 2);
    CProjectObject* far = Register(header, 1, "Far", 1L << 30);
    EXPECT_EQ(header.FindObjectById(1), &first);
    EXPECT_EQ(header.FindObjectById(2), nullptr);
    read->SetObject(&second);
    far->SetObject(&second);
    EXPECT_EQ(header.FindObjectById(2), &second);
    EXPECT_EQ(header.FindObjectById(1L << 30), &second);
    made->SetObject(&second);
    EXPECT_EQ(header.FindObjectById(1), &second);

    header.RebuildRegistrationIndex();
    EXPECT_EQ(header.FindObjectById(1), &second);
    EXPECT_EQ(header.FindObjectById(2), &second);
    ASSERT_TRUE(header.RemoveRegistration(1, "Read"));
    EXPECT_EQ(header.FindObjectById(2), nullptr);
    // A registration made again under the id holds its own object.
    Register(header, 1, "Again", 2)->SetObject(&first);
    EXPECT_EQ(header.FindObjectById(2), &first);
}

TEST(DocumentHeader, DetailMapHoldsOnlyDomainsAndActivities)
{
    CMessageDoc doc;
    CDocumentHeader& header = *doc.GetHeader();
    SetModelPath(header, "C:\\Models\\Main.mcd");
    CProjectObject* domain = Register(header, 64, "Dates", 1);
    CProjectObject* entity = Register(header, 1, "Client", 2);
    header.SetDetailSubModel(domain, "Detail", 3, "C:\\Models\\Other.mcd");
    header.SetDetailSubModel(entity, "Detail", 4, "C:\\Models\\Other.mcd");
    EXPECT_EQ(header.FindRegistrationByDetail(3, "c:\\models\\OTHER.MCD"), domain);
    EXPECT_EQ(header.FindRegistrationByDetail(4, "C:\\Models\\Other.mcd"), nullptr);
    EXPECT_EQ(entity->GetDetailSubModelCode(), 4);
    EXPECT_EQ(entity->GetDetailModelPath(FALSE), "Other.mcd"); // stored beside the model

    header.SetDetailSubModel(domain, "Detail", 5, "C:\\Models\\Other.mcd");
    EXPECT_EQ(header.FindRegistrationByDetail(3, "C:\\Models\\Other.mcd"), nullptr);
    EXPECT_EQ(header.FindRegistrationByDetail(5, "C:\\Models\\Other.mcd"), domain);

    // The detail map never outlives the registrations it names.
    header.DeleteRegistrations();
    EXPECT_EQ(header.FindRegistrationByDetail(5, "C:\\Models\\Other.mcd"), nullptr);
    EXPECT_EQ(header.GetRegistrationCount(), 0);
    EXPECT_EQ(header.FindRegistrationById(1), nullptr);
}

TEST(DocumentHeader, AnswersForItsModelWithOrWithoutDocument)
{
    CMessageDoc doc;
    doc.SetModelKind(4);
    doc.SetBaseTitle("Nouveau");
    CDocumentHeader& header = *doc.GetHeader();
    EXPECT_TRUE(header.IsNewModel());
    EXPECT_EQ(header.GetModelKind(), 4);
    EXPECT_EQ(header.GetPathName(), "Nouveau");
    EXPECT_EQ(header.GetModelName(), "Nouveau");
    doc.SetWorkspaceName("Stocks");
    EXPECT_EQ(header.GetModelName(), "Stocks");

    CDocumentHeader alone;
    SetModelPath(alone, "C:\\M\\Stocks.mga");
    EXPECT_EQ(alone.GetModelKind(), 0);
    EXPECT_EQ(alone.GetPathName(), "C:\\M\\Stocks.mga");
    EXPECT_EQ(alone.GetModelName(), "");
}

TEST(DocumentHeader, ObjectsAFileSharesAcrossRegistrationsAreOwnedOnce)
{
    // A file may name one subscription entry from two registrations, one
    // registration twice, and one record both as a subscription and as a
    // mock-up file; each object must still have exactly one owner.
    auto registration = [](const char* id, const char* name, const std::string& entries, const std::string& mockups) {
        return std::string(id) + " " + Text(name) + " 01 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 " +
               entries + " " + mockups + " 00 00";
    };
    const std::string record = NewClass("CAbonnementModele") + " " + Text("C:\\A.MAQ") + " 07 00 00 00 05 00 00 00 " +
                               Text("C:\\A.MAQ");
    const std::string entries = "01 00 " + NewClass("CAbonnementObjet") + " 0A 00 00 00 " + record + " 00 00 00 00";
    const std::string hex = "00 00 02 00 00 00 00 00 00 00 00 00 00 03 00 00 00 " + NewClass("CProjectObject") + " " +
                            registration("01 00 00 00", "A", entries, "01 00 06 00") + " 01 80 " +
                            registration("02 00 00 00", "B", "01 00 04 00", "00 00") + " 02 00";
    CMessageDoc doc;
    Load(doc, FromHex(hex), [&](CArchive& ar) { doc.GetHeader()->Serialize(ar); });
    CDocumentHeader& header = *doc.GetHeader();
    ASSERT_EQ(header.GetRegistrationCount(), 2);
    CProjectObject* first = header.FindRegistrationById(1);
    ASSERT_EQ(first->GetSubscriptions().GetCount(), 1);
    EXPECT_TRUE(header.FindRegistrationById(2)->GetSubscriptions().IsEmpty());

    auto* subscribed = static_cast<CAbonnementObjet*>(first->GetSubscriptions().GetHead())->GetRecord();
    ASSERT_EQ(first->GetMockupFiles().GetCount(), 1);
    auto* mockup = static_cast<CAbonnementModele*>(first->GetMockupFiles().GetHead());
    EXPECT_NE(subscribed, mockup);
    EXPECT_EQ(subscribed->GetUseCount(), 1u);
    EXPECT_EQ(mockup->GetUseCount(), 2u); // the registration and the header's list
    EXPECT_EQ(header.GetLinkedFiles().GetHead(), mockup);
}
