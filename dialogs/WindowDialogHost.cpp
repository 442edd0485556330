/*
 * Registers one window host per dialog interface for as long as a CWindowDialogHosts lives. Each
 * Installation owns its host, hands the host's address to the interface's setter and remembers the
 * host that the setter returns. Destruction runs the other way and restores the remembered host,
 * unless another one has been installed meanwhile.
 */
#include "dialogs/WindowDialogHost.h"
#include "platform/draw/ResourcePictures.h"

#include "dialogs/WindowConceptualDialogHost.h"
#include "dialogs/WindowDiagramDialogHost.h"
#include "dialogs/WindowDocumentDialogHost.h"
#include "dialogs/WindowEditorDialogHost.h"
#include "dialogs/WindowLibraryDialogHost.h"
#include "dialogs/WindowObjectDialogHost.h"
#include "dialogs/WindowProcessingDialogHost.h"
#include "dialogs/WindowRelationalDialogHost.h"
#include "dialogs/WindowRuleDialogHost.h"
#include "dialogs/WindowToolDialogHost.h"
#include "dialogs/WindowViewDialogHost.h"

namespace {

// One host of the program and the one it replaced.
template <class Host, class Window>
struct Installation {
    using Setter = Host* (*)(Host*);
    using Getter = Host* (*)();
    // Members are initialised in the order of their declaration, so m_window is fully built before
    // its address is registered; m_window must stay declared ahead of m_previous.
    Installation(Setter set, Getter get) : m_set(set), m_get(get), m_previous(set(&m_window)) {}
    ~Installation()
    {
        // If another host has taken over since, it is left in place. This body runs before
        // m_window is destroyed, so the registered pointer is replaced while still valid.
        if (m_get() == &m_window)
            m_set(m_previous);
    }
    // The setter was given the address of the m_window inside this very object, so a copy would
    // not be the registered host.
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    Window m_window;
    Setter m_set;
    Getter m_get;
    Host* m_previous;
};

} // namespace

// Members are built from top to bottom and destroyed in reverse. If one constructor throws, those
// already built are destroyed and put their previous hosts back.
struct CWindowDialogHosts::Installed {
    Installation<CObjectDialogHost, CWindowObjectDialogHost> object{SetObjectDialogHost, GetObjectDialogHost};
    Installation<CToolDialogHost, CWindowToolDialogHost> tool{SetToolDialogHost, GetToolDialogHost};
    Installation<CConceptualDialogHost, CWindowConceptualDialogHost> conceptual{SetConceptualDialogHost, GetConceptualDialogHost};
    Installation<CRuleDialogHost, CWindowRuleDialogHost> rule{SetRuleDialogHost, GetRuleDialogHost};
    Installation<CProcessingDialogHost, CWindowProcessingDialogHost> processing{SetProcessingDialogHost, GetProcessingDialogHost};
    Installation<CRelationalDialogHost, CWindowRelationalDialogHost> relational{SetRelationalDialogHost, GetRelationalDialogHost};
    Installation<CLibraryDialogHost, CWindowLibraryDialogHost> library{SetLibraryDialogHost, GetLibraryDialogHost};
    Installation<CDocumentDialogHost, CWindowDocumentDialogHost> document{SetDocumentDialogHost, GetDocumentDialogHost};
    Installation<CDiagramDialogHost, CWindowDiagramDialogHost> diagram{SetDiagramDialogHost, GetDiagramDialogHost};
    Installation<CViewDialogHost, CWindowViewDialogHost> view{SetViewDialogHost, GetViewDialogHost};
    Installation<CEditorDialogHost, CWindowEditorDialogHost> editor{SetEditorDialogHost, GetEditorDialogHost};
};

CWindowDialogHosts::CWindowDialogHosts() : m_installed(std::make_unique<Installed>()) {}

// Defined here, where Installed is a complete type, because unique_ptr needs that to delete it.
CWindowDialogHosts::~CWindowDialogHosts() = default;
