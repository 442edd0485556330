// The reader of Porvel 4.30 export files through the library's exports, as the
// program drives it: records in file order, the look-aheads, the texts of the
// library and the schema dialog.

#include "importers/porvel/PvReader.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "platform/core/WinDefs.h"
#include "platform/vrdll/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kHeader = "E\\EXPORT\\4.30\r\nE\\SEP\r\nE\\3\r\nE\\4\r\nE\\5\r\nE\\6\r\nE\\O\\JEU\r\n";

// Makes a text fit on one line of the trace: "un\r\ndeux\r\n" becomes "un|deux|". A carriage
// return is dropped, so a missing one goes unnoticed here.
std::string Shown(const char* text)
{
    std::string s;
    for (const char* p = text; *p; ++p)
        s += *p == '\r' ? "" : *p == '\n' ? "|" : std::string(1, *p);
    return s;
}

// Walk calls this right after ReadLink, so it shows which ends are still set at that moment. An
// end of object left by the previous characteristics gives " eo"; a link that has cleared its own
// end adds no " el".
std::string Flags()
{
    std::string s;
    if (EndOfObject())
        s += " eo";
    if (EndOfLink())
        s += " el";
    return s;
}

// Reads the whole file in the caller's order: an object and its
// characteristics until the end of the object, then each link and its
// characteristics until the end of the link. One entry a record:
// "O<look-ahead type>><type>:<name>" ("-" for none), "C<code>:<text>" ("C-"
// for none before the end), "L<type>:<type> <name>,<type> <name>,<type>
// <name>" with the end flags after it. Texts show line breaks as "|".
std::vector<std::string> Walk()
{
    std::vector<std::string> trace;
    // Objects and characteristics are read into this same buffer, so each text is copied into the
    // trace before the next read overwrites it.
    static char text[kImport430TextBufferSize];
    short type = 0;
    // A read that answers 0 has two meanings, and the end function passed in tells them apart. If
    // the end is set, the group is over; otherwise the line was an unknown characteristic, which
    // is noted as "C-", and reading goes on. The caller must pass the end of its own group,
    // because the end of the object can still be set while a link's characteristics are read.
    const auto caracts = [&](int (*end)()) {
        while (!EndOfImport430()) {
            if (ReadCaract(&type, text))
                trace.push_back("C" + std::to_string(type) + ":" + Shown(text));
            else if (end() || EndOfImport430())
                break;
            else
                trace.push_back("C-");
        }
    };
    // The guard stops the outer loop after 1000 rounds, so a reader that no longer advances there
    // gives a wrong trace instead of running on.
    for (int guard = 0; guard < 1000 && !EndOfImport430(); ++guard) {
        if (IsObject()) {
            // The look-ahead must be asked before ReadObject takes the line. It can differ from
            // the type then read: with ";" as separator, "O;INDIVIDU;CLIENT" gives "O0>1:CLIENT",
            // since the look-ahead still expects a backslash.
            const short ahead = GetIdObject();
            const int read = ReadObject(&type, text);
            trace.push_back("O" + std::to_string(ahead) + ">" + (read ? std::to_string(type) + ":" + text : "-"));
            // For an object of a sub-type, the entry also shows the sub-type that reading it has
            // made current, as in "O66>66:VALIDER s1=PHASE".
            if (read && type == kImport430SousType)
                trace.back() += " s" + std::to_string(GetCurrentIdSousType()) + "=" + GetCurrentSousType();
            caracts(EndOfObject);
        }
        // Links can follow one another with no object between them, and a file may even begin with
        // one, so this does not depend on the object branch above.
        while (IsLink()) {
            Import430LinkRecord r;
            const int read = ReadLink(&type, &r);
            // The ends are shown even when ReadLink answers 0. A link of unknown type must still
            // fill its record, as in "L-:1 nnn...,0 B,0 ", where 0 also marks an end of unknown
            // type and an absent third object.
            trace.push_back("L" + (read ? std::to_string(type) : std::string("-")) + ":" + std::to_string(r.firstType) +
                            " " + r.firstName + "," + std::to_string(r.secondType) + " " + r.secondName + "," +
                            std::to_string(r.thirdType) + " " + r.thirdName + Flags());
            caracts(EndOfLink);
        }
        // The loop above has already excluded a link. A line that is no object either is read as a
        // characteristic here, since nothing else in this round would take it.
        if (!IsObject() && !EndOfImport430())
            caracts(EndOfObject);
    }
    return trace;
}

std::vector<std::string> WalkFile(const std::string& path, const std::vector<std::string>& sousTypes = {})
{
    EXPECT_EQ(StartImport430(path.c_str(), "Vandrel", nullptr), 1) << path;
    // The position in the list is the number that the trace shows after "s": with {"TACHE",
    // "PHASE"}, PHASE is 1. The sub-types are set before the first record is read, because they
    // decide which object types are recognised.
    for (std::size_t i = 0; i < sousTypes.size(); ++i)
        SetSousType(static_cast<int>(i), sousTypes[i].c_str());
    std::vector<std::string> trace = Walk();
    EndImport430();
    return trace;
}

std::vector<std::string> WalkText(const std::string& bytes, const std::vector<std::string>& sousTypes = {})
{
    // The directory object outlives WalkFile, which has ended the import by the time it returns.
    vtest::TempDir dir;
    vtest::WriteAll(dir.File("T.EXP"), bytes);
    return WalkFile(dir.File("T.EXP"), sousTypes);
}

using Trace = std::vector<std::string>;

} // namespace

TEST(PorvelExportReader, LinesBecomeRecords)
{
    struct Case {
        const char* what;
        std::string file;
        Trace expected;
        // Empty for most cases; an object type such as TACHE is then unknown and its line reads as
        // "O0>-".
        std::vector<std::string> sousTypes = {};
    };
    // In the expected texts, a description closes with an empty line: "un" continued by "deux" is
    // "un\r\ndeux\r\n\r\n", shown as "un|deux||". Text lines that follow it give a second C8
    // record, which holds the description again with the joined text behind it: "d||" and then
    // "d||abc def|ghi". Without a description the text stands alone, as in "seul|".
    const Case cases[] = {
        {"the second character of line 2 separates the fields; markers and the type look-ahead keep backslashes",
         "E;X\r\nE;SEP\r\nE;3\r\nE;4\r\nE;5\r\nE;6\r\nE;O;JEU\r\n"
         "O;INDIVIDU;CLIENT\r\nC;LIBELLE;Client\r\nC;DESCRIPTIF 1;un\r\nA\\DESCRIPTIF;x;deux\r\n"
         "O\\INDIVIDU\\;COMMANDE\r\n",
         {"O0>1:CLIENT", "C5:Client", "C8:un|deux||", "O1>-"}},
        {"two separators in a row count as one",
         kHeader + "O\\INDIVIDU\\\\CLIENT\r\nC\\\\LIBELLE\\Client\r\n", {"O1>1:CLIENT", "C5:Client"}},
        {"a description and two continuation lines",
         kHeader + "O\\INDIVIDU\\A\r\nC\\DESCRIPTIF 1\\un\r\nA\\DESCRIPTIF\\deux\r\nA\\DESCRIPTIF\\trois\r\n"
                   "C\\EXEMPLE 2\\e1\r\nA\\EXEMPLE\\e2\r\n",
         {"O1>1:A", "C8:un|deux|trois||", "C7:e1|e2||"}},
        {"text lines: \"-\" joins a line to the next; they follow the object's description",
         kHeader + "O\\INDIVIDU\\A\r\nC\\DESCRIPTIF 3\\d\r\nT\\abc \\-\r\nT\\def\\x\r\nT\\ghi\\x\r\n"
                   "O\\INDIVIDU\\B\r\nT\\seul\\x\r\n",
         {"O1>1:A", "C8:d||", "C8:d||abc def|ghi", "O1>1:B", "C8:seul|"}},
        {"existence: N or F in any case is 19, anything else 18, both without text",
         kHeader + "O\\PROPRIETE\\P\r\nC\\EXISTENCE\\f\r\nC\\existence\\O\r\nC\\EXISTENCE\\n\r\n",
         {"O4>4:P", "C19:", "C18:", "C19:"}},
        {"a key value keeps its trailing blanks, other values lose them",
         kHeader + "O\\ATTRIBUT\\A\r\nC\\CLE\\P  \r\nC\\LIBELLE\\Nom  \r\nC\\ALIAS   \\AL\r\n",
         {"O6>6:A", "C57:P  ", "C5:Nom", "C6:AL"}},
        {"rules by key: attribute type, frequency, inside or outside, attached files",
         kHeader + "O\\INFORMATION\\I\r\nC\\type att\\N\r\nC\\FREQ MOD\\2\r\nC\\INT EXT\\I\r\n"
                   "F\\fichier.doc\\x\r\nF\\TEXTE\\note.txt\r\nC\\NOMBRE MAXI\\9\r\n",
         {"O12>12:I", "C35:N", "C70:2", "C35:I", "C9:fichier.doc", "C9:note.txt", "C28:9"}},
        {"an object of a sub-type is 66 and makes its sub-type current",
         kHeader + "O\\TACHE\\SAISIR\r\nO\\INCONNU\\X\r\nO\\PHASE\\VALIDER\r\n",
         {"O66>66:SAISIR s0=TACHE", "O0>-", "O66>66:VALIDER s1=PHASE"}, {"TACHE", "PHASE"}},
        {"an unset sub-type names nothing, even an empty type",
         kHeader + "O\\\\\\X\r\nO\r\n", {"O0>-", "O0>-"}},
        {"a characteristic before a link answers none and ends both; the link clears its own end only",
         kHeader + "O\\INDIVIDU\\A\r\nC\\LIBELLE\\x\r\nL\\IND/PRO\r\nX\\INDIVIDU\\A\r\nX\\PROPRIETE\\B\r\n"
                   "C\\LIBELLE\\y\r\nO\\RELATION\\R\r\n",
         {"O1>1:A", "C5:x", "L1:1 A,4 B,0  eo", "C5:y", "O2>2:R"}},
        {"link ends: sub-schemas, sub-types, a third object, long names cut to the record",
         kHeader + "L\\APPLIQUER\r\nX\\Sous Schema\\SS1\r\nX\\TACHE\\T1\r\n3\\MESSAGE\\M\r\n"
                   "L\\INCONNU\r\nX\\INDIVIDU\\" + std::string(40, 'n') + "\r\nX\\X\\B\r\n",
         {"L94:67 SS1,66 T1,61 M", "L-:1 " + std::string(32, 'n') + ",0 B,0  eo"}, {"TACHE"}},
        {"an unknown characteristic answers none and leaves the end flags",
         kHeader + "O\\INDIVIDU\\A\r\nC\\INCONNU\\x\r\nC\\LIBELLE\\y\r\n", {"O1>1:A", "C-", "C5:y"}},
        {"lines end with LF alone too, empty lines are skipped, the last line needs no break",
         "E\\1\nE\\2\n\nE\\3\nE\\4\nE\\5\nE\\6\nE\\O\n\r\nO\\INDIVIDU\\A\n\nC\\LIBELLE\\Dernier",
         {"O1>1:A", "C5:Dernier"}},
        {"line 7 not starting with O: the lines are in code page 850",
         "E\\1\r\nE\\2\r\nE\\3\r\nE\\4\r\nE\\5\r\nE\\6\r\nE\\D\\JEU\r\nO\\INDIVIDU\\CAF\x90\r\nC\\LIBELLE\\Caf\x82\r\n",
         {"O1>1:CAF\xC9", "C5:Caf\xE9"}},
        {"domain, model and schema records; the schema's name is its key",
         kHeader + "D\\DOMAINE\\GESTION\r\nM\\MODELE\\M1\r\nC\\EXECUTABLE\\Conceptuel\r\nS\\BASE.SCH\\ignored\r\n",
         {"O0>301:GESTION", "O0>302:M1", "C301:Conceptuel", "O0>52:BASE.SCH"}},
        {"a file that ends inside its header has no record", "E\\1\r\nE\\2\r\nE\\3\r\n", {}},
    };
    // A mismatch does not stop the loop, and the case's description names the one that failed.
    for (const Case& c : cases)
        EXPECT_EQ(WalkText(c.file, c.sousTypes), c.expected) << c.what;
}

TEST(PorvelExportReader, LongLinesAndTextsStayInTheirBuffers)
{
    // A physical line longer than a read comes as several lines; a text never
    // outgrows the caller's buffer, however many lines continue it.
    std::string file = kHeader + "O\\INDIVIDU\\" + std::string(1100, 'a') + "\r\nC\\DESCRIPTIF 1\\d\r\n";
    // A continuation line is 13 characters of prefix and 1000 of text, so it fits in one read of
    // 1023. It is the sum of the lines that grows large: with "d" and the line breaks, 3 + 40 *
    // 1002 = 40083 characters.
    for (int i = 0; i < 40; ++i)
        file += "A\\DESCRIPTIF\\" + std::string(1000, 'x') + "\r\n";
    file += "C\\LIBELLE\\fin\r\n";
    const Trace trace = WalkText(file);
    ASSERT_EQ(trace.size(), 4u);
    // The prefix "O\INDIVIDU\" takes 11 of the 1023 characters, which leaves 1012 for the name.
    // The other 88 letters arrive as the next line and match no characteristic.
    EXPECT_EQ(trace[0], "O1>1:" + std::string(1023 - 11, 'a'));
    EXPECT_EQ(trace[1], "C-") << "the rest of the long line is a line of its own";
    std::string description = "d\r\n";
    for (int i = 0; i < 40; ++i)
        description += std::string(1000, 'x') + "\r\n";
    // The last place in the caller's buffer is kept for the terminating NUL.
    description.resize(kImport430TextBufferSize - 1);
    EXPECT_EQ(trace[2], "C8:" + Shown(description.c_str()));
    // The continuation lines that no longer fit must still be consumed; otherwise they would show
    // up as entries before this one.
    EXPECT_EQ(trace[3], "C5:fin");
}

TEST(PorvelExportReader, FixturesOfEachModelKind)
{
    const std::string dir = std::string(VANDREL_TEST_DATA_DIR) + "/import/porvel/";
    // Counts entries by the first letter of the trace: O for objects, C for characteristics, L for
    // links.
    const auto count = [](const Trace& trace, char kind) {
        return std::count_if(trace.begin(), trace.end(), [kind](const std::string& e) { return e[0] == kind; });
    };
    const Trace mcd = WalkFile(dir + "MCD.EXP");
    // The size is asserted because the lines below index into the trace; a shorter one would be
    // read past its end.
    ASSERT_EQ(mcd.size(), 54u);
    EXPECT_EQ(mcd[0], "O0>301:GESTION");
    EXPECT_EQ(mcd[3], "C301:Conceptuel");
    EXPECT_EQ(mcd[5], "C5:Mod\xE8le des commandes");
    EXPECT_EQ(mcd[6], "O0>52:BASE.SCH");
    EXPECT_EQ(mcd[12], "C305:VENTES");
    EXPECT_EQ(mcd[17], "C8:Une personne|qui commande||Client connu du service");
    EXPECT_EQ(count(mcd, 'O'), 13);
    EXPECT_EQ(count(mcd, 'L'), 9);
    // This link has no third object, which shows as type 0 and an empty name. The end of the
    // object is still set, while the link has cleared its own.
    EXPECT_EQ(mcd.back(), "L4:2 PASSER,3 P3,0  eo");

    const Trace mlr = WalkFile(dir + "MLR.EXP");
    ASSERT_EQ(mlr.size(), 28u);
    EXPECT_EQ(mlr[2], "C301:Logique");
    // Code 57 is the key value, whose trailing blanks are part of the text.
    EXPECT_EQ(mlr[10], "C57:P   ");
    EXPECT_EQ(mlr[11], "L5:6 NUMCLI,5 CLIENT,0  eo");
    EXPECT_EQ(mlr[12], "C26:6") << "a link's characteristics follow it";
    EXPECT_EQ(mlr.back(), "C35:A");

    // The activity types come before the schema; once they are the sub-types,
    // activities are read as such. The body is in code page 850.
    const Trace mga = WalkFile(dir + "MGA.EXP", {"TACHE", "PHASE"});
    ASSERT_EQ(mga.size(), 32u);
    // Index -1 and an empty name mean that no sub-type is current yet.
    EXPECT_EQ(mga[5], "O66>66:TACHE s-1=") << "a type of the table leaves the current sub-type";
    // The literal is split because "d" is a hexadecimal digit: unsplit, the escape would run on
    // into "dure". The expected byte is the converted one, not the code page 850 byte of the file.
    EXPECT_EQ(mga[8], "C75:Proc\xE9" "dure");
    EXPECT_EQ(mga[26], "O66>66:SAISIR s0=TACHE");
    EXPECT_EQ(mga[30], "L304:66 SAISIR,61 BON,61 ACCEPTE eo");
    EXPECT_EQ(mga.back(), "O66>66:VALIDER s1=PHASE");
}

TEST(PorvelReaderLibrary, WithoutReaderOrFileNothingIsRead)
{
    vtest::TempDir dir;
    EXPECT_EQ(StartImport430(dir.File("ABSENT.EXP").c_str(), "Vandrel", nullptr), 0);
    EXPECT_EQ(IsObject(), 0);
    EXPECT_EQ(IsLink(), 0);
    EXPECT_EQ(GetIdObject(), 0);
    // Both values are filled beforehand, so the checks below prove that a failed read resets them
    // instead of leaving them alone.
    short type = 5;
    char text[kImport430TextBufferSize] = "x";
    EXPECT_EQ(ReadObject(&type, text), 0);
    EXPECT_EQ(type, 0);
    EXPECT_STREQ(text, "");
    // The answer is an empty string, not null, and must be so even if an earlier test in the same
    // process has set sub-type 0.
    EXPECT_STREQ(GetSousType(0), "");
    EXPECT_STREQ(GetCurrentSousType(), "");
    // A folder is no export file.
    EXPECT_EQ(StartImport430(dir.Path().c_str(), "Vandrel", nullptr), 0);
    EXPECT_EQ(IsObject(), 0);
    // Ending twice ends once.
    vtest::WriteAll(dir.File("T.EXP"), kHeader + "O\\INDIVIDU\\A\r\n");
    ASSERT_EQ(StartImport430(dir.File("T.EXP").c_str(), "Vandrel", nullptr), 1);
    EXPECT_EQ(IsObject(), 1);
    EndImport430();
    EndImport430();
    // After the end the reader answers as if no file had been opened, although the object line was
    // never read.
    EXPECT_EQ(IsObject(), 0);
}

TEST(PorvelReaderLibrary, TextsShareOneBuffer)
{
    const char* object = GetImpexpDLLString(7022);
    // The copy must be taken before the next call, which overwrites the text that object points
    // to.
    const std::string copy = object;
    const char* link = GetImpexpDLLString(7024);
    // This compares the two addresses, not the characters: both calls answer the same buffer.
    EXPECT_EQ(object, link);
    EXPECT_STREQ(link, "Lien %d / %d");
    EXPECT_EQ(copy, "Objet %d / %d");
    // The split before "ffectu" keeps the letters f out of the hexadecimal escape.
    EXPECT_STREQ(GetImpexpDLLString(7007), "Description du sch\xE9ma attendue.\nAssurez vous que l'export a \xE9t\xE9 "
                                           "\xE9" "ffectu\xE9 par une s\xE9lection sur un seul sch\xE9ma");
    EXPECT_STREQ(GetImpexpDLLString(7001), "");
    // The words of the files are the same in English.
    AfxSetResourceLanguage(1);
    EXPECT_STREQ(GetImpexpDLLString(7024), "Link %d / %d");
    // 27057 is 27000 plus 57, the code under which a CLE line is read. The reader matches this
    // word in the files, so translating it would break the import.
    EXPECT_STREQ(GetImpexpDLLString(27057), "CLE");
    // The language outlasts the call, so it is put back for the tests that run later in this
    // process.
    AfxSetResourceLanguage(0);
}

TEST(PorvelReaderLibrary, SchemaDialogShowsWhatItWasGiven)
{
    CUiTestDriver driver;
    CreateDialogInfoImport(nullptr);
    // A value is placed by record type and characteristic code, with 0 for the record's own name.
    // Here 52 with 0 fills control 1001, 52 with 305 fills 1004 and 302 with 5 fills 1008. A pair
    // without a control is dropped, as the two "ignored" texts show.
    SetValueDialogInfoImport(52, 0, "BASE.SCH");
    SetValueDialogInfoImport(52, 305, "VENTES");
    SetValueDialogInfoImport(302, 10, "ignored");
    SetValueDialogInfoImport(302, 5, "Mod\xE8le des commandes");
    SetValueDialogInfoImport(52, 99, "ignored");
    CString caption, beside;
    std::vector<CString> values;
    // The handler is registered first because it runs while ShowDialogInfoImport is waiting. It
    // only collects values; they are compared once the dialog has closed.
    driver.OnDialog(101, [&](CDialog& d) {
        d.GetWindowText(caption);
        const DialogTemplate* t = d.GetDialogTemplate();
        ASSERT_NE(t, nullptr);
        // Starts at 1 because the label sought is the control just before 1004 in the template.
        for (std::size_t i = 1; i < t->controls.size(); ++i)
            if (t->controls[i].id == 1004)
                beside = t->controls[i - 1].text;
        // The ids are read in order, so values[i] belongs to control 1001 + i and lines up with
        // the expected list.
        for (int id = 1001; id <= 1008; ++id)
            values.push_back(d.GetDlgItemText(id));
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(ShowDialogInfoImport(), 1);
    EXPECT_EQ(caption, "Import Porvel 4.30") << "the library's template, not the program's 101";
    EXPECT_EQ(beside, "Groupe:");
    const std::vector<CString> expected = {"BASE.SCH", "", "", "VENTES", "", "", "", "Modèle des commandes"};
    EXPECT_EQ(values, expected);
    // The dialog can be shown again without being created again; cancelling it answers 2 where OK
    // answered 1.
    driver.OnDialog(101, [&](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    EXPECT_EQ(ShowDialogInfoImport(), 2);
    DestroyDialogInfoImport();
    // A second destroy must do nothing.
    DestroyDialogInfoImport();
    EXPECT_EQ(ShowDialogInfoImport(), 2) << "no dialog: nothing to accept";
}
