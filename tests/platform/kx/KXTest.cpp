// The model-exchange library's list of result files and the viewer that
// shows it.

#include "platform/kx/KX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the paths, so that a result stays valid after the library's list has been emptied.
std::vector<std::string> Listed()
{
    std::vector<std::string> paths;
    for (int i = 0; i < VRKXGetCountResultFiles(); ++i)
        paths.emplace_back(VRKXGetResultFile(i));
    return paths;
}

// Holds copies of the texts, not the pointers the viewer was given, along with the list as it
// stood during the call.
struct ViewerCall {
    std::string application, directory, editor;
    void* window = nullptr;
    std::vector<std::string> files;
};
// The viewer is a plain function and can capture nothing, so it records here; the test empties it
// first.
std::vector<ViewerCall> g_calls;

void RecordingViewer(const char* application, void* window, const char* directory, const char* editor)
{
    // A std::string cannot be built from a null pointer, so this relies on the library handing
    // over "" for a null text. The window comes fourth here because the struct declares it after
    // the three strings.
    g_calls.push_back({application, directory, editor, window, Listed()});
}

} // namespace

TEST(KXResultFiles, KeepOrderSkipRepeatsAndEmptyPathsAndEmptyAgain)
{
    // The list belongs to the process, so it is emptied first in case an earlier test left paths
    // in it.
    VRKXRemoveAllResultFiles();
    EXPECT_EQ(VRKXGetCountResultFiles(), 0);
    EXPECT_EQ(VRKXGetResultFile(0), nullptr);

    // Windows-1252 bytes go through as they are.
    const std::string accented = "/scripts/R\xC9SULTAT.TBL";
    // Six calls leave three paths. The empty and the null one are skipped and the second
    // VENTES.SQL is a repeat, while ventes.sql differs in case and therefore counts as another
    // file.
    for (const char* path : {"/scripts/VENTES.SQL", accented.c_str(), "", static_cast<const char*>(nullptr),
                             "/scripts/VENTES.SQL", "/scripts/ventes.sql"})
        VRKXAddResultFile(path);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"/scripts/VENTES.SQL", accented, "/scripts/ventes.sql"}));
    EXPECT_EQ(VRKXGetResultFile(-1), nullptr);
    // With three paths the last valid index is 2, so 3 is the first one past the end.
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

    // The returned null confirms that no viewer was installed during the call above.
    EXPECT_EQ(VRKXSetResultFilesViewer(&RecordingViewer), nullptr);
    // Only the address matters: the viewer must receive the same window pointer the caller gave.
    int window = 0;
    VRKXShowResultFiles("Vandrel", &window, "/scripts", "vredit");
    VRKXShowResultFiles(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].application, "Vandrel");
    EXPECT_EQ(g_calls[0].window, &window);
    EXPECT_EQ(g_calls[0].directory, "/scripts");
    EXPECT_EQ(g_calls[0].editor, "vredit");
    // Showing the files does not use them up; both are still listed during the call, in the order
    // they were added.
    EXPECT_EQ(g_calls[0].files, (std::vector<std::string>{"/scripts/A.SQL", "/scripts/CLIENT.TBL"}));
    EXPECT_EQ(g_calls[1].application, "");
    EXPECT_EQ(g_calls[1].directory, "");
    EXPECT_EQ(g_calls[1].editor, "");

    // Gives back the viewer found at the start, and checks that the one being replaced is the
    // recorder.
    EXPECT_EQ(VRKXSetResultFilesViewer(before), &RecordingViewer);
    VRKXRemoveAllResultFiles();
}

TEST(KXInterfaceDriver, HoldsTheDriverAndItsTypesUntilEachIsDeleted)
{
    EXPECT_EQ(VRKXGetInterfaceDriver(), nullptr);
    EXPECT_EQ(VRKXGetCountExtTypes(), 0);
    // The caller's bytes are kept as they are (Windows-1252 "é" is 0xE9).
    VRKXCreateInterfaceDriver("ORACLE \xE9", 3, '-', "'", '\\', ",", ", ", nullptr, "/*", "*/");
    VRKXAddType(54, "VARCHAR2", 1);
    VRKXAddType(50, "", 0);
    VRKXAddType(54, "VARCHAR2", 0);
    const VRKXInterfaceDriver* driver = VRKXGetInterfaceDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->name.Bytes(), "ORACLE \xE9");
    EXPECT_EQ(driver->dbmsKind, 3);
    EXPECT_EQ(driver->continuation, '-');
    EXPECT_EQ(driver->stringDelimiter, "'");
    EXPECT_EQ(driver->escape, '\\');
    EXPECT_EQ(driver->attributeSeparator, ",");
    EXPECT_EQ(driver->indexAttributeSeparator, ", ");
    EXPECT_EQ(driver->constraintAttributeSeparator, "");
    EXPECT_EQ(driver->commentStart, "/*");
    EXPECT_EQ(driver->commentEnd, "*/");
    // Every type is kept in order, repeats and empty names too.
    ASSERT_EQ(VRKXGetCountExtTypes(), 3);
    EXPECT_EQ(VRKXGetExtType(0)->logicalType, 54);
    EXPECT_EQ(VRKXGetExtType(0)->name, "VARCHAR2");
    EXPECT_EQ(VRKXGetExtType(0)->defaultSize, 1);
    EXPECT_EQ(VRKXGetExtType(1)->name, "");
    EXPECT_EQ(VRKXGetExtType(2)->defaultSize, 0);
    // Index 3 is just past the three types and -1 is before them; both must answer null.
    EXPECT_EQ(VRKXGetExtType(3), nullptr);
    EXPECT_EQ(VRKXGetExtType(-1), nullptr);

    // A second registration replaces the first.
    VRKXCreateInterfaceDriver("SQLite", 0, '\0', nullptr, '\0', nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(VRKXGetInterfaceDriver()->name, "SQLite");
    EXPECT_EQ(VRKXGetInterfaceDriver()->commentStart, "");
    // The driver and the types go separately.
    VRKXDeleteInterfaceDriver();
    EXPECT_EQ(VRKXGetInterfaceDriver(), nullptr);
    // The types survive the deletion of the driver, so a caller has to delete both.
    EXPECT_EQ(VRKXGetCountExtTypes(), 3);
    VRKXDeleteAllExtTypes();
    EXPECT_EQ(VRKXGetCountExtTypes(), 0);
}
