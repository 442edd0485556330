/*
 * Simulates drags between windows and checks which callbacks the drop side gets, what data arrives
 * and which effect the source is told. SetUp registers the view with a drop target and installs
 * DragOntoWindow as the drag runner, so that DoDragDrop in DragItem ends up as Qt enter, move and
 * drop events sent to g_dropWidget. The handlers write each call to a log, which the tests compare
 * as text. g_dropWidget and g_modifiers are globals because the runner is a plain function, and a
 * test sets them before it starts a drag.
 */
#include "platform/ui/DragDrop.h"
#include "platform/ui/Wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <cstring>
#include <string>

namespace {

// Copies the bytes, embedded zeros included, into a movable block. The caller decides what becomes
// of it; here the blocks are passed to the data source.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::string BytesOf(HGLOBAL block)
{
    // The length comes from GlobalSize and not from a terminating zero, so binary data survives.
    // The block is only read; freeing it is left to the caller.
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// The explicit length keeps the embedded zeros; built from the bare literal the string would end
// after its first byte.
const std::string kItem("\x67\x00\x01\xFF\x00Mod\xE8le", 10);

// A view that answers drops itself, as the program's views do.
class CDropView : public CWnd, public CDropHandler {
public:
    std::string log;
    std::string dropped;           // the item format's bytes, read at the drop
    DROPEFFECT answer = DROPEFFECT_COPY;
    BOOL dropResult = TRUE;

    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keys, CPoint p) override
    {
        log += "enter(" + Where(p) + Keys(keys) + ") ";
        // Entering also asks for an effect, so each enter is followed in the log by an over at the
        // same point, before the one caused by the move.
        return OnDragOver(data, keys, p);
    }
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keys, CPoint p) override
    {
        log += "over(" + Where(p) + ") ";
        return data->IsDataAvailable(static_cast<CLIPFORMAT>(RegisterClipboardFormat("CF_VRITEM"))) ? answer
                                                                                                     : DROPEFFECT_NONE;
    }
    void OnDragLeave() override { log += "leave "; }
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint p) override
    {
        log += "drop(" + Where(p) + "," + std::to_string(effect) + ") ";
        // The block is read first and freed by this handler afterwards. If the format is absent,
        // `dropped` becomes empty rather than keeping an earlier drop's bytes.
        HGLOBAL block = data->GetGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat("CF_VRITEM")));
        dropped = block ? BytesOf(block) : "";
        GlobalFree(block);
        return dropResult;
    }

private:
    static std::string Where(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string Keys(DWORD keys)
    {
        return std::string(keys & MK_LBUTTON ? ",L" : "") + (keys & MK_CONTROL ? ",Ctrl" : "") + (keys & MK_SHIFT ? ",Shift" : "");
    }
};

// Offscreen there is no drag loop: this one moves the drag over one window
// (enter, over, drop at a second point) as the system would, and answers the
// effect the drop took.
QWidget* g_dropWidget = nullptr;
Qt::KeyboardModifiers g_modifiers = Qt::NoModifier;

DROPEFFECT DragOntoWindow(QMimeData* data, DROPEFFECT allowed)
{
    // Copy, move and link have the values 1, 2 and 4 both as drop effects and as Qt actions, so a
    // cast converts them, here and for the result below.
    const auto actions = Qt::DropActions(static_cast<int>(allowed));
    QDragEnterEvent enter(QPoint(10, 20), actions, data, Qt::LeftButton, g_modifiers);
    QApplication::sendEvent(g_dropWidget, &enter);
    QDragMoveEvent move(QPoint(30, 40), actions, data, Qt::LeftButton, g_modifiers);
    QApplication::sendEvent(g_dropWidget, &move);
    // No button is held any more, as at a real release. The drop is sent even if the move was
    // refused, and no leave event is ever sent: a "leave" in the log is the drop target's own
    // answer to a refused drop.
    QDropEvent drop(QPointF(30, 40), actions, data, Qt::NoButton, g_modifiers);
    QApplication::sendEvent(g_dropWidget, &drop);
    const DROPEFFECT result = drop.isAccepted() ? static_cast<DROPEFFECT>(drop.dropAction()) : DROPEFFECT_NONE;
    // The runner owns the data. The events only refer to it, so it is deleted after the last of
    // them.
    delete data;
    return result;
}

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.CreateEx(0, "", "Explorateur", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
        ASSERT_TRUE(view.CreateEx(0, "", "Vue", WS_POPUP | WS_VISIBLE, CRect(200, 0, 300, 100), nullptr, 0));
        ASSERT_TRUE(target.Register(&view));
        g_dropWidget = view.GetWidget();
        g_modifiers = Qt::NoModifier;
        // The runner is kept outside the fixture, so the earlier one is remembered and put back by
        // TearDown.
        previous = SetDragRunner(DragOntoWindow);
    }
    void TearDown() override { SetDragRunner(previous); }

    DROPEFFECT DragItem(DWORD allowed)
    {
        COleDataSource data;
        data.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat("CF_VRITEM")), BlockOf(kItem));
        // The length of 7 includes the terminating zero, as text on the clipboard does. CDropView
        // reads the item format, CTreeTarget this one.
        data.CacheGlobalData(CF_TEXT, BlockOf(std::string("!60448\0", 7)));
        return data.DoDragDrop(allowed);
    }

    CWnd source;
    CDropView view;
    COleDropTarget target;
    DragRunner previous = nullptr;
};

} // namespace

TEST_F(DragDropTest, DragBetweenWindowsDeliversTheFormatsAndAnswersTheEffect)
{
    g_modifiers = Qt::ControlModifier;
    EXPECT_EQ(DragItem(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK), DROPEFFECT_COPY);
    EXPECT_EQ(view.log, "enter(10,20,L,Ctrl) over(10,20) over(30,40) drop(30,40,1) ");
    EXPECT_EQ(view.dropped, kItem);

    // The log accumulates over drags, so it is emptied before the next comparison.
    view.log.clear();
    view.answer = DROPEFFECT_MOVE;
    EXPECT_EQ(DragItem(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
    EXPECT_EQ(view.log, "enter(10,20,L,Ctrl) over(10,20) over(30,40) drop(30,40,2) ");
}

TEST_F(DragDropTest, RefusedDropsEndAsALeaveOrAnswerNone)
{
    // The effect must pass the mask the source allows. A move (2) against a source allowing only a
    // copy (1) leaves 0, so the drag ends as a leave. A move with the window's own bit 8 reaches
    // OnDrop as 10, while the source gets the plain move.
    struct Case {
        const char* name;
        DROPEFFECT answer;
        BOOL dropResult;
        DWORD allowed;
        DROPEFFECT expected;
        const char* log;
    } cases[] = {
        {"window refuses", DROPEFFECT_NONE, TRUE, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE,
         "enter(10,20,L) over(10,20) over(30,40) leave "},
        {"effect the source does not allow", DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY, DROPEFFECT_NONE,
         "enter(10,20,L) over(10,20) over(30,40) leave "},
        {"drop fails", DROPEFFECT_COPY, FALSE, DROPEFFECT_COPY, DROPEFFECT_NONE,
         "enter(10,20,L) over(10,20) over(30,40) drop(30,40,1) "},
        // A window may add bits of its own to the effect: OnDrop gets them back.
        {"own bit kept", DROPEFFECT_MOVE | 8, TRUE, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
         DROPEFFECT_MOVE, "enter(10,20,L) over(10,20) over(30,40) drop(30,40,10) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.log.clear();
        view.answer = c.answer;
        view.dropResult = c.dropResult;
        EXPECT_EQ(DragItem(c.allowed), c.expected);
        EXPECT_EQ(view.log, c.log);
    }
}

TEST_F(DragDropTest, TargetOverridesWindowsWithoutHandlerAndRevoke)
{
    // A drop target may answer for its window itself.
    struct CTreeTarget : COleDropTarget {
        std::string log;
        DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD, CPoint) override
        {
            log += wnd->GetWindowText().GetString();
            return data->IsDataAvailable(CF_TEXT) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
        }
        DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint p) override
        {
            // As in CDropView, entering counts as a first over, which is why the window's name is
            // logged twice for one drag.
            return OnDragOver(wnd, data, keys, p);
        }
        BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override
        {
            HGLOBAL text = data->GetGlobalData(CF_TEXT);
            log += " " + BytesOf(text);
            GlobalFree(text);
            return TRUE;
        }
    } tree;
    ASSERT_TRUE(tree.Register(&source));
    g_dropWidget = source.GetWidget();
    EXPECT_EQ(DragItem(DROPEFFECT_MOVE), DROPEFFECT_MOVE);
    // Twice the 11 letters of the window's name, a space and the 7 bytes of text make 30; the
    // count keeps the final zero in the comparison.
    EXPECT_EQ(tree.log, std::string("ExplorateurExplorateur !60448\0", 30));

    // A window that answers nothing accepts nothing.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, "", "Autre", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    COleDropTarget plainTarget;
    ASSERT_TRUE(plainTarget.Register(&plain));
    g_dropWidget = plain.GetWidget();
    EXPECT_EQ(DragItem(DROPEFFECT_COPY), DROPEFFECT_NONE);

    // Revoked, the view no longer hears of drags.
    target.Revoke();
    // The drags above went to other windows, so the events must be aimed at the view again.
    // Otherwise its empty log would prove nothing about Revoke.
    g_dropWidget = view.GetWidget();
    EXPECT_EQ(DragItem(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(view.log, "");
    EXPECT_FALSE(COleDropTarget().Register(nullptr));
}
