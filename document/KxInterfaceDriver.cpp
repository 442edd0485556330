/*
 * Copies a DBMS driver's script syntax and type names into KX, whose state outlasts the call, and
 * clears them again. The interface driver is created first, then its UTF-8 setting, then the types
 * one by one; withdrawing removes driver and types with separate calls.
 */
#include "document/KxInterfaceDriver.h"

#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "platform/kx/KX.h"

namespace {

// The general sections that open and close a comment.
constexpr int kGeneralSections = 0;
constexpr WORD kCommentStartSection = 34;
constexpr WORD kCommentEndSection = 35;
// "Base vers Vandrel": a DBMS type name to the logical data type of its section.
constexpr int kReverseTypeSections = 14;

} // namespace

void RegisterInterfaceDriver(const CDriverSGBD& driver)
{
    const CString& continuation = driver.m_strContinuation;
    const CString commentStart = driver.GetSectionText(kGeneralSections, kCommentStartSection);
    const CString commentEnd = driver.GetSectionText(kGeneralSections, kCommentEndSection);
    VRKXCreateInterfaceDriver(driver.GetName().GetString(), static_cast<WORD>(driver.m_nType),
                              continuation.IsEmpty() ? '\0' : continuation[0], driver.m_strStringDelimiter.GetString(),
                              static_cast<char>(driver.m_cEscape), driver.m_strAttributeSeparator.GetString(),
                              driver.m_strIndexAttributeSeparator.GetString(),
                              driver.m_strConstraintAttributeSeparator.GetString(), commentStart.GetString(),
                              commentEnd.GetString());
    VRKXSetInterfaceDriverUtf8(driver.WritesUtf8Scripts() ? 1 : 0);
    const CObList* sections = driver.GetSectionList(kReverseTypeSections);
    // Without a reverse type list the driver stays registered, with no types added.
    if (!sections)
        return;
    for (POSITION pos = sections->GetHeadPosition(); pos;) {
        const auto* section = static_cast<const CBlocDriverSGBD*>(sections->GetNext(pos));
        CString name = section->GetText();
        int defaultSize = 0;
        // A section without text is still added under its id, with an empty name and 0.
        if (!name.IsEmpty()) {
            if (TakeOffTypeBrackets(name))
                defaultSize = 1;
            // Trimmed after the brackets come off, so blanks just inside them go too.
            name.TrimLeft();
            name.TrimRight();
        }
        VRKXAddType(section->GetSectionId(), name.GetString(), defaultSize);
    }
}

void WithdrawInterfaceDriver()
{
    VRKXDeleteInterfaceDriver();
    VRKXDeleteAllExtTypes();
}
