#pragma once
// The pages of the edition properties sheet (CProperty): each page edits the
// objects of the element the sheet shows (the dossier, a presentation part,
// an edition or one of its levels) directly, with no Apply step. One page
// object serves every element of its kind: the sheet binds it to the shown
// element before showing it.

#include "platform/ui/PropertySheet.h"

class CDialogDossier;
class CDossier;
class CEdition;
class CMessageDoc;
class CNiveauEdition;
class CVrItem;

class CDossierPropertyPage : public CPropertyPage {
public:
    explicit CDossierPropertyPage(UINT templateId) : CPropertyPage(templateId) {}

    // `currentDossier` points at the dialog's current-dossier member, so that
    // the page always reaches the dossier being edited. `edition` and `level`
    // are the element's (null for the dossier and its presentation parts).
    virtual void Bind(CVrItem* element, CDialogDossier* dialog, CDossier** currentDossier, CEdition* edition,
                      CNiveauEdition* level, CMessageDoc* document)
    {
        m_pElement = element;
        m_pDialog = dialog;
        m_ppDossier = currentDossier;
        m_pEdition = edition;
        m_pLevel = level;
        m_pDocument = document;
    }

    CVrItem* GetElement() const { return m_pElement; }
    // The dialog's current dossier; null when there is none.
    CDossier* GetDossier() const { return m_ppDossier ? *m_ppDossier : nullptr; }

protected:
    CVrItem* m_pElement = nullptr;
    CDialogDossier* m_pDialog = nullptr;
    CDossier** m_ppDossier = nullptr;
    CEdition* m_pEdition = nullptr;
    CNiveauEdition* m_pLevel = nullptr;
    CMessageDoc* m_pDocument = nullptr;
};

// Declares a page of the sheet with its template.
#define VR_DECLARE_DOSSIER_PAGE(cls, templateId)                               \
    class cls : public CDossierPropertyPage {                                  \
    public:                                                                    \
        enum { IDD = templateId };                                             \
        cls();                                                                 \
    };

// The dossier: its settings and its default sort.
VR_DECLARE_DOSSIER_PAGE(CPropPage01, 25726)
VR_DECLARE_DOSSIER_PAGE(CPropPage02, 25729)
// Graphics, cover page, header/footer, table of contents, index.
VR_DECLARE_DOSSIER_PAGE(CPropPage03, 103)
VR_DECLARE_DOSSIER_PAGE(CPropPage04, 104)
VR_DECLARE_DOSSIER_PAGE(CPropPage05, 105)
VR_DECLARE_DOSSIER_PAGE(CPropPage06, 25728)
VR_DECLARE_DOSSIER_PAGE(CPropPage07, 107)
// An edition: its options, its selection; a level: its options; both: the template.
VR_DECLARE_DOSSIER_PAGE(CPropPage08, 108)
VR_DECLARE_DOSSIER_PAGE(CPropPage09, 109)
VR_DECLARE_DOSSIER_PAGE(CPropPage10, 25727)
VR_DECLARE_DOSSIER_PAGE(CPropPage11, 25725)
