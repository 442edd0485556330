/*
 * Builds the compiled query from the grammar's calls, using the pending list as a stack of tree
 * nodes. Operands are pushed first, PushOperator() folds the last ones under a new node, and the
 * Take functions move the finished nodes into the query, leaving the list empty for the next
 * clause. Prepare() must run before parsing, since it creates the query and the symbol table that
 * the other calls use. CompileQuery() shows the full order, from linking scanner and parser to
 * taking the query or filling the error.
 */
#include "workspace/QueryParser.h"

#include "platform/vrdll/StringTable.h"
#include "workspace/QueryCompiled.h"
#include "workspace/QueryLexer.h"
#include "workspace/QuerySymbols.h"
#include "workspace/QueryTree.h"

namespace {

constexpr UINT kIdsQuerySyntaxError = 600;         // "Ligne %d, colonne %d : %s !"
constexpr UINT kIdsQuerySyntaxErrorNoContext = 601; // "Syntaxe incorrect Ligne %d, colonne %d !"

} // namespace

CAnalyseurRequete::CAnalyseurRequete() = default;

CAnalyseurRequete::~CAnalyseurRequete() { Release(); }

void CAnalyseurRequete::Prepare()
{
    Release();
    m_pQuery = std::make_unique<CRequeteCompilee>(std::make_unique<CTableSymbolesRequete>());
    CTableSymbolesRequete& symbols = m_pQuery->GetSymbols();
    // Has to precede the lookups below: a name not yet registered is left out of the map, and
    // OperatorNumber() then gives 0 for its token.
    symbols.RegisterOperators();
    m_wLastKind = 0;
    m_wLastCaract = 0;
    m_bCaractExpected = FALSE;
    m_nTokenValue = 0;
    m_keywords.RemoveAll();
    // Links the scanner's codes to the table's operators: kTokAnd is 262 and leads to "And",
    // operator 2. Both "!=" and "<>" arrive as kTokDifferent and so reach the "!=" operator.
    static const struct {
        int token;
        const char* name;
    } kKeywordOperators[] = {
        {kTokAnd, "And"},         {kTokOr, "Or"},       {kTokNot, "Not"},     {kTokLinkedBy, "Linked_by"},
        {kTokBetween, "Between"}, {kTokLike, "Like"},   {kTokLikeNoCase, "LikeNoCase"},
        {kTokNull, "Null"},       {kTokEqual, "="},     {kTokDifferent, "!="}, {kTokLess, "<"},
        {kTokGreater, ">"},       {kTokLessOrEqual, "<="}, {kTokGreaterOrEqual, ">="}, {kTokCount, "Count"},
    };
    for (const auto& keyword : kKeywordOperators)
        if (COperateurRequete* op = symbols.FindOperatorByName(CString(keyword.name)))
            m_keywords.SetAt(static_cast<WORD>(keyword.token), op);
}

void CAnalyseurRequete::ClearPending()
{
    for (POSITION pos = m_pending.GetHeadPosition(); pos;)
        delete m_pending.GetNext(pos);
    m_pending.RemoveAll();
}

void CAnalyseurRequete::Release()
{
    // Pending nodes belong to the parser until a Take function or PushOperator() moves them;
    // deleting one deletes its subtree.
    ClearPending();
    m_keywords.RemoveAll();
    m_pQuery.reset();
}

std::unique_ptr<CRequeteCompilee> CAnalyseurRequete::TakeQuery()
{
    ClearPending();
    // The map points at operators of the table that leaves with the query. Afterwards GetSymbols()
    // returns null until the next Prepare().
    m_keywords.RemoveAll();
    return std::move(m_pQuery);
}

CTableSymbolesRequete* CAnalyseurRequete::GetSymbols() const { return m_pQuery ? &m_pQuery->GetSymbols() : nullptr; }

WORD CAnalyseurRequete::OperatorNumber(int tokenCode) const
{
    CObject* op = nullptr;
    // The range is checked before the cast, which would otherwise turn 65798 into 262 and find
    // "And".
    if (tokenCode < 0 || tokenCode > 0xFFFF || !m_keywords.Lookup(static_cast<WORD>(tokenCode), op))
        return 0;
    return static_cast<COperateurRequete*>(op)->GetCode();
}

int CAnalyseurRequete::Push(CNoeudRequete* node)
{
    m_pending.AddTail(node);
    return static_cast<int>(m_pending.GetCount()) - 1;
}

bool CAnalyseurRequete::PushOperator(WORD code, int arity)
{
    // Refused before anything moves, so a failure leaves the pending nodes as they were.
    if (!code || arity < 0 || arity > m_pending.GetCount())
        return false;
    auto node = std::make_unique<CNoeudRequete>(CNoeudRequete::kOperator, code);
    // With five nodes pending and an arity of 2, this starts at index 3: nodes 3 and 4 become the
    // children in that order, and the operator takes index 3.
    POSITION pos = m_pending.FindIndex(static_cast<int>(m_pending.GetCount()) - arity);
    while (pos) {
        // GetNext() moves pos on before the removal, which keeps it valid. The removal leaves the
        // new node as the child's only owner.
        POSITION here = pos;
        node->AddChild(static_cast<CNoeudRequete*>(m_pending.GetNext(pos)));
        m_pending.RemoveAt(here);
    }
    Push(node.release());
    return true;
}

bool CAnalyseurRequete::PushConstant(const CString& text)
{
    Push(new CNoeudRequete(CNoeudRequete::kConstant, 0, 0, text));
    return true;
}

bool CAnalyseurRequete::PushKind(WORD typeCode)
{
    Push(new CNoeudRequete(CNoeudRequete::kKind, typeCode));
    return true;
}

bool CAnalyseurRequete::PushCaract()
{
    Push(new CNoeudRequete(CNoeudRequete::kCharacteristic, m_wLastKind, m_wLastCaract));
    // Cleared once used, so the next characteristic can't inherit this kind.
    m_wLastKind = 0;
    m_wLastCaract = 0;
    m_bCaractExpected = FALSE;
    return true;
}

bool CAnalyseurRequete::PushParameter(const CString& name)
{
    CTableSymbolesRequete* symbols = GetSymbols();
    // A name used twice gets the same code, so its nodes share one parameter value.
    const WORD code = symbols ? symbols->AddParameter(name) : 0;
    if (!code)
        return false;
    Push(new CNoeudRequete(CNoeudRequete::kParameter, code));
    return true;
}

void CAnalyseurRequete::TakeColumns()
{
    // Taken from the head, so the columns keep the order in which they were pushed.
    while (!m_pending.IsEmpty())
        m_pQuery->AddColumn(static_cast<CNoeudRequete*>(m_pending.RemoveHead()));
}

void CAnalyseurRequete::TakeKinds()
{
    while (!m_pending.IsEmpty())
        m_pQuery->AddKind(static_cast<CNoeudRequete*>(m_pending.RemoveHead()));
}

void CAnalyseurRequete::TakeCondition()
{
    // The last node pushed is the root of the condition; anything left before it is deleted. With
    // nothing pending, no condition is set.
    if (!m_pending.IsEmpty())
        m_pQuery->SetCondition(static_cast<CNoeudRequete*>(m_pending.RemoveTail()));
    ClearPending();
}

std::unique_ptr<CRequeteCompilee> CompileQuery(const CString& text, QueryCompileError& error)
{
    error = QueryCompileError();
    CLexiqueRequete lexer(text);
    lexer.InitPositions(8);
    CAnalyseurRequete parser;
    // Each needs the other: the parser draws tokens from the scanner, which writes their values
    // back into the parser.
    parser.SetLexer(&lexer);
    lexer.SetParser(&parser);
    parser.Prepare();
    error.result = parser.Parse();
    if (error.result == 0)
        return parser.TakeQuery();
    error.contextId = parser.GetContextId();
    error.line = lexer.GetLine();
    error.column = lexer.GetTokenColumn();
    CString context;
    // Falls back to the message without context when no id was set or its string is missing or
    // empty.
    if (error.contextId && AfxLoadString(error.contextId, context) && !context.IsEmpty()) {
        error.message.Format(AfxLoadString(kIdsQuerySyntaxError), error.line, error.column,
                             static_cast<const char*>(context));
    } else {
        error.message.Format(AfxLoadString(kIdsQuerySyntaxErrorNoContext), error.line, error.column);
    }
    parser.Release();
    return nullptr;
}
