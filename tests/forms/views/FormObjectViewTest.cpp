// The form object with the run view: the scripts' form search finds the
// forms running in a window, and a redraw while designing keeps the view's
// zoom and the objects within the form.

#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "tests/support/formmodel/FormModelTestHelpers.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/interpreter/ValueOps.h"

#include <gtest/gtest.h>

namespace {

using vtest::AsBool;
using vtest::CUpdateCountingOb;
using vtest::Get;

} // namespace

// Runs the form object against view doubles, in a window and without one. The first test gives
// three forms different codes and states and looks them up through the script properties; the
// second sends redraws to one form and watches the zoom, the selection and an object lying partly
// outside.
TEST(HyperViewOb, FormFindFindsRunningFormsWithoutRegardToCase)
{
    vtest::CWindowedFormView running;
    vtest::CWindowedFormView designed;
    ASSERT_TRUE(running.IsCreated() && designed.IsCreated());
    if (!running.View().GetFormOb())
        running.View().CreateFormOb();
    if (!designed.View().GetFormOb())
        designed.View().CreateFormOb();
    running.View().GetFormOb()->m_strFormCode = "Orders";
    designed.View().GetFormOb()->m_strFormCode = "Stock";
    designed.View().m_bDesignMode = TRUE;
    vtest::CFormViewDouble windowless;
    windowless.CreateFormOb();
    windowless.GetFormOb()->m_strFormCode = "Hidden";

    CHyperViewOb& script = *running.View().GetFormOb();
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {{"ORDERS", true}, {"orders", true}, {"Stock", false}, {"Hidden", false}, {"None", false}};
    for (const Case& c : cases) {
        const ScriptValue name(c.name);
        ScriptValue open;
        ASSERT_EQ(Get(script, "IsFormOpen", &open, &name), S_OK);
        EXPECT_EQ(AsBool(open) != FALSE, c.found) << c.name;
        ScriptValue found;
        ASSERT_EQ(Get(script, "FormFind", &found, &name), S_OK);
        // A miss may come back as any value that is not an object, so only a dispatch value with a
        // non-null pointer counts as found.
        const bool isObject = found.vt == VT_DISPATCH && found.pdispVal != nullptr;
        EXPECT_EQ(isObject, c.found) << c.name;
    }
    // Called directly, the search gives the view, not its form object.
    EXPECT_EQ(CHyperViewOb::FindOpenForm("orders"), &running.View());
}

// Three updates set the conditions apart: running with redraw and designing without it change
// nothing, designing with redraw does.
TEST(HyperViewOb, ARedrawWhileDesigningKeepsTheZoomAndTheObjectsWithinTheForm)
{
    vtest::CFormViewDouble view;
    for (DWORD zoom : {50, 100, 200, 400})
        view.GetZoomTable().Add(zoom);
    view.CreateFormOb();
    CHyperViewOb& form = *view.GetFormOb();
    auto* outside = new CUpdateCountingOb;
    const CRect place(-30, 10, 20, 40);
    // The left edge at -30 puts part of the object outside the form.
    view.AddObject(outside, &place, FALSE, TRUE);
    view.m_selection.Add(outside);

    // Running: nothing of the designer's.
    view.SetZoomValue(400);
    form.OnUpdate(TRUE, 0);
    EXPECT_EQ(view.m_selection.GetSize(), 1);
    EXPECT_EQ(outside->GetDrawRect().left, -30);

    view.m_bDesignMode = TRUE;
    form.OnUpdate(FALSE, 0);
    EXPECT_EQ(view.m_selection.GetSize(), 1) << "without redraw";
    // A form whose larger side is 10000 allows 300 % at most.
    form.SetScrollSize(10000, 500);
    form.m_nScrollBars = 1;
    form.OnUpdate(TRUE, 0);
    // The zoom was 400. The table has no 300, so the limit itself is applied, not the nearest
    // entry below it, which would be 200.
    EXPECT_EQ(view.GetZoom(), 300);
    EXPECT_EQ(view.m_selection.GetSize(), 0);
    EXPECT_GE(outside->GetDrawRect().left, 0) << "moved back inside the form";
}
