// The form content without a window: the golden form file read into a
// content no view shows and written back byte for byte; and the form
// document holding the content its view shows.

#include "forms/kit/FormContent.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"
#include "support/TestSupport.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks form content apart from any window. The first test loads the golden file through one
// archive, the frame part before the content, checks the fields, then stores both in that order
// and compares the bytes. The second follows a single content from a view to its document and on
// past the view's deletion.
const std::string kGoldenForm = std::string(VANDREL_TEST_DATA_DIR) + "/forms/fixture.frm";

TEST(FormContent, TheFixtureReadsAndWritesBackWithoutAWindow)
{
    const std::vector<unsigned char> golden = vtest::ReadAll(kGoldenForm);
    ASSERT_FALSE(golden.empty()) << kGoldenForm;
    CHyperFrameOb frame;
    CFormContent content;
    content.SetFrameOb(&frame);
    content.CreateFormOb();
    {
        CMemFile file(std::vector<BYTE>(golden.begin(), golden.end()));
        CArchive ar(&file, CArchive::load);
        CHyperFrameOb* own = &frame;
        // The frame part comes first in the stream, so it has to be read before the content; the
        // function takes the address of a pointer, hence the local `own`.
        SerializeFramePart(ar, &own);
        content.Serialize(ar);
    }
    EXPECT_FALSE(content.WasCutShort());
    EXPECT_EQ(frame.m_strTitle, "Fixture");
    ASSERT_EQ(content.GetObjectCount(), 5);
    // An object gets its site from a view, and here there is none; the index printed on failure
    // tells which object has one.
    for (int i = 0; i < content.GetObjectCount(); ++i)
        EXPECT_EQ(content.GetObjectAt(i)->GetSite(), nullptr) << i;
    ASSERT_NE(content.GetFormOb(), nullptr);
    EXPECT_EQ(content.GetFormOb()->m_strFormCode, "FIXTURE");
    EXPECT_EQ(content.GetGridX(), 8);
    EXPECT_EQ(content.GetGridY(), 12);
    RECT margins{};
    content.GetPrintMargins(&margins);
    EXPECT_EQ(CRect(margins), CRect(5, 6, 7, 8));
    EXPECT_EQ(content.GetCustomColors()[0], RGB(255, 0, 0));

    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        CHyperFrameOb* own = &frame;
        SerializeFramePart(ar, &own);
        content.Serialize(ar);
        // Closing flushes what the archive still buffers into `out`, so the comparison below sees
        // all the bytes.
        ar.Close();
    }
    EXPECT_EQ(out.Data(), std::vector<BYTE>(golden.begin(), golden.end()));
    // The frame belongs to this test's stack, so the content drops its pointer before either is
    // destroyed.
    content.SetFrameOb(nullptr);
}

TEST(FormContent, TheDocumentHoldsWhatItsViewShows)
{
    CHyperOleDoc document;
    auto* view = new CHyperOleView;
    view->CreateFormOb();
    document.AddView(view);
    EXPECT_EQ(document.GetContentCount(), 0) << "taken when the views are found";
    // Looking up the view is what takes its content: the count is 0 before this call and 1 after
    // it.
    ASSERT_EQ(document.GetFormView(), view);
    ASSERT_EQ(document.GetContentCount(), 1);
    CFormContent* content = document.GetContent(0);
    EXPECT_EQ(content, view->GetContent());
    EXPECT_EQ(content->GetSite(), static_cast<CFormSite*>(view));
    EXPECT_EQ(content->GetFormOb(), view->GetFormOb());
    EXPECT_EQ(document.GetContent(1), nullptr);

    // The objects go with the view; the document keeps an empty content.
    document.RemoveView(view);
    delete view;
    EXPECT_EQ(document.GetContent(0), content);
    EXPECT_EQ(content->GetSite(), nullptr);
    EXPECT_EQ(content->GetFormOb(), nullptr);
}

} // namespace
