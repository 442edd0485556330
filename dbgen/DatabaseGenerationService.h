#pragma once
// The database generations as the model reaches them: the program installs
// one of these as the database generation host when it starts.

#include "diagram/DatabaseGenerationHost.h"

class CDatabaseGenerationService : public CDatabaseGenerationHost {
public:
    void GenerateScript(CDiagramState* state) override;
    // The trigger generation (dbgen/triggers/TriggerCommands.cpp).
    void GenerateTriggers(CDiagramState* state) override;
    void UpdateDatabase(CDiagramState* state) override;
    void ShowTableTriggers(CDiagramState* state, const CString& driverName, CTable* table) override;
    // Without a running generation, a run of its own on the rule alone:
    // the driver, a catalogue and the rule's generated name.
    CString GetProcedureHeader(CRegleGestion* rule, CDriverSGBD* driver, CTransformationMLDMPD* context) override;
    CString GetParameterTypeText(CMessageLink* parameter, CDriverSGBD* driver, CTransformationMLDMPD* context) override;
};
