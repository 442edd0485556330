#pragma once
// Form objects for the snap point and connection tests: a straight line with
// a connection record, and a shape with snap points of its own (the
// ellipse's set when placed new), standing in for the drawn classes.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "forms/kit/HyperOb.h"

class CTestLineOb : public CHyperOb {
    DECLARE_SERIAL(CTestLineOb)
public:
    CTestLineOb();

    CConnectLink* GetEndMarks() override { return &m_link; }
    int GetLineDirection() override { return m_link.GetDirection(); }
    BOOL CanResize() override { return TRUE; }
    // Counts the requests; a line has nothing to post them to here.
    BOOL PostReconnect() override
    {
        ++m_nReconnectPosts;
        return TRUE;
    }
    // Counts every change of place.
    void SetPosition(const RECT* rect) override;

    CConnectLink m_link;
    int m_nReconnectPosts = 0;
    int m_nSetPositionCalls = 0;
};

class CTestShapeOb : public CHyperOb {
    DECLARE_SERIAL(CTestShapeOb)
public:
    CTestShapeOb();

    CAnchorHolder* GetAnchorHolder(int which) override { return GetGroupAnchorHolder(which, &m_anchors); }
    CAnchorFmt* GetAnchorFmt(int which) override;
    // A new shape gets the ellipse's snap points: the four sides and the middle.
    void InitNew() override;

    CAnchorHolder m_anchors;
};

class CFormSite;

namespace vtest {

// Two new shapes, "A" at (0, 0, 100, 50) and "B" at (200, 0, 300, 50), and a
// line "L" between them whose ends snap onto their nearest points, placed on
// `site` (which owns them).
struct LinkedShapes {
    explicit LinkedShapes(CFormSite& site);
    CTestShapeOb* a = nullptr;
    CTestShapeOb* b = nullptr;
    CTestLineOb* line = nullptr;
    BOOL connected = FALSE;
    // Which end lies on B.
    BOOL FirstEndOnB() const { return line->m_link.GetFirstEndPoint().x >= 200; }
    POINT EndOnA() const { return FirstEndOnB() ? line->m_link.GetSecondEndPoint() : line->m_link.GetFirstEndPoint(); }
    POINT EndOnB() const { return FirstEndOnB() ? line->m_link.GetFirstEndPoint() : line->m_link.GetSecondEndPoint(); }
};

// Sets every field of a snap point.
void SetSnap(CAnchorSnap& s, int id, int type, int dx, int dy, BOOL byPixel);

// Adds a snap point so set to `fmt` (which owns it).
void AppendSnap(CAnchorFmt& fmt, int id, int type, int dx, int dy, BOOL byPixel);

} // namespace vtest
