/*
 * Answers document questions, from passwords to file choices, with functions that a test assigns.
 * The object is the current host from construction to destruction, then the former host returns.
 * Every override logs its call before it consults a function, so entry n of the function names and
 * entry n of the texts belong to the same question. Some arguments are also kept in fields for
 * checking afterwards.
 */
#pragma once
// A stand-in for the program's document dialogs while it lives: each question
// is recorded (by the host function's name, with its question text) and
// answered by the test's function for it, or as with no host.

#include "document/DocumentDialogHost.h"
#include "support/model/DialogLog.h"

#include <functional>

namespace vtest {

class DocumentDialogDouble : public CDocumentDialogHost, public DialogLog {
public:
    // The host replaced here must outlive this object, since the destructor installs it again;
    // nested doubles have to end in reverse order.
    DocumentDialogDouble() : m_previous(SetDocumentDialogHost(this)) {}
    ~DocumentDialogDouble() override { SetDocumentDialogHost(m_previous); }
    DocumentDialogDouble(const DocumentDialogDouble&) = delete;
    DocumentDialogDouble& operator=(const DocumentDialogDouble&) = delete;

    std::function<BOOL(BOOL& dontPropose)> subscription;
    std::function<BOOL(const CStringList& candidates, SubscriptionReference&)> subscriptionReference;
    // The single-reference flag of the last choice of a reference.
    BOOL singleReference = FALSE;
    std::function<BOOL(ModelDescription&)> description;
    std::function<BOOL(CString& password)> newPassword;
    std::function<int()> unprotection;
    std::function<BOOL(CMessageDoc*)> modelPassword;
    // The documents whose authors were to be changed, in order.
    std::vector<CMessageDoc*> authorChanges;

    BOOL AskSubscription(BOOL& dontPropose) override
    {
        Ask("AskSubscription", CString());
        return subscription ? subscription(dontPropose) : FALSE;
    }
    BOOL ChooseSubscriptionReference(const CStringList& candidates, BOOL single, WORD, const CString& objectName,
                                     const CString&, WORD, SubscriptionReference& chosen) override
    {
        Ask("ChooseSubscriptionReference", objectName);
        // Set before the function runs, so the function can read it although it is not among its
        // parameters. It stays FALSE until the first such question.
        singleReference = single;
        return subscriptionReference ? subscriptionReference(candidates, chosen) : FALSE;
    }
    BOOL EditDescription(CMessageDoc*, CVuePartielle*, ModelDescription& texts) override
    {
        // Logs the name as it stood before the function edits the texts.
        Ask("EditDescription", texts.name);
        return description ? description(texts) : FALSE;
    }
    BOOL AskNewModelPassword(CWnd*, const CString& modelName, CString& password) override
    {
        Ask("AskNewModelPassword", modelName);
        return newPassword ? newPassword(password) : FALSE;
    }
    int ChooseUnprotection(CWnd*) override
    {
        Ask("ChooseUnprotection", CString());
        // With no function the answer is 0, as this question returns an int and not a BOOL.
        return unprotection ? unprotection() : 0;
    }
    BOOL AskModelPassword(CWnd*, CMessageDoc* document) override
    {
        // The logged text is empty here; a test that needs to know which document was meant must
        // set modelPassword, which receives it.
        Ask("AskModelPassword", CString());
        return modelPassword ? modelPassword(document) : FALSE;
    }
    void ChangeAuthors(CWnd*, CMessageDoc* document) override
    {
        Ask("ChangeAuthors", CString());
        authorChanges.push_back(document);
    }

    // File dialogs: the answers (no function: FALSE).
    std::function<BOOL(const CString& extension, const CString& proposed, const CString& folder, CString& path,
                       int& filterIndex)>
        fileToSave;
    std::function<BOOL(const CString& filter, CString& path)> fileToOpen;
    BOOL ChooseFileToSave(const CString& title, const CString&, const CString& extension, const CString& proposed,
                          const CString& folder, CString& path, int& filterIndex) override
    {
        // Only the title is logged. The proposed name, folder and extension reach the test through
        // fileToSave, which must fill path itself when it answers TRUE, since nothing here does.
        Ask("ChooseFileToSave", title);
        return fileToSave ? fileToSave(extension, proposed, folder, path, filterIndex) : FALSE;
    }
    BOOL ChooseFileToOpen(const CString& title, const CString& filter, CString& path) override
    {
        Ask("ChooseFileToOpen", title);
        return fileToOpen ? fileToOpen(filter, path) : FALSE;
    }

private:
    CDocumentDialogHost* m_previous;
};

} // namespace vtest
