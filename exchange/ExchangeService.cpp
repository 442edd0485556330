#include "exchange/ExchangeService.h"

#include "exchange/ExportEchange.h"
#include "exchange/KxCommands.h"
#include "exchange/ReverseEngineering.h"

void CExchangeService::ExportRecords(CDiagramState* view, const CString& path)
{
    CExportEchange exporter(path, view);
    exporter.Run(m_openProgress);
}

void CExchangeService::TypesAssociationsL4G(CDiagramState* view) { RunTypesAssociationsL4G(view); }

void CExchangeService::GenerateScriptL4G(CDiagramState* view) { RunGenerationScriptL4G(view); }

void CExchangeService::GenerateUpdateScriptL4G(CDiagramState* view) { RunGenerationMiseAJourL4G(view); }

void CExchangeService::ReverseL4G(CDiagramState* view) { RunReverseL4G(view); }

void CExchangeService::OptionsL4G(CDiagramState* view) { RunOptionsL4G(view); }

int CExchangeService::TableL4G(CDiagramState* view, CWnd* window, CTable* table)
{
    return RunTableL4G(view, window, table);
}

int CExchangeService::AttributeL4G(CDiagramState* view, CWnd* window, CTable* table, CAttribut* attribute)
{
    return RunAttributeL4G(view, window, table, attribute);
}

int CExchangeService::IndexL4G(CDiagramState* view, CWnd* window, CTable* table, CIndex* index)
{
    return RunIndexL4G(view, window, table, index);
}

int CExchangeService::UserTypeL4G(CDiagramState* view, CWnd* window, CUserType* type)
{
    return RunUserTypeL4G(view, window, type);
}

void CExchangeService::ReverseEngineer(CDiagramState* view, int kind, const CString& path)
{
    CReverseEngineering run(view, static_cast<SHORT>(kind), path);
    run.Run();
}
