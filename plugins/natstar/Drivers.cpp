/*
 * Keeps the drivers and external databases in lists shared across the module, and stores the
 * databases and the user type options in one option file. Drivers are registered first, then given
 * types by index; a database names its driver, and FindDriverType resolves that name to look up a
 * type. SetOptionFileFromDocument has to run before the loads and saves, since they use the path
 * it sets.
 */
#include "plugins/natstar/Drivers.h"

#include "plugins/natstar/NatstarIds.h"

#include "platform/core/PrivateProfile.h"
#include "platform/kx/KX.h"

#include <cstdlib>

namespace natstar {

namespace {

std::vector<std::unique_ptr<CDriverInterface>> g_drivers;
std::vector<CExternalDatabase> g_databases;
CString g_optionFile;

// Converted from UTF-8 because of the accents, on first use. The text is part of the file format:
// changing it would cut this code off from existing entries.
const CString& DatabasesSection()
{
    static const CString section = CString::FromUtf8("Base de données externes");
    return section;
}
const CString& UserTypesSection()
{
    static const CString section = CString::FromUtf8("Type utilisateurs");
    return section;
}
const CString& ResultFileKey()
{
    static const CString key = CString::FromUtf8("Fichier résultat");
    return key;
}
constexpr const char* kLibraryNameKey = "Nom de la librairie";
constexpr const char* kDefaultResultFile = "NATUT.EXP";
constexpr const char* kDefaultLibraryName = "USERTYPES";
// The length of a value as the option file's reads keep it.
constexpr int kMaxValueLength = 259;

CString Cut(const CString& value, int length) { return value.GetLength() > length ? value.Left(length) : value; }

} // namespace

// The returned index is what AddTypeInDriver takes; it holds until DeleteAllInterfaceDrivers
// empties the list.
int AddInterfaceDriver(std::unique_ptr<CDriverInterface> driver)
{
    g_drivers.push_back(std::move(driver));
    return static_cast<int>(g_drivers.size()) - 1;
}

BOOL AddTypeInDriver(int driver, const CTypeItem& type)
{
    if (driver < 0 || driver >= static_cast<int>(g_drivers.size()))
        return FALSE;
    g_drivers[static_cast<size_t>(driver)]->types.push_back(type);
    return TRUE;
}

void DeleteAllInterfaceDrivers() { g_drivers.clear(); }

const std::vector<std::unique_ptr<CDriverInterface>>& InterfaceDrivers() { return g_drivers; }

std::vector<CExternalDatabase>& ExternalDatabases() { return g_databases; }

// Null when no driver has the name or the driver lacks the type. The pointer lies in the driver's
// own vector, so adding types to that driver may invalidate it.
const CTypeItem* FindDriverType(const CExternalDatabase& database, const CString& logicalCode)
{
    const CDriverInterface* driver = nullptr;
    for (const auto& d : g_drivers) {
        if (d->name == database.driver) {
            driver = d.get();
            break;
        }
    }
    if (!driver)
        return nullptr;
    const int code = std::atoi(logicalCode);
    // The logical code is the driver's type number plus 315: "317" matches logicalType 2. The
    // first match wins.
    for (const CTypeItem& type : driver->types)
        if (type.logicalType + 315 == code)
            return &type;
    return nullptr;
}

void SetOptionFileFromDocument(int document)
{
    CString folder = KxText(VRKXGetDocumentExtAttValue(document, kDocumentDirectory, 0));
    // A missing separator is added, "C:\Docs" giving "C:\Docs/VRNAT.INI"; an empty folder leaves
    // the bare file name. The emptiness test comes first because the last character is indexed.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/' && folder[folder.GetLength() - 1] != '\\')
        folder += "/";
    g_optionFile = folder + "VRNAT.INI";
}

const CString& OptionFilePath() { return g_optionFile; }

void LoadExternalDatabases()
{
    g_databases.clear();
    const CPrivateProfile profile(g_optionFile);
    CStringArray keys;
    profile.GetKeys(DatabasesSection(), keys);
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CString value = Cut(profile.GetString(DatabasesSection(), keys[i], ""), 255);
        if (value.IsEmpty())
            continue;
        CExternalDatabase database;
        // Name, then driver up to a second comma: "SALES,DRV1,x" gives "SALES" and "DRV1". Without
        // a comma the driver stays empty.
        const int comma = value.Find(',');
        if (comma < 0) {
            database.name = value;
        } else {
            database.name = value.Left(comma);
            const int next = value.Find(',', comma + 1);
            database.driver = next < 0 ? value.Mid(comma + 1) : value.Mid(comma + 1, next - comma - 1);
        }
        g_databases.push_back(database);
    }
}

BOOL SaveExternalDatabases()
{
    CPrivateProfile profile(g_optionFile);
    // Removing the section first clears old numbered keys: going from three databases to two would
    // otherwise leave key 3 behind. A failure is kept in the result while the remaining writes go
    // on.
    BOOL saved = profile.DeleteSection(DatabasesSection());
    for (size_t i = 0; i < g_databases.size(); ++i) {
        CString key;
        key.Format("%d", static_cast<int>(i) + 1);
        const CString value = g_databases[i].name + "," + g_databases[i].driver;
        if (!profile.WriteString(DatabasesSection(), key, value))
            saved = FALSE;
    }
    return saved;
}

void LoadUserTypeOptions(CString& resultFile, CString& libraryName)
{
    const CPrivateProfile profile(g_optionFile);
    resultFile = Cut(profile.GetString(UserTypesSection(), ResultFileKey(), kDefaultResultFile), kMaxValueLength);
    libraryName = Cut(profile.GetString(UserTypesSection(), kLibraryNameKey, kDefaultLibraryName), kMaxValueLength);
}

BOOL SaveUserTypeOptions(const CString& resultFile, const CString& libraryName)
{
    CPrivateProfile profile(g_optionFile);
    // Both writes are made before their results are combined, so a failure of the first does not
    // skip the second.
    const BOOL file = profile.WriteString(UserTypesSection(), ResultFileKey(), resultFile);
    const BOOL name = profile.WriteString(UserTypesSection(), kLibraryNameKey, libraryName);
    return file && name;
}

} // namespace natstar
