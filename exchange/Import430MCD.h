#pragma once
// The Porvel 4.30 import of a conceptual model: entities, relations, their
// properties and legs, management rules; entities, relations and properties
// placed from the schema file, legs drawn along its points.

#include "exchange/Import430.h"

#include <vector>

class CConceptualData;
class CEntite;
class CFigure;
class CPatte;
class CPropriete;
class CRelation;

class CImport430MCD : public CImport430 {
public:
    explicit CImport430MCD(const CString& path);
    // Deletes the legs that never joined the model.
    ~CImport430MCD() override;

    // The schema file's records.
    static constexpr std::size_t kObjectRecordSize = 112;
    static constexpr std::size_t kLinkRecordSize = 104;

protected:
    void ReadObjects() override;
    void CreateObject(short type, const CString& name) override;
    void CreateLink(short type, const Import430LinkRecord& link) override;
    void ConnectObjects() override;
    void ReadLayout() override;

private:
    struct LegEntry {
        CString name;
        CPatte* leg = nullptr;
        CRelation* relation = nullptr;
        CEntite* entity = nullptr;
        bool connected = false;
        bool placed = false; // a link record took it
    };

    void ReadProperties();
    LegEntry* FindLegEntry(const char* name);
    LegEntry& LegEntryNamed(const char* name);
    // The leg a link record draws, `reversed` when the record runs from entity to relation.
    LegEntry* FindLegOfRecord(const unsigned char* record, bool& reversed);
    CString CheckedRecordName(int index);
    void OrderPropertiesByRows(CFigure* box);

    std::vector<LegEntry> m_legs;
    std::map<std::string, CConceptualData*> m_conceptual;
    std::vector<CFigure*> m_placed;
    CEntite* m_pEntity = nullptr;
    CRelation* m_pRelation = nullptr;
    CPropriete* m_pProperty = nullptr;
    CPatte* m_pLeg = nullptr;
};
