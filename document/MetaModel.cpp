/*
 * Turns constant tables of kinds, characteristics and links into lookup objects. Init feeds the
 * rows to AddKind, AddCaract and AddLinkPair, which load the label texts and allocate one object
 * per code and two per link row. The two code maps and the link list own these objects, while the
 * label map shares pointers with the characteristic map, so both must change together. Lookups
 * then go by code, by label or by a pair of kinds, and the links they hand out stay owned by the
 * model.
 */
#include "document/MetaModel.h"

#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_DYNCREATE(CObjetMetaModele, CObject)
IMPLEMENT_DYNCREATE(CCaractMetaModele, CObject)
IMPLEMENT_DYNCREATE(CLienMetaModele, CObject)
IMPLEMENT_DYNCREATE(CMetaModele, CObject)

namespace {

// Row order matters: it becomes m_kindOrder, which decides between kinds that share a label.
struct KindRow {
    WORD code;
    WORD labelId;
};

// Consecutive codes with consecutive label ids and one maximum length.
struct CaractRange {
    // Both bounds are inclusive. {100, 105, 46023, 32} stands for codes 100 to 105 with labels
    // 46023 to 46028, each limited to 32 characters.
    WORD firstCode;
    WORD lastCode;
    WORD firstLabelId;
    LONG maxLength;
};

// One row holds both directions. {1, 1, 4, 25300, 51, 25302} gives a link from kind 1 to 4 with
// role 1 and label 25300, and one from 4 back to 1 with role 51 and label 25302.
struct LinkRow {
    WORD source;
    WORD role;
    WORD target;
    WORD labelId;
    WORD reverseRole;
    WORD reverseLabelId;
};

// Several codes may use one label id, as 58, 17 and 18 do with 45018. Reordering such rows changes
// which code FindKindByLabel returns.
const KindRow kKinds[] = {
    {51, 45004}, {100, 45019}, {52, 45005}, {53, 45007}, {20, 45022}, {12, 45006}, {54, 45008}, {55, 45009},
    {34, 46075}, {35, 46078}, {1, 45000}, {2, 45001}, {4, 45002}, {3, 45003}, {58, 45018}, {17, 45018},
    {18, 45018}, {56, 45016}, {57, 45017}, {59, 45021}, {13, 45021}, {14, 45021}, {15, 45021}, {60, 45020},
    {5, 45010}, {6, 45011}, {7, 45012}, {8, 35007}, {10, 35013}, {70, 20222}, {38, 46092}, {39, 46093},
    {36, 5180}, {62, 20035}, {64, 46012}, {66, 20094}, {61, 20027}, {67, 20204}, {69, 20205}, {63, 20042},
    {68, 49031}, {71, 20249}, {73, 49084}, {74, 49085}, {75, 20095}, {94, 20092}, {90, 20093}, {95, 20090},
    {96, 20088},
};

// A run has to be split where either the label ids or the limit stop following on: 347 takes label
// 49125, but 348 goes back to 49123. If two characteristics load the same label text, the later
// row is the one found by label.
const CaractRange kCaracts[] = {
    {100, 105, 46023, 32}, {106, 107, 46031, 32}, {24, 24, 46029, 260}, {25, 25, 46030, 5},
    {1, 1, 46000, 32}, {2, 4, 46003, 8}, {50, 50, 46058, 8}, {308, 308, 49081, 260}, {400, 402, 46095, 3},
    {5, 5, 46001, 100}, {6, 6, 46002, 32}, {7, 8, 46006, 32000}, {9, 9, 46008, -1}, {307, 307, 49078, 260},
    {10, 10, 46009, 32}, {11, 12, 46010, 10}, {13, 16, 46012, 32}, {17, 17, 46016, 10}, {18, 20, 46017, 3},
    {42, 42, 46056, 32}, {56, 56, 46064, 3}, {26, 27, 46033, 5}, {29, 30, 46048, 10}, {28, 28, 46035, 10},
    {21, 21, 46020, 3}, {22, 22, 46021, 32}, {23, 23, 46022, 8}, {31, 32, 46037, 3}, {33, 33, 46039, 5},
    {34, 34, 46040, 2}, {35, 35, 46041, 32}, {95, 95, 46073, 32}, {96, 96, 46074, 8}, {36, 36, 46042, 32},
    {37, 38, 46043, 3}, {39, 41, 46045, 32}, {49, 49, 46057, 32}, {71, 74, 49032, 3}, {43, 44, 46050, 12},
    {45, 45, 46052, 32}, {46, 47, 46053, 3}, {48, 48, 46055, 32}, {51, 51, 46059, 3}, {52, 52, 46060, 32},
    {53, 53, 46061, 32000}, {59, 59, 46036, 32000}, {54, 55, 46062, 3}, {302, 302, 46089, 3},
    {237, 237, 46082, 3}, {238, 238, 46090, 3}, {235, 235, 46081, 3}, {236, 236, 46091, 3},
    {94, 94, 19501, 32}, {57, 58, 46065, 3}, {65, 65, 35013, 3}, {60, 61, 46067, 3}, {62, 62, 46070, 3},
    {63, 63, 46069, 3}, {64, 64, 46071, 32}, {67, 67, 46072, 3}, {113, 113, 46098, 3}, {97, 99, 20258, 3},
    {300, 300, 20261, 3}, {301, 301, 20262, 100}, {239, 239, 49073, 3}, {303, 303, 49074, 32000},
    {304, 306, 49075, 3}, {68, 69, 20028, 32}, {70, 70, 20030, 8}, {75, 80, 49036, 32},
    {81, 81, 49042, 32000}, {82, 82, 49043, 32}, {85, 85, 49045, 3}, {87, 88, 49047, 3},
    {89, 89, 49049, 100}, {90, 90, 20250, 32}, {93, 93, 49055, 8}, {233, 233, 20257, 32},
    {310, 313, 49086, 32}, {314, 314, 49090, 8}, {315, 315, 49091, 32}, {343, 344, 49119, 32},
    {316, 316, 49092, 32}, {317, 320, 49093, 8}, {321, 321, 49097, 32}, {322, 323, 49098, 3},
    {324, 324, 49100, 8}, {325, 329, 49101, 32}, {330, 331, 49106, 3}, {332, 340, 49108, 32000},
    {341, 342, 49117, 32}, {345, 345, 49121, 32000}, {346, 346, 49122, 32}, {347, 347, 49125, 32},
    {348, 348, 49123, 32000}, {349, 349, 49124, 32}, {350, 351, 49126, 32000},
};

// Order is significant, because FindLink stops at the first match. Kinds 20 and 12 are joined by
// four rows with roles 165, 167, 169 and 171; FindLink(20, 12) returns the one with role 165, and
// the others are reached through CollectLinksFrom. Kind codes are not checked against the kind
// table.
const LinkRow kLinks[] = {
    {1, 1, 4, 25300, 51, 25302},
    {2, 2, 4, 25300, 52, 25302},
    {1, 43, 2, 25316, 53, 25317},
    {4, 11, 4, 25309, 11, 25311},
    {12, 11, 12, 25309, 11, 25311},
    {1, 144, 20, 25347, 147, 25348},
    {2, 145, 20, 25347, 148, 25348},
    {13, 44, 1, 25318, 54, 25319},
    {13, 45, 2, 25320, 55, 25321},
    {14, 44, 1, 25320, 54, 25321},
    {14, 45, 2, 25318, 55, 25319},
    {15, 44, 1, 25318, 54, 25319},
    {15, 45, 2, 25318, 55, 25319},
    {15, 46, 17, 25322, 56, 25323},
    {15, 46, 18, 25322, 56, 25323},
    {20, 7, 4, 25306, 57, 25308},
    {20, 7, 20, 25306, 57, 25308},
    {20, 165, 12, 25349, 166, 25350},
    {20, 167, 12, 25351, 168, 25352},
    {20, 169, 12, 25353, 170, 25354},
    {20, 171, 12, 25355, 172, 25356},
    {17, 47, 1, 25324, 58, 25325},
    {18, 48, 2, 25324, 59, 25325},
    {17, 49, 1, 25326, 60, 25327},
    {18, 50, 2, 25326, 61, 25327},
    {20, 17, 17, 25312, 62, 25323},
    {20, 17, 18, 25312, 63, 25323},
    {4, 16, 17, 25312, 64, 25323},
    {4, 16, 18, 25312, 65, 25323},
    {34, 150, 4, 25332, 151, 25329},
    {34, 150, 12, 25332, 151, 25329},
    {34, 150, 35, 25332, 151, 25329},
    {35, 152, 4, 25332, 153, 25329},
    {35, 152, 12, 25332, 153, 25329},
    {35, 152, 35, 25332, 153, 25329},
    {1, 179, 0, 25361, 180, 25362},
    {1, 180, 0, 25362, 179, 25361},
    {5, 8, 7, 25300, 66, 25302},
    {5, 9, 9, 25300, 67, 25302},
    {5, 5, 6, 25300, 68, 25301},
    {5, 37, 10, 25300, 69, 25301},
    {5, 146, 20, 25347, 149, 25348},
    {5, 173, 38, 25300, 174, 25301},
    {5, 179, 0, 25361, 180, 25362},
    {5, 180, 0, 25362, 179, 25361},
    {7, 6, 6, 25328, 72, 25329},
    {9, 10, 6, 25328, 75, 25329},
    {9, 157, 5, 25330, 158, 25315},
    {6, 11, 6, 25309, 11, 25310},
    {6, 34, 6, 25315, 78, 25330},
    {6, 140, 6, 25345, 141, 25346},
    {36, 159, 6, 25300, 160, 25301},
    {36, 163, 5, 25306, 164, 25308},
    {36, 161, 36, 25306, 162, 25308},
    {38, 175, 38, 25306, 176, 25307},
    {10, 38, 6, 25332, 74, 25329},
    {20, 7, 6, 25306, 57, 25307},
    {34, 150, 6, 25332, 151, 25329},
    {35, 152, 6, 25332, 153, 25329},
    {5, 70, 5, 25330, 71, 25331},
    {5, 181, 0, 25364, 181, 25364},
    {6, 181, 0, 25363, 181, 25363},
    {35, 181, 0, 25363, 181, 25363},
    {34, 181, 0, 25364, 181, 25364},
    {36, 181, 0, 25364, 181, 25364},
    {12, 181, 0, 25364, 181, 25364},
    {20, 181, 0, 25364, 181, 25364},
    {66, 80, 61, 25335, 81, 25336},
    {66, 82, 61, 25337, 83, 25338},
    {66, 84, 66, 25339, 85, 25340},
    {66, 90, 20, 25341, 91, 25342},
    {66, 92, 66, 25343, 93, 25344},
    {66, 94, 67, 25306, 95, 25307},
    {66, 80, 71, 25335, 81, 25336},
    {66, 82, 71, 25337, 83, 25338},
    {66, 80, 72, 25335, 81, 25336},
    {66, 82, 72, 25337, 83, 25338},
    {66, 101, 73, 25306, 102, 25308},
    {62, 80, 61, 25335, 81, 25336},
    {62, 82, 61, 25337, 83, 25338},
    {64, 80, 61, 25335, 81, 25336},
    {64, 82, 61, 25337, 83, 25338},
    {64, 86, 66, 25339, 87, 25340},
    {66, 138, 69, 25308, 137, 25306},
};
} // namespace

CMetaModele::~CMetaModele()
{
    // GetNextAssoc moves pos on before the object is deleted, and the map itself is not altered,
    // so the iteration stays valid. An empty map gives a null start position and skips the loop.
    for (POSITION pos = m_kinds.GetStartPosition(); pos;) {
        WORD code = 0;
        CObject* kind = nullptr;
        m_kinds.GetNextAssoc(pos, code, kind);
        delete kind;
    }
    for (POSITION pos = m_caractsByCode.GetStartPosition(); pos;) {
        WORD code = 0;
        CObject* caract = nullptr;
        m_caractsByCode.GetNextAssoc(pos, code, caract);
        delete caract;
    }
    // These pointers were just freed through m_caractsByCode. Only the entries are dropped here;
    // deleting them again would free each object twice.
    m_caractsByLabel.RemoveAll();
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
        delete m_links.GetNext(pos);
}

// Meant to run once on an empty model: a repeated kind or characteristic replaces the earlier one,
// but links are appended without a check for duplicates.
void CMetaModele::Init()
{
    for (const KindRow& row : kKinds)
        AddKind(row.code, row.labelId);
    // One index advances code and label id together: {2, 4, 46003, 8} enters 2 with 46003, 3 with
    // 46004 and 4 with 46005. A single-code row runs once, with i = 0.
    for (const CaractRange& range : kCaracts)
        for (int i = 0; i <= range.lastCode - range.firstCode; ++i)
            AddCaract(static_cast<WORD>(range.firstCode + i), static_cast<WORD>(range.firstLabelId + i), range.maxLength);
    for (const LinkRow& row : kLinks)
        AddLinkPair(row.source, row.role, row.reverseRole, row.target, row.labelId, row.reverseLabelId);
}

// Re-entering a code frees the old object and moves the code to the end of the order, so it then
// counts as the latest registered kind.
void CMetaModele::AddKind(WORD code, WORD labelId)
{
    auto* kind = new CObjetMetaModele(code, labelId, GetDLLText(labelId));
    CObject* previous = nullptr;
    if (m_kinds.Lookup(code, previous)) {
        delete previous;
        for (int i = 0; i < m_kindOrder.GetSize(); ++i)
            if (m_kindOrder[i] == code) {
                // The code is appended again below, so its old place must go to keep each code in
                // the order once. That is also why the search can stop at the first hit.
                m_kindOrder.RemoveAt(i);
                break;
            }
    }
    m_kinds.SetAt(code, kind);
    m_kindOrder.Add(code);
}

void CMetaModele::AddCaract(WORD code, WORD labelId, LONG maxLength)
{
    const CString label = GetDLLText(labelId);
    auto* caract = new CCaractMetaModele(code, labelId, maxLength, label);
    CObject* previous = nullptr;
    if (m_caractsByCode.Lookup(code, previous)) {
        // The label map must not keep pointing at the one deleted here.
        CObject* byLabel = nullptr;
        // This reference points into the old object, so the label entry has to be looked up and
        // removed before the delete.
        const CString& oldLabel = static_cast<CCaractMetaModele*>(previous)->m_strLabel;
        // Another characteristic with the same label may have taken over this entry since. It is
        // removed only if it still leads to the object being deleted.
        if (m_caractsByLabel.Lookup(oldLabel, byLabel) && byLabel == previous)
            m_caractsByLabel.RemoveKey(oldLabel);
        delete previous;
    }
    m_caractsByCode.SetAt(code, caract);
    // Overwrites the entry of an earlier characteristic with the same label; that one stays owned
    // by, and reachable through, the code map.
    m_caractsByLabel.SetAt(label, caract);
}

// The parameters are not in the order of LinkRow: reverseRole comes before target here. All are
// WORD, so the compiler does not notice swapped arguments.
void CMetaModele::AddLinkPair(WORD source, WORD role, WORD reverseRole, WORD target, WORD labelId, WORD reverseLabelId)
{
    // Link labels come from AfxLoadString, unlike those of kinds and characteristics, which use
    // GetDLLText. The forward entry goes in first, so for a link from a kind to itself, such as 4
    // to 4 with role 11, FindLink returns the forward one.
    m_links.AddTail(new CLienMetaModele(source, role, target, labelId, AfxLoadString(labelId), CLienMetaModele::kForward));
    m_links.AddTail(
        new CLienMetaModele(target, reverseRole, source, reverseLabelId, AfxLoadString(reverseLabelId), CLienMetaModele::kReverse));
}

CString CMetaModele::GetKindLabel(WORD code) const
{
    CObject* kind = nullptr;
    return m_kinds.Lookup(code, kind) ? static_cast<CObjetMetaModele*>(kind)->m_strLabel : CString();
}

// Walks m_kindOrder rather than the map, whose iteration order is not the registration order. The
// loop has no early exit, so the last match wins: of 58, 17 and 18, which share a label, 18 is
// preferred.
WORD CMetaModele::FindKindByLabel(const CString& text) const
{
    WORD found = 0;
    for (int i = 0; i < m_kindOrder.GetSize(); ++i) {
        CObject* kind = nullptr;
        if (m_kinds.Lookup(m_kindOrder[i], kind) && static_cast<CObjetMetaModele*>(kind)->m_strLabel == text)
            found = m_kindOrder[i];
    }
    return found;
}

CString CMetaModele::GetCaractLabel(WORD code) const
{
    CObject* caract = nullptr;
    return m_caractsByCode.Lookup(code, caract) ? static_cast<CCaractMetaModele*>(caract)->m_strLabel : CString();
}

// Callers must tell 0, an unknown code, from -1, a known characteristic without a limit such as
// code 9.
LONG CMetaModele::GetCaractMaxLength(WORD code) const
{
    CObject* caract = nullptr;
    return m_caractsByCode.Lookup(code, caract) ? static_cast<CCaractMetaModele*>(caract)->m_lMaxLength : 0;
}

// maxLength is written on both paths, so the caller need not preset it.
WORD CMetaModele::FindCaractByLabel(const CString& text, LONG& maxLength) const
{
    CObject* found = nullptr;
    if (!m_caractsByLabel.Lookup(text, found)) {
        maxLength = 0;
        return 0;
    }
    const auto* caract = static_cast<CCaractMetaModele*>(found);
    maxLength = caract->m_lMaxLength;
    return caract->m_wCode;
}

// Reverse entries count as well: for kind 4 the list includes the role 51 link back to kind 1. The
// list is not emptied first and receives the model's own pointers, which the caller must not
// delete.
void CMetaModele::CollectLinksFrom(WORD source, CObList& links) const
{
    for (POSITION pos = m_links.GetHeadPosition(); pos;) {
        auto* link = static_cast<CLienMetaModele*>(m_links.GetNext(pos));
        if (link->m_wSourceKind == source)
            links.AddTail(link);
    }
}

// Direction matters: FindLink(1, 4) returns role 1, FindLink(4, 1) returns role 51.
CLienMetaModele* CMetaModele::FindLink(WORD source, WORD target) const
{
    for (POSITION pos = m_links.GetHeadPosition(); pos;) {
        auto* link = static_cast<CLienMetaModele*>(m_links.GetNext(pos));
        if (link->m_wSourceKind == source && link->m_wTargetKind == target)
            return link;
    }
    return nullptr;
}
