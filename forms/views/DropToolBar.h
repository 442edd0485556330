#pragma once
// CDropToolBar: the customisable tool bar of the form designer on which a
// button may give way to a drop button (a CCoolCombo over a wide separator)
// that opens a small grid of related commands. A right click offers "&Hide",
// which asks the main window to hide the bar. CDropLayoutBar holds the six
// drop buttons of the layout commands (zoom, align, centre, space, size,
// order); the bars derived from it decide which of them to place.

#include "controls/frame/ToolBarEx.h"
#include "controls/general/CoolCombo.h"

// Commands of the bars' context menu (menu 27981).
enum : UINT { ID_DROPBAR_CUSTOMIZE = 60605, ID_DROPBAR_HIDE = 60606 };
inline constexpr UINT kDropBarMenuId = 27981;
// The transparent colour of every drop button picture.
inline constexpr COLORREF kDropButtonMask = RGB(192, 192, 192);
// The width of a popup cell's picture.
inline constexpr int kDropImageWidth = 18;

class CDropToolBar : public CCustToolBar {
    DECLARE_DYNAMIC(CDropToolBar)
public:
    CDropToolBar();
    ~CDropToolBar() override;

    // TRUE when the button of `command` takes no picture from the bar's bitmap.
    virtual BOOL LacksOwnImage(UINT command);
    // How many entries up to and including the button of `command` take no
    // picture from the bar's bitmap (separators, picture-less buttons): the
    // button's index less this is its picture; -1 when no button has it.
    virtual int FindButtonByKey(UINT command);
    // The status-line part of the command's string (before its first line
    // feed), or the whole string when it has none after its first character.
    virtual void GetCommandPrompt(CString* out, UINT command);
    // Puts `control` in place of the button of `command`: with `index` < 0
    // the button becomes a separator as wide as a drop button and the control
    // shows the button's picture; with an index, the control is put over that
    // entry and shows its own id's picture of the bar's tool bar resource.
    // TRUE, doing nothing, when the bar has no such button or the control has
    // a window already; FALSE when the control's window cannot be made.
    virtual BOOL PlaceButtonControl(CCoolCombo* control, UINT command, int index);

    // A drop button's width: one and a half buttons (that of the first entry).
    int DropButtonWidth();

protected:
    // The first steps of every bar's creation: the caption (string
    // `captionId`, else `defaultCaptionId`) becomes the window's text, then
    // the buttons and their pictures are loaded (the bar's drop buttons made).
    // Answers the caption.
    CString LoadBar(UINT captionId, UINT defaultCaptionId, const UINT* ids, int count, UINT bitmapId);
    // What every drop button creator does: places `control` over `command`;
    // once it has a window, loads its popup pictures from `bitmapId`, its
    // column count and its commands. FALSE only when the placing fails.
    BOOL CreateDropButton(CCoolCombo& control, UINT command, int index, UINT bitmapId, const UINT* commands,
                          int count, int columns);
    template <size_t N>
    BOOL CreateDropButton(CCoolCombo& control, UINT command, int index, UINT bitmapId, const UINT (&commands)[N],
                          int columns)
    {
        return CreateDropButton(control, command, index, bitmapId, commands, static_cast<int>(N), columns);
    }
    template <size_t N> CString LoadBar(UINT captionId, UINT defaultCaptionId, const UINT (&ids)[N], UINT bitmapId)
    {
        return LoadBar(captionId, defaultCaptionId, ids, static_cast<int>(N), bitmapId);
    }

    void OnRButtonDown(UINT flags, CPoint point);
    void OnCustomize();
    void OnHide();
    DECLARE_MESSAGE_MAP()
};

class CDropLayoutBar : public CDropToolBar {
    DECLARE_DYNAMIC(CDropLayoutBar)
public:
    CDropLayoutBar();
    ~CDropLayoutBar() override;

    // Creates no drop button: a derived bar calls the creators it needs.
    BOOL InitButtons() override;
    virtual BOOL CreateZoomButton(UINT command, int index);
    virtual BOOL CreateAlignButton(UINT command, int index);
    virtual BOOL CreateCentreButton(UINT command, int index);
    virtual BOOL CreateSpaceButton(UINT command, int index);
    virtual BOOL CreateSizeButton(UINT command, int index);
    virtual BOOL CreateOrderButton(UINT command, int index);

    CCoolCombo m_zoomButton;
    CCoolCombo m_alignButton;
    CCoolCombo m_centreButton;
    CCoolCombo m_spaceButton;
    CCoolCombo m_sizeButton;
    CCoolCombo m_orderButton;
};
