#pragma once
// The list boxes that show a check run's messages and a check profile's
// criteria. The run and the profile are records without windows; these fill
// the windows that show them.

class CCheckMessageListBox;
class CControle;
class CListBox;
class CResultatControle;

// The run's messages in their order, each block under its heading, then the
// closing line with the summary.
void FillCheckMessageList(CResultatControle& run, CCheckMessageListBox* list);
// Appends the closing line with the run's summary text.
void AddCheckSummaryLine(const CResultatControle& run, CCheckMessageListBox* list);
// The criteria of a controlled type, the criterion as each line's data.
void FillCheckCriteriaList(const CControle& profile, short typeCode, CListBox* list);
