// The Porvel 4.30 import of a conceptual model: objects placed from the
// schema file, properties in the vertical order of their rows, legs without
// both ends dropped, free texts, the result's name, the target model, and a
// schema file that is missing or names a file elsewhere.

#include "exchange/Import430MCD.h"

#include "exchange/ImportFichier.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"

#include "diagram/DiagramState.h"
#include "diagram/SymbolStyles.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/Text.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "document/MessageDoc.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "support/model/DocumentDialogDouble.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Ends in a slash, so a file name is appended as it is. The tests read from here and change only
// copies in their temporary folders.
const std::string kPorvel = std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel/";

// Binary mode keeps the CR LF pairs of the export and the zero bytes of the schema, which the
// tests find by text or by offset. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before an
// import reads it. An existing file is replaced whole.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Models made new as the program makes them: with their first sub-model.
class NewModelTemplate : public vtest::OwningModelTemplate {
public:
    using OwningModelTemplate::OwningModelTemplate;
    // The import receives the model only after OnNewDocument has run on it. The base template
    // keeps it in `made`, where the fixture finds it again.
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL visible) override
    {
        auto* made = static_cast<CMessageDoc*>(OwningModelTemplate::OpenDocumentFile(path, visible));
        made->SetInteractive(FALSE);
        made->OnNewDocument();
        return made;
    }
};

class Application : public vtest::InstalledApplication {
public:
    // Only kind 1 has a template. The method is const but hands out a template that can be
    // changed, hence the mutable member.
    CDocTemplate* GetDocTemplate(WORD kind) const override { return kind == 1 ? &models : nullptr; }
    mutable NewModelTemplate models{1};
};

// A frame whose current model is `current`.
class Frame : public vtest::BubbleFrame {
public:
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    // While this is null the import makes a new model through the template. A test that sets it
    // sees the import go into that document, and Made() stays null.
    CMessageDoc* current = nullptr;
};

// A project holding models of the names in `held`.
class Workspace : public vtest::InstalledWorkspace {
public:
    // The outputs are written only when the name is held, and the comparison is exact: with
    // "BASE.MCD" held, "BASE_1.MCD" is free.
    BOOL FindProjectEntry(const CString& path, WORD& kind, CString& name) const override
    {
        if (!held.count(path.ToUtf8()))
            return FALSE;
        kind = 1;
        name = path;
        return TRUE;
    }
    std::set<std::string> held;
};

// Members are built in the order written. The message box handler comes last because its lambda
// uses `boxes` and `answer` through `this`; the destructor puts the former handler back before
// those members go.
struct Porvel {
    vtest::IsolatedSettings settings;
    Application application;
    vtest::InstalledStyleTables tables;
    Frame frame;
    Workspace workspace;
    vtest::TempDir dir;
    std::vector<std::string> boxes;
    // Yes unless a test says otherwise. It is looked up at each box, so a test may replace it
    // between two runs of the same fixture.
    std::function<int(const MessageBoxRequest&)> answer = [](const MessageBoxRequest&) { return IDYES; };
    MessageBoxHandler previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        boxes.push_back(request.text.ToUtf8());
        return answer(request);
    });

    Porvel()
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        // Both files go into one folder because the export names its schema without a folder, and
        // the import looks for it beside the export.
        WriteBytes(dir.File("MCD.EXP"), ReadAll(kPorvel + "MCD.EXP"));
        WriteBytes(dir.File("BASE.SCH"), ReadAll(kPorvel + "BASE.SCH"));
    }
    ~Porvel() { SetMessageBoxHandler(previous); }

    // The export with its schema record naming `schema`.
    std::string ExportNaming(const std::string& schema)
    {
        // Starts from the fixture each time, not from the last result, so calls do not add up.
        // Each call overwrites NAMED.EXP: run the import before asking for another name.
        std::string text = ReadAll(kPorvel + "MCD.EXP");
        const std::string line = "S\\BASE.SCH\r\n";
        // The search includes the line end, so the whole record is exchanged. The record has to be
        // in the fixture: if it were not found, replace would throw.
        text.replace(text.find(line), line.size(), "S\\" + schema + "\r\n");
        WriteBytes(dir.File("NAMED.EXP"), text);
        return dir.File("NAMED.EXP");
    }
    BOOL Run(const std::string& path = "") { return CImport430MCD(CString::FromUtf8(path.empty() ? dir.File("MCD.EXP") : path)).Run(); }
    // The newest model, so after several runs in one test it is the result of the last one that
    // made a model.
    CMessageDoc* Made() { return application.models.made.empty() ? nullptr : application.models.made.back().get(); }
};

// GetNextViewer moves the position on, and it must be negative after one step. The result is
// therefore null for a null object, for no figure and for two or more, and a non-null result
// proves there is exactly one.
CFigure* OnlyFigure(CMessageObject* object)
{
    int position = object ? object->GetFirstViewerPosition() : -1;
    CFigure* figure = position >= 0 ? object->GetNextViewer(position) : nullptr;
    return position < 0 ? figure : nullptr;
}

// Gives two lists parted by " | ": the names in the model's order, then those of the rows in the
// owner's box. They are kept apart because a property can exist without a row. Without a single
// box the second list is empty.
std::string PropertyOrder(CMessageDoc* doc, WORD type, const char* name)
{
    auto* owner = DYNAMIC_DOWNCAST(CConceptualData, doc->FindObject(type, name));
    std::string order;
    for (int p = owner ? owner->GetFirstPropertyPos() : -1; p >= 0;)
        if (CMessageObject* property = owner->GetNextProperty(p))
            order += (order.empty() ? "" : ",") + property->GetName().ToUtf8();
    auto* box = DYNAMIC_DOWNCAST(CViewerConceptualData, OnlyFigure(owner));
    std::string rows;
    for (int p = box ? box->GetFirstRowPosition() : -1; p >= 0;)
        if (CFigure* row = box->GetNextRowFigure(p))
            rows += (rows.empty() ? "" : ",") + DYNAMIC_DOWNCAST(CMessageObject, row->GetModelObject())->GetName().ToUtf8();
    return order + " | " + rows;
}

} // namespace

TEST(Import430Conceptual, ObjectsLegsAndTextsComeAtTheSchemasPlaces)
{
    Porvel porvel;
    ASSERT_TRUE(porvel.Run());
    CMessageDoc* doc = porvel.Made();
    ASSERT_NE(doc, nullptr);
    // With the schema present and no current model there is nothing to ask, so not one box may
    // appear.
    EXPECT_EQ(porvel.boxes, std::vector<std::string>{});
    // The name comes from the schema BASE.SCH named in the export, not from the export MCD.EXP.
    EXPECT_EQ(doc->GetPathName(), "BASE.MCD");
    ASSERT_EQ(doc->GetSubModels().GetCount(), 1);
    auto* sub = DYNAMIC_DOWNCAST(CVuePartielle, doc->GetSubModels().GetHead());
    EXPECT_EQ(sub->GetName(), "BASE") << "the schema's name before its dot";

    // The schema's left and top; width and height count characters and lines.
    CFigure* client = OnlyFigure(doc->FindObject(1, "CLIENT"));
    CFigure* passer = OnlyFigure(doc->FindObject(2, "PASSER"));
    ASSERT_TRUE(client && passer && OnlyFigure(doc->FindObject(1, "COMMANDE")));
    EXPECT_EQ(client->GetRect().TopLeft(), CPoint(40, 40));
    EXPECT_EQ(passer->GetRect().TopLeft(), CPoint(180, 160));
    EXPECT_GT(client->GetRect().Width(), 16) << "16 characters wide";

    EXPECT_EQ(PropertyOrder(doc, 1, "CLIENT"), "CLIENT.NUMCLI,CLIENT.NOMCLI | CLIENT.NUMCLI,CLIENT.NOMCLI");
    EXPECT_EQ(PropertyOrder(doc, 2, "PASSER"), "PASSER.DATECDE | PASSER.DATECDE");

    // P3 names no entity: deleted. P1 and P2 join the relation to their entity, drawn along the schema's points.
    CObList legs;
    doc->CollectObjectsOfType(CPatte::kTypeCode, &legs);
    ASSERT_EQ(legs.GetCount(), 2);
    for (POSITION pos = legs.GetHeadPosition(); pos;) {
        auto* leg = DYNAMIC_DOWNCAST(CPatte, legs.GetNext(pos));
        EXPECT_EQ(leg->GetFirstEnd(), doc->FindObject(2, "PASSER"));
        auto* line = DYNAMIC_DOWNCAST(CViewerMessageLink, OnlyFigure(leg));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetPointCount(), 2);
        // The legs are told apart by their entity, so the order in which they are collected does
        // not matter.
        if (leg->GetSecondEnd() == doc->FindObject(1, "CLIENT"))
            EXPECT_EQ(leg->GetCardinalityChoice(), CPatte::kZeroMany);
        else
            EXPECT_EQ(leg->GetCardinalityChoice(), CPatte::kOneOne);
    }

    // One free text; the empty one makes nothing.
    std::vector<CText*> texts;
    // The sub-model's other figures need not be texts; the cast passes over those that are not.
    for (int p = sub->GetFirstOtherPosition(); p >= 0;)
        if (auto* text = DYNAMIC_DOWNCAST(CText, sub->GetNextOther(p)))
            texts.push_back(text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "Prise de commande");
    EXPECT_EQ(texts[0]->GetRect().TopLeft(), CPoint(40, 300));
}

TEST(Import430Conceptual, PropertiesFollowTheirRowsFromTopToBottom)
{
    Porvel porvel;
    // NOMCLI's row above NUMCLI's: records 1 and 2 exchange their tops.
    std::string schema = ReadAll(porvel.dir.File("BASE.SCH"));
    // 74 bytes come before record 0, and each object record takes 112. The top is the four bytes
    // at offset 18, so the loop exchanges bytes 204 to 207 of record 1 with bytes 316 to 319 of
    // record 2.
    const std::size_t records = 62 + 12;
    for (std::size_t b = 0; b < 4; ++b)
        std::swap(schema[records + 112 * 1 + 18 + b], schema[records + 112 * 2 + 18 + b]);
    WriteBytes(porvel.dir.File("BASE.SCH"), schema);
    ASSERT_TRUE(porvel.Run());
    EXPECT_EQ(PropertyOrder(porvel.Made(), 1, "CLIENT"), "CLIENT.NOMCLI,CLIENT.NUMCLI | CLIENT.NOMCLI,CLIENT.NUMCLI");
}

TEST(Import430Conceptual, TheResultTakesAFreeNameOfTheProject)
{
    Porvel porvel;
    porvel.workspace.held = {"BASE.MCD"};
    ASSERT_TRUE(porvel.Run());
    EXPECT_EQ(porvel.Made()->GetPathName(), "BASE_1.MCD");

    // A longer name loses the letters before its counter.
    porvel.workspace.held = {};
    ASSERT_TRUE(porvel.Run(porvel.ExportNaming("GESTION1.SCH")));
    EXPECT_EQ(porvel.Made()->GetPathName(), "GESTION1.MCD") << "free: no counter";
    porvel.workspace.held = {"GESTION1.MCD"};
    ASSERT_TRUE(porvel.Run(porvel.ExportNaming("GESTION1.SCH")));
    // GESTION1 has eight letters and the result keeps to eight: "_1" takes the place of the last
    // two. BASE above is short enough to keep all of its letters.
    EXPECT_EQ(porvel.Made()->GetPathName(), "GESTIO_1.MCD");
    porvel.workspace.held = {"GESTION1.MCD", "GESTIO_1.MCD"};
    ASSERT_TRUE(porvel.Run(porvel.ExportNaming("GESTION1.SCH")));
    // With GESTIO_1 held as well, the counter goes on to 2 and the letters before it stay the
    // same.
    EXPECT_EQ(porvel.Made()->GetPathName(), "GESTIO_2.MCD");
}

TEST(Import430Conceptual, ASchemaFileOnlyBesideTheExport)
{
    Porvel porvel;
    vtest::TempDir other;
    // A good schema stands at the absolute path and in SUB, so those names are refused for
    // pointing elsewhere, not for want of a readable file.
    WriteBytes(other.File("BASE.SCH"), ReadAll(kPorvel + "BASE.SCH"));
    const std::string sub = porvel.dir.File("SUB");
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    WriteBytes(sub + "/BASE.SCH", ReadAll(kPorvel + "BASE.SCH"));
    ::mkdir(porvel.dir.File("DIR.SCH").c_str(), 0700);
    // Covers a name with no file, both kinds of separator, the parent folder, and DIR.SCH, which
    // exists but is a folder.
    const char* names[] = {"MISSING.SCH", "../BASE.SCH", "SUB/BASE.SCH", "SUB\\BASE.SCH", "DIR.SCH", ".."};
    for (const char* name : names) {
        const std::string absolute = other.File("BASE.SCH");
        for (const std::string& schema : {std::string(name), absolute}) {
            // "Non": the import stops and leaves an empty model.
            porvel.boxes.clear();
            porvel.answer = [](const MessageBoxRequest&) { return IDNO; };
            EXPECT_FALSE(porvel.Run(porvel.ExportNaming(schema))) << schema;
            ASSERT_EQ(porvel.boxes.size(), 1u) << schema;
            // rfind from position 0 tests only how the text begins; the rest of the message is
            // left open.
            EXPECT_EQ(porvel.boxes[0].rfind("Le fichier de schéma ", 0), 0u) << porvel.boxes[0];
            EXPECT_EQ(porvel.Made()->GetObjectCount(), 0) << schema;
            // "Oui": the objects without any figure.
            porvel.answer = [](const MessageBoxRequest&) { return IDYES; };
            EXPECT_TRUE(porvel.Run(porvel.ExportNaming(schema))) << schema;
            CMessageDoc* doc = porvel.Made();
            ASSERT_NE(doc->FindObject(1, "CLIENT"), nullptr) << schema;
            EXPECT_EQ(OnlyFigure(doc->FindObject(1, "CLIENT")), nullptr) << schema;
        }
    }
}

TEST(Import430Conceptual, StopsLeaveAnEmptyModel)
{
    struct Case {
        const char* what;
        // Runs once the fixture has copied its files and before the import, so it can damage the
        // schema or set the cancel request.
        std::function<void(Porvel&)> prepare;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"a schema file cut short",
         [](Porvel& p) {
             const std::string schema = ReadAll(p.dir.File("BASE.SCH"));
             WriteBytes(p.dir.File("BASE.SCH"), schema.substr(0, schema.size() - 30));
         },
         {"Erreur pendant la lecture du schéma"}},
        {"a cancel", [](Porvel&) { SetCancelRequested(TRUE); }, {}},
    };
    for (const Case& c : cases) {
        Porvel porvel;
        c.prepare(porvel);
        EXPECT_FALSE(porvel.Run()) << c.what;
        // The request is not part of the fixture and would outlive it, stopping the imports of the
        // tests that follow.
        SetCancelRequested(FALSE);
        EXPECT_EQ(porvel.boxes, c.boxes) << c.what;
        ASSERT_NE(porvel.Made(), nullptr) << c.what;
        EXPECT_EQ(porvel.Made()->GetObjectCount(), 0) << c.what;
    }
}

TEST(Import430Conceptual, IntoTheCurrentModelOnlyOnceEmptiedWhichThenIsNoLongerItsFile)
{
    // Each answer gets its own fixture and its own saved model, since Yes empties the model.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        Porvel porvel;
        CMessageDoc current;
        current.SetInteractive(FALSE);
        current.OnNewDocument();
        current.SetModelKind(1);
        auto* entity = new CEntite;
        entity->SetName("ANCIEN");
        current.AddObject(entity);
        // A saved model: its file must survive the import and the next save.
        const CString path = CString::FromUtf8(porvel.dir.File("ventes.mcd"));
        ASSERT_TRUE(current.OnSaveDocument(path));
        current.SetPathName(path);
        // Taken before the import, to compare with the file after the later save.
        const std::string saved = ReadAll(porvel.dir.File("ventes.mcd"));
        porvel.frame.current = &current;
        porvel.answer = [&](const MessageBoxRequest&) { return answer; };
        EXPECT_EQ(porvel.Run(), answer == IDYES);
        ASSERT_EQ(porvel.boxes.size(), 1u);
        EXPECT_EQ(porvel.boxes[0].rfind("Le modèle courant contient déjà des objets.", 0), 0u);
        EXPECT_EQ(porvel.Made(), nullptr) << "no new model";
        // No keeps the old entity and brings in nothing; Yes does the reverse. A mixture of old
        // and new objects fails one of these two checks.
        EXPECT_EQ(current.FindObject(1, "ANCIEN") != nullptr, answer == IDNO);
        EXPECT_EQ(current.FindObject(1, "CLIENT") != nullptr, answer == IDYES);
        if (answer == IDNO) {
            EXPECT_EQ(current.GetPathName(), path);
            continue;
        }
        // Emptied, it went by the import's name: the save asks where, and the file is as it was.
        EXPECT_EQ(current.GetPathName(), "BASE.MCD");
        vtest::DocumentDialogDouble dialogs;
        // The model now has a bare name that nobody chose as a file, so the save must ask for one.
        // The double records the question, and the save reports that it did not take place.
        EXPECT_FALSE(current.OnFileSave());
        EXPECT_EQ(dialogs.asked, std::vector<std::string>{"ChooseFileToSave"});
        // Compared inside EXPECT_TRUE so that a failure does not print the whole content of both
        // files.
        EXPECT_TRUE(ReadAll(porvel.dir.File("ventes.mcd")) == saved) << "the model's file is as it was";
    }
}

TEST(Import430Conceptual, TheNameGivenToTheResultIsNoFileOfTheWorkingFolder)
{
    // A file of the import's name where the program works: the first save asks, and writes nothing there.
    Porvel porvel;
    const std::filesystem::path started = std::filesystem::current_path();
    // The bare name BASE.MCD now leads to the file written next. Without this move a save to that
    // name would miss the file and the test would prove nothing.
    std::filesystem::current_path(porvel.dir.Path());
    WriteBytes(porvel.dir.File("BASE.MCD"), "someone's model");
    ASSERT_TRUE(porvel.Run());
    ASSERT_NE(porvel.Made(), nullptr);
    EXPECT_EQ(porvel.Made()->GetPathName(), "BASE.MCD");
    vtest::DocumentDialogDouble dialogs;
    EXPECT_FALSE(porvel.Made()->OnFileSave());
    // The working folder belongs to the whole process, so it is put back before the temporary
    // folder goes and other tests run.
    std::filesystem::current_path(started);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"ChooseFileToSave"});
    EXPECT_TRUE(ReadAll(porvel.dir.File("BASE.MCD")) == "someone's model") << "the file there is as it was";
}

TEST(Import430Conceptual, TheMenusImportShowsTheSchemaThenFillsANewModel)
{
    Porvel porvel;
    CUiTestDriver driver;
    CString shown;
    // Registered before the import runs, because the dialog opens within Run. The text is read
    // before the click on OK ends the dialog.
    driver.OnDialog(101, [&](CDialog& d) {
        shown = d.GetDlgItemText(1001);
        CUiTestDriver::Click(d, IDOK);
    });
    CImportFichier(CImportFichier::kFormatPorvel, CString::FromUtf8(porvel.dir.File("MCD.EXP"))).Run();
    EXPECT_EQ(shown, "BASE.SCH");
    ASSERT_NE(porvel.Made(), nullptr);
    EXPECT_NE(porvel.Made()->FindObject(1, "CLIENT"), nullptr);
    EXPECT_EQ(porvel.Made()->GetPathName(), "BASE.MCD");
}

TEST(Import430Conceptual, RecordsWithoutLegNamesOrOutsideEveryBoxFindWhatTheyCan)
{
    Porvel porvel;
    // P2 also joins PASSER to CLIENT; both link records name no leg and join records 5 and 0.
    std::string text = ReadAll(porvel.dir.File("MCD.EXP"));
    const std::string p2 = "X\\INDIVIDU\\COMMANDE\r\nX\\PATTE\\P2";
    // The text sought includes the P2 line, so the entity exchanged is that of P2 and no other
    // leg's.
    text.replace(text.find(p2), p2.size(), "X\\INDIVIDU\\CLIENT\r\nX\\PATTE\\P2");
    WriteBytes(porvel.dir.File("MCD.EXP"), text);
    std::string schema = ReadAll(porvel.dir.File("BASE.SCH"));
    // Seven object records follow the first 74 bytes, so the links begin at 74 + 7 * 112 = 858.
    // They take 104 bytes each, which puts the second at 962.
    const std::size_t objects = 62 + 12, links = objects + 7 * 112;
    for (std::size_t link = 0; link < 2; ++link) {
        schema[links + 104 * link + 6] = 0; // second index: CLIENT
        // The leg's name fills the last 18 bytes of the record, 86 to 103. Zeroed, it leaves only
        // the two indexes to find the leg by.
        std::fill_n(schema.begin() + links + 104 * link + 86, 18, '\0');
    }
    // NOMCLI's row lies outside every box.
    schema[objects + 112 * 2 + 14] = char(0x58);
    // With the byte before it this makes 0x0258, low byte first: 600, in the field just ahead of
    // the record's top.
    schema[objects + 112 * 2 + 15] = char(0x02);
    WriteBytes(porvel.dir.File("BASE.SCH"), schema);
    ASSERT_TRUE(porvel.Run());
    CMessageDoc* doc = porvel.Made();
    CObList legs;
    doc->CollectObjectsOfType(CPatte::kTypeCode, &legs);
    ASSERT_EQ(legs.GetCount(), 2);
    for (POSITION pos = legs.GetHeadPosition(); pos;) {
        auto* leg = DYNAMIC_DOWNCAST(CPatte, legs.GetNext(pos));
        EXPECT_EQ(leg->GetSecondEnd(), doc->FindObject(1, "CLIENT"));
        // Both legs have the same two ends, so the ends alone cannot tell them apart. Had both
        // records gone to one leg, it would have two figures and the other none, and OnlyFigure
        // gives null for either.
        EXPECT_NE(OnlyFigure(leg), nullptr) << "each record takes its own leg";
    }
    // NOMCLI is still a property of CLIENT, since the export says so, but the box has no row for
    // it. It comes after the property whose row was found.
    EXPECT_EQ(PropertyOrder(doc, 1, "CLIENT"), "CLIENT.NUMCLI,CLIENT.NOMCLI | CLIENT.NUMCLI");
}
