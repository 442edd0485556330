// The mock-up objects of processing and logical models and the mock-up
// link: archive gates, links, naming, registration, characteristics and
// exchange.

#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/MaquetteMLR.h"
#include "objects/mockup/PatteMaquette.h"

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/MetaModel.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "foundation/Polylines.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"
#include "support/model/ExchangeRecorder.h"
#include "support/model/MockupHostDouble.h"
#include "support/model/ModelFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kPath = "/m/client.maq";

// The name is set before the object is added, because the document looks objects up by type code
// and name. The tests leave the added object to the document and do not delete it themselves.
template <class T> T* AddNamed(CMessageDoc& doc, const char* name)
{
    auto* object = new T;
    object->SetName(name);
    doc.AddObject(object);
    return object;
}

// A plain CMethodObject becomes an activity through type code 66 alone, which is therefore set
// before the document receives it.
CMethodObject* AddActivity(CMessageDoc& doc, const char* name)
{
    auto* activity = new CMethodObject;
    activity->SetTypeCode(66);
    activity->SetName(name);
    doc.AddObject(activity);
    return activity;
}

// The activity is passed as the first end and the mock-up as the second. The order matters: the
// mock-up's links are later collected by the role it plays in them.
CMessageLink* ConnectMockup(CMethodObject* from, CMethodObject* mockup)
{
    CMessageObject* made = new CPatteMaquette;
    BOOL reuse = FALSE;
    ConnectLink(made, from, mockup, reuse);
    return static_cast<CMessageLink*>(made);
}

// Message boxes are noted, not shown.
class Boxes {
public:
    // The handler captures this, so a Boxes object must stay where it was built. It answers IDOK,
    // which lets the code that raised the message go on.
    Boxes()
        : m_previous(SetMessageBoxHandler([this](const MessageBoxRequest& request) {
              texts.push_back(std::string(request.text));
              return IDOK;
          }))
    {
    }
    // Puts the earlier handler back while texts still exists, so no message can reach a list
    // already destroyed.
    ~Boxes() { SetMessageBoxHandler(m_previous); }
    // Declared before m_previous on purpose: members are built in this order, and initialising
    // m_previous installs the handler that appends to this list.
    std::vector<std::string> texts;

private:
    MessageBoxHandler m_previous;
};

} // namespace

TEST(MockupObjects, ArchiveGatesClipboardAndClone)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* mockup = AddNamed<CMaquetteMGA>(doc, kPath);
    EXPECT_EQ(mockup->GetTypeCode(), 73);
    EXPECT_EQ(mockup->GetDetailModelType(), 0xFFFF) << "no file linked yet";
    EXPECT_EQ(mockup->GetLegacyNameAlignment(), 2);
    mockup->SetDetailModelType(5);
    CMethodObject* activity = AddActivity(doc, "SAISIR");
    CMessageLink* link = ConnectMockup(activity, mockup);
    ASSERT_EQ(mockup->GetLinks().GetCount(), 1);

    // Stores the single object and not the whole model. The document passed along supplies the
    // context, such as file version and clipboard mode.
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { mockup->Serialize(ar); });
    CMessageDoc fresh;
    CMaquetteMGA back;
    back.SetDocument(&fresh);
    vtest::Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetDetailModelType(), 5);
    ASSERT_EQ(back.GetLinks().GetCount(), 1);
    // The record carries the link's id and not the link: the fresh document holds no such object,
    // and the id is still read.
    EXPECT_EQ(back.GetLinks().GetIdAt(0), link->GetId());
    EXPECT_EQ(vtest::Hex(vtest::Store(fresh, [&](CArchive& ar) { back.Serialize(ar); })), vtest::Hex(bytes));

    // Version 125 knows no model type, 99 no links either.
    struct Gate {
        WORD version;
        bool hasType;
        bool hasLinks;
    };
    // 126 is the first version with a model type and 125 the last without. At 99 the link list is
    // missing too, so only the base part remains.
    for (const Gate& gate : {Gate{126, true, true}, Gate{125, false, true}, Gate{99, false, false}}) {
        SCOPED_TRACE(gate.version);
        // The base part as a document of that version writes it, then the gated fields.
        CMessageDoc writer;
        writer.SetFileVersion(gate.version);
        auto* source = AddNamed<CMaquetteMGA>(writer, kPath);
        const auto old = vtest::Store(writer, [&](CArchive& ar) {
            // Below version 100 a helper writes the base part from the type code and the path, and
            // source is not used. From 100 on the base class writes it, called by its qualified
            // name so that the mock-up's own fields are not added.
            if (gate.version < 100)
                vtest::WriteOldBase(ar, gate.version, 73, kPath);
            else
                source->CMethodObject::Serialize(ar);
            // The fields are written by hand in the order the reader expects, the model type
            // before the links; swapped, the reader would take list bytes for the type.
            if (gate.hasType)
                ar << WORD(5);
            if (gate.hasLinks) {
                CLinksList links;
                links.InsertId(-1, 77);
                links.Serialize(ar);
            }
        });
        CMessageDoc reader;
        reader.SetFileVersion(gate.version);
        CMaquetteMGA read;
        try {
            vtest::Load(reader, old, [&](CArchive& ar) { read.Serialize(ar); });
        } catch (...) {
            // A version that cannot be read is reported and the loop goes on, so the remaining
            // versions are still tried.
            ADD_FAILURE() << "unreadable";
            continue;
        }
        // Without a stored type the value stays 0xFFFF, as in a newly made object.
        EXPECT_EQ(read.GetDetailModelType(), gate.hasType ? 5 : 0xFFFF);
        EXPECT_EQ(read.GetLinks().GetCount(), gate.hasLinks ? 1 : 0);
    }

    // Through the clipboard no link ids travel.
    doc.SetClipboardMode(TRUE);
    const auto clipped = vtest::Store(doc, [&](CArchive& ar) { mockup->Serialize(ar); });
    // The mode is switched off again because the cloning and deleting below use the same document
    // in its ordinary state.
    doc.SetClipboardMode(FALSE);
    CMessageDoc target;
    // The reading document is put in clipboard mode as well, so that both sides agree on what the
    // record holds.
    target.SetClipboardMode(TRUE);
    CMaquetteMGA pasted;
    vtest::Load(target, clipped, [&](CArchive& ar) { pasted.Serialize(ar); });
    EXPECT_EQ(pasted.GetLinks().GetCount(), 0);
    EXPECT_EQ(pasted.GetDetailModelType(), 5);

    for (BOOL identity : {FALSE, TRUE}) {
        CVRObject* copy = nullptr;
        // A copy with identity keeps the link ids, while an ordinary copy starts without links.
        // The model type is copied in both cases.
        mockup->Clone(&copy, 0, 0, identity);
        auto* clone = DYNAMIC_DOWNCAST(CMaquetteMGA, static_cast<CObject*>(copy));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetDetailModelType(), 5);
        EXPECT_EQ(clone->GetLinks().GetCount(), identity ? 1 : 0);
        // The clone was never added to a document, so the test has to free it.
        delete copy;
    }

    // Deleted, the mock-up takes its links along.
    const LONG linkId = link->GetId();
    // The link's id was noted beforehand because link must not be used after this call: the
    // mock-up's deletion removes the link too.
    doc.DeleteObject(mockup, 0);
    EXPECT_EQ(doc.FindById(linkId), nullptr);
}

TEST(MockupObjects, LinksOnlyOfMockupLinksAndWhatTheyReach)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* mockup = AddNamed<CMaquetteMGA>(doc, kPath);
    CMethodObject* first = AddActivity(doc, "SAISIR");
    CMethodObject* second = AddActivity(doc, "VALIDER");
    CMessageLink* a = ConnectMockup(first, mockup);
    CMessageLink* b = ConnectMockup(second, mockup);
    // Another kind of link offered to the mock-up is ignored.
    CMessageObject* flow = new CMessageLink;
    flow->SetTypeCode(65);
    doc.AddObject(flow);
    // Type code 65 is not the mock-up link's, so the call gives -1 and the list keeps its two
    // entries.
    EXPECT_EQ(mockup->InsertReference(-1, flow, 2), -1);
    ASSERT_EQ(mockup->GetLinks().GetCount(), 2);

    CMessageObject* found = nullptr;
    // Both links end at this mock-up, so the object at the other end decides: asking for the
    // second activity must give b and not a.
    EXPECT_TRUE(mockup->FindLinkWith(second, &found));
    EXPECT_EQ(found, b);

    CResultatRequete linked;
    // The mock-up is asked as type 73 in role 102 for objects of type 66, and both activities
    // answer. The same question with role 101 finds nothing, because the mock-up is the second end
    // of its links.
    CLienMetaModele toActivities(73, 102, 66, 0, "", 1);
    mockup->CollectLinkedObjects(&linked, &toActivities);
    EXPECT_EQ(linked.GetResults().GetCount(), 2);
    CLienMetaModele otherRole(73, 101, 66, 0, "", 1);
    CResultatRequete none;
    mockup->CollectLinkedObjects(&none, &otherRole);
    EXPECT_TRUE(none.GetResults().IsEmpty());

    CResultatRequete processing;
    int position = 0;
    // What was found is read from the result list; the return value tells nothing about it.
    EXPECT_EQ(mockup->EnumerateForEdition(66, position, &processing), 0) << "the result is always 0";
    EXPECT_EQ(processing.GetResults().GetCount(), 2);

    CMapIdToOb ends;
    CMapIdToOb links;
    // Two maps are filled, both keyed by object id: the objects at the far ends go into the first
    // and the links themselves into the second.
    mockup->CollectLinkIds(&ends, &links, nullptr);
    CObject* held = nullptr;
    EXPECT_TRUE(ends.Lookup(first->GetId(), held) && held == first);
    EXPECT_TRUE(links.Lookup(a->GetId(), held) && held == a);

    mockup->RemoveReference(a, 2);
    EXPECT_EQ(mockup->GetLinks().GetCount(), 1);

    // Links of files before version 100 rebuild both ends.
    CPatteMaquette legacy;
    legacy.SetDocument(&doc);
    // The role number selects the end, 101 the first and 102 the second. The link is a local
    // object that knows the document but is not added to it.
    legacy.AttachLinkedObject(101, first, 0, 1, CString());
    legacy.AttachLinkedObject(102, mockup, 0, 2, CString());
    EXPECT_EQ(legacy.GetFirstEnd(), first);
    EXPECT_EQ(legacy.GetSecondEnd(), mockup);
    EXPECT_EQ(legacy.GetKindLabelId(), 20229u);
    EXPECT_EQ(legacy.GetDefaultNameId(), 18526u);
}

TEST(MockupObjects, NamesAreFilePathsThatFollowTheRegistration)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* mockup = AddNamed<CMaquetteMGA>(doc, kPath);
    // The path is not a workspace entry: it shows twice.
    EXPECT_EQ(mockup->GetDisplayName("", FALSE), CString("/m/client.maq (/m/client.maq)"));
    EXPECT_EQ(mockup->GetDisplayName("", TRUE), AfxLoadString(20207) + " : /m/client.maq (/m/client.maq)");
    EXPECT_EQ(mockup->GetShortName(), CString());
    EXPECT_EQ(mockup->GetLinkedObjectName(), CString(kPath));
    // A mock-up refuses a name given by hand. Its name is the file's path and changes through the
    // registration, as the steps below show.
    EXPECT_FALSE(mockup->Rename("AUTRE"));
    EXPECT_EQ(mockup->GetName(), CString(kPath));

    // The registration moved the file: the name follows, the document keeps
    // the modified state it had (also a change made before).
    CProjectObject* registration = mockup->FindRegistration();
    ASSERT_NE(registration, nullptr);
    for (BOOL modified : {FALSE, TRUE}) {
        SCOPED_TRACE(modified);
        // Each round uses a new path, so there is a real rename both times.
        const CString moved = modified ? "/n/client2.maq" : "/n/client.maq";
        doc.GetHeader()->SetDetailSubModel(mockup->FindRegistration(), CString(), 4, moved);
        // The flag is set after the registration was changed and just before the update, so that a
        // difference afterwards can only come from UpdateExternalLink.
        doc.SetModifiedFlag(modified);
        mockup->UpdateExternalLink();
        EXPECT_EQ(mockup->GetName(), moved);
        EXPECT_EQ(mockup->GetSubModelCode(), 4);
        EXPECT_EQ(doc.FindObject(73, moved), mockup) << "re-keyed";
        EXPECT_EQ(doc.IsModified(), modified);
    }
    // Only the letters' case differs: no rename, and still not modified.
    doc.GetHeader()->SetDetailSubModel(mockup->FindRegistration(), CString(), 0, "/N/CLIENT2.MAQ");
    doc.SetModifiedFlag(FALSE);
    mockup->UpdateExternalLink();
    EXPECT_EQ(mockup->GetName(), CString("/n/client2.maq"));
    EXPECT_FALSE(doc.IsModified());

    // The name's split at " : " keeps the blank after the colon.
    CString before;
    CString after;
    EXPECT_TRUE(mockupobject::SplitName("/m/a.maq : Vue", before, after));
    EXPECT_EQ(before, CString("/m/a.maq"));
    EXPECT_EQ(after, CString(" Vue"));
    // Both texts still hold the parts of the split before, so finding them empty shows that a
    // failed split clears them.
    EXPECT_FALSE(mockupobject::SplitName("/m/a.maq", before, after));
    EXPECT_TRUE(before.IsEmpty() && after.IsEmpty());

    // Without " : " a resolve registers an empty detail path and code 0.
    mockup->SetSubModelCode(3);
    // Code 3 was set just before so that the fall to 0 is visible. The refresh further down
    // depends on this 0.
    mockup->ResolveExternalLink();
    EXPECT_EQ(mockup->GetSubModelCode(), 0);
    EXPECT_TRUE(mockup->FindRegistration()->GetDetailModelPath(FALSE).IsEmpty());
    // A refresh with code 0 leaves the registration alone.
    doc.GetHeader()->SetDetailSubModel(mockup->FindRegistration(), CString(), 0, "/kept.maq");
    // The object's code is 0 since the resolve above, so the path just registered must survive the
    // refresh.
    mockup->RefreshExternalLink();
    EXPECT_EQ(mockup->FindRegistration()->GetDetailModelPath(FALSE), CString("/kept.maq"));
}

TEST(MockupObjects, CharacteristicsWithoutOpeningAndExchange)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* mockup = AddNamed<CMaquetteMGA>(doc, kPath);
    struct Case {
        WORD code;
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {1, kCaractText, kPath}, {24, kCaractText, kPath}, {82, kCaractText, ""}, // no model type yet
        {313, 9, ""},            {349, 15, ""},            {5, kCaractText, ""},  {7, kCaractText, ""},
        {311, kCaractText, ""},  {327, kCaractText, ""}, // what needs the file: empty texts of kind 1
    };
    for (const Case& c : cases) {
        CString text = "stale";
        // The kind and the text are separate answers: 313 and 349 report their own kinds 9 and 15
        // even with an empty text. Starting from "stale" shows that the text is cleared and not
        // merely left alone.
        EXPECT_EQ(mockup->GetCharacteristicEx(nullptr, 73, c.code, text, 0, FALSE, TRUE), c.kind) << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.code;
    }
    // Another kind is answered by the asker, here none.
    CString other = "stale";
    EXPECT_EQ(mockup->GetCharacteristicEx(nullptr, 66, 1, other, 0, FALSE, TRUE), kCaractText);
    EXPECT_TRUE(other.IsEmpty());

    // The detail model type travels as "%u" of 16 bits and comes back.
    vtest::ExchangeRecorder receiver;
    mockup->ExportObject(&receiver, nullptr);
    ASSERT_FALSE(receiver.Records().empty());
    EXPECT_EQ(receiver.Records().front(), "AO 73 /m/client.maq #1");
    // The key is the object's number from its "#1" record and the characteristic's code. An unset
    // type 0xFFFF is sent as 65535, although asking for characteristic 82 above gave an empty
    // text.
    EXPECT_EQ((receiver.texts[{1, 82}]), "65535");
    // Set to 5 first, so that importing "65535" has something to change back to the unset value.
    mockup->SetDetailModelType(5);
    mockup->ImportCharacteristic(82, "65535");
    EXPECT_EQ(mockup->GetDetailModelType(), 0xFFFF);
    mockup->ImportCharacteristic(82, "5");
    EXPECT_EQ(mockup->GetDetailModelType(), 5);
    // Characteristic 24 is the file path. It is exported, but on import it is ignored and the name
    // stays.
    mockup->ImportCharacteristic(24, "/autre.maq");
    EXPECT_EQ(mockup->GetName(), CString(kPath));
}

TEST(MockupObjects, CharacteristicsReadTheOpenedMockupAndReportWhatIsMissing)
{
    // The boxes and the host are declared before the document, so they are destroyed after it and
    // still serve anything it does while closing.
    Boxes boxes;
    vtest::MockupHostDouble host;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* mockup = AddNamed<CMaquetteMGA>(doc, kPath);

    // No file: 93; a file without its source model: 94; both give 0.
    CString text;
    EXPECT_EQ(mockup->GetCharacteristic(nullptr, 73, 5, text, 0, FALSE), 0);
    vtest::MockupDocument file;
    // Now the file can be opened, but its source model is still missing, so the same question
    // fails one step later and adds the second message.
    host.openable[kPath] = &file;
    // A reference to the host's own entry, so the answers filled in below count for the following
    // calls without adding the file again.
    vtest::MockupHostDouble::Mockup& answers = host.Add(&file);
    EXPECT_EQ(mockup->GetCharacteristic(nullptr, 73, 5, text, 0, FALSE), 0);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(CString(boxes.texts[0].c_str()), AfxLoadString(kIdsMockupNotFound));
    EXPECT_EQ(CString(boxes.texts[1].c_str()), AfxLoadString(kIdsMockupSourceNotFound));

    CDocument source;
    source.SetTitle("Ventes");
    answers.sourceModel = &source;
    file.Part().m_strSourceModelPath = "/m/ventes.mlr";
    file.Part().m_strSourceObjectName = "Clients";
    answers.formCharacteristics[5] = {kCaractText, "Fiche client"};
    answers.formCharacteristics[327] = {kCaractNumber, "480"};
    struct Case {
        WORD code;
        int kind;
        const char* text;
    };
    // The answers come from three places: 5 and 327 from the form, 310 from the title of the
    // opened source model, 311 and 312 from the path and object name kept in the file's part.
    const Case cases[] = {
        {5, kCaractText, "Fiche client"}, {327, kCaractNumber, "480"}, {310, kCaractText, "Ventes"},
        {311, kCaractText, "/m/ventes.mlr"}, {312, kCaractText, "Clients"},
        {8, kCaractLongText, ""}, // not answered by the form: empty, of its own kind
    };
    for (const Case& c : cases) {
        CString value = "stale";
        EXPECT_EQ(mockup->GetCharacteristic(nullptr, 73, c.code, value, 0, FALSE), c.kind) << c.code;
        EXPECT_EQ(value, CString(c.text)) << c.code;
    }
    // Still the two messages from before: none of these questions reports anything, not even 8,
    // which the form leaves unanswered.
    EXPECT_EQ(boxes.texts.size(), 2u);
}

TEST(MockupObjects, LogicalModelMockupsHaveNoLinksNorRecords)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    auto* mockup = new CMaquetteMLR(kPath);
    doc.AddObject(mockup);
    EXPECT_EQ(mockup->GetTypeCode(), 73);
    // Set from construction, unlike the processing model's mock-up, which starts at 0xFFFF.
    EXPECT_EQ(mockup->GetDetailModelType(), 3);
    EXPECT_EQ(mockup->CreateViewer(), nullptr) << "no symbol";
    EXPECT_FALSE(mockup->Rename("AUTRE"));
    // A non-null marker that is never followed. It shows that a failed search sets the result to
    // null instead of leaving it as it was.
    CMessageObject* found = reinterpret_cast<CMessageObject*>(1);
    EXPECT_FALSE(mockup->FindLinkWith(nullptr, &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(mockup->GetDisplayName("", FALSE), CString("/m/client.maq (/m/client.maq)"));

    // Exported, it sends no record.
    vtest::ExchangeRecorder receiver;
    mockup->ExportObject(&receiver, nullptr);
    EXPECT_TRUE(receiver.lines.empty());

    // The model type: always written, read from 126.
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { mockup->Serialize(ar); });
    CMessageDoc fresh;
    CMaquetteMLR back;
    vtest::Load(fresh, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetDetailModelType(), 3);
    EXPECT_EQ(back.GetName(), CString(kPath));
    CVRObject* copy = nullptr;
    mockup->Clone(&copy, 0, 0, FALSE);
    const auto* cloned = DYNAMIC_DOWNCAST(CMaquetteMLR, static_cast<CObject*>(copy));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetDetailModelType(), 3);
    delete copy;
}

TEST(MockupObjects, LogicalModelRemakesOneMockupObjectPerLinkedFile)
{
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    // Only the header knows the files at this point; RecreateMockupObjects turns each entry into
    // an object named by its path.
    doc.GetHeader()->AddLinkedFile(7, "/m/client.maq");
    doc.GetHeader()->AddLinkedFile(8, "/m/Commande.maq");
    doc.RecreateMockupObjects();
    ASSERT_NE(DYNAMIC_DOWNCAST(CMaquetteMLR, doc.FindObject(73, "/m/client.maq")), nullptr);
    ASSERT_NE(DYNAMIC_DOWNCAST(CMaquetteMLR, doc.FindObject(73, "/m/Commande.maq")), nullptr);
    // What the previous objects were given is not carried over a save.
    auto* before = DYNAMIC_DOWNCAST(CMaquetteMLR, doc.FindObject(73, "/m/client.maq"));
    before->SetAnnotation("perdue");
    doc.RecreateMockupObjects();
    // A second call finds the object that already stands for the file and keeps it, the same
    // pointer with its annotation.
    EXPECT_EQ(doc.FindObject(73, "/m/client.maq"), before) << "one object per file";

    // Saving replaces the mock-up objects, unlike the direct call above. before must not be used
    // from here on, so the object is looked up again by its path.
    const auto bytes = vtest::Store(doc, [&](CArchive& ar) { doc.Serialize(ar); });
    auto* after = DYNAMIC_DOWNCAST(CMaquetteMLR, doc.FindObject(73, "/m/client.maq"));
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->GetAnnotation().IsEmpty()) << "a new object after the save";
    // Both sides are turned into hex, which lets the annotation's characters be searched for
    // anywhere in the saved model.
    EXPECT_EQ(vtest::Hex(bytes).find(vtest::Hex(std::vector<unsigned char>{'p', 'e', 'r', 'd', 'u', 'e'})),
              std::string::npos)
        << "never stored";

    CMessageDoc copy;
    vtest::Load(copy, bytes, [&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_NE(DYNAMIC_DOWNCAST(CMaquetteMLR, copy.FindObject(73, "/m/client.maq")), nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(CMaquetteMLR, copy.FindObject(73, "/m/Commande.maq")), nullptr);
    // The remade objects' ids are not counted in the file: read and saved
    // again, the model writes the same bytes.
    EXPECT_EQ(vtest::Store(copy, [&](CArchive& ar) { copy.Serialize(ar); }), bytes);
}

// A processing model with a mock-up and its link, and a logical model with
// linked mock-ups, read back as they were saved; the saves also seed the
// model-file fuzzer's corpus (VANDREL_UPDATE_FIXTURES=1 writes them).
TEST(MockupObjects, ModelsWithMockupsReadBackAsSaved)
{
    vtest::IsolatedSettings settings;
    CMessageDoc processing;
    processing.SetModelKind(CMessageDoc::kProcessing);
    auto* mockup = AddNamed<CMaquetteMGA>(processing, kPath);
    mockup->SetDetailModelType(5);
    CMethodObject* activity = AddActivity(processing, "SAISIR");
    CMessageLink* link = ConnectMockup(activity, mockup);
    CMessageDoc logical;
    logical.SetModelKind(CMessageDoc::kLogical);
    // The logical model is given a linked file and not an object, since its mock-up objects are
    // remade from the header.
    logical.GetHeader()->AddLinkedFile(7, kPath);
    logical.RecreateMockupObjects();

    for (CMessageDoc* doc : {&processing, &logical}) {
        // Here the whole document is stored, so the link is saved as an object of its own and can
        // be found by its id in the copy, not just as a number in the mock-up's list.
        const auto bytes = vtest::Store(*doc, [&](CArchive& ar) { doc->Serialize(ar); });
        CMessageDoc copy;
        vtest::Load(copy, bytes, [&](CArchive& ar) { copy.Serialize(ar); });
        CMessageObject* read = copy.FindObject(73, kPath);
        ASSERT_NE(read, nullptr);
        if (doc == &processing) {
            auto* back = DYNAMIC_DOWNCAST(CMaquetteMGA, read);
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->GetDetailModelType(), 5);
            ASSERT_EQ(back->GetLinks().GetCount(), 1);
            EXPECT_EQ(back->GetLinks().GetIdAt(0), link->GetId());
            EXPECT_NE(DYNAMIC_DOWNCAST(CPatteMaquette, copy.FindById(link->GetId())), nullptr);
        } else {
            EXPECT_NE(DYNAMIC_DOWNCAST(CMaquetteMLR, read), nullptr);
        }
        // A failed ASSERT leaves the test before this point, so a model whose mock-up did not come
        // back is not written to the corpus. A failed EXPECT does not stop the writing.
        if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
            vtest::WriteAll(std::string(VANDREL_SOURCE_DIR "/tests/fuzz/corpus/model_file/") +
                                (doc == &processing ? "processing_mockups.mga" : "logical_mockups.mlr"),
                            std::string(bytes.begin(), bytes.end()));
    }
}
