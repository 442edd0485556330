#pragma once
// The Porvel 4.30 import of a processing model: the activity types before the
// schema name the processing-model template and the kinds of activity; then
// informations, messages, actors, work stations, rules, sub-schemas and
// activities with the flow, rule and sub-schema legs between them; the schema
// file places them, the work stations side by side around their activities.
// Objects that the schema file does not place are deleted, sub-schemas and
// their legs aside.

#include "exchange/Import430.h"
#include "platform/core/Geometry.h"

#include <map>
#include <memory>
#include <vector>

class CActivite;
class CFigure;
class CMessageLink;
class CModeleTraitement;
class CPosteTravail;

class CImport430MGA : public CImport430 {
public:
    explicit CImport430MGA(const CString& path);
    ~CImport430MGA() override;

    // The template the export file named, once the header was read.
    const CModeleTraitement* GetTemplate() const { return m_pTemplate; }

protected:
    void OnTargetReady() override;
    BOOL ReadSchemaRecord(short& type, const CString& extension) override;
    void ReadObjects() override;
    void CreateObject(short type, const CString& name) override;
    void CreateLink(short type, const Import430LinkRecord& link) override;
    void ConnectObjects() override;
    BOOL IsTargetCurrentModel() override;
    void ReadLayout() override;

private:
    struct PendingLeg {
        CMessageLink* leg = nullptr;
        bool owned = true; // until connected, then the document's
        CMessageObject* first = nullptr;
        CMessageObject* second = nullptr;
    };
    struct Station {
        CPosteTravail* station = nullptr;
        std::vector<CActivite*> members;
        CRect rect;
        BOOL hasRect = FALSE;
        CFigure* figure = nullptr;
    };
    struct Record {
        short kind = 0;
        CString name;
        CString second;
        CRect rect;
    };

    // The key of an activity: the reader's current sub-type, '.', the name.
    std::string ActivityKey(const char* name) const;
    CMessageObject* FindProcessing(const std::string& key) const;
    CActivite* FindOrMakeActivity(const char* name);
    PendingLeg* FindPending(CMessageObject* first, CMessageObject* second);
    void DropPending(CMessageObject* first, CMessageObject* second);
    CMessageLink* AddPending(CMessageLink* leg, int labelId, CMessageObject* first, CMessageObject* second);
    void ReadSection(short type);
    CMessageObject* RecordObject(const Record& record) const;
    // Texts, rule labels and exit conditions of the placed activities.
    void PlaceActivityDetails(const std::vector<CFigure*>& placed);
    void PlaceStations();
    void ReadLinkRecords();
    void DeleteUnplaced();

    CModeleTraitement* m_pTemplate = nullptr;
    std::unique_ptr<CModeleTraitement> m_ownTemplate; // when no library holds it
    int m_nActivityKind = 0;
    CMessageObject* m_pCurrent = nullptr;
    std::map<std::string, CMessageObject*> m_processing;
    std::vector<Station> m_stations;
    std::vector<PendingLeg> m_pending;
    std::map<int, Record> m_records;
    std::map<CString, CString> m_ruleLabels;
};
