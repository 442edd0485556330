// The generation of an edition: the walk of its levels over the objects
// each level reaches, the blocks written around and for them, the values
// the edition answers itself, and the collections of the item lists and of
// the activities.

#include "GenerationFixture.h"
#include "TemplateFixture.h"
#include "diagram/VuePartielle.h"
#include "docgen/views/DialogFinGenerationDossier.h"
#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/MaquetteDocument.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "foundation/DataItem.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/StateTypes.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/File.h"
#include "records/OptionsGenerales.h"
#include "support/model/ConceptualFixtures.h"
#include "support/model/DocumentDialogDouble.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vtest::TemplateTest;

// A model object that gives its name as characteristic 1 and, asked for a
// kind of level, the objects set for that kind (mock-up kinds make new ones,
// which the walk deletes).
class Node : public CMessageObject {
public:
    // The name is what appears between brackets in the written text, and the type code is the
    // object's own kind, so a node of kind 4 stands for what a level of kind 4 reaches.
    Node(const char* name, WORD type)
    {
        m_strName = name;
        SetTypeCode(type);
    }
    // Answers code 1 and returns 0 for other codes. A negative index gives the bare name, while an
    // index from 0 up is added to it, so "A" asked with index 0 gives "A#0". The expected texts
    // can thus tell an object written as itself from one written for a numbered item.
    int GetCharacteristic(CObject*, WORD, WORD code, CString& text, int index, BOOL) override
    {
        if (code != 1)
            return 0;
        text = m_strName;
        if (index >= 0) {
            CString suffix;
            suffix.Format("#%d", index);
            text += suffix;
        }
        return 1;
    }
    // Fills the list it is handed and returns how many objects went in. Kinds set in the first
    // condition create nodes named after their maker, the kind and a rank from 1: M with made[94]
    // = 2 gives M.94.1 and M.94.2. Other kinds hand out the existing children, and a kind that was
    // not set up gives 0, because the map lookup creates an empty entry.
    int EnumerateForEdition(int kind, int& position, CObject* query) override
    {
        asked.emplace_back(kind, position);
        auto* results = static_cast<CResultatRequete*>(query);
        if (kind == 75 || kind == 90 || kind == 94 || kind == 95 || kind == 96) {
            for (int i = 0; i < made[kind]; ++i) {
                CString name;
                name.Format("%s.%d.%d", m_strName.GetString(), kind, i + 1);
                // From here to the end of the loop body this local hides the member map of the
                // same name. The loop condition and the return below it still read the map.
                auto* made = new Node(name, static_cast<WORD>(kind));
                // The new node gets its counts from grandMade but no grandMade of its own, so
                // making stops after two generations.
                made->made = grandMade;
                results->InsertSorted(made);
            }
            return made[kind];
        }
        // The partner travels beside the child in the result list, so a deeper level can read the
        // link through which the child was reached and not just the child.
        for (CMessageObject* child : children[kind])
            results->InsertSorted(child, partners.count(child) ? partners[child] : nullptr);
        return static_cast<int>(children[kind].size());
    }

    // Keyed by the kind a level asks for. The pointers are borrowed: the nodes belong to the test
    // and must outlive the generation.
    std::map<int, std::vector<CMessageObject*>> children;
    std::map<CMessageObject*, CObject*> partners; // the paired object of a child
    std::map<int, int> made;      // how many objects each mock-up kind makes
    std::map<int, int> grandMade; // and what the made ones make in turn
    std::vector<std::pair<int, int>> asked;
};

// An edition of given levels over given objects.
class TreeEdition : public CEdition {
public:
    // In each entry of the tree text the first number is the depth and the second the kind, so
    // "0:1/0 (1, 0); 1:4/6 (2, 0)" is a root level of kind 1 with one child level of kind 4. The
    // first number in parentheses becomes the level's label identifier.
    TreeEdition(const char* tree, BOOL recordMode)
    {
        m_bRecordMode = recordMode;
        m_strLabel = "ENTITE Liste";
        AppendLevels(tree);
    }
    // Takes the place of an edition's own collection: the roots set by the test go into the list
    // that Generate hands over, then the walk starts at level 0. An empty list of roots still
    // reaches WriteLevel.
    void CollectAndWrite(CResultatRequete* objects) override
    {
        for (CMessageObject* object : roots)
            objects->InsertSorted(object);
        // Read here because the list belongs to the running generation; the test looks at this
        // copy after Generate has returned.
        collectedWith = objects->m_bSorted;
        // The fault comes before the walk but inside Generate, so it shows what Generate restores
        // when the collection does not return normally.
        if (thrown)
            throw std::runtime_error("writing failed");
        WriteLevel(objects, TRUE, 0);
    }
    // Counts the levels in the order of the tree text, whatever their depth. The index must be
    // that of an existing level, since the position found is used unchecked.
    CNiveauEdition* Level(int index) { return static_cast<CNiveauEdition*>(m_levels.GetAt(m_levels.FindIndex(index))); }

    std::vector<CMessageObject*> roots;
    BOOL collectedWith = FALSE;
    bool thrown = false;
};

// An application that keeps the project's keep-file question.
class ProjectApplication : public vtest::TemplateApplication, public vtest::InstalledWorkspace {
public:
    BOOL GetProjectAskKeepFile() const override { return ask; }
    void SetProjectAskKeepFile(BOOL value) override
    {
        ask = value;
        // The successive values are kept, not just the last one: the final state equals the
        // initial one, so only the list can show that the question was off in between.
        changes.push_back(value);
    }
    BOOL ask = TRUE;
    std::vector<BOOL> changes;
};

// Compiles small templates, generates into memory and compares plain text. The templates put
// visible marks around each block, so the nesting of the levels can be read directly from the
// result.
class EditionGeneration : public TemplateTest {
protected:
    // Compiles the template "name.rtf": "<name" before the objects, the
    // object's name in brackets for each, ">" after them.
    void MakeTemplate(const std::string& name, const std::string& placeholder = "ENTITE.NOM")
    {
        // The bold markers divide the template into blocks. For the name "t0", the header block
        // gives "<t0 ", the body "[" and the name and "]", and the footer ">". One root A
        // therefore gives "<t0 [A]>".
        Put(name + ".rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain {\\b #HEADER#}\\par <" + name +
                               " {\\b #BODY#}\\par [(*" + placeholder + "*)]{\\b #FOOTER#}\\par >{\\b #END#}\\par }");
        CMaquetteDocument maquette(CString((name + ".rtf").c_str()), &m_slot);
        // A fatal assertion leaves this helper but not the test that called it. The message list
        // is tested for emptiness first because back() needs an element.
        ASSERT_TRUE(maquette.Compile()) << (Messages().empty() ? CString() : Messages().back()).GetString();
        ASSERT_TRUE(maquette.SaveCompiled());
    }
    // Each level gets the template named after its index ("t0", "t1" ...).
    void GiveTemplates(TreeEdition& edition)
    {
        int index = 0;
        // The index advances with every level, nested or not, so a level's template name gives its
        // place in the tree text and not its depth.
        for (POSITION pos = edition.GetLevels().GetHeadPosition(); pos; ++index) {
            auto* level = static_cast<CNiveauEdition*>(edition.GetLevels().GetNext(pos));
            const std::string name = "t" + std::to_string(index);
            MakeTemplate(name);
            level->m_strTemplateFile = CString((name + ".rtf").c_str());
        }
    }
    // Runs one generation into memory and returns its text without the paragraph resets. The
    // edition must end with result 1 when it has levels, even if no object is found, and with 0
    // when it has none.
    std::string Generate(CEdition& edition, CMessageDoc* document = nullptr)
    {
        CMemFile output;
        edition.SetOutputFile(&output);
        EXPECT_EQ(edition.GetLevels().IsEmpty() ? 0 : 1, edition.Generate(document, &m_dossier));
        // The file is a local of this function, so the edition must let go of it before the
        // return; the same edition can then be generated again with a new file.
        edition.SetOutputFile(nullptr);
        const std::vector<BYTE> bytes = output.Detach();
        // Each header starts with the template's paragraph reset.
        std::string text(bytes.begin(), bytes.end());
        // The erased sequence is 12 characters long: 5 for the first control word, 6 for the
        // second and the space. Every pass shortens the text, so the loop ends.
        for (size_t at; (at = text.find("\\pard\\plain ")) != std::string::npos;)
            text.erase(at, 12);
        return text;
    }

    CDossier m_dossier{"Standard", 1};
    CDossier* m_slot = &m_dossier;
};

TEST_F(EditionGeneration, TheLevelWalkWritesEachLevelAroundTheObjectsItReaches)
{
    // A and B are roots; A reaches p1 p2 through kind 4 and r1 through 2,
    // r1 reaches e1 through 1 (two levels below the root).
    struct Case {
        const char* what;
        const char* tree;
        BOOL record;
        std::vector<int> inactive; // level indexes switched off
        std::string written;
    };
    // In the first case A reaches p1 and p2, so t1 opens and closes between [A] and [B]. B reaches
    // nothing, so no t1 follows it. In the record case the header of t0 comes back before B, but
    // one footer closes both: three opening marks against two closing ones.
    const Case cases[] = {
        {"a root and its children", "0:1/0 (1, 0); 1:4/6 (2, 0)", FALSE, {},
         "<t0 [A]<t1 [p1][p2]>[B]>"},
        {"a level without objects writes nothing", "0:1/0 (1, 0); 1:20/82 (2, 0)", FALSE, {}, "<t0 [A][B]>"},
        {"an inactive level is skipped with its subtree",
         "0:1/0 (1, 0); 1:2/2 (2, 0); 2:1/3 (3, 0); 1:4/6 (4, 0)", FALSE, {1}, "<t0 [A]<t3 [p1][p2]>[B]>"},
        {"a grandchild level is written by its parent's walk, then the next child",
         "0:1/0 (1, 0); 1:2/2 (2, 0); 2:1/3 (3, 0); 1:4/6 (4, 0)", FALSE, {},
         "<t0 [A]<t1 [r1]<t2 [e1]>><t3 [p1][p2]>[B]>"},
        {"a record per object: the header before each, the footer once",
         "0:1/0 (1, 0); 1:4/6 (2, 0)", TRUE, {}, "<t0 [A]<t1 [p1][p2]><t0 [B]>"},
        {"an inactive root writes nothing", "0:1/0 (1, 0); 1:4/6 (2, 0)", FALSE, {0}, ""},
        {"a level of the object's own kind lists without going deeper",
         "0:1/0 (1, 0); 1:4/6 (2, 0); 2:4/8 (3, 0); 3:54/7 (4, 0)", FALSE, {}, "<t0 [A]<t1 [p1]<t2 [p2]>[p2]>[B]>"},
        {"a level written once for the object", "0:1/0 (1, 0); 1:33/0 (2, 0)", FALSE, {},
         "<t0 [A]<t1 [A#0]>[B]<t1 [B#0]>>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The nodes are made anew for each case and declared before the edition, which keeps
        // pointers to them and is therefore destroyed first.
        Node a("A", 1), b("B", 1), p1("p1", 4), p2("p2", 4), r1("r1", 2), e1("e1", 1);
        a.children[4] = {&p1, &p2};
        a.children[2] = {&r1};
        r1.children[1] = {&e1};
        // p2 is reached twice: from p1 through p1's own kind, and from A directly. It shows up
        // twice only where the tree has a second level of kind 4 below the first.
        p1.children[4] = {&p2};
        TreeEdition edition(c.tree, c.record);
        edition.roots = {&a, &b};
        // Names are given before any level is switched off, so a skipped level does not shift the
        // others: with level 1 off, the remaining child level still writes as t3.
        GiveTemplates(edition);
        for (int index : c.inactive)
            edition.Level(index)->m_bIncluded = FALSE;
        EXPECT_EQ(c.written, Generate(edition));
        // The current object and the templates belong to one run. Both must be gone once Generate
        // returns, although the levels themselves remain.
        EXPECT_EQ(nullptr, edition.GetCurrentObject());
        EXPECT_EQ(nullptr, edition.Level(0)->GetTemplate()) << "the templates are let go";
    }
}

TEST_F(EditionGeneration, AnEditionWithoutObjectsOrLevelsWritesNothing)
{
    // Record mode repeats the header for each object, so with no roots not even one header may
    // come out.
    TreeEdition edition("0:1/0 (1, 0); 1:4/6 (2, 0)", TRUE);
    GiveTemplates(edition);
    EXPECT_EQ("", Generate(edition));
    EXPECT_FALSE(m_dossier.IsWritten());

    TreeEdition none("", FALSE);
    CMemFile output;
    none.SetOutputFile(&output);
    // An empty tree text adds no level, and Generate then returns 0. Above, levels without objects
    // returned 1, so the result tells a missing structure from an empty list.
    EXPECT_EQ(0, none.Generate(nullptr, &m_dossier));
    EXPECT_EQ(0u, output.GetLength());
}

TEST_F(EditionGeneration, TheMockupLevelsWriteTheObjectsTheirParentsMakeForThem)
{
    // Under the mock-up: a grid (94) of two made objects, each with one
    // column (95); a tabbed control (90) with one made object of two tabs
    // (96), under which the mock-up level (75) finds nothing.
    TreeEdition edition("0:73/0 (1, 0); 1:94/134 (2, 0); 2:95/134 (3, 0); 1:90/134 (20093, 0); 2:75/134 (4, 0)",
                        FALSE);
    Node m("M", 73);
    m.made = {{94, 2}, {90, 1}};
    // Every object M makes receives both counts, and the kind of the level below picks one: the
    // grid's objects are asked for kind 95 and make one column, the control's object is asked for
    // 96 and makes two tabs.
    m.grandMade = {{95, 1}, {96, 2}};
    edition.roots = {&m};
    GiveTemplates(edition);
    // The grid's footer follows each of its objects; the tabbed control
    // writes its objects' tabs through its own template, and its footer once.
    EXPECT_EQ("<t0 [M]<t1 [M.94.1]<t2 [M.94.1.95.1]>>[M.94.2]<t2 [M.94.2.95.1]>>"
              "<t3 [M.90.1.96.1][M.90.1.96.2]>>>",
              Generate(edition));
    // The control's level writes objects of another kind through its own template, so its label
    // and kind are checked to be unchanged after the walk.
    EXPECT_EQ(20093, edition.Level(3)->m_nLabelId);
    EXPECT_EQ(90, edition.Level(3)->m_nKind);

    // Without objects the tabbed control still writes its footer.
    m.made = {{90, 0}};
    EXPECT_EQ("<t0 [M]>>", Generate(edition));
}

TEST_F(EditionGeneration, TheProjectQuestionIsOffWhileWritingAndBackAfterAFault)
{
    ProjectApplication app;
    Node a("A", 1);
    TreeEdition edition("0:1/0 (1, 0)", FALSE);
    edition.roots = {&a};
    GiveTemplates(edition);
    EXPECT_EQ("<t0 [A]>", Generate(edition));
    // The question starts as TRUE, so the changes must be one switch to FALSE and one back.
    EXPECT_EQ((std::vector<BOOL>{FALSE, TRUE}), app.changes);

    app.changes.clear();
    edition.thrown = true;
    CMemFile output;
    edition.SetOutputFile(&output);
    // The exception must reach the caller and not be swallowed. The checks after it show that the
    // question, the template and the document were put back or released on the way out.
    EXPECT_THROW(edition.Generate(nullptr, &m_dossier), std::runtime_error);
    EXPECT_EQ((std::vector<BOOL>{FALSE, TRUE}), app.changes);
    EXPECT_EQ(nullptr, edition.Level(0)->GetTemplate());
    EXPECT_EQ(nullptr, edition.GetDocument());
}

TEST_F(EditionGeneration, TheRootListTakesTheSortOfTheDossierOrOfItsLevel)
{
    TreeEdition edition("0:1/0 (1, 0)", FALSE);
    GiveTemplates(edition);
    // No roots are set and the returned text is ignored: the sort flag is decided on the list
    // before any object enters it.
    Generate(edition);
    EXPECT_TRUE(edition.collectedWith) << "the dossier sorts by name";
    edition.Level(0)->m_bUsesDossierSort = FALSE;
    Generate(edition);
    EXPECT_FALSE(edition.collectedWith) << "the level keeps the model's order";
}

// A document template that names its new files.
class NamedTemplate : public CMultiDocTemplate {
public:
    NamedTemplate() : CMultiDocTemplate(0, nullptr, nullptr, nullptr) {}
    // Every other index gets "other", so a request for the wrong string would show in the compared
    // text instead of passing unnoticed.
    BOOL GetDocString(CString& text, DocStringIndex index) const override
    {
        text = index == fileNewName ? "Modèle conceptuel" : "other";
        return TRUE;
    }
};

// An application that registers that template for every model kind.
class NamingApplication : public vtest::TemplateApplication {
public:
    CDocTemplate* GetDocTemplate(WORD) const override { return const_cast<NamedTemplate*>(&docTemplate); }
    NamedTemplate docTemplate;
};

TEST_F(EditionGeneration, TheEditionAnswersTheContextAndSubModelValues)
{
    // Must exist during the generation: the two answers "Modèle conceptuel" come from the template
    // this application returns for the document's kind.
    NamingApplication app;
    CMessageDoc doc;
    auto* subModel = new CVuePartielle("Ventes");
    doc.AddSubModel(subModel);
    // The current sub-model is the one that the answers of kind 52, and code 103 of kind 51, refer
    // to.
    doc.SetCurrentSubModelCode(static_cast<WORD>(subModel->GetCode()));
    subModel->SetCharacteristic(11, "05/03/01"); // the text gives two digits of the year
    subModel->SetAuthor("Jeanne");
    subModel->SetAnnotation("a\nb");
    subModel->SetLinkedFile("/img/v.png", 1);

    struct Answer {
        SHORT kind, code;
        int result;
        CString text;
    };
    // A result of 0 means no answer, and the text must then be emptied. An empty text alone does
    // not mean that: 52.75 gives an empty text with result 1. For 51.105 the filter "GES" is
    // joined to "Liste", the last word of the label "ENTITE Liste", giving "GES Liste".
    const Answer answers[] = {
        {52, 1, 1, "Ventes"},        {52, 10, 1, "Jeanne"},     {52, 11, 3, "5/3/1901"},
        {52, 7, 6, "a\nb"},          {52, 9, 8, "/img/v.png"}, {52, 75, 1, ""},
        {51, 35, 1, "GES"},          {51, 103, 1, "Ventes"},    {51, 105, 1, "GES Liste"},
        {51, 106, 1, "A"},           {51, 2, 0, ""},            {50, 1, 0, ""},
        {52, 35, 1, "Modèle conceptuel"}, {51, 104, 1, "Modèle conceptuel"},
    };
    Node a("A", 1);
    struct Asking : TreeEdition {
        using TreeEdition::TreeEdition;
        // The questions are put after the walk but before Generate returns, while the edition
        // still has its document and its objects.
        void CollectAndWrite(CResultatRequete* objects) override
        {
            TreeEdition::CollectAndWrite(objects);
            for (const Answer* answer = first; answer != last; ++answer) {
                // A text left untouched would keep this word and fail the comparison, so the cases
                // that expect an empty text prove that it was cleared.
                CString text = "stale";
                // Elements in braces are evaluated from left to right, so the call has filled the
                // text before it is copied into the pair.
                results.push_back({GetContextCharacteristic(answer->kind, answer->code, text), text});
            }
        }
        const Answer* first = nullptr;
        const Answer* last = nullptr;
        std::vector<std::pair<int, CString>> results;
    } edition("0:1/0 (1, 0)", FALSE);
    edition.SetFilter("GES");
    edition.roots = {&a};
    edition.first = std::begin(answers);
    edition.last = std::end(answers);
    GiveTemplates(edition);
    Generate(edition, &doc);
    // Fatal, because the loop below reads the results by the index of the answers.
    ASSERT_EQ(std::size(answers), edition.results.size());
    for (size_t i = 0; i < std::size(answers); ++i) {
        SCOPED_TRACE(testing::Message() << answers[i].kind << "." << answers[i].code);
        EXPECT_EQ(answers[i].result, edition.results[i].first);
        EXPECT_EQ(answers[i].text, edition.results[i].second);
    }
}

// The entity edition of a model, written by its dossier into a result file.
class EntityDocumentation : public EditionGeneration {
protected:
    void SetUp() override
    {
        EditionGeneration::SetUp();
        vtest::ConceptualBuilder model{m_doc};
        model.Entity("COMMANDE", {"NUM_COMMANDE"}, {"DATE_CDE"});
        // Added after COMMANDE, and with NUM_CLIENT before CODE, so that the name order of the
        // results cannot come from the order of creation.
        model.Entity("CLIENT", {"NUM_CLIENT", "CODE"}, {"NOM"});
        m_dossier.m_bGraphics = FALSE;
        m_dossier.m_nFormat = 2; // every object of the model
    }
    // The entities' edition of `code` with the root and identifier levels
    // given templates, the only one in the order.
    CEdition* Order(SHORT code)
    {
        CEdition* edition = m_dossier.FindEdition(code);
        m_dossier.SetEditionIncluded(edition, TRUE);
        int index = 0;
        for (POSITION pos = edition->GetLevels().GetHeadPosition(); pos; ++index) {
            auto* level = static_cast<CNiveauEdition*>(edition->GetLevels().GetNext(pos));
            if (index == 0 || (level->m_nKind == 4 && level->m_nRelationCode == 6)) {
                const std::string name = index == 0 ? "ent" : "id";
                Put(name + ".rtf", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain {\\b #HEADER#}\\par <" +
                                       name + " {\\b #BODY#}\\par [(*" + (index == 0 ? "ENTITE" : "PROPRIETE") +
                                       ".NOM*)]{\\b #FOOTER#}\\par >{\\b #END#}\\par }");
                CMaquetteDocument maquette(CString((name + ".rtf").c_str()), &m_slot);
                // Non-fatal checks are used because the fatal ones need a function that returns
                // nothing.
                EXPECT_TRUE(maquette.Compile());
                EXPECT_TRUE(maquette.SaveCompiled());
                level->m_strTemplateFile = CString((name + ".rtf").c_str());
            }
        }
        return edition;
    }
    // The editions' part of the result: from the first level's header on,
    // the paragraph resets left out.
    std::string Written() const
    {
        const std::vector<unsigned char> bytes = vtest::ReadAll(m_output.path);
        std::string text(bytes.begin(), bytes.end());
        // A search that fails gives the largest possible position, so the minimum picks the mark
        // that was found, or the earlier of the two. If neither is present, substr throws and the
        // test fails.
        text = text.substr(std::min(text.find("<ent"), text.find("\\sect ")));
        for (size_t at; (at = text.find("\\pard\\plain ")) != std::string::npos;)
            text.erase(at, 12);
        // Cuts off the closing part of the document after the last footer. Without any ">" the
        // position wraps to 0 and the text is empty.
        return text.substr(0, text.rfind('>') + 1);
    }

    vtest::GenerationOutput m_output{m_driver};
    CMessageDoc m_doc;
};

TEST_F(EntityDocumentation, AListHasOneSectionARecordOneSectionPerObject)
{
    const std::string section = "\\sect \\sectd \\linex0\\headery709\\footery709\\colsx709 ";
    const std::string list = "<ent [CLIENT]<id [CODE][NUM_CLIENT]>[COMMANDE]<id [NUM_COMMANDE]>>";
    struct Case {
        const char* what;
        std::vector<SHORT> codes;
        std::string written;
    };
    // The document opens with a section already in place, so breaks come one fewer than sections.
    // The list followed by two records makes three sections and two breaks; the two records alone
    // make one break.
    const Case cases[] = {
        {"the list: the document's first section, the objects in name order, each with its identifiers", {2},
         list},
        {"the records: the first where the document starts, the next in a section of its own", {1},
         "<ent [CLIENT]<id [CODE][NUM_CLIENT]>" + section + "<ent [COMMANDE]<id [NUM_COMMANDE]>>"},
        {"records after a list start a section of their own", {2, 1},
         list + section + "<ent [CLIENT]<id [CODE][NUM_CLIENT]>" + section +
             "<ent [COMMANDE]<id [NUM_COMMANDE]>>"},
        {"a list after records starts a section of its own", {1, 2},
         "<ent [CLIENT]<id [CODE][NUM_CLIENT]>" + section + "<ent [COMMANDE]<id [NUM_COMMANDE]>>" + section + list},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same dossier serves all cases, so both editions are taken out first; otherwise the
        // selection and order of the previous case would remain.
        for (SHORT code : {1, 2})
            m_dossier.SetEditionIncluded(m_dossier.FindEdition(code), FALSE);
        // The editions are written in the order they are included here, which is what separates
        // the case {2, 1} from {1, 2}.
        for (SHORT code : c.codes)
            Order(code);
        EXPECT_EQ(1, m_dossier.Generate(&m_doc, nullptr));
        EXPECT_EQ(c.written, Written());
    }
}

TEST_F(EntityDocumentation, AnEditionsCoverComesFirstInItsOwnSectionWhenTheDossierAsks)
{
    CEdition* records = Order(1);
    // The test creates no such file: the cover is written as a field that names the file, not as
    // its contents.
    records->SetCoverFile("garde.rtf");
    m_dossier.m_bCoverPage = TRUE;
    EXPECT_EQ(1, m_dossier.Generate(&m_doc, nullptr));
    const std::vector<unsigned char> bytes = vtest::ReadAll(m_output.path);
    const std::string written(bytes.begin(), bytes.end());
    const size_t cover = written.find("{\\header }{\\footer }{\\field{\\*\\fldinst INCLUDE ");
    ASSERT_NE(std::string::npos, cover);
    EXPECT_NE(std::string::npos, written.find("garde.rtf", cover));
    // The cover takes the document's first section; the records start the next.
    EXPECT_EQ(std::string::npos, written.rfind("\\sect ", cover));
    const size_t firstRecord = written.find("<ent [CLIENT]");
    EXPECT_LT(cover, firstRecord);
    EXPECT_NE(std::string::npos, written.find("\\sect ", cover));
    EXPECT_LT(written.find("\\sect ", cover), firstRecord);
    // The first and the last occurrence coincide, so there is exactly one, although the edition
    // writes two records.
    EXPECT_EQ(written.rfind("INCLUDE"), written.find("INCLUDE")) << "once for the edition";

    // The edition keeps its cover file; the dossier's flag alone is changed.
    m_dossier.m_bCoverPage = FALSE;
    EXPECT_EQ(1, m_dossier.Generate(&m_doc, nullptr));
    EXPECT_EQ(std::string::npos, Written().find("INCLUDE"));
}

TEST_F(EditionGeneration, ActionEntriesWriteTheItemsWithAnAction)
{
    // The activity reaches two data views, each with its link: the first
    // link's items are read, none, created (indexes 0 and 2 written); the
    // second's has no action, so nothing is written for it.
    const auto item = [](BOOL read, BOOL created) {
        auto* action = new CActionItem(1, "CLIENT");
        action->SetRead(read);
        action->SetCreated(created);
        return action;
    };
    CPatteSousSchema first, second;
    first.AddAction(item(TRUE, FALSE));
    first.AddAction(item(FALSE, FALSE));
    first.AddAction(item(FALSE, TRUE));
    second.AddAction(item(FALSE, FALSE));
    Node activity("ACT", 66), v1("V1", 67), v2("V2", 67);
    activity.children[67] = {&v1, &v2};
    // The views hold no action themselves. The link paired with each view is what the level of
    // kind 70 reads.
    activity.partners = {{&v1, &first}, {&v2, &second}};
    TreeEdition edition("0:66/0 (1, 0); 1:67/72 (2, 0); 2:70/76 (3, 0)", FALSE);
    edition.Level(0)->m_bUsesDossierSort = edition.Level(1)->m_bUsesDossierSort = FALSE;
    edition.roots = {&activity};
    GiveTemplates(edition);
    // Items keep their place in the link, so skipping the one without action leaves a gap: #0,
    // then #2. V2 gets no t2 header because its one item is skipped.
    EXPECT_EQ("<t0 [ACT]<t1 [V1]<t2 [V1#0][V1#2]>[V2]>>", Generate(edition));
}

TEST_F(EditionGeneration, AnActivityEditionWithAFilterKeepsTheActivitiesOfThatPrefix)
{
    CMessageDoc doc;
    // GESTION.X begins with the letters of the filter but its prefix is another one, which shows
    // that the part before the dot is compared whole. PLAIN has no prefix.
    for (const char* name : {"PLAIN", "GES.ORDER", "GESTION.X", "GES.BILL"}) {
        auto* activity = new CActivite;
        activity->SetName(name);
        doc.AddObject(activity);
    }
    doc.SetWholeModelScope(TRUE);
    CEditionActivite edition(33);
    MakeTemplate("act", "ACTIVITE.NOM");
    static_cast<CNiveauEdition*>(edition.GetLevels().GetHead())->m_strTemplateFile = "act.rtf";
    edition.SetFilter("GES");
    // The name placeholder gives the part after the prefix.
    EXPECT_EQ("<act [BILL][ORDER]>", Generate(edition, &doc));
    edition.SetFilter("");
    // The order follows the full names, GES.BILL, GES.ORDER, GESTION.X and PLAIN, although the
    // prefixes are not shown. That is why X stands before PLAIN.
    EXPECT_EQ("<act [BILL][ORDER][X][PLAIN]>", Generate(edition, &doc));
}

TEST_F(EditionGeneration, CodedValuesAndStatesWriteOneBodyEach)
{
    // CLIENT's identifier NUM has two coded values; CLIENT has three states
    // in two state types, COMMANDE none and no coded value.
    CMessageDoc doc;
    vtest::ConceptualBuilder model{doc};
    // Created without an identifier so that NUM can be added separately and its pointer kept for
    // the coded values.
    CEntite* client = model.Entity("CLIENT", {});
    CPropriete* num = model.Property(client, "NUM", TRUE);
    CEntite* order = model.Entity("COMMANDE", {"REF"});
    num->AddCodedValue(new CValeurCodee("A", "Actif"));
    num->AddCodedValue(new CValeurCodee("I", "Inactif"));
    CObList first, second;
    first.AddTail(new CEtatItem("OUVERT", ""));
    first.AddTail(new CEtatItem("FERME", ""));
    second.AddTail(new CEtatItem("VIP", ""));
    client->AddStateType(new CTypeEtat("STATUT", "", first), -1);
    client->AddStateType(new CTypeEtat("RANG", "", second), -1);
    doc.SetWholeModelScope(TRUE);

    TreeEdition tree("0:1/0 (1, 0); 1:4/6 (2, 0); 2:54/7 (3, 0); 1:71/77 (4, 0)", FALSE);
    // The levels for coded values and states use the name of the owning property or entity, so
    // each value or state shows as one more repetition of that name.
    const char* placeholders[] = {"ENTITE.NOM", "PROPRIETE.NOM", "PROPRIETE.NOM", "ENTITE.NOM"};
    for (int index = 0; index < 4; ++index) {
        const std::string name = "t" + std::to_string(index);
        MakeTemplate(name, placeholders[index]);
        tree.Level(index)->m_strTemplateFile = CString((name + ".rtf").c_str());
    }
    tree.roots = {client, order};
    // NUM appears twice in t2 for its two coded values, and CLIENT three times in t3: two states
    // of STATUT plus one of RANG. COMMANDE has neither, so those two levels leave no header for
    // it.
    EXPECT_EQ("<t0 [CLIENT]<t1 [NUM]<t2 [NUM][NUM]>><t3 [CLIENT][CLIENT][CLIENT]>[COMMANDE]<t1 [REF]>>",
              Generate(tree, &doc));
}

TEST_F(EditionGeneration, TheSubModelSheetWritesTheShownSubModelOnce)
{
    CMessageDoc doc;
    auto* subModel = new CVuePartielle("Ventes");
    doc.AddSubModel(subModel);
    doc.SetCurrentSubModelCode(static_cast<WORD>(subModel->GetCode()));
    CEditionSchema sheet(7);
    MakeTemplate("sheet", "SOUSMODELE.NOM");
    auto* root = static_cast<CNiveauEdition*>(sheet.GetLevels().GetHead());
    root->m_strTemplateFile = "sheet.rtf";
    EXPECT_EQ("<sheet [Ventes]>", Generate(sheet, &doc));
    EXPECT_TRUE(m_dossier.IsWritten());

    // Without its template nothing is written.
    m_dossier.SetWritten(FALSE);
    // The template file stays assigned. It is switching the level off that stops the writing.
    root->m_bIncluded = FALSE;
    EXPECT_EQ("", Generate(sheet, &doc));
    EXPECT_FALSE(m_dossier.IsWritten());
}

TEST(EditionCollections, AnItemListShowsEachItemFollowedByItsPartsDepthFirst)
{
    // P is composed of C1 (itself of D1) and C2 (of D2); the parts carry an
    // item class and leave the list, to come back under what they compose.
    CMessageDoc doc;
    std::map<std::string, CPropriete*> items;
    for (const char* name : {"P", "C1", "C2", "D1", "D2", "Q"}) {
        auto* item = new CPropriete;
        item->SetName(name);
        doc.AddObject(item);
        items[name] = item;
    }
    // Links both ways: the part learns its composite, and the composite lists the part. Index -1
    // adds at the end, so P lists C1 before C2.
    const auto compose = [&](const char* composite, const char* part) {
        items[part]->SetParent(items[composite], TRUE);
        items[composite]->InsertComponent(-1, items[part]);
    };
    compose("P", "C1");
    compose("P", "C2");
    compose("C1", "D1");
    compose("C2", "D2");
    // Run after all links are made, with the composites before their own parts. P and Q are left
    // out because they are part of nothing.
    for (const char* name : {"C1", "C2", "D1", "D2"})
        items[name]->UpdateLevel();
    const auto listed = [](CResultatRequete& list) {
        std::vector<CString> names;
        for (POSITION pos = list.GetResults().GetHeadPosition(); pos;)
            names.push_back(static_cast<CMessageObject*>(list.GetResults().GetNext(pos))->GetName());
        return names;
    };
    CResultatRequete list;
    // The order is deliberately mixed, with parts before their composites. Only the relative order
    // of P and Q, which compose nothing else, carries over to the result.
    for (const char* name : {"C2", "P", "D1", "Q", "C1", "D2"})
        list.AddToObList(items[name]);
    CEditionPropriete::InsertComponents(&list);
    // P comes first, then C1 with its part D1 before the next part C2, then D2. Q closes the list,
    // and each part appears once.
    EXPECT_EQ((std::vector<CString>{"P", "C1", "D1", "C2", "D2", "Q"}), listed(list));

    // Nothing composed in the list: it stays as it was.
    CResultatRequete plain;
    plain.AddToObList(items["Q"]);
    // P does have parts, but none of them is in this list. They are not brought in, and Q stays
    // before P.
    plain.AddToObList(items["P"]);
    CEditionPropriete::InsertComponents(&plain);
    EXPECT_EQ((std::vector<CString>{"Q", "P"}), listed(plain));
}

} // namespace
