#pragma once
// The application's tables of pens, brushes and fonts that figures draw with
// (by index), the shared symbol styles, and the short-lived drawing objects of
// black and white drawing. The main frame owns the application's tables and
// installs them when it is made; figures and the model reach them through
// GetStyleTables().

#include "platform/core/Collections.h"

class CDC;
class CPen;
class CBrush;
class CFont;
class CVRPen;
class CVRBrush;
class CVRFont;
class CListStylesSymbole;
class CStyleSymbole;
class CFigure;

class CStyleTables {
public:
    CStyleTables();
    // Releases every drawing object and deletes every record and the style list.
    ~CStyleTables();
    CStyleTables(const CStyleTables&) = delete;
    CStyleTables& operator=(const CStyleTables&) = delete;

    // Once at start-up: default pens and brushes, default and saved symbol
    // styles, then the drawing objects of every record.
    void InitStyleTables();
    // Pens 1-15 (solid, width 1) and brushes 1-16 (solid) of the five colour
    // sets, light, medium and dark; brush 16 is black.
    void CreateDefaultPens();
    void CreateDefaultBrushes();

    // The lowest index of a matching record, 0 when none.
    SHORT FindPen(UINT style, LONG width, COLORREF colour) const;
    SHORT FindBrush(UINT style, COLORREF colour, LONG hatch) const;
    SHORT FindFont(const LOGFONT& font) const;
    // The index of a matching record, else of a new one under the first free
    // index from 100 (its drawing object made at once when `create` is set);
    // 0 when the table has no free index left.
    SHORT AddPen(UINT style, LONG width, COLORREF colour, BOOL create = FALSE);
    SHORT AddBrush(UINT style, COLORREF colour, LONG hatch, BOOL create = FALSE);
    SHORT AddFont(const LOGFONT& font, BOOL create = FALSE);
    // The first index from 100 upward that the table does not hold, 0 when none.
    SHORT NextFreePenIndex() const;
    SHORT NextFreeBrushIndex() const;
    SHORT NextFreeFontIndex() const;
    // Removes and deletes the record; an index not held changes nothing.
    void RemovePen(SHORT index);
    void RemoveBrush(SHORT index);
    void RemoveFont(SHORT index);

    // A copy of the record's description; an index not held gives an
    // all-zero record.
    LOGPEN GetPenData(SHORT index) const;
    // The largest width of the pen records, 0 without any; looked for again
    // only after a change of the pen table (a record never changes in place).
    LONG GetWidestPenWidth() const;
    LOGBRUSH GetBrushData(SHORT index) const;
    LOGFONT GetLogFont(SHORT index) const;

    // Select the record's drawing object and return the one selected before.
    // In monochrome mode lines are black and fills white. An index not held
    // selects nothing and returns null.
    CPen* SelectPen(CDC* pDC, SHORT index, BOOL monochrome);
    CBrush* SelectBrush(CDC* pDC, SHORT index, BOOL monochrome);
    CFont* SelectFont(CDC* pDC, SHORT index);
    // Black in monochrome mode, else `colour`; returns the previous colour.
    COLORREF SelectTextColor(CDC* pDC, COLORREF colour, BOOL monochrome);
    // The light, medium or dark pen or brush of colour set 1-5, never
    // monochrome; a set outside 1-5 selects nothing and returns null.
    CPen* SelectSetPen1(CDC* pDC, int set);
    CPen* SelectSetPen2(CDC* pDC, int set);
    CPen* SelectSetPen3(CDC* pDC, int set);
    CBrush* SelectSetBrush1(CDC* pDC, int set);
    CBrush* SelectSetBrush2(CDC* pDC, int set);
    CBrush* SelectSetBrush3(CDC* pDC, int set);
    // The dark brush of the set, not selected; null for a set outside 1-5.
    CBrush* GetSetBrush3(int set);
    CPen* SelectNullPen(CDC* pDC);
    // The stock black brush in monochrome mode, else brush 3 (grey).
    CBrush* SelectShadowBrush(CDC* pDC, BOOL monochrome);

    void CreateStyleGdiObjects();
    void ReleaseStyleGdiObjects();
    // Deletes the drawing objects that monochrome selections made and empties
    // their list; the view calls it after each drawing.
    void DeleteTemporaryGdiObjects();
    void DeletePens();
    void DeleteBrushes();
    void DeleteFonts();
    // Removes the records from index 100 that no style uses any more.
    void PurgeUnusedStyleItems();

    CStyleSymbole* GetSymbolStyle(SHORT index) const;
    // The symbol style sheet; purges unused records when the styles changed.
    // Returns whether they changed.
    BOOL EditSymbolStyles(int modelKind, CFigure* figure);

    CListStylesSymbole* GetSymbolStyles() const { return m_pSymbolStyles; }
    const CMapWordToOb& GetPenTable() const { return m_pens; }
    const CMapWordToOb& GetBrushTable() const { return m_brushes; }
    const CMapWordToOb& GetFontTable() const { return m_fonts; }
    const CObList& GetTemporaryGdiObjects() const { return m_temporaryGdiObjects; }

private:
    // The record of that index, null when the table does not hold it.
    CVRPen* LookupPen(SHORT index) const;
    CVRBrush* LookupBrush(SHORT index) const;
    CVRFont* LookupFont(SHORT index) const;
    // Empties the temporary list before a monochrome selection. The objects
    // live on until the drawing ends: the DC, or a caller that will select
    // it back, may still hold the one selected before.
    void RetireTemporaryGdiObjects();

    CMapWordToOb m_pens;    // SHORT index -> CVRPen
    mutable LONG m_nWidestPen = 0;
    mutable UINT m_nWidestPenChanges = 0; // the pen table's change count it was found at
    mutable bool m_bWidestPenKnown = false;
    CMapWordToOb m_brushes; // SHORT index -> CVRBrush
    CMapWordToOb m_fonts;   // SHORT index -> CVRFont
    CListStylesSymbole* m_pSymbolStyles = nullptr;
    CObList m_temporaryGdiObjects; // CGdiObject, owned
    CObList m_retiredGdiObjects;   // CGdiObject, owned, deleted with the temporaries
};

// The application's style tables, null when none is installed: nothing is
// then selected, looked up or added (figures draw with what the DC holds).
CStyleTables* GetStyleTables();
// Installs `tables` (null for none); returns the ones installed before.
CStyleTables* SetStyleTables(CStyleTables* tables);
