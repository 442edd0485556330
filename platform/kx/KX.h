#pragma once
// The model-exchange library KX. During one command it holds a physical
// model: the program fills it before a generator plug-in's call and reads
// back what the plug-in marked changed; a reverse run fills it from a SQL
// script, an ODBC source or a database file, and the program reads it into a
// logical model. The program and every plug-in link it.
//
// Every operation has C linkage and lets no exception out. Texts are
// Windows-1252 bytes. A text KX answers is its own, valid until its next
// text answer: callers copy it at once. (It is a copy in a small ring of
// buffers of the calling thread, so writing to KX never changes it, and a
// text answered can go straight into a setter.) A null text argument counts
// as empty. The store itself is used from one thread, the user interface's,
// during one command.
//
// Beside the store the library keeps the 4GL targets' captions, the result
// files, the interface driver of a reverse run and the plug-ins' folder
// (L4GPlugin.h: the exports the program calls); the reverse engines (a SQL
// script, an ODBC source through unixODBC, a database file: ReverseSession.h)
// and the mock-up export (KxMockup.h) have headers of their own. KX shows
// no window itself: the program installs its windows
// (exchange/views/KxWindows.h).
//
// Objects are 0-based indexes in creation order: tables; per table its
// attributes, indexes, alternate keys and foreign keys; per index and key its
// attribute codes; user types, documents, views, rules and tablespaces by
// their own index. Table −1 is no table: attributes and indexes created under
// it stay pending until VRKXSetAttributeInTable / VRKXSetIndexInTable append
// them to a table. An index out of range reads as empty (0, −1 or "") and is
// not written. Deleting a table, attribute, index or key renumbers the later
// ones. The pending objects and the documents keep their handles until the
// list is emptied (or every one of them is gone).
//
// Every object keeps texts under 16-bit keys. A setter's flag is 1 for the
// properties the program hands over and 0 for extended values (target
// properties, user-defined attributes); a getter answers the text stored
// under the key whatever flag it passes ("" when none). An empty text is "not
// set": writing one removes the key. A key keeps the kind of its last write.
// The first-key and next-key walks go through the extended keys (kind 0) of
// one object in ascending key order and end with −1.

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <string>
#include <vector>

extern "C" {

// --- Lists -------------------------------------------------------------------
// Two models: list 0, the current model, and list 1, the model a database
// update compares with. Every other operation addresses the selected one.
void VRKXSetCurrentListe(int list);
int VRKXGetCurrentListe(void);
// Empties both lists of everything a command or a plug-in put there (tables
// with the pending attributes and indexes, user types, documents, views,
// rules, tablespaces), selects list 0 and sets the longest name read back to
// 0. What outlives one model stays: the interface driver with its types, and
// the result files.
void VRKXDeleteAll(void);

// --- Tables --------------------------------------------------------------------
int VRKXGetTablesCount(void);
int VRKXCreateTable(void);
void VRKXDeleteTable(int table);
// Tables with everything they hold, the pending attributes and indexes too.
void VRKXDeleteAllTables(void);
// The table whose key 1 is `code` (exact comparison), else −1.
int VRKXFindIndexTable(const char* code);
// The table a plug-in's reader works on; −1 for none.
void VRKXSetCurrentTableIndex(int table);
int VRKXGetCurrentTableIndex(void);
const char* VRKXGetTableExtAttValue(int table, short key, int flag);
void VRKXSetTableExtAttValue(int table, short key, const char* text, int flag);
short VRKXGetFirstTableExtAttKey(int table);
short VRKXGetNextTableExtAttKey(int table, short key);
void VRKXSetTableModified(int table, int modified);
int VRKXIsTableModified(int table);

// --- Attributes ------------------------------------------------------------------
int VRKXGetTableAttributesCount(int table);
int VRKXCreateAttribute(int table);
void VRKXDeleteAttribute(int table, int attribute);
// Appends the pending attribute to the table; answers its index there, −1
// when either is unknown.
int VRKXSetAttributeInTable(int table, int pendingAttribute);
// The attribute whose key 1 is `code` (exact comparison), else −1.
int VRKXFindIndexAttribute(int table, const char* code);
const char* VRKXGetAttributeExtAttValue(int table, int attribute, short key, int flag);
void VRKXSetAttributeExtAttValue(int table, int attribute, short key, const char* text, int flag);
short VRKXGetFirstAttributeExtAttKey(int table, int attribute);
short VRKXGetNextAttributeExtAttKey(int table, int attribute, short key);
void VRKXSetAttributeModified(int table, int attribute, int modified);
int VRKXIsAttributeModified(int table, int attribute);
int VRKXGetValeursCodeesCount(int table, int attribute);
// Copies the coded value at `position` into `buffer` (1,024 bytes, always
// terminated, cut when longer); 1, or 0 and an empty buffer outside the list.
int VRKXGetValeurCodee(int table, int attribute, int position, char* buffer);
void VRKXAddValeurCodee(int table, int attribute, const char* code);

// --- Indexes ---------------------------------------------------------------------
int VRKXGetTableIndexesCount(int table);
int VRKXCreateIndex(int table);
void VRKXDeleteIndex(int table, int index);
int VRKXSetIndexInTable(int table, int pendingIndex);
const char* VRKXGetIndexExtAttValue(int table, int index, short key, int flag);
void VRKXSetIndexExtAttValue(int table, int index, short key, const char* text, int flag);
short VRKXGetFirstIndexExtAttKey(int table, int index);
short VRKXGetNextIndexExtAttKey(int table, int index, short key);
void VRKXSetIndexModified(int table, int index, int modified);
int VRKXIsIndexModified(int table, int index);
int VRKXGetIndexAttributesCount(int table, int index);
const char* VRKXGetAttributeIndexCode(int table, int index, int position);
int VRKXIsAttributeIndexAscending(int table, int index, int position);
void VRKXAddAttributeIndex(int table, int index, const char* code, int ascending);

// --- Primary key (at most one a table) -------------------------------------------
// Creates the table's key when it has none; answers 0 (−1 for no table).
// The other key operations are ignored (or read empty) until it exists.
int VRKXCreatePK(int table);
int VRKXTableHavePrimayKey(int table);
void VRKXAddAttributeInPK(int table, const char* code);
int VRKXGetPKAttributesCount(int table);
const char* VRKXGetPKAttributeCode(int table, int position);
const char* VRKXGetPKExtAttValue(int table, short key, int flag);
void VRKXSetPKExtAttValue(int table, short key, const char* text, int flag);
short VRKXGetFirstPKExtAttKey(int table);
short VRKXGetNextPKExtAttKey(int table, short key);

// --- Foreign keys ----------------------------------------------------------------
int VRKXGetTableFKCount(int table);
int VRKXCreateFK(int table);
// The foreign key whose key 1 is `code`, else −1.
int VRKXFindIndexFK(int table, const char* code);
const char* VRKXGetFKExtAttValue(int table, int fk, short key, int flag);
void VRKXSetFKExtAttValue(int table, int fk, short key, const char* text, int flag);
short VRKXGetFirstFKExtAttKey(int table, int fk);
short VRKXGetNextFKExtAttKey(int table, int fk, short key);
const char* VRKXGetFKTableRefCode(int table, int fk);
void VRKXSetFKTableRefCode(int table, int fk, const char* code);
// Appends one couple; an empty referenced code adds the referencing one only
// (a key that names no referenced columns).
void VRKXAddCoupleAttributesInFK(int table, int fk, const char* code, const char* referencedCode);
int VRKXGetFKAttributesCount(int table, int fk);
const char* VRKXGetFKAttributeCode(int table, int fk, int position);
int VRKXGetFKRefAttributesCount(int table, int fk);
const char* VRKXGetFKRefAttributeCode(int table, int fk, int position);

// --- Alternate keys ----------------------------------------------------------------
int VRKXGetTableAKCount(int table);
int VRKXCreateAK(int table);
const char* VRKXGetAKExtAttValue(int table, int ak, short key, int flag);
void VRKXSetAKExtAttValue(int table, int ak, short key, const char* text, int flag);
short VRKXGetFirstAKExtAttKey(int table, int ak);
short VRKXGetNextAKExtAttKey(int table, int ak, short key);
void VRKXAddAttributeInAK(int table, int ak, const char* code);
int VRKXGetAKAttributesCount(int table, int ak);
const char* VRKXGetAKAttributeCode(int table, int ak, int position);

// --- Storage of a table --------------------------------------------------------------
const char* VRKXGetTableTablespace(int table);
void VRKXSetTableTablespace(int table, const char* tablespace);
int VRKXGetTableStorageOptionsCount(int table);
const char* VRKXGetTableDefaultStorageOptionCode(int table, int option);
const char* VRKXGetTableDefaultStorageOptionValeur(int table, int option);
void VRKXAddTableStorageOption(int table, const char* code, const char* value);

// --- User types ----------------------------------------------------------------------
int VRKXGetExtTypesCount(void);
int VRKXCreateExtType(void);
// The user types, and the types of the interface driver.
void VRKXDeleteAllExtTypes(void);
// The user type whose key 1 is `name` (ignoring case), else −1.
int VRKXFindIndexExtType(const char* name);
const char* VRKXGetExtTypeExtAttValue(int type, short key, int flag);
void VRKXSetExtTypeExtAttValue(int type, short key, const char* text, int flag);
short VRKXGetFirstExtTypeExtAttKey(int type);
short VRKXGetNextExtTypeExtAttKey(int type, short key);
void VRKXSetExtTypeModified(int type, int modified);
int VRKXIsExtTypeModified(int type);
int VRKXGetTypeValeursCodeesCount(int type);
int VRKXGetTypeValeurCodee(int type, int position, char* buffer); // as VRKXGetValeurCodee
void VRKXAddTypeValeurCodee(int type, const char* code);
void VRKXRemoveTypeValeursCodees(int type);

// --- Generation documents ------------------------------------------------------------
int VRKXCreateDocument(void);
void VRKXDeleteDocument(int document);
const char* VRKXGetDocumentExtAttValue(int document, short key, int flag);
void VRKXSetDocumentExtAttValue(int document, short key, const char* text, int flag);
short VRKXGetFirstDocumentExtAttKey(int document);
short VRKXGetNextDocumentExtAttKey(int document, short key);

// --- SQL views -----------------------------------------------------------------------
int VRKXGetVuesCount(void);
int VRKXCreateVue(void);
void VRKXDeleteAllVues(void);
const char* VRKXGetVueExtAttValue(int vue, short key, int flag);
void VRKXSetVueExtAttValue(int vue, short key, const char* text, int flag);
short VRKXGetFirstVueExtAttKey(int vue);
short VRKXGetNextVueExtAttKey(int vue, short key);
// A view kept as its SQL text, not read into columns and joins.
int VRKXIsUserSqlVue(int vue);
void VRKXSetUserSqlVue(int vue, int user);
const char* VRKXGetCodeSqlVue(int vue);
void VRKXSetCodeSqlVue(int vue, const char* sql);
int VRKXWithCheckOptionsVue(int vue);
void VRKXSetCheckOptionsVue(int vue, int check);
// Columns: keys as for attributes, with their source column ("TABLE.COLUMN"),
// alias and table alias.
int VRKXGetVueAttributesCount(int vue);
int VRKXCreateAttributeVue(int vue);
const char* VRKXGetAttributeVueExtAttValue(int vue, int column, short key, int flag);
void VRKXSetAttributeVueExtAttValue(int vue, int column, short key, const char* text, int flag);
short VRKXGetFirstAttributeVueExtAttKey(int vue, int column);
short VRKXGetNextAttributeVueExtAttKey(int vue, int column, short key);
const char* VRKXGetAssociatedAttributeVue(int vue, int column);
const char* VRKXGetAliasAttributeVue(int vue, int column);
const char* VRKXGetAliasTableAttributeVue(int vue, int column);
void VRKXSetAttributeVueSource(int vue, int column, const char* source, const char* alias, const char* tableAlias);
// The tables of the FROM clause, in order, with their aliases.
int VRKXGetTableVueCount(int vue);
const char* VRKXGetTableFromVue(int vue, int position);
// The alias of the view's first table named `table` (ASCII letters in either
// case, as SQL names), "" when it has none.
const char* VRKXGetTableAliasVue(int vue, const char* table);
void VRKXAddTableInVue(int vue, const char* table, const char* alias);
// Joins and selections of the WHERE clause, in order: a comparison of a first
// table's column with a second table's column, or with an expression (the
// second table then empty).
int VRKXGetJoinVueCount(int vue);
int VRKXAddJoinVue(int vue, const char* firstTable, const char* firstColumn, const char* comparison,
                   const char* secondTable, const char* secondColumn, int leftParentheses, int rightParentheses,
                   const char* logicalOperator);
const char* VRKXGetTableColumnPKJoinVue(int vue, int join);
const char* VRKXGetColumnPKJoinVue(int vue, int join);
const char* VRKXGetTableColumnFKJoinVue(int vue, int join);
const char* VRKXGetColumnFKJoinVue(int vue, int join);
const char* VRKXGetOperateurJoinVue(int vue, int join);
const char* VRKXGetOperateurLogiqueVue(int vue, int join);
int VRKXGetLPVue(int vue, int join);
int VRKXGetRPVue(int vue, int join);

// --- Rules ---------------------------------------------------------------------------
int VRKXGetReglesCount(void);
int VRKXCreateRegle(void);
void VRKXDeleteAllRegles(void);
const char* VRKXGetRegleExtAttValue(int rule, short key, int flag);
void VRKXSetRegleExtAttValue(int rule, short key, const char* text, int flag);
const char* VRKXGetCodeSourceRegle(int rule);
void VRKXSetCodeSourceRegle(int rule, const char* source);
int VRKXGetTypeRegle(int rule);
int VRKXGetTypeImplementation(int rule);
void VRKXSetTypesRegle(int rule, int ruleKind, int implementationKind);
const char* VRKXGetRegleTableRef(int rule);
void VRKXSetRegleTableRef(int rule, const char* table);
int VRKXGetReglesAttributsRefCount(int rule);
const char* VRKXGetRegleAttributRef(int rule, int position);
void VRKXAddRegleAttributRef(int rule, const char* attribute);

// --- Tablespaces -----------------------------------------------------------------------
int VRKXGetTablespacesCount(void);
int VRKXCreateTablespace(const char* code);
void VRKXDeleteAllTablespaces(void);
const char* VRKXGetTablespaceCode(int tablespace);
int VRKXGetTablespaceOptionsCount(int tablespace);
const char* VRKXGetTablespaceOptionCode(int tablespace, int option);
const char* VRKXGetTablespaceOptionValeur(int tablespace, int option);
void VRKXAddTablespaceOption(int tablespace, const char* code, const char* value);
int VRKXGetTablespaceStorageOptionsCount(int tablespace);
const char* VRKXGetTablespaceStorageOptionCode(int tablespace, int option);
const char* VRKXGetTablespaceStorageOptionValeur(int tablespace, int option);
void VRKXAddTablespaceStorageOption(int tablespace, const char* code, const char* value);

// --- 4GL targets --------------------------------------------------------------------------
// The caption of the "L4G..." buttons for the target `code` (1 to 4); "" for
// 0 or an unknown code, so that the caller keeps its own.
const char* VRKXGetCodeL4G(WORD code);
// The user picks the 4GL target of a model, `proposal` (0 to 4) preselected;
// answers 1 to 4, or 0 when cancelled or when no window is installed.
int VRKXChoixL4G(const char* applicationName, void* parentWindow, int proposal);
// The folder the generator plug-ins load from: "plugins/" beside this
// library's own file, with a final "/", in Windows-1252 ("" when that code
// page cannot spell it). The only folder code is loaded from.
const char* VRKXGetPluginsDirectory(void);

// --- Windows ------------------------------------------------------------------------------
// KX shows nothing itself: the program installs the windows that ask the
// user, and tests answer in their place. A window not installed answers 0.
//
// choice: the 4GL target (as VRKXChoixL4G).
// odbcSource: the data source, user and password of an ODBC reverse, into
//   buffers of 256, 129 and 129 bytes (always terminated); 1 OK, 0 cancelled.
//   The password is used for the connection only, never kept or shown.
// objects: the tables a reverse read, `count` names; the window sets keep[i]
//   to 1 for each kept one (all 1 on entry); 1 OK, 0 cancelled.
struct VRKXWindowHook {
    int (*choice)(const char* applicationName, void* parentWindow, int proposal);
    int (*odbcSource)(const char* applicationName, void* parentWindow, char* dataSource, char* user,
                      char* password);
    int (*objects)(const char* applicationName, void* parentWindow, int count, const char* const* names, int* keep);
};
// Installs `hook` whole; answers the one it replaces.
VRKXWindowHook VRKXSetWindowHook(VRKXWindowHook hook);

// Messages of a reverse run go to the text control the run was given, through
// the sink the program installs: one line at a time, level 0 information, 1
// warning, 2 error (those the options leave out are not sent).
using VRKXTextSink = void (*)(void* textControl, const char* line, int level);
VRKXTextSink VRKXSetTextSink(VRKXTextSink sink);

// --- Result files ---------------------------------------------------------------------------
// The files of one generation, in the order they were added; a path already
// listed, a null or an empty one is not added again.
void VRKXRemoveAllResultFiles(void);
void VRKXAddResultFile(const char* path);
int VRKXGetCountResultFiles(void);
// The path at `index` (from 0), valid until the list changes; null outside the list.
const char* VRKXGetResultFile(int index);
// Shows the listed files to the user through the viewer the window layer
// installs, which opens the one chosen; nothing without a viewer.
// `mainWindow` is the handle of the window that owns the viewer, `directory`
// is where the generation wrote (without a final separator), `editorProgram`
// the text editor of the general options.
void VRKXShowResultFiles(const char* applicationName, void* mainWindow, const char* directory,
                         const char* editorProgram);
using VRKXResultFilesViewer = void (*)(const char* applicationName, void* mainWindow, const char* directory,
                                       const char* editorProgram);
// Answers the viewer it replaces.
VRKXResultFilesViewer VRKXSetResultFilesViewer(VRKXResultFilesViewer viewer);

// --- Reverse runs ----------------------------------------------------------------------------
// The seven reverse options, in this order: tab spacing of scripts (1 to 50),
// detail level of the messages (0 to 2), warnings shown, errors shown, global
// temporary tables read, local temporary tables read, the user chooses the
// tables kept.
void VRKXInitOptionReverse(int tabSpacing, int detailLevel, int warnings, int errors, int globalTemporary,
                           int localTemporary, int chooseObjects);
// Each source is read into the current list by its Start, with the
// registered interface driver; its End ends the run and answers 1 when the
// source was read, 0 when it failed or was cancelled. Messages go to
// `textControl` through the sink.
int VRKXStartSQLReverse(const char* path, const char* applicationName, void* mainWindow, void* textControl);
int VRKXEndSQLReverse(void);
int VRKXStartODBCReverse(const char* applicationName, void* mainWindow, void* textControl);
int VRKXEndODBCReverse(void);
int VRKXStartDAOReverse(const char* path, const char* applicationName, void* mainWindow, void* textControl);
int VRKXEndDAOReverse(void);
// The length of the longest name the last reverse read (0 before any).
int VRKXGetTailleCodeMaxi(void);

// --- Interface driver of a reverse run ---------------------------------------------------------
// Registers the driver the user chose, replacing one registered before.
void VRKXCreateInterfaceDriver(const char* name, WORD dbmsKind, char continuation, const char* stringDelimiter,
                               char escape, const char* attributeSeparator, const char* indexAttributeSeparator,
                               const char* constraintAttributeSeparator, const char* commentStart,
                               const char* commentEnd);
// Adds one DBMS type after those added before (an empty name too);
// `defaultSize` is 1 for a type that takes the default length and precision.
void VRKXAddType(WORD logicalType, const char* name, int defaultSize);
// The registered driver writes its scripts in UTF-8 (1) or in the program's
// code page (0, as every driver is registered); nothing without a driver.
void VRKXSetInterfaceDriverUtf8(int utf8);
// Forgets the driver; its types stay until VRKXDeleteAllExtTypes.
void VRKXDeleteInterfaceDriver(void);

} // extern "C"

// --- What the engines and the program's tests read of the driver (C++) -------------------------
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
    bool utf8Scripts = false; // its scripts are read as UTF-8
};
struct VRKXExtType {
    WORD logicalType = 0;
    CString name;
    int defaultSize = 0;
};
// The registered driver, null when none; valid until it is deleted or replaced.
const VRKXInterfaceDriver* VRKXGetInterfaceDriver();
int VRKXGetCountExtTypes();
// The type at `index` (from 0) in the order added, valid until the list changes; null outside the list.
const VRKXExtType* VRKXGetExtType(int index);

// --- What the tests read to print KX's content (C++) ---------------------------------------------
// Every key of one object, in ascending key order, with the kind of its last
// write. `first` is the table (−1: the pending objects), view, user type,
// document or rule; `second` the attribute, index, key or column within it.
enum class VRKXObject { Table, Attribute, Index, PrimaryKey, ForeignKey, AlternateKey, ExtType, Document, Vue, VueColumn, Regle };
struct VRKXStoredText {
    short key = 0;
    bool standard = false;
    std::string text;
};
std::vector<VRKXStoredText> VRKXGetStoredTexts(VRKXObject kind, int first, int second = 0);
// The handles of the documents of the current list, ascending.
std::vector<int> VRKXGetDocuments();
