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
};
