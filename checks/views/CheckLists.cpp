/*
 * Fills list boxes from check records: a run's messages pass through the box's AddMessage, which
 * adds the headings, while a profile's criteria become plain lines pointing at the profile's own
 * items.
 */
#include "checks/views/CheckLists.h"

#include "checks/views/CheckMessageListBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/VRDLL.h"
#include "records/Controle.h"
#include "records/ResultatControle.h"

void FillCheckMessageList(CResultatControle& run, CCheckMessageListBox* list)
{
    if (!list)
        return;
    // Lines are appended to whatever the box holds, so a refill must empty it first, as Rebuild
    // does with FreeHeadings.
    list->SetRedraw(FALSE);
    const CObArray& messages = run.GetMessages();
    for (int i = 0; i < messages.GetSize(); ++i)
        list->AddMessage(static_cast<CControleMessage*>(messages[i]));
    AddCheckSummaryLine(run, list);
    SharedResumeRedraw(*list);
    list->UpdateWindow();
}

void AddCheckSummaryLine(const CResultatControle& run, CCheckMessageListBox* list)
{
    if (list)
        list->AddClosingLine(run.GetSummaryText());
}

void FillCheckCriteriaList(const CControle& profile, short typeCode, CListBox* list)
{
    if (!list)
        return;
    list->ResetContent();
    // The box is emptied before this test, so a type that is not controlled leaves a blank list.
    if (!profile.IsKindControlled(typeCode))
        return;
    const CObList& items = profile.GetItems();
    for (POSITION pos = items.GetHeadPosition(); pos;) {
        auto* item = static_cast<CControleItem*>(items.GetNext(pos));
        if (item->GetTypeCode() != typeCode)
            continue;
        const int line = list->AddString(GetDLLText(item->GetMessageId()));
        if (line >= 0)
            list->SetItemDataPtr(line, item);
    }
}
