#pragma once
// The DBMS drivers of the installation: one CDriverSGBD per ".VRD" file of
// the drivers directory, built on demand by the commands that need them and
// deleted afterwards (taking the drivers still listed with it).

#include "document/WorkspaceLibrary.h"

class CDriverSGBD;

class CListDriverSGBD : public CLibraryList {
    DECLARE_SERIAL(CListDriverSGBD)
public:
    CListDriverSGBD();

    // Reads every "*.VRD" file of the drivers directory, in directory order.
    // TRUE when at least one was found. A file that cannot be read (damaged,
    // unreadable) is reported by name and left out; the others load.
    BOOL Load();
    // Saves every driver whose modified flag is set; TRUE.
    BOOL SaveModified();
    // The first start: when the drivers directory (the program's own when
    // none is configured) holds no ".VRD" file, the drivers shipped in
    // `shippedDirectory` are copied into it, a file of the same name never
    // replaced. The number of files copied; a copy that fails is reported
    // and the others go on.
    static int InstallShipped(const CString& shippedDirectory);

    // Null for an empty name; exact, case-sensitive comparison.
    CDriverSGBD* FindDriver(const CString& name) const;
    CDriverSGBD* FindByType(SHORT type) const;
    // The stored (upper-cased) file name, compared exactly.
    CDriverSGBD* FindByFileName(const CString& fileName) const;

    // Appends the drivers that pass every filter asked for, in library order.
    void ListDrivers(CObList& drivers, BOOL onlyTyped, BOOL updatable, BOOL triggers, BOOL forGeneration) const;
    // The same, with the drivers that accept DAO only.
    void ListDaoDrivers(CObList& drivers) const;

private:
    template <class Keep>
    void List(CObList& drivers, Keep keep) const;
};
