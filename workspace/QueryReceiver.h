#pragma once
// What a compiled query hands its rows to: the results window implements it
// (tests a double). A row is one object found, with the texts and value
// types of the selected columns; the receiver adds the model's column.

#include "platform/core/Collections.h"

#include <memory>

// One result row, kept by the receiver as long as it shows it.
class CLigneResultat : public CObject {
public:
    CLigneResultat(LONG objectId, LONG kindCode) : m_lObjectId(objectId), m_lKindCode(kindCode) {}

    LONG GetObjectId() const { return m_lObjectId; }
    // The type code of the first kind after "from", under which it was found.
    LONG GetKindCode() const { return m_lKindCode; }
    int GetCellCount() const { return static_cast<int>(m_types.GetSize()); }
    // Empty (and type 0) past the last cell.
    CString GetCellText(int index) const;
    WORD GetCellType(int index) const;
    // Value types of cells: 1 text, 2 whole number, 3 date (d/m/y), 7 real.
    void AddCell(const CString& text, WORD type);

private:
    LONG m_lObjectId;
    LONG m_lKindCode;
    CStringList m_texts{10};
    CWordArray m_types;
};

class CRecepteurResultatRequete {
public:
    virtual ~CRecepteurResultatRequete() = default;
    // A row found in the current model; the receiver keeps it.
    virtual void AddRow(std::unique_ptr<CLigneResultat> row) = 0;
    // The path of the model being searched, which the receiver shows as the
    // row's last column.
    virtual const CString& GetCurrentModelPath() const = 0;
    // Set while the receiver runs a query over its models; a second run is
    // refused meanwhile and the receiver is not released before it ends.
    virtual BOOL IsRunning() const = 0;
};
