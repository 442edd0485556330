/*
 * Archives and copies a group's record and describes it to the properties box. Whether the record
 * has snap points is decided by GetAnchorHolder alone, and the other methods test its answer for
 * null when they need them. That answer follows m_bAnchorsOn at once, so in Serialize and CopyFrom
 * it matters whether the call comes before or after the flag changes.
 */
#include "forms/kit/GroupInfo.h"

#include "forms/kit/HyperOb.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/kit/PropExtended.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"

IMPLEMENT_SERIAL(CGroupInfo, CObject, 0)

CGroupInfo::CGroupInfo() = default;

CGroupInfo::~CGroupInfo() = default;

void CGroupInfo::Serialize(CArchive& ar)
{
    ObjectArchiveTag tag(ar, this, kArchiveVersion);
    if (ar.IsStoring()) {
        tag.Write();
        // The casts fix the width of each value in the file. Loading reads the same widths in the
        // same order, so the two halves must change together.
        ar << static_cast<LONG>(m_rect.left) << static_cast<LONG>(m_rect.top) << static_cast<LONG>(m_rect.right)
           << static_cast<LONG>(m_rect.bottom);
        ar << m_strCode;
        ar << static_cast<LONG>(m_nSymbol);
        ar << static_cast<BYTE>(m_bAnchorsOn ? 1 : 0);
        if (CAnchorFmt* snaps = GetAnchorFmt(0))
            snaps->Serialize(ar);
        return;
    }
    const BOOL tagged = tag.Read();
    LONG side[4] = {};
    for (LONG& value : side)
        ar >> value;
    // Kept within the sides its members can have, so that moving the group
    // with them stays in range whatever the file holds.
    m_rect.SetRect(CHyperOb::ClampSide(side[0]), CHyperOb::ClampSide(side[1]), CHyperOb::ClampSide(side[2]),
                   CHyperOb::ClampSide(side[3]));
    // Files from before the tag hold the rectangle only.
    if (!tagged)
        return;
    // The flag is a single byte in the file but a wider BOOL in memory. Reading it straight into
    // the member would swallow bytes of the snap points behind it.
    LONG symbol = 0;
    BYTE anchorsOn = 0;
    ar >> m_strCode;
    ar >> symbol;
    ar >> anchorsOn;
    m_nSymbol = symbol;
    m_bAnchorsOn = anchorsOn;
    // Must follow the assignment of the flag: after a zero byte this is null and no snap points
    // are read, just as none were written.
    if (CAnchorFmt* snaps = GetAnchorFmt(0))
        snaps->Serialize(ar);
}

void CGroupInfo::CopyFrom(const CGroupInfo* other)
{
    if (!other || other == this)
        return;
    // The snap points come over only into a record that has them itself.
    CAnchorFmt* snaps = GetAnchorFmt(0);
    m_rect = other->m_rect;
    m_strCode = other->m_strCode;
    m_nSymbol = other->m_nSymbol;
    m_bAnchorsOn = other->m_bAnchorsOn;
    if (snaps)
        snaps->CopyFrom(other->m_anchors.GetFormat());
    // Serialize leaves these four out, so a newly loaded record has their defaults.
    m_bLocked = other->m_bLocked;
    m_bOption1 = other->m_bOption1;
    m_bOption2 = other->m_bOption2;
    m_bOption3 = other->m_bOption3;
}

void CGroupInfo::GetProperties(CObArray& list, BOOL withChoices)
{
    auto* code = new CPropStr(m_strCode, kPropGroupCode, FALSE, 0);
    code->m_nEditorCtrl = kPropEditorText;
    code->m_bEditable = FALSE;
    list.Add(code);

    auto* symbol = new CPropCombo(m_nSymbol, kPropSymbol);
    symbol->m_nEditorCtrl = kPropEditorChoice;
    symbol->m_bEditable = !m_bLocked;
    if (withChoices) {
        symbol->AddChoice("0 - Non", 0);
        symbol->AddChoice("1 - Oui", 1);
    }
    list.Add(symbol);

    if (CAnchorHolder* holder = GetAnchorHolder(0))
        list.Add(new CPropAnchor(*holder->GetFormat(), kPropAnchorSnaps));
}

void CGroupInfo::GetBoundsRect(RECT* out) const
{
    if (out)
        *out = m_rect;
}

CAnchorHolder* CGroupInfo::GetAnchorHolder(int) { return m_bAnchorsOn ? &m_anchors : nullptr; }

CAnchorFmt* CGroupInfo::GetAnchorFmt(int which)
{
    CAnchorHolder* holder = GetAnchorHolder(which);
    return holder ? holder->GetFormat() : nullptr;
}
