#pragma once
// The preference sheets of the three model kinds. Each owns its pages, added
// in the order of the tabs; the model document's command fills them from the
// options record and writes them back on OK.

#include "dialogs/options/OngletsPreferences.h"

// "Préférences Modèle Conceptuel de Données".
class CDialogPreferencesMCD : public CPropertySheet {
public:
    explicit CDialogPreferencesMCD(CWnd* parent = nullptr);

    COngletPrefGeneralMCD m_ongletGeneral{20333};
    COngletSyntaxeNom m_ongletSyntaxeNom{20334};
    COngletSyntaxeAlias m_ongletSyntaxeAlias{20335, 8950};
    COngletTypes m_ongletTypes{20336};
};

// "Préférences Modèle de Traitements".
class CDialogPreferencesMGA : public CPropertySheet {
public:
    explicit CDialogPreferencesMGA(CWnd* parent = nullptr);

    COngletPrefAffichageMGA m_ongletAffichage{20330};
    COngletSyntaxeNom m_ongletSyntaxeNom{20331};
    COngletSyntaxeAlias m_ongletSyntaxeAlias{20332, 8951};
};

// "Préférences Modèle Logique de Données Relationnel".
class CDialogPreferencesMLDR : public CPropertySheet {
public:
    explicit CDialogPreferencesMLDR(CWnd* parent = nullptr);

    COngletPrefGeneralMLDR m_ongletGeneral{20337};
    COngletSyntaxeNom m_ongletSyntaxeNom{20338};
    COngletSyntaxeAlias m_ongletSyntaxeAlias{20339, 8951};
    COngletTypes m_ongletTypes{20340};
};
