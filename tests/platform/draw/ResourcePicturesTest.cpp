/*
 * Checks the built-in pictures from two sides. One test walks the keys ListResourcePictures
 * reports and loads each of them, so a broken entry shows up under its key; the others ask for
 * chosen names and numbers and compare sizes, a few pixels and the refusals. Bitmaps load into a
 * CBitmap, while icons come back as HICON handles that the tests destroy themselves.
 */
#include "platform/draw/ResourcePictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

// Every picture the index names must decode, or a picture button would fail
// to load at run time only.
TEST(ResourcePictures, EveryPictureOfTheSetDecodes)
{
    const auto bitmaps = ListResourcePictures(IMAGE_BITMAP);
    const auto icons = ListResourcePictures(IMAGE_ICON);
    // Floors, not exact counts: pictures can be added freely, but an empty index cannot let the
    // loops below pass with nothing checked.
    ASSERT_GT(bitmaps.size(), 100u);
    ASSERT_GT(icons.size(), 5u);
    for (const std::string& key : bitmaps) {
        CBitmap bitmap;
        EXPECT_TRUE(bitmap.LoadBitmap(key.c_str())) << key;
        EXPECT_GT(bitmap.GetSize().cx, 0) << key;
    }
    for (const std::string& key : icons) {
        // Icon keys are numbers in text form; std::stoul throws on one that does not start with a
        // number. Bitmap keys go to LoadBitmap as they are.
        HICON icon = LoadIcon(nullptr, static_cast<UINT>(std::stoul(key)));
        EXPECT_NE(icon, nullptr) << key;
        DestroyIcon(icon);
    }
}

TEST(ResourcePictures, BitmapsByNameAndNumber)
{
    struct Case {
        LPCTSTR name;
        BOOL loads;
        int cx, cy;
    };
    const Case cases[] = {
        {"UPARROWU", TRUE, 16, 15},
        {"uparrowdis", TRUE, 16, 15}, // resource names ignore case
        {"BMP_CLOUUP", TRUE, 16, 15},
        {"ASSIST_OPEN_PRJF", TRUE, 56, 56},
        {"#25830", TRUE, 412, 63},
        {MAKEINTRESOURCE(25830), TRUE, 412, 63},
        {"UPARROWX", FALSE, 0, 0},
        {"", FALSE, 0, 0},
        {nullptr, FALSE, 0, 0},
        {MAKEINTRESOURCE(1), FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        // MAKEINTRESOURCE puts a small number in the pointer itself, so building a string from it
        // would read a bad address. Null counts as such a number and is labelled "0".
        const std::string label = IS_INTRESOURCE(c.name) ? std::to_string(reinterpret_cast<UINT_PTR>(c.name)) : c.name;
        CBitmap bitmap;
        EXPECT_EQ(bitmap.LoadBitmap(c.name), c.loads) << label;
        EXPECT_EQ(bitmap.GetSafeHandle() != nullptr, c.loads != FALSE) << label;
        EXPECT_EQ(bitmap.GetSize(), CSize(c.cx, c.cy)) << label;
    }
    CBitmap byId;
    EXPECT_TRUE(byId.LoadBitmap(25830u));

    // The raised face of a normal button image survives the trip through the file.
    CBitmap up;
    ASSERT_TRUE(up.LoadBitmap("UPARROWU"));
    EXPECT_EQ(up.Image()->pixel(0, 0), qRgb(255, 255, 255));
    // The bottom right pixel of this 16 by 15 picture.
    EXPECT_EQ(up.Image()->pixel(15, 14), qRgb(0, 0, 0));
}

TEST(ResourcePictures, IconsByNumberAtTheirSizeOrTheOneAskedFor)
{
    HICON icon = LoadIcon(nullptr, 134u);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(IconImage(icon)->size(), QSize(kDefaultIconSize, kDefaultIconSize));
    EXPECT_EQ(qAlpha(IconImage(icon)->pixel(0, 0)), 0); // transparent around the picture
    DestroyIcon(icon);

    auto small = static_cast<HICON>(LoadImage(nullptr, MAKEINTRESOURCE(134), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(IconImage(small)->size(), QSize(16, 16));
    DestroyIcon(small);

    EXPECT_EQ(LoadIcon(nullptr, 9999u), nullptr);
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(9999), IMAGE_ICON, 0, 0, 0), nullptr);
    // Bitmaps are loaded through CBitmap, icons only here.
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(25830), IMAGE_BITMAP, 0, 0, 0), nullptr);
}
