/*
 * Checks a toolbar from two sides at once: what its control messages change must show in the bar's
 * own styles, sizes and button order, and the reverse. Each toolbar test builds a fresh Bar, whose
 * host window records the notifications the bar sends and answers them with TRUE, so drags that
 * need consent go through. Layout is checked by comparing the sizes computed for docked, floating
 * and height-bound modes. The last test uses no toolbar: it gives a window an uneven frame and
 * follows the resulting client offset through coordinates, child placement, painting and mouse
 * input.
 */
#include "platform/draw/GdiObjects.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/ControlBars.h"
#include "platform/ui/WindowDC.h"

#include "PictureMatch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <vector>

namespace {

// Command ids from toolbar 167. The tests rely on its order: kEntite at index 0, kRelation at 1,
// kLien last at 9.
enum : UINT { kEntite = 32841, kRelation = 32855, kContrainte = 33004, kLien = 33045 };

// A parent that records the bar's notifications and agrees to every change.
class CNotifyHost : public CWnd {
public:
    // Notification codes in order of arrival. Nothing clears them, so a test that compares the
    // whole list also proves that no other notification came earlier.
    std::vector<UINT> codes;
    CNotifyHost() { CreateEx(0, "", "Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0); }

protected:
    // The return value says the notification was handled; `*result` is the answer the bar
    // receives. TRUE to TBN_QUERYDELETE is what lets a button dragged off the bar be deleted.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        codes.push_back(hdr->code);
        *result = TRUE;
        return TRUE;
    }
};

struct Bar {
    // Declared before the bar, its child window, so that it is built first and destroyed last.
    CNotifyHost host;
    CToolBar bar;
    explicit Bar(DWORD ctrlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP)
    {
        // EXPECT, not ASSERT: a constructor cannot use the fatal form, which returns from the
        // function.
        EXPECT_TRUE(bar.CreateEx(&host, ctrlStyle, style));
        EXPECT_TRUE(bar.LoadToolBar(167)); // 8 buttons, 2 separators
    }
    // Walks the bar until GetButton refuses an index. Separators add their entry too, so a
    // position in the result is a button index.
    std::vector<int> Commands()
    {
        std::vector<int> ids;
        TBBUTTON b;
        for (int i = 0; bar.GetToolBarCtrl().GetButton(i, &b); ++i)
            ids.push_back(b.idCommand);
        return ids;
    }
};

} // namespace

TEST(ToolBarCtrl, ButtonRecordsAndStatesAnswerTheControlMessages)
{
    Bar b;
    CToolBarCtrl& ctrl = b.bar.GetToolBarCtrl();
    ASSERT_EQ(ctrl.GetButtonCount(), 10);
    TBBUTTON record;
    ASSERT_TRUE(ctrl.GetButton(1, &record));
    EXPECT_EQ(record.idCommand, static_cast<int>(kRelation));
    EXPECT_EQ(record.iBitmap, 38);
    EXPECT_EQ(record.fsState, TBSTATE_ENABLED);
    EXPECT_EQ(record.fsStyle, TBSTYLE_BUTTON);
    ASSERT_TRUE(ctrl.GetButton(4, &record));
    EXPECT_EQ(record.fsStyle, TBSTYLE_SEP);
    // Ten entries have indexes 0 to 9, so 10 is the first one refused.
    EXPECT_FALSE(ctrl.GetButton(10, &record));

    // The control's states and the bar's TBBS_ styles are one and the same.
    const struct {
        UINT message;
        UINT query;
        UINT style;
    } states[] = {
        {TB_CHECKBUTTON, TB_ISBUTTONCHECKED, TBBS_CHECKED},
        {TB_PRESSBUTTON, TB_ISBUTTONPRESSED, TBBS_PRESSED},
        {TB_HIDEBUTTON, TB_ISBUTTONHIDDEN, TBBS_HIDDEN},
        {TB_INDETERMINATE, TB_ISBUTTONINDETERMINATE, TBBS_INDETERMINATE},
    };
    // The messages name a button by command, the bar's styles by index. No button moves during the
    // loop, so the index stays good.
    const int index = b.bar.CommandToIndex(kContrainte);
    for (const auto& s : states) {
        EXPECT_TRUE(b.bar.SendMessage(s.message, kContrainte, TRUE)) << s.message;
        EXPECT_TRUE(b.bar.SendMessage(s.query, kContrainte)) << s.message;
        EXPECT_TRUE(b.bar.GetButtonStyle(index) & s.style) << s.message;
        // Cleared before the next state is tried, so each state is tested alone.
        b.bar.SendMessage(s.message, kContrainte, FALSE);
        EXPECT_FALSE(b.bar.GetButtonStyle(index) & s.style) << s.message;
    }
    EXPECT_TRUE(ctrl.IsButtonEnabled(kContrainte));
    b.bar.SetButtonStyle(index, TBBS_DISABLED);
    EXPECT_FALSE(ctrl.IsButtonEnabled(kContrainte));
    EXPECT_TRUE(ctrl.EnableButton(kContrainte));
    // Compared whole, not masked: enabling takes the disabled bit away and leaves no other state
    // bit set.
    EXPECT_EQ(b.bar.GetButtonStyle(index), static_cast<UINT>(TBBS_BUTTON));
    EXPECT_FALSE(ctrl.EnableButton(12345)); // no such command

    // Insert, add and delete keep the order; an index past the end appends.
    TBBUTTON extra;
    extra.idCommand = 777;
    extra.iBitmap = 3;
    extra.fsState = TBSTATE_ENABLED;
    ASSERT_TRUE(ctrl.InsertButton(0, &extra));
    // The bar now holds 777 twice. CommandToIndex finds the first, at 0, so the appended one is
    // checked through the end of the command list.
    ASSERT_TRUE(ctrl.InsertButton(99, &extra));
    EXPECT_EQ(ctrl.CommandToIndex(777), 0);
    EXPECT_EQ(b.Commands().back(), 777);
    ASSERT_TRUE(ctrl.DeleteButton(0));
    // Of twelve entries, deleting index 0 leaves eleven; the last is then index 10, and deleting
    // it restores the ten loaded ones. Index 10 is past the end again, so the next delete fails.
    ASSERT_TRUE(ctrl.DeleteButton(ctrl.GetButtonCount() - 1));
    EXPECT_FALSE(ctrl.DeleteButton(10));
    EXPECT_EQ(ctrl.GetButtonCount(), 10);

    ASSERT_TRUE(ctrl.SetButtonSize(CSize(30, 28)));
    EXPECT_EQ(b.bar.GetButtonSize(), CSize(30, 28));
    CRect first;
    ASSERT_TRUE(ctrl.GetItemRect(0, &first));
    EXPECT_EQ(first.Size(), CSize(30, 28));
    EXPECT_TRUE(ctrl.GetImageList() != nullptr);
}

TEST(ToolBarCtrl, DynamicLayoutWrapsFloatingRowsAndKeepsDockedOnes)
{
    Bar b;
    const CSize button = b.bar.GetButtonSize();
    // A length of -1 gives no size to fit; the mode flags alone choose the layout.
    const CSize row = b.bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK);
    const CSize column = b.bar.CalcDynamicLayout(-1, LM_VERTDOCK);
    EXPECT_EQ(row.cy, button.cy + b.bar.m_cyTopBorder + b.bar.m_cyBottomBorder);
    EXPECT_EQ(column.cx, button.cx + b.bar.m_cxLeftBorder + b.bar.m_cxRightBorder);
    // A loose bound: buttons need not be as high as they are wide, so the column's length is not
    // the row's.
    EXPECT_GT(column.cy, row.cx / 2);

    // Floating at the remembered width: 32767 is one row.
    b.bar.m_nMRUWidth = 32767;
    EXPECT_EQ(b.bar.CalcDynamicLayout(-1, LM_MRUWIDTH), row);
    // Room for three buttons a row: rows never wider than asked, wrapped buttons marked.
    const int width = b.bar.m_cxLeftBorder + b.bar.m_cxRightBorder + 3 * button.cx;
    // LM_COMMIT makes the bar keep this layout, which the remembered width and the wrap marks
    // below show. Eight buttons at three a row at most need three rows or more, hence a height
    // above two buttons and at least two wraps.
    const CSize wrapped = b.bar.CalcDynamicLayout(width, LM_HORZ | LM_COMMIT);
    EXPECT_LE(wrapped.cx, width);
    EXPECT_GT(wrapped.cy, 2 * button.cy);
    EXPECT_EQ(b.bar.m_nMRUWidth, wrapped.cx);
    int wraps = 0;
    for (int i = 0; i < b.bar.GetCount(); ++i)
        wraps += (b.bar.GetButtonStyle(i) & TBBS_WRAPPED) != 0;
    EXPECT_GE(wraps, 2);
    // The remembered width is that of the finished rows, which may be less than was asked; laying
    // out at it must not wrap any further.
    EXPECT_EQ(b.bar.CalcDynamicLayout(-1, LM_MRUWIDTH), wrapped);
    // A height asked for: the rows fit it.
    const CSize tall = b.bar.CalcDynamicLayout(wrapped.cy, LM_HORZ | LM_LENGTHY);
    EXPECT_LE(tall.cy, wrapped.cy);
    // Docking again lays one row, without wraps.
    EXPECT_EQ(b.bar.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK), row);
    EXPECT_FALSE(b.bar.GetButtonStyle(2) & TBBS_WRAPPED);
}

TEST(ToolBarCtrl, AltDragMovesAButtonAndDropsItOffTheBar)
{
    Bar b(TBSTYLE_ALTDRAG);
    // Reads the rectangle at each call, since a drag changes which button lies where.
    auto centre = [&](int index) {
        CRect r;
        b.bar.GetItemRect(index, &r);
        return r.CenterPoint();
    };
    auto drag = [&](CPoint from, CPoint to) {
        b.bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        // The casts keep a negative coordinate within its half of the LPARAM: -20 travels as
        // 0xFFEC and is read back as a signed -20.
        b.bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(to.x), static_cast<WORD>(to.y)));
    };
    // Without Alt a press is a click, not a drag.
    drag(centre(0), centre(2));
    EXPECT_EQ(b.Commands()[0], static_cast<int>(kEntite));

    // The held keys are shared state outside the bar, so they are set back to 0 once the drags are
    // done; otherwise later input would still see Alt.
    AfxSetHeldModifierKeys(FALT);
    drag(centre(0), centre(2));
    EXPECT_EQ(b.Commands()[2], static_cast<int>(kEntite));
    drag(centre(9), CPoint(centre(9).x, -20)); // off the bar
    AfxSetHeldModifierKeys(0);
    EXPECT_EQ(b.bar.CommandToIndex(kLien), -1);
    // A move reports begin, end and change; a removal also asks TBN_QUERYDELETE before its end.
    // The list starts with the first Alt drag, so the plain click sent nothing.
    EXPECT_EQ(b.host.codes, (std::vector<UINT>{TBN_BEGINDRAG, TBN_ENDDRAG, TBN_TOOLBARCHANGE, TBN_BEGINDRAG,
                                               TBN_QUERYDELETE, TBN_ENDDRAG, TBN_TOOLBARCHANGE}));
}

namespace {

// A window with a 5-pixel frame on the left and 3 at the top, painted red.
class CFramedWnd : public CWnd {
public:
    std::vector<CPoint> clicks;
    // rgrc[0] comes in as the window's rectangle and goes out as its client area: 100 by 60
    // becomes 95 by 57.
    void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
    {
        params->rgrc[0].left += 5;
        params->rgrc[0].top += 3;
    }
    void OnNcPaint()
    {
        CWindowDC dc(this);
        dc.FillSolidRect(0, 0, 200, 200, RGB(255, 0, 0));
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        // Smaller than the client area, so that the square's edges show where the client origin
        // lies.
        dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
    }
    void OnLButtonDown(UINT, CPoint p) { clicks.push_back(p); }
    DECLARE_MESSAGE_MAP()
};

// The handlers override nothing; this map is what routes the messages to them.
BEGIN_MESSAGE_MAP(CFramedWnd, CWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

} // namespace

TEST(NonClientArea, ClientCoordinatesPaintingAndMouseStartInsideTheFrame)
{
    CNotifyHost host;
    CFramedWnd framed;
    ASSERT_TRUE(framed.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 80), &host, 1));
    EXPECT_EQ(framed.GetClientOrigin(), CPoint(5, 3));
    CRect client;
    framed.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 95, 57));
    CPoint origin(0, 0), corner(0, 0);
    framed.ClientToScreen(&origin);
    host.ClientToScreen(&corner);
    // Taken as a difference, the host's own place on the screen drops out: 10 + 5 across and 20 +
    // 3 down.
    EXPECT_EQ(origin - corner, CSize(15, 23));
    framed.ScreenToClient(&origin);
    EXPECT_EQ(origin, CPoint(0, 0));

    // A child is placed in its parent's client coordinates.
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, "", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 4, 4), &framed, 2));
    child.MoveWindow(2, 2, 4, 4);
    CRect placed;
    child.GetWindowRect(&placed);
    framed.ScreenToClient(&placed);
    // Placed from the window's corner instead, the child would read (-3, -1) here.
    EXPECT_EQ(placed.TopLeft(), CPoint(2, 2));

    // The frame is painted through the window DC, the client from its own origin.
    const QImage shown = ShownOnScreen(framed);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(5, 3), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(14, 12), QColor(0, 0, 255));
    EXPECT_NE(shown.pixelColor(15, 13), QColor(0, 0, 255));

    // The widget's mouse positions arrive in client coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(25, 13), QPointF(25, 13), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(framed.GetWidget(), &press);
    // Widget position (25, 13) less the frame's (5, 3).
    EXPECT_EQ(framed.clicks, std::vector<CPoint>{CPoint(20, 10)});
}
