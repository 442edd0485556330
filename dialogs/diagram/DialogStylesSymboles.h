#pragma once
// The symbol style sheet: font, line and fill, relief and shadow of the
// symbol styles a model kind uses, and of the own style of the edited
// figure. It works on a copy of the style list; nothing reaches the real
// styles or the figure before OK.

#include "diagram/SymbolStyles.h"
#include "platform/ui/PropertySheet.h"

class CDialogStylesSymboles;
class CFigure;
class CPageStyleSymbole;

// The preview of a page (over the page's static 8127): the current style of
// the sheet drawn on a white field, with its shadow and relief, around the
// word "Text" in its font.
class CApercuStyle : public CWnd {
public:
    explicit CApercuStyle(CPageStyleSymbole* page) : m_pPage(page) {}

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CPageStyleSymbole* m_pPage;
};

// What the three pages share: the style combo, the preview and the button
// that brings back the default styles.
class CPageStyleSymbole : public CPropertyPage {
public:
    enum : UINT { IDC_STYLES = 211, IDC_DEFAULT_STYLE = 8061, IDC_PREVIEW = 8127 };

    CPageStyleSymbole(UINT templateId, UINT captionId);

    CDialogStylesSymboles* GetStyleSheet() const;
    // The style the pages show, null before one is chosen.
    CStyleSymbole* GetCurrentStyle() const;

    BOOL OnInitDialog() override;
    // Refills the combo with the styles of the sheet's model kind.
    BOOL OnSetActive() override;

protected:
    // The page shows the current style: its own controls and the preview.
    virtual void Refresh();
    // The current style was changed by the page: shown again, sheet modified.
    void StyleChanged();
    void FillStyles();
    void OnSelchangeStyles();
    void OnDefaultStyle();
    DECLARE_MESSAGE_MAP()

    CApercuStyle m_apercu;
};

class CPagePolice : public CPageStyleSymbole {
public:
    enum { IDD = 20362 };
    enum : UINT { IDC_FONT_STYLE = 8062, IDC_FONT_TEXT = 8065 };
    CPagePolice();

protected:
    void Refresh() override;
    void OnFontStyle();
    DECLARE_MESSAGE_MAP()
};

class CPageTraitFond : public CPageStyleSymbole {
public:
    enum { IDD = 20363 };
    enum : UINT {
        IDC_FILL_PATTERN = 315,
        IDC_FILL_COLOR = 8058,
        IDC_TRANSPARENT = 218,
        IDC_LINE_PATTERN = 313,
        IDC_LINE_COLOR = 314,
    };
    CPageTraitFond();

protected:
    void Refresh() override;
    void OnFillPattern();
    void OnFillColor();
    void OnTransparent();
    void OnLinePattern();
    void OnLineColor();
    DECLARE_MESSAGE_MAP()
};

class CPageReliefOmbrage : public CPageStyleSymbole {
public:
    enum { IDD = 20364 };
    enum : UINT { IDC_SHADOW = 210, IDC_FIRST_RELIEF = 8050, IDC_LAST_RELIEF = 8055 };
    CPageReliefOmbrage();

protected:
    void Refresh() override;
    void OnShadow();
    void OnRelief(UINT id);
    DECLARE_MESSAGE_MAP()
};

class CDialogStylesSymboles : public CPropertySheet {
public:
    // A working copy of `styles`; with a figure that has its own style, a
    // copy of that style joins it under index -1.
    CDialogStylesSymboles(const CListStylesSymbole& styles, int modelKind, CFigure* figure, CWnd* parent = nullptr);

    CPagePolice m_pagePolice;
    CPageTraitFond m_pageTraitFond;
    CPageReliefOmbrage m_pageReliefOmbrage;

    // The working list, which the caller commits after OK.
    const CListStylesSymbole& GetStyles() const { return m_styles; }
    CListStylesSymbole& GetStyles() { return m_styles; }
    CStyleSymbole* GetCurrentStyle() const { return m_pCurrentStyle; }
    void SetCurrentStyle(CStyleSymbole* style) { m_pCurrentStyle = style; }
    BOOL IsModified() const { return m_bModified; }
    void SetModified() { m_bModified = TRUE; }
    int GetModelKind() const { return m_nModelKind; }
    CFigure* GetFigure() const { return m_pFigure; }
    // Whether the figure edited has a style of its own.
    BOOL EditsOwnStyle() const;
    // Whether the style belongs in the combo: the figure's own style, or a
    // style of an object kind the model kind offers.
    BOOL OffersStyle(const CStyleSymbole& style) const;

    // The working list becomes the default styles (the figure's own style
    // kept); the drawing objects are made again on their next use.
    void RestoreDefaultStyles();

    BOOL OnInitDialog() override;
    // The figure's own style takes its edited values, then the sheet ends.
    void OnOK() override;
    // A modified sheet asks before its changes are dropped.
    void OnCancel() override;

private:
    CListStylesSymbole m_styles;
    CStyleSymbole* m_pCurrentStyle = nullptr; // in m_styles
    BOOL m_bModified = FALSE;
    WORD m_nModelKind = 0;
    CFigure* m_pFigure = nullptr;
};
