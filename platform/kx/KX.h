#pragma once
// The model-exchange library: what the program asks of it outside the
// generator bridge. The display text of a model's 4GL target, shown as the
// caption of the "L4G..." buttons of the attribute, index and user type
// editors, and the list of the files a generation wrote, which the
// generation shows at its end.
//
// Texts are Windows-1252 bytes, as for every caller of the library.

#include "platform/core/String.h"
#include "platform/core/Types.h"

// The caption for the 4GL target `code` (the document's generator choice:
// 1 to 4); empty for 0 or an unknown code, so that the caller keeps its own.
CString VRKXGetCodeL4G(WORD code);

// --- Result files ----------------------------------------------------------
// The files of one generation, in the order they were added; a path already
// listed, a null or an empty one is not added again.
void VRKXRemoveAllResultFiles();
void VRKXAddResultFile(const char* path);
int VRKXGetCountResultFiles();
// The path at `index` (from 0), valid until the list changes; null outside the list.
const char* VRKXGetResultFile(int index);

// Shows the listed files to the user through the viewer the window layer
// installs, which opens the one chosen; nothing without a viewer.
// `mainWindow` is the handle of the window that owns the viewer, `directory` is where the generation wrote (without a final separator),
// `editorProgram` the text editor of the general options.
void VRKXShowResultFiles(const char* applicationName, void* mainWindow, const char* directory,
                         const char* editorProgram);
using VRKXResultFilesViewer = void (*)(const char* applicationName, void* mainWindow, const char* directory,
                                       const char* editorProgram);
// Answers the viewer it replaces.
VRKXResultFilesViewer VRKXSetResultFilesViewer(VRKXResultFilesViewer viewer);

// --- Interface driver of a reverse run ---------------------------------------
// What the reverse engines need to know of the DBMS driver the user chose:
// held from its registration until the run that reads it has ended.
struct VRKXInterfaceDriver {
    CString name;
    WORD dbmsKind = 0;         // 0: the driver cannot be reversed
    char continuation = '\0';  // 0 when the driver has none
    CString stringDelimiter;
    char escape = '\0';
    CString attributeSeparator;
    CString indexAttributeSeparator;
    CString constraintAttributeSeparator;
    CString commentStart;
    CString commentEnd;
};
// One DBMS type name and the logical data type it reads as; `defaultSize` is
// 1 for a type that takes the default length and precision.
struct VRKXExtType {
    WORD logicalType = 0;
    CString name;
    int defaultSize = 0;
};

// Registers the driver, replacing one registered before. Null texts are empty.
void VRKXCreateInterfaceDriver(const char* name, WORD dbmsKind, char continuation, const char* stringDelimiter,
                               char escape, const char* attributeSeparator, const char* indexAttributeSeparator,
                               const char* constraintAttributeSeparator, const char* commentStart,
                               const char* commentEnd);
// Adds one type after those added before (an empty name too).
void VRKXAddType(WORD logicalType, const char* name, int defaultSize);
// Forgets the driver; its types stay until VRKXDeleteAllExtTypes.
void VRKXDeleteInterfaceDriver();
void VRKXDeleteAllExtTypes();
// The registered driver, null when none; valid until it is deleted or replaced.
const VRKXInterfaceDriver* VRKXGetInterfaceDriver();
int VRKXGetCountExtTypes();
// The type at `index` (from 0) in the order added, valid until the list changes; null outside the list.
const VRKXExtType* VRKXGetExtType(int index);
