/*
 * Picks a generator library by choice number, loads it for a document and feeds it driver data.
 * LoadGeneratorLibrary builds the path from the plug-ins folder and a name table, then stores the
 * module, the choice and, for two of the choices, a target driver in the document.
 * UnloadGeneratorPlugin gives these up again, except for the choice. The NatStar functions look up
 * exports by name in the stored module, so a load must come first; for another choice they do
 * nothing.
 */
#include "document/GeneratorPlugin.h"

#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

struct PluginNames {
    const char* french;
    const char* english;
};

// By choice, 1 to 4.
constexpr PluginNames kPluginNames[] = {
    {"vrprog73.so", "vrp73en.so"},
    {"vrmagic.so", "vrmaen.so"},
    {"vrmagic7.so", "vrma7en.so"},
    {"vrnat.so", "vrnaten.so"},
};

// The DBMS numbers of the installed drivers the trigger generator uses for
// a target; 0 when the target has none.
SHORT TargetDbmsNumber(WORD choice)
{
    switch (choice) {
    case kGeneratorProgress:
        return 27;
    case kGeneratorMagic:
        return 26;
    default:
        return 0;
    }
}

// Both ends are included, so PushNatStarDrivers sends 24 types for each driver.
constexpr WORD kFirstLogicalTypeId = 50;
constexpr WORD kLastLogicalTypeId = 73;

} // namespace

WORD GetSavedGeneratorChoice()
{
    const int choice =
        GetRegInt(GetDLLText(kDllGeneratorSection), GetDLLText(kDllGeneratorLastChoice), -1);
    // The registry value may be missing (-1) or out of range; either way the result is
    // kGeneratorNone, so callers need no check of their own.
    return choice >= kGeneratorProgress && choice <= kGeneratorNatStar ? static_cast<WORD>(choice) : kGeneratorNone;
}

void SaveGeneratorChoice(WORD choice)
{
    WriteRegInt(GetDLLText(kDllGeneratorSection), GetDLLText(kDllGeneratorLastChoice), choice);
}

CString GetGeneratorPluginFileName(WORD choice, BOOL english)
{
    if (choice < kGeneratorProgress || choice > kGeneratorNatStar)
        return CString();
    // The test above keeps the index within the table: choice 1 reads entry 0.
    const PluginNames& names = kPluginNames[choice - 1];
    return CString(english ? names.english : names.french);
}

namespace {

CString& PluginsFolderOverride()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // constructed.
    static CString folder;
    return folder;
}

} // namespace

CString GetGeneratorPluginsFolder()
{
    if (!PluginsFolderOverride().IsEmpty())
        return PluginsFolderOverride();
    // KX's folder is the only one code loads from: never the configured
    // directories, the working directory or the loader's search path.
    return CString::FromAnsi(VRKXGetPluginsDirectory());
}

// An empty folder cancels the override, because GetGeneratorPluginsFolder tests for emptiness.
void OverrideGeneratorPluginsFolder(const CString& folder) { PluginsFolderOverride() = folder; }

CString GetGeneratorPluginPath(WORD choice)
{
    const BOOL english = GetRegInt(AfxLoadString(kIdsProfileSection), "Langue", 0) == 1;
    const CString name = GetGeneratorPluginFileName(choice, english);
    if (name.IsEmpty())
        return CString();
    // Joined as they are: the folder, an override included, must already end in a separator.
    return GetGeneratorPluginsFolder() + name;
}

BOOL LoadGeneratorLibrary(CMessageDoc* document, WORD choice, CString& path)
{
    // Set before any test, so the caller has the path even when the load fails.
    path = GetGeneratorPluginPath(choice);
    if (!document || path.IsEmpty())
        return FALSE;
    // One library per document: a former one is never left open.
    UnloadGeneratorPlugin(document);
    // The former library is already gone, so a failed load leaves the document with none. The
    // choice is saved only after a success.
    HMODULE module = LoadLibrary(path);
    if (!module) {
        document->SetGeneratorModule(nullptr);
        return FALSE;
    }
    document->SetGeneratorModule(module);
    document->SetGeneratorChoice(choice);
    SaveGeneratorChoice(choice);

    // SetTargetDriver hands back the driver it replaces, and the caller must delete it.
    delete document->SetTargetDriver(nullptr);
    const SHORT dbms = TargetDbmsNumber(choice);
    if (dbms != 0) {
        CListDriverSGBD drivers;
        drivers.Load();
        // A target driver that is not installed is no failure: the document goes without one and
        // the result is still TRUE.
        if (CDriverSGBD* driver = drivers.FindByType(dbms)) {
            // Out of the list, so that the list's end leaves it alive.
            drivers.Remove(driver);
            document->SetTargetDriver(driver);
        }
    }
    return TRUE;
}

void UnloadGeneratorPlugin(CMessageDoc* document)
{
    if (!document)
        return;
    if (HMODULE module = document->GetGeneratorModule())
        FreeLibrary(module);
    document->SetGeneratorModule(nullptr);
    delete document->SetTargetDriver(nullptr);
}

void* GetGeneratorExport(const CMessageDoc* document, const char* name)
{
    return document ? GetProcAddress(document->GetGeneratorModule(), name) : nullptr;
}

NatStarTypeText SplitNatStarTypeText(const CString& text)
{
    NatStarTypeText result;
    CString body = text;
    if (TakeOffTypeBrackets(body))
        result.bracketed = 1;
    if (body.IsEmpty())
        return result;
    // For "NUMBER(10,2)" both flags become 1 and the name is NUMBER; for "CHAR(8)" only hasLength
    // is set. The comma is looked for before the text is cut at the parenthesis.
    const int paren = body.Find('(');
    if (paren >= 0) {
        result.hasLength = 1;
        result.hasDecimals = body.Find(',', paren) >= 0 ? 1 : 0;
        body = body.Left(paren);
    }
    TrimString(body);
    result.name = body;
    return result;
}

void PushNatStarDrivers(CMessageDoc* document)
{
    if (!document || document->GetGeneratorChoice() != kGeneratorNatStar)
        return;
    // Both exports are fetched before anything is sent, so a library that lacks one receives no
    // drivers without their types.
    auto addDriver = GetGeneratorExport<VRNatstarAddInterfaceDriverProc>(document, "VRNatstarAddInterfaceDriver");
    auto addType = GetGeneratorExport<VRNatstarAddTypeInDriverProc>(document, "VRNatstarAddTypeInDriver");
    if (!addDriver || !addType)
        return;

    CListDriverSGBD drivers;
    drivers.Load();
    const CObList& list = drivers.GetList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const auto* driver = static_cast<const CDriverSGBD*>(list.GetNext(pos));
        // The cast keeps a character from 0x80 up positive when it widens to int; 0 stands for no
        // continuation.
        const int continuation =
            driver->m_strContinuation.IsEmpty() ? 0 : static_cast<unsigned char>(driver->m_strContinuation[0]);
        // The string pointers are good only for the duration of this call, as temporaries end with
        // the statement. The returned index ties the types below to this driver.
        const int index = addDriver(driver->GetType(), driver->GetName().GetString(), continuation,
                                    driver->m_strStringDelimiter.GetString(), driver->m_strAttributeSeparator.GetString(),
                                    driver->m_strIndexAttributeSeparator.GetString(),
                                    driver->m_strConstraintAttributeSeparator.GetString(),
                                    driver->GetSectionText(0, 34).GetString(), driver->GetSectionText(0, 35).GetString());
        for (WORD type = kFirstLogicalTypeId; type <= kLastLogicalTypeId; ++type) {
            // The text as the driver writes it: the split takes the brackets off.
            const CString text = driver->GetSectionText(4, type);
            const NatStarTypeText split = SplitNatStarTypeText(text);
            addType(index, type, split.name.GetString(), split.bracketed, split.hasLength, split.hasDecimals);
        }
    }
}

void DeleteNatStarDrivers(CMessageDoc* document)
{
    if (!document || document->GetGeneratorChoice() != kGeneratorNatStar)
        return;
    if (auto deleteAll =
            GetGeneratorExport<VRNatstarDeleteAllInterfaceDriverProc>(document, "VRNatstarDeleteAllInterfaceDriver"))
        deleteAll();
}
