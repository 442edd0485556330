#pragma once
// The running program, driven through its real windows (offscreen): each
// "run" makes the application object, starts it as the program does, works
// in its windows and ends it the way closing the main window does, so that
// a following run starts from what the profile kept. Steps are helpers of
// the fixture; a scenario is a sequence of them.

#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "dialogs/general/DialogInformationsUtilisateur.h"
#include "workspace/views/DialogNouveauModele.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/CommandIds.h"
#include "platform/core/Registry.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/TestDriver.h"
#include "shell/MainFrame.h"
#include "shell/WorkbenchApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The program works in the folder it is given (at start, after the
// directories change): the test's own comes back after.
struct KeepCurrentDirectory {
    const std::filesystem::path kept = std::filesystem::current_path();
    ~KeepCurrentDirectory() { std::filesystem::current_path(kept); }
};

// The application of one run, with what reached the end of the command
// route (commands nobody else handles): the start-up offers are posted there
// until the frame handles them.
class CScenarioApp : public CWorkbenchApp {
public:
    std::vector<UINT> m_unhandledCommands;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        if (CWorkbenchApp::OnCmdMsg(id, code, extra, info))
            return TRUE;
        if (code == CN_COMMAND && !info && (id == kCmdStartupAssistant || id == kCmdTipOfTheDay)) {
            m_unhandledCommands.push_back(id);
            return TRUE;
        }
        return FALSE;
    }
};

class WorkbenchScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetRegistryVersion("4.2");
        // The machine's defaults as installed; the user store starts empty.
        std::ifstream shipped(std::string(VANDREL_SOURCE_DIR) + "/resources/registry/machine.reg", std::ios::binary);
        std::ofstream copy(m_settings.MachineDir().File("machine.reg"), std::ios::binary);
        copy << shipped.rdbuf();
        copy.close();
        RegistryReloadForTests();
        // Without a folder of their own the check profiles are kept in the
        // current directory, where they would outlive the run.
        SetConfiguredDirectory(kDirCheckProfiles, CString(m_files.Path().c_str()));
        m_driver.AnswerMessageBoxes([this](const MessageBoxRequest& box) {
            m_boxes.push_back(box.text);
            return m_boxAnswer;
        });
    }

    void TearDown() override
    {
        if (m_app)
            Quit();
    }

    // Starts the program as `vandrel [file]` does. The user dialog of a first
    // run is answered with a name.
    BOOL Start(const CString& file = CString())
    {
        if (m_answerUserDialog && GetRegString("Utilisateur", "Nom", "").IsEmpty())
            m_driver.OnDialog(CDialogInformationsUtilisateur::IDD, [](CDialog& d) {
                d.SetDlgItemText(CDialogInformationsUtilisateur::IDC_USER_NAME, "Anne");
                CUiTestDriver::Click(d, IDOK);
            });
        m_app = std::make_unique<CScenarioApp>();
        m_app->SetClock([this] { return m_now; });
        const std::string arg = file.IsEmpty() ? std::string() : file.ToUtf8();
        char program[] = "vandrel";
        std::vector<char*> argv{program};
        if (!arg.empty())
            argv.push_back(const_cast<char*>(arg.c_str()));
        m_app->SetCommandLine(static_cast<int>(argv.size()), argv.data());
        const BOOL started = m_app->InitInstance();
        Pump();
        return started;
    }

    // Closes the main window and ends the run as the message loop does.
    void Quit()
    {
        if (CWnd* main = m_app->m_pMainWnd)
            main->SendMessage(WM_CLOSE);
        Pump();
        if (CWnd* still = m_app->m_pMainWnd) {
            ADD_FAILURE() << "the main window refused to close";
            m_app->CloseAllDocuments(TRUE);
            still->DestroyWindow();
            Pump();
        }
        m_app->ExitInstance();
        m_app.reset();
        RegistryReloadForTests();
    }

    // Lets the events through. Then the screen must hold what the windows
    // shown would paint afresh: a change that nobody invalidated fails the
    // step where it happens.
    static void Pump()
    {
        CUiTestDriver::PumpUntil([] { return false; }, 50);
        std::string why;
        EXPECT_TRUE(CUiTestDriver::ScreenIsUpToDate(&why)) << why;
    }

    // The current view's screen holds what it shows once every figure is
    // laid out again (F5, "Redessiner"): a change that a figure was not
    // told of (a dialog changing another object than its own) fails here.
    void ExpectViewAsAfterRedraw()
    {
        CMessageView* view = CurrentView();
        ASSERT_NE(view, nullptr);
        const CUiTestDriver::Picture before = CUiTestDriver::ScreenPicture(*view);
        Command(kCmdRedraw);
        const CUiTestDriver::Picture after = CUiTestDriver::ScreenPicture(*view);
        ASSERT_EQ(before.Size(), after.Size());
        int differing = 0;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x)
                differing += before.Pixel(x, y) != after.Pixel(x, y);
        EXPECT_EQ(differing, 0) << "pixels of the view that only a redraw shows";
    }

    CMainFrame* Frame() const { return GetMainFrame(); }
    void Command(UINT id)
    {
        ASSERT_NE(Frame(), nullptr);
        Frame()->SendMessage(WM_COMMAND, id);
        Pump();
    }
    CMessageView* CurrentView() const
    {
        return Frame() ? dynamic_cast<CMessageView*>(Frame()->GetCurrentModelView()) : nullptr;
    }
    CMessageDoc* CurrentModel() const { return CurrentView() ? CurrentView()->GetDocument() : nullptr; }
    // The names of the current model's objects; the view shows one of its sub-models.
    // (Tables get their figures with the table figure: the objects are what a reopened model keeps.)
    std::vector<CString> ModelObjectNames() const
    {
        std::vector<CString> names;
        if (!CurrentView() || !CurrentView()->GetActiveSubModel())
            return names;
        for (CVRObject* object : CurrentModel()->GetObjects())
            if (auto* model = dynamic_cast<CMessageObject*>(object))
                names.push_back(model->GetName());
        return names;
    }

    // File/New, "Nouveau modèle" answered with the kind's button.
    void NewModel(UINT kindButton)
    {
        m_driver.OnDialog(CDialogNouveauModele::IDD, [kindButton](CDialog& d) {
            d.CheckRadioButton(CDialogNouveauModele::IDC_CONCEPTUAL, CDialogNouveauModele::IDC_PRESENTATION,
                               static_cast<int>(kindButton));
            CUiTestDriver::Click(d, IDOK);
        });
        Command(ID_FILE_NEW);
    }

    // A new processing model of that type (one of the frame's), its kind
    // chosen in "Nouveau modèle".
    void NewProcessingModel(const char* type)
    {
        m_driver.OnDialog(CDialogNouveauModele::IDD, [](CDialog& d) {
            d.CheckRadioButton(CDialogNouveauModele::IDC_CONCEPTUAL, CDialogNouveauModele::IDC_PRESENTATION,
                               CDialogNouveauModele::IDC_PROCESSING);
            CUiTestDriver::Click(d, IDOK);
        });
        m_app->NewModel(TRUE, type);
        Pump();
    }

    // File/Save as, the file dialog answered with the path.
    void SaveAs(const std::string& path)
    {
        m_driver.AnswerCommonDialogs([path](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString(path.c_str())};
            return answer;
        });
        Command(ID_FILE_SAVE_AS);
        m_driver.AnswerCommonDialogs(nullptr);
    }

    // File/Open, the file dialog answered with the path.
    void Open(const std::string& path)
    {
        m_driver.AnswerCommonDialogs([path](const CommonDialogRequest&) {
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {CString(path.c_str())};
            return answer;
        });
        const size_t asked = m_driver.CommonDialogs().size();
        Command(ID_FILE_OPEN);
        m_driver.AnswerCommonDialogs(nullptr);
        EXPECT_EQ(asked + 1, m_driver.CommonDialogs().size()); // the Open dialog, answered
    }

    const std::vector<UINT>& DialogsShown() const { return m_driver.DialogsShown(); }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_files;
    CUiTestDriver m_driver;
    std::unique_ptr<CScenarioApp> m_app;
    std::vector<CString> m_boxes;
    int m_boxAnswer = IDOK;
    bool m_answerUserDialog = true; // a first start's user dialog gets a name
    CTime m_now{2026, 1, 5, 12, 0, 0};
};
