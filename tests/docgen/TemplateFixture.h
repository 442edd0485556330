#pragma once
// What the compilation of documentation RTF files needs around it in tests:
// an application with the meta-model's labels and its own font and colour
// registries (one per running program), a templates directory in isolated
// settings, and a driver that records the messages and the template error
// dialog.

#include "docgen/DialogErreurMaquette.h"
#include "docgen/ListeStyleRTF.h"
#include "document/MetaModel.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace vtest {

// An application whose meta-model is the program's and whose registries
// are its own.
class TemplateApplication : public InstalledApplication {
public:
    TemplateApplication() { m_meta.Init(); }
    WORD FindMetaObjectCode(const CString& label) const override { return m_meta.FindKindByLabel(label); }
    CString GetMetaObjectLabel(WORD code) const override { return m_meta.GetKindLabel(code); }
    WORD FindMetaCaractCode(const CString& label, LONG& maxLength) const override
    {
        return m_meta.FindCaractByLabel(label, maxLength);
    }
    CString GetMetaCaractLabel(WORD code) const override { return m_meta.GetCaractLabel(code); }
    CListeStyleRTF* GetFontList() override { return &fonts; }
    CListeStyleRTF* GetColorList() override { return &colours; }
    // Records the paths asked for and answers `document`.
    CDocument* OpenFile(LPCTSTR path, BOOL activate) override
    {
        opened.push_back({CString(path), activate});
        return document;
    }

    CListeStyleRTF fonts;
    CListeStyleRTF colours;
    std::vector<std::pair<CString, BOOL>> opened;
    CDocument* document = nullptr;

private:
    CMetaModele m_meta;
};

// What a template error dialog showed.
struct TemplateErrorShown {
    CString templatePath, block, placeholder, last, cause;
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kDirDocTemplates), CString(m_templates.Path().c_str()));
        m_driver.AnswerMessageBoxes([](const MessageBoxRequest&) { return static_cast<int>(IDOK); });
    }

    // The next template error dialog is read and closed with "Sortir".
    void ExpectTemplateError()
    {
        m_driver.OnDialog(CDialogErreurMaquette::IDD, [this](CDialog& dialog) {
            m_errors.push_back({dialog.GetDlgItemText(CDialogErreurMaquette::IDC_TEMPLATE),
                                dialog.GetDlgItemText(CDialogErreurMaquette::IDC_BLOCK),
                                dialog.GetDlgItemText(CDialogErreurMaquette::IDC_PLACEHOLDER),
                                dialog.GetDlgItemText(CDialogErreurMaquette::IDC_LAST),
                                dialog.GetDlgItemText(CDialogErreurMaquette::IDC_CAUSE)});
            CUiTestDriver::Click(dialog, IDOK);
        });
    }
    // The texts of the messages shown so far.
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& request : m_driver.MessageBoxes())
            texts.push_back(request.text);
        return texts;
    }
    void Put(const std::string& name, const std::string& bytes) const { WriteAll(m_templates.File(name), bytes); }
    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(m_templates.File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    CString TemplatePath(const std::string& name) const { return CString((m_templates.File(name)).c_str()); }

    IsolatedSettings m_settings;
    TempDir m_templates;
    TemplateApplication m_app;
    CUiTestDriver m_driver;
    std::vector<TemplateErrorShown> m_errors;
};

} // namespace vtest
