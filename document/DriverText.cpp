// The text form of a DBMS driver: a reader that trusts nothing and a writer
// whose output the reader gives back unchanged.

#include "document/DriverText.h"

#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "foundation/CodeItem.h"
#include "records/OptionsBase.h"

#include <charconv>
#include <cstdint>
#include <variant>
#include <vector>

namespace {

using StringMember = CString CDriverSGBD::*;
using FlagMember = DWORD CDriverSGBD::*;
using ShortMember = SHORT CDriverSGBD::*;
using WordMember = WORD CDriverSGBD::*;
using ByteMember = BYTE CDriverSGBD::*;
using TimeMember = CTime CDriverSGBD::*;
using Member = std::variant<StringMember, FlagMember, ShortMember, WordMember, ByteMember, TimeMember>;

// One keyword and the member it sets. The entry holds a pointer to member, not to data, so one
// table serves whatever driver Assignment and WriteDriverText apply it to.
struct Scalar {
    const char* name;
    Member member;
};

// The member's own spelling becomes the keyword, so renaming a listed member changes the text
// form: a text with the former name then fails as an unknown statement.
#define VANDREL_SCALAR(m) Scalar{#m, &CDriverSGBD::m}

// Every scalar member, in the order of the class.
const Scalar kScalars[] = {
    VANDREL_SCALAR(m_wVersion),
    VANDREL_SCALAR(m_nType),
    VANDREL_SCALAR(m_strName),
    VANDREL_SCALAR(m_strLabel),
    VANDREL_SCALAR(m_strFileName),
    VANDREL_SCALAR(m_created),
    VANDREL_SCALAR(m_modified),
    VANDREL_SCALAR(m_strAnnotation),
    VANDREL_SCALAR(m_strNotes),
    VANDREL_SCALAR(m_strAssociatedFile),
    VANDREL_SCALAR(m_bModified),
    VANDREL_SCALAR(m_bNotForGeneration),
    VANDREL_SCALAR(m_bAcceptsDAO),
    VANDREL_SCALAR(m_cEscape),
    VANDREL_SCALAR(m_bIndexesBeforeConstraints),
    VANDREL_SCALAR(m_strForbiddenChars),
    VANDREL_SCALAR(m_cReplacement),
    VANDREL_SCALAR(m_strScriptExtension),
    VANDREL_SCALAR(m_strStringDelimiter),
    VANDREL_SCALAR(m_bComments),
    VANDREL_SCALAR(m_strContinuation),
    VANDREL_SCALAR(m_bDatabaseCreation),
    VANDREL_SCALAR(m_bDatabaseDrop),
    VANDREL_SCALAR(m_bDatabaseOpening),
    VANDREL_SCALAR(m_bDatabaseClosing),
    VANDREL_SCALAR(m_nMaxDatabaseName),
    VANDREL_SCALAR(m_bTableDrop),
    VANDREL_SCALAR(m_bTableModification),
    VANDREL_SCALAR(m_nMaxTableName),
    VANDREL_SCALAR(m_nAttributeNameLength),
    VANDREL_SCALAR(m_nDefaultValuePosition),
    VANDREL_SCALAR(m_nValueCheckPosition),
    VANDREL_SCALAR(m_strAttributeSeparator),
    VANDREL_SCALAR(m_strValuesSeparator),
    VANDREL_SCALAR(m_strAttributeLineEnd),
    VANDREL_SCALAR(m_bForceDefaultValue),
    VANDREL_SCALAR(m_bNoQuotesInAlphaChecks),
    VANDREL_SCALAR(m_bViewCreation),
    VANDREL_SCALAR(m_bViewDrop),
    VANDREL_SCALAR(m_nMaxViewName),
    VANDREL_SCALAR(m_bProcedureCreation),
    VANDREL_SCALAR(m_bProcedureDrop),
    VANDREL_SCALAR(m_nMaxProcedureName),
    VANDREL_SCALAR(m_strParameterSeparator),
    VANDREL_SCALAR(m_bTablespaceCreation),
    VANDREL_SCALAR(m_bStorageCreation),
    VANDREL_SCALAR(m_bTablespaceDrop),
    VANDREL_SCALAR(m_bStorageDrop),
    VANDREL_SCALAR(m_strOptionSeparator),
    VANDREL_SCALAR(m_bUserTypeCreation),
    VANDREL_SCALAR(m_bUserTypeDrop),
    VANDREL_SCALAR(m_bCounterUserTypesAsSequences),
    VANDREL_SCALAR(m_nMaxUserTypeName),
    VANDREL_SCALAR(m_strUserTypeValuesSeparator),
    VANDREL_SCALAR(m_bPrimaryKeys),
    VANDREL_SCALAR(m_bForeignKeys),
    VANDREL_SCALAR(m_bAlternateKeys),
    VANDREL_SCALAR(m_nPrimaryKeyPosition),
    VANDREL_SCALAR(m_nMaxKeyName),
    VANDREL_SCALAR(m_nSpareWord),
    VANDREL_SCALAR(m_bUniquePrimaryKeyName),
    VANDREL_SCALAR(m_bUniqueForeignKeyName),
    VANDREL_SCALAR(m_bDeclarativeConstraints),
    VANDREL_SCALAR(m_strConstraintAttributeSeparator),
    VANDREL_SCALAR(m_bOtherIndexes),
    VANDREL_SCALAR(m_bPrimaryKeyIndexes),
    VANDREL_SCALAR(m_bForeignKeyIndexes),
    VANDREL_SCALAR(m_bAlternateKeyIndexes),
    VANDREL_SCALAR(m_bIndexDrop),
    VANDREL_SCALAR(m_nMaxIndexName),
    VANDREL_SCALAR(m_nIndexPosition),
    VANDREL_SCALAR(m_bUniqueIndexName),
    VANDREL_SCALAR(m_bSortOrderEachAttribute),
    VANDREL_SCALAR(m_strIndexAttributeSeparator),
    VANDREL_SCALAR(m_bRules),
    VANDREL_SCALAR(m_nCommentWrapLength),
    VANDREL_SCALAR(m_nMaxRuleName),
    VANDREL_SCALAR(m_bInsertTriggers),
    VANDREL_SCALAR(m_bUpdateTriggers),
    VANDREL_SCALAR(m_bDeleteTriggers),
    VANDREL_SCALAR(m_bTriggerDrop),
    VANDREL_SCALAR(m_strTriggerScriptExtension),
};

#undef VANDREL_SCALAR

// Indexed by item kind, 0 to 2. WriteDriverText puts the word in a "#" line above the item, which
// Read skips, so it serves human readers only.
const char* const kKindWords[] = {"insertion", "modification", "deletion"};

// Bytes of a Windows-1252 text that need an escape: controls and the five
// byte values the code page leaves undefined (they would not survive UTF-8).
bool NeedsEscape(unsigned char c)
{
    // The parameter must be unsigned: as a signed char, 0xE9 would be negative, compare below 0x20
    // and pass for a control.
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Turns Windows-1252 bytes into UTF-8 with escapes; Unescape is the reverse. Converting byte by
// byte works because the code page has one byte per character. A double quote is escaped only in
// quoted mode, where it would end the string, and a final blank only in unquoted mode, where no
// closing quote follows it.
void AppendEscaped(std::string& out, const std::string& bytes, bool quoted)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // A blank that ends an escaped line is written so that no editor drops it.
        const bool lastBlank = !quoted && i + 1 == bytes.size() && c == ' ';
        if (c == '\\')
            out += "\\\\";
        else if (c == '"' && quoted)
            out += "\\\"";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (NeedsEscape(c) || lastBlank) {
            // High half, then low half: byte 0x81 gives 8 and 1. There are always two digits, as
            // Unescape takes exactly two, so a text character "F" right after the escape is not
            // swallowed.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else
            out += AnsiToUtf8(std::string_view(bytes).substr(i, 1));
    }
}

std::string Bytes(const CString& value) { return std::string(value.GetString(), static_cast<size_t>(value.GetLength())); }

std::string Quoted(const CString& value)
{
    std::string out = "\"";
    AppendEscaped(out, Bytes(value), true);
    return out + "\"";
}

// A text as "|" lines, or "\" lines where a line holds what a plain line
// cannot carry (a control character, a lone CR or LF, a final blank).
void AppendText(std::string& out, const CString& text)
{
    const std::string bytes = Bytes(text);
    // An empty text writes no line at all; on reading, m_pendingStarted then stays false and
    // FlushText does not touch the new object's text.
    if (bytes.empty())
        return;
    size_t start = 0;
    for (;;) {
        // Only the pair CR LF parts lines. "a\r\nb" becomes "| a" and "| b", while the lone LF of
        // "a\nb" stays inside one line, which then goes out in escaped form.
        const size_t end = bytes.find("\r\n", start);
        const std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        bool plain = line.empty() || (line.back() != ' ' && line.back() != '\t');
        for (unsigned char c : line)
            if (c != '\t' && NeedsEscape(c))
                plain = false;
        if (plain) {
            // Backslashes are not doubled here, because TextLine does not unescape "|" lines. An
            // empty line is the bare mark, so that no blank trails it.
            out += line.empty() ? "|" : "| " + AnsiToUtf8(line);
        } else {
            out += "\\ ";
            AppendEscaped(out, line, false);
        }
        out += '\n';
        // Tested after the write, so a final CR LF is kept: "a\r\n" gives "| a" and "|", which
        // TextLine joins back to "a\r\n".
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
}

std::string Number(std::int64_t value) { return std::to_string(value); }

// --- reading -------------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    std::unique_ptr<CDriverSGBD> Read(std::string* error);

private:
    bool NextLine();
    bool Fail(const std::string& why);
    bool Statement();
    bool Assignment(const Scalar& scalar, std::string_view value);
    bool TextLine(std::string_view line, bool escaped);

    // Words and values of a statement, taken from the front of `rest`.
    static void SkipBlanks(std::string_view& rest);
    static bool Word(std::string_view& rest, std::string_view& word);
    bool Integer(std::string_view& rest, std::int64_t& value, std::int64_t low, std::int64_t high);
    bool String(std::string_view& rest, CString& value);
    bool Unescape(std::string_view& rest, std::string& bytes, bool quoted);
    bool End(std::string_view rest);

    // A view, not a copy: the caller's text must outlive the Reader, and m_line points into it
    // too.
    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_lineNumber = 0;
    std::string_view m_line;
    std::string m_error;
    std::unique_ptr<CDriverSGBD> m_driver;
    // Where "|" lines go: a section's or a code item's text.
    CBlocDriverSGBD* m_section = nullptr;
    // At most one of m_section and m_item is set, since FlushText clears both before Statement
    // sets either. They only point at the object; nothing is deleted through them.
    CCodeItem* m_item = nullptr;
    std::string m_pending; // the text being gathered, as bytes
    // Tells a text of one empty line from no text at all, as m_pending is empty in both cases. It
    // also tells TextLine whether a separator is due.
    bool m_pendingStarted = false;

    void FlushText();
};

// A line ends at LF, and one CR before it is dropped, so both common line endings read alike. No
// CR of a driver's text is lost by this, because AppendText writes a lone one as an escape. A last
// line without LF is still returned.
bool Reader::NextLine()
{
    if (m_pos >= m_text.size())
        return false;
    size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos)
        end = m_text.size();
    m_line = m_text.substr(m_pos, end - m_pos);
    if (!m_line.empty() && m_line.back() == '\r')
        m_line.remove_suffix(1);
    m_pos = end + 1;
    ++m_lineNumber;
    return true;
}

// Keeps the first reason only. Inner parsers fail first and know the precise cause: for a section
// with "label 70000" the message stays "70000 is out of range", although Statement then calls Fail
// with its broader one.
bool Reader::Fail(const std::string& why)
{
    if (m_error.empty())
        m_error = "line " + std::to_string(m_lineNumber) + ": " + why;
    return false;
}

void Reader::SkipBlanks(std::string_view& rest)
{
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
}

// Stops before a blank, a tab or a double quote. So ="x" still splits into the sign and a string,
// while =33 is a single word and does not pass as an equals sign. An empty word gives false.
bool Reader::Word(std::string_view& rest, std::string_view& word)
{
    SkipBlanks(rest);
    size_t n = 0;
    while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t' && rest[n] != '"')
        ++n;
    word = rest.substr(0, n);
    rest.remove_prefix(n);
    return n > 0;
}

// The range is checked in 64 bits before callers narrow the value, so their casts cannot wrap:
// 65536 for a WORD is refused instead of becoming 0.
bool Reader::Integer(std::string_view& rest, std::int64_t& value, std::int64_t low, std::int64_t high)
{
    std::string_view word;
    if (!Word(rest, word))
        return Fail("a number is missing");
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "12a" stops at the letter and is refused. A leading plus
    // sign and a number too big for 64 bits fail here too.
    if (ec != std::errc() || end != word.data() + word.size())
        return Fail("\"" + std::string(word) + "\" is no number");
    if (value < low || value > high)
        return Fail(std::to_string(value) + " is out of range");
    return true;
}

// Plain characters are UTF-8 and gather in run for conversion; escapes yield Windows-1252 bytes
// and must bypass it, since a lone 0x81 is not valid UTF-8. In quoted mode it stops at the closing
// quote and leaves that in rest for String to check; otherwise it takes the whole line.
bool Reader::Unescape(std::string_view& rest, std::string& bytes, bool quoted)
{
    std::string run; // UTF-8 not yet converted
    auto flush = [&] {
        bytes += Utf8ToAnsi(run);
        run.clear();
    };
    while (!rest.empty()) {
        const char c = rest.front();
        if (quoted && c == '"')
            break;
        rest.remove_prefix(1);
        if (c != '\\') {
            run += c;
            continue;
        }
        if (rest.empty())
            return Fail("an escape is cut short");
        const char e = rest.front();
        rest.remove_prefix(1);
        // The characters before the escape must be appended first, or the order would change. A
        // backslash byte is never part of a multibyte UTF-8 character, so the run is not cut
        // inside one.
        flush();
        switch (e) {
        case '\\': bytes += '\\'; break;
        case '"': bytes += '"'; break;
        case 'r': bytes += '\r'; break;
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case 'x': {
            unsigned value = 0;
            if (rest.size() < 2)
                return Fail("\\x needs two hex digits");
            // The end test refuses "4G", where only one digit is read.
            const auto [end, ec] = std::from_chars(rest.data(), rest.data() + 2, value, 16);
            if (ec != std::errc() || end != rest.data() + 2)
                return Fail("\\x needs two hex digits");
            bytes += static_cast<char>(value);
            rest.remove_prefix(2);
            break;
        }
        default: return Fail(std::string("unknown escape \\") + e);
        }
    }
    flush();
    return true;
}

bool Reader::String(std::string_view& rest, CString& value)
{
    SkipBlanks(rest);
    if (rest.empty() || rest.front() != '"')
        return Fail("a quoted string is missing");
    rest.remove_prefix(1);
    std::string bytes;
    if (!Unescape(rest, bytes, true))
        return false;
    // Unescape reached the end of the line without meeting a closing quote; a string cannot span
    // lines.
    if (rest.empty())
        return Fail("a string is not closed");
    rest.remove_prefix(1);
    value = CString::FromAnsi(bytes);
    return true;
}

// Only blanks may follow the last value. A "#" there fails as well, since Read knows comments only
// at the start of a line.
bool Reader::End(std::string_view rest)
{
    SkipBlanks(rest);
    return rest.empty() ? true : Fail("unexpected \"" + std::string(rest) + "\"");
}

// Ends the text being gathered: delivers it if at least one text line came, then clears the
// target, so that a text line after an option or a scalar is refused by TextLine.
void Reader::FlushText()
{
    if (m_pendingStarted) {
        const CString text = CString::FromAnsi(m_pending);
        if (m_section != nullptr)
            m_section->SetText(text);
        else if (m_item != nullptr)
            m_item->SetCode(text);
    }
    m_pending.clear();
    m_pendingStarted = false;
    m_section = nullptr;
    m_item = nullptr;
}

bool Reader::TextLine(std::string_view line, bool escaped)
{
    if (m_section == nullptr && m_item == nullptr)
        return Fail("a text line outside a section or an item");
    if (!line.empty()) {
        // Just one blank belongs to the mark: "|   x" keeps two blanks of indent.
        if (line.front() != ' ')
            return Fail("a text line needs a blank after its mark");
        line.remove_prefix(1);
    }
    // The separator goes before each line but the first, so a text ends in CR LF only when its
    // last line is empty.
    if (m_pendingStarted)
        m_pending += "\r\n";
    m_pendingStarted = true;
    if (!escaped) {
        m_pending += Utf8ToAnsi(line);
        return true;
    }
    return Unescape(line, m_pending, false);
}

// The member's type alone picks the syntax and the range, at compile time. A type added to Member
// needs a branch of its own, because the final else treats whatever is left as a byte.
bool Reader::Assignment(const Scalar& scalar, std::string_view value)
{
    CDriverSGBD& d = *m_driver;
    std::int64_t n = 0;
    return std::visit(
        [&](auto member) -> bool {
            using T = std::decay_t<decltype(d.*member)>;
            if constexpr (std::is_same_v<T, CString>) {
                if (!String(value, d.*member))
                    return false;
            } else if constexpr (std::is_same_v<T, CTime>) {
                // A stored time is a signed 32-bit count of seconds.
                if (!Integer(value, n, 0, INT32_MAX))
                    return false;
                d.*member = CTime(n);
            } else if constexpr (std::is_same_v<T, DWORD>) {
                if (!Integer(value, n, 0, 1))
                    return false;
                d.*member = static_cast<DWORD>(n);
            } else if constexpr (std::is_same_v<T, SHORT>) {
                if (!Integer(value, n, INT16_MIN, INT16_MAX))
                    return false;
                d.*member = static_cast<SHORT>(n);
            } else if constexpr (std::is_same_v<T, WORD>) {
                if (!Integer(value, n, 0, UINT16_MAX))
                    return false;
                d.*member = static_cast<WORD>(n);
            } else {
                if (!Integer(value, n, 0, 255))
                    return false;
                d.*member = static_cast<BYTE>(n);
            }
            return End(value);
        },
        scalar.member);
}

bool Reader::Statement()
{
    std::string_view rest = m_line;
    std::string_view word;
    // The result can be ignored: Read sends no blank line here, and a line that starts with a
    // quote gives an empty word, which ends as an unknown statement.
    Word(rest, word);
    if (word == "section") {
        // Must run before m_section changes, as the lines gathered so far belong to the former
        // target.
        FlushText();
        std::string_view address;
        if (!Word(rest, address))
            return Fail("a section needs list:id");
        const size_t colon = address.find(':');
        if (colon == std::string_view::npos)
            return Fail("a section needs list:id");
        std::string_view listText = address.substr(0, colon);
        std::string_view idText = address.substr(colon + 1);
        std::int64_t list = 0, id = 0, label = 0;
        if (!Integer(listText, list, 0, CDriverSGBD::kSectionListCount - 1) || !Integer(idText, id, 0, UINT16_MAX))
            return false;
        std::string_view keyword, state;
        if (!Word(rest, keyword) || keyword != "label" || !Integer(rest, label, 0, UINT16_MAX))
            return Fail("a section needs \"label N\"");
        if (!Word(rest, state) || (state != "on" && state != "off"))
            return Fail("a section is \"on\" or \"off\"");
        if (!End(rest))
            return false;
        // Created only once the whole line has parsed, so none of the early returns above can leak
        // it.
        auto* section = new CBlocDriverSGBD(static_cast<WORD>(id), static_cast<WORD>(label));
        section->SetEnabled(state == "on");
        m_driver->AddSection(static_cast<int>(list), section);
        m_section = section;
        return true;
    }
    if (word == "item") {
        FlushText();
        std::int64_t kind = 0, scope = 0, condition = 0;
        CString name, label;
        std::string_view keyword;
        if (!Integer(rest, kind, 0, 2) || !String(rest, name))
            return false;
        if (!Word(rest, keyword) || keyword != "label" || !String(rest, label))
            return Fail("an item needs \"label\"");
        if (!Word(rest, keyword) || keyword != "scope" || !Integer(rest, scope, 0, UINT16_MAX))
            return Fail("an item needs \"scope N\"");
        if (!Word(rest, keyword) || keyword != "condition" || !Integer(rest, condition, 0, UINT16_MAX))
            return Fail("an item needs \"condition N\"");
        if (!End(rest))
            return false;
        auto* item = new CCodeItem;
        item->SetName(name);
        item->SetLabel(label);
        item->SetScope(static_cast<WORD>(scope));
        item->SetCondition(static_cast<WORD>(condition));
        m_driver->GetCodeItemList(static_cast<int>(kind)).AddTail(item);
        m_item = item;
        return true;
    }
    if (word == "option") {
        FlushText();
        std::int64_t kind = 0;
        CString name, definition;
        // The calls run left to right and each takes its value off the front of rest, so their
        // order is the order within the line.
        if (!Integer(rest, kind, 1, 4) || !String(rest, name) || !String(rest, definition) || !End(rest))
            return false;
        m_driver->AddOption(static_cast<int>(kind), new COptionsBase(name, definition));
        return true;
    }
    // A member may be named twice; the later value then replaces the earlier one.
    for (const Scalar& scalar : kScalars) {
        if (word != scalar.name)
            continue;
        FlushText();
        std::string_view equals;
        if (!Word(rest, equals) || equals != "=")
            return Fail("\"=\" is missing");
        return Assignment(scalar, rest);
    }
    return Fail("unknown statement \"" + std::string(word) + "\"");
}

std::unique_ptr<CDriverSGBD> Reader::Read(std::string* error)
{
    m_driver = std::make_unique<CDriverSGBD>();
    bool ok = true;
    while (ok && NextLine()) {
        // Marks count only in the first column: an indented "|" or "#" goes to Statement and fails
        // there.
        if (!m_line.empty() && m_line.front() == '|')
            ok = TextLine(m_line.substr(1), false);
        else if (!m_line.empty() && m_line.front() == '\\')
            ok = TextLine(m_line.substr(1), true);
        else if (m_line.find_first_not_of(" \t") == std::string_view::npos || m_line.front() == '#')
            continue; // a blank or comment line ends nothing: texts may not hold them
        else
            ok = Statement();
    }
    if (!ok) {
        // The caller's string is written only on failure. The half-built driver stays in m_driver
        // and is destroyed with the Reader.
        if (error != nullptr)
            *error = m_error;
        m_section = nullptr;
        m_item = nullptr;
        return nullptr;
    }
    // The last text has no statement after it that would deliver it.
    FlushText();
    return std::move(m_driver);
}

} // namespace

std::unique_ptr<CDriverSGBD> ReadDriverText(std::string_view text, std::string* error)
{
    return Reader(text).Read(error);
}

std::string WriteDriverText(const CDriverSGBD& driver)
{
    std::string out = "# A DBMS driver in text form; the build makes its .VRD file of it.\n";
    for (const Scalar& scalar : kScalars) {
        out += scalar.name;
        out += " = ";
        // The driver is const here, so the type of the member access is a const reference; decay
        // strips both before the comparisons.
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(driver.*member)>;
                if constexpr (std::is_same_v<T, CString>)
                    out += Quoted(driver.*member);
                else if constexpr (std::is_same_v<T, CTime>)
                    out += Number((driver.*member).GetTime());
                else
                    out += Number(static_cast<std::int64_t>(driver.*member));
            },
            scalar.member);
        out += '\n';
    }
    for (int list = 0; list < CDriverSGBD::kSectionListCount; ++list) {
        const CObList& sections = *driver.GetSectionList(list);
        for (POSITION pos = sections.GetHeadPosition(); pos != nullptr;) {
            const auto* section = static_cast<const CBlocDriverSGBD*>(sections.GetNext(pos));
            out += "\nsection " + Number(list) + ":" + Number(section->GetSectionId()) + " label " +
                   Number(section->GetLabelId()) + (section->IsEnabled() ? " on\n" : " off\n");
            AppendText(out, section->GetText());
        }
    }
    auto& mutableDriver = const_cast<CDriverSGBD&>(driver); // the list getter is not const
    // These bounds, the size of kKindWords and the range Statement accepts for an item must change
    // together.
    for (int kind = 0; kind < 3; ++kind) {
        const CObList& items = mutableDriver.GetCodeItemList(kind);
        for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
            const auto* item = static_cast<const CCodeItem*>(items.GetNext(pos));
            out += "\n# " + std::string(kKindWords[kind]) + "\nitem " + Number(kind) + " " + Quoted(item->GetName()) +
                   " label " + Quoted(item->GetLabel()) + " scope " + Number(item->GetScope()) + " condition " +
                   Number(item->GetCondition()) + "\n";
            AppendText(out, item->GetCode());
        }
    }
    for (int kind = 1; kind <= 4; ++kind) {
        const CObArray* records = mutableDriver.GetOptionArray(kind);
        for (int i = 0; i < records->GetSize(); ++i) {
            const auto* record = static_cast<const COptionsBase*>(records->GetAt(i));
            out += "option " + Number(kind) + " " + Quoted(record->GetName()) + " " + Quoted(record->GetDefinition()) + "\n";
        }
    }
    return out;
}
