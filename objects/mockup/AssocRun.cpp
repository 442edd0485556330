/*
 * Reads, writes and copies the description of a control's data source. The archive carries no
 * field marks, so the storing and loading halves of Serialize must name the same fields in the
 * same order and widths. Copying comes in two strengths: CopyFrom spares the data description of a
 * target that is already described, while operator= lifts that protection first and takes
 * everything.
 */
#include "objects/mockup/AssocRun.h"

#include "platform/core/Archive.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

IMPLEMENT_SERIAL(CAssocRun, CObject, 0)

namespace {

// Only the low 16 bits are written, and LoadFlag widens them without a sign: 1 comes back as 1,
// but -1 would come back as 65535.
void StoreFlag(CArchive& ar, int value) { ar << static_cast<WORD>(value); }

int LoadFlag(CArchive& ar)
{
    WORD value = 0;
    ar >> value;
    return static_cast<int>(value);
}

void StoreInt(CArchive& ar, int value) { ar << static_cast<LONG>(value); }

int LoadInt(CArchive& ar)
{
    LONG value = 0;
    ar >> value;
    return static_cast<int>(value);
}

} // namespace

int CAssocRun::KindFromLabel(const CString& label)
{
    if (label.IsEmpty())
        return kKindNone;
    static constexpr struct {
        UINT id;
        int kind;
    } kLabels[] = {
        {kIdsAttribute, kKindAttribute},
        {kIdsRule, kKindRule},
        {kIdsSqlView, kKindSqlView},
        {kIdsInformation, kKindInformation},
    };
    // Both sides are lowered copies, so case does not matter. The comparison is with the texts of
    // the string table as loaded now; a label worded differently there yields kKindNone.
    CString lowered = label;
    lowered.MakeLower();
    for (const auto& entry : kLabels) {
        CString text = AfxLoadString(entry.id);
        text.MakeLower();
        if (!text.IsEmpty() && text == lowered)
            return entry.kind;
    }
    return kKindNone;
}

void CAssocRun::Serialize(CArchive& ar)
{
    // The same test serves both directions: an archive of version 128 is written without the rule
    // text and read without it, so the fields that follow stay in step.
    const BOOL withRuleText = ar.GetFileVersion() >= kFirstVersionWithRuleText;
    if (ar.IsStoring()) {
        ar << m_strSourceName;
        StoreInt(ar, m_nSourceId);
        ar << m_strKindLabel;
        StoreInt(ar, m_nKind);
        StoreFlag(ar, m_bMandatory);
        ar << m_strDataTypeLabel;
        StoreInt(ar, m_nDataTypeCategory);
        StoreInt(ar, m_nLength);
        StoreInt(ar, m_nPrecision);
        ar << m_strFormatText;
        StoreInt(ar, m_nFormatCode);
        ar << m_strDefaultValue << m_strMinimumValue << m_strMaximumValue << m_strRuleName;
        StoreInt(ar, m_nRuleId);
        StoreFlag(ar, m_bDescribed);
        if (withRuleText)
            m_ruleText.Serialize(ar);
        return;
    }
    ar >> m_strSourceName;
    m_nSourceId = LoadInt(ar);
    ar >> m_strKindLabel;
    m_nKind = LoadInt(ar);
    // Older files stored the label alone.
    if (m_nKind == kKindNone)
        m_nKind = KindFromLabel(m_strKindLabel);
    m_bMandatory = LoadFlag(ar);
    ar >> m_strDataTypeLabel;
    m_nDataTypeCategory = LoadInt(ar);
    m_nLength = LoadInt(ar);
    m_nPrecision = LoadInt(ar);
    ar >> m_strFormatText;
    m_nFormatCode = LoadInt(ar);
    ar >> m_strDefaultValue >> m_strMinimumValue >> m_strMaximumValue >> m_strRuleName;
    m_nRuleId = LoadInt(ar);
    m_bDescribed = LoadFlag(ar);
    if (withRuleText)
        m_ruleText.Serialize(ar);
}

CAssocRun& CAssocRun::operator=(const CAssocRun& other)
{
    // Without this test a self-assignment would lose the flag, which is cleared below before it is
    // read from the other object.
    if (this == &other)
        return *this;
    // A set flag would make CopyFrom stop after the source fields. CopyFrom never touches the flag
    // itself, so it is assigned afterwards.
    m_bDescribed = 0;
    CopyFrom(other);
    m_bDescribed = other.m_bDescribed;
    return *this;
}

CAssocRun& CAssocRun::CopyFrom(const CAssocRun& other)
{
    if (this == &other)
        return *this;
    m_strSourceName = other.m_strSourceName;
    m_nSourceId = other.m_nSourceId;
    m_strKindLabel = other.m_strKindLabel;
    m_nKind = other.m_nKind;
    // A described target takes only the source's name, id, kind label and kind. With a length of
    // 10 here and 20 in the other, it keeps 10.
    if (m_bDescribed)
        return *this;
    m_bMandatory = other.m_bMandatory;
    m_strDataTypeLabel = other.m_strDataTypeLabel;
    m_nDataTypeCategory = other.m_nDataTypeCategory;
    m_nLength = other.m_nLength;
    m_nPrecision = other.m_nPrecision;
    m_strFormatText = other.m_strFormatText;
    m_nFormatCode = other.m_nFormatCode;
    m_strDefaultValue = other.m_strDefaultValue;
    m_strMinimumValue = other.m_strMinimumValue;
    m_strMaximumValue = other.m_strMaximumValue;
    m_strRuleName = other.m_strRuleName;
    m_nRuleId = other.m_nRuleId;
    m_ruleText = other.m_ruleText;
    return *this;
}
