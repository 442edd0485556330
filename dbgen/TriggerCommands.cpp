// The trigger commands as the generation service answers them: each makes
// a generator for the command, runs its one entry and drops it.

#include "dbgen/DatabaseGenerationService.h"
#include "dbgen/triggers/GenerationTriggers.h"

void CDatabaseGenerationService::GenerateTriggers(CDiagramState* state)
{
    CGenerationTriggers generation;
    generation.Generate(state, CString(), nullptr);
}

void CDatabaseGenerationService::ShowTableTriggers(CDiagramState* state, const CString& driverName, CTable* table)
{
    if (!table)
        return;
    CGenerationTriggers generation;
    generation.Generate(state, driverName, table);
}
