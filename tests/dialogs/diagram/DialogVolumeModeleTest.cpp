// The model volume: the view's command shows its figures in the volume
// dialog, in thousands with digits grouped by three; a logical model shows
// its tables row and the total only.

#include "diagram/view/MessageView.h"
#include "dialogs/WindowDialogHost.h"
#include "dialogs/diagram/DialogVolumeModele.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "objects/relational/Table.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using D = CDialogVolumeModele;

// Open must come first in each test, since it builds the host, document and view that Add and
// RunVolume rely on.
class VolumeDialogTest : public ::testing::Test {
protected:
    // Does by hand what a frame would normally do: the view joins the document, gets its window,
    // and only then receives OnInitialUpdate. The method returns void because ASSERT_TRUE leaves
    // the enclosing function with a plain return.
    void Open(WORD kind)
    {
        host = std::make_unique<CWindowDialogHosts>();
        doc = std::make_unique<CMessageDoc>();
        doc->SetModelKind(kind);
        doc->SetInteractive(FALSE);
        view = new CMessageView;
        doc->AddView(view);
        ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1));
        view->OnInitialUpdate();
    }
    // Destroying the parent also destroys the view's child window, and this happens while the host
    // and the document still exist.
    void TearDown() override
    {
        parent.DestroyWindow();
        host.reset();
    }
    // A row's figure is size times occurrences divided by 1000, summed over the objects of its
    // type: 200 by 500 gives 100. In these tests type 1 feeds the first row, 2 the second and 5
    // the tables row.
    void Add(CDataObject* object, WORD type, DWORD estimated, DWORD computed, DWORD occurrences)
    {
        object->SetTypeCode(type);
        object->SetEstimatedSize(estimated);
        object->SetCalculatedSize(computed);
        object->SetOccurrences(occurrences);
        doc->AddObject(object);
    }
    struct Shown {
        CString texts[6];
        BOOL visible[6] = {};
        CString firstLabel, caption;
        BOOL secondLabelVisible = FALSE;
    };
    // Runs the view's command and reads what the dialog shows.
    Shown RunVolume()
    {
        Shown shown;
        // Registered before the command runs and called while the modal dialog is open, the only
        // time its controls can be read. If no dialog came up, the texts would stay empty and the
        // callers' comparisons would fail.
        driver.OnDialog(D::IDD, [&](CDialog& d) {
            // The tests index texts and visible by this order: 0 and 1 are the first row, 2 and 3
            // the second, 4 and 5 the total.
            const UINT ids[6] = {D::IDC_FIRST_ESTIMATED, D::IDC_FIRST_COMPUTED, D::IDC_SECOND_ESTIMATED,
                                 D::IDC_SECOND_COMPUTED, D::IDC_TOTAL_ESTIMATED, D::IDC_TOTAL_COMPUTED};
            for (int i = 0; i < 6; ++i) {
                shown.texts[i] = d.GetDlgItemText(ids[i]);
                shown.visible[i] = d.GetDlgItem(ids[i])->IsWindowVisible();
            }
            shown.firstLabel = d.GetDlgItemText(D::IDC_FIRST_LABEL);
            shown.secondLabelVisible = d.GetDlgItem(D::IDC_SECOND_LABEL)->IsWindowVisible();
            shown.caption = d.GetWindowText();
            CUiTestDriver::Click(d, IDOK);
        });
        view->OnCmdMsg(22000, CN_COMMAND, nullptr, nullptr);
        return shown;
    }

    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    std::unique_ptr<CWindowDialogHosts> host;
    std::unique_ptr<CMessageDoc> doc;
    CMessageView* view = nullptr;
    CWnd parent;
};

} // namespace

TEST_F(VolumeDialogTest, ConceptualModelShowsEntitiesRelationshipsAndTotals)
{
    Open(CMessageDoc::kConceptual);
    Add(new CConceptualData, 1, 200, 300, 500);        // 100 and 150 thousand
    Add(new CConceptualData, 1, 1000, 1000, 999000);   // 999 000 thousand
    Add(new CConceptualData, 2, 4000, 999, 1000);      // 4 000 and 999 thousand
    const Shown shown = RunVolume();
    EXPECT_EQ(shown.caption, CString("Calcul du volume global du modèle (en milliers)"));
    EXPECT_EQ(shown.firstLabel, CString("Volume global des entités :"));
    // 100 + 999 000 estimated and 150 + 999 000 computed; adding the second row gives the totals 1
    // 003 100 and 1 000 149.
    EXPECT_EQ(shown.texts[0], CString("999 100"));
    EXPECT_EQ(shown.texts[1], CString("999 150"));
    EXPECT_EQ(shown.texts[2], CString("4 000"));
    EXPECT_EQ(shown.texts[3], CString("999"));
    EXPECT_EQ(shown.texts[4], CString("1 003 100"));
    EXPECT_EQ(shown.texts[5], CString("1 000 149"));
    for (BOOL visible : shown.visible)
        EXPECT_TRUE(visible);
    EXPECT_TRUE(shown.secondLabelVisible);
}

TEST_F(VolumeDialogTest, EmptyConceptualModelShowsZeroEverywhere)
{
    Open(CMessageDoc::kConceptual);
    const Shown shown = RunVolume();
    for (const CString& text : shown.texts)
        EXPECT_EQ(text, CString("0"));
}

TEST_F(VolumeDialogTest, LogicalModelShowsOnlyTheTablesRowAndTheTotal)
{
    Open(CMessageDoc::kLogical);
    // A million thousands; the calculated column goes beyond 32 bits.
    Add(new CTable, 5, 1000, 4000000, 1000000);
    const Shown shown = RunVolume();
    EXPECT_EQ(shown.firstLabel, CString("Volume globale des tables :"));
    EXPECT_EQ(shown.texts[0], CString("1 000 000"));
    // 4 000 000 by 1 000 000 must be multiplied in 64 bits before the division by 1000, as the
    // product is far above the range of a DWORD.
    EXPECT_EQ(shown.texts[1], CString("4 000 000 000"));
    EXPECT_EQ(shown.texts[4], CString("1 000 000"));
    EXPECT_EQ(shown.texts[5], CString("4 000 000 000"));
    EXPECT_FALSE(shown.secondLabelVisible);
    EXPECT_FALSE(shown.visible[2]);
    EXPECT_FALSE(shown.visible[3]);
    EXPECT_TRUE(shown.visible[4]);
}

// Needs no document or view, because the dialog takes texts that are already formatted and does
// not compute them from objects.
TEST(VolumeDialog, LooksAsReviewed)
{
    CUiTestDriver driver;
    D::Volumes volumes;
    volumes.firstEstimated = "1 200 000";
    volumes.firstComputed = "999";
    volumes.secondEstimated = "4 000";
    volumes.secondComputed = "0";
    volumes.totalEstimated = "1 204 000";
    volumes.totalComputed = "999";
    D dialog(volumes);
    driver.OnDialog(D::IDD, [&](CDialog& d) {
        std::string why;
        const std::string data = std::string(VANDREL_TEST_DATA_DIR) + "/dialogs/";
        // EXPECT rather than ASSERT, so that after a mismatch the click below still closes the
        // dialog and DoModal returns.
        EXPECT_TRUE(CUiTestDriver::MatchesReference(d, data + "dialog-22001.png", 96, 60, &why)) << why;
        CUiTestDriver::Click(d, IDOK);
    });
    dialog.DoModal();
}
