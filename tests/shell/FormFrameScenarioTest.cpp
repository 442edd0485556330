// A form designed beside a model in the running program: the design bars of
// the main window (the layout bar, the form frame's palette) follow the form
// frame's activation and give way to the model window's bars.

#include "forms/views/HyperFrame.h"
#include "forms/views/PaletteBar.h"
#include "forms/views/RulerBar.h"
#include "support/forms/FormDocTemplate.h"
#include "WorkbenchScenario.h"

#include <gtest/gtest.h>

namespace {

class FormFrameScenario : public WorkbenchScenario {
protected:
    // What the user sees of the main window's bars and the form's design.
    struct Look {
        bool layoutBar, scriptBar, palette, rulers;
        bool operator==(const Look&) const = default;
    };
    Look Seen(CHyperFrame* form) const
    {
        auto shown = [](CWnd* bar) { return bar && bar->GetSafeHwnd() && bar->IsWindowVisible(); };
        return Look{shown(Frame()->GetLayoutBar()), shown(Frame()->GetScriptBar()),
                    shown(form->GetPaletteBar()),
                    shown(form->GetHorzRulerBar()) && shown(form->GetVertRulerBar())};
    }
};

TEST_F(FormFrameScenario, TheDesignBarsFollowActivationBetweenAModelWindowAndAFormFrame)
{
    ASSERT_TRUE(Start());
    NewModel(CDialogNouveauModele::IDC_CONCEPTUAL);
    CMessageView* model = CurrentView();
    ASSERT_NE(model, nullptr);
    auto* modelFrame = dynamic_cast<CMDIChildWnd*>(model->GetParentFrame());
    ASSERT_NE(modelFrame, nullptr);
    EXPECT_FALSE(Frame()->GetLayoutBar()->IsWindowVisible()) << "a model has no layout bar";

    auto* forms = new vtest::CFormDocTemplate;
    m_app->AddDocTemplate(forms);
    CDocument* form = forms->OpenDocumentFile(nullptr);
    Pump();
    ASSERT_NE(form, nullptr);
    auto* formFrame = dynamic_cast<CHyperFrame*>(Frame()->MDIGetActive());
    ASSERT_NE(formFrame, nullptr);
    ASSERT_TRUE(formFrame->IsDesignMode());
    const Look designing{true, false, true, true};
    const Look elsewhere{false, false, false, true};
    EXPECT_EQ(Seen(formFrame), designing);

    // The model window takes over: the form's bars go, its rulers stay with it.
    modelFrame->MDIActivate();
    Pump();
    ASSERT_EQ(Frame()->MDIGetActive(), modelFrame);
    EXPECT_EQ(Frame()->GetCurrentModelView(), model);
    EXPECT_EQ(Seen(formFrame), elsewhere);
    EXPECT_EQ(formFrame->GetPaletteBar(), nullptr) << "the palette exists only while the design bars are shown";

    // And back, any number of times.
    for (int round = 0; round < 2; ++round) {
        formFrame->MDIActivate();
        Pump();
        ASSERT_EQ(Frame()->MDIGetActive(), formFrame);
        EXPECT_EQ(Seen(formFrame), designing) << "round " << round;
        modelFrame->MDIActivate();
        Pump();
        EXPECT_EQ(Seen(formFrame), elsewhere) << "round " << round;
    }

    // The form closed from the model window leaves the bars as the model has them.
    form->OnCloseDocument();
    Pump();
    EXPECT_EQ(Frame()->MDIGetActive(), modelFrame);
    EXPECT_FALSE(Frame()->GetLayoutBar()->IsWindowVisible());
    EXPECT_FALSE(Frame()->GetScriptBar()->IsWindowVisible());
    EXPECT_TRUE(m_boxes.empty());
}

} // namespace
