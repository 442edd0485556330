#include "controls/frame/VRMDIChildWnd.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CModelDoc : public CDocument {
    DECLARE_DYNCREATE(CModelDoc)
};
IMPLEMENT_DYNCREATE(CModelDoc, CDocument)

class CModelView : public CView {
    DECLARE_DYNCREATE(CModelView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CModelView, CView)

class VRMDIChildWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = new CMDIFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Vandrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        m_app.m_pMainWnd = m_main;
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr; // not the program's window: its end must not end the run
        m_main->DestroyWindow();
    }

    CWinApp m_app{"Vandrel"};
    CMDIFrameWnd* m_main = nullptr;
};

TEST_F(VRMDIChildWndTest, ModelWindowFromATemplateIsExactlyThisFrameWithItsView)
{
    const CRuntimeClass* frameClass = RUNTIME_CLASS(CVRMDIChildWnd);
    EXPECT_STREQ(frameClass->m_lpszClassName, "CVRMDIChildWnd");
    EXPECT_EQ(frameClass->m_pBaseClass, RUNTIME_CLASS(CMDIChildWnd));
    EXPECT_EQ(frameClass->m_wSchema, 0xFFFFu);
    EXPECT_EQ(CRuntimeClass::FromName("CVRMDIChildWnd"), frameClass);

    auto* kind = new CMultiDocTemplate(0, RUNTIME_CLASS(CModelDoc), frameClass, RUNTIME_CLASS(CModelView));
    m_app.AddDocTemplate(kind);
    CDocument* doc = kind->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);

    CMDIChildWnd* active = m_main->MDIGetActive();
    ASSERT_NE(active, nullptr);
    EXPECT_STREQ(active->GetRuntimeClass()->m_lpszClassName, "CVRMDIChildWnd");
    EXPECT_TRUE(active->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
    // The view named by the template was made inside it and joined the document.
    ASSERT_NE(active->GetActiveView(), nullptr);
    EXPECT_TRUE(active->GetActiveView()->IsKindOf(RUNTIME_CLASS(CModelView)));
    EXPECT_EQ(active->GetActiveDocument(), doc);

    // Closing the window ends the frame and its document.
    active->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    EXPECT_EQ(kind->GetFirstDocPosition(), nullptr);
}

TEST_F(VRMDIChildWndTest, FailedClientCreationFailsTheFrameAndLeavesNoWindow)
{
    // A view class that is no view: the client cannot be made, WM_CREATE answers -1.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CModelDoc);
    auto* frame = static_cast<CVRMDIChildWnd*>(RUNTIME_CLASS(CVRMDIChildWnd)->CreateObject());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->Create(nullptr, "model", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 0, 0), m_main, &context));
    // The half-made window is gone (and the object with it).
    EXPECT_TRUE(m_main->GetMDIChildren().empty());
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);

    // Without a view to make, creation succeeds.
    auto* plain = new CVRMDIChildWnd;
    ASSERT_TRUE(plain->Create(nullptr, "plain", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 0, 0), m_main));
    ASSERT_EQ(m_main->GetMDIChildren().size(), 1u);
    EXPECT_EQ(m_main->GetMDIChildren().front(), plain);
}

} // namespace
