#pragma once
// The physical model and the model-exchange library KX. Before a generator
// plug-in's call the model of a logical document is copied into KX (tables
// with their attributes, keys and indexes, the user types and a generation
// document); after a call that changed something, and after a reverse run,
// KX's objects are copied back into model objects. Which KX key carries which
// property is the contract every plug-in reads; the keys are named below.
//
// `choice` is the document's 4GL choice (CMessageDoc::GetGeneratorChoice):
// the extended attributes of that choice are handed over and replaced.
// KX handles are its 0-based indexes in the current list.
//
// Nothing here empties KX: the command that hands a model over empties it on
// every path. No conversion reports a failure: a missing
// model object is created, unknown names are ignored.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CAttribut;
class CClePrimaire;
class CDiagramState;
class CIndex;
class CMessageDoc;
class CPatteCle;
class CRegleGestion;
class CStorage;
class CTable;
class CUserType;
class CVueSQL;

namespace kxkeys {
// Keys shared by every object.
constexpr short kName = 1;
constexpr short kAlias = 2;
constexpr short kLabel = 3;
constexpr short kText = 4;
constexpr short kAnnotation = 5;
// Tables.
constexpr short kTriggerCreate = 300; // extended: regenerated unless locked
constexpr short kTriggerWrite = 301;
constexpr short kTriggerDelete = 302;
constexpr short kTriggerCreateLock = 304; // "T" exactly keeps the stored text
constexpr short kTriggerWriteLock = 305;
constexpr short kTriggerDeleteLock = 306;
constexpr short kAttributePrefix = 307;
// Attributes, view columns and user types.
constexpr short kFormat = 100;
constexpr short kDefault = 101;
constexpr short kMandatory = 102;
constexpr short kMinimum = 103;
constexpr short kMaximum = 104;
constexpr short kCaseSensitive = 105;
constexpr short kOccurrences = 106;
constexpr short kLength = 107;
constexpr short kDecimals = 108;
constexpr short kDataType = 109;
constexpr short kViewConstraintName = 111;
constexpr short kStable = 113;
constexpr short kComputed = 114;
constexpr short kUpperCase = 115;
constexpr short kLowerCase = 116;
constexpr short kUserType = 117;
constexpr short kInForeignKey = 119;
constexpr short kHasOrigin = 120;
constexpr short kOtherTypeName = 121;
constexpr short kConstraintName = 122;
constexpr short kFirstNumber = 123;
constexpr short kSecondNumber = 124;
constexpr short kFlag = 125;
// Indexes.
constexpr short kPrimaryKeyIndex = 200;
constexpr short kUnique = 201;
constexpr short kForeignKeyIndex = 204;
constexpr short kForeignKeyName = 205;
// Generation document: the program's directory (extended).
constexpr short kProgramDirectory = 503;
} // namespace kxkeys

// --- Hand-over: model to KX ------------------------------------------------------------

// Every table of the state's document in model order through HandOverTable
// (with triggers, all events), with a status-bar progress under VRDLL text
// `progressText`. `table` plays no part: every table is handed over.
void HandOverTables(CDiagramState* state, UINT progressText, CTable* table = nullptr);
// The table, its attributes (composite ones skipped), primary key, foreign
// keys, indexes and, with `withTriggers`, its trigger texts; answers its KX
// table, also kept in the table.
int HandOverTable(WORD choice, CTable* table, BOOL withTriggers, BOOL allTriggerEvents);
// Each answers the KX object created (also kept in the model object).
int HandOverAttribute(WORD choice, int kxTable, CAttribut* attribute);
int HandOverPrimaryKey(WORD choice, int kxTable, CClePrimaire* key);
int HandOverForeignKey(WORD choice, int kxTable, CPatteCle* link);
int HandOverIndex(WORD choice, int kxTable, CIndex* index);
// KX's user types are deleted first, then the document's are handed over by
// code, with a status-bar progress under `progressText`.
void HandOverUserTypes(CDiagramState* state, UINT progressText);
int HandOverUserType(WORD choice, CUserType* type);
// A KX document with key 503 and the document's extended attributes of its
// choice; answers its handle, also kept in the document.
int CreateGenerationDocument(CDiagramState* state, UINT progressText);

// --- Read-back: KX to model --------------------------------------------------------------
// A read-back given a pointer to a null pointer creates the object and stores
// it there (a reverse run; the caller registers it); otherwise it updates
// the object pointed to. `state` (may be null) has its figures refreshed.

// Every table of the document whose KX table is marked modified.
void ReadBackModifiedTables(CDiagramState* state);
// The table, then each of its attributes and indexes handed over.
void ReadBackTable(WORD choice, CDiagramState* state, int kxTable, CTable** table);
void ReadBackAttribute(WORD choice, int kxTable, int kxAttribute, CTable* owner, CAttribut** attribute);
void ReadBackIndex(WORD choice, int kxTable, int kxIndex, CTable* owner, CIndex** index);
void ReadBackAlternateKey(WORD choice, int kxTable, int kxKey, CTable* owner, CIndex** index);
void ReadBackPrimaryKey(WORD choice, int kxTable, CTable* owner, CClePrimaire** key);
void ReadBackUserType(WORD choice, CDiagramState* state, int kxType, CUserType** type);
void ReadBackDocumentAttributes(WORD choice, CDiagramState* state, int kxDocument);
void ReadBackView(WORD choice, CDiagramState* state, int kxView, CVueSQL** sqlView);
// `source` and `alias` receive the column's source text and alias.
void ReadBackViewColumn(CDiagramState* state, int kxView, int column, CVueSQL* owner, CAttribut** attribute,
                        CString& source, CString& alias);
// The rule and the tablespace are registered in the document.
void ReadBackRule(CDiagramState* state, int kxRule, CRegleGestion** rule);
void ReadBackTablespace(CDiagramState* state, int kxTablespace, CStorage** tablespace);
