#pragma once
// Documentation editions: one edition documents the objects of one kind in
// one presentation (a record per object, or one list), through its tree of
// levels. CEdition holds what every edition stores; each subclass fixes its
// object type, its two codes and labels and its default level tree.

#include "docgen/EditionLevel.h"
#include "platform/core/Collections.h"

class CDossier;
class CFile;
class CMessageDoc;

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
    // output file. Returns 0 when written, else an error code.
    virtual int Generate(CMessageDoc* doc, CDossier* dossier);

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

protected:
    // The presentation of `code` (record when it is `recordCode`), its label
    // from the string table, then the default levels.
    void InitWithCode(SHORT objectType, SHORT code, SHORT recordCode, WORD recordLabel, WORD listLabel);
    // Appends the levels written as "depth:kind/relation (label, title)"
    // separated by ";", each with the level defaults.
    void AppendLevels(const char* tree);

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
    };

VR_DECLARE_EDITION(CEditionSchema, CEdition)
VR_DECLARE_EDITION(CEditionEntite, CEdition)
VR_DECLARE_EDITION(CEditionRelation, CEdition)
VR_DECLARE_EDITION(CEditionPropriete, CEdition)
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
