// Feeds arbitrary bytes to a run view as its part of a form file, with every
// drawn object class of the kit known by name (lines, polylines, arcs,
// connectors, boxes, texts, highlights, pictures, graphs and indicators).
// What was read is drawn at 50, 100 and 200 percent, hit-tested at its
// corners, centre and just outside, and written back. Nothing may crash,
// hang, read or write outside its buffers, or allocate without bound.

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Text is measured and drawn through Qt, which needs no display here.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}

namespace {

void DrawAt(CHyperRunView& view, int zoom)
{
    view.SetZoomValue(zoom);
    CBitmap bitmap;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(160, 120, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
    dc.SelectObject(old);
}

// The first objects are enough to reach every class's hit test; a damaged
// part may hold hundreds of huge ones.
void HitTestFirst(CHyperRunView& view)
{
    for (int i = 0; i < std::min(view.GetObjectCount(), 8); ++i) {
        CHyperOb* object = view.GetObjectAt(i);
        if (!object)
            continue;
        const CRect r = object->GetDrawRect();
        const CPoint centre = r.CenterPoint();
        const POINT points[] = {{r.left, r.top}, {r.right, r.bottom}, {centre.x, centre.y},
                                {r.left - 6, centre.y}, {centre.x, r.bottom + 6}};
        for (const POINT& p : points) {
            object->HitTest(p.x, p.y);
            object->HitTestRun(p.x, p.y, 0x0200);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
        return true;
    }();
    (void)quiet;
    CHyperFrameOb frame;
    CHyperRunView view;
    view.SetFrameOb(&frame);
    frame.SetSite(&view);
    view.CreateFormOb();
    view.RegisterObjectClasses();
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        view.Serialize(ar);
    } catch (const CException&) {
        // A damaged part is refused; what was read before stays drawable.
    }
    if (!view.GetFormOb() || view.IsLoading())
        std::abort();
    for (const int zoom : {50, 100, 200})
        DrawAt(view, zoom);
    HitTestFirst(view);

    CMemFile out;
    CArchive store(&out, CArchive::store);
    try {
        view.Serialize(store);
        store.Close();
    } catch (const CArchiveException&) {
        store.Abort(); // more objects than a count holds
    }
    view.SetFrameOb(nullptr);
    return 0;
}
