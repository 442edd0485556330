#pragma once
// The further tabs of a model object besides its definition: administration
// ("Admin."), costing ("Chiffrage") of entities, relationships, tables and
// legs, history ("Histo.") of properties, entities and relationships, and the
// referential integrity ("Intégrité") of a link between tables. Each loads
// its controls from the object at Refresh and writes back only what differs
// at Commit, inside the undo block that the base commit opens and the tab
// closes on every path.

#include "dialogs/panes/PropertyPane.h"

#include <cstdint>

class CDataObject;
class CPatte;

// "Entrez un entier compris entre 0 et <maximum>.": a number typed beyond what is stored.
CString IntegerRangeMessage(std::uint64_t maximum);
// A count typed in an edit: its leading decimal digits (at most 32 read), 0
// for other text; beyond 32 bits it only tells that it does not fit.
std::uint64_t ReadTypedNumber(const CString& text);

// "Admin.": domain, status flags, free characteristics, author and dates.
class CPaneAdministration : public PropertyPane {
public:
    enum : UINT { IDD = 115 };
    CPaneAdministration();

    void SetLimits() override;
    void Refresh() override;
    int Commit(int interactive) override;
};

// What the costing tabs of entities, relationships and tables share: the
// computed and estimated sizes and the two volumes in thousands.
class CCostingPane : public PropertyPane {
public:
    enum : UINT {
        IDC_ESTIMATED_SIZE = 253, IDC_OCCURRENCES = 255, IDC_OCCURRENCES_SHOWN = 297, IDC_COMPUTED_SIZE = 8119,
        IDC_COMPUTED_VOLUME = 8120, IDC_ESTIMATED_VOLUME = 298,
    };

    void SetLimits() override;
    // Recomputes the object's size, then shows sizes, occurrences and volumes.
    void Refresh() override;
    // Writes the sizes and shows the volumes again.
    int Commit(int interactive) override;

protected:
    CCostingPane(UINT templateId, BOOL occurrencesEdit);
    CDataObject* GetDataObject() const;
    // The volumes from what the edits hold (the stored occurrences without an edit).
    void ShowVolumes();
    // Writes the estimated size and, with its edit, the occurrences when they
    // differ; a number beyond 32 bits is refused with a message and nothing written.
    BOOL StoreSizes();
    // The undo block closed and the answer.
    int EndCommit(int result);
    void OnSizeKillFocus();

    BOOL m_bOccurrencesEdit;
    DECLARE_MESSAGE_MAP()
};

// "Chiffrage" of an entity: a change of its occurrences reaches the
// relationships through the mean cardinalities of its legs.
class CPaneChiffrageEntite : public CCostingPane {
public:
    enum : UINT { IDD = 119 };
    CPaneChiffrageEntite();
    int Commit(int interactive) override;
};

// "Chiffrage" of a relationship: its occurrences are shown, set from the legs.
class CPaneChiffrageRelation : public CCostingPane {
public:
    enum : UINT { IDD = 142 };
    CPaneChiffrageRelation();
};

// "Chiffrage" of a table.
class CPaneChiffrageTable : public CCostingPane {
public:
    enum : UINT { IDD = 170 };
    CPaneChiffrageTable();
};

// "Chiffrage" of a relationship leg: its mean cardinality, which sets the
// relationship's occurrences and the other legs' computed cardinalities.
class CPaneChiffragePatte : public PropertyPane {
public:
    enum : UINT { IDD = 154 };
    enum : UINT { IDC_MEAN = 294, IDC_ORIGIN = 408 };
    CPaneChiffragePatte();

    void SetLimits() override;
    void Refresh() override;
    // A value outside the leg's cardinality is refused silently.
    int Commit(int interactive) override;

    // Whether `value` may be the mean cardinality of the leg.
    static BOOL CompareMeanCardinality(double value, const CPatte& leg);
    // "%.2f" without trailing zeros (2.5, 3), empty for 0.
    static CString FormatMean(float value);

private:
    CPatte* GetLeg() const;
    void ShowOrigin();
};

// What both history tabs share: "Historisable", the dating and the count kept.
class CHistoryPane : public PropertyPane {
public:
    enum : UINT { IDC_HISTORISED = 244, IDC_DATATION = 245, IDC_KEPT = 246 };

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    explicit CHistoryPane(UINT templateId);
    // Whether the object may be made historisable.
    virtual BOOL CanBeHistorised() const { return TRUE; }
    // The setting of the object, whichever kind stores it.
    BOOL ReadSetting(BOOL& historised, WORD& datation, WORD& kept) const;
    // Enables and fills the list and the count after the box.
    void UpdateEnabling();
    void OnHistorisedClicked();

    DECLARE_MESSAGE_MAP()
};

// "Histo." of a property: the box is offered only when no identifier is
// above, at or below the property.
class CPaneHistoriquePropriete : public CHistoryPane {
public:
    enum : UINT { IDD = 145 };
    CPaneHistoriquePropriete();

protected:
    BOOL CanBeHistorised() const override;
};

// "Histo." of an entity or a relationship: at most 4 digits of occurrences kept.
class CPaneHistorique : public CHistoryPane {
public:
    enum : UINT { IDD = 13027 };
    CPaneHistorique();
    void SetLimits() override;
};

// "Intégrité" of a referential link: the update and deletion rules and the
// child table's dependency, with an arrow from the child to the parent table.
class CPaneIntegrite : public PropertyPane {
public:
    enum : UINT { IDD = 5090 };
    enum : UINT {
        IDC_CHILD = 8370, IDC_PARENT = 8371, IDC_UPDATE_RESTRICT = 8372, IDC_UPDATE_CASCADE = 8373,
        IDC_DELETE_RESTRICT = 8374, IDC_DELETE_CASCADE = 8375, IDC_DELETE_SET_NULL = 8376,
        IDC_INSERT_FORBIDDEN = 8377, IDC_ARROW = 8378, IDC_NULL_ALLOWED = 18205, IDC_FK_UPDATE = 18209,
    };
    CPaneIntegrite();

    void Refresh() override;
    int Commit(int interactive) override;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
