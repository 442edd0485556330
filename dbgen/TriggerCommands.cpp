// The trigger commands as the generation service answers them: each makes
// a generator for the command, runs its one entry and drops it.

#include "dbgen/DatabaseGenerationService.h"
#include "dbgen/triggers/GenerationTriggers.h"

void CDatabaseGenerationService::GenerateTriggers(CDiagramState* view)
{
    CGenerationTriggers generation;
    generation.Generate(view, CString(), nullptr);
}

void CDatabaseGenerationService::ShowTableTriggers(CDiagramState* view, const CString& driverName, CTable* table)
{
    if (!table)
        return;
    CGenerationTriggers generation;
    generation.Generate(view, driverName, table);
}
