#pragma once
// The subscription commands of a model's registered object, which a diagram
// view offers on its selected figure and the dictionary on the active
// model's entry.

#include "platform/core/Types.h"

class CMessageDoc;
class CProjectObject;
class CWnd;

// The user picks, among the workspace models whose dictionary shows the
// object, the reference object it follows. TRUE when the registration
// subscribed: its dictionary entry is marked and the model marked modified.
BOOL SubscribeToReference(CMessageDoc& document, CProjectObject& registration);

// The followed object's model moves to a file the user picks, which must
// hold the very object the subscription follows (12 or 38101 otherwise).
void ChangeReferencePath(CWnd* parent, CMessageDoc& document, CProjectObject& registration);
