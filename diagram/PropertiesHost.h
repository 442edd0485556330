#pragma once
// What figures and model code ask of the properties window of the main frame:
// the window installs itself when it is made and removes itself when it goes;
// tests install doubles. With none installed the calls do nothing.

#include "platform/core/Types.h"

class CMessageObject;
class CPropertyPage;
class CViewerMessageObject;

class CPropertiesHost {
public:
    virtual ~CPropertiesHost() = default;

    // --- properties window ---
    virtual BOOL IsPropertiesWindowVisible() const = 0;
    // Shows it (unpinned) when hidden, without changing what it shows.
    virtual void ShowPropertiesWindow() = 0;
    // Releases its pin and hides it (a consolidation run works without it).
    virtual void HidePropertiesWindow() {}
    // Gives it the keyboard focus.
    virtual void FocusPropertiesWindow() = 0;
    // Shows the panes of the figure's model object.
    virtual void ShowFigureProperties(CViewerMessageObject* figure) = 0;
    // Shows the pane of a free graphic symbol.
    virtual void ShowFreeSymbolProperties() = 0;
    // Shows the pane of an empty selection, or of a selection of several figures.
    virtual void ShowNoSelectionProperties() = 0;
    virtual void ShowMultipleSelectionProperties() = 0;
    // The model object shown, null for none.
    virtual CMessageObject* GetShownObject() const = 0;
    // The object panes reload themselves from the object shown.
    virtual void RefreshPropertiesPanes() = 0;
    // Enables or disables it (around a modal dialog of the model code).
    virtual void EnablePropertiesWindow(BOOL enable) { (void)enable; }
    // The pane of a template for `object` (a tab of the window), not yet
    // created as a window; null for a template without a pane.
    virtual CPropertyPage* CreatePane(UINT templateId, CMessageObject* object)
    {
        (void)templateId;
        (void)object;
        return nullptr;
    }
    // Its rectangle on the screen; FALSE when it has no window.
    virtual BOOL GetPropertiesWindowRect(RECT* rect) const
    {
        (void)rect;
        return FALSE;
    }
};

// The installed window, null when none.
CPropertiesHost* GetPropertiesHost();
// Installs `host` (null for none); returns the one installed before.
CPropertiesHost* SetPropertiesHost(CPropertiesHost* host);
