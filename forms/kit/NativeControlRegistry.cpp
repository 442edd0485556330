/*
 * Keeps the process-wide list of control classes, from which controls, type information and
 * toolbox bitmaps are obtained by class id. Libraries add their classes through Register, which
 * notes the module being loaded; the unload hook installed by Get later removes that module's
 * classes. There is at most one record per class id. Lookups hand out pointers into records the
 * registry owns, valid until the class is unregistered or registered again.
 */
#include "forms/kit/NativeControlRegistry.h"

#include "forms/kit/NativeControl.h"

#include "platform/core/Path.h"
#include "platform/draw/GdiObjects.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

namespace {

// The file of the library (or program) whose code lies at `address`. The
// loader names the program as it was started (perhaps relatively): the
// program's own file is asked of the system instead.
CString ModuleFileOf(const void* address)
{
    Dl_info info{};
    // Only an absolute path is accepted from the loader. A null or unknown address, or a relative
    // name, falls through to the program's own file, and if that link cannot be read the result is
    // empty.
    if (address && dladdr(address, &info) != 0 && info.dli_fname && info.dli_fname[0] == '/')
        return FromNativePath(info.dli_fname);
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? CString() : FromNativePath(exe.string());
}

void ForgetModule(ModuleId module) { CNativeControlRegistry::Get().UnregisterModule(module); }

} // namespace

CNativeControlRegistry& CNativeControlRegistry::Get()
{
    // Created on first use and deliberately left undeleted, so code that runs during exit or
    // unloading can still reach it. The initialiser runs once, so the hook is added once.
    static CNativeControlRegistry* registry = [] {
        AfxAddModuleUnloadHook(&ForgetModule);
        return new CNativeControlRegistry;
    }();
    return *registry;
}

// Not inlined, so that the return address is the registering library's code.
__attribute__((noinline)) BOOL CNativeControlRegistry::Register(NativeControlClass entry)
{
    if (entry.clsid == GUID_NULL)
        return FALSE;
    // A picture is either absent or has exactly one element per pixel; LoadToolboxBitmap relies on
    // this when it passes the bare data pointer.
    if (!entry.toolboxPicture.empty() &&
        entry.toolboxPicture.size() != static_cast<size_t>(kToolboxPictureWidth * kToolboxPictureHeight))
        return FALSE;
    // The path found is that of the direct caller's library, so a helper in another library that
    // wraps this call must set serverPath itself.
    if (entry.serverPath.IsEmpty())
        entry.serverPath = ModuleFileOf(__builtin_extract_return_addr(__builtin_return_address(0)));
    entry.module = AfxGetLoadingModule();
    auto record = std::make_unique<NativeControlClass>(std::move(entry));
    for (auto& held : m_classes) {
        // A second registration replaces the record in place, keeping its position in GetClasses.
        // The class then belongs to the later module: unloading the earlier one leaves it, and
        // unloading the later one removes it without bringing the first back.
        if (held->clsid == record->clsid) {
            held = std::move(record);
            return TRUE;
        }
    }
    m_classes.push_back(std::move(record));
    return TRUE;
}

BOOL CNativeControlRegistry::Unregister(const CLSID& clsid)
{
    const auto it = std::find_if(m_classes.begin(), m_classes.end(), [&](const auto& c) { return c->clsid == clsid; });
    if (it == m_classes.end())
        return FALSE;
    m_classes.erase(it);
    return TRUE;
}

// Must run while the library is still loaded: a record left behind would offer a factory whose
// code is gone.
void CNativeControlRegistry::UnregisterModule(ModuleId module)
{
    std::erase_if(m_classes, [module](const auto& c) { return c->module == module; });
}

const NativeControlClass* CNativeControlRegistry::Find(const CLSID& clsid) const
{
    for (const auto& c : m_classes)
        if (c->clsid == clsid)
            return c.get();
    return nullptr;
}

const CControlTypeInfo* CNativeControlRegistry::GetTypeInfo(const CLSID& clsid) const
{
    const NativeControlClass* c = Find(clsid);
    return c ? c->typeInfo.get() : nullptr;
}

std::vector<const NativeControlClass*> CNativeControlRegistry::GetClasses() const
{
    std::vector<const NativeControlClass*> out;
    out.reserve(m_classes.size());
    for (const auto& c : m_classes)
        out.push_back(c.get());
    return out;
}

std::unique_ptr<CNativeControl> CNativeControlRegistry::CreateControl(const CLSID& clsid) const
{
    const NativeControlClass* c = Find(clsid);
    // A class may be registered without a factory; it can be found and listed, but no control is
    // made.
    if (!c || !c->factory)
        return nullptr;
    return c->factory();
}

// Null when the text is not a class id, the class is unknown or has no picture, or the bitmap
// cannot be created. The caller owns the bitmap, which is built anew on each call.
std::unique_ptr<CBitmap> LoadToolboxBitmap(const CString& clsidText)
{
    CLSID clsid;
    if (!CLSIDFromString(clsidText, &clsid))
        return nullptr;
    const NativeControlClass* c = CNativeControlRegistry::Get().Find(clsid);
    if (!c || c->toolboxPicture.empty())
        return nullptr;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateBitmap(kToolboxPictureWidth, kToolboxPictureHeight, 1, 32, c->toolboxPicture.data()))
        return nullptr;
    return bitmap;
}
