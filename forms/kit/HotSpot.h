#pragma once
// Hot spots: small clickable areas of a form object at run time. A bitmap hot
// spot is a little button drawn at a fixed place on the object (the help
// button of data-bound controls, the graph button); a whole-object hot spot
// is the object's rectangle. A mouse message on one goes to the owner's
// run-time command hook, which recognises the hot spot by its id.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

class CBitmap;
class CDC;
class CHyperOb;

class CHotSpotOb : public CObject {
    DECLARE_DYNAMIC(CHotSpotOb)
public:
    static constexpr UINT kHelpBitmapId = 27932;  // 20 x 20
    static constexpr UINT kGraphBitmapId = 27933; // 14 x 15
    static constexpr UINT kCursorId = 27913;
    static constexpr int kWholeObjectId = -1;

    // Where a bitmap hot spot sits on the owner's rectangle, row by row.
    enum Position : int {
        kTopLeft = 0,
        kTopCentre = 1,
        kTopRight = 2,
        kBottomLeft = 3,
        kBottomCentre = 4,
        kBottomRight = 5,
        kMiddleLeft = 6,
        kCentre = 7,
        kMiddleRight = 8,
    };

    // A bitmap hot spot: the bitmap resource `bitmapId` in a memory DC
    // compatible with the screen; its size is the bitmap's.
    CHotSpotOb(UINT bitmapId, int position, int dx, int dy, int message, CHyperOb* owner);
    // A whole-object hot spot, the size of the owner's rectangle now; placed
    // by the first Invalidate.
    CHotSpotOb(int message, CHyperOb* owner);
    ~CHotSpotOb() override;

    // The bitmap at (left, top); nothing for a whole-object hot spot.
    virtual void Draw(CDC* dc);
    // Inside (edges included); with `fire`, the owner's run-time command
    // answers instead.
    virtual int HitTest(int x, int y, int message, BOOL fire);
    // Places the hot spot on the owner's rectangle as it is now.
    virtual void Invalidate();
    virtual void GetRect(RECT* out) const;

    int GetId() const { return m_nId; }
    int GetPosition() const { return m_nPosition; }
    int GetMessage() const { return m_nMessage; }
    CHyperOb* GetOwner() const { return m_pOwner; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    BOOL HasBitmap() const { return m_pMemDC != nullptr; }

    // Where a hot spot of w x h with insets dx, dy sits on `rect`.
    static POINT PlaceOn(const RECT& rect, int position, int dx, int dy, int w, int h);

private:
    CHyperOb* m_pOwner = nullptr; // not owned
    int m_nId = kWholeObjectId;
    int m_nPosition = kCentre;
    int m_dx = 0;
    int m_dy = 0;
    int m_nMessage = 0;
    CDC* m_pMemDC = nullptr;       // owned
    CBitmap* m_pBitmap = nullptr;  // owned, selected into the memory DC
    CBitmap* m_pOldBitmap = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nLeft = 0;
    int m_nTop = 0;
};

// The hot spots of one form object; the list owns them.
class CHotSpotList : public CObArray {
public:
    CHotSpotList() = default;
    ~CHotSpotList() override { RemoveAll(); }

    CHotSpotOb* GetSpot(int index) const { return static_cast<CHotSpotOb*>(GetAt(index)); }
    // Draws each; the count.
    int DrawAll(CDC* dc);
    // The first non-zero hit answer; 0 when none.
    int HitTestAll(int x, int y, int message, BOOL fire);
    // Places each; the count.
    int InvalidateAll();
    // Deletes every hot spot and empties the list.
    void RemoveAll();
};
