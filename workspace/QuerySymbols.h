#pragma once
// The symbols of one query compilation: the sixteen operators, numbered 1 to
// 16 in their registration order, then the parameters ("[...]" names) from
// 17 on. Names are filed upper-cased, so that the parser's spellings of a
// keyword and any spelling of a parameter reach one symbol.

#include "platform/core/Collections.h"

#include <vector>

class CNoeudRequete;
class CRequeteCompilee;

class CSymboleRequete : public CObject {
public:
    enum : LONG { kOperator = 1, kParameter = 2 };

    LONG GetSymbolKind() const { return m_lKind; }
    WORD GetCode() const { return m_wCode; }
    // The name as filed (upper case).
    const CString& GetName() const { return m_strName; }
    // A parameter's value; an operator's is empty.
    const CString& GetText() const { return m_strText; }

protected:
    CSymboleRequete(LONG kind, WORD code, const CString& name) : m_lKind(kind), m_wCode(code), m_strName(name) {}

    LONG m_lKind;
    WORD m_wCode;
    CString m_strName;
    CString m_strText;
};

// The truth value (or count) of an operator node in the query being run.
using QueryOperatorFunction = LONG (*)(CRequeteCompilee& query, const CNoeudRequete& node);

class COperateurRequete : public CSymboleRequete {
public:
    COperateurRequete(WORD code, const CString& name, int arity, QueryOperatorFunction function)
        : CSymboleRequete(kOperator, code, name), m_nArity(arity), m_pFunction(function)
    {
    }
    int GetArity() const { return m_nArity; }
    QueryOperatorFunction GetFunction() const { return m_pFunction; }

private:
    int m_nArity;
    QueryOperatorFunction m_pFunction;
};

class CParametreRequete : public CSymboleRequete {
public:
    CParametreRequete(WORD code, const CString& name) : CSymboleRequete(kParameter, code, name) {}
    void SetValue(const CString& text) { m_strText = text; }
    const CString& GetValue() const { return m_strText; }
};

class CTableSymbolesRequete : public CObject {
public:
    // The operators' codes, as RegisterOperators numbers them.
    enum : WORD {
        kLinkedBy = 1, kAnd, kOr, kNot, kEqual, kDifferent, kDifferentAlt, kLess, kLessOrEqual, kGreater,
        kGreaterOrEqual, kBetween, kLike, kLikeNoCase, kCount, kNull
    };

    CTableSymbolesRequete() = default;
    ~CTableSymbolesRequete() override; // deletes every symbol
    CTableSymbolesRequete(const CTableSymbolesRequete&) = delete;
    CTableSymbolesRequete& operator=(const CTableSymbolesRequete&) = delete;

    // "Linked_By", "And", "Or", "Not", "=", "!=", "<>", "<", "<=", ">", ">=",
    // "Between", "Like", "LikeNoCase", "Count", "Null": codes 1 to 16.
    void RegisterOperators();
    // The new code; 0 when the name is filed already.
    WORD AddOperator(const CString& name, int arity, QueryOperatorFunction function);
    // The parameter's code, new or known; 0 when the name is an operator's.
    WORD AddParameter(const CString& name);

    // Null when absent or of the other kind of symbol.
    COperateurRequete* FindOperatorByName(const CString& name) const;
    COperateurRequete* FindOperatorByCode(WORD code) const;
    CParametreRequete* FindParameterByName(const CString& name) const;
    CParametreRequete* FindParameterByCode(WORD code) const;

    WORD GetSymbolCount() const { return m_wCount; }
    WORD GetFirstParameterCode() const { return m_wFirstParameter; }
    // The parameters in the order of the name map, the order in which their
    // values are asked for.
    std::vector<CParametreRequete*> GetParameters() const;

private:
    CSymboleRequete* Find(const CString& name) const;
    CSymboleRequete* Find(WORD code) const;
    void File(CSymboleRequete* symbol);

    WORD m_wCount = 0;
    WORD m_wFirstParameter = 1;
    CMapStringToOb m_names{10}; // upper-case name -> symbol, owned
    CMapWordToOb m_codes{10};   // code -> the same symbol
};
