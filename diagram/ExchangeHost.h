#pragma once
// What the diagram view asks of the exchange of models in files, which
// stands on a higher floor: the program installs it when it starts and
// removes it when it ends; tests install the real one or a double. With
// none installed the view's exchange commands do nothing.

#include "platform/core/String.h"

class CDiagramState;

class CExchangeHost {
public:
    virtual ~CExchangeHost() = default;

    // The view's model written as a record file at `path`, which the view's
    // file dialog chose: a conceptual model writes its objects and links,
    // any other model leaves the file empty. Failures are reported here.
    virtual void ExportRecords(CDiagramState* view, const CString& path) = 0;

    // The view's logical model rebuilt from a source read through KX: `kind`
    // 1 the script at `path`, 2 an ODBC source, 4 the database file at
    // `path` (the DBMS driver registered in KX meanwhile). The run reports
    // its failures and leaves KX empty.
    virtual void ReverseEngineer(CDiagramState* view, int kind, const CString& path) = 0;
};

// The installed exchange, null when none.
CExchangeHost* GetExchangeHost();
// Installs `host` (null for none); returns the one installed before.
CExchangeHost* SetExchangeHost(CExchangeHost* host);
