// Feeds arbitrary bytes to a run view as its part of a form file, with every
// object class of the kit known by name, the window controls and the
// ActiveX and OLE objects included, and the test native control registered
// so that an ActiveX object of its class id hosts it and loads its block.
// What was read is drawn at 50, 100 and 200 percent and written back.
// Nothing may crash, hang, read or write outside its buffers, or allocate
// without bound.

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/views/HyperRunView.h"
#include "tests/support/formmodel/TestNativeControl.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
        vtest::RegisterTestNativeControl();
        return true;
    }();
    (void)ready;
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
