/*
 * Searches the groups' tables in order for a template id and returns what the first matching
 * factory makes, or null when none matches.
 */
#include "dialogs/panes/PaneCatalogue.h"

PropertyPane* MakePropertyPane(UINT templateId, CMessageObject* object)
{
    for (auto entries : {DataItemPaneEntries(), DefinitionPaneEntries(), ProcessingPaneEntries(),
                         SecondaryPaneEntries(), ValuePaneEntries(), ActivityPaneEntries()})
        for (const PaneEntry& entry : entries)
            if (entry.templateId == templateId)
                return entry.make(object);
    return nullptr;
}
