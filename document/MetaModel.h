#pragma once
// The meta-model: the program's fixed description of what models may
// contain — the object kinds with their labels, the characteristics objects
// carry (label and longest value) and the links between kinds, each with its
// role, its label and its reverse. Nothing of it is stored: the application
// fills one instance at start-up and keeps it read-only.

#include "platform/core/Collections.h"

// An object kind.
class CObjetMetaModele : public CObject {
    DECLARE_DYNCREATE(CObjetMetaModele)
public:
    CObjetMetaModele() = default;
    CObjetMetaModele(WORD code, WORD labelId, const CString& label) : m_wCode(code), m_wLabelId(labelId), m_strLabel(label) {}

    WORD m_wCode = 0;
    WORD m_wLabelId = 0;
    CString m_strLabel;
};

// A characteristic.
class CCaractMetaModele : public CObject {
    DECLARE_DYNCREATE(CCaractMetaModele)
public:
    CCaractMetaModele() = default;
    CCaractMetaModele(WORD code, WORD labelId, LONG maxLength, const CString& label)
        : m_wCode(code), m_wLabelId(labelId), m_lMaxLength(maxLength), m_strLabel(label)
    {
    }

    WORD m_wCode = 0;
    WORD m_wLabelId = 0;
    LONG m_lMaxLength = -1; // most characters of a value; -1: no limit
    CString m_strLabel;
};

// One direction of a link between two kinds. A target kind of 0 is no kind
// of the model: a subscription (roles 179, 180) or a mock-up file (181).
class CLienMetaModele : public CObject {
    DECLARE_DYNCREATE(CLienMetaModele)
public:
    enum : DWORD { kForward = 1, kReverse = 2 };

    CLienMetaModele() = default;
    CLienMetaModele(WORD source, WORD role, WORD target, WORD labelId, const CString& label, DWORD direction)
        : m_wSourceKind(source), m_wRole(role), m_wTargetKind(target), m_wLabelId(labelId), m_strLabel(label),
          m_dwDirection(direction)
    {
    }

    WORD m_wSourceKind = 0;
    WORD m_wRole = 0;
    WORD m_wTargetKind = 0;
    WORD m_wLabelId = 0;
    CString m_strLabel; // program string table
    DWORD m_dwDirection = 0;
};

class CMetaModele : public CObject {
    DECLARE_DYNCREATE(CMetaModele)
public:
    CMetaModele() = default;
    ~CMetaModele() override; // deletes kinds, characteristics and links
    CMetaModele(const CMetaModele&) = delete;
    CMetaModele& operator=(const CMetaModele&) = delete;

    // Fills the kinds, the characteristics, then the links, in table order.
    void Init();

    // Label from the base library; a code entered twice keeps the second.
    void AddKind(WORD code, WORD labelId);
    // Entered under its code and under its label text (a later one with the
    // same label replaces the earlier one there).
    void AddCaract(WORD code, WORD labelId, LONG maxLength);
    // The forward link (direction 1), then its reverse (direction 2).
    void AddLinkPair(WORD source, WORD role, WORD reverseRole, WORD target, WORD labelId, WORD reverseLabelId);

    // Empty when the code is not a kind.
    CString GetKindLabel(WORD code) const;
    // Exact, case-sensitive; 0 when none. Kinds that share a label answer
    // with the last of them in registration order.
    WORD FindKindByLabel(const CString& text) const;
    CString GetCaractLabel(WORD code) const;
    // 0 when the code is not a characteristic.
    LONG GetCaractMaxLength(WORD code) const;
    // 0 (and a length of 0) when no characteristic has exactly that label.
    WORD FindCaractByLabel(const CString& text, LONG& maxLength) const;

    // Appends every link leaving the kind, in registration order.
    void CollectLinksFrom(WORD source, CObList& links) const;
    // The first link in registration order between the two kinds, or null.
    CLienMetaModele* FindLink(WORD source, WORD target) const;

    int GetKindCount() const { return m_kinds.GetCount(); }
    int GetCaractCount() const { return m_caractsByCode.GetCount(); }
    const CObList& GetLinks() const { return m_links; }

private:
    CMapWordToOb m_kinds{10};          // code -> CObjetMetaModele, owned
    CMapWordToOb m_caractsByCode{10};  // code -> CCaractMetaModele, owned
    CMapStringToOb m_caractsByLabel{10}; // label -> CCaractMetaModele, shared
    CObList m_links{10};               // CLienMetaModele, owned
    CWordArray m_kindOrder;            // kind codes in registration order
};
