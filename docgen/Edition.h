#pragma once
// Documentation editions: one edition documents the objects of one kind in
// one presentation (a record per object, or one list), through its tree of
// levels. CEdition holds what every edition stores; each subclass fixes its
// object type, its two codes and labels and its default level tree.

#include "docgen/EditionLevel.h"
#include "platform/core/Collections.h"

inline constexpr UINT kIdsGeneratingEdition = 47027; // "Génération ", the edition's title follows

class CDossier;
class CFile;
class CMessageDoc;
class CMessageObject;
class CResultatRequete;

class CEdition : public CObject {
    DECLARE_SERIAL(CEdition)
public:
    CEdition() = default; // used when reading: no levels
    ~CEdition() override; // deletes the levels

    CEdition(const CEdition&) = delete;
    CEdition& operator=(const CEdition&) = delete;

    // Code, label id, selected flag, cover file, record mode, levels, then
    // the filter text. Reading stops before the filter: the dossier reads it
    // (ReadFilter) only from files that hold it. The label comes back from
    // the string table.
    void Serialize(CArchive& ar) override;
    void ReadFilter(CArchive& ar);

    // Writes the edition of the model's objects into the dossier's open
    // output file: 1 when the edition has levels (after writing), 0 when it
    // has none; the dossier goes on either way. Faults of the writing are
    // thrown, after the work members are cleared again.
    virtual int Generate(CMessageDoc* doc, CDossier* dossier);
    // Fills the list with the documented objects and writes them (the base
    // documents nothing).
    virtual void CollectAndWrite(CResultatRequete* objects) { (void)objects; }
    // Writes the level at the current position for each object of the list,
    // and under each object the levels below it.
    void WriteLevel(CResultatRequete* objects, BOOL top, int extra);
    // Every active level loads its template; FreeTemplates lets them go.
    BOOL LoadTemplates();
    BOOL FreeTemplates();

    // Appends the default level tree of the class (none for the base).
    virtual void CreateDefaultLevels() {}
    // Appends a level at the tail.
    virtual void AddObject(CNiveauEdition* level);

    // TRUE when the first level's compiled template is there.
    BOOL HasTemplate() const;
    // The position of the first level with these values, or null.
    POSITION FindLevel(SHORT kind, SHORT relationCode, SHORT depth) const;
    // Copies the stored settings and, pairwise, the levels both have; a null
    // target gets a new plain edition first.
    void CopyTo(CEdition*& target) const;
    // The label, or the filter followed by the label's last word.
    CString GetTitle() const;

    SHORT GetCode() const { return m_nCode; }
    WORD GetLabelId() const { return m_wLabelId; }
    SHORT GetObjectType() const { return m_nObjectType; }
    const CString& GetLabel() const { return m_strLabel; }
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL selected) { m_bSelected = selected; }
    BOOL IsRecordMode() const { return m_bRecordMode; }
    const CString& GetCoverFile() const { return m_strCoverFile; }
    void SetCoverFile(const CString& file) { m_strCoverFile = file; }
    const CString& GetFilter() const { return m_strFilter; }
    void SetFilter(const CString& filter) { m_strFilter = filter; }
    CObList& GetLevels() { return m_levels; }
    const CObList& GetLevels() const { return m_levels; }
    CDossier* GetDossier() const { return m_pDossier; }
    void SetDossier(CDossier* dossier) { m_pDossier = dossier; }

    // --- What the template blocks read while the edition is written
    // The dossier's open output file; null outside a generation.
    CFile* GetOutputFile() const { return m_pOutputFile; }
    void SetOutputFile(CFile* file) { m_pOutputFile = file; }
    // Whether placeholders of characteristic 7 (annotation), 8 (free text)
    // or 9 (attached file) are written; any other code is.
    BOOL IsCharacteristicIncluded(SHORT code) const
    {
        if (code == 7)
            return m_bIncludeAnnotation;
        if (code == 8)
            return m_bIncludeFreeText;
        return code == 9 ? m_bIncludeAttachedFile : TRUE;
    }
    void SetInclusions(BOOL annotation, BOOL freeText, BOOL attachedFile)
    {
        m_bIncludeAnnotation = annotation;
        m_bIncludeFreeText = freeText;
        m_bIncludeAttachedFile = attachedFile;
    }
    // The value of a placeholder that the edition answers itself (kinds 51
    // and 52) and its value kind, as an object's characteristic gives them.
    virtual int GetContextCharacteristic(SHORT kind, SHORT code, CString& text);
    CMessageDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CMessageDoc* document) { m_pDocument = document; }
    CMessageObject* GetCurrentObject() const { return m_pCurrentObject; }

    // Whether a level is written at all: active, with blocks loaded.
    static BOOL IsLevelReady(const CNiveauEdition* level);

protected:
    // The presentation of `code` (record when it is `recordCode`), its label
    // from the string table, then the default levels.
    void InitWithCode(SHORT objectType, SHORT code, SHORT recordCode, WORD recordLabel, WORD listLabel);
    // Appends the levels written as "depth:kind/relation (label, title)"
    // separated by ";", each with the level defaults.
    void AppendLevels(const char* tree);
    // The objects of the edition's type that the document's scope gives,
    // written from the root level.
    void CollectAndWriteObjects(CResultatRequete* objects);
    // The level's header unless it is not to be written (then FALSE); the
    // progress, the cover and the list's section at the top.
    BOOL BeginLevel(CNiveauEdition* level, CResultatRequete* objects, BOOL& paired, BOOL top);
    // The inclusion flags of the level: the dossier's or its own.
    void SetLevelInclusions(const CNiveauEdition* level);
    // A new section of the dossier, unless nothing is written yet: a break
    // at the very start would leave the first page empty. The dossier then
    // counts as written.
    void BeginSection();
    // The dossier's page header and footer blocks, as its options ask.
    void WritePageHeaderFooter();
    // The cover page of the edition when the dossier asks for covers.
    void WriteCover();
    // The list's sort order of the level: the dossier's or its own.
    void ApplySort(const CNiveauEdition* level, CResultatRequete* objects) const;
    // The writers of the levels that are not a recursion. Each takes the
    // level at the current position and advances past it.
    void WriteOnce(CMessageObject* object);
    void WriteCodedValues(CMessageObject* object);
    void WriteOptionValues(CMessageObject* object);
    void WriteFlatList(CResultatRequete* objects);
    void WriteActionEntries(CMessageObject* object, CObject* paired);
    void WriteStates(CMessageObject* object);
    // The level at the current position, the position advanced past it;
    // null unless it is ready (its inclusions are then set).
    CNiveauEdition* TakeSpecialLevel();

    SHORT m_nCode = 0;
    WORD m_wLabelId = 0;
    SHORT m_nObjectType = 0; // not stored: a constant of the class
    CString m_strLabel;      // not stored: from the string table
    CObList m_levels{10};    // owned, in pre-order
    BOOL m_bSelected = FALSE;
    CString m_strCoverFile;
    CDossier* m_pDossier = nullptr; // not owned
    BOOL m_bRecordMode = FALSE;
    CString m_strFilter;
    // Work members of a generation, not stored.
    CFile* m_pOutputFile = nullptr; // not owned
    CMessageDoc* m_pDocument = nullptr;        // not owned
    CMessageObject* m_pCurrentObject = nullptr; // the root object being written
    POSITION m_currentLevel = nullptr;          // the next level to write
    BOOL m_bIncludeAnnotation = TRUE;
    BOOL m_bIncludeFreeText = TRUE;
    BOOL m_bIncludeAttachedFile = TRUE;
};

// Declares one edition class: a default constructor for reading and a
// constructor with the code (mock-up editions also take their dossier).
#define VR_DECLARE_EDITION(cls, base)                                          \
    class cls : public base {                                                  \
        DECLARE_SERIAL(cls)                                                    \
    public:                                                                    \
        cls();                                                                 \
        explicit cls(SHORT code, CDossier* dossier = nullptr);                 \
        void CreateDefaultLevels() override;                                   \
        void CollectAndWrite(CResultatRequete* objects) override;              \
    };

// The sub-model sheet: one record of the sub-model being documented.
class CEditionSchema : public CEdition {
    DECLARE_SERIAL(CEditionSchema)
public:
    CEditionSchema();
    explicit CEditionSchema(SHORT code, CDossier* dossier = nullptr);
    void CreateDefaultLevels() override;
    void CollectAndWrite(CResultatRequete* objects) override;
    void WriteSubModelSheet();
};

VR_DECLARE_EDITION(CEditionEntite, CEdition)
VR_DECLARE_EDITION(CEditionRelation, CEdition)
class CEditionPropriete : public CEdition {
    DECLARE_SERIAL(CEditionPropriete)
public:
    CEditionPropriete();
    explicit CEditionPropriete(SHORT code, CDossier* dossier = nullptr);
    void CreateDefaultLevels() override;
    void CollectAndWrite(CResultatRequete* objects) override;
    // A data-item list: the composed items (item class above 0) leave it;
    // when some did, each remaining item is followed by its components,
    // each at once by its own, depth first. Shared by the three item lists.
    static void InsertComponents(CResultatRequete* objects);
};
VR_DECLARE_EDITION(CEditionInformation, CEdition)
VR_DECLARE_EDITION(CEditionHeritageEntite, CEdition)
VR_DECLARE_EDITION(CEditionHeritageRelation, CEdition)
VR_DECLARE_EDITION(CEditionRegle, CEdition)
VR_DECLARE_EDITION(CEditionRegleMGA, CEditionRegle)
VR_DECLARE_EDITION(CEditionRegleMlr, CEdition)
VR_DECLARE_EDITION(CEditionContrainteInterRelations, CEdition)
VR_DECLARE_EDITION(CEditionContrainteSpecialisation, CEdition)
VR_DECLARE_EDITION(CEditionContrainteUnicite, CEdition)
VR_DECLARE_EDITION(CEditionVueExterne, CEdition)
VR_DECLARE_EDITION(CEditionGroupe, CEdition)
VR_DECLARE_EDITION(CEditionTable, CEdition)
VR_DECLARE_EDITION(CEditionAttribut, CEdition)
VR_DECLARE_EDITION(CEditionVueExterneMlr, CEdition)
VR_DECLARE_EDITION(CEditionGroupeMlr, CEdition)
VR_DECLARE_EDITION(CEditionVueSql, CEdition)
VR_DECLARE_EDITION(CEditionStorage, CEdition)
VR_DECLARE_EDITION(CEditionMaquetteMLR, CEdition)
VR_DECLARE_EDITION(CEditionMessage, CEdition)
VR_DECLARE_EDITION(CEditionUniteActive, CEdition)
VR_DECLARE_EDITION(CEditionDomaine, CEdition)
VR_DECLARE_EDITION(CEditionActivite, CEdition)
VR_DECLARE_EDITION(CEditionSousSchema, CEdition)
VR_DECLARE_EDITION(CEditionPoste, CEdition)
VR_DECLARE_EDITION(CEditionEtat, CEdition)
VR_DECLARE_EDITION(CEditionMaquetteMGA, CEdition)
