#pragma once
// What the model asks of the database generations, which stand on a higher
// floor: the view's generation commands, a table's generated triggers and a
// management rule's default code. The program installs them when it starts
// and removes them when it ends; tests install the real one or a double.
// With none installed the commands do nothing and a rule's default code has
// no header of the DBMS.

#include "platform/core/String.h"

class CDiagramState;
class CDriverSGBD;
class CMessageLink;
class CRegleGestion;
class CTable;
class CTransformationMLDMPD;

class CDatabaseGenerationHost {
public:
    virtual ~CDatabaseGenerationHost() = default;

    // "&Générer script...\tCtrl+G": the database script of the state's logical model.
    virtual void GenerateScript(CDiagramState* state) = 0;
    // "Générer script &triggers...": the trigger script of the state's logical model.
    virtual void GenerateTriggers(CDiagramState* state) { (void)state; }
    // "Générer script de &mise à jour...": the state's logical model brought
    // to a database made from its archived copy.
    virtual void UpdateDatabase(CDiagramState* state) { (void)state; }
    // "&Triggers générés...": the triggers of one table, generated in memory
    // with the driver of that name and shown.
    virtual void ShowTableTriggers(CDiagramState* state, const CString& driverName, CTable* table)
    {
        (void)state;
        (void)driverName;
        (void)table;
    }
    // A management rule's default code: the header of its procedure or
    // function for `driver`, its names between "§". `context` is the running
    // generation that asks (null: one is made for the rule alone).
    virtual CString GetProcedureHeader(CRegleGestion* rule, CDriverSGBD* driver, CTransformationMLDMPD* context) = 0;
    // The SQL type of a parameter of a rule's procedure (the link to the
    // information it uses), for `driver` or the running generation `context`.
    virtual CString GetParameterTypeText(CMessageLink* parameter, CDriverSGBD* driver,
                                         CTransformationMLDMPD* context) = 0;
};

// The installed generations, null when none.
CDatabaseGenerationHost* GetDatabaseGenerationHost();
// Installs `host` (null for none); returns the one installed before.
CDatabaseGenerationHost* SetDatabaseGenerationHost(CDatabaseGenerationHost* host);
