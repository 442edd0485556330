// The tick-mark row: where DrawTicks puts its marks and how long each is,
// in rows of either direction and on either side, with frequencies a
// damaged file may hold; the tick-mark object's fill, archive and properties.

#include "forms/kit/PropOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/objects/TicksOb.h"
#include "tests/support/forms/FormViewDouble.h"

#include "platform/core/Archive.h"
#include "platform/draw/DC.h"
#include "platform/ui/TestDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMark = RGB(0, 0, 255);

// The rows or columns of `picture` holding a mark pixel along the line at
// `across` (a column when `horizontal`, else a row).
std::vector<int> MarkedAlong(const CUiTestDriver::Picture& picture, bool horizontal, int across)
{
    std::vector<int> marked;
    const CSize size = picture.Size();
    const int length = horizontal ? size.cx : size.cy;
    for (int at = 0; at < length; ++at)
        if ((horizontal ? picture.Pixel(at, across) : picture.Pixel(across, at)) == kMark)
            marked.push_back(at);
    return marked;
}

// The extent [first, last] of the mark at `at` across the row.
std::pair<int, int> MarkExtent(const CUiTestDriver::Picture& picture, bool horizontal, int at)
{
    const CSize size = picture.Size();
    const int across = horizontal ? size.cy : size.cx;
    int first = -1, last = -1;
    for (int i = 0; i < across; ++i)
        if ((horizontal ? picture.Pixel(at, i) : picture.Pixel(i, at)) == kMark) {
            if (first < 0)
                first = i;
            last = i;
        }
    return {first, last};
}

} // namespace

TEST(Ticks, MarksLieAtTheTruncatedDivisionsOfTheRow)
{
    struct Case {
        CRect row;
        int count;
        std::vector<int> marks; // along the row, in picture coordinates
    };
    const Case cases[] = {
        // 100 wide, 10 intervals: left, left + 9, left + 19, ..., left + 99.
        {CRect(10, 5, 110, 15), 10, {10, 19, 29, 39, 49, 59, 69, 79, 89, 99, 109}},
        // One interval: the first mark at left - 1, the second at right - 1.
        {CRect(10, 5, 110, 15), 1, {9, 109}},
        // A frequency below 1 counts as 1.
        {CRect(10, 5, 110, 15), 0, {9, 109}},
        {CRect(10, 5, 110, 15), -7, {9, 109}},
        // Taller than wide: the row runs down.
        {CRect(5, 10, 15, 60), 5, {10, 19, 29, 39, 49, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row.Width() << "x" << c.row.Height() << " count " << c.count);
        const bool horizontal = c.row.Width() >= c.row.Height();
        const auto picture = CUiTestDriver::Drawn(CSize(130, 80), kWhite, [&](CDC& dc) {
            DrawTicks(&dc, &c.row, 0, c.count, kMark);
        });
        // Along the far edge every mark reaches it (side 0 shortens them at the near edge).
        const int farLine = horizontal ? c.row.bottom - 1 : c.row.right - 1;
        EXPECT_EQ(MarkedAlong(picture, horizontal, farLine), c.marks);
    }
}

TEST(Ticks, InnerMarksAreOnePixelShorterOnTheirSide)
{
    const CRect row(10, 5, 110, 15);
    struct Case {
        int side;
        std::pair<int, int> end;   // the first mark, top to bottom
        std::pair<int, int> inner; // a mark between
    };
    // The end point of a line is not painted: a full mark covers top to bottom - 1.
    for (const Case& c : {Case{0, {5, 14}, {6, 14}}, Case{1, {5, 14}, {5, 13}}}) {
        SCOPED_TRACE(c.side);
        const auto picture = CUiTestDriver::Drawn(CSize(130, 30), kWhite, [&](CDC& dc) {
            DrawTicks(&dc, &row, c.side, 10, kMark);
        });
        EXPECT_EQ(MarkExtent(picture, true, 10), c.end);
        EXPECT_EQ(MarkExtent(picture, true, 109), c.end) << "the last mark is full too";
        EXPECT_EQ(MarkExtent(picture, true, 49), c.inner);
    }
    // A vertical row: the same along its left and right.
    const CRect column(5, 10, 15, 110);
    const auto picture = CUiTestDriver::Drawn(CSize(30, 130), kWhite, [&](CDC& dc) {
        DrawTicks(&dc, &column, 1, 10, kMark);
    });
    EXPECT_EQ(MarkExtent(picture, false, 10), std::make_pair(5, 14));
    EXPECT_EQ(MarkExtent(picture, false, 49), std::make_pair(5, 13));
}

TEST(Ticks, AHugeFrequencyFromADamagedFileDrawsQuickly)
{
    const CRect row(0, 0, 100, 10);
    const auto start = std::chrono::steady_clock::now();
    const auto picture = CUiTestDriver::Drawn(CSize(100, 10), kWhite, [&](CDC& dc) {
        DrawTicks(&dc, &row, 1, 0x7FFFFFFF, kMark);
    });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Every pixel of the row carries a mark, none lands outside it.
    EXPECT_EQ(MarkedAlong(picture, true, 0).size(), 100u);
}

TEST(Ticks, TheObjectFillsItsBackUnlessTransparentAndRoundTrips)
{
    vtest::CFormViewDouble view;
    CTicksOb ticks;
    const CRect place(0, 0, 100, 10);
    ticks.AttachToView(&view, &place, TRUE);
    EXPECT_EQ(ticks.m_nTickStyle, 0);
    EXPECT_EQ(ticks.m_nTickFrequency, 10);
    LOGFONT lf{};
    EXPECT_FALSE(ticks.GetLogFont(&lf, TRUE)) << "no font";

    ticks.m_crFore = kMark;
    for (COLORREF back : {static_cast<COLORREF>(-1), RGB(255, 255, 0)}) {
        SCOPED_TRACE(back);
        ticks.m_crBack = back;
        const auto picture = CUiTestDriver::Drawn(CSize(100, 10), kWhite, [&](CDC& dc) { ticks.Draw(&dc); });
        EXPECT_EQ(picture.Pixel(0, 0), kMark);
        EXPECT_EQ(picture.Pixel(5, 5), back == static_cast<COLORREF>(-1) ? kWhite : RGB(255, 255, 0));
    }

    // Archive: the base part, the tag, then back, fore, style and frequency.
    ticks.m_crBack = RGB(1, 2, 3);
    ticks.m_nTickStyle = 1;
    ticks.m_nTickFrequency = 7;
    const std::vector<unsigned char> bytes = vtest::Store(ticks);
    const std::vector<unsigned char> tail = {0x00, 0xCD, 0xCD, 0xBA, 1, 2, 3, 0, 0, 0, 0xFF, 0, 1, 0, 0, 0, 7, 0, 0, 0};
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - static_cast<std::ptrdiff_t>(tail.size()), bytes.end()), tail);
    CTicksOb read;
    vtest::Load(read, bytes);
    EXPECT_EQ(read.m_crBack, RGB(1, 2, 3));
    EXPECT_EQ(read.m_crFore, kMark);
    EXPECT_EQ(read.m_nTickStyle, 1);
    EXPECT_EQ(read.m_nTickFrequency, 7);

    // An untagged part holds the same fields.
    std::vector<unsigned char> untagged(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size()));
    untagged.insert(untagged.end(), tail.begin() + 4, tail.end());
    CTicksOb older;
    vtest::Load(older, untagged);
    EXPECT_EQ(older.m_nTickFrequency, 7);

    CTicksOb copy;
    copy.CopyFrom(&read);
    EXPECT_EQ(copy.m_nTickStyle, 1);
    EXPECT_EQ(copy.m_nTickFrequency, 7);
}

TEST(Ticks, PropertiesOfferTheTwoSidesAndFrequenciesOneToTen)
{
    CTicksOb ticks;
    std::unique_ptr<CPropOb> style(ticks.CreateProperty(kIdsPropTickStyle, 1));
    auto* combo = dynamic_cast<CPropCombo*>(style.get());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->m_choices.GetSize(), 2);
    EXPECT_EQ(combo->m_choices.GetChoice(0)->m_strText, CString("1 - Top/Left"));
    EXPECT_EQ(combo->m_choices.GetChoice(0)->m_nData, 0);
    EXPECT_EQ(combo->m_choices.GetChoice(1)->m_strText, CString("2 - Bottom/Right"));
    EXPECT_EQ(combo->m_choices.GetChoice(1)->m_nData, 1);

    std::unique_ptr<CPropOb> frequency(ticks.CreateProperty(kIdsPropTickFrequency, 1));
    CString refusal;
    EXPECT_FALSE(frequency->ParseValue("0", &refusal));
    EXPECT_FALSE(frequency->ParseValue("11", &refusal));
    EXPECT_TRUE(frequency->ParseValue("10", &refusal));
}
