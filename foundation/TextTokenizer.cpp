#include "foundation/TextTokenizer.h"

#include "platform/vrdll/StringTable.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

bool StartsWith(const CString& text, const CString& prefix)
{
    return text.Bytes().compare(0, prefix.Bytes().size(), prefix.Bytes()) == 0;
}

// Where `terminator` first stands in `text` unescaped: an escape makes the
// terminator or another escape after it plain text.
int FindUnescaped(const CString& text, const CString& terminator, char escape)
{
    const int length = terminator.GetLength();
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == escape && i + 1 < text.GetLength() &&
            (text[i + 1] == escape || StartsWith(text.Mid(i + 1), terminator))) {
            i += text[i + 1] == escape ? 1 : length;
            continue;
        }
        if (length > 0 && StartsWith(text.Mid(i), terminator))
            return i;
    }
    return -1;
}

// The text with each escaped terminator or escape made plain; an escape
// before anything else stays, as older writers left lone backslashes.
CString Unescape(const CString& text, const CString& terminator, char escape)
{
    CString plain;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == escape && i + 1 < text.GetLength()) {
            if (text[i + 1] == escape) {
                plain += escape;
                ++i;
                continue;
            }
            if (StartsWith(text.Mid(i + 1), terminator)) {
                plain += terminator;
                i += terminator.GetLength();
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

} // namespace

CTextTokenizer::CTextTokenizer() : m_strBlockOpen("/*"), m_strBlockClose("*/"), m_strLineComment("--") {}

CTextTokenizer::~CTextTokenizer() = default;

void CTextTokenizer::SetText(const CString& text)
{
    m_strInput = text;
    m_nInputPos = 0;
    m_strLine.Empty();
    m_strLineEnd.Empty();
    m_strToken.Empty();
    m_bPeeked = false;
}

bool CTextTokenizer::NextLine()
{
    m_strLine.Empty();
    m_strLineEnd.Empty();
    // The input is read through a position, so that a long file is not
    // copied again for every line.
    const int end = m_strInput.Find('\n', m_nInputPos);
    if (end < 0) {
        m_strLine = m_strInput.Mid(m_nInputPos);
        m_strInput.Empty();
        m_nInputPos = 0;
        return false;
    }
    int lineEnd = end;
    while (lineEnd > m_nInputPos && m_strInput[lineEnd - 1] == '\r')
        --lineEnd;
    m_strLine = m_strInput.Mid(m_nInputPos, lineEnd - m_nInputPos);
    for (int i = lineEnd; i < end; ++i)
        m_strLineEnd += '\r';
    m_strLineEnd += '\n';
    m_nInputPos = end + 1;
    return true;
}

void CTextTokenizer::SkipLeading()
{
    m_strLine.TrimLeft(" \t");
    if (StartsWith(m_strLine, m_strBlockOpen)) {
        // Searched from the start of the line: "/*/" closes at once.
        for (;;) {
            const int close = m_strLine.Find(m_strBlockClose);
            if (close >= 0) {
                m_strLine = m_strLine.Mid(close + m_strBlockClose.GetLength());
                break;
            }
            if (!NextLine()) {
                // The last text may still close the comment.
                const int last = m_strLine.Find(m_strBlockClose);
                if (last >= 0)
                    m_strLine = m_strLine.Mid(last + m_strBlockClose.GetLength());
                else
                    m_strLine.Empty();
                break;
            }
        }
    }
    if (StartsWith(m_strLine, m_strLineComment))
        m_strLine.Empty();
}

bool CTextTokenizer::StartsWithSkippable() const
{
    return !m_strLine.IsEmpty() && (IsBlank(m_strLine[0]) || StartsWith(m_strLine, m_strBlockOpen) ||
                                    StartsWith(m_strLine, m_strLineComment));
}

void CTextTokenizer::SkipBlanksAndComments()
{
    for (;;) {
        SkipLeading();
        while (m_strLine.IsEmpty()) {
            if (!NextLine()) {
                // The last text: a blank after a comment must not end the
                // token before it starts.
                do
                    SkipLeading();
                while (StartsWithSkippable());
                return;
            }
        }
        if (!StartsWithSkippable())
            return;
    }
}

bool CTextTokenizer::IsDelimiter(char ch) const { return m_strDelimiters.Find(ch) >= 0; }

CString CTextTokenizer::NextToken()
{
    if (m_bPeeked) {
        m_bPeeked = false;
        return m_strToken;
    }
    SkipBlanksAndComments();
    if (m_strLine.IsEmpty()) {
        m_strToken.Empty();
        return m_strToken;
    }
    int comment = m_strLine.GetLength();
    const int block = m_strLine.Find(m_strBlockOpen);
    const int line = m_strLine.Find(m_strLineComment);
    if (block >= 0 && block < comment)
        comment = block;
    if (line >= 0 && line < comment)
        comment = line;
    int end = 0;
    if (IsDelimiter(m_strLine[0])) {
        end = 1;
    } else {
        while (end < comment && !IsBlank(m_strLine[end]) && !IsDelimiter(m_strLine[end]))
            ++end;
    }
    m_strToken = m_strLine.Left(end);
    m_strLine = m_strLine.Mid(end);
    return m_strToken;
}

CString CTextTokenizer::PeekToken()
{
    if (m_bPeeked)
        return m_strToken;
    NextToken();
    m_bPeeked = !m_strToken.IsEmpty();
    return m_strToken;
}

BOOL CTextTokenizer::ExpectToken(const CString& text, BOOL consume)
{
    if (PeekToken().CompareNoCase(text) != 0)
        return FALSE;
    if (consume)
        NextToken();
    return TRUE;
}

BOOL CTextTokenizer::ExpectKeyword(UINT stringId, BOOL consume)
{
    return ExpectToken(AfxLoadString(stringId), consume);
}

BOOL CTextTokenizer::ReadUntil(CString& out, const CString& terminator, char escape, BOOL include, BOOL crossLines)
{
    out.Empty();
    if (m_bPeeked) {
        m_strLine = m_strToken + m_strLine;
        m_bPeeked = false;
    }
    CString collected;
    const int length = terminator.GetLength();
    const bool doubling = escape == '\0' || (length == 1 && terminator[0] == escape);
    for (;;) {
        const int found = doubling ? m_strLine.Find(terminator) : FindUnescaped(m_strLine, terminator, escape);
        if (found < 0) {
            collected += doubling ? m_strLine : Unescape(m_strLine, terminator, escape);
            m_strLine.Empty();
            if (!crossLines)
                return FALSE;
            // The break between the two lines stays in the text as it was.
            const CString lineEnd = m_strLineEnd;
            if (!NextLine() && m_strLine.IsEmpty())
                return FALSE;
            m_strLine = lineEnd + m_strLine;
            continue;
        }
        if (doubling && length > 0 && StartsWith(m_strLine.Mid(found + length), terminator)) {
            collected += m_strLine.Left(found + length);
            m_strLine = m_strLine.Mid(found + 2 * length);
            continue;
        }
        if (!doubling) {
            collected += Unescape(m_strLine.Left(found), terminator, escape);
        } else {
            collected += m_strLine.Left(found);
        }
        if (include) {
            collected += terminator;
            m_strLine = m_strLine.Mid(found + length);
        } else {
            m_strLine = m_strLine.Mid(found);
        }
        out = collected;
        return TRUE;
    }
}

BOOL EscapeDelimiter(CString& text, char delimiter, char escape)
{
    CString result;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == delimiter || (ch == escape && escape != '\0'))
            result += escape == '\0' ? delimiter : escape;
        result += ch;
    }
    text = result;
    return 1;
}
