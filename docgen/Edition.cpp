/*
 * Keeps an edition's stored side: its settings and its list of levels are built from a default
 * tree text, saved, read back, searched and copied. InitWithCode settles the code, mode and label
 * before the default levels are appended, while an edition read from an archive gets its levels
 * from there. Either way the label text is looked up from its string id.
 */
#include "docgen/Edition.h"

#include "platform/core/Archive.h"
#include "platform/vrdll/StringTable.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CEdition, CObject, 0)

namespace {

// The flags are archived as 16-bit words, so reading has to take them back through WORD variables.
WORD ToWord(int value) { return static_cast<WORD>(value); }

} // namespace

CEdition::~CEdition()
{
    POSITION pos = m_levels.GetHeadPosition();
    while (pos)
        delete m_levels.GetNext(pos);
    m_levels.RemoveAll();
}

void CEdition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nCode << m_wLabelId << ToWord(m_bSelected) << m_strCoverFile << ToWord(m_bRecordMode);
        ar.WriteCount(static_cast<DWORD>(m_levels.GetCount()));
        POSITION pos = m_levels.GetHeadPosition();
        while (pos)
            ar.WriteObject(m_levels.GetNext(pos));
        ar << m_strFilter;
        return;
    }
    WORD selected = 0;
    WORD recordMode = 0;
    ar >> m_nCode >> m_wLabelId >> selected >> m_strCoverFile >> recordMode;
    m_bSelected = selected;
    m_bRecordMode = recordMode;
    m_strLabel = AfxLoadString(m_wLabelId);
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, 2);
    // Levels are appended to those already there, so reading expects an edition without levels.
    for (DWORD i = 0; i < count; ++i)
        m_levels.AddTail(ar.ReadOwnedObject(RUNTIME_CLASS(CNiveauEdition)));
}

void CEdition::ReadFilter(CArchive& ar) { ar >> m_strFilter; }

void CEdition::AddObject(CNiveauEdition* level) { m_levels.AddTail(level); }

BOOL CEdition::HasTemplate() const
{
    if (m_levels.IsEmpty())
        return FALSE;
    return static_cast<const CNiveauEdition*>(m_levels.GetHead())->IsTemplateReady();
}

POSITION CEdition::FindLevel(SHORT kind, SHORT relationCode, SHORT depth) const
{
    POSITION pos = m_levels.GetHeadPosition();
    while (pos) {
        // GetNext moves pos on, so the level's own position is kept first.
        const POSITION here = pos;
        const auto* level = static_cast<const CNiveauEdition*>(m_levels.GetNext(pos));
        if (level->m_nKind == kind && level->m_nRelationCode == relationCode && level->m_nDepth == depth)
            return here;
    }
    return nullptr;
}

void CEdition::CopyTo(CEdition*& target) const
{
    if (!target)
        target = new CEdition;
    target->m_strLabel = m_strLabel;
    target->m_nCode = m_nCode;
    target->m_wLabelId = m_wLabelId;
    target->m_bSelected = m_bSelected;
    target->m_strCoverFile = m_strCoverFile;
    target->m_bRecordMode = m_bRecordMode;
    target->m_strFilter = m_strFilter;
    POSITION from = m_levels.GetHeadPosition();
    POSITION to = target->m_levels.GetHeadPosition();
    // Stops at the shorter list: with 3 levels here and 2 in the target, the third is not copied,
    // and a newly created target stays without levels.
    while (from && to) {
        auto* into = static_cast<CNiveauEdition*>(target->m_levels.GetNext(to));
        static_cast<const CNiveauEdition*>(m_levels.GetNext(from))->CopyTo(into);
    }
}

CString CEdition::GetTitle() const
{
    if (m_strFilter.IsEmpty())
        return m_strLabel;
    // The blank is kept as separator: label "Liste des tables" with filter "Ventes" gives "Ventes
    // tables".
    const int blank = m_strLabel.ReverseFind(' ');
    return m_strFilter + (blank >= 0 ? m_strLabel.Mid(blank) : m_strLabel);
}

void CEdition::InitWithCode(SHORT objectType, SHORT code, SHORT recordCode, WORD recordLabel, WORD listLabel)
{
    m_nObjectType = objectType;
    m_nCode = code;
    m_bRecordMode = code == recordCode;
    m_wLabelId = m_bRecordMode ? recordLabel : listLabel;
    m_strLabel = AfxLoadString(m_wLabelId);
    // Comes last, so an override finds code, mode and label set; called during construction, it
    // reaches the version of the class being constructed.
    CreateDefaultLevels();
}

void CEdition::AppendLevels(const char* tree)
{
    // "d:k/r (l, t); ..." as the default trees are written down.
    const char* p = tree;
    // The text must keep its exact punctuation, since separators are skipped by count. In "1:20/3
    // (40, 50)", +1 passes ":" and "/", +2 passes the blank and "(", and strtol itself skips the
    // blank after the comma.
    while (*p) {
        char* end = nullptr;
        const long depth = std::strtol(p, &end, 10);
        const long kind = std::strtol(end + 1, &end, 10);
        const long relation = std::strtol(end + 1, &end, 10);
        const long label = std::strtol(end + 2, &end, 10);
        const long title = std::strtol(end + 1, &end, 10);
        // The constructor takes kind, label, relation, title, depth, not the order of the text.
        AddObject(new CNiveauEdition(static_cast<SHORT>(kind), static_cast<WORD>(label), static_cast<SHORT>(relation),
                                     static_cast<WORD>(title), static_cast<int>(depth), m_pDossier));
        p = end + 1; // past ")"
        while (*p == ';' || *p == ' ')
            ++p;
    }
}
