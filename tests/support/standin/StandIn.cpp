// The stand-in generator plug-in: every export of the plug-ins answers what
// the test scripted, records its arguments and runs the test's KX action.
// Built with VANDREL_STANDIN_BARE it exports the control functions only.

#include "tests/support/standin/StandIn.h"

#include "platform/kx/KX.h"
#include "platform/kx/L4GPlugin.h"

#include <cctype>
#include <cstring>

// C linkage keeps the names unmangled, so a lookup by plain text such as "VRStandInGetScript"
// finds them. Default visibility keeps them exported even when the library is built with hidden
// symbols.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

VRStandInScript Fresh()
{
    // The empty braces zero all counts, buffers and the action pointer, so a reset also removes
    // the test's action.
    VRStandInScript script{};
    for (int& answer : script.answers)
        answer = 1;
    // Zero is a possible table or document number, so -1 marks an argument that was not given.
    for (VRStandInCall& call : script.last)
        call = VRStandInCall{nullptr, -1, -1, -1, -1};
    return script;
}

VRStandInScript g_script = Fresh();

} // namespace

// The script is overwritten in place, so a pointer obtained earlier from VRStandInGetScript stays
// valid and sees the fresh values.
STANDIN_EXPORT void VRStandInReset(void) { g_script = Fresh(); }

STANDIN_EXPORT VRStandInScript* VRStandInGetScript(void) { return &g_script; }

#ifndef VANDREL_STANDIN_BARE

namespace {

// Static because VRL4GValidateCode returns a pointer to it; the next call overwrites the text, so
// a caller that needs it longer must copy it.
char g_validated[260];

// Truncating copy that takes null as empty text. strncpy adds no terminator when the text fills
// the space, hence the explicit one: a 16-byte target keeps at most 15 characters. `size` must be
// at least 1.
void Copy(char* target, size_t size, const char* text)
{
    std::strncpy(target, text ? text : "", size - 1);
    target[size - 1] = '\0';
}

// Common path of the exports: count, record, run the action, answer. The action therefore already
// sees this call in `calls` and `last`.
int Answer(int exportId, void* parent, int table, int attribute, int index, int document)
{
    g_script.calls[exportId]++;
    g_script.last[exportId] = VRStandInCall{parent, table, attribute, index, document};
    if (g_script.action)
        g_script.action(exportId, g_script.actionContext);
    // Read after the action, which can thus change the answer of the very call it runs in.
    return g_script.answers[exportId];
}

// Generation and update: the scripted files become KX's result files.
int Generated(int exportId, void* parent, char* resultPath, int document)
{
    const int answer = Answer(exportId, parent, -1, -1, -1, document);
    // Any other answer leaves the caller's buffer and KX's result files untouched.
    if (answer == 1) {
        // The second bound protects the array when a test sets a count above its four entries.
        for (int i = 0; i < g_script.resultFileCount && i < kStandInMaxResultFiles; ++i)
            VRKXAddResultFile(g_script.resultFiles[i]);
        // The caller's buffer must really have 260 bytes: strncpy pads short texts with zeros to
        // the end. Without a scripted file the path becomes empty.
        if (resultPath)
            Copy(resultPath, 260, g_script.resultFileCount > 0 ? g_script.resultFiles[0] : "");
    }
    return answer;
}

} // namespace

STANDIN_EXPORT int VRL4GGenerate(void* parentWindow, char* resultPath, int document)
{
    return Generated(kStandInGenerate, parentWindow, resultPath, document);
}

STANDIN_EXPORT int VRL4GUpdate(void* parentWindow, char* resultPath)
{
    return Generated(kStandInUpdate, parentWindow, resultPath, -1);
}

STANDIN_EXPORT int VRL4GReverse(void* parentWindow)
{
    return Answer(kStandInReverse, parentWindow, -1, -1, -1, -1);
}

STANDIN_EXPORT int VRL4GDisplayDialogTable(void* parentWindow, int table)
{
    return Answer(kStandInDialogTable, parentWindow, table, -1, -1, -1);
}

STANDIN_EXPORT int VRL4GDisplayDialogAttribute(void* parentWindow, int table, int attribute)
{
    return Answer(kStandInDialogAttribute, parentWindow, table, attribute, -1, -1);
}

STANDIN_EXPORT int VRL4GDisplayDialogIndex(void* parentWindow, int table, int index)
{
    return Answer(kStandInDialogIndex, parentWindow, table, -1, index, -1);
}

STANDIN_EXPORT int VRL4GDisplayDialogOptions(void* parentWindow, int document)
{
    return Answer(kStandInDialogOptions, parentWindow, -1, -1, -1, document);
}

STANDIN_EXPORT int VRL4GDisplayTypesEtendus(void* parentWindow, int type)
{
    // The record has no field for a type, so it goes into the index slot.
    return Answer(kStandInTypesEtendus, parentWindow, -1, -1, type, -1);
}

STANDIN_EXPORT int VRL4GTypesAssociations(void* parentWindow)
{
    return Answer(kStandInTypesAssociations, parentWindow, -1, -1, -1, -1);
}

STANDIN_EXPORT const char* VRL4GValidateCode(const char* code)
{
    // The numeric answer is dropped because this export returns text. The action still runs first,
    // so it can set validatedCode for this call.
    Answer(kStandInValidateCode, nullptr, -1, -1, -1, -1);
    Copy(g_script.lastCode, sizeof g_script.lastCode, code);
    if (g_script.validatedCode[0] != '\0') {
        Copy(g_validated, sizeof g_validated, g_script.validatedCode);
    } else {
        Copy(g_validated, sizeof g_validated, code);
        // Works byte by byte: "a b-1" becomes "a_b_1", and in the C locale a two-byte UTF-8 letter
        // becomes two underscores. The cast is needed because isalnum is undefined for negative
        // char values.
        for (char* c = g_validated; *c; ++c)
            if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_')
                *c = '_';
    }
    return g_validated;
}

STANDIN_EXPORT int VRNatstarAddInterfaceDriver(int dbmsNumber, const char* name, int continuation,
                                               const char* stringDelimiter, const char* attributeSeparator,
                                               const char* indexAttributeSeparator,
                                               const char* constraintAttributeSeparator, const char* section34,
                                               const char* section35)
{
    Answer(kStandInNatstarAddDriver, nullptr, -1, -1, -1, -1);
    // The call is counted even when the list is full; with 16 drivers held, the next one is
    // refused with -1.
    if (g_script.driverCount >= kStandInMaxDrivers)
        return -1;
    VRStandInNatStarDriver& driver = g_script.drivers[g_script.driverCount];
    driver.dbmsNumber = dbmsNumber;
    driver.continuation = continuation;
    Copy(driver.name, sizeof driver.name, name);
    Copy(driver.stringDelimiter, sizeof driver.stringDelimiter, stringDelimiter);
    Copy(driver.attributeSeparator, sizeof driver.attributeSeparator, attributeSeparator);
    Copy(driver.indexAttributeSeparator, sizeof driver.indexAttributeSeparator, indexAttributeSeparator);
    Copy(driver.constraintAttributeSeparator, sizeof driver.constraintAttributeSeparator,
         constraintAttributeSeparator);
    Copy(driver.section34, sizeof driver.section34, section34);
    Copy(driver.section35, sizeof driver.section35, section35);
    // Returns the index of the entry just filled, then advances: the first driver gets 0, the
    // sixteenth 15.
    return g_script.driverCount++;
}

STANDIN_EXPORT void VRNatstarAddTypeInDriver(int driver, int logicalType, const char* name, int bracketed,
                                             int hasLength, int hasDecimals)
{
    Answer(kStandInNatstarAddType, nullptr, -1, -1, -1, -1);
    // Past 384 types the entry is dropped without a sign to the caller, so `calls` can exceed
    // typeCount.
    if (g_script.typeCount >= kStandInMaxTypes)
        return;
    VRStandInNatStarType& type = g_script.types[g_script.typeCount++];
    type.driver = driver;
    type.logicalType = logicalType;
    Copy(type.name, sizeof type.name, name);
    type.bracketed = bracketed;
    type.hasLength = hasLength;
    type.hasDecimals = hasDecimals;
}

STANDIN_EXPORT void VRNatstarDeleteAllInterfaceDriver(void)
{
    // Runs before the counts are cleared, so the action can still read both lists.
    Answer(kStandInNatstarDeleteAll, nullptr, -1, -1, -1, -1);
    // Only the counts go back to zero; old entries stay in the arrays until overwritten, so read
    // no further than the counts.
    g_script.driverCount = 0;
    g_script.typeCount = 0;
}

// The exports keep the plug-ins' types: a change of L4GPlugin.h shows here.
namespace {
// Function pointers of different signatures do not convert, so a mismatch in any of these stops
// the build. Nothing reads the constants, hence maybe_unused.
[[maybe_unused]] constexpr VRL4GGenerateProc kVRL4GGenerate = &VRL4GGenerate;
[[maybe_unused]] constexpr VRL4GUpdateProc kVRL4GUpdate = &VRL4GUpdate;
[[maybe_unused]] constexpr VRL4GReverseProc kVRL4GReverse = &VRL4GReverse;
[[maybe_unused]] constexpr VRL4GDisplayDialogTableProc kVRL4GDisplayDialogTable = &VRL4GDisplayDialogTable;
[[maybe_unused]] constexpr VRL4GDisplayDialogAttributeProc kVRL4GDisplayDialogAttribute = &VRL4GDisplayDialogAttribute;
[[maybe_unused]] constexpr VRL4GDisplayDialogIndexProc kVRL4GDisplayDialogIndex = &VRL4GDisplayDialogIndex;
[[maybe_unused]] constexpr VRL4GDisplayDialogOptionsProc kVRL4GDisplayDialogOptions = &VRL4GDisplayDialogOptions;
[[maybe_unused]] constexpr VRL4GDisplayTypesEtendusProc kVRL4GDisplayTypesEtendus = &VRL4GDisplayTypesEtendus;
[[maybe_unused]] constexpr VRL4GTypesAssociationsProc kVRL4GTypesAssociations = &VRL4GTypesAssociations;
[[maybe_unused]] constexpr VRL4GValidateCodeProc kVRL4GValidateCode = &VRL4GValidateCode;
[[maybe_unused]] constexpr VRNatstarAddInterfaceDriverProc kVRNatstarAddInterfaceDriver = &VRNatstarAddInterfaceDriver;
[[maybe_unused]] constexpr VRNatstarAddTypeInDriverProc kVRNatstarAddTypeInDriver = &VRNatstarAddTypeInDriver;
[[maybe_unused]] constexpr VRNatstarDeleteAllInterfaceDriverProc kVRNatstarDeleteAllInterfaceDriver = &VRNatstarDeleteAllInterfaceDriver;
} // namespace

#endif
