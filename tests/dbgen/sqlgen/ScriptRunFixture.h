#pragma once
// A script run over a driver and a small logical model built in the test:
// sections are set by list and id, the main script goes to memory and the
// message boxes are recorded.

#include "dbgen/host/VariableDriver.h"
#include "dbgen/sqlgen/TransformationMLDMPD.h"
#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/relational/RelationalFixtures.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtest {

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetModelKind(CMessageDoc::kLogical);
        driver.m_strStringDelimiter = "'";
        run.m_pDocument = &doc;
        run.m_pDriver = &driver;
        file = new CMemFile;
        run.m_pMainFile = file;
        run.CreateVariableList();
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(previous); }

    // Sets the text of section list:id (created with `labelId` when missing).
    void Section(int list, WORD id, const CString& text, WORD labelId = 12299)
    {
        CBlocDriverSGBD* section = driver.FindSection(list, id);
        if (!section) {
            section = new CBlocDriverSGBD(id, labelId);
            driver.AddSection(list, section);
        }
        section->SetText(text);
    }
    // The text with its variables replaced, as section 2:8 would be.
    CString Expand(const CString& text)
    {
        CString expanded = text;
        run.ExpandSection(expanded, 12299);
        return expanded;
    }
    // The value of one variable, by id.
    CString Value(UINT id) { return run.EvaluateVariable(id); }
    std::string Written() const
    {
        std::string bytes(file->GetLength(), '\0');
        file->SeekToBegin();
        file->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    // A table with a generated name equal to its name.
    CTable* Table(const char* name)
    {
        CTable* table = AddTable(doc, name);
        table->SetGeneratedName(name);
        return table;
    }
    CAttribut* Attribute(CTable* table, const char* name, DWORD type = 365, WORD length = 10)
    {
        CAttribut* attribute = AddAttribute(doc, table, name, length);
        attribute->SetDataType(type);
        attribute->SetLength(length);
        attribute->SetGeneratedName(name);
        return attribute;
    }

    IsolatedSettings settings;
    CMessageDoc doc;
    CDriverSGBD driver;
    CTransformationMLDMPD run;
    CMemFile* file = nullptr; // the run's
    std::vector<CString> boxes;
    MessageBoxHandler previous;
};

} // namespace vtest
