#pragma once
// What the Magic module's parts share: which version the build writes (one
// source, built as Magic v7 and, with VANDREL_MAGIC_V6, as Magic v6), the
// Magic types, the keywords of the export file, the ids of the texts and
// the KX values it reads and writes.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include "plugins/framework/ReverseReader.h"
#include "plugins/framework/ScriptGenerator.h"
#include "plugins/framework/TypeAssociationDlg.h"

#include <string>

namespace magic {

#if defined(VANDREL_MAGIC_V6)
inline constexpr bool kVersion6 = true;
#else
inline constexpr bool kVersion6 = false;
#endif

// The Magic types: string ids of their names.
enum MagicType : int {
    kAlpha = 26000,
    kNumeric = 26001,
    kNumericLP = 26002, // "Numérique(l,p)"
    kLogical = 26003,
    kDate = 26004,
    kTime = 26005,
    kMemo = 26006,
    kBlob = 26007, // "Image" in version 6
};
inline bool IsMagicType(int id) { return id >= kAlpha && id <= kBlob; }

// Keyword numbers: the texts are strings 31000 + number. Version 6 reads and
// writes the first 17 only.
enum Keyword : int {
    kwFILE, kwNAME, kwDESC, kwFLD, kwPIC, kwATTR, kwSIZ, kwWHLE, kwDECI, kwRSRCE, kwRNG, kwKEY, kwMOD, kwSEG,
    kwDIR, kwNUL_ALW, kwTYP, kwCTRL, kwSTYLE, kwCTRL_STP, kwDBNAME, kwIDX_COLOR, kwIDX_FONT, kwENCR, kwRESIDENT,
    kwDB, kwSTRG, kwMDFY, kwTRNS, kwDEF, kwKEY_TYPE,
    kKeywordCount
};
inline constexpr UINT kFirstKeywordId = 31000;

// KX values: the standard ones the program hands over, and the Magic target
// properties the dialogs keep as extended values.
enum KxValue : short {
    kxCode = 1, kxAlias = 2, kxPicture = 100, kxMandatory = 102, kxMinimum = 103, kxMaximum = 104, kxLength = 107,
    kxDecimals = 108, kxLogicalType = 109, kxUserType = 117, kxUnique = 201,
    kxControl = 1000, kxStyle = 1001, kxControlStep = 1002, kxDbName = 1003, kxDatabase = 1004, kxStorage = 1005,
    kxModifiable = 1006, kxDbSupported = 1007, kxNullAllowed = 1008, kxKeyDirection = 2000,
};
inline constexpr int kStandard = 1;
inline constexpr int kExtended = 0;

// Texts of the module (resources/plugins/magic/texts.fr.txt).
enum TextId : UINT {
    idsHeader = 27140,          // "VRSN=700\nAPPLICATION=N\n\n" / "VRSN=600\n"
    idsMandatoryGroup = 27141,  // "{NUL_ALW=N}" (version 6)
    idsDestinationTitle = 27142,
    idsSourceTitle = 27143,
    idsAnyFileFilter = 27144,
    idsResultTooLong = 27145,
    idsUserTypesRead = 27146,
    idsUnknownUserTypes = 27147,
    idsNotAvailable = 27148,
    idsQuoteInValue = 27149,
    idsNone = 25017, // "[Aucun]"
    idsYes = 25110,
    idsNo = 25111,
};

// The framework's dialogs with the Magic module's templates and control ids.
inline const L4GEndGenerationIds kEndGenerationIds{115, 1019};
inline const L4GReverseProgressIds kReverseProgressIds{104, 1019, 1020, 1021, FALSE};
inline const TypeAssociationIds kTypeAssociationIds{109, 1023, 1024, 1019, 1020, 1017, 1018, 27137, 27138, FALSE};

// The reverse core's settings for the Magic grammar.
ReverseSettings ReverseSettingsOfMagic();

// The one-letter Magic type of a target type name: its first character, then
// (version 7) "B" becomes "O", and "L" becomes "B". Version 6's "Image" gives I.
char TypeLetterOfName(const CString& targetName);
// The letter of a Magic type id, from its name in the string table.
char TypeLetterOfMagicType(int magicType);

// A text of KX (or of the caller) as the Windows-1252 bytes it is.
inline CString KxText(const char* text) { return CString::FromAnsi(text ? text : ""); }

// Texts of KX values as numbers (a text without a leading number reads 0).
int TextToInt(const CString& text);
CString IntToText(int value);

} // namespace magic
