// The viewer of a generation's result files, as the model-exchange library
// shows it once the window layer installed it: the files listed, the one
// chosen opened in the program's text editor.

#include "dbgen/views/DialogFichiersResultat.h"
#include "platform/core/DocTemplate.h"
#include "platform/kx/KX.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using D = CDialogFichiersResultat;

// The text editor's template: records what it is asked to open.
class RecordingEditor : public CMultiDocTemplate {
public:
    RecordingEditor() : CMultiDocTemplate(0, nullptr, nullptr, nullptr) {}
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL) override
    {
        opened.push_back(CString::FromAnsi(path));
        return nullptr;
    }
    std::vector<CString> opened;
};

struct Fixture {
    struct Application : vtest::InstalledApplication {
        CDocTemplate* GetEditorTemplate() const override { return editor; }
        RecordingEditor* editor = nullptr;
    } application;
    RecordingEditor editor;
    CUiTestDriver driver;
    VRKXResultFilesViewer previous = VRKXSetResultFilesViewer(nullptr);

    Fixture()
    {
        application.editor = &editor;
        CDialogFichiersResultat::Install();
        VRKXRemoveAllResultFiles();
        // A Windows-1252 name, as the generations give them.
        for (const CString& path : {CString("/scripts/VENTES.SQL"), CString("/scripts/CLIENT.TBL"),
                                    CString("/scripts/LIVRÉE.TBL"), CString("/ailleurs/VENTESRUL.SQL")})
            VRKXAddResultFile(path);
    }
    ~Fixture()
    {
        VRKXSetResultFilesViewer(previous);
        VRKXRemoveAllResultFiles();
    }
    void Show(const std::function<void(CDialog&)>& action)
    {
        driver.OnDialog(D::IDD, action);
        VRKXShowResultFiles("Vandrel", nullptr, "/scripts", "vredit");
    }
};

CListBox& Files(CDialog& d) { return *DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(D::IDC_FILES)); }

} // namespace

TEST(ResultFilesViewer, ListsTheFilesAndOpensTheOneChosenInTheEditor)
{
    Fixture f;
    std::vector<CString> lines;
    CString folder;
    int selected = -1;
    f.Show([&](CDialog& d) {
        folder = d.GetDlgItemText(D::IDC_DIRECTORY);
        for (int i = 0; i < Files(d).GetCount(); ++i) {
            CString text;
            Files(d).GetText(i, text);
            lines.push_back(text);
        }
        selected = Files(d).GetCurSel();
        Files(d).SetCurSel(2);
        CUiTestDriver::Click(d, IDOK);
    });
    EXPECT_EQ(folder, "/scripts");
    EXPECT_EQ(lines, (std::vector<CString>{"VENTES.SQL", "CLIENT.TBL", "LIVRÉE.TBL", "/ailleurs/VENTESRUL.SQL"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(f.editor.opened, (std::vector<CString>{"/scripts/LIVRÉE.TBL"}));

    // A double click opens the file of its line; closing opens nothing.
    f.Show([&](CDialog& d) {
        Files(d).SetCurSel(3);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_FILES, LBN_DBLCLK), 0);
    });
    f.Show([&](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); });
    EXPECT_EQ(f.editor.opened, (std::vector<CString>{"/scripts/LIVRÉE.TBL", "/ailleurs/VENTESRUL.SQL"}));
}

TEST(ResultFilesViewer, AnEmptyListShowsNothing)
{
    Fixture f;
    VRKXRemoveAllResultFiles();
    BOOL shown = FALSE;
    f.Show([&](CDialog&) { shown = TRUE; });
    EXPECT_FALSE(shown);
    EXPECT_TRUE(f.editor.opened.empty());
}
