#pragma once
// Snap points: the places on a drawn form object where the ends of lines and
// connectors attach. Each point sits at one of nine reference points of the
// object's rectangle plus an offset (pixels or percent of the object's size),
// caps how many first and second line ends may attach, and may give attached
// lines a colour and carry a tool tip.
//
// CAnchorSnap is one point, CAnchorFmt the list (the "AnchorSnaps" property
// value) and CAnchorHolder the companion of the object that owns the list: it
// places the points (rotation included), draws them in the design view and
// keeps attached lines in step when the object moves.

#include "forms/kit/HyperListFmt.h"
#include "platform/core/Types.h"

class CArchive;
class CBitmap;
class CDC;
class CHyperOb;

// The reference points a snap point is placed from, in the order the user
// sees them.
enum AnchorSnapType : int {
    kSnapTopLeft = 0,
    kSnapTopRight = 1,
    kSnapBottomRight = 2,
    kSnapBottomLeft = 3,
    kSnapTop = 4,
    kSnapRight = 5,
    kSnapBottom = 6,
    kSnapLeft = 7,
    kSnapMiddle = 8,
    kSnapTypeCount = 9,
};

// The default snap point masks of the object classes (bit i: type i).
inline constexpr unsigned kSnapMaskSides = 0xF0;   // top, right, bottom, left
inline constexpr unsigned kSnapMaskEllipse = 0x1F0; // the sides and the middle

// The point of `rect` that `type` names, halves by integer division; (0, 0)
// for an unknown type.
POINT AnchorReferencePoint(const RECT& rect, int type);

class CAnchorSnap : public CObject {
public:
    static constexpr int kArchiveVersion = 2;
    static constexpr int kNoLimit = -1;
    // The fewest bytes a point takes in an archive (no tag, no colour, no tip).
    static constexpr UINT kMinArchivedSize = 2 + 4 + 4 + 4 + 2;

    CAnchorSnap() = default;
    void CopyFrom(const CAnchorSnap& other);
    // Every field but the id (tips compared exactly).
    BOOL IsEqual(const CAnchorSnap& other) const;
    void Serialize(CArchive& ar) override;

    // Whether one more first end (in TRUE) or second end may attach.
    BOOL CanTakeEnd(BOOL firstEnd) const;

    int m_nId = -1;
    int m_nType = kSnapTopLeft;
    int m_dX = 0;
    int m_dY = 0;
    BOOL m_bByPixel = TRUE;
    int m_nSnappedIn = 0;      // first ends attached now
    int m_nSnappedOut = 0;     // second ends attached now
    int m_nMaxSnappedIn = 99;  // -1: no limit, 0: none
    int m_nMaxSnappedOut = 99;
    int m_nGridOffset = 0;     // kept and edited only
    COLORREF m_clrColor = static_cast<COLORREF>(-1);
    BOOL m_bUseColor = FALSE;
    CString m_strTip;
};

class CAnchorFmt : public CHyperListFmt {
    DECLARE_SERIAL(CAnchorFmt)
public:
    CAnchorFmt() = default;

    void Serialize(CArchive& ar) override;
    // The records, then next id and limit.
    CHyperListFmt* CopyFrom(const CHyperListFmt* other) override;
    CObject* NewItem() const override;
    void CopyItem(CObject* destination, const CObject* source) const override;
    BOOL ItemEquals(const CObject* item, const CObject* other) const override;
    UINT GetMinArchivedItemSize() const override { return CAnchorSnap::kMinArchivedSize; }

    // Every field a fresh point has, but id and tip.
    virtual void InitItem(CAnchorSnap* snap) const;

    CAnchorSnap* GetSnap(int index) const { return static_cast<CAnchorSnap*>(GetItem(index)); }
    // The first point with that id among the first `count` (all when -1).
    CAnchorSnap* FindById(int id, int count = -1) const;

    // Where the point `id` lies on `rect`, rotated by `angle` degrees about
    // (cx, cy); `colour`, when given, gets the colour attached lines take
    // (-1 for none). FALSE, nothing written, when no point has the id.
    BOOL ComputePoint(const RECT& rect, int cx, int cy, double angle, POINT* out, int* colour, int id) const;

    int m_nNextId = 0;
    // When above 0, only the first `m_nLimit` points count.
    int m_nLimit = -1;
};

class CAnchorHolder {
public:
    static constexpr UINT kSnapBitmapId = 27969;
    static constexpr COLORREF kDefaultMarkColor = 0x00FF0000;

    explicit CAnchorHolder(CHyperOb* owner = nullptr) : m_pOwner(owner) {}
    virtual ~CAnchorHolder();
    CAnchorHolder(const CAnchorHolder&) = delete;
    CAnchorHolder& operator=(const CAnchorHolder&) = delete;

    // The number of points that count: all, or the format's limit when smaller.
    virtual int GetCount() const;
    virtual CAnchorFmt* GetFormat() { return &m_fmt; }
    const CAnchorFmt* GetFormat() const { return &m_fmt; }
    // FALSE: points are drawn as marks, not from bitmap 27969.
    virtual BOOL UsesBitmap() const { return FALSE; }
    // Draws the counted points in the design view when `show` is set and the
    // DC is no printer.
    virtual void DrawSnaps(CDC* dc, BOOL show);
    virtual BOOL LoadSnapBitmap(CBitmap& bitmap);
    // A 5 x 5 framed square with a cross at (x, y), its centre moved by the
    // view's zoom; blue when `colour` is -1.
    virtual void DrawSnapMark(CDC* dc, int x, int y, COLORREF colour);
    // The bitmap centred on (x, y), keeping its size on screen at any zoom.
    virtual void DrawSnapBitmap(CDC* dc, int x, int y, int width, int height, CDC* memDC);

    CHyperOb* GetOwner() const { return m_pOwner; }
    void SetOwner(CHyperOb* owner) { m_pOwner = owner; }

    // Removes every point, then one point of type i for each set bit i (0-8),
    // numbered from the format's next id.
    void SetDefaultSnaps(unsigned mask);
    // Where a point lies on the owner now. `*ref` is an index (byIndex) or an
    // id; TRUE when the point differs from `*point`, which then takes it. A
    // point that no record has: FALSE and `*ref` becomes -1.
    BOOL GetSnapPoint(POINT* point, int* ref, int* colour, BOOL byIndex);
    CAnchorSnap* FindSnap(int id) const;
    // FALSE when no point has the id or a line end is attached to it.
    BOOL RemoveSnap(int id);
    // Any counted point with an attached end.
    BOOL HasConnections() const;
    // Moves the attached ends of `connectors` (the view's lines with attached
    // ends when null); TRUE when any line moved.
    BOOL RefreshConnectors(CObArray* connectors);
    // Frees every line end attached to the owner; the number freed. The
    // points' counts are left to the caller.
    int DetachAllConnectors();
    // How far the snap marks may reach outside the owner's rectangle.
    void GetSnapMargin(SIZE* out) const;
    // Sets every point's attached counts to 0.
    void ResetCounts();

    // The lines attached to the owner, made during a routing pass only.
    CObArray* GetConnectors() const { return m_pConnectors; }
    CObArray* EnsureConnectors();
    void FreeConnectors();

protected:
    CHyperOb* m_pOwner = nullptr; // not owned
    CObArray* m_pConnectors = nullptr; // owned array, its lines not
    CAnchorFmt m_fmt;
};
