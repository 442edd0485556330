#pragma once
// What the NatStar module keeps between its exports: the installation's DBMS
// interface drivers the program pushes before a generation or the options
// dialog (and deletes after), the external databases NatStar classes map to,
// and its option file VRNAT.INI in the folder of KX document value 503.

#include "platform/core/String.h"

#include <memory>
#include <vector>

namespace natstar {

// The DBMS type one driver gives a logical type (50 to 73: code - 315).
struct CTypeItem {
    int logicalType = 0;
    CString name;
    int bracketed = 0;
    int hasLength = 0;
    int hasDecimals = 0;
};

// One interface driver; only the name and the types are used, the rest kept.
struct CDriverInterface {
    int number = 0;
    CString name;
    char character = '\0';
    CString texts[6];
    std::vector<CTypeItem> types;
};

// The registry, in the order the drivers were added; a driver's position is
// its index.
int AddInterfaceDriver(std::unique_ptr<CDriverInterface> driver);
// FALSE (nothing added) for an index the registry did not return.
BOOL AddTypeInDriver(int driver, const CTypeItem& type);
void DeleteAllInterfaceDrivers();
const std::vector<std::unique_ptr<CDriverInterface>>& InterfaceDrivers();

// One external database: its name and the name of its driver.
struct CExternalDatabase {
    CString name;
    CString driver;
};
std::vector<CExternalDatabase>& ExternalDatabases();

// The DBMS type of the logical type `logicalCode` (value 109, "365" to
// "388") in the database: from the first driver of its name; null when none.
const CTypeItem* FindDriverType(const CExternalDatabase& database, const CString& logicalCode);

// The option file: the folder of document value 503 (a separator added when
// missing) and "VRNAT.INI"; what a generation or the options dialog set last.
void SetOptionFileFromDocument(int document);
const CString& OptionFilePath();

// [Base de données externes] into ExternalDatabases(), in the file's order.
void LoadExternalDatabases();
// The section replaced by ExternalDatabases(), keys "1", "2", ...; FALSE when
// the file could not be written.
BOOL SaveExternalDatabases();
// [Type utilisateurs]: "Fichier résultat" (default NATUT.EXP) and "Nom de la
// librairie" (default USERTYPES).
void LoadUserTypeOptions(CString& resultFile, CString& libraryName);
BOOL SaveUserTypeOptions(const CString& resultFile, const CString& libraryName);

} // namespace natstar
