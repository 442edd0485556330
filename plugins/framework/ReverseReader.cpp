// The reverse core: the script's tokens, the reader's primitives and the run.

#include "plugins/framework/ReverseReader.h"

#include "plugins/framework/L4GTextIds.h"
#include "plugins/framework/PluginApp.h"

#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/vrdll/StringTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// --- Lexer ---------------------------------------------------------------------------------

CScriptLexer::CScriptLexer(const std::string& text, const std::string& delimiters)
    : m_text(text), m_delimiters(delimiters)
{
    m_line.reserve(kLineCapacity);
}

BOOL CScriptLexer::IsDelimiter(char c) const { return m_delimiters.find(c) != std::string::npos; }

// Loads the next line and restarts at its first character. At the end of the text it throws a user
// exception, which Run takes as the normal end of a grammar.
void CScriptLexer::ReadLine()
{
    m_state = kStateNormal;
    m_line.clear();
    m_position = 0;
    if (m_commentStart) {
        // Comment lines are recognised by their first character alone and dropped whole; a zero
        // m_commentStart turns this off.
        while (m_offset < m_text.size() && m_text[m_offset] == m_commentStart) {
            const size_t end = m_text.find('\n', m_offset);
            m_offset = end == std::string::npos ? m_text.size() : end + 1;
        }
    }
    if (m_offset >= m_text.size()) {
        m_state = kStateEnd;
        AfxThrowUserException();
    }
    // As a text-mode line read into the 4096-byte buffer: at most 4095
    // characters, the line feed included when it fits.
    while (m_offset < m_text.size() && m_line.size() < kLineCapacity - 1) {
        const char c = m_text[m_offset++];
        // CRLF is a line end, as a text-mode read gives it.
        if (c == '\r' && m_offset < m_text.size() && m_text[m_offset] == '\n')
            continue;
        // The line feed stays as one blank: "AB\r\n" gives "AB ". So ReadLine leaves at least one
        // character or throws, and a line break inside quoted text reads as a blank.
        if (c == '\n') {
            m_line += ' ';
            break;
        }
        // A tab, and a NUL the buffer would have cut the line at, read as blanks.
        m_line += (c == '\t' || c == '\0') ? ' ' : c;
    }
}

// Takes the next line of the text, not the rest of m_line, and keeps tabs and comment lines. The
// end of the text answers FALSE here instead of throwing.
BOOL CScriptLexer::ReadRawLine(std::string& line)
{
    line.clear();
    if (m_offset >= m_text.size())
        return FALSE;
    while (m_offset < m_text.size() && line.size() < kLineCapacity - 1) {
        const char c = m_text[m_offset++];
        if (c == '\r' && m_offset < m_text.size() && m_text[m_offset] == '\n')
            continue;
        if (c == '\n')
            break;
        line += c;
    }
    return TRUE;
}

// Replaces the current line without moving m_offset: once it is used up, reading goes on after the
// last line taken from the text. A position past the end is clamped, so the next token comes from
// the following line.
void CScriptLexer::SetLine(const std::string& line, size_t position)
{
    m_line = line;
    m_position = position < m_line.size() ? position : m_line.size();
    m_token.Empty();
    m_pushedBack = FALSE;
    m_state = kStateNormal;
}

void CScriptLexer::SkipBlanks()
{
    // While the blank is a delimiter it must come out as a token, so nothing is skipped. One
    // refill is enough, since ReadLine never returns an empty line.
    if (IsDelimiter(' ')) {
        if (m_position >= m_line.size())
            ReadLine();
        return;
    }
    for (;;) {
        if (m_position >= m_line.size())
            ReadLine();
        else if (m_line[m_position] == ' ')
            ++m_position;
        else
            return;
    }
}

// The reference is to m_token, which the next read overwrites; a caller that needs the text longer
// copies it.
const CString& CScriptLexer::Next()
{
    if (m_pushedBack) {
        m_pushedBack = FALSE;
        return m_token;
    }
    // Emptied before SkipBlanks, which may throw at the end of the script and would otherwise
    // leave the previous token in place.
    m_token.Empty();
    SkipBlanks();
    const size_t start = m_position;
    if (m_position < m_line.size()) {
        const char c = m_line[m_position];
        // A delimiter is a token by itself, other characters run up to a blank or delimiter: with
        // "(" and ")" as delimiters, "FOO(12)" gives FOO, (, 12, ).
        if (IsDelimiter(c)) {
            ++m_position;
        } else if (c != ' ') {
            while (m_position < m_line.size() && m_line[m_position] != ' ' && !IsDelimiter(m_line[m_position]))
                ++m_position;
        }
    }
    m_token = CString::FromAnsi(std::string_view(m_line).substr(start, m_position - start));
    return m_token;
}

const CString& CScriptLexer::Peek()
{
    if (!m_pushedBack) {
        Next();
        // Set after Next has returned: when Next throws at the end, no token is marked as waiting.
        m_pushedBack = TRUE;
    }
    return m_token;
}

void CScriptLexer::Rewind()
{
    m_offset = 0;
    m_state = kStateNormal;
    m_token.Empty();
    m_pushedBack = FALSE;
    m_line.clear();
    m_position = 0;
}

// --- Reader --------------------------------------------------------------------------------

CReverseReader::CReverseReader(const CString& path, std::unique_ptr<CVRTypeMap> typeMap,
                               const ReverseSettings& settings)
    : m_strPath(path), m_settings(settings), m_typeMap(std::move(typeMap))
{
    m_keywords.reserve(static_cast<size_t>(settings.keywordCount));
    // The texts have consecutive ids, so a keyword's number is its offset from firstKeywordId.
    for (int i = 0; i < settings.keywordCount; ++i)
        m_keywords.push_back(AfxLoadString(settings.firstKeywordId + static_cast<UINT>(i)));
}

CReverseReader::~CReverseReader() = default;

namespace {

enum class ScriptRead { Read, CannotRead, TooLarge };

// The bytes of a regular file of at most CReverseReader::kMaxScriptSize bytes.
ScriptRead ReadScriptText(const CString& path, std::string& text)
{
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer; the kind of file is
    // checked just below, on the open descriptor.
    const int fd = ::open(ToNativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ScriptRead::CannotRead;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ScriptRead::CannotRead;
    }
    if (st.st_size > static_cast<off_t>(CReverseReader::kMaxScriptSize)) {
        ::close(fd);
        return ScriptRead::TooLarge;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return ScriptRead::CannotRead;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
        // A file that grew since it was looked at is still held to the bound.
        if (bytes.size() > CReverseReader::kMaxScriptSize) {
            ::close(fd);
            return ScriptRead::TooLarge;
        }
    }
    ::close(fd);
    // The caller's text is replaced only after a complete read; a failure leaves it as it was.
    text = std::move(bytes);
    return ScriptRead::Read;
}

} // namespace

BOOL CReverseReader::Open()
{
    const ScriptRead read = ReadScriptText(m_strPath, m_text);
    if (read == ScriptRead::TooLarge) {
        // Shares the code of an unreadable file, but the message gives the bound in MB: the shift
        // by 20 turns bytes into MB.
        m_lastError = kReverseCannotOpen;
        CString text;
        text.Format(AfxLoadString(kIdsL4GScriptTooLarge).GetString(), m_strPath.GetString(),
                    static_cast<int>(kMaxScriptSize >> 20));
        L4GMessageBox(text, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    if (read != ScriptRead::Read) {
        // Called for its message and for m_lastError; the exception stops here because Open
        // reports failure by its answer.
        try {
            ReportAndThrow(kReverseCannotOpen);
        } catch (const CReverseException&) {
        }
        return FALSE;
    }
    m_delimiters += m_settings.delimiters;
    m_lexer = std::make_unique<CScriptLexer>(m_text, m_delimiters);
    return TRUE;
}

int CReverseReader::Run()
{
    if (!Open())
        return 0;
    // Declared after Open succeeded, so the progress is closed on every way out of the reading,
    // and not after a failed open.
    struct ProgressCloser {
        ~ProgressCloser() { CloseReverseProgress(); }
    } closer;
    CWaitCursor wait;
    try {
        ReadScript();
        return 1;
    } catch (const CReverseException& e) {
        return e.m_code == kReverseEndOfScript ? 1 : m_settings.resultAfterError;
    } catch (const CUserException&) {
        // The end of the script ends a grammar normally; a cancel as an error.
        return m_lexer->AtEnd() ? 1 : m_settings.resultAfterError;
    } catch (const CException&) {
        // An exception of another kind, such as std::bad_alloc, passes through to the guard of the
        // export.
        return m_settings.resultAfterError;
    }
}

// A number out of range gives the empty text, which AcceptKeyword refuses, so it matches no token.
const CString& CReverseReader::Keyword(int number) const
{
    static const CString none;
    if (number < 0 || number >= static_cast<int>(m_keywords.size()))
        return none;
    return m_keywords[static_cast<size_t>(number)];
}

// Ignores case. The token is consumed on a match alone; otherwise it stays peeked, so a grammar
// can try several keywords in turn.
BOOL CReverseReader::AcceptKeyword(int number)
{
    const CString& keyword = Keyword(number);
    if (keyword.IsEmpty() || m_lexer->Peek().CompareNoCase(keyword) != 0)
        return FALSE;
    m_lexer->Next();
    return TRUE;
}

BOOL CReverseReader::AcceptSymbol(const char* symbol)
{
    if (!(m_lexer->Peek().Bytes() == symbol))
        return FALSE;
    m_lexer->Next();
    return TRUE;
}

void CReverseReader::Expect(const char* symbol, int code)
{
    if (!AcceptSymbol(symbol))
        ReportAndThrow(code);
}

CReverseReader::CBlanksAsTokens::~CBlanksAsTokens()
{
    // The last blank goes, so one that stood earlier among the delimiters stays.
    const size_t at = m_delimiters.rfind(' ');
    if (at != std::string::npos)
        m_delimiters.erase(at, 1);
}

// Starts after the opening quote and leaves the closing one peeked for the caller. The quote must
// be among the delimiters to come as its own token: a b" then gives a, blank, b. Without a closing
// quote the lexer throws at the end of the script.
CString CReverseReader::ReadQuotedContent()
{
    // The blank is a delimiter for the while: blanks come one token each.
    const CBlanksAsTokens blank(*this);
    CString text;
    while (!(m_lexer->Peek().Bytes() == "\""))
        text += m_lexer->Next();
    return text;
}

void CReverseReader::DotsToUnderscores(CString& text) { text.Replace('.', '_'); }

// Code 0 and the end of the script are thrown without a message; another code n shows the text
// firstErrorTextId + n.
void CReverseReader::ReportAndThrow(int code)
{
    m_lastError = code;
    if (code != 0 && code != kReverseEndOfScript)
        L4GMessageBox(AfxLoadString(m_settings.firstErrorTextId + static_cast<UINT>(code)), MB_OK | MB_ICONSTOP);
    throw CReverseException(code);
}

// Leaves no error code behind; Run then answers resultAfterError, unless the lexer is already at
// its end.
void CReverseReader::ThrowCancelled()
{
    m_lastError = 0;
    AfxThrowUserException();
}
