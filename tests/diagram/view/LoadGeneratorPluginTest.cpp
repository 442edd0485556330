// The view loads its document's generator plug-in: the target asked when
// there is none (or when told to ask), a missing library shown and the
// choice asked again, another target freeing the former one first. The
// plug-ins are the stand-in's copies under the English names ("Langue" 1:
// the French ones are the real modules); the choice window is answered here.

#include "diagram/VuePartielle.h"
#include "diagram/view/MessageView.h"
#include "document/DriverSGBD.h"
#include "document/GeneratorPlugin.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/EventPump.h"
#include "platform/core/MessageBox.h"
#include "platform/kx/KX.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/view/PropertiesRecorder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace {

CString PluginPath(const char* name) { return GetGeneratorPluginsFolder() + name; }

bool IsLoaded(const CString& path)
{
    void* handle = dlopen(path.ToUtf8().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// The choice window: each call takes the next answer and notes its proposal.
std::deque<int> g_answers;
std::vector<int> g_proposals;
int AnswerChoice(const char*, void*, int proposal)
{
    g_proposals.push_back(proposal);
    if (g_answers.empty())
        return 0;
    const int answer = g_answers.front();
    g_answers.pop_front();
    return answer;
}

// What the wait cursor saw: the load runs under it.
std::function<void()> g_atLoad;
BOOL NoteWaitCursor(BOOL begin)
{
    if (begin && g_atLoad)
        g_atLoad();
    return TRUE;
}

class LoadGeneratorPluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteRegInt(AfxLoadString(kIdsProfileSection), "Langue", 1);
        const CString section = CString::FromAnsi(GetDLLString(30, 1));
        WriteRegString(section, CString::FromAnsi(GetDLLString(31 + kDirDrivers, 1)),
                       CString((m_drivers.Path() + "/").c_str()));
        for (const auto& [file, name, type] : {std::tuple{"PROG.VRD", "Progress", 27}, {"MAGIC.VRD", "Magic", 26}}) {
            CDriverSGBD driver;
            driver.SetName(name);
            driver.SetFileName(file);
            driver.SetType(static_cast<SHORT>(type));
            driver.CreateDefaultSections();
            ASSERT_EQ(driver.Save(), 1);
        }
        m_previousHook = VRKXSetWindowHook(VRKXWindowHook{&AnswerChoice, nullptr, nullptr});
        m_previousWait = SetWaitCursorHandler(&NoteWaitCursor);
        g_answers.clear();
        g_proposals.clear();
        g_atLoad = nullptr;
        m_doc.SetInteractive(FALSE);
        m_doc.SetModelKind(CMessageDoc::kLogical);
        m_doc.AddView(&m_view);
    }
    void TearDown() override
    {
        m_doc.RemoveView(&m_view);
        UnloadGeneratorPlugin(&m_doc);
        SetWaitCursorHandler(m_previousWait);
        VRKXSetWindowHook(m_previousHook);
        g_atLoad = nullptr;
    }
    WORD Load(BOOL ask, std::deque<int> answers)
    {
        g_answers = std::move(answers);
        g_proposals.clear();
        return m_view.LoadGeneratorPlugin(ask);
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_drivers;
    CMessageBoxRecorder m_boxes;
    vtest::PropertiesRecorder m_properties;
    CMessageDoc m_doc;
    CMessageView m_view;
    VRKXWindowHook m_previousHook{};
    WaitCursorHandler m_previousWait = nullptr;
};

} // namespace

TEST_F(LoadGeneratorPluginTest, WithoutAChoiceTheRememberedOneIsProposedAndTheChosenLoads)
{
    SaveGeneratorChoice(2);
    EXPECT_EQ(Load(FALSE, {1}), 1);
    EXPECT_EQ(g_proposals, std::vector<int>{2});
    EXPECT_EQ(m_doc.GetGeneratorChoice(), 1);
    EXPECT_EQ(GetSavedGeneratorChoice(), 1);
    ASSERT_NE(m_doc.GetGeneratorModule(), nullptr);
    EXPECT_TRUE(IsLoaded(PluginPath("vrp73en.so")));
    ASSERT_NE(m_doc.GetTargetDriver(), nullptr);
    EXPECT_EQ(m_doc.GetTargetDriver()->GetName(), "Progress");
    EXPECT_EQ(m_properties.refreshed, 1);

    // Loaded, the next command asks nothing and keeps the library.
    HMODULE module = m_doc.GetGeneratorModule();
    EXPECT_EQ(Load(FALSE, {}), 1);
    EXPECT_TRUE(g_proposals.empty());
    EXPECT_EQ(m_doc.GetGeneratorModule(), module);
    EXPECT_TRUE(m_boxes.MessageBoxes().empty());
}

TEST_F(LoadGeneratorPluginTest, AStoredChoiceLoadsWithoutAskingAndIsProposedWhenAsked)
{
    m_doc.SetGeneratorChoice(2);
    EXPECT_EQ(Load(FALSE, {}), 2);
    EXPECT_TRUE(g_proposals.empty());
    EXPECT_TRUE(IsLoaded(PluginPath("vrmaen.so")));
    EXPECT_EQ(m_doc.GetTargetDriver()->GetName(), "Magic");
    EXPECT_EQ(m_properties.refreshed, 0);

    // Asked, the stored target is preselected; the same answer keeps the library.
    HMODULE module = m_doc.GetGeneratorModule();
    EXPECT_EQ(Load(TRUE, {2}), 2);
    EXPECT_EQ(g_proposals, std::vector<int>{2});
    EXPECT_EQ(m_doc.GetGeneratorModule(), module);

    // Cancelled, nothing changes.
    EXPECT_EQ(Load(TRUE, {0}), 0);
    EXPECT_EQ(m_doc.GetGeneratorChoice(), 2);
    EXPECT_EQ(m_doc.GetGeneratorModule(), module);
}

TEST_F(LoadGeneratorPluginTest, AStoredNumberOfNoTargetAsks)
{
    SaveGeneratorChoice(4);
    m_doc.SetGeneratorChoice(9);
    EXPECT_EQ(Load(FALSE, {1}), 1);
    EXPECT_EQ(g_proposals, std::vector<int>{4});
    EXPECT_EQ(m_doc.GetGeneratorChoice(), 1);
    EXPECT_TRUE(m_boxes.MessageBoxes().empty());
}

TEST_F(LoadGeneratorPluginTest, AnotherTargetFreesTheFormerLibraryAndDriverBeforeLoading)
{
    ASSERT_EQ(Load(FALSE, {1}), 1);
    const CString former = PluginPath("vrp73en.so");
    bool formerLoadedAtLoad = true;
    bool driverAtLoad = true;
    g_atLoad = [&] {
        formerLoadedAtLoad = IsLoaded(former);
        driverAtLoad = m_doc.GetTargetDriver() != nullptr;
    };
    m_properties.refreshed = 0;
    EXPECT_EQ(Load(TRUE, {4}), 4);
    EXPECT_FALSE(formerLoadedAtLoad);
    EXPECT_FALSE(driverAtLoad);
    EXPECT_FALSE(IsLoaded(former));
    EXPECT_TRUE(IsLoaded(PluginPath("vrnaten.so")));
    EXPECT_EQ(m_doc.GetTargetDriver(), nullptr);
    EXPECT_EQ(m_properties.refreshed, 1);

    // A hidden properties window is left alone.
    m_properties.visible = FALSE;
    EXPECT_EQ(Load(TRUE, {2}), 2);
    EXPECT_EQ(m_properties.refreshed, 1);
}

TEST_F(LoadGeneratorPluginTest, AMissingLibraryIsShownAndTheChoiceAskedAgain)
{
    // The English Magic v7 library is not built.
    SaveGeneratorChoice(2);
    EXPECT_EQ(Load(FALSE, {3, 0}), 0);
    ASSERT_EQ(m_boxes.MessageBoxes().size(), 1u);
    const MessageBoxRequest& box = m_boxes.MessageBoxes()[0];
    EXPECT_EQ(box.text, PluginPath("vrma7en.so") + " : \n" + GetDLLText(kDllGeneratorNotLoaded));
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    // Asked again with the remembered choice, which the failure left as it was.
    EXPECT_EQ(g_proposals, (std::vector<int>{2, 2}));
    EXPECT_EQ(GetSavedGeneratorChoice(), 2);
    // Cancelled: the document keeps the failed target, without a library.
    EXPECT_EQ(m_doc.GetGeneratorChoice(), 3);
    EXPECT_EQ(m_doc.GetGeneratorModule(), nullptr);

    // The next command tries that library again before asking anything.
    EXPECT_EQ(Load(FALSE, {1}), 1);
    ASSERT_EQ(m_boxes.MessageBoxes().size(), 2u);
    EXPECT_EQ(m_boxes.MessageBoxes()[1].text, m_boxes.MessageBoxes()[0].text);
    EXPECT_EQ(g_proposals, std::vector<int>{2});
    EXPECT_TRUE(IsLoaded(PluginPath("vrp73en.so")));
}
