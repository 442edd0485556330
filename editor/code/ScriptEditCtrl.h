#pragma once
// CScriptEditCtrl: the code editor the program instantiates. On top of the
// syntax edit control it keeps line marks (breakpoint, bookmark, current
// statement) in step with edits and draws them in a margin window at its
// left, limits editing to a range between a protected head and tail, and
// drives the member list and quick-information popups from the keyboard.

#include "editor/code/SyntaxEditCtrl.h"

#include "platform/interpreter/LineMarks.h"

class CImageList;
class CScriptEditCtrl;

// Bits of the disabled mark kinds (SetFeature of the callers).
enum : int { kDisableBreakpoints = 1, kDisableBookmarks = 2 };
// Operations of SetLineMarks.
enum : int { kMarksClear = 0, kMarksSet = 1, kMarksToggle = 2 };

inline constexpr UINT kCmdFunctionsList = 60719;
inline constexpr UINT kMemberListId = 100;
inline constexpr UINT kMarginBitmap = 28167;
inline constexpr UINT kMemberBitmap = 28168;
inline constexpr int kMarginWidth = 21;

// One entry of the member list: the name and its flags (bits 0-13 and
// 16-31: picture index; bits 14-15: kind group).
struct MemberItem {
    CString text;
    DWORD flags = 0;
};
using CMemberItemArray = CArray<MemberItem, const MemberItem&>;

// The margin at the editor's left: marks of the visible lines; a left click
// toggles the breakpoint, a right click the bookmark of the line.
class CEditMarginWnd : public CWnd {
    DECLARE_DYNAMIC(CEditMarginWnd)
public:
    CEditMarginWnd();
    ~CEditMarginWnd() override;
    BOOL CreateMargin(CScriptEditCtrl* editor);
    CScriptEditCtrl* GetEditor() const { return m_pEditor; }
    // The line under a client y (first visible line + y / line height).
    int LineFromY(int y) const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    LRESULT OnShowWindowMessage(WPARAM wParam, LPARAM lParam);

    std::unique_ptr<CImageList> m_images;
    CScriptEditCtrl* m_pEditor = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CScriptEditCtrl : public CSyntaxEditCtrl {
    DECLARE_DYNCREATE(CScriptEditCtrl)
public:
    CScriptEditCtrl();
    ~CScriptEditCtrl() override;

    // --- Virtual operations --------------------------------------------------
    virtual int GetLineMarks(int line);
    // line -1: the caret's line. Answers the line count.
    virtual int SetLineMarks(int line, int bits, int operation);
    virtual void ClearLineMarks(int bits);
    virtual BOOL ParseWordAt(const CString& lineText, int position, WordContext& context);
    virtual void FillMemberList(const WordContext& context, int kind);
    virtual void GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind);
    virtual CString GetSignatureText(const WordContext& context);
    virtual CHARRANGE GetEditableRange();
    virtual void ClipSelectionToEditable(int unused = 0);

    // --- Overrides -------------------------------------------------------------
    BOOL Initialize(BOOL loadSettings) override;
    void OnTextChanged(BOOL removed, long start, long end) override;
    void AddBookmark(int line) override;
    BOOL IsChangeRefused(ENPROTECTED* protectedInfo) override;

    // --- Margin and marks -------------------------------------------------------
    void ShowMargin(BOOL show);
    // Moves the editor beside the margin (shown) or over its place (hidden).
    void PlaceBesideMargin(BOOL marginShown);
    void InvalidateMargin();
    BOOL IsMarginVisible() const;
    CEditMarginWnd& GetMargin() { return m_margin; }
    void EnableBreakpoints(BOOL enable);
    void EnableBookmarks(BOOL enable);
    BOOL AreBreakpointsEnabled() const { return (m_disabledMarks & kDisableBreakpoints) == 0; }
    BOOL AreBookmarksEnabled() const { return (m_disabledMarks & kDisableBookmarks) == 0; }
    // The disabled kinds as one value (bits kDisableBreakpoints, kDisableBookmarks).
    void SetDisabledMarks(int bits) { m_disabledMarks = static_cast<BYTE>(bits & 3); }
    int GetDisabledMarks() const { return m_disabledMarks; }
    void ToggleBreakpoint(int line);
    void ClearBreakpoints();
    void ToggleBookmark(int line);
    void SetBookmark(int line, BOOL set);
    void ClearBookmarks();
    void GoToBookmark(BOOL next);
    void SetMarksFrom(const CLineMarkArray& marks);
    void CopyMarksTo(CLineMarkArray& marks) const;
    const CLineMarkArray& GetMarks() const { return m_lineMarks; }

    // --- Editable range -----------------------------------------------------------
    void SetEditableRange(int start, int endMargin);
    void GetEditableRangeValues(int& start, int& endMargin) const;

    // --- Member list and quick information ------------------------------------------
    COLORREF GetGroupColor(int index) const;
    BOOL IsSortedByGroup() const { return m_bSortByGroup; }
    void SetSortedByGroup(BOOL on) { m_bSortByGroup = on; }
    BOOL GetContextAt(WordContext& context, BOOL insertFullStop, long position, long& lineStart);
    CString GetCompletionWord();
    BOOL OpenMemberListAtCaret(BOOL insertFullStop, int kind);
    void ShowQuickInfo(BOOL automatic);
    void HideQuickInfo();
    BOOL ShowMemberList(long anchor, LPCTSTR prefix);
    void CloseMemberList();
    void InsertMemberItem();
    BOOL IsMemberListOpen() const;
    long GetCompletionStart() const { return m_nCompletionStart; }
    // Selects the first entry beginning with the completion word (or none).
    void FollowCompletionWord();
    // The popups, as windows (a CEditPopupWnd host, a CMemberListBox, a
    // CQuickInfoWnd); null until made.
    CWnd* GetMemberListHost() const { return m_pListHost; }
    CWnd* GetMemberListBox() const { return m_pMemberList; }
    CWnd* GetQuickInfo() const { return m_pQuickInfo; }
    CImageList* GetMemberImages() const { return m_pMemberImages; }

protected:
    // The popups of the member list (host, list box 100, images from 28168,
    // quick-information tip): made with the control, destroyed with it.
    BOOL CreateMemberListWindows();
    void DestroyMemberListWindows();

    // Message handlers.
    // The text scrolled: the margin shows the marks of the new first line.
    void OnVScrollNotify();
    void OnSize(UINT type, int cx, int cy);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* newWnd);
    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT OnPasteMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCutMessage(WPARAM wParam, LPARAM lParam);
    void OnScriptSelChange(NMHDR* header, LRESULT* result);
    void OnToggleBreakpointCommand();
    void OnClearBreakpointsCommand();
    void OnToggleBookmarkCommand();
    void OnPreviousBookmarkCommand();
    void OnNextBookmarkCommand();
    void OnClearBookmarksCommand();
    void OnUpdateBreakpointCommand(CCmdUI* cmdUI);
    void OnUpdateBookmarkCommand(CCmdUI* cmdUI);
    // Member-list commands and the list box's notifications.
    void OnQuickInfoCommand();
    void OnObjectsListCommand();
    void OnMembersListCommand();
    void OnFunctionsListCommand();
    void OnMemberListSelChange();
    void OnMemberListDblClk();
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCompareItemMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItemMessage(WPARAM wParam, LPARAM lParam);


    CEditMarginWnd m_margin;
    CLineMarkArray m_lineMarks;
    BYTE m_disabledMarks = 0;
    CWnd* m_pListHost = nullptr;
    CWnd* m_pMemberList = nullptr;
    CImageList* m_pMemberImages = nullptr;
    long m_nCompletionStart = -1;
    COLORREF m_groupColors[3] = {0xFF0000, 0x008000, 0x0000FF};
    BOOL m_bSortByGroup = TRUE;
    CWnd* m_pQuickInfo = nullptr;
    BOOL m_bHideTip = FALSE;
    // A blank or "(" was handled but the control types it after the handler:
    // the hide-tip flag is set at the selection change that follows.
    BOOL m_bHideTipArming = FALSE;
    // The list follows the completion word once the typed key is in the text.
    BOOL m_bFollowPending = FALSE;
    int m_nEditableStart = 0;
    int m_nEditableEndMargin = 0;
    int m_nMarginFirstLine = -1;

    DECLARE_MESSAGE_MAP()
};
