#pragma once
// How the server proofs answer the script generation sheet: the driver by
// name, the tables script at `path`, every table of the model, and neither
// database statements, drops, key indexes, rules nor procedures. The test
// sets any other option after it.

#include "dbgen/host/GenerationDialogHost.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/relational/Table.h"
#include "records/Controle.h"

#include <string>

namespace vtest {

// FALSE when the driver is not installed.
inline BOOL AnswerCreationScript(CScriptGenerationRequest& request, CMessageDoc& doc, const char* driverName,
                                 const std::string& path, const CString& rulesScript, CControle* profile)
{
    request.driver = request.drivers->FindDriver(driverName);
    request.tablesScriptPath = CString(path.c_str());
    request.rulesScriptName = rulesScript;
    request.checkProfile = profile;
    request.tables->RemoveAll();
    doc.CollectObjectsOfType(CTable::kTypeCode, request.tables);
    CScriptGenerationOptions& o = request.options;
    o.CreateDatabase = o.DropDatabase = o.OpenDatabase = o.CloseDatabase = 0;
    o.DropTables = o.DropIndexes = 0;
    o.PrimaryKeyIndexes = o.AlternateKeyIndexes = 0;
    o.CreateRules = o.CreateProcedures = 0;
    return request.driver != nullptr;
}

} // namespace vtest
