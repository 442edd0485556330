// The trigger generation's expansion: the values of the trigger variables
// in the state the generation holds, list variables and their parameters,
// what is expanded again and what goes in as it is, and the errors, which
// name the section and end the run.

#include "TriggerFixtures.h"

#include "objects/conceptual/RegleGestion.h"
#include "platform/core/Exception.h"

#include <functional>

namespace {

using vtest::TriggerModel;

// Runs ExpandVariables on short texts with the current table, reference or rule set by hand, so
// that a variable is checked without a whole generation. A case's state function is called after
// Prepare and may still change the generation or the model before the text is expanded.
// DeliveryReference is the state shared by the cases that need a reference: LIGNE as parent and
// LIVRAISON as child, joined by two key columns. A failed expansion shows one message and throws
// CUserException.
struct ExpansionCase {
    const char* what;
    std::function<void(CGenerationTriggers&, TriggerModel&)> state;
    const char* text;
    const char* expected;
};

// A table walked as a parent, through the reference of its child.
void WalkAsParent(CGenerationTriggers& g, CTable* table, CPatteCle* reference)
{
    g.m_pTable = table;
    // In a walk as parent the current table and the parent are the same. The child is read from
    // the reference, so the caller has to pass a table that is the parent of that same reference.
    g.m_pParentTable = table;
    g.m_pChildTable = reference->GetChildTable();
    g.m_pReference = reference;
}

void DeliveryReference(CGenerationTriggers& g, TriggerModel& m) { WalkAsParent(g, m.ligne, m.livraisonLigne); }

// List variables take their parameters between parentheses, split at semicolons, with blanks kept:
// in VR:CHILDFKLIST(x;y;-) x goes before each column, y after it and - between two, giving
// xL_COMMANDEy-xL_LIGNEy. The closing parenthesis is found by depth, but semicolons split at any
// depth, so (a(b;c);d) gives the parameters a(b, c) and d.
TEST(TriggerExpansion, ValuesInTheGenerationState)
{
    const ExpansionCase cases[] = {
        {"database and table", [](auto& g, auto& m) { g.m_pTable = m.client; }, "VR:DATABASE.VR:TABLE", "VENTES.CLIENTS"},
        {"parent and child outside a walk", [](auto& g, auto& m) { g.m_pTable = m.ligne; },
         "[VR:PARENTTABLE|VR:CHILDTABLE]", "[|]"},
        {"parent and child in a walk", DeliveryReference, "VR:PARENTTABLE<-VR:CHILDTABLE", "LIGNE<-LIVRAISON"},
        {"couples of the reference", DeliveryReference, "VR:JOINPARENTCHILD(c.;p.;=; AND )",
         "c.L_COMMANDE=p.NUM_COMMANDE AND c.L_LIGNE=p.NUM_LIGNE"},
        {"key of the current table", DeliveryReference, "VR:JOINKEY(a.;b.;=;,)",
         "a.NUM_COMMANDE=b.NUM_COMMANDE,a.NUM_LIGNE=b.NUM_LIGNE"},
        {"foreign-key list", DeliveryReference, "VR:FKLIST(:new.; IS NULL; OR )",
         ":new.L_COMMANDE IS NULL OR :new.L_LIGNE IS NULL"},
        {"child foreign-key list", DeliveryReference, "VR:CHILDFKLIST(x;y;-)", "xL_COMMANDEy-xL_LIGNEy"},
        {"parent key list", DeliveryReference, "VR:PARENTKEYLIST(p.;;,)", "p.NUM_COMMANDE,p.NUM_LIGNE"},
        {"null foreign key, not allowed", DeliveryReference, "[VR:NULLFK(IF ;x.; IS NULL; OR )]", "[]"},
        {"null foreign key, allowed",
         [](auto& g, auto& m) {
             // VR:NULLFK depends on this setting: its first parameter is written once, in front of
             // the list, and the whole variable is empty when the foreign key may not be null.
             m.livraisonLigne->SetNullAllowed(TRUE);
             DeliveryReference(g, m);
         },
         "VR:NULLFK(IF ;x.; IS NULL; OR )", "IF x.L_COMMANDE IS NULL OR x.L_LIGNE IS NULL"},
        {"each key column with its type, again expanded", [](auto& g, auto& m) { g.m_pTable = m.ligne; },
         "VR:FOREACHKEY(VR:ATTRIBUTE VR:TYPE;, )", "NUM_COMMANDE CHAR(10), NUM_LIGNE CHAR(10)"},
        {"no current attribute after the repetition", [](auto& g, auto& m) { g.m_pTable = m.ligne; },
         "VR:FOREACHKEY(x;,)[VR:ATTRIBUTE]", "x,x[]"},
        {"blanks before the parameters, nested parentheses", DeliveryReference, "VR:FKLIST   (a(b;c);d)",
         "a(bL_COMMANDEc)da(bL_LIGNEc)"},
        {"reference label, else its name", DeliveryReference, "VR:REFERENCE", "FK_LIGNE"},
        {"a table without key", [](auto& g, auto& m) {
             // The -1 leaves the table without a key, so there are no columns to join and the
             // variable gives an empty text, not an error.
             CTable* table = m.Table("SANSCLE", {"X"}, -1);
             g.m_pTable = table;
             g.m_pParentTable = table;
             g.m_pChildTable = m.livraison;
         },
         "[VR:JOINKEY(a;b;c;d)]", "[]"},
        {"path parts", [](auto& g, auto&) { g.m_strOutputPath = "/srv/scripts/VENTES_T.SQL"; },
         "VR:DIRECTORY|VR:FILENAME", "/srv/scripts|VENTES_T.SQL"},
        {"path without folder", [](auto& g, auto&) { g.m_strOutputPath = "VENTES_T.SQL"; },
         "[VR:DIRECTORY]VR:FILENAME", "[]VENTES_T.SQL"},
        {"free text of the driver, again expanded", [](auto& g, auto& m) {
             // A text of the driver is code and its variables are expanded in turn; the label set
             // further down comes from the model, and its VR:DATABASE stays as written.
             m.Section(8, 95, "raise VR:TABLE");
             g.m_pTable = m.commande;
         },
         "VR:ERRORDECLARE;", "raise COMMANDE;"},
        {"a label goes in as it is", [](auto& g, auto& m) {
             m.commande->SetLibelle("VR:DATABASE");
             g.m_pTable = m.commande;
         },
         "VR:TABLELABEL", "VR:DATABASE"},
        {"a variable of the script run has no value here", [](auto&, auto&) {}, "[VR:INDEX]", "[]"},
        {"markers have no value", [](auto&, auto&) {}, "[VR:TRIGGERBEGIN|VR:TRIGGEREND]", "[|]"},
        {"trigger name", [](auto& g, auto&) { g.m_strTriggerName = "TD_CLIENT"; }, "VR:TRIGGER", "TD_CLIENT"},
    };
    for (const ExpansionCase& c : cases) {
        TriggerModel model;
        // VR:TYPE brings in this text, whose VR:LENGTH then needs the attribute that the
        // repetition is on: NUM_COMMANDE gives CHAR(10).
        model.Section(4, 50, "CHAR(VR:LENGTH)");
        CGenerationTriggers generation;
        vtest::Prepare(generation, model);
        c.state(generation, model);
        CString text = c.text;
        generation.ExpandVariables(text, "Corps");
        EXPECT_EQ(text.ToUtf8(), c.expected) << c.what;
        EXPECT_TRUE(model.Shown().empty()) << c.what;
        // VR:FOREACHKEY sets the current attribute for each column and must clear it afterwards,
        // or a later VR:ATTRIBUTE would give the last key column.
        EXPECT_EQ(generation.m_pAttribute, nullptr) << c.what;
    }
}

TEST(TriggerExpansion, UserTriggerRuleText)
{
    TriggerModel model;
    // The comment marks of the driver. They surround the placeholder written for a rule without
    // text; the rule's own text below goes in without them.
    model.Section(0, 34, "/* ");
    model.Section(0, 35, " */");
    auto* rule = new CRegleGestion;
    rule->SetName("TRG_CLIENT");
    model.doc.AddObject(rule);
    rule->SetGeneratedName("TRG_CLIENT");
    CGenerationTriggers generation;
    vtest::Prepare(generation, model);
    generation.m_pRule = rule;

    CString text = "VR:RULE:VR:RULETEXT";
    generation.ExpandVariables(text, "Trigger utilisateur");
    EXPECT_EQ(text.ToUtf8(), "TRG_CLIENT:/* Insérez le nom de la règle ici */\r\n");

    // The rule's own text goes in as it is, variables and all: code, with
    // its statements, but no command of the script's client.
    rule->SetLogicalText("begin VR:TABLE; end;", FALSE, nullptr, FALSE);
    text = "VR:RULETEXT";
    generation.ExpandVariables(text, "Trigger utilisateur");
    EXPECT_EQ(text.ToUtf8(), "begin VR:TABLE; end;");
    EXPECT_TRUE(model.Shown().empty());
    // The second line starts with a backslash, which psql takes as a command to itself and not as
    // SQL. Such a text is refused, while the statements of the previous one pass.
    rule->SetLogicalText("begin end;\r\n\\! touch x", FALSE, nullptr, FALSE);
    text = "VR:RULETEXT";
    EXPECT_THROW(generation.ExpandVariables(text, "Trigger utilisateur"), CUserException);
    ASSERT_EQ(model.Shown().size(), 1u);
    EXPECT_NE(model.Shown()[0].find("TRG_CLIENT"), std::string::npos) << model.Shown()[0];
}

struct ErrorCase {
    const char* text;
    const char* message;
};

TEST(TriggerExpansion, ErrorsNameTheSectionAndEndTheRun)
{
    // Variable names are read in capitals, so VR:table stops at an empty name and is reported as
    // VR:. In (a;(b;c) the one closing parenthesis ends the inner group and leaves the outer one
    // open.
    const ErrorCase cases[] = {
        {"x VR:table", "Section : Corps\nLa variable : VR: est inconnue."},
        {"VR:NOSUCHTHING", "Section : Corps\nLa variable : VR:NOSUCHTHING est inconnue."},
        {"VR:FKLIST a;b;c", "Section Corps : Il faut spécifier les parametres de VR:FKLIST."},
        {"VR:FKLIST(a;(b;c)", "Section Corps : Il manque ) dans VR:FKLIST."},
        {"VR:FKLIST()", "Section Corps : If faut spécifier 3 parametre(s) pour VR:FKLIST."},
        {"VR:FOREACHKEY(a;b;c)", "Section Corps : If faut spécifier 2 parametre(s) pour VR:FOREACHKEY."},
        // A parameter is expanded under the section of the text that holds it.
        {"VR:FKLIST(VR:X;b;c)", "Section : Corps\nLa variable : VR:X est inconnue."},
        // Driver texts that name themselves end in a message, not a hang.
        {"VR:ERRORDECLARE", "Section : Corps\nLes variables s'appellent sans fin."},
        {"VR:ERRORHANDLER", "Section : Corps\nLes variables s'appellent sans fin."},
    };
    for (const ErrorCase& c : cases) {
        TriggerModel model;
        model.Section(8, 95, "a VR:ERRORDECLARE b");
        // Naming itself four times makes the text grow as well as recurse: ten levels would
        // already mean 4^10, over a million, expansions. The run must stop well before that.
        model.Section(8, 96, "VR:ERRORHANDLER VR:ERRORHANDLER VR:ERRORHANDLER VR:ERRORHANDLER");
        CGenerationTriggers generation;
        vtest::Prepare(generation, model);
        DeliveryReference(generation, model);
        CString text = c.text;
        EXPECT_THROW(generation.ExpandVariables(text, "Corps"), CUserException) << c.text;
        // The whole list is compared, so an error deep in nested texts must be reported once and
        // not again at each level on the way out.
        EXPECT_EQ(model.Shown(), std::vector<std::string>{c.message}) << c.text;
    }
}

} // namespace
