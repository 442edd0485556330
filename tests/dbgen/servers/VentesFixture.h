#pragma once
// VENTES (or another model of tests/data/dbgen) as a generation finds it on
// disk: the shipped drivers installed in a drivers directory of its own, the
// fixture's model file copied into the scripts directory and opened.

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

inline void OpenVentesWithShippedDrivers(CMessageDoc& doc, const TempDir& drivers, const TempDir& scripts,
                                         const std::string& fixture = "ventes.mlr")
{
    const CString section = GetDLLText(30);
    WriteRegString(section, GetDLLText(31 + kDirDrivers), CString((drivers.Path() + "/").c_str()));
    WriteRegString(section, GetDLLText(31 + kDirScripts), CString((scripts.Path() + "/").c_str()));
    EXPECT_EQ(CListDriverSGBD::InstallShipped(CString(VANDREL_BUILT_DATA_DIR) + "/drivers"), 3);
    const std::string copy = scripts.File(fixture);
    const std::vector<unsigned char> bytes = ReadAll(std::string(VANDREL_TEST_DATA_DIR) + "/dbgen/" + fixture);
    WriteAll(copy, std::string(bytes.begin(), bytes.end()));
    doc.SetInteractive(FALSE);
    EXPECT_TRUE(doc.OnOpenDocument(copy.c_str()));
}

} // namespace vtest
