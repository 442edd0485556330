// The update script between an archived model and the current one, on a
// two-table model and a driver whose sections name what they do: what each
// kind of change writes, when a table is rebuilt instead of altered, the
// pairing of renamed objects through the rename dialog, and a cancel.

#include "dbgen/GenerationDialogDouble.h"
#include "dbgen/update/UpdateDataBase.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/Index.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/RelationalFixtures.h"
#include "objects/relational/Table.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds the same two-table model twice, once as the archived state and once as the current one,
// changes only the current one, and compares the whole text of the update script with the expected
// one. The sections of the driver hold readable phrases, so the text shows which sections were
// used, with what names and in what order. A test changes the model or the driver first, then sets
// the dialog's answers if a question is expected, and calls Script() last, since that call runs
// the update. Rename questions go to a dialog double and message boxes to a handler, and both keep
// a record for the assertions.
constexpr DWORD kChar = 365;
constexpr DWORD kVarChar = 366;
constexpr DWORD kInteger = 370;

// CLIENT (ID key, NOM mandatory) referenced by COMMANDE (NUM key, ID,
// indexed), as both models start.
struct Shop {
    // CLIENT and its key are made before COMMANDE's link, which pairs COMMANDE.ID with CLIENT.ID.
    // Only NOM is set mandatory, so a rebuilt CLIENT reads "ID INTEGER NULL" but "NOM VARCHAR(20)
    // NOT NULL", although ID is the key.
    explicit Shop(CMessageDoc& doc) : doc(doc)
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        client = vtest::AddTable(doc, "CLIENT");
        clientId = Column(client, "ID", kInteger, 0);
        nom = Column(client, "NOM", kVarChar, 20);
        nom->SetMandatory(TRUE);
        vtest::AddKey(doc, client, {clientId});
        commande = vtest::AddTable(doc, "COMMANDE");
        num = Column(commande, "NUM", kInteger, 0);
        commandeId = Column(commande, "ID", kInteger, 0);
        vtest::AddKey(doc, commande, {num});
        reference = vtest::AddLink(doc, commande, client, {{commandeId, clientId}}, "FK_COMMANDE");
        vtest::AddIndex(doc, commande, "IX_ID", {commandeId});
        // The rule hangs on NOM through its leg. This is why a rebuild of CLIENT ends with "ADD
        // CHECK CK_NOM", and why removing NOM also writes "DROP CHECK CK_NOM".
        rule = new CRegleGestion;
        rule->SetName("CK_NOM");
        doc.AddObject(rule);
        rule->SetImplementationKind(CRegleGestion::kCheck);
        rule->SetLogicalText("NOM <> ''", FALSE, nullptr, FALSE);
        nom->AddRuleLeg(rule, nom, 0, 1);
    }
    // Takes the bare column name, although the model's full name carries the table: the column
    // made here as "NOM" is later reported as "CLIENT.NOM". INTEGER columns pass a length of 0, as
    // their type section has no length variable.
    CAttribut* Column(CTable* table, const char* name, DWORD type, WORD length)
    {
        CAttribut* attribute = vtest::AddAttribute(doc, table, name, length);
        attribute->SetDataType(type);
        attribute->SetLength(length);
        return attribute;
    }

    // The model's own rename, as the table's dialog makes it.
    void Rename(CMessageObject* object, const char* name)
    {
        // The old name has to be read before SetName replaces it, because RenameObject is given
        // both the object and its former name.
        const CString former = object->GetName();
        object->SetName(name);
        doc.RenameObject(object, former);
    }

    CMessageDoc& doc;
    CTable* client = nullptr;
    CAttribut* clientId = nullptr;
    CAttribut* nom = nullptr;
    CTable* commande = nullptr;
    CAttribut* num = nullptr;
    CAttribut* commandeId = nullptr;
    CPatteCle* reference = nullptr;
    CRegleGestion* rule = nullptr;
};

class UpdateScript {
public:
    UpdateScript() : archivedShop(archived), currentShop(current)
    {
        // Each row is a section list, a section number and a text whose VR: words are replaced by
        // the run. Column definitions nest: "VR:ATTRIBUTE VR:TYPE VR:NULL" takes its type from
        // list 4 and its last word from section 15 or 74, so NOM becomes "NOM VARCHAR(20) NOT
        // NULL". Changing a text here changes the expected script of every case that uses it.
        const std::vector<std::tuple<int, WORD, const char*>> sections = {
            {0, 1, "BEGIN\n"},
            {0, 2, "END\n"},
            {2, 8, "-- VR:TABLE\n"},
            {2, 9, "DROP VR:TABLE\n"},
            {2, 10, "CREATE VR:TABLE ("},
            {2, 12, ")\n"},
            {2, 115, "RENAME VR:SECONDTABLE TO VR:TABLE\n"},
            {2, 122, "COPY VR:TABLE (VR:ATTRIBUTES) FROM VR:SECONDTABLE (VR:SECONDATTRIBUTES)\n"},
            {3, 14, "VR:ATTRIBUTE VR:TYPE VR:NULL"},
            {3, 15, "NOT NULL"},
            {3, 74, "NULL"},
            {3, 116, "DROP COLUMN VR:TABLE.VR:ATTRIBUTE\n"},
            {3, 117, "ADD COLUMN VR:TABLE.VR:ATTRIBUTE\n"},
            {3, 118, "RENAME COLUMN VR:TABLE.VR:SECONDATTRIBUTE TO VR:ATTRIBUTE\n"},
            {3, 119, "MODIFY VR:TABLE.VR:ATTRIBUTE VR:TYPE\n"},
            {4, 50, "CHAR(VR:LENGTH)"},
            {4, 51, "VARCHAR(VR:LENGTH)"},
            {4, 55, "INTEGER"},
            {5, 22, "KEY (VR:PKATTRIBUTES)"},
            {5, 41, "VR:ATTRIBUTE"},
            {5, 23, "ADD FK VR:FOREIGNKEY ON VR:TABLE\n"},
            {5, 32, "-- references\n"},
            {5, 120, "DROP KEY ON VR:TABLE\n"},
            {5, 121, "ADD KEY ON VR:TABLE (VR:PKATTRIBUTES)\n"},
            {5, 123, "DROP FK VR:FOREIGNKEY ON VR:TABLE\n"},
            {5, 164, "ADD CHECK VR:RULE\n"},
            {5, 165, "DROP CHECK VR:RULE\n"},
            {6, 25, "CREATE INDEX VR:INDEX\n"},
            {6, 26, "DROP INDEX VR:INDEX\n"},
            {6, 36, "CREATE FK INDEX VR:INDEX\n"},
        };
        for (const auto& [list, id, text] : sections)
            Section(list, id, text);
        driver.m_strAttributeSeparator = ",";
        driver.m_strConstraintAttributeSeparator = ",";
        // The direction of the comparison is set here: what only the current model has is created
        // or added, and what only the archived one has is dropped or offered for pairing.
        run.m_pDocument = &current;
        run.m_pArchivedDocument = &archived;
        run.m_pDriver = &driver;
        // The raw pointer is kept beside the run's so that Script() can read the text back once
        // the run has written it.
        file = new CMemFile;
        run.m_pMainFile = file;
        // The handler holds this object's address, so the destructor must put the previous handler
        // back, and copying is deleted. Boxes are answered with OK and their texts kept, which
        // lets a test assert that none appeared.
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text.ToUtf8());
            return IDOK;
        });
    }
    ~UpdateScript() { SetMessageBoxHandler(previous); }
    UpdateScript(const UpdateScript&) = delete;
    UpdateScript& operator=(const UpdateScript&) = delete;

    // Replaces the text of a section that exists and adds the section otherwise. A case can
    // therefore override one the constructor filled: Section(3, 116, "") leaves the column drop
    // section in place but empty, and the update then rebuilds the table as if it could not drop a
    // column.
    void Section(int list, WORD id, const char* text)
    {
        CBlocDriverSGBD* section = driver.FindSection(list, id);
        if (!section) {
            section = new CBlocDriverSGBD(id, 12299);
            driver.AddSection(list, section);
        }
        section->SetText(text);
    }
    // The script, with the rename dialog answering `choose` (the name of a
    // candidate, "" for the delete choice, nothing for Cancel).
    std::string Script()
    {
        // A cancel, like a refused value, leaves the run as an exception. It is noted instead of
        // ending the test, so the part written before it can still be compared.
        try {
            run.WriteUpdateScript();
        } catch (const CException&) {
            cancelled = true;
        }
        // The buffer is sized from the file's length, and the position goes back to the start
        // because writing has left it at the end.
        std::string bytes(file->GetLength(), '\0');
        file->SeekToBegin();
        file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        std::string text;
        // Carriage returns are dropped so that the expected texts can use plain "\n" line ends.
        for (char c : bytes)
            if (c != '\r')
                text += c;
        return text;
    }
    // The rename dialog's answers in turn: a candidate's name, "" for the
    // delete choice, "cancel".
    void Answer(std::vector<std::string> answers)
    {
        // The lambda owns its copy of the answers and removes one at each question, hence mutable.
        // Once the list is empty it answers Cancel, so a question that a case did not foresee
        // shows up as a cancelled run.
        dialogs.renamedObject = [this, answers](CMapStringToOb* candidates, const CString&, const CString&,
                                                CObject** chosen) mutable -> INT_PTR {
            // Counted before the answer is looked at, so a cancelled question is recorded too.
            asked.push_back(static_cast<int>(candidates->GetCount()));
            if (answers.empty() || answers.front() == "cancel")
                return IDCANCEL;
            const std::string name = answers.front();
            answers.erase(answers.begin());
            // For the delete choice the chosen object is left untouched while the dialog still
            // returns OK; that pair is what sets "delete" apart from "cancel".
            if (!name.empty())
                candidates->Lookup(CString(name.c_str()), *chosen);
            return IDOK;
        };
    }

    // The order of the members matters. The settings and documents exist before the shops that
    // fill them, and the run, declared after the documents and the driver it points to, is
    // destroyed before them.
    vtest::IsolatedSettings settings;
    vtest::GenerationDialogDouble dialogs;
    CMessageDoc archived;
    CMessageDoc current;
    Shop archivedShop;
    Shop currentShop;
    CDriverSGBD driver;
    CUpdateDataBase run;
    CMemFile* file = nullptr; // the run's
    std::vector<std::string> boxes;
    // Not to be confused with dialogs.asked, the double's own list, which holds the names of the
    // dialogs called.
    std::vector<int> asked; // the candidates offered at each question
    bool cancelled = false;
    MessageBoxHandler previous;
};

// The statements COMMANDE's reference gets back after CLIENT was rebuilt.
const char* const kReferenceBack = "-- references\nADD FK FK_COMMANDE ON COMMANDE\nEND\n";

// The change receives the current shop and also the whole fixture, so that a case can alter the
// driver as well as the model. The answers are used in the order of the questions, and the script
// is compared in full.
struct Case {
    const char* name;
    std::function<void(Shop&, UpdateScript&)> change;
    std::vector<std::string> answers;
    std::string script;
};

TEST(UpdateScript, EachChangeWritesWhatTheDatabaseNeeds)
{
    // A rebuild has a fixed sequence: create tmp_CLIENT, copy the columns both versions have, drop
    // the foreign key that points to CLIENT, drop CLIENT, rename the new table, then restore key
    // and check. The reference comes back in the closing part, once its target exists again. A new
    // column is absent from the copy: with VILLE added, the lists are still (ID,NOM) on both
    // sides.
    const std::vector<Case> cases = {
        {"no difference", [](Shop&, UpdateScript&) {}, {}, "BEGIN\n-- references\nEND\n"},
        {"nullable column added",
         [](Shop& s, UpdateScript&) { s.Column(s.client, "VILLE", kVarChar, 30); },
         {},
         "BEGIN\n-- CLIENT\nADD COLUMN CLIENT.VILLE\n-- references\nEND\n"},
        {"mandatory column without default rebuilds",
         [](Shop& s, UpdateScript&) { s.Column(s.client, "VILLE", kVarChar, 30)->SetMandatory(TRUE); },
         {},
         std::string("BEGIN\n-- tmp_CLIENT\nCREATE tmp_CLIENT (ID INTEGER NULL,\nNOM VARCHAR(20) NOT NULL,\nVILLE VARCHAR(30) NOT NULL\n)\n"
                     "COPY tmp_CLIENT (ID,NOM) FROM CLIENT (ID,NOM)\n"
                     "DROP FK FK_COMMANDE ON COMMANDE\nDROP CLIENT\nRENAME tmp_CLIENT TO CLIENT\n"
                     "ADD KEY ON CLIENT (ID)\nADD CHECK CK_NOM\n") + kReferenceBack},
        {"mandatory column with a default is added",
         [](Shop& s, UpdateScript&) {
             // The default is what makes the difference from the case above: with a value at hand
             // for existing rows, a mandatory column is added in place and no rebuild is needed.
             CAttribut* column = s.Column(s.client, "VILLE", kVarChar, 30);
             column->SetMandatory(TRUE);
             column->SetDefaultValue("Paris");
         },
         {},
         "BEGIN\n-- CLIENT\nADD COLUMN CLIENT.VILLE\n-- references\nEND\n"},
        {"longer column modified in place",
         [](Shop& s, UpdateScript&) { s.nom->SetLength(40); },
         {},
         "BEGIN\n-- CLIENT\nMODIFY CLIENT.NOM VARCHAR(40)\n-- references\nEND\n"},
        {"an Oracle driver repeats no unchanged NULL clause",
         [](Shop& s, UpdateScript& t) {
             // NOM is mandatory in both models, so only its length differs. With this driver type
             // VR:NULL becomes empty text, and the space before it stays: "VARCHAR(40) ;".
             s.nom->SetLength(40);
             t.driver.SetType(32);
             t.Section(3, 119, "MODIFY VR:TABLE.VR:ATTRIBUTE VR:TYPE VR:NULL;\n");
         },
         {},
         "BEGIN\n-- CLIENT\nMODIFY CLIENT.NOM VARCHAR(40) ;\n-- references\nEND\n"},
        {"another driver writes it",
         [](Shop& s, UpdateScript& t) {
             // The same change and section text as above, but the driver type is left alone, so
             // the clause is written although it did not change.
             s.nom->SetLength(40);
             t.Section(3, 119, "MODIFY VR:TABLE.VR:ATTRIBUTE VR:TYPE VR:NULL;\n");
         },
         {},
         "BEGIN\n-- CLIENT\nMODIFY CLIENT.NOM VARCHAR(40) NOT NULL;\n-- references\nEND\n"},
        {"shorter column rebuilds",
         [](Shop& s, UpdateScript&) { s.nom->SetLength(10); },
         {},
         std::string("BEGIN\n-- tmp_CLIENT\nCREATE tmp_CLIENT (ID INTEGER NULL,\nNOM VARCHAR(10) NOT NULL\n)\n"
                     "COPY tmp_CLIENT (ID,NOM) FROM CLIENT (ID,NOM)\n"
                     "DROP FK FK_COMMANDE ON COMMANDE\nDROP CLIENT\nRENAME tmp_CLIENT TO CLIENT\n"
                     "ADD KEY ON CLIENT (ID)\nADD CHECK CK_NOM\n") + kReferenceBack},
        {"other type rebuilds",
         [](Shop& s, UpdateScript&) { s.nom->SetDataType(kChar); },
         {},
         std::string("BEGIN\n-- tmp_CLIENT\nCREATE tmp_CLIENT (ID INTEGER NULL,\nNOM CHAR(20) NOT NULL\n)\n"
                     "COPY tmp_CLIENT (ID,NOM) FROM CLIENT (ID,NOM)\n"
                     "DROP FK FK_COMMANDE ON COMMANDE\nDROP CLIENT\nRENAME tmp_CLIENT TO CLIENT\n"
                     "ADD KEY ON CLIENT (ID)\nADD CHECK CK_NOM\n") + kReferenceBack},
        {"column dropped",
         [](Shop& s, UpdateScript&) { s.client->RemoveAttribute(s.nom); },
         {},
         "BEGIN\n-- CLIENT\nDROP COLUMN CLIENT.NOM\nDROP CHECK CK_NOM\n-- references\nEND\n"},
        {"without a drop section the table is rebuilt",
         [](Shop& s, UpdateScript& t) {
             // The removal also takes the check away with the column, so the rebuild ends with the
             // key alone and has no "ADD CHECK CK_NOM".
             s.client->RemoveAttribute(s.nom);
             t.Section(3, 116, "");
         },
         {},
         std::string("BEGIN\n-- tmp_CLIENT\nCREATE tmp_CLIENT (ID INTEGER NULL\n)\nCOPY tmp_CLIENT (ID) FROM CLIENT (ID)\n"
                     "DROP FK FK_COMMANDE ON COMMANDE\nDROP CLIENT\nRENAME tmp_CLIENT TO CLIENT\n"
                     "ADD KEY ON CLIENT (ID)\n") + kReferenceBack},
        {"column renamed through the dialog",
         [](Shop& s, UpdateScript&) { s.nom->SetName("CLIENT.RAISON"); },
         {"RAISON"},
         "BEGIN\n-- CLIENT\nRENAME COLUMN CLIENT.NOM TO RAISON\n-- references\nEND\n"},
        {"without a rename section a renamed column rebuilds",
         [](Shop& s, UpdateScript& t) {
             // The dialog still has to pair the two names, even though no rename statement can be
             // written. The pair is what lets the copy move NOM's data into RAISON: "(ID,RAISON)
             // FROM CLIENT (ID,NOM)".
             s.nom->SetName("CLIENT.RAISON");
             t.Section(3, 118, "");
         },
         {"RAISON"},
         std::string("BEGIN\n-- tmp_CLIENT\nCREATE tmp_CLIENT (ID INTEGER NULL,\nRAISON VARCHAR(20) NOT NULL\n)\n"
                     "COPY tmp_CLIENT (ID,RAISON) FROM CLIENT (ID,NOM)\n"
                     "DROP FK FK_COMMANDE ON COMMANDE\nDROP CLIENT\nRENAME tmp_CLIENT TO CLIENT\n"
                     "ADD KEY ON CLIENT (ID)\nADD CHECK CK_NOM\n") + kReferenceBack},
        {"table renamed through the dialog is altered in place",
         [](Shop& s, UpdateScript&) { s.Rename(s.client, "CUSTOMER"); },
         {"CUSTOMER"},
         "BEGIN\n-- CUSTOMER\nRENAME CLIENT TO CUSTOMER\n-- references\nEND\n"},
        {"the delete choice drops the table and its references first",
         [](Shop& s, UpdateScript&) { s.Rename(s.commande, "ORDRE"); },
         {""},
         "BEGIN\nDROP FK FK_COMMANDE ON COMMANDE\nDROP COMMANDE\n"
         "-- ORDRE\nCREATE ORDRE (NUM INTEGER NULL,\nID INTEGER NULL\n)\nCREATE INDEX IX_ID\nADD KEY ON ORDRE (NUM)\n"
         "-- references\nADD FK FK_COMMANDE ON ORDRE\nEND\n"},
        {"primary key changed, with the references to it dropped first",
         [](Shop& s, UpdateScript&) {
             // Both sides of the membership are set, the column's key and the key's column list.
             // The index -1 puts NOM at the end, which gives "(ID,NOM)".
             s.nom->SetPrimaryKey(s.client->GetPrimaryKey());
             s.client->GetPrimaryKey()->InsertAttribute(-1, s.nom);
         },
         {},
         "BEGIN\n-- CLIENT\nDROP FK FK_COMMANDE ON COMMANDE\nDROP KEY ON CLIENT\nADD KEY ON CLIENT (ID,NOM)\n"
         "-- references\nADD FK FK_COMMANDE ON COMMANDE\nEND\n"},
        {"Check rule changed",
         [](Shop& s, UpdateScript&) { s.rule->SetLogicalText("NOM <> '-'", FALSE, nullptr, FALSE); },
         {},
         "BEGIN\n-- CLIENT\nDROP CHECK CK_NOM\nADD CHECK CK_NOM\n-- references\nEND\n"},
        {"two new tables differing by case are both created",
         [](Shop& s, UpdateScript&) {
             // Neither table has an archived counterpart, so no question is asked. The names
             // differ only by case, and a lookup that ignored case would merge them and lose one
             // CREATE.
             s.Column(vtest::AddTable(s.doc, "Article"), "REF", kInteger, 0);
             s.Column(vtest::AddTable(s.doc, "ARTICLE"), "REF", kInteger, 0);
         },
         {},
         "BEGIN\n-- ARTICLE\nCREATE ARTICLE (REF INTEGER NULL\n)\n-- Article\nCREATE Article (REF INTEGER NULL\n)\n-- references\nEND\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, because the changes alter the driver's sections and type as
        // well as the model.
        UpdateScript update;
        c.change(update.currentShop, update);
        update.Answer(c.answers);
        EXPECT_EQ(update.Script(), c.script);
        EXPECT_FALSE(update.cancelled);
        // As many questions as answers: an answer left over would mean that the update paired or
        // dropped an object without asking.
        EXPECT_EQ(update.asked.size(), c.answers.size());
        EXPECT_EQ(update.boxes, std::vector<std::string>());
    }
}

// An Oracle driver leaves out the NULL clause of a column whose nullability
// did not change: each variable that makes it goes whole, and no other.
TEST(UpdateScript, AnUnchangedNullClauseGoesWholeForOracle)
{
    // The brackets and punctuation around the variables stay in the output and show exactly what
    // was removed. If VR:NULL were replaced inside VR:NULLABLE, the first row would give "[ABLE]"
    // instead of "[]".
    struct Case {
        const char* section;
        const char* script;
    } cases[] = {
        {"MODIFY VR:TABLE.VR:ATTRIBUTE VR:TYPE [VR:NULLABLE]\n", "MODIFY CLIENT.NOM VARCHAR(40) []\n"},
        {"MODIFY VR:TABLE.VR:ATTRIBUTE VR:TYPE [VR:NULLCLAUSE]\n", "MODIFY CLIENT.NOM VARCHAR(40) []\n"},
        {"MODIFY VR:TABLE.VR:ATTRIBUTE VR:TYPE [VR:NULL]\n", "MODIFY CLIENT.NOM VARCHAR(40) []\n"},
        {"MODIFY VR:TABLE.VR:ATTRIBUTE VR:TYPE [VR:NULLFK|VR:NULL]\n", "MODIFY CLIENT.NOM VARCHAR(40) [|]\n"},
        {"MODIFY VR:TABLE.VR:ATTRIBUTE VR:TYPE VR:NULLABLE,VR:NULLCLAUSE,VR:NULL;\n", "MODIFY CLIENT.NOM VARCHAR(40) ,,;\n"},
    };
    // Both driver types must leave out the clause in the same way, so each section text is run
    // once with each.
    for (const SHORT kind : {12, 32})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(kind) + ": " + c.section);
            UpdateScript update;
            update.currentShop.nom->SetLength(40);
            update.driver.SetType(kind);
            update.Section(3, 119, c.section);
            EXPECT_EQ(update.Script(), std::string("BEGIN\n-- CLIENT\n") + c.script + "-- references\nEND\n");
            EXPECT_EQ(update.boxes, std::vector<std::string>());
        }
}

// The update writes the model's values through the script run's variables,
// refused as there when they would end their statement.
TEST(UpdateScript, ADefaultThatWouldEndItsStatementEndsTheUpdate)
{
    UpdateScript update;
    // The constructor fills no section for changing a default, so the test adds the one that
    // carries the value into a statement.
    update.Section(3, 16, "ALTER VR:TABLE.VR:ATTRIBUTE DEFAULT VR:DEFAULTVALUE\n");
    constexpr DWORD kDate = 376;
    // The type is set in both models so that it is no difference in itself. Only the default
    // differs, and the run reaches the ALTER text rather than a rebuild.
    update.archivedShop.clientId->SetDataType(kDate);
    update.currentShop.clientId->SetDataType(kDate);
    // The semicolon would close the ALTER statement and turn the rest of the value into a
    // statement of its own.
    update.currentShop.clientId->SetDefaultValue("CURRENT_DATE; DROP TABLE CLIENT");
    EXPECT_EQ(update.Script().find("DROP TABLE"), std::string::npos);
    EXPECT_TRUE(update.cancelled);
    ASSERT_EQ(update.boxes.size(), 1u);
    // The message names the refused column by its full name, on a line of its own.
    EXPECT_NE(update.boxes[0].find(":\nCLIENT.ID\n"), std::string::npos) << update.boxes[0];
}

// Tables and columns are paired by separate questions, so Cancel is tried at each.
TEST(UpdateScript, CancelInTheRenameDialogEndsTheUpdate)
{
    for (const bool attribute : {false, true}) {
        SCOPED_TRACE(attribute ? "attribute" : "table");
        UpdateScript update;
        if (attribute)
            update.currentShop.nom->SetName("CLIENT.RAISON");
        else
            update.currentShop.Rename(update.currentShop.commande, "ORDRE");
        update.Answer({"cancel"});
        // The opening section is written before the first question. After the cancel nothing
        // follows, not even the closing "END".
        EXPECT_EQ(update.Script(), "BEGIN\n");
        EXPECT_TRUE(update.cancelled);
        EXPECT_EQ(update.dialogs.asked, std::vector<std::string>{"ChooseRenamedObject"});
        // The question is about the archived object, so it shows the old name, COMMANDE, and not
        // ORDRE.
        EXPECT_EQ(update.dialogs.texts, std::vector<CString>{attribute ? "CLIENT.NOM" : "COMMANDE"});
    }
}

} // namespace
