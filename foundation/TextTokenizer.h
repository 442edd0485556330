#pragma once
// Cuts the lines of a keyword text file (the workspace file) into tokens:
// words separated by blanks, single delimiter characters, and quoted texts
// read up to their closing quote. Blanks and comments in the style of SQL
// ("/*" ... "*/", "--" to the end of the line) are skipped between tokens.

#include "platform/core/String.h"

class CTextTokenizer {
public:
    CTextTokenizer();
    virtual ~CTextTokenizer();

    // Characters each of which is a token by itself.
    void SetDelimiters(const CString& delimiters) { m_strDelimiters = delimiters; }
    // Replaces the input; the current line, the token and the peek are dropped.
    void SetText(const CString& text);

    // The next token; empty once the input is used up.
    CString NextToken();
    // The next token, left to be returned again by the next call.
    CString PeekToken();
    // Whether the next token is `text` (ignoring case); taken only when it
    // is and `consume` is set, otherwise it stays peeked.
    BOOL ExpectToken(const CString& text, BOOL consume);
    // ExpectToken with the text of the program's string table under `stringId`.
    BOOL ExpectKeyword(UINT stringId, BOOL consume);
    // Reads a quoted text up to `terminator`: a terminator preceded by
    // `escape`, or doubled when `escape` is NUL (or is the terminator
    // itself), belongs to the text; so does an escape doubled (a lone escape
    // before anything else is kept as it is). With `include` the closing terminator is
    // taken into the text, otherwise it stays as the next token. With
    // `crossLines` the text may run over line ends, which it keeps. FALSE,
    // with `out` empty, when no closing terminator is found.
    BOOL ReadUntil(CString& out, const CString& terminator, char escape, BOOL include, BOOL crossLines);

private:
    // Takes the next line of the input; FALSE when the input held no more
    // line end (the line is then the last text, possibly empty).
    bool NextLine();
    // Blanks and comments at the start of the line, without crossing lines
    // except inside a block comment.
    void SkipLeading();
    // Blanks and comments before a token, across lines.
    void SkipBlanksAndComments();
    // The line starts with a blank or a comment.
    bool StartsWithSkippable() const;
    bool IsDelimiter(char ch) const;

    CString m_strDelimiters;
    CString m_strInput;
    int m_nInputPos = 0; // where the input not yet split into lines starts
    CString m_strLine;
    CString m_strLineEnd;
    CString m_strToken;
    bool m_bPeeked = false;
    const CString m_strBlockOpen;
    const CString m_strBlockClose;
    const CString m_strLineComment;
};

// Rewrites `text` so that every `delimiter` and every `escape` is preceded
// by `escape`, or every delimiter doubled when `escape` is NUL; what
// CTextTokenizer::ReadUntil reads back.
// Always 1.
BOOL EscapeDelimiter(CString& text, char delimiter, char escape);
