#pragma once
// The columns of a mock-up data grid, kept beside the grid control. Each
// column has a title and a data-source association of its own (an attribute
// or an information of the source model, its data description and its
// validation rule). The list is archived with the grid, lives without the
// control, and is pushed onto the control's columns after every change
// (RebuildGrid): the mirror is the reference, the control follows it.
//
// To notify is to tell the grid's mock-up document which source-model ids a
// column starts (referent kind 2) or stops (kind 4) using; nothing is told
// without a grid, a view or a mock-up document.

#include "objects/mockup/AssocRun.h"

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CArchive;
class CListCtrlMAQ;
class CRegleGestion;

// Width given to a control column per unit of length, and what the grid
// adds to the sum of its columns (record selector and borders).
inline constexpr int kMirrorColumnUnitWidth = 7;
inline constexpr int kMirrorGridExtraWidth = 40;
// Length of a column made from a control column or by "+".
inline constexpr int kMirrorDefaultLength = 10;

class CMirrorCol : public CObject {
    DECLARE_SERIAL(CMirrorCol)
public:
    // The association at its defaults, but kind label "Aucun" and kind 0.
    CMirrorCol();
    ~CMirrorCol() override;

    // The title, then the association.
    void Serialize(CArchive& ar) override;
    // Title and association (CAssocRun::CopyFrom).
    void CopyFrom(const CMirrorCol& other);

    // None: ResetSource; an attribute (6) or an information (12):
    // FillSource; anything else: nothing.
    void Bind(CObject* object, BOOL notify, CListCtrlMAQ* grid);
    // Takes the object's id, name, kind and data description (a migrated
    // key's from its origin attribute).
    void FillSource(CObject* object, BOOL notify, CListCtrlMAQ* grid);
    // Back to "Aucun"; the validation rule stays.
    void ResetSource(BOOL notify, CListCtrlMAQ* grid);
    // Sets (rule) or removes (null) the column's validation rule.
    void SetRule(CRegleGestion* rule, BOOL notify, CListCtrlMAQ* grid);

    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title) { m_strTitle = title; }
    CAssocRun& GetAssoc() { return m_assoc; }
    const CAssocRun& GetAssoc() const { return m_assoc; }

    // --- Members, in their order -----------------------------------------------------------
    CString m_strTitle;
    CAssocRun m_assoc;
};

class CMirrorColonnes : public CObArray {
    DECLARE_SERIAL(CMirrorColonnes)
public:
    CMirrorColonnes() = default;
    // Deletes every column it holds.
    ~CMirrorColonnes() override;
    CMirrorColonnes(const CMirrorColonnes&) = delete;
    CMirrorColonnes& operator=(const CMirrorColonnes&) = delete;

    // The count, then each column as a class-tagged object; reading takes
    // only CMirrorCol objects and appends to what the array holds.
    void Serialize(CArchive& ar) override;

    int GetColumnCount() const { return GetSize(); }
    // Null outside 0 .. count - 1.
    CMirrorCol* GetColumn(int index) const;

    // A new column at the end; the array owns it.
    CMirrorCol* AppendColumn();
    // For every column in order: its rule id when not 0, then its source id
    // when not 0 (appended to `ids`).
    void CollectIds(CDWordArray& ids) const;
    // Appends a copy of every column of `source` (this may not be `source`).
    void CopyColumns(const CMirrorColonnes& source);
    // With `deleteThem`: each column is removed from the front and deleted;
    // without, the array is only emptied.
    void DeleteColumns(BOOL deleteThem);
    // Removes the column (by pointer) when it is held, and then deletes it
    // when `deleteIt` is set; a column not held is left alone.
    void RemoveColumn(CMirrorCol* column, BOOL deleteIt);
    // Index of the column (by pointer); -1 when absent.
    int FindColumn(const CMirrorCol* column) const;

    // Pushes the mirror onto the grid's control: column count, bound field
    // (owner part kept only for names a group or an SQL view holds twice),
    // caption, width (7 × length) and, with `setWidths`, the control
    // column widths and the grid's width (their sum + 40). An empty mirror
    // is filled from the control's columns first; the grid then keeps the
    // control's state as its own. Nothing without a live control.
    void RebuildGrid(CListCtrlMAQ* grid, BOOL setWidths);
};
