// A view part holding one object of every drawn class of the kit (lines,
// polylines, arcs, connectors, boxes, texts, highlights, pictures, graphs and
// indicators) writes the golden bytes, reads back into objects of the same
// classes in the same order, and rewrites byte for byte.
// VANDREL_UPDATE_FIXTURES=1 writes the golden file again.

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kGolden = std::string(VANDREL_TEST_DATA_DIR) + "/forms/drawn-objects.part";

constexpr const char* kClasses[] = {"CLineOb", "CPolyLineOb", "CArcOb",    "CConnectOb", "CBorderOb",
                                    "CTextOb", "CTextRt",     "CHiliteOb", "CBitmapOb",  "CGraphOb",
                                    "CGraphRt", "CUpDownOb",  "CUpDownRt", "CGaugeRt",   "CPointerRt"};

// A view with its frame object, as a form's frame window holds them.
struct FormWindow {
    FormWindow()
    {
        view.SetFrameOb(&frame);
        frame.SetSite(&view);
        view.CreateFormOb();
        view.RegisterObjectClasses();
    }
    ~FormWindow() { view.SetFrameOb(nullptr); }
    std::vector<BYTE> Store()
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            view.Serialize(ar);
            ar.Close();
        }
        return file.Data();
    }
    void Load(std::vector<BYTE> bytes)
    {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        view.Serialize(ar);
    }

    CHyperFrameOb frame;
    vtest::CFormViewDouble view;
};

} // namespace

TEST(DrawnObjectsArchive, OneOfEachClassWritesTheGoldenBytesAndRewritesThem)
{
    FormWindow form;
    int row = 0;
    for (const char* name : kClasses) {
        SCOPED_TRACE(name);
        const CRuntimeClass* cls = CRuntimeClass::FromName(name);
        ASSERT_NE(cls, nullptr);
        CObject* made = cls->CreateObject();
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CHyperOb)));
        auto* object = static_cast<CHyperOb*>(made);
        const CRect place(10 + (row % 3) * 120, 10 + (row / 3) * 70, 110 + (row % 3) * 120, 60 + (row / 3) * 70);
        form.view.AddObject(object, &place, FALSE, TRUE);
        object->RecalcRect();
        ++row;
    }
    ASSERT_EQ(form.view.GetObjectCount(), static_cast<int>(std::size(kClasses)));
    const std::vector<BYTE> bytes = form.Store();
    if (std::getenv("VANDREL_UPDATE_FIXTURES"))
        vtest::WriteAll(kGolden, std::string(bytes.begin(), bytes.end()));
    const std::vector<unsigned char> read = vtest::ReadAll(kGolden);
    const std::string golden(read.begin(), read.end());
    EXPECT_TRUE(golden == std::string(bytes.begin(), bytes.end())) << "the view part differs from " << kGolden;

    FormWindow back;
    back.Load(std::vector<BYTE>(golden.begin(), golden.end()));
    ASSERT_EQ(back.view.GetObjectCount(), static_cast<int>(std::size(kClasses)));
    for (int i = 0; i < back.view.GetObjectCount(); ++i)
        EXPECT_STREQ(back.view.GetObjectAt(i)->GetRuntimeClass()->m_lpszClassName,
                     form.view.GetObjectAt(i)->GetRuntimeClass()->m_lpszClassName);
    EXPECT_TRUE(back.Store() == std::vector<BYTE>(golden.begin(), golden.end()));
}
