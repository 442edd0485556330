#pragma once
// The run-time layout of a form whose window is larger than the form was
// designed for: each anchored object keeps the rectangle it had when the
// layout first ran, and its edges follow the growth of the client area by
// the two factors of its horizontal and vertical constraint (near edge, far
// edge). A window smaller than the design moves nothing. The run view owns
// one layout per run.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"
#include "platform/ui/FlexDialog.h"

#include <memory>
#include <vector>

class CHyperOb;
class CHyperRunView;

class CAnchorLayout {
public:
    explicit CAnchorLayout(CHyperRunView* owner) : m_pOwner(owner) {}
    CAnchorLayout(const CAnchorLayout&) = delete;
    CAnchorLayout& operator=(const CAnchorLayout&) = delete;

    // The object (owned by the form) follows with copies of the constraints.
    void AddEntry(CHyperOb* object, const CFlexConstraint& horizontal, const CFlexConstraint& vertical);
    // The client size the designed rectangles belong to; 0 takes the size of
    // the next layout.
    void SetBaseSize(int cx, int cy)
    {
        m_nBaseWidth = cx;
        m_nBaseHeight = cy;
    }
    int GetBaseWidth() const { return m_nBaseWidth; }
    int GetBaseHeight() const { return m_nBaseHeight; }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // Places the objects for a client area of cx by cy. The first layout
    // takes the objects' rectangles as designed.
    void Layout(int cx, int cy);

    // The constraint of a flex mode: 0 none, 1 shift, 2 expand, 3 half way.
    static std::unique_ptr<CFlexConstraint> HorizontalRule(int mode);
    static std::unique_ptr<CFlexConstraint> VerticalRule(int mode);

private:
    struct Entry {
        CRect designed;
        CHyperOb* object = nullptr;
        std::unique_ptr<CFlexConstraint> horizontal;
        std::unique_ptr<CFlexConstraint> vertical;
    };

    CHyperRunView* m_pOwner;
    BOOL m_bCaptured = FALSE;
    int m_nBaseWidth = 0;
    int m_nBaseHeight = 0;
    std::vector<Entry> m_entries;
};
