/*
 * Carries out the diagram view's exchange requests by handing each one to the part of the library
 * that does the work. The 4GL commands go straight to their Run functions, while the export and
 * the reverse run each build an object that lives for one call. The only state kept between calls
 * is the progress opener, which ExportRecords passes on.
 */
#include "exchange/ExchangeService.h"

#include "exchange/ExportEchange.h"
#include "exchange/KxCommands.h"
#include "exchange/ReverseEngineering.h"

void CExchangeService::ExportRecords(CDiagramState* state, const CString& path)
{
    CExportEchange exporter(path, state);
    exporter.Run(m_openProgress);
}

void CExchangeService::TypesAssociationsL4G(CDiagramState* state) { RunTypesAssociationsL4G(state); }

void CExchangeService::GenerateScriptL4G(CDiagramState* state) { RunGenerationScriptL4G(state); }

void CExchangeService::GenerateUpdateScriptL4G(CDiagramState* state) { RunGenerationMiseAJourL4G(state); }

void CExchangeService::ReverseL4G(CDiagramState* state) { RunReverseL4G(state); }

void CExchangeService::OptionsL4G(CDiagramState* state) { RunOptionsL4G(state); }

int CExchangeService::TableL4G(CDiagramState* state, CWnd* window, CTable* table)
{
    return RunTableL4G(state, window, table);
}

int CExchangeService::AttributeL4G(CDiagramState* state, CWnd* window, CTable* table, CAttribut* attribute)
{
    return RunAttributeL4G(state, window, table, attribute);
}

int CExchangeService::IndexL4G(CDiagramState* state, CWnd* window, CTable* table, CIndex* index)
{
    return RunIndexL4G(state, window, table, index);
}

int CExchangeService::UserTypeL4G(CDiagramState* state, CWnd* window, CUserType* type)
{
    return RunUserTypeL4G(state, window, type);
}

void CExchangeService::ReverseEngineer(CDiagramState* state, int kind, const CString& path)
{
    // The kind is narrowed to a SHORT, so it has to fit in 16 bits.
    CReverseEngineering run(state, static_cast<SHORT>(kind), path);
    run.Run();
}
