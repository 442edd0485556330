// Feeds arbitrary bytes to a form view as a block of the designer's private
// clipboard format: the objects read are pasted into the view, which then
// copies them again into a new block that must read back whole. A damaged
// block reads as nothing and keeps nothing; nothing may crash, read or
// write outside its buffers, or allocate without bound.

#include "forms/kit/HyperOb.h"
#include "forms/views/HyperOleView.h"

#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/GlobalMemory.h"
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
    CHyperOleView view;
    view.CreateFormOb();
    view.RegisterObjectClasses();
    CMemFile file(std::vector<BYTE>(data, data + size));
    std::vector<CHyperOb*> objects;
    if (!ReadFormObjectsBlock(&file, nullptr, objects)) {
        if (!objects.empty())
            std::abort();
        return 0;
    }
    const int count = static_cast<int>(objects.size());
    std::vector<CObject*> owned(objects.begin(), objects.end());
    for (CHyperOb* object : objects) {
        object->AttachToView(&view, nullptr, FALSE);
        object->BuildHotSpots();
        object->RecalcRect();
    }
    view.PasteObjects(owned.data(), count, nullptr);

    // What the form holds copies out and reads back whole.
    CObArray all;
    for (int i = 0; i < view.GetObjectCount(); ++i)
        all.Add(view.GetObjectAt(i));
    HGLOBAL block = nullptr;
    try {
        block = WriteFormObjectsBlock(&all, nullptr);
    } catch (const CException&) {
        return 0; // an object that cannot write itself
    }
    if (!block)
        return 0;
    CSharedFile again;
    again.SetHandle(block, FALSE);
    std::vector<CHyperOb*> reread;
    if (!ReadFormObjectsBlock(&again, nullptr, reread) || static_cast<int>(reread.size()) != view.GetObjectCount())
        std::abort();
    for (CHyperOb* object : reread)
        delete object;
    return 0;
}
