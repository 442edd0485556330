// The fixture tests/data/dbgen/orders.mlr is the logical model the
// transformation makes of COMMANDE (1,1) PASSER (0,n) CLIENT, saved: the
// generation tests read a model as a transformation leaves it (every object
// derived, only the identifiers and the reference mandatory). A change of the
// transformation shows here; VANDREL_UPDATE_FIXTURES=1 writes it again.

#include "support/TestSupport.h"
#include "transform/TransformFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace transform_test;

TEST(TransformedFixture, OrdersIsWhatTheTransformationMakesOfIt)
{
    vtest::IsolatedSettings settings;
    Conceptual model;
    BuildOrders(model);
    Logical made;
    ASSERT_EQ(made.Generate(model), "");
    const std::string fixture = std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/orders.mlr";
    vtest::TempDir dir;
    const std::string path = dir.File("orders.mlr");
    ASSERT_TRUE(made.doc.OnSaveDocument(path.c_str()));
    if (std::getenv("VANDREL_UPDATE_FIXTURES") != nullptr) {
        const std::vector<unsigned char> bytes = vtest::ReadAll(path);
        vtest::WriteAll(fixture, std::string(bytes.begin(), bytes.end()));
    }

    const std::string copy = dir.File("copy.mlr");
    const std::vector<unsigned char> stored = vtest::ReadAll(fixture);
    vtest::WriteAll(copy, std::string(stored.begin(), stored.end()));
    Logical read;
    read.doc.SetInteractive(FALSE);
    ASSERT_TRUE(read.doc.OnOpenDocument(copy.c_str()));
    EXPECT_EQ(Snapshot(read), Snapshot(made));
}
