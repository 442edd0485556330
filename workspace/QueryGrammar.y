/* The query language's grammar. bison makes the LALR(1) automaton: the
   context a failure reports is the last one that the automaton's
   reductions set, and the parser's stack (200 entries, doubling up to
   10,000, beyond which Parse answers 2) is the skeleton's own. Values are
   token values (kind codes, operator tokens, characters); the trees are
   built on the parser's pending nodes. */

%{
#include "workspace/QueryLexer.h"
#include "workspace/QueryParser.h"
#include "workspace/QuerySymbols.h"
#include "workspace/QueryTree.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
%}

%define api.pure full
%define api.prefix {vq_}
%define api.value.type {int}
%parse-param {CAnalyseurRequete* parser}
%lex-param {CAnalyseurRequete* parser}
%expect 0

%code {
namespace {
int vq_lex(int* value, CAnalyseurRequete* parser)
{
    const int token = parser->GetLexer()->NextToken();
    *value = parser->m_nTokenValue;
    return token;
}
void vq_error(CAnalyseurRequete*, const char*) {}
} // namespace
}

%token SELECT 258 FROM 259 BASE 260 WHERE 261 AND 262 OR 263 NOT 264 KIND_NAME 265 CARACT_NAME 266
%token OPERATOR_NAME 267 LINKED_BY 268 BETWEEN 269 LIKE 270 LIKENOCASE 271 IS 272 NULL_ 273
%token EQUAL 274 DIFFERENT 275 LESS 276 GREATER 277 LESS_OR_EQUAL 278 GREATER_OR_EQUAL 279
%token COUNT 280 ESCAPE 281 CHARACTER 282 PARAMETER_NAME 283 NUMBER 284 STRING 285 BOOLEAN 286

%left OR
%left AND
%precedence NOT

%initial-action { parser->SetContext(602); }

%%

query
    : select_part from_kind
        { parser->TakeKinds(); }
    | select_part from_before_where WHERE condition
        { parser->TakeCondition(); }
    ;

select_part
    : SELECT value_list { parser->TakeColumns(); parser->SetContext(603); } FROM
    ;

value_list
    : value
    | value ',' { parser->SetContext(606); } value_list
    ;

from_kind
    : kind_expected KIND_NAME
        { if (!parser->PushKind(parser->m_wLastKind)) YYABORT; }
    ;

/* The kinds are complete: they go to the query before "where" is read. */
from_before_where
    : from_list
        { parser->TakeKinds(); parser->SetContext(605); }
    ;

from_list
    : from_kind
    | from_kind ',' { parser->SetContext(606); } from_list
    ;

kind_expected
    : %empty
        { parser->SetContext(608); }
    ;

condition
    : test
    | NOT condition
        { if (!parser->PushOperator(parser->OperatorNumber(NOT), 1)) YYABORT; }
    | condition AND condition
        { if (!parser->PushOperator(parser->OperatorNumber(AND), 2)) YYABORT; }
    | condition OR condition
        { if (!parser->PushOperator(parser->OperatorNumber(OR), 2)) YYABORT; }
    | '(' condition ')'
    ;

test
    : value comparison value
        { if (!parser->PushOperator(parser->OperatorNumber($2), 2)) YYABORT; }
    | value range_or_pattern
    | value NOT range_or_pattern
        { if (!parser->PushOperator(parser->OperatorNumber(NOT), 1)) YYABORT; }
    | value IS NULL_
        { if (!parser->PushOperator(parser->OperatorNumber(NULL_), 1)) YYABORT; }
    | value IS NOT NULL_
        { if (!parser->PushOperator(parser->OperatorNumber(NULL_), 1)
              || !parser->PushOperator(parser->OperatorNumber(NOT), 1)) YYABORT; }
    | link
    ;

link
    : LINKED_BY '(' KIND_NAME ',' KIND_NAME ')'
        { if (!parser->PushKind($3) || !parser->PushKind($5)
              || !parser->PushOperator(parser->OperatorNumber(LINKED_BY), 2)) YYABORT; }
    ;

comparison
    : EQUAL | DIFFERENT | LESS | GREATER | LESS_OR_EQUAL | GREATER_OR_EQUAL
    ;

value
    : kind_expected KIND_NAME
        { parser->SetContext(609); parser->m_bCaractExpected = TRUE; }
      '.' CARACT_NAME
        { if (!parser->PushCaract()) YYABORT; }
    | STRING
        { if (!parser->PushConstant(parser->m_strLastText)) YYABORT; }
    | NUMBER
        { if (!parser->PushConstant(parser->m_strNumberText)) YYABORT; }
    | BOOLEAN
        { if (!parser->PushConstant(parser->m_strLastText)) YYABORT; }
    | '[' PARAMETER_NAME ']'
        { if (!parser->PushParameter(parser->m_strParameterName)) YYABORT; }
    | COUNT '(' link ')'
        { if (!parser->PushOperator(parser->OperatorNumber(COUNT), 1)) YYABORT; }
    ;

range_or_pattern
    : BETWEEN value AND value
        { if (!parser->PushOperator(parser->OperatorNumber(BETWEEN), 3)) YYABORT; }
    | LIKE value
        { if (!parser->PushConstant(CString()) || !parser->PushOperator(parser->OperatorNumber(LIKE), 3)) YYABORT; }
    | LIKE value ESCAPE CHARACTER
        { if (!parser->PushConstant(CString(static_cast<char>($4)))
              || !parser->PushOperator(parser->OperatorNumber(LIKE), 3)) YYABORT; }
    | LIKENOCASE value
        { if (!parser->PushConstant(CString()) || !parser->PushOperator(parser->OperatorNumber(LIKENOCASE), 3)) YYABORT; }
    | LIKENOCASE value ESCAPE CHARACTER
        { if (!parser->PushConstant(CString(static_cast<char>($4)))
              || !parser->PushOperator(parser->OperatorNumber(LIKENOCASE), 3)) YYABORT; }
    ;

%%

int CAnalyseurRequete::Parse()
{
    if (!m_pLexer || !m_pQuery)
        return 1;
    return vq_parse(this);
}
