#pragma once
// The stand-in generator plug-in of the tests. It lies in a folder of the
// test build, which the test programs that load it name as the plug-ins
// folder (tests/support/model/StandInFolder.cpp), under the English names,
// which the bridge loads when the profile value "Langue" is 1: the French
// ones are the real modules, which a test never loads by accident.
// vrp73en.so (Progress) and its copy vrnaten.so
// (NatStar) export every function of platform/kx/L4GPlugin.h; vrmaen.so
// (Magic v6) is the bare variant: it exports the two control functions only,
// so every plug-in operation is missing. vrma7en.so (Magic v7) is not built:
// the missing library.
//
// Each copy is a library of its own with its own script. A test reaches the
// script of a loaded copy through the export VRStandInGetScript of that
// module (GetGeneratorExport of the document), sets answers and a KX action,
// runs the command and reads what the stand-in recorded.

extern "C" {

enum VRStandInExport {
    kStandInGenerate,
    kStandInUpdate,
    kStandInReverse,
    kStandInDialogTable,
    kStandInDialogAttribute,
    kStandInDialogIndex,
    kStandInDialogOptions,
    kStandInTypesEtendus,
    kStandInTypesAssociations,
    kStandInValidateCode,
    kStandInNatstarAddDriver,
    kStandInNatstarAddType,
    kStandInNatstarDeleteAll,
    kStandInExportCount
};

// The arguments of an export's last call (those it has; the others -1 or null).
struct VRStandInCall {
    void* parentWindow;
    int table;
    int attribute;
    int index;     // index, user type or KX document, as the export takes
    int document;
};

struct VRStandInNatStarDriver {
    int dbmsNumber;
    char name[128];
    int continuation;
    char stringDelimiter[16];
    char attributeSeparator[16];
    char indexAttributeSeparator[16];
    char constraintAttributeSeparator[16];
    char section34[256];
    char section35[256];
};

struct VRStandInNatStarType {
    int driver;
    int logicalType;
    char name[64];
    int bracketed;
    int hasLength;
    int hasDecimals;
};

// Run inside an export, before it answers: the KX changes of the test
// (through KX.h, the same library the program links).
using VRStandInAction = void (*)(int exportId, void* context);

enum { kStandInMaxResultFiles = 4, kStandInMaxDrivers = 16, kStandInMaxTypes = 16 * 24 };

struct VRStandInScript {
    // What each export answers; VRStandInReset sets 1 everywhere.
    int answers[kStandInExportCount];
    // Calls since the last reset, and the arguments of the last one.
    int calls[kStandInExportCount];
    VRStandInCall last[kStandInExportCount];
    // VRL4GGenerate and VRL4GUpdate: when they answer 1, the first path goes
    // into the caller's buffer and every path to KX's result files.
    char resultFiles[kStandInMaxResultFiles][260];
    int resultFileCount;
    // VRL4GValidateCode: the last code received; the answer is `validatedCode`
    // when not empty, else the code with every character that is no letter,
    // digit or "_" made "_".
    char lastCode[260];
    char validatedCode[260];
    VRStandInAction action;
    void* actionContext;
    // What VRNatstarAddInterfaceDriver and VRNatstarAddTypeInDriver received
    // (driver indexes answered from 0 up); VRNatstarDeleteAllInterfaceDriver
    // empties both lists.
    VRStandInNatStarDriver drivers[kStandInMaxDrivers];
    int driverCount;
    VRStandInNatStarType types[kStandInMaxTypes];
    int typeCount;
};

// The script of this copy; VRStandInReset empties it and sets every answer to 1.
using VRStandInGetScriptProc = VRStandInScript* (*)(void);
using VRStandInResetProc = void (*)(void);
VRStandInScript* VRStandInGetScript(void);
void VRStandInReset(void);

} // extern "C"

// The names the tests look the control functions up by.
inline constexpr const char* kStandInGetScriptName = "VRStandInGetScript";
inline constexpr const char* kStandInResetName = "VRStandInReset";
