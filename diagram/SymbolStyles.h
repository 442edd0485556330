#pragma once
// Symbol styles: what a figure needs to look the way it does. A style names a
// pen, a brush and a font by their indexes in the main frame's tables and adds
// a text colour, a shadow, a relief and opacity. The main frame keeps one list
// of shared styles, one per kind of symbol and state, each saved in the
// user's profile under its label; a figure uses a shared style by index or
// owns a copy. Styles travel in model files by value, so that another machine
// rebuilds the same pens, brushes and fonts in its own tables.

#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <vector>

class CFigure;

class CStyleSymbole : public CObject {
    DECLARE_SERIAL(CStyleSymbole)
public:
    // Every field 0 except the four editable flags, shadow and opaque.
    CStyleSymbole();
    // The form the default list is built with.
    CStyleSymbole(int typeCode, int index, int labelId, SHORT pen, SHORT brush, SHORT font, BOOL penEditable,
                  BOOL fillEditable, BOOL opaque, BOOL shadow, BOOL shadowEditable, BOOL reliefEditable, int relief,
                  COLORREF textColor);

    // Pen, brush and font by value (16-bit forms), text colour, shadow,
    // relief, opacity. Reading enters the pen, brush and font into the main
    // frame's tables with their drawing objects made; the type code, index,
    // label and editable flags are not stored.
    void Serialize(CArchive& ar) override;

    // Copies every field into `target`, made when null; returns it.
    CStyleSymbole* CopyTo(CStyleSymbole* target) const;
    // Copies what the style shows (pen, brush, font, colours, shadow, relief,
    // opacity and what of them may be edited) into `target`; its type code,
    // index and label stay.
    void CopyValuesTo(CStyleSymbole& target) const;

    COLORREF GetPenColor() const;
    // "Arial, 8, Gras, Italique": face, size in points, then the set attributes.
    CString GetFontText() const;
    // The comma-separated values the profile keeps for the style.
    CString FormatProfileText() const;
    // Profile section "Styles" (base-library text 10022), key the style's label.
    void SaveToProfile() const;
    // FALSE and nothing changed when the profile holds no text for the style.
    BOOL LoadFromProfile();

    int m_nTypeCode = 0;
    int m_nIndex = 0;
    int m_nLabelId = 0;
    COLORREF m_crText = 0;
    BOOL m_bPenEditable = TRUE;
    SHORT m_nPen = 0;
    SHORT m_nBrush = 0;
    BOOL m_bFillEditable = TRUE;
    SHORT m_nFont = 0;
    BOOL m_bShadow = TRUE;
    BOOL m_bShadowEditable = TRUE;
    int m_nRelief = 0; // 0 none, else colour set 1-5 of the bevel
    BOOL m_bReliefEditable = TRUE;
    BOOL m_bOpaque = TRUE;
};

class CListStylesSymbole : public CObject {
    DECLARE_SERIAL(CListStylesSymbole)
public:
    CListStylesSymbole() = default;
    // Deletes every style.
    ~CListStylesSymbole() override;

    // The style of that index, null when absent.
    CStyleSymbole* GetStyle(SHORT index) const;
    // Enters the style under its own index; the style there before is deleted.
    void AddStyle(CStyleSymbole* style);
    // Takes the style of that index out of the list and hands it to the
    // caller; null when absent.
    CStyleSymbole* RemoveStyle(SHORT index);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_styles.GetCount()); }
    // The indexes the list holds, in ascending order.
    std::vector<SHORT> GetIndexes() const;

    // The default pens, brushes and fonts, then the default styles; returns 1.
    BOOL CreateDefaults();
    void SaveToProfile() const;
    // Every style from the profile; a record of index 100 or more that a
    // reloaded style left and no style uses any more leaves its table.
    void LoadFromProfile();

    // A copy of each style into `other`, under the same index.
    void CopyTo(CListStylesSymbole& other) const;
    // Each style takes the values of the other list's style of the same index;
    // the style objects stay, so figures keep pointing at them.
    void CopyValuesFrom(const CListStylesSymbole& other);

    // How many styles of the list use that pen, brush or font.
    int CountPenUsers(SHORT index) const;
    int CountBrushUsers(SHORT index) const;
    int CountFontUsers(SHORT index) const;

    // The symbol style sheet (through the model's dialog host) for a model
    // kind and the figure (or none) the view passes; 1 when the styles were
    // changed and saved, else 0.
    BOOL EditStyles(int modelKind, CFigure* figure);

    // The records the defaults were made with (pens 1-4, brushes 1-5, fonts 1-7).
    SHORT GetDefaultPen(int n) const { return m_defaultPens[n]; }
    SHORT GetDefaultBrush(int n) const { return m_defaultBrushes[n]; }
    SHORT GetDefaultFont(int n) const { return m_defaultFonts[n]; }

private:
    template <class Fn>
    void ForEachStyle(Fn fn) const;

    CMapWordToOb m_styles; // SHORT index -> CStyleSymbole, owned
    SHORT m_defaultPens[5] = {};
    SHORT m_defaultBrushes[6] = {};
    SHORT m_defaultFonts[8] = {};
};
