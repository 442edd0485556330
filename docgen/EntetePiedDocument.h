#pragma once
// A dossier's page header and footer file: an RTF document of the documents
// directory whose section has a page header group and a page footer group
// ("\header", "\footer"), which may hold placeholders. It is compiled once
// into a file of the same name with the extension "BIN"; the editions write
// its two blocks at the start of their sections.

#include "docgen/BlocMaquette.h"

#include <string>

inline constexpr UINT kIdsCompilingHeaderFooter = 47024; // "Compilation Entête/Pied"

class CEntetePiedDocument : public CObject {
    DECLARE_SERIAL(CEntetePiedDocument)
public:
    CEntetePiedDocument() = default;
    // `dossier` is the owner's dossier slot, read when pictures are written.
    CEntetePiedDocument(const CString& fileName, CDossier* const* dossier);
    ~CEntetePiedDocument() override;

    CEntetePiedDocument(const CEntetePiedDocument&) = delete;
    CEntetePiedDocument& operator=(const CEntetePiedDocument&) = delete;

    // Reads, checks and cuts the source file; FALSE after any fault (shown),
    // the document then holding no text and no block. A file without a page
    // header compiles to no block at all.
    BOOL Compile();
    // Writes the compiled file whole; a failure is reported and leaves the
    // previous file as it was.
    BOOL SaveCompiled();
    // Reads the compiled file; FALSE without blocks when there is no source
    // path, the file is missing (silently) or cannot be read (reported).
    BOOL LoadCompiled();
    // TRUE when the compiled file opens for reading; failures other than a
    // missing file are reported.
    BOOL IsCompiled() const;

    // The page header (footer) block for no object, to the edition's output.
    void WriteHeader(CEdition* edition) const;
    void WriteFooter(CEdition* edition) const;

    // The two presence flags, then the present blocks (no version word).
    void Serialize(CArchive& ar) override;

    const CString& GetSourcePath() const { return m_strSourcePath; }
    // Same directory and base name, extension "BIN".
    CString GetCompiledPath() const;
    CBlocMaquette* GetHeaderBlock() const { return m_pHeader; }
    CBlocMaquette* GetFooterBlock() const { return m_pFooter; }

    // The index of the "\" of the first `word` (a control word, its "\"
    // included) that a blank, ";", "\" or "{" follows, so that "\header"
    // is not "\headery709" or "\headerl"; npos when there is none.
    static size_t FindControlWord(const std::string& text, const char* word);

private:
    BOOL CompileSteps();
    // The group that the control word `word` opens, braces included, as a
    // block; none when the word or the group's end is missing.
    CBlocMaquette* CutGroup(const char* word, UINT blockId) const;
    void FreeBlocks();

    std::string m_text;
    CBlocMaquette* m_pHeader = nullptr; // owned
    CBlocMaquette* m_pFooter = nullptr; // owned
    CString m_strSourcePath;
    CDossier* const* m_ppDossier = nullptr;
};
