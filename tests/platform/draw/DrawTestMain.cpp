// Tests without windows (the drawing layer's, the model's, the services')
// run without a display: the drawing layer makes its windowless application
// on the offscreen platform when a test first measures or paints.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
