#pragma once
// A stand-in for the program's object dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "foundation/ObjectDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class ObjectDialogDouble : public CObjectDialogHost, public DialogLog {
public:
    ObjectDialogDouble() : m_previous(SetObjectDialogHost(this)) {}
    ~ObjectDialogDouble() override { SetObjectDialogHost(m_previous); }
    ObjectDialogDouble(const ObjectDialogDouble&) = delete;
    ObjectDialogDouble& operator=(const ObjectDialogDouble&) = delete;

    std::function<AssociatedFileChoice(const CString& path, const CString& folder, BOOL image)> associatedFile;

    AssociatedFileChoice ChooseAssociatedFile(CWnd*, const CString& title, const CString&, const CString& path,
                                              const CString& folder, BOOL image) override
    {
        Ask("ChooseAssociatedFile", title);
        return associatedFile ? associatedFile(path, folder, image) : AssociatedFileChoice();
    }

private:
    CObjectDialogHost* m_previous;
};

} // namespace vtest
