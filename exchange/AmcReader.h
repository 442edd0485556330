#pragma once
// The import of AMC*Designor export files. The file is a list of sections,
// each a header line (section marker and kind keyword), a column list closed
// by its end marker, records (a record marker line, then one value per
// column) and an end line naming the kind again. Keywords are base-library
// texts (50000-50111). One CAmcReader runs one import into a conceptual or a
// logical model; one CAmcObjectReader reads one section, its derived class
// turning every complete record into model objects.

#include "platform/core/Exception.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CAmcObjectReader;
class CAttribut;
class CDiagramState;
class CEntite;
class CFile;
class CIndex;
class CMessageDoc;
class CMessageObject;
class CModelProgress;
class CPatte;
class CPatteCle;
class CPropriete;
class CRelation;
class CTable;
class CUserType;
class CVuePartielle;
class CWnd;

// Thrown by a section reader's Build when a record names an object that was
// not read; Build catches it and drops the record without a message.
class CAMCException : public CException {
public:
    explicit CAMCException(int code) : m_nCode(code) {}
    const char* what() const noexcept override { return "AMC record refers to a missing object"; }
    int m_nCode;
};

// AMC data type codes (A, VA20, DC10,2...) to the logical data types 365-388.
class CAmcTypeTable : public CObject {
public:
    CAmcTypeTable() = default;
    ~CAmcTypeTable() override = default;

    // The fixed codes.
    virtual void Build();
    // The logical type of a type text: trailing digits (and what follows the
    // leading letters) are dropped first; case-sensitive; 388 when unknown.
    virtual short Lookup(const CString& type) const;

protected:
    short LookupCode(const CString& code) const;

    std::map<CString, short> m_types;
};

// A logical model's DBMS type texts (VARCHAR(40), NUMBER(10,2)) through the
// "PhysDataType" lines of the DBMS definition file the model section names,
// then the fixed codes.
class CAmcPhysicalTypeTable : public CAmcTypeTable {
public:
    // `definitionFile`: the model section's text (empty: none); `importPath`:
    // the import file, in whose folder the definition file is looked for
    // first, then in the drivers folder. Anything but a plain file name, or
    // a name that is not a regular file, counts as missing.
    CAmcPhysicalTypeTable(const CString& definitionFile, const CString& importPath);

    // The fixed codes, then the definition file's patterns when it is there.
    void Build() override;
    short Lookup(const CString& type) const override;

    // The pattern of a DBMS type text: "VARCHAR(%n)", "NUMBER(%s,%p)", or the
    // leading letters when it has no "(".
    static CString PatternOf(const CString& type);
    // The definition file to read, empty when there is none to read.
    static CString ResolveDefinitionFile(const CString& definitionFile, const CString& importPath);

    BOOL WasRead() const { return m_bRead; }
    const std::map<CString, CString>& GetPatterns() const { return m_patterns; }

private:
    void ReadDefinitionFile(const CString& path);

    CString m_strDefinitionFile;
    CString m_strImportPath;
    std::map<CString, CString> m_patterns; // DBMS type pattern to AMC code
    BOOL m_bRead = FALSE;
};

// A column pair of a logical import, kept from its section to the end of the
// pairs of references.
struct CAmcColumnPair {
    CString parentColumn; // attribute id
    CString childColumn;  // attribute id
};

// The import context, one per run. Section readers fill and read its maps;
// the objects they point to belong to the model.
class CAmcReader : public CObject {
public:
    enum : short { kConceptual = 1, kLogical = 3 };

    // `file` is opened by the caller and stays its own.
    CAmcReader(short subKind, const CString& path, CFile* file);
    ~CAmcReader() override;
    CAmcReader(const CAmcReader&) = delete;
    CAmcReader& operator=(const CAmcReader&) = delete;

    // The whole import: 1 when it went to its end, 0 when it stopped (cancel,
    // a mandatory section missing, a file error).
    virtual int Run() { return 0; }
    // The figures of a file without graphics (the reader's placement).
    virtual void PlaceWithoutGraphics() {}
    // The items flagged as shown inside their owner's symbol.
    virtual void ShowFlaggedItems() {}

    // Reads one section with `section` under the caption `captionId`
    // (base-library text): 0 not found, 1 found but not read to its end
    // (the objects built stay), 2 read to its end. A cancel, an end of file
    // inside a record and a "Non" to a question throw CUserException.
    int ReadSection(CAmcObjectReader& section, UINT captionId);
    // The section reader of `kind` (CreateAmcSectionReader) through ReadSection;
    // 0 when this build has no reader for it.
    int ReadSectionOfKind(WORD kind, UINT captionId);
    // The user's cancel: the model emptied, the run ended (CUserException).
    [[noreturn]] void CancelAndEmpty();
    // Pumps the waiting messages; a cancel empties the model and ends the run.
    void PumpOrCancel();

    // The model the run fills, chosen by the caller: the run then neither
    // asks nor opens one (a headless run).
    void SetTarget(CDiagramState* state) { m_pView = state; m_bTargetGiven = TRUE; }

    short GetSubKind() const { return m_nSubKind; }
    const CString& GetPath() const { return m_strPath; }
    CFile* GetFile() const { return m_pFile; }
    CDiagramState* GetView() const { return m_pView; }
    CMessageDoc* GetDocument() const;
    // Fourth line of the progress: the object being built.
    void ShowObject(const CString& text);
    // Third line: the section being read.
    void ShowSection(const CString& text);
    // Opens the progress window over a parent (none by default: no window).
    void SetProgressOpener(std::function<CModelProgress*(CWnd*)> opener) { m_openProgress = std::move(opener); }

    // The file from its start again / its next line as a 1024-byte buffer
    // takes it (at most 1023 bytes, line feed included). FALSE at its end.
    void Rewind();
    BOOL ReadFileLine(std::string& line);

    // --- Shared by the section readers --------------------------------------------------------
    std::map<CString, CMessageObject*> m_objects;  // every object by its object id (50074)
    std::map<CString, CUserType*> m_domains;       // by domain id (50060)
    std::vector<CObject*> m_mainGraphics;          // owned by the graphic reader that made them
    std::vector<CObject*> m_subModelGraphics;      // idem
    std::vector<CMessageObject*> m_shownItems;     // data items shown inside their owner's symbol
    std::map<CString, CVuePartielle*> m_subModels; // by sub-model id (50109)
    std::map<CString, CString> m_symbols;          // symbol id (50110) to object id (50074)
    std::map<CString, CString> m_graphicSets;      // graphic set id (50111) to sub-model id (50109)
    int m_nMinX = 0;
    int m_nMaxY = 0;
    std::unique_ptr<CAmcPhysicalTypeTable> m_physicalTypes; // logical models
    std::unique_ptr<CAmcTypeTable> m_logicalTypes;          // conceptual models
    CString m_strDefinitionFile;                            // the model section's 50081
    // Conceptual: properties (50102), entities (50103), relationships (50104), legs (50074).
    std::map<CString, CPropriete*> m_properties;
    std::map<CString, CEntite*> m_entities;
    std::map<CString, CRelation*> m_relations;
    std::map<CString, CPatte*> m_legs;
    // Logical: tables (50057), attributes (50064), references (50065), column
    // pairs (50071, owned here until the pairs of references are read), indexes (50076).
    std::map<CString, CTable*> m_tables;
    std::map<CString, CAttribut*> m_attributes;
    std::map<CString, CPatteCle*> m_references;
    std::map<CString, std::unique_ptr<CAmcColumnPair>> m_columnPairs;
    std::map<CString, CIndex*> m_indexes;
    BOOL m_bReferencesIncomplete = FALSE;
    BOOL m_bPairsIncomplete = FALSE;

protected:
    // The target model: the current view's when it has the kind (emptied
    // after question 51030), else a new one. FALSE: the run is cancelled.
    BOOL OpenTarget();
    // The progress window: title 51016 or 51001, 51004 and the path.
    void OpenProgress();
    void CloseProgress();
    // Model emptied, initial zoom and position, views updated.
    void EmptyModel();
    // What both readers do after the sections: figures refreshed, default
    // lengths given to data items of `itemType` (4 or 6, and 12).
    void FinishModel(short itemType);
    // The sections both kinds end with: sub-models and their symbols, then
    // the graphics and the placement.
    void ReadSubModelSections();
    void ReadGraphicSections();
    // The file header (mandatory, 51002 when it is not there), the model, the
    // type table, the domains. FALSE: the run ends.
    BOOL ReadHeaderAndModel();
    // The whole run around the sections of the model kind (FALSE: the run
    // ends); `itemType` is the kind's data item type code.
    int RunSections(short itemType, const std::function<BOOL()>& modelSections);
    // After the sections, before the figures are refreshed.
    virtual void AfterSections() {}

    short m_nSubKind;
    CString m_strPath;
    CFile* m_pFile;
    CDiagramState* m_pView = nullptr;
    std::unique_ptr<CDiagramState> m_ownedView; // a model without a window
    BOOL m_bTargetGiven = FALSE;
    std::unique_ptr<CModelProgress> m_progress;
    std::function<CModelProgress*(CWnd*)> m_openProgress;
    std::string m_buffer;
    std::size_t m_bufferPos = 0;
    BOOL m_bEnd = FALSE;
};

// One section's reader. Derived readers register their column keywords and
// kind in their constructor, and say what they keep, require and build.
class CAmcObjectReader : public CObject {
public:
    enum : WORD { kUnknownColumn = 0xFFFF };
    enum : WORD { kSectionMarker = 50000, kRecordMarker = 50001, kColumnsEnd = 50002 };
    static constexpr std::size_t kLineBuffer = 1024;

    CAmcObjectReader(CAmcReader& reader, WORD kind);
    ~CAmcObjectReader() override = default;

    // Whether the values of the column are kept. Default: none.
    virtual BOOL Accepts(WORD column) const { (void)column; return FALSE; }
    // Builds the model objects of the current record. Default: nothing.
    virtual void Build() {}
    // Whether a listed column must have a non-empty value. Default: none.
    virtual BOOL Required(WORD column) const { (void)column; return FALSE; }
    // A short record in a section that goes on without asking. Default: nothing.
    virtual void OnBrokenRecord() {}
    // Whether a short record is passed to OnBrokenRecord instead of the question.
    virtual BOOL GoesOnAfterBrokenRecord() const { return FALSE; }

    // The file rewound, the reader placed after its section's column list:
    // TRUE, or FALSE when the section is not there.
    BOOL FindSection();
    // Every record of the section through Build: TRUE when it ended properly.
    BOOL ReadRecords();
    // The current record's value of the column, empty when not kept or not there.
    const CString& GetValue(WORD column) const;
    // The value's number (leading digits, saturated; 0 when none) and flag ("1").
    int GetNumber(WORD column) const;
    BOOL GetFlag(WORD column) const { return GetValue(column) == "1"; }

    WORD GetKind() const { return m_nKind; }
    CAmcReader& GetReader() const { return m_reader; }
    const std::vector<WORD>& GetColumns() const { return m_columns; }

    // --- Line primitives
    // The kept line, else the file's next (at most 1023 bytes, its line feed
    // then carriage return removed). FALSE at the end of the file.
    BOOL ReadLine();
    // Reads a line and keeps it for the next ReadLine.
    BOOL PeekLine();
    // The current line's next token (blanks and tabs separate) into the token
    // text; FALSE at the end of the line.
    BOOL NextToken();
    // One whole value: one trailing backslash joins with a line break, two
    // without, three or more keep the line whole. FALSE at the end of the file.
    BOOL ReadValue(CString& value);
    // Whether the token is the keyword's text (ASCII case folded).
    BOOL IsKeyword(const CString& token, WORD id) const;
    // The registered keyword the token is, kUnknownColumn when none.
    WORD FindKeyword(const CString& token) const;
    const CString& GetToken() const { return m_token; }
    const std::string& GetLine() const { return m_line; }

protected:
    // The keyword's base-library text joins the reader's keywords.
    void Register(WORD id);
    void Register(std::initializer_list<WORD> ids);

private:
    // What ReadRecords does with one record: FALSE ends the section.
    BOOL ReadRecord(UINT captionId);
    // The 51014 / caption / 51015 question: "Oui" answers TRUE.
    BOOL AskBrokenSection() const;
    friend class CAmcReader;

    CAmcReader& m_reader;
    WORD m_nKind;
    UINT m_nCaptionId = 0;
    BOOL m_bLineKept = FALSE;
    std::string m_line;
    std::size_t m_linePos = 0;
    CString m_token;
    std::map<WORD, CString> m_keywords;
    std::map<WORD, CString> m_values;
    CString m_value;
    std::vector<WORD> m_columns;
    std::vector<BOOL> m_accepted;
    CString m_empty;
};

// The section kinds, by the texts that name them in the file's headers.
namespace amc {
enum : WORD {
    kHeader = 50003, kModel = 50004, kDomains = 50005, kTables = 50006, kAttributes = 50007,
    kReferences = 50008, kColumnPairs = 50009, kReferencePairs = 50010, kIndexes = 50011,
    kIndexColumns = 50012, kSubModels = 50021, kSymbols = 50022, kMainGraphics = 50030,
    kGraphicSets = 50031, kSubModelGraphics = 50032, kProperties = 50096, kEntities = 50097,
    kRelations = 50098, kLegs = 50099, kEntityProperties = 50100, kRelationProperties = 50101,
};
} // namespace amc

// The section reader of a kind (50003...), null when this build has none:
// the section then counts as missing.
std::unique_ptr<CAmcObjectReader> CreateAmcSectionReader(CAmcReader& reader, WORD kind);

class CAmcReaderMCD : public CAmcReader {
public:
    CAmcReaderMCD(const CString& path, CFile* file) : CAmcReader(kConceptual, path, file) {}
    int Run() override;
    void PlaceWithoutGraphics() override;
    void ShowFlaggedItems() override;
};

class CAmcReaderMLR : public CAmcReader {
public:
    CAmcReaderMLR(const CString& path, CFile* file) : CAmcReader(kLogical, path, file) {}
    int Run() override;
    void PlaceWithoutGraphics() override;
    void ShowFlaggedItems() override;

protected:
    // References of an incomplete pairs section deleted; references rebuilt
    // from the key names when their section was incomplete; links shown in
    // every sub-model.
    void AfterSections() override;
};
