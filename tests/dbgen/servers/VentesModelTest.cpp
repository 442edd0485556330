// The fixture VENTES is its maker's model, saved: a change of the maker or of
// the model's file format shows here. VANDREL_UPDATE_FIXTURES=1 writes it again.

#include "VentesModel.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::string kFixture = std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr";

} // namespace

TEST(VentesModelTest, TheFixtureIsTheMakersModel)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    CMessageDoc doc;
    vtest::VentesModel model(doc);
    const std::string path = dir.File("ventes.mlr");
    CTime::SetFixedCurrentTime(vtest::VentesModel::kMadeAt); // the save stamps the model
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    CTime::SetFixedCurrentTime(0);
    const std::vector<unsigned char> made = vtest::ReadAll(path);
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr)
        vtest::WriteAll(kFixture, std::string(made.begin(), made.end()));
    EXPECT_EQ(vtest::ModelBytesBeforeClosingRecord(vtest::ReadAll(kFixture), "ventes"),
              vtest::ModelBytesBeforeClosingRecord(made, "ventes"));

    // The fixture reads back and, saved again in place, keeps its bytes.
    vtest::TempDir otherDir;
    const std::string copy = otherDir.File("ventes.mlr");
    vtest::WriteAll(copy, std::string(made.begin(), made.end()));
    CMessageDoc reread;
    reread.SetInteractive(FALSE);
    ASSERT_TRUE(reread.OnOpenDocument(copy.c_str()));
    ASSERT_TRUE(reread.OnSaveDocument(copy.c_str()));
    EXPECT_EQ(vtest::ModelBytesBeforeClosingRecord(vtest::ReadAll(copy), "ventes"),
              vtest::ModelBytesBeforeClosingRecord(made, "ventes"));
}
