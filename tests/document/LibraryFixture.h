/*
 * Gives each test its own settings and temporary folder, and swaps the message-box handler between
 * SetUp and TearDown. A test queues its answers in m_answers beforehand and reads the texts from
 * m_shown afterwards.
 */
#pragma once
// Library files live in a fresh folder configured as the templates
// directory; message boxes are recorded and answered from a queue.

#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CString section = CString::FromAnsi(GetDLLString(30, 1));
        WriteRegString(section, CString::FromAnsi(GetDLLString(31 + kDirTemplates, 1)), CString(m_dir.Path().c_str()));
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) -> int {
            m_shown.push_back(request.text);
            // Answers are used up in order; once the queue is empty, each further box gets IDOK.
            if (m_answers.empty())
                return IDOK;
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    // The handler captures this, so it must be taken out before the fixture is destroyed.
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    std::string File(const char* name) const { return m_dir.File(name); }
    static CString DllText(int id) { return CString::FromAnsi(GetDLLString(id, 1)); }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dir;
    std::vector<CString> m_shown;
    std::deque<int> m_answers;
    MessageBoxHandler m_previous;
};
