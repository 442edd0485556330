#pragma once
// The explorer's and the dictionary's display options: the values the main
// frame loads from the registry and writes back, and the property sheet
// "Options d'affichage" that edits them, with a page for the workspace
// explorer ("Modèles/Sous-modèles", 26025) and one for the dictionary
// ("Dictionnaire", 26024). The frame owns the sheet for the whole run, so a
// page's values survive between openings; applying a page hands its values
// to its view in the explorer pane and has the frame write every value.

#include "controls/general/ColorCombo.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"

#include <functional>

class CPanneauExplorateur;

struct CExplorerDisplayOptions {
    // The models page's settings, in the registry's order.
    enum ModelSetting { kShowFileName, kShowModelType, kTypeBeforeName, kOpenModelsBold, kDifferentColours, kStateIcons };
    // The dictionary page's settings, in the registry's order.
    enum DictionarySetting {
        kActiveSubModel, kActiveModel, kOpenModels, kWorkspaceModels, kSameKindOnly, kInvisibleOnly, kEmptyKinds
    };
    static constexpr int kModelSettings = 6;
    static constexpr int kModelColours = 9;
    static constexpr int kDictionarySettings = 7;
    static constexpr int kDictionaryColours = 3;

    int models[kModelSettings] = {};
    DWORD modelNumbers[kModelColours] = {};
    int dictionary[kDictionarySettings] = {};
    DWORD dictionaryNumbers[kDictionaryColours] = {};
};

// The text of the colour sample, drawn in the colour chosen.
class CColourSample : public CWnd {
public:
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_colour = 0;
};

class CFeuilleOptionsExplorateur;

// What both pages share: the colour list (8650), the colour combo (8700) and the sample (1009).
class COptionsExplorateurPage : public CPropertyPage {
public:
    enum : UINT { kColourList = 8650, kColourCombo = 8700, kSample = 1009 };

    COptionsExplorateurPage(UINT templateId, CFeuilleOptionsExplorateur& sheet);
    BOOL OnInitDialog() override;

protected:
    // The colour names' string ids and the colours they edit.
    virtual UINT FirstColourName() const = 0;
    virtual int ColourCount() const = 0;
    virtual DWORD* Colours() = 0;

    void OnColourListChange();
    void OnColourComboChange();
    void OnChanged() { SetModified(TRUE); }
    void ShowSelectedColour();
    // Sets a check box or a radio pair from a value, and back.
    void CheckBox(UINT id, int value) { CheckDlgButton(static_cast<int>(id), value ? 1 : 0); }
    int Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) ? 1 : 0; }
    DECLARE_MESSAGE_MAP()

    CFeuilleOptionsExplorateur& m_sheet;
    CListBox m_colourList;
    CColorCombo m_colourCombo;
    CColourSample m_sample;
};

// "Modèles/Sous-modèles" (26025).
class COptionsExplorateurModeles : public COptionsExplorateurPage {
    DECLARE_DYNAMIC(COptionsExplorateurModeles)
public:
    enum : UINT {
        IDD = 26025, kFileName = 8950, kModelType = 8951, kBeforeName = 8900, kAfterName = 8901, kBold = 8952,
        kColours = 8953, kStateIcons = 8954
    };
    explicit COptionsExplorateurModeles(CFeuilleOptionsExplorateur& sheet);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Hands the values to the explorer view, repaints it and writes every value.
    BOOL OnApply() override;

protected:
    UINT FirstColourName() const override { return 62100; }
    int ColourCount() const override { return CExplorerDisplayOptions::kModelColours; }
    DWORD* Colours() override;
    void UpdateEnabling();
    void OnEnablingBox();
    DECLARE_MESSAGE_MAP()
};

// "Dictionnaire" (26024).
class COptionsExplorateurDico : public COptionsExplorateurPage {
    DECLARE_DYNAMIC(COptionsExplorateurDico)
public:
    enum : UINT {
        IDD = 26024, kSameKind = 8900, kAnyKind = 8901, kActiveSubModel = 8950, kActiveModel = 8951,
        kOpenModels = 8952, kWorkspaceModels = 8953, kInvisibleOnly = 8954, kEmptyKinds = 8955
    };
    explicit COptionsExplorateurDico(CFeuilleOptionsExplorateur& sheet);

    // Takes the values of the dictionary view first.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Hands the values to the dictionary view, which rebuilds its tree when
    // a setting changed and is repainted otherwise; writes every value.
    BOOL OnApply() override;

    // The "Afficher les objets" boxes after a click on `clicked`: either
    // one of the first two alone, or one or both of the last two.
    void OnShowObjectsBox(UINT clicked);

protected:
    UINT FirstColourName() const override { return 62150; }
    int ColourCount() const override { return CExplorerDisplayOptions::kDictionaryColours; }
    DWORD* Colours() override;
    void UpdateRadios();
    void OnActiveSubModel() { OnShowObjectsBox(kActiveSubModel); }
    void OnActiveModel() { OnShowObjectsBox(kActiveModel); }
    void OnOpenModels() { OnShowObjectsBox(kOpenModels); }
    void OnWorkspaceModels() { OnShowObjectsBox(kWorkspaceModels); }
    DECLARE_MESSAGE_MAP()
};

// "Options d'affichage" (caption string 112).
class CFeuilleOptionsExplorateur : public CPropertySheet {
    DECLARE_DYNAMIC(CFeuilleOptionsExplorateur)
public:
    enum : UINT { kIdsCaption = 112 };
    enum Page { kModelsPage = 0, kDictionaryPage = 1 };

    CFeuilleOptionsExplorateur();
    ~CFeuilleOptionsExplorateur() override;

    CExplorerDisplayOptions& GetOptions() { return m_options; }
    const CExplorerDisplayOptions& GetOptions() const { return m_options; }
    // The pane whose views the pages apply to, and what writes the values
    // to the registry (the main frame's save).
    void SetPane(CPanneauExplorateur* pane) { m_pPane = pane; }
    CPanneauExplorateur* GetPane() const { return m_pPane; }
    void SetSaveFunction(std::function<void()> save) { m_save = std::move(save); }
    void SaveSettings() const;
    // Copies the models page's values into the explorer view and the
    // dictionary page's into the dictionary view, as the frame does when
    // the pane is made.
    void CopyToViews();
    // The pages' applies: the explorer view takes the models page's values
    // and is repainted; the dictionary view takes the dictionary page's and
    // rebuilds its tree when one differed, else is repainted.
    void ApplyModelsToView();
    void ApplyDictionaryToView();
    // The dictionary page opens on the dictionary view's values.
    void TakeDictionaryFromView();

    // Shows the sheet modally on that page; TRUE when it ended with OK.
    BOOL ShowOnPage(Page page, CWnd* parent = nullptr);

    COptionsExplorateurModeles& GetModelsPage() { return m_models; }
    COptionsExplorateurDico& GetDictionaryPage() { return m_dictionary; }

protected:
    // "Appliquer": the active page alone applies, then both are unchanged.
    void OnApplyActivePage();
    DECLARE_MESSAGE_MAP()

private:
    CExplorerDisplayOptions m_options;
    COptionsExplorateurModeles m_models;
    COptionsExplorateurDico m_dictionary;
    CPanneauExplorateur* m_pPane = nullptr;
    std::function<void()> m_save;
};
