// The mock-up property box: who opens a linked file ("Voir"), and the form
// code renaming the mock-up's form identifier.

#include "mockup/views/PropertyBoxMAQ.h"

#include "forms/kit/HyperViewOb.h"
#include "forms/kit/PropScalar.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"

#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"
#include "support/forms/DesignViewHost.h"

#include <gtest/gtest.h>

TEST(PropertyBoxMAQ, TheLinkedFileGoesToAProgramAsItsArgumentNeverRun)
{
    struct Case {
        const char* path;
        const char* wordProcessor;
        CLinkedFileOpener::Kind kind;
        const char* program;
    } cases[] = {
        {"/docs/spec.doc", "", CLinkedFileOpener::kProgram, "WINWORD.EXE"},
        {"/docs/spec.doc", "/usr/bin/lowriter", CLinkedFileOpener::kProgram, "/usr/bin/lowriter"},
        // An executable linked file is an argument like any other.
        {"/tools/setup.exe", "/usr/bin/lowriter", CLinkedFileOpener::kProgram, "/usr/bin/lowriter"},
        // The workbench itself opens the file as a model of the project.
        {"/docs/spec.doc", "C:\\Vandrel\\VANDREL.EXE", CLinkedFileOpener::kWorkbench, ""},
        // The name compared with its case, and no shorter name matches.
        {"/docs/spec.doc", "C:\\Vandrel\\vandrel.exe", CLinkedFileOpener::kProgram, "C:\\Vandrel\\vandrel.exe"},
        {"/docs/spec.doc", "EXE", CLinkedFileOpener::kProgram, "EXE"},
        {"", "/usr/bin/lowriter", CLinkedFileOpener::kNone, ""},
    };
    for (const Case& c : cases) {
        const CLinkedFileOpener opener = FindLinkedFileOpener(c.path, c.wordProcessor);
        EXPECT_EQ(opener.kind, c.kind) << c.path << " " << c.wordProcessor;
        if (c.kind == CLinkedFileOpener::kProgram)
            EXPECT_EQ(opener.program, c.program) << c.wordProcessor;
    }
}

TEST(PropertyBoxMAQ, ChangingTheFormCodeRenamesTheFormIdentifier)
{
    vtest::IsolatedSettings settings;
    CMessageBoxRecorder boxes;
    CMaquetteDoc doc;
    vtest::CDesignViewHost host(300, 200, new CMaquetteView);
    auto& view = host.ViewAs<CMaquetteView>();
    doc.AddView(&view);
    {
        CPropertyBoxMAQ box(CPropertyBox::IDD, &view, nullptr);
        CString code = "Saisie client";
        CPropStr formCode(code, CHyperViewOb::kIdsFormCode, FALSE, 0);
        box.OnPropertyApplied(&formCode);
        EXPECT_FALSE(doc.GetFormIdentifier().IsEmpty());
        const CString identifier = doc.GetFormIdentifier();
        // Another property leaves it.
        CString other = "autre";
        CPropStr tag(other, CHyperViewOb::kIdsTag, FALSE, 0);
        box.OnPropertyApplied(&tag);
        EXPECT_EQ(doc.GetFormIdentifier(), identifier);
        EXPECT_EQ(box.GetCurrentPropertyId(), 0u);
        EXPECT_EQ(box.GetCurrentDispId(), -1);
    }
    doc.RemoveView(&view);
}
