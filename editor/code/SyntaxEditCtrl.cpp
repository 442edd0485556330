#include "editor/code/SyntaxEditCtrl.h"

#include "editor/code/EditUndo.h"
#include "platform/core/CommandIds.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CSyntaxEditCtrl, CRichEditCtrl)

namespace {

constexpr int kDefaultTabSize = 4;
constexpr int kDefaultFontHeight = -13;
constexpr const char* kDefaultFace = "Courier New";
// Font heights beyond this (pixels) come from a damaged profile, not a user.
constexpr int kMaxFontHeight = 144;
// The column shown never looks further into a line than this.
constexpr int kColumnScanLimit = 2048;
// Class bits whose words have their case adjusted.
constexpr WORD kCaseClasses = 0x0001 | 0x0008 | 0x0100 | 0x0200 | 0x0400 | 0x0800;

const SyntaxColorEntry kDefaultColors[kSyntaxColorCount] = {
    {0x000000, FALSE}, {0xFF0000, FALSE}, {0x008000, FALSE}, {0xFF00FF, FALSE}, {0xFF00FF, FALSE},
    {0x000000, TRUE},  {0x800000, FALSE}, {0xFF0000, FALSE}, {0x800000, FALSE}, {0x800000, FALSE},
};

std::vector<WORD> Widen(const CString& text)
{
    std::vector<WORD> wide(static_cast<size_t>(text.GetLength()));
    for (int i = 0; i < text.GetLength(); ++i)
        wide[static_cast<size_t>(i)] = static_cast<BYTE>(text[i]);
    return wide;
}

int ScreenDpi(int index)
{
    CClientDC screen(nullptr);
    const int dpi = screen.GetDeviceCaps(index);
    return dpi > 0 ? dpi : 96;
}

// The walk that pairs block-comment marks: an opener waits for the next
// closer; pairs span less than kCommentPairSpan characters.
void PairMarks(CCommentMarkArray& marks)
{
    int pending = -1;
    const int count = static_cast<int>(marks.GetSize());
    for (int i = 0; i < count; ++i) {
        CommentMark& mark = marks[i];
        if (mark.opener) {
            if (pending < 0)
                pending = i;
            continue;
        }
        if (pending < 0) {
            mark.pairState = 0;
            continue;
        }
        if (mark.start - marks[pending].start >= kCommentPairSpan) {
            for (int j = pending; j <= i; ++j)
                marks[j].pairState = 0;
        } else {
            for (int j = pending; j < i; ++j)
                marks[j].pairState = j - pending + 1;
            mark.pairState = i - pending;
        }
        pending = -1;
    }
    if (pending >= 0)
        for (int j = pending; j < count; ++j)
            marks[j].pairState = 0;
}

// The text spans of the comment pairs of a mark list: opener start to closer
// end. An opener whose closer went with an edit still spans what it commented,
// at most a pair's span; so does a closer whose opener went.
std::vector<std::pair<long, long>> PairSpans(const CCommentMarkArray& marks)
{
    std::vector<std::pair<long, long>> spans;
    int opener = -1;
    auto orphan = [&]() {
        if (opener >= 0)
            spans.emplace_back(marks[opener].start, marks[opener].start + kCommentPairSpan);
        opener = -1;
    };
    for (int i = 0; i < static_cast<int>(marks.GetSize()); ++i) {
        const CommentMark& mark = marks[i];
        if (mark.pairState == 0) {
            orphan();
            continue;
        }
        if (mark.opener) {
            if (mark.pairState == 1) {
                orphan();
                opener = i;
            }
            continue;
        }
        const long end = mark.start + mark.length;
        const long start = opener >= 0 ? marks[opener].start : std::max<long>(0, end - kCommentPairSpan);
        spans.emplace_back(start, end);
        opener = -1;
    }
    orphan();
    return spans;
}

BOOL SameParaFormat(const PARAFORMAT& a, const PARAFORMAT& b)
{
    if (a.dwMask != b.dwMask || a.wNumbering != b.wNumbering || a.dxStartIndent != b.dxStartIndent ||
        a.dxRightIndent != b.dxRightIndent || a.dxOffset != b.dxOffset || a.wAlignment != b.wAlignment ||
        a.cTabCount != b.cTabCount)
        return FALSE;
    for (int i = 0; i < MAX_TAB_STOPS; ++i)
        if (a.rgxTabs[i] != b.rgxTabs[i])
            return FALSE;
    return TRUE;
}

struct RtfSource {
    const CString* text;
    long offset;
};

DWORD ReadRtfChunk(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done)
{
    auto* source = reinterpret_cast<RtfSource*>(cookie);
    const long left = source->text->GetLength() - source->offset;
    const LONG n = static_cast<LONG>(std::min<long>(left, size));
    if (n > 0)
        std::memcpy(buffer, source->text->GetString() + source->offset, static_cast<size_t>(n));
    source->offset += n;
    *done = n;
    return 0;
}

BOOL IsCtrlDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

BOOL IsShiftDown()
{
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

} // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSyntaxEditCtrl, CRichEditCtrl)
    ON_NOTIFY_REFLECT(EN_PROTECTED, OnProtected)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_NOTIFY_REFLECT(EN_SELCHANGE, OnSelChange)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_PASTE, OnPasteMessage)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_MESSAGE(WM_CONTEXTMENU, OnContextMenuMessage)
    ON_MESSAGE(EM_CANUNDO, OnCanUndoMessage)
    ON_MESSAGE(EM_UNDO, OnUndoMessage)
    ON_MESSAGE(EM_REDO, OnRedoMessage)
    ON_MESSAGE(EM_CANREDO, OnCanRedoMessage)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(kCmdEditorOptions, OnEditOptionsCommand)
    ON_COMMAND(kCmdIndentLines, OnIndentCommand)
    ON_COMMAND(kCmdUnindentLines, OnOutdentCommand)
    ON_COMMAND(kCmdCommentLines, OnCommentCommand)
    ON_COMMAND(kCmdUncommentLines, OnUncommentCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kCmdIndentLines, kCmdUncommentLines, OnUpdateNeedSelection)
    ON_COMMAND(ID_EDIT_FIND, OnEditFindCommand)
    ON_COMMAND(ID_EDIT_REPLACE, OnEditReplaceCommand)
    ON_COMMAND(ID_EDIT_REPEAT, OnEditRepeatCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, OnUpdateNeedText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, OnUpdateEditRepeat)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateNeedText)
    ON_COMMAND(kCmdEditorPageSetup, OnPageSetupCommand)
END_MESSAGE_MAP()

CSyntaxEditCtrl::CSyntaxEditCtrl() : m_pUndo(std::make_unique<CEditUndoManager>(40))
{
    for (int i = 0; i < kSyntaxColorCount; ++i)
        m_colors[i] = kDefaultColors[i];
    m_printMargins = DefaultPrintMargins();
}

CSyntaxEditCtrl::~CSyntaxEditCtrl() = default;

SyntaxColorEntry CSyntaxEditCtrl::DefaultColorEntry(int index)
{
    return index >= 0 && index < kSyntaxColorCount ? kDefaultColors[index] : SyntaxColorEntry{};
}

// --- Routing -----------------------------------------------------------------

BOOL CSyntaxEditCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pUndo && m_pUndo->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CRichEditCtrl::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CSyntaxEditCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (m_pUndo && m_pUndo->OnToolTipText(static_cast<UINT>(wParam), header, result))
        return TRUE;
    return CRichEditCtrl::OnNotify(wParam, lParam, result);
}

LRESULT CSyntaxEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != 0 && message == EditorFindReplaceMessage())
        return OnFindReplaceMessage(wParam, lParam);
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}

BOOL CSyntaxEditCtrl::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return PreTranslateKeys(&msg);
}

BOOL CSyntaxEditCtrl::PreTranslateKeys(MSG* msg)
{
    if (TranslateAccel(msg))
        return TRUE;
    if (msg->message == WM_KEYDOWN) {
        const BYTE modifiers = AfxGetKeyModifiers();
        const UINT key = static_cast<UINT>(msg->wParam);
        UINT command = 0;
        if (key == 0x08 && (modifiers & FALT))
            command = (modifiers & FSHIFT) ? ID_EDIT_REDO : ID_EDIT_UNDO;
        else if ((modifiers & FCONTROL) && !(modifiers & FALT)) {
            switch (key) {
            case 'V': command = ID_EDIT_PASTE; break;
            case 'X': command = ID_EDIT_CUT; break;
            case 'Y': command = ID_EDIT_REDO; break;
            case 'Z': command = ID_EDIT_UNDO; break;
            default: break;
            }
        }
        if (command) {
            PostMessage(WM_COMMAND, command, 0);
            return TRUE;
        }
    }
    return CRichEditCtrl::PreTranslateMessage(msg->message, msg->wParam, msg->lParam);
}

BOOL CSyntaxEditCtrl::TranslateAccel(MSG* msg)
{
    if (!m_hAccel)
        return FALSE;
    return TranslateAccelerator(m_hWnd, m_hAccel, msg) != 0;
}

// --- Text ----------------------------------------------------------------------

void CSyntaxEditCtrl::SetReadOnly(BOOL readOnly)
{
    m_bReadOnly = readOnly;
}

void CSyntaxEditCtrl::SetContextMenu(UINT menuId)
{
    m_nContextMenu = menuId;
    m_hAccel = menuId ? AfxLoadAccelerators(menuId) : nullptr;
}

CString CSyntaxEditCtrl::GetText() const
{
    return GetWindowText();
}

CString CSyntaxEditCtrl::LineText(int line) const
{
    const int start = LineIndex(line);
    if (start < 0)
        return CString();
    CString text;
    GetTextRange(start, start + LineLength(start), text);
    return text;
}

CString CSyntaxEditCtrl::GetRangeText(const CHARRANGE& range) const
{
    CString text;
    GetTextRange(range.cpMin, range.cpMax, text);
    return text;
}

void CSyntaxEditCtrl::SetText(LPCTSTR text)
{
    if (!GetSafeHwnd())
        return;
    // Every line break as CR LF, as the control keeps them, so that the
    // positions of the colouring pass are the control's.
    CString content;
    for (LPCTSTR p = text; p && *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            content += "\r\n";
            if (p[0] == '\r' && p[1] == '\n')
                ++p;
        } else {
            content += *p;
        }
    }
    m_bBulk = TRUE;
    CWaitCursor wait;
    LockRedraw();
    m_commentMarks.RemoveAll();
    m_nCaseStart = m_nCaseEnd = -1;
    m_nLastUndoKind = kChangeNone;
    m_lastUndoRange = CHARRANGE{-1, -1};
    BOOL loaded = FALSE;
    if (m_bColoring) {
        const CString rtf = BuildRtf(content, TRUE, &m_commentMarks);
        if (!rtf.IsEmpty()) {
            InternalChange internal(*this);
            RtfSource source{&rtf, 0};
            EDITSTREAM stream;
            stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
            stream.pfnCallback = ReadRtfChunk;
            StreamIn(SF_RTF, stream);
            loaded = stream.dwError == 0;
        }
    }
    if (!loaded) {
        {
            InternalChange internal(*this);
            CRichEditCtrl::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(content.GetString()));
        }
        const BOOL keywordCase = m_bKeywordCase;
        m_bKeywordCase = FALSE;
        Recolor(0, GetTextLength(), FALSE);
        m_bKeywordCase = keywordCase;
    }
    {
        // Every character carries the protected effect (so each change is
        // announced) and the editor's tab stops, whatever the stream held.
        InternalChange internal(*this);
        SetSel(0, -1);
        CHARFORMAT protect;
        protect.dwMask = CFM_PROTECTED;
        protect.dwEffects = CFE_PROTECTED;
        SetSelectionCharFormat(protect);
        if (m_paraFormat.cTabCount > 0)
            SetParaFormat(m_paraFormat);
        SetSel(0, 0);
    }
    GetSel(m_prevSel);
    UnlockRedraw();
    m_bBulk = FALSE;
}

void CSyntaxEditCtrl::ReloadText()
{
    CHARRANGE sel;
    GetSel(sel);
    SetText(GetText());
    SetSel(sel);
}

void CSyntaxEditCtrl::InsertText(LPCTSTR text, long position)
{
    CWaitCursor wait;
    const BOOL keywordCase = m_bKeywordCase;
    const BOOL bulk = m_bBulk;
    m_bKeywordCase = FALSE;
    m_bBulk = TRUE;
    LockRedraw();
    CHARRANGE sel;
    GetSel(sel);
    const long length = GetTextLength();
    const long at = position < 0 || position > length ? length : position;
    SetSel(at, at);
    ReplaceSel(text ? text : "", FALSE);
    SetSel(sel);
    UnlockRedraw();
    m_bBulk = bulk;
    m_bKeywordCase = keywordCase;
}

void CSyntaxEditCtrl::DeleteRange(const CHARRANGE& range)
{
    if (range.cpMin >= range.cpMax)
        return;
    const BOOL keywordCase = m_bKeywordCase;
    const BOOL bulk = m_bBulk;
    m_bKeywordCase = FALSE;
    m_bBulk = TRUE;
    LockRedraw();
    CHARRANGE sel;
    GetSel(sel);
    SetSel(range.cpMin, range.cpMax);
    m_nForcedKind = kChangeDeleteOther;
    ReplaceSel("", FALSE);
    m_nForcedKind = -1;
    SetSel(sel);
    UnlockRedraw();
    m_bBulk = bulk;
    m_bKeywordCase = keywordCase;
}

// --- Settings ------------------------------------------------------------------

void CSyntaxEditCtrl::SetSyntaxColoring(BOOL on)
{
    on = on ? TRUE : FALSE;
    if (on == m_bColoring)
        return;
    m_bColoring = on;
    if (GetSafeHwnd())
        ReloadText();
}

int CSyntaxEditCtrl::SetColorEntry(int index, COLORREF color, BOOL bold)
{
    if (index >= 0 && index < kSyntaxColorCount)
        m_colors[index] = SyntaxColorEntry{color, bold ? TRUE : FALSE};
    return index;
}

SyntaxColorEntry CSyntaxEditCtrl::GetColorEntry(int index) const
{
    return index >= 0 && index < kSyntaxColorCount ? m_colors[index] : SyntaxColorEntry{};
}

int CSyntaxEditCtrl::GetColorIndex(WORD classWord)
{
    if (classWord == 0)
        return 0;
    if (classWord & 0x0001) return 1;
    if (classWord & 0x0002) return 2;
    if (classWord & 0x0008) return 5;
    if (classWord & 0x0010) return 4;
    if (classWord & 0x0020) return 3;
    if (classWord & 0x0100) return 6;
    if (classWord & 0x0200) return 7;
    if (classWord & 0x0400) return 8;
    if (classWord & 0x0800) return 9;
    return 0;
}

void CSyntaxEditCtrl::SetFont(LPCTSTR face, int height)
{
    InternalChange internal(*this);
    LOGFONT lf{};
    lf.lfHeight = height ? height : kDefaultFontHeight;
    const CString name = face ? CString(face) : CString(kDefaultFace);
    std::strncpy(lf.lfFaceName, name.GetString(), LF_FACESIZE - 1);
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    m_logFont = lf;
    m_pFont = &m_font;

    CHARFORMAT cf;
    cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK;
    cf.dwEffects = CFE_PROTECTED | (m_colors[0].bold ? CFE_BOLD : 0);
    cf.yHeight = static_cast<LONG>(static_cast<long long>(std::abs(lf.lfHeight)) * 1440 / ScreenDpi(LOGPIXELSY));
    cf.yOffset = 0;
    cf.crTextColor = m_colors[0].color;
    cf.bCharSet = 1;
    std::memcpy(cf.szFaceName, lf.lfFaceName, LF_FACESIZE);
    m_defaultFormat = cf;
    if (GetSafeHwnd()) {
        SetDefaultCharFormat(cf);
        CHARRANGE sel;
        GetSel(sel);
        CHARFORMAT all = cf;
        // Existing colours stay: only the font and the effects go to the text.
        all.dwMask &= ~(CFM_COLOR | CFM_BOLD);
        SetSel(0, -1);
        SetSelectionCharFormat(all);
        SetSel(sel);
    }
    ApplyTabStops();
}

void CSyntaxEditCtrl::SetTabSize(int tabSize)
{
    if (tabSize < 0 || tabSize > 20 || tabSize == m_nTabSize)
        return;
    m_nTabSize = tabSize;
    ApplyTabStops();
}

void CSyntaxEditCtrl::ApplyTabStops()
{
    CClientDC screen(nullptr);
    CFont* old = m_font.GetSafeHandle() ? screen.SelectObject(&m_font) : nullptr;
    TEXTMETRIC tm{};
    screen.GetTextMetrics(&tm);
    if (old)
        screen.SelectObject(old);
    const int average = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 8;
    m_nTabWidth = static_cast<int>(static_cast<long long>(m_nTabSize) * average * 1440 / ScreenDpi(LOGPIXELSX));
    PARAFORMAT pf;
    pf.dwMask = PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
    pf.wNumbering = 0;
    pf.dxStartIndent = pf.dxRightIndent = pf.dxOffset = 0;
    pf.wAlignment = PFA_LEFT;
    pf.cTabCount = MAX_TAB_STOPS;
    for (int i = 0; i < MAX_TAB_STOPS; ++i)
        pf.rgxTabs[i] = (i + 1) * m_nTabWidth;
    m_paraFormat = pf;
    if (!GetSafeHwnd())
        return;
    InternalChange internal(*this);
    CHARRANGE sel;
    GetSel(sel);
    HideSelection(TRUE, FALSE);
    SetSel(0, -1);
    SetParaFormat(m_paraFormat);
    SetSel(sel);
    HideSelection(FALSE, FALSE);
}

BOOL CSyntaxEditCtrl::LoadStoredColors(LPCTSTR section, BOOL& coloring, SyntaxColorEntry* colors)
{
    const CString name = section ? CString(section) : CString(kScriptEditorSection);
    if (CProfile::GetProfileString(name, "", "") != "1")
        return FALSE;
    coloring = CProfile::GetProfileInt(name, "SyntaxColoring", coloring) ? TRUE : FALSE;
    for (int i = 0; i < kSyntaxColorCount; ++i) {
        CString key;
        key.Format("Color%d", i);
        const CString value = CProfile::GetProfileString(name, key, "");
        const int comma = value.Find(',');
        if (comma < 1)
            continue;
        const CString number = value.Left(comma);
        char* end = nullptr;
        const unsigned long color = std::strtoul(number.GetString(), &end, 0);
        const BOOL valid = end && *end == '\0' && color <= 0x00FFFFFFUL;
        colors[i].color = valid ? static_cast<COLORREF>(color) : kDefaultColors[i].color;
        colors[i].bold = std::atoi(value.Mid(comma + 1).GetString()) != 0;
    }
    return TRUE;
}

BOOL CSyntaxEditCtrl::LoadSettings(LPCTSTR section)
{
    const CString name = section ? CString(section) : CString(kScriptEditorSection);
    if (CProfile::GetProfileString(name, "", "") != "1")
        return FALSE;
    int tabSize = static_cast<int>(CProfile::GetProfileInt(name, "TabSize", m_nTabSize));
    // The profile is outside input: a tab size the dialog could not give is the default.
    if (tabSize < 1 || tabSize > 20)
        tabSize = kDefaultTabSize;
    m_bAutoIndent = CProfile::GetProfileInt(name, "Autoindent", m_bAutoIndent) ? TRUE : FALSE;
    m_bKeywordCase = CProfile::GetProfileInt(name, "KeywordCase", m_bKeywordCase) ? TRUE : FALSE;
    LoadStoredColors(name, m_bColoring, m_colors);
    const CString font = CProfile::GetProfileString(name, "Font", "");
    const int comma = font.Find(',');
    if (comma >= 1) {
        int height = std::atoi(font.Mid(comma + 1).GetString());
        if (height == 0 || height < -kMaxFontHeight || height > kMaxFontHeight)
            height = kDefaultFontHeight;
        m_nTabSize = tabSize;
        SetFont(font.Left(comma), height);
    } else if (!m_font.GetSafeHandle()) {
        // No font stored: the editor still needs one.
        m_nTabSize = tabSize;
        SetFont(nullptr, 0);
    } else {
        SetTabSize(tabSize);
    }
    return TRUE;
}

void CSyntaxEditCtrl::SaveSettings(LPCTSTR section)
{
    const CString name = section ? CString(section) : CString(kScriptEditorSection);
    CProfile::WriteProfileString(name, "", "1");
    CString font;
    font.Format("%s,%d", m_logFont.lfFaceName, static_cast<int>(m_logFont.lfHeight));
    CProfile::WriteProfileString(name, "Font", font);
    CProfile::WriteProfileInt(name, "TabSize", m_nTabSize);
    CProfile::WriteProfileInt(name, "Autoindent", m_bAutoIndent);
    CProfile::WriteProfileInt(name, "KeywordCase", m_bKeywordCase);
    CProfile::WriteProfileInt(name, "SyntaxColoring", m_bColoring);
    for (int i = 0; i < kSyntaxColorCount; ++i) {
        CString key, value;
        key.Format("Color%d", i);
        value.Format("0x%08x,%d", static_cast<unsigned>(m_colors[i].color), m_colors[i].bold ? 1 : 0);
        CProfile::WriteProfileString(name, key, value);
    }
}

void CSyntaxEditCtrl::ResetSettings()
{
    m_bAutoIndent = m_bKeywordCase = m_bColoring = TRUE;
    for (int i = 0; i < kSyntaxColorCount; ++i)
        m_colors[i] = kDefaultColors[i];
    m_nTabSize = kDefaultTabSize;
    SetFont(nullptr, 0);
}

BOOL CSyntaxEditCtrl::Initialize(BOOL loadSettings)
{
    SetEventMask(ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED);
    // The editor keeps its own history; the control keeps none.
    SetUndoLimit(0);
    if (!loadSettings || !LoadSettings(kScriptEditorSection))
        ResetSettings();
    if (m_nContextMenu == 0)
        SetContextMenu(kSyntaxEditContextMenu);
    GetSel(m_prevSel);
    return TRUE;
}

int CSyntaxEditCtrl::GetLineHeight() const
{
    CClientDC screen(nullptr);
    CFont* font = const_cast<CFont*>(&m_font);
    CFont* old = font->GetSafeHandle() ? screen.SelectObject(font) : nullptr;
    TEXTMETRIC tm{};
    screen.GetTextMetrics(&tm);
    if (old)
        screen.SelectObject(old);
    return tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// --- Colouring -------------------------------------------------------------------

void CSyntaxEditCtrl::LockRedraw()
{
    if (m_nRedrawLock++ == 0 && GetSafeHwnd()) {
        SetRedraw(FALSE);
        m_bRedrawOff = TRUE;
    }
}

void CSyntaxEditCtrl::UnlockRedraw()
{
    if (m_nRedrawLock <= 0)
        return;
    if (--m_nRedrawLock == 0 && m_bRedrawOff) {
        SetRedraw(TRUE);
        Invalidate(TRUE);
        m_bRedrawOff = FALSE;
    }
}

CHARFORMAT CSyntaxEditCtrl::EntryFormat(int entry) const
{
    CHARFORMAT cf = m_defaultFormat;
    cf.crTextColor = m_colors[entry].color;
    cf.dwEffects = CFE_PROTECTED | (m_colors[entry].bold ? CFE_BOLD : 0);
    return cf;
}

CString CSyntaxEditCtrl::BuildRtf(const CString& text, BOOL closingParagraph, CCommentMarkArray* marks)
{
    CString rtf = "{{\\colortbl";
    for (const SyntaxColorEntry& entry : m_colors) {
        CString color;
        color.Format("\\red%d\\green%d\\blue%d;", GetRValue(entry.color), GetGValue(entry.color), GetBValue(entry.color));
        rtf += color;
    }
    rtf += "}\r\n";
    std::vector<WORD> wide = Widen(text);
    const int count = static_cast<int>(wide.size());
    if (marks) {
        marks->RemoveAll();
        ParseText(wide.data(), count, *marks);
        PairMarks(*marks);
        // A marker without its partner starts or ends no comment.
        for (int i = 0; i < static_cast<int>(marks->GetSize()); ++i) {
            const CommentMark& mark = (*marks)[i];
            if (mark.pairState == 0)
                for (int p = mark.start; p < mark.start + mark.length && p < count; ++p)
                    if (p >= 0)
                        wide[static_cast<size_t>(p)] = ' ';
        }
    }
    std::vector<WORD> classes(static_cast<size_t>(count) + 1, 0);
    if (!Colorize(wide.data(), count, classes.data()))
        return CString();
    std::string out(rtf.GetString(), static_cast<size_t>(rtf.GetLength()));
    out.reserve(out.size() + static_cast<size_t>(count) * 2 + 16);
    for (int i = 0; i < count; ++i) {
        if (i == 0 || classes[static_cast<size_t>(i)] != classes[static_cast<size_t>(i) - 1]) {
            const int entry = GetColorIndex(classes[static_cast<size_t>(i)]);
            out += "\\cf";
            out += static_cast<char>('0' + entry);
            out += m_colors[entry].bold ? "\\b " : "\\b0 ";
        }
        const char c = text[i];
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\r' || c == '\n') {
            // CR LF, CR or a lone LF (a text from another system) is one
            // line break: RTF would drop a raw LF, joining the lines.
            if (c == '\r' && i + 1 < count && text[i + 1] == '\n')
                ++i;
            out += "\r\n\\par ";
        } else if (c == '\t') {
            out += "\\tab ";
        } else {
            out += c;
        }
    }
    out += closingParagraph ? "\r\n\\par }" : "}";
    return CString::FromAnsi(out);
}

void CSyntaxEditCtrl::Recolor(long start, long end, BOOL reformat)
{
    if (start >= end || m_bColoringSuspended || !GetSafeHwnd())
        return;
    InternalChange internal(*this);
    m_nCaseStart = m_nCaseEnd = -1;
    CString text;
    GetTextRange(start, end, text);
    end = start + text.GetLength();
    if (start >= end)
        return;
    const BOOL big = end - start > kBigRecolorRange;
    if (big)
        LockRedraw();
    CHARRANGE saved;
    GetSel(saved);
    HideSelection(TRUE, FALSE);
    SetSel(start, end);
    if (reformat) {
        PARAFORMAT current;
        GetParaFormat(current);
        if (!SameParaFormat(current, m_paraFormat))
            SetParaFormat(m_paraFormat);
    }
    auto finish = [&]() {
        SetSel(saved);
        HideSelection(FALSE, FALSE);
        if (big)
            UnlockRedraw();
    };
    if (!m_bColoring) {
        CHARFORMAT plain = EntryFormat(0);
        SetSelectionCharFormat(plain);
        finish();
        return;
    }
    if (big) {
        CHARFORMAT plain = EntryFormat(0);
        SetSelectionCharFormat(plain);
    }
    const int count = text.GetLength();
    std::vector<WORD> wide = Widen(text);
    for (int i = 0; i < static_cast<int>(m_commentMarks.GetSize()); ++i) {
        const CommentMark& mark = m_commentMarks[i];
        if (mark.pairState == 0 && mark.start >= start && mark.start + mark.length <= end)
            for (int p = mark.start; p < mark.start + mark.length; ++p)
                wide[static_cast<size_t>(p - start)] = ' ';
    }
    std::vector<WORD> classes(static_cast<size_t>(count) + 1, 0);
    if (!Colorize(wide.data(), count, classes.data())) {
        CHARFORMAT plain = EntryFormat(0);
        SetSelectionCharFormat(plain);
        finish();
        return;
    }
    // Comments that span lines: from a paired opener to its closer.
    long opener = -1;
    for (int i = 0; i < static_cast<int>(m_commentMarks.GetSize()); ++i) {
        const CommentMark& mark = m_commentMarks[i];
        if (mark.pairState == 0) {
            opener = -1;
            continue;
        }
        if (mark.opener) {
            if (opener < 0)
                opener = mark.start;
            continue;
        }
        const long from = opener < start ? start : opener;
        const long to = std::min<long>(mark.start + mark.length, end);
        for (long p = from; p < to; ++p)
            classes[static_cast<size_t>(p - start)] = 0x0002;
        opener = -1;
    }
    for (int runStart = 0; runStart < count;) {
        const WORD cls = classes[static_cast<size_t>(runStart)];
        int runEnd = runStart + 1;
        while (runEnd < count && classes[static_cast<size_t>(runEnd)] == cls)
            ++runEnd;
        const long a = start + runStart, b = start + runEnd;
        const int entry = GetColorIndex(cls);
        if (!(big && cls == 0)) {
            SetSel(a, b);
            if (big) {
                CHARFORMAT cf;
                cf.dwMask = CFM_COLOR | CFM_BOLD;
                cf.crTextColor = m_colors[entry].color;
                cf.dwEffects = m_colors[entry].bold ? CFE_BOLD : 0;
                SetSelectionCharFormat(cf);
            } else {
                CHARFORMAT want = EntryFormat(entry);
                CHARFORMAT have;
                GetSelectionCharFormat(have);
                const DWORD mask = want.dwMask & ~CFM_CHARSET;
                const BOOL same = (have.dwMask & mask) == mask && have.dwEffects == want.dwEffects &&
                                  have.yHeight == want.yHeight && have.yOffset == want.yOffset &&
                                  have.crTextColor == want.crTextColor && have.bCharSet == want.bCharSet &&
                                  std::strncmp(have.szFaceName, want.szFaceName, LF_FACESIZE) == 0;
                if (!same)
                    SetSelectionCharFormat(want);
            }
        }
        if (m_bKeywordCase && !reformat && !big && (cls & kCaseClasses)) {
            if (saved.cpMin == saved.cpMax && saved.cpMin >= a && saved.cpMin <= b) {
                // Not under the caret while it is typed: when the caret leaves.
                m_nCaseStart = a;
                m_nCaseEnd = b;
                m_nCaseClass = cls;
            } else {
                CString word = text.Mid(runStart, runEnd - runStart);
                if (AdjustCase(word, cls)) {
                    SetSel(a, b);
                    ReplaceSel(word, FALSE);
                    SetSel(a, b);
                    CHARFORMAT want = EntryFormat(entry);
                    SetSelectionCharFormat(want);
                }
            }
        }
        runStart = runEnd;
    }
    finish();
}

void CSyntaxEditCtrl::RecolorLines(long from, long to, BOOL reformat)
{
    if (!GetSafeHwnd())
        return;
    const long length = GetTextLength();
    from = std::clamp<long>(from, 0, length);
    to = std::clamp<long>(to, from, length);
    const long start = LineIndex(LineFromChar(from));
    const int lastStart = LineIndex(LineFromChar(to));
    const long end = lastStart + LineLength(lastStart);
    Recolor(start, end, reformat);
}

void CSyntaxEditCtrl::FlushPendingCase()
{
    if (m_nCaseStart < 0)
        return;
    const long a = m_nCaseStart, b = m_nCaseEnd;
    m_nCaseStart = m_nCaseEnd = -1;
    RecolorLines(a, b, FALSE);
}

void CSyntaxEditCtrl::UpdateCommentMarks(BOOL removed, long start, long end)
{
    if (start >= end)
        return;
    const long delta = end - start;
    for (int i = static_cast<int>(m_commentMarks.GetSize()) - 1; i >= 0; --i) {
        CommentMark& mark = m_commentMarks[i];
        if (removed) {
            if (mark.start <= end && mark.start + mark.length >= start)
                m_commentMarks.RemoveAt(i);
            else if (mark.start >= end)
                mark.start -= static_cast<int>(delta);
        } else {
            if (mark.start >= start)
                mark.start += static_cast<int>(delta);
            else if (mark.start + mark.length > start)
                m_commentMarks.RemoveAt(i);
        }
    }
    if (removed)
        end = start;
    if (!GetSafeHwnd())
        return;
    // The touched lines are parsed again for markers that are new.
    const long from = LineIndex(LineFromChar(start));
    const int lastStart = LineIndex(LineFromChar(end));
    const long to = lastStart + LineLength(lastStart);
    if (from >= to)
        return;
    const BOOL reparse = m_bReparse;
    m_bReparse = TRUE;
    CString text;
    GetTextRange(from, to, text);
    std::vector<WORD> wide = Widen(text);
    CCommentMarkArray found;
    ParseText(wide.data(), static_cast<int>(wide.size()), found);
    for (int f = 0; f < static_cast<int>(found.GetSize()); ++f) {
        CommentMark mark = found[f];
        mark.start += static_cast<int>(from);
        mark.pairState = 0;
        int at = 0;
        const int count = static_cast<int>(m_commentMarks.GetSize());
        while (at < count && m_commentMarks[at].start < mark.start)
            ++at;
        if (at < count && m_commentMarks[at].start == mark.start)
            continue;
        m_commentMarks.InsertAt(at, mark);
    }
    m_bReparse = reparse;
}

void CSyntaxEditCtrl::PairCommentMarks(BOOL recolor)
{
    const BOOL keywordCase = m_bKeywordCase;
    m_bKeywordCase = FALSE;
    const std::vector<std::pair<long, long>> before = recolor ? PairSpans(m_commentMarks) : std::vector<std::pair<long, long>>();
    PairMarks(m_commentMarks);
    if (recolor) {
        // What changed comment status: the pairs that broke and those that formed.
        const std::vector<std::pair<long, long>> after = PairSpans(m_commentMarks);
        auto recolorMissing = [this](const std::vector<std::pair<long, long>>& from, const std::vector<std::pair<long, long>>& in) {
            for (const auto& span : from)
                if (std::find(in.begin(), in.end(), span) == in.end())
                    RecolorLines(span.first, span.second, FALSE);
        };
        recolorMissing(before, after);
        recolorMissing(after, before);
    }
    m_bKeywordCase = keywordCase;
}

// --- Formatter services ---------------------------------------------------------------

CString CSyntaxEditCtrl::GetLineComment()
{
    return m_pFormater ? m_pFormater->GetLineComment() : CString("?");
}

BOOL CSyntaxEditCtrl::Colorize(const WORD* text, int count, WORD* classes)
{
    if (!m_pFormater)
        return FALSE;
    m_pFormater->Colorize(text, count, classes);
    return TRUE;
}

void CSyntaxEditCtrl::ParseText(const WORD* text, int count, CCommentMarkArray& marks)
{
    if (m_pFormater)
        m_pFormater->ParseText(text, count, marks);
}

BOOL CSyntaxEditCtrl::AdjustCase(CString& word, WORD classWord)
{
    return m_pFormater ? m_pFormater->AdjustCase(word, classWord) : FALSE;
}

// --- Change tracking ---------------------------------------------------------------------

void CSyntaxEditCtrl::OnProtected(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<ENPROTECTED*>(header);
    *result = 0;
    if (!m_bInternalChange && info->msg != EM_SETCHARFORMAT && info->msg != WM_COPY && !m_bBulk) {
        if (m_bReadOnly || IsChangeRefused(info)) {
            MessageBeep(MB_OK);
            m_strPendingIndent.Empty();
            *result = 1;
            return;
        }
    }
    if (m_bInternalChange)
        return;
    int kind = kChangeNone;
    CHARRANGE range = info->chrg;
    switch (info->msg) {
    case EM_REPLACESEL: kind = kChangeReplaceSel; break;
    case WM_KEYDOWN: kind = (info->wParam == 0x08 || info->wParam == 0x2E) ? kChangeDeleteKey : kChangeNone; break;
    case WM_CHAR:
        kind = kChangeTyped;
        if (info->wParam == '\t' || info->wParam == '\r' || info->wParam == ' ')
            m_nLastUndoKind = kChangeNone;
        break;
    case WM_CUT: kind = kChangeCut; break;
    case WM_COPY:
    case EM_SETCHARFORMAT: return;
    case WM_PASTE:
        if (m_nChangeKind == kChangeCut && m_bChangePending) {
            kind = kChangeDragMove;
            // Text dragged over one line break to the start of the next line.
            if (range.cpMax > range.cpMin && range.cpMax == LineIndex(LineFromChar(range.cpMax)) &&
                LineFromChar(range.cpMax) == LineFromChar(range.cpMin) + 1)
                range.cpMax -= 2;
        } else {
            kind = kChangePaste;
        }
        break;
    default: kind = kChangeNone; break;
    }
    if (m_nForcedKind >= 0)
        kind = m_nForcedKind;
    if (kind != kChangeDragMove)
        m_changeRange = range;
    m_nChangeKind = kind;
    m_nLengthBefore = GetTextLength();
    if (!m_bUndoInProgress && !m_bBulk) {
        const CHARRANGE& last = m_lastUndoRange;
        BOOL joins = FALSE;
        if (kind == m_nLastUndoKind) {
            if (kind == kChangeTyped)
                joins = last.cpMin == last.cpMax && range.cpMin == range.cpMax && range.cpMin == last.cpMin + 1;
            else if (kind == kChangeDeleteKey)
                joins = last.cpMax == last.cpMin + 1 && range.cpMax == range.cpMin + 1 &&
                        (last.cpMin == range.cpMin || last.cpMin == range.cpMax);
        }
        if (!joins)
            RecordUndo(range.cpMin, range.cpMax, kind);
        m_nLastUndoKind = kind;
        m_lastUndoRange = range;
    }
    m_bChangePending = TRUE;
}

void CSyntaxEditCtrl::OnChange()
{
    if (m_bInternalChange)
        return;
    CHARRANGE sel;
    GetSel(sel);
    int kind = m_nChangeKind;
    const CHARRANGE old = m_changeRange;
    const long length = GetTextLength();
    if (kind == kChangeDragMove)
        kind = sel.cpMin == sel.cpMax ? kChangePaste : (IsCtrlDown() ? kChangeDragCopy : kChangeDragMove);
    // What the control really removed and inserted, from the lengths.
    const long replaced = old.cpMax - old.cpMin;
    switch (kind) {
    case kChangeTyped:
    case kChangeReplaceSel:
    case kChangePaste: {
        const long insertedEnd = old.cpMin + std::max<long>(0, length - m_nLengthBefore + replaced);
        const BOOL overwrite = length == m_nLengthBefore && old.cpMin == old.cpMax && sel.cpMax == old.cpMin + 1;
        if (!overwrite) {
            UpdateCommentMarks(TRUE, old.cpMin, old.cpMax);
            UpdateCommentMarks(FALSE, old.cpMin, insertedEnd);
        }
        PairCommentMarks(TRUE);
        RecolorLines(old.cpMin, insertedEnd, kind == kChangePaste);
        if (overwrite)
            OnTextChanged(FALSE, old.cpMin, old.cpMin);
        else if (old.cpMax > insertedEnd)
            OnTextChanged(TRUE, old.cpMin, old.cpMin + old.cpMax - insertedEnd);
        else
            OnTextChanged(FALSE, old.cpMin, old.cpMin + insertedEnd - old.cpMax);
        break;
    }
    case kChangeDeleteKey:
    case kChangeDeleteOther:
    case kChangeCut: {
        const long removedEnd = old.cpMin + std::max<long>(0, m_nLengthBefore - length);
        UpdateCommentMarks(TRUE, old.cpMin, removedEnd);
        PairCommentMarks(TRUE);
        RecolorLines(sel.cpMin, sel.cpMax, FALSE);
        OnTextChanged(TRUE, old.cpMin, removedEnd);
        break;
    }
    case kChangeDragMove:
        if (old.cpMin < sel.cpMin) {
            UpdateCommentMarks(TRUE, old.cpMin, old.cpMax);
            UpdateCommentMarks(FALSE, sel.cpMin, sel.cpMax);
        } else {
            UpdateCommentMarks(FALSE, sel.cpMin, sel.cpMax);
            UpdateCommentMarks(TRUE, old.cpMin, old.cpMax);
        }
        PairCommentMarks(TRUE);
        RecolorLines(sel.cpMin, sel.cpMax, FALSE);
        RecolorLines(old.cpMin, old.cpMin, FALSE);
        OnTextChanged(TRUE, old.cpMin, old.cpMax);
        OnTextChanged(FALSE, sel.cpMin, sel.cpMax);
        break;
    case kChangeDragCopy:
        UpdateCommentMarks(FALSE, sel.cpMin, sel.cpMax);
        PairCommentMarks(TRUE);
        RecolorLines(sel.cpMin, sel.cpMax, FALSE);
        OnTextChanged(FALSE, sel.cpMin, sel.cpMax);
        break;
    default: break;
    }
    const BOOL typedBreak = kind == kChangeTyped;
    m_nChangeKind = kChangeNone;
    m_bChangePending = FALSE;
    NotifyParentChanged();
    if (typedBreak && !m_strPendingIndent.IsEmpty()) {
        // Auto-indent: the new line starts as the one it was broken from.
        const CString indent = m_strPendingIndent;
        m_strPendingIndent.Empty();
        ReplaceSel(indent, TRUE);
    }
}

void CSyntaxEditCtrl::NotifyParentChanged()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, kEditorChangedNotify, 0);
}

void CSyntaxEditCtrl::OnSelChange(NMHDR* header, LRESULT* result)
{
    *result = 0;
    CHARRANGE sel = reinterpret_cast<SELCHANGE*>(header)->chrg;
    if (!m_bInternalChange) {
        if (m_nCaseStart >= 0 && (sel.cpMin != sel.cpMax || sel.cpMin < m_nCaseStart || sel.cpMin > m_nCaseEnd))
            FlushPendingCase();
        if (!m_bBulk && !m_bUndoInProgress && sel.cpMin == sel.cpMax) {
            const int line = LineFromChar(sel.cpMin);
            if (line != m_nCaretLine) {
                m_nCaretLine = line;
                OnCaretLineChanged(line, sel.cpMin);
            }
        }
        const long active = sel.cpMin == m_prevSel.cpMin ? sel.cpMax : sel.cpMin;
        const int line = LineFromChar(active);
        const long lineStart = LineIndex(line);
        CString text;
        GetTextRange(lineStart, lineStart + std::min<long>(active - lineStart, kColumnScanLimit), text);
        int column = 0;
        for (int i = 0; i < text.GetLength(); ++i)
            column += text[i] == '\t' ? m_nTabSize : 1;
        if (line + 1 != m_nStatusLine || column + 1 != m_nStatusColumn) {
            m_nStatusLine = line + 1;
            m_nStatusColumn = column + 1;
            UpdateStatusText();
        }
    }
    m_prevSel = sel;
}

void CSyntaxEditCtrl::OnTextChanged(BOOL removed, long start, long end)
{
    (void)removed;
    if (m_bBulk || start == end)
        return;
    m_bModified = TRUE;
    NotifyDocumentModified();
}

void CSyntaxEditCtrl::NotifyDocumentModified()
{
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
        if (auto* view = DYNAMIC_DOWNCAST(CView, wnd)) {
            if (CDocument* doc = view->GetDocument())
                doc->SetModifiedFlag(TRUE);
            return;
        }
    }
}

void CSyntaxEditCtrl::OnCaretLineChanged(int line, long position)
{
    (void)line;
    (void)position;
}

void CSyntaxEditCtrl::UpdateStatusText()
{
    auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!frame)
        return;
    auto* bar = DYNAMIC_DOWNCAST(CStatusBar, frame->GetControlBar(AFX_IDW_STATUS_BAR));
    if (!bar)
        return;
    const int index = bar->CommandToIndex(m_nStatusPane);
    if (index < 0)
        return;
    CString text;
    if (m_bHasFocus)
        text.Format("Ln %d, Col %d", m_nStatusLine, m_nStatusColumn);
    bar->SetPaneText(index, text);
}

// --- Keys and focus -------------------------------------------------------------------------

void CSyntaxEditCtrl::OnChar(UINT ch, UINT repeat, UINT flags)
{
    (void)repeat;
    (void)flags;
    if (ch == '\t' && !IsCtrlDown()) {
        CHARRANGE sel;
        GetSel(sel);
        if (sel.cpMin != sel.cpMax) {
            if (IsShiftDown())
                OutdentSelection();
            else
                IndentSelection();
        } else {
            ReplaceSel("\t", TRUE);
        }
        return;
    }
    if (ch == '\r' && m_bAutoIndent) {
        CHARRANGE sel;
        GetSel(sel);
        const CString line = LineText(LineFromChar(sel.cpMin));
        int lead = 0;
        while (lead < line.GetLength() && (line[lead] == ' ' || line[lead] == '\t'))
            ++lead;
        m_strPendingIndent = line.Left(lead);
    }
    Default();
}

void CSyntaxEditCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    (void)repeat;
    (void)flags;
    if ((ch == 0x2E || ch == 0x08) && IsCtrlDown()) {
        // One character, not the control's word deletion.
        CHARRANGE sel;
        GetSel(sel);
        if (sel.cpMin == sel.cpMax) {
            const long length = GetTextLength();
            const int line = LineFromChar(sel.cpMin);
            const long lineStart = LineIndex(line);
            if (ch == 0x2E) {
                if (sel.cpMax >= length)
                    return;
                sel.cpMax += sel.cpMin == lineStart + LineLength(lineStart) ? 2 : 1;
                sel.cpMax = std::min<LONG>(sel.cpMax, length);
            } else {
                if (sel.cpMin <= 0)
                    return;
                sel.cpMin -= sel.cpMin == lineStart ? 2 : 1;
                sel.cpMin = std::max<LONG>(sel.cpMin, 0);
            }
            SetSel(sel);
        }
        m_nForcedKind = kChangeDeleteKey;
        ReplaceSel("", TRUE);
        m_nForcedKind = -1;
        return;
    }
    Default();
}

LRESULT CSyntaxEditCtrl::OnGetDlgCode(WPARAM, LPARAM)
{
    return Default() | DLGC_WANTALLKEYS;
}

BOOL CSyntaxEditCtrl::OnEraseBkgnd(CDC* dc)
{
    (void)dc;
    return TRUE;
}

void CSyntaxEditCtrl::OnSetFocus(CWnd* oldWnd)
{
    (void)oldWnd;
    Default();
    m_bHasFocus = TRUE;
    UpdateStatusText();
    if (m_bActivatingFrame)
        return;
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
        if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, wnd)) {
            m_bActivatingFrame = TRUE;
            frame->ActivateFrame(-1);
            m_bActivatingFrame = FALSE;
            break;
        }
}

void CSyntaxEditCtrl::OnKillFocus(CWnd* newWnd)
{
    (void)newWnd;
    Default();
    m_bHasFocus = FALSE;
    m_nChangeKind = kChangeNone;
    m_changeRange = CHARRANGE{};
    UpdateStatusText();
}

void CSyntaxEditCtrl::OnRButtonDown(UINT /*flags*/, CPoint point)
{
    CHARRANGE sel;
    GetSel(sel);
    // Without a selection the caret first goes where the button went down,
    // as a left click would put it.
    if (sel.cpMin == sel.cpMax) {
        const int pos = CharFromPos(point);
        if (pos >= 0)
            SetSel(pos, pos);
    }
    ShowContextMenu(point);
}

LRESULT CSyntaxEditCtrl::OnContextMenuMessage(WPARAM, LPARAM lParam)
{
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (point.x < 0 || point.y < 0)
        point = CPoint(5, 5);
    else
        ScreenToClient(&point);
    ShowContextMenu(point);
    return 0;
}

LRESULT CSyntaxEditCtrl::OnPasteMessage(WPARAM, LPARAM)
{
    if (!IsClipboardFormatAvailable(CF_TEXT))
        return 0;
    CWaitCursor wait;
    const BOOL keywordCase = m_bKeywordCase;
    m_bKeywordCase = FALSE;
    LockRedraw();
    // The control pastes plain text only.
    Default();
    UnlockRedraw();
    m_bKeywordCase = keywordCase;
    return 0;
}

LRESULT CSyntaxEditCtrl::OnSetTextMessage(WPARAM, LPARAM lParam)
{
    SetText(reinterpret_cast<LPCTSTR>(lParam));
    return 0;
}

// --- Commands -------------------------------------------------------------------------------

void CSyntaxEditCtrl::OnEditCut()
{
    SendMessage(WM_CUT);
}

void CSyntaxEditCtrl::OnEditCopy()
{
    SendMessage(WM_COPY);
}

void CSyntaxEditCtrl::OnEditSelectAll()
{
    SetSel(0, -1);
}

void CSyntaxEditCtrl::OnEditPaste()
{
    SendMessage(WM_PASTE);
}

void CSyntaxEditCtrl::OnUpdateNeedSelection(CCmdUI* cmdUI)
{
    CHARRANGE sel;
    GetSel(sel);
    cmdUI->Enable(sel.cpMin != sel.cpMax);
}

void CSyntaxEditCtrl::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    cmdUI->Enable(!m_bReadOnly && IsClipboardFormatAvailable(CF_TEXT));
}

void CSyntaxEditCtrl::OnUpdateNeedText(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetTextLength() > 0);
}

void CSyntaxEditCtrl::OnEditOptionsCommand()
{
    if (EditOptions())
        SaveSettings(kScriptEditorSection);
}

void CSyntaxEditCtrl::OnIndentCommand()
{
    IndentSelection();
}

void CSyntaxEditCtrl::OnOutdentCommand()
{
    OutdentSelection();
}

void CSyntaxEditCtrl::OnCommentCommand()
{
    CommentSelection();
}

void CSyntaxEditCtrl::OnUncommentCommand()
{
    UncommentSelection();
}

void CSyntaxEditCtrl::OnEditFindCommand()
{
    ShowFindDialog();
}

void CSyntaxEditCtrl::OnEditReplaceCommand()
{
    ShowReplaceDialog();
}

void CSyntaxEditCtrl::OnEditRepeatCommand()
{
    FindNext();
}

void CSyntaxEditCtrl::OnPageSetupCommand()
{
    OnPageSetup();
}

// --- Undo --------------------------------------------------------------------------------------

void CSyntaxEditCtrl::RecordUndo(long start, long end, int kind)
{
    (void)start;
    (void)end;
    (void)kind;
    m_pUndo->AddAction(new CEditTextSnapshot(this), TRUE);
}

void CSyntaxEditCtrl::ResetUndo()
{
    m_nLastUndoKind = kChangeNone;
    m_lastUndoRange = CHARRANGE{-1, -1};
    m_pUndo->ClearAll();
}

LRESULT CSyntaxEditCtrl::OnCanUndoMessage(WPARAM, LPARAM)
{
    return m_pUndo->CanUndo();
}

LRESULT CSyntaxEditCtrl::OnCanRedoMessage(WPARAM, LPARAM)
{
    return m_pUndo->CanRedo();
}

LRESULT CSyntaxEditCtrl::OnUndoMessage(WPARAM, LPARAM)
{
    return m_pUndo->Undo(TRUE);
}

LRESULT CSyntaxEditCtrl::OnRedoMessage(WPARAM, LPARAM)
{
    return m_pUndo->Redo(TRUE);
}

// --- Navigation and hooks ------------------------------------------------------------------------

void CSyntaxEditCtrl::GoToLine(int line, int offset)
{
    const int start = LineIndex(line);
    if (start < 0)
        return;
    const long position = std::min<long>(start + std::max(0, offset), GetTextLength());
    SetSel(position, position);
    // The control scrolls the caret into view as it moves; at the very start
    // Left would not move and Right would leave the caret one further.
    const bool atStart = position == 0;
    PostMessage(WM_KEYDOWN, atStart ? 0x27 : 0x25, 0);
    PostMessage(WM_KEYDOWN, atStart ? 0x25 : 0x27, 0);
}

void CSyntaxEditCtrl::Beep(LPCTSTR text)
{
    (void)text;
    MessageBeep(MB_ICONERROR);
}

void CSyntaxEditCtrl::AddBookmark(int line)
{
    (void)line;
}

BOOL CSyntaxEditCtrl::IsChangeRefused(ENPROTECTED* protectedInfo)
{
    (void)protectedInfo;
    return FALSE;
}

void CSyntaxEditCtrl::PrepareContextMenu(CMenu* popup)
{
    (void)popup;
}
