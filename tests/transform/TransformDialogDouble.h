#pragma once
// A stand-in for the program's transform dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "transform/TransformDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class TransformDialogDouble : public CTransformDialogHost, public DialogLog {
public:
    TransformDialogDouble() : m_previous(SetTransformDialogHost(this)) {}
    ~TransformDialogDouble() override { SetTransformDialogHost(m_previous); }
    TransformDialogDouble(const TransformDialogDouble&) = delete;
    TransformDialogDouble& operator=(const TransformDialogDouble&) = delete;

    std::function<BOOL(int& match, BOOL& keepCodes)> reverseReferences;
    // The options of the generation of a logical model, given the profile name to select first.
    std::function<BOOL(CTransformationMCDMLD&, const CString& checkProfileName)> logicalModelGeneration;

    BOOL EditLogicalModelGeneration(CWnd*, CTransformationMCDMLD& options, const CString& checkProfileName) override
    {
        Ask("EditLogicalModelGeneration", checkProfileName);
        return logicalModelGeneration ? logicalModelGeneration(options, checkProfileName) : FALSE;
    }
    BOOL AskReverseReferences(CWnd*, int& match, BOOL& keepCodes) override
    {
        Ask("AskReverseReferences", CString());
        return reverseReferences ? reverseReferences(match, keepCodes) : FALSE;
    }

private:
    CTransformDialogHost* m_previous;
};

} // namespace vtest
