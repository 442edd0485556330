#pragma once
// CDocumentDialogHost: the dialogs about a model document as a whole (its
// description, subscriptions of pasted objects, protection and passwords,
// links to files, authors), which the windows define. The program installs
// the implementation that opens them, tests install doubles. With no host
// installed every question gets the answer its dialog gives when it is
// closed without OK (told at each function).

#include "platform/core/Collections.h"
#include "platform/core/MessageBox.h"
#include "platform/core/String.h"
#include "platform/core/Time.h"

class CMessageDoc;
class CVuePartielle;
class CWnd;

// The reference a subscription follows: an object of a model file.
struct SubscriptionReference {
    CString path;
    LONG objectId = 0;
    DWORD modelKey = 0;
};

// The description of a model or of a sub-model; the path, the model type
// and the dates are shown, the rest is edited.
struct ModelDescription {
    CString path;
    CString modelType;
    CTime modified;
    CTime created;
    CString version;
    CString label;
    CString author;
    CString name;
    CString project;
    CString annotation;
    CString notes;
    CString document;
    BOOL isNew = FALSE; // a sub-model being created
};

class CDocumentDialogHost {
public:
    virtual ~CDocumentDialogHost() = default;

    // Whether a pasted object subscribes to its origin; `dontPropose` set
    // when the question is not to be asked again. No host: FALSE.
    virtual BOOL AskSubscription(BOOL& dontPropose) = 0;
    // The reference of a subscription among the candidate models; with
    // `singleReference` the first candidate is taken at once. No host: FALSE.
    virtual BOOL ChooseSubscriptionReference(const CStringList& candidates, BOOL singleReference, WORD typeCode,
                                             const CString& objectName, const CString& targetPath, WORD modelKind,
                                             SubscriptionReference& chosen) = 0;

    // The description of the document or of its sub-model (null: the
    // model's own). No host: FALSE, unchanged.
    virtual BOOL EditDescription(CMessageDoc* document, CVuePartielle* subModel, ModelDescription& description) = 0;

    // A new password for the model named `modelName`, typed twice; TRUE on OK
    // with the typed text in `password`, which the caller hands to the
    // document at once. No host: FALSE.
    virtual BOOL AskNewModelPassword(CWnd* parent, const CString& modelName, CString& password)
    {
        (void)parent;
        (void)modelName;
        (void)password;
        return FALSE;
    }
    // How a protected model is unprotected: 0 cancelled, 1 for the session,
    // 2 for good. No host: 0.
    virtual int ChooseUnprotection(CWnd* parent)
    {
        (void)parent;
        return 0;
    }
    // The model's password typed and checked against the document's stored
    // form; TRUE only when it matched. No host: FALSE.
    virtual BOOL AskModelPassword(CWnd* parent, CMessageDoc* document)
    {
        (void)parent;
        (void)document;
        return FALSE;
    }

    // --- Protected files at their opening
    // The password of the protected file at `path`, checked against its
    // stored form `storedPassword` until it matches or the user cancels;
    // TRUE only when it matched. No host: FALSE.
    virtual BOOL AskFilePassword(CWnd* parent, const CString& path, const CString& storedPassword)
    {
        (void)parent;
        (void)path;
        (void)storedPassword;
        return FALSE;
    }

    // --- Links to files
    // The check of the files `document` links to: silent, nothing is shown
    // while every file is there. The dialog's answer (IDOK when nothing was
    // shown). No host: IDOK.
    virtual INT_PTR CheckModelLinks(CWnd* parent, CMessageDoc* document, BOOL silent)
    {
        (void)parent;
        (void)document;
        (void)silent;
        return IDOK;
    }

    // --- Authors
    // The author replacement dialog on `document`: on "&Remplacer" the objects
    // of the old author go to the new one in one undo block. No host: nothing.
    virtual void ChangeAuthors(CWnd* parent, CMessageDoc* document)
    {
        (void)parent;
        (void)document;
    }

    // --- File dialogs
    // The file to save under: the save dialog titled `title`, with `filter`
    // ("label|patterns|...||"), `extension` added to a name typed without
    // one, `proposed` as the name and `folder` where it opens; replacing a
    // file asks first. TRUE on OK with `path` and the filter chosen in
    // `filterIndex` (from 1). No host: FALSE, unchanged.
    virtual BOOL ChooseFileToSave(const CString& title, const CString& filter, const CString& extension,
                                  const CString& proposed, const CString& folder, CString& path, int& filterIndex)
    {
        (void)title;
        (void)filter;
        (void)extension;
        (void)proposed;
        (void)folder;
        (void)path;
        (void)filterIndex;
        return FALSE;
    }
    // An existing file to open: the open dialog titled `title`, with
    // `filter`. TRUE on OK with `path`. No host: FALSE, unchanged.
    virtual BOOL ChooseFileToOpen(const CString& title, const CString& filter, CString& path)
    {
        (void)title;
        (void)filter;
        (void)path;
        return FALSE;
    }
};

// Null when none is installed.
CDocumentDialogHost* GetDocumentDialogHost();
// Returns the previous one.
CDocumentDialogHost* SetDocumentDialogHost(CDocumentDialogHost* host);
