// The diagram view: zoom and pages, scrolling, the command table, selection,
// deletion, printing and picture export.
#include "ToolFixture.h"

#include "document/DocumentHeader.h"
#include "document/UserTypes.h"
#include "foundation/MessageItem.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "foundation/MethodObject.h"
#include "platform/core/File.h"
#include "records/OptionsGenerales.h"
#include "support/model/DocumentDialogDouble.h"
#include "platform/draw/MetaFile.h"
#include "platform/ui/Printing.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/CommCtrl.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "workspace/Project.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using vtest::ToolTest;

namespace {

// Records what an update rule sets.
class RecordingCmdUI : public CCmdUI {
public:
    // The id is all a rule needs to be routed here. The overrides store values without calling the
    // base class, so no menu or control has to exist.
    explicit RecordingCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    void SetRadio(BOOL on) override { checked = on ? 1 : 0; }
    void SetText(LPCTSTR text) override { this->text = text; }
    // Keeping "not set" apart from FALSE lets IsEnabled tell a rule that disables the command from
    // one that only sets its check mark.
    int enabled = -1; // -1: not set
    int checked = -1;
    CString text;
};

class ViewTest : public ToolTest {
protected:
    // Whether the command is enabled as the menus see it: its update rule, or a handler alone.
    BOOL IsEnabled(UINT id)
    {
        RecordingCmdUI ui(id);
        // A rule may run and still leave the enabled state alone, for instance when it only sets a
        // check. The value then stays -1 and the question falls through to the search for a
        // handler.
        if (view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr) && ui.enabled != -1)
            return ui.enabled;
        AFX_CMDHANDLERINFO info;
        // With a handler info passed in, OnCmdMsg reports whether a handler exists and does not
        // call it, so asking never runs the command.
        return view->OnCmdMsg(id, CN_COMMAND, nullptr, &info);
    }
    int CheckOf(UINT id)
    {
        RecordingCmdUI ui(id);
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        // Gives -1 when no rule set a check, which differs from 0, a mark explicitly taken off.
        return ui.checked;
    }
    void Run(UINT id) { view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
};

} // namespace

TEST_F(ViewTest, PageGridCoversWholePagesAndAZeroPageCountsAsA4)
{
    app.m_screenPage = CSize(800, 1100);
    view->ComputePageGrid();
    // Only whole pages count: 16000 / 800 = 20 across, and 16000 / 1100 = 14.5 gives 14 down. The
    // area is one unit more than the pages cover: 20 * 800 + 1 = 16001 and 14 * 1100 + 1 = 15401.
    EXPECT_EQ(view->GetPagesAcross(), 20);
    EXPECT_EQ(view->GetPagesDown(), 14);
    EXPECT_EQ(view->GetDrawingAreaSize(), CSize(16001, 15401));

    // Without a printer page the grid would be undefined: an A4 page at the screen's resolution.
    app.m_screenPage = CSize(0, 0);
    view->ComputePageGrid();
    CClientDC screen(nullptr);
    // A4 is 2100 by 2970 tenths of a millimetre, and an inch is 254 of them. At 96 dots per inch
    // MulDiv rounds this to 794 by 1123 pixels, which gives 20 pages across and 14 down.
    const CSize a4(MulDiv(screen.GetDeviceCaps(LOGPIXELSX), 2100, 254),
                   MulDiv(screen.GetDeviceCaps(LOGPIXELSY), 2970, 254));
    EXPECT_EQ(view->GetPagesAcross(), 16000 / a4.cx);
    EXPECT_EQ(view->GetPagesDown(), 16000 / a4.cy);

    // A rectangle outside every page collects none; one across two pages collects both, row by row.
    app.m_screenPage = CSize(800, 1100);
    view->ComputePageGrid();
    view->CollectPagesForRect(CRect(-500, -500, -10, -10));
    EXPECT_EQ(view->GetUsedPages().GetSize(), 0);
    // Once normalised the rectangle runs from (700, 1000) to (900, 1200), across the page limits
    // at x = 800 and y = 1100. Pages are numbered from 1 along rows of 20, so it touches 1 and 2
    // in the first row, 21 and 22 in the second.
    view->CollectPagesForRect(CRect(900, 1200, 700, 1000)); // not normalised
    ASSERT_EQ(view->GetUsedPages().GetSize(), 4);
    EXPECT_EQ(view->GetUsedPages()[0], 1);
    EXPECT_EQ(view->GetUsedPages()[1], 2);
    EXPECT_EQ(view->GetUsedPages()[2], 21);
    EXPECT_EQ(view->GetUsedPages()[3], 22);
}

TEST_F(ViewTest, FitAllPagesZoomNeverGivesZero)
{
    // A page so small that the area holds a huge grid: the factor stops at 2, never 0.
    app.m_screenPage = CSize(1, 1);
    view->ComputePageGrid();
    view->FitAllPagesZoom();
    EXPECT_GT(view->GetZoomFactor(0), 0);
    app.m_screenPage = CSize(794, 1123);
    view->ComputePageGrid();
    view->FitAllPagesZoom();
    const int g = view->GetZoomFactor(0);
    // Factors are in thousandths, as 330 for 33% shows in the zoom test, so these bounds allow
    // from 0.2% to 20%.
    EXPECT_EQ(g % 2, 0);
    EXPECT_GE(g, 2);
    EXPECT_LE(g, 200);
}

TEST_F(ViewTest, ANewSubModelShowsAtOneToOneFromTheTop)
{
    vtest::DocumentDialogDouble dialogs;
    // Accepts the description unchanged, so that CreateSubModel goes through without a real
    // dialog.
    dialogs.description = [](ModelDescription&) { return TRUE; };
    Run(32829); // the first zoom of the table
    // Zoom and centre are first moved away from the values expected below. Otherwise the checks
    // would hold even if creating the sub-model reset nothing.
    view->SetCentre(CPoint(900, 700));
    ASSERT_NE(view->GetZoom(), 7);

    CVuePartielle* created = doc->CreateSubModel();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(view->GetActiveSubModel(), created);
    EXPECT_EQ(view->GetZoom(), 7);
    EXPECT_EQ(view->GetCentre(), CPoint(0, 0));
}

TEST_F(ViewTest, TheTitleNamesTheSubModelTheViewShows)
{
    auto* other = new CVuePartielle;
    other->SetName("Commandes");
    other->SetId(2);
    doc->AddSubModel(other);
    view->ActivateSubModel(other);
    // The last 11 characters are the colon, the space and the 9 letters of the name. What comes
    // before them is left open.
    EXPECT_TRUE(doc->GetTitle().Right(11) == CString(": Commandes")) << doc->GetTitle().GetString();
}

TEST_F(ViewTest, ZoomCommandsAndTheirEnabling)
{
    struct Row {
        UINT id;
        int index;
    };
    // The command ids do not follow the order of the zooms, so each is paired with its index in
    // the table. Index 7 is 1:1, and the last row leaves the view at 11, where the "Zoom plus"
    // checks start.
    const Row fixed[] = {{32829, 1}, {32822, 2}, {32823, 3}, {32824, 4}, {32808, 5}, {32825, 6},
                         {60564, 7}, {32826, 8}, {32827, 9}, {32828, 10}, {32809, 11}};
    EXPECT_EQ(view->GetZoom(), 7);
    EXPECT_FALSE(IsEnabled(32813)); // no previous size yet
    for (const Row& row : fixed) {
        const int before = view->GetZoom();
        Run(row.id);
        EXPECT_EQ(view->GetZoom(), row.index) << row.id;
        EXPECT_EQ(view->GetPreviousZoom(), before) << row.id;
        EXPECT_TRUE(IsEnabled(row.id));
    }
    EXPECT_EQ(view->GetZoomFactor(4), 330); // "33%"
    // At the top of the table "Zoom plus" waits; "Zoom moins" from 1 goes to the fit-all entry.
    EXPECT_FALSE(IsEnabled(60561));
    // The command is run although its rule disables it: the handler itself has to stop at the end
    // of the table, because a command can arrive without its rule being asked.
    Run(60561);
    EXPECT_EQ(view->GetZoom(), 11);
    Run(32829);
    Run(60562);
    EXPECT_EQ(view->GetZoom(), 0);
    EXPECT_FALSE(IsEnabled(60562));
    Run(60562);
    EXPECT_EQ(view->GetZoom(), 0);
    EXPECT_TRUE(IsEnabled(60561));
    Run(60561);
    EXPECT_EQ(view->GetZoom(), 1);
    // "Toutes les pages" takes entry 0.
    Run(32811);
    EXPECT_EQ(view->GetZoom(), 0);
    // The mapping scales logical units by the zoom.
    Run(32808); // 50%
    // With the scroll offset at zero only the scale is left in the conversion, so 200 by 100
    // logical units become 100 by 50 pixels at 50%.
    view->ScrollToPosition(CPoint(0, 0));
    CPoint p(200, 100);
    view->LogicalToClient(&p);
    EXPECT_EQ(p, CPoint(100, 50));
}

TEST_F(ViewTest, UsedPagesThenPreviousSizeKeepsTheChosenZoom)
{
    Add(CRect(100, 100, 1500, 900));
    Run(32812); // "Pages utilisées"
    const int chosen = view->GetZoom();
    EXPECT_LT(chosen, 7); // 1400 units do not fit a 600-pixel window at 1:1
    // Unlike the fixed zooms above, this command leaves the new zoom as the previous one too.
    // "Taille précédente" is therefore enabled but returns to the same zoom, not to 7.
    EXPECT_EQ(view->GetPreviousZoom(), chosen);
    // The view centres on the figure: (100 + 1500) / 2 = 800 and (100 + 900) / 2 = 500.
    EXPECT_EQ(view->GetCentre(), CPoint(800, 500));
    EXPECT_TRUE(IsEnabled(32813));
    Run(32813); // "Taille précédente"
    EXPECT_EQ(view->GetZoom(), chosen);
}

// An embedded object's place goes to its server in the view's pixels and
// comes back in logical units: at another zoom than 1:1 the two differ.
TEST_F(ViewTest, EmbeddedItemPositionsFollowTheZoom)
{
    CFigure* figure = Add(CRect(100, 100, 300, 200));
    CMessageItem item(doc.get(), figure);
    item.SetObject({1}, CSize(1000, 1000));
    view->SetZoom(11, 0); // 2:1
    ASSERT_NE(view->GetZoom(), 7);

    CRect expected = figure->GetRect();
    // The expected place comes from the view's own conversion, so the test holds whatever the
    // scroll position is.
    view->LogicalRectToClient(&expected);
    CRect position;
    item.OnGetItemPosition(position);
    EXPECT_EQ(position, expected);
    // At 2:1 the 200 units of the figure take up 400 pixels. Equal widths would mean the logical
    // rectangle had been passed on unconverted.
    EXPECT_NE(position.Width(), figure->GetRect().Width());
    // The same place handed back is no move.
    EXPECT_FALSE(item.OnChangeItemPosition(position));
    EXPECT_EQ(figure->GetRect(), CRect(100, 100, 300, 200));
}

TEST_F(ViewTest, KeysScrollTheView)
{
    view->ScrollToPosition(CPoint(0, 0));
    struct Row {
        UINT key;
        BOOL ctrl;
        int dx; // sign of the change
        int dy;
    };
    // The order matters, since each key starts from where the previous one left the view. From the
    // origin a move up or left would have no room, so the key that goes forward comes before the
    // one that comes back.
    const Row rows[] = {
        {VK_NEXT, FALSE, 0, 1}, {VK_PRIOR, FALSE, 0, -1}, {VK_DOWN, FALSE, 0, 1}, {VK_UP, FALSE, 0, -1},
        {VK_RIGHT, FALSE, 1, 0}, {VK_LEFT, FALSE, -1, 0}, {VK_RIGHT, TRUE, 1, 0}, {VK_LEFT, TRUE, -1, 0},
        {VK_END, FALSE, 0, 1},  {VK_HOME, FALSE, 0, -1}, {VK_END, TRUE, 1, 1},  {VK_HOME, TRUE, -1, -1},
    };
    for (const Row& row : rows) {
        const CPoint before = view->GetScrollPosition();
        // The modifier is held for this one message and released at once, so it cannot change the
        // meaning of the next row's key.
        if (row.ctrl)
            AfxSetHeldModifierKeys(FCONTROL);
        view->SendMessage(WM_KEYDOWN, row.key, 1);
        if (row.ctrl)
            AfxSetHeldModifierKeys(0);
        const CPoint after = view->GetScrollPosition();
        // How far a key scrolls is not fixed by this test, so only the direction on each axis is
        // compared.
        auto sign = [](LONG v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
        EXPECT_EQ(sign(after.x - before.x), row.dx) << row.key << " ctrl " << row.ctrl;
        EXPECT_EQ(sign(after.y - before.y), row.dy) << row.key << " ctrl " << row.ctrl;
    }
    // The centre follows the scrolling.
    view->SendMessage(WM_KEYDOWN, VK_NEXT, 1);
    CRect client;
    view->GetClientRect(&client);
    CPoint centre = client.CenterPoint();
    view->ClientToLogical(&centre);
    EXPECT_EQ(view->GetCentre(), centre);
}

TEST_F(ViewTest, ToolCommandsSelectTheirTools)
{
    Run(60451);
    ASSERT_NE(view->GetCurrentTool(), nullptr);
    EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 4);
    EXPECT_EQ(CheckOf(60451), 1);
    EXPECT_EQ(CheckOf(60447), 0);
    CDrawingTool* rectangle = view->GetCurrentTool();
    Run(60447);
    // The same tool object is expected, not just one with the same id: changing tools keeps a
    // pointer to the one left.
    EXPECT_EQ(view->GetPreviousTool(), rectangle);
    EXPECT_EQ(CheckOf(60447), 1);
    EXPECT_TRUE(IsEnabled(60472));
    // The object tools answer their commands too.
    EXPECT_TRUE(IsEnabled(32841));
    Run(20224);
    ASSERT_NE(view->GetCurrentTool(), nullptr);
    EXPECT_EQ(view->GetCurrentTool()->GetToolId(), 30);
    EXPECT_EQ(CheckOf(20224), 1);
}

TEST_F(ViewTest, SelectionKeepsAMovablePrimaryAndAnswersAgainForTheSame)
{
    CFigure* first = Add(CRect(10, 10, 60, 60));
    CFigure* second = Add(CRect(100, 10, 160, 60));
    // SelectFigure answers 0 when it changed the selection and 1 when the figure was already in
    // it.
    EXPECT_EQ(view->SelectFigure(first), 0);
    EXPECT_EQ(view->SelectFigure(first), 1); // already selected: nothing done
    EXPECT_EQ(view->SelectFigure(second, TRUE), 0);
    EXPECT_EQ(view->GetSelectionCount(), 2);
    // The figure added last becomes the primary one, while GetFirstSelected still gives the
    // oldest.
    EXPECT_EQ(view->GetPrimarySelection(), second);
    EXPECT_EQ(view->GetFirstSelected(), first);
    // An embedded object's item answers for its figure.
    CMessageItem item(nullptr, first);
    EXPECT_TRUE(view->IsSelected(&item));
    view->DeselectFigure(second);
    // Removing the primary figure hands the role to the one still selected. Passing nullptr, as
    // below, empties the whole selection.
    EXPECT_EQ(view->GetPrimarySelection(), first);
    view->DeselectFigure(nullptr);
    EXPECT_EQ(view->GetSelectionCount(), 0);
    EXPECT_FALSE(view->IsSelected(&item));
    // Select all, then the commands that need a selection are enabled.
    EXPECT_FALSE(IsEnabled(57632));
    EXPECT_TRUE(IsEnabled(57642));
    Run(57642);
    EXPECT_EQ(view->GetSelectionCount(), 2);
    EXPECT_TRUE(IsEnabled(57632));
    EXPECT_TRUE(IsEnabled(57634)); // plain figures copy
    EXPECT_TRUE(IsEnabled(18239));
    // The handles are drawn and erased in pairs: after deselection the window is as before.
    view->DeselectFigure(nullptr);
    const auto before = CUiTestDriver::ScreenPicture(*view);
    view->SelectFigure(first);
    view->SelectFigure(second, TRUE);
    // Makes sure that handles were drawn at all; without it the comparison after deselection would
    // prove nothing.
    EXPECT_NE(CUiTestDriver::ScreenPicture(*view), before);
    view->DeselectFigure(nullptr);
    EXPECT_EQ(CUiTestDriver::ScreenPicture(*view), before);
}

TEST_F(ViewTest, DeletingPlainFiguresAsksNothingAndIsOneUndoBlock)
{
    Add(CRect(10, 10, 60, 60));
    Add(CRect(100, 10, 160, 60));
    Run(57642);
    // Created before the deletion so that any dialog the command opens is recorded.
    CUiTestDriver driver;
    Run(57632);
    EXPECT_TRUE(driver.DialogsShown().empty());
    EXPECT_EQ(FigureCount(), 0);
    EXPECT_EQ(view->GetSelectionCount(), 0);
    EXPECT_EQ(LastUndoLabel(), 3645);
    EXPECT_TRUE(IsEnabled(57643));
    Run(57643);
    // One undo brings both figures back, which shows that the two deletions were recorded as a
    // single block.
    EXPECT_EQ(FigureCount(), 2);
}

TEST_F(ViewTest, PrintedPageMappingShiftsEachAxisByItsOwnRatio)
{
    view->m_nPrintScale = 1000;
    view->m_nPrintColumns = 3;
    // The two points give the shift, 10 across and 20 down in screen units. Scaled to the printer
    // this is 10 * 5 = 50 and 20 * 6 = 120, the origin of page 1.
    view->m_ptPrintFrom = CPoint(0, 0);
    view->m_ptPrintTo = CPoint(10, 20);
    const CSize screen(800, 1000);
    const CSize printer(4000, 6000); // 5 across, 6 down
    struct Row {
        int page;
        CPoint origin;
    };
    // Further pages move the origin back by whole printer pages. With 3 columns, page 6 has (6 -
    // 1) % 3 = 2 columns before it and (6 - 1) / 3 = 1 row above; a plain 6 % 3 would put it in
    // the wrong column.
    const Row rows[] = {
        {1, CPoint(50, 120)},                  // column 1, row 1
        {3, CPoint(50 - 2 * 4000, 120)},       // column 3
        {4, CPoint(50, 120 - 6000)},           // row 2, column 1
        {6, CPoint(50 - 2 * 4000, 120 - 6000)} // a multiple of the columns: last column
    };
    for (const Row& row : rows) {
        const auto mapping = view->MapPrintedPage(row.page, screen, printer);
        EXPECT_EQ(mapping.windowExtent, screen);
        EXPECT_EQ(mapping.viewportExtent, printer);
        EXPECT_EQ(mapping.viewportOrigin, row.origin) << row.page;
    }
    view->m_nPrintScale = 500;
    // At half scale a printed page holds twice as much of the drawing in each direction: 800 *
    // 1000 / 500 = 1600 and 1000 * 1000 / 500 = 2000.
    EXPECT_EQ(view->MapPrintedPage(1, screen, printer).windowExtent, CSize(1600, 2000));
}

TEST_F(ViewTest, PrintedFramesLeaveOutTheSidesSharedWithNeighbours)
{
    // Two pages side by side, a simple frame: no line where they meet.
    view->m_nPrintFrame = 163;
    view->m_bPrintShadow = FALSE;
    // Page 1 is on the left and page 2 on the right. In a single row neither has a neighbour above
    // or below, so top and bottom lines stay on both.
    view->m_nPrintColumns = 2;
    view->m_nPrintRows = 1;
    const CSize printer(200, 100);
    auto framed = [&](int page) {
        CDC dc;
        EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        bitmap.CreateBitmap(printer.cx, printer.cy, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        // A bitmap created without initial bits has undefined contents, so it is painted white
        // first; a sampled pixel of another colour then means a line was drawn there.
        dc.FillSolidRect(0, 0, printer.cx, printer.cy, RGB(255, 255, 255));
        view->DrawPageFrame(&dc, page, printer);
        struct Sides {
            // One pixel is read in the middle of each edge, away from the corners, where the line
            // of an adjoining side would be seen as well.
            bool top, bottom, left, right;
        } sides{dc.GetPixel(100, 0) != RGB(255, 255, 255), dc.GetPixel(100, 99) != RGB(255, 255, 255),
                dc.GetPixel(0, 50) != RGB(255, 255, 255), dc.GetPixel(199, 50) != RGB(255, 255, 255)};
        // bitmap is destroyed before dc, and a bitmap cannot be deleted while selected into a
        // device context, so the old one goes back first.
        dc.SelectObject(old);
        return sides;
    };
    const auto left = framed(1);
    EXPECT_TRUE(left.top && left.bottom && left.left);
    EXPECT_FALSE(left.right);
    const auto right = framed(2);
    EXPECT_TRUE(right.top && right.bottom && right.right);
    EXPECT_FALSE(right.left);
    // No frame at all.
    view->m_nPrintFrame = 162;
    const auto none = framed(1);
    EXPECT_FALSE(none.top || none.bottom || none.left || none.right);
}

TEST_F(ViewTest, OpenWorkspaceModelsAreTheProjectHeadersWithADocument)
{
    // The services ask through the notifier.
    const CDiagramNotifier& notifier = *view;
    CProject& project = GetWorkspaceProject();
    // The project is shared, so the checks compare with the count found at the start and do not
    // assume it is empty.
    const int before = notifier.CountOpenWorkspaceModels();
    CDocumentHeader closed; // a header read from its file alone
    CMessageDoc other;
    project.AddModelHeader(&closed);
    EXPECT_EQ(notifier.CountOpenWorkspaceModels(), before);
    project.AddModelHeader(other.GetHeader());
    EXPECT_EQ(notifier.CountOpenWorkspaceModels(), before + 1);
    // The project was given the addresses of two locals. Both must be taken out before the test
    // ends, or it would keep pointers to objects that no longer exist.
    project.RemoveModelHeader(&closed);
    project.RemoveModelHeader(other.GetHeader());
    EXPECT_EQ(notifier.CountOpenWorkspaceModels(), before);
}

TEST_F(ViewTest, ExportWritesAPlaceableHeaderAndLeavesNoTemporaryFile)
{
    vtest::TempDir dir;
    // An unset TMPDIR and an empty one both end up as an empty string here, and both are restored
    // as unset.
    const std::string previous = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    const std::filesystem::path temp = std::filesystem::path(dir.Path()) / "tmp";
    std::filesystem::create_directories(temp);
    // Temporary files go to a folder of the test's own, so anything left behind by the export can
    // be found there.
    setenv("TMPDIR", temp.c_str(), 1);
    Add(CRect(0, 0, 200, 100));
    const std::filesystem::path out = std::filesystem::path(dir.Path()) / "dessin.wmf";
    const BOOL written = view->ExportMetafile(CString(out.c_str()), FALSE);
    // The environment is restored before the first ASSERT, because a failing ASSERT leaves the
    // test at once and later tests would inherit the changed folder.
    if (previous.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", previous.c_str(), 1);
    ASSERT_TRUE(written);
    EXPECT_TRUE(std::filesystem::is_empty(temp));

    std::ifstream in(out, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Also guards the subtraction further down, where the size of the header is taken off the size
    // of the file.
    ASSERT_GT(bytes.size(), kPlaceableHeaderBytes);
    PlaceableMetaHeader header;
    ASSERT_TRUE(ReadPlaceableHeader(bytes.data(), bytes.size(), &header));
    EXPECT_EQ(header.key, 0x9AC6CDD7u);
    EXPECT_TRUE(IsPlaceableChecksumValid(header));
    // Smaller than a page: the box shrinks with its share of the page and keeps the proportions.
    const int w = 201 + 1; // shapes' bounds run one past the right edge
    EXPECT_LE(header.right, 3634);
    EXPECT_LE(header.bottom, 5432);
    EXPECT_EQ(header.left, 0);
    EXPECT_EQ(header.top, 0);
    // The width is the figure's share of a page 794 wide, scaled to 3634 and cut to an integer:
    // 202 / 794 * 3634 = 924.5 gives 924. The height is checked by its ratio alone, with room for
    // rounding.
    EXPECT_EQ(header.right, static_cast<int>(static_cast<double>(w) / 794 * 3634));
    EXPECT_NEAR(static_cast<double>(header.bottom) / header.right, 102.0 / w, 0.02);
    // The metafile behind the header plays.
    HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - kPlaceableHeaderBytes),
                                           bytes.data() + kPlaceableHeaderBytes);
    EXPECT_NE(metafile, nullptr);
    DeleteMetaFile(metafile);
}

namespace {

// A frame that counts the locks and progress bars asked of it, with its general options.
class LockCountingFrame : public vtest::BubbleFrame {
public:
    int LockFile(const CString&) override
    {
        ++locks;
        return 0;
    }
    // The getter is const but returns a modifiable pointer, hence the cast. The options remain a
    // member of the frame and end with it.
    COptionsGenerales* GetOptionsGenerales() const override { return const_cast<COptionsGenerales*>(&options); }
    void BeginStatusProgress(const CString&, int) override { ++progressBars; }
    COptionsGenerales options;
    int locks = 0;
    int progressBars = 0;
};

// Opens a view on a model read from `path`, as a frame does.
void OpenView(CMessageDoc& doc, CWnd& parent)
{
    auto* view = new CMessageView; // ends with its window
    doc.AddView(view);
    // A failing ASSERT leaves this function only, and the calling test goes on; this is also why
    // the function returns void.
    ASSERT_TRUE(parent.CreateEx(0, "", "Parent", WS_POPUP, CRect(0, 0, 320, 240), nullptr, 0));
    ASSERT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
    view->OnInitialUpdate();
}

} // namespace

TEST(ViewOpening, TheLockAtOpeningFollowsTheOptionAndSparesAProtectedModel)
{
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    vtest::TempDir dir;
    const std::string path = dir.File("modele.mcd");
    // The file only has to exist at the path given to the document. Its content is never loaded,
    // as the test calls SetPathName and not OnOpenDocument.
    std::ofstream(path) << "model";
    struct Case {
        BOOL autoLock;
        BOOL protectedModel;
        int locks;
    };
    for (const Case c : {Case{TRUE, FALSE, 1}, Case{FALSE, FALSE, 0}, Case{TRUE, TRUE, 0}}) {
        SCOPED_TRACE(testing::Message() << "autoLock " << c.autoLock << ", protected " << c.protectedModel);
        LockCountingFrame frame;
        // The option and the protection have to be set before OpenView, since the lock is decided
        // while the view opens.
        frame.options.SetAutoLock(c.autoLock);
        CMessageDoc doc;
        doc.AddSubModel(new CVuePartielle("Principal"));
        doc.SetPathName(CString(path.c_str()));
        doc.SetLocked(c.protectedModel);
        CWnd parent;
        OpenView(doc, parent);
        EXPECT_EQ(frame.locks, c.locks);
        // Takes the child view down with it while the document and the frame are still alive.
        parent.DestroyWindow();
    }
}

TEST(ViewOpening, AModelWithoutUserTypesStartsWithTheWorkspaceOnes)
{
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    // Written after IsolatedSettings is in place, so the templates folder is redirected for this
    // test and the user's own settings stay untouched.
    WriteRegString(CString::FromAnsi(GetDLLString(30, 1)), CString::FromAnsi(GetDLLString(31 + kDirTemplates, 1)),
                   CString(dir.Path().c_str()));
    {
        // The block ends before a view opens: the archive is destroyed first and flushes into the
        // file, then the file closes. The opening thus reads a complete file.
        CUserTypesMap installed;
        auto* amount = new CUserType;
        amount->m_wCode = 4;
        amount->m_strName = "MONTANT";
        installed.AddType(amount);
        installed.SetLastCode(4);
        CFile file;
        ASSERT_TRUE(file.Open(CString(dir.File(CUserTypesMap::kFileName).c_str()), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        installed.Serialize(ar);
    }
    for (const BOOL hasOwn : {FALSE, TRUE}) {
        SCOPED_TRACE(testing::Message() << "own types " << hasOwn);
        LockCountingFrame frame;
        CMessageDoc doc;
        doc.AddSubModel(new CVuePartielle("Principal"));
        if (hasOwn) {
            auto* own = new CUserType;
            own->m_wCode = 1;
            own->m_strName = "CODE";
            doc.GetUserTypes()->AddType(own);
            doc.GetUserTypes()->SetLastCode(1);
        }
        CWnd parent;
        OpenView(doc, parent);
        const CUserTypesMap& types = *doc.GetUserTypes();
        // One type in both cases: the installed MONTANT fills an empty map, but is not merged into
        // a model that already has CODE.
        EXPECT_EQ(types.GetCount(), 1);
        EXPECT_EQ(types.FindByName("MONTANT") != nullptr, !hasOwn);
        EXPECT_EQ(types.FindByName("CODE") != nullptr, hasOwn);
        parent.DestroyWindow();
    }
}

TEST(ViewOpening, FiguresAreRecomputedAtOpeningOnlyWhenAskedAndTheModelHasObjects)
{
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    struct Case {
        BOOL asked;
        BOOL withObject;
        int refreshes;
    };
    for (const Case c : {Case{TRUE, TRUE, 1}, Case{TRUE, FALSE, 0}, Case{FALSE, TRUE, 0}}) {
        SCOPED_TRACE(testing::Message() << "asked " << c.asked << ", object " << c.withObject);
        LockCountingFrame frame;
        CMessageDoc doc;
        doc.AddSubModel(new CVuePartielle("Principal"));
        if (c.withObject) {
            // The object goes into the model without a figure in the sub-model, so the refresh
            // depends on the model having objects, not on anything being drawn.
            auto* object = new CMethodObject;
            object->SetName("CLIENT");
            doc.AddObject(object);
        }
        // The request is off by default, so a model is refreshed only if something asked for it
        // before the view opens.
        EXPECT_FALSE(doc.GetRefreshFiguresAfterLoad());
        doc.SetRefreshFiguresAfterLoad(c.asked);
        CWnd parent;
        OpenView(doc, parent);
        // The refresh is seen through the progress bar it starts in the frame: one bar for one
        // pass over the model, none when it is skipped.
        EXPECT_EQ(frame.progressBars, c.refreshes);
        parent.DestroyWindow();
    }
}
