#pragma once
// "Voir comme": the VIEW-AS phrase of a field, read into controls and built
// back from them.

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"

#include <string>

namespace progress {

class CDialogVoirComme : public CDialog {
public:
    CDialogVoirComme(int type, CWnd* parent);

    // Set before the run, the new phrase after IDOK.
    CString m_strPhrase;

    // The phrase of the members (FALSE, told, when the elements are refused).
    BOOL BuildPhrase();
    // The members and the widget from the phrase.
    void ParsePhrase();
    // 0, or the text id of what is wrong with the elements.
    UINT ValidateElements() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL SelectWidget(int widget);
    void ShowWidgetControls(int widget, BOOL show);
    void OnWidgetChanged();
    void ResetWidgetMembers(int widget);
    void ReadClauses(int widget, std::string rest);
    void EnableExpand();

    int m_width = 0;
    int m_height = 0;
    int m_sizeKind = 0;
    int m_comboSort = 0;
    int m_innerLines = 0;
    CString m_strElements;
    int m_editorHorizontal = 0;
    int m_editorVertical = 0;
    int m_noWordWrap = 0;
    int m_large = 0;
    int m_maxChars = 0;
    int m_bufferChars = 0;
    int m_bufferLines = 0;
    int m_native = 0;
    int m_radioOrientation = 0;
    int m_expand = 0;
    int m_selectionMode = 0;
    int m_noDrag = 0;
    int m_listSort = 0;
    int m_listHorizontal = 0;
    int m_listVertical = 0;
    int m_sliderOrientation = 0;
    int m_maxValue = 10;
    int m_minValue = 0;
    int m_currentWidget = -1;
    int m_type;
    CListBox m_widgets;
};

} // namespace progress
