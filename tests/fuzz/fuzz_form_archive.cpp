// Feeds arbitrary bytes to the form archive's reader: the first byte picks
// the part read (0: a whole form file, frame part and view part; 1: a view
// part alone; 2: a form object's part; 3: a frame object's part), the rest
// is the input. The view part is read into a form content no window shows.
// Whatever was read is written back. Nothing may crash, hang, read or write
// outside its buffers, or allocate without bound; a form left cut short
// still has its form object.

#include "forms/kit/FormContent.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void WriteBack(CObject& object)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    ar.Close();
}

void ReadPart(CObject& object, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CException&) {
        // Refusing a damaged part is the expected outcome.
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
    if (size < 1)
        return 0;
    const std::vector<BYTE> bytes(data + 1, data + size);
    switch (data[0] % 4) {
    case 0:
    case 1: {
        CHyperFrameOb frame;
        CFormContent content;
        content.SetFrameOb(&frame);
        content.CreateFormOb();
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        try {
            if (data[0] % 4 == 0) {
                CHyperFrameOb* own = &frame;
                SerializeFramePart(ar, &own);
            }
            content.Serialize(ar);
        } catch (const CException&) {
        }
        if (!content.GetFormOb())
            std::abort();
        CMemFile out;
        {
            CArchive store(&out, CArchive::store);
            CHyperFrameOb* own = &frame;
            try {
                SerializeFramePart(store, &own);
                content.Serialize(store);
                store.Close();
            } catch (const CArchiveException&) {
                store.Abort(); // more objects than a count holds
            }
        }
        content.SetFrameOb(nullptr);
        break;
    }
    case 2: {
        CHyperViewOb form;
        ReadPart(form, bytes);
        WriteBack(form);
        break;
    }
    default: {
        CHyperFrameOb frame;
        ReadPart(frame, bytes);
        WriteBack(frame);
        break;
    }
    }
    return 0;
}
