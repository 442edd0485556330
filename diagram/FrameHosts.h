#pragma once
// The main frame's hosts, each declared beside the code it serves: its bubble
// (diagram/BubbleHost.h), status bar and results (foundation/StatusHost.h),
// libraries (document/LibrariesHost.h), settings (records/SettingsHost.h),
// table of model views (diagram/ModelViewsHost.h), current model
// (diagram/CurrentModelHost.h), file locks (document/FileLockHost.h), bars
// (diagram/FrameBarsHost.h) and what it is told (diagram/FrameNotifier.h).
// A frame (the program's, a test's double) implements them all and installs
// itself as each with CFrameHostsInstallation.

#include "diagram/BubbleHost.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/FrameBarsHost.h"
#include "diagram/FrameNotifier.h"
#include "diagram/ModelViewsHost.h"
#include "document/FileLockHost.h"
#include "document/LibrariesHost.h"
#include "foundation/StatusHost.h"
#include "platform/core/HostInstallation.h"
#include "records/SettingsHost.h"

using CFrameHostsInstallation =
    CHostInstallation<SetBubbleHost, SetStatusHost, SetLibrariesHost, SetSettingsHost, SetModelViewsHost,
                      SetCurrentModelHost, SetFileLockHost, SetFrameBarsHost, SetFrameNotifier>;
