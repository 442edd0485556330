#pragma once
// CSettingsHost: the program-wide settings the main frame keeps (the general
// options, the external text editor, the model objects' clipboard format,
// the diagram views' colours and the links' aspect). The frame implements it
// and installs itself when it is made; tests install doubles. Each has the
// behaviour of "no frame" by default, which test doubles keep.

#include "platform/core/Types.h"

class COptionsGenerales;
class CString;

class CSettingsHost {
public:
    virtual ~CSettingsHost() = default;

    virtual COptionsGenerales* GetOptionsGenerales() const { return nullptr; }
    // The external text editor of the general options; FALSE when none is known.
    virtual BOOL GetTextEditorPath(CString& path) const
    {
        (void)path;
        return FALSE;
    }
    // The clipboard format of model objects, registered once by the frame; 0 without a frame.
    virtual UINT GetClipboardFormat() const { return 0; }
    // The colours of the diagram views: 0 the window, 1 the page limits.
    // Setting one stores it with the frame's colour settings.
    virtual COLORREF GetViewColour(int which) const;
    virtual void SetViewColour(int which, COLORREF colour) { (void)which; (void)colour; }
    // "Conserver l'aspect des liens": an upright or level end segment of a
    // link stays so when its end figure moves. On unless the user said no.
    virtual BOOL GetKeepLinkAspect() const { return TRUE; }
};

// The installed settings, null when none.
CSettingsHost* GetSettingsHost();
// Installs `host` (null for none); returns the one installed before.
CSettingsHost* SetSettingsHost(CSettingsHost* host);
