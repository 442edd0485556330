#pragma once
// The application's main frame. It owns, for the whole application, the
// style tables that figures draw with (diagram/StyleTables.h), the bubble
// help and the hover tracking of the picture buttons. The first frame made
// installs its style tables and itself as the frame host.

#include "document/Domains.h"
#include "diagram/FrameHost.h"
#include "diagram/StyleTables.h"
#include "platform/core/Object.h"

#include <memory>

class CBubble;
class CCmdUI;
class CComboBox;
class CFile;
class CMessageDoc;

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

    // --- Commands: libraries, projects and workspace
    // (shell/MainFrameWorkspace.cpp) The shared domain library, the project
    // file, the start-up assistant and the workspace's commands. The shared
    // files are locked before any dialog that can change them and released
    // on every way out, after their save.
public:
    void OnDomainEntry();     // 33029
    void OnDomainReplace();   // 33030
    void OnDomainImport();    // 33031
    void OnGeneralOptions();  // 33050
    void OnStartupAssistant(); // 20259
    void OnProjectDefinition(); // 20260
    void OnCloseProject();    // 20261
    void OnOpenProject();     // 20262
    void OnEditProjectComposition(); // 20263
    void OnNewProject();      // 20264
    void OnRenameWorkspace(); // 25911
    void OnToggleAutoUpdate(); // 25912
    void OnUpdateWorkspace(); // 25913
    void OnSaveAll();         // 25914
    void OnCheckFileLinks();  // 25927
    void OnExportMockups();   // 25928
    void OnDataEnvironment(); // 25993
    void OnUpdateNeedsProject(CCmdUI* cmdUI);   // 20260, 20261, 20263
    void OnUpdateAutoUpdate(CCmdUI* cmdUI);     // 25912
    void OnUpdateNeedsModelOrMockup(CCmdUI* cmdUI); // 25927, 25928
    void OnUpdateNeedsModelView(CCmdUI* cmdUI); // 25993
    void OnUpdateFileSave(CCmdUI* cmdUI);       // 57603
    void OnUpdateFileSaveAs(CCmdUI* cmdUI);     // 57604

    // The domain library's services.
    CListDomaines& GetDomaines() { return m_domaines; }
    void AddDomaineName(const CString& name);
    void RemoveDomaineName(const CString& name);
    CString GetCurrentDomaineName() const;
    void FillDomainCombo(CComboBox* combo, CDomaine*& selected) const;
    void GetDomainNames(CStringList& names) const;
    BOOL SaveDomaines(CFile* lockHolder = nullptr);
    BOOL IsDomainUsed(const CString& name) const;
    // Replaces the domain in every open model and reports the count; the count.
    int ReplaceDomainInModels(const CString& oldName, const CString& newName);
    // The library is protected by the administrator and the rights are not unlocked.
    BOOL IsDomainLibraryReadOnly() const;
    // A model may be saved: it is not protected by a password.
    static BOOL CanSaveModel(const CMessageDoc* document);
    void ShowProjectName(const CString& name);
    void ReopenLastWorkspace();
    // The action of an assistant's choice.
    void RunAssistantChoice(int choice);

    BOOL m_bAutoUpdate = FALSE; // the profile's "PROJET" automatic update

private:
    // Reserves "VANDREL.DMN" for a change; FALSE after the warning when another
    // user holds it or it cannot be reserved.
    BOOL ReserveDomainLibrary(CFile*& holder);
    // The document of the current model view, else null.
    CMessageDoc* GetCurrentModelDocument() const;

    CListDomaines m_domaines;
};

// The application's main frame, null before it is made and after it is gone.
CMainFrame* GetMainFrame();
