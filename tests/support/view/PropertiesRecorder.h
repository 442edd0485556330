#pragma once
// The properties window as tests stand in for it: installed for its life,
// it shows unless told or asked to hide, and keeps what it was asked to show.

#include "diagram/PropertiesHost.h"

#include <vector>

namespace vtest {

class PropertiesRecorder : public CPropertiesHost {
public:
    PropertiesRecorder() : m_previous(SetPropertiesHost(this)) {}
    ~PropertiesRecorder() override { SetPropertiesHost(m_previous); }
    PropertiesRecorder(const PropertiesRecorder&) = delete;
    PropertiesRecorder& operator=(const PropertiesRecorder&) = delete;

    BOOL IsPropertiesWindowVisible() const override { return visible && !hidden; }
    void ShowPropertiesWindow() override {}
    void HidePropertiesWindow() override { hidden = TRUE; }
    void FocusPropertiesWindow() override {}
    void ShowFigureProperties(CViewerMessageObject* figure) override { shown.push_back(figure); }
    void ShowFreeSymbolProperties() override {}
    void ShowNoSelectionProperties() override {}
    void ShowMultipleSelectionProperties() override {}
    CMessageObject* GetShownObject() const override { return nullptr; }
    void RefreshPropertiesPanes() override { ++refreshed; }

    BOOL visible = TRUE;
    BOOL hidden = FALSE; // asked to hide (a check run works without it)
    std::vector<CViewerMessageObject*> shown;
    int refreshed = 0;

private:
    CPropertiesHost* m_previous;
};

} // namespace vtest
