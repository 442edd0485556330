#pragma once
// The DBMS drivers of the installation: one CDriverSGBD per ".VRD" file of
// the drivers directory, built on demand by the commands that need them and
// deleted afterwards (taking the drivers still listed with it).

#include "document/WorkspaceLibrary.h"

class CComboBox;
class CDriverSGBD;

class CListDriverSGBD : public CLibraryList {
    DECLARE_SERIAL(CListDriverSGBD)
public:
    CListDriverSGBD();

    // Reads every "*.VRD" file of the drivers directory, in directory order.
    // TRUE when at least one was found. A damaged file's archive exception
    // (or a file exception) passes on to the caller.
    BOOL Load();
    // Saves every driver whose modified flag is set; TRUE.
    BOOL SaveModified();

    // Null for an empty name; exact, case-sensitive comparison.
    CDriverSGBD* FindDriver(const CString& name) const;
    CDriverSGBD* FindByType(SHORT type) const;
    // The stored (upper-cased) file name, compared exactly.
    CDriverSGBD* FindByFileName(const CString& fileName) const;

    // Lists the drivers that pass every filter asked for (each line's data is
    // its driver) and selects `selected`; when it is not listed, the first
    // line is selected and returned through `selected` (null for an empty box).
    void FillComboBox(CComboBox* combo, CDriverSGBD*& selected, BOOL onlyTyped, BOOL updatable, BOOL triggers,
                      BOOL forGeneration) const;
    // The same, with the drivers that accept DAO only.
    void FillDaoComboBox(CComboBox* combo, CDriverSGBD*& selected) const;

private:
    template <class Keep>
    void Fill(CComboBox* combo, CDriverSGBD*& selected, Keep keep) const;
};
