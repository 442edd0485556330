// The record file library: how lines become records, the ids the callback
// answers, the files it refuses, and its own texts.

#include "importers/records/VRImport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The import takes a bare function as its callback, so Record leaves what it saw in these globals.
// Read resets both before an import; a test that calls VRIMPORT_Import directly clears g_records
// itself.
std::vector<std::string> g_records;
WORD g_nextId = 0;

// A null text shows as - and an empty one as '', so the expected strings tell a missing text from
// an empty one.
std::string Text(const char* text) { return text ? std::string("'") + text + "'" : "-"; }

// "kind code code2 text1 code3 text2 text3"; objects and links answer 10, 11, ...
WORD Record(ImportRecord* r)
{
    // The context closes the entry: Read passes 7 to the import, hence the @7 in the expected
    // records.
    g_records.push_back(std::to_string(r->kind) + " " + std::to_string(r->code) + " " + std::to_string(r->code2) + " "
                        + Text(r->text1) + " " + std::to_string(r->code3) + " " + Text(r->text2) + " " + Text(r->text3)
                        + " @" + std::to_string(r->context));
    // The id answered here comes back as the code of the characteristics that follow. The first
    // object of a run answers 10, so its UO::5 line arrives as "2 10 5".
    return r->kind == 1 || r->kind == 4 ? g_nextId++ : 0;
}

// The path is built from dir, so dir must stay declared first.
struct Reader {
    vtest::TempDir dir;
    std::string path = dir.File("records.exp");

    // The callback stays registered in the library after a test. Registering it again here undoes
    // the null callback that another test leaves behind.
    Reader() { VRIMPORT_ActivateVandrelCallbackImportFunction(Record); }

    std::vector<std::string> Read(const std::string& bytes, int expected = 1)
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the import opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        g_records.clear();
        g_nextId = 10;
        EXPECT_EQ(VRIMPORT_Import(path.c_str(), 7), expected);
        return g_records;
    }
};

TEST(RecordFileReader, LinesBecomeRecords)
{
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> records;
    } cases[] = {
        {"an object and its characteristic, CR LF lines, indented UO",
         "AO:1:CLIENT\r\n  UO::5:Le client\r\n",
         {"1 1 0 'CLIENT' 0 - - @7", "2 10 5 'Le client' 0 - - @7"}},
        {"an AO ending after its type has an empty name; lower-case kinds count",
         "ao:4\nuo::7:x\n", {"1 4 0 '' 0 - - @7", "2 10 7 'x' 0 - - @7"}},
        {"a raw ':' cuts a text; runs of ':' merge", "AO:1:A\n  UO::53:avant:après\nAO::2::B\n",
         {"1 1 0 'A' 0 - - @7", "2 10 53 'avant' 0 - - @7", "1 2 0 'B' 0 - - @7"}},
        {"a link and its characteristic take the link's id; a missing link text is empty",
         "AL:1:1:CLIENT:4:CLIENT.NOM\n  UL::42:texte\nAL:3:1:E:3:P:lien:rest\n",
         {"4 1 1 'CLIENT' 4 'CLIENT.NOM' '' @7", "5 10 42 'texte' 0 - - @7", "4 3 1 'E' 3 'P' 'lien' @7"}},
        {"a characteristic before any object or link carries id 0", "  UO::5:orphan\nUL::6:x\n",
         {"2 0 5 'orphan' 0 - - @7", "5 0 6 'x' 0 - - @7"}},
        {"a last line without a line break keeps its last character", "AO:1:A\nAO:1:LAST",
         {"1 1 0 'A' 0 - - @7", "1 1 0 'LAST' 0 - - @7"}},
        {"other lines, blank lines and NUL bytes are skipped or cut safely",
         std::string("\n\nXX:1:A\nAO:1:N") + std::string(1, '\0') + "M\n",
         {"1 1 0 'N' 0 - - @7"}},
        {"numbers saturate and a sign or garbage reads 0", "AO:99999999999:A\nAO:-3:B\nAO:x:C\nAO:65535:D\n",
         {"1 65535 0 'A' 0 - - @7", "1 0 0 'B' 0 - - @7", "1 0 0 'C' 0 - - @7", "1 65535 0 'D' 0 - - @7"}},
    };
    // One reader serves every case, because Read empties the records and restarts the ids at 10.
    Reader reader;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reader.Read(c.bytes), c.records);
    }
}

TEST(RecordFileReader, LongLinesAreReadInPieces)
{
    Reader reader;
    // The first 1023 bytes are one line; the rest, a line of its own.
    const std::string name(1023 - 5, 'N');
    // "AO:1:" takes 5 characters and the name 1018, which fills the 1023 bytes exactly.
    // "AO:2:TAIL" therefore starts a new line although no line break stands before it.
    const auto records = reader.Read("AO:1:" + name + "AO:2:TAIL\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], "1 1 0 '" + name + "' 0 - - @7");
    EXPECT_EQ(records[1], "1 2 0 'TAIL' 0 - - @7");
}

TEST(RecordFileReader, FilesThatCannotBeReadAnswerZero)
{
    // The reader is needed for its callback too: a record wrongly delivered by one of these
    // imports would then show in g_records.
    Reader reader;
    g_records.clear();
    EXPECT_EQ(VRIMPORT_Import(reader.dir.File("missing.exp").c_str(), 1), 0);
    EXPECT_EQ(VRIMPORT_Import(reader.dir.Path().c_str(), 1), 0);
    EXPECT_EQ(VRIMPORT_Import(nullptr, 1), 0);
    EXPECT_TRUE(g_records.empty());
    // Root reads a file whatever its permission bits say, so the check would fail there and is
    // skipped.
    if (::geteuid() != 0) {
        reader.Read("AO:1:A\n");
        ::chmod(reader.path.c_str(), 0);
        // The read above succeeded and left one record, which must go before the emptiness check.
        g_records.clear();
        EXPECT_EQ(VRIMPORT_Import(reader.path.c_str(), 1), 0);
        EXPECT_TRUE(g_records.empty());
    }
    // An empty file is read: nothing in it.
    EXPECT_TRUE(reader.Read("", 1).empty());
}

TEST(RecordFileReader, WithoutCallbackNothingFails)
{
    Reader reader;
    VRIMPORT_ActivateVandrelCallbackImportFunction(nullptr);
    std::ofstream(reader.path) << "AO:1:A\n  UO::5:x\n";
    // The import still answers 1 when nobody receives its records, also for a characteristic whose
    // object got no id from a callback.
    EXPECT_EQ(VRIMPORT_Import(reader.path.c_str(), 1), 1);
}

TEST(RecordFileReader, TheLibraryNamesTheCodesOfTheFormat)
{
    EXPECT_STREQ(VRIMPORT_GetVRImportDLLString(25001), "ENTITE");
    EXPECT_STREQ(VRIMPORT_GetVRImportDLLString(25069), "POSTE TRAVAIL");
    EXPECT_STREQ(VRIMPORT_GetVRImportDLLString(26005), "ATT/TAB");
    EXPECT_STREQ(VRIMPORT_GetVRImportDLLString(27053), "DESCRIPTION");
    EXPECT_STREQ(VRIMPORT_GetVRImportDLLString(27096), "MULTI VALUEE");
    // An unknown number answers an empty string, not null.
    EXPECT_STREQ(VRIMPORT_GetVRImportDLLString(12345), "");
}

} // namespace
