#pragma once
// The mock-up hosts for tests below the mock-up editor (what needs the
// editor, the files, what a dossier reads of its form): the documents a test
// names answer what the test gives them; the calls that change something are
// recorded. Installed as each of those hosts for the double's lifetime.
// MockupDocument is a document that is a mock-up, its state the test's to fill.

#include "objects/mockup/MockupDocumentationHost.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupRecords.h"
#include "objects/mockup/MockupState.h"
#include "platform/core/Collections.h"
#include "platform/core/Document.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vtest {

class MockupDocument : public CDocument, public CMockupState {
public:
    MockupDocument() : CMockupState(this) {}
    CMaquettePart& Part() { return m_part; }
};

class MockupHostDouble : public CMockupHost, public CMockupFileHost, public CMockupDocumentationHost {
public:
    struct Mockup {
        CDocument* sourceModel = nullptr;
        CString formCaption;
        BOOL saveResult = TRUE;
        BOOL saveModifiedResult = TRUE;
        std::vector<CObject*> formObjects;       // in form order
        std::vector<CObject*> dataBoundObjects;  // in form order
        // The documentation's answers: a control's fields, a form characteristic's kind and text.
        std::map<CObject*, CMockupControlFields> controls;
        std::map<WORD, std::pair<int, CString>> formCharacteristics;
    };

    MockupHostDouble()
        : m_previous(SetMockupHost(this)), m_previousFiles(SetMockupFileHost(this)),
          m_previousDocumentation(SetMockupDocumentationHost(this))
    {
    }
    ~MockupHostDouble() override
    {
        SetMockupDocumentationHost(m_previousDocumentation);
        SetMockupFileHost(m_previousFiles);
        SetMockupHost(m_previous);
    }
    MockupHostDouble(const MockupHostDouble&) = delete;
    MockupHostDouble& operator=(const MockupHostDouble&) = delete;

    // The answers for `doc` (the test keeps it alive).
    Mockup& Add(CDocument* doc) { return m_mockups[doc]; }
    // What the test makes `Open` and `Read` answer for a path (compared exactly).
    std::map<std::string, CDocument*> openable;
    // The calls that change something, as "Save <title>", "Close <title>",
    // "Rename <title> <name>", "SetSourceModel <title> <path>", "Open <path>",
    // "Read <path>", "Release <title>", "Picture <path>".
    mutable std::vector<std::string> calls;

    CDocument* FindSourceModel(CDocument* doc, BOOL) const override { return Get(doc).sourceModel; }
    BOOL SetSourceModel(CDocument* doc, const CString& path, BOOL) const override
    {
        auto* mockup = dynamic_cast<MockupDocument*>(doc);
        if (!mockup)
            return FALSE;
        mockup->Part().m_strSourceModelPath = path;
        Record("SetSourceModel", doc, path);
        return TRUE;
    }
    void Rename(CDocument* doc, const CString& name) const override
    {
        if (doc) {
            doc->SetModifiedFlag(TRUE);
            doc->SetTitle(name);
        }
        Record("Rename", doc, name);
    }
    CString GetFormCaption(const CDocument* doc) const override { return Get(doc).formCaption; }
    BOOL Save(CDocument* doc) const override
    {
        Record("Save", doc, CString());
        return Get(doc).saveResult;
    }
    BOOL SaveModified(CDocument* doc) const override { return Get(doc).saveModifiedResult; }
    void Close(CDocument* doc) const override { Record("Close", doc, CString()); }
    CDocument* Open(const CString& path, BOOL) const override
    {
        calls.push_back("Open " + std::string(static_cast<LPCTSTR>(path)));
        auto it = openable.find(std::string(static_cast<LPCTSTR>(path)));
        return it == openable.end() ? nullptr : it->second;
    }
    CDocument* Read(const CString& path) const override
    {
        calls.push_back("Read " + std::string(static_cast<LPCTSTR>(path)));
        auto it = openable.find(std::string(static_cast<LPCTSTR>(path)));
        return it == openable.end() ? nullptr : it->second;
    }
    void Release(CDocument* doc) const override { Record("Release", doc, CString()); }
    void CollectFormObjects(CDocument* doc, CObList& list, BOOL dataBoundOnly) const override
    {
        const Mockup& m = Get(doc);
        for (CObject* object : dataBoundOnly ? m.dataBoundObjects : m.formObjects)
            list.AddHead(object);
    }
    BOOL SaveFormPicture(CDocument* doc, const CString& path) const override
    {
        calls.push_back("Picture " + std::string(static_cast<LPCTSTR>(path)));
        return Find(doc) != nullptr;
    }
    BOOL DescribeControl(CDocument* doc, CObject* formObject, CMockupControlFields& fields) const override
    {
        const Mockup& m = Get(doc);
        auto it = m.controls.find(formObject);
        if (it == m.controls.end())
            return FALSE;
        fields = it->second;
        fields.formObject = formObject;
        return TRUE;
    }
    int GetFormCharacteristic(CDocument* doc, WORD code, CString& text) const override
    {
        const Mockup& m = Get(doc);
        auto it = m.formCharacteristics.find(code);
        if (it == m.formCharacteristics.end())
            return 0;
        text = it->second.second;
        return it->second.first;
    }
    // Recorded as "Tab <index>".
    void ShowTabPage(CDocument*, CObject*, int index) const override
    {
        calls.push_back("Tab " + std::to_string(index));
    }
    // The mock-up files ReadHeader reads (paths compared exactly); it fills nothing.
    std::set<std::string> readableHeaders;
    BOOL ReadHeader(const CString& path, CMaquetteHeader&) const override
    {
        return readableHeaders.count(std::string(static_cast<LPCTSTR>(path))) != 0;
    }


private:
    Mockup* Find(const CDocument* doc) const
    {
        auto it = m_mockups.find(const_cast<CDocument*>(doc));
        return it == m_mockups.end() ? nullptr : const_cast<Mockup*>(&it->second);
    }
    const Mockup& Get(const CDocument* doc) const
    {
        static const Mockup none;
        const Mockup* m = Find(doc);
        return m ? *m : none;
    }
    void Record(const char* what, const CDocument* doc, const CString& arg) const
    {
        std::string line = what;
        line += " ";
        line += doc ? static_cast<LPCTSTR>(doc->GetTitle()) : "";
        if (!arg.IsEmpty()) {
            line += " ";
            line += static_cast<LPCTSTR>(arg);
        }
        calls.push_back(line);
    }

    CMockupHost* m_previous;
    CMockupFileHost* m_previousFiles;
    CMockupDocumentationHost* m_previousDocumentation;
    std::map<CDocument*, Mockup> m_mockups;
};

} // namespace vtest
