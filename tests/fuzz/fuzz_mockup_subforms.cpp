// Feeds arbitrary bytes, as the form file a view container names, to the
// mock-up view's reading of sub-forms. Nothing may crash, hang, read or
// write outside its buffers, or leak; whatever was read is a list of form
// objects, and the view keeps its own form object and objects.

#include "forms/kit/HyperOb.h"
#include "forms/objects/RectOb.h"
#include "mockup/views/MaquetteProView.h"

#include "platform/core/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
        return std::string("/tmp/fuzz_mockup_subforms_") + std::to_string(getpid()) + ".frm";
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CMaquetteProView view;
    view.CreateFormOb();
    auto* own = new CRectOb;
    const RECT place{0, 0, 10, 10};
    own->AttachToView(&view, &place, TRUE);
    view.GetObjects().Add(own);
    CHyperViewOb* form = view.GetFormOb();

    CSubFormObjects* read = view.LoadSubFormObjects(path.c_str());
    if (view.GetFormOb() != form || view.GetObjectCount() != 1 || view.GetObjectAt(0) != own)
        std::abort();
    if (read) {
        for (INT_PTR i = 0; i < read->GetSize(); ++i)
            if (!dynamic_cast<CHyperOb*>(read->GetAt(i)))
                std::abort();
        read->DeleteAll();
        delete read;
    }
    return 0;
}
