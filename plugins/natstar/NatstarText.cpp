/*
 * Converts text between the form KX holds and the form NatStar's scripts use, and centres the
 * module's dialogs. Codes are normalised byte by byte in Windows-1252, and external targets are
 * cut into blocks by a script lexer that knows the module's keywords. Annotations go to a marked
 * DOC body and come back through the reverse function, which recognises the marks with the prefix
 * comparison. The functions share no changing state, so they can be called in any order.
 */
#include "plugins/natstar/NatstarText.h"

#include "plugins/natstar/NatstarIds.h"

#include "plugins/framework/ReverseReader.h"

#include "platform/core/SystemMetrics.h"
#include "platform/ui/Wnd.h"
#include "platform/core/WinDefs.h"

#include <string>

namespace natstar {

namespace {

constexpr int kMaxCodeLength = 32;

// Fixed ranges make the answer independent of the C locale, which isalnum would follow.
bool IsAsciiAlnum(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Upper case in the user interface's code page (Windows-1252): the ASCII
// letters and the accented small letters of 0xE0-0xFE (0xF7 is a sign).
char UpperAnsi(char ch)
{
    // Where char is signed, an accented letter is negative and would fail the range tests below
    // without this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    // 0xE9 (é) becomes 0xC9 (É). 0xFF stays out because its capital is not 0x20 below it in
    // Windows-1252.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char>(c - 0x20);
    return ch;
}

// The final NUL ends the string built from this array; it is not a delimiter itself.
const char kDelimiters[] = {',', '=', '\'', '\0'};

} // namespace

// The steps depend on their order: with capitals made first, the accent tests need to know
// capitals only. "dbo.été_1" becomes "DBO.ÉTÉ_1", then "ÉTÉ_1", then "ETE_1"; "1er_" becomes
// "XERX".
CString ValidateCode(const CString& code)
{
    std::string text = code.Bytes();
    for (char& c : text)
        c = UpperAnsi(c);
    if (const size_t dot = text.find('.'); dot != std::string::npos)
        text.erase(0, dot + 1);
    if (!text.empty() && text[0] == '_')
        text[0] = 'X';
    if (!text.empty() && text[0] >= '0' && text[0] <= '9')
        text[0] = 'X';
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0xC9 || u == 0xC8) // É, È
            c = 'E';
        else if (u == 0xC0) // À
            c = 'A';
        else if (!IsAsciiAlnum(u))
            c = '_';
    }
    if (!text.empty() && text.back() == '_')
        text.back() = 'X';
    if (text.size() > static_cast<size_t>(kMaxCodeLength))
        text.resize(kMaxCodeLength);
    return CString::FromAnsi(text);
}

std::vector<ExternalTarget> ParseExternalTargets(const CString& text)
{
    std::vector<ExternalTarget> targets;
    if (text.IsEmpty())
        return targets;
    const std::string script = text.Bytes();
    const std::string delimiters = kDelimiters;
    CScriptLexer lexer(script, delimiters);
    lexer.SetCommentStart(';');
    const auto is = [](const CString& token, int keyword) { return token.CompareNoCase(KeywordText(keyword)) == 0; };
    try {
        // The loop has no exit of its own: after the last block, the exception raised at the end
        // of the text is the normal way out.
        for (;;) {
            ExternalTarget target;
            target.name = lexer.Next();
            // A name may be a list: "A , B" is kept as "A,B".
            while (lexer.Peek() == ",") {
                lexer.Next();
                target.name += ",";
                target.name += lexer.Next();
            }
            while (!is(lexer.Peek(), kwEndExternal)) {
                const CString token = lexer.Next();
                if (is(token, kwTarget))
                    target.target = lexer.Next();
                else if (is(token, kwShortText))
                    target.shortText = lexer.Next();
                else if (is(token, kwLongText))
                    target.longText = lexer.Next();
                else if (is(token, kwRest))
                    target.rest = lexer.Next();
            }
            lexer.Next();
            // Stored only once ENDEXTERNAL has been passed, which is why an unfinished block
            // leaves no trace.
            targets.push_back(target);
        }
    } catch (...) {
        // The end of the text (or anything the lexer met) ends the blocks.
    }
    return targets;
}

// "a\r\nb" gives two paragraphs and a count of 8, the mark lines included.
void DescriptionToDocument(CString& text, CString& count)
{
    if (text.IsEmpty()) {
        count = "0";
        return;
    }
    std::string result = "/DOCUMENT\n/PARAGRAPH\n";
    for (char c : text.Bytes()) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            // An empty line adds no line feed of its own, so its paragraph has no content line.
            if (result.back() != '\n')
                result += '\n';
            result += "/ENDPARAGRAPH\n/PARAGRAPH\n";
        } else {
            result += c;
        }
    }
    if (result.back() != '\n')
        result += '\n';
    result += "/ENDPARAGRAPH\n/ENDDOCUMENT\n";
    int lines = 0;
    for (char c : result)
        lines += c == '\n' ? 1 : 0;
    text = CString::FromAnsi(result);
    count.Format("%d", lines);
}

void DocumentToDescription(CString& text)
{
    const std::string& in = text.Bytes();
    size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < in.size() && (in[i] == ' ' || in[i] == '\t'))
            ++i;
    };
    skipBlanks();
    i += 3; // "DOC"
    if (i > in.size())
        i = in.size();
    skipBlanks();
    long n = 0;
    // The bound stops before overflow: the largest n that goes on is 99999999, giving at most
    // 999999999, which fits a 32-bit long.
    while (i < in.size() && in[i] >= '0' && in[i] <= '9' && n < 100000000)
        n = n * 10 + (in[i++] - '0');
    if (n <= 0) {
        text.Empty();
        return;
    }
    // n only tells whether there is a body; its end is found by /ENDDOCUMENT, not by counting
    // lines.
    while (i < in.size() && in[i] != '\n')
        ++i;
    if (i < in.size())
        ++i;

    static constexpr struct {
        const char* mark;
        const char* replacement;
    } kMarks[] = {{"/DOCUMENT", ""}, {"/PARAGRAPH", ""}, {"/ENDPARAGRAPH", "\r\n"}};
    std::string out;
    while (i < in.size()) {
        const char* rest = in.c_str() + i;
        if (ComparePrefix(rest, "/ENDDOCUMENT", 12) == 0)
            break;
        if (in[i] == '\r' || in[i] == '\n') {
            ++i;
            continue;
        }
        bool marked = false;
        for (const auto& m : kMarks) {
            const int length = static_cast<int>(std::char_traits<char>::length(m.mark));
            // The length test is needed because ComparePrefix also answers 0 for a text that ends
            // early.
            if (in.size() - i >= static_cast<size_t>(length) && ComparePrefix(rest, m.mark, length) == 0) {
                out += m.replacement;
                i += static_cast<size_t>(length);
                marked = true;
                break;
            }
        }
        if (!marked)
            out += in[i++];
    }
    // Removes the CRLF that the last /ENDPARAGRAPH added, so "a" does not come back as "a\r\n".
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    text = CString::FromAnsi(out);
}

// The word is tested first, so two empty strings give 1. "/PAR" against "/PARAGRAPH" over 10
// characters gives 0.
int ComparePrefix(const char* text, const char* word, int length)
{
    if (!word || !*word)
        return 1;
    if (!text || !*text)
        return -1;
    for (int i = 0; i < length; ++i) {
        if (!text[i])
            return 0; // the text ends inside the compared length
        const int a = static_cast<unsigned char>(AsciiToUpper(text[i]));
        const int b = static_cast<unsigned char>(AsciiToUpper(word[i]));
        if (a != b)
            return a < b ? -1 : 1;
        if (!word[i])
            break;
    }
    return 0;
}

void CenterOnScreen(CWnd* window)
{
    if (!window || !window->GetSafeHwnd())
        return;
    CRect rect;
    window->GetWindowRect(&rect);
    int left = (GetSystemMetrics(SM_CXSCREEN) - rect.Width()) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - rect.Height()) / 2;
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    // The flags make Windows ignore the null window and the two zeros: size and stacking order
    // stay as they are.
    window->SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

} // namespace natstar
