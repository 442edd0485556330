#pragma once
// The exchange library (exchange/): the model imports of the "Importer"
// menu (ImportFichier.h: the record file, the foreign formats, Porvel 4.30
// files through importers/porvel), the text export (ExportEchange.h), the
// hand-over of a logical model to KX and back (KxExchange.h), the 4GL
// bridge commands (KxCommands.h) and the reverse run (ReverseEngineering.h).
// This service answers the diagram view's diagram/ExchangeHost.h.
//
// The exchange of models in files as the diagram view asks for it. The
// program installs one at start-up with the opener of its progress window.

#include "diagram/ExchangeHost.h"
#include "exchange/ImpexpTextWriter.h"

class CExchangeService : public CExchangeHost {
public:
    void ExportRecords(CDiagramState* state, const CString& path) override;
    void ReverseEngineer(CDiagramState* state, int kind, const CString& path) override;

    // The 4GL generator bridge (exchange/KxCommands.h).
    void TypesAssociationsL4G(CDiagramState* state) override;
    void GenerateScriptL4G(CDiagramState* state) override;
    void GenerateUpdateScriptL4G(CDiagramState* state) override;
    void ReverseL4G(CDiagramState* state) override;
    void OptionsL4G(CDiagramState* state) override;
    int TableL4G(CDiagramState* state, CWnd* window, CTable* table) override;
    int AttributeL4G(CDiagramState* state, CWnd* window, CTable* table, CAttribut* attribute) override;
    int IndexL4G(CDiagramState* state, CWnd* window, CTable* table, CIndex* index) override;
    int UserTypeL4G(CDiagramState* state, CWnd* window, CUserType* type) override;

    void SetProgressOpener(CImpexpTextWriter::ProgressOpener opener) { m_openProgress = std::move(opener); }
    const CImpexpTextWriter::ProgressOpener& GetProgressOpener() const { return m_openProgress; }

private:
    CImpexpTextWriter::ProgressOpener m_openProgress;
};
