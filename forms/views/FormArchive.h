#pragma once
// The form archive: how a form document is stored. In order: the frame part
// (the frame object's title, read back and ignored, then the frame object),
// the part of the main view, then the part of each further view, each with
// the same layout. A view part holds the view's grid, margins and custom
// colours, its objects front-most first and then its form object.
//
// The view part is CHyperRunView::Serialize; CHyperRunView::LoadFormFile
// reads a whole form file into a view. Both are defined with the archive
// code here.

#include "platform/core/Types.h"

class CArchive;
class CHyperFrameOb;
class CHyperRunView;

// The layout version of a view part.
constexpr int kViewPartVersion = 1;
// "The form %s is damaged: only the objects that could be read were loaded."
constexpr UINT kIdsFormCutShort = 26690;

// The frame part. Storing writes `*frame` (null: an empty title and no
// object). Loading reads a new frame object: when `*frame` is set, that
// object takes its values and its legacy binding and the one read goes;
// else `*frame` receives it (the caller's; null when the part held none).
void SerializeFramePart(CArchive& ar, CHyperFrameOb** frame);

// Parts 1 to 3 of a form document: the frame part, the main view's part,
// then the parts of `furtherViews` (`furtherCount` of them) in their order.
// A null `frame` leaves the frame part to the caller (a design frame's own).
// Loading stops after the first view part that was cut short.
void SerializeFormDocument(CArchive& ar, CHyperFrameOb** frame, CHyperRunView* mainView,
                           CHyperRunView* const* furtherViews = nullptr, int furtherCount = 0);
