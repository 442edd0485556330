// The DBMS driver of a logical model: chosen from the installed drivers by
// the model's DBMS name and owned by the document.

#include "document/MessageDoc.h"

#include "document/DriverSGBD.h"
#include "document/ListDriverSGBD.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

void CMessageDoc::SetDriver(CDriverSGBD* driver)
{
    if (driver == m_pDriver)
        return;
    delete m_pDriver;
    m_pDriver = driver;
}

void CMessageDoc::SelectDriver()
{
    if (m_wModelKind != kLogical)
        return;
    CListDriverSGBD drivers;
    drivers.Load();
    CString name = m_strDbmsName;
    if (name.IsEmpty()) {
        const CString section = GetDLLText(kDllSqlGenerationSection);
        const CString value = GetDLLText(kDllLastDriverKey);
        name = GetRegString(section, value, "");
        if (name.IsEmpty() && drivers.GetCount() > 0)
            name = static_cast<CDriverSGBD*>(drivers.GetList().GetHead())->GetName();
    }
    CDriverSGBD* driver = drivers.FindDriver(name);
    // Out of the list, so that the list's end leaves it alive.
    if (driver != nullptr)
        drivers.Remove(driver);
    SetDriver(driver);
}

CDriverSGBD* CMessageDoc::SetTargetDriver(CDriverSGBD* driver)
{
    CDriverSGBD* former = m_pTargetDriver;
    m_pTargetDriver = driver;
    return former;
}
