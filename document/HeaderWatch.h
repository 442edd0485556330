#pragma once
// Whoever keeps model-file headers it does not own (the workspace project)
// hears when one is destroyed, before it goes, and lets go of it.

class CDocumentHeader;

using HeaderGoneHandler = void (*)(CDocumentHeader* header);
// Returns the previous one; null: nobody hears.
HeaderGoneHandler SetHeaderGoneHandler(HeaderGoneHandler handler);
// Called by the header's destructor.
void NotifyHeaderGone(CDocumentHeader* header);
