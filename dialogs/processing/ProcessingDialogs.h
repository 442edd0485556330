#pragma once
// Small dialogs of the processing models: the kind of a link drawn between
// two activities, and the choice of an activity name among the model's
// processing-model types.

#include "platform/ui/Dialog.h"

class CMessageDoc;

// "Tracé de lien entre activités": an activity chaining or a flow. The
// caller presets both values, runs the dialog and reads them after OK.
class CDialogTraceLien : public CDialog {
public:
    enum { IDD = 20110 };
    enum : UINT { IDC_CHAINING = 8900, IDC_FLOW = 8901, IDC_DONT_SHOW = 8950 };
    enum : int { kChaining = 0, kFlow = 1 };

    explicit CDialogTraceLien(CWnd* parent = nullptr);

    int m_nChoice = kChaining;
    int m_bDontShowAgain = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// "Sélection du type d'activité à éditer": one of the activity names of the
// document's processing-model types. The caller sets the current text
// beforehand and reads the chosen one after OK (empty when none is
// selected).
class CDialogSelectionTypeActivite : public CDialog {
public:
    enum { IDD = 20117 };
    enum : UINT { IDC_ACTIVITY_NAMES = 8650 };

    explicit CDialogSelectionTypeActivite(CMessageDoc* document, CWnd* parent = nullptr);

    CString m_strChosen;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CMessageDoc* m_pDocument;
};
