#pragma once
// Syntax formatters: the lexical rules of one language (comment and string
// delimiters, operator characters, a keyword vocabulary with a class word per
// keyword, the prototypes of built-in functions, the patterns procedures are
// declared with). The code editors ask them to classify every character of a
// text, to find block-comment markers, to adjust the case of keywords, to find
// the word under the caret and to give a function's signature; script
// generation asks them for procedure headers, footers and parameters.
//
// Texts handed to the colouring operations are 16-bit characters (the code
// points of the Windows-1252 text), line breaks being CR (13).

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

// Character class bits of a class word.
enum : WORD {
    kFmtClassKeyword = 0x0001,
    kFmtClassComment = 0x0002,
    kFmtClassOperator = 0x0008,
    kFmtClassNumber = 0x0010,
    kFmtClassString = 0x0020,
    kFmtClassConstant = 0x0100,
    kFmtClassFunction = 0x0200,
    kFmtClassObjectName = 0x0400,
    kFmtClassUnknownName = 0x0800,
};

// One block-comment marker of a text. pairState: 0 outside a pair; inside one
// the opener holds 1, each later marker its distance from the opener + 1, the
// closer its distance from the opener (the editor pairs them).
struct CommentMark {
    int start = 0;
    int length = 0;
    int opener = 0; // 1 opener, 0 closer
    int pairState = 0;
};
using CCommentMarkArray = CArray<CommentMark, const CommentMark&>;

// Where a decimal number read from `pos` ends, never past `count`: digits, a
// decimal point and digits, an exponent when digits follow its sign. The
// decimal point is ".", whatever the locale.
template <class CHAR>
int ScanNumberEnd(const CHAR* text, int count, int pos)
{
    const auto digit = [&](int k) { return k < count && text[k] >= '0' && text[k] <= '9'; };
    int j = pos;
    while (digit(j))
        ++j;
    if (j < count && text[j] == '.') {
        ++j;
        while (digit(j))
            ++j;
    }
    if (j < count && (text[j] == 'e' || text[j] == 'E')) {
        int k = j + 1;
        if (k < count && (text[k] == '+' || text[k] == '-'))
            ++k;
        if (digit(k)) {
            while (digit(k))
                ++k;
            j = k;
        }
    }
    return j;
}

// The word under the caret and the dotted object path before it. Texts empty
// and positions -1 when nothing is found.
struct WordContext {
    CString qualifier;
    CString word;
    int reserved = -1; // kept -1
    int qualifierStart = -1;
    int wordStart = -1;
};

// The abstract formatter: no data, every operation pure. The type arguments
// are variant type codes; 0 (empty) and 24 (void) mean no result, and only
// their low 16 bits count.
class CHHFormater : public CObject {
    DECLARE_DYNAMIC(CHHFormater)
public:
    ~CHHFormater() override = default;

    virtual BOOL IsCaseSensitive() const = 0;
    virtual CString GetLineComment() const = 0;
    virtual CString GetLineComment2() const = 0;
    virtual CString GetBlockCommentStart() const = 0;
    virtual CString GetBlockCommentEnd() const = 0;
    // One class word per character of `text` (`count` characters) into `classes`.
    virtual void Colorize(const WORD* text, int count, WORD* classes) const = 0;
    // Gives keyword classes to the words whose class entry is still 0; returns count.
    virtual int ClassifyWords(const WORD* text, int count, WORD* classes) const = 0;
    // Appends the block-comment markers of the text to `marks`.
    virtual void ParseText(const WORD* text, int count, CCommentMarkArray& marks) const = 0;
    // The class of a zero-terminated word as it stands (no case folding); 0 when absent.
    virtual WORD GetKeywordClass(const WORD* word) const = 0;
    // Changes the case of `word` of class `classWord`; TRUE when a character changed.
    virtual BOOL AdjustCase(CString& word, WORD classWord) const = 0;
    virtual void FormatProcedureHeader(CString& out, const CString& name, const CString& parameters, int type) const = 0;
    virtual void FormatEventProcedureHeader(CString& out, const CString& object, const CString& event,
                                            const CString& parameters, int type) const = 0;
    virtual void FormatProcedureFooter(CString& out, const CString& unused1, const CString& unused2, int type) const = 0;
    virtual void FormatIdentifier(CString& out, const CString& name, int type, BOOL byValue, int unused,
                                  BOOL forceType) const = 0;
    virtual const char* GetTypeName(int type) const = 0;
    // The word at `position` of an 8-bit line and its qualifier; FALSE when
    // none, or when the character before the position is in a comment.
    virtual BOOL ParseWordAt(const CString& line, int position, WordContext& context) const = 0;
    virtual void GetFunctionNames(CStringArray& names) const = 0;
    // The signature of a built-in function, "" when unknown.
    virtual CString GetSignature(const CString& word) const = 0;

    // The class of an 8-bit word as it stands (no case folding).
    WORD GetKeywordClass(const CString& word) const;

protected:
    CHHFormater() = default;
};

// The table-driven formatter: every operation from a set of strings and two
// maps, filled by a derived class's constructor through the setters.
class CHHGenericFormater : public CHHFormater {
    DECLARE_DYNCREATE(CHHGenericFormater)
public:
    CHHGenericFormater();
    ~CHHGenericFormater() override;

    BOOL IsCaseSensitive() const override { return m_bCaseSensitive; }
    CString GetLineComment() const override { return m_strLineComment; }
    CString GetLineComment2() const override { return m_strLineComment2; }
    CString GetBlockCommentStart() const override { return m_strBlockCommentStart; }
    CString GetBlockCommentEnd() const override { return m_strBlockCommentEnd; }
    void Colorize(const WORD* text, int count, WORD* classes) const override;
    int ClassifyWords(const WORD* text, int count, WORD* classes) const override;
    void ParseText(const WORD* text, int count, CCommentMarkArray& marks) const override;
    WORD GetKeywordClass(const WORD* word) const override;
    using CHHFormater::GetKeywordClass;
    BOOL AdjustCase(CString& word, WORD classWord) const override;
    void FormatProcedureHeader(CString& out, const CString& name, const CString& parameters, int type) const override;
    void FormatEventProcedureHeader(CString& out, const CString& object, const CString& event,
                                    const CString& parameters, int type) const override;
    void FormatProcedureFooter(CString& out, const CString& unused1, const CString& unused2, int type) const override;
    void FormatIdentifier(CString& out, const CString& name, int type, BOOL byValue, int unused,
                          BOOL forceType) const override;
    const char* GetTypeName(int type) const override;
    BOOL ParseWordAt(const CString& line, int position, WordContext& context) const override;
    void GetFunctionNames(CStringArray& names) const override;
    CString GetSignature(const CString& word) const override;

    // --- settings ---
    void SetCaseSensitive(BOOL caseSensitive) { m_bCaseSensitive = caseSensitive; }
    void SetLineComment(const CString& opener) { m_strLineComment = opener; }
    void SetLineComment2(const CString& opener) { m_strLineComment2 = opener; }
    void SetBlockComment(const CString& opener, const CString& closer)
    {
        m_strBlockCommentStart = opener;
        m_strBlockCommentEnd = closer;
    }
    void SetStringQuotes(const CString& quotes) { m_strStringQuotes = quotes; }
    void SetEscapeChar(char escape) { m_chEscape = static_cast<WORD>(static_cast<unsigned char>(escape)); }
    void SetOperators(const CString& operators) { m_strOperators = operators; }
    void SetProcedureHeader(const CString& pattern) { m_strProcedureHeader = pattern; }
    void SetEventProcedureHeader(const CString& pattern) { m_strEventProcedureHeader = pattern; }
    void SetProcedureFooter(const CString& pattern) { m_strProcedureFooter = pattern; }
    void SetFunctionHeader(const CString& pattern) { m_strFunctionHeader = pattern; }
    void SetEventFunctionHeader(const CString& pattern) { m_strEventFunctionHeader = pattern; }
    void SetFunctionFooter(const CString& pattern) { m_strFunctionFooter = pattern; }

    CString GetStringQuotes() const { return m_strStringQuotes; }
    char GetEscapeChar() const { return static_cast<char>(m_chEscape); }
    CString GetOperators() const { return m_strOperators; }
    CString GetWordStartChars() const { return m_strWordStartChars; }

    // Enters the word as passed (an existing one takes the new class).
    void AddKeyword(const CString& word, WORD classWord);
    // Enters the signature under the name (upper-cased unless case-sensitive)
    // and appends the name, as written, to the function names.
    void AddFunction(const CString& name, const CString& signature);

protected:
    // The keywords of `other`, replacing these.
    void CopyKeywords(const CHHGenericFormater& other);

private:
    BOOL m_bCaseSensitive = FALSE;
    CString m_strLineComment;
    CString m_strLineComment2;
    CString m_strBlockCommentStart;
    CString m_strBlockCommentEnd;
    CString m_strStringQuotes;
    WORD m_chEscape = 0;
    CString m_strOperators;
    CString m_strWordStartChars; // no setter: stays empty
    CMap<CString, const CString&, WORD, WORD> m_keywords{10};
    CString m_strProcedureHeader;
    CString m_strEventProcedureHeader;
    CString m_strProcedureFooter;
    CString m_strFunctionHeader;
    CString m_strEventFunctionHeader;
    CString m_strFunctionFooter;
    CStringArray m_functionNames;
    CMapStringToString m_signatures{10};
};
