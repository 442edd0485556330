/*
 * Runs the dialogs of figures and diagram commands, one modal dialog per call, with no state kept
 * between calls. The usual path is to load the caller's current values into the dialog, run it,
 * and write the new values back only on OK, so that Cancel leaves the caller's variables alone.
 * ConfirmDeletion departs from this by reporting its check state whatever the answer. Two methods
 * can also give up before showing a window, when the icon library or the dialog's pictures are not
 * there.
 */
#include "dialogs/WindowDiagramDialogHost.h"

#include "document/LibrariesHost.h"
#include "dialogs/diagram/ArrangementDialogs.h"
#include "dialogs/diagram/DeletionDialogs.h"
#include "dialogs/diagram/DialogStylesSymboles.h"
#include "dialogs/diagram/DialogVolumeModele.h"
#include "dialogs/diagram/StyleDialogs.h"
#include "dialogs/general/DialogAnnotation.h"
#include "dialogs/libraries/IconLibraryDialogs.h"
#include "dialogs/options/DialogOptionsAffichage.h"
#include "dialogs/document/DialogSelectionModele.h"
#include "document/ModelAccess.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/ui/WinApp.h"

#include <memory>

BOOL CWindowDiagramDialogHost::EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure)
{
    CDialogStylesSymboles sheet(styles, modelKind, figure, AfxGetMainWnd());
    if (sheet.DoModal() != IDOK)
        return FALSE;
    // The sheet's styles reach the caller's list only here, after OK.
    styles.CopyValuesFrom(sheet.GetStyles());
    return TRUE;
}

BOOL CWindowDiagramDialogHost::ChooseLibraryIcon(CWnd* parent, CString& category, CString& icon)
{
    CLibrariesHost* frame = GetLibrariesHost();
    // With no libraries host, or a host without an icon library, the method returns FALSE as on
    // Cancel and leaves both strings unchanged.
    CBibliothequeIcones* library = frame ? frame->GetIconLibrary() : nullptr;
    if (!library)
        return FALSE;
    CDialogBibliothequeIcones choose(*library, parent ? parent : AfxGetMainWnd());
    choose.m_strCategoryName = category;
    choose.m_strIconName = icon;
    if (choose.DoModal() != IDOK)
        return FALSE;
    category = choose.m_strCategoryName;
    icon = choose.m_strIconName;
    return TRUE;
}

BOOL CWindowDiagramDialogHost::EditAnnotationText(CWnd* parent, CString& text, int captionId)
{
    // Without its pictures the dialog is not shown: the text stays as it was.
    std::unique_ptr<CDialogAnnotation> made;
    // The try covers the construction alone; the pointer is declared outside it so that the dialog
    // outlives the block and can be run below.
    try {
        made = std::make_unique<CDialogAnnotation>(parent);
    } catch (const CResourceException&) {
        return FALSE;
    }
    CDialogAnnotation& dialog = *made;
    dialog.SetText(text);
    dialog.SetCaptionId(captionId);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetText(text);
    return TRUE;
}

// The choice is written only on OK, and any other result is folded into IDCANCEL, so callers have
// just two values to handle.
INT_PTR CWindowDiagramDialogHost::AskDeleteObjects(CWnd* parent, LONG& choice)
{
    CDialogSuppressionObjets dialog(parent);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        choice = dialog.m_nChoice;
    return result == IDOK ? IDOK : IDCANCEL;
}

INT_PTR CWindowDiagramDialogHost::ConfirmDeletion(CWnd* parent, UINT kind, CMessageObject* object, BOOL ignoreDisabled,
                                           BOOL& sameChoice)
{
    // Any kind other than kConfirmDelete gets the removal template.
    CDialogConfirmerSuppression dialog(kind == kConfirmDelete ? CDialogConfirmerSuppression::IDD_DELETE
                                                              : CDialogConfirmerSuppression::IDD_REMOVE,
                                       object, ignoreDisabled, parent);
    const INT_PTR answer = dialog.DoModal();
    // Copied before the answer is examined, so the caller's variable is overwritten even when
    // IDCANCEL is returned.
    sameChoice = dialog.m_bSameChoice;
    // Only these three answers go through as they are; any other way of closing the dialog comes
    // back as IDCANCEL.
    if (answer == kDeleteObject || answer == kRemoveFigure || answer == kIgnoreObject)
        return answer;
    return IDCANCEL;
}

BOOL CWindowDiagramDialogHost::ChooseFillPattern(CWnd* parent, const LOGBRUSH* current, LOGBRUSH& chosen)
{
    CDialogSelectionMotif dialog(parent);
    if (current)
        dialog.SetBrush(*current);
    // OK without a selected cell, a negative index, counts as a refusal.
    if (dialog.DoModal() != IDOK || dialog.GetSelectedCell() < 0)
        return FALSE;
    // Only style and hatch are written: if chosen came in with a red lbColor, it is still red
    // afterwards.
    chosen.lbStyle = dialog.GetBrush().lbStyle;
    chosen.lbHatch = dialog.GetBrush().lbHatch;
    return TRUE;
}

BOOL CWindowDiagramDialogHost::ChooseLineStyle(CWnd* parent, const LOGPEN* current, LOGPEN& chosen)
{
    CDialogStyleTrait dialog(parent);
    // A null current is handed on to SetPen, whereas ChooseFillPattern skips its setter in that
    // case.
    dialog.SetPen(current);
    if (dialog.DoModal() != IDOK || dialog.GetSelectedSample() < 0)
        return FALSE;
    // The pen's colour, lopnColor, is left as the caller set it.
    chosen.lopnStyle = dialog.GetPen().lopnStyle;
    chosen.lopnWidth = dialog.GetPen().lopnWidth;
    return TRUE;
}

BOOL CWindowDiagramDialogHost::EditReliefShadow(CWnd* parent, ReliefShadowChoice& choice)
{
    CDialogReliefOmbrage dialog(choice, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    choice = dialog.m_choice;
    return TRUE;
}

BOOL CWindowDiagramDialogHost::ChooseMockupFile(CWnd* parent, UINT captionId, CString& path)
{
    CDialogSelectionModele dialog(modeldoc::kMockup, kIdsMockupFilter, parent);
    // A caption id of 0 keeps the dialog's own caption.
    if (captionId != 0)
        dialog.SetCaption(AfxLoadString(captionId));
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetSelectedPath();
    return TRUE;
}

BOOL CWindowDiagramDialogHost::ChooseKeepAspect(CWnd* parent, BOOL& keep)
{
    CDialogConserverAspect dialog(parent);
    dialog.m_bKeep = keep;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    keep = dialog.m_bKeep;
    return TRUE;
}

BOOL CWindowDiagramDialogHost::ChooseExitConditionsShown(CWnd* parent, BOOL& shown)
{
    CDialogConditionsSortie dialog(parent);
    // The flag is normalised to 1 or 0 for the dialog, and only 1 reads back as TRUE: a shown of 5
    // goes in as 1 and, if left alone, returns as TRUE.
    dialog.m_nShown = shown ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    shown = dialog.m_nShown == 1;
    return TRUE;
}

BOOL CWindowDiagramDialogHost::EditDisplayOptions(CWnd* parent, CMessageDoc* document, int scope)
{
    // Nothing is copied back here; the caller learns only whether the dialog ended with OK.
    CDialogOptionsAffichage dialog(document, scope, parent);
    return dialog.DoModal() == IDOK;
}

void CWindowDiagramDialogHost::ShowModelVolume(CWnd* parent, const ModelVolumeTexts& volumes)
{
    CDialogVolumeModele dialog(volumes, parent);
    dialog.DoModal();
}
