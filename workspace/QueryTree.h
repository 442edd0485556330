#pragma once
// A node of a compiled query's tree, as the parser builds it: an operator
// applied to its operands, a parameter, a constant, an object kind or a
// characteristic of a kind. A node owns its children.

#include "platform/core/Collections.h"

class CNoeudRequete : public CObject {
public:
    enum : LONG { kOperator = 1, kParameter = 2, kConstant = 3, kKind = 4, kCharacteristic = 5 };

    CNoeudRequete() = default;
    CNoeudRequete(LONG kind, WORD first, WORD second = 0, const CString& text = CString())
        : m_lKind(kind), m_wFirst(first), m_wSecond(second), m_strText(text)
    {
    }
    ~CNoeudRequete() override; // deletes the children first
    CNoeudRequete(const CNoeudRequete&) = delete;
    CNoeudRequete& operator=(const CNoeudRequete&) = delete;

    LONG GetKind() const { return m_lKind; }
    // The operator's or the parameter's code, or the kind's type code.
    WORD GetFirst() const { return m_wFirst; }
    // The characteristic's code (characteristic nodes), else 0.
    WORD GetSecond() const { return m_wSecond; }
    // The constant's text, else empty.
    const CString& GetText() const { return m_strText; }

    int GetChildCount() const { return static_cast<int>(m_children.GetCount()); }
    // Null past the last child.
    CNoeudRequete* GetChild(int index) const;
    // The node takes the child.
    void AddChild(CNoeudRequete* child) { m_children.AddTail(child); }

private:
    LONG m_lKind = 0;
    WORD m_wFirst = 0;
    WORD m_wSecond = 0;
    CString m_strText;
    CObList m_children{10}; // CNoeudRequete, owned, in operand order
};
