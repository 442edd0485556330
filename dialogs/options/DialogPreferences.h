#pragma once
// The preference sheets of the three model kinds. Each owns its pages, added
// in the order of the tabs. Made on an options record, the pages start from
// it and write it back on OK; made without one, they start from their own
// values and write nothing.

#include "dialogs/options/OngletsPreferences.h"

// "Préférences Modèle Conceptuel de Données".
class CDialogPreferencesMCD : public CPropertySheet {
public:
    explicit CDialogPreferencesMCD(CWnd* parent = nullptr);
    explicit CDialogPreferencesMCD(COptionsMCD& options, CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    COngletPrefGeneralMCD m_ongletGeneral{20333};
    COngletSyntaxeNom m_ongletSyntaxeNom{20334};
    COngletSyntaxeAlias m_ongletSyntaxeAlias{20335, 8950};
    COngletTypes m_ongletTypes{20336};

private:
    COptionsMCD* m_pOptions = nullptr;
};

// "Préférences Modèle de Traitements".
class CDialogPreferencesMGA : public CPropertySheet {
public:
    explicit CDialogPreferencesMGA(CWnd* parent = nullptr);
    explicit CDialogPreferencesMGA(COptionsMGA& options, CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    COngletPrefAffichageMGA m_ongletAffichage{20330};
    COngletSyntaxeNom m_ongletSyntaxeNom{20331};
    COngletSyntaxeAlias m_ongletSyntaxeAlias{20332, 8951};

private:
    COptionsMGA* m_pOptions = nullptr;
};

// "Préférences Modèle Logique de Données Relationnel".
class CDialogPreferencesMLDR : public CPropertySheet {
public:
    explicit CDialogPreferencesMLDR(CWnd* parent = nullptr);
    explicit CDialogPreferencesMLDR(COptionsMLDR& options, CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    COngletPrefGeneralMLDR m_ongletGeneral{20337};
    COngletSyntaxeNom m_ongletSyntaxeNom{20338};
    COngletSyntaxeAlias m_ongletSyntaxeAlias{20339, 8951};
    COngletTypes m_ongletTypes{20340};

private:
    COptionsMLDR* m_pOptions = nullptr;
};
