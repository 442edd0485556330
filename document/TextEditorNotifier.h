#pragma once
// CTextEditorNotifier: what happened to an object whose text is open in the
// built-in editor (renamed, gone), told to the application, which reaches the
// editors, and the SQL text of a view asked for. A model document keeps its
// editors by object (CMessageDoc::SetTextEditor). The application implements
// it and installs itself when it is made; tests install doubles. Without an
// application nothing happens.

#include "platform/core/Types.h"

class CEditDocument;
class CMessageObject;
class CSQLFormater;

class CTextEditorNotifier {
public:
    virtual ~CTextEditorNotifier() = default;

    // The object's name changed: the editor's title is made again from it.
    virtual void RetitleTextEditor(CEditDocument* editor) { (void)editor; }
    // The object leaves the model or the model closes: the editor forgets the
    // object (nothing is written back, nothing is posted for it) and closes.
    virtual void CloseTextEditor(CEditDocument* editor) { (void)editor; }
    // The SQL text of a view in the built-in editor: the editor already open
    // on the view comes to the front with its text as left, else a new one
    // shows the view's text, coloured by `formatter` (null: plain).
    virtual void OpenSqlTextEditor(CMessageObject* view, const CSQLFormater* formatter)
    {
        (void)view;
        (void)formatter;
    }
};

// The installed host, null when none.
CTextEditorNotifier* GetTextEditorNotifier();
// Installs `host` (null for none); returns the one installed before.
CTextEditorNotifier* SetTextEditorNotifier(CTextEditorNotifier* host);
