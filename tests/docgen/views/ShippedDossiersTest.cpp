// The standard dossiers the program ships: installed on a fresh profile into
// the program's own folders, never over what the user has, their templates
// compiled; and the documents their editions give, read back by LibreOffice
// Writer.

#include "GenerationFixture.h"
#include "TemplateFixture.h"
#include "tests/docgen/TemplateApplication.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/EntetePiedDocument.h"
#include "docgen/ListDossiers.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "support/TestSupport.h"
#include "support/model/ConceptualFixtures.h"
#include "tests/objects/relational/RelationalFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The path is fixed when the test is compiled, from a macro. Every test here installs from this
// one folder and also reads it to learn which files to expect.
const CString kShipped = CString(VANDREL_BUILT_DATA_DIR) + "/dossiers";

class ShippedDossiers : public ::testing::Test {
protected:
    // The tests run unattended, so a message box raised while installing is answered OK at once.
    // The driver still keeps a record of it, which the first test uses to show that no box came
    // up.
    void SetUp() override
    {
        m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return static_cast<int>(IDOK); });
    }
    // Gives the folder in effect for a kind of directory. A kind without one yields an empty
    // string, so a comparison fails with a readable difference instead of using a half-filled
    // CString.
    std::string Configured(int kind) const
    {
        CString directory;
        return GetConfiguredDirectory(kind, directory) ? std::string(directory.GetString()) : std::string();
    }
    // The dossier "Standard" of the model kind, as the dossier dialog reads it.
    CDossier* Standard(CListDossiers& list, SHORT modelKind) const
    {
        // The list has to be loaded for the model kind before the name is looked up. Callers keep
        // the list alive while they use the dossier, and assert that the pointer is not null
        // before they follow it.
        list.Load(modelKind);
        return list.FindByName("Standard");
    }

    // Declared first, so built first and destroyed last: the application, the dialogs and the
    // driver below live entirely inside the isolated settings. Keep this order when adding
    // members.
    vtest::IsolatedSettings m_settings;
    vtest::TemplateApplication m_app;
    vtest::InstalledModelDialogs m_modelDialogs;
    CUiTestDriver m_driver;
};

TEST_F(ShippedDossiers, AFreshProfileGetsTheStandardDossiersWithTheirTemplatesCompiled)
{
    // The result counts dossiers, not templates: 2 stands for the two DSR files listed below. It
    // is an ASSERT because every later check reads what this call wrote.
    ASSERT_EQ(CListDossiers::InstallShipped(kShipped), 2);
    // No template fault, no file error.
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    // The program's own folders, which stay unconfigured.
    const vtest::TempDir& own = m_settings.UserDir();
    // These compare text, so the trailing slash belongs to the expected value.
    EXPECT_EQ(Configured(kDirDossiers), own.File("dossiers/"));
    EXPECT_EQ(Configured(kDirDocTemplates), own.File("modeles/"));
    EXPECT_EQ(Configured(kDirDocuments), own.File("documents/"));
    // The folder in effect and the stored setting are two things: the three folders resolve above,
    // yet their settings must still be empty. Installing may use the defaults but must not write
    // them down as a choice of the user.
    for (int kind : {kDirDossiers, kDirDocTemplates, kDirDocuments})
        EXPECT_TRUE(GetDirectorySetting(kind).IsEmpty()) << kind;
    // The whole listing is compared, so a stray extra file in the folder fails as well as a
    // missing dossier.
    EXPECT_EQ(vtest::Listing(own.File("dossiers")), (std::vector<std::string>{"DOSS0001.DSR", "DOSS0002.DSR"}));
    // Every template beside its compiled form, with the registries they were compiled onto.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(kShipped.GetString()))) {
        // The loop walks the source folder, so a template added there is checked without touching
        // this test. It also means that each file in that folder is expected to be copied and
        // compiled.
        const std::string name = entry.path().filename().string();
        // The header and footer template goes with the documents, the others with the templates.
        const std::string folder = name == "entete-pied.rtf" ? "documents/" : "modeles/";
        EXPECT_EQ(vtest::ReadAll(own.File(folder + name)), vtest::ReadAll(entry.path().string())) << name;
        // Dropping three characters removes the extension but keeps the dot: "entites-liste.rtf"
        // becomes "entites-liste." and then "entites-liste.BIN". This holds for three-letter
        // extensions.
        EXPECT_TRUE(std::filesystem::exists(own.File(folder + name.substr(0, name.size() - 3) + "BIN"))) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(own.File("modeles/FONTS.LST")));

    struct Case {
        SHORT modelKind;
        std::vector<WORD> order;
        std::vector<SHORT> ready; // the editions whose first level has its compiled template
    };
    // The order and the ready editions differ on purpose. The dossier of kind 1 writes editions 2
    // and 4 as it stands, while 1 and 3 are outside its order but must have compiled templates
    // too, so that a user can add them. Kind 3 likewise writes 23 and has 22 at hand.
    const Case cases[] = {{1, {2, 4}, {1, 2, 3, 4}}, {3, {23}, {22, 23}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelKind);
        CListDossiers list;
        CDossier* dossier = Standard(list, c.modelKind);
        ASSERT_NE(dossier, nullptr);
        // Copied into a vector so that one comparison covers length, values and sequence, and a
        // failure prints both sides.
        EXPECT_EQ(std::vector<WORD>(dossier->GetOrder().GetData(),
                                    dossier->GetOrder().GetData() + dossier->GetOrder().GetSize()),
                  c.order);
        for (SHORT code : c.ready) {
            ASSERT_NE(dossier->FindEdition(code), nullptr) << code;
            EXPECT_TRUE(dossier->FindEdition(code)->HasTemplate()) << code;
        }
        EXPECT_TRUE(dossier->m_bGraphics);
        EXPECT_TRUE(dossier->m_bHeader && dossier->m_bFooter);
        // Opened through the path the dossier itself holds, so a dossier that names a header and
        // footer file without a compiled form fails here.
        CEntetePiedDocument pages(dossier->m_strHeaderFooterFile, nullptr);
        EXPECT_TRUE(pages.IsCompiled());
    }

    // Only a first start: dossiers are there now.
    EXPECT_EQ(CListDossiers::InstallShipped(kShipped), 0);
}

TEST_F(ShippedDossiers, WhatTheUserHasKeepsItsPlace)
{
    // `mine` is a folder the user configured; `program` the user's data
    // folder, which holds the program's own folders.
    struct Case {
        // A case prepares the user's folder, states how many dossiers the installation must
        // report, then looks at both folders. The text in `what` names the case in a failure.
        const char* what;
        std::function<void(const vtest::TempDir& mine)> before;
        int dossiers;
        std::function<void(const vtest::TempDir& mine, const vtest::TempDir& program)> after;
    };
    const Case cases[] = {
        {"a dossier folder with a dossier: nothing is installed",
         [](const vtest::TempDir& mine) {
             SetConfiguredDirectory(kDirDossiers, CString(mine.Path().c_str()));
             // An empty file is enough: the presence of a dossier file decides, not what it
             // contains.
             vtest::WriteAll(mine.File("DOSS0007.DSR"), "");
         },
         0,
         [](const vtest::TempDir& mine, const vtest::TempDir& program) {
             EXPECT_EQ(vtest::Listing(mine.Path()), std::vector<std::string>{"DOSS0007.DSR"});
             // Templates and the header file are held back too. One dossier of the user's stops
             // the whole installation, not just the copying of dossiers.
             EXPECT_FALSE(std::filesystem::exists(program.File("modeles/entites-liste.rtf")));
             EXPECT_FALSE(std::filesystem::exists(program.File("documents/entete-pied.rtf")));
         }},
        {"a template of the user's of the same name stays as it was, not compiled over",
         [](const vtest::TempDir& mine) {
             SetConfiguredDirectory(kDirDocTemplates, CString(mine.Path().c_str()));
             // The text is no RTF, so both overwriting it and compiling it would show: the first
             // in the bytes, the second as a BIN file beside it.
             vtest::WriteAll(mine.File("entites-liste.rtf"), "mine");
         },
         2,
         [](const vtest::TempDir& mine, const vtest::TempDir& program) {
             const std::vector<unsigned char> bytes = vtest::ReadAll(mine.File("entites-liste.rtf"));
             EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "mine");
             EXPECT_FALSE(std::filesystem::exists(mine.File("entites-liste.BIN")));
             // Keeping one file does not stop the others: the remaining templates are installed
             // and compiled next to it, in the folder the user configured.
             EXPECT_TRUE(std::filesystem::exists(mine.File("tables-liste.BIN")));
             EXPECT_FALSE(std::filesystem::exists(program.File("modeles")));
             // The dossier folder was not configured in this case, so it still falls back to the
             // program's own. Each kind of folder is resolved separately.
             EXPECT_TRUE(std::filesystem::exists(program.File("dossiers/DOSS0002.DSR")));
         }},
        {"configured folders are used as they are",
         [](const vtest::TempDir& mine) {
             // All three kinds share one folder here, so dossiers, templates and the header file
             // must land side by side.
             for (int kind : {kDirDossiers, kDirDocTemplates, kDirDocuments})
                 SetConfiguredDirectory(kind, CString(mine.Path().c_str()));
         },
         2,
         [](const vtest::TempDir& mine, const vtest::TempDir& program) {
             EXPECT_TRUE(std::filesystem::exists(mine.File("DOSS0002.DSR")));
             EXPECT_TRUE(std::filesystem::exists(mine.File("entete-pied.BIN")));
             EXPECT_TRUE(std::filesystem::exists(mine.File("attributs.BIN")));
             // The default folders must not even be created when the user's are in use.
             for (const char* folder : {"dossiers", "modeles", "documents"})
                 EXPECT_FALSE(std::filesystem::exists(program.File(folder))) << folder;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own settings inside those of the fixture, so a folder configured by
        // one case is not seen by the next. They must exist before `before` runs, since it writes
        // the configuration into them.
        vtest::IsolatedSettings settings;
        vtest::TempDir mine;
        c.before(mine);
        EXPECT_EQ(CListDossiers::InstallShipped(kShipped), c.dossiers);
        c.after(mine, settings.UserDir());
    }
}

// The shipped editions on small models, as LibreOffice Writer reads them.
class ShippedEditions : public ShippedDossiers {
protected:
    // The base SetUp has to run first, as it makes the driver answer message boxes that the
    // installation could raise. A failed ASSERT here keeps the test body from running on a profile
    // without dossiers.
    void SetUp() override
    {
        ShippedDossiers::SetUp();
        ASSERT_EQ(CListDossiers::InstallShipped(kShipped), 2);
    }
    // An edition of the model's standard dossier and the lines of the
    // document it writes alone.
    struct Edition {
        SHORT code;
        std::vector<std::string> lines;
    };
    // Each edition written alone, the documents read by one soffice.
    void ExpectLines(CMessageDoc& doc, const std::vector<Edition>& editions)
    {
        CListDossiers list;
        // The model kind of the document picks the dossier, so the caller must set it before
        // calling this.
        CDossier* dossier = Standard(list, static_cast<SHORT>(doc.GetModelKind()));
        ASSERT_NE(dossier, nullptr);
        dossier->m_nFormat = 2; // every object: there is no diagram here
        vtest::TempDir kept;
        std::vector<std::string> documents;
        for (const Edition& edition : editions) {
            // Generate writes the editions in the order list, so the list is cut down to a single
            // code for each turn. The change stays in the loaded dossier; nothing here saves it.
            dossier->GetOrder().RemoveAll();
            dossier->GetOrder().Add(static_cast<WORD>(edition.code));
            // Set up before Generate so that it can catch the finished document, and renewed for
            // each edition so that the count of 1 below concerns this edition alone.
            vtest::GenerationOutput output{m_driver};
            EXPECT_EQ(dossier->Generate(&doc, nullptr), 1);
            EXPECT_EQ(output.finished.size(), 1u);
            // The output object ends with this turn of the loop, but the documents are read after
            // it. Each is therefore copied under a name of its own, edition 23 as "edition23.rtf".
            documents.push_back(kept.File("edition" + std::to_string(edition.code) + ".rtf"));
            std::filesystem::copy_file(output.path, documents.back());
        }
        std::vector<std::string> texts;
        std::string why;
        // The ASSERT also guards the loop below, which indexes the texts. Documents were added in
        // the order of the editions, so text i belongs to edition i.
        ASSERT_TRUE(CUiTestDriver::OfficeTexts(documents, texts, &why)) << why;
        for (size_t i = 0; i < editions.size(); ++i) {
            SCOPED_TRACE(editions[i].code);
            EXPECT_EQ(vtest::ShownLines(texts[i]), editions[i].lines);
        }
    }
};

TEST_F(ShippedEditions, ConceptualListsAndRecordsNameTheirObjects)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetInteractive(FALSE);
    vtest::ConceptualBuilder{doc}.Orders();
    // The record editions repeat their whole block for each object: edition 1 runs from "Fiche
    // entité" to "PASSER" once for CLIENT and again for COMMANDE. Since the editions are written
    // one at a time, their sequence in this list has no effect on the lines.
    ExpectLines(doc, {
        {2, {"Liste des entités", "CLIENT", "Identifiants", "NUM_CLIENT", "COMMANDE", "Identifiants", "NUM_COMMANDE",
             "Fin de la liste des entités"}},
        {4, {"Liste des relations", "PASSER", "Entités en relation", "CLIENT", "COMMANDE",
             "Fin de la liste des relations"}},
        {1, {"Fiche entité", "CLIENT", "Libellé :", "Annotation :", "Identifiants", "NUM_CLIENT", "Propriétés",
             "NOM : A", "Relations de l'entité", "PASSER", "Fiche entité", "COMMANDE", "Libellé :",
             "Annotation :", "Identifiants", "NUM_COMMANDE", "Propriétés", "DATE_CDE : A",
             "Relations de l'entité", "PASSER"}},
        {3, {"Fiche relation", "PASSER", "Libellé :", "Annotation :", "Entités en relation", "CLIENT", "COMMANDE"}},
    });
}

TEST_F(ShippedEditions, TableListAndRecordNameTheTablesAndTheirAttributes)
{
    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetInteractive(FALSE);
    CTable* client = vtest::AddTable(doc, "CLIENT");
    CAttribut* id = vtest::AddAttribute(doc, client, "ID_CLIENT");
    // The 40 appears in neither edition; both print the attribute as "NOM : A".
    vtest::AddAttribute(doc, client, "NOM", 40);
    // The test gives the key no name, yet the table record is expected to show "PK_CLIENT", with
    // the one attribute of the key below it.
    vtest::AddKey(doc, client, {id});
    ExpectLines(doc, {
        {23, {"Liste des tables", "CLIENT", "Attributs", "ID_CLIENT : A", "NOM : A", "Fin de la liste des tables"}},
        {22, {"Fiche table", "CLIENT", "Libellé :", "Annotation :", "Clé primaire", "PK_CLIENT", "ID_CLIENT",
              "Attributs", "ID_CLIENT : A", "NOM : A"}},
    });
}

} // namespace
