// The referential links of a logical model rebuilt from the names of key
// attributes, with prefixes or suffixes stripped for the matching; headless,
// then through the view's command.

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/TransformationHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "document/MessageDoc.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "tests/transform/ReferenceTables.h"
#include "transform/ReferenceRebuild.h"
#include "transform/TransformationService.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tables = vtest::ReferenceTables;

using Strings = std::vector<std::string>;

TEST(ReferenceRebuild, TablesHoldingAKeysColumnsReferToItOnce)
{
    Tables m;
    // Without a third argument the first name listed is the primary key, here NUM_CLIENT; the
    // columns after it are plain ones.
    m.Table("CLIENT", {"NUM_CLIENT", "NOM"});
    m.Table("COMMANDE", {"NUM_COMMANDE", "NUM_CLIENT", "DATE_CDE"});
    // The lower-case spelling shows that names match regardless of case; the link still reports
    // the child's own spelling.
    m.Table("FACTURE", {"NUM_FACTURE", "num_client"});
    m.Table("JOURNAL", {"NUM_CLIENT", "TEXTE"}, -1); // no key: a child only
    m.Table("VIDE", {"NUM_COMMANDE"}, 0);           // an empty key: a child only
    ASSERT_EQ(1, m.Run());
    // A link is named FK_ plus its parent table. Further links to the same parent take _1 and _2
    // in the order the child tables were added, while FK_COMMANDE has another parent and needs no
    // number.
    const Strings links{"FK_CLIENT COMMANDE.NUM_CLIENT->CLIENT.NUM_CLIENT",
                        "FK_CLIENT_1 FACTURE.num_client->CLIENT.NUM_CLIENT",
                        "FK_CLIENT_2 JOURNAL.NUM_CLIENT->CLIENT.NUM_CLIENT",
                        "FK_COMMANDE VIDE.NUM_COMMANDE->COMMANDE.NUM_COMMANDE"};
    EXPECT_EQ(links, m.Links());
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, m.doc.FindObject(CPatteCle::kTypeCode, "FK_CLIENT"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetChildTable(), m.doc.FindObject(CTable::kTypeCode, "COMMANDE"));
    EXPECT_EQ(link->GetParentTable(), m.doc.FindObject(CTable::kTypeCode, "CLIENT"));
    // No two keys here have the same column names and the confirmation is off, so no question is
    // put.
    EXPECT_TRUE(m.boxes.empty());
    // A second run finds every pair held already.
    ASSERT_EQ(1, m.Run());
    EXPECT_EQ(links, m.Links());
}

TEST(ReferenceRebuild, NamesAreCutToTheModelsLengthWithRoomForTheirNumber)
{
    Tables m;
    m.Table("CLIENT", {"NUM_CLIENT"});
    m.Table("COMMANDE", {"NUM_COMMANDE", "NUM_CLIENT"});
    m.Table("FACTURE", {"NUM_FACTURE", "NUM_CLIENT"});
    // The rebuild is made by hand because the length must be set between its construction and its
    // run, which m.Run() leaves no room for.
    CDiagramState diagram(&m.doc);
    CReverseReferences rebuild(&diagram, FALSE);
    // FK_CLIENT has 9 characters and is cut to FK_CLIEN. The second link needs 2 of the 8 for _1,
    // so its base is cut to FK_CLI.
    rebuild.maxNameLength = 8;
    ASSERT_EQ(1, rebuild.Run(FALSE));
    EXPECT_EQ((Strings{"FK_CLIEN COMMANDE.NUM_CLIENT->CLIENT.NUM_CLIENT",
                       "FK_CLI_1 FACTURE.NUM_CLIENT->CLIENT.NUM_CLIENT"}),
              m.Links());
}

TEST(ReferenceRebuild, NoToTheQuestionOrCancelChangesNothing)
{
    Tables m;
    m.Table("CLIENT", {"NUM_CLIENT"});
    m.Table("COMMANDE", {"NUM_COMMANDE", "NUM_CLIENT"});
    m.answer = IDNO;
    EXPECT_EQ(0, m.Run(TRUE));
    EXPECT_EQ(std::vector<CString>{GetDLLText(10003)}, m.boxes);
    // The refusal ends the run before the assistant is reached, so the single entry expected
    // further down comes from the second run alone.
    EXPECT_TRUE(m.dialogs.asked.empty());
    m.answer = IDYES;
    // Replaces the fixture's answer, which accepts; FALSE stands for a cancelled assistant.
    m.dialogs.reverseReferences = [](int&, BOOL&) { return FALSE; };
    EXPECT_EQ(0, m.Run(TRUE));
    EXPECT_EQ(Strings{"AskReverseReferences"}, m.dialogs.asked);
    // COMMANDE holds CLIENT's key column, so a run that went on would have left a link here.
    EXPECT_TRUE(m.Links().empty());
}

TEST(ReferenceRebuild, TablesWithTheSameKeyNamesAreParentsOnlyWhenAllowed)
{
    for (int answer : {IDNO, IDYES}) {
        // A new fixture for each answer starts with no tables and no recorded boxes.
        Tables m;
        m.Table("PERSONNE", {"NUM", "NOM"});
        m.Table("SOCIETE", {"NUM", "RAISON"});
        m.Table("CONTRAT", {"NUM_CONTRAT", "NUM"});
        m.answer = answer;
        // The run counts as done for both answers: a no leaves out the parents in question but
        // does not cancel the rebuild.
        ASSERT_EQ(1, m.Run());
        EXPECT_EQ(std::vector<CString>{GetDLLText(51054)}, m.boxes);
        // Never linked to each other.
        const Strings linked{"FK_PERSONNE CONTRAT.NUM->PERSONNE.NUM", "FK_SOCIETE CONTRAT.NUM->SOCIETE.NUM"};
        // When allowed, the one column CONTRAT.NUM serves two links, one to each table keyed by
        // NUM.
        EXPECT_EQ(answer == IDYES ? linked : Strings(), m.Links());
    }
}

TEST(ReferenceRebuild, CommonAffixOfATablesAttributeNames)
{
    struct Case {
        std::initializer_list<const char*> names;
        BOOL prefixes;
        // Short names expected once the affix is cut; `prefix` is what the table records, which
        // stays empty when suffixes are cut.
        Strings after;
        const char* prefix;
    };
    // X_A, X_B and X_ share X_, but cutting it would empty the third name, so only X goes. As
    // suffixes, NUM_CLI and NOM_CLI share M_CLI, which leaves NU and NO.
    const Case cases[] = {
        {{"CLI_NUM", "CLI_RUE"}, TRUE, {"NUM", "RUE"}, "CLI_"},
        // The common prefix runs as far as the names agree.
        {{"CLI_NUM", "CLI_NOM"}, TRUE, {"UM", "OM"}, "CLI_N"},
        {{"NUM", "NOM", "CODE"}, TRUE, {"NUM", "NOM", "CODE"}, ""},
        // Something is left of every name.
        {{"AB", "A"}, TRUE, {"AB", "A"}, ""},
        {{"X_A", "X_B", "X_"}, TRUE, {"_A", "_B", "_"}, "X"},
        {{"A", "AB"}, TRUE, {"A", "AB"}, ""},
        {{"ID_T", "NOM_T"}, FALSE, {"ID", "NOM"}, ""},
        {{"NUM_CLI", "NOM_CLI"}, FALSE, {"NU", "NO"}, ""},
        {{"AB", "B"}, FALSE, {"AB", "B"}, ""},
        {{"NUM", "CODE"}, FALSE, {"NUM", "CODE"}, ""},
    };
    for (const Case& c : cases) {
        Tables m;
        CTable* table = m.Table("T", c.names);
        CDiagramState diagram(&m.doc);
        CReverseReferences rebuild(&diagram, FALSE);
        // Renames the table's attributes in place, so the names read next are the shortened ones.
        rebuild.FindCommonAffix(table, c.prefixes);
        EXPECT_EQ(c.after, Tables::Names(table)) << *c.names.begin();
        EXPECT_EQ(CString(c.prefix), table->GetAttributePrefix()) << *c.names.begin();
        // Has to be called on the object that did the cutting, and after the checks above, since
        // it puts the full names back.
        rebuild.RestoreNames();
        Strings before;
        for (const char* name : c.names)
            before.push_back(name);
        EXPECT_EQ(before, Tables::Names(table));
    }
}

TEST(ReferenceRebuild, StrippedPrefixesMatchKeysAndTheNamesComeBackWhenKept)
{
    for (BOOL keep : {FALSE, TRUE}) {
        Tables m;
        CTable* client = m.Table("CLIENT", {"CLI_NUM", "CLI_RUE"});
        // CDE_NUM equals CLI_NUM only once both prefixes are gone and each reads NUM. The key,
        // CDE_ID, becomes ID and matches nothing.
        CTable* order = m.Table("COMMANDE", {"CDE_ID", "CDE_NUM"});
        CTable* single = m.Table("SEUL", {"SEUL_X"});
        // The clause quotes the full column name, so a renaming that also rewrote clauses would
        // show in it.
        client->FindAttribute("CLI_RUE", TRUE)->SetOption("CHECK (CLI_RUE <> '')");
        // The fixture's assistant hands over both settings during the run, so they must be set
        // before it.
        m.match = CReverseReferences::kPrefixes;
        m.keepCodes = keep;
        ASSERT_EQ(1, m.Run());
        // The prefix stays recorded on the table whether or not the names come back.
        EXPECT_EQ(CString("CLI_"), client->GetAttributePrefix());
        EXPECT_EQ(CString("CDE_"), order->GetAttributePrefix());
        EXPECT_EQ(CString(), single->GetAttributePrefix());
        // A lone attribute has no other name to share a prefix with, so it stays whole.
        EXPECT_EQ(Strings{"SEUL_X"}, Tables::Names(single));
        if (keep) {
            EXPECT_EQ((Strings{"CLI_NUM", "CLI_RUE"}), Tables::Names(client));
            // The link was matched on NUM, but its text is read from the attributes themselves and
            // so shows their restored names.
            EXPECT_EQ(Strings{"FK_CLIENT COMMANDE.CDE_NUM->CLIENT.CLI_NUM"}, m.Links());
        } else {
            EXPECT_EQ((Strings{"NUM", "RUE"}), Tables::Names(client));
            EXPECT_EQ((Strings{"ID", "NUM"}), Tables::Names(order));
            EXPECT_EQ(Strings{"FK_CLIENT COMMANDE.NUM->CLIENT.NUM"}, m.Links());
        }
        // The names were kept aside: the column's own clause is untouched.
        EXPECT_EQ(CString("CHECK (CLI_RUE <> '')"), client->GetAttributeAt(1)->GetOption());
    }
}

} // namespace
