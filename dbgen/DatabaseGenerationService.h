#pragma once
// The database generations library (dbgen/). host/, below the rest: the
// driver variables, the script options and the generations' dialog host
// (GenerationDialogHost.h). Above it the script run (sqlgen/,
// CTransformationMLDMPD), the triggers (triggers/), the update of a
// database (update/) and the direct generation through platform/dao
// (access/); the order is docs/floors.txt's "inside dbgen" line. Their
// windows are dbgen/views. The generations archive nothing: their choices
// stay in the profile.
//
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
