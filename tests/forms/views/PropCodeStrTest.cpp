// The object-code descriptor refuses a code that another object of the form
// has, the form's and the frame's included, and lets the object's own pass.

#include "forms/kit/PropCodeStr.h"

#include "forms/kit/FormContent.h"
#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A form content whose form and frame objects are the test's.
class CCodedContent : public CFormContent {
public:
    // Both lookups return pointers the test sets, null until then.
    CHyperBaseOb* GetFormBase() const override { return m_pForm; }
    CHyperBaseOb* GetFrameBase() const override { return m_pFrame; }
    CHyperBaseOb* m_pForm = nullptr;
    CHyperBaseOb* m_pFrame = nullptr;
};

// A view that shows it.
class CCodedView : public vtest::CFormViewDouble {
public:
    // The members are initialised before this body runs, so m_pCoded already holds the content
    // although it is declared below.
    CCodedView() { ShowContent(m_pCoded); }
    std::shared_ptr<CCodedContent> m_pCoded = std::make_shared<CCodedContent>();
    // Aliases into the content, so setting them on the view changes what the content returns. They
    // have to stay below m_pCoded, as members are initialised in the order of declaration.
    CHyperBaseOb*& m_pForm = m_pCoded->m_pForm;
    CHyperBaseOb*& m_pFrame = m_pCoded->m_pFrame;
};

// Puts Button1 and Edit1 in a view whose form and frame have codes too, and records message boxes
// instead of showing them.
class PropCodeStrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this, so TearDown has to put the previous one back before the
        // fixture goes.
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request.text);
            m_types.push_back(request.type);
            return IDOK;
        });
        m_form.m_strObjectCode = "TheView";
        m_frame.m_strObjectCode = "TheFrame";
        m_view.m_pForm = &m_form;
        m_view.m_pFrame = &m_frame;
        for (const char* code : {"Button1", "Edit1"}) {
            auto* object = new CHyperOb;
            object->m_strObjectCode = code;
            m_view.AddObject(object);
        }
        m_button = m_view.GetObjectAt(0);
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    MessageBoxHandler m_previous;
    std::vector<CString> m_boxes;
    std::vector<UINT> m_types;
    CCodedView m_view;
    CHyperBaseOb m_form;
    CHyperBaseOb m_frame;
    CHyperOb* m_button = nullptr;
};

} // namespace

TEST_F(PropCodeStrTest, ACodeInUseOrReservedIsRefusedAndTheOwnCodePasses)
{
    CPropCodeStr prop(m_button->m_strObjectCode, 27142, TRUE, 40, m_button);
    EXPECT_EQ(prop.m_strValue, CString("Button1"));
    const struct {
        const char* typed;
        const char* named; // the code the warning names; null: accepted
    } cases[] = {
        {"theview", "TheView"}, {"THEFRAME", "TheFrame"}, {"edit1", "Edit1"},
        {"button1", nullptr},   {"Button2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_boxes.clear();
        m_types.clear();
        // Without an exchange object a refusal is the return value; the test below gets it as an
        // exception.
        EXPECT_EQ(prop.Validate(nullptr, c.typed) != FALSE, c.named == nullptr);
        if (c.named) {
            ASSERT_EQ(m_boxes.size(), 1u);
            // The stored spelling is named, not the typed one: "edit1" is refused in the name of
            // Edit1.
            EXPECT_EQ(m_boxes[0], CString("Code objet \"") + c.named + "\" déjà utilisé ou réservé.");
            EXPECT_EQ(m_types[0] & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
        } else {
            EXPECT_TRUE(m_boxes.empty());
        }
    }
}

TEST_F(PropCodeStrTest, ARefusalFailsTheExchange)
{
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, "", "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CDataExchange dx(&dialog, TRUE);
    CPropCodeStr prop(m_button->m_strObjectCode, 27142, TRUE, 40, m_button);
    EXPECT_THROW(prop.Validate(&dx, "TheView"), CUserException);
    EXPECT_TRUE(prop.Validate(&dx, "Free"));

    // m_form is known to the content only and was not added to the view; "Edit1", in use there,
    // passes.
    CPropCodeStr detached(m_form.m_strObjectCode, 27142, TRUE, 40, &m_form);
    EXPECT_TRUE(detached.Validate(&dx, "Edit1")) << "an object without a view checks nothing";
}
