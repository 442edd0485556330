#pragma once
// CSyntaxEditCtrl: the rich edit control under every code editor of the
// program. It knows no language: a formatter (CHHFormater) classifies the
// characters of a range and the control maps each class to one of ten colour
// entries (colour + bold). Every character carries the protected effect, so
// the control hears of each change before it happens (EN_PROTECTED) and after
// (EN_CHANGE); from the pair it keeps block-comment marks, colours, its own
// undo history (never the rich edit control's) and tells its parent with
// WM_COMMAND 768. Positions are those of the control: CR LF counts two.
//
// The class is never instantiated itself: CScriptEditCtrl and its
// subclasses are.

#include "platform/core/Collections.h"
#include "platform/core/CommandIds.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/Formater.h"
#include "platform/ui/RichEditCtrl.h"

#include <memory>

class CMenu;
class CDC;
class CPrintInfo;
class CEditUndoManager;
class CEditReplaceDlg;
struct MSG;
struct CEditFindState;

// One colour entry: COLORREF (0x00BBGGRR) and bold.
struct SyntaxColorEntry {
    COLORREF color = 0;
    BOOL bold = FALSE;
};

inline constexpr int kSyntaxColorCount = 10;
// The profile section of the editors' settings.
inline constexpr const char* kScriptEditorSection = "ScriptEditor";
// WM_COMMAND wParam sent to the parent after every completed change.
inline constexpr UINT kEditorChangedNotify = 0x0300;
// The status-bar pane that shows "Ln %d, Col %d".
inline constexpr UINT kEditorStatusPane = 60704;
// Context menus (and accelerator tables of the same id).
inline constexpr UINT kSyntaxEditContextMenu = 28165;
inline constexpr UINT kScriptEditContextMenu = 28166;
// The editor options dialog and its command.
inline constexpr UINT kEditorOptionsDialog = 28169;
inline constexpr UINT kCmdEditorOptions = kCmdScriptOptions;
// The framework's page-setup command.
inline constexpr UINT kCmdEditorPageSetup = 0xE105; // 57605
// Ranges longer than this are coloured with drawing off in one sweep.
inline constexpr int kBigRecolorRange = 1536;
// A comment pair spans less than this many characters.
inline constexpr int kCommentPairSpan = 1024;

// The registered message through which the Replace dialog drives its editor.
UINT EditorFindReplaceMessage();

// Kinds of announced changes (change tracking and undo grouping).
enum EditChangeKind : int {
    kChangeNone = 0,
    kChangeTyped = 1,
    kChangeReplaceSel = 2,
    kChangeDeleteKey = 3,
    kChangeDeleteOther = 4,
    kChangeCut = 5,
    kChangePaste = 6,
    kChangeDragMove = 7,
    kChangeDragCopy = 8,
};

class CSyntaxEditCtrl : public CRichEditCtrl {
    DECLARE_DYNAMIC(CSyntaxEditCtrl)
public:
    ~CSyntaxEditCtrl() override;

    // --- Formatter and text --------------------------------------------------
    void SetFormater(CHHFormater* formater) { m_pFormater = formater; }
    CHHFormater* GetFormater() const { return m_pFormater; }
    // User changes are refused with a beep; paste is disabled.
    void SetReadOnly(BOOL readOnly);
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetModified(BOOL modified) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }
    // Stores the id and loads the accelerator table of the same id.
    void SetContextMenu(UINT menuId);
    UINT GetContextMenu() const { return m_nContextMenu; }
    // Replaces the whole text, coloured (also reached through WM_SETTEXT).
    void SetText(LPCTSTR text);
    CString GetText() const;
    // Sets the current text again (recolours everything), keeping the selection.
    void ReloadText();
    // Bulk insertion (-1: at the end) / deletion: never refused, not recorded
    // for undo, the modified flag untouched, the selection kept.
    void InsertText(LPCTSTR text, long position);
    void DeleteRange(const CHARRANGE& range);
    CString GetRangeText(const CHARRANGE& range) const;

    // --- Settings ------------------------------------------------------------
    void SetSyntaxColoring(BOOL on);
    BOOL GetSyntaxColoring() const { return m_bColoring; }
    void SetAutoIndent(BOOL on) { m_bAutoIndent = on; }
    BOOL GetAutoIndent() const { return m_bAutoIndent; }
    void SetKeywordCase(BOOL on) { m_bKeywordCase = on; }
    BOOL GetKeywordCase() const { return m_bKeywordCase; }
    // face NULL: "Courier New"; height 0: -13 (LOGFONT height).
    void SetFont(LPCTSTR face, int height);
    CFont& GetEditorFont() { return m_font; }
    const LOGFONT& GetEditorLogFont() const { return m_logFont; }
    // 0..20; other values and the current size change nothing.
    void SetTabSize(int tabSize);
    int GetTabSize() const { return m_nTabSize; }
    int GetTabWidth() const { return m_nTabWidth; }
    // Index 0..9; others are ignored (the answer is the index). No recolouring.
    int SetColorEntry(int index, COLORREF color, BOOL bold);
    SyntaxColorEntry GetColorEntry(int index) const;
    // Class word -> colour entry.
    static int GetColorIndex(WORD classWord);
    static SyntaxColorEntry DefaultColorEntry(int index);
    BOOL LoadSettings(LPCTSTR section = nullptr);
    // The colouring switch and the colour entries stored in the profile
    // section (null: the editors' shared one), over those given; FALSE, and
    // nothing read, when the section holds no settings.
    static BOOL LoadStoredColors(LPCTSTR section, BOOL& coloring, SyntaxColorEntry* colors);
    void SaveSettings(LPCTSTR section = nullptr);
    void ResetSettings();
    int GetLineHeight() const;

    // --- Colouring -----------------------------------------------------------
    void LockRedraw();
    void UnlockRedraw();
    void Recolor(long start, long end, BOOL reformat);
    void RecolorLines(long from, long to, BOOL reformat);
    // The RTF copy of a text, coloured by the formatter; empty when it cannot
    // be built (no formatter). With `marks` the comment marks are parsed into it.
    CString BuildRtf(const CString& text, BOOL closingParagraph, CCommentMarkArray* marks);
    void UpdateCommentMarks(BOOL removed, long start, long end);
    void PairCommentMarks(BOOL recolor);
    const CCommentMarkArray& GetCommentMarks() const { return m_commentMarks; }
    void SuspendColoring(BOOL suspend) { m_bColoringSuspended = suspend; }
    BOOL IsColoringSuspended() const { return m_bColoringSuspended; }

    // --- Keys, caret and status ------------------------------------------------
    // For the owner's PreTranslateMessage: accelerators and the undo/redo/
    // clipboard keys; TRUE when taken.
    BOOL PreTranslateKeys(MSG* msg);
    // Column and 1-based line of the caret as the status pane shows them.
    int GetCaretLine() const { return m_nStatusLine; }
    int GetCaretColumn() const { return m_nStatusColumn; }

    // --- Undo ------------------------------------------------------------------
    CEditUndoManager& GetUndoManager() { return *m_pUndo; }
    // Forgets the last change kind and range and clears the history.
    void ResetUndo();
    BOOL IsUndoInProgress() const { return m_bUndoInProgress; }
    void SetUndoInProgress(BOOL on) { m_bUndoInProgress = on; }

    // --- Find and replace (the search state is shared by all editors) ------------
    BOOL FindNextOccurrence(CEditFindState& state);
    void OnFindNotFound(LPCTSTR text);
    LRESULT OnFindReplaceMessage(WPARAM buttonId, LPARAM replaceDialog);
    void SetNewSearch(BOOL on = TRUE) { m_bNewSearch = on; }

    // --- Block commands and context menu -------------------------------------------
    void ChangeSelectedLines(BOOL comment, BOOL add);
    // Opens the context menu at a client point.
    void ShowContextMenu(CPoint clientPoint);

    // --- Page setup and printing ---------------------------------------------------
    void OnPageSetup();
    void BeginPrinting();
    void PreparePrinterDC(CDC* dc, CPrintInfo* info);
    void PrintPage(CDC* dc, CPrintInfo* info);
    void EndPrinting();
    // Process-wide default margins (twips) that new editors take over.
    static CRect& DefaultPrintMargins();
    CRect GetPrintMargins() const { return m_printMargins; }
    void SetPrintMargins(const CRect& margins) { m_printMargins = margins; }
    CSize GetPageSize() const { return m_pageSize; }
    const CDWordArray& GetPageStarts() const { return m_pageStarts; }

    // --- Virtual operations ----------------------------------------------------------
    virtual BOOL Initialize(BOOL loadSettings);
    virtual BOOL EditOptions();
    virtual void IndentSelection();
    virtual void OutdentSelection();
    virtual void CommentSelection();
    virtual void UncommentSelection();
    virtual void GoToLine(int line, int offset);
    virtual void ShowFindDialog();
    virtual void ShowReplaceDialog();
    virtual BOOL FindNext();
    virtual CString GetLineComment();
    // Classes of `count` 16-bit characters into `classes`; FALSE without a formatter.
    virtual BOOL Colorize(const WORD* text, int count, WORD* classes);
    virtual void ParseText(const WORD* text, int count, CCommentMarkArray& marks);
    // Adjusts the case of a word of the class in place; TRUE when changed.
    virtual BOOL AdjustCase(CString& word, WORD classWord);
    virtual void UpdateStatusText();
    virtual void OnCaretLineChanged(int line, long position);
    virtual void OnTextChanged(BOOL removed, long start, long end);
    // The base beeps (MB_ICONERROR); the text is for subclasses.
    virtual void Beep(LPCTSTR text = nullptr);
    virtual void AddBookmark(int line);
    virtual void RecordUndo(long start, long end, int kind);
    virtual BOOL IsChangeRefused(ENPROTECTED* protectedInfo);
    virtual BOOL TranslateAccel(MSG* msg);
    virtual void PrepareContextMenu(CMenu* popup);
    virtual void NotifyDocumentModified();

    // Command and notification route: the undo manager first.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;
    BOOL PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CSyntaxEditCtrl();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Message handlers.
    void OnProtected(NMHDR* header, LRESULT* result);
    void OnChange();
    void OnSelChange(NMHDR* header, LRESULT* result);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnRButtonDown(UINT flags, CPoint point);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnPasteMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCanUndoMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnUndoMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnRedoMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCanRedoMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnFindReplaceRegistered(WPARAM wParam, LPARAM lParam);
    void OnEditCut();
    void OnEditCopy();
    void OnEditSelectAll();
    void OnEditPaste();
    void OnUpdateNeedSelection(CCmdUI* cmdUI);
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    void OnEditOptionsCommand();
    void OnIndentCommand();
    void OnOutdentCommand();
    void OnCommentCommand();
    void OnUncommentCommand();
    void OnEditFindCommand();
    void OnEditReplaceCommand();
    void OnEditRepeatCommand();
    void OnUpdateNeedText(CCmdUI* cmdUI);
    void OnUpdateEditRepeat(CCmdUI* cmdUI);
    void OnPageSetupCommand();

    // Recomputes the tab stops for the tab size and gives them to all text.
    void ApplyTabStops();
    // The default character format with the colour and bold of an entry.
    CHARFORMAT EntryFormat(int entry) const;
    // Adjusts the pending case run now (the caret left it).
    void FlushPendingCase();
    // Answers the text with CR LF whatever the control keeps.
    CString LineText(int line) const;
    // Sends WM_COMMAND 768 to the parent.
    void NotifyParentChanged();

    // RAII guard of the internal-change flag.
    class InternalChange {
    public:
        explicit InternalChange(CSyntaxEditCtrl& ctrl) : m_ctrl(ctrl), m_old(ctrl.m_bInternalChange) { ctrl.m_bInternalChange = TRUE; }
        ~InternalChange() { m_ctrl.m_bInternalChange = m_old; }
        InternalChange(const InternalChange&) = delete;
        InternalChange& operator=(const InternalChange&) = delete;

    private:
        CSyntaxEditCtrl& m_ctrl;
        BOOL m_old;
    };

    // --- Data (the order of the original fields) ---------------------------------------
    CHHFormater* m_pFormater = nullptr;
    CCommentMarkArray m_commentMarks;
    BOOL m_bModified = FALSE;
    int m_nTabSize = 0;
    int m_nTabWidth = 0;
    BOOL m_bKeywordCase = TRUE;
    BOOL m_bAutoIndent = TRUE;
    BOOL m_bColoring = TRUE;
    SyntaxColorEntry m_colors[kSyntaxColorCount];
    CFont m_font;
    LOGFONT m_logFont{};
    CHARFORMAT m_defaultFormat;
    PARAFORMAT m_paraFormat;
    UINT m_nContextMenu = 0;
    HACCEL m_hAccel = nullptr;
    UINT m_nStatusPane = kEditorStatusPane;
    int m_nRedrawLock = 0;
    BOOL m_bRedrawOff = FALSE;
    BOOL m_bInternalChange = FALSE;
    BOOL m_bReparse = FALSE;
    BOOL m_bChangePending = FALSE;
    BOOL m_bBulk = FALSE;
    BOOL m_bColoringSuspended = FALSE;
    BOOL m_bReadOnly = FALSE;
    // Change tracking.
    int m_nChangeKind = kChangeNone;
    CHARRANGE m_changeRange{};
    long m_nLengthBefore = 0;
    // The keyword whose case is adjusted when the caret leaves it.
    long m_nCaseStart = -1;
    long m_nCaseEnd = -1;
    WORD m_nCaseClass = 0;
    int m_nFirstVisibleLine = 0;
    int m_nCaretLine = 0;
    int m_nStatusColumn = 0;
    int m_nStatusLine = 0;
    CHARRANGE m_prevSel{};
    BOOL m_bNewSearch = TRUE;
    long m_nSearchOrigin = 0;
    std::unique_ptr<CEditUndoManager> m_pUndo;
    BOOL m_bUndoInProgress = FALSE;
    int m_nLastUndoKind = kChangeNone;
    CHARRANGE m_lastUndoRange{-1, -1};
    CDWordArray m_pageStarts;
    CRect m_printMargins;
    CSize m_pageSize{12240, 15840};
    // Pagination state of the print hooks.
    int m_nPrintPage = 0;
    // The indentation Enter leaves for the new line, inserted once the break is.
    CString m_strPendingIndent;
    // The kind the next announced change takes whatever its message (the
    // editor's own deletions and pastes go through EM_REPLACESEL).
    int m_nForcedKind = -1;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bActivatingFrame = FALSE;

    DECLARE_MESSAGE_MAP()
};
