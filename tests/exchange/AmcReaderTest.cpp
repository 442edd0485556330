// The AMC*Designor import's framework: sections found in any order, values
// over several lines, short and broken records and what the user is asked,
// a cancel; the data type tables and where the DBMS definition file is read.

#include "diagram/DiagramState.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "exchange/AmcReader.h"
#include "exchange/AmcSectionReaders.h"
#include "exchange/ImportFichier.h"
#include "foundation/PathUtilities.h"
#include "foundation/SharedUtilities.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/DocumentDialogDouble.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the section reader over small exports written to a temporary file and over fixture files,
// and compares the records built, the result code and the message boxes shown. RecordingReader
// supplies the columns and notes the records handed to its Build, while Fixture owns the file, the
// model and the reader and answers the boxes. ReadSection gives 2 for a section read to its end, 1
// for one cut short and 0 for one that is not in the file; a cancelled run leaves by
// CUserException. Later tests cover the type tables and whole imports.
enum : WORD { kName = 50033, kCode = 50037, kText = 50039 };
constexpr WORD kEntities = 50097; // "ENTITES"
constexpr WORD kTables = 50006;   // "TABLES"
constexpr UINT kEntitiesCaption = 51020;

const std::string kAmc = std::string(VANDREL_TEST_DATA_DIR) + "/import/amc/";

// Keeps NOM, CODE and TEXTE (NOM required) and notes each record it builds.
class RecordingReader : public CAmcObjectReader {
public:
    RecordingReader(CAmcReader& reader, WORD kind) : CAmcObjectReader(reader, kind) { Register({kName, kCode, kText}); }
    BOOL Accepts(WORD column) const override { return column != kText || keepText; }
    // A record whose NOM is empty is dropped before Build, without a question; an empty CODE or
    // TEXTE is let through.
    BOOL Required(WORD column) const override { return column == kName; }
    // The record is noted before the hook runs, so a record whose hook throws still counts in
    // built. Columns the section lacks read as empty text: T1 alone becomes "T1||".
    void Build() override
    {
        built.push_back(std::string(GetValue(kName).GetString()) + "|" + GetValue(kCode).GetString() + "|" +
                        GetValue(kText).GetString());
        if (onBuild)
            onBuild(GetValue(kName));
    }
    BOOL keepText = TRUE;
    std::vector<std::string> built;
    std::function<void(const CString&)> onBuild;
};

// A reader on a file of the test, its target a headless logical model.
struct Fixture {
    // The reader is given the address of the file while that is still closed; the body then writes
    // the bytes, opens the file and sets the target, all before a test calls ReadSection.
    explicit Fixture(const std::string& bytes)
    {
        vtest::WriteAll(path, bytes);
        EXPECT_TRUE(file.Open(CString::FromAnsi(path), CFile::modeRead | CFile::shareDenyWrite));
        document.SetModelKind(CMessageDoc::kLogical);
        reader.SetTarget(&view);
    }
    // The handler captures this fixture, so it must be gone before the fixture is.
    ~Fixture() { SetMessageBoxHandler(previous); }
    vtest::TempDir dir;
    std::string path = dir.File("M.MCD");
    CFile file;
    CMessageDoc document;
    CDiagramState view{&document};
    CAmcReaderMLR reader{CString::FromAnsi(path), &file};
    std::vector<std::string> boxes;
    int answer = IDYES;
    // Installed last, once the list and the answer it uses exist. The answer is read when a box
    // appears, so a test can change it after construction.
    MessageBoxHandler previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        boxes.push_back(request.text.ToUtf8());
        return answer;
    });
};

// The section's name is put after end, so end has to finish with the marker and its space. A line
// break in front of the marker closes a value that lacks its own.
std::string Section(const std::string& kind, const std::string& columns, const std::string& records,
                    const std::string& end = "FIN_SECTION ")
{
    return "SECTION " + kind + "\r\n" + columns + "FIN_COLONNES\r\n" + records + end + kind + "\r\n";
}

const std::string kColumns = "NOM\r\nCODE\r\nTEXTE\r\n";
const std::string kBroken = "Erreur de lecture dans la section :\nLecture des entités\nVoulez-vous continuer l'import ?";

} // namespace

TEST(AmcReader, SectionsAreFoundWhereverTheyStand)
{
    // TABLES before ENTITES, a second ENTITES header (not read), the marker
    // and keywords in any case, and a column no reader knows.
    const std::string file = Section("TABLES", "NOM\r\n", "ENREG\r\nT1\r\n") +
                             "section  entites\r\nNOM\r\nINCONNUE\r\nCODE\r\nTEXTE\r\nfin_colonnes\r\n"
                             "enreg\r\nE1\r\nlost\r\nC1\r\nX\r\nFIN_SECTION Entites\r\n" +
                             Section("ENTITES", kColumns, "ENREG\r\nE2\r\nC2\r\nY\r\n");
    Fixture f(file);
    RecordingReader entities(f.reader, kEntities);
    // The marker matches despite its two spaces and lower case. Values go by the file's column
    // order, so "lost" falls to INCONNUE and is dropped, and C1 still reaches CODE. E2 stands in
    // the second section and is not built.
    EXPECT_EQ(f.reader.ReadSection(entities, kEntitiesCaption), 2);
    EXPECT_EQ(entities.built, (std::vector<std::string>{"E1|C1|X"}));
    RecordingReader tables(f.reader, kTables);
    EXPECT_EQ(f.reader.ReadSection(tables, kEntitiesCaption), 2) << "the file is read from its start again";
    EXPECT_EQ(tables.built, (std::vector<std::string>{"T1||"}));
    // A section missing from the file is no error: the result is 0 and no box appears.
    RecordingReader absent(f.reader, 50098);
    EXPECT_EQ(f.reader.ReadSection(absent, kEntitiesCaption), 0);
    EXPECT_TRUE(f.boxes.empty());
}

TEST(AmcReader, ValuesGoOnOverTrailingBackslashes)
{
    struct Case {
        const char* lines;
        const char* text;
    };
    // One trailing backslash goes and the line break stays; two go together with the break; three
    // stay in the text and the break goes. The fourth case chains all of them over four lines: a,
    // a break, b and c joined, the three backslashes, d.
    const Case cases[] = {
        {"un\\\r\ndeux\r\n", "un\r\ndeux"},
        {"un\\\\\r\ndeux\r\n", "undeux"},
        {"un\\\\\\\r\ndeux\r\n", "un\\\\\\deux"},
        {"a\\\r\nb\\\\\r\nc\\\\\\\r\nd\r\n", "a\r\nbc\\\\\\d"},
        {"a blank line before the end", "a blank line before the end"},
    };
    for (const Case& c : cases) {
        // Cases that end in their own line break leave a blank line before the end marker, which
        // must not join the value.
        Fixture f(Section("ENTITES", kColumns, std::string("ENREG\r\nN\r\nC\r\n") + c.lines, "\r\nFIN_SECTION "));
        RecordingReader entities(f.reader, kEntities);
        f.reader.ReadSection(entities, kEntitiesCaption);
        EXPECT_EQ(entities.built, (std::vector<std::string>{std::string("N|C|") + c.text})) << c.lines;
    }
}

TEST(AmcReader, RecordsThatAreShortEmptyOrCutOff)
{
    struct Case {
        const char* what;
        std::string records;
        std::string end;
        int answer;
        int result; // -1: the run is cancelled
        std::vector<std::string> built;
        std::vector<std::string> boxes;
    };
    const std::string eof = "Fin de fichier inattendue : le fichier est incomplet.";
    // A record is short when ENREG comes where a value is due: N2 is followed by the next marker
    // instead of its CODE. "Oui" then gives up the rest of the section, so N3 is not built either.
    // A file that stops inside a record cancels the run even with "Oui", while one that stops
    // between records is accepted without a box.
    const Case cases[] = {
        {"a required value empty: the record is skipped", "ENREG\r\n\r\nC1\r\nX\r\nENREG\r\nN2\r\nC2\r\nY\r\n",
         "FIN_SECTION ", IDYES, 2, {"N2|C2|Y"}, {}},
        {"a short record, \"Oui\": the section ends, what was built stays",
         "ENREG\r\nN1\r\nC1\r\nX\r\nENREG\r\nN2\r\nENREG\r\nN3\r\nC3\r\nZ\r\n", "FIN_SECTION ", IDYES, 1,
         {"N1|C1|X"}, {kBroken}},
        {"a short record, \"Non\": the run stops", "ENREG\r\nN2\r\nENREG\r\nN3\r\nC3\r\nZ\r\n", "FIN_SECTION ", IDNO,
         -1, {}, {kBroken}},
        {"the file ends inside a record", "ENREG\r\nN1\r\nC1\r\n", "", IDYES, -1, {}, {eof}},
        {"the file ends right after a record", "ENREG\r\nN1\r\nC1\r\nX\r\n", "", IDYES, 1, {"N1|C1|X"}, {}},
        {"the end line does not name the section, \"Oui\"", "ENREG\r\nN1\r\nC1\r\nX\r\n", "FIN_SECTION TABLES\r\n",
         IDYES, 1, {"N1|C1|X"}, {kBroken}},
    };
    for (const Case& c : cases) {
        std::string file = "SECTION ENTITES\r\n" + kColumns + "FIN_COLONNES\r\n" + c.records;
        if (!c.end.empty())
            file += c.end == "FIN_SECTION " ? c.end + "ENTITES\r\n" : c.end;
        Fixture f(file);
        f.answer = c.answer;
        RecordingReader entities(f.reader, kEntities);
        // Keeps -1 when ReadSection throws, which is how a cancelled run shows in the table.
        int result = -1;
        try {
            result = f.reader.ReadSection(entities, kEntitiesCaption);
        } catch (const CUserException&) {
        }
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(entities.built, c.built) << c.what;
        EXPECT_EQ(f.boxes, c.boxes) << c.what;
    }
}

TEST(AmcReader, AFailingBuildAsksAndACancelEmptiesTheModel)
{
    const std::string records = "ENREG\r\nN1\r\nC\r\nX\r\nENREG\r\nN2\r\nC\r\nX\r\nENREG\r\nN3\r\nC\r\nX\r\n";
    {
        // A record naming a missing object is dropped silently; another
        // failure asks, and "Oui" goes on with the next record.
        Fixture f(Section("ENTITES", kColumns, records));
        RecordingReader entities(f.reader, kEntities);
        // Unlike a short record, a failing Build costs one record: after N2 and "Oui" the reader
        // goes on to N3 and the section still ends with 2.
        entities.onBuild = [](const CString& name) {
            if (name == "N1")
                throw CAMCException(6);
            if (name == "N2")
                AfxThrowFileException(CFileException::generic);
        };
        EXPECT_EQ(f.reader.ReadSection(entities, kEntitiesCaption), 2);
        EXPECT_EQ(entities.built.size(), 3u);
        EXPECT_EQ(f.boxes, (std::vector<std::string>{kBroken}));
    }
    {
        Fixture f(Section("ENTITES", kColumns, records));
        RecordingReader entities(f.reader, kEntities);
        entities.onBuild = [&](const CString& name) {
            auto* table = new CTable;
            table->SetName(name);
            f.document.AddObject(table);
            // Raised while N2 is being built, so that table is already in the document; the reader
            // notices before N3. Both tables then have to be removed again.
            if (name == "N2")
                SetCancelRequested(TRUE);
        };
        EXPECT_THROW(f.reader.ReadSection(entities, kEntitiesCaption), CUserException);
        // The request is a flag outside the fixture and would otherwise still be set for the tests
        // that follow.
        SetCancelRequested(FALSE);
        EXPECT_EQ(entities.built.size(), 2u) << "the run stops at the cancel";
        EXPECT_EQ(f.document.GetObjectCount(), 0) << "the model is emptied";
        EXPECT_TRUE(f.boxes.empty()) << "a cancel is silent";
    }
}

TEST(AmcTypeTable, CodesAndDbmsTypes)
{
    CAmcTypeTable fixed;
    fixed.Build();
    // Digits after the code do not matter, letter case does: "A20" gives 365 like "A", while "a20"
    // falls to 388, the result for whatever is not recognised.
    const std::pair<const char*, short> codes[] = {
        {"a20", 388}, {"A", 365}, {"A20", 365}, {"DT", 378}, {"VA50", 366}, {"DC10,2", 372},
        {"", 388},    {"XYZ", 388}, {"*", 388},
    };
    for (const auto& [type, logical] : codes)
        EXPECT_EQ(fixed.Lookup(type), logical) << type;

    const CString import = CString::FromAnsi(kAmc + "LOGIQUE.MCD");
    CAmcPhysicalTypeTable defined("SGBD.DEF", import);
    defined.Build();
    EXPECT_TRUE(defined.WasRead());
    CAmcPhysicalTypeTable missing("ABSENT.DEF", import);
    missing.Build();
    EXPECT_FALSE(missing.WasRead());
    // A definition file that was read replaces the built-in codes instead of adding to them: "A20"
    // gives 388 with it and 365 without. If the file is missing, the built-in codes serve.
    const struct {
        const char* type;
        short withFile;
        short withoutFile;
    } types[] = {
        {"VARCHAR(40)", 366, 388}, {"NUMBER(10,2)", 372, 388}, {"INTEGER", 371, 388}, {"DATE", 376, 388},
        {"BLOB", 388, 388},        {"A20", 388, 365},          {"VA", 388, 366},
    };
    for (const auto& t : types) {
        EXPECT_EQ(defined.Lookup(t.type), t.withFile) << t.type;
        EXPECT_EQ(missing.Lookup(t.type), t.withoutFile) << t.type;
    }
    // The lines after the "*" one are not read.
    EXPECT_EQ(defined.GetPatterns().size(), 7u);
}

TEST(AmcTypeTable, TheDefinitionFileIsAPlainNameBesideTheImportOrInTheDriversFolder)
{
    vtest::TempDir dir;
    const std::string beside = dir.File("import");
    const std::string drivers = dir.File("drivers");
    for (const std::string& folder : {beside, drivers, beside + "/sub", beside + "/DIR.DEF"})
        ASSERT_TRUE(EnsureDirectory(CString::FromAnsi(folder), TRUE));
    vtest::WriteAll(beside + "/HERE.DEF", "PhysDataType\r\nINTEGER = A\r\n");
    // SUB.DEF and UP.DEF really exist, so an empty result for them comes from the form of the name
    // and not from a failed search.
    vtest::WriteAll(beside + "/sub/SUB.DEF", "PhysDataType\r\n");
    vtest::WriteAll(drivers + "/DRV.DEF", "PhysDataType\r\n");
    vtest::WriteAll(dir.File("UP.DEF"), "PhysDataType\r\n");
    CString previous;
    // The drivers folder is a setting that outlives the test, so the old value is kept for the
    // end.
    const BOOL hadDrivers = GetConfiguredDirectory(kDirDrivers, previous);
    ASSERT_TRUE(SetConfiguredDirectory(kDirDrivers, CString::FromAnsi(drivers + "/")));
    const CString import = CString::FromAnsi(beside + "/M.MCD");
    // A name with a separator, a parent step or a drive is refused whatever it points to. A plain
    // name is looked for beside the import and in the drivers folder; no match gives an empty
    // path, and a folder such as DIR.DEF is no match.
    const struct {
        std::string name;
        std::string found;
    } cases[] = {
        {"HERE.DEF", beside + "/HERE.DEF"},
        {"DRV.DEF", drivers + "/DRV.DEF"},
        {"sub/SUB.DEF", ""},
        {"sub\\SUB.DEF", ""},
        {"../UP.DEF", ""},
        {"..", ""},
        {dir.File("UP.DEF"), ""},
        {"C:UP.DEF", ""},
        {"DIR.DEF", ""},
        {"ABSENT.DEF", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CAmcPhysicalTypeTable::ResolveDefinitionFile(CString::FromAnsi(c.name), import)
                                  .GetString()),
                  c.found)
            << c.name;
    // Lines longer than a read takes are read in pieces, never whole.
    vtest::WriteAll(beside + "/LONG.DEF",
                    std::string(100000, 'x') + "\r\nPhysDataType\r\nINTEGER = " + std::string(5000, ' ') + "A\r\n");
    // The header is still found after a line of 100000 characters. INTEGER's value comes after
    // 5000 spaces, beyond the first piece of its line, so no usable type is stored and the lookup
    // gives 388.
    CAmcPhysicalTypeTable longLines("LONG.DEF", import);
    longLines.Build();
    EXPECT_TRUE(longLines.WasRead());
    EXPECT_EQ(longLines.Lookup("INTEGER"), 388) << "the value lies past what one read takes";
    if (hadDrivers)
        SetConfiguredDirectory(kDirDrivers, previous);
}

TEST(AmcReader, SubModelsTakeTheModelTypeOfTheDocumentTemplate)
{
    class NamedTemplate : public vtest::OwningModelTemplate {
    public:
        // The strings are separated by line breaks: an empty first one, then "Logique", then
        // "MLD", the one expected as the model type.
        NamedTemplate() : OwningModelTemplate(CMessageDoc::kLogical) { m_strDocStrings = "\nLogique\nMLD\n"; }
    } models;
    Fixture f(Section("SOUS_MODELES", "ID_SOUS_MODELE\r\nNOM\r\n", "ENREG\r\n7\r\nVENTES\r\n"));
    models.AddDocument(&f.document);
    auto* current = new CVuePartielle("Principal");
    current->SetId(1);
    // Differs from the template's text, so a type copied from the current sub-model would show.
    current->SetModelType("AUTRE");
    f.document.AddSubModel(current);
    f.document.SetCurrentSubModelCode(1);
    std::unique_ptr<CAmcObjectReader> subModels = CreateAmcSectionReader(f.reader, 50021);
    ASSERT_TRUE(subModels);
    EXPECT_EQ(f.reader.ReadSection(*subModels, kEntitiesCaption), 2);
    CVuePartielle* made = f.document.FindSubModelByName("VENTES");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetModelType(), CString("MLD"));
}

TEST(AmcReader, TheModelSectionNamesTheDefinitionFileOfTheTypes)
{
    // The logical fixture puts its tables before its header and model.
    CFile file;
    const CString path = CString::FromAnsi(kAmc + "LOGIQUE.MCD");
    ASSERT_TRUE(file.Open(path, CFile::modeRead | CFile::shareDenyWrite));
    CMessageDoc document;
    document.SetModelKind(CMessageDoc::kLogical);
    document.ResetToEmptyModel();
    CDiagramState view(&document);
    CAmcReaderMLR reader(path, &file);
    reader.SetTarget(&view);
    // Types depend on the definition file named in the model section, so Run has to read that
    // section before the tables although it stands after them in the file.
    reader.Run();
    EXPECT_EQ(view.GetActiveSubModel()->GetName(), "GESTION");
    EXPECT_EQ(view.GetActiveSubModel()->GetProject(), "VENTES");
    EXPECT_EQ(view.GetActiveSubModel()->GetNotes(), "Première ligne\r\nseconde ligne");
    EXPECT_EQ(view.GetActiveSubModel()->GetCreationTime().GetTime(), 946684800);
    ASSERT_TRUE(reader.m_physicalTypes);
    EXPECT_TRUE(reader.m_physicalTypes->WasRead());
    EXPECT_EQ(reader.m_physicalTypes->Lookup("VARCHAR(40)"), 366);
    // The attributes took the types through it.
    const std::pair<const char*, DWORD> attributes[] = {
        {"CLIENT.NOM", 366}, {"CLIENT.NUMCLI", 371}, {"COMMANDE.MONTANT", 372}};
    for (const auto& [name, type] : attributes) {
        auto* attribute = dynamic_cast<CAttribut*>(document.FindObject(CAttribut::kTypeCode, name));
        ASSERT_NE(attribute, nullptr) << name;
        EXPECT_EQ(attribute->GetDataType(), type) << name;
    }
}

TEST(AmcReader, AFileWithoutItsHeaderIsNoExportAndLeavesAnEmptyModel)
{
    vtest::ModelTemplateApplication application{CMessageDoc::kConceptual};
    vtest::TempDir dir;
    // Both sections are well formed; the missing header alone must make the import refuse the file
    // and leave no object behind.
    vtest::WriteAll(dir.File("M.MCD"), Section("MODELE", "NOM\r\n", "ENREG\r\nM\r\n") +
                                           Section("ENTITES", kColumns, "ENREG\r\nE\r\nC\r\nX\r\n"));
    std::vector<std::string> boxes;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        boxes.push_back(request.text.ToUtf8());
        return IDOK;
    });
    CImportFichier(CImportFichier::kFormatAmc, CString::FromAnsi(dir.File("M.MCD"))).Run();
    SetMessageBoxHandler(previous);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Ce fichier n'est pas un fichier d'export reconnu."}));
    ASSERT_EQ(application.models.made.size(), 1u);
    EXPECT_EQ(application.models.made[0]->GetObjectCount(), 0);
}

namespace {

// The frame's current model, shown in a diagram without a window.
struct CurrentModel : vtest::BubbleFrame {
    // Joins the view and its diagram state in one object. It signs on to the document when built
    // and off when destroyed, so the document must outlive it; in CurrentModel it is declared
    // after the document and so goes first.
    struct Diagram : CDocView, CDiagramState {
        explicit Diagram(CMessageDoc* document) : CDiagramState(document) { document->AddView(this); }
        ~Diagram() override { static_cast<CMessageDoc*>(GetDocument())->RemoveView(this); }
        void OnDocumentUpdate(CDocView*, LPARAM, CObject*) override {}
    };
    CurrentModel()
    {
        document.SetModelKind(CMessageDoc::kLogical);
        document.ResetToEmptyModel();
        auto* table = new CTable;
        table->SetName("OLD");
        document.AddObject(table);
    }
    CMessageDoc* GetCurrentModelDocument() const override { return const_cast<CMessageDoc*>(&document); }
    CMessageDoc document;
    Diagram diagram{&document};
};

} // namespace

TEST(AmcReader, AModelThatHoldsObjectsIsEmptiedOnlyWhenTheUserSaysSoAndThenIsNoLongerItsFile)
{
    const std::string question = "Le modèle courant contient déjà des objets.\nVoulez-vous le vider avant l'import ?";
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        vtest::ModelTemplateApplication application{CMessageDoc::kLogical};
        CurrentModel current;
        const vtest::TempDir dir;
        const CString path = CString::FromUtf8(dir.File("ventes.mlr"));
        // The document is written first and then given the path, so it counts as a saved model
        // with a file whose bytes can be compared later.
        ASSERT_TRUE(current.document.OnSaveDocument(path));
        current.document.SetPathName(path);
        const auto bytes = [&] {
            std::ifstream in(dir.File("ventes.mlr"), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string saved = bytes();
        std::vector<std::string> boxes;
        // Any box other than the emptying question gets "Non", so the two passes differ in that
        // one reply.
        const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return request.text.ToUtf8() == question ? answer : IDNO;
        });
        CImportFichier(CImportFichier::kFormatAmc, CString::FromAnsi(kAmc + "LOGIQUEG.MCD")).Run();
        SetMessageBoxHandler(previous);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0], question);
        EXPECT_TRUE(application.models.made.empty()) << "the current model is the target";
        // "Non" gives up the import: OLD stays and CLIENT does not arrive. "Oui" turns both round.
        EXPECT_EQ(current.document.FindObject(CTable::kTypeCode, "OLD") != nullptr, answer == IDNO);
        EXPECT_EQ(current.document.FindObject(CTable::kTypeCode, "CLIENT") != nullptr, answer == IDYES);
        // Emptied, the model's first save asks where; its file is as it was.
        EXPECT_EQ(current.document.GetPathName(), answer == IDYES ? CString() : path);
        if (answer == IDYES) {
            // The double records the dialog instead of showing it. The save comes back FALSE, with
            // the request noted and nothing written over the old file.
            vtest::DocumentDialogDouble dialogs;
            EXPECT_FALSE(current.document.OnFileSave());
            EXPECT_EQ(dialogs.asked, std::vector<std::string>{"ChooseFileToSave"});
            EXPECT_TRUE(bytes() == saved) << "the model's file is as it was";
        }
    }
}
