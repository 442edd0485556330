// The edit boxes as the design view draws them (no window): the sunken
// border or none, the alignments, the object's colours or the system's, the
// help button's room, the multi-line box's inactive scroll bars and wrapped
// text; at 100 %, looked at and kept as the reference picture.

#include "forms/kit/HyperViewOb.h"
#include "forms/objects/EditCtrlOb.h"
#include "forms/objects/EditLongOb.h"
#include "forms/objects/MLEditOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/ui/TestDriver.h"
#include "platform/core/WinDefs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EditForm {
    EditForm()
    {
        EXPECT_TRUE(parent.CreateEx(0, "", "Form", WS_POPUP | WS_VISIBLE, CRect(0, 0, 360, 220), nullptr, 0));
        view = new vtest::CFormViewDouble; // deleted with its window
        EXPECT_TRUE(view->Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 220), &parent, 1));
        auto* form = new CHyperViewOb; // the view's
        form->m_crColor = RGB(255, 255, 255);
        view->SetFormOb(form);
        view->m_bDesignMode = TRUE;
    }
    ~EditForm()
    {
        if (parent.GetSafeHwnd())
            parent.DestroyWindow();
    }
    template <class T> T* Add(const CRect& r, const char* text)
    {
        auto* box = new T;
        view->AddObject(box, &r, FALSE, TRUE);
        box->SetPosition(&r);
        box->m_strText = text;
        return box;
    }

    vtest::IsolatedSettings settings;
    CWnd parent;
    vtest::CFormViewDouble* view = nullptr;
};

} // namespace

TEST(EditBoxPicture, DesignImagesLookAsReviewed)
{
    EditForm f;
    auto* first = f.Add<CEditCtrlOb>(CRect(10, 10, 170, 34), "Left text");
    auto* centred = f.Add<CEditCtrlOb>(CRect(190, 10, 350, 34), "Centred, no border");
    centred->m_nAlignment = 1;
    centred->m_nBorderDrawn = 0;
    auto* coloured = f.Add<CEditLongOb>(CRect(10, 50, 170, 74), "42");
    coloured->m_nAlignment = 2;
    coloured->m_crBack = RGB(255, 255, 192);
    coloured->m_crFore = RGB(0, 0, 192);
    auto* system = f.Add<CEditDblOb>(CRect(190, 50, 350, 74), "3.5");
    system->m_crBack = RGB(255, 192, 192);
    system->m_bUseColors = 0;
    system->m_bHelpButton = 1;
    auto* lines = f.Add<CMLEditOb>(CRect(10, 90, 170, 200),
                                   "A multi-line box wraps its words when it has no horizontal scrolling.");
    lines->m_nHScroll = 0;
    auto* both = f.Add<CMLEditOb>(CRect(190, 90, 350, 200), "Both scroll bars");
    both->m_nHScroll = WS_HSCROLL;
    for (int i = 0; i < f.view->GetObjectCount(); ++i)
        f.view->GetObjectAt(i)->RecalcRect();
    f.view->Invalidate(TRUE);
    // None of them has a window in design.
    for (int i = 0; i < f.view->GetObjectCount(); ++i)
        EXPECT_EQ(f.view->GetObjectAt(i)->GetControlWindow(FALSE), nullptr);
    std::string why;
    EXPECT_TRUE(CUiTestDriver::MatchesReference(*f.view, std::string(VANDREL_TEST_DATA_DIR) + "/forms/edit-boxes-100.png",
                                                64, 40, &why))
        << why;
    // The text rectangles the designer edits in place: one line high for a single-line box.
    EXPECT_EQ(first->m_rcText2.Height(), first->m_nLineHeight);
    EXPECT_GT(lines->m_rcText2.Height(), lines->m_nLineHeight);
}
