/*
 * Files each symbol under its upper-cased name and its code, and tells operators from parameters
 * by code alone: those below m_wFirstParameter are operators. Operators must therefore all be
 * added before the first parameter, because each AddOperator() moves that limit past the newest
 * code. Code 0 is never given to a parameter and reports a refusal.
 */
#include "workspace/QuerySymbols.h"

CTableSymbolesRequete::~CTableSymbolesRequete()
{
    // Deletes through the name map only; the code map holds the same pointers, and a second pass
    // would delete them twice.
    for (POSITION pos = m_names.GetStartPosition(); pos;) {
        CString name;
        CObject* symbol = nullptr;
        m_names.GetNextAssoc(pos, name, symbol);
        delete symbol;
    }
    m_names.RemoveAll();
    m_codes.RemoveAll();
}

CSymboleRequete* CTableSymbolesRequete::Find(const CString& name) const
{
    CString key = name;
    key.MakeUpper();
    CObject* symbol = nullptr;
    return m_names.Lookup(key, symbol) ? static_cast<CSymboleRequete*>(symbol) : nullptr;
}

CSymboleRequete* CTableSymbolesRequete::Find(WORD code) const
{
    CObject* symbol = nullptr;
    return m_codes.Lookup(code, symbol) ? static_cast<CSymboleRequete*>(symbol) : nullptr;
}

void CTableSymbolesRequete::File(CSymboleRequete* symbol)
{
    // The add functions look the name up first, so no symbol is replaced here and lost to the
    // destructor.
    m_names.SetAt(symbol->GetName(), symbol);
    m_codes.SetAt(symbol->GetCode(), symbol);
}

WORD CTableSymbolesRequete::AddOperator(const CString& name, int arity, QueryOperatorFunction function)
{
    if (Find(name))
        return 0;
    CString key = name;
    key.MakeUpper();
    ++m_wCount;
    File(new COperateurRequete(m_wCount, key, arity, function));
    // After the sixteenth operator the limit is 17, the first parameter's code.
    m_wFirstParameter = static_cast<WORD>(m_wCount + 1);
    return m_wCount;
}

WORD CTableSymbolesRequete::AddParameter(const CString& name)
{
    // A known parameter gives its existing code whatever its case; an operator's name gives 0.
    if (CSymboleRequete* known = Find(name))
        return known->GetCode() < m_wFirstParameter ? 0 : known->GetCode();
    // One more would wrap the WORD to 0, the refusal value.
    if (m_wCount == 0xFFFF)
        return 0; // no code left: refused like an operator's name
    CString key = name;
    key.MakeUpper();
    ++m_wCount;
    File(new CParametreRequete(m_wCount, key));
    return m_wCount;
}

COperateurRequete* CTableSymbolesRequete::FindOperatorByName(const CString& name) const
{
    CSymboleRequete* symbol = Find(name);
    // The code test is what makes the cast valid, as Find() returns either kind.
    return symbol && symbol->GetCode() < m_wFirstParameter ? static_cast<COperateurRequete*>(symbol) : nullptr;
}

COperateurRequete* CTableSymbolesRequete::FindOperatorByCode(WORD code) const
{
    CSymboleRequete* symbol = Find(code);
    return symbol && symbol->GetCode() < m_wFirstParameter ? static_cast<COperateurRequete*>(symbol) : nullptr;
}

CParametreRequete* CTableSymbolesRequete::FindParameterByName(const CString& name) const
{
    CSymboleRequete* symbol = Find(name);
    return symbol && symbol->GetCode() >= m_wFirstParameter ? static_cast<CParametreRequete*>(symbol) : nullptr;
}

CParametreRequete* CTableSymbolesRequete::FindParameterByCode(WORD code) const
{
    CSymboleRequete* symbol = Find(code);
    return symbol && symbol->GetCode() >= m_wFirstParameter ? static_cast<CParametreRequete*>(symbol) : nullptr;
}

std::vector<CParametreRequete*> CTableSymbolesRequete::GetParameters() const
{
    // The pointers stay the table's and end with it.
    std::vector<CParametreRequete*> parameters;
    for (POSITION pos = m_names.GetStartPosition(); pos;) {
        CString name;
        CObject* symbol = nullptr;
        m_names.GetNextAssoc(pos, name, symbol);
        if (static_cast<CSymboleRequete*>(symbol)->GetCode() >= m_wFirstParameter)
            parameters.push_back(static_cast<CParametreRequete*>(symbol));
    }
    return parameters;
}
