#include "editor/text/VREditView.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/FrameBarsHost.h"
#include "diagram/FrameNotifier.h"
#include "document/MessageDoc.h"
#include "editor/code/SqlEditorSetup.h"
#include "editor/text/EditDocument.h"
#include "editor/text/EditorDialogHost.h"
#include "editor/text/EditorSettings.h"
#include "foundation/UserHost.h"
#include "foundation/SQLFormater.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/TextMeasurer.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CVREditView, CEditView)

BEGIN_MESSAGE_MAP(CVREditView, CEditView)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedText)
    ON_COMMAND(ID_EDITOR_WRAP, OnWrap)
    ON_UPDATE_COMMAND_UI(ID_EDITOR_WRAP, OnUpdateWrap)
    ON_COMMAND(ID_EDITOR_FONT, OnFont)
    ON_COMMAND(ID_EDITOR_TABS, OnTabs)
    ON_COMMAND(ID_EDITOR_PAGE_SETUP, OnPageSetup)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// Wrapping: neither a horizontal scroll bar nor automatic horizontal scrolling.
constexpr DWORD kWrapStyle = CEditView::dwStyleDefault & ~(WS_HSCROLL | ES_AUTOHSCROLL);

// Characters of the clipboard's text; 0 when it cannot be opened or holds none.
long long ClipboardTextLength(CWnd* owner)
{
    if (!OpenClipboard(owner ? owner->GetSafeHwnd() : nullptr))
        return 0;
    long long length = 0;
    if (HGLOBAL data = GetClipboardData(CF_TEXT)) {
        if (const auto* text = static_cast<const char*>(GlobalLock(data))) {
            length = static_cast<long long>(strnlen(text, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return length;
}

int ScreenPixelsPerInch(CWnd* wnd)
{
    CClientDC dc(wnd);
    return dc.GetDeviceCaps(LOGPIXELSY);
}

} // namespace

CVREditView::CVREditView() = default;

CVREditView::~CVREditView()
{
    // The colouring reads the formatter, which goes first.
    if (GetEditCtrl().GetSafeHwnd())
        SetColouring({});
}

CEditDocument* CVREditView::GetDocument() const { return dynamic_cast<CEditDocument*>(CEditView::GetDocument()); }

void CVREditView::SetHeaderFooter(const CString& header, const CString& footer)
{
    m_strHeader = header;
    m_strFooter = footer;
}

void CVREditView::LimitToMax() { GetEditCtrl().SetLimitText(static_cast<UINT>(CEditDocument::kMaxText)); }

void CVREditView::OnInitialUpdate()
{
    CEditView::OnInitialUpdate();
    const EditorSettings settings = EditorSettings::Load();
    m_strHeader = settings.header;
    m_strFooter = settings.footer;
    SetTabStops(settings.tabWidth * 4);
    CEditDocument* doc = GetDocument();
    // A SQL text never wraps at opening.
    if (settings.wrap && !(doc && doc->IsSqlText()))
        RecreateEditCtrl(kWrapStyle);
    LOGFONT lf;
    if (ParseEditorFont(settings.font, ScreenPixelsPerInch(this), lf) && m_font.CreateFontIndirect(&lf)) {
        GetEditCtrl().SetFont(&m_font);
        SetTabStops(GetTabStops()); // the stops follow the font's character width
    }
    LimitToMax();
    // A SQL script is coloured as the SQL editors colour, with the reserved
    // words of the current model's DBMS; an object's text takes its owner's formatter.
    const CString path = doc ? doc->GetPathName() : CString();
    if (!m_pFormatter && path.GetLength() > 4 && path.Right(4).CompareNoCase(".sql") == 0) {
        auto formatter = std::make_unique<CSQLFormater>();
        CCurrentModelHost* frame = GetCurrentModelHost();
        const CMessageDoc* model = frame ? frame->GetCurrentModelDocument() : nullptr;
        if (const CDriverSGBD* driver = model ? model->GetDriver() : nullptr)
            formatter->AddDriverKeywords(*driver);
        m_pFormatter = std::move(formatter);
        ColourWithFormatter();
    }
}

void CVREditView::ColourWithFormatter()
{
    SyntaxColorEntry colors[kSyntaxColorCount];
    if (!m_pFormatter || !GetSqlEditorColors(colors)) {
        SetColouring({});
        return;
    }
    const CSQLFormater* formatter = m_pFormatter.get();
    std::vector<SyntaxColorEntry> table(std::begin(colors), std::end(colors));
    SetColouring([formatter, table](const CString& text, std::vector<EditCharStyle>& styles) {
        const int count = text.GetLength();
        std::vector<WORD> wide(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            wide[static_cast<size_t>(i)] = static_cast<BYTE>(text[i]);
        std::vector<WORD> classes(static_cast<size_t>(count) + 1, 0);
        formatter->Colorize(wide.data(), count, classes.data());
        styles.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const SyntaxColorEntry& entry = table[static_cast<size_t>(CSyntaxEditCtrl::GetColorIndex(classes[static_cast<size_t>(i)]))];
            styles[static_cast<size_t>(i)] = EditCharStyle{entry.color, entry.bold};
        }
    });
}

// --- Activation -----------------------------------------------------------------------------------

void CVREditView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CEditView::OnActivateView(activate, activateView, deactiveView);
    CFrameBarsHost* bars = GetFrameBarsHost();
    CFrameNotifier* notifier = GetFrameNotifier();
    CEditDocument* doc = GetDocument();
    if (activate) {
        if (notifier)
            notifier->SetCurrentTextDocument(doc);
        if (bars && bars->IsToolsBarVisible()) {
            bars->EnableToolsBar(FALSE);
            if (doc)
                doc->SetDisabledToolsBar(TRUE);
        }
        if (std::exchange(m_bFirstActivation, FALSE))
            if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd() && main != this)
                main->PostMessage(WM_COMMAND, ID_OBJECT_LIST, reinterpret_cast<LPARAM>(GetSafeHwnd()));
        return;
    }
    if (std::exchange(m_bPreviewStarting, FALSE))
        return; // the preview takes the window for a while: the frame keeps the text layout
    if (notifier)
        notifier->SetCurrentTextDocument(nullptr);
    if (bars && doc && doc->DisabledToolsBar()) {
        bars->EnableToolsBar(TRUE);
        doc->SetDisabledToolsBar(FALSE);
    }
}

// --- Editing --------------------------------------------------------------------------------------

BOOL CVREditView::PasteFits(long long current, long long clipboard, CString* message)
{
    const long long total = current + clipboard;
    if (total <= CEditDocument::kMaxText)
        return TRUE;
    if (message)
        message->Format(static_cast<LPCTSTR>(AfxLoadString(kPasteTooLarge)), static_cast<int>(CEditDocument::kMaxText),
                        static_cast<long>(current), static_cast<long>(clipboard), static_cast<long>(total));
    return FALSE;
}

void CVREditView::OnEditPaste()
{
    const long long clipboard = ClipboardTextLength(this);
    if (clipboard == 0) {
        // Nothing to paste: a beep, not a message about sizes.
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    CString message;
    if (!PasteFits(GetBufferLength(), clipboard, &message)) {
        MessageBeep(MB_ICONEXCLAMATION);
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
        return;
    }
    GetEditCtrl().Paste();
}

void CVREditView::OnEditClear()
{
    CEdit& edit = GetEditCtrl();
    int start = 0, end = 0;
    edit.GetSel(start, end);
    if (start != end) {
        edit.Clear();
        return;
    }
    const CString text = GetText();
    const int length = text.GetLength();
    if (start >= length)
        return;
    int stop = start + 1;
    const auto isBreakRun = [](char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; };
    // A control character other than a tab (a line break, say) goes with the whole run of them.
    if (isBreakRun(text[start]))
        while (stop < length && isBreakRun(text[stop]))
            ++stop;
    edit.SetSel(start, stop, TRUE);
    edit.Clear();
}

BOOL CVREditView::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The Delete key is the clear command, which knows about line breaks.
    if (message == WM_KEYDOWN && wParam == VK_DELETE && !(GetKeyState(VK_SHIFT) & 0x8000) &&
        !(GetKeyState(VK_CONTROL) & 0x8000)) {
        OnEditClear();
        return TRUE;
    }
    return CEditView::PreTranslateMessage(message, wParam, lParam);
}

void CVREditView::OnWrap()
{
    CWaitCursor wait;
    const BOOL wrap = !IsWrapping();
    if (!RecreateEditCtrl(wrap ? kWrapStyle : dwStyleDefault))
        return;
    // The new control would take the standard limit: the editor's stays.
    LimitToMax();
    EditorSettings::SaveWrap(wrap);
}

void CVREditView::OnUpdateWrap(CCmdUI* cmdUI)
{
    const CEditDocument* doc = GetDocument();
    cmdUI->Enable(!(doc && doc->IsSqlText()));
    cmdUI->SetCheck(IsWrapping() ? 1 : 0);
}

void CVREditView::OnFont()
{
    LOGFONT lf;
    if (CFont* current = GetEditCtrl().GetFont())
        current->GetLogFont(&lf);
    CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&lf);
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return; // the old font stays
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    GetEditCtrl().SetFont(&m_font);
    SetTabStops(GetTabStops());
    EditorSettings::SaveFont(FormatEditorFont(lf, ScreenPixelsPerInch(this)));
}

void CVREditView::OnTabs()
{
    CEditorDialogHost* host = GetEditorDialogHost();
    // Tab stops are kept in dialog units, four to a character.
    UINT width = static_cast<UINT>(GetTabStops() / 4);
    if (host && host->EditTabWidth(this, width))
        SetTabStops(static_cast<int>(width) * 4);
}

void CVREditView::OnPageSetup()
{
    CEditorDialogHost* host = GetEditorDialogHost();
    CString header = m_strHeader, footer = m_strFooter;
    if (host && host->EditPageSetup(this, header, footer))
        SetHeaderFooter(header, footer);
}

void CVREditView::OnFilePrintPreview()
{
    m_bPreviewStarting = TRUE;
    CEditView::OnFilePrintPreview();
}

// --- Printing -------------------------------------------------------------------------------------

CString CVREditView::MakePrintTitle(const CString& pattern, UINT page) const
{
    const CEditDocument* doc = GetDocument();
    CString name;
    if (doc)
        name = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
    CString user, organisation;
    if (const CUserHost* app = GetUserHost()) {
        user = app->GetUserName();
        organisation = app->GetOrganisation();
    }
    return FormatPrintTitle(pattern, m_timeHeader, page, name, user,
                            organisation);
}

CRect CVREditView::TextArea(CDC* dc, const CRect& page) const
{
    return TextAreaBetweenTitles(dc, page, !m_strHeader.IsEmpty(), !m_strFooter.IsEmpty());
}

void CVREditView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    CEditView::OnBeginPrinting(dc, info);
    // A saved file prints the time it was last changed; anything else the time now.
    CTime when = CTime::GetCurrentTime();
    const CEditDocument* doc = GetDocument();
    const CString path = doc ? doc->GetPathName() : CString();
    CFileStatus status;
    if (path.Find('.') >= 0 && CFile::GetStatus(path, status))
        when = status.m_mtime;
    m_timeHeader = when;
    m_timeFooter = when;
    if (info && info->m_bPreview) {
        // The preview knows every page and opens at the caret's.
        CRect page(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        dc->DPtoLP(&page);
        PaginateForPreview(dc, info, TextArea(dc, page));
    }
}

void CVREditView::OnPrint(CDC* dc, CPrintInfo* info)
{
    PrintBetweenTitles(dc, info, !m_strHeader.IsEmpty(), MakePrintTitle(m_strHeader, info->m_nCurPage),
                       !m_strFooter.IsEmpty(), MakePrintTitle(m_strFooter, info->m_nCurPage));
}

void CVREditView::SetFormatter(const CSQLFormater& formatter)
{
    auto copy = std::make_unique<CSQLFormater>();
    copy->CopyFrom(formatter);
    m_pFormatter = std::move(copy);
    ColourWithFormatter();
}
