// What the model reaches of the database generations: a management rule's
// default code takes its creation header from the profile's driver, with
// the rule's generated name between the reference marks.

#include "dbgen/DatabaseGenerationService.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "objects/conceptual/RegleGestion.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(DatabaseGenerationService, RuleDefaultCodeHasTheDriversProcedureHeader)
{
    vtest::IsolatedSettings settings;
    vtest::TempDir drivers;
    // The driver object is never handed to the service. The folder and the last driver's name in
    // the settings are what lead to the saved file, so both are written before any code is asked
    // for.
    WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
    WriteRegString(GetDLLText(kDllSqlGenerationSection), GetDLLText(kDllLastDriverKey), "Test");
    {
        CDriverSGBD driver;
        driver.SetName("Test");
        driver.SetFileName("TEST.VRD");
        driver.CreateDefaultSections();
        // With the space forbidden, "Calcul total" has to come out as "Calcul_total".
        driver.m_strForbiddenChars = " ";
        // Stops the test before the next line would use a null section.
        ASSERT_NE(driver.FindSection(11, 153), nullptr);
        driver.FindSection(11, 153)->SetText("CREATE PROCEDURE VR:PROCEDURE");
        ASSERT_EQ(driver.Save(), 1);
    }
    CDatabaseGenerationService service;
    CDatabaseGenerationHost* previous = SetDatabaseGenerationHost(&service);

    CMessageDoc doc;
    doc.SetModelKind(CMessageDoc::kLogical);
    auto* rule = new CRegleGestion;
    rule->SetName("Calcul total");
    rule->SetImplementationKind(CRegleGestion::kProcedure);
    doc.AddObject(rule);
    CString code;
    rule->GetLogicalTextOrSkeleton(code);
    // The service is a local object, so the former host comes back before the assertions: a failed
    // ASSERT returns at once and would leave a dangling host.
    SetDatabaseGenerationHost(previous);

    // The literal is split because "C" is a hex digit and would otherwise be read as part of the
    // \xA7 escape.
    const CString expected = CString::FromAnsi("CREATE PROCEDURE \xA7" "Calcul_total\xA7");
    ASSERT_GE(code.GetLength(), expected.GetLength());
    // Only the end is compared: other text may come before the header.
    EXPECT_EQ(code.Right(expected.GetLength()), expected) << code.ToUtf8();
    EXPECT_EQ(rule->GetGeneratedName(), "Calcul_total");
}

} // namespace
