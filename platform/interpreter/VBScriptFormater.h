#pragma once
// The VBScript formatter: fills the generic formatter's tables with the
// language's delimiters, keywords, constants and built-in functions (from the
// one built-in table the interpreter uses too) and declares procedures the
// VBScript way.

#include "platform/interpreter/Formater.h"

class CHHVBScriptFormater : public CHHGenericFormater {
    DECLARE_DYNCREATE(CHHVBScriptFormater)
public:
    CHHVBScriptFormater();
    ~CHHVBScriptFormater() override;

    // Statement keywords, operator words and constants get a capital first
    // letter (constants with the "vb" prefix keep it and capitalise the
    // letter behind); functions keep their case.
    BOOL AdjustCase(CString& word, WORD classWord) const override;
    // "ByVal " when by value, the name, then " As <type>" when every
    // declaration carries its type or the caller forces it.
    void FormatIdentifier(CString& out, const CString& name, int type, BOOL byValue, int unused,
                          BOOL forceType) const override;
    // "Integer", "Long", ... by the low 16 bits of the variant type code.
    const char* GetTypeName(int type) const override;

    void SetDeclareTypes(BOOL declareTypes) { m_bDeclareTypes = declareTypes; }
    BOOL GetDeclareTypes() const { return m_bDeclareTypes; }

private:
    BOOL m_bDeclareTypes = FALSE;
};
