/*
 * Gives diagram code its dialogs behind an abstract interface, so that a figure or command needs
 * no dialog class of its own. For the BOOL methods FALSE means that nothing was accepted, and
 * reference parameters then keep their values.
 */
#pragma once
// The dialogs of figures and of the diagram view's commands in the program's own windows: the
// implementation of CDiagramDialogHost the program installs (CWindowDialogHosts).

#include "diagram/DiagramDialogHost.h"

class CWindowDiagramDialogHost : public CDiagramDialogHost {
public:
    BOOL EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure) override;
    BOOL ChooseLibraryIcon(CWnd* parent, CString& category, CString& icon) override;
    BOOL EditAnnotationText(CWnd* parent, CString& text, int captionId) override;
    // Returns IDOK or IDCANCEL only; choice is meaningful after IDOK.
    INT_PTR AskDeleteObjects(CWnd* parent, LONG& choice) override;
    // sameChoice is set on every return, including IDCANCEL.
    INT_PTR ConfirmDeletion(CWnd* parent, UINT kind, CMessageObject* object, BOOL ignoreDisabled,
                            BOOL& sameChoice) override;
    // A null current means there is no brush to start from; chosen gets a style and a hatch but no
    // colour.
    BOOL ChooseFillPattern(CWnd* parent, const LOGBRUSH* current, LOGBRUSH& chosen) override;
    BOOL ChooseLineStyle(CWnd* parent, const LOGPEN* current, LOGPEN& chosen) override;
    BOOL EditReliefShadow(CWnd* parent, ReliefShadowChoice& choice) override;
    BOOL ChooseMockupFile(CWnd* parent, UINT captionId, CString& path) override;
    BOOL ChooseKeepAspect(CWnd* parent, BOOL& keep) override;
    BOOL ChooseExitConditionsShown(CWnd* parent, BOOL& shown) override;
    BOOL EditDisplayOptions(CWnd* parent, CMessageDoc* document, int scope) override;
    void ShowModelVolume(CWnd* parent, const ModelVolumeTexts& volumes) override;
};
