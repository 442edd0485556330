// The frames the AS/400 module sends: a whole generation against a golden
// byte sequence, the layout rules of a field definition, the connection's
// own requests and what a run does when a frame cannot be sent.

#include "tests/plugins/as400/AS400Fixture.h"

#include "plugins/as400/Generation.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/core/PrivateProfile.h"
#include "platform/kx/KX.h"
#include "platform/ui/TestDriver.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// The module's exports, compiled into this program.
extern "C" int VRAS400OpenConnexion(void* parentWindow, int document);
// The tests below expect 1 when the state dialog has been shown and closed with OK, and 2 when the
// host refuses.
extern "C" int VRAS400DisplayDialogState(void* parentWindow, int document);

namespace {

// Each value is a frame's first three bytes read with the high byte first, the way Codes() builds
// them: bytes 00 03 FF give 0x0003FF. A frame shorter than three bytes reads as 0xFFFFFFFF, which
// differs from kEndGeneration, so it cannot pass for the end of a generation.
enum : unsigned {
    kCreateDictionary = 0x000000,
    kDictionaryFormat = 0x000001,
    kFieldDefinition = 0x000002,
    kEndDictionary = 0x0000FF,
    kCreateFile = 0x000100,
    kFileRecord = 0x000101,
    kFileField = 0x000102,
    kAccessKey = 0x000103,
    kEndFiles = 0x0001FF,
    kEndGeneration = 0xFFFFFF,
    kConnect = 0x000300,
    kDisconnect = 0x0003FF,
    kState = 0x000400,
};

// Frames as reviewed text: a header each, then 16 bytes a line in hex and as characters.
std::string Dump(const std::vector<std::vector<unsigned char>>& frames)
{
    // The result must be the same on every run, since it is compared byte for byte with a stored
    // file. Frame numbers start at 1, while offsets within a frame are decimal and start at 0.
    std::ostringstream out;
    for (size_t f = 0; f < frames.size(); ++f) {
        const auto& frame = frames[f];
        out << "frame " << f + 1 << " (" << frame.size() << " bytes)\n";
        for (size_t row = 0; row < frame.size(); row += 16) {
            char offset[8];
            std::snprintf(offset, sizeof offset, "%04zu ", row);
            out << offset;
            std::string text;
            for (size_t i = row; i < row + 16; ++i) {
                if (i < frame.size()) {
                    char hex[4];
                    std::snprintf(hex, sizeof hex, " %02X", frame[i]);
                    out << hex;
                    // Bytes outside 0x20..0x7E become dots, so control bytes and accented text
                    // cannot disturb the lines of the dump.
                    text += frame[i] >= 0x20 && frame[i] < 0x7F ? static_cast<char>(frame[i]) : '.';
                } else {
                    // Three blanks stand for each missing byte of a short last row, which keeps
                    // the character column aligned.
                    out << "   ";
                }
            }
            out << "  " << text << "\n";
        }
    }
    return out.str();
}

int MakeDocument(const char* name, const char* library, const char* format)
{
    // Attributes 500, 501 and 502 carry the dictionary name, its library and its format. The state
    // query reads the first two back: library in bytes 3 to 12 of its frame, name in bytes 13 to
    // 22.
    const int document = VRKXCreateDocument();
    VRKXSetDocumentExtAttValue(document, 500, name, 0);
    VRKXSetDocumentExtAttValue(document, 501, library, 0);
    VRKXSetDocumentExtAttValue(document, 502, format, 0);
    return document;
}

// The golden model: four user types (packed with bounds, variable alpha with
// coded values and a user edit code, a date, a time), a table with a key
// and one without.
int MakeFixture()
{
    const int document = MakeDocument("DICTVR", "BIBVR", "FMTDIC");
    KxAddUserType("MONTANT", {{109, "372"}, {107, "9"}, {108, "2"}, {2, "Montant"}, {3, "Montant en euros"},
                              {100, "J"}, {101, "0"}, {103, "0"}, {104, "99999"}, {400, "'   .  '"}});
    // The id is kept because the coded values are attached to the type by id, whereas the
    // attributes further down refer to a type by name through 117.
    const int pays = KxAddUserType("CODEPAYS", {{109, "366"}, {107, "3"}, {2, "Code du pays de livraison"},
                                                {100, "5"}, {401, "ABC"}, {101, "FR"}});
    for (const char* value : {"FR", "BE", "CH"})
        VRKXAddTypeValeurCodee(pays, value);
    KxAddUserType("DATECDE", {{109, "376"}, {100, "DD/MM/YY"}, {107, "8"}});
    KxAddUserType("HEURE", {{109, "377"}, {100, "hh.mm.ss"}});

    const int client = KxAddTable("CLIENT", "Clients");
    VRKXSetTableExtAttValue(client, 307, "BIBCLI", 0);
    VRKXSetTableExtAttValue(client, 308, "DICTVR", 0);
    VRKXSetTableExtAttValue(client, 309, "BIBVR", 0);
    VRKXSetTableExtAttValue(client, 310, "FMTCLI", 0);
    // The "T" in 120 makes this attribute a key, and CLIENT is therefore the one table here that
    // gets an access key frame.
    KxAddAttribute(client, "NUMCLI", {{120, "T"}});
    KxAddAttribute(client, "PAYS", {{117, "CODEPAYS"}});
    const int commande = KxAddTable("COMMANDE", "Commandes des clients");
    KxAddAttribute(commande, "NUMCDE", {{117, "MONTANT"}});
    KxAddAttribute(commande, "DATE", {{117, "DATECDE"}});
    return document;
}

std::string ReadText(const std::string& path)
{
    // A file that cannot be opened yields an empty string, so a missing golden file shows up as a
    // difference and not as a pass. Binary mode keeps line ends as they are stored.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using AS400FramesTest = AS400Test;

TEST_F(AS400FramesTest, AGenerationSendsTheGoldenFrames)
{
    const int document = MakeFixture();
    CUiTestDriver driver;
    // Opening sends a connect of its own and Run() sends another, hence the two kConnect at the
    // head of the list below. Tests that build a CAS400Connexion directly see just one.
    ASSERT_TRUE(AS400OpenConnexion());
    ASSERT_EQ(CAS400Generation(*AS400GetConnexion(), document).Run(), CAS400Generation::Result::Done);

    const std::string golden = std::string(VANDREL_SOURCE_DIR) + "/tests/data/plugins/as400/generation-frames.txt";
    const std::string actual = Dump(m_log->frames);
    // On a difference the dump actually sent is written to the temporary folder, ready to be
    // compared with the golden file. The failure is not fatal, so the order of the codes is still
    // checked afterwards.
    if (actual != ReadText(golden)) {
        const std::string written = ::testing::TempDir() + "generation-frames.txt";
        std::ofstream(written, std::ios::binary) << actual;
        ADD_FAILURE() << "the frames differ from " << golden << "; sent: " << written;
    }
    // Four user types give four field definitions. Each table gives a create, a record and two
    // fields, and CLIENT adds its access key before COMMANDE starts.
    EXPECT_EQ(Codes(), (std::vector<unsigned>{kConnect, kConnect, kCreateDictionary, kDictionaryFormat,
                                              kFieldDefinition, kFieldDefinition, kFieldDefinition,
                                              kFieldDefinition, kEndDictionary, kCreateFile, kFileRecord,
                                              kFileField, kFileField, kAccessKey, kCreateFile, kFileRecord,
                                              kFileField, kFileField, kEndFiles, kEndGeneration}));
}

TEST_F(AS400FramesTest, AFieldDefinitionLaysOutItsFields)
{
    KxAddUserType("CODEPAYS", {{109, "366"}, {107, "3"}, {108, "0"}, {2, "Code du pays de livraison"},
                               {100, "5"}, {401, "ABC"}, {101, "X"}});
    KxAddUserType("QUANTITE", {{109, "371"}, {107, "12345678"}, {101, "0"}, {103, "1"}});
    KxAddUserType("JOUR", {{109, "376"}, {100, "DD/MM/YY"}});
    KxAddUserType("INSTANT", {{109, "378"}, {100, "yyyy-mm-dd"}});
    KxAddUserType("MOMENT", {{109, "377"}, {100, "HH:MM:SS"}});
    KxAddUserType("ABCDEFGHIJKL", {{109, "999"}});
    CUiTestDriver driver;
    // This connection is local to the test and separate from the one AS400GetConnexion() returns,
    // but its link writes to the same log.
    CAS400Connexion connexion(std::make_unique<CRecordingLink>(m_log));
    ASSERT_EQ(CAS400Generation(connexion, VRKXCreateDocument()).Run(), CAS400Generation::Result::Done);
    std::vector<std::vector<unsigned char>> fields;
    // All three code bytes are compared, because the last one alone is ambiguous: a file field is
    // 00 01 02 and also ends in 02.
    for (const auto& frame : m_log->frames)
        if (frame[2] == 0x02 && frame[1] == 0 && frame[0] == 0)
            fields.push_back(frame);
    // The checks below index fields[0] to fields[5] in the order the types were added, so a wrong
    // count has to stop the test here.
    ASSERT_EQ(fields.size(), 6u);

    // Variable alpha: quoted, the user format of edit code 5, the heading in 20-character pieces.
    const auto& alpha = fields[0];
    EXPECT_EQ(Field(alpha, 3, 12), "CODEPAYS  ");
    EXPECT_EQ(alpha[13], 'A');
    // Two right-aligned numbers share these seven bytes: the length in 14 to 18 ("    3") and the
    // decimals in 19 and 20 (" 0").
    EXPECT_EQ(Field(alpha, 14, 20), "    3 0");
    EXPECT_EQ(Field(alpha, 71, 90), "Code du pays de livr");
    EXPECT_EQ(Field(alpha, 91, 110), "aison               ");
    EXPECT_EQ(Field(alpha, 111, 130), std::string(20, ' '));
    EXPECT_EQ(alpha[131], 'O');
    EXPECT_EQ(Field(alpha, 132, 139), "        ");
    EXPECT_EQ(Field(alpha, 140, 149), "ABC       ");
    // Word 189 is the length of the default value, quotes included: X is sent as 'X', so 3. The
    // values themselves start at byte 201, after the fixed part.
    EXPECT_EQ(Word(alpha, 189), 3);
    EXPECT_EQ(Field(alpha, 201, alpha.size() - 1), "'X'");

    // Packed: unquoted default and minimum, a length that fills its field exactly.
    const auto& packed = fields[1];
    EXPECT_EQ(packed[13], 'P');
    // The length 12345678 has eight digits for five columns, and the first five are kept.
    EXPECT_EQ(Field(packed, 14, 18), "12345");
    EXPECT_EQ(packed[131], 'N');
    EXPECT_EQ(Word(packed, 189), 1);
    EXPECT_EQ(Word(packed, 193), 1);
    // Default "0" and minimum "1" follow each other with no separator. Only their lengths, in
    // words 189 and 193, tell where one ends and the next begins. The frame is thus 201 + 1 + 1 =
    // 203 bytes.
    EXPECT_EQ(Field(packed, 201, packed.size() - 1), "01");
    EXPECT_EQ(packed.size(), 203u);

    // Dates and times: the pattern's code whatever its case.
    EXPECT_EQ(fields[2][13], 'L');
    // Bytes 132 to 135 hold the date code and 136 to 139 the time code. A date fills the first
    // half, a time the second, and a timestamp both: "JIS " then "ISO ".
    EXPECT_EQ(Field(fields[2], 132, 139), "DMY/    ");
    EXPECT_EQ(fields[3][13], 'Z');
    EXPECT_EQ(Field(fields[3], 132, 139), "JIS ISO ");
    EXPECT_EQ(fields[4][13], 'T');
    EXPECT_EQ(Field(fields[4], 132, 139), "    HMS:");
    // An unknown logical type is alphanumeric; a code is cut to its field.
    EXPECT_EQ(fields[5][13], 'A');
    EXPECT_EQ(Field(fields[5], 3, 12), "ABCDEFGHIJ");
    // With no default, bound or coded value, the frame stops at its fixed part of 201 bytes.
    EXPECT_EQ(fields[5].size(), 201u);
}

TEST_F(AS400FramesTest, EachRunReadsTheTypeAssociations)
{
    KxAddUserType("PRIX", {{109, "372"}});
    CUiTestDriver driver;
    CAS400Connexion connexion(std::make_unique<CRecordingLink>(m_log));
    ASSERT_EQ(CAS400Generation(connexion, VRKXCreateDocument()).Run(), CAS400Generation::Result::Done);
    // The association is changed between two runs on the same connection. The second run must pick
    // it up, turning the letter for type 372 from P into S, which fails if associations are kept
    // from one run to the next.
    ASSERT_TRUE(CPrivateProfile(L4GProfilePath())
                    .WriteString("VR vers AS/400", CString::FromUtf8("Décimal"), CString::FromUtf8("Numérique étendu")));
    ASSERT_EQ(CAS400Generation(connexion, VRKXCreateDocument()).Run(), CAS400Generation::Result::Done);
    std::vector<char> letters;
    // The size is tested first because the loop sees every frame, including ones too short to have
    // a byte 13.
    for (const auto& frame : m_log->frames)
        if (frame.size() > 13 && frame[0] == 0 && frame[1] == 0 && frame[2] == 2)
            letters.push_back(static_cast<char>(frame[13]));
    EXPECT_EQ(letters, (std::vector<char>{'P', 'S'}));
}

TEST_F(AS400FramesTest, EveryCodedValueIsSent)
{
    const int alpha = KxAddUserType("PAYS", {{109, "365"}});
    const int packed = KxAddUserType("TAUX", {{109, "372"}});
    for (const char* value : {"FR", "BE", "CH"})
        VRKXAddTypeValeurCodee(alpha, value);
    for (const char* value : {"1", "2", "3", "4"})
        VRKXAddTypeValeurCodee(packed, value);
    CUiTestDriver driver;
    CAS400Connexion connexion(std::make_unique<CRecordingLink>(m_log));
    ASSERT_EQ(CAS400Generation(connexion, VRKXCreateDocument()).Run(), CAS400Generation::Result::Done);
    ASSERT_GE(m_log->frames.size(), 5u);
    // Frames 0 to 2 are the connect, the dictionary and its format, so the two field definitions
    // are frames 3 and 4, in the order the types were added.
    const auto& first = m_log->frames[3];
    const auto& second = m_log->frames[4];
    // Word 191 is the length of the whole list of coded values, separators included: three quoted
    // values of 4 bytes and two spaces make 14. The packed type has no quotes: four digits and
    // three spaces make 7.
    EXPECT_EQ(Word(first, 191), 14);
    EXPECT_EQ(Field(first, 201, first.size() - 1), "'FR' 'BE' 'CH'");
    EXPECT_EQ(Word(second, 191), 7);
    EXPECT_EQ(Field(second, 201, second.size() - 1), "1 2 3 4");
}

TEST_F(AS400FramesTest, AFieldTooLongForAFrameIsToldAndSkipped)
{
    const int big = KxAddUserType("GRAND", {{109, "365"}});
    const std::string value(1000, 'v');
    // Quoted and separated by spaces, these values would take 40 x 1002 + 39 = 40119 bytes, more
    // than a frame holds.
    for (int i = 0; i < 40; ++i)
        VRKXAddTypeValeurCodee(big, value.c_str());
    KxAddUserType("PETIT", {{109, "365"}});
    CUiTestDriver driver;
    CAS400Connexion connexion(std::make_unique<CRecordingLink>(m_log));
    ASSERT_EQ(CAS400Generation(connexion, VRKXCreateDocument()).Run(), CAS400Generation::Result::Done);
    // Just one field definition goes out, with nothing partial for GRAND, and the run goes on to
    // its end and still answers Done.
    EXPECT_EQ(Codes(), (std::vector<unsigned>{kConnect, kCreateDictionary, kDictionaryFormat, kFieldDefinition,
                                              kEndDictionary, kEndFiles, kEndGeneration}));
    EXPECT_EQ(Field(m_log->frames[3], 3, 12), "PETIT     ");
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_NE(driver.MessageBoxes()[0].text.Find("GRAND"), -1);
    EXPECT_EQ(driver.MessageBoxes()[0].caption, "Interface AS/400");
}

TEST_F(AS400FramesTest, ATableWithoutKeysAndAFieldWithoutUserType)
{
    const int table = KxAddTable("ARTICLE", "Articles");
    KxAddAttribute(table, "REF", {});
    KxAddAttribute(table, "NOM", {{120, "F"}});
    CUiTestDriver driver;
    CAS400Connexion connexion(std::make_unique<CRecordingLink>(m_log));
    ASSERT_EQ(CAS400Generation(connexion, VRKXCreateDocument()).Run(), CAS400Generation::Result::Done);
    EXPECT_EQ(Codes(), (std::vector<unsigned>{kConnect, kCreateDictionary, kDictionaryFormat, kEndDictionary,
                                              kCreateFile, kFileRecord, kFileField, kFileField, kEndFiles,
                                              kEndGeneration}));
    // Frame 5 is the file record, after the connect, three dictionary frames and the create. Its
    // byte 13 is N here because neither attribute has "T" in 120; the "F" of NOM does not count as
    // a key.
    EXPECT_EQ(m_log->frames[5][13], 'N');
    // A field without a user type repeats its own name in the second ten columns.
    EXPECT_EQ(Field(m_log->frames[6], 3, 22), "REF       REF       ");
}

TEST_F(AS400FramesTest, CancellingTheProgressStopsTheFrames)
{
    KxAddUserType("A", {{109, "365"}});
    KxAddUserType("B", {{109, "365"}});
    CUiTestDriver driver;
    // Dialog 102 is the progress window. The cancel takes effect after the connect and before the
    // dictionary is created, and no closing frames follow it.
    driver.OnDialog(102, [](CDialog& progress) { CUiTestDriver::Click(progress, IDCANCEL); });
    CAS400Connexion connexion(std::make_unique<CRecordingLink>(m_log));
    EXPECT_EQ(CAS400Generation(connexion, VRKXCreateDocument()).Run(), CAS400Generation::Result::Cancelled);
    EXPECT_EQ(Codes(), std::vector<unsigned>{kConnect});
}

TEST_F(AS400FramesTest, ARefusedConnectSendsNoDictionary)
{
    KxAddUserType("A", {{109, "365"}});
    // The link logs a frame before it answers, so the refused connect is still counted. The run
    // ends as Failed without showing a message box itself.
    m_log->status = 5;
    CUiTestDriver driver;
    CAS400Connexion connexion(std::make_unique<CRecordingLink>(m_log));
    EXPECT_EQ(CAS400Generation(connexion, VRKXCreateDocument()).Run(), CAS400Generation::Result::Failed);
    EXPECT_EQ(Codes(), std::vector<unsigned>{kConnect});
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST_F(AS400FramesTest, TheLibraryKeepsOneConnection)
{
    ASSERT_EQ(VRAS400OpenConnexion(nullptr, MakeDocument("D1", "B1", "F1")), 1);
    CAS400Connexion* first = AS400GetConnexion();
    // The second call names another document but must neither reconnect nor replace the
    // connection: same pointer, still one frame.
    ASSERT_EQ(VRAS400OpenConnexion(nullptr, MakeDocument("D2", "B2", "F2")), 1);
    EXPECT_EQ(AS400GetConnexion(), first);
    ASSERT_EQ(m_log->frames.size(), 1u);
    EXPECT_EQ(m_log->frames[0], (std::vector<unsigned char>{0x00, 0x03, 0x00, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));

    // Without a session nothing is sent at the close; with one, the disconnect.
    AS400CloseConnexion();
    EXPECT_EQ(AS400GetConnexion(), nullptr);
    EXPECT_EQ(m_log->frames.size(), 1u);
    // Closing again when there is no connection must do nothing.
    AS400CloseConnexion();
    ASSERT_TRUE(AS400OpenConnexion());
    // The recording link never opens a session by itself, so the flag is set by hand for the close
    // to find one. The close then sends the disconnect and releases the link; the earlier close,
    // with no session, did not release it, hence a total of 1.
    m_log->open = TRUE;
    AS400CloseConnexion();
    EXPECT_EQ(m_log->frames.back(), (std::vector<unsigned char>{0x00, 0x03, 0xFF}));
    EXPECT_EQ(m_log->released, 1);
}

TEST_F(AS400FramesTest, AHostThatIsDoneEndsTheConnectionAfterTheStateDialog)
{
    CUiTestDriver driver;
    // The link leaves the request in the buffer, so the library name is read back as the host's
    // progress in hundredths of a percent: "9999" is 99.99 and keeps the connection, "10000" is
    // 100 and ends it.
    const struct {
        const char* library;
        bool open;
    } cases[] = {{"9999", true}, {"10000", false}};
    for (const auto& c : cases) {
        const int document = MakeDocument("DICTVR", c.library, "F");
        driver.OnDialog(110, [](CDialog& dialog) { CUiTestDriver::Click(dialog, IDOK); });
        EXPECT_EQ(VRAS400DisplayDialogState(nullptr, document), 1) << c.library;
        EXPECT_EQ(AS400GetConnexion() != nullptr, c.open) << c.library;
        // The state query stays the last frame even when the connection ends, because the log
        // reports no open session to disconnect.
        EXPECT_EQ(Codes().back(), kState) << c.library;
    }
    m_log->status = 1;
    // The previous case ended the connection, so this call has to open a new one and is refused.
    // The count below stays at 2, as no dialog is shown.
    EXPECT_EQ(VRAS400DisplayDialogState(nullptr, MakeDocument("D", "B", "F")), 2);
    EXPECT_EQ(driver.DialogsShown().size(), 2u);
}

TEST_F(AS400FramesTest, AConnectionRefusedOrUnavailableIsGone)
{
    m_log->status = 1;
    EXPECT_FALSE(AS400OpenConnexion());
    EXPECT_EQ(AS400GetConnexion(), nullptr);
    EXPECT_EQ(m_log->frames.size(), 1u);
    m_log->status = 0;
    // An unavailable link is noticed before anything is sent, so the count stays at the one frame
    // of the refused attempt.
    m_log->available = FALSE;
    EXPECT_FALSE(AS400OpenConnexion());
    EXPECT_EQ(AS400GetConnexion(), nullptr);
    EXPECT_EQ(m_log->frames.size(), 1u);
}

TEST_F(AS400FramesTest, TheStateQueryAsksAboutTheDocumentOfTheCall)
{
    const int first = MakeDocument("DICTIONNAIRE1", "BIBLIOTHEQUE", "F");
    const int second = MakeDocument("D2", "-2500", "F");
    ASSERT_TRUE(AS400OpenConnexion());
    CAS400Connexion& connexion = *AS400GetConnexion();
    // The null link leaves the request in the buffer: its text reads back.
    EXPECT_EQ(connexion.QueryState(first), 0.0);
    // The code starts with a zero byte, so the string needs its explicit length of 3. Both names
    // are cut to ten characters.
    EXPECT_EQ(Field(m_log->frames.back(), 0, 22), std::string("\x00\x04\x00", 3) + "BIBLIOTHEQDICTIONNAI");
    // The reply is a signed number of hundredths: -2500 reads as -25. Text that is not a number,
    // as in the query before, reads as 0.
    EXPECT_DOUBLE_EQ(connexion.QueryState(second), -25.0);
    EXPECT_EQ(Field(m_log->frames.back(), 3, 22), "-2500     D2        ");
}

TEST_F(AS400FramesTest, TheFrameWritesKeepTheirFields)
{
    CAS400Connexion connexion(std::make_unique<CAS400NullLink>());
    connexion.Clear();
    connexion.PutCode(0x123456);
    // Text longer than its field keeps its beginning even when right-aligned: ABCDEFG in bytes 3
    // to 5 leaves ABC.
    connexion.PutRightText("ABCDEFG", 3, 5);
    connexion.PutText("XY", 6, 7);
    connexion.PutWord(0x1234, 8);
    // Appended text starts at the current length, 10 here, and its quotes count: 10 + 3 = 13.
    EXPECT_TRUE(connexion.AppendText("q", TRUE));
    EXPECT_EQ(connexion.GetLength(), 13);
    // The word 0x1234 is stored low byte first, as 34 12, unlike the frame code, which has its
    // high byte first.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(connexion.GetBuffer()), 13),
              std::string("\x12\x34\x56" "ABCXY\x34\x12'q'", 13));
    // What would pass the buffer's end is not written.
    connexion.Clear();
    // The last position is inclusive, so kFrameSize is one byte too far. The write is dropped
    // whole, not clipped, and the length stays 0.
    connexion.PutText("A", CAS400Connexion::kFrameSize - 1, CAS400Connexion::kFrameSize);
    EXPECT_EQ(connexion.GetLength(), 0);
    // Empty text still blanks its field and moves the length to kFrameSize - 3. Quoted, "abc"
    // needs 5 bytes and is refused without changing the length, while "a" needs 3 and fills the
    // frame exactly.
    connexion.PutText("", 0, CAS400Connexion::kFrameSize - 4);
    EXPECT_FALSE(connexion.AppendText("abc", TRUE));
    EXPECT_TRUE(connexion.AppendText("a", TRUE));
    EXPECT_EQ(connexion.GetLength(), CAS400Connexion::kFrameSize);
}

} // namespace
