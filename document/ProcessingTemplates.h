#pragma once
// Processing-model templates: the named kinds of processing model that
// sub-models follow (the word for activities, the level, the method tools
// left out), the installation's library "VANDREL.MT" and each processing
// model's own list.

#include "document/WorkspaceLibrary.h"

class CFile;

// Levels of a template.
enum : WORD { kTemplateConceptual = 0, kTemplateOrganisational = 1, kTemplateLogical = 2 };

class CModeleTraitement : public CObject {
    DECLARE_SERIAL(CModeleTraitement)
public:
    CModeleTraitement() = default;

    // Creates the target when it is null; the excluded commands are replaced.
    void CopyTo(CModeleTraitement*& target) const;

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& name) { m_strName = name; }
    const CString& GetAlias() const { return m_strAlias; }
    void SetAlias(const CString& alias) { m_strAlias = alias; }
    const CString& GetActivityName() const { return m_strActivityName; }
    void SetActivityName(const CString& name) { m_strActivityName = name; }
    WORD GetLevel() const { return m_wLevel; }
    void SetLevel(WORD level) { m_wLevel = level; }
    // The method-tool commands that sub-models of this template may not use.
    CWordArray& GetExcludedCommands() { return m_excludedCommands; }
    const CWordArray& GetExcludedCommands() const { return m_excludedCommands; }
    BOOL IsCommandExcluded(WORD command) const;

    // Version 2: name, activity name, level, alias, then the excluded
    // commands (a 16-bit count and the ids), which version 1 lacked.
    void Serialize(CArchive& ar) override;

private:
    CString m_strName;
    CString m_strActivityName;
    WORD m_wLevel = kTemplateConceptual;
    CString m_strAlias;
    CWordArray m_excludedCommands;
};

class CListModelesTraitement : public CLibraryList {
    DECLARE_SERIAL(CListModelesTraitement)
public:
    CListModelesTraitement() : CLibraryList(RUNTIME_CLASS(CModeleTraitement)) {}

    static constexpr const char* kFileName = "VANDREL.MT";
    static CString GetLibraryPath();

    // 1 when the library file was read; 0 when it is missing, held by others
    // beyond the retries (silently), or cannot be opened (reported). A
    // damaged file leaves the library as it was and passes the archive
    // exception on.
    BOOL Load();
    // As Load, a damaged file being reported here (0, the library as it was).
    BOOL LoadReportingErrors();
    // 1 when written. Without a reservation, the file is written as an
    // exclusive open would; with the edit's reservation, under it (the
    // caller releases it afterwards). A failure is reported.
    BOOL Save(CFile* lockHolder = nullptr);
    // Reserves the library for an edit, with the messages of this library;
    // TRUE when the edit may save.
    static BOOL Reserve(CFile*& lockHolder);

    // Exact, byte-wise comparisons; null when none matches.
    CModeleTraitement* FindByName(const CString& name) const;
    CModeleTraitement* FindByAlias(const CString& alias) const;
    CModeleTraitement* FindByActivity(const CString& activityName) const;
    // The target's templates are deleted, then it receives new copies of
    // this list's, in order.
    void CopyTo(CListModelesTraitement& target) const;

    CModeleTraitement* GetAt(POSITION pos) const { return static_cast<CModeleTraitement*>(m_list.GetAt(pos)); }
};
