// Built into every test program: its tests run one after the other in one
// process, so what one test leaves of the process goes before the next one
// starts. The program under test may make its working folder current, and
// that folder may be a test's temporary one, gone once the test ends.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>

namespace {

class ProcessStateKeeper : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        char path[PATH_MAX];
        m_folder = ::getcwd(path, sizeof path) ? path : std::string();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        char path[PATH_MAX];
        if (!m_folder.empty() && (!::getcwd(path, sizeof path) || m_folder != path))
            static_cast<void>(::chdir(m_folder.c_str()));
    }
    std::string m_folder;
};

const bool g_installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateKeeper);
    return true;
}();

} // namespace
