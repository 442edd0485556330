#pragma once
// CGenerationTriggers: one trigger generation of a logical model. The
// triggers that keep the references of the model sound, and the user
// triggers of its tables, are written in the language of a DBMS driver:
// the texts of its "Triggers" sections and its code items, each code item
// chosen by the referential rules of the model's foreign keys. The
// generator expands the driver variables of these texts itself, with the
// trigger variables (parent and child table, column lists of a reference,
// current trigger). A generator lasts as long as its command.
//
// The class is one over two files:
//   GenerationTriggers.cpp  the entries, options, names, tables, writing, the end
//   TriggerExpansion.cpp    the expansion of a text and the value of each variable

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/SqlText.h"
#include "platform/core/String.h"

#include <unordered_map>
#include <vector>

class CAttribut;
class CDiagramState;
class CDriverSGBD;
class CFile;
class CListDriverSGBD;
class CListVariableDriver;
class CMessageDoc;
class CMessageObject;
class CModelProgress;
class CPatteCle;
class CRegleGestion;
class CTable;
class CWnd;

class CGenerationTriggers : public CObject {
    DECLARE_DYNCREATE(CGenerationTriggers)
public:
    // The memory text stays below this many characters, so that the text dialog can show it.
    static constexpr int kMemoryTextLimit = 32000;
    // Kinds of trigger; they also choose the driver's code-item list.
    enum : int { kInsertion = 0, kModification = 1, kDeletion = 2 };

    CGenerationTriggers();
    // Deletes the driver list, the output file and the catalogue.
    ~CGenerationTriggers() override;
    CGenerationTriggers(const CGenerationTriggers&) = delete;
    CGenerationTriggers& operator=(const CGenerationTriggers&) = delete;

    // --- Entries (GenerationTriggers.cpp) ------------------------------------------------------
    // Without a table: the options, then the chosen tables into the script
    // file (or only shown, for a preview). With a table: its triggers made in
    // memory with the driver of that name, and shown.
    void Generate(CDiagramState* state, const CString& driverName, CTable* table);
    // The asked kinds of one table's triggers with the document's generator
    // driver and the plug-in's names; empty without that driver. With
    // `allKinds` 0 the table's references decide which asked kinds apply.
    CString GetTableTriggerText(CTable* table, BOOL allKinds, BOOL deletion, BOOL modification, BOOL insertion);
    // The same with the driver given.
    CString GetTableTriggerText(CTable* table, CDriverSGBD* driver, BOOL allKinds, BOOL deletion,
                                BOOL modification, BOOL insertion);
    // The settings and drivers loaded, then the dialog; TRUE after OK or a
    // preview, with every value taken back and the settings saved.
    BOOL AskOptions(CWnd* parent);
    void LoadSettings();
    void SaveSettings();
    // The name by the 4GL plug-in's identifier rules; empty without its export.
    CString ValidateCode(const CString& name);
    // The script path proposed for a model, without the driver's extension.
    static CString ProposedPath(const CMessageDoc& document);

    // --- The run's steps -----------------------------------------------------------------------
    BOOL OpenOutputFile();
    // The script replaces the former one; FALSE (told) when it could not.
    BOOL CloseOutputFile();
    // After a run that stopped: the former script stays as it was.
    void AbortOutputFile();
    // The database name, then the tables with their keys and the attributes.
    void NormalizeNames();
    void GenerateTables();
    void GenerateTable(CTable* table);
    // The user-trigger rules linked to the table or to one of its attributes, in m_userTriggerRules order.
    std::vector<CRegleGestion*> UserTriggersOf(CTable* table);
    void GenerateTrigger(int kind);
    // The body cut at the markers of the code items, each part expanded under
    // the body section's label, the code items written at the markers.
    void WriteTriggerBody(const CString& body, UINT labelId);
    void WriteCodeItems(BOOL firstHalves);
    void WriteCodeItemsOfCondition(WORD condition, BOOL firstHalves);
    // Expands the section and writes it (nothing when it is empty).
    void WriteSection(int list, WORD sectionId, UINT labelId);
    CString ExpandedSection(int list, WORD sectionId, UINT labelId);
    // Case options applied in place, then to the memory text or the file.
    void WriteText(CString& text);
    // Dispatches the waiting messages; the user exception on a cancel.
    void CheckCancel();
    void ShowEndOfGeneration(CWnd* parent);
    void ShowGeneratedText(CWnd* parent);
    // The model's name: that of its main sub-model.
    CString GetModelName() const;

    // --- Expansion (TriggerExpansion.cpp) ------------------------------------------------------
    // Expands `text` in place under the base-library text `labelId`.
    void ExpandSection(CString& text, UINT labelId);
    // Every driver variable of `text` replaced by its value. A value taken
    // from the model goes in as it is; a value made of driver text is
    // expanded in turn. An error is told naming `label` and ends the run
    // with the user exception.
    void ExpandVariables(CString& text, const CString& label);
    // Reads the parameter list that follows `token` at `position` into the
    // parameters; returns the position of its closing ")".
    int ParseParameters(const CString& text, const CString& label, const CString& token, int expected,
                        int position);
    CString EvaluateVariable(WORD id);
    // The name a variable gives an object: its generated name, or the plug-in's.
    CString NameOf(CMessageObject* object);

    // --- State ---------------------------------------------------------------------------------
    CMessageDoc* m_pDocument = nullptr; // not owned
    CString m_strOutputPath;
    DWORD m_bAnsi = 1;
    DWORD m_bClosing = 1;
    DWORD m_bLowerCase = 0;
    DWORD m_bOpening = 1;
    DWORD m_bUpperCase = 0;
    DWORD m_bDrops = 1;
    DWORD m_bDeleteTriggers = 1;
    DWORD m_bInsertTriggers = 1;
    DWORD m_bUpdateTriggers = 1;
    DWORD m_bPluginNames = 0;
    DWORD m_bUserTriggers = 1;
    CString m_strDriverName;
    DWORD m_bPathProposed = 0;
    CFile* m_pOutputFile = nullptr;          // owned while open
    CListVariableDriver* m_pVariables = nullptr; // owned for one run
    CString m_strDatabaseName;
    int m_nTriggerKind = kInsertion;
    CString m_strTriggerName;
    CObList m_tables; // not owned
    std::vector<CString> m_parameters;
    CString m_strPluginName;
    CTable* m_pTable = nullptr;
    CAttribut* m_pAttribute = nullptr;
    CTable* m_pParentTable = nullptr;
    CTable* m_pChildTable = nullptr;
    CPatteCle* m_pReference = nullptr;
    CRegleGestion* m_pRule = nullptr;
    CString m_strSectionLabel;
    CListDriverSGBD* m_pDrivers = nullptr; // owned
    DWORD m_bInMemory = 0;
    CString m_strMemoryText;
    CDriverSGBD* m_pDriver = nullptr; // the driver list's or the document's
    CObList m_userTriggerRules;       // not owned
    // The rules of m_userTriggerRules in that order, each with its position.
    std::vector<CRegleGestion*> m_userTriggerList;
    std::unordered_map<const CObject*, size_t> m_userTriggerPositions;
    CModelProgress* m_pProgress = nullptr; // owned while shown

private:
    void WalkForeignKeys(BOOL firstHalves);
    void WalkReferencingLinks(BOOL firstHalves);
    void ClearWalk();
    // How deep driver texts are being expanded inside each other, and how
    // many values and bytes one text took so far: all are bounded, so that
    // driver texts that name each other end in a message instead of a hang.
    int m_nExpansionDepth = 0;
    long m_nExpansionCount = 0;
    long long m_nExpansionBytes = 0;
    // Where the expansion stands in the text it makes, for the texts of the
    // model put in it. A trigger's body and the code items written at its
    // markers are read as one text.
    sqltext::Reader m_reader;
    BOOL m_bReadingBody = FALSE;
};
