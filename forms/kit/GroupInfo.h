#pragma once
// The record of a group of form objects: the objects sharing one group id
// (from 0; -1 is no group) are selected, moved and laid out together, and one
// of them holds this record: the group's rectangle, its code, the "Symbol"
// option, the group's own snap points and a few flags. The record is
// archived inside its holder's archive; the mock-up editor derives its own.

#include "forms/kit/PropertyIds.h"
#include "forms/kit/AnchorFmt.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CObArray;

class CGroupInfo : public CObject {
    DECLARE_SERIAL(CGroupInfo)
public:
    static constexpr int kArchiveVersion = 0;
    // Property ids (string ids of their names) and the anchor button's caption.
    static constexpr UINT kPropGroupCode = 26693;  // "(GroupCode)"
    static constexpr UINT kPropSymbol = 26695;     // "Symbol"
    static constexpr UINT kPropAnchorSnaps = kIdsPropAnchorSnaps; // "AnchorSnaps"
    static constexpr UINT kAnchorsButton = 27440;   // "&Anchors..."

    CGroupInfo();
    ~CGroupInfo() override;
    CGroupInfo(const CGroupInfo&) = delete;
    CGroupInfo& operator=(const CGroupInfo&) = delete;

    // Tag, the rectangle as 16 raw bytes, then (only after a tag when
    // loading) code, symbol, anchors on (8-bit) and, with a holder, the
    // holder's snap points.
    void Serialize(CArchive& ar) override;

    // --- Slots, in their order -----------------------------------------------
    // Rectangle, code, symbol, anchors on; the other's snap points when this
    // record has a holder; locked and the three flags.
    virtual void CopyFrom(const CGroupInfo* other);
    // Appends "(GroupCode)" (not editable), "Symbol" (editable while not
    // locked; its choices when `withChoices`) and, with a holder,
    // "AnchorSnaps"; the list owns them.
    virtual void GetProperties(CObArray& list, BOOL withChoices);
    virtual void GetBoundsRect(RECT* out) const;
    virtual int GetSymbol() const { return m_nSymbol; }
    // The group's holder while anchors are on, else null (`which` unused).
    virtual CAnchorHolder* GetAnchorHolder(int which);
    virtual CAnchorFmt* GetAnchorFmt(int which);
    virtual BOOL IsLocked() const { return m_bLocked; }
    virtual BOOL IsUnlocked() const { return !m_bLocked; }
    virtual BOOL GetOption1() const { return m_bOption1; }
    virtual BOOL GetOption2() const { return m_bOption2; }
    virtual BOOL GetOption3() const { return m_bOption3; }

    // Members, in their order.
    CRect m_rect{0, 0, 0, 0};   // the group's rectangle on the form
    CString m_strCode;          // "(GroupCode)"
    int m_nSymbol = 0;          // "Symbol": 0 "0 - Non", 1 "1 - Oui"
    BOOL m_bAnchorsOn = TRUE;   // the group has snap points (8-bit in files)
    CAnchorHolder m_anchors;    // the group's snap points
    BOOL m_bLocked = FALSE;     // the Symbol descriptor is then not editable
    BOOL m_bOption1 = TRUE;     // options only the designer reads
    BOOL m_bOption2 = TRUE;
    BOOL m_bOption3 = TRUE;
};
