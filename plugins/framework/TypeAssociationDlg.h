#pragma once
// The type-association dialog (VRL4GTypesAssociations): for each target type
// the logical type it becomes when read back, for each logical type the
// target type it is written as. It edits a map of its own and saves it to
// the library's profile on OK.

#include "plugins/framework/TypeMaps.h"

#include "platform/core/Types.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <memory>

// An owner-drawn list whose items' data are TypeCorrespondence rows, each
// drawn as two aligned columns.
class CColorListBox : public CListBox {
public:
    CColorListBox(int firstColumn, int secondColumn);
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    // 0: target name first, logical name second; 1 the other way round.
    void SetSwap(BOOL swap) { m_swap = swap; }
    BOOL GetSwap() const { return m_swap; }
    int GetFirstColumn() const { return m_firstColumn; }
    int GetSecondColumn() const { return m_secondColumn; }

private:
    // The system colours as they were at construction (the original's
    // brushes): the list does not follow a change while it is open.
    COLORREF m_windowColour;
    COLORREF m_highlightColour;
    COLORREF m_textColour;
    COLORREF m_highlightTextColour;
    int m_firstColumn;
    int m_secondColumn;
    BOOL m_swap = FALSE;
};

// The ids of the dialog in a library; the defaults are those of most
// libraries (Magic v7 and AS/400 give theirs).
struct TypeAssociationIds {
    UINT templateId = 109;
    UINT targetToLogicalRadio = 1100;
    UINT logicalToTargetRadio = 1101;
    UINT firstLabel = 1048;
    UINT secondLabel = 1049;
    UINT list = 1036;
    UINT combo = 1038;
    UINT targetTypesText = 27137;  // "Types Magic v7" ...
    UINT logicalTypesText = 27138; // "Types Vandrel"
    BOOL centreOnScreen = FALSE;   // else on the parent
};

class CTypeAssociationDlg : public CDialog {
public:
    CTypeAssociationDlg(std::unique_ptr<CVRTypeMap> typeMap, const TypeAssociationIds& ids = {},
                        CWnd* parent = nullptr);
    ~CTypeAssociationDlg() override;

    // 1 after OK (saved, or the failure told), 2 after Cancel.
    INT_PTR DoModal() override;

    CVRTypeMap& GetTypeMap() { return *m_typeMap; }
    // The checked direction's radio id; -1 before the dialog starts.
    int GetDirection() const { return m_direction; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Fill();
    void SyncCombo();
    void OnComboChanged();
    void OnListChanged();
    void SetDirection(int radioId);

    std::unique_ptr<CVRTypeMap> m_typeMap;
    TypeAssociationIds m_ids;
    std::unique_ptr<CColorListBox> m_list;
    CComboBox m_combo;
    int m_direction = -1;
};
