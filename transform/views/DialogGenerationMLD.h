#pragma once
// "Génération d'un Modèle Logique de Données": the options of the passage
// from a conceptual model to a logical one, the file it goes into and the
// check profile the conceptual model must pass first. The dialog works on a
// copy of the transformation's options it is given and writes them back on
// OK only. "&Sauf..." opens "Caractéristiques des propriétés" on the copy of
// the array of 31 flags: which characteristics of the properties a
// regeneration that keeps the changes still takes from the conceptual model.

#include "controls/general/HoverButton.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ToolTipCtrl.h"

#include <memory>

class CCheckTreeListBox;
class CControle;
class CTransformationMCDMLD;

class CDialogGenerationMLD : public CDialog {
public:
    enum { IDD = 5079 };
    enum : UINT {
        IDC_NEW_MODEL = 1002,
        IDC_DESTINATION = 18186,
        IDC_BROWSE = 313,
        IDC_KEEP_CHANGES = 8364,
        IDC_EXCEPT = 8800,
        IDC_SEARCH_BY_CODES = 8953,
        IDC_LOGICAL_NAMES = 18207,
        IDC_COMPOSED_PROPERTIES = 18203,
        IDC_LINK_ROLES = 8361,
        IDC_TABLE_FOR_CARDINALITY = 8362,
        IDC_FREE_TEXTS = 8363,
        IDC_ATTRIBUTE_PREFIXES = 8950,
        IDC_INFORMATIONS = 8492,
        IDC_RULES = 8493,
        IDC_EXTERNAL_VIEWS = 8951,
        IDC_RELATION_CODE = 8952,
        IDC_SHOW_HISTORY = 8365,
        IDC_DATING_NAME = 8366,
        IDC_INDEX_THRESHOLD = 8368,
        IDC_MULTIVALUED_THRESHOLD = 8370,
        IDC_PROFILES = 8650,
        IDC_VIEW_PROFILE = 8367,
    };

    // `checkProfileName` names the profile selected first; on OK `options`
    // takes every value, the profile chosen as its `checkProfile`.
    CDialogGenerationMLD(CTransformationMCDMLD& options, const CString& checkProfileName, CWnd* parent = nullptr);

    // The options as edited.
    int m_bKeepChanges = 0;
    int m_bShowHistoryTables = 0;
    int m_bComposedProperties = 0;
    int m_bLinkRoles = 0;
    int m_bTableForCardinality = 0;
    int m_bUpdateFreeTexts = 0;
    int m_bUseLogicalNames = 0;
    CString m_strDatingAttributeName;
    CString m_strDestination; // empty: a new model
    int m_bTransformInformations = 0;
    int m_bTransformRules = 0;
    int m_bAttributePrefixes = 0;
    int m_bTransformExternalViews = 0;
    int m_bRelationCodeInForeignKeys = 0;
    int m_bSearchByCodes = 1;
    CControle* m_pCheckProfile = nullptr; // the profile chosen (out)
    DWORD m_dwIndexThreshold = 0;         // 0: none
    UINT m_nMultivaluedThreshold = 0;
    CString m_strCheckProfileName; // the profile to select (in)
    CWordArray m_keptCharacteristics;
    CToolTipCtrl m_toolTip; // "Parcourir" over the browse button

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnNewModel();
    void OnKeepChanges();
    void OnBrowse();
    void OnProfileChanged();
    void OnViewProfile();
    void OnExcept();
    DECLARE_MESSAGE_MAP()

private:
    // The checked "Nouveau modèle" takes the file out of the dialog's hands.
    void ApplyNewModelRule();
    void ApplyKeepChangesRule();
    // The logical models' filter extension, ".mlr" when there is no template.
    static CString LogicalExtension(CString* filterName = nullptr);

    CTransformationMCDMLD& m_options;
    CHoverButton m_browse;
};

class CDialogCaracteristiquesProprietes : public CDialog {
public:
    enum { IDD = 20329 };
    enum : UINT { IDC_CHARACTERISTICS = 8650 };
    static constexpr int kCount = 31;
    static constexpr UINT kFirstName = 12500; // base-library texts, one a characteristic

    explicit CDialogCaracteristiquesProprietes(CWnd* parent = nullptr);
    ~CDialogCaracteristiquesProprietes() override;

    CWordArray* m_pCharacteristics = nullptr; // edited in place on OK

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::unique_ptr<CCheckTreeListBox> m_pList;
};
