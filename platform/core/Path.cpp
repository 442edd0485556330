#include "platform/core/Path.h"

#include "platform/core/File.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

bool Exists(const std::string& native)
{
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0;
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiToLower(x) == AsciiToLower(y); });
}

// The entry of `dir` equal to `name` ignoring ASCII case; the first in byte
// order when several match, so the choice does not depend on the listing order.
bool FindNoCase(const std::string& dir, const std::string& name, std::string& found)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return false;
    bool any = false;
    while (const dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (EqualsNoCase(entry, name) && (!any || entry < found)) {
            found = entry;
            any = true;
        }
    }
    ::closedir(d);
    return any;
}

std::string GetEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string ToNativePath(const CString& path)
{
    std::string native = path.ToUtf8();
    std::replace(native.begin(), native.end(), '\\', '/');
    if (native.empty() || Exists(native))
        return native;

    // Walk the components; one that is not there as written is looked up
    // ignoring case, and kept as written when nothing matches (a file to be
    // created, or a folder that really is missing).
    std::string result;
    size_t pos = 0;
    if (native[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool parentExists = true;
    while (pos <= native.size()) {
        size_t next = native.find('/', pos);
        if (next == std::string::npos)
            next = native.size();
        const std::string component = native.substr(pos, next - pos);
        if (!component.empty() && component != "." && component != ".." && parentExists) {
            std::string found;
            if (Exists(result + component))
                found = component;
            else if (!FindNoCase(result, component, found))
                parentExists = false;
            result += parentExists ? found : component;
        } else {
            result += component;
        }
        if (next < native.size())
            result += '/';
        pos = next + 1;
    }
    return result;
}

CString FromNativePath(const std::string& native) { return CString::FromUtf8(native); }

CString GetProgramDirectory()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return CString(".");
    return FromNativePath(exe.parent_path().string());
}

namespace {

CString& ProgramDataOverride()
{
    static CString directory;
    return directory;
}

} // namespace

void OverrideProgramDataDirectory(const CString& directory) { ProgramDataOverride() = directory; }

CString GetProgramDataDirectory()
{
    if (!ProgramDataOverride().IsEmpty())
        return ProgramDataOverride();
    const std::filesystem::path dir = std::filesystem::path(ToNativePath(GetProgramDirectory())) / ".." / "share" / "vandrel";
    return FromNativePath(dir.lexically_normal().string());
}

namespace {

// $VANDREL_CONFIG_DIR, else $<xdgVariable>/vandrel, else ~/<homeFolder>/vandrel.
CString XdgDirectory(const char* xdgVariable, const char* homeFolder)
{
    std::string dir = GetEnv("VANDREL_CONFIG_DIR");
    if (dir.empty()) {
        // XDG: an empty or relative value is to be ignored.
        const std::string xdg = GetEnv(xdgVariable);
        if (!xdg.empty() && xdg[0] == '/') {
            dir = xdg + "/vandrel";
        } else {
            std::string home = GetEnv("HOME");
            if (home.empty())
                if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
                    home = pw->pw_dir;
            dir = home + "/" + homeFolder + "/vandrel";
        }
    }
    return FromNativePath(dir);
}

} // namespace

CString GetUserConfigDirectory() { return XdgDirectory("XDG_CONFIG_HOME", ".config"); }

CString GetUserDataDirectory() { return XdgDirectory("XDG_DATA_HOME", ".local/share"); }

namespace {

void WriteWhole(const CString& path, const std::string& bytes, bool settings)
{
    // Deny-write: another handle that writes or denies writing refuses the
    // replacement; readers that allow writing keep reading the old content.
    constexpr UINT kFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite;
    CAtomicFile file;
    CFileException error;
    if (!(settings ? file.OpenSettings(path, kFlags, &error) : file.Open(path, kFlags, &error)))
        throw error;
    size_t done = 0;
    while (done < bytes.size()) {
        const UINT chunk = static_cast<UINT>(std::min<size_t>(bytes.size() - done, 1u << 30));
        file.Write(bytes.data() + done, chunk);
        done += chunk;
    }
    file.Commit(); // on any throw the destructor removes the temporary
}

} // namespace

void WriteFileAtomically(const CString& path, const std::string& bytes) { WriteWhole(path, bytes, false); }

void WriteSettingsFile(const CString& path, const std::string& bytes) { WriteWhole(path, bytes, true); }

CString AbsoluteArgumentPath(const char* argument)
{
    std::filesystem::path named(argument ? argument : "");
    std::error_code error;
    if (named.is_relative())
        if (const std::filesystem::path full = std::filesystem::absolute(named, error); !error)
            named = full.lexically_normal();
    return FromNativePath(named.string());
}
