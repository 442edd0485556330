// The diagram view on 2,000 plain figures (rectangles, rounded rectangles,
// ellipses, lines, texts, open and closed polylines) and on 2,000 object
// figures of a conceptual model (entities with three properties and
// relationships, a leg from each relationship to its neighbouring entities),
// each against a baseline measured in the same run:
//  - DrawFigures at 1:1 on a memory DC, against the same primitives with the
//    same pens, brushes and fonts issued straight on a CDC (for the object
//    figures: the box with its shadow, header line, header and row texts;
//    the leg's polyline and cardinality text);
//  - the sub-model's FindFigureAt at 10,000 points, against a plain scan of
//    the figures' rectangles from the top of the drawing order (and, once,
//    checked against a walk down the visible list asking every figure).
// Each of ours reports "ratio" (its time over the baseline's); the run ends
// with the three ratios and the six times, the fastest of each when the
// benchmarks are repeated.

#include "diagram/StyleTables.h"
#include "diagram/SymbolStyles.h"
#include "diagram/VuePartielle.h"
#include "diagram/figures/Polyline.h"
#include "diagram/figures/Rectangle.h"
#include "diagram/figures/Text.h"
#include "diagram/view/MessageView.h"
#include "diagram/viewers/DataItemFigures.h"
#include "diagram/viewers/EntityFigures.h"
#include "diagram/viewers/ViewerPatte.h"
#include "document/MessageDoc.h"
#include "foundation/Polylines.h"
#include "foundation/SharedUtilities.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"
#include "support/model/HostDoubles.h"
#include "support/view/ToolApplication.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

// The grid is 50 columns by 40 rows, which makes a drawing of 2,000 by 1,200 pixels. kFigures has
// to stay a multiple of kColumns: the division drops a partly filled last row, whose figures would
// then lie below the bitmap.
constexpr int kFigures = 2000;
constexpr int kColumns = 50;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 30;
constexpr int kWidth = kColumns * kCellWidth;
constexpr int kHeight = (kFigures / kColumns) * kCellHeight;
constexpr int kPoints = 10000;
// Figure i has kind i % 7. Kinds 0 to 3 go to CRectangle as they are, 4 is a text, 5 an open
// polyline and 6 a closed one.
constexpr int kKinds = 7;
// Offset of the drop shadow to the right and down, and also what the body loses in width and
// height. It has to agree with what the view draws, otherwise the pixel comparison counts
// differences.
constexpr int kShadow = 5;

// What the baseline draws for one figure, with drawing objects made once.
struct Primitive {
    // Describe casts the number from CRectangle::GetKind straight to this enum, so the first four
    // values must stay in step with the kinds 0 to 3 given to CRectangle. There is no default
    // value; Describe sets one in each branch or aborts.
    enum Kind { kRect, kRound, kEllipse, kLine, kText, kOpen, kClosed } kind;
    CRect rect;
    CRect shadow;                     // empty when none
    // The drawing objects are borrowed, here and in the pen, brush and font below: the fixture's
    // caches own them, so a primitive must not outlive the fixture.
    CBrush* shadowBrush = nullptr;
    CPoint corner;
    std::vector<POINT> points;
    std::vector<CString> lines;
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    COLORREF text = 0;
};

// Declared ahead because the fixture's constructor calls it to compare the two drawings.
void DrawPrimitives(CDC& dc, const std::vector<Primitive>& primitives);

// The object figures' grid: entities in the even columns, relationships in
// the odd ones.
constexpr int kObjects = 2000;
// Must stay even: only then does the parity of i match the parity of its column, which puts each
// relationship between two entities on its row.
constexpr int kObjectColumns = 40;
constexpr int kObjectCellWidth = 110;
constexpr int kObjectCellHeight = 90;
// 40 * 110 = 4,400 pixels wide and 50 * 90 = 4,500 high.
constexpr int kObjectWidth = kObjectColumns * kObjectCellWidth;
constexpr int kObjectHeight = (kObjects / kObjectColumns) * kObjectCellHeight;

// What the baseline draws for a box (an entity or a relationship with its
// rows) or a leg, with drawing objects made once.
struct ObjectPrimitive {
    bool leg = false;
    bool rounded = false;
    CRect body;
    CRect shadow; // empty when none
    CBrush* shadowBrush = nullptr;
    CPoint corner;
    int headerLine = -1; // the separator's y, -1 when none
    CRect headerClip;
    CString header;
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    COLORREF text = 0;
    // Filled by brace lists in DescribeObject, so the order of the fields matters: rectangle,
    // text, font, colour.
    struct Row {
        CRect rect;
        CString text;
        CFont* font = nullptr; // the leg's font for its cardinality
        COLORREF colour = 0;
    };
    std::vector<Row> rows; // also the leg's cardinality
    std::vector<POINT> points;
};

void DrawObjectPrimitives(CDC& dc, const std::vector<ObjectPrimitive>& primitives);

// Builds both scenes once for all the benchmarks: the figures, the bitmaps they are drawn on, the
// description the baselines draw from and the search points. On the way it counts where the view
// and the baseline disagree; the counts are kept for main to print and do not stop the run.
struct Fixture {
    Fixture()
    {
        // The tables are filled before any figure exists, because the descriptions look up each
        // pen, brush and font by its index in them.
        tables.CreateDefaultPens();
        tables.CreateDefaultBrushes();
        tables.GetSymbolStyles()->CreateDefaults();
        doc = std::make_unique<CMessageDoc>();
        doc->SetInteractive(FALSE);
        sub = new CVuePartielle("Principal");
        sub->SetId(1);
        doc->AddSubModel(sub);
        view = new CMessageView; // ends with its window
        doc->AddView(view);
        parent.CreateEx(0, "", "Bancs", WS_POPUP, CRect(0, 0, 640, 480), nullptr, 0);
        view->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 600, 400), &parent, 1);
        view->OnInitialUpdate();

        for (int i = 0; i < kFigures; ++i) {
            // A figure takes 32 by 24 of its 40 by 30 cell, which leaves gaps where a search finds
            // nothing. Figure 53 stands in column 3 of row 1, so its cell rectangle is (124, 33,
            // 156, 57), and 53 % 7 = 4 makes it a text.
            const int x = (i % kColumns) * kCellWidth + 4;
            const int y = (i / kColumns) * kCellHeight + 3;
            const CRect cell(x, y, x + 32, y + 24);
            CFigure* figure = nullptr;
            switch (i % kKinds) {
            case 4: {
                auto* text = new CText;
                text->SetText("Texte\r\nlibre");
                figure = text;
                break;
            }
            case 5:
            case 6: {
                auto* poly = new CPolyline(i % kKinds == 6 ? CPolyline::kPolygon : CPolyline::kOpen);
                const POINT points[] = {{x, y + 22}, {x + 9, y + 2}, {x + 20, y + 21}, {x + 31, y + 6}};
                poly->AddPoints(points, 4);
                figure = poly;
                break;
            }
            default: figure = new CRectangle(i % kKinds); break;
            }
            sub->AddFigure(figure, FALSE);
            figure->SetRect(cell.left, cell.top, cell.right, cell.bottom);
            figure->Invalidate();
        }

        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        // The bitmap that was selected before is kept because the destructor has to put it back: a
        // bitmap should not be deleted while a DC still holds it.
        previousBitmap = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, kWidth, kHeight, WHITENESS);
        // A first drawing lays the figures out and fills the visible list the search walks.
        view->DrawFigures(&dc, FALSE, FALSE, &Area());

        // GetNextFigure moves the position on, and a negative one ends the walk. The drawing order
        // is kept in both lists, so the last rectangle belongs to the topmost figure, and
        // PlainScan relies on that.
        for (int position = sub->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;)
            if (CFigure* figure = sub->GetNextFigure(position, CVuePartielle::kDrawingOrder)) {
                primitives.push_back(Describe(*figure));
                CRect bounds = figure->GetRect();
                // PtInRect finds nothing in a rectangle whose left is greater than its right or
                // whose top is below its bottom. These bounds keep the whole figure, shadow
                // included, unlike the body in the primitive.
                bounds.NormalizeRect();
                rects.push_back(bounds);
            }

        // Both drawings give the same picture, else the baseline is not the same work.
        std::vector<COLORREF> ours;
        // Both drawings start from a white bitmap; otherwise pixels left by the earlier one could
        // hide something the later one fails to draw.
        dc.PatBlt(0, 0, kWidth, kHeight, WHITENESS);
        view->DrawFigures(&dc, FALSE, FALSE, &Area());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ours.push_back(dc.GetPixel(x, y));
        dc.PatBlt(0, 0, kWidth, kHeight, WHITENESS);
        DrawPrimitives(dc, primitives);
        // The index i follows the same row-by-row order in which the pixels were stored: pixel (3,
        // 2) is entry 2 * 2,000 + 3 = 4,003.
        for (int y = 0, i = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x, ++i)
                differingPixels += dc.GetPixel(x, y) != ours[i] ? 1 : 0;

        // The same points for both searches: on the figures' cells and between them.
        unsigned seed = 12345;
        for (int i = 0; i < kPoints; ++i) {
            // A fixed seed gives the same points in each run, and unsigned overflow wraps by
            // definition. The shift drops the lowest bits, which repeat after very few steps in a
            // generator of this type.
            seed = seed * 1103515245u + 12345u;
            const int x = static_cast<int>((seed >> 8) % kWidth);
            seed = seed * 1103515245u + 12345u;
            const int y = static_cast<int>((seed >> 8) % kHeight);
            points.emplace_back(x, y);
        }
        // The search finds what a walk down the visible list asking every figure finds.
        for (CPoint point : points) {
            CFigure* walked = nullptr;
            // This list was filled by the drawing above. It is walked from its end, so the topmost
            // figure is asked first, and the walk stops at the first one that contains the point.
            const VRLongDWordArray& visible = sub->GetVisibleFigures();
            for (int i = visible.GetSize() - 1; i >= 0 && !walked; --i)
                if (CFigure* figure = doc->FindFigureById(static_cast<LONG>(visible[i]));
                    figure && figure->ContainsPoint(point))
                    walked = figure;
            differingHits += sub->FindFigureAt(&point, TRUE) != walked ? 1 : 0;
        }
        // Comes last because it needs the parent window and the style tables, and shares the
        // caches of pens, brushes and fonts.
        BuildObjectFigures();
    }
    // The bitmaps are taken out of their DCs before the members are destroyed. Destroying the
    // parent window also ends both views, which are its children, while their documents still
    // exist: those are members and go only after this body.
    ~Fixture()
    {
        dc.SelectObject(previousBitmap);
        objectDc.SelectObject(previousObjectBitmap);
        parent.DestroyWindow();
    }

    // The conceptual model in a view of its own, laid out by a first
    // drawing, then described for the baseline and compared with it.
    void BuildObjectFigures()
    {
        objectDoc = std::make_unique<CMessageDoc>();
        objectDoc->SetModelKind(CMessageDoc::kConceptual);
        objectDoc->SetInteractive(FALSE);
        objectSub = new CVuePartielle("Principal");
        objectSub->SetId(1);
        objectDoc->AddSubModel(objectSub);
        objectView = new CMessageView; // ends with its window
        objectDoc->AddView(objectView);
        // A child of the same parent as the first view, hence the different child identifier.
        objectView->Create("", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 600, 400), &parent,
                           2);
        objectView->OnInitialUpdate();

        std::vector<CViewerConceptualData*> boxes;
        for (int i = 0; i < kObjects; ++i) {
            const int x = (i % kObjectColumns) * kObjectCellWidth + 8;
            const int y = (i / kObjectColumns) * kObjectCellHeight + 6;
            CString name;
            CConceptualData* object = nullptr;
            if (i % 2 == 0) {
                name.Format("E%04d", i);
                object = new CEntite;
            } else {
                name.Format("R%04d", i);
                object = new CRelation;
            }
            object->SetName(name);
            objectDoc->AddObject(object);
            // Only entities get properties, three each, so 3,000 in all. CODE alone is marked as
            // identifier, so a row's style can differ from that of its neighbours, and
            // DescribeObject reads the style row by row.
            if (i % 2 == 0)
                for (const char* shortName : {"CODE", "NOM", "VILLE"}) {
                    auto* property = new CPropriete;
                    property->SetName(name + "." + shortName);
                    objectDoc->AddObject(property);
                    object->InsertProperty(-1, property);
                    property->SetOwnerCode(object);
                    property->SetIdentifier(CString(shortName) == "CODE");
                }
            auto* box = static_cast<CViewerConceptualData*>(objectSub->AddFigure(object, FALSE));
            // Only the position counts here; the one-pixel size is a placeholder until the boxes
            // are fitted to their rows below.
            box->SetRect(x, y, x + 1, y + 1);
            boxes.push_back(box);
        }
        objectSub->SyncAllItemFigures(); // the rows, then every box fits itself
        // A leg from each relationship to the entity on either side.
        for (int i = 1; i < kObjects; i += 2)
            for (int j : {i - 1, i + 1}) {
                // Keeps a leg within its row. Relationship 1 is joined to entities 0 and 2, but
                // relationship 39 only to 38, since 40 starts the next row. That gives 39 legs a
                // row and 1,950 in all. The second test guards the index into boxes should the
                // last row ever be incomplete.
                if (j / kObjectColumns != i / kObjectColumns || j >= kObjects)
                    continue;
                CMessageObject* leg = new CPatte;
                BOOL reuse = FALSE;
                ConnectLink(leg, static_cast<CMethodObject*>(boxes[i]->GetModelObject()),
                            static_cast<CMethodObject*>(boxes[j]->GetModelObject()), reuse);
                CreateLinkViewer(leg, boxes[i], boxes[j]);
            }

        objectDc.CreateCompatibleDC(nullptr);
        objectBitmap.CreateBitmap(kObjectWidth, kObjectHeight, 1, 32, nullptr);
        previousObjectBitmap = objectDc.SelectObject(&objectBitmap);
        objectDc.PatBlt(0, 0, kObjectWidth, kObjectHeight, WHITENESS);
        // This drawing must come before the description below, which reads rectangles, leg points
        // and header heights as the layout left them.
        objectView->DrawFigures(&objectDc, FALSE, FALSE, &ObjectArea());

        for (int position = objectSub->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;)
            if (CFigure* figure = objectSub->GetNextFigure(position, CVuePartielle::kDrawingOrder))
                if (!figure->IsItemViewer()) // rows are drawn by their box
                    objectPrimitives.push_back(DescribeObject(*figure));

        std::vector<COLORREF> ours;
        // The same comparison as for the plain figures: white, the view's drawing, white again,
        // the baseline's drawing, with the pixels taken in the same order.
        objectDc.PatBlt(0, 0, kObjectWidth, kObjectHeight, WHITENESS);
        objectView->DrawFigures(&objectDc, FALSE, FALSE, &ObjectArea());
        for (int y = 0; y < kObjectHeight; ++y)
            for (int x = 0; x < kObjectWidth; ++x)
                ours.push_back(objectDc.GetPixel(x, y));
        objectDc.PatBlt(0, 0, kObjectWidth, kObjectHeight, WHITENESS);
        DrawObjectPrimitives(objectDc, objectPrimitives);
        for (int y = 0, i = 0; y < kObjectHeight; ++y)
            for (int x = 0; x < kObjectWidth; ++x, ++i)
                differingObjectPixels += objectDc.GetPixel(x, y) != ours[i] ? 1 : 0;
    }

    // A static rectangle, so that callers can pass its address to DrawFigures without building one
    // inside the timed loop.
    static const CRect& ObjectArea()
    {
        static const CRect area(0, 0, kObjectWidth, kObjectHeight);
        return area;
    }

    // A box with its rows, or a leg with its cardinalities.
    ObjectPrimitive DescribeObject(CFigure& figure)
    {
        ObjectPrimitive p;
        const CStyleSymbole* style = figure.GetStyle();
        // Boxes: opaque and without relief; legs are drawn without a brush.
        const bool isLeg = dynamic_cast<CViewerPatte*>(&figure) != nullptr;
        // The baseline has no code for relief or for transparent boxes. Stopping here is better
        // than timing two drawings that do different work.
        if (!style || style->m_nRelief != 0 || (!isLeg && !style->m_bOpaque)) {
            std::fprintf(stderr, "figure %ld: style %d is not plain\n", static_cast<long>(figure.GetId()),
                         figure.GetStyleIndex());
            std::abort();
        }
        p.pen = PenOf(style->m_nPen);
        p.brush = BrushOf(style->m_nBrush);
        p.font = FontOf(style->m_nFont);
        p.text = style->m_crText;
        // A leg is complete at this point: its points are copied, and its cardinality becomes its
        // single row, drawn with the leg's own font and colour.
        if (auto* leg = dynamic_cast<CViewerPatte*>(&figure)) {
            p.leg = true;
            p.points.assign(leg->GetPoints(), leg->GetPoints() + leg->GetPointCount());
            p.rows.push_back({leg->GetCardinalityRect(), leg->GetCardinalityText(), p.font, p.text});
            return p;
        }
        auto* box = dynamic_cast<CViewerConceptualData*>(&figure);
        if (!box)
            std::abort();
        p.body = figure.GetRect();
        p.body.NormalizeRect();
        // A box of 5 pixels or less in either direction gets no shadow, because shrinking it by 5
        // would leave no body.
        if (style->m_bShadow && p.body.Width() > kShadow && p.body.Height() > kShadow) {
            p.shadow = CRect(p.body.left + kShadow, p.body.top + kShadow, p.body.right, p.body.bottom);
            p.shadowBrush = BrushOf(3);
            p.body.right -= kShadow;
            p.body.bottom -= kShadow;
        }
        // The model holds only entities and relationships, so a box that is not a relationship is
        // cast to an entity without a check. A third type of box would need a branch of its own
        // here.
        if (auto* relation = dynamic_cast<CViewerRelation*>(box)) {
            p.rounded = true;
            p.corner = relation->GetCornerSize();
            p.header = relation->GetHeaderText();
        } else {
            p.header = static_cast<CViewerEntite*>(box)->GetHeaderText();
        }
        // Measured on the body after the shadow has been taken off, so it must follow the block
        // above. When the header fills the whole body, the line stays at -1 and is not drawn.
        if (p.body.top + box->GetHeaderHeight() < p.body.bottom)
            p.headerLine = p.body.top + box->GetHeaderHeight();
        p.headerClip = CRect(p.body.left + 3, p.body.top + 3, p.body.right - 3, p.body.top + box->GetHeaderHeight() - 3);
        // GetNextRowFigure advances the position; rows that are not properties are passed over.
        for (int position = box->GetFirstRowPosition(); position >= 0;)
            if (auto* row = dynamic_cast<CViewerPropriete*>(box->GetNextRowFigure(position))) {
                CString text;
                row->GetLineText(&text);
                CRect rect = row->GetRect();
                rect.NormalizeRect();
                const CStyleSymbole* rowStyle = row->GetStyle(); // the identifier's own
                p.rows.push_back({rect, text, FontOf(rowStyle->m_nFont), rowStyle->m_crText});
            }
        return p;
    }

    static const CRect& Area()
    {
        static const CRect area(0, 0, kWidth, kHeight);
        return area;
    }

    // The primitives, pens, brushes and font the figure draws with.
    Primitive Describe(CFigure& figure)
    {
        Primitive p;
        p.rect = figure.GetRect();
        const CStyleSymbole* style = figure.GetStyle();
        // Stops the run for the same reason as in DescribeObject.
        if (!style || style->m_nRelief != 0 || !style->m_bOpaque) {
            // The baseline draws opaque figures without relief only.
            std::fprintf(stderr, "figure %ld: style %d is not plain\n", static_cast<long>(figure.GetId()),
                         figure.GetStyleIndex());
            std::abort();
        }
        p.pen = PenOf(style->m_nPen);
        p.brush = BrushOf(style->m_nBrush);
        p.font = FontOf(style->m_nFont);
        p.text = style->m_crText;
        if (auto* rectangle = dynamic_cast<CRectangle*>(&figure)) {
            p.kind = static_cast<Primitive::Kind>(rectangle->GetKind());
            p.corner = rectangle->GetCorner();
            // A line keeps its rectangle as it stands, since it runs from left/top to
            // right/bottom: normalizing could turn one diagonal into the other.
            if (p.kind != Primitive::kLine) {
                p.rect.NormalizeRect();
                // The drop shadow under the body, which gives it room.
                if (style->m_bShadow && p.rect.Width() > kShadow && p.rect.Height() > kShadow) {
                    p.shadow = CRect(p.rect.left + kShadow, p.rect.top + kShadow, p.rect.right, p.rect.bottom);
                    p.shadowBrush = BrushOf(3);
                    p.rect.right -= kShadow;
                    p.rect.bottom -= kShadow;
                }
            }
        } else if (auto* text = dynamic_cast<CText*>(&figure)) {
            p.kind = Primitive::kText;
            p.rect.NormalizeRect();
            CStringList lines;
            // At least one line has to come out of this, because DrawPrimitives divides the height
            // of the rectangle by the number of lines.
            SplitTextAtLineBreaks(text->GetText(), lines);
            for (POSITION pos = lines.GetHeadPosition(); pos;)
                p.lines.push_back(lines.GetNext(pos));
        } else if (auto* poly = dynamic_cast<CPolyline*>(&figure)) {
            p.kind = poly->GetKind() == CPolyline::kPolygon ? Primitive::kClosed : Primitive::kOpen;
            // Read back from the figure rather than taken from the points given to it, so the
            // baseline draws what the figure holds after SetRect and the layout.
            for (int i = 0; i < poly->GetPointCount(); ++i)
                p.points.push_back(poly->GetPoint(i));
        } else {
            std::abort();
        }
        return p;
    }
    // The drawing object of a table index, made once from its description.
    template <class Object, class Data>
    static Object* Cached(std::map<SHORT, std::unique_ptr<Object>>& cache, SHORT index, const Data& data,
                          BOOL (Object::*create)(const Data*))
    {
        // Looking up a new index inserts an empty pointer, which is filled just below. Later calls
        // return the same object and ignore data, so a change to the style table after the first
        // use has no effect here. The pointers stay valid while the map grows, because it holds
        // the objects through unique_ptr.
        auto& object = cache[index];
        if (!object) {
            object = std::make_unique<Object>();
            (object.get()->*create)(&data);
        }
        return object.get();
    }
    CPen* PenOf(SHORT index) { return Cached(pens, index, tables.GetPenData(index), &CPen::CreatePenIndirect); }
    CBrush* BrushOf(SHORT index)
    {
        return Cached(brushes, index, tables.GetBrushData(index), &CBrush::CreateBrushIndirect);
    }
    CFont* FontOf(SHORT index) { return Cached(fonts, index, tables.GetLogFont(index), &CFont::CreateFontIndirect); }

    // The order of the members matters. Settings, application and style tables come first, so they
    // are ready before the documents and windows are built and are destroyed after them.
    vtest::IsolatedSettings settings;
    vtest::ApplicationWithTools app;
    vtest::InstalledStyleTables tables;
    std::unique_ptr<CMessageDoc> doc;
    CVuePartielle* sub = nullptr; // owned by the document
    CWnd parent;
    CMessageView* view = nullptr;
    CDC dc;
    CBitmap bitmap;
    CBitmap* previousBitmap = nullptr;
    // These own the drawing objects that the primitives of both scenes point to. They are
    // destroyed before the plain figures' DC, which is one reason DrawPrimitives puts the old
    // objects back.
    std::map<SHORT, std::unique_ptr<CPen>> pens;
    std::map<SHORT, std::unique_ptr<CBrush>> brushes;
    std::map<SHORT, std::unique_ptr<CFont>> fonts;
    std::vector<Primitive> primitives;
    // One normalized rectangle per figure, in the same order as primitives.
    std::vector<CRect> rects;
    std::vector<CPoint> points;
    long differingPixels = 0;
    long differingHits = 0;

    std::unique_ptr<CMessageDoc> objectDoc;
    CVuePartielle* objectSub = nullptr; // owned by the document
    CMessageView* objectView = nullptr;
    CDC objectDc;
    CBitmap objectBitmap;
    CBitmap* previousObjectBitmap = nullptr;
    std::vector<ObjectPrimitive> objectPrimitives;
    long differingObjectPixels = 0;
};

// The first call builds everything. Each benchmark calls it before Measure starts its clock, so
// the building is not timed; if a filter leaves no benchmark to run, the calls in main build it.
Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Draws with whatever pen and brush are selected, so that one function serves both the shadow and
// the body. The polylines ignore rect and use their own points; texts are left to DrawPrimitives.
void Shape(CDC& dc, const Primitive& p, const CRect& rect)
{
    switch (p.kind) {
    case Primitive::kRect: dc.Rectangle(&rect); break;
    case Primitive::kRound: dc.RoundRect(&rect, p.corner); break;
    case Primitive::kEllipse: dc.Ellipse(&rect); break;
    case Primitive::kLine:
        dc.MoveTo(rect.left, rect.top);
        dc.LineTo(rect.right, rect.bottom);
        break;
    case Primitive::kOpen: dc.Polyline(p.points.data(), static_cast<int>(p.points.size())); break;
    case Primitive::kClosed: dc.Polygon(p.points.data(), static_cast<int>(p.points.size())); break;
    case Primitive::kText: break;
    }
}

// The baseline drawing: per figure its pen, brush or font and its primitive.
void DrawPrimitives(CDC& dc, const std::vector<Primitive>& primitives)
{
    // Needs at least one primitive. The three objects selected before are kept and put back at the
    // end, so no cached object stays selected in the DC.
    CPen* oldPen = dc.SelectObject(primitives.front().pen);
    CBrush* oldBrush = dc.SelectObject(primitives.front().brush);
    CFont* oldFont = dc.SelectObject(primitives.front().font);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (const Primitive& p : primitives) {
        if (p.kind == Primitive::kText) {
            dc.SetBkMode(TRANSPARENT);
            dc.SelectStockObject(NULL_PEN);
            dc.SelectStockObject(NULL_BRUSH);
            dc.SelectObject(p.font);
            dc.SetTextColor(p.text);
            // The lines share the height equally: a rectangle 24 high with two lines places them
            // 12 apart. Each line is clipped to the space from its own top down to the bottom of
            // the rectangle.
            const int height = p.rect.Height() / static_cast<int>(p.lines.size());
            int top = p.rect.top;
            for (const CString& line : p.lines) {
                const CRect clip(p.rect.left, top, p.rect.right, p.rect.bottom);
                dc.ExtTextOut(p.rect.left, top, ETO_CLIPPED, &clip, line);
                top += height;
            }
            continue;
        }
        // Set again for each shape, because a text before it leaves the mode transparent.
        dc.SetBkMode(OPAQUE);
        // The shadow goes first so that the body covers all of it but the strip on the right and
        // at the bottom. It is drawn without a pen, so it has no outline.
        if (!p.shadow.IsRectEmpty()) {
            dc.SelectStockObject(NULL_PEN);
            dc.SelectObject(p.shadowBrush);
            Shape(dc, p, p.shadow);
        }
        dc.SelectObject(p.pen);
        if (p.kind == Primitive::kOpen)
            dc.SelectStockObject(NULL_BRUSH);
        else
            dc.SelectObject(p.brush);
        Shape(dc, p, p.rect);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldFont);
}

// The baseline drawing of the object figures: per box its shadow, body,
// header line, centred header and clipped rows; per leg its polyline and
// its cardinalities on the window colour.
void DrawObjectPrimitives(CDC& dc, const std::vector<ObjectPrimitive>& primitives)
{
    // Restored in one step at the end: the loop changes pen, brush, font, colours, background mode
    // and text alignment.
    const int saved = dc.SaveDC();
    for (const ObjectPrimitive& p : primitives) {
        if (p.leg) {
            dc.SelectObject(p.pen);
            dc.SelectStockObject(NULL_BRUSH);
            dc.Polyline(p.points.data(), static_cast<int>(p.points.size()));
            // In opaque mode the text is painted on a filled background, so the cardinality hides
            // the part of the polyline that runs beneath it.
            dc.SetBkColor(RGB(255, 255, 255));
            dc.SetBkMode(OPAQUE);
            dc.SetTextAlign(TA_LEFT);
            dc.SelectObject(p.font);
            dc.SetTextColor(p.text);
            for (const auto& row : p.rows)
                dc.ExtTextOut(row.rect.left, row.rect.top, ETO_CLIPPED, &row.rect, row.text);
            continue;
        }
        const auto shape = [&](const CRect& r) {
            if (p.rounded)
                dc.RoundRect(&r, p.corner);
            else
                dc.Rectangle(&r);
        };
        if (!p.shadow.IsRectEmpty()) {
            dc.SelectStockObject(NULL_PEN);
            dc.SelectObject(p.shadowBrush);
            shape(p.shadow);
        }
        dc.SetBkMode(OPAQUE);
        dc.SelectObject(p.pen);
        dc.SelectObject(p.brush);
        shape(p.body);
        if (p.headerLine >= 0) {
            dc.MoveTo(p.body.left, p.headerLine);
            dc.LineTo(p.body.right, p.headerLine);
        }
        // The header and the rows are written over the body already filled, so their background
        // must not be painted again.
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(p.font);
        dc.SetTextColor(p.text);
        // With centred alignment the x given to ExtTextOut is the middle of the text. For a clip
        // from 11 to 60 that is 11 + 49 / 2 = 35.
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.ExtTextOut(p.headerClip.left + p.headerClip.Width() / 2, p.headerClip.top, ETO_CLIPPED, &p.headerClip,
                      p.header);
        // Back to left alignment, since the rows start at their left edge. Without it they would
        // be centred on that edge.
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        for (const auto& row : p.rows) {
            dc.SelectObject(row.font);
            dc.SetTextColor(row.colour);
            dc.ExtTextOut(row.rect.left, row.rect.top, ETO_CLIPPED, &row.rect, row.text);
        }
    }
    dc.RestoreDC(saved);
}

// Nanoseconds per iteration of each benchmark, from its fastest run (with
// --benchmark_repetitions, the one least disturbed by other work on the core).
std::map<std::string, double>& Times()
{
    static std::map<std::string, double> times;
    return times;
}

// Times body by hand, because the ratio needs the result of another benchmark. The name must match
// the one main looks up, and baseline is null for the baselines themselves. The ratio counter
// divides this run's time by the baseline's fastest so far, while the lines main prints use the
// fastest of both.
template <class Body>
void Measure(benchmark::State& state, const char* name, const char* baseline, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const double perIteration =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    // emplace leaves an existing entry alone and reports it through first, so calls taking 5, 4
    // and 6 ms leave 4. The library can call a benchmark several times while it looks for an
    // iteration count, and each of those calls takes part.
    const auto [entry, first] = Times().emplace(name, perIteration);
    if (!first)
        entry->second = std::min(entry->second, perIteration);
    if (baseline)
        if (const auto found = Times().find(baseline); found != Times().end() && found->second > 0)
            state.counters["ratio"] = perIteration / found->second;
}

void PlainDraw(benchmark::State& state)
{
    Fixture& f = Shared();
    // The bitmap is not cleared between iterations, here or in DrawFigures, so neither time
    // includes filling it with white.
    Measure(state, "PlainDraw", nullptr, [&] { DrawPrimitives(f.dc, f.primitives); });
    state.counters["figures"] = static_cast<double>(f.primitives.size());
}

void DrawFigures(benchmark::State& state)
{
    Fixture& f = Shared();
    Measure(state, "DrawFigures", "PlainDraw", [&] { f.view->DrawFigures(&f.dc, FALSE, FALSE, &Fixture::Area()); });
    state.counters["figures"] = f.sub->GetFigureCount(CVuePartielle::kDrawingOrder);
}

void PlainDrawObjects(benchmark::State& state)
{
    Fixture& f = Shared();
    Measure(state, "PlainDrawObjects", nullptr, [&] { DrawObjectPrimitives(f.objectDc, f.objectPrimitives); });
    state.counters["figures"] = static_cast<double>(f.objectPrimitives.size());
}

void DrawObjectFigures(benchmark::State& state)
{
    Fixture& f = Shared();
    Measure(state, "DrawObjectFigures", "PlainDrawObjects",
            [&] { f.objectView->DrawFigures(&f.objectDc, FALSE, FALSE, &Fixture::ObjectArea()); });
    // This count is not filtered, while the baseline's list leaves out the rows drawn by their
    // box, so the two counters need not agree.
    state.counters["figures"] = f.objectSub->GetFigureCount(CVuePartielle::kDrawingOrder);
}

void PlainScan(benchmark::State& state)
{
    Fixture& f = Shared();
    long hits = 0;
    Measure(state, "PlainScan", nullptr, [&] {
        // Reset in each iteration, so the counter gives the hits of one pass over the points and
        // not their sum.
        hits = 0;
        for (const CPoint& point : f.points)
            for (int i = static_cast<int>(f.rects.size()) - 1; i >= 0; --i)
                if (f.rects[i].PtInRect(point)) {
                    ++hits;
                    break;
                }
        // Keeps the compiler from dropping a search whose result is otherwise hardly used.
        benchmark::DoNotOptimize(hits);
    });
    state.counters["hits"] = static_cast<double>(hits);
}

void FindFigureAt(benchmark::State& state)
{
    Fixture& f = Shared();
    long hits = 0;
    Measure(state, "FindFigureAt", "PlainScan", [&] {
        hits = 0;
        // Each point is copied, so nothing done through the pointer can alter the points the next
        // iteration reuses.
        for (CPoint point : f.points)
            if (f.sub->FindFigureAt(&point, FALSE))
                ++hits;
        benchmark::DoNotOptimize(hits);
    });
    state.counters["hits"] = static_cast<double>(hits);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the first window, which is created when a benchmark first calls Shared. A
    // value already set in the environment is kept.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Each baseline before the benchmark measured against it.
    benchmark::RegisterBenchmark("PlainDraw", PlainDraw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DrawFigures", DrawFigures)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainDrawObjects", PlainDrawObjects)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DrawObjectFigures", DrawObjectFigures)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainScan", PlainScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FindFigureAt", FindFigureAt)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Prints nothing when a filter kept either benchmark from running. The stored times are
    // nanoseconds, so dividing by 1e6 gives milliseconds: 2,500,000 becomes 2.5.
    const auto ratio = [](const char* ours, const char* baseline) {
        const auto o = Times().find(ours);
        const auto b = Times().find(baseline);
        if (o == Times().end() || b == Times().end() || b->second <= 0)
            return;
        std::printf("%s %.3f ms / %s %.3f ms = %.2f\n", ours, o->second / 1e6, baseline, b->second / 1e6,
                    o->second / b->second);
    };
    // The three counts show whether the ratios below compare equal work. They do not influence the
    // exit code.
    std::printf("Points where the search and a walk asking every figure differ: %ld of %d\n",
                Shared().differingHits, kPoints);
    std::printf("Pixels that differ between the two drawings: %ld of %d\n", Shared().differingPixels,
                kWidth * kHeight);
    std::printf("Pixels that differ between the two drawings of the object figures: %ld of %d\n",
                Shared().differingObjectPixels, kObjectWidth * kObjectHeight);
    ratio("DrawFigures", "PlainDraw");
    ratio("DrawObjectFigures", "PlainDrawObjects");
    ratio("FindFigureAt", "PlainScan");
    return 0;
}
