#pragma once
// The form archive: how a form document is stored. In order: the frame part
// (the frame object's title, read back and ignored, then the frame object),
// the part of the main view, then the part of each further view, each with
// the same layout. A view part holds the view's grid, margins and custom
// colours, its objects front-most first and then its form object.
//
// The layout of the frame part and of a view part is the content's
// (CFormContent, SerializeFramePart); CHyperRunView::Serialize archives a
// view's part around it and CHyperRunView::LoadFormFile reads a whole form
// file into a view, both defined with the archive code here.

#include "forms/kit/FormContent.h"

#include "platform/core/Types.h"

class CArchive;
class CHyperFrameOb;
class CHyperRunView;

// "The form %s is damaged: only the objects that could be read were loaded."
constexpr UINT kIdsFormCutShort = 26690;

// A form document's parts: the frame part, the main view's part, then the
// parts of `furtherViews` (`furtherCount` of them) in their order.
// A null `frame` leaves the frame part to the caller (a design frame's own).
// Loading stops after the first view part that was cut short.
void SerializeFormDocument(CArchive& ar, CHyperFrameOb** frame, CHyperRunView* mainView,
                           CHyperRunView* const* furtherViews = nullptr, int furtherCount = 0);
