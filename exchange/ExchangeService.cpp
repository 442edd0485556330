#include "exchange/ExchangeService.h"

#include "exchange/ExportEchange.h"
#include "exchange/ReverseEngineering.h"

void CExchangeService::ExportRecords(CDiagramState* view, const CString& path)
{
    CExportEchange exporter(path, view);
    exporter.Run(m_openProgress);
}

void CExchangeService::ReverseEngineer(CDiagramState* view, int kind, const CString& path)
{
    CReverseEngineering run(view, static_cast<SHORT>(kind), path);
    run.Run();
}
