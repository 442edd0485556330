#pragma once
// A native control for the form designer's tests, registered by tests only
// (RegisterTestNativeControl). It shows a caption on its back colour, keeps
// a few properties of each family the designer edits (a caption, a colour,
// a 16-bit count, a ratio, a flag, an enumeration, a font, a picture) and
// some it must not show (one named with an underscore, a hidden one, one
// of type Void, one whose write fails), and raises Click (X, Y), KeyPress
// (KeyAscii) and Changed. Its block: a mark, a version, then the values.

#include "forms/kit/NativeControl.h"

#include "platform/core/Guid.h"
#include "platform/core/String.h"

#include <memory>

class CControlTypeInfo;

namespace vtest {

class CTestNativeControl : public CNativeControl {
public:
    // {6E0C8A51-3D2B-4F7A-9C1E-5B4D3A2F1E60}
    static constexpr CLSID kClassId = {0x6E0C8A51, 0x3D2B, 0x4F7A, {0x9C, 0x1E, 0x5B, 0x4D, 0x3A, 0x2F, 0x1E, 0x60}};
    static constexpr const char* kProgId = "VandrelTest.TestCtrl.1";
    static constexpr const char* kDescription = "Vandrel Test Control";
    static constexpr DWORD kStateMark = 0x4C544356; // "VCTL"
    static constexpr WORD kStateVersion = 1;

    enum : DISPID {
        kDispidCount = 1,
        kDispidRatio = 2,
        kDispidChecked = 3,
        kDispidStyle = 4,
        kDispidLocked = 5,
        kDispidHidden = 6,
        kDispidUnderscore = 7,
        kDispidNothing = 8,
        kDispidVersion = 9,
        kDispidReset = 20,
        kDispidChanged = 1,   // the event
    };

    CTestNativeControl();
    ~CTestNativeControl() override;

    void InitNew() override;
    // Every value away from what InitNew gives (the "edited" control of the
    // seeds and the golden form).
    void SetEditedValues();
    BOOL ReadState(CArchive& ar) override;
    void WriteState(CArchive& ar) override;
    void DrawContent(CDC* dc, const RECT& bounds) override;

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

    // How many times the control was drawn (on any DC).
    int m_nDrawCount = 0;

    CString m_strCaption;
    LONG m_nBackColor = 0;
    SHORT m_nCount = 0;
    double m_dRatio = 0.0;
    BOOL m_bChecked = FALSE;
    LONG m_nStyle = 0;
    LOGFONT m_font{};
    CControlPicture* m_pPicture = nullptr; // counted: one reference

    HRESULT Caption(ScriptCall& call);
    HRESULT BackColor(ScriptCall& call);
    HRESULT Count(ScriptCall& call);
    HRESULT Ratio(ScriptCall& call);
    HRESULT Checked(ScriptCall& call);
    HRESULT Style(ScriptCall& call);
    HRESULT Font(ScriptCall& call);
    HRESULT Picture(ScriptCall& call);
    HRESULT Locked(ScriptCall& call);
    HRESULT Plain(ScriptCall& call);
    HRESULT Version(ScriptCall& call);
    HRESULT Reset(ScriptCall& call);

    // Clicks, presses and typing reaching its window.
    BOOL OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The control's type information, as a type library would declare it.
std::shared_ptr<const CControlTypeInfo> MakeTestNativeControlTypeInfo();

// Registers the class (idempotent); a factory that fails when
// `failingFactory` is set.
void RegisterTestNativeControl(BOOL failingFactory = FALSE);
void UnregisterTestNativeControl();

} // namespace vtest
