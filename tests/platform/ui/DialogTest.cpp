#include "platform/ui/Dialog.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <string>

#include "PictureMatch.h"

namespace {

const char* const kTemplates = R"(
# A dialog with a control of each basic kind.
DIALOG 900 0 0 200 120 "Définition de l'entité"
  STYLE DS_MODALFRAME WS_POPUP WS_CAPTION WS_SYSMENU
  FONT 8 "MS Sans Serif"
  CONTROL 100 STATIC "&Nom :" 7 9 40 8
  CONTROL 101 EDIT "" 50 7 140 12 ES_AUTOHSCROLL WS_TABSTOP WS_BORDER
  CONTROL 102 BUTTON "Générer les index" 7 26 120 10 BS_AUTOCHECKBOX WS_TABSTOP
  CONTROL 103 BUTTON "Vérifier" 140 24 50 14 WS_TABSTOP
  CONTROL 1 BUTTON "OK" 86 100 50 14 BS_DEFPUSHBUTTON WS_TABSTOP
  CONTROL 2 BUTTON "Annuler" 140 100 50 14 WS_TABSTOP
END
)";

// Modeless boxes placed by their templates: at the corner, and far past it.
const char* const kPlacedTemplates = R"(
DIALOG 910 0 0 100 40 "Boîte"
  STYLE WS_POPUP WS_CAPTION WS_SYSMENU
  FONT 8 "MS Sans Serif"
  CONTROL 2 BUTTON "Annuler" 40 20 50 14 WS_TABSTOP
END
DIALOG 911 3000 3000 100 40 "Loin"
  STYLE WS_POPUP WS_CAPTION WS_SYSMENU
  FONT 8 "MS Sans Serif"
  CONTROL 2 BUTTON "Annuler" 40 20 50 14 WS_TABSTOP
END
)";

const DialogTemplate& TestTemplate()
{
    static const auto templates = [] {
        std::vector<ResourceError> errors;
        auto t = ParseDialogTemplates(kTemplates, &errors);
        EXPECT_TRUE(errors.empty());
        return t;
    }();
    return templates.at(0);
}

class CEntityDialog : public CDialog {
public:
    CString m_name = "CLIENT";
    int m_index = 0;
    std::string log;

    CEntityDialog() { InitModalIndirect(&TestTemplate()); }

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 101, m_name);
        DDV_MaxChars(dx, m_name, 8);
        DDX_Check(dx, 102, m_index);
    }
    BOOL OnInitDialog() override
    {
        log += "init ";
        return CDialog::OnInitDialog();
    }
    void OnCheck() { log += "check(" + GetDlgItemText(101).ToUtf8() + ") "; }
    void OnNameChange() { log += "change "; }
    void OnOK() override
    {
        log += "ok ";
        CDialog::OnOK();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEntityDialog, CDialog)
    ON_BN_CLICKED(103, OnCheck)
    ON_EN_CHANGE(101, OnNameChange)
END_MESSAGE_MAP()

} // namespace

TEST(DialogTemplates, ParserReportsEveryFaultWithItsLine)
{
    std::vector<ResourceError> errors;
    const auto t = ParseDialogTemplates("DIALOG 5 0 0 10 10 \"a\"\n"
                                        "  STYLE WS_POPUP NOT_A_STYLE\n"
                                        "  CONTROL 1 BUTTON \"x\" 1 2 3\n"
                                        "  CONTROL 2 EDIT \"unterminated 1 2 3 4\n"
                                        "  CONTROL 3 EDIT \"ok\" 1 2 3 4 0x20 EX:WS_EX_CLIENTEDGE\n"
                                        "END\n"
                                        "CONTROL 4 EDIT \"\" 1 2 3 4\n",
                                        &errors);
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].controls.size(), 1u);
    EXPECT_EQ(t[0].controls[0].style, 0x20u);
    EXPECT_EQ(t[0].controls[0].exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    std::vector<int> lines;
    for (const auto& e : errors)
        lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 7}));
}

TEST(Dialog, ModalDialogIsDrivenByIdAndExchangesData)
{
    CUiTestDriver driver;
    CEntityDialog dialog;
    driver.OnDialog(900, [](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(101), CString("CLIENT")); // filled by the data exchange
        d.SetDlgItemText(101, "COMMANDE");
        d.CheckDlgButton(102, BST_CHECKED);
        CUiTestDriver::Click(d, 103);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, CString("COMMANDE"));
    EXPECT_EQ(dialog.m_index, 1);
    // Setting a single-line edit's text reports a change, also when the data exchange fills it.
    EXPECT_EQ(dialog.log, "init change change check(COMMANDE) ok ");
    EXPECT_EQ(driver.DialogsShown(), (std::vector<UINT>{900}));
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr); // destroyed after the modal run
}

TEST(Dialog, RefusedValueKeepsTheDialogOpenAndShowsThePrompt)
{
    CUiTestDriver driver;
    CEntityDialog dialog;
    driver.OnDialog(900, [](CDialog& d) {
        d.SetDlgItemText(101, "NOM BEAUCOUP TROP LONG");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDABORT); // still open after the action: the driver ended it
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, CString("Entrez au maximum 8 caractères."));
    // The value is stored before it is checked, as the data exchange always did.
    EXPECT_EQ(dialog.m_name, CString("NOM BEAUCOUP TROP LONG"));
}

TEST(Dialog, UnansweredDialogIsCancelledAndEscapeCancels)
{
    CUiTestDriver driver;
    CEntityDialog unanswered;
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);

    CEntityDialog escaped;
    driver.OnDialog(900, [](CDialog& d) { d.SendMessage(WM_CLOSE); });
    EXPECT_EQ(escaped.DoModal(), IDCANCEL);
}

namespace {

// Gives the window the activation as the window manager does with a window that opens.
void Activate(QWidget* window)
{
    window->activateWindow();
    CUiTestDriver::PumpUntil([window] { return QApplication::activeWindow() == window; }, 2000);
}

class CFocusDialog : public CEntityDialog {
public:
    std::function<BOOL(CDialog&)> init;
    BOOL OnInitDialog() override
    {
        CEntityDialog::OnInitDialog();
        return init(*this);
    }
};

} // namespace

// A dialog opens with the focus on its first tab stop (what is typed at once
// lands there), unless its initialisation put it elsewhere and answered
// FALSE; a first tab stop that it disabled is passed over.
TEST(Dialog, OpensWithTheFocusOnItsFirstTabStopUnlessItsInitialisationChoseOne)
{
    const struct {
        const char* name;
        std::function<BOOL(CDialog&)> init;
        int focused;
    } cases[] = {
        {"default", [](CDialog&) { return TRUE; }, 101},
        {"chosen", [](CDialog& d) { d.GotoDlgCtrl(d.GetDlgItem(103)); return FALSE; }, 103},
        {"chosen but TRUE", [](CDialog& d) { d.GotoDlgCtrl(d.GetDlgItem(103)); return TRUE; }, 101},
        {"first disabled", [](CDialog& d) { d.GetDlgItem(101)->EnableWindow(FALSE); return TRUE; }, 102},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUiTestDriver driver;
        CFocusDialog dialog;
        dialog.init = c.init;
        int focused = 0;
        driver.OnDialog(900, [&](CDialog& d) {
            Activate(d.GetWidget());
            focused = CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            d.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(focused, c.focused);
    }
}

// When a modal dialog goes, the window that had the activation when it came
// gets it back, with the focus where it was.
TEST(Dialog, ClosingGivesTheActivationBackToTheWindowThatHadIt)
{
    EnsureQtApplication();
    QWidget window;
    window.setGeometry(10, 10, 200, 80);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    second->move(0, 40);
    window.show();
    Activate(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    second->setFocus();
    ASSERT_NE(QApplication::focusWidget(), first);

    CUiTestDriver driver;
    CEntityDialog dialog;
    driver.OnDialog(900, [](CDialog& d) {
        Activate(d.GetWidget());
        EXPECT_EQ(QApplication::activeWindow(), d.GetWidget());
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CUiTestDriver::PumpUntil([&] { return QApplication::activeWindow() == &window; }, 2000);
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

// A modeless box's place in its template is in its owner's client area, so
// that it opens over the window that opened it, and it stays on the screen.
TEST(Dialog, AModelessBoxOpensOverItsOwnerWhereItsTemplatePlacesIt)
{
    std::vector<ResourceError> errors;
    const auto templates = ParseDialogTemplates(kPlacedTemplates, &errors);
    ASSERT_TRUE(errors.empty());
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "", "Cadre", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(300, 200, 700, 500), nullptr, 0));
    CUiTestDriver::PumpUntil([] { return false; }, 20);
    CPoint ownerCorner(0, 0);
    owner.ClientToScreen(&ownerCorner);
    CDialog near, far;
    ASSERT_TRUE(near.CreateIndirect(&templates.at(0), &owner));
    ASSERT_TRUE(far.CreateIndirect(&templates.at(1), &owner));
    CPoint corner(0, 0);
    near.ClientToScreen(&corner);
    EXPECT_EQ(corner, ownerCorner);
    CRect frame;
    far.GetWindowRect(&frame);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(frame.right, screen.right() + 1);
    EXPECT_LE(frame.bottom, screen.bottom() + 1);
    EXPECT_GE(frame.top, screen.top());
}

namespace {
qsizetype LiveWidgets() { return QApplication::allWidgets().size(); }
// `times` dialogs shown and closed, each cancelled as it shows.
void OpenAndClose(int times)
{
    CUiTestDriver driver;
    for (int i = 0; i < times; ++i) {
        CEntityDialog dialog;
        dialog.DoModal();
    }
}
} // namespace

TEST(Dialog, ClosedDialogsGoWhenAnEventLoopResumesOrTheDriverLetsThem)
{
    // A closed dialog's window goes once control is back in an event loop,
    // the loop of a modal dialog included; a harness that runs none lets
    // them go between its inputs through the driver.
    CUiTestDriver::DeleteClosedWindows();
    const auto before = LiveWidgets();
    OpenAndClose(20);
    EXPECT_EQ(LiveWidgets(), before + 20); // no loop ran
    CUiTestDriver::DeleteClosedWindows();
    EXPECT_EQ(LiveWidgets(), before);

    // From a command of the program's loop, and from inside a modal dialog's own loop.
    qsizetype withOuter = -1;
    qsizetype inModalLoop = -1;
    qsizetype inMainLoop = -1;
    QTimer::singleShot(0, [&] {
        CEntityDialog outer; // no driver: its modal loop runs
        QTimer::singleShot(0, [&] {
            withOuter = LiveWidgets();
            OpenAndClose(20);
            QTimer::singleShot(0, [&] {
                inModalLoop = LiveWidgets();
                outer.EndDialog(IDOK);
            });
        });
        outer.DoModal();
        OpenAndClose(20);
        QTimer::singleShot(0, [&] {
            inMainLoop = LiveWidgets();
            QCoreApplication::quit();
        });
    });
    QCoreApplication::exec();
    EXPECT_GT(withOuter, before);
    EXPECT_EQ(inModalLoop, withOuter);
    EXPECT_EQ(inMainLoop, before);
}

TEST(Dialog, EndedWindowsGoAtOnceWhenAskedOutsideAnyEventOnly)
{
    CUiTestDriver::DeleteClosedWindows();
    const qsizetype before = LiveWidgets();
    OpenAndClose(20);
    AfxDeleteEndedWindows();
    EXPECT_EQ(LiveWidgets(), before);

    // Within an event the windows wait for the loop, whoever asks.
    qsizetype inEvent = -1;
    qsizetype backInLoop = -1;
    QTimer::singleShot(0, [&] {
        OpenAndClose(20);
        AfxDeleteEndedWindows();
        inEvent = LiveWidgets();
        QTimer::singleShot(0, [&] {
            backInLoop = LiveWidgets();
            QCoreApplication::quit();
        });
    });
    QCoreApplication::exec();
    EXPECT_EQ(inEvent, before + 20);
    EXPECT_EQ(backInLoop, before);
}

TEST(Dialog, ImageShowsTheFrenchTexts)
{
    CUiTestDriver driver;
    CEntityDialog dialog;
    const std::string path = std::string(VANDREL_TEST_OUTPUT_DIR) + "/dialog-900.png";
    const QString reference = QString::fromStdString(std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/dialog-900.png");
    BOOL saved = FALSE;
    driver.OnDialog(900, [&](CDialog& d) {
        saved = CUiTestDriver::SaveImage(d, path);
        d.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    ASSERT_TRUE(saved);
    // VANDREL_UPDATE_PICTURES=1 rewrites the reference (look at it before keeping it).
    if (std::getenv("VANDREL_UPDATE_PICTURES")) {
        QDir().mkpath(QFileInfo(reference).absolutePath());
        QImage(QString::fromStdString(path)).save(reference);
        return;
    }
    // Glyph edges may shade differently with another rasteriser version.
    EXPECT_TRUE(PictureMatches(QImage(QString::fromStdString(path)), reference, 96, 40));
}

namespace {

const char* const kEveryKind = R"(
DIALOG 901 0 0 260 200 "Toutes les commandes"
  STYLE DS_MODALFRAME WS_POPUP WS_CAPTION
  FONT 8 "MS Sans Serif"
  CONTROL 10 STATIC "Libellé" 5 5 60 8
  CONTROL 11 EDIT "" 70 5 80 12 ES_AUTOHSCROLL WS_TABSTOP
  CONTROL 12 BUTTON "Case" 5 20 60 10 BS_AUTOCHECKBOX
  CONTROL 13 BUTTON "Un" 5 32 40 10 BS_AUTORADIOBUTTON WS_GROUP
  CONTROL 14 BUTTON "Deux" 50 32 40 10 BS_AUTORADIOBUTTON
  CONTROL 15 LISTBOX "" 5 45 80 40 LBS_NOTIFY LBS_SORT WS_VSCROLL WS_GROUP
  CONTROL 16 COMBOBOX "" 90 45 80 60 CBS_DROPDOWNLIST
  CONTROL 17 SysTreeView32 "" 175 5 80 60 TVS_HASBUTTONS
  CONTROL 18 SysListView32 "" 5 90 120 40 LVS_REPORT
  CONTROL 19 SysTabControl32 "" 130 90 120 40
  CONTROL 20 msctls_progress32 "" 5 135 120 8
  CONTROL 21 msctls_updown32 "" 130 135 10 12
  CONTROL 22 msctls_trackbar32 "" 145 135 100 14
  CONTROL 23 SCROLLBAR "" 5 150 120 10
  CONTROL 24 RichEdit20A "" 130 150 120 20 ES_MULTILINE
  CONTROL 1 BUTTON "OK" 150 180 50 14 BS_DEFPUSHBUTTON
  CONTROL 2 BUTTON "Annuler" 205 180 50 14
END
)";

class CEveryKindDialog : public CDialog {
public:
    int m_radio = -1;
    int m_pick = -1;
    std::string log;
    explicit CEveryKindDialog(const DialogTemplate* t) { InitModalIndirect(t); }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Radio(dx, 13, m_radio);
        DDX_LBIndex(dx, 15, m_pick);
    }
    BOOL OnInitDialog() override
    {
        for (const char* name : {"Zèbre", "alpha", "Beta"})
            GetDlgItem(15)->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CString(name).GetString()));
        return CDialog::OnInitDialog();
    }
    void OnPick() { log += "pick "; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEveryKindDialog, CDialog)
    ON_LBN_SELCHANGE(15, OnPick)
END_MESSAGE_MAP()

} // namespace

TEST(Dialog, EveryControlKindComesFromTheTemplateByClassName)
{
    std::vector<ResourceError> errors;
    const auto templates = ParseDialogTemplates(kEveryKind, &errors);
    ASSERT_TRUE(errors.empty()) << errors[0].reason;
    CUiTestDriver driver;
    CEveryKindDialog dialog(&templates.at(0));
    driver.OnDialog(901, [](CDialog& d) {
        const std::pair<int, const char*> expected[] = {
            {10, "CStatic"}, {11, "CEdit"}, {12, "CButton"}, {15, "CListBox"}, {16, "CComboBox"},
            {17, "CTreeCtrl"}, {18, "CListCtrl"}, {19, "CTabCtrl"}, {20, "CProgressCtrl"},
            {21, "CSpinButtonCtrl"}, {22, "CSliderCtrl"}, {23, "CScrollBar"}, {24, "CRichEditCtrl"},
        };
        for (const auto& [id, cls] : expected) {
            CWnd* control = d.GetDlgItem(id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_STREQ(control->GetRuntimeClass()->m_lpszClassName, cls) << id;
        }
        d.CheckDlgButton(14, BST_CHECKED);
        // A selection made by the program is not reported to the dialog.
        d.GetDlgItem(15)->SendMessage(LB_SETCURSEL, 2);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_radio, 1);
    EXPECT_EQ(dialog.m_pick, 2); // "Zèbre" sorts last
    EXPECT_EQ(dialog.log, "");
}

namespace {

// A window class of the program's own, registered under a name that templates use.
class CSwatch : public CWnd {
public:
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(0, 0, 255));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwatch, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

const char* const kCustomClass = R"(
DIALOG 902 0 0 120 60 "Custom"
  FONT 8 "MS Sans Serif"
  CONTROL 30 VrTestSwatch "" 7 7 40 20
  CONTROL 31 NoSuchClass "" 60 7 40 20
  CONTROL 2 BUTTON "Annuler" 60 40 50 14 WS_TABSTOP
END
)";

} // namespace

TEST(Dialog, TemplateControlOfARegisteredClassIsThatWindow)
{
    RegisterWindowClass("VrTestSwatch", [] { return static_cast<CWnd*>(new CSwatch); });
    std::vector<ResourceError> errors;
    const auto templates = ParseDialogTemplates(kCustomClass, &errors);
    ASSERT_TRUE(errors.empty());
    CUiTestDriver driver;
    CDialog dialog;
    dialog.InitModalIndirect(&templates.at(0));
    bool swatch = false;
    bool plain = false;
    COLORREF centre = 0;
    driver.OnDialog(902, [&](CDialog& d) {
        CWnd* control = d.GetDlgItem(30);
        swatch = dynamic_cast<CSwatch*>(control) != nullptr;
        // A class nobody registered still makes a plain window of that id.
        CWnd* unknown = d.GetDlgItem(31);
        plain = unknown && !dynamic_cast<CSwatch*>(unknown);
        if (control) {
            const CUiTestDriver::Picture picture = CUiTestDriver::ScreenPicture(*control);
            centre = picture.Pixel(picture.width / 2, picture.height / 2);
        }
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(swatch);
    EXPECT_TRUE(plain);
    EXPECT_EQ(centre, RGB(0, 0, 255));
}

// What the window manager is told of a top-level window follows its style:
// a dialog is a dialog window, the title bar comes with WS_CAPTION, the
// close button with WS_SYSMENU and, with it, minimise and maximise with
// their boxes only.
TEST(WindowStyles, TheTitleBarAndItsButtonsFollowTheStyle)
{
    struct Case {
        const char* name;
        bool dialog; // a dialog from a template, else a plain window
        DWORD style;
        DWORD exStyle;
        Qt::WindowType type;
        bool title, close, minimise, maximise;
    };
    const Case cases[] = {
        {"main window", false, WS_OVERLAPPEDWINDOW, 0, Qt::Window, true, true, true, true},
        {"modal frame", true, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, Qt::Dialog, true, true, false, false},
        {"sizeable with maximise box", true, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_THICKFRAME, 0,
         Qt::Dialog, true, true, false, true},
        {"caption without system menu", true, WS_POPUP | WS_CAPTION | WS_MINIMIZEBOX, 0, Qt::Dialog, true, false,
         false, false},
        {"border only", true, WS_POPUP | WS_BORDER, 0, Qt::Dialog, false, false, false, false},
        {"tool window", false, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, Qt::Tool, true, true, false,
         false},
    };
    CUiTestDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qt::WindowFlags flags;
        if (c.dialog) {
            DialogTemplate t;
            t.id = 950;
            t.caption = "Fenêtre";
            t.cx = 120;
            t.cy = 60;
            t.style = c.style;
            t.exStyle = c.exStyle;
            CDialog dialog;
            dialog.InitModalIndirect(&t);
            driver.OnDialog(950, [&](CDialog& d) {
                flags = d.GetWidget()->windowFlags();
                EXPECT_EQ(CUiTestDriver::HasTitleBar(d), c.title ? TRUE : FALSE);
                CUiTestDriver::Click(d, IDCANCEL);
            });
            dialog.DoModal();
        } else {
            CWnd window;
            ASSERT_TRUE(window.CreateEx(c.exStyle, "", "Fenêtre", c.style, CRect(0, 0, 200, 100), nullptr, 0));
            flags = window.GetWidget()->windowFlags();
            window.DestroyWindow();
        }
        EXPECT_EQ(flags & Qt::WindowType_Mask, c.type);
        // Without it the window manager puts its own choice of buttons there.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_EQ(!flags.testFlag(Qt::FramelessWindowHint), c.title);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimise);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximise);
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    }
}

namespace {

const char* const kHelpButtons = R"(
DIALOG 903 0 0 200 120 "Aides"
  FONT 8 "MS Sans Serif"
  CONTROL 57670 BUTTON "&Aide" 7 7 50 14 WS_TABSTOP
  CONTROL 9 BUTTON "Aide" 7 24 50 14 WS_TABSTOP
  CONTROL 1038 BUTTON "&Aide" 7 41 50 14 WS_TABSTOP
  CONTROL 1039 BUTTON "Ai&de" 7 58 50 14 WS_TABSTOP
  CONTROL 104 BUTTON "?\n101" 7 75 14 13 BS_OWNERDRAW
  CONTROL 105 BUTTON "Aide au choix" 70 7 60 14 WS_TABSTOP
  CONTROL 106 STATIC "Aide" 70 24 60 8
  CONTROL 1 BUTTON "OK" 70 41 50 14 BS_DEFPUSHBUTTON WS_TABSTOP
  CONTROL 2 BUTTON "Annuler" 70 58 50 14 WS_TABSTOP
END
)";

} // namespace

// Help is left out: a help button, known by its id or by its caption, comes
// disabled from every template; other buttons keep their state.
TEST(Dialog, HelpButtonsComeDisabledFromTheTemplate)
{
    std::vector<ResourceError> errors;
    const auto templates = ParseDialogTemplates(kHelpButtons, &errors);
    ASSERT_TRUE(errors.empty());
    const struct {
        UINT id;
        BOOL enabled;
    } cases[] = {{57670, FALSE}, {9, FALSE}, {1038, FALSE}, {1039, FALSE}, {104, TRUE},
                 {105, TRUE},    {106, TRUE}, {1, TRUE},     {2, TRUE}};
    CUiTestDriver driver;
    CDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(&templates.at(0)));
    driver.OnDialog(903, [&](CDialog& d) {
        for (const auto& c : cases) {
            CWnd* control = d.GetDlgItem(static_cast<int>(c.id));
            ASSERT_NE(control, nullptr) << c.id;
            EXPECT_EQ(control->IsWindowEnabled(), c.enabled) << c.id;
        }
    });
    dialog.DoModal();

    // The program's own templates: "&Aide" as 57670 and as the file
    // dialog's 1038 ("Associer un fichier").
    for (const auto& [templateId, helpId] : {std::pair<UINT, UINT>{25206, 57670}, {1536, 1038}}) {
        CDialog shown(templateId);
        driver.OnDialog(templateId, [helpId = helpId](CDialog& d) {
            CWnd* help = d.GetDlgItem(static_cast<int>(helpId));
            ASSERT_NE(help, nullptr);
            EXPECT_FALSE(help->IsWindowEnabled());
            EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        });
        shown.DoModal();
    }
}
