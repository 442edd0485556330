#pragma once
// An application for the compilation of documentation RTF files outside the
// program: the program's meta-model labels, registries of its own (one per
// running program) and a record of the files it is asked to open.

#include "docgen/DocumentationStylesHost.h"
#include "docgen/ListeStyleRTF.h"
#include "document/MetaModel.h"
#include "tests/support/model/HostDoubles.h"

#include <utility>
#include <vector>

namespace vtest {

// An application whose meta-model is the program's and whose registries
// are its own, installed as the documentation's styles too.
class TemplateApplication : public InstalledApplication, public CDocumentationStylesHost {
public:
    TemplateApplication() : m_previousStyles(SetDocumentationStylesHost(this)) { m_meta.Init(); }
    ~TemplateApplication() override { SetDocumentationStylesHost(m_previousStyles); }
    TemplateApplication(const TemplateApplication&) = delete;
    TemplateApplication& operator=(const TemplateApplication&) = delete;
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
    CDocumentationStylesHost* m_previousStyles;
    CMetaModele m_meta;
};

} // namespace vtest
