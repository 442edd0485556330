// The design view's core: its zoom steps, the questions the run view and
// the objects ask of it (modes, grid and snap steps, handles), loading a
// form (codes for blank codes, the group number, run-only "~VOV" files and
// design mode for the others), leaving a run, and the selection bounds.

#include "forms/views/HyperView.h"

#include "forms/kit/HyperOb.h"
#include "forms/objects/RectOb.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vtest::CDesignViewHost;

namespace {

std::vector<int> Zooms(CHyperRunView& view)
{
    std::vector<int> zooms;
    for (INT_PTR i = 0; i < view.GetZoomTable().GetSize(); ++i)
        zooms.push_back(static_cast<int>(view.GetZoomTable().GetAt(i)));
    return zooms;
}

// Writes the host's form to `path` and reads it back into `into` through
// the file, as opening a document does.
void SaveAndOpen(CDesignViewHost& from, CDesignViewHost& into, const std::string& path)
{
    const std::vector<BYTE> bytes = from.Store();
    {
        CFile file(CString::FromUtf8(path), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    CFile file(CString::FromUtf8(path), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    into.View().Serialize(ar);
    ar.Close();
}

} // namespace

TEST(DesignViewCore, ZoomStepsAreTheDesignViewsOnly)
{
    CHyperView view;
    EXPECT_EQ(Zooms(view), (std::vector<int>{50, 100, 150, 200, 300, 400}));
    vtest::CFormViewDouble runView;
    EXPECT_TRUE(Zooms(runView).empty());
    EXPECT_TRUE(view.IsDesignMode());
    EXPECT_FALSE(view.IsRunOnlyView());
}

// Grid steps count only while the grid shows, snap steps while snapping;
// snapping to centres needs both flags and then keeps handles off all but
// objects with end marks.
TEST(DesignViewCore, GridSnapAndHandleAnswersFollowTheFlags)
{
    struct Case {
        DWORD flags;
        int gridStep, snapStep;
        BOOL centre, handles;
    };
    const std::vector<Case> cases = {
        {0, 1, 1, FALSE, TRUE},
        {kGridShown, 8, 1, FALSE, TRUE},
        {kGridSnap, 1, 8, FALSE, TRUE},
        {kGridShown | kGridSnap, 8, 8, FALSE, TRUE},
        {kGridCenter, 1, 1, FALSE, TRUE},
        {kGridSnap | kGridCenter, 1, 8, TRUE, FALSE},
    };
    CHyperView view;
    view.SetGridSteps(8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        view.SetGridFlags(c.flags);
        EXPECT_EQ(view.GetGridStepX(), c.gridStep);
        EXPECT_EQ(view.GetGridStepY(), c.gridStep);
        EXPECT_EQ(view.GetSnapStepX(), c.snapStep);
        EXPECT_EQ(view.GetSnapStepY(), c.snapStep);
        EXPECT_EQ(view.IsCenterSnapOn(), c.centre);
        EXPECT_EQ(view.CanUseHandles(), c.handles);
    }
    view.SetGridFlags(kGridSnap);
    view.SetAllowResize(FALSE);
    EXPECT_FALSE(view.CanUseHandles());
    view.SetDesignMode(FALSE);
    view.SetAllowResize(TRUE);
    EXPECT_FALSE(view.CanUseHandles()) << "no handles while running";
    EXPECT_FALSE(view.IsTextEditMode());
}

// Opening a form runs none of its scripts: it opens in design mode, but a
// run-only "~VOV" file (any case) opens running. Blank codes get codes of
// their type; the next group number is the highest in use.
TEST(DesignViewCore, LoadingNamesBlankCodesAndMakesVovFilesRunOnly)
{
    vtest::TempDir dir;
    CDesignViewHost source(400, 300);
    ASSERT_TRUE(source.IsCreated());
    source.AddRectangle(CRect(10, 10, 60, 40), "  \t");
    source.AddRectangle(CRect(100, 10, 150, 40), "'note");
    CHyperOb* grouped = source.AddRectangle(CRect(200, 10, 250, 40), "Kept");
    grouped->m_nGroupId = 6;

    struct Case {
        const char* name;
        BOOL runOnly;
    };
    for (const Case& c : {Case{"form.frm", FALSE}, Case{"~vovform.frm", TRUE}, Case{"~VOVform.frm", TRUE},
                          Case{"a~vov.frm", FALSE}}) {
        SCOPED_TRACE(c.name);
        CDesignViewHost opened(400, 300);
        ASSERT_TRUE(opened.IsCreated());
        SaveAndOpen(source, opened, dir.File(c.name));
        EXPECT_EQ(opened.View().IsRunOnly(), c.runOnly);
        EXPECT_EQ(opened.View().IsDesignMode(), !c.runOnly);
        const std::vector<CString> codes = opened.Codes();
        ASSERT_EQ(codes.size(), 3u);
        EXPECT_EQ(codes[0], CString("Kept"));
        EXPECT_EQ(codes[1], CString("Rectangle1"));
        EXPECT_EQ(codes[2], CString("Rectangle2"));
        EXPECT_EQ(opened.View().GetNextGroupNumber(), 6);
        EXPECT_EQ(opened.View().GetPrimaryIndex(), -1);
    }
}

// Leaving a failed run returns to design mode; the reset keeps the grid
// shown as it was and sets the mode.
TEST(DesignViewCore, ResetAndAbortSetTheMode)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.SetGridFlags(kGridShown | kGridSnap);
    view.ResetForm(FALSE);
    EXPECT_FALSE(view.IsDesignMode());
    EXPECT_EQ(view.GetGridFlags(), kGridShown | kGridSnap);
    view.AbortRun(FALSE);
    EXPECT_TRUE(view.IsDesignMode());
    view.ResetForm(FALSE);
    view.ResetForm(TRUE);
    EXPECT_TRUE(view.IsDesignMode());
}

// The bounds of the selection, and widened to the grid for tracking while
// snapping to centres.
TEST(DesignViewCore, SelectionBounds)
{
    CDesignViewHost host(400, 300);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    CHyperOb* a = host.AddRectangle(CRect(12, 14, 52, 44), "A");
    CHyperOb* b = host.AddRectangle(CRect(100, 70, 130, 90), "B");
    view.SelectObjectAt(FindObjectIndex(&view.GetObjects(), a));
    CRect bounds;
    view.GetSelectionBounds(&bounds, nullptr, FALSE);
    EXPECT_EQ(bounds, CRect(12, 14, 52, 44));
    view.GetSelection().Add(a);
    view.GetSelection().Add(b);
    view.GetSelectionBounds(&bounds, nullptr, FALSE);
    EXPECT_EQ(bounds, CRect(12, 14, 130, 90));
    view.GetSelectionBounds(&bounds, b, TRUE);
    EXPECT_EQ(bounds, CRect(100, 70, 130, 90)) << "not snapping to centres";
    view.SetGridSteps(10, 10);
    view.SetGridFlags(kGridSnap | kGridCenter);
    view.GetSelectionBounds(&bounds, nullptr, TRUE);
    EXPECT_EQ(bounds, CRect(10, 10, 140, 100));
}
