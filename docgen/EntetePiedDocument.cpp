#include "docgen/EntetePiedDocument.h"

#include "docgen/CompiledFile.h"
#include "docgen/TemplateText.h"
#include "foundation/PathUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <cstring>

IMPLEMENT_SERIAL(CEntetePiedDocument, CObject, 0)

namespace {

constexpr int kCompileSteps = 8;
// The compiled file is small: read and written with a small buffer.
constexpr int kArchiveBuffer = 512;

} // namespace

CEntetePiedDocument::CEntetePiedDocument(const CString& fileName, CDossier* const* dossier) : m_ppDossier(dossier)
{
    CString directory;
    GetConfiguredDirectory(kDirDocuments, directory);
    m_strSourcePath = directory + fileName;
}

CEntetePiedDocument::~CEntetePiedDocument() { FreeBlocks(); }

void CEntetePiedDocument::FreeBlocks()
{
    delete m_pHeader;
    delete m_pFooter;
    m_pHeader = m_pFooter = nullptr;
}

CString CEntetePiedDocument::GetCompiledPath() const { return CompiledPathOf(m_strSourcePath); }

size_t CEntetePiedDocument::FindControlWord(const std::string& text, const char* word)
{
    const size_t length = std::strlen(word);
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        if (at + length >= text.size())
            break;
        const char next = text[at + length];
        if (next == ' ' || next == ';' || next == '\\' || next == '{')
            return at;
    }
    return std::string::npos;
}

// --- Compilation ---------------------------------------------------------------------------

BOOL CEntetePiedDocument::Compile()
{
    const BOOL compiled = RunCompilation(AfxLoadString(kIdsCompilingHeaderFooter) + " " + m_strSourcePath,
                                         kCompileSteps, [this] { return CompileSteps(); });
    m_text.clear();
    m_text.shrink_to_fit();
    if (!compiled)
        FreeBlocks();
    for (CBlocMaquette* block : {m_pHeader, m_pFooter})
        if (block)
            block->FreeText();
    return compiled;
}

BOOL CEntetePiedDocument::CompileSteps()
{
    FreeBlocks();
    if (!LoadTemplateText(m_strSourcePath, m_text))
        return FALSE;
    StatusProgressStep();
    if (!HasRtfSignature(m_text)) {
        AfxMessageBox(AfxLoadString(kIdsNotRtf), MB_OK);
        return FALSE;
    }
    StatusProgressStep();
    RemoveLineBreaks(m_text);
    StatusProgressStep();
    {
        // The registries stay locked only while the numbers are rewritten.
        CTemplateStyles styles;
        if (!styles.Begin())
            return FALSE;
        // The tables are control words here: a page header file may name
        // them in its text.
        styles.RewriteFonts(m_text, FindControlWord(m_text, "\\fonttbl"));
        StatusProgressStep();
        styles.RewriteColors(m_text, FindControlWord(m_text, "\\colortbl"));
        StatusProgressStep();
    }
    // A footer counts only with a header.
    m_pHeader = CutGroup("\\header", kIdsBlockPageHeader);
    if (m_pHeader)
        m_pFooter = CutGroup("\\footer", kIdsBlockPageFooter);
    StatusProgressStep();
    for (CBlocMaquette* block : {m_pHeader, m_pFooter}) {
        if (block && !block->ScanPlaceholders())
            return FALSE;
        StatusProgressStep();
    }
    return TRUE;
}

CBlocMaquette* CEntetePiedDocument::CutGroup(const char* word, UINT blockId) const
{
    const size_t at = FindControlWord(m_text, word);
    if (at == std::string::npos || at == 0)
        return nullptr;
    // Escaped braces are text of the header, not its groups.
    int depth = 1;
    for (size_t i = at; i < m_text.size(); ++i) {
        const char ch = m_text[i];
        if (ch == '\\') {
            ++i;
        } else if (ch == '{') {
            ++depth;
        } else if (ch == '}' && --depth == 0) {
            auto* block = new CBlocMaquette(m_strSourcePath, static_cast<WORD>(blockId), m_ppDossier);
            block->SetText(m_text, static_cast<int>(at) - 1, static_cast<int>(i));
            return block;
        }
    }
    return nullptr;
}

// --- The compiled file -------------------------------------------------------------------------

void CEntetePiedDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_pHeader != nullptr) << static_cast<WORD>(m_pFooter != nullptr);
        for (CBlocMaquette* block : {m_pHeader, m_pFooter})
            if (block)
                block->Serialize(ar);
        return;
    }
    FreeBlocks();
    WORD present[2] = {};
    ar >> present[0] >> present[1];
    CBlocMaquette** blocks[2] = {&m_pHeader, &m_pFooter};
    for (int i = 0; i < 2; ++i)
        if (present[i]) {
            *blocks[i] = new CBlocMaquette(m_strSourcePath, 0, m_ppDossier);
            (*blocks[i])->Serialize(ar);
        }
}

BOOL CEntetePiedDocument::SaveCompiled()
{
    return StoreWholeArchive(GetCompiledPath(), kArchiveBuffer, [this](CArchive& ar) { Serialize(ar); });
}

BOOL CEntetePiedDocument::LoadCompiled()
{
    FreeBlocks();
    if (m_strSourcePath.IsEmpty())
        return FALSE;
    if (LoadCompiledArchive(GetCompiledPath(), kArchiveBuffer, [this](CArchive& ar) { Serialize(ar); }))
        return TRUE;
    // What a damaged file gave is no page header or footer.
    FreeBlocks();
    return FALSE;
}

BOOL CEntetePiedDocument::IsCompiled() const
{
    CFile file;
    return !m_strSourcePath.IsEmpty() && OpenToRead(GetCompiledPath(), file);
}

// --- Writing -----------------------------------------------------------------------------------

void CEntetePiedDocument::WriteHeader(CEdition* edition) const
{
    if (m_pHeader)
        m_pHeader->Fill(edition, nullptr, nullptr, -1);
}

void CEntetePiedDocument::WriteFooter(CEdition* edition) const
{
    if (m_pFooter)
        m_pFooter->Fill(edition, nullptr, nullptr, -1);
}
