#pragma once
// A DBMS driver definition: how the generators write SQL for one target
// database system. It holds fifteen lists of template sections, the syntax
// rules and capability flags of the DBMS, the trigger code items per trigger
// event and four arrays of storage option records. Each driver is one ".VRD"
// file of the drivers directory (configured directory of kind 8).

#include "platform/core/Collections.h"
#include "platform/core/Time.h"

#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

class CBlocDriverSGBD;
class CCodeItem;
class COptionsBase;

// The capability flags that switch groups of sections on and off.
enum class DriverCapability : int {
    Comments,
    DatabaseCreation,
    DatabaseDrop,
    DatabaseOpening,
    DatabaseClosing,
    TableDrop,
    TableModification,
    PrimaryKeys,
    AlternateKeys,
    ForeignKeys,
    DeclarativeConstraints,
    OtherIndexes,
    PrimaryKeyIndexes,
    ForeignKeyIndexes,
    AlternateKeyIndexes,
    IndexDrop,
    Rules,
    InsertTriggers,
    DeleteTriggers,
    UpdateTriggers,
    TriggerDrop,
    ViewCreation,
    ViewDrop,
    ProcedureCreation,
    ProcedureDrop,
    TablespaceCreation,
    StorageCreation,
    TablespaceDrop,
    StorageDrop,
    UserTypeCreation,
    UserTypeDrop,
    CounterUserTypesAsSequences,
};

class CDriverSGBD : public CObject {
    DECLARE_SERIAL(CDriverSGBD)
public:
    static constexpr int kSectionListCount = 15;
    static constexpr WORD kCurrentVersion = 41;
    // Sections no driver file of the original held, read only when present:
    // a foreign key written inside its table's creation (list 5, for a DBMS
    // that takes references there only) and the scripts' encoding (list 0).
    static constexpr WORD kInsideForeignKeySection = 202;
    static constexpr WORD kScriptEncodingSection = 203;

    CDriverSGBD();
    ~CDriverSGBD() override; // sections, then code items, then option records
    CDriverSGBD(const CDriverSGBD&) = delete;
    CDriverSGBD& operator=(const CDriverSGBD&) = delete;

    // --- file ---
    // Nothing without a file name or drivers directory; an open failure is
    // reported and leaves the driver as it was; an empty file is not read.
    // TRUE when the file was read. The archive exception of a damaged file
    // passes on to the caller.
    BOOL Load();
    // 1 when written (through a temporary file and a rename), else 0 (a
    // failure is reported). Sets the modification time to now unless told
    // to keep it (a shipped driver is made with the times of its text),
    // clears the modified flag.
    int Save(BOOL stampModification = TRUE);
    // The drivers directory followed by the file name; empty without either.
    CString GetFilePath() const;
    // Always writes version 41; reads versions 1 to 41 and upgrades them.
    void Serialize(CArchive& ar) override;

    // --- identity ---
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& fileName); // stored upper-cased
    SHORT GetType() const { return m_nType; }
    void SetType(SHORT type) { m_nType = type; }
    WORD GetVersion() const { return m_wVersion; }
    BOOL IsModified() const { return m_bModified != 0; }
    void SetModified(BOOL modified = TRUE) { m_bModified = modified ? 1 : 0; }
    // These three also set the modification time to now.
    void SetAnnotation(const CString& text);
    void SetNotes(const CString& text);
    void SetAssociatedFile(const CString& path);
    CString GetAssociatedFile() const { return m_strAssociatedFile; }
    CString GetAttributeSeparator() const { return m_strAttributeSeparator; }
    CString GetStringDelimiter() const { return m_strStringDelimiter; }

    // --- sections ---
    void CreateDefaultSections();
    // Null for a list index outside 0..14 or an absent id.
    CBlocDriverSGBD* FindSection(int list, WORD sectionId) const;
    // A copy of the section's text, empty when there is no such section.
    CString GetSectionText(int list, WORD sectionId) const;
    // The driver takes the section over; a bad list index does nothing.
    void AddSection(int list, CBlocDriverSGBD* section);
    // Deletes that very section when the list holds it.
    void RemoveSection(int list, CBlocDriverSGBD* section);
    // Null for a list index outside 0..14.
    const CObList* GetSectionList(int list) const;
    // The type text of logical type `typeId` (list 4); TRUE when it was
    // written between "<" and ">", which are then taken off.
    BOOL GetTypeText(WORD typeId, CString& text) const;
    // The words of the reserved-word list (section 0:38) as written, blanks
    // around them taken off: ";" and line breaks separate them, so that a
    // list typed one word a line works.
    std::vector<CString> GetReservedWords() const;
    // Whether `word` is one of them, whatever its case.
    BOOL IsReservedWord(const CString& word) const;
    // The driver's scripts are written in UTF-8: its section 0:203 ("Codage
    // des scripts") reads "UTF-8", letters' case and blanks aside. Without
    // it they are written in the program's code page, as every driver was.
    BOOL WritesUtf8Scripts() const;
    // The bytes a script of this driver holds for `text`: UTF-8 for a driver
    // that writes it, otherwise the text as it is with `ansi`, else in the
    // OEM code page.
    CString ScriptBytes(const CString& text, BOOL ansi) const;

    // --- capabilities ---
    // Stores the flag and sets the enabled flag of the sections it governs.
    void SetCapability(DriverCapability capability, BOOL value);
    BOOL GetCapability(DriverCapability capability) const;

    // --- trigger code items ---
    // 0 insertion, 1 modification, any other value deletion.
    CObList& GetCodeItemList(int kind);
    CCodeItem* FindCodeItem(const CString& name) const;
    // Takes the item out of the first list holding it; not deleted.
    void RemoveCodeItem(CCodeItem* item);
    BOOL MoveCodeItemUp(int kind, CCodeItem* item);
    BOOL MoveCodeItemDown(int kind, CCodeItem* item);

    // --- storage option records ---
    // 1 storage, 2 tablespace, 3 and 4; null for another kind.
    CObArray* GetOptionArray(int kind);
    void AddOption(int kind, COptionsBase* record);
    COptionsBase* FindOption(int kind, const CString& name) const;

    // Members in declaration order; the file order is the driver file's.
    WORD m_wVersion = kCurrentVersion;
    SHORT m_nType = 0;
    CString m_strName;
    CString m_strLabel;
    CString m_strFileName;
    CTime m_created;
    CTime m_modified;
    CString m_strAnnotation;
    CString m_strNotes;
    CString m_strAssociatedFile;
    DWORD m_bModified = 0;
    DWORD m_bNotForGeneration = 0;
    DWORD m_bAcceptsDAO = 0;
    BYTE m_cEscape = 0;
    DWORD m_bIndexesBeforeConstraints = 1;
    CString m_strForbiddenChars;
    BYTE m_cReplacement = '_';
    CString m_strScriptExtension;
    CString m_strStringDelimiter;
    DWORD m_bComments = 0;
    CString m_strContinuation;
    DWORD m_bDatabaseCreation = 0;
    DWORD m_bDatabaseDrop = 0;
    DWORD m_bDatabaseOpening = 0;
    DWORD m_bDatabaseClosing = 0;
    SHORT m_nMaxDatabaseName = 32;
    DWORD m_bTableDrop = 0;
    DWORD m_bTableModification = 0;
    SHORT m_nMaxTableName = 32;
    SHORT m_nAttributeNameLength = 32;
    SHORT m_nDefaultValuePosition = 0;
    SHORT m_nValueCheckPosition = 0;
    CString m_strAttributeSeparator;
    CString m_strValuesSeparator;
    CString m_strAttributeLineEnd;
    DWORD m_bForceDefaultValue = 0;
    DWORD m_bNoQuotesInAlphaChecks = 0;
    DWORD m_bViewCreation = 0;
    DWORD m_bViewDrop = 0;
    SHORT m_nMaxViewName = 32;
    DWORD m_bProcedureCreation = 0;
    DWORD m_bProcedureDrop = 0;
    SHORT m_nMaxProcedureName = 32;
    CString m_strParameterSeparator = ", ";
    DWORD m_bTablespaceCreation = 0;
    DWORD m_bStorageCreation = 0;
    DWORD m_bTablespaceDrop = 0; // not stored
    DWORD m_bStorageDrop = 0;    // not stored
    CString m_strOptionSeparator = " ";
    DWORD m_bUserTypeCreation = 0;
    DWORD m_bUserTypeDrop = 0;
    DWORD m_bCounterUserTypesAsSequences = 0;
    SHORT m_nMaxUserTypeName = 32;
    CString m_strUserTypeValuesSeparator;
    DWORD m_bPrimaryKeys = 0;
    DWORD m_bForeignKeys = 0;
    DWORD m_bAlternateKeys = 0;
    SHORT m_nPrimaryKeyPosition = 0;
    SHORT m_nMaxKeyName = 32;
    SHORT m_nSpareWord = 1;
    DWORD m_bUniquePrimaryKeyName = 0;
    DWORD m_bUniqueForeignKeyName = 0;
    DWORD m_bDeclarativeConstraints = 0;
    CString m_strConstraintAttributeSeparator;
    DWORD m_bOtherIndexes = 0;
    DWORD m_bPrimaryKeyIndexes = 0;
    DWORD m_bForeignKeyIndexes = 0;
    DWORD m_bAlternateKeyIndexes = 0;
    DWORD m_bIndexDrop = 0;
    SHORT m_nMaxIndexName = 32;
    SHORT m_nIndexPosition = 1;
    DWORD m_bUniqueIndexName = 0;
    DWORD m_bSortOrderEachAttribute = 1;
    CString m_strIndexAttributeSeparator;
    DWORD m_bRules = 0;
    SHORT m_nCommentWrapLength = 80;
    SHORT m_nMaxRuleName = 32;
    DWORD m_bInsertTriggers = 0;
    DWORD m_bUpdateTriggers = 0;
    DWORD m_bDeleteTriggers = 0;
    DWORD m_bTriggerDrop = 0;
    CString m_strTriggerScriptExtension;

private:
    DWORD* CapabilityField(DriverCapability capability);
    void SetSectionsEnabled(int list, std::initializer_list<WORD> ids, BOOL enabled);
    void DeleteSections();
    void DeleteCodeItems();
    void DeleteOptions();
    void ReadSectionList(CArchive& ar, int list);
    void ReadCodeItemList(CArchive& ar, CObList& items);
    void ReadOptionArray(CArchive& ar, CObArray& records);
    void DeriveReverseTypes();
    void Upgrade(WORD version);

    CObList m_sections[kSectionListCount];
    CObList m_codeItems[3]; // insertion, modification, deletion
    CObArray m_options[4];  // kinds 1 to 4
    // The reserved words as last parsed (upper case), with the text they
    // came from: a generation asks about every name it makes.
    mutable std::string m_reservedText;
    mutable std::unordered_set<std::string> m_reservedWords;
};

// A type text written between "<" and ">" (a type that takes the default
// length and precision) loses both; TRUE when it had them.
BOOL TakeOffTypeBrackets(CString& text);
