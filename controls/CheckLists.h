#pragma once
// The list boxes that show a check run's messages and a check profile's
// criteria. The run and the profile are records without windows; these fill
// the windows that show them.

class CControle;
class CListBox;
class CResultatControle;

// One line per message of the run, the message as its data, then the summary line.
void FillCheckMessageList(CResultatControle& run, CListBox* list);
// Appends the run's summary text.
void AddCheckSummaryLine(const CResultatControle& run, CListBox* list);
// The criteria of a controlled type, the criterion as each line's data.
void FillCheckCriteriaList(const CControle& profile, short typeCode, CListBox* list);
