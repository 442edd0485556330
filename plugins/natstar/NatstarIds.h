#pragma once
// The numbers the NatStar module shares: the keywords of NatStar's import
// grammar (string 31000 + number), the KX value ids its objects carry, and
// the ids of its texts and templates.

#include "platform/core/String.h"
#include "platform/core/Types.h"

namespace natstar {

// Keywords, by their number in the module's table (strings 31000 to 31095).
enum Keyword : int {
    kwModeGrammar = 0, kwLibrary, kwEndLibrary, kwDescr, kwAlias, kwKeyword, kwUses, kwExternal, kwTarget,
    kwShortText, kwLongText, kwRest, kwDoc, kwEndDoc, kwTypeDef, kwNone, kwInteger, kwMin, kwMax, kwFloat,
    kwDecimal, kwDecimals, kwString, kwLength, kwEnum, kwEndEnum, kwSet, kwEndSet, kwBoolean, kwPassword,
    kwDate, kwTime, kwDateTime, kwText, kwArray, kwStructure, kwGraphic, kwRef, kwMethodNo, kwPublic,
    kwNoChecking, kwGenApi, kwRemote, kwPrivate, kwParameters, kwEndParameters, kwPrecond, kwEndPrecond,
    kwPostcond, kwEndPostcond, kwEndMethodNo, kwVar, kwInit, kwLike, kwOrder, kwVisibility, kwAutomatic,
    kwMemory, kwNotNull, kwLocked, kwStoreExtract, kwOnUpdateRestrict, kwOnDeleteRestrict,
    kwOnCascadeRestrict, kwKind, kwRefTo, kwListOf, kwSetOf, kwRefClass, kwBackRef, kwVarMethod, kwImplem,
    kwEndImplem, kwEndVarMethod, kwMethod, kwEndMethod, kwKey, kwSimple, kwPrimary, kwWhereClause, kwUnique,
    kwAscending, kwDescending, kwVariable, kwEndKey, kwClass, kwEndClass, kwInherit, kwThing, kwGenNsClass,
    kwYes, kwNo, kwEndVar, kwEndExternal, kwType, kwEndTypeDef,
    kKeywordCount
};
static_assert(kKeywordCount == 96);

constexpr UINT kFirstKeywordId = 31000;

// A text KX or the program handed over (Windows-1252 bytes, null for none), as it stands.
inline CString KxText(const char* text) { return CString::FromAnsi(text ? text : ""); }

// The keyword's text, from the module's strings.
CString KeywordText(int keyword);

// KX values of the objects (standard ones, then NatStar's own).
enum : short {
    kCode = 1,
    kAlias = 2,
    kLabel = 3,
    kAnnotation = 5,
    kMandatory = 102,
    kMinimum = 103,
    kMaximum = 104,
    kLength = 107,
    kDecimals = 108,
    kLogicalType = 109,
    kUserTypeName = 117,
    kInForeignKey = 119,
    kUnique = 201,
    kIsForeignKeyIndex = 204,
    kForeignKeyOfIndex = 205,
    kAttributePrefix = 307,

    kOrder = 110,
    kNsAlias = 1000,
    kNsKeyword = 1001,
    kExternal = 1002,
    kGenNsClass = 1100,
    kInherit = 1101,
    kUses = 1102,
    kMethod = 1103,
    kText = 1200,
    kInit = 1201,
    kLike = 1202,
    kVisibility = 1203,
    kAutomatic = 1204,
    kMemory = 1205,
    kLocked = 1207,
    kStoreExtract = 1208,
    kRemote = 1209,
    kOnUpdateRestrict = 1210,
    kOnDeleteRestrict = 1211,
    kOnCascadeRestrict = 1212,
    kReferencedClass = 1214,
    kBackRef = 1215,
    kVarMethod = 1216,
    kVariable = 1300,
    kWhereClause = 1401,
};

// KX document value holding the folder of the option file.
constexpr short kDocumentDirectory = 503;

// Texts of the module.
enum : UINT {
    IDS_NOT_AVAILABLE = 27141,
    IDS_FIRST_ERROR = 2000,
    IDS_TITLE_TABLE = 23000,
    IDS_TITLE_ATTRIBUTE = 23001,
    IDS_TITLE_PRIMARY_KEY = 23002,
    IDS_TITLE_FOREIGN_KEY = 23003,
    IDS_TITLE_INDEX = 23004,
    IDS_TITLE_USER_TYPE = 23005,
    IDS_OPTIONS_NOT_SAVED = 23011,
    IDS_BAR_IN_ALIAS = 23012, // the owner's code (%s), then the alias (%s)
};

// Templates of the module.
enum : UINT {
    IDD_REVERSE_PROGRESS = 101,
    IDD_TYPE_ASSOCIATIONS = 103,
    IDD_EXTERNAL_DATABASES = 104,
    IDD_END_GENERATION = 105,
    IDD_OPTIONS = 106,
    IDD_PROPERTIES = 107,
};

// Object kinds of the property dialog.
enum ObjectKind : int {
    kKindUserType = 0,
    kKindTable = 5,
    kKindAttribute = 6,
    kKindPrimaryKey = 7,
    kKindForeignKey = 9,
    kKindIndex = 10,
};

} // namespace natstar
