#pragma once
// The exports of a 4GL generator plug-in, as the program calls them: each is
// looked up by its name just before the call and never kept. Window handles
// are the caller's; KX tables, attributes, indexes, user types and documents
// are KX indexes (KX.h). A plug-in answers 1 when it did the work or changed
// something, any other value when it did not. Every export has C linkage.

// A module's definition of an export: C linkage, and the only names the
// module shows (it builds with hidden visibility).
#define VR_L4G_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {

// Writes the script of KX's current model; `resultPath` (260 bytes) receives
// the path written.
using VRL4GGenerateProc = int (*)(void* parentWindow, char* resultPath, int document);
// Writes the update script from KX's lists 0 (the model) and 1 (the database's model).
using VRL4GUpdateProc = int (*)(void* parentWindow, char* resultPath);
// Reads a 4GL script into KX's current list: 1 read, 0 failed or cancelled.
using VRL4GReverseProc = int (*)(void* parentWindow);
using VRL4GDisplayDialogTableProc = int (*)(void* parentWindow, int table);
using VRL4GDisplayDialogAttributeProc = int (*)(void* parentWindow, int table, int attribute);
using VRL4GDisplayDialogIndexProc = int (*)(void* parentWindow, int table, int index);
using VRL4GDisplayDialogOptionsProc = int (*)(void* parentWindow, int document);
using VRL4GDisplayTypesEtendusProc = int (*)(void* parentWindow, int type);
using VRL4GTypesAssociationsProc = int (*)(void* parentWindow);
// The plug-in's form of an identifier, in its own buffer until its next call.
using VRL4GValidateCodeProc = const char* (*)(const char* code);
// The installation's DBMS drivers, for the NatStar plug-in.
using VRNatstarAddInterfaceDriverProc = int (*)(int dbmsNumber, const char* name, int continuation,
                                                const char* stringDelimiter, const char* attributeSeparator,
                                                const char* indexAttributeSeparator,
                                                const char* constraintAttributeSeparator, const char* section34,
                                                const char* section35);
using VRNatstarAddTypeInDriverProc = void (*)(int driver, int logicalType, const char* name, int bracketed,
                                              int hasLength, int hasDecimals);
using VRNatstarDeleteAllInterfaceDriverProc = void (*)(void);
// The AS/400 plug-in's host connection: opened (1, or 0 when the host
// refused), closed, and its progress shown (1, or 2 when it cannot be opened).
using VRAS400OpenConnexionProc = int (*)(void* parentWindow, int document);
using VRAS400CloseConnexionProc = void (*)(void);
using VRAS400DisplayDialogStateProc = int (*)(void* parentWindow, int document);

} // extern "C"
