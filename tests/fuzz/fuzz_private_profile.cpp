// Feeds arbitrary bytes as a settings file of its own (a library's .INI):
// its lines read, every section's keys listed and looked up, a key set, a
// key and a section removed. Nothing may crash; a written profile reads back
// its new key, and a profile's lines come back the same through its bytes.

#include "platform/core/PrivateProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = CPrivateProfile::SplitLines(bytes);
    if (CPrivateProfile::SplitLines(CPrivateProfile::JoinLines(lines)) != lines)
        std::abort();
    // The sections the file names, then one it does not.
    std::vector<CString> sections;
    for (const std::string& line : lines) {
        const std::size_t open = line.find('[');
        const std::size_t close = line.find(']');
        if (open != std::string::npos && close != std::string::npos && close > open && sections.size() < 16) {
            CString name = CString::FromAnsi(line.substr(open + 1, close - open - 1));
            name.TrimLeft();
            name.TrimRight();
            sections.push_back(name);
        }
    }
    sections.push_back("Options");
    for (const CString& section : sections) {
        CStringArray keys;
        CPrivateProfile::Keys(lines, section, keys);
        for (int k = 0; k < keys.GetSize() && k < 64; ++k) {
            CString value;
            if (!CPrivateProfile::Find(lines, section, keys[k], value))
                std::abort(); // a listed key is found
        }
    }
    const CString section = sections.front();
    const CString key("Cl\xE9"), value("valeur");
    if (section.Find(']') < 0 && section.Find('\r') < 0 && section.Find('\n') < 0 && !section.IsEmpty()) {
        std::vector<std::string> changed = lines;
        CPrivateProfile::Change(changed, section, &key, &value);
        CString read;
        if (!CPrivateProfile::Find(changed, section, key, read) || read != value)
            std::abort();
        CPrivateProfile::Change(changed, section, &key, nullptr);
        CPrivateProfile::Change(changed, section, nullptr, nullptr);
    }
    return 0;
}
