/*
 * Keeps state that stands apart from the model store: the list of result files, the viewer that
 * shows them, the interface driver of a reverse run and that driver's types. Exported functions
 * fill these variables and hand them back by index or pointer, without a lock, so callers must
 * stay on one thread. Work that may throw runs inside kx::Safe. Driver and types have separate
 * lifetimes: registering or deleting a driver leaves the type list as it was, and only
 * kx::DeleteDriverTypes empties it.
 */
#include "platform/kx/KX.h"
#include "platform/kx/KxStore.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// The targets in the order of the generator choice, 1 first. The caption
// opens the target's own property dialog, hence the dots.
constexpr std::array<const char*, 4> kTargetCaptions{"Progress...", "Magic...", "Magic 7...", "NatStar..."};

std::vector<std::string> g_resultFiles;
VRKXResultFilesViewer g_resultFilesViewer = nullptr;
std::optional<VRKXInterfaceDriver> g_interfaceDriver;
std::vector<VRKXExtType> g_extTypes;

// The caller's bytes, taken as they are.
CString Text(const char* text) { return text ? CString::FromAnsi(text) : CString(); }

} // namespace

const char* VRKXGetCodeL4G(WORD code)
{
    // Codes count from 1, so 4 reads entry 3. Zero must be refused first, since code - 1 would
    // then index far outside the array.
    if (code == 0 || code > kTargetCaptions.size())
        return "";
    return kTargetCaptions[code - 1];
}

void VRKXRemoveAllResultFiles() { g_resultFiles.clear(); }

void VRKXAddResultFile(const char* path)
{
    if (path == nullptr || *path == '\0')
        return;
    // A generation may open the same file twice (a table file named like
    // another); the user is shown it once.
    kx::Safe([&] {
        // The comparison is exact, so paths that differ only in letter case are listed as two
        // files.
        if (std::find(g_resultFiles.begin(), g_resultFiles.end(), path) == g_resultFiles.end())
            g_resultFiles.emplace_back(path);
    });
}

int VRKXGetCountResultFiles() { return static_cast<int>(g_resultFiles.size()); }

const char* VRKXGetResultFile(int index)
{
    if (index < 0 || index >= VRKXGetCountResultFiles())
        return nullptr;
    // Points into the listed string itself, so clearing the list, or an addition that makes the
    // vector grow, can invalidate it.
    return g_resultFiles[static_cast<size_t>(index)].c_str();
}

void VRKXShowResultFiles(const char* applicationName, void* mainWindow, const char* directory,
                         const char* editorProgram)
{
    // The viewer is the program's: whatever it throws stays on this side.
    if (g_resultFilesViewer != nullptr)
        kx::Safe([&] {
            g_resultFilesViewer(applicationName ? applicationName : "", mainWindow, directory ? directory : "",
                                editorProgram ? editorProgram : "");
        });
}

VRKXResultFilesViewer VRKXSetResultFilesViewer(VRKXResultFilesViewer viewer)
{
    const VRKXResultFilesViewer previous = g_resultFilesViewer;
    g_resultFilesViewer = viewer;
    return previous;
}

void VRKXCreateInterfaceDriver(const char* name, WORD dbmsKind, char continuation, const char* stringDelimiter,
                               char escape, const char* attributeSeparator, const char* indexAttributeSeparator,
                               const char* constraintAttributeSeparator, const char* commentStart,
                               const char* commentEnd)
{
    kx::Safe([&] {
        // Filled aside and moved in last: if a text conversion throws, the driver registered
        // before stays whole.
        VRKXInterfaceDriver driver;
        driver.name = Text(name);
        driver.dbmsKind = dbmsKind;
        driver.continuation = continuation;
        driver.stringDelimiter = Text(stringDelimiter);
        driver.escape = escape;
        driver.attributeSeparator = Text(attributeSeparator);
        driver.indexAttributeSeparator = Text(indexAttributeSeparator);
        driver.constraintAttributeSeparator = Text(constraintAttributeSeparator);
        driver.commentStart = Text(commentStart);
        driver.commentEnd = Text(commentEnd);
        g_interfaceDriver = std::move(driver);
    });
}

void VRKXAddType(WORD logicalType, const char* name, int defaultSize)
{
    kx::Safe([&] { g_extTypes.push_back(VRKXExtType{logicalType, Text(name), defaultSize}); });
}

void VRKXSetInterfaceDriverUtf8(int utf8)
{
    // The flag lives in the driver, so it must be set after VRKXCreateInterfaceDriver; registering
    // again puts it back to false.
    if (g_interfaceDriver)
        g_interfaceDriver->utf8Scripts = utf8 != 0;
}

void VRKXDeleteInterfaceDriver() { g_interfaceDriver.reset(); }

void kx::DeleteDriverTypes() { g_extTypes.clear(); }

const VRKXInterfaceDriver* VRKXGetInterfaceDriver() { return g_interfaceDriver ? &*g_interfaceDriver : nullptr; }

int VRKXGetCountExtTypes() { return static_cast<int>(g_extTypes.size()); }

const VRKXExtType* VRKXGetExtType(int index)
{
    // Negative values are refused before the cast to size_t, which would turn them into huge
    // positions.
    if (index < 0 || index >= VRKXGetCountExtTypes())
        return nullptr;
    return &g_extTypes[static_cast<size_t>(index)];
}
