#pragma once
// The AS/400 module's resource ids and the KX keys it reads and writes.

#include "platform/core/Types.h"

namespace as400 {

// --- Texts ---------------------------------------------------------------------------------
inline constexpr UINT kFirstTypeName = 26000; // "Alphanumérique" .. "Date/Heure" (26008)
inline constexpr UINT kTextTablesInfo = 27200;
inline constexpr UINT kTextIndexesInfo = 27201;
inline constexpr UINT kTextReverseInfo = 27202;
inline constexpr UINT kTextUpdateInfo = 27203;
inline constexpr UINT kFirstEditCodeRow = 27100; // 23 rows, to 27122
inline constexpr int kEditCodeRowCount = 23;
// The viewer's start failures.
inline constexpr UINT kTextStartMemory = 27205;
inline constexpr UINT kTextStartNotFound = 27206;
inline constexpr UINT kTextStartPath = 27207;
inline constexpr UINT kTextStartVersion = 27208;
inline constexpr UINT kTextStartNotExecutable = 27209;
inline constexpr UINT kTextStartUnknownType = 27210;
inline constexpr UINT kTextStart32Bits = 27211;
inline constexpr UINT kTextStartOther = 27212;
// The steps of a generation.
inline constexpr UINT kTextDictionary = 27220;
inline constexpr UINT kTextDictionaryRequest = 27221;
inline constexpr UINT kTextDictionaryFormat = 27222;
inline constexpr UINT kTextFieldDefinition = 27223;
inline constexpr UINT kTextDictionaryEnd = 27224;
inline constexpr UINT kTextPhysicalFiles = 27225;
inline constexpr UINT kTextPhysicalFileRequest = 27226;
inline constexpr UINT kTextFileFields = 27227;
inline constexpr UINT kTextAccessKeys = 27228;
inline constexpr UINT kTextPhysicalFilesEnd = 27229;
// The state of the host's work.
inline constexpr UINT kTextStateNoError = 27230;
inline constexpr UINT kTextStateErrors = 27231;
inline constexpr UINT kTextViewerName = 27232;
inline constexpr UINT kTextFrameTooLong = 27233;

// --- Dialogs and their controls -------------------------------------------------------------
inline constexpr UINT kDialogGeneration = 102;
inline constexpr UINT kDialogTypes = 103;
inline constexpr UINT kDialogEndGeneration = 104;
inline constexpr UINT kDialogEditCodes = 106;
inline constexpr UINT kDialogExtendedValues = 107;
inline constexpr UINT kDialogDictionary = 108;
inline constexpr UINT kDialogPhysicalFiles = 109;
inline constexpr UINT kDialogState = 110;

inline constexpr int IDC_PROGRESS_LINE1 = 8500; // 8501, 8502
inline constexpr int IDC_GAUGE = 1042;
// Extended values.
inline constexpr int IDC_EDIT_CODE = 1021;
inline constexpr int IDC_EDIT_WORD = 1022;
inline constexpr int IDC_CHOOSE_CODE = 1023;
// Dictionary options.
inline constexpr int IDC_PHYSICAL_FILES = 1024;
inline constexpr int IDC_DICTIONARY_NAME = 1025;
inline constexpr int IDC_DICTIONARY_LIBRARY = 1026;
inline constexpr int IDC_DICTIONARY_FORMAT = 1027;
// Physical files.
inline constexpr int IDC_FILE_LIBRARY = 1026;
inline constexpr int IDC_FILE_DICTIONARY_LIBRARY = 1027;
inline constexpr int IDC_FILE_DICTIONARY = 1028;
inline constexpr int IDC_MODIFY = 1029;
inline constexpr int IDC_FILE_FORMAT = 1033;
inline constexpr int IDC_SAME_FORMAT = 1034;
inline constexpr int IDC_SAME_LIBRARY = 1035;
inline constexpr int IDC_SAME_DICTIONARY = 1036;
inline constexpr int IDC_SAME_DICTIONARY_LIBRARY = 1037;
inline constexpr int IDC_TABLES = 1038;
// Edit codes.
inline constexpr int IDC_CODE_LIST = 1010;
inline constexpr int IDC_FIRST_HEADER = 1011; // to 1018
inline constexpr int IDC_USER_FORMAT = 1019;
inline constexpr int IDC_USER_FORMAT_LABEL = 1020;

// --- KX keys (extended values are written with flag 0) ------------------------------------
inline constexpr short kKeyCode = 1;
inline constexpr short kKeyHeading = 2;
inline constexpr short kKeyDescription = 3;
inline constexpr short kKeyEditCode = 100; // or the pattern of a date or time type
inline constexpr short kKeyDefault = 101;
inline constexpr short kKeyMinimum = 103;
inline constexpr short kKeyMaximum = 104;
inline constexpr short kKeyLength = 107;
inline constexpr short kKeyDecimals = 108;
inline constexpr short kKeyLogicalType = 109;
inline constexpr short kKeyUserType = 117;
inline constexpr short kKeyAccessKey = 120;
inline constexpr short kKeyFileLibrary = 307;
inline constexpr short kKeyFileDictionary = 308;
inline constexpr short kKeyFileDictionaryLibrary = 309;
inline constexpr short kKeyFileFormat = 310;
inline constexpr short kKeyEditWord = 400;
inline constexpr short kKeyFirstUserFormat = 401; // edit code 5; 405 for 9
inline constexpr short kKeyDictionaryName = 500;
inline constexpr short kKeyDictionaryLibrary = 501;
inline constexpr short kKeyDictionaryFormat = 502;

} // namespace as400
