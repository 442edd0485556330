/*
 * Keeps one attribute's properties as members, between the stored values and the controls. The
 * table stays fixed for the dialog's life, while the attribute index moves as the user steps
 * through the list.
 */
#pragma once
// "PROGRESS : Définition d'attribut": the Progress properties of a table's
// attributes, one at a time, with the defaults the rules derive.

#include "plugins/framework/TypeMaps.h"

#include "platform/core/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

namespace progress {

class CDialogDefinitionAttribut : public CDialog {
public:
    CDialogDefinitionAttribut(int table, int attribute, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadAttribute();
    void SaveAttribute();
    BOOL IsAttributeModified();
    void UpdateTypeControls();
    void SetStatusText(const CString& text);
    void Move(int step);
    void OnTypeChanged();
    void RememberShown();
    void ResetChangeFlags();
    int SelectedType() const;
    int IndexesHolding() const;

    CString m_strFormat, m_strLabel, m_strColumnLabel, m_strInitial, m_strOrder, m_strDecimals, m_strDescription,
        m_strHelp;
    int m_extent = 0;
    int m_mandatory = 0;
    int m_caseSensitive = 0;
    int m_array = 0;
    CString m_strName, m_strIndexes, m_strStatus;
    // Has no control: it feeds the default format and is stored back as loaded.
    int m_length = 0;
    // The name of the chosen type; a save derives m_logicalType from it when the two no longer
    // agree.
    CString m_strTypeText;
    unsigned short m_logicalType = 365;
    CVRToProgressType m_typeMap;
    CString m_strValExp, m_strValMsg;
    BOOL m_bValidationChanged = FALSE;
    // Read only to derive the validation texts and the default format; never stored back.
    CString m_strMinimum, m_strMaximum, m_strList, m_strFirstValue, m_strSecondValue;
    CString m_strLabelSa, m_strValMsgSa, m_strColumnLabelSa, m_strFormatSa, m_strInitialSa, m_strHelpSa;
    BOOL m_bStringAttributesChanged = FALSE;
    CString m_strViewAs;
    BOOL m_bViewAsChanged = FALSE;
    BOOL m_bTypeChanged = FALSE;
    int m_table;
    int m_attribute;
    BOOL m_bSaved = FALSE;
    CComboBox m_types;

    // The control values as last loaded or saved, in the order RememberShown lists them.
    CString m_shownTexts[8];
    int m_shownValues[4] = {};
};

} // namespace progress
