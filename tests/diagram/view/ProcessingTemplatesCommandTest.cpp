// The view's command "&Paramétrage Modèles de Traitements...": the standard
// types are edited under this program's reservation of the template file,
// which is written only when the edit changed it.

#include "ToolFixture.h"

#include "document/ProcessingTemplates.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"
#include "support/model/ProcessingDialogDouble.h"

#include <string>
#include <vector>

namespace {

// A frame that holds the standard list.
class TemplatesFrame : public vtest::BubbleFrame {
public:
    CListModelesTraitement* GetModelesTraitement() const override { return &standard; }
    // Mutable because the const getter above hands out a writable pointer to it; the test fills
    // this same list directly.
    mutable CListModelesTraitement standard;
};

class ProcessingTemplatesCommandTest : public vtest::ToolTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the templates directory setting is pointed at the
        // temporary directory, so the lists saved and loaded by the test stay there.
        ToolTest::SetUp();
        const CString section = CString::FromAnsi(GetDLLString(30, 1));
        WriteRegString(section, CString::FromAnsi(GetDLLString(31 + kDirTemplates, 1)), CString(dir.Path().c_str()));
    }
    void Run() { view->OnCmdMsg(20141, CN_COMMAND, nullptr, nullptr); }

    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    TemplatesFrame frame;
    vtest::ProcessingDialogDouble dialogs;
};

} // namespace

namespace {

void AddType(CListModelesTraitement& list, const char* name, const char* activityName)
{
    auto* type = new CModeleTraitement;
    type->SetName(name);
    type->SetActivityName(activityName);
    list.AddOnce(type);
}

// Reads through a fresh list, so the names come from the file and not from the frame's memory. The
// load uses EXPECT because a fatal ASSERT can't be used in a function that returns a value.
std::vector<std::string> OnDisk()
{
    CListModelesTraitement read;
    EXPECT_TRUE(read.Load());
    std::vector<std::string> names;
    for (POSITION pos = read.GetList().GetHeadPosition(); pos;)
        names.emplace_back(static_cast<const CModeleTraitement*>(read.GetList().GetNext(pos))->GetName().GetString());
    return names;
}

} // namespace

TEST_F(ProcessingTemplatesCommandTest, StandardListIsWrittenOnlyWhenChangedAndThenReleased)
{
    {
        // The scope destroys this list before the command runs.
        CListModelesTraitement stored;
        AddType(stored, "Ancien", "ANC");
        ASSERT_TRUE(stored.Save());
    }
    // Memory now holds "Memoire" while the file holds "Ancien", so a write during the first run
    // would show up in OnDisk().
    AddType(frame.standard, "Memoire", "MEM");
    BOOL editable = FALSE;
    CMessageDoc* current = nullptr;
    // Returning FALSE reports no change, so the file must still read "Ancien" afterwards. The
    // captured values start as FALSE and null, so the checks fail if the dialog is never reached.
    dialogs.processingTemplates = [&](CListModelesTraitement&, CMessageDoc* model, BOOL standardEditable) {
        editable = standardEditable;
        current = model;
        return FALSE;
    };
    Run();
    EXPECT_TRUE(editable);
    EXPECT_EQ(current, doc.get());
    EXPECT_EQ(OnDisk(), std::vector<std::string>{"Ancien"});

    // Returning TRUE makes the command write the frame's list: "Memoire" from before plus
    // "Conceptuel" added here. "Ancien" was only in the file and disappears, as the list replaces
    // the contents instead of merging with them.
    dialogs.processingTemplates = [&](CListModelesTraitement& standard, CMessageDoc*, BOOL) {
        AddType(standard, "Conceptuel", "OPE");
        return TRUE;
    };
    Run();
    // Written whole and released: it reads back.
    EXPECT_EQ(OnDisk(), (std::vector<std::string>{"Memoire", "Conceptuel"}));
}
