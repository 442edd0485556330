#pragma once
// CValeurTexte: a text held as a small value object (a control's annotation
// and free text, the text of a validation rule, texts of grid columns and
// documentation records), so that property descriptors and dialogs copy,
// compare and archive these texts the same way. Held by value and copied by
// assignment, never shared.

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CValeurTexte : public CObject {
public:
    CValeurTexte() = default;
    explicit CValeurTexte(const CString& text) : m_strText(text) {}
    CValeurTexte(const CValeurTexte& other) : CObject(), m_strText(other.m_strText) {}
    CValeurTexte& operator=(const CValeurTexte& other)
    {
        return Assign(other);
    }

    // The text becomes a copy of the other's.
    CValeurTexte& Assign(const CValeurTexte& other)
    {
        m_strText = other.m_strText;
        return *this;
    }
    // Equal byte for byte (case counts).
    BOOL IsEqual(const CValeurTexte& other) const { return m_strText == other.m_strText; }
    BOOL operator==(const CValeurTexte& other) const { return IsEqual(other); }

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& text) { m_strText = text; }
    BOOL IsEmpty() const { return m_strText.IsEmpty(); }

    // The text alone, length-prefixed as the archive writes texts; loading
    // replaces the whole text.
    void Serialize(CArchive& ar) override;

    CString m_strText;
};
