#pragma once
// What the pages of the edition properties sheet ask of the dossier dialog
// around them: marking the dossier modified, the after-change rule on an
// element, taking entries out of the composition, the file chooser. The
// dialog answers through CDialogDossierPageHost; tests give the pages a
// double instead.

#include "platform/core/String.h"

inline constexpr UINT kIdsCompilationEnded = 47038; // "Fin de compilation. Aucune erreur rencontrée..."

class CDialogDossier;
class CVrItem;

class CDossierPageHost {
public:
    virtual ~CDossierPageHost() = default;

    // The dossier is modified: the dialog's flag is set and its buttons updated.
    virtual void MarkModified() = 0;
    // The after-change rule with the content test already made: an element
    // of the tree is selected and bold when it has content; an element of
    // the composition leaves it when it has none. The dossier is modified.
    virtual void ApplyElementState(CVrItem* element, BOOL hasContent) = 0;
    // The selected composition entries leave the composition and the tree
    // gets the focus.
    virtual void RemoveSelectedEntries() = 0;
    // Whether the attached header/footer file has its compiled form, which
    // the header/footer part needs to enter the composition.
    virtual void SetHeaderFooterReady(BOOL ready) = 0;
    // The chooser of a presentation file or a template (5050) for a file
    // kind, preset with `name`; TRUE with the chosen name on OK.
    virtual BOOL ChooseFile(int fileKind, CString& name) = 0;
};

// The dossier dialog as the pages' host.
class CDialogDossierPageHost : public CDossierPageHost {
public:
    explicit CDialogDossierPageHost(CDialogDossier* dialog = nullptr) : m_pDialog(dialog) {}
    void SetDialog(CDialogDossier* dialog) { m_pDialog = dialog; }

    void MarkModified() override;
    void ApplyElementState(CVrItem* element, BOOL hasContent) override;
    void RemoveSelectedEntries() override;
    void SetHeaderFooterReady(BOOL ready) override;
    BOOL ChooseFile(int fileKind, CString& name) override;

private:
    CDialogDossier* m_pDialog;
};

// A name read from a dossier file that is not a plain file name is refused
// (the user is told) and taken as empty. TRUE when the name was kept.
BOOL AcceptDossierFileName(CString& name);
// "Voir...": the file of that name in the configured directory of that kind,
// opened in the word processor, when the directory is known.
void OpenDocumentationFile(int directoryKind, const CString& name);
