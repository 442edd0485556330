// The reverse core: tokens of a script line by line, the reader's
// primitives, and what a run answers after the end, an error or a cancel.

#include "plugins/framework/ReverseReader.h"
#include "tests/plugins/framework/FrameworkFixture.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Feeds script texts to the lexer directly, and to a reader through a file in a temporary folder.
// The lexer cuts the text at blanks, which vanish, and at delimiters, which come out as tokens of
// their own; its end is signalled by a CUserException. The reader's primitives work on that token
// stream, and Run() turns the way the grammar ended (end of script, syntax error, cancel,
// unreadable file) into a result and at most one message box. The grammar is a lambda, so a test
// decides which primitives are called and in what order.
const char kMagicDelimiters[] = ",{}=\"-";

// Collects tokens until Next() throws; the exception is the one way out of the loop, so it is the
// normal end here and not a failure.
std::vector<std::string> Tokens(const std::string& text, const std::string& delimiters)
{
    CScriptLexer lexer(text, delimiters);
    std::vector<std::string> tokens;
    try {
        for (;;)
            tokens.push_back(lexer.Next().ToUtf8());
    } catch (const CUserException&) {
        EXPECT_TRUE(lexer.AtEnd());
    }
    return tokens;
}

TEST(ScriptLexerTest, SplitsAtBlanksAndDelimiters)
{
    using V = std::vector<std::string>;
    // The lexer knows nothing of quoting: "a b" between quotes still gives a and b, and -1 gives
    // two tokens because the dash is a delimiter.
    const struct {
        const char* text;
        V tokens;
    } cases[] = {
        {"FILE={NAME=\"a b\",-1}\n", {"FILE", "=", "{", "NAME", "=", "\"", "a", "b", "\"", ",", "-", "1", "}"}},
        {"  a\tb \r\nc", {"a", "b", "c"}},        // tab and CRLF are blanks; no final line feed
        {"x\n\n\ny\n", {"x", "y"}},               // empty lines are skipped
        {"", {}},
        {"\"\"", {"\"", "\""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.text, kMagicDelimiters), c.tokens) << c.text;
    // The Progress set: only the quote.
    EXPECT_EQ(Tokens("ADD FIELD \"a-b\" OF t AS character.\n", "\""),
              (V{"ADD", "FIELD", "\"", "a-b", "\"", "OF", "t", "AS", "character."}));
}

TEST(ScriptLexerTest, ALongLineReadsAsTwoAndNoTokenSpansThem)
{
    // 4095 letters and "bc" form one word of 4097 characters. The cut falls after character 4095,
    // and the rest starts a new token although no blank stands there.
    const std::string text = std::string(4095, 'a') + "bc\n";
    const std::vector<std::string> tokens = Tokens(text, kMagicDelimiters);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], std::string(4095, 'a'));
    EXPECT_EQ(tokens[1], "bc");
}

TEST(ScriptLexerTest, PeekKeepsTheTokenAndRewindStartsAgain)
{
    // No delimiters at all: blanks alone separate the two tokens.
    const std::string text = "one two\n";
    const std::string delimiters;
    CScriptLexer lexer(text, delimiters);
    EXPECT_EQ(lexer.Peek(), CString("one"));
    EXPECT_EQ(lexer.Peek(), CString("one"));
    EXPECT_EQ(lexer.Next(), CString("one"));
    EXPECT_EQ(lexer.Next(), CString("two"));
    EXPECT_THROW(lexer.Next(), CUserException);
    // The state turns to the end when Next() finds nothing more, and Rewind() has to reset both
    // this state and the position.
    EXPECT_EQ(lexer.GetState(), CScriptLexer::kStateEnd);
    lexer.Rewind();
    EXPECT_EQ(lexer.GetState(), CScriptLexer::kStateNormal);
    EXPECT_EQ(lexer.Next(), CString("one"));
}

// A reader whose grammar is the test's.
class CTestReader : public CReverseReader {
public:
    CTestReader(const CString& path, const ReverseSettings& settings, std::function<void(CTestReader&)> grammar)
        : CReverseReader(path, std::make_unique<CVRToMagicType>(), settings), m_grammar(std::move(grammar))
    {
    }
    void ReadScript() override { m_grammar(*this); }

private:
    std::function<void(CTestReader&)> m_grammar;
};

// keywordCount bounds the keyword indices, here 0 and 1. The tests that need a given answer after
// an error set resultAfterError on the returned copy.
ReverseSettings MagicSettings()
{
    ReverseSettings settings;
    settings.delimiters = kMagicDelimiters;
    settings.keywordCount = 2; // FILE, NAME in the test's table
    return settings;
}

class ReverseReaderTest : public ::testing::Test {
protected:
    // Writes the bytes unchanged and closes the file before returning. The path is the same on
    // every call, so a later script replaces the earlier one within a test.
    CString Script(const std::string& bytes)
    {
        const std::string path = m_dir.Path() + "/script.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        return CString::FromAnsi(path);
    }

    CFrameworkScope m_scope{MagicModule()};
    vtest::TempDir m_dir;
    CUiTestDriver m_driver;
};

TEST_F(ReverseReaderTest, PrimitivesReadKeywordsSymbolsAndQuotedTexts)
{
    std::vector<CString> read;
    CTestReader reader(Script("file = \"  a\tb\n c\" Name=\"\"{\n"), MagicSettings(), [&](CTestReader& r) {
        // A refused keyword or symbol stays unread: index 1 fails on "file", and index 0 then
        // accepts the same token.
        EXPECT_FALSE(r.AcceptKeyword(1));
        EXPECT_TRUE(r.AcceptKeyword(0)); // any letter case
        EXPECT_FALSE(r.AcceptSymbol("=="));
        r.Expect("=", kReverseEqualExpected);
        r.Expect("\"", kReverseQuoteExpected);
        // Between the quotes stand two blanks, a, a tab, b, a line end, a blank and c. Tab and
        // line end each become one blank, which gives "  a b  c".
        read.push_back(r.ReadQuotedContent()); // blanks one by one, tab and line end as blanks
        r.Expect("\"", kReverseQuoteExpected);
        EXPECT_TRUE(r.AcceptKeyword(1));
        r.Expect("=", kReverseEqualExpected);
        r.Expect("\"", kReverseQuoteExpected);
        read.push_back(r.ReadQuotedContent()); // empty, the closing quote left to read
        // Succeeds just because the empty text left its closing quote unread; had it been
        // consumed, the next token would be the brace.
        EXPECT_TRUE(r.AcceptSymbol("\""));
        EXPECT_EQ(r.m_delimiters, std::string(kMagicDelimiters)); // the blank is no delimiter again
        EXPECT_FALSE(r.AcceptSymbol("}"));
        r.Expect("{", kReverseBraceExpected);
        // Nothing follows the brace, so this call throws the end-of-script exception that Run()
        // answers with 1 and no message.
        r.Lexer().Next();
    });
    EXPECT_EQ(reader.Run(), 1); // the grammar ran into the end of the script
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], CString("  a b  c"));
    EXPECT_EQ(read[1], CString(""));
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    CString dotted = "a.b.c";
    CReverseReader::DotsToUnderscores(dotted);
    EXPECT_EQ(dotted, CString("a_b_c"));
}

TEST_F(ReverseReaderTest, ASyntaxErrorIsShownOnceAndAnswersTheLibrarysResult)
{
    // The same wrong script under both settings shows that the answer comes from resultAfterError
    // and not from the error itself.
    for (const int after : {1, 0}) {
        ReverseSettings settings = MagicSettings();
        settings.resultAfterError = after;
        int reached = 0;
        CTestReader reader(Script("FILE x\n"), settings, [&](CTestReader& r) {
            r.AcceptKeyword(0);
            // Marks how far the grammar got: 1 after the run means that Expect threw on "x" and
            // the line after it was not reached.
            reached = 1;
            r.Expect("=", kReverseEqualExpected);
            reached = 2;
        });
        // Boxes pile up in the driver over both turns, so the count is compared with the one taken
        // before this run.
        const size_t before = m_driver.MessageBoxes().size();
        EXPECT_EQ(reader.Run(), after);
        EXPECT_EQ(reached, 1);
        EXPECT_EQ(reader.LastErrorCode(), kReverseEqualExpected);
        ASSERT_EQ(m_driver.MessageBoxes().size(), before + 1);
        EXPECT_EQ(m_driver.MessageBoxes().back().text, CString("Symbole '=' attendu"));
        EXPECT_TRUE(m_driver.MessageBoxes().back().type & MB_ICONSTOP);
    }
}

TEST_F(ReverseReaderTest, ACancelEndsTheRunAsAnErrorWithoutAMessage)
{
    for (const int after : {1, 0}) {
        ReverseSettings settings = MagicSettings();
        settings.resultAfterError = after;
        // A cancel takes the same resultAfterError as a syntax error; what differs is that no box
        // is shown.
        CTestReader reader(Script("FILE\n"), settings, [](CTestReader& r) { r.ThrowCancelled(); });
        EXPECT_EQ(reader.Run(), after);
    }
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

TEST_F(ReverseReaderTest, AScriptThatCannotBeReadAnswers0AfterMessage1)
{
    bool ran = false;
    const auto grammar = [&](CTestReader&) { ran = true; };
    // A folder exists but holds no script to read, so it has to end like the missing file: answer
    // 0, grammar not run.
    std::filesystem::create_directory(m_dir.Path() + "/folder");
    const CString paths[] = {CString::FromAnsi(m_dir.Path() + "/missing.txt"),
                             CString::FromAnsi(m_dir.Path() + "/folder")};
    for (const CString& path : paths) {
        CTestReader reader(path, MagicSettings(), grammar);
        EXPECT_EQ(reader.Run(), 0) << path.ToUtf8();
    }
    EXPECT_FALSE(ran);
    ASSERT_EQ(m_driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_driver.MessageBoxes()[0].text, CString("Impossibe d'ouvrir le script"));
}

TEST_F(ReverseReaderTest, AScriptOverTheBoundIsRefusedWithItsMessage)
{
    // Sparse files: their size is what counts, not what they hold.
    const struct {
        // The bound is inclusive: kMaxScriptSize bytes are read, one byte more is refused.
        size_t size;
        bool read;
    } cases[] = {{CReverseReader::kMaxScriptSize, true}, {CReverseReader::kMaxScriptSize + 1, false}};
    for (const auto& c : cases) {
        const CString path = Script("");
        std::filesystem::resize_file(path.ToUtf8(), c.size);
        bool ran = false;
        // This grammar reads no token and simply returns, which also counts as a successful run
        // with answer 1.
        CTestReader reader(path, MagicSettings(), [&](CTestReader&) { ran = true; });
        const size_t before = m_driver.MessageBoxes().size();
        EXPECT_EQ(reader.Run(), c.read ? 1 : 0) << c.size;
        EXPECT_EQ(ran, c.read) << c.size;
        if (c.read)
            continue;
        ASSERT_EQ(m_driver.MessageBoxes().size(), before + 1);
        EXPECT_EQ(m_driver.MessageBoxes().back().text, "Le script " + path + " dépasse 32 Mo : il n'est pas lu.");
        EXPECT_TRUE(m_driver.MessageBoxes().back().type & MB_ICONSTOP);
    }
}

} // namespace
