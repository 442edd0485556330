/*
 * Sends commands and notifications through the message maps of a base and a derived target, then
 * checks CRect arithmetic. Handlers append a word to a shared log, so the final text shows which
 * ones ran and in which order. A lookup starts in the derived map and goes on to the base's map
 * when nothing matches there.
 */
#include "platform/core/CmdTarget.h"
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CBaseTarget : public CCmdTarget {
public:
    std::string log;
    void OnOpen() { log += "base-open "; }
    void OnSave() { log += "base-save "; }
    void OnNotifyX(NMHDR* hdr, LRESULT* result) { log += "notify" + std::to_string(hdr->idFrom) + " "; *result = 5; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(100, OnOpen)
    ON_COMMAND(101, OnSave)
    ON_NOTIFY(7, 300, OnNotifyX)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
public:
    void OnSaveHere() { log += "derived-save "; }
    void OnRecent(UINT id) { log += "recent" + std::to_string(id) + " "; }
    void OnPick() { log += "pick "; }
    LRESULT OnPrivate(WPARAM w, LPARAM l) { log += "private "; return static_cast<LRESULT>(w + l); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(101, OnSaveHere)
    ON_COMMAND_RANGE(200, 203, OnRecent)
    ON_LBN_SELCHANGE(400, OnPick)
    ON_MESSAGE(WM_APP + 1, OnPrivate)
END_MESSAGE_MAP()

} // namespace

TEST(CmdTarget, MapsRouteToTheMostDerivedHandler)
{
    CDerivedTarget t;
    EXPECT_TRUE(t.OnCmdMsg(100, CN_COMMAND, nullptr)); // found in the base's map
    EXPECT_TRUE(t.OnCmdMsg(101, CN_COMMAND, nullptr)); // the derived entry hides the base's
    EXPECT_TRUE(t.OnCmdMsg(202, CN_COMMAND, nullptr));
    EXPECT_FALSE(t.OnCmdMsg(204, CN_COMMAND, nullptr));
    EXPECT_TRUE(t.OnCmdMsg(400, LBN_SELCHANGE, nullptr));
    EXPECT_FALSE(t.OnCmdMsg(400, CN_COMMAND, nullptr)); // another notification of the same control
    EXPECT_FALSE(t.OnCmdMsg(100, CN_UPDATE_COMMAND_UI, nullptr));
    // The calls that returned FALSE left no trace in the log.
    EXPECT_EQ(t.log, "base-open derived-save recent202 pick ");

    // The control is 300 and the notification code 7, the reverse of the order in which ON_NOTIFY
    // takes them.
    NMHDR hdr{nullptr, 300, 7};
    const AFX_MSGMAP_ENTRY* e = t.FindMessageEntry(WM_NOTIFY, 7, 300);
    ASSERT_NE(e, nullptr);
    // The 5 is what OnNotifyX stores through its result pointer; the entry passes it on as the
    // return value.
    EXPECT_EQ(e->handler(&t, 300, 0, reinterpret_cast<LPARAM>(&hdr)), 5);
    const AFX_MSGMAP_ENTRY* m = t.FindMessageEntry(WM_APP + 1, 0, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->handler(&t, 0, 2, 3), 5);
    EXPECT_EQ(t.log, "base-open derived-save recent202 pick notify300 private ");
}

TEST(Geometry, RectangleOperations)
{
    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.CenterPoint(), (CPoint(20, 40)));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20))); // the right edge lies outside
    CRect i;
    // The two rectangles only touch at x = 30, which is outside the first, so the result is empty.
    EXPECT_FALSE(i.IntersectRect(r, CRect(30, 20, 40, 30)));
    EXPECT_TRUE(i.IsRectNull());
    CRect u;
    u.UnionRect(r, CRect(0, 0, 0, 0)); // an empty rectangle does not widen the union
    EXPECT_EQ(u, r);
    r.InflateRect(1, 2);
    EXPECT_EQ(r, (CRect(9, 18, 31, 62)));
}
