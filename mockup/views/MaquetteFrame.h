#pragma once
// CMaquetteFrame: the MDI child frame of a mock-up: the form designer's
// frame with the mock-up control palette, the mock-up frame object, five
// drawing tools, the switch that refreshes the controls' data when the
// mock-up is activated, and a close that first leaves the script editor or
// run mode.

#include "forms/views/HyperFrame.h"

#include "platform/core/Types.h"

class CCmdUI;

class CMaquetteFrame : public CHyperFrame {
    DECLARE_DYNCREATE(CMaquetteFrame)
public:
    // The palette's bitmap.
    static constexpr UINT kPaletteBitmap = 20330;

    CMaquetteFrame();
    ~CMaquetteFrame() override;

    // Bitmap 20330 and the fourteen mock-up controls. TRUE.
    BOOL GetPaletteButtons(UINT* bitmapId, const UINT** ids, int* count) override;
    // A mock-up frame object (CMaquetteFrameOb), attached to the active view.
    void CreateFrameObject() override;

    // The controls' data is refreshed from the source model at each activation.
    BOOL IsAutoUpdate() const { return m_bAutoUpdate; }

    // The fourteen palette commands in their order.
    static const UINT* PaletteCommands(int* count);

    // The five drawing tools: the tool becomes current, the palette shows it.
    void OnDrawingTool(UINT id);
    void OnToolLine();
    void OnToolRectangle();
    void OnToolEllipse();
    void OnToolPolyline();
    void OnToolText();
    void OnUpdateDrawingTool(CCmdUI* cmdUI);
    void OnToggleAutoUpdate();
    void OnUpdateAutoUpdate(CCmdUI* cmdUI);
    void OnToggleFreeDrawingBar();
    void OnUpdateFreeDrawingBar(CCmdUI* cmdUI);
    void OnToggleStylesBar();
    void OnUpdateStylesBar(CCmdUI* cmdUI);
    // The script editor shown: back to the form, the frame stays. Running:
    // back to design, then the kit's close.
    void OnClose();

protected:
    DECLARE_MESSAGE_MAP()

    BOOL m_bAutoUpdate = FALSE;
};
