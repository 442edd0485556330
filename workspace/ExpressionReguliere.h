#pragma once
// Regular expressions for the query operators Like and LikeNoCase: a
// pattern compiled into a compact byte program, matched by backtracking.
// Syntax: branches separated by "|"; pieces with "*", "+" or "?"; atoms
// "(...)" (groups 1-9), ".", "^", "$" (anchors wherever they stand),
// "[...]" and "[^...]" lists, "\<" and "\>" (word start and end), "\c" (c
// itself) and runs of plain characters. A pattern that does not compile
// matches nothing. Matching bounds its depth and its steps: a text that
// would need more does not match, so that no pattern exhausts the stack or
// runs without end.

#include "platform/core/String.h"

#include <memory>
#include <vector>

// A compiled program, shared between copies of an expression.
class CExpressionCompilee {
public:
    enum : int { kGroups = 10 }; // slot 0 the whole match, 1-9 the groups

    CExpressionCompilee()
    {
        for (int i = 0; i < kGroups; ++i)
            m_start[i] = m_end[i] = -1;
    }

    CString m_strError;
    int m_nError = 0;
    BOOL m_bCompiled = FALSE;
    std::vector<unsigned char> m_program; // the magic byte, then the nodes
    int m_start[kGroups];                 // positions in the subject, -1 when unmatched
    int m_end[kGroups];
    unsigned char m_firstChar = 0; // every match begins with it; 0 when unknown
    BOOL m_bAnchored = FALSE;
    int m_nMust = -1;    // offset in the program of a literal every match holds, -1 when none
    int m_nMustLength = 0;
    int m_nGroupsMatched = 0;
};

class CExpressionReguliere {
public:
    // The opcodes of the program (the operand of a list or a literal is a
    // string ended by 0; that of a repetition, the one-character node).
    enum : unsigned char {
        kEnd = 0, kTextStart = 1, kTextEnd = 2, kAny = 3, kOneOf = 4, kNoneOf = 5, kBranch = 6, kBack = 7,
        kLiteral = 8, kNothing = 9, kStar = 10, kPlus = 11, kWordStart = 12, kWordEnd = 13, kOpen = 20,
        kClose = 30,
    };
    enum : unsigned char { kMagic = 156 };

    // Null patterns fail to compile (code 10); the error stays readable.
    CExpressionReguliere(const char* pattern, BOOL ignoreCase);
    CExpressionReguliere(const CString& pattern, BOOL ignoreCase)
        : CExpressionReguliere(static_cast<const char*>(pattern), ignoreCase)
    {
    }
    // Copies share the program until one of them matches.
    CExpressionReguliere(const CExpressionReguliere&) = default;
    CExpressionReguliere& operator=(const CExpressionReguliere&) = default;

    // Whether some part of the text (up to its first 0) matches; records the
    // groups. A null text fails with code 1.
    BOOL Match(const char* text);
    BOOL Match(const CString& text) { return Match(static_cast<const char*>(text)); }

    BOOL IsCompiled() const { return m_pCompiled && m_pCompiled->m_bCompiled; }
    // The message of the last failure (compilation or match), empty after a success.
    const CString& GetError() const { return m_strError; }
    int GetErrorCode() const { return m_nError; }
    // Of the last successful match: the number of groups matched, and where
    // group n (0: the whole match) begins and ends in the subject, -1 when it
    // took no part.
    int GetGroupCount() const;
    int GetGroupStart(int group) const;
    int GetGroupEnd(int group) const;
    const std::vector<unsigned char>& GetProgram() const;

    // The message of an error code ("Unknown error" for another code).
    static CString ErrorText(int code);

private:
    void Fail(int code);

    const char* m_pSubject = nullptr; // of the last match, not owned
    std::shared_ptr<CExpressionCompilee> m_pCompiled;
    CString m_strError;
    int m_nError = 0;
};
