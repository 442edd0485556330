#pragma once
// The query language's scanner: keywords in all-lower or all-upper case,
// operators, numbers, strings, characters, "[...]" parameter names, and
// identifiers that name a kind, a characteristic or an operator through the
// meta-model's labels (upper-cased, then compared exactly). It keeps the
// line and column for the error message.

#include "platform/core/String.h"

class CAnalyseurRequete;

// Token codes the parser reads (the punctuation uses its character).
enum QueryToken : int {
    kTokEnd = 0,
    kTokSelect = 258, kTokFrom, kTokBase, kTokWhere, kTokAnd, kTokOr, kTokNot, kTokKindName,
    kTokCaractName, kTokOperatorName, kTokLinkedBy, kTokBetween, kTokLike, kTokLikeNoCase, kTokIs,
    kTokNull, kTokEqual, kTokDifferent, kTokLess, kTokGreater, kTokLessOrEqual, kTokGreaterOrEqual,
    kTokCount, kTokEscape, kTokCharacter, kTokParameterName, kTokNumber, kTokString, kTokBoolean,
};

class CLexiqueRequete {
public:
    explicit CLexiqueRequete(const CString& text);

    // Line 1, columns 1, parameter mode off.
    void InitPositions(int tabWidth);
    void SetParser(CAnalyseurRequete* parser) { m_pParser = parser; }

    // The next token's code (0 at the end of the text); its value, texts and
    // codes go to the parser.
    int NextToken();

    int GetLine() const { return m_nLine; }
    int GetTokenColumn() const { return m_nTokenColumn; }
    int GetColumn() const { return m_nColumn; }

private:
    void Advance(int count);
    int Identifier(const CString& word);

    CString m_strText;
    int m_nPos = 0;
    int m_nLine = 1;
    int m_nTokenColumn = 1;
    int m_nColumn = 1;
    int m_nPreviousLine = 0;
    int m_nTabWidth = 8;
    BOOL m_bParameterMode = FALSE;
    CAnalyseurRequete* m_pParser = nullptr;
};
