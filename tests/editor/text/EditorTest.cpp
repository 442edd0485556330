// The built-in text editor through its real windows: files opened, edited,
// saved and reopened; object texts written back into their object; printed
// headers and footers; the paste limit; wrapping; the delete command.

#include "editor/text/EditDocument.h"
#include "editor/text/EditorDialogHost.h"
#include "editor/text/EditorSettings.h"
#include "editor/text/VREditView.h"

#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/draw/DrawingRecorder.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Printing.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <sys/stat.h>
#include <fstream>
#include <sstream>

namespace {

// A model object whose texts the editor edits.
class CNotedThing : public CMessageObject {
    DECLARE_SERIAL(CNotedThing)
public:
    CFigure* CreateViewer() override { return nullptr; }
};
IMPLEMENT_SERIAL(CNotedThing, CMessageObject, 0)

CNotedThing* AddThing(CMessageDoc& model)
{
    auto* thing = new CNotedThing;
    thing->SetName("Client");
    EXPECT_TRUE(model.AddObject(thing));
    return thing;
}

// The editor's view with its print steps open to the test.
class CPrintedEditView : public CVREditView {
    DECLARE_DYNCREATE(CPrintedEditView)
public:
    using CVREditView::OnBeginPrinting;
    using CVREditView::OnPrint;
};
IMPLEMENT_DYNCREATE(CPrintedEditView, CVREditView)

// A main frame that keeps the object-text messages it gets.
class CRecordingMainFrame : public CMDIFrameWnd {
public:
    LRESULT OnObjectTextClosed(WPARAM, LPARAM lParam)
    {
        closedObjects.push_back(reinterpret_cast<CMessageObject*>(lParam));
        return 0;
    }
    std::vector<CMessageObject*> closedObjects;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingMainFrame, CMDIFrameWnd)
    ON_MESSAGE(CEditDocument::kObjectTextClosed, OnObjectTextClosed)
END_MESSAGE_MAP()

// The application as the editor needs it: it closes and retitles editors for the model.
class EditorApplication : public vtest::InstalledApplication {
public:
    const CString& GetUserName() const override { return user; }
    const CString& GetOrganisation() const override { return organisation; }
    void RetitleTextEditor(CEditDocument* editor) override { editor->SetTitle(CString()); }
    void CloseTextEditor(CEditDocument* editor) override { editor->CloseForObject(); }
    CString user = "Marie";
    CString organisation = "Atelier";
};

// Records the texts drawn and the lines.
class TextRecorder : public IDrawingRecorder {
public:
    void SaveDC() override {}
    void RestoreDC(int) override {}
    void SetMapMode(int) override {}
    void SetWindowOrg(int, int) override {}
    void SetWindowExt(int, int) override {}
    void SetViewportOrg(int, int) override {}
    void SetViewportExt(int, int) override {}
    void SetTextColor(COLORREF) override {}
    void SetBkColor(COLORREF) override {}
    void SetBkMode(int) override {}
    void SetROP2(int) override {}
    void SetTextAlign(UINT) override {}
    void SetPolyFillMode(int) override {}
    void SetStretchBltMode(int) override {}
    void SelectPen(const LOGPEN&) override {}
    void SelectBrush(const LOGBRUSH&, const QImage*, bool) override {}
    void SelectFont(const LOGFONT&) override {}
    void IntersectClipRect(int, int, int, int) override {}
    void ExcludeClipRect(int, int, int, int) override {}
    void MoveTo(int x, int y) override { from = CPoint(x, y); }
    void LineTo(int x, int y) override { lines.push_back({from, CPoint(x, y)}); }
    void Polyline(const POINT*, int) override {}
    void Polygon(const POINT*, int) override {}
    void Rectangle(int, int, int, int) override {}
    void RoundRect(int, int, int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Chord(int, int, int, int, int, int, int, int) override {}
    void Pie(int, int, int, int, int, int, int, int) override {}
    void SetPixel(int, int, COLORREF) override {}
    void ExtTextOut(int x, int y, UINT, const RECT*, const char* text, int length, const int*) override
    {
        texts.push_back({CPoint(x, y), CString(text, length)});
    }
    void PatBlt(int, int, int, int, DWORD) override {}
    void StretchBlt(int, int, int, int, const CBitmap&, int, int, int, int, DWORD) override {}

    struct Text {
        CPoint at;
        CString text;
    };
    std::vector<Text> texts;
    std::vector<std::pair<CPoint, CPoint>> lines;
    CPoint from;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = new CRecordingMainFrame;
        ASSERT_TRUE(m_main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app.m_pMainWnd = m_main;
        m_template = CEditDocument::CreateTemplate();
        m_app.AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        m_template->CloseAllDocuments(TRUE);
        m_app.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
        m_main->DestroyWindow();
    }

    CMDIChildWnd* ActiveFrame() const { return m_main->MDIGetActive(); }
    CVREditView* ActiveView() const
    {
        CMDIChildWnd* frame = ActiveFrame();
        return frame ? dynamic_cast<CVREditView*>(frame->GetActiveView()) : nullptr;
    }
    void Command(UINT id) { ActiveFrame()->SendMessage(WM_COMMAND, id); }
    // Lets the posted messages through.
    void Pump() { CUiTestDriver::PumpUntil([] { return false; }, 50); }

    vtest::IsolatedSettings m_settings;
    EditorApplication m_host;
    CWinApp m_app{"Vandrel"};
    CUiTestDriver m_driver;
    CRecordingMainFrame* m_main = nullptr;
    CDocTemplate* m_template = nullptr;
    vtest::TempDir m_dir;
};

TEST_F(EditorTest, TemplateTakesTextAndSqlFiles)
{
    CString text;
    ASSERT_TRUE(m_template->GetDocString(text, CDocTemplate::regFileTypeId));
    EXPECT_EQ(CString("VandrelTXT"), text);
    EXPECT_EQ(CString("Texte (*.txt,*.sql)|*.txt;*.sql|"), m_template->GetFileFilter());
    CDocument* none = nullptr;
    EXPECT_EQ(CDocTemplate::yesAttemptNative, m_template->MatchDocType("/tmp/a.SQL", none));
    EXPECT_EQ(CDocTemplate::yesAttemptNative, m_template->MatchDocType("/tmp/a.txt", none));
    EXPECT_EQ(CDocTemplate::yesAttemptForeign, m_template->MatchDocType("/tmp/a.mcd", none));
    // Its frame menu: file, edit, format and window.
    ASSERT_NE(nullptr, m_template->m_hMenuShared);
    CMenu* menu = CMenu::FromHandle(m_template->m_hMenuShared);
    EXPECT_EQ(4, menu->GetMenuItemCount());
    CString wrap;
    menu->GetSubMenu(2)->GetMenuString(CVREditView::ID_EDITOR_WRAP, wrap, MF_BYCOMMAND);
    EXPECT_EQ(CString("Cadrage du &texte"), wrap);
}

TEST_F(EditorTest, FileOpensEditsSavesAndReopens)
{
    const std::string path = m_dir.File("notes.txt");
    WriteFile(path, "SELECT 1\r\nFROM T\r\n\xE9t\xE9");
    auto* doc = dynamic_cast<CEditDocument*>(m_template->OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    CVREditView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    // Raw bytes, no conversion; the title is the file's name as it is written.
    EXPECT_EQ(CString::FromAnsi("SELECT 1\r\nFROM T\r\n\xE9t\xE9"), view->GetText());
    EXPECT_EQ(CString("notes.txt"), doc->GetTitle());
    EXPECT_FALSE(doc->IsModified());

    // Typing marks the document; saving writes the file in place and clears the mark.
    view->GetEditCtrl().SetSel(0, 0);
    CUiTestDriver::SendKey(view->GetEditCtrl(), 0, "-- ");
    EXPECT_TRUE(doc->IsModified());
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ("-- SELECT 1\r\nFROM T\r\n\xE9t\xE9", ReadFile(path));
    EXPECT_TRUE(m_driver.CommonDialogs().empty()); // no save-as dialog for a writable file

    Command(ID_FILE_CLOSE);
    EXPECT_EQ(ActiveFrame(), nullptr);
    ASSERT_NE(m_template->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(CString::FromAnsi("-- SELECT 1\r\nFROM T\r\n\xE9t\xE9"), ActiveView()->GetText());
}

// A file is shown in the encoding it was written in and saved back in it:
// a UTF-8 script of the SQLite driver shows its accents, and a file saved
// unchanged keeps its bytes, whatever they happen to look like, the control
// remade by the wrapping or not.
TEST_F(EditorTest, FileIsShownAndSavedInItsOwnEncoding)
{
    const struct {
        const char* what;
        std::string bytes;
        CString shown;
    } cases[] = {
        {"UTF-8", "-- des lignes en d\xC3\xA9pendent\r\nSELECT 1;\r\n", "-- des lignes en dépendent\r\nSELECT 1;\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "d\xC3\xA9pendent \xE2\x82\xAC", "dépendent €"},
        // Read as UTF-8, the text's own bytes would make UTF-8 again ("Ã©" is "é").
        {"UTF-8 of mojibake", "d\xC3\x83\xC2\xA9pendent", CString::FromAnsi("d\xC3\xA9pendent")},
        {"Windows-1252", "d\xE9pendent\r\n\x93\x80\x94", CString::FromAnsi("d\xE9pendent\r\n\x93\x80\x94")},
        // One byte that is no UTF-8 makes the whole file Windows-1252.
        {"Windows-1252 in part like UTF-8", "\xC3\xA9 et \xE9", CString::FromAnsi("\xC3\xA9 et \xE9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_dir.File("script.sql");
        WriteFile(path, c.bytes);
        ASSERT_NE(m_template->OpenDocumentFile(path.c_str()), nullptr);
        ASSERT_NE(ActiveView(), nullptr);
        EXPECT_EQ(ActiveView()->GetText().ToUtf8(), c.shown.ToUtf8());
        // The wrapping remakes the control with the text.
        Command(CVREditView::ID_EDITOR_WRAP);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(ReadFile(path), c.bytes);
        Command(ID_FILE_CLOSE);
        ASSERT_EQ(ActiveFrame(), nullptr);
    }
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
}

// What is typed into a UTF-8 file is written in UTF-8, under the file's name
// and under another; a Windows-1252 file takes it in Windows-1252.
TEST_F(EditorTest, TypedTextIsWrittenInTheFilesEncoding)
{
    const std::string utf8 = m_dir.File("utf8.sql");
    const std::string other = m_dir.File("other.sql");
    const std::string ansi = m_dir.File("ansi.sql");
    WriteFile(utf8, "d\xC3\xA9pendent\r\n");
    WriteFile(ansi, "d\xE9pendent\r\n");
    const auto typeAccent = [&](const std::string& path) {
        ASSERT_NE(m_template->OpenDocumentFile(path.c_str()), nullptr);
        CEdit& edit = ActiveView()->GetEditCtrl();
        edit.SetSel(0, 0);
        CUiTestDriver::SendKey(edit, 0, "é ");
    };
    typeAccent(utf8);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(utf8), "\xC3\xA9 d\xC3\xA9pendent\r\n");
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromUtf8(other)};
        return answer;
    });
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(ReadFile(other), "\xC3\xA9 d\xC3\xA9pendent\r\n");
    Command(ID_FILE_CLOSE);

    typeAccent(ansi);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(ansi), "\xE9 d\xE9pendent\r\n");
}

// A UTF-8 file may hold characters the editor's texts cannot: each shows as
// "?", and the user is told so before anything is saved over them.
TEST_F(EditorTest, CharactersTheEditorCannotHoldAreAnnounced)
{
    const std::string path = m_dir.File("greek.txt");
    WriteFile(path, "\xCE\xA9 = d\xC3\xA9pendent \xCE\xB1?\r\n");
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    ASSERT_NE(m_template->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(ActiveView()->GetText(), CString("? = dépendent ??\r\n"));
    ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
    const CString& text = m_driver.MessageBoxes()[0].text;
    EXPECT_NE(text.Find(CString::FromUtf8(path)), -1) << text.ToUtf8();
    EXPECT_NE(text.Find(" 2 caract"), -1) << text.ToUtf8();
    EXPECT_EQ(m_driver.MessageBoxes()[0].type, UINT(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(EditorTest, FileTooLargeIsNotLoaded)
{
    // One byte over the editor's limit (a sparse file: nothing is written).
    const std::string path = m_dir.File("huge.txt");
    WriteFile(path, "");
    std::filesystem::resize_file(path, 2147483647ULL);
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    EXPECT_EQ(nullptr, m_template->OpenDocumentFile(path.c_str()));
    ASSERT_EQ(1u, m_driver.MessageBoxes().size());
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), m_driver.MessageBoxes()[0].type);
    EXPECT_EQ(ActiveFrame(), nullptr);
    EXPECT_EQ(m_template->GetFirstDocPosition(), nullptr);
}

// "Oui" to the offer hands the text to the configured editor: the shipped
// one's Windows name is the `vredit` beside the program (a recorder linked
// there), which gets the file's absolute path.
TEST_F(EditorTest, FileTooLargeGoesToTheShippedEditor)
{
    struct EditorFrame : vtest::BubbleFrame {
        BOOL GetTextEditorPath(CString& path) const override
        {
            path = "VREDIT.EXE";
            return TRUE;
        }
    } frame;
    vtest::ProgramRecorder editor(m_dir, "editor.sh", true);
    const std::string beside = ToNativePath(GetProgramDirectory()) + "/vredit";
    std::error_code error;
    std::filesystem::remove(beside, error); // a link an interrupted run left
    ASSERT_EQ(::symlink(editor.Program().c_str(), beside.c_str()), 0) << beside;
    const std::string path = m_dir.File("huge.txt");
    WriteFile(path, "");
    std::filesystem::resize_file(path, 2147483647ULL);
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDYES; });
    EXPECT_EQ(nullptr, m_template->OpenDocumentFile(path.c_str()));
    EXPECT_EQ(editor.Wait(), beside + "\n" + path + "\n");
    EXPECT_EQ(1u, m_driver.MessageBoxes().size());
    EXPECT_EQ(m_template->GetFirstDocPosition(), nullptr);
    std::filesystem::remove(beside, error);
}

// A SQL script, as "Voir script" opens it after a generation, shows in the
// SQL editors' colours with the reserved words of the current model's DBMS;
// a typed comment takes its colour at once. A plain text stays plain.
TEST_F(EditorTest, ASqlScriptIsColouredAsTheSqlEditorsColour)
{
    struct ModelFrame : vtest::BubbleFrame {
        CMessageDoc* GetCurrentModelDocument() const override { return model; }
        CMessageDoc* model = nullptr;
    } frame;
    CMessageDoc model;
    model.SetModelKind(CMessageDoc::kLogical);
    auto* driver = new CDriverSGBD;
    auto* reserved = new CBlocDriverSGBD(38, 12352);
    reserved->SetText("CREATE\r\nTABLE\r\nNOT\r\nNULL");
    driver->AddSection(0, reserved);
    model.SetDriver(driver);
    frame.model = &model;
    const std::string script = "CREATE TABLE CLIENT (\r\n   NUM INTEGER NOT NULL -- 'x'\r\n);\r\n/* fin\r\n*/";
    const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/editor/";
    m_main->ShowWindow(SW_SHOW);
    for (const char* name : {"ventes.SQL", "notes.txt"}) {
        SCOPED_TRACE(name);
        WriteFile(m_dir.File(name), script);
        ASSERT_NE(m_template->OpenDocumentFile(m_dir.File(name).c_str()), nullptr);
        CVREditView* view = ActiveView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetFormatter() != nullptr, std::strcmp(name, "ventes.SQL") == 0);
        view->GetEditCtrl().SetSel(0, 0);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::MatchesReference(*view, data + name + ".png", 96, 60, &why)) << why;
        // Shown in colour, the script is as it was read: closing it asks nothing.
        EXPECT_FALSE(view->GetDocument()->IsModified());
        Command(ID_FILE_CLOSE);
    }
    // Typed: the comment is coloured with the key that opened it.
    ASSERT_NE(m_template->OpenDocumentFile(m_dir.File("ventes.SQL").c_str()), nullptr);
    CEdit& edit = ActiveView()->GetEditCtrl();
    edit.SetSel(0, 0);
    CUiTestDriver::SendKey(edit, 0, "--");
    CUiTestDriver::SendKey(edit, ' ', " ");
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*ActiveView(), data + "ventes.SQL-typed.png", 96, 60, &why)) << why;
    EXPECT_TRUE(ActiveFrame()->GetActiveDocument()->IsModified());
    ActiveFrame()->GetActiveDocument()->SetModifiedFlag(FALSE);
}

// A pipe or a device would be read without end (a pipe without a writer
// would not even open): what is no plain file is refused with its reason.
TEST_F(EditorTest, OnlyAPlainFileIsOpened)
{
    const std::string pipe = m_dir.File("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDOK; });
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const size_t before = m_driver.MessageBoxes().size();
        EXPECT_EQ(nullptr, m_template->OpenDocumentFile(path.c_str()));
        ASSERT_EQ(m_driver.MessageBoxes().size(), before + 1);
        const CString& text = m_driver.MessageBoxes().back().text;
        EXPECT_NE(text.Find(CString::FromUtf8(path)), -1);
        EXPECT_NE(text.Find("n'est pas un fichier ordinaire"), -1) << text.ToUtf8();
        EXPECT_EQ(ActiveFrame(), nullptr);
    }
}

// The read of a text stops one byte past the editor's limit, whatever the
// file's size said: an endless source ends the read too.
TEST_F(EditorTest, ATextIsReadNoFurtherThanTheLimit)
{
    const struct {
        std::string bytes;
        BOOL fits;
    } cases[] = {{"", TRUE}, {"12345", TRUE}, {"123456", FALSE}, {std::string(200000, 'x'), FALSE}};
    for (const auto& c : cases) {
        CMemFile file(std::vector<BYTE>(c.bytes.begin(), c.bytes.end()));
        CArchive ar(&file, CArchive::load);
        std::string read = "before";
        EXPECT_EQ(CEditDocument::ReadText(ar, read, 5), c.fits) << c.bytes.size();
        EXPECT_EQ(read, c.fits ? c.bytes : std::string()) << c.bytes.size();
    }
    // An endless source: every read fills what it is given.
    struct EndlessFile : CMemFile {
        UINT Read(void* buffer, UINT count) override
        {
            std::memset(buffer, 0, count);
            return count;
        }
    } zeros;
    CArchive ar(&zeros, CArchive::load);
    std::string read;
    EXPECT_FALSE(CEditDocument::ReadText(ar, read, 100000));
    EXPECT_TRUE(read.empty());
}

TEST_F(EditorTest, HeaderAndFooterArePrintedOnEveryPage)
{
    const std::string path = m_dir.File("long.sql");
    std::string text;
    for (int i = 1; i <= 400; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    WriteFile(path, text);
    auto* printed = new CMultiDocTemplate(CEditDocument::kTemplateId, RUNTIME_CLASS(CEditDocument),
                                          RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CPrintedEditView));
    m_app.AddDocTemplate(printed);
    ASSERT_NE(printed->OpenDocumentFile(path.c_str()), nullptr);
    auto* view = dynamic_cast<CPrintedEditView*>(ActiveView());
    ASSERT_NE(view, nullptr);
    view->SetHeaderFooter("&f - &p", "&p &p %q %d/%m/%Y");

    CPrinterDC dc;
    TextRecorder recorder;
    dc.SetRecorder(&recorder);
    CPrintInfo info;
    view->OnBeginPrinting(&dc, &info);
    const CRect page(0, 0, 2000, 3000);
    std::vector<TextRecorder::Text> pageTexts;
    for (UINT n = 1; n <= 3; ++n) {
        info.m_nCurPage = n;
        view->OnPrepareDC(&dc, &info);
        ASSERT_TRUE(info.m_bContinuePrinting) << n;
        recorder.texts.clear();
        recorder.lines.clear();
        info.m_rectDraw = page;
        view->OnPrint(&dc, &info);
    }
    // Page 3: the header names the file and the page, at the top left.
    ASSERT_GE(recorder.texts.size(), 3u);
    EXPECT_EQ(CString(path.c_str()) + " - 3", recorder.texts.front().text);
    EXPECT_EQ(CPoint(0, 0), recorder.texts.front().at);
    // Only the first "&p" is replaced; an unknown "%" code stays; the date is the file's.
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(CString("3 &p %q ") + status.m_mtime.Format("%d/%m/%Y"), recorder.texts[1].text);
    // Lines under the header and over the footer; the text starts below the header.
    ASSERT_EQ(2u, recorder.lines.size());
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const int h = tm.tmHeight, g = h / 4;
    EXPECT_EQ(h + g, recorder.lines[0].first.y);
    EXPECT_EQ(page.bottom - h - g, recorder.lines[1].first.y);
    EXPECT_EQ(page.bottom - h, recorder.texts[1].at.y);
    EXPECT_EQ(h + 2 * g, recorder.texts[2].at.y);
    // Page 3 goes on where page 2 stopped.
    EXPECT_NE(CString("line 1"), recorder.texts[2].text);
}

TEST_F(EditorTest, PrintCommandWritesEveryPageToThePdf)
{
    const std::string path = m_dir.File("long.txt");
    std::string text;
    for (int i = 1; i <= 300; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    WriteFile(path, text);
    ASSERT_NE(m_template->OpenDocumentFile(path.c_str()), nullptr);
    const std::string pdf = m_dir.File("long.pdf");
    m_driver.AnswerCommonDialogs([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.paths = {CString::FromUtf8(pdf)};
        return answer;
    });
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    // One PDF page a laid-out page, and more than one.
    const std::string bytes = ReadFile(pdf);
    ASSERT_EQ(0u, bytes.rfind("%PDF", 0));
    const size_t pages = ActiveView()->GetPageStarts().size();
    EXPECT_GE(pages, 2u);
    size_t found = 0;
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0)
            ++found;
    EXPECT_EQ(pages, found);
}

TEST_F(EditorTest, EmptyFooterLeavesTheHeightToTheText)
{
    auto* printed = new CMultiDocTemplate(CEditDocument::kTemplateId, RUNTIME_CLASS(CEditDocument),
                                          RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CPrintedEditView));
    m_app.AddDocTemplate(printed);
    CDocument* doc = printed->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CPrintedEditView*>(ActiveView());
    view->SetText("one\r\ntwo");
    view->SetHeaderFooter("&f", "");
    CPrinterDC dc;
    TextRecorder recorder;
    dc.SetRecorder(&recorder);
    CPrintInfo info;
    view->OnBeginPrinting(&dc, &info);
    info.m_rectDraw = CRect(0, 0, 2000, 3000);
    view->OnPrint(&dc, &info);
    // A new text prints its title for "&f"; one line only, under the header.
    ASSERT_EQ(3u, recorder.texts.size());
    EXPECT_EQ(doc->GetTitle(), recorder.texts[0].text);
    EXPECT_EQ(1u, recorder.lines.size());
}

TEST_F(EditorTest, SavedBoundAnnotationReachesTheObjectAndClosingPostsIt)
{
    CMessageDoc model;
    CNotedThing* thing = AddThing(model);
    thing->SetAnnotation("old");

    CEditDocument* doc = CEditDocument::OpenObjectText(m_template, thing, CEditDocument::kAnnotation);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc, model.FindTextEditor(CMessageDoc::kAnnotationEditor, thing->GetId()));
    EXPECT_EQ(CString("Annotation de ") + thing->GetDisplayName(CString(), FALSE), doc->GetTitle());
    CVREditView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CString("old"), view->GetText());
    // A second request brings the same document forward.
    EXPECT_EQ(doc, CEditDocument::OpenObjectText(m_template, thing, CEditDocument::kAnnotation));

    view->GetEditCtrl().SetSel(0, -1);
    CUiTestDriver::SendKey(view->GetEditCtrl(), 0, "new");
    Command(ID_FILE_SAVE);
    EXPECT_EQ(CString("new"), thing->GetAnnotation());
    EXPECT_FALSE(doc->IsModified());

    // Renaming the object retitles its editor.
    const CString oldName = thing->GetName();
    thing->SetName("Fournisseur");
    model.RenameObject(thing, oldName);
    EXPECT_EQ(CString("Annotation de ") + thing->GetDisplayName(CString(), FALSE), doc->GetTitle());

    ActiveFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(ActiveFrame(), nullptr);
    EXPECT_EQ(nullptr, model.FindTextEditor(CMessageDoc::kAnnotationEditor, thing->GetId()));
    Pump();
    ASSERT_EQ(1u, m_main->closedObjects.size());
    EXPECT_EQ(thing, m_main->closedObjects.front());
}

TEST_F(EditorTest, ClosingAModifiedObjectTextAsks)
{
    CMessageDoc model;
    CNotedThing* thing = AddThing(model);
    thing->SetText("kept");
    CEditDocument* doc = CEditDocument::OpenObjectText(m_template, thing, CEditDocument::kDescriptiveText);
    ASSERT_NE(doc, nullptr);
    CUiTestDriver::SendKey(ActiveView()->GetEditCtrl(), 0, "x");
    ASSERT_TRUE(doc->IsModified());

    // Cancel keeps the window and the binding.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDCANCEL; });
    ActiveFrame()->SendMessage(WM_CLOSE);
    ASSERT_NE(ActiveFrame(), nullptr);
    EXPECT_EQ(doc, model.FindTextEditor(CMessageDoc::kFreeTextEditor, thing->GetId()));
    ASSERT_EQ(1u, m_driver.MessageBoxes().size());
    EXPECT_EQ(UINT(MB_YESNOCANCEL | MB_ICONQUESTION), m_driver.MessageBoxes()[0].type);
    EXPECT_NE(-1, m_driver.MessageBoxes()[0].text.Find(thing->GetDisplayName(CString(), FALSE)));

    // No closes it and the object keeps its text.
    m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return IDNO; });
    ActiveFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(ActiveFrame(), nullptr);
    EXPECT_EQ(CString("kept"), thing->GetText());
    EXPECT_EQ(nullptr, model.FindTextEditor(CMessageDoc::kFreeTextEditor, thing->GetId()));
}

TEST_F(EditorTest, ObjectLeavingTheModelClosesItsEditorWithoutPostingIt)
{
    CMessageDoc model;
    CNotedThing* thing = AddThing(model);
    ASSERT_NE(CEditDocument::OpenObjectText(m_template, thing, CEditDocument::kAnnotation), nullptr);
    CUiTestDriver::SendKey(ActiveView()->GetEditCtrl(), 0, "unsaved");

    model.UnregisterObject(thing);
    EXPECT_EQ(ActiveFrame(), nullptr);
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    Pump();
    EXPECT_TRUE(m_main->closedObjects.empty());
    EXPECT_TRUE(thing->GetAnnotation().IsEmpty());
}

TEST(EditorPaste, LimitIsTheEditorsMaximum)
{
    const long long max = 2147483646LL;
    struct Case {
        long long current, clipboard;
        bool fits;
    } cases[] = {{max - 6, 6, true}, {max - 6, 7, false}, {0, max, true}, {max, 1, false}, {0, 0, true}};
    for (const Case& c : cases) {
        CString message;
        EXPECT_EQ(c.fits, CVREditView::PasteFits(c.current, c.clipboard, &message) != FALSE) << c.current;
        EXPECT_EQ(c.fits, message.IsEmpty());
    }
    CString message;
    CVREditView::PasteFits(max - 6, 7, &message);
    EXPECT_EQ(CString("Impossible de coller le texte du presse-papiers.\nLa taille totale du texte dépasserait les "
                      "2147483646 caractères autorisés :\n\tTaille actuelle : 2147483640 caractères.\n\tTaille du "
                      "presse-papiers : 7 caractères.\n\tTaille totale : 2147483647 caractères."),
              message);
}

TEST_F(EditorTest, PasteAndWrapKeepTheEditorsLimit)
{
    ASSERT_NE(m_template->OpenDocumentFile(nullptr), nullptr);
    CVREditView* view = ActiveView();
    EXPECT_EQ(2147483646u, view->GetEditCtrl().GetLimitText());
    view->SetText("abc");
    view->GetEditCtrl().SetSel(0, 3);
    Command(ID_EDIT_COPY);
    view->GetEditCtrl().SetSel(3, 3);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(CString("abcabc"), view->GetText());
    EXPECT_TRUE(m_driver.MessageBoxes().empty());

    // Wrapping re-creates the control: same text, the editor's limit, the state kept in the profile.
    EXPECT_FALSE(view->IsWrapping());
    Command(CVREditView::ID_EDITOR_WRAP);
    EXPECT_TRUE(view->IsWrapping());
    EXPECT_EQ(CString("abcabc"), view->GetText());
    EXPECT_EQ(2147483646u, view->GetEditCtrl().GetLimitText());
    EXPECT_TRUE(EditorSettings::Load().wrap);
    Command(CVREditView::ID_EDITOR_WRAP);
    EXPECT_FALSE(view->IsWrapping());
    EXPECT_EQ(2147483646u, view->GetEditCtrl().GetLimitText());
    EXPECT_FALSE(EditorSettings::Load().wrap);
}

TEST_F(EditorTest, DeleteTakesAWholeRunOfLineBreaks)
{
    ASSERT_NE(m_template->OpenDocumentFile(nullptr), nullptr);
    CVREditView* view = ActiveView();
    struct Case {
        const char* text;
        int caret;
        const char* after;
    } cases[] = {
        {"ab\r\ncd", 2, "abcd"},
        {"ab\r\n\r\n\r\ncd", 2, "abcd"},
        {"ab\r\n\tcd", 2, "ab\tcd"},
        {"ab", 2, "ab"},
        {"a\xE9\x62", 1, "ab"},
        {"ab\r\n", 2, "ab"},
    };
    for (const Case& c : cases) {
        view->SetText(CString::FromAnsi(c.text));
        view->GetEditCtrl().SetSel(c.caret, c.caret);
        CUiTestDriver::SendKey(view->GetEditCtrl(), VK_DELETE);
        EXPECT_EQ(CString::FromAnsi(c.after), view->GetText()) << c.text;
    }
}

TEST(EditorSettingsTest, FontsReadAndWrittenAsTheProfileKeepsThem)
{
    LOGFONT font;
    ASSERT_TRUE(ParseEditorFont(CString("Courier New, 10, Gras, Italique"), 96, font));
    EXPECT_STREQ("Courier New", font.lfFaceName);
    EXPECT_EQ(-13, font.lfHeight);
    EXPECT_EQ(700, font.lfWeight);
    EXPECT_EQ(1, font.lfItalic);
    EXPECT_EQ(0, font.lfUnderline);
    EXPECT_EQ(CString("Courier New, 10, Gras, Italique"), FormatEditorFont(font, 96));

    ASSERT_TRUE(ParseEditorFont(CString("Arial"), 96, font));
    EXPECT_EQ(0, font.lfHeight);
    EXPECT_EQ(400, font.lfWeight);
    ASSERT_TRUE(ParseEditorFont(CString("Arial, 12, Souligné, Barré"), 72, font));
    EXPECT_EQ(-12, font.lfHeight);
    EXPECT_EQ(1, font.lfUnderline);
    EXPECT_EQ(1, font.lfStrikeOut);
    EXPECT_EQ(CString("Arial, 12, Souligné, Barré"), FormatEditorFont(font, 72));
    EXPECT_FALSE(ParseEditorFont(CString(), 96, font));
}

TEST(EditorSettingsTest, ProfileDefaultsAndStoredValues)
{
    vtest::IsolatedSettings settings;
    EditorSettings loaded = EditorSettings::Load();
    EXPECT_EQ(CString("Fichier: &f"), loaded.header);
    EXPECT_EQ(CString("Page: &p"), loaded.footer);
    EXPECT_EQ(4, loaded.tabWidth);
    EXPECT_TRUE(loaded.font.IsEmpty());
    EditorSettings::SaveTabWidth(8);
    EditorSettings::SaveHeader("&p");
    loaded = EditorSettings::Load();
    EXPECT_EQ(8, loaded.tabWidth);
    EXPECT_EQ(CString("&p"), loaded.header);
}

} // namespace

namespace {

// Answers the editor's two questions with fixed values and keeps what it was asked.
class CEditorDialogAnswers : public CEditorDialogHost {
public:
    CEditorDialogAnswers() : m_previous(SetEditorDialogHost(this)) {}
    ~CEditorDialogAnswers() override { SetEditorDialogHost(m_previous); }
    BOOL EditTabWidth(CWnd*, UINT& width) override
    {
        askedWidth = width;
        width = 8;
        return answer;
    }
    BOOL EditPageSetup(CWnd*, CString& header, CString& footer) override
    {
        askedHeader = header;
        header = "En-tête &p";
        footer = "Pied &f";
        return answer;
    }
    BOOL answer = TRUE;
    UINT askedWidth = 0;
    CString askedHeader;

private:
    CEditorDialogHost* m_previous;
};

} // namespace

TEST_F(EditorTest, TabWidthAndPageSetupComeFromTheirDialogs)
{
    CEditorDialogAnswers answers;
    ASSERT_NE(m_template->OpenDocumentFile(nullptr), nullptr);
    CVREditView* view = ActiveView();
    const CString header = view->GetHeader(), footer = view->GetFooter();

    answers.answer = FALSE; // cancelled: nothing changes
    Command(CVREditView::ID_EDITOR_TABS);
    Command(CVREditView::ID_EDITOR_PAGE_SETUP);
    EXPECT_EQ(answers.askedWidth, 4u); // the stops are four dialog units to a character
    EXPECT_EQ(view->GetTabStops(), 16);
    EXPECT_EQ(answers.askedHeader, header);
    EXPECT_EQ(view->GetFooter(), footer);

    answers.answer = TRUE;
    Command(CVREditView::ID_EDITOR_TABS);
    Command(CVREditView::ID_EDITOR_PAGE_SETUP);
    EXPECT_EQ(view->GetTabStops(), 32);
    EXPECT_EQ(view->GetHeader(), CString("En-tête &p"));
    EXPECT_EQ(view->GetFooter(), CString("Pied &f"));
}
