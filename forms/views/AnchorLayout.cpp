#include "forms/views/AnchorLayout.h"

#include "forms/kit/HyperOb.h"
#include "forms/views/HyperRunView.h"

#include <algorithm>

void CAnchorLayout::AddEntry(CHyperOb* object, const CFlexConstraint& horizontal, const CFlexConstraint& vertical)
{
    if (!object)
        return;
    Entry entry;
    entry.object = object;
    entry.horizontal = horizontal.Clone();
    entry.vertical = vertical.Clone();
    m_entries.push_back(std::move(entry));
}

void CAnchorLayout::Layout(int cx, int cy)
{
    if (m_entries.empty())
        return;
    if (m_nBaseWidth == 0)
        m_nBaseWidth = cx;
    if (m_nBaseHeight == 0)
        m_nBaseHeight = cy;
    if (!m_bCaptured) {
        for (Entry& entry : m_entries) {
            entry.designed = entry.object->GetDrawRect();
            entry.horizontal->Attach(m_pOwner, m_nBaseWidth);
            entry.vertical->Attach(m_pOwner, m_nBaseHeight);
        }
        m_bCaptured = TRUE;
    }
    // A window smaller than the design never shrinks the objects.
    const int dx = std::max(cx - m_nBaseWidth, 0);
    const int dy = std::max(cy - m_nBaseHeight, 0);
    for (Entry& entry : m_entries) {
        CRect placed(entry.designed.left + entry.horizontal->FirstOffset(dx),
                     entry.designed.top + entry.vertical->FirstOffset(dy),
                     entry.designed.right + entry.horizontal->SecondOffset(dx),
                     entry.designed.bottom + entry.vertical->SecondOffset(dy));
        if (placed == entry.object->GetDrawRect())
            continue;
        entry.object->SetPosition(&placed);
        entry.object->OnUpdate(TRUE, 0);
    }
}

std::unique_ptr<CFlexConstraint> CAnchorLayout::HorizontalRule(int mode)
{
    switch (mode) {
    case 1:
        return CHorzFlexConstraint::Shift.Clone();
    case 2:
        return CHorzFlexConstraint::Expand.Clone();
    case 3:
        return std::make_unique<CHorzFlexConstraint>(0.5f, 0.5f);
    default:
        return CHorzFlexConstraint::Fixed.Clone();
    }
}

std::unique_ptr<CFlexConstraint> CAnchorLayout::VerticalRule(int mode)
{
    switch (mode) {
    case 1:
        return CVertFlexConstraint::Shift.Clone();
    case 2:
        return CVertFlexConstraint::Expand.Clone();
    case 3:
        return std::make_unique<CVertFlexConstraint>(0.5f, 0.5f);
    default:
        return CVertFlexConstraint::Fixed.Clone();
    }
}
