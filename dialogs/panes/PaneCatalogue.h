#pragma once
// Which pane class shows a tab: the model objects name their tabs by template
// id (CMessageObject::CreatePropertyPage), the properties window makes the
// pane of that template here. Each group of panes lists its own templates.

#include <span>

#include "platform/core/Types.h"

class CMessageObject;
class PropertyPane;

using PaneFactory = PropertyPane* (*)(CMessageObject* object);

struct PaneEntry {
    UINT templateId;
    PaneFactory make;
};

// The groups of panes, each in the file of its panes.
std::span<const PaneEntry> DataItemPaneEntries();    // attribute, property, information
std::span<const PaneEntry> DefinitionPaneEntries();  // conceptual and logical objects
std::span<const PaneEntry> ProcessingPaneEntries();  // processing-model objects and links
std::span<const PaneEntry> SecondaryPaneEntries();   // administration, costing, history, integrity
std::span<const PaneEntry> ValuePaneEntries();       // values, description, inheritance tabs
std::span<const PaneEntry> ActivityPaneEntries();    // the activity's detail and complement

// The pane of `templateId` for `object`, its window not made; null for none.
PropertyPane* MakePropertyPane(UINT templateId, CMessageObject* object);
