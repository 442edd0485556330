#pragma once
// The main window's two standard bars, on the form designer's bar with drop
// buttons: the command bar (files, clipboard, undo, a zoom drop button, the
// tool box, lock, help, tips) and the tools bar (check, sub-models,
// selection, drawing, method and styles bars, and drop buttons for
// alignment, spacing, size and order). The main frame creates the window,
// then calls CreateBar with itself and 0; each bar shows itself.

#include "forms/views/DropToolBar.h"
#include "platform/core/CommandIds.h"

class CFrameWnd;

// The bars' control ids in the main window.
inline constexpr UINT kCommandBarId = ID_VR_COMMAND_BAR;
inline constexpr UINT kToolsBarId = ID_VR_TOOLS_BAR;

class CDropMainBar : public CDropToolBar {
    DECLARE_DYNAMIC(CDropMainBar)
public:
    CDropMainBar();
    ~CDropMainBar() override;

    // Caption `titleId` (0: string 2, the product's name), buttons, shown. TRUE.
    virtual BOOL CreateBar(CFrameWnd* frame, UINT titleId);
    virtual BOOL CreateZoomButton(UINT command, int index);
    BOOL InitButtons() override;
    // The zoom button follows the command state only while the main window's
    // current mock-up runs; the buttons always.
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    // Another window's button set in place of the bar's own (the text
    // editor's): the zoom drop button goes with the own set.
    BOOL LoadOtherButtons(const UINT* ids, int count, UINT bitmapId);
    // The bar's own buttons again, the zoom drop button with them.
    BOOL RestoreOwnButtons();

    CCoolCombo m_zoomButton;
};

class CDropOutilsBar : public CDropToolBar {
    DECLARE_DYNAMIC(CDropOutilsBar)
public:
    CDropOutilsBar();
    ~CDropOutilsBar() override;

    // Caption `titleId` (0: string 32871), buttons, shown. TRUE.
    virtual BOOL CreateBar(CFrameWnd* frame, UINT titleId);
    virtual BOOL CreateAlignButton(UINT command, int index);
    virtual BOOL CreateSpaceButton(UINT command, int index);
    virtual BOOL CreateSizeButton(UINT command, int index);
    virtual BOOL CreateOrderButton(UINT command, int index);
    // The four drop buttons; TRUE only when all four were made.
    BOOL InitButtons() override;
    // The drop buttons' command state first, then the buttons'.
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    CCoolCombo m_alignButton;
    CCoolCombo m_spaceButton;
    CCoolCombo m_sizeButton;
    CCoolCombo m_orderButton;
};
