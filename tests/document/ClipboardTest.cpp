// Copy and paste of model objects between models: merge by type code and
// name, refusal across model kinds, subscription questions, placement.

#include "records/OptionsGenerales.h"
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/ClipboardWorkingSet.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "support/model/HostDoubles.h"
#include "support/model/DocumentDialogDouble.h"
#include "support/model/ModelFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <cstring>
#include <vector>

// A model object created by name when a payload is read, shown by an object figure.
class CPastedThing : public CMessageObject {
    // Lets an archive create the class by its name while reading. This needs the default
    // constructor below and the matching IMPLEMENT_SERIAL.
    DECLARE_SERIAL(CPastedThing)
public:
    CPastedThing() = default;
    CFigure* CreateViewer() override { return new CViewerMethodObject; }
    // The link the thing starts travels with it, as the legs of real kinds do.
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray*) override
    {
        // A thing that starts no link adds nothing to either map, which is the case in most of the
        // tests.
        if (!started)
            return;
        // Both maps are keyed by object id. The far end is added along with the link, so that a
        // link does not travel without the object it leads to; the near end is this thing itself.
        links->SetAt(started->GetId(), started);
        if (CMessageObject* end = started->GetSecondEnd())
            objects->SetAt(end->GetId(), end);
    }
    // Set by a test and not owned. The class writes no field of its own to the archive, so a copy
    // read from a payload starts with null here.
    CMessageLink* started = nullptr;
};
IMPLEMENT_SERIAL(CPastedThing, CMessageObject, 0)

// A link between two pasted things, shown by a link figure.
class CPastedLink : public CMessageLink {
    DECLARE_SERIAL(CPastedLink)
public:
    CPastedLink() = default;
    // A figure of another class than that of the things, so the tests can tell by a downcast that
    // a link is drawn as a link.
    CFigure* CreateViewer() override { return new CViewerMessageLink; }
};
IMPLEMENT_SERIAL(CPastedLink, CMessageLink, 0)

namespace {

constexpr WORD kEntity = 7;
// Must equal the type code that CRegleGestion gives itself: a later test creates such rules
// without setting a code and looks them up under this one.
constexpr WORD kRule = 20;

// Sets type code and name before the object joins the model, since that pair is what a paste
// matches on. The tests do not delete the object; it is left to the document. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
CPastedThing* Add(CMessageDoc& doc, WORD type, const char* name, const char* annotation = "")
{
    auto* object = new CPastedThing;
    object->SetTypeCode(type);
    object->SetName(name);
    object->SetAnnotation(annotation);
    EXPECT_TRUE(doc.AddObject(object));
    return object;
}

void SetModelFile(CMessageDoc& doc, const char* path)
{
    // A local copy of the status, so the new path takes effect only when it is set back into the
    // header below.
    CFileStatus status = doc.GetHeader()->GetFileStatus();
    // strncpy fills the rest of its range with zeros, so a shorter path leaves nothing of a longer
    // one. An empty path thus turns a saved model into one that was never saved.
    std::strncpy(status.m_szFullName, path, sizeof(status.m_szFullName) - 1);
    doc.GetHeader()->SetFileStatus(status);
}

// Reads and pastes at `point` into the sub-model; FALSE when the read refused.
BOOL Paste(CMessageDoc& target, const std::vector<BYTE>& payload, CVuePartielle* sub, POINT point)
{
    // The file is declared before the archive that points to it, so the archive is destroyed
    // first.
    CMemFile file(payload);
    CArchive ar(&file, CArchive::load);
    // The archive is tied to the target document before reading starts, as in each place here that
    // reads or writes a payload.
    target.AttachArchive(ar);
    POINT origin{};
    try {
        target.ReadClipboardData(ar, sub, &origin);
    } catch (const CUserException&) {
        // Only a refusal told to the user counts as FALSE. A CArchiveException from a damaged
        // payload passes through to the test.
        return FALSE;
    }
    // Pasting has two steps: the read leaves its objects with the document, and this call merges
    // or adds them and places their figures in the sub-model.
    return target.PasteIntoView(sub, point);
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Switched off so that the pastes of this suite raise no question. The subscription suite
        // switches it on again.
        GetOptionsGenerales()->SetProposeSubscription(FALSE);
        for (CMessageDoc* doc : {&source, &target}) {
            doc->SetModelKind(CMessageDoc::kConceptual);
            doc->SetInteractive(FALSE);
        }
        // Different keys make the two documents count as different models. A subscription is later
        // looked up under the key of the source.
        source.SetModelKey(0x1111);
        target.SetModelKey(0x2222);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        // The target holds the sub-model from here on; `sub` is a plain pointer for the tests and
        // is not deleted by them.
        target.AddSubModel(sub);
    }
    // The settings and the clipboard stand before the documents, so they are still there when the
    // documents are destroyed.
    vtest::IsolatedSettings settings;
    vtest::InstalledClipboard clipboard;
    CMessageDoc source;
    CMessageDoc target;
    CVuePartielle* sub = nullptr;
};

TEST_F(Clipboard, PasteMergesByTypeCodeAndNameAndAddsTheRestUnderNewIds)
{
    CPastedThing* client = Add(source, kEntity, "CLIENT", "from source");
    CPastedThing* order = Add(source, kEntity, "COMMANDE");
    // Written in small letters while the source has capitals: names match regardless of case.
    CPastedThing* existing = Add(target, kEntity, "client", "old");
    // The fillers take up ids in the target, so that the pasted COMMANDE cannot end up with its
    // source id by mere chance.
    Add(target, kEntity, "FILLER1");
    Add(target, kEntity, "FILLER2");
    const LONG existingId = existing->GetId();

    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {client, order}), sub, {100, 50}));

    // The object already in the model stays, with its address and id, and takes over the contents
    // of the copy. Pointers and links to it therefore remain valid.
    EXPECT_EQ(target.FindObject(kEntity, "CLIENT"), existing);
    EXPECT_EQ(existing->GetId(), existingId);
    EXPECT_EQ(existing->GetAnnotation(), CString("from source"));
    CMessageObject* added = target.FindObject(kEntity, "COMMANDE");
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, order);
    EXPECT_NE(added->GetId(), order->GetId()) << "a new id of the target model";
    // Three objects were there; CLIENT was merged and COMMANDE added, which makes four.
    EXPECT_EQ(target.GetObjectCount(), 4);
    EXPECT_EQ(target.GetMergedObjects().GetCount(), 1);
    EXPECT_EQ(target.GetClipboardWorkingSet(), nullptr);
    // Objects copied from a list cascade from the paste point, in the order
    // of the old-to-new map.
    CFigure* figure = sub->FindFigureOf(added, nullptr, nullptr);
    CFigure* existingFigure = sub->FindFigureOf(existing, nullptr, nullptr);
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(existingFigure, nullptr);
    // A set, because the test does not fix which of the two figures comes first. The first lands
    // on the paste point (100, 50), the next 10 further right and down, at (110, 60).
    std::set<std::pair<int, int>> corners;
    for (CFigure* f : {figure, existingFigure})
        corners.insert({f->GetRect().left, f->GetRect().top});
    EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{100, 50}, {110, 60}}));
    // The source is untouched.
    EXPECT_EQ(source.GetObjectCount(), 2);
    EXPECT_EQ(source.FindObject(kEntity, "COMMANDE"), order);
}

TEST_F(Clipboard, WithoutOverwriteAnExistingObjectKeepsItsContents)
{
    CPastedThing* client = Add(source, kEntity, "CLIENT", "from source");
    CPastedThing* existing = Add(target, kEntity, "CLIENT", "kept");
    // Without the flag the paste still succeeds and still finds its namesake, but the annotation
    // of the source is dropped instead of replacing the old one.
    target.SetOverwriteOnPaste(FALSE);
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {client}), sub, {0, 0}));
    EXPECT_EQ(existing->GetAnnotation(), CString("kept"));
    EXPECT_EQ(target.GetObjectCount(), 1);
}

TEST_F(Clipboard, AnExistingObjectOfAnotherClassIsNotClonedInto)
{
    CPastedThing* client = Add(source, kEntity, "CLIENT", "from source");
    // Same type code and name as the pasted thing, but the base class. The match is found by code
    // and name, and the class then rules out copying the contents.
    auto* plain = new CMessageObject;
    plain->SetTypeCode(kEntity);
    plain->SetName("CLIENT");
    plain->SetAnnotation("mine");
    ASSERT_TRUE(target.AddObject(plain));
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {client}), sub, {0, 0}));
    EXPECT_EQ(target.FindObject(kEntity, "CLIENT"), plain);
    EXPECT_EQ(plain->GetAnnotation(), CString("mine"));
    // The copy is not added beside its namesake either: a model keeps one object per type code and
    // name here.
    EXPECT_EQ(target.GetObjectCount(), 1);
}

TEST_F(Clipboard, ObjectsOfAnotherModelKindAreRefusedButRulesAlonePaste)
{
    CMessageBoxRecorder driver;
    // SetUp made both models conceptual, so the kinds differ from this line on.
    target.SetModelKind(CMessageDoc::kProcessing);
    CPastedThing* entity = Add(source, kEntity, "CLIENT");
    CPastedThing* rule = Add(source, kRule, "RG1");

    // One entity makes the whole payload unacceptable: the rule in it, which may be pasted alone,
    // is not added either.
    EXPECT_FALSE(Paste(target, vtest::ClipboardCopy(source, {entity, rule}), sub, {0, 0}));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text,
              CString("Impossible de coller des objets provenant d'un type de modèle différent."));
    EXPECT_EQ(target.GetObjectCount(), 0);
    EXPECT_EQ(target.GetClipboardWorkingSet(), nullptr);

    // The same target takes the rule right after the refusal, so the refused read left nothing
    // behind that would block a later one.
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {rule}), sub, {0, 0}));
    EXPECT_NE(target.FindObject(kRule, "RG1"), nullptr);
}

// A management rule of a conceptual model pasted into a processing model
// becomes, in the project, the reference of its namesakes there.
TEST_F(Clipboard, ARulePastedIntoAProcessingModelIsRecordedAsItsReference)
{
    // Stands in for the application and its workspace as long as it lives, and writes down each
    // reference the paste asks for.
    struct Recording : vtest::InstalledApplication, vtest::InstalledWorkspace {
        std::vector<std::string> references;
        BOOL SetProjectReferenceObject(CMessageObject* object, const CString& path, const CString& name) override
        {
            // Joins the pasted rule with the path and the name handed over for its source, so one
            // string shows all three: "CREDIT -> /m/ventes.mcd : CREDIT".
            references.push_back(object->GetName().ToUtf8() + " -> " + path.ToUtf8() + " : " + name.ToUtf8());
            return TRUE;
        }
    } application;
    CMessageBoxRecorder driver;
    // This path is what the recorded references must carry.
    source.SetPathName("/m/ventes.mcd");
    target.SetModelKind(CMessageDoc::kProcessing);
    auto* rule = new CRegleGestion;
    rule->SetName("CREDIT");
    ASSERT_TRUE(source.AddObject(rule));
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {rule}), sub, {0, 0}));
    ASSERT_NE(target.FindObject(kRule, "CREDIT"), nullptr);
    EXPECT_EQ(application.references, std::vector<std::string>{"CREDIT -> /m/ventes.mcd : CREDIT"});

    // Pasted onto a rule the processing model had of its own: the merged
    // rule is recorded all the same.
    auto* own = new CRegleGestion;
    own->SetName("REMISE");
    ASSERT_TRUE(target.AddObject(own));
    auto* discount = new CRegleGestion;
    discount->SetName("REMISE");
    ASSERT_TRUE(source.AddObject(discount));
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {discount}), sub, {0, 0}));
    // The rule of the target itself survives the merge, and it is this one, not the copy, that
    // remains in the model.
    EXPECT_EQ(target.FindObject(kRule, "REMISE"), own);
    // The list was not cleared after the first paste, so the new reference is the second entry.
    ASSERT_EQ(application.references.size(), 2u);
    EXPECT_EQ(application.references[1], "REMISE -> /m/ventes.mcd : REMISE");

    // Between two conceptual models nothing is recorded.
    application.references.clear();
    CMessageDoc other;
    other.SetModelKind(CMessageDoc::kConceptual);
    other.SetInteractive(FALSE);
    auto* otherSub = new CVuePartielle("Principal");
    otherSub->SetId(1);
    other.AddSubModel(otherSub);
    // The very rule that was recorded above, from the same source: the kind of the target alone
    // makes the difference.
    ASSERT_TRUE(Paste(other, vtest::ClipboardCopy(source, {rule}), otherSub, {0, 0}));
    EXPECT_TRUE(application.references.empty());
}

TEST_F(Clipboard, ATruncatedPayloadFreesTheCopiesAndLeavesTheModelAlone)
{
    CPastedThing* client = Add(source, kEntity, "CLIENT", "a fairly long annotation to cut");
    std::vector<BYTE> payload = vtest::ClipboardCopy(source, {client});
    // Six bytes off the end let the read begin normally and fail on the way, when a copy may
    // already exist.
    payload.resize(payload.size() - 6);
    CMemFile file(payload);
    CArchive ar(&file, CArchive::load);
    target.AttachArchive(ar);
    POINT origin{};
    // Read directly, without the placing step, so that the state checked below is the one the
    // exception left.
    EXPECT_THROW(target.ReadClipboardData(ar, sub, &origin), CArchiveException);
    EXPECT_EQ(target.GetClipboardWorkingSet(), nullptr);
    // The clipboard mode has to end on the way out of the exception as well, or the document would
    // go on as if still reading.
    EXPECT_FALSE(target.IsClipboardMode());
    EXPECT_EQ(target.GetObjectCount(), 0);
}

// A relationship carries its properties on the clipboard. A read that breaks
// off, in one of them or after the whole relationship, is refused and lets
// go of them with the relationship.
TEST_F(Clipboard, ARefusedPasteLetsGoOfTheCarriedProperties)
{
    auto* relationship = new CRelation;
    relationship->SetName("PASSE");
    ASSERT_TRUE(source.AddObject(relationship));
    for (const char* name : {"DATE", "MONTANT"}) {
        auto* property = new CPropriete;
        property->SetName(name);
        ASSERT_TRUE(source.AddObject(property));
        relationship->InsertProperty(-1, property);
    }
    const std::vector<BYTE> payload = vtest::ClipboardCopy(source, {relationship});
    const std::string second = "MONTANT";
    // The name is stored as plain bytes, so its position in the payload can be searched for
    // instead of being computed from the format.
    const auto inSecond = std::search(payload.begin(), payload.end(), second.begin(), second.end());
    ASSERT_NE(inSecond, payload.end());
    // The first cut ends three bytes into the second name, after "MON", with the first property
    // already read. The second takes two bytes off the end, so both properties are complete when
    // the read fails.
    for (const size_t cut : {static_cast<size_t>(inSecond - payload.begin()) + 3, payload.size() - 2}) {
        SCOPED_TRACE(cut);
        // Each turn works on its own shortened copy; the whole payload is still needed for the
        // paste further down.
        CMemFile file(std::vector<BYTE>(payload.begin(), payload.begin() + static_cast<long>(cut)));
        CArchive ar(&file, CArchive::load);
        target.AttachArchive(ar);
        POINT origin{};
        EXPECT_THROW(target.ReadClipboardData(ar, sub, &origin), CArchiveException);
        EXPECT_EQ(target.GetClipboardWorkingSet(), nullptr);
        EXPECT_EQ(target.GetObjectCount(), 0);
    }

    // Pasted onto an object of another class, which cannot take them: they
    // go with the copy.
    auto* plain = new CMessageObject;
    // The code is taken from the relationship so that the match by type code and name is certain
    // and the class is the one difference.
    plain->SetTypeCode(relationship->GetTypeCode());
    plain->SetName("PASSE");
    ASSERT_TRUE(target.AddObject(plain));
    ASSERT_TRUE(Paste(target, payload, sub, {0, 0}));
    EXPECT_EQ(target.FindObject(relationship->GetTypeCode(), "PASSE"), plain);
    EXPECT_EQ(target.GetObjectCount(), 1);
    // The leak checker tells whether the properties read went.
}

TEST_F(Clipboard, PasteFromTheClipboardClearsUndo)
{
    CPastedThing* client = Add(source, kEntity, "CLIENT");
    ASSERT_TRUE(target.BeginUndo(1));
    Add(target, kEntity, "OTHER");
    target.EndUndo(1);
    // Makes sure that there is an undo block to lose; otherwise the last check would pass without
    // proving anything.
    ASSERT_NE(target.GetUndoBlock(), nullptr);

    CObList list;
    list.AddTail(client);
    // Goes through the installed clipboard and not through a payload in memory, as
    // PasteFromClipboard is the call whose effect on undo is tested.
    source.CopyToClipboard(nullptr, &list, 3);
    ASSERT_TRUE(target.PasteFromClipboard(sub));
    EXPECT_NE(target.FindObject(kEntity, "CLIENT"), nullptr);
    EXPECT_EQ(target.GetUndoBlock(), nullptr);
}

TEST_F(Clipboard, CopyAndPasteInOneSubModelAddsNothing)
{
    CPastedThing* client = Add(target, kEntity, "CLIENT");
    CFigure* figure = sub->AddFigure(client, FALSE);
    figure->SetRect(10, 10, 90, 60);
    // No list is passed to the write below, so the selection of the sub-model is what gets copied.
    sub->AddToSelection(figure);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        target.AttachArchive(ar);
        target.WriteClipboardData(ar, sub, nullptr, 3);
        // Closing flushes the archive into the file, and the block ends the archive before the
        // bytes are detached for the paste.
        ar.Close();
    }
    const LONG id = client->GetId();
    ASSERT_TRUE(Paste(target, file.Detach(), sub, {10, 10}));
    EXPECT_EQ(target.GetObjectCount(), 1);
    EXPECT_EQ(client->GetId(), id);
    // The object already has a figure in this sub-model, so the paste keeps that one, still
    // selected, instead of drawing a second.
    EXPECT_EQ(sub->GetFigureCount(CVuePartielle::kDrawingOrder), 1);
    EXPECT_TRUE(sub->IsSelected(figure));
}

TEST_F(Clipboard, PastedObjectsBringTheLinksBetweenThemIntoTheSubModel)
{
    // Linked objects of the model itself, shown in the main sub-model only,
    // pasted from a list into another sub-model: their link follows them.
    CPastedThing* client = Add(target, kEntity, "CLIENT");
    CPastedThing* commande = Add(target, kEntity, "COMMANDE");
    auto* passe = new CPastedLink;
    passe->SetTypeCode(9);
    passe->SetName("PASSE");
    ASSERT_TRUE(target.AddObject(passe));
    passe->SetFirstEnd(client);
    passe->SetSecondEnd(commande);
    // Figures are made for the two ends but not for the link, which the main sub-model must still
    // lack after the first paste.
    sub->AddFigure(client, FALSE)->SetRect(10, 10, 90, 60);
    sub->AddFigure(commande, FALSE)->SetRect(200, 10, 290, 60);
    auto* other = new CVuePartielle("Autre");
    other->SetId(2);
    target.AddSubModel(other);

    // The model is source and target at once, so each object matches itself and the count stays at
    // three: two things and the link.
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(target, {client, commande}), other, {20, 20}));
    EXPECT_EQ(target.GetObjectCount(), 3);
    CFigure* clientFigure = other->FindFigureOf(client, nullptr, nullptr);
    CFigure* commandeFigure = other->FindFigureOf(commande, nullptr, nullptr);
    ASSERT_NE(clientFigure, nullptr);
    ASSERT_NE(commandeFigure, nullptr);
    // The downcast gives null for a figure of another class, so the following ASSERT covers a
    // missing figure and a wrong one.
    auto* linkFigure = DYNAMIC_DOWNCAST(CViewerMessageLink, other->FindFigureOf(passe, nullptr, nullptr));
    ASSERT_NE(linkFigure, nullptr);
    EXPECT_EQ(linkFigure->GetFirstEndFigure(), clientFigure);
    EXPECT_EQ(linkFigure->GetSecondEndFigure(), commandeFigure);
    EXPECT_EQ(sub->FindFigureOf(passe, nullptr, nullptr), nullptr); // the main sub-model is left alone

    // Pasted with their link where both already have figures: the link is shown between them.
    client->started = passe;
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(target, {client, commande}), sub, {20, 20}));
    EXPECT_EQ(target.GetObjectCount(), 3);
    auto* shown = DYNAMIC_DOWNCAST(CViewerMessageLink, sub->FindFigureOf(passe, nullptr, nullptr));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetFirstEndFigure(), sub->FindFigureOf(client, nullptr, nullptr));

    // The same objects with their link, from another model: one link figure.
    CPastedThing* produit = Add(source, kEntity, "PRODUIT");
    CPastedThing* stock = Add(source, kEntity, "STOCK");
    auto* range = new CPastedLink;
    // This link has no name, so after the paste it is searched for by class, leaving out the one
    // that was there before.
    range->SetTypeCode(9);
    ASSERT_TRUE(source.AddObject(range));
    range->SetFirstEnd(produit);
    range->SetSecondEnd(stock);
    produit->started = range;
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {produit, stock}), other, {20, 120}));
    CMessageLink* pasted = nullptr;
    for (CVRObject* object : target.GetObjects())
        if (auto* link = DYNAMIC_DOWNCAST(CMessageLink, object); link && link != passe)
            pasted = link;
    ASSERT_NE(pasted, nullptr);
    // The ends must be the copies in the target. An end still pointing into the source would tie
    // the two models together.
    EXPECT_EQ(pasted->GetFirstEnd(), target.FindObject(kEntity, "PRODUIT"));
    EXPECT_EQ(pasted->GetSecondEnd(), target.FindObject(kEntity, "STOCK"));
    // The link arrives in the payload and also lies between two objects that are being shown.
    // Either way could draw it, and together they must give one figure.
    EXPECT_EQ(pasted->GetViewerIds().GetSize(), 1);
    EXPECT_NE(other->FindFigureOf(pasted, nullptr, nullptr), nullptr);
}

// --- Subscription of pasted objects ----------------------------------------------------------

class PasteSubscription : public Clipboard {
protected:
    void SetUp() override
    {
        // Runs first, because it switches the option off; the option is switched on as the last
        // step.
        Clipboard::SetUp();
        // Both models get a file: a subscription records the path of its source, and a source
        // without one cannot be subscribed to.
        SetModelFile(source, "/models/source.mod");
        SetModelFile(target, "/models/target.mod");
        GetOptionsGenerales()->SetProposeSubscription(TRUE);
    }
    // The option is shared and outlives the fixture, so it is switched off again for the tests
    // that follow.
    void TearDown() override { GetOptionsGenerales()->SetProposeSubscription(FALSE); }
};

TEST_F(PasteSubscription, YesSubscribesTheNewObjectToItsSource)
{
    CPastedThing* client = Add(source, kEntity, "CLIENT");
    vtest::DocumentDialogDouble dialogs;
    // Answers yes and leaves the argument for no further questions as it is, which is why the
    // option must still be on at the end.
    dialogs.subscription = [](BOOL&) { return TRUE; };
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {client}), sub, {0, 0}));

    CMessageObject* added = target.FindObject(kEntity, "CLIENT");
    ASSERT_NE(added, nullptr);
    CProjectObject* registration = target.GetHeader()->FindRegistrationById(added->GetId());
    ASSERT_NE(registration, nullptr);
    // The subscription is found under both the model key and the file path of the source.
    EXPECT_NE(registration->FindSubscription(0x1111,
                                             "/models/source.mod"),
              nullptr);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"AskSubscription"});
    EXPECT_TRUE(GetOptionsGenerales()->GetProposeSubscription());
}

TEST_F(PasteSubscription, TickingDontProposeSwitchesTheOptionOffWhicheverButton)
{
    CPastedThing* client = Add(source, kEntity, "CLIENT");
    vtest::DocumentDialogDouble dialogs;
    // Says no and ticks the box. The tick has to count although the question itself was refused.
    dialogs.subscription = [](BOOL& dontPropose) {
        dontPropose = TRUE;
        return FALSE;
    };
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {client}), sub, {0, 0}));
    CMessageObject* added = target.FindObject(kEntity, "CLIENT");
    ASSERT_NE(added, nullptr);
    // The pasted object is registered in the header even without a subscription, so the lookup
    // gives an entry to ask.
    EXPECT_FALSE(target.GetHeader()->FindRegistrationById(added->GetId())->IsSubscribed());
    EXPECT_FALSE(GetOptionsGenerales()->GetProposeSubscription());

    // The next paste asks nothing.
    CPastedThing* order = Add(source, kEntity, "COMMANDE");
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {order}), sub, {0, 0}));
    // The one question is that of the first paste.
    EXPECT_EQ(dialogs.asked.size(), 1u);
}

TEST_F(PasteSubscription, PastingIntoTheSourceModelFileProposesNothing)
{
    // The path of the source in capitals. The model keys still differ, so the file path, compared
    // without regard to case, shows that it is the same model.
    SetModelFile(target, "/MODELS/SOURCE.MOD");
    CPastedThing* client = Add(source, kEntity, "CLIENT");
    vtest::DocumentDialogDouble dialogs;
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {client}), sub, {0, 0}));
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(PasteSubscription, AForcedPasteFromAnUnsavedModelWarns)
{
    // Overwrites the path given in SetUp, which leaves the source without a file.
    SetModelFile(source, "");
    CPastedThing* client = Add(source, kEntity, "CLIENT");
    CMessageBoxRecorder driver;
    vtest::DocumentDialogDouble dialogs;
    // Forcing asks for a subscription without putting the question, so the dialog double must stay
    // unused.
    target.SetForcedSubscription(TRUE);
    // The warning concerns the subscription alone; the object itself is still pasted.
    ASSERT_TRUE(Paste(target, vtest::ClipboardCopy(source, {client}), sub, {0, 0}));
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text,
              CString("Abonnement impossible car le modèle source n'a jamais été sauvegardé !"));
    // The flag serves one paste and is cleared even when the subscription could not be made.
    EXPECT_FALSE(target.IsForcedSubscription());
    EXPECT_TRUE(dialogs.asked.empty());
}

} // namespace
