#pragma once
// CAssocRun: which model object a mock-up control takes its data from, a
// copy of that object's data description and the validation rule attached
// to the control. Held by value by every data-bound control, grid column
// and documentation record; it keeps ids, never pointers, so it stays valid
// when the source model is closed or reloaded. Its owner resolves the ids
// against the mock-up's source model.

#include "objects/mockup/ValeurTexte.h"

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CArchive;

class CAssocRun : public CObject {
    DECLARE_SERIAL(CAssocRun)
public:
    // Kinds of source: the meta-model type code of the object; 0 none.
    enum : int {
        kKindNone = 0,
        kKindAttribute = 6,
        kKindInformation = 12,
        kKindRule = 20,
        kKindSqlView = 36, // only a query is a source
    };
    // Data type categories.
    enum : int {
        kCategoryNone = 0,
        kCategoryAlpha = 1,
        kCategoryNumeric = 2,
        kCategoryDateTime = 3,
        kCategoryBoolean = 4,
        kCategoryOther = 5,
    };
    // Format code of a format that the source brings itself.
    static constexpr int kOwnFormatCode = 10;
    // The first file version whose associations keep the rule text.
    static constexpr WORD kFirstVersionWithRuleText = 129;

    CAssocRun() = default;
    // Every member, `described` too (CopyFrom is the owners' copy).
    CAssocRun(const CAssocRun& other) : CObject() { *this = other; }
    CAssocRun& operator=(const CAssocRun& other);

    // The archive's file version decides (an archive without a document
    // counts as the current one): the rule text only from 129 on. A kind 0
    // read with a kind label is derived from the label (files that stored
    // only the label).
    void Serialize(CArchive& ar) override;

    // Copies the other's source; its data description and rule too unless
    // this one is described already. `described` itself is never copied.
    CAssocRun& CopyFrom(const CAssocRun& other);

    // The kind a label names ("Attribut", "Règle", "Vue SQL", "Information",
    // any case); 0 when it names none.
    static int KindFromLabel(const CString& label);

    // --- Members, in their order (read and written directly by the owning
    // control and the property descriptors bound to them) ---
    CString m_strSourceName;     // as the figure names it: owner.name for an attribute
    int m_nSourceId = 0;         // 32-bit internal id; 0 none
    CString m_strKindLabel;      // "Attribut", "Règle" ... as the dictionary shows it
    int m_nKind = kKindNone;
    int m_bMandatory = 0;        // archived as 16 bits
    CString m_strDataTypeLabel;
    int m_nDataTypeCategory = kCategoryNone;
    int m_nLength = 0;
    int m_nPrecision = 0;
    CString m_strFormatText;     // "<n> - <format>"
    int m_nFormatCode = 0;       // 0-6 a standard format; 10 the source's own
    CString m_strDefaultValue;
    CString m_strMinimumValue;
    CString m_strMaximumValue;
    CString m_strRuleName;
    int m_nRuleId = 0;           // 0 none
    CValeurTexte m_ruleText;
    int m_bDescribed = 0;        // archived as 16 bits: the source gave a data description
};
