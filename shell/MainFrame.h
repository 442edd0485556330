#pragma once
// The application's main frame. It owns, for the whole application, the
// style tables that figures draw with (diagram/StyleTables.h), the bubble
// help and the hover tracking of the picture buttons. The first frame made
// installs its style tables and itself as the frame host.

#include "diagram/FrameHost.h"
#include "diagram/StyleTables.h"
#include "platform/core/Object.h"

#include <memory>

class CBubble;

// PENDING: CMainFrame: the frame window (main frame of the workbench).
class CMainFrame : public CObject, public CFrameHost {
    DECLARE_DYNAMIC(CMainFrame)
public:
    // The first main frame made becomes the application's (GetMainFrame).
    CMainFrame();
    ~CMainFrame() override;

    // --- Style tables (diagram/StyleTables.h) ------------------------------------
    void InitStyleTables() { m_styleTables.InitStyleTables(); }
    void CreateDefaultPens() { m_styleTables.CreateDefaultPens(); }
    void CreateDefaultBrushes() { m_styleTables.CreateDefaultBrushes(); }
    SHORT FindPen(UINT style, LONG width, COLORREF colour) const { return m_styleTables.FindPen(style, width, colour); }
    SHORT FindBrush(UINT style, COLORREF colour, LONG hatch) const
    {
        return m_styleTables.FindBrush(style, colour, hatch);
    }
    SHORT FindFont(const LOGFONT& font) const { return m_styleTables.FindFont(font); }
    SHORT AddPen(UINT style, LONG width, COLORREF colour, BOOL create = FALSE)
    {
        return m_styleTables.AddPen(style, width, colour, create);
    }
    SHORT AddBrush(UINT style, COLORREF colour, LONG hatch, BOOL create = FALSE)
    {
        return m_styleTables.AddBrush(style, colour, hatch, create);
    }
    SHORT AddFont(const LOGFONT& font, BOOL create = FALSE) { return m_styleTables.AddFont(font, create); }
    SHORT NextFreePenIndex() const { return m_styleTables.NextFreePenIndex(); }
    void RemovePen(SHORT index) { m_styleTables.RemovePen(index); }
    void RemoveBrush(SHORT index) { m_styleTables.RemoveBrush(index); }
    void RemoveFont(SHORT index) { m_styleTables.RemoveFont(index); }
    LOGPEN GetPenData(SHORT index) const { return m_styleTables.GetPenData(index); }
    LOGBRUSH GetBrushData(SHORT index) const { return m_styleTables.GetBrushData(index); }
    LOGFONT GetLogFont(SHORT index) const { return m_styleTables.GetLogFont(index); }
    CPen* SelectPen(CDC* pDC, SHORT index, BOOL monochrome) { return m_styleTables.SelectPen(pDC, index, monochrome); }
    CBrush* SelectBrush(CDC* pDC, SHORT index, BOOL monochrome)
    {
        return m_styleTables.SelectBrush(pDC, index, monochrome);
    }
    CFont* SelectFont(CDC* pDC, SHORT index) { return m_styleTables.SelectFont(pDC, index); }
    COLORREF SelectTextColor(CDC* pDC, COLORREF colour, BOOL monochrome)
    {
        return m_styleTables.SelectTextColor(pDC, colour, monochrome);
    }
    CPen* SelectSetPen1(CDC* pDC, int set) { return m_styleTables.SelectSetPen1(pDC, set); }
    CPen* SelectSetPen2(CDC* pDC, int set) { return m_styleTables.SelectSetPen2(pDC, set); }
    CPen* SelectSetPen3(CDC* pDC, int set) { return m_styleTables.SelectSetPen3(pDC, set); }
    CBrush* SelectSetBrush1(CDC* pDC, int set) { return m_styleTables.SelectSetBrush1(pDC, set); }
    CBrush* SelectSetBrush2(CDC* pDC, int set) { return m_styleTables.SelectSetBrush2(pDC, set); }
    CBrush* SelectSetBrush3(CDC* pDC, int set) { return m_styleTables.SelectSetBrush3(pDC, set); }
    CBrush* GetSetBrush3(int set) { return m_styleTables.GetSetBrush3(set); }
    CPen* SelectNullPen(CDC* pDC) { return m_styleTables.SelectNullPen(pDC); }
    CBrush* SelectShadowBrush(CDC* pDC, BOOL monochrome) { return m_styleTables.SelectShadowBrush(pDC, monochrome); }
    void CreateStyleGdiObjects() { m_styleTables.CreateStyleGdiObjects(); }
    void ReleaseStyleGdiObjects() { m_styleTables.ReleaseStyleGdiObjects(); }
    void DeleteTemporaryGdiObjects() { m_styleTables.DeleteTemporaryGdiObjects(); }
    void DeletePens() { m_styleTables.DeletePens(); }
    void DeleteBrushes() { m_styleTables.DeleteBrushes(); }
    void DeleteFonts() { m_styleTables.DeleteFonts(); }
    void PurgeUnusedStyleItems() { m_styleTables.PurgeUnusedStyleItems(); }
    CStyleSymbole* GetSymbolStyle(SHORT index) const { return m_styleTables.GetSymbolStyle(index); }
    BOOL EditSymbolStyles(int modelKind, CFigure* figure) { return m_styleTables.EditSymbolStyles(modelKind, figure); }

    // --- Bubble help and the hover tracking of the picture buttons ----------------
    // (shell/MainFrameBubble.cpp) One bubble and one tracking state for the
    // whole program, so that only one button tracks the mouse at a time.

    // The frame's bubble window.
    CBubble* GetBubble();
    // Empties the bubble's lines, releases the mouse when it was captured for
    // a bubble, clears both flags and hides the bubble (the next tip waits for
    // the delay again).
    void EndBubbleTracking() override;
    // The text in the bubble at the mouse, moved right by half the cursor's
    // width and down by half its height; no command prompt, 70 characters a line.
    void ShowBubbleAtCursor(const CString& text);

    // CFrameHost
    void ClearBubbleLines() override;
    void AddBubbleLine(const CString& text) override;
    void ShowBubbleAt(int x, int y, const CString& text, int wrapWidth) override;
    void HideBubbleWindow() override;
    CWnd* GetBubbleWindow() override;
    BOOL IsBubbleTracking() const override { return m_bBubbleTracking; }
    void SetBubbleTracking(BOOL tracking) override { m_bBubbleTracking = tracking; }

    BOOL m_bBubbleTracking = FALSE; // the mouse is captured for a bubble
    BOOL m_bBubbleShown = FALSE;    // a bubble is shown

private:
    CStyleTables m_styleTables;
    // What the first frame replaced when it installed itself.
    CStyleTables* m_pPreviousStyleTables = nullptr;
    CFrameHost* m_pPreviousHost = nullptr;
    // Made on first use; deleted through the function that made it.
    std::unique_ptr<CBubble, void (*)(CBubble*)> m_pBubble{nullptr, nullptr};
};

// The application's main frame, null before it is made and after it is gone.
CMainFrame* GetMainFrame();
