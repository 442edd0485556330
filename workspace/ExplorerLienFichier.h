#pragma once
// CExplorerLienFichier: what an explorer entry of kind 118 stands for: a
// plain file linked into the workspace, or the placeholder of a model,
// sub-model or mock-up whose file cannot be read, kept so that the workspace
// file is written back unchanged.

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CExplorerLienFichier : public CObject {
    DECLARE_SERIAL(CExplorerLienFichier)
public:
    // Roles.
    enum : int {
        kLinkedFile = 0,
        kMissingModel = 1,
        kMissingSubModel = 2,
        kMissingMockup = 3,
        kMissingFile = 4
    };

    CExplorerLienFichier() = default;
    explicit CExplorerLienFichier(const CString& path, BOOL setName = TRUE) { SetPath(path, setName); }

    // Stores the full path and, when asked, the default name: what follows
    // the path's last separator (empty when it has none).
    void SetPath(const CString& path, BOOL setName);

    // Name, path, role, image, reference-only flag.
    void Serialize(CArchive& ar) override;

    CString m_strName;
    CString m_strPath;
    LONG m_nRole = kLinkedFile;
    WORD m_wImage = 18;
    LONG m_nReferenceOnly = 0;
};
