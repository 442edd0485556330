#pragma once
// The AS/400 module in-process: a link that records every frame it is
// handed, the module current, KX and the settings fresh for each test.

#include "plugins/as400/Connexion.h"
#include "plugins/framework/PluginApp.h"
#include "tests/plugins/PluginHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct AS400LinkLog {
    std::vector<std::vector<unsigned char>> frames;
    BOOL available = TRUE;
    WORD status = 0;        // what every exchange answers
    BOOL open = FALSE;      // a session the disconnect ends
    int released = 0;
};

class CRecordingLink : public IAS400Link {
public:
    explicit CRecordingLink(std::shared_ptr<AS400LinkLog> log) : m_log(std::move(log)) {}
    BOOL IsAvailable() override { return m_log->available; }
    WORD Exchange(BYTE* buffer, int length, int) override
    {
        m_log->frames.emplace_back(buffer, buffer + length);
        return m_log->status;
    }
    BOOL IsOpen() const override { return m_log->open; }
    void Release() override
    {
        ++m_log->released;
        m_log->open = FALSE;
    }

private:
    std::shared_ptr<AS400LinkLog> m_log;
};

class AS400Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        AS400CloseConnexion();
        ResetKx();
        m_previous = SetAS400LinkFactory([log = m_log] { return std::make_unique<CRecordingLink>(log); });
        m_scope = std::make_unique<CL4GExportScope>(nullptr);
    }
    void TearDown() override
    {
        AS400CloseConnexion();
        m_scope.reset();
        SetAS400LinkFactory(std::move(m_previous));
        ResetKx();
    }

    // The 3-byte codes of the frames sent, in order.
    std::vector<unsigned> Codes() const
    {
        std::vector<unsigned> codes;
        for (const auto& frame : m_log->frames)
            codes.push_back(frame.size() >= 3 ? (frame[0] << 16) | (frame[1] << 8) | frame[2] : 0xFFFFFFFFu);
        return codes;
    }
    // Bytes first..last (inclusive) of a frame, as text.
    static std::string Field(const std::vector<unsigned char>& frame, size_t first, size_t last)
    {
        if (last >= frame.size())
            return "<frame too short>";
        return std::string(frame.begin() + static_cast<long>(first), frame.begin() + static_cast<long>(last) + 1);
    }
    static int Word(const std::vector<unsigned char>& frame, size_t at) { return frame[at] | (frame[at + 1] << 8); }

    std::shared_ptr<AS400LinkLog> m_log = std::make_shared<AS400LinkLog>();
    vtest::IsolatedSettings m_settings;

private:
    AS400LinkFactory m_previous;
    std::unique_ptr<CL4GExportScope> m_scope;
};
