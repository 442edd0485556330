// The trigger generation: which triggers each table gets and in which
// order, the code items its references choose, the trigger body cut at its
// markers, the case options, the proposed path, the settings, the memory
// run of one table and the file run with its end.

#include "TriggerFixtures.h"

#include "../GenerationDialogDouble.h"
#include "dbgen/DatabaseGenerationService.h"
#include "diagram/DatabaseGenerationHost.h"
#include "records/ModelOptions.h"
#include "diagram/DiagramState.h"
#include "document/ListDriverSGBD.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/RegleGestion.h"
#include "foundation/Polylines.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/Exception.h"
#include "support/model/HostDoubles.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <functional>

namespace {

using vtest::TriggerModel;

// Runs the trigger generator over a small model whose driver sections hold short markers, and
// compares the whole text produced, so that the order of the pieces is checked along with their
// presence. The first tests drive CGenerationTriggers directly, through GenerateInMemory or
// Prepare. Later ones go through CDatabaseGenerationService with InstalledDriver, where a dialog
// double answers the questions and records what was shown. There the sections have to be set
// before Install, which saves the driver that the service then finds by name.
bool WasAsked(const vtest::GenerationDialogDouble& dialogs, const char* function)
{
    return std::find(dialogs.asked.begin(), dialogs.asked.end(), function) != dialogs.asked.end();
}

// Sections that show which texts were written, and for which trigger.
void MarkerSections(TriggerModel& m)
{
    m.Section(8, 93, "<VR:TABLE:");
    // The closing text names the trigger rather than the table, so it shows which trigger was
    // still current when the table ended: TU_CLIENTS after a parent's last trigger, nothing after
    // a table without triggers.
    m.Section(8, 94, "/VR:TRIGGER>");
    m.Section(8, 89, "TI_VR:TABLE");
    m.Section(8, 90, "TU_VR:TABLE");
    m.Section(8, 91, "TD_VR:TABLE");
    m.Section(8, 85, "-VR:TRIGGER");
    // The three bodies share one text; the kind of a trigger is seen from its name alone, which
    // sections 89 to 91 build as TI_, TU_ or TD_ plus the table.
    for (WORD body : {86, 87, 88})
        m.Section(8, body, "+VR:TRIGGER");
}

// Filled by position in the cases: drops, insertion, update, deletion. {1, 0, 1, 1} therefore asks
// for everything but the insertion trigger, and {} for all four.
struct Flags {
    DWORD drops = 1, insert = 1, update = 1, remove = 1;
};

// Generates one table with the given switches and returns the text gathered in memory. The
// generation is local, so no state passes from one call to the next.
CString GenerateInMemory(TriggerModel& m, CTable* table, Flags flags = {})
{
    CGenerationTriggers generation;
    vtest::Prepare(generation, m);
    generation.m_bInMemory = 1;
    // With user triggers off the text depends on the table's references and the four switches;
    // UserTriggersOfTheTable covers the rules.
    generation.m_bUserTriggers = 0;
    generation.m_bDrops = flags.drops;
    generation.m_bInsertTriggers = flags.insert;
    generation.m_bUpdateTriggers = flags.update;
    generation.m_bDeleteTriggers = flags.remove;
    generation.m_tables.AddTail(table);
    generation.GenerateTables();
    // The closing section still reads the trigger name, but it must be cleared once the table is
    // done, or the next table's texts would show the name of a trigger that is not theirs.
    EXPECT_TRUE(generation.m_strTriggerName.IsEmpty());
    return generation.m_strMemoryText;
}

// A table that is the parent of a reference gets deletion and update triggers, a child gets update
// and insertion triggers. COMMANDE is both and still has one update trigger. The order is
// deletion, update, insertion, with the drop just before its trigger.
TEST(TriggerGeneration, TriggersFollowTheTablesReferences)
{
    struct Case {
        const char* what;
        // A pointer to member, because each case builds its own model and the table does not exist
        // yet when the list is written.
        CTable* TriggerModel::* table;
        Flags flags;
        const char* expected;
    };
    // Drops do not depend on the kind being asked for: with insertion off, LIVRAISON still gets
    // -TI_LIVRAISON, with no +TI_LIVRAISON after it. When all four switches are off, the opening
    // and closing texts vanish too, whereas ISOLE, with the switches on but no reference, keeps
    // its empty <ISOLE:/>.
    const Case cases[] = {
        {"parent only", &TriggerModel::client, {},
         "<CLIENTS:-TD_CLIENTS+TD_CLIENTS-TU_CLIENTS+TU_CLIENTS/TU_CLIENTS>"},
        {"parent and child", &TriggerModel::commande, {},
         "<COMMANDE:-TD_COMMANDE+TD_COMMANDE-TU_COMMANDE+TU_COMMANDE-TI_COMMANDE+TI_COMMANDE/TI_COMMANDE>"},
        {"child only", &TriggerModel::livraison, {},
         "<LIVRAISON:-TU_LIVRAISON+TU_LIVRAISON-TI_LIVRAISON+TI_LIVRAISON/TI_LIVRAISON>"},
        {"no reference", &TriggerModel::isole, {}, "<ISOLE:/>"},
        {"drop without the kind", &TriggerModel::livraison, {1, 0, 1, 1},
         "<LIVRAISON:-TU_LIVRAISON+TU_LIVRAISON-TI_LIVRAISON/TI_LIVRAISON>"},
        {"no drops", &TriggerModel::livraison, {0, 1, 1, 1}, "<LIVRAISON:+TU_LIVRAISON+TI_LIVRAISON/TI_LIVRAISON>"},
        {"nothing asked", &TriggerModel::commande, {0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        TriggerModel model;
        MarkerSections(model);
        EXPECT_EQ(GenerateInMemory(model, model.*c.table, c.flags).ToUtf8(), c.expected) << c.what;
    }
}

// User triggers come after the generated ones and before the closing text. A rule linked to an
// attribute counts for the attribute's table, and a rule of the free kind is left out even when it
// is linked to the table.
TEST(TriggerGeneration, UserTriggersOfTheTable)
{
    TriggerModel model;
    MarkerSections(model);
    // Written once for each user trigger. VR:TRIGGER keeps the last generated name here, so both
    // rules read "after TU_CLIENTS".
    model.Section(8, 166, "[VR:RULE after VR:TRIGGER]");
    // The rules in model order, whether they are linked to the table or to
    // one of its attributes; TRG_NOM's link is made last.
    struct Rule {
        const char* name;
        short kind;
        CMethodObject* linked;
    } rules[] = {
        {"TRG_NOM", CRegleGestion::kUserTrigger, TriggerModel::Attr(model.client, 1)},
        {"TRG_CLIENT", CRegleGestion::kUserTrigger, model.client},
        {"LIBRE", CRegleGestion::kFreeRule, model.client},
    };
    std::vector<CRegleGestion*> made;
    for (const Rule& r : rules) {
        made.push_back(new CRegleGestion);
        made.back()->SetName(r.name);
        made.back()->SetImplementationKind(r.kind);
        model.doc.AddObject(made.back());
        made.back()->SetGeneratedName(r.name);
    }
    // Links are made for TRG_CLIENT, LIBRE and then TRG_NOM, unlike the order in which the rules
    // joined the model. TRG_NOM coming first in the result therefore shows that the order of links
    // plays no part.
    for (size_t i : {1u, 2u, 0u}) {
        CMessageObject* link = new CPatteRegle;
        BOOL reuse = FALSE;
        ConnectLink(link, made[i], rules[i].linked, reuse);
    }
    CGenerationTriggers generation;
    vtest::Prepare(generation, model);
    generation.m_bInMemory = 1;
    generation.m_tables.AddTail(model.client);
    // A second table without triggers follows CLIENT to check that neither its user triggers nor
    // the name TU_CLIENTS carry over.
    generation.m_tables.AddTail(model.isole);
    generation.GenerateTables();
    EXPECT_EQ(generation.m_strMemoryText.ToUtf8(),
              "<CLIENTS:-TD_CLIENTS+TD_CLIENTS-TU_CLIENTS+TU_CLIENTS[TRG_NOM after TU_CLIENTS][TRG_CLIENT after "
              "TU_CLIENTS]/TU_CLIENTS><ISOLE:/>");
}

// The begin marker is replaced by the first part of the chosen items and the end marker by the
// second part, wherever each stands in the body. A marker that is absent drops its part: without
// VR:TRIGGEREND, neither second(LIVRAISON) nor whole is written.
TEST(TriggerGeneration, BodyCutAtTheMarkers)
{
    struct Case {
        const char* body;
        const char* expected;
    };
    // LIVRAISON's insertion walks its one foreign key: the items of word 8, then of word 0.
    const Case cases[] = {
        {"A VR:TRIGGERBEGIN B VR:TRIGGEREND C", "A first(LIGNE) B second(LIVRAISON)whole C"},
        {"A VR:TRIGGEREND B", "A second(LIVRAISON)whole B"},
        {"A VR:TRIGGEREND B VR:TRIGGERBEGIN C", "A second(LIVRAISON)whole B first(LIGNE) C"},
        {"A VR:TRIGGERBEGIN B", "A first(LIGNE) B"},
        {"A VR:TABLE", "A LIVRAISON"},
    };
    for (const Case& c : cases) {
        TriggerModel model;
        // No other section is given, so names, drops and the table's opening and closing add
        // nothing and the result is the body alone.
        model.Section(8, 86, c.body);
        // The @f splits an item's code: what stands before it goes to the begin marker, what
        // follows it to the end marker. The next item has no @f and goes whole to the end marker,
        // directly after second(LIVRAISON).
        model.Item(CGenerationTriggers::kInsertion, 8, "ITEM1", "first(VR:PARENTTABLE)@fsecond(VR:CHILDTABLE)");
        model.Item(CGenerationTriggers::kInsertion, 0, "ITEM2", "whole");
        // Same word 8 but filed under modification: it must not show up, since items are looked up
        // by kind as well as by word.
        model.Item(CGenerationTriggers::kModification, 8, "OTHER", "other kind@fother kind");
        EXPECT_EQ(GenerateInMemory(model, model.livraison, {0, 1, 0, 0}).ToUtf8(), c.expected) << c.body;
    }
}

// The words found in the text tell which rule was applied. Insertion takes 8, or 9 when the
// foreign key may be null; forbidding child insertion puts 10 in front of 8 instead of replacing
// it, and word 0 closes the list. Modification takes 7, 6 or 9 for a child and 1 or 2 for a
// parent; deletion takes 3, 4 or 5. Word 0 is present for those two kinds as well, but is not
// written.
TEST(TriggerGeneration, CodeItemsChosenByTheReferentialRules)
{
    struct Case {
        const char* what;
        std::function<void(TriggerModel&)> rules;
        CTable* TriggerModel::* table;
        int kind;
        const char* expected;
    };
    // Kind 0 is insertion, 1 modification and 2 deletion. COMMANDE's modification gives <7><1>:
    // first its own reference to CLIENT, where it is the child, then the reference where it is the
    // parent.
    const Case cases[] = {
        {"insertion", [](TriggerModel&) {}, &TriggerModel::livraison, 0, "<8><0>"},
        {"insertion, null foreign key", [](TriggerModel& m) { m.livraisonLigne->SetNullAllowed(TRUE); },
         &TriggerModel::livraison, 0, "<9><0>"},
        {"insertion, children forbidden", [](TriggerModel& m) { m.livraisonLigne->SetChildInsertionForbidden(TRUE); },
         &TriggerModel::livraison, 0, "<10><8><0>"},
        {"modification as child", [](TriggerModel&) {}, &TriggerModel::livraison, 1, "<7>"},
        {"modification, fixed foreign key",
         [](TriggerModel& m) { m.livraisonLigne->SetForeignKeyUpdateAllowed(FALSE); }, &TriggerModel::livraison, 1,
         "<6>"},
        {"modification, foreign key may change and be null", [](TriggerModel& m) { m.livraisonLigne->SetNullAllowed(TRUE); },
         &TriggerModel::livraison, 1, "<9>"},
        {"modification as parent", [](TriggerModel&) {}, &TriggerModel::client, 1, "<1>"},
        {"modification as parent, cascade",
         [](TriggerModel& m) { m.commandeClient->SetPrimaryKeyUpdateRestricted(FALSE); }, &TriggerModel::client, 1,
         "<2>"},
        {"modification as child, then as parent", [](TriggerModel&) {}, &TriggerModel::commande, 1, "<7><1>"},
        {"deletion forbidden", [](TriggerModel&) {}, &TriggerModel::client, 2, "<3>"},
        {"deletion cascades", [](TriggerModel& m) { m.commandeClient->SetDeletionRule(CPatteCle::kCascade); },
         &TriggerModel::client, 2, "<4>"},
        {"deletion sets null", [](TriggerModel& m) { m.commandeClient->SetDeletionRule(CPatteCle::kSetNull); },
         &TriggerModel::client, 2, "<5>"},
    };
    for (const Case& c : cases) {
        TriggerModel model;
        for (WORD body : {86, 87, 88})
            model.Section(8, body, "VR:TRIGGEREND");
        // Every word in every kind; the scope never matters, words 11 and 12 are never asked.
        for (int kind = 0; kind < 3; ++kind)
            for (WORD word = 0; word <= 12; ++word) {
                CString code;
                // Nothing precedes the @f, so the whole mark goes to the end marker, the only one
                // in these bodies. Word 8 becomes <8> in the result.
                code.Format("@f<%u>", word);
                model.Item(kind, word, "W", code);
                // The item just added is taken from the tail of its list. Scopes run from 1 to 3
                // (word 8 gets 3, word 9 gets 1, word 10 gets 2), so the words expected above do
                // not share one scope.
                static_cast<CCodeItem*>(model.driver.GetCodeItemList(kind).GetTail())->SetScope(word % 3 + 1);
            }
        c.rules(model);
        // One kind is switched on and drops are off. The literals are unsigned because a braced
        // initialiser does not accept a narrowing from int to DWORD.
        const Flags only{0, c.kind == 0 ? 1u : 0u, c.kind == 1 ? 1u : 0u, c.kind == 2 ? 1u : 0u};
        CString text = GenerateInMemory(model, model.*c.table, only);
        EXPECT_EQ(text.ToUtf8(), c.expected) << c.what;
    }
}

// Upper case wins when both case options are set. Neither option touches the accented letter,
// which stays \xE9 in all the ANSI cases; without ANSI it is written as \x82, its place in the DOS
// code pages.
TEST(TriggerGeneration, CaseAndCodePageOptions)
{
    struct Case {
        DWORD upper, lower, ansi;
        const char* expected; // Windows-1252 bytes
    };
    const Case cases[] = {
        {0, 0, 1, "Ab \xE9"}, {1, 0, 1, "AB \xE9"}, {0, 1, 1, "ab \xE9"}, {1, 1, 1, "AB \xE9"}, {0, 0, 0, "Ab \x82"},
    };
    for (const Case& c : cases) {
        TriggerModel model;
        CGenerationTriggers generation;
        vtest::Prepare(generation, model);
        generation.m_bInMemory = 1;
        generation.m_bUpperCase = c.upper;
        generation.m_bLowerCase = c.lower;
        generation.m_bAnsi = c.ansi;
        CString text = "Ab é";
        generation.WriteText(text);
        // The raw bytes are compared, not ToUtf8 as elsewhere, because the code page of the output
        // is the very thing under test.
        EXPECT_EQ(std::string(generation.m_strMemoryText.GetString()), c.expected);
    }
}

// Six characters of the file name are kept and _T is added: FACTURATION.MLR gives FACTUR_T. A dot
// among the six stays, so FACT.TURATION gives FACT.T_T, and a dot in a folder name changes
// nothing. A document without a path falls back on the scripts folder and its title, and without a
// title on TRIGGE_T.
TEST(TriggerGeneration, ProposedPath)
{
    struct Case {
        const char* path;
        const char* title;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/MODELES/FACTURATION.MLR", "", "/srv/MODELES/FACTUR_T"},
        {"/srv/MODELES/VENTES.MLR", "", "/srv/MODELES/VENTES_T"},
        {"/srv/MODELES/FACT.TURATION", "", "/srv/MODELES/FACT.T_T"},
        {"/srv/V2.0/MODELE", "", "/srv/V2.0/MODELE_T"},
        {"", "Facturation", "/srv/Scripts/Factur_T"},
        {"", "", "/srv/Scripts/TRIGGE_T"},
    };
    for (const Case& c : cases) {
        vtest::IsolatedSettings settings;
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirScripts), "/srv/Scripts/");
        CMessageDoc doc;
        // The path is left unset, rather than set to an empty one, for the cases that stand for a
        // model never saved. The qualified calls run the base class's version directly, past any
        // override in CMessageDoc.
        if (*c.path)
            doc.CDocument::SetPathName(c.path);
        doc.CDocument::SetTitle(c.title);
        EXPECT_EQ(CGenerationTriggers::ProposedPath(doc).ToUtf8(), c.expected) << c.path << c.title;
    }
}

// Three values are put in the profile; drops and lower case are absent from it and must keep what
// the constructor gave them, 1 and 0.
TEST(TriggerGeneration, SettingsKeepWhatTheProfileLacks)
{
    vtest::IsolatedSettings settings;
    const CString section = "Génération triggers";
    WriteRegInt(section, GetDLLText(16385), 0);  // ANSI
    WriteRegInt(section, GetDLLText(16402), 1);  // upper case
    // The driver's name is kept under a section of its own, apart from the trigger options written
    // just above.
    WriteRegString(GetDLLText(16384), GetDLLText(16404), "PG");
    CGenerationTriggers generation;
    generation.LoadSettings();
    EXPECT_EQ(generation.m_strDriverName, "PG");
    EXPECT_EQ(generation.m_bAnsi, 0u);
    EXPECT_EQ(generation.m_bUpperCase, 1u);
    EXPECT_EQ(generation.m_bDrops, 1u);
    EXPECT_EQ(generation.m_bLowerCase, 0u);

    // The new value is 0 where the default is 1, so reading 0 back proves that it was stored and
    // not taken for a missing entry.
    generation.m_bDrops = 0;
    generation.m_strDriverName = "SQLite";
    generation.SaveSettings();
    // A new object starts from the defaults, so what it holds after loading comes from the
    // profile: the two values changed above and the two left alone.
    CGenerationTriggers again;
    again.LoadSettings();
    EXPECT_EQ(again.m_strDriverName, "SQLite");
    EXPECT_EQ(again.m_bDrops, 0u);
    EXPECT_EQ(again.m_bAnsi, 0u);
    EXPECT_EQ(again.m_bUpperCase, 1u);
}

// The drivers directory holds the model's driver; the generation dialogs are a double.
struct InstalledDriver : TriggerModel {
    // Drivers and scripts have separate folders, so a listing of the scripts folder shows nothing
    // but what a run left there.
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    vtest::GenerationDialogDouble dialogs;
    // The view points at the document of the TriggerModel base, which is built before the members
    // and destroyed after them.
    CDiagramState view{&doc};
    CDatabaseGenerationService service;

    InstalledDriver()
    {
        // The slash is added because Path() ends without one and the setting holds a folder.
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirScripts), CString((scripts.Path() + "/").c_str()));
        driver.SetName("PG");
        driver.SetFileName("PG.VRD");
        doc.SetTitle("Ventes");
    }
    // Saves the driver as it stands at the time of the call. It is kept out of the constructor so
    // that a test can add its sections first; a section changed later needs another Install.
    void Install() { EXPECT_EQ(driver.Save(), 1); }
};

// Compared with GenerateInMemory, the service normalises the names first, so the table is written
// as CLIENT and not CLIENTS, and it leaves out the drops although the option is on by default.
TEST(TriggerGeneration, OneTableShownInTheTextDialog)
{
    InstalledDriver model;
    MarkerSections(model);
    model.Section(8, 83, "{");
    model.Section(8, 84, "}");
    // ScriptFileAndItsEnd finds this section's text in a script file; here OPEN must not appear
    // between { and <CLIENT.
    model.Section(1, 6, "OPEN");
    model.Install();
    model.service.ShowTableTriggers(&model.view, "PG", model.client);
    ASSERT_EQ(model.dialogs.shownTexts.size(), 1u);
    EXPECT_EQ(model.dialogs.shownTexts[0].first.ToUtf8(), "Triggers de la table : CLIENT.");
    // No drops, no database opening in memory; names as normalised.
    EXPECT_EQ(model.dialogs.shownTexts[0].second.ToUtf8(), "{<CLIENT:+TD_CLIENT+TU_CLIENT/TU_CLIENT>}");
    EXPECT_TRUE(model.Shown().empty());
    EXPECT_EQ(model.dialogs.progressLines[1].ToUtf8(), "VENTES");
}

// A driver without trigger sections is no error: the dialog opens on an empty text. An unknown
// driver gives a message and no dialog.
TEST(TriggerGeneration, OneTableWithoutTriggerSectionsOrDriver)
{
    InstalledDriver model;
    model.Install();
    model.service.ShowTableTriggers(&model.view, "PG", model.client);
    ASSERT_EQ(model.dialogs.shownTexts.size(), 1u);
    EXPECT_EQ(model.dialogs.shownTexts[0].first.ToUtf8(), "Triggers de la table : CLIENT.");
    EXPECT_TRUE(model.dialogs.shownTexts[0].second.IsEmpty());

    // Driver names are compared with their case, so pg does not find PG. The count of texts stays
    // at 1, the one from the first call.
    model.service.ShowTableTriggers(&model.view, "pg", model.client);
    EXPECT_EQ(model.dialogs.shownTexts.size(), 1u);
    EXPECT_EQ(model.Shown(),
              std::vector<std::string>{"Il faut spécifier un driver par défaut dans le menu Options/Préférences M.L.D.R.."});
}

// The table's own command is given no driver: it reaches the service through the installed host,
// and the driver comes from the document's options.
TEST(TriggerGeneration, TableCommandUsesTheOptionsDriver)
{
    InstalledDriver model;
    model.Section(8, 93, "VR:TABLE");
    model.Install();
    CDatabaseGenerationHost* previous = SetDatabaseGenerationHost(&model.service);
    model.doc.GetOptionsMLDR()->SetTriggerDriver("PG");
    model.client->GenerateTriggers(nullptr);
    // Restored before the first ASSERT, which leaves the test when it fails: the host would
    // otherwise still point at a service destroyed with the model.
    SetDatabaseGenerationHost(previous);
    ASSERT_EQ(model.dialogs.shownTexts.size(), 1u);
    EXPECT_EQ(model.dialogs.shownTexts[0].first.ToUtf8(), "Triggers de la table : CLIENT.");
    EXPECT_EQ(model.dialogs.shownTexts[0].second.ToUtf8(), "CLIENT");
}

// The database name is checked before the table name, and a reserved word asks whether to go on.
// Yes keeps the name unchanged; No stops the run before any dialog is shown.
TEST(TriggerGeneration, NamesNormalisedBeforeTheTexts)
{
    struct Case {
        const char* what;
        const char* databaseCode;
        const char* reserved;
        int answer;
        std::vector<std::string> questions;
        const char* shown; // null: the run stopped
    };
    // In the first case the blank is replaced because the driver forbids it, and both quotes are
    // replaced although its list does not hold them: MES VENTES"' becomes MES_VENTES__.
    const Case cases[] = {
        {"database name fitted", "MES VENTES\"'", "", IDYES, {}, "MES_VENTES__;CLIENT"},
        {"reserved database name kept on Yes", "VENTES", "VENTES", IDYES,
         {"Le nom base de données :\nVENTES\nest un mot réservé de\nPG.\nDésirez-vous continuer la génération ?"},
         "VENTES;CLIENT"},
        {"reserved database name refused", "VENTES", "VENTES", IDNO,
         {"Le nom base de données :\nVENTES\nest un mot réservé de\nPG.\nDésirez-vous continuer la génération ?"},
         nullptr},
        {"reserved table name refused", "VENTES", "CLIENT", IDNO,
         {"Le nom table :\nCLIENT\nest un mot réservé de\nPG.\nDésirez-vous continuer la génération ?"}, nullptr},
    };
    for (const Case& c : cases) {
        InstalledDriver model;
        model.doc.SetPhysicalTargetName(c.databaseCode);
        model.driver.m_strForbiddenChars = " ";
        // The reserved words of the driver; the empty text of the first case reserves nothing, so
        // no question is asked.
        model.Section(0, 38, c.reserved);
        model.Section(8, 83, "VR:DATABASE;");
        model.Section(8, 93, "VR:TABLE");
        model.Install();
        model.boxes.AnswerMessageBoxes([&](const MessageBoxRequest&) { return c.answer; });
        model.service.ShowTableTriggers(&model.view, "PG", model.client);
        EXPECT_EQ(model.Shown(), c.questions) << c.what;
        if (c.shown) {
            ASSERT_EQ(model.dialogs.shownTexts.size(), 1u) << c.what;
            EXPECT_EQ(model.dialogs.shownTexts[0].second.ToUtf8(), c.shown) << c.what;
        } else {
            EXPECT_TRUE(model.dialogs.shownTexts.empty()) << c.what;
        }
    }
}

// The limit applies to the length of the whole text: 16000 + 16000 = 32000 characters are refused,
// 15999 + 16000 = 31999 are shown. A refused text is not shown in part.
TEST(TriggerGeneration, MemoryTextLimit)
{
    InstalledDriver model;
    model.Section(8, 93, CString('x', 16000));
    model.Section(8, 94, CString('y', 16000));
    model.Install();
    model.service.ShowTableTriggers(&model.view, "PG", model.client);
    EXPECT_TRUE(model.dialogs.shownTexts.empty());
    EXPECT_EQ(model.Shown(), std::vector<std::string>{"Le texte est trop grand pour être affiché. Veuillez générer le "
                                                      "texte dans un fichier script..."});

    // One character less fits.
    model.Section(8, 94, CString('y', 15999));
    model.Install();
    model.service.ShowTableTriggers(&model.view, "PG", model.client);
    // Still a single text, as the refused run added none.
    ASSERT_EQ(model.dialogs.shownTexts.size(), 1u);
    EXPECT_EQ(model.dialogs.shownTexts[0].second.GetLength(), 31999);
}

// The dialog's answer: the installed driver, every table, the script in the scripts folder.
void AnswerDialog(InstalledDriver& model, const std::string& path, BOOL preview = FALSE)
{
    // The path and the preview flag are captured by value because the function outlives this call;
    // the model is held by reference and owns the dialogs that keep the function.
    model.dialogs.triggerGeneration = [&model, path, preview](CTriggerGenerationRequest& request) {
        request.driver = request.drivers->FindDriver("PG");
        request.outputPath = CString(path.c_str());
        request.preview = preview;
        model.doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
        return TRUE;
    };
}

// The script is the heading, the start and opening texts, the tables, then the closing text and
// the end. Section 92 stays out of it: it is expanded for the end dialog as the instructions for
// running the script.
TEST(TriggerGeneration, ScriptFileAndItsEnd)
{
    InstalledDriver model;
    // The script and its end name the database code, never the first sub-model.
    model.doc.GetFirstSubModel()->SetName("Sous_modèle1");
    model.doc.SetPhysicalTargetName("VENTES");
    MarkerSections(model);
    model.Section(8, 83, "{VR:DATABASE}");
    model.Section(8, 84, "{end}");
    model.Section(8, 92, "psql -f VR:FILENAME");
    model.Section(1, 3, "[start]");
    model.Section(1, 6, "[open]");
    model.Section(1, 7, "[close]");
    model.Install();
    const std::string path = model.scripts.File("VENTES_T.SQL");
    AnswerDialog(model, path);
    std::vector<CString> ends;
    // Returning FALSE declines to see the script; SeeScriptOpensItInTheEditor returns TRUE.
    model.dialogs.generationEnd = [&](const CString& message, const CString& instructions) {
        ends.push_back(message);
        ends.push_back(instructions);
        return FALSE;
    };
    CTriggerGenerationRequest asked;
    // The earlier answer is copied before it is replaced; calling the member from inside its own
    // replacement would recurse without end.
    auto answer = model.dialogs.triggerGeneration;
    model.dialogs.triggerGeneration = [&](CTriggerGenerationRequest& request) {
        // Copied before the answer fills the request in, so that the path and flag checked below
        // are those the service proposed.
        asked = request;
        return answer(request);
    };

    model.service.GenerateTriggers(&model.view);
    EXPECT_EQ(asked.outputPath.ToUtf8(), model.scripts.Path() + "/Ventes_T");
    EXPECT_TRUE(asked.pathProposed);
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "{VENTES}[start][open]"
              "<CLIENT:-TD_CLIENT+TD_CLIENT-TU_CLIENT+TU_CLIENT/TU_CLIENT>"
              "<COMMANDE:-TD_COMMANDE+TD_COMMANDE-TU_COMMANDE+TU_COMMANDE-TI_COMMANDE+TI_COMMANDE/TI_COMMANDE>"
              "<LIGNE:-TD_LIGNE+TD_LIGNE-TU_LIGNE+TU_LIGNE-TI_LIGNE+TI_LIGNE/TI_LIGNE>"
              "<LIVRAISON:-TU_LIVRAISON+TU_LIVRAISON-TI_LIVRAISON+TI_LIVRAISON/TI_LIVRAISON>"
              "<ISOLE:/>"
              "[close]{end}");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].ToUtf8(), "La génération des triggers de la base VENTES dans le fichier " + path
                                    + " s'est correctement effectuée.\n\nPour éxecuter le script, veuillez suivre "
                                      "les instructions ci-dessous.");
    EXPECT_EQ(ends[1].ToUtf8(), "psql -f VENTES_T.SQL");
    EXPECT_EQ(model.dialogs.progressLines[3].ToUtf8(), "VENTES_T.SQL");
    // The choices are kept for the next run, the driver with the script run's.
    EXPECT_EQ(GetRegString(GetDLLText(16384), GetDLLText(16404), "").ToUtf8(), "PG");
    // The default of -1 tells a missing entry from a saved one.
    EXPECT_EQ(GetRegInt("Génération triggers", GetDLLText(16407), -1), 1);
}

// The program's own text editor, as far as "&Voir script" uses it.
struct EditorDouble : CDocTemplate {
    EditorDouble() : CDocTemplate(0, nullptr, nullptr, nullptr) {}
    POSITION GetFirstDocPosition() const override { return nullptr; }
    CDocument* GetNextDoc(POSITION&) const override { return nullptr; }
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible) override
    {
        // Records the path and the visibility asked for, and opens nothing: the caller gets a null
        // document back.
        opened.push_back(std::string(path) + (makeVisible ? " shown" : " hidden"));
        return nullptr;
    }
    void SetDefaultTitle(CDocument*) override {}
    std::vector<std::string> opened;
};

struct ApplicationWithEditor : vtest::InstalledApplication {
    // The accessor is const but has to return a modifiable template. The cast is valid because the
    // application object in the test is not const itself.
    CDocTemplate* GetEditorTemplate() const override { return const_cast<EditorDouble*>(&editor); }
    EditorDouble editor;
};

TEST(TriggerGeneration, SeeScriptOpensItInTheEditor)
{
    // Declared before the model, so it is there for the whole run and is destroyed last.
    ApplicationWithEditor application;
    InstalledDriver model;
    model.Section(8, 83, "--");
    model.Install();
    const std::string path = model.scripts.File("VOIR.SQL");
    AnswerDialog(model, path);
    model.dialogs.generationEnd = [](const CString&, const CString&) { return TRUE; };
    model.service.GenerateTriggers(&model.view);
    EXPECT_EQ(application.editor.opened, std::vector<std::string>{path + " shown"});
}

// A preview needs no output path: the text of all the tables goes to the text dialog, and the end
// dialog, which speaks of a script file, is not asked for.
TEST(TriggerGeneration, PreviewShowsTheWholeModel)
{
    InstalledDriver model;
    model.Section(8, 93, "VR:TABLE;");
    model.Install();
    AnswerDialog(model, "", TRUE);
    model.service.GenerateTriggers(&model.view);
    ASSERT_EQ(model.dialogs.shownTexts.size(), 1u);
    // The database code the title gives: the model keeps none.
    EXPECT_EQ(model.dialogs.shownTexts[0].first.ToUtf8(), "Triggers de la base : Ventes.");
    EXPECT_EQ(model.dialogs.shownTexts[0].second.ToUtf8(), "CLIENT;COMMANDE;LIGNE;LIVRAISON;ISOLE;");
    EXPECT_FALSE(WasAsked(model.dialogs, "ShowGenerationEnd"));
}

TEST(TriggerGeneration, WriteErrorIsReportedAndEndsTheRun)
{
    TriggerModel model;
    model.Section(8, 83, CString('h', 64));
    vtest::TempDir folder;
    CGenerationTriggers generation;
    vtest::Prepare(generation, model);
    generation.m_strOutputPath = CString(folder.File("FULL.SQL").c_str());
    ASSERT_TRUE(generation.OpenOutputFile());
    {
        // The heading has 64 characters and the file may hold 16, so the write fails. The file is
        // opened before the limit applies, and the block lifts the limit before the file is
        // closed.
        vtest::FileSizeLimit full(16);
        EXPECT_THROW(generation.WriteSection(8, 83, 12367), CUserException);
    }
    generation.CloseOutputFile();
    ASSERT_EQ(model.Shown().size(), 1u);
    // rfind with position 0 tests for a prefix: the file must be named at the start of the
    // message, and the rest is left open.
    EXPECT_EQ(model.Shown()[0].rfind("Erreur sur le fichier " + folder.File("FULL.SQL"), 0), 0u) << model.Shown()[0];
}

TEST(TriggerGeneration, ExpansionErrorEndsTheFileRun)
{
    InstalledDriver model;
    model.Section(8, 83, "begin;");
    // The unknown variable stands in a table's opening text, so the run fails after the heading
    // has been produced and before the end section is reached.
    model.Section(8, 93, "VR:NOPE");
    model.Section(8, 84, "never");
    model.Install();
    const std::string path = model.scripts.File("ERR.SQL");
    vtest::WriteAll(path, "former triggers");
    AnswerDialog(model, path);
    model.service.GenerateTriggers(&model.view);
    EXPECT_FALSE(WasAsked(model.dialogs, "ShowGenerationEnd"));
    // The message names the section by its label (after the question
    // replacing the former script); the former script stays as it was.
    ASSERT_EQ(model.Shown().size(), 2u);
    EXPECT_EQ(model.Shown()[1], "Section : " + GetDLLText(12377).ToUtf8() + "\nLa variable : VR:NOPE est inconnue.");
    const std::vector<unsigned char> bytes = vtest::ReadAll(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "former triggers");
    // No partial script or working file stays beside the former one.
    EXPECT_EQ(vtest::Listing(model.scripts.Path()), std::vector<std::string>{"ERR.SQL"});
}

// Returns the triggers alone, without drops or the table's opening and closing texts. Without
// allKinds a trigger needs both its flag and a reference that calls for it: CLIENT is only a
// parent, so its insertion flag gives nothing until allKinds is TRUE. With no driver the text is
// empty.
TEST(TriggerGeneration, BridgeTextAsksTheTableReferences)
{
    TriggerModel model;
    MarkerSections(model);
    CGenerationTriggers without;
    EXPECT_TRUE(without.GetTableTriggerText(model.client, TRUE, TRUE, TRUE, TRUE).IsEmpty());
    struct Case {
        CTable* TriggerModel::* table;
        // The order here is deletion, modification, insertion, the reverse of the kinds in Flags.
        BOOL allKinds, deletion, modification, insertion;
        const char* expected;
    };
    // Plug-in names: without the plug-in the generated names stand.
    const Case cases[] = {
        {&TriggerModel::client, FALSE, TRUE, FALSE, TRUE, "+TD_CLIENTS"},
        {&TriggerModel::client, TRUE, TRUE, FALSE, TRUE, "+TD_CLIENTS+TI_CLIENTS"},
        {&TriggerModel::isole, FALSE, TRUE, TRUE, TRUE, ""},
    };
    for (const Case& c : cases) {
        CGenerationTriggers generation;
        EXPECT_EQ(generation.GetTableTriggerText(model.*c.table, &model.driver, c.allKinds, c.deletion,
                                                 c.modification, c.insertion)
                      .ToUtf8(),
                  c.expected);
    }
    EXPECT_TRUE(model.Shown().empty());
}

} // namespace
