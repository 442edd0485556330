#pragma once
// What the diagram view and its print set-up dialog exchange.

#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

class CDC;

// What the model print set-up dialog is given by the diagram view and
// gives back to it on OK.
struct ModelPrintSettings {
    // Given: the diagram's bounding box (its top-left corner is the drawing
    // origin) and the view's black-and-white flag.
    CRect bounds;
    BOOL blackAndWhite = FALSE;
    // Given back (and the black-and-white flag).
    int frame = 162; // 162 none, 163 simple, 164 double
    BOOL shadow = FALSE;
    int scale = 1000; // tenths of a percent
    int pageMode = 166; // 166 every page, 167 the pages picked
    CWordArray pages;   // the pages to print, 1-based, row by row
    CPoint from;        // the drawing origin
    CPoint to;          // where the drawing lies on the page grid, in page units
    int columns = 1;    // the page grid
    int rows = 1;
};

// The diagram view as the print set-up dialog sees it.
class CModelPrintSource {
public:
    virtual ~CModelPrintSource() = default;
    // The diagram's bounding box now (asked again after a printer change).
    virtual CRect GetPrintBounds() = 0;
    // Draws the diagram into `dc`, whose mapping the dialog has set.
    virtual void DrawPrintPreview(CDC* dc, BOOL blackAndWhite) = 0;
};
