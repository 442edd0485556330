// The model-exchange library's list of result files and the viewer that
// shows it.

#include "platform/kx/KX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Listed()
{
    std::vector<std::string> paths;
    for (int i = 0; i < VRKXGetCountResultFiles(); ++i)
        paths.emplace_back(VRKXGetResultFile(i));
    return paths;
}

struct ViewerCall {
    std::string application, directory, editor;
    void* window = nullptr;
    std::vector<std::string> files;
};
std::vector<ViewerCall> g_calls;

void RecordingViewer(const char* application, void* window, const char* directory, const char* editor)
{
    g_calls.push_back({application, directory, editor, window, Listed()});
}

} // namespace

TEST(KXResultFiles, KeepOrderSkipRepeatsAndEmptyPathsAndEmptyAgain)
{
    VRKXRemoveAllResultFiles();
    EXPECT_EQ(VRKXGetCountResultFiles(), 0);
    EXPECT_EQ(VRKXGetResultFile(0), nullptr);

    // Windows-1252 bytes go through as they are.
    const std::string accented = "/scripts/R\xC9SULTAT.TBL";
    for (const char* path : {"/scripts/VENTES.SQL", accented.c_str(), "", static_cast<const char*>(nullptr),
                             "/scripts/VENTES.SQL", "/scripts/ventes.sql"})
        VRKXAddResultFile(path);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"/scripts/VENTES.SQL", accented, "/scripts/ventes.sql"}));
    EXPECT_EQ(VRKXGetResultFile(-1), nullptr);
    EXPECT_EQ(VRKXGetResultFile(3), nullptr);

    VRKXRemoveAllResultFiles();
    EXPECT_EQ(VRKXGetCountResultFiles(), 0);
}

TEST(KXResultFiles, ShowingReachesTheInstalledViewerOnlyAndNullTextsComeEmpty)
{
    g_calls.clear();
    VRKXRemoveAllResultFiles();
    VRKXAddResultFile("/scripts/A.SQL");
    VRKXAddResultFile("/scripts/CLIENT.TBL");

    // No viewer: nothing happens, the list stays.
    const VRKXResultFilesViewer before = VRKXSetResultFilesViewer(nullptr);
    VRKXShowResultFiles("Vandrel", nullptr, "/scripts", "vredit");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(VRKXGetCountResultFiles(), 2);

    EXPECT_EQ(VRKXSetResultFilesViewer(&RecordingViewer), nullptr);
    int window = 0;
    VRKXShowResultFiles("Vandrel", &window, "/scripts", "vredit");
    VRKXShowResultFiles(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].application, "Vandrel");
    EXPECT_EQ(g_calls[0].window, &window);
    EXPECT_EQ(g_calls[0].directory, "/scripts");
    EXPECT_EQ(g_calls[0].editor, "vredit");
    EXPECT_EQ(g_calls[0].files, (std::vector<std::string>{"/scripts/A.SQL", "/scripts/CLIENT.TBL"}));
    EXPECT_EQ(g_calls[1].application, "");
    EXPECT_EQ(g_calls[1].directory, "");
    EXPECT_EQ(g_calls[1].editor, "");

    EXPECT_EQ(VRKXSetResultFilesViewer(before), &RecordingViewer);
    VRKXRemoveAllResultFiles();
}
