#include "exchange/ExchangeService.h"

#include "exchange/ExportEchange.h"

void CExchangeService::ExportRecords(CDiagramState* view, const CString& path)
{
    CExportEchange exporter(path, view);
    exporter.Run(m_openProgress);
}
