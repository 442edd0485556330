#pragma once
// The documentation dossiers of one model kind, read from the "*.DSR" files
// of the dossier directory for the command or dialog that needs them.

#include "document/WorkspaceLibrary.h"

class CDossier;

class CListDossiers : public CLibraryList {
    DECLARE_SERIAL(CListDossiers)
public:
    CListDossiers();

    // Reads every "*.DSR" file of the dossier directory and keeps the
    // dossiers of `modelKind`. TRUE when at least one file was found.
    BOOL Load(SHORT modelKind);
    // The first dossier of exactly that name, or null.
    CDossier* FindByName(const CString& name) const;

    // The standard dossiers shipped in `shippedDirectory` (their templates
    // and page header and footer file), installed when the dossier directory
    // holds no dossier: the files go into the templates and documents
    // directories, never over a file of the user's, and are compiled there;
    // then one "Standard" dossier for conceptual models and one for logical
    // models is written. A directory not configured is the program's own
    // folder of its kind. The number of dossiers written.
    static int InstallShipped(const CString& shippedDirectory);
};
