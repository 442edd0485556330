#pragma once
// What the model asks of the application object: the user's name, the start
// stamp, the template chosen for a new processing model, the meta-model's
// labels, the registries of object and model types with their document
// templates, and the drawing tools. The application implements it and
// installs itself when it is made; tests install doubles.

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class CDocTemplate;
class CDocument;
class CDrawingTool;
class CLienMetaModele;
class CListeStyleRTF;
class CEditDocument;
class CMessageObject;
class CModeleTraitement;
class CModeleType;
class CObjetType;
class CSQLFormater;
class CString;
struct DEVMODE;
struct DEVNAMES;

class CApplicationHost {
public:
    virtual ~CApplicationHost() = default;

    virtual const CString& GetUserName() const = 0;
    // A 32-bit tick count taken when the application object was made.
    virtual DWORD GetStartStamp() const = 0;

    // The template chosen for the next new processing model and where the
    // model's templates come from.
    enum : int { kStandardTemplates = 0, kCurrentModelTemplates = 1 };
    virtual CModeleTraitement* GetChosenTemplate() const = 0;
    virtual int GetTemplateSource() const = 0;
    virtual void ForgetChosenTemplate() = 0;

    // Exact labels; 0 when none matches, an empty label for a code not in the tables.
    virtual WORD FindMetaObjectCode(const CString& label) const = 0;
    virtual CString GetMetaObjectLabel(WORD code) const = 0;
    // The same for characteristics; without an application none matches.
    virtual WORD FindMetaCaractCode(const CString& label, LONG& maxLength) const
    {
        (void)label;
        maxLength = 0;
        return 0;
    }
    virtual CString GetMetaCaractLabel(WORD code) const;
    // The most characters a value of the characteristic holds: -1 no limit,
    // 0 for a code that is no characteristic. No limit without a program.
    virtual LONG GetMetaCaractMaxLength(WORD code) const
    {
        (void)code;
        return -1;
    }
    // The meta-model's first link from the one kind to the other (that
    // direction only); none without an application.
    virtual const CLienMetaModele* FindMetaLink(WORD source, WORD target) const
    {
        (void)source;
        (void)target;
        return nullptr;
    }
    // The documentation's font and colour registries; none without an application.
    virtual CListeStyleRTF* GetFontList() { return nullptr; }
    virtual CListeStyleRTF* GetColorList() { return nullptr; }

    virtual CObjetType* GetObjetType(WORD code) const = 0;
    // The code must be registered.
    virtual WORD GetObjetTypeNameId(WORD code) const = 0;
    virtual CModeleType* GetModeleType(WORD kind) const = 0;
    // Whether models of the kind offer objects of the type; FALSE for a kind
    // that is not registered.
    BOOL ModelTypeHasObjectType(WORD kind, WORD code) const;
    virtual CDocTemplate* GetDocTemplate(WORD kind) const = 0;
    virtual CDrawingTool* GetDrawingTool(int toolId) const = 0;
    // Registers a document template with the application, which owns it.
    virtual void AddDocTemplate(CDocTemplate* docTemplate) = 0;

    // The printer page: unit 1 millimetres, 2 printer pixels, 3 screen
    // pixels, 4 twips; (1, 1) for any other unit.
    virtual CSize GetPageSize(int unit) const = 0;
    // Whether the printer draws the ends of wide lines as the pen asks (it
    // supports the line-cap escape); read at print set-up. No application: FALSE.
    virtual BOOL GetLineCapsSupported() const { return FALSE; }
    // The default printer's printable area within margins in millimetres
    // (left, top, right, bottom; answered in twips), its size in twips and in
    // screen pixels. FALSE without a printer or an application.
    virtual BOOL ComputePrintableArea(CRect& margins, CSize& printable, CSize& screen) const
    {
        (void)margins;
        (void)printable;
        (void)screen;
        return FALSE;
    }
    // The printer page as the print set-up dialog of the diagrams changes it:
    // whether the default printer's page was read, reading it, taking another
    // printer's page (keeping the current one aside unless `keep`), and
    // putting the kept one back. Without an application nothing changes.
    virtual BOOL IsPageSizeRead() const { return TRUE; }
    virtual void ReadDefaultPage() {}
    virtual void UsePrinterPage(const DEVNAMES* names, const DEVMODE* mode, BOOL keep)
    {
        (void)names;
        (void)mode;
        (void)keep;
    }
    virtual void RestorePage() {}

    // --- Opening files (the application's New and Open) -----------------------------
    // The built-in text editor's template; null without one.
    virtual CDocTemplate* GetEditorTemplate() const { return nullptr; }
    // Opens the file through the template that takes it (an open document is
    // activated when asked); null when nothing opened. Without an application
    // nothing opens.
    virtual CDocument* OpenFile(LPCTSTR path, BOOL activate) { return nullptr; }
    // --- Text editors: the built-in editor's documents open on objects' texts -------------
    // A model document keeps them by object (CMessageDoc::SetTextEditor); the
    // application reaches them for it. Without an application nothing happens.
    // The organisation of the user's identity (beside GetUserName); empty when none.
    virtual const CString& GetOrganisation() const;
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

    // A new, empty processing model made by the processing-model document
    // template on a copy of `chosen` (the standard templates as its source),
    // as File/New makes one; null when it could not be made.
    virtual CDocument* NewProcessingModel(const CModeleTraitement* chosen)
    {
        (void)chosen;
        return nullptr;
    }
};

// The installed application, null when none (tests of single classes): no
// user name, stamp 0, no chosen template, no registered types or templates.
CApplicationHost* GetApplicationHost();
// Installs `host` (null for none); returns the one installed before.
CApplicationHost* SetApplicationHost(CApplicationHost* host);

// The printer page in screen pixels as the application gives it; without a
// page (no host, no printer, a page of size 0) an A4 page at the screen's
// resolution, so that the page grids and pictures never divide by zero.
CSize GetScreenPageSize();
