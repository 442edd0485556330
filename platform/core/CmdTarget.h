#pragma once
// Objects that receive commands and messages, and the message maps that tie a
// message, a notification code and a control or command id to a handler.
// A map is a table per class; lookup walks from the most derived class to its
// bases. Handlers are ordinary member functions; each map macro knows the
// handler's signature and unpacks the message's arguments for it.

#include "platform/core/Object.h"

class CCmdTarget;
class CCmdUI;

// Message numbers and notification codes the maps dispatch on.
enum : UINT {
    WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003, WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
    WM_SETREDRAW = 0x000B, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E,
    WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014, WM_SYSCOLORCHANGE = 0x0015,
    WM_SHOWWINDOW = 0x0018, WM_SETCURSOR = 0x0020, WM_MOUSEACTIVATE = 0x0021, WM_GETMINMAXINFO = 0x0024,
    WM_DRAWITEM = 0x002B, WM_MEASUREITEM = 0x002C, WM_DELETEITEM = 0x002D, WM_COMPAREITEM = 0x0039,
    WM_SETFONT = 0x0030, WM_GETFONT = 0x0031, WM_NOTIFY = 0x004E, WM_CONTEXTMENU = 0x007B,
    WM_NCDESTROY = 0x0082, WM_NCCALCSIZE = 0x0083, WM_NCPAINT = 0x0085, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115, WM_EXITMENULOOP = 0x0212, WM_CTLCOLOR = 0x0019,
    WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206, WM_MOUSEWHEEL = 0x020A,
    WM_MDIACTIVATE = 0x0222, WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302, WM_CLEAR = 0x0303,
    WM_USER = 0x0400, WM_APP = 0x8000,
};

// Codes of the command-routing calls (OnCmdMsg).
enum : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };

// Control notifications carried by WM_COMMAND.
enum : UINT {
    BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7,
    EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
    LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SELCANCEL = 3, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5,
    CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4, CBN_EDITCHANGE = 5,
    CBN_EDITUPDATE = 6, CBN_DROPDOWN = 7, CBN_CLOSEUP = 8, CBN_SELENDOK = 9, CBN_SELENDCANCEL = 10,
};

// Header of every WM_NOTIFY notification.
struct NMHDR {
    void* hwndFrom = nullptr;
    UINT idFrom = 0;
    UINT code = 0;
};

// One entry of a message map. `handler` unpacks the arguments for the member
// function the entry names and calls it on the target.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    LRESULT (*handler)(CCmdTarget* target, UINT id, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg, instead of calling the handler, when the caller only
// asks whether some target handles a command (menus grey the items nobody
// handles).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (nCode CN_COMMAND or a control notification) or an
    // update-UI request (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) to this
    // object's map. TRUE when a handler took it. With `pHandlerInfo` the
    // handler is only found, not called. Windows that pass commands on to
    // other targets (frames to their views and documents) override this.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr);

    // The first entry for (message, code, id), searching the class and its bases.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// What an ON_UPDATE_COMMAND_UI handler sets of one command's item: whether it
// is enabled, checked, its text. The item itself (a menu item, a bar button,
// a status pane) is the window layer's (CWindowCmdUI, platform/ui/Menu.h);
// this base only notes that the enabling was set.
class CCmdUI {
public:
    virtual ~CCmdUI();
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1); // 0 off, 1 on
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCTSTR text);
    // Lets the next target of the route update the item too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }
};

#define DECLARE_MESSAGE_MAP() \
public: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr} \
        }; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

#define VR_MSG_TARGET static_cast<ThisClass*>(target_)
#define VR_MSG_ENTRY(msg, code, id, lastId, body) \
    {(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), \
     [](CCmdTarget* target_, UINT id_, WPARAM wParam_, LPARAM lParam_) -> LRESULT { \
         (void)target_; (void)id_; (void)wParam_; (void)lParam_; body }},

// Commands and control notifications (void handlers without arguments).
#define ON_COMMAND(id, memberFxn) VR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, VR_MSG_TARGET->memberFxn(); return 0;)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    VR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, VR_MSG_TARGET->memberFxn(id_); return 0;)
#define ON_CONTROL(code, id, memberFxn) VR_MSG_ENTRY(WM_COMMAND, code, id, id, VR_MSG_TARGET->memberFxn(); return 0;)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    VR_MSG_ENTRY(WM_COMMAND, code, id, idLast, VR_MSG_TARGET->memberFxn(id_); return 0;)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    VR_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, \
                 VR_MSG_TARGET->memberFxn(reinterpret_cast<CCmdUI*>(lParam_)); return 0;)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    VR_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, \
                 VR_MSG_TARGET->memberFxn(reinterpret_cast<CCmdUI*>(lParam_)); return 0;)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)

// WM_NOTIFY from control `id` with notification `code`: void fn(NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn) \
    VR_MSG_ENTRY(WM_NOTIFY, code, id, id, { \
        LRESULT result_ = 0; \
        VR_MSG_TARGET->memberFxn(reinterpret_cast<NMHDR*>(lParam_), &result_); \
        return result_; \
    })

// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) VR_MSG_ENTRY(message, 0, 0, 0, return VR_MSG_TARGET->memberFxn(wParam_, lParam_);)
