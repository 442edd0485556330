#pragma once
// The model's questions answered in the program's own dialogs and sheets:
// one class per host of the model floor, each in its own header
// (dialogs/Window<X>DialogHost.h). The program installs them all at start-up
// with CWindowDialogHosts; tests make the one they try. The services' hosts
// have their window sides in their views/ folders, which the program
// installs itself.

#include <memory>

// Every window host, installed while it lives; each is put back as it was
// when this one goes, if it is still the one installed.
class CWindowDialogHosts {
public:
    CWindowDialogHosts();
    ~CWindowDialogHosts();
    CWindowDialogHosts(const CWindowDialogHosts&) = delete;
    CWindowDialogHosts& operator=(const CWindowDialogHosts&) = delete;

private:
    struct Installed;
    std::unique_ptr<Installed> m_installed;
};
