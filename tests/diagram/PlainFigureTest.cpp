#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/figures/Text.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"
#include "platform/core/File.h"
#include "platform/draw/DC.h"
#include "platform/draw/TextMeasurer.h"
#include "support/model/HostDoubles.h"
#include "support/model/DiagramDialogDouble.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using vtest::Hex;
using vtest::Load;
using vtest::Store;

// The colours of the default pens and brushes.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

class PlainFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        tables.CreateStyleGdiObjects();
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        bitmap.CreateBitmap(200, 160, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, 200, 160, WHITENESS);
    }
    void TearDown() override { dc.SelectObject(old); }

    // An own style: pen and brush of the default tables, shadow and relief as asked.
    static CStyleSymbole* Style(SHORT pen, SHORT brush, BOOL shadow, int relief, BOOL opaque = TRUE)
    {
        auto* style = new CStyleSymbole;
        style->m_nPen = pen;
        style->m_nBrush = brush;
        style->m_bShadow = shadow;
        style->m_nRelief = relief;
        style->m_bOpaque = opaque;
        return style;
    }
    COLORREF Brush(SHORT index) const { return tables.GetBrushData(index).lbColor; }
    COLORREF Pen(SHORT index) const { return tables.GetPenData(index).lopnColor; }

    CFakeTextMeasurer fake;
    CTextMeasurerScope measurer{&fake};
    vtest::InstalledStyleTables tables;
    CMessageDoc doc;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// id 7 | reserved | rect (10,20)-(110,70) | sub-model 0 | icon 0 | reserved | shared | pending 0
const std::string kFigurePart = "07 00 00 00 00 00 0A 00 14 00 6E 00 46 00 00 00 00 00 00 00 00 00 01 00 00 00";

template <class T> T* Prepared(T* figure)
{
    figure->SetId(7);
    figure->SetRect(10, 20, 110, 70);
    figure->SetUpdatePending(FALSE);
    return figure;
}

} // namespace

TEST_F(PlainFigures, EachClassRoundTripsByteForByteAndReadsByName)
{
    auto* rounded = Prepared(new CRectangle(CRectangle::kRoundRect));
    rounded->SetCorner(CPoint(20, 12));
    auto* text = Prepared(new CText);
    text->SetText("Ab\r\nc");
    auto* note = Prepared(new CAnnotation);
    note->SetText("N");
    auto* polygon = Prepared(new CPolyline(CPolyline::kPolygon));
    const POINT points[] = {{10, 20}, {110, 20}, {60, -70}};
    polygon->AddPoints(points, 3);
    const struct {
        CFigure* figure;
        const char* className;
        std::string ownPart;
    } cases[] = {
        // kind | corner 20, 12
        {rounded, "CRectangle", "01 00 14 00 0C 00"},
        // the text with its length byte
        {text, "CText", "05 41 62 0D 0A 63"},
        {note, "CAnnotation", "01 4E"},
        // kind | line value 1 | count 3 | capacity 10 | the points, y of -70 as FF BA
        {polygon, "CPolyline", "01 00 01 00 03 00 0A 00 0A 00 14 00 6E 00 14 00 3C 00 BA FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<CFigure> owner(c.figure);
        const auto own = Store(doc, [&](CArchive& ar) { c.figure->Serialize(ar); });
        EXPECT_EQ(Hex(own), kFigurePart + " " + c.ownPart);

        // Through the object stream the class is found by its name.
        const auto stream = Store(doc, [&](CArchive& ar) { ar.WriteObject(c.figure); });
        CObject* read = nullptr;
        Load(doc, stream, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CFigure)); });
        std::unique_ptr<CObject> back(read);
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_EQ(Store(doc, [&](CArchive& ar) { ar.WriteObject(read); }), stream);
    }
}

TEST_F(PlainFigures, ClonesKeepTheirShapeAndText)
{
    CRectangle line(CRectangle::kLine);
    line.SetRect(100, 10, 40, 50);
    CText text;
    text.SetText("x");
    CPolyline poly;
    const POINT points[] = {{1, 1}, {1, 1}, {5, 9}};
    poly.AddPoints(points, 3); // a repeated point is skipped
    EXPECT_EQ(poly.GetPointCount(), 2);

    for (CFigure* figure : std::initializer_list<CFigure*>{&line, &text, &poly}) {
        CVRObject* copy = nullptr;
        figure->Clone(&copy, 0, 0, FALSE);
        std::unique_ptr<CVRObject> owner(copy);
        ASSERT_EQ(copy->GetRuntimeClass(), figure->GetRuntimeClass());
        EXPECT_EQ(Store(doc, [&](CArchive& ar) { copy->Serialize(ar); }),
                  Store(doc, [&](CArchive& ar) { figure->Serialize(ar); }));
    }
    CVRObject* copy = nullptr;
    poly.Clone(&copy, 0, 0, FALSE);
    std::unique_ptr<CVRObject> owner(copy);
    auto* polyCopy = static_cast<CPolyline*>(copy);
    EXPECT_NE(&polyCopy->GetOldGeometryList(), &poly.GetOldGeometryList());
    EXPECT_EQ(polyCopy->GetPoint(1), CPoint(5, 9));
}

TEST_F(PlainFigures, ShapeHandlesMenusAndCorner)
{
    CRectangle line(CRectangle::kLine);
    line.SetRect(100, 10, 40, 50); // drawn leftwards
    EXPECT_EQ(line.GetHandleCount(), 2);
    EXPECT_EQ(line.GetHandle(2), CPoint(40, 50));
    EXPECT_EQ(line.GetHandleCursor(2), line.CFigure::GetHandleCursor(5));
    line.MoveHandleTo(2, 60, 70, 0, 0, nullptr);
    EXPECT_EQ(line.GetRect(), CRect(100, 10, 60, 70)); // the start stays where it was

    const struct {
        int kind;
        int handles;
        UINT menu;
    } kinds[] = {{CRectangle::kRectangle, 8, 10009}, {CRectangle::kRoundRect, 9, 10009},
                 {CRectangle::kEllipse, 8, 10009}, {CRectangle::kLine, 2, 10018}};
    for (const auto& k : kinds) {
        CRectangle shape(k.kind);
        EXPECT_EQ(shape.GetHandleCount(), k.handles) << k.kind;
        EXPECT_EQ(shape.GetContextMenuId(), k.menu) << k.kind;
    }

    // The corner handle sits in the middle of the lower right arc; dragged
    // beyond the corner it gives the smallest rounding, dragged to the
    // centre the whole shape (to even numbers).
    CRectangle rounded(CRectangle::kRoundRect);
    rounded.SetRect(0, 0, 101, 61);
    EXPECT_EQ(rounded.GetHandle(9), CPoint(93, 53));
    EXPECT_EQ(rounded.GetHandleCursor(9), IDC_SIZEALL);
    EXPECT_EQ(rounded.HitTest(93, 53, TRUE), 9);
    rounded.MoveHandleTo(9, 150, 150, 0, 0, nullptr);
    EXPECT_EQ(rounded.GetCorner(), CPoint(2, 2));
    rounded.MoveHandleTo(9, 40, 20, 10, 10, nullptr);
    EXPECT_EQ(rounded.GetCorner(), CPoint(102, 62));
    EXPECT_EQ(rounded.GetRect(), CRect(0, 0, 101, 61));
    // The rubber band of the corner is the figure itself.
    EXPECT_EQ(rounded.DrawHandleRect(&dc, 9, 90, 50, 0, 0), CRect());
    EXPECT_EQ(rounded.GetCorner(), CPoint(22, 22));
}

TEST_F(PlainFigures, ShapesAreHitOnTheirOutline)
{
    CRectangle line(CRectangle::kLine);
    line.SetRect(0, 0, 100, 10);
    CRectangle ellipse(CRectangle::kEllipse);
    ellipse.SetRect(0, 0, 100, 60);
    CRectangle rounded(CRectangle::kRoundRect);
    rounded.SetRect(0, 0, 100, 60);
    rounded.SetCorner(CPoint(40, 40));
    CRectangle box;
    box.SetRect(0, 0, 100, 60);
    const struct {
        const CRectangle* shape;
        CPoint point;
        BOOL inside;
    } points[] = {
        {&line, {50, 11}, TRUE},    {&line, {50, 20}, FALSE},   {&line, {120, 12}, FALSE},
        {&ellipse, {50, 30}, TRUE}, {&ellipse, {1, 1}, FALSE},  {&ellipse, {98, 58}, FALSE},
        {&rounded, {2, 2}, FALSE},  {&rounded, {50, 2}, TRUE},  {&box, {1, 1}, TRUE},
        {&box, {100, 30}, FALSE},
    };
    for (const auto& p : points)
        EXPECT_EQ(p.shape->ContainsPoint(p.point), p.inside) << p.point.x << "," << p.point.y;

    // A rectangle meets a line only near it, in every direction; a flat line too.
    CRectangle diagonal(CRectangle::kLine);
    diagonal.SetRect(0, 0, 100, 100);
    CRectangle flat(CRectangle::kLine);
    flat.SetRect(0, 50, 100, 50);
    const struct {
        const CRectangle* shape;
        CRect rect;
        BOOL meets;
    } rects[] = {
        {&diagonal, {45, 45, 55, 55}, TRUE}, {&diagonal, {70, 0, 100, 20}, FALSE},
        {&flat, {40, 40, 60, 49}, TRUE},     {&flat, {40, 10, 60, 30}, FALSE},
        {&ellipse, {0, 0, 8, 8}, FALSE},     {&ellipse, {40, 20, 60, 40}, TRUE},
        {&box, {90, 50, 120, 80}, TRUE},     {&box, {100, 0, 120, 80}, FALSE},
    };
    for (const auto& r : rects)
        EXPECT_EQ(r.shape->Intersects(r.rect), r.meets) << r.rect.left << "," << r.rect.top;
}

TEST_F(PlainFigures, ShadowAndReliefDrawOnlyWhereTheyFit)
{
    // Pen 13 (green) and brush 4 (yellow) show where the style's own body is drawn.
    const COLORREF pen = Pen(13);
    const COLORREF fill = Brush(4);
    const COLORREF shadow = Brush(3);

    CRectangle small;
    small.SetStyle(Style(13, 4, TRUE, 0));
    small.SetRect(10, 10, 15, 15); // too small for a shadow: the body keeps its size
    small.Draw(&dc, FALSE);
    EXPECT_EQ(dc.GetPixel(14, 14), pen);

    CRectangle boxed;
    boxed.SetStyle(Style(13, 4, TRUE, 0));
    boxed.SetRect(30, 10, 70, 40);
    boxed.Draw(&dc, FALSE);
    EXPECT_EQ(dc.GetPixel(64, 34), pen);    // the body's corner, 5 in
    EXPECT_EQ(dc.GetPixel(50, 25), fill);
    EXPECT_EQ(dc.GetPixel(67, 37), shadow); // below and right of the body
    EXPECT_EQ(dc.GetPixel(32, 37), kWhite); // the shadow starts 5 in

    // Black and white: black pen and shadow, white fill.
    dc.PatBlt(0, 0, 200, 160, WHITENESS);
    boxed.Draw(&dc, TRUE);
    EXPECT_EQ(dc.GetPixel(64, 34), kBlack);
    EXPECT_EQ(dc.GetPixel(50, 25), kWhite);
    EXPECT_EQ(dc.GetPixel(67, 37), kBlack);

    // Relief of the red set: light face outside, dark lower right bevel,
    // medium face inside; the style's pen and fill are not used.
    CRectangle relief;
    relief.SetStyle(Style(13, 4, TRUE, 3));
    relief.SetRect(100, 10, 160, 70);
    relief.Draw(&dc, TRUE);
    EXPECT_EQ(dc.GetPixel(130, 35), Brush(8));  // inner face
    EXPECT_EQ(dc.GetPixel(102, 20), Brush(7));  // left bevel
    EXPECT_EQ(dc.GetPixel(152, 45), Brush(9));  // right bevel
    EXPECT_EQ(dc.GetPixel(130, 62), Brush(9));  // bottom bevel
    EXPECT_EQ(dc.GetPixel(157, 67), kBlack);    // the shadow, black in black and white

    // A line draws neither, whatever its style says.
    dc.PatBlt(0, 0, 200, 160, WHITENESS);
    CRectangle line(CRectangle::kLine);
    line.SetStyle(Style(13, 4, TRUE, 3));
    line.SetRect(10, 100, 90, 100);
    line.Draw(&dc, FALSE);
    EXPECT_EQ(dc.GetPixel(50, 100), pen);
    EXPECT_EQ(dc.GetPixel(50, 104), kWhite);
}

TEST_F(PlainFigures, TextSharesItsBoxBetweenItsLines)
{
    LOGFONT font{};
    font.lfHeight = -8; // fake cells: 4 wide, 8 high
    auto* style = Style(1, 1, FALSE, 0, FALSE);
    style->m_nFont = tables.AddFont(font, TRUE);
    style->m_crText = RGB(0, 0, 255);
    CText text;
    text.SetStyle(style);
    text.SetText("A\r\nB\r\nC");
    const struct {
        int height;
        int spacing;
    } boxes[] = {{30, 10}, {10, 3}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.height);
        dc.PatBlt(0, 0, 200, 160, WHITENESS);
        text.SetRect(10, 10, 60, 10 + box.height);
        text.Draw(&dc, FALSE);
        // Each glyph is a box of its cell: the third line starts two spacings down.
        EXPECT_EQ(dc.GetPixel(11, 10 + 2 * box.spacing + 1), RGB(0, 0, 255));
    }
    // Cut at the box's bottom.
    EXPECT_EQ(dc.GetPixel(11, 21), kWhite);

    // Black and white printing writes black.
    dc.PatBlt(0, 0, 200, 160, WHITENESS);
    text.SetRect(10, 10, 60, 40);
    text.Draw(&dc, TRUE);
    EXPECT_EQ(dc.GetPixel(11, 11), kBlack);

    // Nothing but line breaks draws nothing.
    dc.PatBlt(0, 0, 200, 160, WHITENESS);
    text.SetText("\r\n\r\n");
    text.Draw(&dc, FALSE);
    for (int y = 10; y < 40; ++y)
        ASSERT_EQ(dc.GetPixel(11, y), kWhite) << y;
}

TEST_F(PlainFigures, EditedTextTakesTheSizeOfItsLines)
{
    vtest::DiagramDialogDouble dialogs;
    LOGFONT font{};
    font.lfHeight = -16; // fake cells: 8 wide, 16 high
    auto* style = Style(1, 1, FALSE, 0, FALSE);
    style->m_nFont = tables.AddFont(font, TRUE);
    CText text;
    text.SetStyle(style);
    text.SetRect(50, 40, 10, 10); // reversed: the corner kept is the normalised one

    // Cancel changes nothing.
    int caption = 0;
    dialogs.annotationText = [&caption](CString&, int captionId) {
        caption = captionId;
        return FALSE;
    };
    text.EditProperties(nullptr);
    ASSERT_EQ(dialogs.asked, std::vector<std::string>{"EditAnnotationText"});
    EXPECT_EQ(caption, 1013); // "Saisie de texte libre"
    EXPECT_EQ(text.GetRect(), CRect(50, 40, 10, 10));

    // Two lines, the longer one 40 units wide: 70 wide, two lines high.
    dialogs.annotationText = [](CString& edited, int) {
        edited = "Bonne\r\nnuit";
        return TRUE;
    };
    text.EditProperties(nullptr);
    EXPECT_EQ(text.GetText(), "Bonne\r\nnuit");
    EXPECT_EQ(text.GetRect(), CRect(10, 10, 80, 42));
    EXPECT_TRUE(text.IsModified());
}

TEST_F(PlainFigures, AnnotationIsANoteWithItsTextAsBubble)
{
    vtest::BubbleFrame frame;
    CAnnotation note;
    note.SetRect(20, 20, 52, 52);
    EXPECT_FALSE(note.IsResizable());
    EXPECT_EQ(note.HitTest(20, 20, TRUE), 0);
    EXPECT_EQ(note.GetContextMenuId(), 10021u);

    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"un\r\ndeux", {"un", "deux"}},
        {"mot\r\n", {"mot"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        note.SetText(c.text);
        CString ignored;
        EXPECT_TRUE(note.GetBubbleText(ignored).IsEmpty());
        std::vector<std::string> lines;
        for (POSITION pos = frame.lines.GetHeadPosition(); pos;)
            lines.emplace_back(frame.lines.GetNext(pos).GetString());
        EXPECT_EQ(lines, c.lines) << c.text;
    }

    // The note icon at the top-left corner, whatever the rectangle's size.
    note.Draw(&dc, FALSE);
    int drawn = 0;
    for (int y = 20; y < 52; ++y)
        for (int x = 20; x < 52; ++x)
            drawn += dc.GetPixel(x, y) != kWhite;
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(dc.GetPixel(19, 30), kWhite);

    // The dialog keeps its own caption; OK changes the text.
    vtest::DiagramDialogDouble dialogs;
    int caption = 0;
    dialogs.annotationText = [&caption](CString& edited, int captionId) {
        caption = captionId;
        edited = "Revoir";
        return TRUE;
    };
    note.EditProperties(nullptr);
    EXPECT_EQ(caption, -1); // its own caption
    EXPECT_EQ(note.GetText(), "Revoir");
    EXPECT_EQ(note.GetRect(), CRect(20, 20, 52, 52));
}

TEST_F(PlainFigures, NotesPrintThroughABitmapOnPrintersWithLineCaps)
{
    struct LineCapsApplication : vtest::InstalledApplication {
        BOOL GetLineCapsSupported() const override { return TRUE; }
    } app;
    CAnnotation note;
    note.SetRect(20, 20, 52, 52);
    // On the screen the icon's clear corner leaves the page as it was.
    note.Draw(&dc, FALSE);
    EXPECT_EQ(dc.GetPixel(20, 20), kWhite);
    // Printed, the icon's square goes through a white bitmap inverted onto the page.
    dc.PatBlt(0, 0, 200, 160, WHITENESS);
    dc.m_bPrinting = TRUE;
    note.Draw(&dc, FALSE);
    dc.m_bPrinting = FALSE;
    EXPECT_EQ(dc.GetPixel(20, 20), kBlack);
    EXPECT_EQ(dc.GetPixel(51, 51), kBlack);
    EXPECT_EQ(dc.GetPixel(52, 52), kWhite);
}

TEST_F(PlainFigures, AModelWithEveryPlainFigureReopensAndSavesTheSameBytes)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir dir;
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetInteractive(FALSE);
    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    doc.AddSubModel(sub);
    doc.SetCurrentSubModelCode(1); // as an opened model has it
    auto add = [&](CFigure* figure, CRect rect) {
        ASSERT_EQ(sub->AddFigure(figure, FALSE), figure);
        figure->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    };
    for (int kind : {CRectangle::kRectangle, CRectangle::kRoundRect, CRectangle::kEllipse, CRectangle::kLine})
        add(new CRectangle(kind), CRect(10 + 100 * kind, 10, 90 + 100 * kind, 60));
    auto* text = new CText;
    text->SetText("Deux\r\nlignes");
    add(text, CRect(10, 100, 80, 132));
    auto* note = new CAnnotation;
    note->SetText("Une note");
    add(note, CRect(100, 100, 132, 132));
    for (int kind : {CPolyline::kOpen, CPolyline::kPolygon}) {
        auto* poly = new CPolyline(kind);
        const POINT points[] = {{200 + 100 * kind, 100}, {280 + 100 * kind, 120}, {240 + 100 * kind, 180}};
        poly->AddPoints(points, 3);
        add(poly, CRect());
        poly->Invalidate();
    }
    const std::string path = dir.File("figures.mcd");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const auto saved = vtest::ReadAll(path);

    CMessageDoc copy;
    copy.SetInteractive(FALSE);
    ASSERT_TRUE(copy.OnOpenDocument(path.c_str()));
    CVuePartielle* reopened = copy.GetSubModelById(1);
    ASSERT_NE(reopened, nullptr);
    std::map<std::string, int> classes;
    for (int i = 0; i < reopened->GetDrawingOrder().GetSize(); ++i)
        if (CFigure* figure = copy.FindFigureById(static_cast<LONG>(reopened->GetDrawingOrder()[i])))
            ++classes[figure->GetRuntimeClass()->m_lpszClassName];
    EXPECT_EQ(classes, (std::map<std::string, int>{{"CAnnotation", 1}, {"CPolyline", 2}, {"CRectangle", 4}, {"CText", 1}}));

    ASSERT_TRUE(copy.OnSaveDocument(path.c_str()));
    const auto again = vtest::ReadAll(path);
    EXPECT_EQ(vtest::ModelBytesBeforeClosingRecord(again, "figures"), vtest::ModelBytesBeforeClosingRecord(saved, "figures"));
}
