// Feeds arbitrary bytes to KX's SQL script reverse as both a driver's
// description and a script. The first nine lines describe the driver: comment
// start, comment end, string delimiter, escape character, continuation
// character, the three separators, then the types ("NAME=ID" separated by
// ";", a NAME between "<" and ">" taking the default size) with the tab
// spacing as its first byte, whose high bit says that the driver writes its
// scripts in UTF-8; the rest is the script.

#include "FuzzKxSql.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    while (lines.size() < 9) {
        const size_t end = input.find('\n');
        lines.emplace_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    const auto first = [](const std::string& line) { return line.empty() ? '\0' : line[0]; };
    VRKXDeleteAllExtTypes();
    VRKXCreateInterfaceDriver("Fuzz", 1, first(lines[4]), lines[2].c_str(), first(lines[3]), lines[5].c_str(),
                              lines[6].c_str(), lines[7].c_str(), lines[0].c_str(), lines[1].c_str());
    const std::string& types = lines[8];
    const auto head = static_cast<unsigned char>(types.empty() ? 8 : types[0]);
    VRKXSetInterfaceDriverUtf8(head & 0x80);
    const int tabSpacing = (head & 0x7F) % 60;
    for (size_t at = types.empty() ? 0 : 1; at < types.size();) {
        size_t end = types.find(';', at);
        if (end == std::string::npos)
            end = types.size();
        const std::string item = types.substr(at, end - at);
        const size_t equals = item.rfind('=');
        std::string name = item.substr(0, equals);
        int flag = 0;
        if (name.size() >= 2 && name.front() == '<' && name.back() == '>') {
            name = name.substr(1, name.size() - 2);
            flag = 1;
        }
        const WORD id = equals == std::string::npos ? 0 : static_cast<WORD>(std::atoi(item.c_str() + equals + 1));
        VRKXAddType(id, name.c_str(), flag);
        at = end + 1;
    }
    VRKXInitOptionReverse(tabSpacing, 2, 1, 1, 1, 1, 0);
    fuzzkx::ReadAndWalk(input);
    return 0;
}
