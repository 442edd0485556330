#pragma once
// Drawing an AMC*Designor import: the graphic records of the file (symbols,
// title blocks and link routes in 1/7200 inch, y upwards) turned into the
// figures of a sub-model, or a grid when the file has no graphics.

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <vector>

class CMessageObject;
class CVuePartielle;

class CAmcReader;

// One graphic record of the file, in screen units but with the file's y axis.
class CAmcGraphicEntry : public CObject {
public:
    enum : int { kTitleBlock = 21 };
    int kind = 0;
    int pointCount = -1; // -1 for the rectangle entries
    std::vector<POINT> points;
    CRect rect;                            // left x1, top y2, right x2, bottom y1
    CMessageObject* object = nullptr;      // none for a title block
    CVuePartielle* subModel = nullptr;
};

// The reader's graphic lists hold CAmcGraphicEntry records.
using CAmcGraphicList = std::vector<CObject*>;

enum class AmcGraphicShape { None, TitleBlock, Symbol, Link };

constexpr int kAmcUnitsPerInch = 7200;

// What a graphic kind code draws; unknown codes draw nothing.
AmcGraphicShape ShapeOfAmcGraphic(int kind);
// A file coordinate in screen units (rounded towards zero, saturated).
int AmcToScreen(long long value, int pixelsPerInch);
// The points of a link record: 16 hexadecimal digits a point, x then y, each a
// signed 32-bit number written least significant byte first. The count is
// bounded by the text: a point whose digits are not all there is not read.
std::vector<POINT> DecodeAmcPoints(const char* text, long long count);
// The horizontal and vertical spacing of the arrangement settings.
void GetAmcPlacementSpacing(int& horizontal, int& vertical);

// Draws the entries of `subModel` (the others are passed by): the drawing is
// moved so that its leftmost and topmost edges lie at 50 with y downwards;
// title blocks are created, objects get their figure (found or created) at the
// rectangle, links a figure between their ends' figures with the route. Then
// `showItems` puts the flagged items inside their owners' symbols.
void PlaceAmcGraphics(const CAmcGraphicList& entries, CVuePartielle* subModel,
                      const std::function<void(CVuePartielle*)>& showItems);

// A figure in `subModel` for each object, then `showItems`, then a grid of
// cells as large as the largest figure plus the spacing, (integer part of
// the square root of the count) + 1 figures a row, from (100, 100), each
// centred in its cell; then a figure with its default route for each link.
void PlaceAmcGrid(CVuePartielle* subModel, const std::vector<CMessageObject*>& objects,
                  const std::vector<CMessageObject*>& links,
                  const std::function<void(CVuePartielle*)>& showItems);

// The sub-model the import draws into first: the view's, else the model's current one.
CVuePartielle* GetAmcTargetSubModel(const CAmcReader& reader);
// The flagged data items of the run get their row in each of their owner's
// figures in `subModel`.
void ShowAmcFlaggedItems(const CAmcReader& reader, CVuePartielle* subModel);
