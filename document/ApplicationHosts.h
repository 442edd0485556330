#pragma once
// The application's hosts on the model floor, each declared beside the code
// it serves: the user (foundation/UserHost.h), the printer page
// (foundation/PrinterPageHost.h), the meta-model (document/MetaModelHost.h),
// the type registries and templates (document/TypeRegistryHost.h), the
// template chosen for a new processing model (document/TemplateChoiceHost.h)
// and what the text editors are told (document/TextEditorNotifier.h). The
// application (shell/WorkbenchApp) and the tests' doubles implement them all;
// CApplicationHostsInstallation installs one as each. The documentation's
// styles are the services' (docgen/DocumentationStylesHost.h).

#include "document/MetaModelHost.h"
#include "document/TemplateChoiceHost.h"
#include "document/TextEditorNotifier.h"
#include "document/TypeRegistryHost.h"
#include "foundation/PrinterPageHost.h"
#include "foundation/UserHost.h"
#include "platform/core/HostInstallation.h"

using CApplicationHostsInstallation =
    CHostInstallation<SetUserHost, SetPrinterPageHost, SetMetaModelHost, SetTypeRegistryHost, SetTemplateChoiceHost,
                      SetTextEditorNotifier>;
