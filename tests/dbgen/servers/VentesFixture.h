#pragma once
// VENTES as a generation finds it on disk: the shipped drivers installed in
// a drivers directory of its own, the fixture's model file copied into the
// scripts directory and opened.

#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtest {

inline void OpenVentesWithShippedDrivers(CMessageDoc& doc, const TempDir& drivers, const TempDir& scripts)
{
    const CString section = GetDLLText(30);
    WriteRegString(section, GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
    WriteRegString(section, GetDLLText(31 + kDirScripts), CString((scripts.Path() + "/").c_str()));
    EXPECT_EQ(CListDriverSGBD::InstallShipped(CString(VANDREL_BUILT_DATA_DIR) + "/drivers"), 3);
    const std::string copy = scripts.File("ventes.mlr");
    const std::vector<unsigned char> fixture = ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/ventes.mlr");
    WriteAll(copy, std::string(fixture.begin(), fixture.end()));
    doc.SetInteractive(FALSE);
    EXPECT_TRUE(doc.OnOpenDocument(copy.c_str()));
}

} // namespace vtest
