#include "exchange/TableLayoutOffer.h"

#include "diagram/LayoutHost.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

void OfferTableLayout(CDiagramState* state, BOOL anew)
{
    if (AfxMessageBox(AfxLoadString(kIdsOptimiseTablesQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CLayoutHost* layout = GetLayoutHost())
        layout->ArrangeTables(state, anew);
}
