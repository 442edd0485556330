// A running form printed to PDF: every window control's look is on the page
// once, whether its live window shows it on the screen or not.

#include "forms/kit/HyperCtrl.h"
#include "forms/objects/BtnCtrlOb.h"
#include "forms/objects/CheckOb.h"
#include "forms/objects/ComboOb.h"
#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/ListBoxOb.h"
#include "forms/objects/MLEditOb.h"
#include "forms/objects/RadioOb.h"
#include "forms/objects/SliderOb.h"
#include "forms/objects/SpinnerOb.h"
#include "forms/objects/TabCtrlOb.h"
#include "forms/objects/TreeCtrlOb.h"
#include "forms/views/HyperView.h"

#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"
#include "support/forms/PrintedPages.h"

#include "platform/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using vtest::Occurrences;

} // namespace

// Eleven controls go into a design view, the form is started and painted, then printed while still
// running. The page text read back from the PDF decides the result: a count of 0 means a control's
// look is missing, 2 that it was printed twice.
TEST(ControlsPrint, ARunningFormPrintsEachControlOnce)
{
    vtest::TempDir dir;
    vtest::CDesignViewHost host(640, 420);
    ASSERT_TRUE(host.IsCreated());
    CHyperView& view = host.View();
    view.SetPrintMargins(CRect(0, 0, 0, 0));
    // Null text leaves the object with the text it was built with. The update comes last so that
    // it sees both the place and the text. The result is a plain CHyperOb, hence the cast for the
    // combo box.
    auto add = [&](CHyperOb* object, const CRect& place, const char* text) {
        host.Add(object, place);
        if (text)
            object->SetText(text);
        object->OnUpdate(TRUE, FALSE);
        return object;
    };
    add(new CBtnCtrlOb, CRect(10, 10, 130, 40), "Pushbutton");
    add(new CCheckOb, CRect(10, 50, 130, 74), "Checkbox");
    add(new CRadioOb, CRect(10, 80, 130, 104), "Radiochoice");
    auto* combo = static_cast<CComboOb*>(add(new CComboOb, CRect(10, 110, 130, 134), nullptr));
    // The word expected from the combo box is its selected text, set through this field rather
    // than through SetText.
    combo->m_strSelText = "Combochoice";
    add(new CListBoxOb, CRect(10, 140, 130, 200), "Listline");
    add(new CEditCtrlOb, CRect(10, 210, 130, 234), "Editbox");
    add(new CMLEditOb, CRect(10, 240, 130, 300), "Multiline");
    add(new CSliderOb, CRect(10, 310, 130, 340), nullptr);
    add(new CSpinnerOb, CRect(140, 310, 156, 340), nullptr);
    add(new CTabCtrlOb, CRect(160, 10, 400, 160), nullptr);
    add(new CTreeCtrlOb, CRect(420, 10, 620, 200), nullptr);
    ASSERT_TRUE(view.StartRun(FALSE));
    view.Invalidate();
    view.UpdateWindow();
    // Eleven objects less the tab control gives 10; objects that aren't a CHyperCtrl are skipped.
    int live = 0;
    for (int i = 0; i < view.GetObjectCount(); ++i)
        if (auto* control = dynamic_cast<CHyperCtrl*>(view.GetObjectAt(i)))
            live += control->GetControlWindow(FALSE) != nullptr;
    EXPECT_EQ(live, 10) << "every window control runs in its window (the tab control has none)";

    const std::string pdf = dir.File("running.pdf");
    CUiTestDriver driver;
    // The answer must be in place before OnFilePrint asks for it.
    vtest::AnswerPrintTo(driver, pdf);
    view.OnFilePrint();
    // Stopping comes after printing, so live windows exist during it, and before the assertions,
    // which may leave the test early.
    view.StopRun(FALSE);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(CUiTestDriver::PdfPageCount(pdf), 1);
    const std::string text = CUiTestDriver::PdfPageText(pdf, 1);
    // The slider and spinner have no word to look for. The tab and tree words are never set here;
    // they come from the objects themselves.
    for (const char* word : {"Pushbutton", "Checkbox", "Radiochoice", "Combochoice", "Listline", "Editbox",
                             "Multiline", "Tab 1", "Tab 2", "Tab 3", "TreeCtrl"})
        EXPECT_EQ(Occurrences(text, word), 1) << word << " in:\n" << text;
}
