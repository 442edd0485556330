// A small form of shapes (a captioned rectangle, a shadowed ellipse, a
// sunken rectangle, a hatched ellipse at 30 degrees) painted by the run view
// at 100 %, and in design mode at 200 % with the selection's handles and the
// snap marks, look as reviewed; with the form's scroll bars on or off the
// picture is the same: objects, texts, handles and marks at one scale. The
// golden form file, loaded into the same view, looks as reviewed too.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/objects/CircleOb.h"
#include "forms/objects/RectOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The run view, and in design mode what the design view adds: the handles
// of selected objects and the snap marks of every object that has some.
class CPictureView : public vtest::CFormViewDouble {
public:
    BOOL ShowsGeometry() const override { return m_bDesignMode; }
    void DrawForm(CDC* dc, RECT clip) override
    {
        CFormViewDouble::DrawForm(dc, clip);
        if (!m_bDesignMode)
            return;
        for (int i = 0; i < GetObjectCount(); ++i)
            if (CAnchorHolder* snaps = GetObjectAt(i)->GetAnchorHolder(0))
                snaps->DrawSnaps(dc, TRUE);
    }
};

struct PictureForm {
    PictureForm(int zoom, BOOL design, int scrollBars)
    {
        Open(zoom);
        auto* form = new CHyperViewOb; // the view's
        form->m_crColor = RGB(255, 255, 255);
        form->m_nScrollBars = scrollBars;
        form->m_nScrollWidth = 340;
        form->m_nScrollHeight = 200;
        view->SetFormOb(form);
        view->m_bDesignMode = design;
        view->m_bCanUseHandles = design;
        view->SetZoomValue(zoom);

        auto* group = new CRectOb;
        Add(group, CRect(10, 10, 170, 100));
        group->m_strText = "Caption";
        group->m_nBorderStyle = 0;
        group->m_crBorder = RGB(0, 0, 128);

        auto* ellipse = new CCircleOb;
        Add(ellipse, CRect(190, 15, 310, 75));
        ellipse->m_crBack = RGB(255, 255, 160);
        ellipse->m_nPenWidth = 2;
        ellipse->m_nShadowStyle = 2;

        auto* sunken = new CRectOb;
        Add(sunken, CRect(30, 125, 150, 175));
        sunken->m_strText.Empty();
        sunken->m_nBorderStyle = 2;
        sunken->m_crBack = RGB(200, 230, 255);

        auto* hatched = new CCircleOb;
        Add(hatched, CRect(200, 110, 300, 170));
        hatched->m_nHatchStyle = 4;
        hatched->m_crFore = RGB(0, 128, 0);
        hatched->SetRotation(30);

        for (int i = 0; i < view->GetObjectCount(); ++i)
            view->GetObjectAt(i)->RecalcRect();
        if (design) {
            group->Select(TRUE);
            hatched->Select(FALSE);
        }
        view->Invalidate(TRUE);
    }
    // The form of a form file, its objects as the file has them.
    PictureForm(int zoom, BOOL design, const std::string& formFile)
    {
        Open(zoom);
        EXPECT_TRUE(view->LoadFormFile(formFile.c_str()));
        view->m_bDesignMode = design;
        view->m_bCanUseHandles = design;
        view->SetZoomValue(zoom);
        if (design) {
            view->GetObjectAt(2)->Select(TRUE);
            view->GetObjectAt(3)->Select(FALSE);
        }
        view->Invalidate(TRUE);
    }
    void Open(int zoom)
    {
        const int width = 340 * zoom / 100;
        const int height = 200 * zoom / 100;
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0));
        view = new CPictureView; // deleted with its window
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 1));
    }
    ~PictureForm()
    {
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    void Add(CHyperOb* object, const CRect& r)
    {
        view->AddObject(object, &r, FALSE, TRUE);
        object->RecalcBounds();
    }

    CWnd parent;
    CPictureView* view = nullptr;
};

BOOL Matches(CWnd& window, const char* name, std::string* why)
{
    return CUiTestDriver::MatchesReference(window, std::string(VANDREL_TEST_DATA_DIR) + "/forms/" + name, 64, 40, why);
}

} // namespace

TEST(ShapesPicture, RunViewAt100PercentLooksAsReviewed)
{
    for (int scrollBars : {0, 3}) {
        SCOPED_TRACE(scrollBars);
        PictureForm form(100, FALSE, scrollBars);
        std::string why;
        EXPECT_TRUE(Matches(*form.view, "shapes-run-100.png", &why)) << why;
    }
}

TEST(ShapesPicture, DesignModeAt200PercentShowsHandlesAndSnapMarks)
{
    for (int scrollBars : {0, 3}) {
        SCOPED_TRACE(scrollBars);
        PictureForm form(200, TRUE, scrollBars);
        std::string why;
        EXPECT_TRUE(Matches(*form.view, "shapes-design-200.png", &why)) << why;
    }
}

TEST(ShapesPicture, TheGoldenFormLooksAsReviewed)
{
    // Run view at 100 %; design mode at 200 % with the rectangle and the
    // turned rectangle selected and the ellipse's snap marks.
    const std::string fixture = std::string(VANDREL_TEST_DATA_DIR) + "/forms/fixture.frm";
    struct Case {
        int zoom;
        BOOL design;
        const char* picture;
    };
    for (const Case& c : {Case{100, FALSE, "fixture-run-100.png"}, Case{200, TRUE, "fixture-design-200.png"}}) {
        SCOPED_TRACE(c.picture);
        PictureForm form(c.zoom, c.design, fixture);
        ASSERT_EQ(form.view->GetObjectCount(), 5);
        std::string why;
        EXPECT_TRUE(Matches(*form.view, c.picture, &why)) << why;
    }
}
