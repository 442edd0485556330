// Feeds arbitrary bytes to the regular expressions of the query operators:
// the first byte chooses the case-insensitive form, the bytes up to the next
// 0 are the pattern, the rest the text matched. Nothing may crash, exhaust
// the stack, hang or leak.

#include "workspace/ExpressionReguliere.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const BOOL ignoreCase = data[0] & 1;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = rest.find('\0');
    const std::string pattern = rest.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : rest.substr(split + 1);
    CExpressionReguliere regex(pattern.c_str(), ignoreCase);
    CExpressionReguliere copy = regex;
    regex.Match(text.c_str());
    copy.Match(pattern.c_str());
    return 0;
}
