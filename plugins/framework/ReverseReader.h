#pragma once
// Reading a target script back into KX: the reader owns the script's text,
// the lexer over it, the library's type map and its keywords; a library's
// grammar derives from CReverseReader and implements ReadScript. One core for
// every library: what differs (delimiters, keyword count, error texts, the
// answer after a syntax error) is a ReverseSettings.

#include "plugins/framework/ScriptGenerator.h"
#include "plugins/framework/TypeMaps.h"

#include "platform/core/Exception.h"
#include "platform/core/String.h"

#include <memory>
#include <string>
#include <vector>

// A syntax error, thrown by ReportAndThrow once its message was shown.
class CReverseException : public CException {
public:
    explicit CReverseException(int code) : m_code(code) {}
    const char* what() const noexcept override { return "reverse script error"; }
    int m_code;
};

// Error codes shared by the grammars (their texts are string 2000 + code).
enum : int {
    kReverseCannotOpen = 1,
    kReverseEqualExpected = 2,
    kReverseBraceExpected = 3,
    kReverseQuoteExpected = 4,
    kReverseBadFieldNumber = 5,
    kReverseEndOfScript = 14, // no message
};

struct ReverseSettings {
    std::string delimiters;  // one-character delimiters, in order
    int keywordCount = 31;   // strings firstKeywordId ..
    UINT firstKeywordId = 31000;
    UINT firstErrorTextId = 2000;
    // What Run answers after a syntax error or a cancel (what the grammar
    // left in KX is then kept when 1, thrown away by the caller when 0).
    int resultAfterError = 1;
};

// Tokens of a script, line by line (lines of at most 4095 characters; a
// longer one reads as several). A tab and the end of a line count as a
// blank. Reads forward, with one token of look-ahead.
class CScriptLexer {
public:
    static constexpr int kLineCapacity = 4096;
    enum { kStateNormal = 0, kStateEnd = 14 };

    // `text`: the script's bytes (CRLF or LF ends a line); `delimiters`
    // stays the reader's (the lexer reads it live).
    CScriptLexer(const std::string& text, const std::string& delimiters);

    // The next line; at the end of the script the state becomes 14 and a
    // CUserException is thrown.
    void ReadLine();
    void SkipBlanks();
    const CString& Next();
    const CString& Peek();
    // Back to the start of the script, no token pending (a grammar that
    // reads the script in several passes).
    void Rewind();

    int GetState() const { return m_state; }
    BOOL AtEnd() const { return m_state == kStateEnd; }
    // The current line and position, for a grammar reading characters itself.
    const std::string& GetLine() const { return m_line; }
    size_t GetPosition() const { return m_position; }
    void SetPosition(size_t position) { m_position = position; }
    BOOL IsDelimiter(char c) const;

    // Lines whose first character is `c` are skipped by ReadLine (0: none).
    void SetCommentStart(char c) { m_commentStart = c; }
    // The next line as the script holds it, without its line end (comment
    // lines too), for a grammar that copies text verbatim; FALSE at the end.
    BOOL ReadRawLine(std::string& line);
    // Makes `line` the current line (tabs and line end already blanks), the
    // next token read from `position`.
    void SetLine(const std::string& line, size_t position);

private:
    const std::string& m_text;
    const std::string& m_delimiters;
    size_t m_offset = 0; // next byte of m_text
    int m_state = kStateNormal;
    CString m_token;
    BOOL m_pushedBack = FALSE;
    std::string m_line;
    size_t m_position = 0;
    char m_commentStart = '\0';
};

class CReverseReader {
public:
    CReverseReader(const CString& path, std::unique_ptr<CVRTypeMap> typeMap, const ReverseSettings& settings);
    virtual ~CReverseReader();

    // The largest script read, far above any a target writes: a longer file
    // would only cost time and memory before its first error.
    static constexpr size_t kMaxScriptSize = size_t{32} << 20;

    // Reads the script whole (a regular file only) and makes the lexer. FALSE
    // after error 1's message when it cannot be read, after a message naming
    // the bound when it is larger than kMaxScriptSize.
    BOOL Open();
    // Open, then ReadScript under the wait cursor; any framework exception
    // that comes out ends the grammar. 0 when the script could not be
    // opened; 1 when the grammar reached the end of the script; else
    // resultAfterError. The progress dialog is closed on every way out.
    virtual int Run();

    // The target's grammar.
    virtual void ReadScript() = 0;

    // Keyword `number` (0-based) of the library's table.
    const CString& Keyword(int number) const;
    // Consumes the next token when it is keyword `number` (any letter case).
    BOOL AcceptKeyword(int number);
    // Consumes the next token when it is `symbol` exactly.
    BOOL AcceptSymbol(const char* symbol);
    // AcceptSymbol, else ReportAndThrow(code).
    void Expect(const char* symbol, int code);
    // What follows an opening quote already read, up to the closing quote,
    // which is left to read; blanks kept one by one, a line end becomes one.
    CString ReadQuotedContent();
    static void DotsToUnderscores(CString& text);
    // Keeps the code (LastErrorCode); unless it is 0 or 14 shows its text
    // with the stop icon; throws CReverseException(code).
    [[noreturn]] void ReportAndThrow(int code);
    // Stops the run as the user asked (the progress dialog's "Annuler").
    [[noreturn]] void ThrowCancelled();

    int LastErrorCode() const { return m_lastError; }
    CScriptLexer& Lexer() { return *m_lexer; }
    CVRTypeMap& GetTypeMap() { return *m_typeMap; }
    const CString& GetPath() const { return m_strPath; }
    const ReverseSettings& GetSettings() const { return m_settings; }

    // The delimiters the lexer reads (a grammar may add one for a while).
    std::string m_delimiters;
    // For its life the blank is a delimiter too: inside quotes each blank is
    // a token of its own, so that the text keeps its blanks.
    class CBlanksAsTokens {
    public:
        explicit CBlanksAsTokens(CReverseReader& reader) : m_delimiters(reader.m_delimiters) { m_delimiters += ' '; }
        ~CBlanksAsTokens();
        CBlanksAsTokens(const CBlanksAsTokens&) = delete;
        CBlanksAsTokens& operator=(const CBlanksAsTokens&) = delete;

    private:
        std::string& m_delimiters;
    };
    CString m_strCurrentIndex;
    CString m_strCurrentAttribute;
    CString m_strCurrentTable;
    BOOL m_bClearUserTypes = TRUE;
    BOOL m_bUnknownTypeWarningShown = FALSE;
    BOOL m_bUserTypesRead = FALSE;
    BOOL m_bTablesRead = FALSE;

protected:
    CString m_strPath;
    ReverseSettings m_settings;
    std::unique_ptr<CVRTypeMap> m_typeMap;
    std::vector<CString> m_keywords;
    std::string m_text;
    std::unique_ptr<CScriptLexer> m_lexer;
    int m_lastError = 0;
};
