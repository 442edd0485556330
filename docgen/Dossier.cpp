// A dossier file "DOSS%04d.DSR" (encodings of platform/core/Archive.cpp; W: a WORD):
//   W version (32 now), CString name, W model kind, W cover page, W table of
//     contents, W graphics, W header, W footer, CString cover file, CString
//     header and footer file, W annotation, W associated file, W free text,
//     W index, CString table of contents file, CString index file
//   W black and white (v > 1); SHORT left, top, right, bottom margins (v > 4)
//   W format (v > 8); W graphics after sheet (v > 9)
//   CWordArray order (count, WORDs; v > 5); sort: W code, W by characteristic,
//     W ascending
//   W n, then n editions: object CEdition (SHORT code, W label id, W selected,
//     CString cover file, W record mode, count, then the levels (objects
//     CNiveauEdition: SHORT kind, SHORT relation code, W label id, W title id, W depth;
//     CString template; W included, reserved, annotation, associated file,
//     free text, dossier's inclusion, dossier's sort; a sort)), then
//     CString its filter (v > 2)
#include "docgen/Dossier.h"

#include "docgen/Edition.h"
#include "document/WorkspaceLibrary.h"
#include "foundation/PathUtilities.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

#include <initializer_list>
#include <vector>

IMPLEMENT_SERIAL(CDossier, CObject, 0)

namespace {

WORD ToWord(int value) { return static_cast<WORD>(value); }

int ReadWord(CArchive& ar)
{
    WORD w = 0;
    ar >> w;
    return w;
}

// A level as the upgrade steps name it: depth:kind/relation (label, title).
struct LevelSpec {
    int depth;
    SHORT kind;
    SHORT relation;
    WORD label;
    WORD title;
};

CNiveauEdition* MakeLevel(const LevelSpec& s, CEdition* edition)
{
    return new CNiveauEdition(s.kind, s.label, s.relation, s.title, s.depth, edition->GetDossier());
}

CNiveauEdition* LevelAt(CObList& levels, POSITION pos) { return static_cast<CNiveauEdition*>(levels.GetAt(pos)); }

// Puts the level before the one at `index`; at the end when the list is
// shorter (dossiers of the versions concerned always have enough levels).
void InsertLevelBefore(CEdition* edition, int index, CNiveauEdition* level)
{
    CObList& levels = edition->GetLevels();
    const POSITION at = levels.FindIndex(index);
    if (at)
        levels.InsertBefore(at, level);
    else
        levels.AddTail(level);
}

// Moves the level found at `pos` before the level now at `index`.
void MoveLevelBefore(CEdition* edition, POSITION pos, int index)
{
    CObList& levels = edition->GetLevels();
    const POSITION at = levels.FindIndex(index);
    if (at == pos)
        return;
    CNiveauEdition* level = LevelAt(levels, pos);
    if (at)
        levels.InsertBefore(at, level);
    else
        levels.AddTail(level);
    levels.RemoveAt(pos);
}

} // namespace

// --- Construction ------------------------------------------------------------------------

CDossier::CDossier(const CString& name, SHORT modelKind) : m_strName(name), m_nModelKind(modelKind)
{
    CreateDefaultComposition();
}

CDossier::~CDossier()
{
    ReleaseOutput(FALSE);
    DeleteEditions();
}

void CDossier::DeleteEditions()
{
    POSITION pos = m_editions.GetHeadPosition();
    while (pos)
        delete m_editions.GetNext(pos);
    m_editions.RemoveAll();
}

void CDossier::CreateDefaultComposition()
{
    auto add = [this](CEdition* edition) { m_editions.AddTail(edition); };
    add(new CEditionSchema(7));
    if (m_nModelKind == 1) {
        add(new CEditionEntite(1));
        add(new CEditionEntite(2));
        add(new CEditionRelation(3));
        add(new CEditionRelation(4));
        add(new CEditionPropriete(5));
        add(new CEditionPropriete(6));
        add(new CEditionInformation(8));
        add(new CEditionInformation(9));
        add(new CEditionHeritageEntite(10));
        add(new CEditionHeritageEntite(11));
        add(new CEditionHeritageRelation(12));
        add(new CEditionHeritageRelation(13));
        add(new CEditionRegle(14));
        add(new CEditionRegle(15));
        add(new CEditionContrainteUnicite(20));
        add(new CEditionContrainteUnicite(21));
        add(new CEditionContrainteInterRelations(16));
        add(new CEditionContrainteInterRelations(17));
        add(new CEditionContrainteSpecialisation(18));
        add(new CEditionContrainteSpecialisation(19));
        add(new CEditionVueExterne(54));
        add(new CEditionVueExterne(55));
        add(new CEditionGroupe(56));
        add(new CEditionGroupe(57));
    } else if (m_nModelKind == 3) {
        add(new CEditionTable(22));
        add(new CEditionTable(23));
        add(new CEditionAttribut(24));
        add(new CEditionAttribut(25));
        add(new CEditionInformation(8));
        add(new CEditionInformation(9));
        add(new CEditionRegleMlr(14));
        add(new CEditionRegleMlr(15));
        add(new CEditionVueExterneMlr(54));
        add(new CEditionVueExterneMlr(55));
        add(new CEditionGroupeMlr(56));
        add(new CEditionGroupeMlr(57));
        add(new CEditionVueSql(60));
        add(new CEditionVueSql(61));
        add(new CEditionStorage(62));
        add(new CEditionStorage(63));
        add(new CEditionMaquetteMLR(65, this));
        add(new CEditionMaquetteMLR(66, this));
    } else {
        add(new CEditionMessage(26));
        add(new CEditionMessage(27));
        add(new CEditionUniteActive(28));
        add(new CEditionUniteActive(29));
        add(new CEditionDomaine(30));
        add(new CEditionDomaine(31));
        add(new CEditionActivite(32));
        add(new CEditionActivite(33));
        add(new CEditionSousSchema(48));
        add(new CEditionSousSchema(49));
        add(new CEditionRegleMGA(14));
        add(new CEditionRegleMGA(15));
        add(new CEditionPoste(50));
        add(new CEditionPoste(51));
        add(new CEditionEtat(52));
        add(new CEditionEtat(53));
        add(new CEditionMaquetteMGA(65, this));
        add(new CEditionMaquetteMGA(66, this));
    }
}

// --- Editions and order ------------------------------------------------------------------

CEdition* CDossier::FindEdition(SHORT code) const
{
    POSITION pos = m_editions.GetHeadPosition();
    while (pos) {
        auto* edition = static_cast<CEdition*>(m_editions.GetNext(pos));
        if (edition->GetCode() == code)
            return edition;
    }
    return nullptr;
}

BOOL CDossier::RemoveEdition(SHORT code)
{
    POSITION pos = m_editions.GetHeadPosition();
    while (pos) {
        const POSITION here = pos;
        auto* edition = static_cast<CEdition*>(m_editions.GetNext(pos));
        if (edition->GetCode() == code) {
            m_editions.RemoveAt(here);
            delete edition;
            return TRUE;
        }
    }
    return FALSE;
}

void CDossier::SetEditionIncluded(CEdition* edition, BOOL included)
{
    edition->SetSelected(included);
    const WORD code = static_cast<WORD>(edition->GetCode());
    if (included) {
        m_order.Add(code);
        return;
    }
    for (int i = 0; i < m_order.GetSize(); ++i)
        if (m_order[i] == code) {
            m_order.RemoveAt(i);
            return;
        }
}

BOOL CDossier::HasReadyEdition() const
{
    POSITION pos = m_editions.GetHeadPosition();
    while (pos)
        if (static_cast<const CEdition*>(m_editions.GetNext(pos))->HasTemplate())
            return TRUE;
    return FALSE;
}

void CDossier::BindMockupEditions()
{
    POSITION pos = m_editions.GetHeadPosition();
    while (pos) {
        CObject* edition = m_editions.GetNext(pos);
        if (edition->IsKindOf(RUNTIME_CLASS(CEditionMaquetteMGA)))
            static_cast<CEdition*>(edition)->SetDossier(this);
    }
}

// --- Files -------------------------------------------------------------------------------

BOOL CDossier::AllocateFileName()
{
    CString directory;
    if (!GetConfiguredDirectory(kDirDossiers, directory))
        return FALSE;
    for (int n = 1;; ++n) {
        CString name;
        name.Format("DOSS%04d.DSR", n);
        if (!FileExists(directory + name)) {
            m_strFileName = name;
            return TRUE;
        }
    }
}

BOOL CDossier::GetFilePath(CString& path) const
{
    CString directory;
    if (m_strFileName.IsEmpty() || !GetConfiguredDirectory(kDirDossiers, directory))
        return FALSE;
    path = directory + m_strFileName;
    return TRUE;
}

BOOL CDossier::Save()
{
    if (m_strFileName.IsEmpty() && !AllocateFileName())
        return FALSE;
    CString path;
    if (!GetFilePath(path))
        return FALSE;
    // Written whole through a temporary file: a failed save keeps the old one.
    return WriteLibraryFile(path, *this);
}

void CDossier::Reload()
{
    CString path;
    if (!GetFilePath(path))
        return;
    // Serialize empties editions and order before reading; an empty file is
    // not read at all.
    ReadLibraryFile(path, *this, FALSE, TRUE);
}

void CDossier::CopyInto(CDossier*& target) const
{
    if (!target)
        target = new CDossier(m_strName, m_nModelKind);
    target->m_bCoverPage = m_bCoverPage;
    target->m_bTableOfContents = m_bTableOfContents;
    target->m_bIndex = m_bIndex;
    target->m_bGraphics = m_bGraphics;
    target->m_bBlackAndWhite = m_bBlackAndWhite;
    target->m_margins = m_margins;
    target->m_bHeader = m_bHeader;
    target->m_bFooter = m_bFooter;
    target->m_strCoverFile = m_strCoverFile;
    target->m_strHeaderFooterFile = m_strHeaderFooterFile;
    target->m_strTableOfContentsFile = m_strTableOfContentsFile;
    target->m_strIndexFile = m_strIndexFile;
    target->m_bAnnotation = m_bAnnotation;
    target->m_bAssociatedFile = m_bAssociatedFile;
    target->m_bFreeText = m_bFreeText;
    target->m_standardSort.CopyFrom(m_standardSort);
    target->m_nFormat = m_nFormat;
    target->m_bGraphicsAfterSheet = m_bGraphicsAfterSheet;
    POSITION from = m_editions.GetHeadPosition();
    POSITION to = target->m_editions.GetHeadPosition();
    while (from && to) {
        auto* into = static_cast<CEdition*>(target->m_editions.GetNext(to));
        static_cast<const CEdition*>(m_editions.GetNext(from))->CopyTo(into);
    }
    target->m_order.Copy(m_order);
}

// --- Archive -----------------------------------------------------------------------------

void CDossier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kFileVersion << m_strName << static_cast<WORD>(m_nModelKind) << ToWord(m_bCoverPage)
           << ToWord(m_bTableOfContents) << ToWord(m_bGraphics) << ToWord(m_bHeader) << ToWord(m_bFooter)
           << m_strCoverFile << m_strHeaderFooterFile << ToWord(m_bAnnotation) << ToWord(m_bAssociatedFile)
           << ToWord(m_bFreeText) << ToWord(m_bIndex) << m_strTableOfContentsFile << m_strIndexFile
           << ToWord(m_bBlackAndWhite);
        ar << static_cast<SHORT>(m_margins.left) << static_cast<SHORT>(m_margins.top)
           << static_cast<SHORT>(m_margins.right) << static_cast<SHORT>(m_margins.bottom);
        ar << ToWord(m_nFormat) << ToWord(m_bGraphicsAfterSheet);
        m_order.Serialize(ar);
        m_standardSort.Serialize(ar);
        ar.WriteCount(static_cast<DWORD>(m_editions.GetCount()));
        POSITION pos = m_editions.GetHeadPosition();
        while (pos)
            ar.WriteObject(m_editions.GetNext(pos));
        return;
    }

    DeleteEditions();
    m_order.RemoveAll();
    const int version = ReadWord(ar);
    ar >> m_strName;
    m_nModelKind = static_cast<SHORT>(ReadWord(ar));
    m_bCoverPage = ReadWord(ar);
    m_bTableOfContents = ReadWord(ar);
    m_bGraphics = ReadWord(ar);
    m_bHeader = ReadWord(ar);
    m_bFooter = ReadWord(ar);
    ar >> m_strCoverFile >> m_strHeaderFooterFile;
    m_bAnnotation = ReadWord(ar);
    m_bAssociatedFile = ReadWord(ar);
    m_bFreeText = ReadWord(ar);
    m_bIndex = ReadWord(ar);
    ar >> m_strTableOfContentsFile >> m_strIndexFile;
    if (version > 1)
        m_bBlackAndWhite = ReadWord(ar);
    if (version > 4) {
        SHORT left = 0, top = 0, right = 0, bottom = 0;
        ar >> left >> top >> right >> bottom;
        m_margins.SetRect(left, top, right, bottom);
    }
    if (version > 8)
        m_nFormat = ReadWord(ar);
    if (version > 9)
        m_bGraphicsAfterSheet = ReadWord(ar);
    if (version > 5)
        m_order.Serialize(ar);
    m_standardSort.Serialize(ar);
    const WORD count = static_cast<WORD>(ReadWord(ar));
    ar.CheckCount(count, 2);
    for (WORD i = 0; i < count; ++i) {
        auto* edition = static_cast<CEdition*>(ar.ReadOwnedObject(RUNTIME_CLASS(CEdition)));
        if (!edition)
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_editions.AddTail(edition);
        if (version > 2)
            edition->ReadFilter(ar);
    }
    Upgrade(version);
    BindMockupEditions();
}

// Brings the editions of an older file to what the current version builds:
// the editions and levels added since, in the order they were added.
void CDossier::Upgrade(int v)
{
    const int kind = m_nModelKind;
    auto each = [this](std::initializer_list<SHORT> codes, auto&& action) {
        for (SHORT code : codes)
            if (CEdition* edition = FindEdition(code))
                action(edition);
    };
    auto append = [&](std::initializer_list<SHORT> codes, std::initializer_list<LevelSpec> levels) {
        each(codes, [&](CEdition* edition) {
            for (const LevelSpec& s : levels)
                edition->AddObject(MakeLevel(s, edition));
        });
    };
    auto insertBefore = [&](std::initializer_list<SHORT> codes, int index, const LevelSpec& s) {
        each(codes, [&](CEdition* edition) { InsertLevelBefore(edition, index, MakeLevel(s, edition)); });
    };
    auto addMissing = [this](SHORT code, auto make) {
        if (!FindEdition(code))
            m_editions.AddTail(make(code));
    };
    auto removeLevels = [&](std::initializer_list<SHORT> codes, auto&& doomed) {
        each(codes, [&](CEdition* edition) {
            CObList& levels = edition->GetLevels();
            POSITION pos = levels.GetHeadPosition();
            while (pos) {
                const POSITION here = pos;
                CNiveauEdition* level = static_cast<CNiveauEdition*>(levels.GetNext(pos));
                if (doomed(level)) {
                    levels.RemoveAt(here);
                    delete level;
                }
            }
        });
    };

    // State levels in the entity, relationship and table editions; the state
    // editions and the state levels of the activity editions.
    if (v < 4) {
        const LevelSpec state{1, 71, 77, 20249, 49050};
        if (kind == 1) {
            insertBefore({1, 2}, 11, state);
            append({3, 4}, {state});
        } else if (kind == 3) {
            append({22, 23}, {state});
        } else if (kind == 4) {
            addMissing(52, [](SHORT c) { return new CEditionEtat(c); });
            addMissing(53, [](SHORT c) { return new CEditionEtat(c); });
            insertBefore({32, 33}, 7, {1, 71, 78, 20249, 49053});
            insertBefore({32, 33}, 17, {1, 71, 79, 20249, 49054});
        }
    }
    // The order of old files comes from the editions' selection flags.
    if (v < 6) {
        m_order.RemoveAll();
        POSITION pos = m_editions.GetHeadPosition();
        while (pos) {
            auto* edition = static_cast<CEdition*>(m_editions.GetNext(pos));
            if (edition->IsSelected() && edition->HasTemplate())
                m_order.Add(static_cast<WORD>(edition->GetCode()));
        }
    }
    // The information editions, and an information level in the first rule edition.
    if (v < 7 && kind == 4) {
        addMissing(8, [](SHORT c) { return new CEditionInformation(c); });
        addMissing(9, [](SHORT c) { return new CEditionInformation(c); });
        insertBefore({14}, 3, {1, 12, 21, 45006, 49021});
    }
    // Rule levels in the entity, relationship and table editions, and the
    // levels of what a rule bears in the rule editions.
    if (v < 8) {
        if (kind == 1) {
            append({3, 4}, {{1, 20, 83, 45022, 20253}});
            append({1, 2}, {{1, 20, 82, 45022, 20253}});
            append({14, 15}, {{1, 1, 87, 45000, 20254}, {1, 2, 86, 45001, 20254}});
        } else if (kind == 3) {
            append({22, 23}, {{1, 20, 84, 45022, 20253}});
            append({14, 15}, {{1, 5, 85, 45010, 20254}});
        } else if (kind == 4) {
            insertBefore({15}, 3, {1, 12, 21, 45006, 49021});
        }
    }
    // External views and groups: their editions, and their levels in the
    // message, information and table editions.
    if (v < 11) {
        if (kind == 4) {
            const std::initializer_list<LevelSpec> four = {{1, 34, 104, 46075, 20048},
                                                           {2, 4, 88, 45002, 46076},
                                                           {2, 12, 90, 45006, 46076},
                                                           {2, 35, 94, 46078, 46076}};
            append({26}, four);
            append({27}, four);
            append({27}, {{3, 4, 95, 45002, 46079}, {3, 12, 97, 45006, 46079}, {3, 35, 98, 46078, 46079}});
        }
        if (kind == 1 || kind == 3)
            append({8, 9}, {{1, 34, 93, 46075, 46077}, {1, 35, 101, 46078, 46080}});
        if (kind == 1) {
            addMissing(54, [](SHORT c) { return new CEditionVueExterne(c); });
            addMissing(55, [](SHORT c) { return new CEditionVueExterne(c); });
            addMissing(56, [](SHORT c) { return new CEditionGroupe(c); });
            addMissing(57, [](SHORT c) { return new CEditionGroupe(c); });
        } else if (kind == 3) {
            addMissing(54, [](SHORT c) { return new CEditionVueExterneMlr(c); });
            addMissing(55, [](SHORT c) { return new CEditionVueExterneMlr(c); });
            addMissing(56, [](SHORT c) { return new CEditionGroupeMlr(c); });
            addMissing(57, [](SHORT c) { return new CEditionGroupeMlr(c); });
            append({24, 25}, {{1, 34, 92, 46075, 46077}, {1, 35, 100, 46078, 46080}});
        }
    }
    // The attribute editions lose their level of relation 44.
    if (v < 20 && kind == 3) {
        each({24, 25}, [](CEdition* edition) {
            CObList& levels = edition->GetLevels();
            POSITION pos = levels.GetHeadPosition();
            while (pos) {
                const POSITION here = pos;
                CNiveauEdition* level = static_cast<CNiveauEdition*>(levels.GetNext(pos));
                if (level->m_nRelationCode == 44) {
                    levels.RemoveAt(here);
                    delete level;
                    break;
                }
            }
        });
    }
    // External-view and group levels in the property editions.
    if (v < 21 && kind == 1)
        append({5, 6}, {{1, 34, 91, 46075, 46077}, {1, 35, 99, 46078, 46080}});
    // SQL views: their editions and levels; rule levels in the information
    // editions and information levels in the rule editions.
    if (v < 23 && kind == 3) {
        addMissing(60, [](SHORT c) { return new CEditionVueSql(c); });
        addMissing(61, [](SHORT c) { return new CEditionVueSql(c); });
        append({24, 25}, {{1, 36, 112, 5180, 49059}});
        append({22, 23}, {{1, 36, 113, 5180, 49058}});
        append({8, 9}, {{1, 20, 114, 45022, 49060},
                        {1, 20, 115, 45022, 49061},
                        {1, 20, 116, 45022, 49062},
                        {1, 20, 117, 45022, 49063}});
        append({14, 15}, {{1, 12, 118, 45006, 49064},
                          {1, 12, 119, 45006, 49065},
                          {1, 12, 120, 45006, 49066},
                          {1, 12, 121, 45006, 49067}});
    }
    // The storage editions, and storage levels in the table editions.
    if (v < 24 && kind == 3) {
        addMissing(62, [](SHORT c) { return new CEditionStorage(c); });
        addMissing(63, [](SHORT c) { return new CEditionStorage(c); });
        append({22, 23}, {{1, 38, 125, 46092, 49071}, {2, 39, 126, 46093, 49072}});
    }
    // The information editions leave the processing dossiers.
    if (v < 25 && kind == 4) {
        RemoveEdition(8);
        RemoveEdition(9);
    }
    // Two more table levels in the table editions.
    if (v < 26 && kind == 3)
        append({22, 23}, {{1, 5, 127, 45010, 49079}, {1, 5, 128, 45010, 49080}});
    // The storage and table levels of the table editions take their places;
    // the level of relation 127 goes.
    if (v < 27 && kind == 3) {
        each({22, 23}, [](CEdition* edition) {
            CObList& levels = edition->GetLevels();
            std::vector<CNiveauEdition*> visit;
            POSITION pos = levels.GetHeadPosition();
            while (pos)
                visit.push_back(static_cast<CNiveauEdition*>(levels.GetNext(pos)));
            for (CNiveauEdition* level : visit) {
                const POSITION at = levels.Find(level);
                switch (level->m_nRelationCode) {
                case 125: MoveLevelBefore(edition, at, 1); break;
                case 126: MoveLevelBefore(edition, at, 2); break;
                case 128: MoveLevelBefore(edition, at, 8); break;
                case 127:
                    levels.RemoveAt(at);
                    delete level;
                    break;
                default: break;
                }
            }
        });
    }
    // Member levels in the group editions, and deeper member levels in the
    // message editions.
    if (v < 28) {
        if (kind == 1 || kind == 3) {
            const SHORT k = kind == 1 ? 4 : 6;
            const WORD label = kind == 1 ? 45002 : 45011;
            const SHORT rel = kind == 1 ? 95 : 96;
            each({56, 57}, [](CEdition* edition) {
                const POSITION from = edition->FindLevel(35, 102, 1);
                const POSITION before = edition->FindLevel(35, 98, 1);
                if (from && before && from != before) {
                    CObList& levels = edition->GetLevels();
                    levels.InsertBefore(before, levels.GetAt(from));
                    levels.RemoveAt(from);
                }
            });
            append({56, 57}, {{2, k, rel, label, 46079},
                              {2, 12, 97, 45006, 46079},
                              {2, 35, 102, 46078, 46080},
                              {2, 35, 98, 46078, 46079},
                              {3, k, rel, label, 46079},
                              {3, 12, 97, 45006, 46079},
                              {3, 35, 102, 46078, 46080}});
        } else if (kind == 4) {
            for (int depth : {3, 4, 5}) {
                const int n = depth == 5 ? 4 : 5;
                const LevelSpec five[] = {{depth, 4, 95, 45002, 46079},
                                          {depth, 6, 96, 45011, 46079},
                                          {depth, 12, 97, 45006, 46079},
                                          {depth, 35, 102, 46078, 46080},
                                          {depth, 35, 98, 46078, 46079}};
                each({26, 27}, [&](CEdition* edition) {
                    for (int i = 0; i < n; ++i)
                        edition->AddObject(MakeLevel(five[i], edition));
                });
            }
        }
    }
    // No level deeper than 3 in the external-view and message editions.
    if (v < 29) {
        auto deeperThan3 = [](const CNiveauEdition* level) { return level->m_nDepth > 3; };
        if (kind == 1 || kind == 3)
            removeLevels({54, 55}, deeperThan3);
        else if (kind == 4)
            removeLevels({26, 27}, deeperThan3);
    }
    // The mock-up editions, made again by every version up to 31.
    auto addMockups = [&]() {
        if (kind == 4) {
            addMissing(65, [this](SHORT c) { return new CEditionMaquetteMGA(c, this); });
            addMissing(66, [this](SHORT c) { return new CEditionMaquetteMGA(c, this); });
        } else if (kind == 3) {
            addMissing(65, [this](SHORT c) { return new CEditionMaquetteMLR(c, this); });
            addMissing(66, [this](SHORT c) { return new CEditionMaquetteMLR(c, this); });
        }
    };
    if (v < 30)
        addMockups();
    for (int limit : {31, 32})
        if (v < limit) {
            RemoveEdition(65);
            RemoveEdition(66);
            addMockups();
        }
}
