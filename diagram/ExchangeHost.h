#pragma once
// What the diagram view asks of the exchange of models in files, which
// stands on a higher floor: the program installs it when it starts and
// removes it when it ends; tests install the real one or a double. With
// none installed the view's exchange commands do nothing.

#include "platform/core/String.h"

class CAttribut;
class CDiagramState;
class CIndex;
class CTable;
class CUserType;
class CWnd;

class CExchangeHost {
public:
    virtual ~CExchangeHost() = default;

    // The state's model written as a record file at `path`, which the view's
    // file dialog chose: a conceptual model writes its objects and links,
    // any other model leaves the file empty. Failures are reported here.
    virtual void ExportRecords(CDiagramState* state, const CString& path) = 0;

    // The state's logical model rebuilt from a source read through KX: `kind`
    // 1 the script at `path`, 2 an ODBC source, 4 the database file at
    // `path` (the DBMS driver registered in KX meanwhile). The run reports
    // its failures and leaves KX empty.
    virtual void ReverseEngineer(CDiagramState* state, int kind, const CString& path) = 0;

    // --- The 4GL generator bridge -------------------------------------------------------
    // Each entry runs once the caller has loaded the document's generator
    // plug-in: it hands the part of the model it needs to KX, calls one
    // export of the plug-in, reads back what the plug-in changed and leaves
    // KX empty on every path. Without an exchange installed nothing happens.

    // "&Associations de types...": the plug-in's own dialog; KX stays empty.
    virtual void TypesAssociationsL4G(CDiagramState* state) { (void)state; }
    // "&Génération script...": the plug-in writes its script of the model.
    virtual void GenerateScriptL4G(CDiagramState* state) { (void)state; }
    // "Générer script de &mise à jour...": against another version of the model.
    virtual void GenerateUpdateScriptL4G(CDiagramState* state) { (void)state; }
    // "&Reverse engineering ...": the plug-in's reverse read into the model.
    virtual void ReverseL4G(CDiagramState* state) { (void)state; }
    // "&Options L4G...": the plug-in's generation options.
    virtual void OptionsL4G(CDiagramState* state) { (void)state; }
    // The "L4G..." buttons: the plug-in's dialog for one object, owned by
    // `window`. Each answers 1 when the plug-in's changes were read back into
    // the model, else 0.
    virtual int TableL4G(CDiagramState* state, CWnd* window, CTable* table)
    {
        (void)state, (void)window, (void)table;
        return 0;
    }
    virtual int AttributeL4G(CDiagramState* state, CWnd* window, CTable* table, CAttribut* attribute)
    {
        (void)state, (void)window, (void)table, (void)attribute;
        return 0;
    }
    virtual int IndexL4G(CDiagramState* state, CWnd* window, CTable* table, CIndex* index)
    {
        (void)state, (void)window, (void)table, (void)index;
        return 0;
    }
    virtual int UserTypeL4G(CDiagramState* state, CWnd* window, CUserType* type)
    {
        (void)state, (void)window, (void)type;
        return 0;
    }
};

// The installed exchange, null when none.
CExchangeHost* GetExchangeHost();
// Installs `host` (null for none); returns the one installed before.
CExchangeHost* SetExchangeHost(CExchangeHost* host);
