/*
 * These tests cover the title block figure: the texts it takes from its sub-model and document,
 * the layout of its seven zones, its archive forms, its cloning and its drawing. The fixture
 * supplies a sub-model, style tables, a fake text measurer and a bitmap to draw on. Most tests
 * place a block, lay it out and then inspect rectangles or pixels, so Layout has to come before
 * these are read. Archive tests compare exact bytes, and those for older files build the bytes by
 * hand.
 */
#include "objects/conceptual/Cartouche.h"

#include "diagram/VuePartielle.h"
#include "diagram/SymbolStyles.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/TextMeasurer.h"
#include "support/model/HostDoubles.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vtest::Hex;
using vtest::Load;
using vtest::Store;

// Zones are numbered from 1 to 7, while rectangles are indexed from 0 to 8. Zones 1 to 6 use
// rectangles 0 to 5, and zone 7 uses 6, 7 and 8 for its version, creation date and modification
// date.
class TitleBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pens, brushes and styles come first, since the GDI objects are made from the entries of
        // these tables.
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        tables.CreateStyleGdiObjects();
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // A 32-bit bitmap keeps full colours, so drawn pixels can be compared with pen and brush
        // colours. It is painted white so that untouched pixels can be recognised.
        bitmap.CreateBitmap(400, 300, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, 400, 300, WHITENESS);

        subModel = new CVuePartielle("Ventes");
        subModel->SetId(1);
        subModel->SetAuthor("Bob");
        subModel->SetVersion("2");
        subModel->SetModelType("MCD");
        doc.AddSubModel(subModel);
    }
    // Members are destroyed in reverse order, the bitmap before the device context. Selecting the
    // old bitmap back first keeps it from being deleted while still selected.
    void TearDown() override { dc.SelectObject(old); }

    // A title block in the sub-model with its own copy of style 28.
    CCartouche* Place(BOOL shadow, int relief)
    {
        auto* block = new CCartouche;
        // Shadow and relief are changed on a copy, so the shared style 28 stays as it was for the
        // other blocks and tests of the fixture.
        CStyleSymbole* style = tables.GetSymbolStyle(28)->CopyTo(nullptr);
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        style->m_bOpaque = TRUE;
        block->SetStyle(style);
        // The rectangle is empty: only its corner (20, 30) matters, and Layout works out the size.
        block->SetRect(20, 30, 20, 30);
        EXPECT_EQ(subModel->AddFigure(block, FALSE), block);
        return block;
    }

    // One character's cell of the style's font under the fake measurer.
    CSize Cell(const CCartouche& block)
    {
        // The previous font is put back after measuring, so that the measurement leaves the device
        // context as it found it.
        CFont* previous = tables.SelectFont(&dc, block.GetStyle()->m_nFont);
        const CSize size = dc.GetTextExtent(CString("H"));
        if (previous)
            dc.SelectObject(previous);
        return size;
    }

    // The measurer scope below keeps the address of this object, so it must be declared first and
    // destroyed last.
    CFakeTextMeasurer fake;
    CTextMeasurerScope measurer{&fake};
    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
    CVuePartielle* subModel = nullptr;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

} // namespace

TEST_F(TitleBlock, FixedFigureTraits)
{
    CCartouche block;
    EXPECT_EQ(block.GetTypeCode(), 50);
    EXPECT_EQ(block.GetContextMenuId(), 10005u);
    EXPECT_FALSE(block.IsResizable());
    EXPECT_EQ(block.GetStyleIndex(), 28);
    // Another style index is set first, so the call that follows has something to put back.
    block.SetStyleIndex(3);
    EXPECT_EQ(block.ApplyDefaultStyle(), 28);
    EXPECT_EQ(block.GetStyleIndex(), 28);
    for (int zone = 1; zone <= 7; ++zone)
        EXPECT_TRUE(block.IsZoneShown(zone)) << zone;
    // Numbers just outside the range answer false instead of reading a neighbouring flag.
    EXPECT_FALSE(block.IsZoneShown(0));
    EXPECT_FALSE(block.IsZoneShown(8));
    // Day, month and year are written without leading zeros.
    EXPECT_EQ(CCartouche::FormatDate(CTime(2001, 3, 5, 12, 0, 0)), "5/3/2001");
    EXPECT_EQ(CCartouche::FormatDate(CTime(2024, 11, 23, 12, 0, 0)), "23/11/2024");
}

TEST_F(TitleBlock, ZoneTextsComeFromSubModelAndDocument)
{
    CCartouche* block = Place(FALSE, 0);
    doc.SetTitle("modele.mcd");
    EXPECT_EQ(block->GetZoneText(1), "Ventes");
    EXPECT_EQ(block->GetZoneText(2), "");
    EXPECT_EQ(block->GetZoneText(3), "MCD");
    EXPECT_EQ(block->GetZoneText(5), "Auteur : Bob");
    EXPECT_EQ(block->GetZoneText(6), CString("Chemin : ") + doc.GetPathOrTitle());
    // Zone 7 is the one zone with several parts, chosen by the second argument from 0 to 2.
    EXPECT_EQ(block->GetZoneText(7, 0), "Version : 2");
    EXPECT_EQ(block->GetZoneText(7, 1), CString("Créé le : ") + CCartouche::FormatDate(subModel->GetCreationTime()));
    EXPECT_EQ(block->GetZoneText(7, 2),
              CString("Modifié le : ") + CCartouche::FormatDate(subModel->GetModificationTime()));
    // Texts are read each time: a rename shows at once.
    subModel->SetName("Achats");
    EXPECT_EQ(block->GetZoneText(1), "Achats");
}

TEST_F(TitleBlock, LayoutStacksZonesAndSizesTheFigure)
{
    CCartouche* block = Place(FALSE, 0);
    const CSize cell = Cell(*block);
    ASSERT_GT(cell.cx, 0);
    block->Layout(&dc);
    // This counts zones, not rectangles: zone 7 adds one although it fills three.
    EXPECT_EQ(block->GetZoneCount(), 7);

    // Zone 1 "Ventes" widened by a tenth, at (left + 5, top + 3).
    const CRect z1 = block->GetZoneRect(0);
    EXPECT_EQ(z1.TopLeft(), CPoint(25, 33));
    EXPECT_EQ(z1.Height(), cell.cy);
    // An empty label still gives zone 2 a line, 3 + 3 below zone 1.
    const CRect z2 = block->GetZoneRect(1);
    EXPECT_EQ(z2.top, z1.bottom + 6);
    EXPECT_EQ(z2.Height(), cell.cy);

    // Every stacked zone takes the content width, which the figure wraps.
    int width = 0;
    for (int i = 0; i < 6; ++i)
        width = std::max(width, static_cast<int>(block->GetZoneRect(i).Width()));
    const CRect v = block->GetZoneRect(6), c = block->GetZoneRect(7), m = block->GetZoneRect(8);
    // The three parts of zone 7 compete as a whole, from the left of the version to the right of
    // the modification date, so a long date line can widen all the zones above.
    width = std::max(width, static_cast<int>(m.right - v.left));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(block->GetZoneRect(i).Width(), width) << i;
    // Zone 7: one line, 3 more below zone 6, parts 10 apart, ending at the content width.
    EXPECT_EQ(v.top, block->GetZoneRect(5).bottom + 9);
    EXPECT_EQ(c.top, v.top);
    EXPECT_EQ(m.left - c.right, 10);
    EXPECT_EQ(m.right, v.left + width);
    // The figure adds 5 on each side of the content, hence width + 10, and ends 3 under the lower
    // of the two outer parts of zone 7.
    EXPECT_EQ(block->GetRect(), CRect(20, 30, 20 + width + 10, std::max(v.bottom, m.bottom) + 3));
}

TEST_F(TitleBlock, LayoutMarginsAndHiddenZones)
{
    struct Case {
        BOOL shadow;
        int relief;
        CRect expected; // with every zone hidden
    };
    // With no zone, what remains is the margins. The plain block is 10 wide and 0 high; a shadow
    // adds 5 each way; relief adds 10 across and 15 down. With both, 10 + 5 + 10 gives a right
    // edge of 45 and 5 + 15 a bottom of 50.
    const Case cases[] = {
        {FALSE, 0, CRect(20, 30, 30, 30)},
        {TRUE, 0, CRect(20, 30, 35, 35)},
        {FALSE, 2, CRect(20, 30, 40, 45)},
        {TRUE, 2, CRect(20, 30, 45, 50)},
    };
    for (const Case& c : cases) {
        CCartouche* block = Place(c.shadow, c.relief);
        for (int zone = 1; zone <= 7; ++zone)
            block->SetZoneShown(zone, FALSE);
        block->Layout(&dc);
        EXPECT_EQ(block->GetZoneCount(), 0);
        EXPECT_EQ(block->GetRect(), c.expected) << c.shadow << " " << c.relief;
    }

    // Only zone 4 (not widened) and zone 1 (widened by a tenth); with relief x = left + 10.
    CCartouche* block = Place(FALSE, 1);
    for (int zone : {2, 3, 5, 6, 7})
        block->SetZoneShown(zone, FALSE);
    // Forty letters make zone 1 the wider of the two shown, so it alone decides the figure's
    // width.
    subModel->SetName(CString('N', 40));
    const CSize cell = Cell(*block);
    block->Layout(&dc);
    EXPECT_EQ(block->GetZoneCount(), 2);
    // The tenth is taken of the whole text width in integer arithmetic, so 40 cells become 44.
    const int nameWidth = 40 * cell.cx + 40 * cell.cx / 10;
    // Relief moves the content by 5 both ways: 20 + 5 + 5 = 30 and 30 + 3 + 5 = 38.
    EXPECT_EQ(block->GetZoneRect(0), CRect(30, 38, 30 + nameWidth, 38 + cell.cy));
    // Zone 4 keeps rectangle 3 even though it is the second zone shown. Hiding a zone empties its
    // rectangle and closes the gap, but never shifts the indexes.
    EXPECT_EQ(block->GetZoneRect(3).left, 30);
    EXPECT_EQ(block->GetZoneRect(3).top, 38 + cell.cy + 6);
    EXPECT_TRUE(block->GetZoneRect(1).IsRectEmpty());
    EXPECT_EQ(block->GetRect().right, 20 + nameWidth + 10 + 10);
}

TEST_F(TitleBlock, MovingLaysOutAgain)
{
    CCartouche* block = Place(FALSE, 0);
    block->Layout(&dc);
    const CSize size = block->GetRect().Size();
    // Only the corner of the given rectangle is used. Its size of 1 by 1 is ignored and the
    // laid-out size kept, while the zones follow: 100 + 5 and 120 + 3.
    block->MoveTo(CRect(100, 120, 101, 121));
    EXPECT_EQ(block->GetRect().TopLeft(), CPoint(100, 120));
    EXPECT_EQ(block->GetRect().Size(), size);
    EXPECT_EQ(block->GetZoneRect(0).TopLeft(), CPoint(105, 123));
}

TEST_F(TitleBlock, ArchiveRoundTripAtCurrentVersionAndClone)
{
    CCartouche block;
    block.SetId(7);
    block.SetRect(10, 20, 110, 70);
    block.SetUpdatePending(FALSE);
    block.SetZoneShown(2, FALSE);
    block.SetZoneShown(7, FALSE);
    block.Layout(&dc);
    ASSERT_EQ(block.GetZoneCount(), 5);
    // Makes sure that the rectangles compared below are not all empty, which would prove little.
    ASSERT_FALSE(block.GetZoneRect(3).IsRectEmpty());

    const auto bytes = Store(doc, [&](CArchive& ar) { block.Serialize(ar); });
    const std::string hex = Hex(bytes);
    // After the 26 bytes of the figure part: flags 1 0 1 1 1 1 0, nine
    // 16-bit rectangles, the zone count.
    ASSERT_EQ(bytes.size(), 26u + 14u + 72u + 2u);
    // The hexadecimal text uses three characters a byte, so the flags begin at 26 * 3 and their 14
    // bytes span 14 * 3 - 1 = 41 characters.
    EXPECT_EQ(hex.substr(26 * 3, 41), "01 00 00 00 01 00 01 00 01 00 01 00 00 00");
    EXPECT_EQ(hex.substr(hex.size() - 5), "05 00");

    CCartouche back;
    Load(doc, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_FALSE(back.IsZoneShown(2));
    EXPECT_TRUE(back.IsZoneShown(3));
    EXPECT_FALSE(back.IsZoneShown(7));
    EXPECT_EQ(back.GetZoneCount(), 5);
    // The loaded block was never laid out, so these rectangles can only come from the archive.
    for (int i = 0; i < CCartouche::kZoneRects; ++i)
        EXPECT_EQ(back.GetZoneRect(i), block.GetZoneRect(i)) << i;
    EXPECT_EQ(Hex(Store(doc, [&](CArchive& ar) { back.Serialize(ar); })), hex);

    CVRObject* copy = nullptr;
    // The clone also gets its flags, count and rectangles without a layout of its own. It belongs
    // to the caller, who deletes it below.
    block.Clone(&copy, 0, 0xFFFF, FALSE);
    auto* clone = dynamic_cast<CCartouche*>(copy);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetZoneCount(), 5);
    EXPECT_FALSE(clone->IsZoneShown(2));
    EXPECT_TRUE(clone->IsZoneShown(6));
    EXPECT_EQ(clone->GetZoneRect(3), block.GetZoneRect(3));
    EXPECT_EQ(clone->GetRect(), block.GetRect());
    delete clone;
}

TEST_F(TitleBlock, OlderFileTakesZonesFromItsSubModelRecordWhenPlaced)
{
    // The version must be set before anything is stored or loaded, because the figure part written
    // below depends on it.
    doc.SetFileVersion(99);
    // Figure part of those files: reserved, reserved, shared style, one
    // figure record (code 0); then the title block's own list of one record.
    std::vector<unsigned char> bytes;
    // Values are stored low byte first, and a dword as its low word followed by its high word.
    auto word = [&](unsigned w) { bytes.insert(bytes.end(), {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8)}); };
    auto dword = [&](unsigned d) { word(d & 0xFFFF); word(d >> 16); };
    // A class seen for the first time is announced by 0xFFFF, a schema number, the length of its
    // name and the name without a terminator.
    auto newClass = [&](const std::string& name) {
        word(0xFFFF);
        word(0);
        word(static_cast<unsigned>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
    };
    const auto head = Store(doc, [](CArchive& ar) {
        CFigure plain;
        plain.Serialize(ar);
    });
    // Storing always writes the id, which those files did not have.
    bytes.assign(head.begin() + 4, head.end());
    word(1);
    newClass("CVueFigure");
    word(0);
    for (unsigned v : {40u, 50u, 60u, 70u})
        dword(v);
    word(0);
    word(1);
    newClass("CVueCartouche");
    word(0);
    // Zones 1, 3 and 7 are shown, which agrees with the count of 3 written at the end of the
    // record.
    for (unsigned w : {1u, 0u, 1u, 0u, 0u, 0u, 1u})
        word(w);
    // These records hold 32-bit coordinates, unlike the 16-bit ones of the current form. Rectangle
    // r runs from r + 1 to r + 4, so each is distinct and the last is (9, 10, 11, 12).
    for (int r = 0; r < 9; ++r)
        for (unsigned v : {1u, 2u, 3u, 4u})
            dword(v + static_cast<unsigned>(r));
    word(3);

    auto* block = new CCartouche;
    Load(doc, bytes, [&](CArchive& ar) { block->Serialize(ar); });
    // Loading only sets the records aside. The rectangle, flags and zones reach the block when
    // PlaceFigures matches them to the sub-model, after which the record list is empty.
    ASSERT_EQ(block->GetLegacyRecords().GetCount(), 1);
    ASSERT_EQ(block->GetPlacementList().GetCount(), 1);

    block->PlaceFigures(nullptr, nullptr);
    EXPECT_EQ(block->GetSubModelId(), subModel->GetCode());
    EXPECT_EQ(block->GetRect(), CRect(40, 50, 60, 70));
    EXPECT_TRUE(block->GetLegacyRecords().IsEmpty());
    EXPECT_EQ(block->GetZoneCount(), 3);
    EXPECT_TRUE(block->IsZoneShown(1));
    EXPECT_FALSE(block->IsZoneShown(2));
    EXPECT_TRUE(block->IsZoneShown(7));
    EXPECT_EQ(block->GetZoneRect(8), CRect(9, 10, 11, 12));
}

TEST_F(TitleBlock, OlderFileRefusesAnotherRecordClass)
{
    doc.SetFileVersion(99);
    const auto head = Store(doc, [](CArchive& ar) {
        CFigure plain;
        plain.Serialize(ar);
    });
    std::vector<unsigned char> bytes(head.begin() + 4, head.end());
    const std::string name = "CVueFigure";
    // No figure record, then one record in the title block's own list, but tagged with the class
    // that belongs in the figure list.
    for (unsigned w : {0u, 1u, 0xFFFFu, 0u, static_cast<unsigned>(name.size())})
        bytes.insert(bytes.end(), {static_cast<unsigned char>(w), static_cast<unsigned char>(w >> 8)});
    bytes.insert(bytes.end(), name.begin(), name.end());
    // A figure record in the test above has 18 bytes for its code and rectangle. The padding
    // covers these, so that a missing byte there is not what stops the load.
    bytes.resize(bytes.size() + 20, 0);
    CCartouche block;
    EXPECT_THROW(Load(doc, bytes, [&](CArchive& ar) { block.Serialize(ar); }), CArchiveException);
}

TEST_F(TitleBlock, DrawsFrameSeparatorsAndShadow)
{
    CCartouche* block = Place(TRUE, 0);
    for (int zone : {3, 4, 5, 6, 7})
        block->SetZoneShown(zone, FALSE);
    block->Layout(&dc);
    block->Draw(&dc, FALSE);

    const CStyleSymbole* style = block->GetStyle();
    const COLORREF pen = tables.GetPenData(style->m_nPen).lopnColor;
    const COLORREF brush = tables.GetBrushData(style->m_nBrush).lbColor;
    const CRect r = block->GetRect();
    // The shadow takes the last 5 columns and rows of the figure, so the frame is looked for on
    // the smaller body.
    const CRect body(r.left, r.top, r.right - 5, r.bottom - 5);
    const int middle = (body.top + body.bottom) / 2;
    EXPECT_EQ(dc.GetPixel(body.left, middle), pen);
    EXPECT_EQ(dc.GetPixel(body.right - 1, body.top + 2), pen);
    // One separator, 3 under zone 1, none under the last zone shown.
    const int separator = block->GetZoneRect(0).bottom + 3;
    // Text begins 5 from the left edge, so the column at 2 meets only frame, separators and
    // background.
    EXPECT_EQ(dc.GetPixel(body.left + 2, separator), pen);
    EXPECT_EQ(dc.GetPixel(body.left + 2, separator + 1), brush);
    EXPECT_EQ(dc.GetPixel(body.left + 2, block->GetZoneRect(1).bottom + 1), brush);
    EXPECT_EQ(dc.GetPixel(body.left + 2, body.bottom - 1), pen);
    // The shadow shows below and right of the body, not above it.
    EXPECT_NE(dc.GetPixel(r.right - 2, r.bottom - 2), RGB(255, 255, 255));
    // The shadow is shifted downwards, so the top of its strip keeps the white of the bitmap.
    EXPECT_EQ(dc.GetPixel(r.right - 2, r.top + 1), RGB(255, 255, 255));
    // Zone 1's text is drawn inside it.
    BOOL inked = FALSE;
    const CRect z1 = block->GetZoneRect(0);
    // The block is opaque, so a pixel in the zone that differs from the brush colour must be text.
    // The search stops at the first one.
    for (int x = z1.left; x < z1.right && !inked; ++x)
        for (int y = z1.top; y < z1.bottom && !inked; ++y)
            inked = dc.GetPixel(x, y) != brush;
    EXPECT_TRUE(inked);
}

TEST_F(TitleBlock, DecompositionAndRefreshUseTitleBlocks)
{
    // A refresh lays every title block out again from the current texts.
    CCartouche* block = Place(FALSE, 0);
    block->Layout(&dc);
    const int before = block->GetRect().Width();
    // Renaming alone leaves the rectangle as it was. The refresh is asked of the document, which
    // has to reach the block through its sub-model.
    subModel->SetName(CString('W', 60));
    doc.RefreshTitleBlocks();
    EXPECT_GT(block->GetRect().Width(), before);
}
