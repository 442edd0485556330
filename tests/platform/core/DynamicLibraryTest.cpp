// Libraries loaded at run time: by absolute path only, exports by name.

#include "platform/core/DynamicLibrary.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A library of the system that every process here can load.
const char* const kSystemLibrary = "/lib/x86_64-linux-gnu/libm.so.6";

using CosProc = double (*)(double);

} // namespace

TEST(DynamicLibrary, LoadsByAbsolutePathAndFindsExportsByName)
{
    ASSERT_TRUE(std::filesystem::exists(kSystemLibrary));
    HMODULE module = LoadLibrary(CString(kSystemLibrary));
    ASSERT_NE(module, nullptr) << GetLibraryError().ToUtf8();
    EXPECT_TRUE(GetLibraryError().IsEmpty());
    auto cosine = GetProcAddressAs<CosProc>(module, "cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(GetProcAddress(module, "no_such_export"), nullptr);
    EXPECT_EQ(GetProcAddress(module, ""), nullptr);
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "cos"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(DynamicLibrary, ABareOrRelativeNameNeverLoads)
{
    // The loader would find each of these through its search path or the
    // working directory.
    vtest::TempDir dir;
    std::filesystem::copy_file(kSystemLibrary, dir.File("libm.so.6"));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    for (const char* name : {"libm.so.6", "./libm.so.6", "../" /* a folder */, ""}) {
        EXPECT_EQ(LoadLibrary(CString(name)), nullptr) << name;
        EXPECT_FALSE(GetLibraryError().IsEmpty()) << name;
    }
    std::filesystem::current_path(before);

    EXPECT_EQ(LoadLibrary(CString::FromUtf8(dir.File("missing.so"))), nullptr);
    EXPECT_NE(GetLibraryError().Find("missing.so"), -1);
    // A file that is no library.
    vtest::WriteAll(dir.File("notes.so"), "pas une bibliothèque");
    EXPECT_EQ(LoadLibrary(CString::FromUtf8(dir.File("notes.so"))), nullptr);
}

TEST(DynamicLibrary, APathIsConvertedAtTheEdge)
{
    // The program's texts are Windows-1252; the file system's names UTF-8.
    vtest::TempDir dir;
    const std::string folder = dir.File("générateurs");
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(kSystemLibrary, folder + "/libm.so.6");
    const CString path = CString::FromUtf8(folder + "/libm.so.6");
    ASSERT_NE(path.ToUtf8(), path.GetString()); // the bytes differ from the file name's
    HMODULE module = LoadLibrary(path);
    ASSERT_NE(module, nullptr) << GetLibraryError().ToUtf8();
    EXPECT_TRUE(FreeLibrary(module));
}
