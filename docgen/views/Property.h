#pragma once
// CProperty: the modeless sheet beside the dossier dialog in which the user
// edits the element selected there (the dossier, a presentation part, an
// edition or a level), each kind of element with its own set of pages. The
// sheet object lives as long as the dialog; its window exists from a double
// click until it is closed. Pinned, it stays beside the dialog; unpinned, it
// closes as soon as the user clicks back into the dialog.

#include "controls/general/VRBitmapButton.h"
#include "docgen/views/PropPages.h"

class CDialogDossier;
class CVrItem;

// The names of the dossier's elements, which the dialog and the sheet show.
inline constexpr UINT kIdsDossierElement = 230;      // "Dossier"
inline constexpr UINT kIdsPresentationRoot = 231;    // "Présentation"
inline constexpr UINT kIdsEditionElement = 232;      // "Edition"
inline constexpr UINT kIdsEditionsRoot = 233;        // "Editions"
inline constexpr UINT kIdsGraphicsElement = 234;     // "Graphiques"
inline constexpr UINT kIdsIndexElement = 235;        // "Index"
inline constexpr UINT kIdsHeaderFooterElement = 236; // "En-tête / pied de page"
inline constexpr UINT kIdsCoverElement = 237;        // "Page de garde"
inline constexpr UINT kIdsContentsElement = 238;     // "Table des matières"
inline constexpr UINT kIdsLevelElement = 239;        // "Composant d'édition"

// "Sélection non valide pour les propriétés...": what the sheet shows
// without an element, or for a root of the dialog's tree.
class CPropPage00 : public CPropertyPage {
public:
    enum { IDD = 130 };
    CPropPage00() : CPropertyPage(IDD) {}
};

class CProperty : public CPropertySheet {
public:
    // The sheet's own buttons, beside its title bar.
    enum : UINT { IDC_PIN = 101, IDC_HELP_BUTTON = 196, IDC_EXIT = 140 };
    // The page sets, by the kind of the element shown.
    enum PropertyPageSet : int {
        kSetNone = 0, kSetDossier, kSetGraphics, kSetCover, kSetHeaderFooter, kSetContents, kSetIndex,
        kSetEdition, kSetLevel
    };

    CProperty();
    ~CProperty() override;

    // Once, from the dialog's initialisation: the first page set (none).
    void Attach(CDialogDossier* dialog);
    // Shows the pages of the element (null: none); nothing without a window.
    void SetCurrentItem(CVrItem* element);
    // Opens the window, pinned, as a modeless popup owned by the dialog.
    BOOL CreateSheet();

    // The element goes: the sheet keeps no pointer to it.
    void ForgetItem(const CVrItem* element);

    // Applied by the pages after a change: an element without content never
    // stays in the composition. `element` null: the shown one. `content`
    // is the content test when the page makes its own (-1: the element's).
    void RefreshElementState(CVrItem* element = nullptr, int content = -1);

    int GetPageSet() const { return m_nPageSet; }
    BOOL IsPinned() const { return m_bPinned; }
    CVrItem* GetShownItem() const { return m_pShownItem; }
    // The help topic the help button opens on the active tab.
    UINT GetHelpTopic() const;

    CPropPage00 m_page00;
    CPropPage01 m_page01;
    CPropPage02 m_page02;
    CPropPage03 m_page03;
    CPropPage04 m_page04;
    CPropPage05 m_page05;
    CPropPage06 m_page06;
    CPropPage07 m_page07;
    CPropPage08 m_page08;
    CPropPage09 m_page09;
    CPropPage10 m_page10;
    CPropPage11 m_page11;
    CVRBitmapButton m_pinButton;
    CVRBitmapButton m_helpButton;
    CVRBitmapButton m_exitButton;

    BOOL OnInitDialog() override;

protected:
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnPin();
    void OnExit();
    void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    void CreateSheetButtons();
    // The pages of a set, in tab order.
    std::vector<CPropertyPage*> PagesOf(int set);
    void BindPages(int set, CVrItem* element);
    CString TitleOf(int set, const CVrItem* element) const;
    void CloseSheet();
    // The pin's pictures: pinned (normal) or not (alternate).
    void SetPinPicture(BOOL alternate);
    // The dialog asked for the sheet (a double click): pinned, on its element.
    void TakeOpenRequest();

    int m_nPageSet = -1;
    int m_nRememberedTab = 0;
    BOOL m_bPinned = FALSE;
    BOOL m_bClosing = FALSE;
    CVrItem* m_pShownItem = nullptr;
    CVrItem* m_pLastActivated = nullptr;
    CDialogDossier* m_pOwner = nullptr;
};
