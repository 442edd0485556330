// Conceptual models through record files: the importer's ids and links, the
// record file import (links naming objects further down, qualified names,
// unreadable files, files too large to number), and the text export, down
// to a model exported, imported and exported again byte for byte.

#include "diagram/DiagramState.h"
#include "diagram/ModelProgress.h"
#include "document/ImpexpImporter.h"
#include "document/MessageDoc.h"
#include "exchange/ExportEchange.h"
#include "exchange/ImpexpTextWriter.h"
#include "exchange/ImportEchange.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/ExchangeRecorder.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An application to make models, a folder for the files, and the boxes shown.
struct Exchange {
    // Members are built in this order and destroyed in reverse. The box handler writes to boxes
    // through this, so boxes has to stand above previous, whose initializer installs the handler.
    vtest::ModelTemplateApplication application{CMessageDoc::kConceptual};
    vtest::TempDir dir;
    std::vector<std::string> boxes;
    // Installing a handler returns the one before it, which is kept here for the destructor. The
    // lambda answers IDOK to whatever is asked, so no test waits on a window.
    MessageBoxHandler previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        boxes.push_back(request.text.ToUtf8());
        return IDOK;
    });
    // The destructor body runs before the members go, so the handler that points into this object
    // is replaced while boxes still exists.
    ~Exchange() { SetMessageBoxHandler(previous); }

    // Binary mode keeps the line ends as given. The stream is a temporary that is closed at the
    // end of its statement, so the bytes are on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Gives the model read, or null when the import fails. The tests then look in boxes for what
    // was told.
    CMessageDoc* Import(const std::string& path) { return CImportEchange(CString::FromUtf8(path)).Run(); }
    // The model exported as the view's command does; the file's bytes.
    std::string Export(CMessageDoc& doc, const std::string& name)
    {
        // The result of Run() is not looked at here. A test that needs to know whether the export
        // succeeded calls CExportEchange itself.
        CDiagramState view(&doc);
        const std::string path = dir.File(name);
        CExportEchange(CString::FromUtf8(path), &view).Run();
        return Read(path);
    }
    static std::string Read(const std::string& path)
    {
        // A file that cannot be opened reads as "", the same as an empty one, so "" alone does not
        // prove that the file exists.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

// A null document gives a null object, so a failed import shows up in the caller's assertion
// instead of as a crash. The type codes used with it are 1 for CEntite, 4 for CPropriete and 20
// for CRegleGestion.
CMessageObject* Find(CMessageDoc* doc, WORD type, const char* name) { return doc ? doc->FindObject(type, name) : nullptr; }

TEST(ImpexpImporter, IdsComeFromACounterUntilAReset)
{
    CMessageDoc doc;
    CImpexpImporter& importer = *doc.GetImporter();
    // An unknown type still takes an id; what is filed under it is nothing.
    EXPECT_EQ(importer.AddObject(5, "T"), 1);
    // Id 1 was given out for type 5, which made no object, so there is nothing to hold the text
    // and the call answers 0.
    EXPECT_EQ(importer.AddObjectCaract(1, 7, "ignored"), 0);
    EXPECT_EQ(doc.GetObjectCount(), 0);
    // The id follows on from the unknown type's: 2, not 1.
    EXPECT_EQ(importer.AddObject(1, "E"), 2);
    // Links are numbered apart from objects. The object counter stands at 2, yet the first link
    // gets 1, even with an unknown type and no ends.
    EXPECT_EQ(importer.AddLink(99, nullptr, nullptr, 0, 0, 0, ""), 1);
    // Reset() sets both counters back, so the next object and the next link are each numbered 1
    // again.
    importer.Reset();
    EXPECT_EQ(importer.AddObject(1, "F"), 1);
    EXPECT_EQ(importer.AddLink(99, nullptr, nullptr, 0, 0, 0, ""), 1);
    // The same importer for the life of its document.
    EXPECT_EQ(doc.GetImporter(), &importer);
}

TEST(ImpexpImporter, PastTheLastIdTheImporterIsFull)
{
    CMessageDoc doc;
    CImpexpImporter& importer = *doc.GetImporter();
    // Ids are WORDs and 0 means refused, which leaves 1 to 65535. Type 5 makes no object, so the
    // loop uses up the ids without filling the document.
    for (unsigned i = 1; i <= 65535; ++i)
        ASSERT_EQ(importer.AddObject(5, ""), static_cast<WORD>(i));
    // Giving out the last id is not yet being full. The flag rises when an object is asked for and
    // no id remains.
    EXPECT_FALSE(importer.IsFull());
    // Type 1 would normally make an entity. Here the id is refused first, so the answer is 0 and
    // the document stays empty.
    EXPECT_EQ(importer.AddObject(1, "E"), 0);
    EXPECT_TRUE(importer.IsFull());
    EXPECT_EQ(doc.GetObjectCount(), 0);
    importer.Reset();
    EXPECT_FALSE(importer.IsFull());
    EXPECT_EQ(importer.AddObject(1, "E"), 1);
}

TEST(ImpexpImporter, EscapesAreUndoneAndPropertiesTakeTheirOwnersName)
{
    CMessageDoc doc;
    CImpexpImporter& importer = *doc.GetImporter();
    // In a record ':' separates the fields, so inside a text it is written \sc\, and a line end is
    // written \eol\. The name filed here is therefore "R:1".
    const WORD rule = importer.AddObject(20, "R\\sc\\1");
    importer.AddObjectCaract(rule, 53, "ligne 1\\eol\\ligne\\sc\\2");
    importer.AddObjectCaract(rule, 7, "a\\eol\\b");
    auto* created = dynamic_cast<CRegleGestion*>(Find(&doc, 20, "R:1"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetExchangeText(53), CString("ligne 1\nligne:2"));
    EXPECT_EQ(created->GetExchangeText(7), CString("a\nb"));

    // Until a link gives it an owner, the property is filed under its bare name, "NOM".
    importer.AddObject(1, "CLIENT");
    importer.AddObject(4, "NOM");
    auto* entity = dynamic_cast<CEntite*>(Find(&doc, 1, "CLIENT"));
    auto* property = dynamic_cast<CPropriete*>(Find(&doc, 4, "NOM"));
    ASSERT_TRUE(entity && property);
    // Linking the property to its entity renames it to "CLIENT.NOM". The document's lookup has to
    // follow: the new name finds the same object and the old one finds nothing.
    importer.AddLink(1, entity, property, -1, 0, -1, "");
    EXPECT_EQ(property->GetName(), CString("CLIENT.NOM"));
    EXPECT_EQ(Find(&doc, 4, "CLIENT.NOM"), property);
    EXPECT_EQ(Find(&doc, 4, "NOM"), nullptr);
    EXPECT_EQ(entity->GetPropertyCount(), 1);
}

TEST(ImpexpTextWriter, LinesCarryNoIdsAndEscapeEveryText)
{
    Exchange exchange;
    CMessageDoc doc;
    CMemFile file;
    CImpexpTextWriter writer("out.exp", &file, &doc);
    // The writer answers 0 where the importer gives an id. In the text, a characteristic belongs
    // to the object or link line above it, so the order of the calls is what ties them together.
    EXPECT_EQ(writer.AddObject(1, "A:B"), 0);
    writer.AddObjectCaract(0, 53, "un\ndeux:trois");
    // An empty text writes no line, which is why the expected bytes hold nothing for
    // characteristic 5.
    writer.AddObjectCaract(0, 5, "");
    vtest::ConceptualBuilder build{doc};
    CEntite* entity = build.Entity("E:1", {});
    CPropriete* property = build.Property(entity, "P");
    // Both ends are written as type code and escaped name: 1 with "E:1", then 4 with "E:1.P". The
    // three numbers passed between the ends and the text do not appear in the line.
    EXPECT_EQ(writer.AddLink(1, entity, property, -1, 0, -1, "x:y"), 0);
    writer.ReceiveLinkCaract({0, 42, "t"});
    // The lines are compared as raw bytes, so the CR LF after each one is part of what is checked.
    const std::vector<BYTE> bytes = file.Detach();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "AO:1:A\\sc\\B\r\n"
              "  UO::53:un\\eol\\deux\\sc\\trois\r\n"
              "AL:1:1:E\\sc\\1:4:E\\sc\\1.P:x\\sc\\y\r\n"
              "  UL::42:t\r\n");
}

TEST(RecordFileImport, LinksWaitForTheirObjectsAndFindQualifiedNames)
{
    // What each fixture leaves: its objects, CLIENT's properties and the label of CLIENT.NOM.
    const struct {
        const char* file;
        int objects;
        int properties;
        const char* label;
    } cases[] = {
        {"forward-link.exp", 2, 1, "Nom du client"},
        {"qualified-name.exp", 2, 1, "Nom du client"},
        {"before-objects.exp", 1, 0, nullptr},
    };
    // Every case gets an Exchange of its own, so the boxes and models of one file cannot be taken
    // for those of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Exchange exchange;
        CMessageDoc* doc = exchange.Import(std::string(VANDREL_TEST_DATA_DIR) + "/import/records/" + c.file);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(exchange.boxes.empty());
        auto* entity = dynamic_cast<CEntite*>(Find(doc, 1, "CLIENT"));
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->GetPropertyCount(), c.properties);
        // A characteristic before any object, or of a link put aside, goes nowhere.
        EXPECT_EQ(entity->GetExchangeText(5), CString());
        auto* property = dynamic_cast<CPropriete*>(Find(doc, 4, "CLIENT.NOM"));
        // The label also says whether the property should exist at all: null stands for a file
        // that leaves no CLIENT.NOM.
        EXPECT_EQ(property != nullptr, c.label != nullptr);
        if (property)
            EXPECT_EQ(property->GetExchangeText(5), CString(c.label));
        EXPECT_EQ(doc->GetObjectCount(), c.objects);
        // No link may still be waiting once the import is over, whether or not the file produced a
        // property.
        EXPECT_EQ(doc->GetImporter()->GetPendingCount(), 0);
    }
}

TEST(RecordFileImport, AFileThatCannotBeReadIsReportedAndLeavesNoModel)
{
    Exchange exchange;
    // The name is only composed, nothing is written, so opening the file fails.
    const std::string missing = exchange.dir.File("missing.exp");
    EXPECT_EQ(exchange.Import(missing), nullptr);
    ASSERT_EQ(exchange.boxes.size(), 1u);
    EXPECT_NE(exchange.boxes[0].find(missing), std::string::npos) << exchange.boxes[0];
    // A folder in place of a file is the other way to be unreadable. It adds a second box and
    // gives null too.
    EXPECT_EQ(exchange.Import(exchange.dir.Path()), nullptr);
    EXPECT_EQ(exchange.boxes.size(), 2u);
}

TEST(RecordFileImport, AFileWithMoreObjectsThanIdsStopsAndSaysSo)
{
    Exchange exchange;
    std::string bytes;
    // One line more than there are ids: 65535 lines take ids 1 to 65535, and the 65536th finds
    // none left.
    for (int i = 0; i < 65536; ++i)
        bytes += "AO:5:X\n";
    // This line would make an entity if the reading went on after the ids ran out. The object
    // count of 0 at the end shows that it did not.
    bytes += "AO:1:LATE\n";
    EXPECT_EQ(exchange.Import(exchange.Write("large.exp", bytes)), nullptr);
    ASSERT_EQ(exchange.boxes.size(), 1u);
    EXPECT_EQ(exchange.boxes[0], "Le fichier est trop grand...");
    // Run() returned null, so the document is reached through the list of models that the
    // application made.
    EXPECT_EQ(exchange.application.models.made.back()->GetObjectCount(), 0);
}

// CLIENT (with a ':' in an entity's name, two-line texts in 7 and 53) and
// every characteristic the objects export given a text.
void BuildFixture(CMessageDoc& doc)
{
    vtest::ConceptualBuilder build{doc};
    build.Orders();
    // One counter runs over all the legs, so they are named P1, P2 and so on, with no two alike.
    int legs = 0;
    for (CVRObject* object : doc.GetObjects())
        if (auto* leg = dynamic_cast<CPatte*>(object))
            leg->SetName(CString("P") + CString(std::to_string(++legs)));
    CEntite* odd = build.Entity("A:B", {"ID"});
    // The annotation is exported as characteristic 7. Its line end is CR LF, which tests what the
    // escaping does with the CR.
    odd->SetAnnotation("ligne 1\r\nligne 2");
    auto* rule = new CRegleGestion;
    rule->SetName("R1");
    doc.AddObject(rule);
    rule->ImportCharacteristic(53, "si\r\nalors");
    // Each exported characteristic still empty gets a text of its own.
    vtest::ExchangeRecorder codes;
    for (CVRObject* object : doc.GetObjects())
        if (auto* model = dynamic_cast<CMessageObject*>(object))
            model->ExportObject(&codes, nullptr);
    for (CVRObject* object : doc.GetObjects()) {
        auto* model = dynamic_cast<CMessageObject*>(object);
        if (!model)
            continue;
        // A recorder for this object alone. It collects the characteristics the object exports,
        // keyed by id and code, and the loop below reads that copy while it changes the object.
        vtest::ExchangeRecorder own;
        const WORD id = own.AddObject(model->GetTypeCode(), model->GetName());
        model->ExportCharacteristics(&own, id);
        // Code 1 is left alone even when empty. Any other empty text is filled from its code, so
        // an empty 5 becomes "T5"; otherwise it would write no line and go unchecked.
        for (const auto& [key, text] : own.texts)
            if (text.empty() && key.second != 1)
                model->ImportCharacteristic(key.second, "T" + std::to_string(key.second));
        // Times of their own, so that the clock of the run shows nowhere.
        model->ImportCharacteristic(11, "02/03/2001 - 10/20");
        // Set after the loop, so these dates stand whatever the loop put under 11 and 12.
        model->ImportCharacteristic(12, "04/05/2002 - 11/30");
    }
}

TEST(RecordFileExport, AModelComesBackAsItWent)
{
    Exchange exchange;
    CMessageDoc source;
    source.SetModelKind(CMessageDoc::kConceptual);
    BuildFixture(source);
    const std::string first = exchange.Export(source, "first.exp");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("AO:1:A\\sc\\B\r\n"), std::string::npos);
    EXPECT_NE(first.find("  UO::7:ligne 1\r\\eol\\ligne 2\r\n"), std::string::npos);
    EXPECT_NE(first.find("  UO::53:si\r\\eol\\alors\r\n"), std::string::npos);
    // Today's date under 12 would mean that the export wrote the time of the run instead of the
    // model's own.
    EXPECT_EQ(first.find("UO::12:" + std::string(CTime::GetCurrentTime().Format("%d/%m/%Y").GetString())),
              std::string::npos);

    CMessageDoc* imported = exchange.Import(exchange.dir.File("first.exp"));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->GetObjectCount(), source.GetObjectCount());
    auto* odd = Find(imported, 1, "A:B");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetExchangeText(7), CString("ligne 1\r\nligne 2"));
    // The strongest check: anything lost, reordered or altered by the import makes the second file
    // differ from the first.
    EXPECT_EQ(exchange.Export(*imported, "second.exp"), first);
    EXPECT_TRUE(exchange.boxes.empty());
}

TEST(RecordFileExport, OtherModelsGiveAnEmptyFileAndFailuresKeepTheOldOne)
{
    Exchange exchange;
    CMessageDoc logical;
    logical.SetModelKind(CMessageDoc::kLogical);
    vtest::ConceptualBuilder{logical}.Entity("E", {});
    // Old bytes are put in place first, so the "" read back shows that the export replaced them
    // and did not just leave the file alone.
    exchange.Write("logical.exp", "old");
    EXPECT_EQ(exchange.Export(logical, "logical.exp"), "");

    CMessageDoc conceptual;
    conceptual.SetModelKind(CMessageDoc::kConceptual);
    vtest::ConceptualBuilder{conceptual}.Orders();
    // The folder "sub" is never made, so the file cannot be created there.
    const std::string path = exchange.dir.File("sub/none.exp");
    CDiagramState view(&conceptual);
    EXPECT_FALSE(CExportEchange(CString::FromUtf8(path), &view).Run());
    // One box in all, naming the path. It also shows that the logical export above was silent.
    ASSERT_EQ(exchange.boxes.size(), 1u);
    EXPECT_NE(exchange.boxes[0].find(path), std::string::npos);
}

// "Annuler" pressed while the progress window is open.
struct CancellingProgress : CModelProgress {
    // The request is raised as soon as the window exists, so the export meets it at its first
    // look. The destructor withdraws it, or later exports would be cancelled as well.
    CancellingProgress() { SetCancelRequested(TRUE); }
    ~CancellingProgress() override { SetCancelRequested(FALSE); }
    void SetLine(int, const CString&) override {}
};

TEST(RecordFileExport, ACancelStopsTheExportSilentlyAndKeepsTheOldFile)
{
    Exchange exchange;
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    vtest::ConceptualBuilder{doc}.Orders();
    const std::string path = exchange.Write("kept.exp", "old");
    CDiagramState view(&doc);
    // Run() takes a function that makes the progress window, which is how this one gets in. FALSE
    // with no box tells a cancel from a failure, which does show one.
    EXPECT_FALSE(CExportEchange(CString::FromUtf8(path), &view).Run([](CWnd*) { return new CancellingProgress; }));
    EXPECT_EQ(Exchange::Read(path), "old");
    EXPECT_TRUE(exchange.boxes.empty());
    // The folder holds one entry, kept.exp itself, so no partly written file was left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(exchange.dir.Path()), {}), 1);
}

} // namespace
