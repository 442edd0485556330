#include "platform/ui/PrintTitle.h"

#include <cstring>
#include <string_view>

namespace {

// The conversions of strftime that read the time; anything else after "%" is left as written.
constexpr std::string_view kTimeCodes = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ";

void ReplaceFirst(CString& text, LPCTSTR code, const CString& value)
{
    const int at = text.Find(code);
    if (at >= 0)
        text = text.Left(at) + value + text.Mid(at + static_cast<int>(std::strlen(code)));
}

} // namespace

CString FormatPrintTitle(const CString& pattern, const CTime& when, UINT page, const CString& name,
                         const CString& user, const CString& organisation)
{
    // One code at a time, so that the result has no size limit and a code
    // strftime does not know is kept rather than given to it.
    CString text;
    const std::string& bytes = pattern.Bytes();
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%' || i + 1 == bytes.size()) {
            text += bytes[i];
            continue;
        }
        const char code = bytes[i + 1];
        if (code == '%')
            text += '%';
        else if (kTimeCodes.find(code) != std::string_view::npos) {
            const char one[3] = {'%', code, '\0'};
            text += when.Format(one);
        } else {
            text += '%';
            text += code;
        }
        ++i;
    }
    CString number;
    number.Format("%u", page);
    ReplaceFirst(text, "&p", number);
    ReplaceFirst(text, "&f", name);
    ReplaceFirst(text, "&n", user);
    ReplaceFirst(text, "&o", organisation);
    return text;
}
