#pragma once
// CDocumentationStylesHost: the documentation's font and colour registries,
// which the application loads and the dossiers write with. The application
// implements it and installs itself when it is made; tests install doubles.

#include "platform/core/Types.h"

class CListeStyleRTF;

class CDocumentationStylesHost {
public:
    virtual ~CDocumentationStylesHost() = default;

    // The documentation's font and colour registries; none without an application.
    virtual CListeStyleRTF* GetFontList() { return nullptr; }
    virtual CListeStyleRTF* GetColorList() { return nullptr; }
};

// The installed host, null when none.
CDocumentationStylesHost* GetDocumentationStylesHost();
// Installs `host` (null for none); returns the one installed before.
CDocumentationStylesHost* SetDocumentationStylesHost(CDocumentationStylesHost* host);
