#pragma once
// A compiled query: the selected columns, the object kinds after "from" and
// the condition after "where", as trees of CNoeudRequete, with the symbol
// table of its compilation. Run() tries every combination of one object of
// each kind in a model and hands a row to the receiver for each combination
// the condition keeps. Evaluation reports nothing: whatever cannot be
// compared or matched makes its test false.

#include "platform/core/Collections.h"

#include <memory>

class CMessageDoc;
class CNoeudRequete;
class CProjectObject;
class CRecepteurResultatRequete;
class CTableSymbolesRequete;

class CRequeteCompilee : public CObject {
public:
    // Types of an operand's value.
    enum : int {
        kNoValue = -1, // an unbound kind, an object-kind node: every comparison fails
        kUntyped = 0,  // a literal or a parameter: takes the other operand's type
        kText = 1,
        kInteger = 2, // also an operator's result used as an operand
        kDate = 3,    // day/month/year
        kYesNo = 4,   // "OUI" or "NON"
        kReal = 7,    // any other type compares as case-sensitive text
    };

    // The query keeps the table.
    explicit CRequeteCompilee(std::unique_ptr<CTableSymbolesRequete> symbols);
    ~CRequeteCompilee() override; // deletes the nodes and the symbol table
    CRequeteCompilee(const CRequeteCompilee&) = delete;
    CRequeteCompilee& operator=(const CRequeteCompilee&) = delete;

    // The query definition's name, given after a successful compilation.
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    CTableSymbolesRequete& GetSymbols() const { return *m_pSymbols; }

    // CNoeudRequete, owned: the selected values in source order, and the kind
    // nodes after "from" (never empty once compiled).
    const CObList& GetColumns() const { return m_columns; }
    const CObList& GetKinds() const { return m_kinds; }
    // Null without "where".
    const CNoeudRequete* GetCondition() const { return m_pCondition; }
    // The query takes the nodes (the parser fills them).
    void AddColumn(CNoeudRequete* node);
    void AddKind(CNoeudRequete* node);
    void SetCondition(CNoeudRequete* node);

    // The title of the column of a selected value: the characteristic's
    // label, preceded by the kind's label and "." when "from" names two kinds
    // or more (labels of the application's meta-model).
    CString GetColumnTitle(const CNoeudRequete& column) const;

    // Not owned; the query runs only while one is set.
    void SetReceiver(CRecepteurResultatRequete* receiver) { m_pReceiver = receiver; }
    CRecepteurResultatRequete* GetReceiver() const { return m_pReceiver; }

    // Runs over one model: every combination of one object per "from" kind,
    // in model order (an empty kind stays unbound), a row per combination
    // that the condition keeps and whose first kind is bound. Nothing without
    // a document or a receiver.
    void Run(CMessageDoc* document);

    // A node used as a condition: a null node is true (1), a node that is no
    // operator false (0); else the operator's result (a count for Count).
    LONG Evaluate(const CNoeudRequete* node);
    // A node used as an operand: its text, and its value type (kNoValue...;
    // a characteristic's status arrives as an unsigned 16-bit type).
    int GetValue(const CNoeudRequete* node, CString& text);
    // The registration bound to the kind in the combination being tried, null when none.
    CProjectObject* GetBinding(WORD typeCode) const;

    // Set while the operand of a Count is evaluated: Linked_By then counts.
    BOOL IsCountMode() const { return m_bCountMode; }
    void SetCountMode(BOOL count) { m_bCountMode = count; }

private:
    void Bind(WORD typeCode, CProjectObject* registration);

    CString m_strName;
    std::unique_ptr<CTableSymbolesRequete> m_pSymbols;
    CObList m_columns{10};
    CObList m_kinds{10};
    CMapWordToOb m_bindings{10}; // type code -> CProjectObject, not owned
    CNoeudRequete* m_pCondition = nullptr;
    BOOL m_bCountMode = FALSE;
    CRecepteurResultatRequete* m_pReceiver = nullptr;
};
