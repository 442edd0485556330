#pragma once
// What the consolidation's windows and sub-models show, as text to compare:
// the characteristic list of 20199 and the objects a sub-model draws.

#include "checks/views/DialogConsolidation.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "foundation/MessageObject.h"
#include "records/CaractConsolidation.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtest {

// The characteristic list box as "code=value" for headers and "  value" for value entries.
inline std::vector<std::string> ConsolidationCharacteristics(CDialogConsolidation& d)
{
    std::vector<std::string> lines;
    CListeCaracteristiquesConsolidation& list = d.GetCharacteristicsList();
    for (int i = 0; i < list.GetCount(); ++i) {
        const CCaractConsolidation* record = list.GetRecord(i);
        lines.push_back(record->GetObject() ? "  " + record->GetValue().ToUtf8()
                                            : std::to_string(record->GetCode()) + "=" + record->GetValue().ToUtf8());
    }
    return lines;
}

// The names of the objects a sub-model draws, sorted.
inline std::vector<std::string> DrawnObjectNames(CVuePartielle* sub)
{
    std::vector<std::string> names;
    for (int pos = sub->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); pos >= 0;)
        if (CFigure* figure = sub->GetNextFigure(pos, CVuePartielle::kDrawingOrder); figure && figure->GetModelObject())
            names.push_back(figure->GetModelObject()->GetName().ToUtf8());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace vtest
