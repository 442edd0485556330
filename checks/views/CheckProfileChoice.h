#pragma once
// The check profile a generation applies first, as its dialogs offer it: a
// list of the profiles of one model kind, read again from the library, and
// "&Voir..." on the selected one.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CControle;
class CListBox;

// Reads the check library again and lists its profiles of `modelKind`,
// selecting the one named `name`, else the first. The profile selected;
// null when the list is empty or there is no library.
CControle* ReloadCheckProfileList(CListBox* list, const CString& name, WORD modelKind);

// The profile of the list's selected line, null without one.
CControle* SelectedCheckProfile(const CListBox* list);

// "&Voir...": the profile's definition sheet on a copy, under the library's
// reservation (read-only without it).
void ViewCheckProfile(CControle* profile, WORD modelKind);
