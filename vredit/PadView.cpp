#include "vredit/PadView.h"

#include "vredit/PadApp.h"
#include "vredit/PadDialogs.h"
#include "vredit/PadSettings.h"

#include "platform/core/CodePage.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/PrintTitle.h"
#include "platform/ui/Printing.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <filesystem>

IMPLEMENT_DYNCREATE(CPadDoc, CDocument)
IMPLEMENT_DYNCREATE(CPadView, CEditView)

BEGIN_MESSAGE_MAP(CPadView, CEditView)
    ON_WM_CREATE()
    ON_WM_RBUTTONDOWN()
    ON_WM_DROPFILES()
    ON_COMMAND(CPadView::ID_CHOOSE_FONT, OnChooseFont)
    ON_COMMAND(CPadView::ID_CHOOSE_PRINT_FONT, OnChoosePrintFont)
    ON_COMMAND(CPadView::ID_SAME_FONT, OnSameFont)
    ON_COMMAND(CPadView::ID_SET_TABSTOPS, OnSetTabStops)
    ON_COMMAND(CPadView::ID_WORD_WRAP, OnWordWrap)
    ON_UPDATE_COMMAND_UI(CPadView::ID_CHOOSE_PRINT_FONT, OnUpdateChoosePrintFont)
    ON_UPDATE_COMMAND_UI(CPadView::ID_SAME_FONT, OnUpdateSameFont)
    ON_UPDATE_COMMAND_UI(CPadView::ID_WORD_WRAP, OnUpdateWordWrap)
END_MESSAGE_MAP()

namespace {

// Wrapping: neither a horizontal scroll bar nor automatic horizontal scrolling.
constexpr DWORD kWrapStyle = CEditView::dwStyleDefault & ~(WS_HSCROLL | ES_AUTOHSCROLL);

} // namespace

// --- Document ----------------------------------------------------------------------------------------

CPadView* CPadDoc::GetView() const
{
    POSITION pos = GetFirstViewPosition();
    return pos ? dynamic_cast<CPadView*>(GetNextView(pos)) : nullptr;
}

BOOL CPadDoc::OnOpenDocument(LPCTSTR path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(ToNativePath(CString(path)), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        AfxMessageBox(CString(path) + "\n" + AfxLoadString(AFX_IDP_FAILED_TO_OPEN_DOC), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return CDocument::OnOpenDocument(path);
}

void CPadDoc::DeleteContents()
{
    CDocument::DeleteContents();
    if (CPadView* view = GetView())
        view->SetText(CString());
}

void CPadDoc::Serialize(CArchive& ar)
{
    CPadView* view = GetView();
    if (ar.IsStoring()) {
        const std::string bytes = EncodeFileText(view ? view->GetText() : CString(), m_encoding);
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return;
    }
    std::string bytes;
    char buffer[65536];
    while (const UINT n = ar.Read(buffer, sizeof buffer)) {
        bytes.append(buffer, n);
        if (bytes.size() > CPadView::kMaxText) {
            // More than the view holds: nothing is loaded rather than a part.
            AfxMessageBox(ar.GetFile() ? ar.GetFile()->GetFilePath() + "\n" + AfxLoadString(AFX_IDP_FAILED_TO_OPEN_DOC)
                                       : AfxLoadString(AFX_IDP_FAILED_TO_OPEN_DOC),
                          MB_OK | MB_ICONEXCLAMATION);
            AfxThrowUserException();
        }
    }
    m_encoding = GuessTextEncoding(bytes);
    size_t replaced = 0;
    CString text = DecodeFileText(bytes, m_encoding, &replaced);
    if (replaced > 0) {
        // UTF-8 that the editor cannot show whole: its bytes as they are,
        // so that saving gives them back rather than "?" in their place.
        m_encoding = TextEncoding::Windows1252;
        text = CString::FromAnsi(bytes);
    }
    if (view)
        view->SetText(text);
}

// --- View --------------------------------------------------------------------------------------------

CPadView::CPadView()
{
    SetTabStops(PadSettingsNow().tabStops);
    // Wrapping is a style the control is made with.
    if (PadSettingsNow().wordWrap)
        m_dwEditStyle = kWrapStyle;
}

CPadView::~CPadView() = default;

int CPadView::OnCreate(CREATESTRUCT* cs)
{
    if (CEditView::OnCreate(cs) == -1)
        return -1;
    GetEditCtrl().SetLimitText(kMaxText);
    const CPadSettings& settings = PadSettingsNow();
    if (settings.font.lfHeight != 0 && m_font.CreateFontIndirect(&settings.font)) {
        GetEditCtrl().SetFont(&m_font, TRUE);
        SetTabStops(GetTabStops()); // the stops follow the font's character width
    }
    if (settings.printFont.lfHeight != 0)
        m_printerFont.CreateFontIndirect(&settings.printFont);
    // The text would take a dropped file's name as text; the file opens instead.
    DragAcceptFiles(this);
    return 0;
}

void CPadView::OnDropFiles(HDROP drop)
{
    if (CWnd* main = AfxGetMainWnd(); main && main != this)
        main->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    else
        DragFinish(drop);
}

void CPadView::OnRButtonDown(UINT, CPoint)
{
    // No menu: the click only brings the document's window forward (a
    // document window on top is the active one).
    if (auto* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
        child->MDIActivate();
    else if (CFrameWnd* frame = GetParentFrame())
        frame->BringWindowToTop();
}

void CPadView::OnChooseFont()
{
    LOGFONT lf;
    if (CFont* current = GetEditCtrl().GetFont())
        current->GetLogFont(&lf);
    else
        lf = PadSettingsNow().font;
    CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&lf);
    CWaitCursor wait;
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return; // the old font stays
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    GetEditCtrl().SetFont(&m_font, TRUE);
    SetTabStops(GetTabStops());
    PadSettingsNow().font = lf;
}

void CPadView::OnChoosePrintFont()
{
    CWaitCursor wait;
    CPrintDialog printer(TRUE, PD_RETURNDC);
    if (!printer.GetDefaults()) {
        AfxMessageBox(AfxLoadString(kNoPrinterDefaults), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDC* dc = CDC::FromHandle(printer.GetPrinterDC() ? printer.GetPrinterDC() : printer.CreatePrinterDC());
    if (!dc) {
        AfxMessageBox(AfxLoadString(kNoPrinterDC), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The dialog shows the printer's font at the screen's resolution.
    CClientDC screen(this);
    const int printerY = dc->GetDeviceCaps(LOGPIXELSY), printerX = dc->GetDeviceCaps(LOGPIXELSX);
    const int screenY = screen.GetDeviceCaps(LOGPIXELSY), screenX = screen.GetDeviceCaps(LOGPIXELSX);
    LOGFONT lf = PadSettingsNow().printFont;
    if (m_printerFont.GetSafeHandle()) {
        m_printerFont.GetLogFont(&lf);
        lf.lfHeight = MulDiv(lf.lfHeight, screenY, printerY);
        lf.lfWidth = MulDiv(lf.lfWidth, screenX, printerX);
    }
    CFontDialog dialog(&lf, CF_PRINTERFONTS | CF_EFFECTS, this);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&lf);
    lf.lfHeight = MulDiv(lf.lfHeight, printerY, screenY);
    lf.lfWidth = MulDiv(lf.lfWidth, printerX, screenX);
    m_printerFont.DeleteObject();
    m_printerFont.CreateFontIndirect(&lf);
    PadSettingsNow().printFont = lf;
}

void CPadView::OnSameFont()
{
    if (!m_printerFont.GetSafeHandle())
        return;
    m_printerFont.DeleteObject();
    PadSettingsNow().printFont.lfHeight = 0;
}

void CPadView::OnSetTabStops()
{
    CSetTabStops dialog(this);
    dialog.m_nTabStops = static_cast<UINT>(GetTabStops() / 4);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    SetTabStops(static_cast<int>(dialog.m_nTabStops) * 4);
    PadSettingsNow().tabStops = GetTabStops();
}

void CPadView::OnWordWrap()
{
    const BOOL wrap = !IsWrapping();
    CWaitCursor wait;
    if (!RecreateEditCtrl(wrap ? kWrapStyle : dwStyleDefault))
        return; // nothing changed
    GetEditCtrl().SetLimitText(kMaxText);
    // The new control takes dropped files as the old one did.
    DragAcceptFiles(this, FALSE);
    DragAcceptFiles(this);
    PadSettingsNow().wordWrap = wrap;
}

void CPadView::OnUpdateChoosePrintFont(CCmdUI* cmdUI) { cmdUI->SetCheck(m_printerFont.GetSafeHandle() ? 1 : 0); }
void CPadView::OnUpdateSameFont(CCmdUI* cmdUI) { cmdUI->SetCheck(m_printerFont.GetSafeHandle() ? 0 : 1); }
void CPadView::OnUpdateWordWrap(CCmdUI* cmdUI) { cmdUI->SetCheck(IsWrapping() ? 1 : 0); }

// --- Printing ----------------------------------------------------------------------------------------

CString CPadView::MakePrintTitle(const CString& pattern, const CTime& when, UINT page) const
{
    const CPadDoc* doc = GetDocument();
    CString name;
    if (doc)
        name = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
    return FormatPrintTitle(pattern, when, page, name);
}

CFont* CPadView::PrintFont(CDC* dc)
{
    if (m_printerFont.GetSafeHandle())
        return &m_printerFont;
    CClientDC screen(this);
    CFont* shown = GetEditCtrl().GetFont();
    if (!shown)
        shown = screen.GetCurrentFont();
    if (!shown)
        return nullptr;
    LOGFONT lf;
    shown->GetLogFont(&lf);
    if (lf.lfHeight == 0) {
        // The font's own height: its cell on the screen.
        CFont* old = screen.SelectObject(shown);
        TEXTMETRIC tm;
        screen.GetTextMetrics(&tm);
        screen.SelectObject(old);
        lf.lfHeight = tm.tmHeight;
    }
    lf.lfHeight = MulDiv(lf.lfHeight, dc->GetDeviceCaps(LOGPIXELSY), screen.GetDeviceCaps(LOGPIXELSY));
    lf.lfWidth = MulDiv(lf.lfWidth, dc->GetDeviceCaps(LOGPIXELSX), screen.GetDeviceCaps(LOGPIXELSX));
    m_mirrorFont.DeleteObject();
    return m_mirrorFont.CreateFontIndirect(&lf) ? &m_mirrorFont : nullptr;
}

CRect CPadView::TextArea(CDC* dc, const CRect& page) const
{
    return TextAreaBetweenTitles(dc, page, !PadSettingsNow().header.IsEmpty(), !PadSettingsNow().footer.IsEmpty());
}

BOOL CPadView::OnPreparePrinting(CPrintInfo* info)
{
    const CPadApp* app = GetPadApp();
    const PadCommandLine* job = app ? app->GetShellPrintJob() : nullptr;
    if (job && job->command == PadCommandLine::FilePrintTo && info && info->m_pPD) {
        // The one printer there is; another name cannot be printed on.
        const DEVNAMES standard;
        if (job->printer.CompareNoCase(standard.strDevice) != 0) {
            AfxMessageBox(AfxLoadString(AFX_IDP_FAILED_TO_PRINT), MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        auto names = std::make_shared<DEVNAMES>();
        names->strOutput = job->port; // empty: asked for when the pages start
        names->bDefault = FALSE;
        info->m_pPD->m_pd.hDevNames = std::move(names);
    }
    return CEditView::OnPreparePrinting(info);
}

void CPadView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    CEditView::OnBeginPrinting(dc, info);
    if (CFont* font = PrintFont(dc))
        dc->SelectObject(font);
    // A saved file prints the time it was last changed, unless the set-up asks for the time now.
    const CTime now = CTime::GetCurrentTime();
    const CPadDoc* doc = GetDocument();
    const CString path = doc ? doc->GetPathName() : CString();
    CTime fileTime = now;
    const BOOL hasFile = path.Find('.') >= 0;
    CFileStatus status;
    if (hasFile && CFile::GetStatus(path, status))
        fileTime = status.m_mtime;
    const CPadSettings& settings = PadSettingsNow();
    m_timeHeader = settings.headerTime == 1 || !hasFile ? now : fileTime;
    m_timeFooter = settings.footerTime == 1 || !hasFile ? now : fileTime;
    if (info && info->m_bPreview) {
        // The preview knows every page and opens at the one of the selection's start.
        CWaitCursor wait;
        CRect page(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        dc->DPtoLP(&page);
        m_nPreviewPage = PaginateForPreview(dc, info, TextArea(dc, page));
    }
}

void CPadView::OnPrint(CDC* dc, CPrintInfo* info)
{
    // The font OnBeginPrinting made for this job.
    if (CFont* font = m_printerFont.GetSafeHandle() ? &m_printerFont
                      : m_mirrorFont.GetSafeHandle() ? &m_mirrorFont
                                                     : nullptr)
        dc->SelectObject(font);
    const CPadSettings& settings = PadSettingsNow();
    PrintBetweenTitles(dc, info, !settings.header.IsEmpty(), MakePrintTitle(settings.header, m_timeHeader, info->m_nCurPage),
                       !settings.footer.IsEmpty(), MakePrintTitle(settings.footer, m_timeFooter, info->m_nCurPage));
}

void CPadView::OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPrintPreviewWnd* preview)
{
    // Left on another page than it opened at: the caret goes to that page's start.
    const UINT shown = preview ? preview->GetCurrentPage() : 0;
    if (shown != 0 && shown != m_nPreviewPage && shown <= m_aPageStart.size()) {
        const int at = static_cast<int>(m_aPageStart[shown - 1]);
        GetEditCtrl().SetSel(at, at);
        GetEditCtrl().SendMessage(EM_SCROLLCARET);
    }
    CEditView::OnEndPrintPreview(dc, info, point, preview);
}
