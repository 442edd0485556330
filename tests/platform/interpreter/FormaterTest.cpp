/*
 * Checks how script formatters classify, mark and rewrite source text. Colouring cases widen the
 * input, have a formatter write one class word per character, then fold those words into a string
 * of letters, so input and result can be compared position by position. The other tests cover
 * comment marks, keyword lookup, the word under a caret, case adjustment, generated declarations,
 * and the tables of built-in functions and constants. Expectations are mostly rows in local
 * tables, and SCOPED_TRACE names the row that failed. Each test builds its own formatters, so a
 * setting changed in one does not reach another.
 */
#include "platform/interpreter/BuiltinTable.h"
#include "platform/interpreter/Formater.h"
#include "platform/interpreter/VBScriptFormater.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Goes through unsigned char so that a byte of 0x80 or above widens to 0x0080..0x00FF; where char
// is signed, a direct conversion would sign-extend it to 0xFF80..0xFFFF.
std::vector<WORD> Wide(const std::string& text)
{
    std::vector<WORD> wide;
    for (const char c : text)
        wide.push_back(static_cast<unsigned char>(c));
    return wide;
}

// One letter per character: p plain, k keyword, c comment, o operator,
// n number, s string, K constant, f function, ? anything else.
char Letter(WORD classWord)
{
    switch (classWord) {
    case 0: return 'p';
    case 0x0001: return 'k';
    case 0x0002: return 'c';
    case 0x0008: return 'o';
    case 0x0010: return 'n';
    case 0x0020: return 's';
    case 0x0100: return 'K';
    case 0x0200: return 'f';
    default: return '?';
    }
}

// Returns one letter per input character, so an expected string must be exactly as long as its
// text.
std::string Classes(const CHHFormater& formater, const std::string& text)
{
    const std::vector<WORD> wide = Wide(text);
    // 0xFFFF is no class that Letter knows, so a position Colorize leaves unwritten comes out as
    // '?' and fails the comparison instead of passing as plain text.
    std::vector<WORD> classes(wide.size(), 0xFFFF);
    formater.Colorize(wide.data(), static_cast<int>(wide.size()), classes.data());
    std::string letters;
    for (const WORD c : classes)
        letters += Letter(c);
    return letters;
}

// A generic formatter with C-like delimiters and a few keywords.
class CBlockFormater : public CHHGenericFormater {
public:
    CBlockFormater()
    {
        SetCaseSensitive(TRUE);
        SetLineComment("//");
        SetBlockComment("/*", "*/");
        SetStringQuotes("\"'");
        SetEscapeChar('\\');
        SetOperators("+=;");
        AddKeyword("int", 0x0001);
        AddKeyword("NULL", 0x0100);
    }
};

} // namespace

// Each class string lines up with its text. In "x = 12 ' c" the '=' at index 2 is o, the digits at
// 4 and 5 are n, and from the apostrophe at 7 to the end everything is c. A carriage return ends a
// comment and is itself plain, as in "rem note\rx".
TEST(Formater, VBScriptColouring)
{
    const CHHVBScriptFormater vb;
    // 600 characters that begin with a keyword. The whole run must stay plain, so a long word may
    // be neither cut into pieces nor matched by its first three letters.
    const std::string longWord = "DIM" + std::string(597, 'a');
    const struct {
        std::string text;
        std::string classes;
    } cases[] = {
        {"x = 12 ' c", "ppopnnpccc"},
        {"rem note\rx", "ccccccccpp"},
        {"REM x", "ccccc"},
        {"Rem", "ccc"},
        {"Remise = 1", "pppppppopn"}, // a word that begins with the opener is a name
        {"Rem:x", "ccccc"},
        {"\"abc\rx", "pppppp"}, // unterminated: quote, text and CR stay plain
        {"\"a\\\"b\"&c", "ssssssop"},
        {"Dim a Mod b", "kkkpppooopp"},
        {"vbCrLf Nothing", "KKKKKKpKKKKKKK"},
        {"MsgBox(1.5e3)", "ffffffpnnnnnp"},
        {"If a<>b Then", "kkppooppkkkk"},
        {longWord, std::string(600, 'p')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(Classes(vb, c.text), c.classes);
    }
}

TEST(Formater, GenericBlockCommentsAndStrings)
{
    const CBlockFormater fmt;
    const struct {
        std::string text;
        std::string classes;
    } cases[] = {
        {"a /* x */ b", "ppcccccccpp"},
        {"int x; // y\rNULL", "kkkppopccccpKKKK"},
        {"'a' \"b\\\"\"", "ssspsssss"},
        {"INT int", "ppppkkk"}, // case-sensitive lookups
        // Unclosed: the comment stops short of the closer's length, as the
        // editor repaints multi-line comments from its marks anyway.
        {"a /* bcd", "ppccccpp"},
        {"x/*", "pcc"}, // an opener at the very end still progresses
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Classes(fmt, c.text), c.classes);
    }
}

TEST(Formater, ParseTextMarksBlockCommentsOutsideStringsAndLineComments)
{
    // ParseText only records delimiters and does not pair them: the closer at 25 has no opener
    // before it, as the one at 21 lies in a string, yet it is still marked. The carriage return at
    // 19 ends the line comment, so scanning resumes with the string at 20.
    const CBlockFormater fmt;
    // Openers and closers; those in a line comment or a string are skipped.
    const std::string text = "a /* b */ c // /* x\r\"/*\" */ /*";
    const std::vector<WORD> wide = Wide(text);
    CCommentMarkArray marks;
    fmt.ParseText(wide.data(), static_cast<int>(wide.size()), marks);
    const struct {
        int start, length, opener;
    } expected[] = {{2, 2, 1}, {7, 2, 0}, {25, 2, 0}, {28, 2, 1}};
    // Must stop the test on a mismatch, because the loop below runs to the size of marks and would
    // read past the end of expected.
    ASSERT_EQ(marks.GetSize(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < marks.GetSize(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marks[i].start, expected[i].start);
        EXPECT_EQ(marks[i].length, expected[i].length);
        EXPECT_EQ(marks[i].opener, expected[i].opener);
        EXPECT_EQ(marks[i].pairState, 0);
    }

    // Without block comments (VBScript) nothing is marked.
    const CHHVBScriptFormater vb;
    CCommentMarkArray none;
    vb.ParseText(wide.data(), static_cast<int>(wide.size()), none);
    EXPECT_EQ(none.GetSize(), 0);
}

// The return value equals the full length of the text, not the number of positions that changed.
TEST(Formater, ClassifyWordsFillsOnlyUnclassifiedWords)
{
    const CHHVBScriptFormater vb;
    const std::string text = "dim x ' Dim";
    const std::vector<WORD> wide = Wide(text);
    // The comment is already classified; "x" is no keyword.
    std::vector<WORD> classes(wide.size(), 0);
    // Index 6 is the apostrophe. The "Dim" inside the comment, at 8 to 10, would match a keyword,
    // so it shows that a nonzero class is left alone.
    for (size_t i = 6; i < classes.size(); ++i)
        classes[i] = 0x0002;
    EXPECT_EQ(vb.ClassifyWords(wide.data(), static_cast<int>(wide.size()), classes.data()), static_cast<int>(wide.size()));
    std::string letters;
    for (const WORD c : classes)
        letters += Letter(c);
    EXPECT_EQ(letters, "kkkppp" + std::string(5, 'c'));
}

TEST(Formater, KeywordLookupIsExactAndHashed)
{
    CHHGenericFormater empty;
    EXPECT_EQ(empty.GetKeywordClass("DIM"), 0);
    empty.AddKeyword("Word", 0x0001);
    empty.AddKeyword("Word", 0x0100); // replaces
    EXPECT_EQ(empty.GetKeywordClass("Word"), 0x0100);
    EXPECT_EQ(empty.GetKeywordClass("WORD"), 0);
    EXPECT_EQ(empty.GetKeywordClass(""), 0);

    const CHHVBScriptFormater vb;
    EXPECT_EQ(vb.GetKeywordClass("DIM"), 0x0001);
    // "dim" is still coloured as a keyword in the tests above, so upper-casing happens before this
    // lookup. Code that calls GetKeywordClass directly has to upper-case the word itself.
    EXPECT_EQ(vb.GetKeywordClass("dim"), 0); // stored upper-cased, compared exactly
    EXPECT_EQ(vb.GetKeywordClass("XOR"), 0x0008);

    // Both formaters are created by name.
    for (const char* name : {"CHHGenericFormater", "CHHVBScriptFormater"}) {
        SCOPED_TRACE(name);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr);
        // CreateObject hands back a new object that the caller must delete; the unique_ptr does so
        // through CObject's virtual destructor.
        std::unique_ptr<CObject> made(cls->CreateObject());
        EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CHHFormater)));
    }
}

// Positions are caret positions between characters, so the length of the line is valid too. In "x
// = a.b.c" position 7 lies just after "b": the word is "b" from 6 and the qualifier is only what
// stands to its left, "a" from 4. After a trailing dot the word is empty but still found, starting
// at the caret.
TEST(Formater, ParseWordAt)
{
    const CHHVBScriptFormater vb;
    const struct {
        const char* line;
        int position;
        BOOL found;
        const char* word;
        const char* qualifier;
        int wordStart, qualifierStart;
    } cases[] = {
        {"x = a.b.c", 9, TRUE, "c", "a.b", 8, 4},
        {"x = a.b.c", 7, TRUE, "b", "a", 6, 4},
        {"Call MsgB", 6, TRUE, "MsgB", "", 5, -1}, // the word runs on to its end
        {"Obj.", 4, TRUE, "", "Obj", 4, 0},
        {"x ' a.b", 7, FALSE, "", "", -1, -1}, // inside a comment
        {"   ", 2, FALSE, "", "", -1, -1},
        {"", 0, FALSE, "", "", -1, -1},
        {"abc", 99, TRUE, "abc", "", 0, -1}, // clamped to the line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << " @" << c.position);
        WordContext context;
        // Filled beforehand to prove that the call resets the context even when it returns FALSE;
        // the rows that find nothing expect an empty word.
        context.word = "stale";
        EXPECT_EQ(vb.ParseWordAt(c.line, c.position, context), c.found);
        EXPECT_EQ(context.word, c.word);
        EXPECT_EQ(context.qualifier, c.qualifier);
        EXPECT_EQ(context.wordStart, c.wordStart);
        EXPECT_EQ(context.qualifierStart, c.qualifierStart);
        EXPECT_EQ(context.reserved, -1);
    }
}

// The word is changed in place and the result tells whether it differs from before, so "Dim" gives
// FALSE. With a lower-case "vb" prefix the capital goes to the third letter, "vbcrlf" becoming
// "vbCrlf"; "vb" alone has no third letter and is capitalised like any other word.
TEST(Formater, AdjustCase)
{
    const CHHVBScriptFormater vb;
    const struct {
        const char* word;
        WORD classWord;
        const char* adjusted;
        BOOL changed;
    } cases[] = {
        {"vbcrlf", 0x0100, "vbCrlf", TRUE},
        {"dim", 0x0001, "Dim", TRUE},
        {"DIM", 0x0001, "Dim", TRUE},
        {"Dim", 0x0001, "Dim", FALSE},
        {"mod", 0x0008, "Mod", TRUE},
        {"NOTHING", 0x0100, "Nothing", TRUE},
        {"VBCRLF", 0x0100, "Vbcrlf", TRUE}, // the prefix counts only in lower case
        {"vb", 0x0100, "Vb", TRUE},
        {"msgbox", 0x0200, "msgbox", FALSE}, // functions keep their case
        {"abc", 0, "abc", FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        CString word = c.word;
        EXPECT_EQ(vb.AdjustCase(word, c.classWord), c.changed);
        EXPECT_EQ(word, c.adjusted);
    }
    CString word = "dim";
    EXPECT_FALSE(CHHGenericFormater().AdjustCase(word, 0x0001));
}

TEST(Formater, DeclarationPatterns)
{
    // Not const, unlike in the other tests, because SetDeclareTypes below changes the formatter.
    CHHVBScriptFormater vb;
    CString out;
    // Types 24 and 0 both give a Sub. The same string is passed to each call, and each replaces
    // its contents rather than appending.
    vb.FormatProcedureHeader(out, "Go", "a, b", 24);
    EXPECT_EQ(out, "Sub Go(a, b)");
    vb.FormatProcedureHeader(out, "Go", "", 0);
    EXPECT_EQ(out, "Sub Go()");
    vb.FormatProcedureHeader(out, "Go", "a", 3 | 0x40000); // only the low 16 bits count
    EXPECT_EQ(out, "Function Go(a) Long");
    vb.FormatEventProcedureHeader(out, "Button1", "Click", "", 24);
    EXPECT_EQ(out, "Sub Button1_Click()");
    vb.FormatEventProcedureHeader(out, "Edit1", "Change", "x", 11);
    EXPECT_EQ(out, "Function Edit1_Change(x)");
    // The two names do not show up in the footer; only the type decides between Sub and Function.
    vb.FormatProcedureFooter(out, "a", "b", 0);
    EXPECT_EQ(out, "End Sub");
    vb.FormatProcedureFooter(out, "a", "b", 8);
    EXPECT_EQ(out, "End Function");

    vb.FormatIdentifier(out, "x", 8, FALSE, 0, FALSE);
    EXPECT_EQ(out, "x");
    vb.FormatIdentifier(out, "x", 8, TRUE, 0, TRUE);
    EXPECT_EQ(out, "ByVal x As String");
    // From here on a type is written even when both flags are FALSE. The call has to follow the
    // plain "x" case above, which expects no type.
    vb.SetDeclareTypes(TRUE);
    vb.FormatIdentifier(out, "n", 99, FALSE, 0, FALSE);
    EXPECT_EQ(out, "n As Unknown");

    // Several codes may share a name, such as 2 and 23. 0x2008 is Unknown although type 8 was
    // written as String above, so the higher bits are not masked off before the lookup.
    const struct {
        int type;
        const char* name;
    } types[] = {{2, "Integer"}, {23, "Integer"}, {3, "Long"}, {19, "Long"}, {4, "Single"}, {5, "Double"},
                 {30, "String"}, {13, "Object"}, {17, "Boolean"}, {12, "Variant"}, {0x2008, "Unknown"}};
    for (const auto& t : types)
        EXPECT_STREQ(vb.GetTypeName(t.type), t.name) << t.type;
    EXPECT_STREQ(CHHGenericFormater().GetTypeName(3), "");
}

TEST(Formater, FunctionsAndSignatures)
{
    const CHHVBScriptFormater vb;
    for (const char* word : {"mid", "MID", "Mid"})
        EXPECT_EQ(vb.GetSignature(word), "Function Mid(String, Start As Long, [Length])") << word;
    EXPECT_EQ(vb.GetSignature("Dim"), "");

    CStringArray names;
    vb.GetFunctionNames(names);
    const std::span<const ScriptBuiltin> builtins = ScriptBuiltins();
    // Both sizes are asserted before the fixed indexes 93 and the loop to 94 are used. Adding or
    // removing a built-in means changing these numbers as well.
    ASSERT_EQ(names.GetSize(), 94);
    ASSERT_EQ(builtins.size(), 94u);
    EXPECT_EQ(names[0], "Abs");
    EXPECT_EQ(names[93], "Year");
    // One vocabulary: every built-in is a function word with its signature.
    for (int i = 0; i < 94; ++i) {
        SCOPED_TRACE(builtins[static_cast<size_t>(i)].name);
        EXPECT_EQ(names[i], builtins[static_cast<size_t>(i)].name);
        // Keywords are matched exactly in upper case, whereas GetSignature takes the name in any
        // case.
        CString upper = names[i];
        upper.MakeUpper();
        EXPECT_EQ(vb.GetKeywordClass(upper), 0x0200);
        EXPECT_EQ(vb.GetSignature(names[i]), builtins[static_cast<size_t>(i)].signature);
        // Position 0 means the signature starts with the name in its listed spelling, directly
        // followed by the parenthesis.
        EXPECT_EQ(vb.GetSignature(names[i]).Find("Function " + names[i] + "("), 0);
    }
}

TEST(Formater, ConstantsTable)
{
    const CHHVBScriptFormater vb;
    for (const ScriptConstant& constant : ScriptConstants()) {
        SCOPED_TRACE(constant.name);
        CString upper = constant.name;
        upper.MakeUpper();
        // A constant without the keyword flag can still be found by FindScriptConstant but has no
        // colouring class.
        EXPECT_EQ(vb.GetKeywordClass(upper), constant.keyword ? 0x0100 : 0);
        // Comparing addresses also catches duplicates: if two entries had the same name, the
        // lookup could return only one of them.
        EXPECT_EQ(FindScriptConstant(constant.name), &constant);
    }
    const struct {
        const char* name;
        long value;
    } integers[] = {{"vbOKOnly", 0}, {"VBYESNO", 4}, {"vbstring", 8}, {"vbArray", 8192},
                    {"vbWhite", 0xFFFFFF}, {"vbObjectError", -2147221504L}, {"vbYes", 6}, {"vbSaturday", 7}};
    for (const auto& c : integers) {
        const ScriptConstant* constant = FindScriptConstant(c.name);
        ASSERT_NE(constant, nullptr) << c.name;
        EXPECT_NE(constant->kind, ScriptConstantKind::String) << c.name;
        EXPECT_EQ(constant->value, c.value) << c.name;
    }
    const struct {
        const char* name;
        std::string text;
    } strings[] = {{"vbCrLf", "\r\n"}, {"vbNewLine", "\r\n"}, {"vbTab", "\t"}, {"vbNullChar", std::string(1, '\0')},
                   {"vbNullString", ""}, {"vbVerticalTab", "\v"}};
    for (const auto& c : strings) {
        const ScriptConstant* constant = FindScriptConstant(c.name);
        ASSERT_NE(constant, nullptr) << c.name;
        ASSERT_EQ(constant->kind, ScriptConstantKind::String) << c.name;
        // Built from the stored length and not up to a terminator, since the text of vbNullChar is
        // itself one NUL and would otherwise read as empty.
        EXPECT_EQ(std::string(constant->text, static_cast<size_t>(constant->textLength)), c.text) << c.name;
    }
    EXPECT_EQ(FindScriptConstant("vbNope"), nullptr);
    EXPECT_NE(FindScriptBuiltin("instrrev"), nullptr);
    EXPECT_EQ(FindScriptBuiltin("Print"), nullptr);
}
