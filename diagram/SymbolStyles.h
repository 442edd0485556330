#pragma once
// The application's shared symbol styles, as far as the style tables use
// them: the defaults and the user's saved styles fill the tables at start-up,
// and a table record stays while a style still refers to it.

#include "platform/core/Object.h"

class CStyleSymbole;
class CFigure;

class CListStylesSymbole : public CObject {
public:
    CListStylesSymbole() = default;
    ~CListStylesSymbole() override = default;

    // PENDING: symbol styles (the default styles with their pens, brushes and fonts)
    BOOL CreateDefaults() { return TRUE; }
    // PENDING: symbol styles (the styles saved in the user's profile)
    void LoadFromProfile() {}

    // How many styles of the list use that pen, brush or font.
    // PENDING: symbol styles (the list holds no style yet)
    int CountPenUsers(SHORT index) const { return 0; }
    int CountBrushUsers(SHORT index) const { return 0; }
    int CountFontUsers(SHORT index) const { return 0; }

    // The style of that index, null when absent.
    // PENDING: symbol styles
    CStyleSymbole* GetStyle(SHORT index) const { return nullptr; }

    // The symbol style sheet for a model kind and the figure (or none) the
    // view passes; 1 when the styles were changed, else 0.
    // PENDING: symbol styles (the style sheet)
    BOOL EditStyles(int modelKind, CFigure* figure) { return FALSE; }
};
