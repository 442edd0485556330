#pragma once
// CTypeRegistryHost: the application's registries of object and model types,
// with their document templates and the drawing tools, and opening a file
// through the template that takes it. The application implements it and
// installs itself when it is made; tests install doubles.

#include "platform/core/Types.h"

class CDocTemplate;
class CDocument;
class CDrawingTool;
class CModeleType;
class CObjetType;

class CTypeRegistryHost {
public:
    virtual ~CTypeRegistryHost() = default;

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

    // --- Opening files (the application's New and Open) ----------------------------------------
    // The built-in text editor's template; null without one.
    virtual CDocTemplate* GetEditorTemplate() const { return nullptr; }
    // Opens the file through the template that takes it (an open document is
    // activated when asked); null when nothing opened. Without an application
    // nothing opens.
    virtual CDocument* OpenFile(LPCTSTR path, BOOL activate) { return nullptr; }
};

// The installed host, null when none.
CTypeRegistryHost* GetTypeRegistryHost();
// Installs `host` (null for none); returns the one installed before.
CTypeRegistryHost* SetTypeRegistryHost(CTypeRegistryHost* host);
