#pragma once
// The workspace's hosts, each declared beside the code it serves: its
// project's models (foundation/ProjectHost.h), the names it gives them
// (foundation/WorkspaceNamesHost.h), the detail sub-models
// (foundation/DetailSubModelHost.h), where the project's objects are
// (document/ProjectObjectsHost.h), the dictionary (document/DictionaryHost.h)
// and what the explorer, the navigator and the dictionary are told
// (document/WorkspaceNotifier.h, document/DictionaryNotifier.h). The
// workspace's adapter (workspace/views) and the tests' doubles implement them
// all; CWorkspaceHostsInstallation installs one as each.

#include "document/DictionaryHost.h"
#include "document/DictionaryNotifier.h"
#include "document/ProjectObjectsHost.h"
#include "document/WorkspaceNotifier.h"
#include "foundation/DetailSubModelHost.h"
#include "foundation/ProjectHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "platform/core/HostInstallation.h"

using CWorkspaceHostsInstallation =
    CHostInstallation<SetProjectHost, SetWorkspaceNamesHost, SetDetailSubModelHost, SetProjectObjectsHost,
                      SetDictionaryHost, SetWorkspaceNotifier, SetDictionaryNotifier>;
