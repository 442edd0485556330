#pragma once
// The built-in text editor (editor/text): its documents (here), its view
// (VREditView.h), settings and dialogs (EditorSettings.h,
// TextEditorDialogs.h, the insertion of objects and variables) and the host
// of the dialogs the dialogs' library defines above it (EditorDialogHost.h).
// It shows SQL in the code editor's colours (editor/code/SqlEditorSetup.h)
// through the edit control's colouring (CEdit::SetColouring). The outside
// editor program is vredit/, a program of its own on the platform alone.
//
// CEditDocument: a document of the built-in text editor. It is either a file
// document (a text or SQL file, read and written back in its own encoding:
// the program's Windows-1252, or UTF-8 for a file written so) or bound to
// one long text of a model object (its annotation, its descriptive text, the
// SQL text of a SQL view, or a rule's logical or conceptual description):
// saving then writes the text back into the object. A bound document is
// registered with the object's model document, which closes it when the
// object goes; once closed, it posts kObjectTextClosed with the object to
// the main frame, which has the object rebuild what it shows.

#include "platform/core/CodePage.h"
#include "platform/core/Document.h"

#include <cstddef>
#include <string>

class CDocTemplate;
class CMessageObject;
class CVREditView;

class CEditDocument : public CDocument {
    DECLARE_DYNCREATE(CEditDocument)
public:
    // The template's resource id: its strings and its frame menu.
    enum : UINT { kTemplateId = 23000 };
    // Posted to the main frame with the object (lParam) and its id (wParam)
    // after a bound document closed.
    enum : UINT { kObjectTextClosed = 0x8078 };
    // The most characters a text holds (and the most bytes a file loaded).
    static constexpr long kMaxText = 2147483646L;

    // The texts of a model object that a document may be bound to.
    enum TextKind { kDescriptiveText, kAnnotation, kSqlText, kLogicalDescription, kConceptualDescription };

    CEditDocument() = default;
    ~CEditDocument() override;

    // Binds the document to `object`'s text of that kind (registration with the model is the caller's).
    void Bind(CMessageObject* object, TextKind kind);
    CMessageObject* GetObject() const { return m_pObject; }
    BOOL IsBound() const { return m_pObject != nullptr; }
    TextKind GetTextKind() const;
    BOOL IsSqlText() const { return m_bSqlText; }
    BOOL IsDescription() const { return m_bLogicalDescription || m_bConceptualDescription; }
    // The object's text that the document edits.
    CString ReadObjectText() const;
    // The model object goes: the document forgets it (nothing written, nothing posted) and closes.
    void CloseForObject();

    // The first view, the editor's.
    CVREditView* GetEditView() const;
    const CString& GetFilePath() const { return m_strPath; }
    // The encoding the file was read in and is saved in (Windows-1252 for a
    // new text): its text is the program's, converted at reading and saving.
    TextEncoding GetEncoding() const { return m_encoding; }
    BOOL DisabledToolsBar() const { return m_bDisabledToolsBar; }
    void SetDisabledToolsBar(BOOL disabled) { m_bDisabledToolsBar = disabled; }

    void SetTitle(const CString& title) override;
    // Loading, the file's bytes (at most kMaxText) become the view's text,
    // read as UTF-8 when they are UTF-8 with a byte above 127; the user is
    // told of characters the text cannot hold (they show as "?"). Storing
    // writes the view's text in the encoding the file was read in.
    void Serialize(CArchive& ar) override;
    // Refuses (with a message) what is no plain file, and a file larger
    // than the editor takes (offering the external editor).
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Reads the rest of the archive into `bytes`; FALSE (and nothing kept)
    // when it holds more than `limit` bytes. Never reads past limit + 1.
    static BOOL ReadText(CArchive& ar, std::string& bytes, size_t limit);
    BOOL SaveModified() override;
    void OnCloseDocument() override;

    // Writes the view's text into the bound object and clears the modified flag.
    void WriteIntoObject();

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void OnUpdateFileSave(CCmdUI* cmdUI);

    // A new template of the editor (id 23000, the framework's MDI child frame
    // and CVREditView); the application registers it at start-up.
    static CDocTemplate* CreateTemplate();
    // Opens (or brings forward) the editor on `object`'s text of that kind:
    // an open document for it is activated; else a new one is made through
    // `docTemplate`, bound, titled, registered with the object's model and
    // given the object's text. Null when it could not be made.
    static CEditDocument* OpenObjectText(CDocTemplate* docTemplate, CMessageObject* object, TextKind kind);
    // The main frame got kObjectTextClosed: when an open model still holds
    // that object under that id, it rebuilds what it shows and reopens the
    // dialog that handed its text over. A deleted object is left alone.
    static void OnObjectTextClosed(WPARAM id, LPARAM object);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The model document's registration key for this document's kind.
    int RegistrationKind() const;
    void Unregister();
    // A file too large for the editor: asks whether the external editor takes it.
    void OfferExternalEditor();

    CString m_strPath;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    CMessageObject* m_pObject = nullptr;
    BOOL m_bAnnotation = FALSE;
    BOOL m_bSqlText = FALSE;
    BOOL m_bLogicalDescription = FALSE;
    BOOL m_bConceptualDescription = FALSE;
    BOOL m_bDisabledToolsBar = FALSE;
};
