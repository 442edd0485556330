#pragma once
// CTransformationMLDMPD: one database script generation of a logical model,
// from the options dialog to the end dialog. It expands the sections of the
// chosen DBMS driver, with the values of the driver variables for the
// objects it walks, into the tables script, the rules script and, with
// "Plusieurs fichiers", one file per table. It also lends its name
// normalisation and expansion to the current-DBMS choice and to a
// management rule's default code. A run lasts as long as its command.
//
// The class is one over several files:
//   TransformationMLDMPD.cpp  the run, its options and files, the end
//   SectionExpansion.cpp      expansion of a section, writing, value formats
//   ScriptEmission.cpp        the statements, step by step
//   DriverVariables.cpp       the value of each driver variable
//   NameNormalization.cpp     the generated names
//   ../access/DaoGeneration.cpp  the database made directly, and the results lines

#include "dbgen/host/ScriptOptions.h"
#include "platform/core/Collections.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"
#include "platform/core/SqlText.h"
#include "platform/core/String.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CAttribut;
class CControle;
class CDaoDatabase;
class CException;
class CDaoDatabaseHelper;
struct CDaoFieldInfo;
class CDaoTableDef;
class CGenerationProgressWindow;
class CDiagramState;
class CDriverSGBD;
class CFile;
class CIndex;
class CListDriverSGBD;
class CListVariableDriver;
class CMessageDoc;
class CMessageLink;
class CMessageObject;
class CModelProgress;
class COptionValeur;
class CPatteCle;
class CRegleGestion;
class CStorage;
class CTable;
class CUserType;
class CValeurCodee;
class CVueSQL;

class CTransformationMLDMPD : public CObject {
    DECLARE_DYNCREATE(CTransformationMLDMPD)
public:
    CTransformationMLDMPD();
    // Deletes the driver list, the open files and the catalogue, in this order.
    ~CTransformationMLDMPD() override;
    CTransformationMLDMPD(const CTransformationMLDMPD&) = delete;
    CTransformationMLDMPD& operator=(const CTransformationMLDMPD&) = delete;

    // --- The run (TransformationMLDMPD.cpp) ------------------------------------------------------
    // The whole generation for the state's logical model.
    virtual void Run(CDiagramState* state);
    // The options sheet; TRUE after OK, with everything taken back.
    virtual BOOL EditOptions(CDiagramState* state);
    virtual void LoadOptions();
    virtual void SaveOptions();
    void CreateVariableList();
    // FALSE when the model check found errors (shown in the view's results).
    BOOL CheckModel(CDiagramState* state);
    BOOL OpenScriptFiles();
    // At the end of a run that finished: every file of the run replaces its
    // target, all together; FALSE (told) when they could not, and then none did.
    BOOL CloseScriptFiles();
    // After a run that stopped: every file of the run given up, every former
    // script left as it was.
    void AbortScriptFiles();
    BOOL OpenTableFile(const CString& name);
    // The table's file is written: it waits for the end of the run.
    BOOL CloseTableFile();
    BOOL HasManagementRules() const;
    void ShowGenerationEnd();
    // The proposed tables script path of a model (without the driver's extension).
    static CString ProposedScriptPath(const CMessageDoc& document);
    // The path without an extension of at most three characters after its
    // last "." (".mlr" goes, ".html" stays); a dot in a folder name is no extension.
    static CString WithoutShortExtension(const CString& path);
    // The database code proposed for a model that keeps none.
    static CString ProposedDatabaseCode(const CMessageDoc& document);
    // The name of the model's main sub-model.
    CString ModelName() const;
    // The per-table file of a generated name, in the tables script's folder.
    CString TableFilePath(const CString& name) const;
    // That file's name, as the scripts include it.
    static CString TableFileName(const CString& name);
    // The database of a driver that accepts DAO, made directly.
    void GenerateAccessDatabase();

    // --- Expansion and writing (SectionExpansion.cpp) ------------------------------------------
    // Replaces every driver variable of `text`; TRUE when it held none or one
    // of them had a value. An unknown variable is told (naming the section
    // `labelId`) and ends the run with the user exception.
    BOOL ExpandSection(CString& text, UINT labelId);
    // Where the token of a driver variable that starts at `start` ("VR:")
    // ends: after the capitals that follow the marker.
    static int VariableTokenEnd(const CString& text, int start);
    // The section's text expanded; empty when the section is.
    CString ExpandedSection(int list, WORD sectionId, UINT labelId);
    // Expands the section and writes it (nothing when it is empty).
    void WriteSection(int list, WORD sectionId, UINT labelId, BOOL toRules = FALSE);
    // Case options and code page applied in place, then to its file (while
    // a table is written, gathered until the table's end).
    void Write(CString& text, BOOL toRules);
    // The bytes to the file; a failed write is told, the file given up and
    // the run ended with the user exception.
    void WriteBytes(CFile* file, const char* bytes, UINT count);
    // What was gathered for one file, written.
    void WriteGathered();
    CString GetSqlTypeText(UINT logicalType) const;
    static UINT GetTypeFamily(UINT logicalType);
    void WrapByTypeFamily(CString& value) const;
    void QuoteString(CString& value, BOOL enclose, BOOL strip) const;
    void EscapeListCharacters(CString& value) const;
    CString FormatComment(CRegleGestion* rule) const;
    // A driver text met inside the expansion under way (a value made of
    // sections), expanded at once with the context as it is; label 0 names
    // the section being expanded.
    CString ExpandNested(const CString& text, UINT labelId = 0);
    // Section list:id so expanded.
    CString NestedSection(int list, WORD sectionId, UINT labelId = 0);
    // A literal value of the current attribute's (or user type's) type family:
    // quoted for the character family (unless `noQuotes`), quoted too when the
    // family is numeric and the value is no number; then the list escapes.
    // `quoted` tells whether it was quoted (otherwise it goes in as it is).
    CString LiteralValue(const CString& value, UINT family, BOOL noQuotes = FALSE, BOOL* quoted = nullptr) const;
    // The value escaped (quoted instead when `literal`, of the numeric family
    // and no number), then wrapped by the current attribute's family;
    // `quoted` as above, the family's wrap counting when it puts the
    // driver's string delimiter on both sides.
    CString WrappedLiteral(const CString& value, BOOL literal = TRUE, BOOL* quoted = nullptr);
    static BOOL IsNumber(const CString& value);
    // TRUE for the variables whose value the driver's own texts make.
    static BOOL IsDriverValue(UINT id);

    // --- Variable values (DriverVariables.cpp) -------------------------------------------------
    CString EvaluateVariable(UINT id);
    // How a text of the model stands in a statement: a value on one line (a
    // default or a bound left unquoted, a type, an option, a free
    // characteristic), a text of several lines (a view's query, a check
    // rule), code of the user's (statements, a trigger), a label (a text
    // that says what an object is: a name where it stands in the code) or a
    // literal the run made of a value (quoted by its type).
    enum class ModelText { kValue, kText, kCode, kLabel, kLiteral };
    // What makes a text unfit for the driver's scripts: it would end what
    // holds it, add a statement or reach the client program's own commands.
    static sqltext::Fault ModelTextFault(const CString& text, const CDriverSGBD* driver, ModelText kind);
    // The fault told naming `owner`, then the run ends with the user exception.
    [[noreturn]] static void RefuseModelText(sqltext::Fault fault, const CString& owner, const CDriverSGBD* driver);
    // Whether the driver's scripts are run by sqlite3, or by psql (by its name).
    static BOOL IsSqliteDriver(const CDriverSGBD* driver);
    static BOOL IsPostgresDriver(const CDriverSGBD* driver);
    // How the driver's target reads its scripts: strings, comments, quoted names.
    static sqltext::Syntax ScriptSyntax(const CDriverSGBD* driver);
    // A text of the model put where `reader` stands in the script: in a
    // string, escaped for it; in a comment, unable to end it, open another or
    // end the line of a line comment; in a quoted name, made a name; in the
    // code, a label made a name, a literal as it is, any other text checked.
    // Anywhere it cannot end a dollar-quoted text around it. A text that
    // cannot go in is told naming `owner`, then the run ends with the user
    // exception.
    static CString PlacedText(const CString& text, ModelText kind, const sqltext::Reader& reader,
                              const CDriverSGBD* driver, const std::function<CString()>& owner);
    // A value put where `reader` stands, made unable to end the comment it
    // is in (as it is outside comments).
    static CString SafeInComment(const CString& value, const sqltext::Reader& reader);
    // The procedure's first leg to each information of the document, in the
    // document's order of the informations.
    std::vector<CMessageLink*> ProcedureParameterLegs(CRegleGestion* procedure);

    // --- Emission (ScriptEmission.cpp) ---------------------------------------------------------
    void WriteScriptBegin();
    void WriteDrops();
    void WriteDatabaseOpening();
    void WriteTablespaces();
    void WriteUserTypes();
    void WriteTables();
    void WriteViews();
    void WriteDatabaseClosing();
    void WriteScriptEnd();
    void WriteRules();
    void WriteTable(CTable* table);
    void WriteUserType(CUserType* type);
    void WriteView(CVueSQL* view);
    void WriteRule(CRegleGestion* rule);
    void WriteProcedure(CRegleGestion* rule);
    void WriteAttributes(CTable* table);
    void WriteExternalAttributeClauses(CTable* table);
    void WriteDefaultValue(CAttribut* attribute);
    void WriteValueCheck(CAttribut* attribute);
    void WriteAttributeComments(CTable* table);
    void WriteForeignKeys(CTable* table);
    // Inside the table's creation, for a DBMS that takes references there
    // only: the driver's section 5:202 for each of its foreign keys.
    void WriteInsideForeignKeys(CTable* table);
    void WriteIndexes(CTable* table);
    // Whether the options write indexes of this one's kind.
    BOOL IsIndexAccepted(const CIndex* index) const;
    // WriteIndexes when at least one index of the table is accepted.
    void WriteIndexBlock(CTable* table);
    // The primary key's constraint with its own index current.
    void WriteKeyConstraint(CTable* table, WORD sectionId, UINT labelId);
    // One constraint per alternate-key index of the table.
    void WriteAlternateKeys(CTable* table, WORD sectionId, UINT labelId);
    // For a management rule's default code: the header of the procedure or
    // function, names in "§"; the SQL type of one of its parameters.
    CString GetProcedureHeader(CRegleGestion* rule);
    CString GetParameterTypeText(CMessageLink* parameter);

    // --- Name normalisation (NameNormalization.cpp) --------------------------------------------
    // Every generated name of the model; the user exception on a cancel or
    // a refused reserved word.
    void NormalizeNames();
    static void ApplyNameSyntax(CString& name, int maxLength, const CString& forbiddenCharacters,
                                const CString& replacement);
    // What no generated name keeps: the driver's forbidden characters, quotes, ";", backslashes and
    // control characters.
    static CString GetForbiddenNameCharacters(const CDriverSGBD& driver);
    // The database code and an attribute's value-check constraint name as
    // statements write them: fitted to the driver like the other names.
    static CString GeneratedDatabaseName(const CString& code, const CDriverSGBD& driver);
    static CString GeneratedConstraintName(const CString& name, const CDriverSGBD& driver);
    // The generated database name of a code: one that keeps no character
    // stops the run, a reserved word is asked about (No stops it too).
    static CString NormalizeDatabaseName(const CString& code, const CDriverSGBD& driver);
    // The run's database code (asked about once a run), then the constraint names, so checked.
    void NormalizeDatabaseCode();
    void NormalizeConstraintNames();
    void NormalizeStorageNames();
    void NormalizeViewNames();
    void NormalizeUserTypeNames();
    // Each table followed by its keys and, unless told otherwise, its
    // indexes (the trigger generation names no index).
    void NormalizeTableNames(BOOL withIndexes = TRUE);
    void NormalizePrimaryKeyName(CTable* table);
    void NormalizeForeignKeyNames(CTable* table);
    void NormalizeIndexNames(CTable* table);
    void NormalizeAttributeNames();
    // Null: every rule of the model.
    void NormalizeRuleNames(CRegleGestion* rule);
    BOOL IsPrimaryKeyNameUsed(const CString& candidate) const;
    BOOL IsForeignKeyNameUsed(const CString& candidate, CTable* table) const;
    BOOL IsIndexNameUsed(const CString& candidate, CTable* table) const;
    // The names of keys and indexes over the whole model, counted while
    // NormalizeTableNames runs (null otherwise).
    struct ModelWideNames;
    ModelWideNames* m_pModelWideNames = nullptr;

    // --- Direct generation into a database file (../access/DaoGeneration.cpp) ---------------------
    // The phases answer FALSE when the user cancelled. A null list means every
    // object of its kind: the current table's attributes or indexes, the
    // model's foreign keys (9) or SQL views (36).
    BOOL DaoCreateTables(CDaoDatabaseHelper& helper, CDaoDatabase* database);
    BOOL DaoCreateFields(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef,
                         CObList* attributes);
    void DaoCreateField(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef,
                        short ordinalPosition);
    // The description of the current attribute's field.
    void FillDaoFieldInfo(CDaoFieldInfo& field, short ordinalPosition);
    // FALSE when the key's index could not be made.
    BOOL DaoCreatePrimaryKeyIndex(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef);
    BOOL DaoCreateIndexes(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef,
                          CObList* indexes);
    void DaoCreateIndex(CDaoDatabaseHelper& helper, CDaoDatabase* database, CDaoTableDef* tableDef);
    BOOL DaoCreateRelations(CDaoDatabaseHelper& helper, CDaoDatabase* database, CObList* links);
    BOOL DaoCreateQueries(CDaoDatabaseHelper& helper, CDaoDatabase* database, CObList* views);
    // The field type of the attribute's logical type in the driver; sets the size.
    short GetDaoFieldType(CAttribut* attribute, long& size) const;
    // The stored query's text of an SQL view: its SELECT without the creation header.
    CString GetDaoQuerySql(CVueSQL* view);
    // The format and options the driver's name chooses (after message 3732
    // when the engine is too old); `engineVersion` as the helper read it.
    static int ChooseDaoFormat(const CString& driverName, const CString& engineVersion, BOOL tell);
    // Results lines: kind 1 teal, 2 teal bold, 5 red and counted, others black.
    void AddResultLine(const CString& text, int kind, BOOL lineEnd);
    void AddResultLineById(UINT id, int kind, BOOL lineEnd);
    void AddResultHeading(UINT id, COLORREF colour, BOOL bold, BOOL lineEnd);
    // Shows and empties the results window, resets the error count.
    void StartResults();
    // Whether the progress window was cancelled (never without one).
    BOOL IsProgressCancelled() const;
    BOOL m_bResultsText = FALSE;   // lines are written only when the frame has a results text
    long m_nErrorCount = 0;
    CGenerationProgressWindow* m_pProgressWindow = nullptr; // owned during a direct run
    // A generation writes each table whole, its references in it; the
    // relations phase then checks those it wrote (the update adds its
    // relations to tables that exist).
    BOOL m_bDaoReferencesInTables = FALSE;
    std::set<const CPatteCle*> m_daoWrittenReferences;

    // --- Shared by the steps ---------------------------------------------------------------------
    // The document's objects of a type code in model order; none without a document.
    static std::vector<CObject*> CollectObjects(const CMessageDoc* document, WORD typeCode);
    // How many of the document's objects have one of the type codes (each given once).
    static int CountObjects(const CMessageDoc* document, std::initializer_list<WORD> typeCodes);
    static std::vector<CIndex*> IndexesOf(const CTable* table);
    static std::vector<CPatteCle*> ForeignKeysOf(const CTable* table);
    // The attributes that get lines of their own: composite ones are left out.
    static std::vector<CAttribut*> SimpleAttributesOf(const CTable* table);
    // The user exception once the user asked to stop (waiting messages go through).
    static void CheckCancel();
    // The progress dialog of a script run over the state, with the model's
    // name and the script's; null without a dialog host.
    CModelProgress* OpenScriptProgress(CDiagramState* state);
    // After a script run stopped by `error`: the phase, the status bar, the
    // files and the catalogue closed; a failed write is told.
    void AbandonScriptRun(const CException& error);

    // --- State -------------------------------------------------------------------------------------
    CMessageDoc* m_pDocument = nullptr; // not owned
    CDiagramState* m_pRunView = nullptr; // the view of the running generation, not owned
    CString m_strTablesScriptPath;
    CString m_strRulesScriptPath;
    CScriptGenerationOptions m_options;
    DWORD m_bPerTablePhase = 0;
    DWORD m_bConstraintIndex = 0;
    CControle* m_pCheckProfile = nullptr; // not owned
    // Chosen in the dialog; handed to the document, which owns it from then on.
    CDriverSGBD* m_pDriver = nullptr;
    CString m_strDriverName;
    CListDriverSGBD* m_pDrivers = nullptr; // owned
    DWORD m_bDerivedPath = 0;
    CFile* m_pMainFile = nullptr;  // owned while open
    CFile* m_pRulesFile = nullptr;
    CFile* m_pTableFile = nullptr;
    CAtomicFileSet m_writtenFiles; // the table files written, waiting for the run's end
    CListVariableDriver* m_pVariables = nullptr; // owned
    CString m_strDatabaseCode;
    CString m_strNamedDatabaseCode; // the generated code already checked by this run
    CObList m_tables; // the tables to generate, not owned

    // The generation context: what the variables name; never owned.
    CTable* m_pTable = nullptr;
    CTable* m_pSecondTable = nullptr;
    CAttribut* m_pAttribute = nullptr;
    CAttribut* m_pSecondAttribute = nullptr;
    CPatteCle* m_pForeignKey = nullptr;
    CIndex* m_pIndex = nullptr;
    CValeurCodee* m_pValue = nullptr;
    CRegleGestion* m_pRule = nullptr;
    CVueSQL* m_pView = nullptr;
    CRegleGestion* m_pProcedure = nullptr;
    CMessageLink* m_pParameter = nullptr;
    CStorage* m_pStorage = nullptr;
    CStorage* m_pTablespace = nullptr;
    COptionValeur* m_pStorageOption = nullptr;
    CUserType* m_pUserType = nullptr;

    DWORD m_bUpdateMode = 0;
    DWORD m_bReferenceMode = 0;

    // The expansion under way: nesting depth of driver texts, their count
    // and the bytes of the values put in since the outermost section, its
    // label, and where the variable being evaluated stands in the text
    // expanded so far (the reader of the expansion under way; null outside
    // one, where a value stands in the code).
    int m_nExpansionDepth = 0;
    int m_nExpansionCount = 0;
    long long m_nExpandedBytes = 0;
    UINT m_nExpansionLabel = 0;
    const sqltext::Reader* m_pPlace = nullptr;
    // Where an outer expansion starts, for the driver of the run under way
    // (none outside a run: each expansion reads its driver then).
    std::optional<sqltext::Reader> m_scriptStart;

    // While a table's statements are written, the texts for one file wait
    // here and reach it in one write: a table is a few dozen small texts.
    BOOL m_bGatheringTable = FALSE;
    CFile* m_pGatheredFile = nullptr;
    std::string m_gatheredBytes;

    // The position of each information of that document in its order, for
    // the parameters of procedures; made at the first question.
    const CMessageDoc* m_pInformationOrderDocument = nullptr;
    std::unordered_map<const CObject*, int> m_informationOrder;
};
