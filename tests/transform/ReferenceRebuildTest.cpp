// The referential links of a logical model rebuilt from the names of key
// attributes, with prefixes or suffixes stripped for the matching; headless,
// then through the view's command.

#include "diagram/Figure.h"
#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/TransformationHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/DiagramState.h"
#include "diagram/view/MessageView.h"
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
#include "TransformDialogDouble.h"
#include "transform/ReferenceRebuild.h"
#include "transform/TransformationService.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// A logical model of tables built in code, the assistant answered by the
// test and the message boxes recorded.
struct Tables {
    vtest::IsolatedSettings settings;
    CMessageDoc doc;
    vtest::TransformDialogDouble dialogs;
    std::vector<CString> boxes;
    int answer = IDYES;
    int match = CReverseReferences::kNoAffix;
    BOOL keepCodes = TRUE;
    MessageBoxHandler previous;

    Tables()
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        dialogs.reverseReferences = [this](int& m, BOOL& k) {
            m = match;
            k = keepCodes;
            return TRUE;
        };
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return answer;
        });
    }
    ~Tables() { SetMessageBoxHandler(previous); }

    // A table with its attributes; the first `keyed` form its primary key
    // (none at all when -1).
    CTable* Table(const char* name, std::initializer_list<const char*> attributes, int keyed = 1)
    {
        CTable* table = vtest::AddTable(doc, name);
        std::vector<CAttribut*> key;
        for (const char* attribute : attributes) {
            CAttribut* made = vtest::AddAttribute(doc, table, attribute);
            if (static_cast<int>(key.size()) < keyed)
                key.push_back(made);
        }
        if (keyed >= 0)
            vtest::AddKey(doc, table, key);
        return table;
    }
    // The view the rebuild is made for, without a window.
    int Run(BOOL askConfirmation = FALSE)
    {
        CDiagramState diagram(&doc);
        return CReverseReferences(&diagram, FALSE).Run(askConfirmation);
    }
    // "NAME CHILD.COLUMN->PARENT.COLUMN ..." of every link in model order.
    std::vector<std::string> Links()
    {
        CObList links;
        doc.CollectObjectsOfType(CPatteCle::kTypeCode, &links);
        std::vector<std::string> texts;
        for (POSITION pos = links.GetHeadPosition(); pos;) {
            auto* link = static_cast<CPatteCle*>(links.GetNext(pos));
            std::string text = link->GetName().ToUtf8();
            for (int p = link->GetFirstCouplePosition(); p >= 0;) {
                CCoupleAttributs* couple = link->GetNextCouple(p);
                text += " " + couple->GetForeignKeyAttribute()->GetName().ToUtf8() + "->" +
                        couple->GetReferencedAttribute()->GetName().ToUtf8();
            }
            texts.push_back(text);
        }
        return texts;
    }
    static std::vector<std::string> Names(const CTable* table)
    {
        std::vector<std::string> names;
        for (int p = table->GetFirstAttributePos(); p >= 0;)
            names.push_back(table->GetNextAttribute(p)->ShortName().ToUtf8());
        return names;
    }
};

using Strings = std::vector<std::string>;

TEST(ReferenceRebuild, TablesHoldingAKeysColumnsReferToItOnce)
{
    Tables m;
    m.Table("CLIENT", {"NUM_CLIENT", "NOM"});
    m.Table("COMMANDE", {"NUM_COMMANDE", "NUM_CLIENT", "DATE_CDE"});
    m.Table("FACTURE", {"NUM_FACTURE", "num_client"});
    m.Table("JOURNAL", {"NUM_CLIENT", "TEXTE"}, -1); // no key: a child only
    m.Table("VIDE", {"NUM_COMMANDE"}, 0);           // an empty key: a child only
    ASSERT_EQ(1, m.Run());
    const Strings links{"FK_CLIENT COMMANDE.NUM_CLIENT->CLIENT.NUM_CLIENT",
                        "FK_CLIENT_1 FACTURE.num_client->CLIENT.NUM_CLIENT",
                        "FK_CLIENT_2 JOURNAL.NUM_CLIENT->CLIENT.NUM_CLIENT",
                        "FK_COMMANDE VIDE.NUM_COMMANDE->COMMANDE.NUM_COMMANDE"};
    EXPECT_EQ(links, m.Links());
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, m.doc.FindObject(CPatteCle::kTypeCode, "FK_CLIENT"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetChildTable(), m.doc.FindObject(CTable::kTypeCode, "COMMANDE"));
    EXPECT_EQ(link->GetParentTable(), m.doc.FindObject(CTable::kTypeCode, "CLIENT"));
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
    CDiagramState diagram(&m.doc);
    CReverseReferences rebuild(&diagram, FALSE);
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
    EXPECT_TRUE(m.dialogs.asked.empty());
    m.answer = IDYES;
    m.dialogs.reverseReferences = [](int&, BOOL&) { return FALSE; };
    EXPECT_EQ(0, m.Run(TRUE));
    EXPECT_EQ(Strings{"AskReverseReferences"}, m.dialogs.asked);
    EXPECT_TRUE(m.Links().empty());
}

TEST(ReferenceRebuild, TablesWithTheSameKeyNamesAreParentsOnlyWhenAllowed)
{
    for (int answer : {IDNO, IDYES}) {
        Tables m;
        m.Table("PERSONNE", {"NUM", "NOM"});
        m.Table("SOCIETE", {"NUM", "RAISON"});
        m.Table("CONTRAT", {"NUM_CONTRAT", "NUM"});
        m.answer = answer;
        ASSERT_EQ(1, m.Run());
        EXPECT_EQ(std::vector<CString>{GetDLLText(51054)}, m.boxes);
        // Never linked to each other.
        const Strings linked{"FK_PERSONNE CONTRAT.NUM->PERSONNE.NUM", "FK_SOCIETE CONTRAT.NUM->SOCIETE.NUM"};
        EXPECT_EQ(answer == IDYES ? linked : Strings(), m.Links());
    }
}

TEST(ReferenceRebuild, CommonAffixOfATablesAttributeNames)
{
    struct Case {
        std::initializer_list<const char*> names;
        BOOL prefixes;
        Strings after;
        const char* prefix;
    };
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
        rebuild.FindCommonAffix(table, c.prefixes);
        EXPECT_EQ(c.after, Tables::Names(table)) << *c.names.begin();
        EXPECT_EQ(CString(c.prefix), table->GetAttributePrefix()) << *c.names.begin();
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
        CTable* order = m.Table("COMMANDE", {"CDE_ID", "CDE_NUM"});
        CTable* single = m.Table("SEUL", {"SEUL_X"});
        client->FindAttribute("CLI_RUE", TRUE)->SetOption("CHECK (CLI_RUE <> '')");
        m.match = CReverseReferences::kPrefixes;
        m.keepCodes = keep;
        ASSERT_EQ(1, m.Run());
        EXPECT_EQ(CString("CLI_"), client->GetAttributePrefix());
        EXPECT_EQ(CString("CDE_"), order->GetAttributePrefix());
        EXPECT_EQ(CString(), single->GetAttributePrefix());
        EXPECT_EQ(Strings{"SEUL_X"}, Tables::Names(single));
        if (keep) {
            EXPECT_EQ((Strings{"CLI_NUM", "CLI_RUE"}), Tables::Names(client));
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

// "&Regénérer les liens référentiels" in the view of a drawn logical model:
// the old links go when the user says so, the new ones are drawn where both
// tables are and get their index.
TEST(ReferenceRebuild, TheViewsCommandReplacesTheLinksAndDrawsThem)
{
    vtest::InstalledApplication app;
    vtest::InstalledStyleTables styles;
    styles.CreateDefaultPens();
    styles.CreateDefaultBrushes();
    styles.GetSymbolStyles()->CreateDefaults();
    Tables m;
    m.doc.SetInteractive(FALSE);
    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    m.doc.AddSubModel(sub);
    m.doc.SetCurrentSubModelCode(1);
    CTable* client = m.Table("CLIENT", {"NUM_CLIENT", "NOM"});
    CTable* order = m.Table("COMMANDE", {"NUM_COMMANDE", "NUM_CLIENT"});
    sub->AddFigure(client, FALSE)->SetRect(20, 20, 140, 100);
    sub->AddFigure(order, FALSE)->SetRect(300, 20, 420, 100);
    vtest::AddLink(m.doc, order, client,
                   {{order->FindAttribute("NUM_CLIENT", TRUE), client->FindAttribute("NUM_CLIENT", TRUE)}}, "OLD");
    CTransformationService service;
    CTransformationHost* previous = SetTransformationHost(&service);
    auto* view = new CMessageView; // ends with its window
    m.doc.AddView(view);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280), &parent, 1));
    view->OnInitialUpdate();

    view->OnCmdMsg(25931, CN_COMMAND, nullptr, nullptr);
    SetTransformationHost(previous);
    EXPECT_EQ(std::vector<CString>{AfxLoadString(46)}, m.boxes);
    EXPECT_EQ(Strings{"FK_CLIENT COMMANDE.NUM_CLIENT->CLIENT.NUM_CLIENT"}, m.Links());
    auto* link = DYNAMIC_DOWNCAST(CPatteCle, m.doc.FindObject(CPatteCle::kTypeCode, "FK_CLIENT"));
    ASSERT_NE(link, nullptr);
    int figures = 0;
    for (int p = link->GetFirstViewerPosition(); p >= 0;)
        if (CFigure* figure = link->GetNextViewer(p))
            figures += figure->GetSubModel() == sub;
    EXPECT_EQ(1, figures);
    EXPECT_EQ(1, link->GetIndexCount());
    parent.DestroyWindow();
}

} // namespace
