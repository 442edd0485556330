#pragma once
// The database generations as the model reaches them: the program installs
// one of these as the database generation host when it starts.

#include "diagram/DatabaseGenerationHost.h"

class CDatabaseGenerationService : public CDatabaseGenerationHost {
public:
    void GenerateScript(CDiagramState* view) override;
    // The trigger generation (dbgen/triggers/TriggerCommands.cpp).
    void GenerateTriggers(CDiagramState* view) override;
    void UpdateDatabase(CDiagramState* view) override;
    void ShowTableTriggers(CDiagramState* view, const CString& driverName, CTable* table) override;
    // Without a running generation, a run of its own on the rule alone:
    // the driver, a catalogue and the rule's generated name.
    CString GetProcedureHeader(CRegleGestion* rule, CDriverSGBD* driver, CTransformationMLDMPD* context) override;
    CString GetParameterTypeText(CMessageLink* parameter, CDriverSGBD* driver, CTransformationMLDMPD* context) override;
};
