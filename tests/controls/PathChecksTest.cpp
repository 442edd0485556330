/*
 * Checks the path helpers twice over: first on plain strings, then against a real tree of folders,
 * files and links. The string test needs nothing on disk, while the second test builds its tree in
 * a temporary folder before asking anything. The paths it asks about go through one small lambda,
 * so that inputs and expected targets are spelled alike. The same tree then serves link resolution
 * and the folder, file and existence checks.
 */
#include "controls/general/PathChecks.h"

#include "platform/core/Path.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(PathChecks, OnlyAbsolutePathsAreRootedAndLoseOneTrailingSlash)
{
    struct Case {
        CString path;
        BOOL rooted;
        CString normalised;
    };
    // The drive-letter path counts as not rooted here and comes back unchanged. A lone "/" keeps
    // its slash, since dropping it would leave an empty path.
    const Case cases[] = {
        {"", FALSE, ""},
        {"dossier/", FALSE, "dossier/"},
        {"./a", FALSE, "./a"},
        {"C:\\Modèles", FALSE, "C:\\Modèles"},
        {"/", TRUE, "/"},
        {"//", TRUE, "/"},
        {"/srv/Modèles/", TRUE, "/srv/Modèles"},
        {"/srv/Modèles//", TRUE, "/srv/Modèles/"},
        {"/srv/a.mcd", TRUE, "/srv/a.mcd"},
    };
    for (const Case& c : cases) {
        // NormalizeRootedPath rewrites its argument, so each round works on a copy and the table
        // stays const.
        CString path = c.path;
        EXPECT_EQ(NormalizeRootedPath(path), c.rooted) << c.path.ToUtf8();
        EXPECT_EQ(path, c.normalised) << c.path.ToUtf8();
    }
}

TEST(PathChecks, LinksAreFollowedToTheirTarget)
{
    vtest::TempDir dir;
    fs::create_directory(dir.File("dossier"));
    vtest::WriteAll(dir.File("modèle.mcd"), "x");
    fs::create_directory_symlink(dir.File("dossier"), dir.File("lien"));
    fs::create_symlink("modèle.mcd", dir.File("relatif"));    // relative to the link's folder
    fs::create_symlink(dir.File("lien"), dir.File("chaîne"));  // a link to a link
    // Each link names the other, so following either one goes round for ever. The first can be
    // made before its target exists because creating a symlink does not check the target.
    fs::create_symlink(dir.File("boucle2"), dir.File("boucle1"));
    fs::create_symlink(dir.File("boucle1"), dir.File("boucle2"));
    // Nothing creates "absent", which leaves this link dangling.
    fs::create_symlink(dir.File("absent"), dir.File("pendant"));

    const auto at = [&](const char* name) { return FromNativePath(dir.File(name)); };
    EXPECT_EQ(ResolveShortcut(at("lien")), at("dossier"));
    EXPECT_EQ(ResolveShortcut(at("relatif")), at("modèle.mcd"));
    EXPECT_EQ(ResolveShortcut(at("chaîne")), at("dossier"));
    // A dangling link still yields the path it names. The empty result is kept for a loop, for
    // something that is not a link and for an empty path.
    EXPECT_EQ(ResolveShortcut(at("pendant")), at("absent"));
    EXPECT_EQ(ResolveShortcut(at("boucle1")), CString());
    EXPECT_EQ(ResolveShortcut(at("dossier")), CString());
    EXPECT_EQ(ResolveShortcut(""), CString());

    struct Case {
        CString path;
        BOOL folder, file, exists;
    };
    // Links are judged by what they lead to: "lien" counts as a folder and "relatif" as a file,
    // while a dangling or looping link does not exist at all.
    const Case cases[] = {
        {at("dossier"), TRUE, FALSE, TRUE},
        {at("dossier") + "/", TRUE, FALSE, TRUE},
        {at("modèle.mcd"), FALSE, TRUE, TRUE},
        {at("modèle.mcd") + "/", FALSE, TRUE, TRUE}, // one trailing slash is dropped before the test
        {at("lien"), TRUE, FALSE, TRUE},
        {at("relatif"), FALSE, TRUE, TRUE},
        {at("pendant"), FALSE, FALSE, FALSE},
        {at("boucle1"), FALSE, FALSE, FALSE},
        {at("absent"), FALSE, FALSE, FALSE},
        {"/", TRUE, FALSE, TRUE},
        {".", FALSE, FALSE, FALSE}, // exists, but only from wherever the program happens to run
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFolderPath(c.path), c.folder) << c.path.ToUtf8();
        EXPECT_EQ(IsFilePath(c.path), c.file) << c.path.ToUtf8();
        EXPECT_EQ(PathExists(c.path), c.exists) << c.path.ToUtf8();
    }
    // S_IFMT masks off the permission bits, which depend on the umask, and leaves the file type to
    // compare.
    EXPECT_EQ(GetPathAttributes(at("modèle.mcd")) & S_IFMT, static_cast<UINT>(S_IFREG));
}
