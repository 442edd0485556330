// Names imported from an AMC*Designor file reach generated SQL as single
// identifiers: a code holding quotes, a semicolon and a comment opener
// passes the name check, and the script made from the model runs on the
// server as one table of one column.

#include "CreationScriptRequest.h"
#include "ServerTools.h"

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "diagram/DiagramState.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "exchange/AmcReader.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds one section holding a single ENREG record. The column names and the values come one to a
// line, and each line passed in must already end in CRLF, since nothing is added between the
// pieces. Values match columns by position only; two empty strings give a section with no column
// and an empty record.
std::string Section(const std::string& kind, const std::string& columns, const std::string& values)
{
    return "SECTION " + kind + "\r\n" + columns + "FIN_COLONNES\r\nENREG\r\n" + values + "FIN_SECTION " + kind + "\r\n";
}

} // namespace

TEST(AmcNamesProof, QuotesSemicolonsAndCommentsStayOneIdentifierOnPostgreSQL)
{
    vtest::PostgresServer server;
    ASSERT_TRUE(server.Usable());
    vtest::TempDir drivers;
    vtest::TempDir scripts;
    const CString section = GetDLLText(30);
    // Both folder settings are written before the drivers are installed, and each path gets a
    // closing slash.
    WriteRegString(section, GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
    WriteRegString(section, GetDLLText(31 + kDirScripts), CString((scripts.Path() + "/").c_str()));
    ASSERT_EQ(CListDriverSGBD::InstallShipped(CString(VANDREL_BUILT_DATA_DIR) + "/drivers"), 3);

    // Each code holds what could end a string, a quoted identifier or a statement, then "--",
    // which would comment out the rest of its line.
    const std::string tableCode = "T'\";--x";
    const std::string columnCode = "C\"';--y";
    // The T1 in the ATTRIBUTS record repeats the table's ID_TABLE, which ties the column to its
    // table; O1 and O2 keep the object identifiers distinct.
    const std::string file =
        Section("ENTETE", "", "") + Section("MODELE", "NOM\r\n", "M\r\n") +
        Section("TABLES", "ID_OBJET\r\nID_TABLE\r\nNOM\r\nCODE\r\n", "O1\r\nT1\r\nTable\r\n" + tableCode + "\r\n") +
        Section("ATTRIBUTS", "ID_OBJET\r\nID_ATTRIBUT\r\nNOM\r\nCODE\r\nID_TABLE\r\nTYPE\r\nLONGUEUR\r\nCLE_PRIMAIRE\r\n",
                "O2\r\nA1\r\nColonne\r\n" + columnCode + "\r\nT1\r\nI\r\n0\r\n1\r\n");
    const std::string path = scripts.File("NAMES.MCD");
    vtest::WriteAll(path, file);

    std::vector<std::string> boxes;
    // The handler writes into the local list by reference, so the previous one is put back once
    // the run is over.
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        boxes.push_back(request.text.ToUtf8());
        return IDOK;
    });
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    doc.SetModelKind(CMessageDoc::kLogical);
    ASSERT_TRUE(doc.OnNewDocument());
    CDiagramState view(&doc);
    CFile input;
    ASSERT_TRUE(input.Open(CString::FromAnsi(path), CFile::modeRead));
    CAmcReaderMLR reader(CString::FromAnsi(path), &input);
    reader.SetTarget(&view);
    reader.Run();
    input.Close();

    CObList tables;
    doc.CollectObjectsOfType(CTable::kTypeCode, &tables);
    // Stops the test here unless there is exactly one table, as GetHead needs a list that is not
    // empty.
    ASSERT_EQ(tables.GetCount(), 1);
    auto* table = static_cast<CTable*>(tables.GetHead());
    // The naming rules turn what no name may hold into "_"; the quotes stay.
    EXPECT_EQ(table->GetName().ToUtf8(), "T'\"___X");

    // Drops what the import may have reported, so that the later check covers the generation
    // alone.
    boxes.clear();

    vtest::GenerationDialogDouble dialogs;
    CControle profile{"Contrôle", 3, ""};
    const std::string script = scripts.File("NAMES.SQL");
    // Called during the run, not here: the document, script path and profile it captures by
    // reference must still exist then.
    dialogs.scriptGeneration = [&](CScriptGenerationRequest& request) {
        return vtest::AnswerCreationScript(request, doc, "PostgreSQL", script, "NAMESRUL.SQL", &profile);
    };
    CTransformationMLDMPD run;
    run.Run(&view);
    SetMessageBoxHandler(previous);
    EXPECT_EQ(boxes, std::vector<std::string>());

    // In a database of its own, the public schema lists only what this script made. The model's
    // name still has its two quotes and three underscores; the server's has five underscores, so
    // the quotes are replaced too on the way to the script.
    const std::string db = server.NewDatabase("amcnames");
    const vtest::ProgramRun ran = server.Psql(db, {"-f", script});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    // One table of one column: nothing of the names ended a statement.
    EXPECT_EQ(server.Query(db, "SELECT table_name || '|' || column_name FROM information_schema.columns "
                               "WHERE table_schema = 'public'"),
              "t_____x|c_____y\n");
}
