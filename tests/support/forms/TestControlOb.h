#pragma once
// A window-based form object for the form designer's tests: a window
// control (CHyperCtrl) standing in the control band at the front of a form,
// named "EditBox<n>" and archived by class name, so a form that holds it
// opens again. A test view makes it from the palette's edit-box command
// (RegisterWith). It draws a sunken white box with its text; its caption's
// mnemonic is its accelerator key; its event procedure is Click.
//
// With m_bLiveWindow set it makes a real window as the control classes do:
// a filtering edit (every printable character) holding its text, whose
// changes come back as the text.

#include "forms/kit/HyperCtrl.h"

class CHyperRunView;

namespace vtest {

class CTestControlOb : public CHyperCtrl {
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
    void DrawDesignImage(CDC* dc) override;
    void SetText(const char* text) override { m_strText = CString::FromAnsi(text ? text : ""); }
    BOOL GetText(CString& out) override
    {
        out = m_strText;
        return TRUE;
    }
    int GetAccelerator() override;
    // A live window only with m_bLiveWindow.
    BOOL CreateControl(DWORD removeStyle, DWORD addStyle) override;
    // EN_CHANGE: the window's text becomes the object's.
    int OnControlCommand(UINT id, UINT code) override;

    CString m_strText;
    BOOL m_bLiveWindow = FALSE; // not archived
    int m_nCommands = 0;        // OnControlCommand calls
};

} // namespace vtest
