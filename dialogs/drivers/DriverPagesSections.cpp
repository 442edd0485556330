/*
 * Ties each section page of the driver settings to the list it edits. A constructor passes the
 * page's own IDD to the shared base, and the SectionListOf override picks one of the driver's
 * lists by number. The numbers follow neither the order of the pages nor that of their IDDs, so a
 * page copied as a model needs both changed. A null driver gives a null list, so a caller must
 * test the result before walking it.
 */
#include "dialogs/drivers/DriverPagesSections.h"

#include "document/DriverSGBD.h"

COngletDriverRegles::COngletDriverRegles() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverRegles::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(7) : nullptr;
}

COngletDriverVuesSQL::COngletDriverVuesSQL() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverVuesSQL::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(10) : nullptr;
}

COngletDriverProcedures::COngletDriverProcedures() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverProcedures::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(11) : nullptr;
}

COngletDriverStorage::COngletDriverStorage() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverStorage::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(12) : nullptr;
}

COngletDriverLangage::COngletDriverLangage() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverLangage::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(9) : nullptr;
}

COngletDriverTriggers::COngletDriverTriggers() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverTriggers::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(8) : nullptr;
}

COngletDriverTypesUtilisateur::COngletDriverTypesUtilisateur() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverTypesUtilisateur::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(13) : nullptr;
}

COngletDriverTypes::COngletDriverTypes() : COngletDriverSGBD(IDD) {}

const CObList* COngletDriverTypes::SectionListOf(CDriverSGBD* driver) const
{
    return driver ? driver->GetSectionList(4) : nullptr;
}

COngletDriverTrigItems::COngletDriverTrigItems() : COngletDriverSGBD(IDD) {}

// Null comes back even for a valid driver, so on this page a null list does not mean that the
// driver is missing.
const CObList* COngletDriverTrigItems::SectionListOf(CDriverSGBD* driver) const
{
    (void)driver;
    return nullptr;
}
