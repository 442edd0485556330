#pragma once
// CListCtrlMAQ: the mock-up data grid, a list of records on a screen (the
// rows of a table, a data group or a query) shown by our data grid control
// (CWrapDataGrid) hosted as an ActiveX object. It carries the data-bound
// block of the mock-up controls, but its own source is a table, a data
// group or a query, never an attribute: the data description belongs to
// its columns (CMirrorColonnes), each bound to an attribute or an
// information. A dropped rule is always a validation rule, of the grid or
// of one column.

#include "mockup/controls/BoundControl.h"
#include "mockup/controls/MirrorColonnes.h"

#include "forms/kit/GenericOcx.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>

class CWrapDataGrid;

class CListCtrlMAQ : public CBoundControl<CGenericOcx> {
    DECLARE_SERIAL(CListCtrlMAQ)
public:
    // The source kinds a grid takes.
    enum : int { kKindTable = 5, kKindGroup = 35, kKindQuery = 36 };
    // "(Colonnes)": its "..." opens the grid columns dialog.
    static constexpr UINT kIdsColumnsProperty = 36054;
    // The first file version whose grids keep their columns.
    static constexpr WORD kFirstVersionWithColumns = 131;

    CListCtrlMAQ();
    // The columns and every column in them go first.
    ~CListCtrlMAQ() override;

    // --- Replaced operations of the kit -------------------------------------------------------
    // The grid's class, short name and display name; never the insert dialog.
    BOOL OnInsertNew() override;
    // A new data grid.
    std::unique_ptr<CNativeControl> NewNativeControl() override;
    // The block's copy, then a copy of every column of the other grid.
    void CopyFrom(CHyperBaseOb* source) override;
    // A source gone resets every column, then the block's update.
    void OnUpdate(BOOL redraw, int hint) override;

    // --- The block's hooks ----------------------------------------------------------------
    int GetNormControlKind() const override;
    // A grid never fits its width to a length.
    int GetFittedWidth(int length, int category) const override;
    // The block's fields, then from version 131 the columns.
    void SerializeBound(CArchive& ar) override;
    // "(Colonnes)", "Source", "Type de la source", "Annotation", "Texte
    // libre", "Fichier associé", "Règle de validation", "Texte de la règle".
    void AppendBoundProperties(CObArray& list, int context) override;
    // The block's descriptors and "(Colonnes)".
    CPropOb* CreateBoundProperty(UINT propId, int context) override;

    // --- Binding ----------------------------------------------------------------------------
    // A table, a data group or a query binds the grid; a rule becomes a
    // validation rule; an attribute or an information changes nothing but
    // the modified flag; none clears (never searched again by name).
    void SetDataSource(CObject* modelObject, BOOL keep) override;
    void BindTable(CObject* object, BOOL keep);
    void BindGroup(CObject* object, BOOL keep);
    void BindRule(CObject* rule, BOOL keep) override;
    // A query binds; an SQL view that is no query leaves the grid unbound (36047).
    void BindSqlView(CObject* view, BOOL keep) override;
    // A rule: dialog 4004 tells whether it is the grid's or one column's;
    // none removes the grid's rule.
    void SetValidationRule(CObject* rule, BOOL keep) override;
    // The block's clearing, then (unless relinking) every column's binding.
    void ClearDataSource(BOOL keep) override;
    // Class 13 of the norm; a table, SQL view or group names its source.
    void ApplyNamingNorm(CObject* modelObject) override;

    // --- Columns ----------------------------------------------------------------------------
    CMirrorColonnes* GetColumns() const { return m_pColumns.get(); }
    // Every column's binding back to "Aucun" (with notification).
    void ResetColumnBindings();
    // The live data grid; null without one.
    CWrapDataGrid* GetDataGrid() const;

    // --- Members, after the block's, in their order --------------------------------------------
    CString m_strColumnsText;  // what "(Colonnes)" shows, "..."; not archived
    int m_bRelinking = 0;      // set by the view while it binds the grid again; not archived
    std::unique_ptr<CMirrorColonnes> m_pColumns; // never null

private:
    // Dialog 4004 (shown only when the grid has columns): FALSE on Cancel;
    // else `column` is the index of the chosen column, -1 for the grid.
    BOOL AskRuleTarget(CObject* rule, int* column);
    // BindTable and BindGroup: one behaviour.
    void BindContainer(CObject* object, BOOL keep);
};
