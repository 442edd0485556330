// Feeds arbitrary bytes to the font description: as its text form (parsed,
// written back and parsed again: the same description unless the face held
// a comma), and as its archive form (read, written, read again: the same
// description). Nothing may crash, hang or read out of bounds.

#include "forms/kit/HyperLogFont.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void CheckText(const std::string& text)
{
    CHyperLogFont font;
    if (!font.SetFromString(text.c_str())) {
        if (!font.IsEmpty() || font.GetLogFont()->lfFaceName[0] != '\0')
            std::abort();
        return;
    }
    if (font.GetLogFont()->lfFaceName[LF_FACESIZE - 1] != '\0')
        std::abort();
    const CString written = font.FormatText();
    CHyperLogFont again;
    if (!again.SetFromString(written.GetString()))
        std::abort();
    if (std::strchr(font.GetLogFont()->lfFaceName, ',') == nullptr && !(*again.GetLogFont() == *font.GetLogFont()))
        std::abort();
}

void CheckArchive(const uint8_t* data, size_t size)
{
    CHyperLogFont font;
    try {
        CMemFile file(std::vector<BYTE>(data, data + size));
        CArchive ar(&file, CArchive::load);
        font.Serialize(ar);
    } catch (CException&) {
        return;
    }
    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        font.Serialize(ar);
        ar.Close();
    }
    CHyperLogFont back;
    CMemFile in(out.Data());
    CArchive ar(&in, CArchive::load);
    back.Serialize(ar);
    if (!back.IsEqual(font) || back.GetLogFont()->lfUnderline != font.GetLogFont()->lfUnderline)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckText(std::string(reinterpret_cast<const char*>(data), size).c_str());
    CheckArchive(data, size);
    return 0;
}
