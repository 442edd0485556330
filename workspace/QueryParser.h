#pragma once
// The query compiler: the scanner (CLexiqueRequete, QueryLexer.h) hands
// tokens to the LALR(1) parser that bison generates from QueryGrammar.y,
// which builds the compiled query's trees through CAnalyseurRequete.
// CompileQuery() is the whole compilation as the queries tab runs it.

#include "platform/core/Collections.h"

#include <memory>

class CLexiqueRequete;
class CNoeudRequete;
class CRequeteCompilee;
class CTableSymbolesRequete;

// Why a compilation failed, and what to show for it.
struct QueryCompileError {
    int result = 0;      // 0 compiled; 1 a syntax error or an abort; 2 the parser's stack overflowed
    UINT contextId = 0;  // the string (602-609) naming what the parser expected, 0 when none
    int line = 0;        // the scanner's line
    int column = 0;      // where the last token began
    CString message;     // "Ligne %d, colonne %d : %s !" (600), or 601 without the context's text
};

// The compiled query, which keeps its symbol table; null on failure, with
// `error` filled. Invalid characters show their own message box on the way.
std::unique_ptr<CRequeteCompilee> CompileQuery(const CString& text, QueryCompileError& error);

// The parser's state during one compilation.
class CAnalyseurRequete {
public:
    CAnalyseurRequete();
    ~CAnalyseurRequete(); // releases what a failed or unclaimed compilation left
    CAnalyseurRequete(const CAnalyseurRequete&) = delete;
    CAnalyseurRequete& operator=(const CAnalyseurRequete&) = delete;

    void SetLexer(CLexiqueRequete* lexer) { m_pLexer = lexer; }
    CLexiqueRequete* GetLexer() const { return m_pLexer; }
    // A new symbol table with its operators and a new compiled query;
    // clears the codes, the flag and the token value.
    void Prepare();
    // 0 when the text is one query, 1 on a syntax error or an abort, 2 when
    // the stack overflows.
    int Parse();
    // Deletes the symbol table and the compiled query.
    void Release();
    // The compiled query after a successful Parse (it keeps the table).
    std::unique_ptr<CRequeteCompilee> TakeQuery();

    UINT GetContextId() const { return m_nContextId; }
    // The operator the keyword map gives the token code, 0 when none.
    WORD OperatorNumber(int tokenCode) const;

    // --- What the scanner writes and reads --------------------------------------
    int m_nTokenValue = 0;
    WORD m_wLastKind = 0;
    WORD m_wLastCaract = 0;
    BOOL m_bCaractExpected = FALSE;
    CString m_strLastText;      // of the last string or boolean token
    CString m_strParameterName; // of the last parameter name
    CString m_strNumberText;    // the last number's value, in decimal
    CTableSymbolesRequete* GetSymbols() const;

    // --- What the grammar's actions call (QueryParser.cpp) ---------------------
    void SetContext(UINT id) { m_nContextId = id; }
    // Appends a node to the pending nodes; its index there.
    int Push(CNoeudRequete* node);
    // An operator node of `code` taking the last `arity` pending nodes as
    // its children; false when the operator is unknown.
    bool PushOperator(WORD code, int arity);
    bool PushConstant(const CString& text);
    bool PushKind(WORD typeCode);
    // A characteristic node of the last kind and characteristic read, which
    // are then forgotten with the flag that a characteristic is expected.
    bool PushCaract();
    // False when the name is an operator's: the parse stops.
    bool PushParameter(const CString& name);
    // The pending nodes go to the select list, to the kinds, or (the one
    // left) become the condition.
    void TakeColumns();
    void TakeKinds();
    void TakeCondition();

private:
    CLexiqueRequete* m_pLexer = nullptr;
    UINT m_nContextId = 0;
    CObList m_pending{10}; // CNoeudRequete, owned until taken
    std::unique_ptr<CRequeteCompilee> m_pQuery;
    CMapWordToOb m_keywords{10}; // token code -> COperateurRequete of the table
    void ClearPending();
};
