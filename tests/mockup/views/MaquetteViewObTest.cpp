// The form and frame objects of a mock-up: a new form, the archive by file
// version, the linked file found again after a move, "Bitmap" and the
// properties the form adds.

#include "mockup/views/MaquetteViewOb.h"

#include "forms/kit/PropOb.h"
#include "forms/kit/PropScalar.h"
#include "forms/views/HyperOleDoc.h"
#include "mockup/controls/PropMAQ.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

void Fill(CMaquetteViewOb& form)
{
    form.m_strSourceModel = "C:\\modeles\\clients.mlr";
    form.m_nSourceModelValue = 3;
    form.m_strSourceSubModel = "Ventes";
    form.m_nSubModelNumber = 2;
    form.m_annotation.SetText("Écran de saisie");
    form.m_freeText.SetText("Libre");
    form.m_strLinkedFile = "/nowhere/doc.txt";
    form.m_strLabel = "Clients";
    form.m_strAuthor = "Martin";
    form.m_nVersion = 7;
}

// The form archived by a document of `version` into `file` (a memory file
// when null), read back into `out`.
std::vector<BYTE> Store(CMaquetteViewOb& form, WORD version)
{
    CHyperOleDoc document;
    document.SetFileVersion(version);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &document;
        form.Serialize(ar);
        ar.Close();
    }
    return file.Detach();
}

void Load(CMaquetteViewOb& form, const std::vector<BYTE>& bytes, WORD version)
{
    CHyperOleDoc document;
    document.SetFileVersion(version);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &document;
    form.Serialize(ar);
}

void WriteFile(const std::string& path, const char* text)
{
    std::ofstream(path) << text;
}

} // namespace

TEST(MaquetteViewOb, ANewFormIsAScreenOf800By600InAFrameTitledMaquette)
{
    CMaquetteViewOb form;
    EXPECT_EQ(form.GetFormSize(), CSize(800, 600));
    EXPECT_EQ(form.m_nScrollBars, 1);
    EXPECT_EQ(form.m_nVersion, 1);
    CMaquetteFrameOb frame;
    EXPECT_EQ(frame.m_strTitle, AfxLoadString(10000));
    EXPECT_EQ(frame.m_strTitle, "Maquette");
}

TEST(MaquetteViewOb, ArchivesItsFieldsByFileVersion)
{
    struct Case {
        WORD version;
        BOOL linkedFields;
    } cases[] = {{142, TRUE}, {129, TRUE}, {128, FALSE}, {125, FALSE}};
    for (const Case& c : cases) {
        CMaquetteViewOb form;
        Fill(form);
        const std::vector<BYTE> bytes = Store(form, c.version);
        CMaquetteViewOb back;
        Load(back, bytes, c.version);
        EXPECT_EQ(back.m_strSourceModel, form.m_strSourceModel) << c.version;
        EXPECT_EQ(back.m_nSourceModelValue, 3) << c.version;
        EXPECT_EQ(back.m_strSourceSubModel, "Ventes") << c.version;
        EXPECT_EQ(back.m_nSubModelNumber, 2) << c.version;
        EXPECT_EQ(back.m_annotation.GetText(), form.m_annotation.GetText()) << c.version;
        EXPECT_EQ(back.m_strLabel, "Clients") << c.version;
        EXPECT_EQ(back.m_strAuthor, "Martin") << c.version;
        EXPECT_EQ(back.m_nVersion, 7) << c.version;
        EXPECT_EQ(back.m_freeText.GetText(), c.linkedFields ? CString("Libre") : CString()) << c.version;
        // A linked file that exists nowhere keeps the path resolved from its relative form.
        EXPECT_EQ(back.m_strLinkedFile.IsEmpty(), !c.linkedFields) << c.version;
        // Written again at 142, the older form's empty fields are written too.
        const std::vector<BYTE> again = Store(back, 142);
        CMaquetteViewOb current;
        Load(current, again, 142);
        EXPECT_EQ(current.m_freeText.GetText(), back.m_freeText.GetText()) << c.version;
        EXPECT_EQ(Store(current, 142), again) << c.version;
    }
    // The older layout is the newer one cut before the free text.
    CMaquetteViewOb form;
    Fill(form);
    const std::vector<BYTE> older = Store(form, 128);
    const std::vector<BYTE> newer = Store(form, 142);
    ASSERT_LT(older.size(), newer.size());
    EXPECT_TRUE(std::equal(older.begin(), older.end(), newer.begin()));
}

TEST(MaquetteViewOb, TheLinkedFileIsFoundThroughItsRelativePath)
{
    vtest::TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.File("first"));
    fs::create_directories(dir.File("second"));
    fs::create_directories(dir.File("kept"));
    const std::string firstForm = dir.File("first/m.maq");
    const std::string firstDoc = dir.File("first/doc.txt");
    WriteFile(firstDoc, "doc");
    WriteFile(dir.File("kept/other.txt"), "other");

    // Written beside its linked file, with a second one elsewhere.
    struct Written {
        std::string linked;
    } written[] = {{firstDoc}, {dir.File("kept/other.txt")}};
    for (const Written& w : written) {
        CMaquetteViewOb form;
        form.m_strLinkedFile = CString::FromAnsi(w.linked.c_str());
        CHyperOleDoc document;
        document.SetFileVersion(142);
        CFile file;
        ASSERT_TRUE(file.Open(CString::FromAnsi(firstForm.c_str()), CFile::modeCreate | CFile::modeWrite));
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &document;
            form.Serialize(ar);
            ar.Close();
        }
        file.Close();
        // The mock-up and its file move together.
        fs::copy_file(firstForm, dir.File("second/m.maq"), fs::copy_options::overwrite_existing);
        fs::copy_file(firstDoc, dir.File("second/doc.txt"), fs::copy_options::overwrite_existing);
        const bool besideIt = w.linked == firstDoc;
        if (besideIt)
            fs::remove(firstDoc);

        CMaquetteViewOb back;
        CFile moved;
        ASSERT_TRUE(moved.Open(CString::FromAnsi(dir.File("second/m.maq").c_str()), CFile::modeRead));
        {
            CArchive ar(&moved, CArchive::load);
            ar.m_pDocument = &document;
            back.Serialize(ar);
        }
        // The relative path wins when its file exists; else the full path stays.
        const std::string expected = besideIt ? dir.File("second/doc.txt") : dir.File("kept/other.txt");
        EXPECT_EQ(fs::path(back.m_strLinkedFile.GetString()), fs::path(expected)) << w.linked;
        if (besideIt)
            WriteFile(firstDoc, "doc");
    }
}

TEST(MaquetteViewOb, BitmapNamesTheFileOfALinkedPicture)
{
    CMaquetteViewOb form;
    EXPECT_EQ(form.GetBitmapPath(), "");
    form.SetBitmapPath("/pictures/fond.bmp");
    EXPECT_EQ(form.Picture().m_nKind, CExtDib::kLinked);
    EXPECT_EQ(form.GetBitmapPath(), "/pictures/fond.bmp");
    // A picture that comes from no file has no name.
    form.Picture().m_nKind = CExtDib::kImage;
    EXPECT_EQ(form.GetBitmapPath(), "");
    // An empty text removes the picture.
    form.SetBitmapPath("");
    EXPECT_EQ(form.Picture().m_nKind, CExtDib::kNone);
    EXPECT_EQ(form.Picture().m_strPath, "");
    EXPECT_EQ(form.GetBitmapPath(), "");
}

TEST(MaquetteViewOb, ItsPropertiesFollowTheKitsInTheirOrder)
{
    CMaquetteViewOb form;
    form.m_nSourceModelValue = 3;
    form.m_strSourceModel = "clients.mlr";
    CAutoObArray list;
    form.GetProperties(list, 1);
    const UINT mine[] = {27264, 36017, 36018, 36002, 36051, 36052, 36011, 36012, 36013};
    ASSERT_GE(list.GetSize(), 9);
    const INT_PTR first = list.GetSize() - 9;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(static_cast<CPropOb*>(list.GetAt(first + i))->m_nPropId, mine[i]) << i;
    // The kit's own come first, the form code among them.
    EXPECT_EQ(static_cast<CPropOb*>(list.GetAt(0))->m_nPropId, CHyperViewOb::kIdsFormCode);
    // "Modèle source" offers "Aucun" and the current model; "Sous-modèle source" only "Aucun" without one.
    auto* model = dynamic_cast<CPropComboMAQ*>(static_cast<CPropOb*>(list.GetAt(first + 1)));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->m_choices.GetSize(), 2);
    auto* subModel = dynamic_cast<CPropComboMAQ*>(static_cast<CPropOb*>(list.GetAt(first + 2)));
    ASSERT_NE(subModel, nullptr);
    EXPECT_EQ(subModel->m_choices.GetSize(), 1);
    // The kit answers the ids it knows; the form makes only the others.
    std::unique_ptr<CPropOb> code(form.CreateProperty(CHyperViewOb::kIdsFormCode, 0));
    ASSERT_NE(code, nullptr);
    EXPECT_NE(dynamic_cast<CPropStr*>(code.get()), nullptr);
    EXPECT_EQ(form.CreateProperty(12345, 0), nullptr);
}
