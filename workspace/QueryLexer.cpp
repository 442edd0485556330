/*
 * Walks the query text from left to right and hands the parser one token per call, skipping
 * blanks, unknown names and invalid characters. A token's code is the return value, while its
 * number, text or meta-model code is written into the parser's own fields, so the parser must read
 * them before asking for the next token. Words are tried as keywords first, then by Identifier().
 * Advance() does all the consuming, which keeps line and column in step with the position.
 * SetParser() has to come before the first NextToken().
 */
#include "workspace/QueryLexer.h"

#include "document/MetaModelHost.h"
#include "platform/core/MessageBox.h"
#include "workspace/QueryParser.h"
#include "workspace/QuerySymbols.h"

#include <cstring>

namespace {

// The two accepted spellings of a keyword; a mixed one such as "And" matches neither and goes on
// to Identifier(), which can still find the operator by name.
struct Keyword {
    const char* lower;
    const char* upper;
    int token;
};

// In the order that decides between two forms of one length.
const Keyword kKeywords[] = {
    {"select", "SELECT", kTokSelect}, {"from", "FROM", kTokFrom}, {"base", "BASE", kTokBase},
    {"where", "WHERE", kTokWhere}, {"linked_by", "LINKED_BY", kTokLinkedBy}, {"between", "BETWEEN", kTokBetween},
    {"like", "LIKE", kTokLike}, {"likenocase", "LIKENOCASE", kTokLikeNoCase}, {"escape", "ESCAPE", kTokEscape},
    {"and", "AND", kTokAnd}, {"or", "OR", kTokOr}, {"not", "NOT", kTokNot}, {"null", "NULL", kTokNull},
    {"is", "IS", kTokIs}, {"count", "COUNT", kTokCount}, {"oui", "OUI", kTokBoolean}, {"non", "NON", kTokBoolean},
};

// ASCII letters only, whatever the locale: an accented letter ends a word and is then reported as
// an invalid character.
bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Tokens whose value is their own code.
bool CarriesCode(int token)
{
    // The parser's OperatorNumber() turns such a code into an operator number. Comparison signs
    // are absent because NextToken() stores their code itself; other keywords, like "select",
    // leave the previous token value in place.
    switch (token) {
    case kTokAnd:
    case kTokOr:
    case kTokNot:
    case kTokLinkedBy:
    case kTokBetween:
    case kTokLike:
    case kTokLikeNoCase:
    case kTokNull:
    case kTokCount: return true;
    default: return false;
    }
}

} // namespace

CLexiqueRequete::CLexiqueRequete(const CString& text) : m_strText(text) {}

// Also rewinds to the start of the text. A width of zero or less becomes 8, since the column
// calculation divides by it.
void CLexiqueRequete::InitPositions(int tabWidth)
{
    m_nTabWidth = tabWidth > 0 ? tabWidth : 8;
    m_nLine = 1;
    m_nTokenColumn = 1;
    m_nColumn = 1;
    m_nPreviousLine = 0;
    m_bParameterMode = FALSE;
    m_nPos = 0;
}

void CLexiqueRequete::Advance(int count)
{
    // Stops at the end of the text even when the count asks for more.
    for (int i = 0; i < count && m_nPos < m_strText.GetLength(); ++i) {
        const char c = m_strText.GetAt(m_nPos++);
        if (c == '\n') {
            m_nPreviousLine = m_nLine;
            ++m_nLine;
            m_nColumn = 1;
        } else if (c == '\t') {
            m_nColumn = m_nColumn + m_nTabWidth - (m_nColumn % m_nTabWidth) + 1;
        } else {
            ++m_nColumn;
        }
    }
}

int CLexiqueRequete::Identifier(const CString& word)
{
    CAnalyseurRequete* parser = m_pParser;
    // Between brackets a word is a parameter name before the meta-model is asked, so a parameter
    // may share its name with a kind or a characteristic.
    if (m_bParameterMode) {
        parser->m_strParameterName = word;
        return kTokParameterName;
    }
    CString upper = word;
    upper.MakeUpper();
    CMetaModelHost* host = GetMetaModelHost();
    LONG length = 0;
    // The characteristic's code is remembered even when none is expected; the word is then still
    // tried as a kind and as an operator. Without a host both lookups count as not found.
    if (const WORD caract = host ? host->FindMetaCaractCode(upper, length) : 0) {
        parser->m_wLastCaract = caract;
        if (parser->m_bCaractExpected) {
            parser->m_nTokenValue = caract;
            return kTokCaractName;
        }
    }
    if (const WORD kind = host ? host->FindMetaObjectCode(upper) : 0) {
        parser->m_wLastKind = kind;
        parser->m_nTokenValue = kind;
        return kTokKindName;
    }
    if (CTableSymbolesRequete* symbols = parser->GetSymbols()) {
        if (COperateurRequete* op = symbols->FindOperatorByName(word)) {
            // Here the value is the operator's own number in the symbol table, not a token code as
            // for keywords.
            parser->m_nTokenValue = op->GetCode();
            return kTokOperatorName;
        }
    }
    return -1; // no token
}

int CLexiqueRequete::NextToken()
{
    const std::string& text = m_strText.Bytes();
    const int size = static_cast<int>(text.size());
    while (m_nPos < size) {
        // Taken again on each turn, so that skipped blanks and names don't count: the column is
        // that of the token returned.
        m_nTokenColumn = m_nColumn;
        const int start = m_nPos;
        const char c = text[static_cast<size_t>(start)];
        auto at = [&](int i) { return i < size ? text[static_cast<size_t>(i)] : '\0'; };

        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            Advance(1);
            continue;
        }
        if (IsIdentifierStart(c)) {
            int end = start + 1;
            while (end < size && IsIdentifierChar(text[static_cast<size_t>(end)]))
                ++end;
            const CString word(text.data() + start, end - start);
            Advance(end - start);
            for (const Keyword& keyword : kKeywords) {
                if (word == keyword.lower || word == keyword.upper) {
                    // The word is kept as typed, because "oui" and "non" share one token and only
                    // the text tells them apart.
                    if (keyword.token == kTokBoolean)
                        m_pParser->m_strLastText = word;
                    if (CarriesCode(keyword.token))
                        m_pParser->m_nTokenValue = keyword.token;
                    return keyword.token;
                }
            }
            const int token = Identifier(word);
            if (token >= 0)
                return token;
            continue; // an unknown name gives no token
        }
        if (IsDigit(c)) {
            int end = start;
            while (end < size && IsDigit(text[static_cast<size_t>(end)]))
                ++end;
            // The value written in decimal; beyond 64 bits it saturates.
            unsigned long long value = 0;
            bool saturated = false;
            for (int i = start; i < end; ++i) {
                const unsigned digit = static_cast<unsigned>(text[static_cast<size_t>(i)] - '0');
                // Tests before multiplying, so the product can't overflow. From 922337203685477580
                // a digit 7 still fits and gives the limit, while an 8 is refused because (limit -
                // 8) / 10 is one less. The flag stays set, as a later digit might pass the test
                // again.
                if (value > (9223372036854775807ULL - digit) / 10)
                    saturated = true;
                else
                    value = value * 10 + digit;
            }
            if (saturated)
                value = 9223372036854775807ULL;
            m_pParser->m_strNumberText.Format("%llu", value);
            // Only the low 32 bits fit here: 4294967297 gives 1. The full value is in
            // m_strNumberText.
            m_pParser->m_nTokenValue = static_cast<int>(static_cast<unsigned>(value));
            Advance(end - start);
            return kTokNumber;
        }
        if (c == '\'') {
            // A string, unless the text after the quote forms none or one
            // shorter than a character token.
            int stringEnd = -1;
            for (int i = start + 1; i < size;) {
                const char d = text[static_cast<size_t>(i)];
                if (d == '\'') {
                    stringEnd = i + 1;
                    break;
                }
                // A backslash takes the next character with it, so \' doesn't close the string. At
                // the end of the text or before a line break it leaves the string unclosed.
                if (d == '\\') {
                    if (i + 1 >= size || text[static_cast<size_t>(i) + 1] == '\n')
                        break;
                    i += 2;
                } else {
                    ++i;
                }
            }
            const bool character = start + 2 < size && at(start + 1) != '\n' && at(start + 2) == '\'';
            // At equal length the string wins: 'a' is a string. A character token remains for ''',
            // where the string '' is only two long, and for '\' when no later quote closes a
            // string.
            if (stringEnd >= 0 && (!character || stringEnd - start >= 3)) {
                // The quotes are dropped but backslashes stay in the text.
                m_pParser->m_strLastText = CString(text.data() + start + 1, stringEnd - start - 2);
                Advance(stringEnd - start);
                return kTokString;
            }
            if (character) {
                m_pParser->m_nTokenValue = static_cast<unsigned char>(at(start + 1));
                Advance(3);
                return kTokCharacter;
            }
        }
        const char next = at(start + 1);
        struct Operator {
            char first;
            char second;
            int token;
        };
        // Two-character signs come first, otherwise "<=" would be read as "<" and then "=".
        static const Operator kOperators[] = {
            {'!', '=', kTokDifferent}, {'<', '>', kTokDifferent}, {'<', '=', kTokLessOrEqual},
            {'>', '=', kTokGreaterOrEqual}, {'=', 0, kTokEqual}, {'<', 0, kTokLess}, {'>', 0, kTokGreater},
        };
        for (const Operator& op : kOperators) {
            if (c == op.first && (!op.second || next == op.second)) {
                m_pParser->m_nTokenValue = op.token;
                Advance(op.second ? 2 : 1);
                return op.token;
            }
        }
        // strchr also finds the terminating zero, so a zero byte is excluded here; returned as a
        // token it would mean the end of the text.
        if (std::strchr(",.()[]", c) && c) {
            if (c == '[')
                m_bParameterMode = TRUE;
            else if (c == ']')
                m_bParameterMode = FALSE;
            Advance(1);
            return static_cast<unsigned char>(c);
        }
        // Also reached by a quote that opens neither string nor character. Scanning resumes after
        // the character, so the box alone doesn't fail the compilation.
        CString message;
        message.Format("car invalide : '%c' !\n", c);
        AfxMessageBox(message, MB_OK);
        Advance(1);
    }
    return kTokEnd;
}
