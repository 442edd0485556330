/*
 * Lets document code ask the user about a model without depending on dialog classes. The BOOL
 * methods return TRUE for an accepted dialog, and the others carry a code or nothing.
 */
#pragma once
// The dialogs about a model document as a whole in the program's own windows: the
// implementation of CDocumentDialogHost the program installs (CWindowDialogHosts).

#include "document/DocumentDialogHost.h"

class CWindowDocumentDialogHost : public CDocumentDialogHost {
public:
    // dontPropose is written for either answer, so read it even after FALSE.
    BOOL AskSubscription(BOOL& dontPropose) override;
    BOOL ChooseSubscriptionReference(const CStringList& candidates, BOOL singleReference, WORD typeCode,
                                     const CString& objectName, const CString& targetPath, WORD modelKind,
                                     SubscriptionReference& chosen) override;
    BOOL EditDescription(CMessageDoc* document, CVuePartielle* subModel, ModelDescription& description) override;
    // password changes only when TRUE is returned.
    BOOL AskNewModelPassword(CWnd* parent, const CString& modelName, CString& password) override;
    // Returns 0 for Cancel, otherwise 1 or 2, so the result is not a plain yes or no.
    int ChooseUnprotection(CWnd* parent) override;
    BOOL AskModelPassword(CWnd* parent, CMessageDoc* document) override;
    BOOL AskFilePassword(CWnd* parent, const CString& path, const CString& storedPassword) override;
    INT_PTR CheckModelLinks(CWnd* parent, CMessageDoc* document, BOOL silent) override;
    void ChangeAuthors(CWnd* parent, CMessageDoc* document) override;
    // On success filterIndex holds the position of the chosen filter, counted from 1; on FALSE
    // both outputs are untouched.
    BOOL ChooseFileToSave(const CString& title, const CString& filter, const CString& extension,
                          const CString& proposed, const CString& folder, CString& path, int& filterIndex) override;
    BOOL ChooseFileToOpen(const CString& title, const CString& filter, CString& path) override;
};
