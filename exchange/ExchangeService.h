#pragma once
// The exchange of models in files as the diagram view asks for it. The
// program installs one at start-up with the opener of its progress window.

#include "diagram/ExchangeHost.h"
#include "exchange/ImpexpTextWriter.h"

class CExchangeService : public CExchangeHost {
public:
    void ExportRecords(CDiagramState* view, const CString& path) override;
    void ReverseEngineer(CDiagramState* view, int kind, const CString& path) override;

    void SetProgressOpener(CImpexpTextWriter::ProgressOpener opener) { m_openProgress = std::move(opener); }
    const CImpexpTextWriter::ProgressOpener& GetProgressOpener() const { return m_openProgress; }

private:
    CImpexpTextWriter::ProgressOpener m_openProgress;
};
