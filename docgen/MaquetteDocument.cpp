/*
 * Turns an RTF template into up to three blocks, stores them in a compiled file and later fills
 * them into an edition. Compile loads the source into m_text, strips line breaks, renumbers fonts
 * and colours, then cuts the text at four keywords; the order matters, as positions are only taken
 * from text already rewritten. Saving and loading share Serialize, whose two branches must keep
 * the same layout. Compiling or loading replaces the blocks held, and a failure leaves none. The
 * Write methods do nothing for an absent block.
 */
#include "docgen/MaquetteDocument.h"

#include "docgen/CompiledFile.h"
#include "docgen/TemplateText.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/WindowUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/EventPump.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <cstring>
#include <new>
#include <vector>

IMPLEMENT_SERIAL(CMaquetteDocument, CObject, 0)

namespace {

// The compiled file is small: read and written with a small buffer.
constexpr int kArchiveBuffer = 512;
// Matches the StatusProgressStep calls of a full run of CompileSteps: seven before the loop over
// the blocks and three in it. A step added there must be counted here.
constexpr int kCompileSteps = 10;

// Groups of the document information, whose text is no part of any block.
const char* const kInfoGroups[] = {"\\title", "\\subject", "\\author", "\\keywords", "\\doccomm"};

bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

void ShowUserFault(UINT messageId) { AfxMessageBox(AfxLoadString(messageId), MB_OK); }

} // namespace

// The name is appended as it stands, so the configured directory has to end with its separator.
CMaquetteDocument::CMaquetteDocument(const CString& fileName, CDossier* const* dossier) : m_ppDossier(dossier)
{
    CString directory;
    GetConfiguredDirectory(kDirDocTemplates, directory);
    m_strSourcePath = directory + fileName;
}

CMaquetteDocument::~CMaquetteDocument() { FreeBlocks(); }

// The pointers are reset because this runs repeatedly on the same object: before a compile or
// load, after a failure and in the destructor.
void CMaquetteDocument::FreeBlocks()
{
    delete m_pHeader;
    delete m_pBody;
    delete m_pFooter;
    m_pHeader = m_pBody = m_pFooter = nullptr;
}

CString CMaquetteDocument::GetCompiledPath() const { return CompiledPathOf(m_strSourcePath); }

// Any index outside the text gives '\0', which lets LocateKeyword look several characters ahead
// without testing the bounds each time.
char CMaquetteDocument::At(int index) const
{
    return index >= 0 && index < static_cast<int>(m_text.size()) ? m_text[static_cast<size_t>(index)] : '\0';
}

// --- Compilation ---------------------------------------------------------------------------

BOOL CMaquetteDocument::Compile()
{
    const BOOL compiled = RunCompilation(AfxLoadString(kIdsCompilingTemplate) + m_strSourcePath, kCompileSteps,
                                         [this] { return CompileSteps(); });
    // The text is needed only while the blocks are cut; clear alone would keep its memory
    // reserved.
    m_text.clear();
    m_text.shrink_to_fit();
    if (!compiled)
        FreeBlocks();
    for (CBlocMaquette* block : {m_pHeader, m_pBody, m_pFooter})
        if (block)
            block->FreeText();
    return compiled;
}

BOOL CMaquetteDocument::CompileSteps()
{
    FreeBlocks();
    if (!LoadTemplateText(m_strSourcePath, m_text))
        return FALSE;
    StatusProgressStep();
    if (!HasRtfSignature(m_text)) {
        ShowUserFault(kIdsNotRtf);
        return FALSE;
    }
    StatusProgressStep();
    // Must come before the keyword search, which compares neighbouring characters and would miss a
    // keyword or a "\par" split by a line break.
    RemoveLineBreaks(m_text);
    StatusProgressStep();
    {
        // The registries stay locked only while the numbers are rewritten.
        CTemplateStyles styles;
        if (!styles.Begin())
            return FALSE;
        styles.RewriteFonts(m_text, m_text.find("\\fonttbl"));
        StatusProgressStep();
        // The table is searched only now because rewriting the fonts may have changed the text's
        // length and moved it.
        styles.RewriteColors(m_text, m_text.find("\\colortbl"));
        StatusProgressStep();
    }
    StatusProgressStep();
    if (!SplitTemplate())
        return FALSE;
    StatusProgressStep();
    for (CBlocMaquette* block : {m_pHeader, m_pBody, m_pFooter}) {
        if (block && !block->ScanPlaceholders())
            return FALSE;
        StatusProgressStep();
    }
    return TRUE;
}

BOOL CMaquetteDocument::SplitTemplate()
{
    // Positions found first move when a later keyword removes text before
    // them (a keyword repeated in the document information).
    int headerStart = -1;
    int bodyStart = -1;
    int footerStart = -1;
    // RemoveText adjusts these local variables through their addresses. The guard below empties
    // the list on every return, so no pointer to them outlives this call.
    m_keptPositions = {&headerStart, &bodyStart, &footerStart};
    struct Forget {
        std::vector<int*>& kept;
        ~Forget() { kept.clear(); }
    } forget{m_keptPositions};

    const Keyword header = LocateKeyword("#HEADER#");
    // The header begins at the nearest "\pard" before the keyword's group, so that the paragraph's
    // formatting goes with the block. Five characters are compared, hence the start at groupStart
    // - 5. If none is found, headerStart stays -1 and the fault is the same as for a missing
    // keyword.
    if (header.located)
        for (int i = header.groupStart - 5; i >= 0; --i)
            if (m_text.compare(static_cast<size_t>(i), 5, "\\pard") == 0) {
                headerStart = i;
                break;
            }
    if (headerStart < 0) {
        ShowUserFault(kIdsNoHeaderKeyword);
        return FALSE;
    }
    const Keyword body = LocateKeyword("#BODY#");
    if (!body.located) {
        ShowUserFault(kIdsNoBodyKeyword);
        return FALSE;
    }
    // The keyword's group has normally been removed by now, so this index is that of the first
    // character after it.
    bodyStart = body.groupStart;
    const Keyword footer = LocateKeyword("#FOOTER#");
    if (!footer.located) {
        ShowUserFault(kIdsNoFooterKeyword);
        return FALSE;
    }
    footerStart = footer.groupStart;
    const Keyword end = LocateKeyword("#END#");
    // Only the start of the end keyword's group is needed, since the text behind it is dropped. A
    // group whose surroundings LocateKeyword did not accept is therefore enough here.
    if (end.groupStart < 0) {
        ShowUserFault(kIdsNoEndKeyword);
        return FALSE;
    }
    auto makeBlock = [&](CBlocMaquette*& block, UINT id, int first, int last) {
        // Two keywords with nothing between them give the same start, for example 100 and 100. The
        // range is then 100 to 99 and no block is made.
        if (last < first)
            return;
        block = new CBlocMaquette(m_strSourcePath, static_cast<WORD>(id), m_ppDossier);
        block->SetText(m_text, first, last);
    };
    // Text before the header and from the end keyword on belongs to no block.
    makeBlock(m_pHeader, kIdsBlockHeader, headerStart, bodyStart - 1);
    makeBlock(m_pBody, kIdsBlockBody, bodyStart, footerStart - 1);
    makeBlock(m_pFooter, kIdsBlockFooter, footerStart, end.groupStart - 1);
    return TRUE;
}

// Matches character by character and tolerates formatting inside the keyword. In "#BO}{\b DY#" the
// match stops at "}", resumes after the blank behind "\b" and completes with "DY#". The range from
// first to last then covers the formatting too. The outputs are meaningful only when the result is
// TRUE.
BOOL CMaquetteDocument::FindKeyword(const char* keyword, int& first, int& last) const
{
    const int length = static_cast<int>(std::strlen(keyword));
    const int n = static_cast<int>(m_text.size());
    int matched = 0;
    int p = 0;
    while (p < n) {
        const char ch = m_text[static_cast<size_t>(p)];
        if (ch == keyword[matched]) {
            if (matched == 0)
                first = p;
            ++p;
            if (++matched == length) {
                last = p - 1;
                return TRUE;
            }
            continue;
        }
        if (matched > 0 && ch == '}') {
            // A change of formatting inside the keyword: go on after the next blank.
            const size_t blank = m_text.find(' ', static_cast<size_t>(p));
            if (blank == std::string::npos)
                return FALSE;
            p = static_cast<int>(blank) + 1;
            continue;
        }
        // The position stays put, so in "##BODY#" the second "#", which breaks the first match,
        // starts the next one.
        if (matched > 0) {
            // Abandoned; this character may begin another match.
            matched = 0;
            continue;
        }
        ++p;
    }
    return FALSE;
}

// Both ends are included: removing 10 to 14 moves a kept position 20 to 15. Positions at or before
// the last removed index stay, which also protects the -1 of those not found yet.
void CMaquetteDocument::RemoveText(int first, int last)
{
    if (first > last)
        return;
    m_text.erase(static_cast<size_t>(first), static_cast<size_t>(last - first + 1));
    for (int* kept : m_keptPositions)
        if (*kept > last)
            *kept -= last - first + 1;
}

// Finds a keyword, checks the group around it and removes it from the text. There are three
// outcomes: no group found (groupStart -1), a group found in a form not accepted (groupStart set,
// located false), and success. After success groupStart is where the following text now begins,
// while groupEnd still counts in the text before the removal.
CMaquetteDocument::Keyword CMaquetteDocument::LocateKeyword(const char* keyword)
{
    Keyword result;
    int first = -1;
    int last = -1;
    for (;;) {
        if (!FindKeyword(keyword, first, last))
            return result;
        // Goes back to the nearest opening brace, taken as the start of the keyword's group.
        int start = first;
        while (start >= 0 && m_text[static_cast<size_t>(start)] != '{')
            --start;
        if (start < 0)
            return result;
        const char* info = nullptr;
        for (const char* group : kInfoGroups)
            if (m_text.compare(static_cast<size_t>(start) + 1, std::strlen(group), group) == 0)
                info = group;
        if (!info) {
            result.groupStart = start;
            break;
        }
        // The keyword stands in the document information: that group goes and
        // the search starts again.
        const size_t close = m_text.find('}', static_cast<size_t>(first));
        if (close == std::string::npos)
            return result;
        RemoveText(start, static_cast<int>(close));
    }

    // Only control words may stand between the brace and the keyword, each
    // followed directly by the next or by one blank.
    int p = result.groupStart + 1;
    // At least one control word is required: a keyword directly behind its brace is not accepted.
    if (p == first)
        return result;
    while (p < first) {
        if (At(p) != '\\')
            return result;
        ++p;
        if (p >= first || !(IsLetter(At(p)) || At(p) == '*'))
            return result;
        ++p;
        while (p < first && At(p) != '\\' && At(p) != ' ')
            ++p;
        if (p < first && At(p) == ' ')
            ++p;
    }

    // What follows the keyword says where its group ends.
    const int after = last + 1;
    // The index is limited to the text's length because compare throws beyond it; at the end it
    // compares an empty rest and gives false.
    auto isPar = [&](int at) {
        return m_text.compare(static_cast<size_t>(std::min<int>(at, static_cast<int>(m_text.size()))), 4, "\\par") == 0;
    };
    int groupEnd = -1;
    if (isPar(after) && At(after + 4) == ' ' && At(after + 5) == '#') {
        // Another keyword in the same paragraph takes the rest of the group.
        RemoveText(first, last);
        // Only the keyword goes, as the next one still needs the group's brace and control words.
        // The end before the start stands for an empty range.
        result.groupEnd = result.groupStart - 1;
        result.located = true;
        return result;
    }
    if (isPar(after) && At(after + 4) == ' ' && At(after + 5) == '}')
        groupEnd = after + 5;
    else if (isPar(after) && At(after + 4) == '}')
        groupEnd = after + 4;
    else if (At(after) == '}' && isPar(after + 1))
        groupEnd = At(after + 5) == '}' ? after + 6 : after + 5;
    else if (At(after) == '}' && At(after + 1) == '{') {
        // The formatting changes right after the keyword, as in "#BODY#}{\b\par }". The loop
        // passes "\b", meets "\par" and takes the brace behind it as the end.
        int q = after + 2;
        if (At(q) != '\\')
            return result;
        while (groupEnd < 0) {
            if (At(q) != '\\')
                return result; // a letter outside a control word, or the end
            if (isPar(q)) {
                if (At(q + 4) == ' ' && At(q + 5) == '}')
                    groupEnd = q + 5;
                else if (At(q + 4) == '}')
                    groupEnd = q + 4;
                else
                    return result;
                break;
            }
            ++q;
            if (!(IsLetter(At(q)) || At(q) == '*'))
                return result;
            ++q;
            while (IsLetter(At(q)))
                ++q;
            // Passes a number, blanks and braces up to the next control word. A letter or the '\0'
            // past the end stops it, and the test at the top of the loop then refuses the group.
            while (At(q) != '\0' && !IsLetter(At(q)) && At(q) != '\\')
                ++q;
        }
    } else {
        return result;
    }
    // The lookahead can point past the last character; such a group is refused before anything is
    // removed.
    if (groupEnd >= static_cast<int>(m_text.size()))
        return result;
    result.groupEnd = groupEnd;
    result.located = true;
    RemoveText(result.groupStart, groupEnd);
    return result;
}

// --- The compiled file -------------------------------------------------------------------------

void CMaquetteDocument::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kFileVersion << static_cast<WORD>(m_pHeader != nullptr) << static_cast<WORD>(m_pBody != nullptr)
           << static_cast<WORD>(m_pFooter != nullptr);
        for (CBlocMaquette* block : {m_pHeader, m_pBody, m_pFooter})
            if (block)
                block->Serialize(ar);
        return;
    }
    FreeBlocks();
    WORD version = 0;
    WORD present[3] = {};
    ar >> version >> present[0] >> present[1] >> present[2];
    // Each block is stored in its member before it is read, so if reading throws, the document
    // already owns it and LoadCompiled can free it.
    CBlocMaquette** blocks[3] = {&m_pHeader, &m_pBody, &m_pFooter};
    for (int i = 0; i < 3; ++i)
        if (present[i]) {
            *blocks[i] = new CBlocMaquette(m_strSourcePath, 0, m_ppDossier);
            (*blocks[i])->Serialize(ar);
        }
}

BOOL CMaquetteDocument::SaveCompiled()
{
    const CString path = GetCompiledPath();
    return StoreWholeArchive(path, kArchiveBuffer, [this](CArchive& ar) { Serialize(ar); });
}

BOOL CMaquetteDocument::LoadCompiled()
{
    FreeBlocks();
    if (LoadCompiledArchive(GetCompiledPath(), kArchiveBuffer, [this](CArchive& ar) { Serialize(ar); }))
        return TRUE;
    // A read broken off midway may have left some blocks; they go, so that a caller never writes
    // half a template.
    FreeBlocks();
    return FALSE;
}

// --- Writing -----------------------------------------------------------------------------------

void CMaquetteDocument::WriteHeaderBlock(CEdition* edition) const
{
    // The header stands outside the objects, so it is filled with no object and index -1, as is
    // the footer.
    if (m_pHeader)
        m_pHeader->Fill(edition, nullptr, nullptr, -1);
}

void CMaquetteDocument::WriteBodyBlock(CEdition* edition, CMessageObject* object, CObject* other, int index) const
{
    if (m_pBody)
        m_pBody->Fill(edition, object, other, index);
}

void CMaquetteDocument::WriteFooterBlock(CEdition* edition) const
{
    if (m_pFooter)
        m_pFooter->Fill(edition, nullptr, nullptr, -1);
}
