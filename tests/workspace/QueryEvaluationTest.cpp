// A compiled query run over a small conceptual model: the operators, the
// value types they compare by, and the rows handed to the receiver.

#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "document/ProjectMembership.h"
#include "platform/core/MessageBox.h"
#include "support/model/ConceptualFixtures.h"
#include "tests/workspace/QueryFixtures.h"
#include "workspace/QueryParser.h"

#include <gtest/gtest.h>

namespace {

class QueryEvaluationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kConceptual);
        doc.SetInteractive(FALSE);
        vtest::ConceptualBuilder build{doc};
        build.Entity("CLIENT", {"NUM_CLIENT"}, {"NOM_CLIENT", "VILLE"})->SetOccurrences(70000);
        build.Entity("COMMANDE", {"NUM_COMMANDE"}, {"DATE_CDE"})->SetOccurrences(65540);
        build.Entity("OUI", {"CODE"})->SetOccurrences(65536);
        build.Entity("A.B", {})->SetOccurrences(5);
        build.Entity("AXB", {});
    }

    // The first column of the rows found, joined by "|"; "error" when the text does not compile.
    CString Run(const CString& text, const CString& parameter = CString())
    {
        QueryCompileError error;
        std::unique_ptr<CRequeteCompilee> query = CompileQuery(text, error);
        if (!query)
            return "error";
        for (CParametreRequete* p : query->GetSymbols().GetParameters())
            p->SetValue(parameter);
        vtest::RowsReceiver receiver;
        query->SetReceiver(&receiver);
        query->Run(&doc);
        return receiver.FirstCells();
    }

    vtest::QueryApplication application;
    CMessageBoxRecorder boxes;
    CMessageDoc doc;
};

TEST_F(QueryEvaluationTest, ConditionsKeepTheObjectsTheirOperatorsAccept)
{
    const char* select = "select ENTITE.NOM from ENTITE where ";
    struct Case {
        const char* condition;
        const char* rows;
    } cases[] = {
        // OUI is a yes/no literal: unequal to a text, equal to a yes/no value in any case.
        {"ENTITE.NOM = OUI", ""},
        {"ENTITE.NOM = 'OUI'", ""},
        {"ENTITE.ABONNE = non", "CLIENT|COMMANDE|OUI|A.B|AXB"},
        {"ENTITE.ABONNE = 'Non'", "CLIENT|COMMANDE|OUI|A.B|AXB"},
        {"ENTITE.ABONNE != oui", "CLIENT|COMMANDE|OUI|A.B|AXB"},
        // Two literals compare case-sensitively.
        {"'a' = 'A'", ""},
        {"'a' = 'a' and ENTITE.NOM = 'AXB'", "AXB"},
        // Integers compare on 64 bits.
        // 65540 is not 4, 70000 not 4464; no value (AXB) reads as 0.
        {"ENTITE.OCCURRENCES between 0 and 10", "A.B|AXB"},
        {"ENTITE.OCCURRENCES not between 0 and 10", "CLIENT|COMMANDE|OUI"},
        {"ENTITE.OCCURRENCES between 0 and [Max]", ""}, // [Max] is -1
        {"ENTITE.OCCURRENCES > 65536", "CLIENT|COMMANDE"},
        {"ENTITE.OCCURRENCES < 5000000000 and ENTITE.OCCURRENCES >= 65540", "CLIENT|COMMANDE"},
        {"ENTITE.OCCURRENCES is null", "AXB"},
        {"ENTITE.OCCURRENCES is not null", "CLIENT|COMMANDE|OUI|A.B"},
        // Patterns: anchored, "%" any run (ten of them too), "?" one character.
        {"ENTITE.NOM like 'C%'", "CLIENT|COMMANDE"},
        {"ENTITE.NOM like 'c%'", ""},
        {"ENTITE.NOM likenocase 'c%'", "CLIENT|COMMANDE"},
        {"ENTITE.NOM like 'L%'", ""},
        {"ENTITE.NOM like '%%%%%%%%%%'", "CLIENT|COMMANDE|OUI|A.B|AXB"},
        {"ENTITE.NOM like 'O?I'", "OUI"},
        {"ENTITE.NOM like 'A.B'", "A.B"},
        {"ENTITE.NOM like 'A?B'", "A.B|AXB"},
        // An escaped "." is a dot, an escaped "%" a percent sign.
        {"ENTITE.NOM like 'A\\.B' escape '\\'", "A.B"},
        {"ENTITE.NOM like '%A\\?B' escape '\\'", ""}, // a question mark, not an optional A
        {"ENTITE.NOM like '\\%' escape '\\'", ""},
        {"ENTITE.OCCURRENCES like '%'", ""}, // Like needs a text
        // Counts of linked objects.
        {"count(linked_by(ENTITE, PROPRIETE)) > 2", "CLIENT"},
        {"count(linked_by(ENTITE, PROPRIETE)) = 0", "A.B|AXB"},
        {"(ENTITE.NOM = 'A.B' or ENTITE.NOM = 'AXB') and not ENTITE.NOM = 'AXB'", "A.B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.rows), Run(CString(select) + c.condition, "-1")) << c.condition;
}

TEST_F(QueryEvaluationTest, RowsCarryTheObjectItsKindAndTypedCells)
{
    QueryCompileError error;
    std::unique_ptr<CRequeteCompilee> query = CompileQuery(
        "select ENTITE.NOM, ENTITE.OCCURRENCES, count(linked_by(ENTITE, PROPRIETE)), 'x' from ENTITE "
        "where ENTITE.NOM = 'CLIENT'",
        error);
    ASSERT_TRUE(query);
    vtest::RowsReceiver receiver;
    query->Run(&doc); // no receiver: nothing runs
    query->SetReceiver(&receiver);
    query->Run(nullptr);
    EXPECT_TRUE(receiver.rows.empty());
    query->Run(&doc);
    ASSERT_EQ(1u, receiver.rows.size());
    const CLigneResultat& row = *receiver.rows[0];
    const CMessageObject* client = doc.FindObject(1, "CLIENT");
    ASSERT_TRUE(client);
    EXPECT_EQ(client->GetId(), row.GetObjectId());
    EXPECT_EQ(1, row.GetKindCode());
    ASSERT_EQ(4, row.GetCellCount());
    const struct {
        const char* text;
        WORD type;
    } cells[] = {{"CLIENT", 1}, {"70000", 2}, {"3", 2}, {"x", 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CString(cells[i].text), row.GetCellText(i)) << i;
        EXPECT_EQ(cells[i].type, row.GetCellType(i)) << i;
    }
    EXPECT_EQ(CString("NOM"), query->GetColumnTitle(*static_cast<CNoeudRequete*>(query->GetColumns().GetHead())));
}

TEST_F(QueryEvaluationTest, KindsCombineAndLinksGoOneWay)
{
    // Every entity with each of its properties; a kind without objects
    // (no relation here) is stepped over.
    EXPECT_EQ(CString("COMMANDE|COMMANDE"),
              Run("select ENTITE.NOM from ENTITE, PROPRIETE where linked_by(ENTITE, PROPRIETE) and "
                  "ENTITE.NOM = 'COMMANDE'"));
    EXPECT_EQ(CString("CLIENT|COMMANDE|OUI|A.B|AXB"),
              Run("select ENTITE.NOM from ENTITE, RELATION where ENTITE.NOM like '%'"));
    EXPECT_EQ(CString("VILLE"),
              Run("select PROPRIETE.NOM from PROPRIETE, ENTITE where linked_by(PROPRIETE, ENTITE) and "
                  "PROPRIETE.NOM like '%VILLE'"));

    // A meta-model whose one link goes from the entity to its properties.
    application.AddOwnLink(1, 1, 4);
    EXPECT_EQ(CString("VILLE"),
              Run("select PROPRIETE.NOM from ENTITE, PROPRIETE where linked_by(ENTITE, PROPRIETE) and "
                  "PROPRIETE.NOM like '%VILLE'"));
    EXPECT_EQ(CString(""),
              Run("select PROPRIETE.NOM from PROPRIETE, ENTITE where linked_by(PROPRIETE, ENTITE)"));
}

TEST_F(QueryEvaluationTest, AQueryWithoutWhereListsEveryObjectOfItsKind)
{
    EXPECT_EQ(CString("CLIENT|COMMANDE|OUI|A.B|AXB"), Run("select ENTITE.NOM from ENTITE"));
    EXPECT_EQ(CString(""), Run("select RELATION.NOM from RELATION"));
}

} // namespace
