// The cross-references pane with the dictionary: what it shows and where it leads.

#include "workspace/views/CrossReferences.h"

void CDialogReferencesCroisees::Refresh(BOOL keep) {}
void CDialogReferencesCroisees::OpenSelectedLine() {}
void CDialogReferencesCroisees::OnShown(BOOL shown) {}
