#pragma once
// The 4GL generator plug-in of a model document: the target chosen (1
// Progress, 2 Magic, 3 Magic v7, 4 NatStar), the library loaded for it from
// KX's plug-ins folder only, the installation's driver of the target kept
// for the trigger generator, and the NatStar plug-in's copy of the
// installation's drivers. Exports are looked up by name at each call and
// never kept. The choice dialog and the messages are the view's
// (CMessageView::LoadGeneratorPlugin).

#include "platform/core/DynamicLibrary.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CMessageDoc;

enum : WORD {
    kGeneratorNone = 0,
    kGeneratorProgress = 1,
    kGeneratorMagic = 2,
    kGeneratorMagic7 = 3,
    kGeneratorNatStar = 4,
};

// The remembered choice (profile section VRDLL 38081, key 38082): 1 to 4, else 0.
WORD GetSavedGeneratorChoice();
void SaveGeneratorChoice(WORD choice);

// The plug-in's file name for `choice` ("vrprog73.so"...; the English one
// when `english`), "" outside 1 to 4.
CString GetGeneratorPluginFileName(WORD choice, BOOL english);
// The folder the plug-ins load from, ending with "/": KX's plug-ins folder.
CString GetGeneratorPluginsFolder();
// Points GetGeneratorPluginsFolder at another folder for this process (empty:
// KX's again), for the tests, whose stand-ins lie in a folder of their own.
// The program itself never calls it.
void OverrideGeneratorPluginsFolder(const CString& folder);
// The absolute path the plug-in of `choice` loads from: the plug-ins folder
// and the file name, English when the profile's "Langue" (section "Vandrel")
// is 1.
CString GetGeneratorPluginPath(WORD choice);

// Loads the plug-in of `choice` into `document`, freeing any it held first:
// TRUE when it loaded, with the document's module and choice set, the choice
// remembered and the installation's driver of the target (Progress 27, Magic
// 26) taken as the document's target driver. FALSE when it did not, the
// module left null; `path` receives the path tried either way.
BOOL LoadGeneratorLibrary(CMessageDoc* document, WORD choice, CString& path);
// Frees the document's library and deletes its target driver.
void UnloadGeneratorPlugin(CMessageDoc* document);

// The export `name` of the document's loaded plug-in, null when no plug-in
// is loaded or it has no such export.
void* GetGeneratorExport(const CMessageDoc* document, const char* name);
template <class Proc>
Proc GetGeneratorExport(const CMessageDoc* document, const char* name)
{
    return reinterpret_cast<Proc>(GetGeneratorExport(document, name));
}

// The NatStar plug-in's copy of the installation's drivers and their type
// names: pushed before a generation or the options dialog, deleted after.
// Both do nothing unless the document's choice is 4 and the plug-in has the
// exports.
void PushNatStarDrivers(CMessageDoc* document);
void DeleteNatStarDrivers(CMessageDoc* document);

// A driver type text as the NatStar plug-in takes it: the name before any
// "(", trimmed; bracketed when the text was between "<" and ">"; hasLength
// when it holds "("; hasDecimals when a "," follows the "(".
struct NatStarTypeText {
    CString name;
    int bracketed = 0;
    int hasLength = 0;
    int hasDecimals = 0;
};
NatStarTypeText SplitNatStarTypeText(const CString& text);
