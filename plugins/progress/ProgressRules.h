#pragma once
// What the Progress module's writer, reader, update and dialogs share: the
// keyword and key numbers, the identifier rule, the default clauses derived
// from a field's type and controls, and small text helpers.

#include "platform/core/Exception.h"
#include "platform/core/String.h"

namespace progress {

// Keywords: strings 31000 + number.
enum Keyword : int {
    kwAdd = 0, kwTable, kwField, kwOf, kwAs, kwIndex, kwOn, kwLabel, kwLabelSa, kwDescription,
    kwValExp, kwValMsg, kwValMsgSa, kwFrozen, kwHidden, kwDumpName, kwCanRead, kwCanWrite, kwCanCreate,
    kwCanDelete, kwCanDump, kwCanLoad, kwFormat, kwFormatSa, kwInitial, kwInitialSa, kwColumnLabel,
    kwColumnLabelSa, kwHelp, kwHelpSa, kwOrder, kwMandatory, kwCaseSensitive, kwDecimals, kwExtent,
    kwViewAs, kwIndexField, kwAscending, kwDescending, kwAbbreviated, kwPrimary, kwUnique, kwInactive,
    kwWord, kwTableTrigger, kwCreate, kwWrite, kwDelete, kwFind, kwProcedure, kwCrc, kwNoOverride,
    kwOverride, kwFile, kwType, kwDrop, kwRename, kwTo, kwUpdate, kwFieldTrigger,
    kKeywordCount
};
constexpr UINT kFirstKeywordId = 31000;

// Progress types: string ids of their keywords.
enum ProgressType : int {
    ptCharacter = 26000, ptDate, ptDecimal, ptInteger, ptLogical, ptRecid
};
// VIEW-AS widgets: string ids of their keywords.
enum ViewAsWidget : int {
    vwComboBox = 25000, vwEditor, vwFillIn, vwRadioSet, vwSelectionList, vwSlider, vwText, vwToggleBox
};

// KX keys (standard ones below 110, the module's own from 110).
enum : short {
    keyCode = 1, keyLabel = 2, keyHelp = 3, keyDescription = 4,
    keyFormat = 100, keyInitial = 101, keyMandatory = 102, keyMinimum = 103, keyMaximum = 104,
    keyCaseSensitive = 105, keyExtent = 106, keyLength = 107, keyDecimals = 108, keyLogicalType = 109,
    keyOrder = 110, keyChosenType = 112,
    keyPrimary = 200, keyUnique = 201,
    keyTriggerText = 300,    // + event column (CREATE, WRITE, DELETE, FIND)
    keyTriggerLock = 304,    // CREATE, WRITE, DELETE only
    keyLabelSa = 1000, keyValExp = 1001, keyValMsg = 1002, keyValMsgSa = 1003,
    keyFrozen = 1004, keyHidden = 1005, keyDumpName = 1006,
    keyCanRead = 1007, keyCanWrite = 1008, keyCanCreate = 1009, keyCanDelete = 1010, keyCanDump = 1011,
    keyCanLoad = 1012,
    // 1013 to 1018, in order.
    keyFormatSa = 1013, keyInitialSa, keyColumnLabelSa, keyColumnLabel, keyHelpSa, keyViewAs,
    keyInactive = 1100, keyWordIndex = 1101, keyAbbreviated = 1102,
    keyTriggerProcedure = 1103, // + event column
    keyTriggerOverride = 1111,  // + event column
    keyDocumentDirectory = 503,
};

// Trigger events as the module numbers them.
enum TriggerEvent : int { evCreate = 0, evWrite = 1, evFind = 2, evDelete = 3 };
struct TriggerKeys {
    int keyword;
    short text, procedure, override, lock; // lock 0: none
};
const TriggerKeys& KeysOfEvent(int event);

// Texts of the module.
enum : UINT {
    idsHeader = 27014, idsFilter = 27015, idsOuiNon = 27104, idsAttributeLabel = 27105,
    idsSourceTitle = 27109, idsDestinationTitle = 27139, idsDelete = 27140, idsNotAvailable = 27141,
    idsDeleteValMsg = 35000, idsValMsgBetween = 35001, idsValMsgAbove = 35002, idsValMsgBelow = 35003,
    idsValMsgList = 35004, idsFileErrorFormat = 27040,
    // The property dialogs' "&Fermer" and their ends of list.
    idsClose = 27016, idsEndOfList = 27052, idsStartOfList = 27053,
};

// The module's identifier rule (VRL4GValidateCode).
CString ValidateCode(const CString& code);

// A KX text as the bytes KX holds (never read as UTF-8).
inline CString KxText(const char* text) { return CString::FromAnsi(text ? text : ""); }
// An empty text reads as 0.
int ToNumber(const CString& text);
// A flag is set when its text starts with an upper-case T.
inline BOOL IsFlagSet(const CString& text) { return !text.IsEmpty() && text[0] == 'T'; }
// A value between double quotes, a quote inside doubled.
CString Quoted(const CString& value);

void DefaultProgressFormat(CString& format, int type, int length, int decimals, const CString& firstValue,
                           const CString& secondValue);
// A CHARACTER format whose repeat count is negative ("X(-3)") is in error: no length.
void FormatFieldLength(int type, const CString& format, int& length, int& decimals);
void BuildValExp(const CString& field, int type, const CString& minimum, const CString& maximum,
                 const CString& list, CString& valExp);
void BuildValMsg(const CString& field, int type, const CString& minimum, const CString& maximum,
                 const CString& list, CString& valMsg);
void BuildDeleteValMsg(const CString& table, CString& valMsg);
void DefaultFieldOrder(int position, CString& order);
void MakeDumpName(const CString& table, CString& dumpName);
void MakeTriggerProcName(int event, const CString& table, CString& name);
BOOL IsViewAsAllowed(int widget, int type);
void TrimBlanks(CString& text);
int FindText(const CString& text, const CString& pattern, BOOL ignoreCase);
int ReverseFindText(const CString& text, const CString& pattern, BOOL ignoreCase);
// Tells the user what a caught file exception says about `file`.
void ReportFileError(const CString& file, const CFileException& error);

// The dialogs' steps through their lists (the tables, a table's attributes
// or indexes): FALSE, after the library's message, when a step of `step`
// from `current` of `count` would leave the list.
BOOL CanMoveInList(int current, int count, int step);
// Whether the object shown keeps its changes before the dialog shows
// another: the user's answer to `questionId` when it changed.
BOOL KeepChangesBeforeMove(BOOL modified, UINT questionId);

// The coded values of a KX attribute: all of them joined by "," and the
// first two (empty unless it has at least two).
struct CodedValues {
    CString joined, first, second;
};
CodedValues ReadCodedValues(int table, int attribute);

// The ORDER a field is written with: its own key 110 unless it is empty or
// out of sequence (byte-wise) with its neighbours' in the same table.
CString EffectiveOrder(int table, int attribute);

// The module's options file: the document's directory (key 503, a
// separator added when missing) and "VRPROG73.INI"; empty without a directory.
CString OptionsFilePath(int document);
// AutoColumnLabel of the options file, 0 when missing.
int ReadAutoColumnLabel(int document);

} // namespace progress
