// The database commands of a logical model's view hand the view, or its
// document, to what the program installed, and do nothing without it.

#include "diagram/DatabaseGenerationHost.h"
#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "platform/core/CommandIds.h"
#include "support/view/ToolApplication.h"
#include "tests/dbgen/GenerationDialogDouble.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sends the view's database commands through OnCmdMsg, once before a host is installed and once
// with a double in place, and compares what the double was handed. The fixture supplies a logical,
// non-interactive document with one current sub-model and a view living in a parent window.
// RecordedGenerations keeps one list per generation, so a test sees which call arrived, with which
// state and how often. The installed host is shared by the whole program, so each test puts the
// previous one back before its local double is destroyed.
struct RecordedGenerations : CDatabaseGenerationHost {
    std::vector<CDiagramState*> scripts;
    std::vector<CDiagramState*> triggers;
    std::vector<CDiagramState*> updates;
    void GenerateScript(CDiagramState* state) override { scripts.push_back(state); }
    void GenerateTriggers(CDiagramState* state) override { triggers.push_back(state); }
    void UpdateDatabase(CDiagramState* state) override { updates.push_back(state); }
    CString GetProcedureHeader(CRegleGestion*, CDriverSGBD*, CTransformationMLDMPD*) override { return CString(); }
    CString GetParameterTypeText(CMessageLink*, CDriverSGBD*, CTransformationMLDMPD*) override { return CString(); }
};

class DatabaseCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_doc.SetModelKind(CMessageDoc::kLogical);
        m_doc.SetInteractive(FALSE);
        auto* sub = new CVuePartielle("Principal");
        sub->SetId(1);
        m_doc.AddSubModel(sub);
        // Must match the id given to the sub-model above, or the document would have no such
        // sub-model to make current.
        m_doc.SetCurrentSubModelCode(1);
        m_view = new CMessageView; // ends with its window
        m_doc.AddView(m_view);
        ASSERT_TRUE(m_parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, 0));
        ASSERT_TRUE(m_view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 280), &m_parent, 1));
        m_view->OnInitialUpdate();
    }
    // Destroying the parent also destroys the child view, which deletes itself, so m_view is never
    // deleted here. It happens before the members are destroyed, while the document and the
    // application still exist.
    void TearDown() override { m_parent.DestroyWindow(); }
    void Send(UINT command) { m_view->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr); }

    vtest::ApplicationWithTools m_app;
    CMessageDoc m_doc;
    CMessageView* m_view = nullptr;
    CWnd m_parent;
};

TEST_F(DatabaseCommands, ScriptAndTriggerGenerationsRunOnTheView)
{
    Send(kCmdGenerateScript);
    Send(kCmdGenerateTriggersScript);

    RecordedGenerations generations;
    CDatabaseGenerationHost* previous = SetDatabaseGenerationHost(&generations);
    Send(kCmdGenerateScript);
    Send(kCmdGenerateTriggersScript);
    SetDatabaseGenerationHost(previous);
    EXPECT_EQ(generations.scripts, std::vector<CDiagramState*>{m_view});
    EXPECT_EQ(generations.triggers, std::vector<CDiagramState*>{m_view});
}

TEST_F(DatabaseCommands, TheUpdateScriptGenerationRunsOnTheView)
{
    Send(kCmdGenerateUpdateScript);

    RecordedGenerations generations;
    CDatabaseGenerationHost* previous = SetDatabaseGenerationHost(&generations);
    Send(kCmdGenerateUpdateScript);
    SetDatabaseGenerationHost(previous);
    EXPECT_EQ(generations.updates, std::vector<CDiagramState*>{m_view});
    // The update command must not also set off the script or trigger generation.
    EXPECT_TRUE(generations.scripts.empty() && generations.triggers.empty());
}

TEST_F(DatabaseCommands, TheCurrentDbmsIsChosenForTheViewsDocument)
{
    Send(kCmdSelectDbms);

    std::vector<CMessageDoc*> asked;
    {
        // The double lives only in this block, while the list it fills by reference is declared
        // outside and can be checked afterwards.
        vtest::GenerationDialogDouble host;
        host.currentDbms = [&](CMessageDoc* document, CString*) {
            asked.push_back(document);
            return IDOK;
        };
        Send(kCmdSelectDbms);
    }
    EXPECT_EQ(asked, std::vector<CMessageDoc*>{&m_doc});
}

// The driver settings sheet edits the drivers of the drivers directory,
// loaded for it, starting on none.
TEST_F(DatabaseCommands, TheDriverSettingsEditTheDriversReadFromTheirFiles)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir directory;
    // Written before Save and before the command, so that both work with the temporary directory;
    // the driver itself is given only a bare file name.
    WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((directory.Path() + "/").c_str()));
    CDriverSGBD made;
    made.SetName("PostgreSQL");
    made.SetFileName("PG.VRD");
    ASSERT_TRUE(made.Save());

    Send(kCmdDriverSettings);

    std::vector<CString> names;
    // Starts on a non-null driver, so the final null check passes only if the callback ran and was
    // really handed null.
    CDriverSGBD* first = &made;
    {
        vtest::GenerationDialogDouble host;
        host.driverSettings = [&](CListDriverSGBD* drivers, CDriverSGBD* shown) {
            // GetNext returns the driver at pos and moves pos on, to null after the last one.
            for (POSITION pos = drivers->GetList().GetHeadPosition(); pos;)
                names.push_back(static_cast<CDriverSGBD*>(drivers->GetList().GetNext(pos))->GetName());
            first = shown;
            return IDOK;
        };
        Send(kCmdDriverSettings);
    }
    EXPECT_EQ(names, std::vector<CString>{"PostgreSQL"});
    EXPECT_EQ(first, nullptr);
}

} // namespace
