#pragma once
// The object palette: the tool bar from which the user picks the kind of
// form object to draw (the selection tool, the kit's objects and, after
// them, the ActiveX controls the user added). CPaletteBar wraps its buttons
// in rows; CObjectBar adds the object combo box, the ActiveX control list
// kept in the profile (section "ActiveX"), its context menu and tips and the
// message through which the design view makes an ActiveX object;
// CDragObjectBar lets a button be dragged onto a form as the text "!" and
// the command id.

#include "controls/frame/ToolBarEx.h"
#include "forms/dialogs/PropertyDlgBase.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Guid.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <memory>
#include <vector>

class CFrameWnd;

// The palette bar's control id in the main window and its object combo box.
inline constexpr UINT kPaletteBarId = 28550;
inline constexpr UINT kPaletteComboId = 28544;
// The tab strip of a tabbed palette, and the commands its tabs send (60585 + the tab).
inline constexpr UINT kPaletteTabsId = 28557;
enum : UINT { kCmdFirstPalettePageTab = 60585, kCmdLastPalettePageTab = 60589 };
// The palette's own commands: the selection tool, the ActiveX tool whose
// registered class makes the controls' objects, the bar's toggle command.
inline constexpr UINT kCmdPaletteSelect = kCmdToolSelect;
enum : UINT { kCmdPaletteActiveX = 60469, kCmdToggleObjectBar = 60431 };
// The palette commands of the ActiveX controls: 60496 + the entry's index.
enum : UINT { kCmdFirstActiveXControl = 60496, kCmdLastActiveXControl = 60527 };
inline constexpr int kMaxActiveXControls = static_cast<int>(kCmdLastActiveXControl - kCmdFirstActiveXControl + 1);
// The context menu and its commands.
inline constexpr UINT kObjectBarMenu = 27920;
enum : UINT { kCmdAddActiveXControl = 60541, kCmdDeleteActiveXControl = 60542, kCmdCustomizeActiveXControl = 60543 };
// The picture of a control without a toolbox picture of its own (20 × 20).
inline constexpr UINT kDefaultControlBitmap = 27965;
inline constexpr int kControlImageSize = 20;
// The font of the combo box ("-11,0,...,MS Sans Serif").
inline constexpr UINT kIdsPaletteFont = 26644;
// Messages: 0x8100 (wParam 0, lParam the current palette command) from the
// frame; 0x8101 (wParam a palette command, lParam CObject** out) from the
// design view: the form object of an ActiveX control's command.
inline constexpr UINT WM_PALETTE_CURRENT = 0x8100;
inline constexpr UINT WM_PALETTE_CREATE_OBJECT = 0x8101;
// A press on a button starts a drag when the mouse moves between these two
// delays (milliseconds) after it.
inline constexpr std::uint64_t kDragMinDelay = 200;
inline constexpr std::uint64_t kDragMaxDelay = 10000;

// The profile section of the ActiveX list and its keys.
inline constexpr const char* kActiveXSection = "ActiveX";
inline constexpr const char* kActiveXCountKey = "HowMany";
inline constexpr const char* kActiveXEntryKey = "Ctrl";
inline constexpr const char* kActiveXDockKey = "DockBar";

// One ActiveX control of the palette.
struct CActiveXEntry {
    CLSID clsid;
    CString name;      // as the insert dialog gave it
    CString baseCode;  // prefix of new objects' codes; the combo text and the tip
    CBitmap image;     // 20 × 20
};

// A stored value: "{clsid}||name||TDB||code||". Its fields, read from the
// left in at most four rounds: a round takes the text before the first "||"
// and goes on after it; a round whose text begins with "||" takes nothing
// and leaves the text as it is, so an empty field empties every later one.
void SplitActiveXValue(const CString& value, CString fields[4]);
// The class id (field 0, converted), the name (1) and the base code (3);
// FALSE when the class id does not convert.
BOOL ParseActiveXValue(const CString& value, CLSID* clsid, CString* name, CString* baseCode);
CString FormatActiveXValue(const CLSID& clsid, const CString& name, const CString& baseCode);

class CPaletteBar : public CToolBarEx {
    DECLARE_DYNAMIC(CPaletteBar)
public:
    // `owner` is the owner's member holding this bar: it is cleared when the
    // bar goes. `toggleCommand` shows or hides the bar (60431).
    template <class Bar>
    CPaletteBar(Bar** owner, UINT toggleCommand)
        : CPaletteBar(
              [owner](const void* bar) {
                  if (owner && static_cast<const void*>(*owner) == bar)
                      *owner = nullptr;
              },
              toggleCommand)
    {
    }
    ~CPaletteBar() override;

    void SetSizes(int buttonCx, int buttonCy, int imageCx, int imageCy);
    BOOL SetButtons(const UINT* ids, int count);
    // Every n-th button ends a row (TBBS_WRAPPED); the others do not.
    void SetWrapCount(int n);

    int GetButtonCountSet() const { return m_nButtonCount; }
    int GetWrapCount() const { return m_nWrapCount; }
    UINT GetToggleCommand() const { return m_nToggleCommand; }

protected:
    CPaletteBar(std::function<void(const void*)> clearOwner, UINT toggleCommand);

    int m_nButtonCount = 0;
    int m_nWrapCount = 1;
    std::function<void(const void*)> m_clearOwner;
    UINT m_nToggleCommand = 0;
};

class CObjectBar : public CPaletteBar {
    DECLARE_DYNAMIC(CObjectBar)
public:
    // Reads the dock side ("DockBar") into the kit's settings, their current
    // value as default.
    template <class Bar>
    CObjectBar(Bar** owner, UINT toggleCommand, CFrameWnd* ownerFrame)
        : CPaletteBar(owner, toggleCommand), m_pOwnerFrame(ownerFrame)
    {
        ReadDockSide();
    }
    // Writes the dock side (0 floating, else the bar's alignment) and the
    // floating position; frees the entries.
    ~CObjectBar() override;

    virtual int GetCurrentTab() { return 0; }
    virtual CComboBox* GetComboBox() { return &m_combo; }
    // TRUE when button 0 is a separator (the combo box's place).
    virtual BOOL HasComboButton();
    // The sorted drop-down combo box over button 0, hidden until the owner shows it.
    virtual BOOL CreateControls();
    // Button 0 becomes the combo box's 60-pixel separator again.
    virtual void SetComboButtonInfo();
    virtual int GetLastTab() { return 0; }
    // The base code of the entry of `command`; FALSE for any other command.
    virtual BOOL GetControlName(UINT command, CString* out);
    // The control's picture: its toolbox picture, else bitmap 27965 (FALSE).
    virtual BOOL LoadControlBitmap(CBitmap* out, const CString& clsidText);
    // The entry's picture and button, and its combo item.
    virtual void AddControlButton(int index);
    virtual void AddComboItem(UINT command);
    virtual BOOL IsLastTab() { return GetCurrentTab() == GetLastTab(); }
    // Reads the ActiveX list after the owner set the standard buttons. TRUE.
    virtual BOOL LoadControls(const UINT* ids, int count);
    // Writes the ActiveX list, then posts the current command to the owner. TRUE.
    virtual BOOL SaveControls();
    // The base code of a control's command as its tip, at most 79 characters.
    virtual BOOL GetToolTipText(UINT id, NMHDR* header, LRESULT* result);

    // After the insert dialog's OK: a new entry, its button, the current
    // command; the list is saved. FALSE at 32 entries or off the last tab.
    BOOL AddControl(const CLSID& clsid, const CString& name, const CString& baseCode);
    // Removes the entry of the current command; the entries after it move up
    // one command. FALSE when the current command is not a control's.
    BOOL DeleteCurrentControl();
    // The current entry's new base code. FALSE when the current command is not a control's.
    BOOL SetCurrentBaseCode(const CString& baseCode);

    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const CActiveXEntry* GetEntry(int index) const;
    UINT GetCurrentCommand() const { return m_nCurrentCommand; }
    void SetCurrentCommand(UINT command) { m_nCurrentCommand = command; }
    int GetStandardButtonCount() const { return m_nStandardButtons; }
    static BOOL IsControlCommand(UINT command)
    {
        return command >= kCmdFirstActiveXControl && command <= kCmdLastActiveXControl;
    }

protected:
    void ReadDockSide();
    void OnRButtonDown(UINT flags, CPoint point);
    void OnAddControl();
    void OnDeleteControl();
    void OnCustomizeControl();
    // Add while there is room on the controls' page; Delete and Customize on a control's tool.
    BOOL CanAddControl();
    BOOL IsOnControl() const;
    void OnUpdateAddControl(CCmdUI* cmdUI);
    void OnUpdateControlCommand(CCmdUI* cmdUI);
    LRESULT OnCurrentCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnCreateObject(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The entries from `from` on: their buttons and combo items go.
    void RemoveControlButtons(int from);
    void Relayout();

    CFrameWnd* m_pOwnerFrame = nullptr;
    CComboBox m_combo;
    CFont m_font;
    std::vector<std::unique_ptr<CActiveXEntry>> m_entries;
    UINT m_nCurrentCommand = kCmdPaletteSelect;
    int m_nStandardImages = -1;
    int m_nImageOffset = -1;
    int m_nStandardButtons = -1;

    DECLARE_MESSAGE_MAP()
};

class CDragObjectBar : public CObjectBar {
    DECLARE_DYNAMIC(CDragObjectBar)
public:
    template <class Bar>
    CDragObjectBar(Bar** owner, UINT toggleCommand, CFrameWnd* ownerFrame)
        : CObjectBar(owner, toggleCommand, ownerFrame)
    {
    }
    ~CDragObjectBar() override;

    // Whether a move `elapsed` milliseconds after the press starts a drag.
    static BOOL IsDragDelay(std::uint64_t elapsed) { return elapsed > kDragMinDelay && elapsed < kDragMaxDelay; }
    // The text a palette drag carries: "!" and the command in decimal.
    static CString DragText(UINT command);

    int GetDragCommand() const { return m_nDragCommand; }

    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

protected:
    int m_nDragCommand = -1;
    // The press time on the steady clock (GetTickCount64); 0: no press to drag from.
    std::uint64_t m_nPressTime = 0;

    DECLARE_MESSAGE_MAP()
};

// A palette with a row of tabs over button 3 (a separator), each tab another
// page of objects; the ActiveX controls live on the last page. The owner sets
// the tabs before the controls are made, and reloads the palette when it
// hears 60585 + the tab clicked.
class CTabsObjectBar : public CDragObjectBar {
    DECLARE_DYNAMIC(CTabsObjectBar)
public:
    template <class Bar>
    CTabsObjectBar(Bar** owner, UINT toggleCommand, CFrameWnd* ownerFrame)
        : CDragObjectBar(owner, toggleCommand, ownerFrame)
    {
    }
    ~CTabsObjectBar() override;

    // `count` tabs whose captions are the strings firstCaptionId + i.
    void SetTabs(int count, UINT firstCaptionId)
    {
        m_nTabCount = count;
        m_nFirstCaption = firstCaptionId;
    }
    int GetTabCount() const { return m_nTabCount; }

    int GetCurrentTab() override;
    // The combo box, then the tab strip over button 3.
    BOOL CreateControls() override;
    void SetComboButtonInfo() override;
    // The last tab; 0 with fewer than two tabs.
    int GetLastTab() override;
    // TRUE when button 3 is a separator (the tab strip's place).
    virtual BOOL HasTabButton();

    CTabStatic* GetTabStrip() { return m_tabs.GetSafeHwnd() ? &m_tabs : nullptr; }
    // The page whose objects the bar holds; the owner sets it when it reloads.
    int GetPage() const { return m_nPage; }
    void SetPage(int page);

    void OnLButtonDown(UINT flags, CPoint point);

protected:
    int m_nTabCount = 0;
    UINT m_nFirstCaption = 0;
    int m_nPage = 0;
    CTabStatic m_tabs;

    DECLARE_MESSAGE_MAP()
};

// The base code of a control: one edit field beside "Base Code:", untitled, on
// the go-to-line box's template (27955).
class CBaseCodeDialog : public CDialog {
public:
    enum { IDD = 27955, IDC_BASE_CODE = 27670, IDC_LABEL = 27721 };
    explicit CBaseCodeDialog(CWnd* parent = nullptr);

    CString m_strBaseCode;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
