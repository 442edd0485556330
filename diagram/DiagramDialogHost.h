#pragma once
// CDiagramDialogHost: the dialogs of figures and of the diagram view's
// commands (symbol styles, free icons, annotation texts, fill, line, relief
// and display choices, deletion, the model's volume), which the windows
// define. The program installs the implementation that opens them, tests
// install doubles. With no host installed every question gets the answer
// its dialog gives when it is closed without OK (told at each function).

#include "platform/core/MessageBox.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CFigure;
class CListStylesSymbole;
class CMessageDoc;
class CMessageObject;
class CWnd;

class CDiagramDialogHost {
public:
    virtual ~CDiagramDialogHost() = default;

    // The symbol style sheet on a working copy of `styles`, offering the
    // styles of the model kind (1, 3 or 4) and the own style of `figure`
    // (may be null). On OK each style takes the values of its working copy,
    // the figure's own style its edited values, and the answer is TRUE.
    // No host: FALSE, nothing changed.
    virtual BOOL EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure) = 0;

    // --- Free icons
    // The icon library dialog in choice mode, preset with the category and
    // icon names, which come back as chosen on OK (TRUE). No host: FALSE.
    virtual BOOL ChooseLibraryIcon(CWnd* parent, CString& category, CString& icon)
    {
        (void)parent;
        (void)category;
        (void)icon;
        return FALSE;
    }
    // --- Diagram figures and the diagram's delete command
    // The text of a free text or annotation figure in the annotation text
    // dialog; `captionId` a string id for its caption, -1 its own caption.
    // TRUE on OK with `text` replaced. No host: FALSE, text unchanged.
    virtual BOOL EditAnnotationText(CWnd* parent, CString& text, int captionId)
    {
        (void)parent;
        (void)text;
        (void)captionId;
        return FALSE;
    }
    // Whether the selected model objects are deleted from the model
    // (`choice` 0) or removed from the active sub-model (1): IDOK or
    // IDCANCEL. No host: IDCANCEL, choice unchanged.
    virtual INT_PTR AskDeleteObjects(CWnd* parent, LONG& choice)
    {
        (void)parent;
        (void)choice;
        return IDCANCEL;
    }
    // The confirmation of one object's deletion: kConfirmDelete for an
    // object other sub-models show too, kConfirmRemove for its last figure.
    // Answers kDeleteObject, kRemoveFigure, kIgnoreObject or IDCANCEL;
    // `sameChoice` set when the answer holds for the remaining objects.
    // No host: IDCANCEL, sameChoice unchanged.
    enum ConfirmDeletionKind : UINT { kConfirmDelete = 26051, kConfirmRemove = 25819 };
    enum ConfirmDeletionAnswer : INT_PTR { kDeleteObject = 26013, kRemoveFigure = 26046, kIgnoreObject = 5 };
    virtual INT_PTR ConfirmDeletion(CWnd* parent, UINT kind, CMessageObject* object, BOOL ignoreDisabled,
                                    BOOL& sameChoice)
    {
        (void)parent;
        (void)kind;
        (void)object;
        (void)ignoreDisabled;
        (void)sameChoice;
        return IDCANCEL;
    }

    // --- Diagram view commands
    // The fill pattern among the drawn cells, opened on `current` (null: no
    // cell chosen); TRUE on OK with the pattern in `chosen` (style and hatch;
    // the colour as it came in). No host: FALSE.
    virtual BOOL ChooseFillPattern(CWnd* parent, const LOGBRUSH* current, LOGBRUSH& chosen)
    {
        (void)parent;
        (void)current;
        (void)chosen;
        return FALSE;
    }
    // The line style among the drawn samples, opened on `current` (null:
    // none); TRUE on OK with the style and width in `chosen`. No host: FALSE.
    virtual BOOL ChooseLineStyle(CWnd* parent, const LOGPEN* current, LOGPEN& chosen)
    {
        (void)parent;
        (void)current;
        (void)chosen;
        return FALSE;
    }
    // The relief and shadow of the selected symbols: `choice` comes in with
    // what the selection shows and goes out as chosen on OK. No host: FALSE.
    struct ReliefShadowChoice {
        BOOL shadowAllowed = FALSE;
        int shadow = 0; // 0 or 1
        BOOL shadowMixed = FALSE;
        BOOL reliefAllowed = FALSE;
        int relief = 0; // 0 none, else the colour set 1-5
        BOOL reliefMixed = FALSE;
    };
    virtual BOOL EditReliefShadow(CWnd* parent, ReliefShadowChoice& choice)
    {
        (void)parent;
        (void)choice;
        return FALSE;
    }
    // The model-selection dialog on mock-up files (kind 5, their file
    // filter), with the caption of string `captionId` (0: the template's);
    // on OK the full path it names. No host: FALSE, unchanged.
    virtual BOOL ChooseMockupFile(CWnd* parent, UINT captionId, CString& path)
    {
        (void)parent;
        (void)captionId;
        (void)path;
        return FALSE;
    }
    // Whether the selected figures keep their appearance (`keep` comes in as
    // proposed). No host: FALSE, unchanged.
    virtual BOOL ChooseKeepAspect(CWnd* parent, BOOL& keep)
    {
        (void)parent;
        (void)keep;
        return FALSE;
    }
    // Whether the exit conditions of the selected activities are shown
    // (`shown` comes in as proposed). No host: FALSE, unchanged.
    virtual BOOL ChooseExitConditionsShown(CWnd* parent, BOOL& shown)
    {
        (void)parent;
        (void)shown;
        return FALSE;
    }
    // The display options of the document, opened on scope 1 (the model),
    // 2 (the shown sub-model) or 3 (its selected figures); the dialog applies
    // what the user changed on OK (TRUE). No host: FALSE.
    virtual BOOL EditDisplayOptions(CWnd* parent, CMessageDoc* document, int scope)
    {
        (void)parent;
        (void)document;
        (void)scope;
        return FALSE;
    }
    // The global volume of the model (in thousands): the six numbers as
    // shown, estimated then computed for the first row, the second row and
    // the total; `tablesOnly` hides the second row and names the first one
    // after the tables. No host: nothing shown.
    struct ModelVolumeTexts {
        CString firstEstimated, firstComputed;
        CString secondEstimated, secondComputed;
        CString totalEstimated, totalComputed;
        BOOL tablesOnly = FALSE;
    };
    virtual void ShowModelVolume(CWnd* parent, const ModelVolumeTexts& volumes)
    {
        (void)parent;
        (void)volumes;
    }
};

// Null when none is installed.
CDiagramDialogHost* GetDiagramDialogHost();
// Returns the previous one.
CDiagramDialogHost* SetDiagramDialogHost(CDiagramDialogHost* host);
