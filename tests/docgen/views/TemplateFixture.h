#pragma once
// What the compilation of documentation RTF files needs around it in tests:
// an application with the meta-model's labels and its own font and colour
// registries (one per running program), a templates directory in isolated
// settings, the documentation's dialogs in the program's windows, and a
// driver that records the messages and the template error dialog.

#include "docgen/views/DialogErreurMaquette.h"
#include "docgen/views/WindowModelDialogHost.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/ui/TestDriver.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"
#include "tests/docgen/TemplateApplication.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace vtest {

// The documentation's dialogs of the program, installed while it lives.
struct InstalledModelDialogs {
    InstalledModelDialogs() : previous(SetModelDialogHost(&windows)) {}
    ~InstalledModelDialogs() { SetModelDialogHost(previous); }
    InstalledModelDialogs(const InstalledModelDialogs&) = delete;
    InstalledModelDialogs& operator=(const InstalledModelDialogs&) = delete;

    CWindowModelDialogHost windows;
    CModelDialogHost* previous;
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
    InstalledModelDialogs m_modelDialogs;
    CUiTestDriver m_driver;
    std::vector<TemplateErrorShown> m_errors;
};

} // namespace vtest
