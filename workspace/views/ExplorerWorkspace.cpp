// The workspace file, its opening, saving, locking and sharing.
#include "workspace/views/ExplorerView.h"
