// Feeds arbitrary bytes to the mock-up document as a ".maq" file: the mock-up
// part, then the form with every mock-up control class registered, then the
// document writes itself back. Nothing may crash, hang, read or write outside
// its buffers, or allocate without bound; a refused file asks nothing more.

#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"

#include "document/Protection.h"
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
        // A clear password read is hashed at the write: the cheapest hash keeps the runs fast.
        protection::UseMinimalHashCost(TRUE);
        return true;
    }();
    (void)quiet;
    CMaquetteDoc document;
    auto* view = new CMaquetteView;
    view->CreateFormOb();
    view->RegisterObjectClasses();
    document.AddView(view);
    bool read = false;
    {
        CMemFile file(std::vector<BYTE>(data, data + size));
        CArchive ar(&file, CArchive::load);
        document.AttachArchive(ar);
        try {
            document.Serialize(ar);
            read = true;
        } catch (const CException&) {
        }
    }
    if (document.GetFormView() != view || !view->GetFormOb())
        std::abort();
    if (read && document.GetPart().m_wVersion > CMaquettePart::kCurrentVersion)
        std::abort();
    document.SetFileVersion(CMaquettePart::kCurrentVersion);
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
