#pragma once
// The Porvel 4.30 import of a logical model: tables and attributes, the
// links that attach attributes to their tables and give both their aliases,
// the tables and attribute rows placed from the schema file, then the
// referential links rebuilt from the key attributes.

#include "exchange/Import430.h"

#include <map>

class CAttribut;
class CTable;

class CImport430MLR : public CImport430 {
public:
    explicit CImport430MLR(const CString& path);

protected:
    void ReadObjects() override;
    void CreateObject(short type, const CString& name) override;
    void CreateLink(short type, const Import430LinkRecord& link) override;
    void ReadLayout() override;
    // Links are rebuilt when the layout did not, then the automatic layout of
    // the tables is offered.
    void AfterRun() override;

private:
    void AttachAttribute();
    void OrderAttributesByFigures();
    void AddKeyFigures();
    void ReadLinkRecords();
    void RebuildReferences();

    // Tables by the name read (before any name check), in name order.
    std::map<CString, CTable*> m_tables;
    CTable* m_pTable = nullptr;
    CAttribut* m_pAttribute = nullptr;
};
