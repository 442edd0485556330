// The trigger text a generator plug-in receives: the driver of the model's
// 4GL target, and names in the loaded plug-in's form. The plug-ins are the
// stand-in's copies under the English names ("Langue" 1).

#include "TriggerFixtures.h"

#include "document/GeneratorPlugin.h"
#include "foundation/RegistryKey.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "support/standin/StandIn.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vtest::TriggerModel;

// The sections of a trigger, its name and its body, as markers.
CDriverSGBD* MarkerDriver()
{
    auto* driver = new CDriverSGBD;
    driver->CreateDefaultSections();
    for (const auto& [id, text] : {std::pair<WORD, const char*>{93, "<VR:TABLE:"}, {94, "/VR:TRIGGER>"},
                                   {89, "TI_VR:TABLE"}, {90, "TU_VR:TABLE"}, {91, "TD_VR:TABLE"},
                                   {85, "-VR:TRIGGER"}, {86, "+VR:TRIGGER"}, {87, "+VR:TRIGGER"},
                                   {88, "+VR:TRIGGER"}}) {
        if (CBlocDriverSGBD* existing = driver->FindSection(8, id)) {
            existing->SetText(text);
        } else {
            auto* section = new CBlocDriverSGBD(id, 0);
            section->SetText(text);
            driver->AddSection(8, section);
        }
    }
    return driver;
}

void SelectStandIns() { WriteRegInt(AfxLoadString(kIdsProfileSection), "Langue", 1); }

} // namespace

TEST(TriggerPluginNames, TheTargetDriverAndThePluginsFormOfNames)
{
    TriggerModel model;
    SelectStandIns();
    CGenerationTriggers generation;
    // No target driver: no text.
    EXPECT_TRUE(generation.GetTableTriggerText(model.client, TRUE, TRUE, TRUE, TRUE).IsEmpty());

    CString path;
    ASSERT_TRUE(LoadGeneratorLibrary(&model.doc, kGeneratorProgress, path));
    delete model.doc.SetTargetDriver(MarkerDriver());
    VRStandInScript* script = GetGeneratorExport<VRStandInGetScriptProc>(&model.doc, kStandInGetScriptName)();
    GetGeneratorExport<VRStandInResetProc>(&model.doc, kStandInResetName)();

    // The plug-in's form of the table's name (not its generated name).
    std::strcpy(script->validatedCode, "CLIENT_4GL");
    EXPECT_EQ(generation.GetTableTriggerText(model.client, TRUE, TRUE, FALSE, TRUE).ToUtf8(),
              "+TD_CLIENT_4GL+TI_CLIENT_4GL");
    EXPECT_STREQ(script->lastCode, "CLIENT");
    EXPECT_GT(script->calls[kStandInValidateCode], 0);
    EXPECT_EQ(generation.ValidateCode("A.B"), "CLIENT_4GL");
    EXPECT_STREQ(script->lastCode, "A.B");

    // An empty answer leaves the generator's own form.
    script->validatedCode[0] = '\0';
    EXPECT_EQ(generation.ValidateCode(""), "");
    UnloadGeneratorPlugin(&model.doc);
    EXPECT_EQ(generation.ValidateCode("CLIENT"), "");
}

TEST(TriggerPluginNames, APluginWithoutTheNormaliserLeavesTheGeneratedNames)
{
    TriggerModel model;
    SelectStandIns();
    CString path;
    // The bare Magic v6 library exports no plug-in operation.
    ASSERT_TRUE(LoadGeneratorLibrary(&model.doc, kGeneratorMagic, path));
    delete model.doc.SetTargetDriver(MarkerDriver());
    CGenerationTriggers generation;
    EXPECT_EQ(generation.GetTableTriggerText(model.client, TRUE, TRUE, FALSE, TRUE).ToUtf8(),
              "+TD_CLIENTS+TI_CLIENTS");
    EXPECT_EQ(generation.ValidateCode("CLIENT"), "");
}
