#pragma once
// A stand-in for the program's library dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "document/LibraryDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class LibraryDialogDouble : public CLibraryDialogHost, public DialogLog {
public:
    LibraryDialogDouble() : m_previous(SetLibraryDialogHost(this)) {}
    ~LibraryDialogDouble() override { SetLibraryDialogHost(m_previous); }
    LibraryDialogDouble(const LibraryDialogDouble&) = delete;
    LibraryDialogDouble& operator=(const LibraryDialogDouble&) = delete;

    std::function<BOOL(COptionsMCD&)> optionsMCD;
    std::function<BOOL(COptionsMLDR&)> optionsMLDR;
    std::function<BOOL(COptionsMGA&)> optionsMGA;
    std::function<int(const CString& domainName)> domainReplace;

    BOOL EditOptionsMCD(COptionsMCD& options) override
    {
        Ask("EditOptionsMCD", CString());
        return optionsMCD ? optionsMCD(options) : FALSE;
    }
    BOOL EditOptionsMLDR(COptionsMLDR& options) override
    {
        Ask("EditOptionsMLDR", CString());
        return optionsMLDR ? optionsMLDR(options) : FALSE;
    }
    BOOL EditOptionsMGA(COptionsMGA& options) override
    {
        Ask("EditOptionsMGA", CString());
        return optionsMGA ? optionsMGA(options) : FALSE;
    }
    int AskDomainReplace(const CString& domainName) override
    {
        Ask("AskDomainReplace", domainName);
        return domainReplace ? domainReplace(domainName) : IDCANCEL;
    }
    void EditUserTypes(CDiagramState*) override { Ask("EditUserTypes", CString()); }

private:
    CLibraryDialogHost* m_previous;
};

} // namespace vtest
