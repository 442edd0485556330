// The documentation records of mock-ups: what a control, a tab and a grid
// column answer the dossier, and which controls each level lists.

#include "objects/mockup/MockupRecords.h"

#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "objects/mockup/AssocRun.h"
#include "objects/mockup/MaquetteMGA.h"
#include "objects/mockup/MaquetteMLR.h"
#include "platform/vrdll/StringTable.h"
#include "support/model/MockupHostDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the association shared by the edit control and the grid's first column. A fresh one is
// made on each call, so a test may change its own without touching another's.
std::shared_ptr<const CAssocRun> Association()
{
    auto run = std::make_shared<CAssocRun>();
    run->m_strSourceName = "CLIENT.NOM";
    run->m_strKindLabel = "Attribut";
    run->m_bMandatory = 1;
    run->m_nLength = 30;
    run->m_nPrecision = 0;
    // The format, data type and rule labels have the form "number - text", and a record answers
    // with the text alone: "0 - Standard" is read back as "Standard" under code 36.
    run->m_strFormatText = "0 - Standard";
    run->m_strDataTypeLabel = "1 - Alphanumérique";
    run->m_strRuleName = "3 - R_NOM";
    run->m_strMinimumValue = "A";
    run->m_strDefaultValue = "M";
    run->m_strMaximumValue = "Z";
    run->m_ruleText.SetText("NOM <> \"\"");
    return run;
}

// A bound control with nearly every field filled, so that a wrong mapping from code to field shows
// up as a wrong text. Tests copy it and change only the field they are about.
CMockupControlFields Edit()
{
    CMockupControlFields f;
    f.family = CMockupControlFields::kControl;
    f.code = "edt_NOM";
    f.typeLabel = "EditBox";
    f.association = Association();
    // Negative on purpose: positions are answered as unsigned 32-bit numbers, so -4 must come out
    // as 4294967296 - 4 = 4294967292 under code 317.
    f.left = -4;
    f.top = 10;
    f.right = 206;
    f.bottom = 31;
    f.cursorLabel = "Arrow";
    f.shownAtRun = TRUE;
    f.tooltip = "Nom du client";
    f.helpContextId = 12;
    f.fontName = "Sans";
    f.width = 210;
    f.height = 21;
    f.tag = "T";
    f.tabstop = TRUE;
    f.text = "Dupont";
    f.valueRun = 3;
    f.hasValue = TRUE;
    f.annotation = "Une note";
    f.freeText = "Libre";
    f.associatedFile = "/doc/nom.txt";
    // Code 346 answers the whole path and code 347 only what follows the last backslash,
    // "suite.maq".
    f.gotoPath = "C:\\forms\\suite.maq";
    return f;
}

} // namespace

TEST(MockupRecords, ControlRecordAnswersItsCharacteristics)
{
    // The document is null here: these characteristics are answered from the fields alone, without
    // an open mock-up.
    CObjetMAQEdition record(nullptr, Edit());
    struct Case {
        WORD code;
        int kind;
        const char* text;
    };
    // Each row gives the code asked, the kind returned and the text expected. The kind is checked
    // too, since flags and numbers also come back as text: "OUI" is of kind 1 under code 32 but of
    // kind 4 under code 322.
    const Case cases[] = {
        {1, 1, "edt_NOM"},        {7, 6, "Une note"},      {8, 6, "Libre"},        {9, 5, "/doc/nom.txt"},
        {32, 1, "OUI"},           {33, 2, "30"},           {34, 2, "0"},           {35, 1, "EditBox"},
        {36, 1, "Standard"},      {39, 1, "A"},            {40, 1, "M"},           {41, 1, "Z"},
        {42, 1, "Dupont"},        {314, 1, "3"},           {315, 1, "Alphanumérique"}, {316, 1, "R_NOM"},
        {317, 2, "4294967292"},   {318, 2, "206"},         {319, 2, "10"},         {320, 2, "31"},
        {321, 1, "Arrow"},        {322, 4, "OUI"},         {323, 4, "NON"},        {324, 2, "12"},
        {325, 1, ""},             {327, 2, "210"},         {328, 2, "21"},         {329, 1, "T"},
        {330, 4, "NON"},          {331, 4, "OUI"},         {332, 6, ""},           {341, 1, "Nom du client"},
        {342, 1, "Sans"},         {343, 1, "CLIENT.NOM"},  {344, 1, "Attribut"},   {345, 6, "NOM <> \"\""},
        {346, 1, "C:\\forms\\suite.maq"}, {347, 1, "suite.maq"}, {348, 6, ""},     {350, 6, ""},
    };
    for (const Case& c : cases) {
        // The text starts out filled so that rows expecting "" prove that the record clears it,
        // and does not merely leave it alone.
        CString text = "stale";
        EXPECT_EQ(record.GetCharacteristic(nullptr, 75, c.code, text, 0, FALSE), c.kind) << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.code;
    }
    // A code the record does not know returns 0 and must leave the caller's text as it was, unlike
    // a known code whose answer is empty.
    CString untouched = "stale";
    EXPECT_EQ(record.GetCharacteristic(nullptr, 75, 999, untouched, 0, FALSE), 0);
    EXPECT_EQ(untouched, CString("stale"));

    // An associated file with its flag is of kind 8.
    CMockupControlFields flagged = Edit();
    // Without the flag the same file is answered with kind 5, as in the table above.
    flagged.associatedFileFlag = TRUE;
    CString file;
    EXPECT_EQ(CObjetMAQEdition(nullptr, flagged).GetCharacteristic(nullptr, 75, 9, file, 0, FALSE), 8);
    // An unbound control answers the neutral association.
    CMockupControlFields unbound;
    CString mandatory;
    // Default fields carry no association, so this also proves that the null pointer is not
    // followed: "mandatory" still gets a definite "NON".
    EXPECT_EQ(CObjetMAQEdition(nullptr, unbound).GetCharacteristic(nullptr, 75, 32, mandatory, 0, FALSE), 1);
    EXPECT_EQ(mandatory, CString("NON"));
    // With no path to cut a file name from, code 347 is still a known code: it returns kind 1 and
    // empties the text.
    CString noGoto = "stale";
    EXPECT_EQ(CObjetMAQEdition(nullptr, unbound).GetCharacteristic(nullptr, 75, 347, noGoto, 0, FALSE), 1);
    EXPECT_TRUE(noGoto.IsEmpty());
}

// Code 351 gathers the procedures into one text. Unlike the single-procedure codes it adds to what
// the caller passes in, so the text must be set up before the call.
TEST(MockupRecords, AllProceduresAppendTheNonEmptyOnesUnderTheirEvents)
{
    CMockupControlFields f = Edit();
    CString text = "Avant\r\n";
    CObjetMAQEdition bare(nullptr, f);
    EXPECT_EQ(bare.GetCharacteristic(nullptr, 75, 351, text, 0, FALSE), 6);
    EXPECT_EQ(text, CString("Avant\r\n")) << "no procedure: nothing appended";

    f.procedures[0] = "Init()";
    f.procedures[3] = "Down()";
    f.valueProcedure = "Changed()";
    const std::string rule = "====================\r\n";
    const std::string dashes = "\r\n----------\r\n";
    // Builds one expected block: rule, event name, dashes, body, blank line. The event name is
    // loaded from the string table, so the expectation follows the resource and not a literal
    // copied here.
    auto block = [&](UINT name, const char* body) {
        return rule + static_cast<LPCTSTR>(AfxLoadString(name)) + dashes + body + "\r\n\r\n";
    };
    // Blocks come in index order with the value procedure last. The indexes left empty between 0
    // and 3 give no heading at all.
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(CObjetMAQEdition::AllProcedures(f))),
              block(27262, "Init()") + block(27434, "Down()") + block(27258, "Changed()"));
    // Without a value the value procedure goes under "Click".
    f.hasValue = FALSE;
    // Only the last block's heading changes with hasValue, from string 27258 to 27257, so it is
    // enough to find the new block in the text.
    EXPECT_NE(std::string(static_cast<LPCTSTR>(CObjetMAQEdition::AllProcedures(f))).find(block(27257, "Changed()")),
              std::string::npos);
    CString text2;
    CObjetMAQEdition(nullptr, f).GetCharacteristic(nullptr, 75, 333, text2, 0, FALSE);
    EXPECT_TRUE(text2.IsEmpty()) << "PumpData";
    // A single-procedure code answers the bare body, without the rule and heading that code 351
    // puts around it.
    CObjetMAQEdition(nullptr, f).GetCharacteristic(nullptr, 75, 332, text2, 0, FALSE);
    EXPECT_EQ(text2, CString("Init()"));
}

// Walks the levels from mock-up to controls, tabs and columns. The host double maps each
// placeholder object to its fields, and the enumerations build records from those.
TEST(MockupRecords, EachLevelListsItsControlsLastFirst)
{
    vtest::MockupHostDouble host;
    vtest::MockupDocument file;
    vtest::MockupHostDouble::Mockup& mockup = host.Add(&file);
    // The mock-up objects below know only this path, so it has to lead to the same document that
    // holds the controls.
    host.openable["/m/client.maq"] = &file;
    // The form: an edit, a tab control (id 7, tabs of pages 1 and 2), an
    // edit on its page 2, a grid, a shape (not documented).
    CObList edit, tabs, onPage, grid, shape; // any objects stand for the form objects
    // The shape gets no entry in the controls map, and it must then appear at no level.
    mockup.dataBoundObjects = {&edit, &tabs, &onPage, &grid, &shape};
    CMockupControlFields e = Edit();
    mockup.controls[&edit] = e;
    CMockupControlFields t;
    t.family = CMockupControlFields::kTabControl;
    t.code = "tab_1";
    t.tabControlId = 7;
    // The last value of each tab is its page, counted from 1: "Adresse" is at index 1 of the list
    // but on page 2.
    t.tabs = {{"Général", "Les généralités", 1}, {"Adresse", "L'adresse", 2}};
    mockup.controls[&tabs] = t;
    CMockupControlFields p = Edit();
    p.code = "edt_VILLE";
    // Holder and page together take this edit off the form itself. That is why level 75 of the
    // mock-up lists edt_NOM alone, although two edits exist.
    p.holderTabControlId = 7;
    p.tabPage = 2;
    mockup.controls[&onPage] = p;
    CMockupControlFields g;
    g.family = CMockupControlFields::kDataGrid;
    g.code = "grd_CLIENT";
    // The second column has no association; it must still be listed under its name.
    g.columns = {{"NOM", Association()}, {"PAYS", nullptr}};
    mockup.controls[&grid] = g;

    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kProcessing);
    auto* mga = new CMaquetteMGA;
    mga->SetName("/m/client.maq");
    doc.AddObject(mga);
    // Reads the names in list order, so comparing the vectors checks the order of the records as
    // well as their presence.
    auto codes = [](CResultatRequete& list) {
        std::vector<std::string> names;
        for (POSITION pos = list.GetResults().GetHeadPosition(); pos;)
            names.push_back(static_cast<CMessageObject*>(list.GetResults().GetNext(pos))->GetName().Bytes());
        return names;
    };
    struct Level {
        int kind;
        std::vector<std::string> codes;
    };
    // Level 75 lists plain controls, 90 tab controls and 94 grids. Level 66 stands for one with
    // nothing to list: the call still returns 0 and the list stays empty.
    for (const Level& level : {Level{75, {"edt_NOM"}}, Level{90, {"tab_1"}}, Level{94, {"grd_CLIENT"}}, Level{66, {}}}) {
        CResultatRequete list;
        int position = 0;
        EXPECT_EQ(mga->EnumerateForEdition(level.kind, position, &list), 0);
        EXPECT_EQ(codes(list), level.codes) << level.kind;
        // The enumeration fills the list with records, so each filled list in this test is emptied
        // with DeleteContents before it goes out of scope.
        list.DeleteContents();
    }
    // The logical model's mock-up lists the same.
    CMaquetteMLR mlr("/m/client.maq");
    CResultatRequete fromMlr;
    int zero = 0;
    mlr.EnumerateForEdition(75, zero, &fromMlr);
    EXPECT_EQ(codes(fromMlr), std::vector<std::string>{"edt_NOM"});
    fromMlr.DeleteContents();

    // Records come in reverse form order.
    CMockupControlFields second = Edit();
    second.code = "edt_PRENOM";
    CObList later;
    mockup.dataBoundObjects.push_back(&later);
    mockup.controls[&later] = second;
    CResultatRequete both;
    // Holder 0 and page -1 ask for the controls outside any tab control, so edt_VILLE stays out
    // here too. The form holds edt_NOM before edt_PRENOM, and the records come the other way
    // round.
    CObjetMAQEdition::CollectRecords(&file, CMockupControlFields::kControl, 0, -1, &both);
    EXPECT_EQ(codes(both), (std::vector<std::string>{"edt_PRENOM", "edt_NOM"}));
    both.DeleteContents();

    // The tab control's record lists its tabs; a tab the controls on its page.
    CObjetMAQEdition tabRecord(&file, t);
    CResultatRequete tabList;
    int ordinal = 1;
    tabRecord.EnumerateForEdition(96, ordinal, &tabList);
    // Tabs keep their own order, unlike controls. The accented title goes through CString so that
    // both sides are compared in the bytes a CString keeps. The check must stop the test, as the
    // tail is used next.
    ASSERT_EQ(codes(tabList), (std::vector<std::string>{CString("Général").Bytes(), "Adresse"}));
    auto* second_tab = static_cast<COngletEdition*>(tabList.GetResults().GetTail());
    CString tip;
    EXPECT_EQ(second_tab->GetCharacteristic(nullptr, 96, 341, tip, 0, FALSE), 1);
    EXPECT_EQ(tip, CString("L'adresse"));
    CString none = "stale";
    // The picture is answered as kind 9 with an empty text; what can be observed of it is the call
    // the host received.
    EXPECT_EQ(second_tab->GetCharacteristic(nullptr, 96, 313, none, 0, FALSE), 9);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(host.calls.back(), "Tab 1") << "the tab's page shown for the picture";
    for (int index : {0, 1}) {
        auto* tab = static_cast<COngletEdition*>(tabList.GetResults().GetAt(tabList.GetResults().FindIndex(index)));
        CResultatRequete onTab;
        // At this level the by-reference argument carries the id of the holding tab control, not a
        // position. With 7, index 0 (page 1) lists nothing and index 1 (page 2) lists edt_VILLE.
        int holder = 7;
        tab->EnumerateForEdition(75, holder, &onTab);
        EXPECT_EQ(codes(onTab), index == 1 ? std::vector<std::string>{"edt_VILLE"} : std::vector<std::string>{});
        onTab.DeleteContents();
        CResultatRequete otherHolder;
        // The page still matches for the second tab but the holder does not, so a page number
        // alone must not be enough.
        int wrong = 8;
        tab->EnumerateForEdition(75, wrong, &otherHolder);
        EXPECT_TRUE(otherHolder.GetResults().IsEmpty());
    }
    tabList.DeleteContents();
    // Only a tab control has tabs, only a grid columns.
    CResultatRequete nothing;
    CObjetMAQEdition(&file, e).EnumerateForEdition(96, ordinal, &nothing);
    CObjetMAQEdition(&file, e).EnumerateForEdition(95, ordinal, &nothing);
    EXPECT_TRUE(nothing.GetResults().IsEmpty());

    // The grid's columns answer from their association.
    CResultatRequete columns;
    CObjetMAQEdition(&file, g).EnumerateForEdition(95, ordinal, &columns);
    ASSERT_EQ(codes(columns), (std::vector<std::string>{"NOM", "PAYS"}));
    auto* nom = static_cast<CColonneEdition*>(columns.GetResults().GetHead());
    struct Case {
        WORD code;
        int kind;
        const char* text;
    };
    // A column knows fewer codes than a control: 345 and 35, which the edit control answers,
    // return 0 here and leave the text untouched.
    for (const Case& c : {Case{1, 1, "NOM"}, Case{32, 1, "OUI"}, Case{33, 2, "30"}, Case{36, 1, "Standard"},
                          Case{316, 1, "R_NOM"}, Case{343, 1, "CLIENT.NOM"},
                          Case{345, 0, "stale"}, Case{35, 0, "stale"}}) {
        CString text = "stale";
        EXPECT_EQ(nom->GetCharacteristic(nullptr, 95, c.code, text, 0, FALSE), c.kind) << c.code;
        EXPECT_EQ(text, CString(c.text)) << c.code;
    }
    columns.DeleteContents();
}
