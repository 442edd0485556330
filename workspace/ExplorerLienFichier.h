#pragma once
// CExplorerLienFichier: an explorer entry (kind 118) for a file the workspace
// only points at: a linked file that opens with the desktop's program, or
// the placeholder of a model, sub-model or mock-up whose file cannot be read,
// kept so that the next save writes its line back unchanged.

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CExplorerLienFichier : public CObject {
    DECLARE_SERIAL(CExplorerLienFichier)
public:
    // What the entry stands for.
    enum : int {
        kLinkedFile = 0,
        kMissingModel = 1,
        kOtherSubModel = 2, // a sub-model of a model that is not the current one
        kMissingMockup = 3,
        kMissingFile = 4, // a linked file whose file is gone
    };
    // Images of the explorer's list: a linked file, a placeholder.
    enum : short { kImageLinkedFile = 18, kImageMissing = 19 };

    CExplorerLienFichier() = default;

    // The full path; with `setName`, the name becomes what follows its last
    // separator (empty when it has none).
    void SetPath(const CString& path, BOOL setName);
    const CString& GetPath() const { return m_strPath; }
    BOOL IsPlaceholder() const { return m_nRole >= kMissingModel && m_nRole <= kMissingMockup; }

    // Name, path, role, image, reference-only flag.
    void Serialize(CArchive& ar) override;

    CString m_strName;
    CString m_strPath;
    int m_nRole = kLinkedFile;
    short m_nImage = kImageLinkedFile;
    // A placeholder model's "@o", written back as it was read.
    int m_nReferenceOnly = 0;
};
