#pragma once
// A window-based form object for the form designer's tests: it stands in
// the control band at the front of a form, as the run-time controls do, is
// named "EditBox<n>" and is archived by class name, so a form that holds it
// opens again. A test view makes it from the palette's edit-box command
// (RegisterWith). It draws a sunken white box with its text.

#include "forms/kit/HyperOb.h"

class CHyperRunView;

namespace vtest {

class CTestControlOb : public CHyperOb {
    DECLARE_SERIAL(CTestControlOb)
public:
    // The palette command that makes it in a test view.
    static constexpr UINT kPaletteTool = 60453;

    CTestControlOb();

    // Enters the palette command -> this class in the view's map.
    static void RegisterWith(CHyperRunView& view);

    void Serialize(CArchive& ar) override;
    void CopyFrom(CHyperBaseOb* source) override;
    void GetTypeName(CString& out) const override { out = "EditBox"; }
    // At (0, 0, 80, 24).
    void InitNew() override;
    void Draw(CDC* dc) override;
    void SetText(const char* text) override { m_strText = CString::FromAnsi(text ? text : ""); }
    BOOL GetText(CString& out) override
    {
        out = m_strText;
        return TRUE;
    }

    CString m_strText;
};

} // namespace vtest
