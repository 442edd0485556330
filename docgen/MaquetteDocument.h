#pragma once
// One documentation template: an RTF file of the templates directory cut by
// the keywords #HEADER#, #BODY#, #FOOTER# and #END# into the blocks a level
// writes before its objects, once per object and after them. It is compiled
// once into a file of the same name with the extension "BIN", which is all
// that generation reads.

#include "docgen/BlocMaquette.h"

#include <string>
#include <vector>

class CMaquetteDocument : public CObject {
    DECLARE_SERIAL(CMaquetteDocument)
public:
    // The version word the compiled file begins with (read, not checked).
    static constexpr WORD kFileVersion = 32;

    CMaquetteDocument() = default;
    // `dossier` is the owning level's dossier slot, read when pictures are written.
    CMaquetteDocument(const CString& fileName, CDossier* const* dossier);
    ~CMaquetteDocument() override;

    CMaquetteDocument(const CMaquetteDocument&) = delete;
    CMaquetteDocument& operator=(const CMaquetteDocument&) = delete;

    // Reads, checks and cuts the source file; FALSE after any fault (shown),
    // the template then holding no text and no block.
    BOOL Compile();
    // Writes the compiled file whole; a failure is reported and leaves the
    // previous file as it was.
    BOOL SaveCompiled();
    // Reads the compiled file; FALSE without blocks when it is missing
    // (silently) or cannot be read (reported).
    BOOL LoadCompiled();

    void WriteHeaderBlock(CEdition* edition) const;
    void WriteBodyBlock(CEdition* edition, CMessageObject* object, CObject* other, int index) const;
    void WriteFooterBlock(CEdition* edition) const;

    // Version word, the three presence flags, then the present blocks.
    void Serialize(CArchive& ar) override;

    const CString& GetSourcePath() const { return m_strSourcePath; }
    // Same directory and base name, extension "BIN".
    CString GetCompiledPath() const;
    CBlocMaquette* GetHeaderBlock() const { return m_pHeader; }
    CBlocMaquette* GetBodyBlock() const { return m_pBody; }
    CBlocMaquette* GetFooterBlock() const { return m_pFooter; }

private:
    struct Keyword {
        int groupStart = -1;
        int groupEnd = -1;
        bool located = false;
    };

    BOOL CompileSteps();
    BOOL SplitTemplate();
    Keyword LocateKeyword(const char* keyword);
    // The first and last index of the keyword from `from` on; FALSE when absent.
    BOOL FindKeyword(const char* keyword, int& first, int& last) const;
    // Removes text[first..last], moving the positions kept after it.
    void RemoveText(int first, int last);
    void FreeBlocks();
    char At(int index) const;

    std::string m_text;
    CBlocMaquette* m_pHeader = nullptr; // owned
    CBlocMaquette* m_pBody = nullptr;   // owned
    CBlocMaquette* m_pFooter = nullptr; // owned
    CString m_strSourcePath;
    CDossier* const* m_ppDossier = nullptr;
    std::vector<int*> m_keptPositions; // moved by RemoveText while the blocks are cut
};
