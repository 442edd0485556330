#pragma once
// What the tests of mock-up dossiers write around an edition: an edition of
// a level tree over one object, the placeholders of its templates, a level's
// template compiled in the templates directory, and the text generated.

#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/MaquetteDocument.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "platform/core/File.h"
#include "support/TestSupport.h"
#include "tests/docgen/TemplateApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtest {

class MockupEdition : public CEdition {
public:
    MockupEdition(const char* tree, CMessageObject* root) : m_pRoot(root)
    {
        m_strLabel = "MAQUETTE Liste";
        m_nCode = 1;
        AppendLevels(tree);
    }
    void CollectAndWrite(CResultatRequete* objects) override
    {
        objects->InsertSorted(m_pRoot);
        WriteLevel(objects, TRUE, 0);
    }

private:
    CMessageObject* m_pRoot;
};

// "(*<kind>.<characteristic>*)", as a template names a characteristic.
inline std::string Placeholder(const TemplateApplication& app, WORD kind, WORD code)
{
    return std::string("(*") + app.GetMetaObjectLabel(kind).GetString() + "." +
           app.GetMetaCaractLabel(code).GetString() + "*)";
}

// The template `<name>.rtf` of `directory` (the templates directory), whose
// body writes `body` between brackets, written and compiled for `slot`'s dossier.
inline ::testing::AssertionResult MakeLevelTemplate(const TempDir& directory, const std::string& name,
                                                    const std::string& body, CDossier** slot)
{
    WriteAll(directory.File(name + ".rtf"),
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\plain {\\b #HEADER#}\\par <" + name +
                 " {\\b #BODY#}\\par [" + body + "]{\\b #FOOTER#}\\par >{\\b #END#}\\par }");
    CMaquetteDocument maquette(CString((name + ".rtf").c_str()), slot);
    if (!maquette.Compile())
        return ::testing::AssertionFailure() << name << " does not compile";
    if (!maquette.SaveCompiled())
        return ::testing::AssertionFailure() << name << " is not saved compiled";
    return ::testing::AssertionSuccess();
}

// The text the edition generates for `document` in `dossier`, the
// paragraph resets taken out.
inline std::string GenerateText(CEdition& edition, CMessageDoc* document, CDossier* dossier)
{
    CMemFile output;
    edition.SetOutputFile(&output);
    EXPECT_EQ(1, edition.Generate(document, dossier));
    edition.SetOutputFile(nullptr);
    const std::vector<BYTE> bytes = output.Detach();
    std::string text(bytes.begin(), bytes.end());
    for (size_t at; (at = text.find("\\pard\\plain ")) != std::string::npos;)
        text.erase(at, 12);
    return text;
}

} // namespace vtest
