#pragma once
// The two records that dossiers and editions share: the sort order of a
// documentation level (CClassement) and one level of an edition's tree
// (CNiveauEdition), with the test that its compiled template is there.

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CDossier;
class CMaquetteDocument;

// How the objects of a level are ordered: by one characteristic, or in the
// model's own order.
class CClassement : public CObject {
    DECLARE_SERIAL(CClassement)
public:
    CClassement() = default; // model order, code 0, ascending
    CClassement(WORD code, BOOL ascending) : m_bByCharacteristic(TRUE), m_wCode(code), m_bAscending(ascending) {}

    // Characteristic code, by-characteristic flag, ascending flag: 16 bits each.
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CClassement& other);

    BOOL m_bByCharacteristic = FALSE;
    WORD m_wCode = 0;
    BOOL m_bAscending = TRUE;
};

class CNiveauEdition : public CObject {
    DECLARE_SERIAL(CNiveauEdition)
public:
    CNiveauEdition() = default;
    // Label and title ids are base-library text ids above 32767: kept unsigned.
    CNiveauEdition(SHORT kind, WORD labelId, SHORT relationCode, WORD titleId, int depth, CDossier* dossier);
    ~CNiveauEdition() override; // frees the template

    CNiveauEdition(const CNiveauEdition&) = delete;
    CNiveauEdition& operator=(const CNiveauEdition&) = delete;

    // Kind, relation code, label id, title id, depth, template file, included,
    // reserved flag, the three own inclusion flags, uses-dossier-inclusion,
    // uses-dossier-sort, then the own sort record.
    void Serialize(CArchive& ar) override;

    // TRUE when a template is named and its compiled form (same name,
    // extension "BIN", in the templates directory) opens for reading. Open
    // failures other than a missing file are reported.
    BOOL IsTemplateReady() const;
    // Makes the level's template from its file name and reads its compiled
    // form; FALSE without a name or when it did not load (the template then
    // stays with the level, without blocks).
    BOOL LoadTemplate();
    void FreeTemplate();
    // The template while a generation runs; null otherwise.
    CMaquetteDocument* GetTemplate() const { return m_pTemplate; }
    // Copies the stored settings; a null target gets a new level first.
    void CopyTo(CNiveauEdition*& target) const;

    SHORT m_nKind = 0;
    SHORT m_nRelationCode = 0;
    WORD m_nLabelId = 0;
    WORD m_nTitleId = 0;
    int m_nDepth = 0;
    CString m_strTemplateFile;
    BOOL m_bIncluded = TRUE;
    int m_nReserved = 0;
    BOOL m_bUsesDossierSort = TRUE;
    CClassement m_sort{};
    BOOL m_bUsesDossierInclusion = TRUE;
    BOOL m_bAnnotation = TRUE;
    BOOL m_bAssociatedFile = TRUE;
    BOOL m_bFreeText = TRUE;
    CDossier* m_pDossier = nullptr; // not owned, not stored

private:
    CMaquetteDocument* m_pTemplate = nullptr; // owned, not stored
};
