#pragma once
// "Script Editor Options" (dialog 28169): tab width, automatic indentation,
// syntax colouring, keyword case, the font, and a colour and bold flag for
// each of the ten syntax elements. The caller fills the members, runs it and
// on IDOK reads them back (CSyntaxEditCtrl::EditOptions).

#include "controls/general/ColorCombo.h"
#include "editor/code/SyntaxEditCtrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Static.h"

// The colour list: the twenty colours of the system palette, each drawn as a sample.
class CEditColorCombo : public CColorCombo {
public:
    // Empties the list and fills it with the palette.
    void FillPalette();
    // Selects the palette entry nearest to `color` (sum of the squared
    // differences of red, green and blue; the first on a tie).
    int SelectNearest(COLORREF color);
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
};

// The twenty colours of the system's default palette, in its order.
inline constexpr int kEditorPaletteCount = 20;
extern const COLORREF g_editorPalette[kEditorPaletteCount];

class CEditOptionsDlg : public CDialog {
public:
    enum { IDD = 28169 };
    enum : UINT {
        IDC_TAB_WIDTH = 28188,
        IDC_TAB_SPIN = 28189,
        IDC_AUTO_INDENT = 28190,
        IDC_KEYWORD_CASE = 28191,
        IDC_SYNTAX_COLORING = 28192,
        IDC_FONT = 28194,
        IDC_ELEMENTS = 28195,
        IDC_COLOR = 28196,
        IDC_BOLD = 28197,
        IDC_FONT_TEXT = 28211,
    };
    // Names of the elements: string ids 28220.. in colour-entry order.
    static constexpr UINT kFirstElementName = 28220;

    // No parent window, as the editors open it.
    CEditOptionsDlg();

    int m_bAutoIndent = TRUE;
    int m_bKeywordCase = TRUE;
    int m_bSyntaxColoring = TRUE;
    int m_nTabWidth = 4;
    LOGFONT m_logFont{};
    SyntaxColorEntry m_colors[kSyntaxColorCount];

    // "%s, %d pt" of the font, with the dialog's screen resolution.
    CString FontDescription() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnElementChanged();
    void OnColorChosen();
    void OnBoldClicked();
    void OnColoringClicked();
    void OnFontClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ShowElement();
    void UpdateKeywordCase();

    CStatic m_fontText;
    CEditColorCombo m_colorCombo;
    CButton m_bold;
    CListBox m_elements;
};
