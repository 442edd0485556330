// Feeds arbitrary bytes to the form document as a form file: the document
// finds its form view, reads the frame part and the view part (a form read
// cut short opens read-only), then writes itself back. Nothing may crash,
// hang, read or write outside its buffers, or allocate without bound; the
// view keeps a form object whatever was read.

#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperOleView.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        SetMessageBoxHandler([](const MessageBoxRequest& request) { return DefaultMessageBoxAnswer(request.type); });
        return true;
    }();
    (void)quiet;
    CHyperOleDoc document;
    auto* view = new CHyperOleView;
    view->CreateFormOb();
    view->RegisterObjectClasses();
    document.AddView(view);
    {
        CMemFile file(std::vector<BYTE>(data, data + size));
        CArchive ar(&file, CArchive::load);
        document.AttachArchive(ar);
        try {
            document.Serialize(ar);
        } catch (const CException&) {
        }
    }
    if (document.GetFormView() != view || !view->GetFormOb() || view->IsLoading())
        std::abort();
    if (document.IsCutShortReadOnly() != view->WasCutShort())
        std::abort();
    CMemFile out;
    {
        CArchive store(&out, CArchive::store);
        document.AttachArchive(store);
        try {
            document.Serialize(store);
            store.Close();
        } catch (const CArchiveException&) {
            store.Abort();
        }
    }
    document.RemoveView(view);
    delete view;
    return 0;
}
