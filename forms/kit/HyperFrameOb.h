#pragma once
// The frame object of a form: the window that shows the form (its caption,
// the size of its client area, its caption buttons and border, the
// context-help button) and the form's local script variables. The form's
// frame window creates it, attaches it to the view, archives it with the
// form document and applies it to the real window. Scripts know it as
// "TheFrame".

#include "forms/kit/PropertyIds.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/LocalFmt.h"
#include "forms/script/BoundValue.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>

class CHyperFrameOb;
class CWnd;

// A frame window showing forms tells the frame object the area its views
// may use (the form frames implement it).
class IFormFrameArea {
public:
    virtual void GetViewArea(RECT* out) = 0;

protected:
    ~IFormFrameArea() = default;
};

// What the frame object does to its frame window (opaque to the kit): the
// window layer does it and installs itself (forms/views/FrameWindow.cpp);
// without it the object leaves the window alone.
class IFrameWindowOps {
public:
    // ApplyPlacement's work on a window that exists.
    virtual void ApplyPlacement(CWnd* window, const CHyperFrameOb& frame, UINT flags) = 0;
    // The window exists and is maximized.
    virtual BOOL IsMaximized(CWnd* window) = 0;
    // The document the window shows, when it exists and shows one, takes the title.
    virtual void SetDocumentTitle(CWnd* window, const CString& title) = 0;

protected:
    ~IFrameWindowOps() = default;
};
// Installs the operations (not owned); answers the previous ones.
IFrameWindowOps* SetFrameWindowOps(IFrameWindowOps* ops);

class CHyperFrameOb : public CHyperBaseOb {
    DECLARE_SERIAL(CHyperFrameOb)
public:
    static constexpr int kArchiveVersion = 2;
    // The markers of the optional sections of untagged files.
    static constexpr DWORD kMarkerLocals = 0x22222222u;
    static constexpr DWORD kMarkerLegacyVariable = 0x33333333u;
    // Width and height are archived in 16 bits.
    static constexpr LONG kMaxSize = 0xFFFF;

    // The style bits the choices store, or their complements.
    static constexpr DWORD kMinimizeBox = 0x20000;
    static constexpr DWORD kMaximizeBox = 0x10000;
    static constexpr DWORD kThickFrame = 0x40000;
    static constexpr DWORD kContextHelp = 0x400;
    static constexpr DWORD kStyleMaximize = 0x1000000;

    // The property ids (string ids of the names), choices and captions.
    static constexpr UINT kIdsEmptyTitle = 26633; // "Texte vide"
    static constexpr UINT kIdsTitle = 27144;
    static constexpr UINT kIdsWidth = kIdsPropWidth;
    static constexpr UINT kIdsHeight = kIdsPropHeight;
    static constexpr UINT kIdsMinimizeBox = 27243;
    static constexpr UINT kIdsMaximizeBox = 27244;
    static constexpr UINT kIdsBorderStyle = 27245;
    static constexpr UINT kIdsWhatsThisHelp = 27285;
    static constexpr UINT kIdsLocalVariables = 27279;
    static constexpr UINT kIdsChoiceNo = ::kIdsChoiceNo;
    static constexpr UINT kIdsChoiceYes = ::kIdsChoiceYes;
    static constexpr UINT kIdsChoiceThin = 27246;     // "0 - Thin"
    static constexpr UINT kIdsChoiceResizing = 27247; // "1 - Resizing"
    static constexpr UINT kIdsVarsButton = ::kIdsVarsButton;

    enum : DISPID {
        kDispidOnUpdateResize = 1281,
        kDispidOnUpdate = 1282,
        kDispidPumpDataAll = 1283,
        kDispidGUIEventAll = 1284,
        kDispidClearDataAll = 1285,
        kDispidMinimizeBox = 1286,
        kDispidMaximizeBox = 1287,
        kDispidBorderStyle = 1288,
        kDispidWhatsThisHelp = 1289,
        kDispidWidth = 1290,
        kDispidHeight = 1291,
        kDispidTitle = -518,
    };

    CHyperFrameOb();
    ~CHyperFrameOb() override;
    CHyperFrameOb(const CHyperFrameOb&) = delete;
    CHyperFrameOb& operator=(const CHyperFrameOb&) = delete;

    void Serialize(CArchive& ar) override { SerializeFrame(ar); }

    // --- the bases' slots ---
    BOOL SerializeDefaults(int mode) override
    {
        (void)mode;
        return FALSE;
    }
    BOOL GetViewRect(RECT& out) override
    {
        (void)out;
        return FALSE;
    }
    BOOL GetDeviceRect(RECT& out) override
    {
        (void)out;
        return FALSE;
    }
    // The document takes the title; with `redraw` the window its placement;
    // a running form is unmodified, a designed one modified while its
    // design view records changes.
    void OnUpdate(BOOL redraw, int hint) override;
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    void GetProperties(CObArray& list, int context) override;
    COLORREF GetFormBackColor() const override { return 0xFFFFFF; }
    // Hands this object's local-variable list to the other frame object. TRUE.
    BOOL CompareRunData(CHyperBaseOb* other) override;
    void GetTypeName(CString& out) const override;
    int IsFormObject() const override { return 2; }
    // Stores the view and its parent frame window; takes the code "TheFrame".
    void SetSite(CFormSite* site) override;
    int GetLocalsBase() const override { return static_cast<int>(m_dwLocalsBase); }

    // --- the frame object's own slots ---
    virtual void SerializeFrame(CArchive& ar);
    // Every member but the legacy binding.
    virtual void CopyFrom(const CHyperFrameOb* other);
    void CopyFrom(CHyperBaseOb* source) override
    {
        if (auto* frame = dynamic_cast<CHyperFrameOb*>(source))
            CopyFrom(static_cast<const CHyperFrameOb*>(frame));
    }
    virtual CHyperFrameOb* Clone() const;
    virtual void SetFrameWnd(CWnd* frame) { m_pFrameWnd = frame; }
    // Gives the window the object's caption buttons, border and context
    // help, then (unless maximized or in a single-document program) the
    // client size Width x Height. `flags` are SetWindowPos flags.
    virtual void ApplyPlacement(UINT flags);
    virtual CWnd* GetFrameWnd() const { return m_pFrameWnd; }
    virtual BOOL DeclareLocals(CFormSite* site, BOOL reset);
    virtual BOOL ReleaseLocals();
    virtual BOOL SaveLocals();
    // Told after a saving data exchange in which a control asked for it.
    virtual void LocalsChanged() {}

    // The locals base the local-variable list took from the server.
    void SetLocalsBase(DWORD base) { m_dwLocalsBase = base; }
    // Set within 0..65535, as archived.
    void SetSize(LONG width, LONG height);
    CLocalFmt& GetLocals() { return m_locals; }
    const CLocalFmt& GetLocals() const { return m_locals; }
    // The binding an older file left; the caller takes it (null when none).
    CBoundValue* GetLegacyBinding() const { return m_pLegacyBinding.get(); }
    std::unique_ptr<CBoundValue> TakeLegacyBinding() { return std::move(m_pLegacyBinding); }
    void SetLegacyBinding(std::unique_ptr<CBoundValue> binding) { m_pLegacyBinding = std::move(binding); }

    // --- script ---
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptOnUpdate(ScriptCall& call);
    HRESULT ScriptPumpDataAll(ScriptCall& call);
    HRESULT ScriptGUIEventAll(ScriptCall& call);
    HRESULT ScriptClearDataAll(ScriptCall& call);
    HRESULT ScriptGetTitle(ScriptCall& call);
    HRESULT ScriptPutTitle(ScriptCall& call);
    HRESULT ScriptGetMinimizeBox(ScriptCall& call);
    HRESULT ScriptPutMinimizeBox(ScriptCall& call);
    HRESULT ScriptGetMaximizeBox(ScriptCall& call);
    HRESULT ScriptPutMaximizeBox(ScriptCall& call);
    HRESULT ScriptGetBorderStyle(ScriptCall& call);
    HRESULT ScriptPutBorderStyle(ScriptCall& call);
    HRESULT ScriptGetWhatsThisHelp(ScriptCall& call);
    HRESULT ScriptPutWhatsThisHelp(ScriptCall& call);
    HRESULT ScriptGetWidth(ScriptCall& call);
    HRESULT ScriptPutWidth(ScriptCall& call);
    HRESULT ScriptGetHeight(ScriptCall& call);
    HRESULT ScriptPutHeight(ScriptCall& call);

    // The designer-wide steps over every open form view.
    static void PumpDataAll(int value);
    static void GUIEventAll(int value);
    static void ClearDataAll();

    CString m_strTitle;
    LONG m_nWidth = 100;
    LONG m_nHeight = 100;
    DWORD m_dwMinimizeBox = kMinimizeBox;
    DWORD m_dwMaximizeBox = kMaximizeBox;
    DWORD m_dwBorderStyle = kThickFrame;
    DWORD m_dwWhatsThisHelp = static_cast<DWORD>(-1025);

private:
    // After a read: a legacy variable id makes the legacy binding a link to it.
    void ApplyLegacyVariable(DWORD id);

    CLocalFmt m_locals;
    std::unique_ptr<CBoundValue> m_pLegacyBinding;
    CWnd* m_pFrameWnd = nullptr; // not owned
    DWORD m_dwLocalsBase = 0;
};
