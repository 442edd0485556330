#pragma once
// CLibrariesHost: the program's libraries that the main frame owns and hands
// out (domains, typologies, processing templates, check profiles, icons) and
// the administrator's protection of them. The frame implements it and
// installs itself when it is made; tests install doubles. Each has the
// behaviour of "no frame" by default, which test doubles keep.

#include "platform/core/Types.h"

class CBibliothequeIcones;
class CListControles;
class CListDomaines;
class CListModelesTraitement;
class CString;
class CTypologie;

class CLibrariesHost {
public:
    virtual ~CLibrariesHost() = default;

    // The domain library; null without a frame.
    virtual CListDomaines* GetDomaines() const { return nullptr; }
    // A domain of a model joins the domain library (reloaded first).
    virtual void AddDomaineName(const CString& name);
    // Whether an object of a model open in a diagram view has the domain
    // (its exact name). Without a frame: FALSE.
    virtual BOOL IsDomainUsed(const CString& name) const
    {
        (void)name;
        return FALSE;
    }
    // Every object of the open models with the old domain takes the new one;
    // the count is reported and returned. Without a frame: 0.
    virtual int ReplaceDomainInModels(const CString& oldName, const CString& newName)
    {
        (void)oldName;
        (void)newName;
        return 0;
    }
    // A typology by its id (CTypologie::kInternalActors...), null when none.
    virtual CTypologie* GetTypologie(UINT id) const;
    virtual CListModelesTraitement* GetModelesTraitement() const { return nullptr; }
    // The check profiles, null without a frame.
    virtual CListControles* GetControles() const { return nullptr; }

    // --- The icon library (document/IconLibrary.h) --------------------------------
    // The frame's library, made and loaded with the frame; null when none
    // (no icon is found and the library dialogs have nothing to show).
    virtual CBibliothequeIcones* GetIconLibrary() { return nullptr; }
    // Whether the administrator protects the icon library (its flag set, the
    // rights not unlocked): it may then only be consulted.
    virtual BOOL IsIconLibraryProtected() const { return FALSE; }
    // Whether the administrator protects the DBMS drivers: they may then only be consulted.
    virtual BOOL IsDriverLibraryProtected() const { return FALSE; }
    // The notice "Protection administrateur" with base-library text `textId`,
    // shown while the frame's show-notice flag is set.
    virtual void ShowProtectionNotice(UINT textId) { (void)textId; }
};

// The installed libraries, null when none.
CLibrariesHost* GetLibrariesHost();
// Installs `host` (null for none); returns the one installed before.
CLibrariesHost* SetLibrariesHost(CLibrariesHost* host);
