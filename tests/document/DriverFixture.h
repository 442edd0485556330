#pragma once
// Driver files live in a fresh folder configured as the drivers directory;
// message boxes are recorded. DriverBytes builds driver files by hand, in
// the archive encoding, to stand for files of older versions.

#include "document/DriverSGBD.h"
#include "document/BlocDriverSGBD.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

class DriverFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CString section = CString::FromAnsi(GetDLLString(30, 1));
        WriteRegString(section, CString::FromAnsi(GetDLLString(31 + kDirDrivers, 1)),
                       CString((m_dir.Path() + "/").c_str()));
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) -> int {
            m_shown.push_back(request.text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    std::string File(const char* name) const { return m_dir.File(name); }

    // The driver's archive as it would be written to its file.
    static std::vector<BYTE> Archived(CDriverSGBD& driver)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store, 512);
            driver.Serialize(ar);
            ar.Close();
        }
        return file.Detach();
    }

    // The ids of a section list, in order.
    static std::vector<int> Ids(const CDriverSGBD& driver, int list)
    {
        std::vector<int> ids;
        const CObList* sections = driver.GetSectionList(list);
        for (POSITION pos = sections->GetHeadPosition(); pos != nullptr;)
            ids.push_back(static_cast<const CBlocDriverSGBD*>(sections->GetNext(pos))->GetSectionId());
        return ids;
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    std::vector<CString> m_shown;
    MessageBoxHandler m_previous;
};

// Archive bytes written by hand: numbers little-endian, short strings with a
// one-byte length, objects with their class tag at first use.
class DriverBytes {
public:
    DriverBytes& Word(unsigned value)
    {
        m_bytes.push_back(static_cast<char>(value & 0xFF));
        m_bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
        return *this;
    }
    DriverBytes& Dword(unsigned value) { return Word(value & 0xFFFF).Word(value >> 16); }
    DriverBytes& Byte(unsigned value)
    {
        m_bytes.push_back(static_cast<char>(value));
        return *this;
    }
    DriverBytes& Str(const std::string& text)
    {
        Byte(static_cast<unsigned>(text.size()));
        m_bytes += text;
        return *this;
    }
    DriverBytes& Words(int count, unsigned value = 0)
    {
        for (int i = 0; i < count; ++i)
            Word(value);
        return *this;
    }
    DriverBytes& Strs(int count)
    {
        for (int i = 0; i < count; ++i)
            Str("");
        return *this;
    }
    // The class tag (new class or class already seen), then the object's index is taken.
    DriverBytes& Tag(const std::string& cls, unsigned schema)
    {
        auto it = m_classes.find(cls);
        if (it == m_classes.end()) {
            Word(0xFFFF).Word(schema).Word(static_cast<unsigned>(cls.size()));
            m_bytes += cls;
            m_classes[cls] = m_next++;
        } else {
            Word(0x8000 | it->second);
        }
        ++m_next; // the object
        return *this;
    }
    DriverBytes& Section(unsigned id, unsigned label, const std::string& text = "", unsigned enabled = 1)
    {
        return Tag("CBlocDriverSGBD", 0).Word(id).Word(label).Word(enabled).Str(text);
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::map<std::string, unsigned> m_classes;
    unsigned m_next = 1;
};
