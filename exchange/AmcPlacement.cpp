/*
 * Draws what an import has read into the figures of a sub-model. ReadGraphicSections drives it:
 * when the main graphic section is read whole, PlaceAmcGraphics draws its records, otherwise
 * PlaceWithoutGraphics lays the objects out with PlaceAmcGrid. Both placements take a showItems
 * callback that adds the flagged attributes or properties to their owners' figures. The figures
 * must exist by then, and the grid calls it before measuring so that the added rows count in the
 * cell size. The graphics of the further sub-models follow, one placement for each.
 */
#include "exchange/AmcPlacement.h"

#include "diagram/DiagramState.h"
#include "diagram/Figure.h"
#include "diagram/ViewerFigures.h"
#include "diagram/VuePartielle.h"
#include "diagram/viewers/DataObjectFigures.h"
#include "diagram/viewers/TableFigure.h"
#include "document/MessageDoc.h"
#include "exchange/AmcReader.h"
#include "exchange/TableLayoutOffer.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "foundation/Polylines.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/Cartouche.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Legs.h"
#include "objects/conceptual/Propriete.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

// Stands in for a stored spacing outside 1 to 999.
constexpr int kDefaultSpacing = 20;
constexpr int kMargin = 50;     // edge of a drawing taken from the file
constexpr int kGridOrigin = 100; // edge of a grid drawing
constexpr std::size_t kDigitsPerPoint = 16;

// Narrows by clamping, not wrapping: 3000000000 becomes 2147483647. The callers compute in long
// long and come here last.
int Saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Eight digits: four bytes, least significant first.
LONG LittleEndianWord(const char* digits)
{
    // Built unsigned, so that shifting the fourth byte into the top bit is well defined; the sign
    // appears in the final cast. "10270000" gives the bytes 10, 27, 00, 00, hence 0x2710 or 10000,
    // and "FFFFFFFF" gives -1.
    std::uint32_t word = 0;
    for (int byte = 0; byte < 4; ++byte) {
        unsigned value = 0; // a pair that is not hexadecimal reads as 0
        std::from_chars(digits + 2 * byte, digits + 2 * byte + 2, value, 16);
        word |= value << (8 * byte);
    }
    return static_cast<LONG>(static_cast<std::int32_t>(word));
}

// Looks for the object's figure first, so an object that is already drawn is not drawn twice. Null
// comes back for a null object, when no figure could be added, and when the figure is not a
// CViewerMessageObject; callers skip the record then.
CViewerMessageObject* FigureIn(CVuePartielle* subModel, CMessageObject* object)
{
    if (!object)
        return nullptr;
    CFigure* figure = subModel->FindFigureOf(object, nullptr, nullptr);
    if (!figure)
        figure = subModel->AddFigure(object, FALSE);
    return DYNAMIC_DOWNCAST(CViewerMessageObject, figure);
}

} // namespace

// PlaceAmcGraphics does not ask this function: it compares the kind for title blocks only and
// tells rectangles from routes by the sign of pointCount.
AmcGraphicShape ShapeOfAmcGraphic(int kind)
{
    switch (kind) {
    case CAmcGraphicEntry::kTitleBlock: return AmcGraphicShape::TitleBlock;
    case 257:
    case 258:
    case 289: return AmcGraphicShape::Symbol;
    case 259:
    case 290: return AmcGraphicShape::Link;
    default: return AmcGraphicShape::None;
    }
}

int AmcToScreen(long long value, int pixelsPerInch)
{
    // Values come from the file: bounded before the product so it cannot overflow.
    const long long bounded = std::clamp<long long>(value, INT_MIN, INT_MAX);
    // Multiplies before dividing to keep the precision. At 96 pixels per inch 7200 gives 96, 75
    // gives 1, and -100 gives -1 because -1.33 is cut towards zero.
    return Saturate(bounded * pixelsPerInch / kAmcUnitsPerInch);
}

std::vector<POINT> DecodeAmcPoints(const char* text, long long count)
{
    std::vector<POINT> points;
    if (!text || count <= 0)
        return points;
    // The integer division drops an incomplete last point: 40 digits with a count of 3 give two
    // points. Bounding by the text also keeps a huge count from driving the reserve below.
    const std::size_t available = std::strlen(text) / kDigitsPerPoint;
    const auto wanted = static_cast<std::size_t>(std::min<long long>(count, static_cast<long long>(available)));
    points.reserve(wanted);
    for (std::size_t i = 0; i < wanted; ++i) {
        const char* digits = text + i * kDigitsPerPoint;
        points.push_back(POINT{LittleEndianWord(digits), LittleEndianWord(digits + 8)});
    }
    return points;
}

// Both values are read from the registry and checked one by one: 999 is kept, while 0, a negative
// number or 1000 gives 20.
void GetAmcPlacementSpacing(int& horizontal, int& vertical)
{
    const auto bounded = [](int value) { return value > 0 && value < 1000 ? value : kDefaultSpacing; };
    const CString section = AfxLoadString(kIdsArrangementSection);
    horizontal = bounded(GetRegInt(section, AfxLoadString(kIdsHorizontalKey), kDefaultSpacing));
    vertical = bounded(GetRegInt(section, AfxLoadString(kIdsVerticalKey), kDefaultSpacing));
}

// Works in two passes over the same entries: the first finds the extent of the drawing, the second
// places it. The offset must be known before the first figure is set, since a later record may lie
// further left or higher up.
void PlaceAmcGraphics(const CAmcGraphicList& entries, CVuePartielle* subModel,
                      const std::function<void(CVuePartielle*)>& showItems)
{
    if (!subModel)
        return;
    bool any = false;
    LONG minX = 0;
    LONG maxY = 0;
    // The first coordinate is taken as it is, so the extent starts from a real point and not from
    // the initial 0.
    const auto widen = [&](LONG x, LONG y) {
        minX = any ? std::min(minX, x) : x;
        maxY = any ? std::max(maxY, y) : y;
        any = true;
    };
    for (CObject* item : entries) {
        const auto* entry = static_cast<const CAmcGraphicEntry*>(item);
        if (entry->subModel != subModel)
            continue;
        // A negative count marks a rectangle. Its left and top suffice here, because top holds the
        // larger y and the file's y axis points upwards.
        if (entry->pointCount < 0)
            widen(entry->rect.left, entry->rect.top);
        for (const POINT& point : entry->points)
            widen(point.x, point.y);
    }
    // The drawing is shifted right only when it reaches below zero: minX -300 gives dx 300 and
    // lands at 50, while minX 200 gives dx 0 and lands at 250. Likewise a maxY of 400 puts y 400
    // at 50 and y 100 at 350, which also turns the axis downwards.
    const long long dx = minX < 0 ? -static_cast<long long>(minX) : 0;
    const long long dy = maxY > 0 ? maxY : 0;
    // dx and dy are long long, so these sums are done in the wider type and cannot overflow before
    // Saturate clamps them.
    const auto screenX = [&](LONG x) { return Saturate(x + dx + kMargin); };
    const auto screenY = [&](LONG y) { return Saturate(dy - y + kMargin); };

    for (CObject* item : entries) {
        const auto* entry = static_cast<const CAmcGraphicEntry*>(item);
        if (entry->subModel != subModel)
            continue;
        const CRect& r = entry->rect;
        if (entry->kind == CAmcGraphicEntry::kTitleBlock) {
            auto* titleBlock = new CCartouche;
            // When the sub-model returns no figure for the title block, it still belongs to this
            // function and is deleted here.
            if (!subModel->AddFigure(titleBlock, FALSE)) {
                delete titleBlock;
                continue;
            }
            titleBlock->SetRect(screenX(r.left), screenY(r.top), screenX(r.right), screenY(r.bottom));
        } else if (entry->pointCount < 0) {
            if (CViewerMessageObject* figure = FigureIn(subModel, entry->object))
                figure->SetRect(screenX(r.left), screenY(r.top), screenX(r.right), screenY(r.bottom));
        } else if (auto* link = DYNAMIC_DOWNCAST(CMessageLink, entry->object)) {
            // An end that has no figure yet gets one here, so links may precede symbols in the
            // list. When the end's own record comes later, FigureIn finds this figure and it
            // receives its rectangle then.
            CViewerMessageObject* first = FigureIn(subModel, link->GetFirstEnd());
            CViewerMessageObject* second = FigureIn(subModel, link->GetSecondEnd());
            if (!first || !second)
                continue;
            CViewerMessageLink* line = CreateLinkViewer(link, first, second);
            if (!line)
                continue; // the link is drawn between these figures already
            // Clears what the new line starts with, so that its route is made of the file's points
            // alone. A record without points adds none.
            line->ClearPoints();
            std::vector<POINT> route;
            route.reserve(entry->points.size());
            for (const POINT& point : entry->points)
                route.push_back(POINT{screenX(point.x), screenY(point.y)});
            if (!route.empty())
                line->AddPoints(route.data(), static_cast<int>(route.size()), TRUE);
        }
    }
    if (showItems)
        showItems(subModel);
}

// The steps depend on each other: add the figures, fill in their rows, measure, move, and draw the
// links last.
void PlaceAmcGrid(CVuePartielle* subModel, const std::vector<CMessageObject*>& objects,
                  const std::vector<CMessageObject*>& links,
                  const std::function<void(CVuePartielle*)>& showItems)
{
    if (!subModel)
        return;
    // Objects for which no figure could be added are left out, so they take no cell and do not
    // count in the row length.
    std::vector<CFigure*> placed;
    placed.reserve(objects.size());
    for (CMessageObject* object : objects)
        if (CFigure* figure = subModel->AddFigure(object, FALSE))
            placed.push_back(figure);
    if (showItems)
        showItems(subModel);

    int widest = 0;
    int tallest = 0;
    for (CFigure* figure : placed) {
        figure->Invalidate();
        const CRect rect = figure->GetRect();
        widest = std::max(widest, rect.Width());
        tallest = std::max(tallest, rect.Height());
    }
    int horizontal = kDefaultSpacing;
    int vertical = kDefaultSpacing;
    GetAmcPlacementSpacing(horizontal, vertical);
    const int cellWidth = widest + horizontal;
    const int cellHeight = tallest + vertical;
    // Nine or ten figures give 4 a row. The added 1 keeps the result at 1 or more even for an
    // empty list.
    const int perRow = static_cast<int>(std::sqrt(static_cast<double>(placed.size()))) + 1;

    // The walk below goes through the sub-model's own drawing order and may meet figures that were
    // not added here. This sorted copy lets binary_search pass over them quickly, so they keep
    // their place.
    std::vector<CFigure*> sorted(placed);
    std::sort(sorted.begin(), sorted.end());
    // The sub-model's own setting is kept and put back after the walk.
    const BOOL iterateAll = subModel->GetIterateAll();
    subModel->SetIterateAll(TRUE);
    int column = 0;
    int top = kGridOrigin;
    for (int position = subModel->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;) {
        CFigure* figure = subModel->GetNextFigure(position, CVuePartielle::kDrawingOrder);
        if (!figure || !std::binary_search(sorted.begin(), sorted.end(), figure))
            continue;
        CRect rect = figure->GetRect();
        // Centres the figure: with the widest at 120, one of width 80 starts 20 to the right of
        // its cell's edge. With a spacing of 20 the cells themselves start at 100, 240, 380 and so
        // on.
        const int left = kGridOrigin + column * cellWidth + (widest - rect.Width()) / 2;
        const int cellTop = top + (tallest - rect.Height()) / 2;
        rect.OffsetRect(left - rect.left, cellTop - rect.top);
        figure->MoveTo(rect);
        if (++column == perRow) {
            column = 0;
            top += cellHeight;
        }
    }
    subModel->SetIterateAll(iterateAll);

    // Links wait until the figures have moved, because the route is reset between the ends' final
    // places. Unlike PlaceAmcGraphics, this loop does not create a missing end: a link with an end
    // not drawn here is skipped.
    for (CMessageObject* object : links) {
        auto* link = DYNAMIC_DOWNCAST(CMessageLink, object);
        if (!link)
            continue;
        auto* first = DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->FindFigureOf(link->GetFirstEnd(), nullptr, nullptr));
        auto* second =
            DYNAMIC_DOWNCAST(CViewerMessageObject, subModel->FindFigureOf(link->GetSecondEnd(), nullptr, nullptr));
        if (!first || !second)
            continue;
        if (CViewerMessageLink* line = CreateLinkViewer(link, first, second)) {
            line->ResetRoute();
            line->Invalidate();
        }
    }
}

// May return null when there is neither an active sub-model nor a current one; PlaceAmcGraphics
// and PlaceReaderGrid then draw nothing.
CVuePartielle* GetAmcTargetSubModel(const CAmcReader& reader)
{
    if (CDiagramState* state = reader.GetView())
        if (CVuePartielle* subModel = state->GetActiveSubModel())
            return subModel;
    CMessageDoc* document = reader.GetDocument();
    return document ? document->FindSubModelByCode(document->GetCurrentSubModelCode()) : nullptr;
}

// The run's kind decides what counts: a logical run shows attributes in table figures, a
// conceptual one shows properties in the figures of their owner. An item of another type, or one
// without an owner, is passed over.
void ShowAmcFlaggedItems(const CAmcReader& reader, CVuePartielle* subModel)
{
    const bool logical = reader.GetSubKind() == CAmcReader::kLogical;
    for (CMessageObject* item : reader.m_shownItems) {
        CMessageObject* owner = nullptr;
        if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, item); logical && attribute)
            owner = attribute->GetTable();
        else if (auto* property = DYNAMIC_DOWNCAST(CPropriete, item); !logical && property)
            owner = property->GetOwner();
        if (!owner)
            continue;
        for (int position = owner->GetFirstViewerPosition(); position >= 0;) {
            CFigure* figure = owner->GetNextViewer(position);
            // The owner may also be drawn in other sub-models, whose figures are left as they are.
            if (!figure || figure->GetSubModel() != subModel)
                continue;
            if (auto* table = DYNAMIC_DOWNCAST(CViewerTable, figure); logical && table) {
                // The cast holds because a logical run finds an owner only after the item was
                // recognised as a CAttribut.
                table->AddAttributFigure(static_cast<CAttribut*>(item));
            } else if (auto* box = DYNAMIC_DOWNCAST(CViewerConceptualData, figure); !logical && box) {
                box->AddItemFigure(item);
                item->ResetViewerStyles();
            }
        }
        // A logical item has its styles reset once, after its owner's figures were gone through
        // and even if none matched; a conceptual one is reset above after each box it was added
        // to.
        if (logical)
            item->ResetViewerStyles();
    }
}

namespace {

// The model's objects of the types, in model order.
std::vector<CMessageObject*> ObjectsOfTypes(const CMessageDoc& document, std::initializer_list<WORD> types)
{
    std::vector<CMessageObject*> objects;
    for (POSITION position = document.GetFirstObjectPosition(); position;) {
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, document.GetNext(position));
        if (object && std::find(types.begin(), types.end(), object->GetTypeCode()) != types.end())
            objects.push_back(object);
    }
    return objects;
}

void PlaceReaderGrid(CAmcReader& reader, std::initializer_list<WORD> objectTypes, std::initializer_list<WORD> linkTypes)
{
    CMessageDoc* document = reader.GetDocument();
    CVuePartielle* subModel = GetAmcTargetSubModel(reader);
    if (!document || !subModel)
        return;
    PlaceAmcGrid(subModel, ObjectsOfTypes(*document, objectTypes), ObjectsOfTypes(*document, linkTypes),
                 [&](CVuePartielle* shown) { ShowAmcFlaggedItems(reader, shown); });
}

} // namespace

void CAmcReaderMCD::PlaceWithoutGraphics()
{
    PlaceReaderGrid(*this, {CEntite::kTypeCode, CRelation::kTypeCode}, {CPatte::kTypeCode});
}

void CAmcReaderMCD::ShowFlaggedItems() { ShowAmcFlaggedItems(*this, GetAmcTargetSubModel(*this)); }

void CAmcReaderMLR::PlaceWithoutGraphics() { PlaceReaderGrid(*this, {CTable::kTypeCode}, {CPatteCle::kTypeCode}); }

void CAmcReaderMLR::ShowFlaggedItems() { ShowAmcFlaggedItems(*this, GetAmcTargetSubModel(*this)); }

namespace {
using namespace amc;
enum : UINT { kDllMainGraphicsCaption = 51012, kDllPlacingCaption = 51013, kDllGraphicSetsCaption = 51027,
              kDllSubModelGraphicsCaption = 51028 };
} // namespace

void CAmcReader::ReadGraphicSections()
{
    const auto showItems = [this](CVuePartielle* subModel) { ShowAmcFlaggedItems(*this, subModel); };
    {
        // The entries go with their section reader, after their placement.
        std::unique_ptr<CAmcObjectReader> graphics = CreateAmcSectionReader(*this, kMainGraphics);
        // A result of 2 means that the section was found and read to its end; anything less leads
        // to the grid.
        if (graphics && ReadSection(*graphics, kDllMainGraphicsCaption) == 2) {
            ShowSection(GetDLLText(kDllPlacingCaption));
            PlaceAmcGraphics(m_mainGraphics, GetAmcTargetSubModel(*this), showItems);
            ShowSection(CString());
        } else {
            // Drops the records of a partly read section before the grid is drawn, so the two
            // layouts do not mix.
            graphics.reset();
            PlaceWithoutGraphics();
            if (m_nSubKind == kLogical)
                OfferTableLayout(m_pView, TRUE);
        }
    }
    if (ReadSectionOfKind(kGraphicSets, kDllGraphicSetsCaption) != 2)
        return;
    // Must outlive the loop below, since the entries in m_subModelGraphics go with their section
    // reader.
    std::unique_ptr<CAmcObjectReader> graphics = CreateAmcSectionReader(*this, kSubModelGraphics);
    if (!graphics || ReadSection(*graphics, kDllSubModelGraphicsCaption) != 2)
        return;
    ShowSection(GetDLLText(kDllPlacingCaption));
    // Each pass gets the whole list and PlaceAmcGraphics picks out the sub-model's own entries, so
    // each drawing has its own offset.
    for (const auto& [id, subModel] : m_subModels) {
        (void)id;
        PlaceAmcGraphics(m_subModelGraphics, subModel, showItems);
    }
    ShowSection(CString());
}
