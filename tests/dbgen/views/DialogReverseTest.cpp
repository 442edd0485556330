// The start of a reverse: the drivers each source offers, what each "Lancer"
// hands the run (kind, path, the driver in KX while it works), the question
// before a model is emptied, the view's command; and the reverse options.

#include "dbgen/views/WindowGenerationDialogHost.h"
#include "dbgen/views/DialogOptionsReverse.h"
#include "dbgen/views/DialogReverse.h"
#include "diagram/ExchangeHost.h"
#include "diagram/view/MessageView.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/KxInterfaceDriver.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/relational/Table.h"
#include "platform/core/CommandIds.h"
#include "platform/kx/KX.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace {

using D = CDialogReverse;

const CString kSection = "Generation SQL";
const CString kLastDriver = "Dernier SGBD";

// KX as the run finds it.
struct KxSeen {
    std::optional<VRKXInterfaceDriver> driver;
    std::vector<std::tuple<WORD, CString, int>> types;
    static KxSeen Now()
    {
        KxSeen seen;
        if (const VRKXInterfaceDriver* driver = VRKXGetInterfaceDriver())
            seen.driver = *driver;
        for (int i = 0; i < VRKXGetCountExtTypes(); ++i) {
            const VRKXExtType* type = VRKXGetExtType(i);
            seen.types.emplace_back(type->logicalType, type->name, type->defaultSize);
        }
        return seen;
    }
};

struct RunCall {
    CMessageView* target = nullptr;
    int kind = 0;
    CString path;
    CString driverName;
    KxSeen kx;
};

// A logical model in a window of its own, as the program shows one.
struct ModelWindow {
    CMessageDoc* document = new CMessageDoc;
    CFrameWnd* frame = new CFrameWnd;
    CMessageView* view = new CMessageView;
    ModelWindow()
    {
        document->SetModelKind(CMessageDoc::kLogical);
        document->SetInteractive(FALSE);
        document->m_bAutoDelete = FALSE;
        EXPECT_TRUE(frame->Create(nullptr, "Modèle", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        document->AddView(view);
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame, AFX_IDW_PANE_FIRST));
        view->OnInitialUpdate();
    }
    ~ModelWindow()
    {
        frame->DestroyWindow();
        delete document;
    }
    void AddTable(const char* name)
    {
        auto* table = new CTable;
        table->SetTypeCode(CTable::kTypeCode);
        table->SetName(name);
        document->AddObject(table);
    }
};

// The exchange's reverse run, noting what each run got and what KX held meanwhile.
class RecordingReverse : public CExchangeHost {
public:
    explicit RecordingReverse(std::vector<RunCall>& runs) : m_runs(runs), m_previous(SetExchangeHost(this)) {}
    ~RecordingReverse() override { SetExchangeHost(m_previous); }
    RecordingReverse(const RecordingReverse&) = delete;
    RecordingReverse& operator=(const RecordingReverse&) = delete;
    void ExportRecords(CDiagramState*, const CString&) override {}
    void ReverseEngineer(CDiagramState* state, int kind, const CString& path) override
    {
        const VRKXInterfaceDriver* driver = VRKXGetInterfaceDriver();
        m_runs.push_back({dynamic_cast<CMessageView*>(state), kind, path, driver ? driver->name : CString(),
                          KxSeen::Now()});
    }

private:
    std::vector<RunCall>& m_runs;
    CExchangeHost* m_previous;
};

// New logical models open through this template, each with its view.
class ReverseApplication : public vtest::InstalledApplication {
public:
    ReverseApplication()
        : m_logical(std::make_unique<CMultiDocTemplate>(0, RUNTIME_CLASS(CMessageDoc), RUNTIME_CLASS(CFrameWnd),
                                                        RUNTIME_CLASS(CMessageView)))
    {
    }
    ~ReverseApplication() override
    {
        // The models a test opened go with their windows.
        m_logical->CloseAllDocuments(TRUE);
    }
    CDocTemplate* GetDocTemplate(WORD kind) const override
    {
        return kind == CMessageDoc::kLogical ? m_logical.get() : nullptr;
    }
    CMultiDocTemplate& Logical() { return *m_logical; }

private:
    std::unique_ptr<CMultiDocTemplate> m_logical;
};

struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::TempDir directory;
    vtest::TempDir sources;
    CUiTestDriver driver;
    ReverseApplication application;
    CWindowGenerationDialogHost dialogs;
    CGenerationDialogHost* previousDialogs = SetGenerationDialogHost(&dialogs);
    CListDriverSGBD drivers;
    std::vector<RunCall> runs;
    RecordingReverse reverse{runs};

    Fixture()
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((directory.Path() + "/").c_str()));
        WriteDriver("ORACLE.VRD", "Oracle", 32, FALSE);
        WriteDriver("TEXTE.VRD", "Texte", 0, FALSE);
        WriteDriver("SQLITE.VRD", "SQLite direct", 30, TRUE);
        EXPECT_TRUE(drivers.Load());
    }
    ~Fixture() { SetGenerationDialogHost(previousDialogs); }
    static void WriteDriver(const char* file, const char* name, SHORT kind, BOOL acceptsDao)
    {
        CDriverSGBD made;
        made.SetName(name);
        made.SetFileName(file);
        made.CreateDefaultSections();
        made.m_nType = kind;
        made.m_bAcceptsDAO = acceptsDao;
        made.m_strContinuation = "-\r\n";
        made.m_strStringDelimiter = "'";
        made.m_cEscape = '\\';
        made.m_strAttributeSeparator = ",";
        made.m_strIndexAttributeSeparator = ", ";
        made.m_strConstraintAttributeSeparator = " , ";
        made.FindSection(0, 34)->SetText("/*");
        made.FindSection(0, 35)->SetText("*/");
        auto* varchar = new CBlocDriverSGBD(54, 0);
        varchar->SetText("<VARCHAR2>");
        made.AddSection(14, varchar);
        auto* number = new CBlocDriverSGBD(58, 0);
        number->SetText("NUMBER");
        made.AddSection(14, number);
        ASSERT_EQ(made.Save(), 1);
    }
    // A file the file dialog can choose (it must exist).
    CString Source(const char* name)
    {
        const std::string path = sources.File(name);
        std::ofstream(path) << "CREATE TABLE CLIENT (NUM INTEGER);\n";
        return CString(path.c_str());
    }
    INT_PTR Show(CMessageView* view, BOOL newModelAllowed, const std::function<void(CDialog&)>& action)
    {
        driver.OnDialog(D::IDD, action);
        D dialog(view, newModelAllowed, &drivers, view);
        return dialog.DoModal();
    }
};

CComboBox& Combo(CDialog& d, UINT id) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(id)); }

std::vector<CString> Lines(CDialog& d, UINT id)
{
    std::vector<CString> lines;
    for (int i = 0; i < Combo(d, id).GetCount(); ++i) {
        CString text;
        Combo(d, id).GetLBText(i, text);
        lines.push_back(text);
    }
    return lines;
}

CString Selected(CDialog& d, UINT id)
{
    CString text;
    if (Combo(d, id).GetCurSel() >= 0)
        Combo(d, id).GetLBText(Combo(d, id).GetCurSel(), text);
    return text;
}

} // namespace

TEST(ReverseDialog, EachSourceListsItsDriversAndSelectsTheLastOneWhenItCan)
{
    struct Case {
        const char* profile;
        const char* odbc;
        const char* script;
        const char* dao;
    };
    const Case cases[] = {
        {"Texte", "Texte", "Oracle", "SQLite direct"},         // not reversible from a script
        {"SQLite direct", "SQLite direct", "SQLite direct", "SQLite direct"},
        {"Sybase", "Oracle", "Oracle", "SQLite direct"},       // gone since: each list's first line
        {"", "Oracle", "Oracle", "SQLite direct"},
    };
    for (const Case& c : cases) {
        Fixture f;
        ModelWindow model;
        WriteRegString(kSection, kLastDriver, c.profile);
        for (const BOOL allowed : {TRUE, FALSE}) {
            EXPECT_EQ(f.Show(model.view, allowed, [&](CDialog& d) {
                EXPECT_EQ(Lines(d, D::IDC_ODBC_DRIVERS), (std::vector<CString>{"Oracle", "SQLite direct", "Texte"}));
                EXPECT_EQ(Lines(d, D::IDC_SCRIPT_DRIVERS), (std::vector<CString>{"Oracle", "SQLite direct"}));
                EXPECT_EQ(Lines(d, D::IDC_DAO_DRIVERS), (std::vector<CString>{"SQLite direct"}));
                EXPECT_EQ(Selected(d, D::IDC_ODBC_DRIVERS), c.odbc) << c.profile;
                EXPECT_EQ(Selected(d, D::IDC_SCRIPT_DRIVERS), c.script) << c.profile;
                EXPECT_EQ(Selected(d, D::IDC_DAO_DRIVERS), c.dao) << c.profile;
                EXPECT_EQ(d.GetDlgItem(D::IDC_NEW_MODEL)->IsWindowEnabled(), allowed);
                EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_NEW_MODEL));
                CUiTestDriver::Click(d, IDCANCEL);
            }),
                      IDCANCEL);
        }
        EXPECT_TRUE(f.runs.empty());
        EXPECT_EQ(GetRegString(kSection, kLastDriver, ""), c.profile) << "Annuler keeps the last driver";
    }
}

TEST(ReverseDialog, EachStartHandsTheRunItsKindAndPathWithTheDriverInKxDuringTheRunOnly)
{
    struct Case {
        UINT combo;
        UINT button;
        const char* driverName;
        int kind;
        const char* file; // chosen in the file dialog; null: none is shown
        std::vector<std::pair<CString, CString>> filters;
        const char* defaultExt;
    };
    const Case cases[] = {
        {D::IDC_ODBC_DRIVERS, D::IDC_ODBC_START, "Texte", D::kReverseOdbc, nullptr, {}, ""},
        {D::IDC_SCRIPT_DRIVERS, D::IDC_SCRIPT_START, "Oracle", D::kReverseScript, "ventes.sql",
         {{"Scripts SQL (*.SQL)", "*.sql"}, {"Fichier texte (*.TXT)", "*.txt"}, {"Tout fichier (*.*)", "*.*"}}, "SQL"},
        {D::IDC_DAO_DRIVERS, D::IDC_DAO_START, "SQLite direct", D::kReverseDatabase, "ventes.db",
         {{"Base Access (*.MDB)", "*.mdb"}, {"Tout fichier (*.*)", "*.*"}}, "mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driverName);
        Fixture f;
        ModelWindow model;
        const CString chosen = c.file ? f.Source(c.file) : CString();
        std::vector<CommonDialogRequest> asked;
        f.driver.AnswerCommonDialogs([&](const CommonDialogRequest& request) {
            asked.push_back(request);
            CommonDialogAnswer answer;
            answer.result = IDOK;
            answer.paths = {chosen};
            return answer;
        });
        EXPECT_EQ(f.Show(model.view, TRUE, [&](CDialog& d) {
            Combo(d, c.combo).SetCurSel(Combo(d, c.combo).FindStringExact(-1, c.driverName));
            CUiTestDriver::Click(d, c.button);
        }),
                  IDOK);
        ASSERT_EQ(f.runs.size(), 1u);
        const RunCall& run = f.runs[0];
        EXPECT_EQ(run.target, model.view);
        EXPECT_EQ(run.kind, c.kind);
        EXPECT_EQ(run.path, chosen);
        EXPECT_EQ(run.driverName, c.driverName);
        if (c.file) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].kind, CommonDialogKind::FileOpen);
            EXPECT_EQ(asked[0].filters, c.filters);
            EXPECT_EQ(asked[0].defaultExt, c.defaultExt);
            EXPECT_FALSE(asked[0].readOnlyBox);
            EXPECT_NE(asked[0].flags & OFN_FILEMUSTEXIST, 0u);
        } else {
            EXPECT_TRUE(asked.empty());
        }
        // The ten values and one type per reverse type section, while the run works.
        ASSERT_TRUE(run.kx.driver.has_value());
        const VRKXInterfaceDriver& kx = *run.kx.driver;
        EXPECT_EQ(kx.name, c.driverName);
        EXPECT_EQ(kx.dbmsKind, f.drivers.FindDriver(c.driverName)->m_nType);
        EXPECT_EQ(kx.continuation, '-');
        EXPECT_EQ(kx.stringDelimiter, "'");
        EXPECT_EQ(kx.escape, '\\');
        EXPECT_EQ(kx.attributeSeparator, ",");
        EXPECT_EQ(kx.indexAttributeSeparator, ", ");
        EXPECT_EQ(kx.constraintAttributeSeparator, " , ");
        EXPECT_EQ(kx.commentStart, "/*");
        EXPECT_EQ(kx.commentEnd, "*/");
        EXPECT_EQ(run.kx.types, (std::vector<std::tuple<WORD, CString, int>>{{54, "VARCHAR2", 1}, {58, "NUMBER", 0}}));
        // Nothing of it stays once the run is over.
        EXPECT_EQ(VRKXGetInterfaceDriver(), nullptr);
        EXPECT_EQ(VRKXGetCountExtTypes(), 0);
        EXPECT_FALSE(model.view->IsBusy());
        // The driver used is the next reverse's, and the next script generation's.
        EXPECT_EQ(GetRegString(kSection, kLastDriver, ""), c.driverName);
    }
}

TEST(ReverseDialog, AStartWithNothingToRunOrACancelledFileChoiceRunsNothingAndLeavesKxEmpty)
{
    for (const BOOL emptyList : {TRUE, FALSE}) {
        Fixture f;
        ModelWindow model;
        f.driver.AnswerCommonDialogs([](const CommonDialogRequest&) { return CommonDialogAnswer{}; });
        BOOL closedByStart = FALSE;
        const INT_PTR result = f.Show(model.view, TRUE, [&](CDialog& d) {
            if (emptyList) {
                // An empty list: its "Lancer" does nothing and the dialog stays.
                Combo(d, D::IDC_DAO_DRIVERS).ResetContent();
                CUiTestDriver::Click(d, D::IDC_DAO_START);
                EXPECT_TRUE(d.IsWindowVisible());
                CUiTestDriver::Click(d, IDCANCEL);
            } else {
                // The file dialog cancelled: the dialog still closes.
                closedByStart = TRUE;
                CUiTestDriver::Click(d, D::IDC_SCRIPT_START);
            }
        });
        EXPECT_EQ(result, closedByStart ? IDOK : IDCANCEL);
        EXPECT_TRUE(f.runs.empty());
        EXPECT_EQ(VRKXGetInterfaceDriver(), nullptr);
    }
}

TEST(ReverseDialog, TheInterfaceDriverTakesTheReverseTypesAsWrittenOrBetweenBrackets)
{
    struct Case {
        const char* text;
        const char* name;
        int defaultSize;
    };
    const Case cases[] = {
        {"<VARCHAR2>", "VARCHAR2", 1},
        {" <VARCHAR2>", "<VARCHAR2>", 0}, // a blank before "<": not recognised, trimmed
        {"< CHAR >", "CHAR", 1},
        {"<>", "", 1},
        {"  INTEGER ", "INTEGER", 0},
        {"", "", 0},
        {"<", "<", 0},
    };
    CDriverSGBD driver;
    driver.SetName("Oracle");
    driver.CreateDefaultSections();
    WORD id = 50;
    for (const Case& c : cases) {
        auto* section = new CBlocDriverSGBD(id++, 0);
        section->SetText(c.text);
        driver.AddSection(14, section);
    }
    // No continuation text: the continuation character is 0.
    driver.m_strContinuation = "";
    RegisterInterfaceDriver(driver);
    const KxSeen seen = KxSeen::Now();
    VRKXDeleteInterfaceDriver();
    VRKXDeleteAllExtTypes();
    ASSERT_TRUE(seen.driver.has_value());
    EXPECT_EQ(seen.driver->continuation, '\0');
    ASSERT_EQ(seen.types.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(std::get<0>(seen.types[i]), 50 + i) << cases[i].text;
        EXPECT_EQ(std::get<1>(seen.types[i]), cases[i].name) << cases[i].text;
        EXPECT_EQ(std::get<2>(seen.types[i]), cases[i].defaultSize) << cases[i].text;
    }
}

TEST(ReverseDialog, ANonEmptyModelIsEmptiedOnlyWhenTheUserConfirmsUnlessANewModelIsMade)
{
    const CString question =
        "Le contenu du modèle sera supprimé. Confirmez-vous le reverse engineering de la base de données ?";
    struct Case {
        BOOL tables;
        BOOL newModel;
        int answer;
        BOOL asked;
        BOOL ran;
    };
    const Case cases[] = {
        {FALSE, FALSE, IDYES, FALSE, TRUE}, // an empty model: nothing to ask
        {TRUE, FALSE, IDNO, TRUE, FALSE},
        {TRUE, FALSE, IDYES, TRUE, TRUE},
        {TRUE, TRUE, IDNO, FALSE, TRUE},    // the new model is empty
    };
    for (const Case& c : cases) {
        Fixture f;
        ModelWindow model;
        if (c.tables)
            model.AddTable("CLIENT");
        std::vector<MessageBoxRequest> boxes;
        f.driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
            boxes.push_back(box);
            return c.answer;
        });
        EXPECT_EQ(f.Show(model.view, TRUE, [&](CDialog& d) {
            d.CheckDlgButton(D::IDC_NEW_MODEL, c.newModel ? BST_CHECKED : BST_UNCHECKED);
            CUiTestDriver::Click(d, D::IDC_ODBC_START);
        }),
                  IDOK);
        ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes[0].text, question);
            EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        }
        ASSERT_EQ(f.runs.size(), c.ran ? 1u : 0u);
        // A new model is opened with its own view, which the run fills.
        const int opened = [&] {
            int count = 0;
            for (POSITION pos = f.application.Logical().GetFirstDocPosition(); pos;) {
                f.application.Logical().GetNextDoc(pos);
                ++count;
            }
            return count;
        }();
        EXPECT_EQ(opened, c.newModel ? 1 : 0);
        if (c.ran && c.newModel) {
            EXPECT_NE(f.runs[0].target, model.view);
            ASSERT_NE(f.runs[0].target, nullptr);
            EXPECT_EQ(f.runs[0].target->GetDocument()->GetObjectCount(), 0);
        } else if (c.ran) {
            EXPECT_EQ(f.runs[0].target, model.view);
        }
        EXPECT_EQ(model.document->GetObjectCount(), c.tables ? 1 : 0) << "the dialog itself empties nothing";
    }
}

TEST(ReverseDialog, TheViewsCommandShowsTheDialogOverTheDriverFilesAndLeavesTheViewIdle)
{
    Fixture f;
    ModelWindow model;
    std::vector<CString> listed;
    BOOL busyWhileShown = FALSE;
    f.driver.OnDialog(D::IDD, [&](CDialog& d) {
        listed = Lines(d, D::IDC_ODBC_DRIVERS);
        busyWhileShown = model.view->IsBusy();
        EXPECT_TRUE(d.GetDlgItem(D::IDC_NEW_MODEL)->IsWindowEnabled());
        CUiTestDriver::Click(d, D::IDC_ODBC_START);
    });
    model.view->SendMessage(WM_COMMAND, kCmdReverseDatabase, 0);
    EXPECT_EQ(f.driver.DialogsShown(), (std::vector<UINT>{D::IDD}));
    EXPECT_EQ(listed, (std::vector<CString>{"Oracle", "SQLite direct", "Texte"}));
    EXPECT_TRUE(busyWhileShown);
    EXPECT_FALSE(model.view->IsBusy());
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_EQ(f.runs[0].target, model.view);
    EXPECT_EQ(f.runs[0].kind, D::kReverseOdbc);
}

// --- Reverse options ---------------------------------------------------------------------------

namespace {

using O = CDialogOptionsReverse;

// The profile values of the options, in the order of their keys 79 to 85.
const char* const kOptionKeys[] = {"Niveau de détails",    "Messages d'alerte",          "Messages d'erreur",
                                   "Tabulation",           "Sélection des objets",       "Tables temporaires globales",
                                   "Tables temporaires locales"};

std::vector<int> StoredOptions()
{
    std::vector<int> values;
    for (const char* key : kOptionKeys)
        values.push_back(GetRegInt("Reverse", key, -1));
    return values;
}

struct Shown {
    int level = -1;
    std::vector<int> checks;
    CString tabs;
};

Shown Read(CDialog& d)
{
    Shown shown;
    for (int i = 0; i < 3; ++i)
        if (d.IsDlgButtonChecked(O::IDC_DETAIL_MIN + i))
            shown.level = i;
    for (const UINT id : {O::IDC_WARNINGS, O::IDC_ERRORS, O::IDC_SELECT_OBJECTS, O::IDC_GLOBAL_TEMPORARY,
                          O::IDC_LOCAL_TEMPORARY})
        shown.checks.push_back(d.IsDlgButtonChecked(id));
    shown.tabs = d.GetDlgItemText(O::IDC_TAB_SPACING);
    return shown;
}

} // namespace

TEST(ReverseOptionsDialog, ShowsTheProfileOrTheDefaultsAndWritesTheSevenValuesAtOk)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    // An empty profile: the defaults, and nothing written by Annuler.
    driver.OnDialog(O::IDD, [&](CDialog& d) {
        const Shown shown = Read(d);
        EXPECT_EQ(shown.level, 1);
        EXPECT_EQ(shown.checks, (std::vector<int>{1, 1, 1, 1, 1}));
        EXPECT_EQ(shown.tabs, "8");
        CUiTestDriver::Click(d, IDCANCEL);
    });
    EXPECT_EQ(O().DoModal(), IDCANCEL);
    EXPECT_EQ(StoredOptions(), std::vector<int>(7, -1));

    // Changed and kept.
    driver.OnDialog(O::IDD, [&](CDialog& d) {
        CUiTestDriver::Click(d, O::IDC_DETAIL_MAX);
        d.CheckDlgButton(O::IDC_ERRORS, BST_UNCHECKED);
        d.CheckDlgButton(O::IDC_GLOBAL_TEMPORARY, BST_UNCHECKED);
        d.SetDlgItemText(O::IDC_TAB_SPACING, "4");
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(O().DoModal(), IDOK);
    EXPECT_EQ(StoredOptions(), (std::vector<int>{2, 1, 0, 4, 1, 0, 1}));

    // Read back as stored.
    driver.OnDialog(O::IDD, [&](CDialog& d) {
        const Shown shown = Read(d);
        EXPECT_EQ(shown.level, 2);
        EXPECT_EQ(shown.checks, (std::vector<int>{1, 0, 1, 0, 1}));
        EXPECT_EQ(shown.tabs, "4");
        CUiTestDriver::Click(d, O::IDC_DETAIL_MIN);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(O().DoModal(), IDOK);
    EXPECT_EQ(StoredOptions(), (std::vector<int>{0, 1, 0, 4, 1, 0, 1}));
}

TEST(ReverseOptionsDialog, ATabSpacingOutsideOneToFiftyKeepsTheDialogOpenAndWritesNothing)
{
    struct Case {
        const char* typed;
        BOOL accepted;
    };
    const Case cases[] = {{"0", FALSE}, {"51", FALSE}, {"huit", FALSE}, {"", FALSE}, {"1", TRUE}, {"50", TRUE}};
    for (const Case& c : cases) {
        vtest::IsolatedSettings settings;
        CUiTestDriver driver;
        std::vector<CString> boxes;
        driver.AnswerMessageBoxes([&](const MessageBoxRequest& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
        BOOL openAfterOk = FALSE;
        driver.OnDialog(O::IDD, [&](CDialog& d) {
            d.SetDlgItemText(O::IDC_TAB_SPACING, c.typed);
            CUiTestDriver::Click(d, IDOK);
            openAfterOk = d.IsWindowVisible();
            if (openAfterOk)
                CUiTestDriver::Click(d, IDCANCEL);
        });
        EXPECT_EQ(O().DoModal(), c.accepted ? IDOK : IDCANCEL) << c.typed;
        EXPECT_EQ(openAfterOk, !c.accepted) << c.typed;
        EXPECT_EQ(boxes.size(), c.accepted ? 0u : 1u) << c.typed;
        EXPECT_EQ(GetRegInt("Reverse", "Tabulation", -1), c.accepted ? atoi(c.typed) : -1) << c.typed;
    }
}
