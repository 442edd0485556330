// Documentation dossiers: their file (current and older layouts), file
// names, the order of editions, availability, and the dossier list.

#include "docgen/Dossier.h"
#include "docgen/Edition.h"
#include "docgen/ListDossiers.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/VRDLL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Gives the dossier's file image without touching the disk. Tests compare it byte by byte, alter
// it to pose as an older version, or feed it to LoadDossier.
std::vector<BYTE> StoreDossier(CDossier& dossier)
{
    CMemFile file;
    {
        // The inner block destroys the archive before Detach takes the bytes, so nothing the
        // archive may still be holding is missing from them.
        CArchive ar(&file, CArchive::store);
        dossier.Serialize(ar);
    }
    return file.Detach();
}

void LoadDossier(CDossier& dossier, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    dossier.Serialize(ar);
    // Leftover bytes mean that reading and writing disagree on the layout, even when the fields
    // checked later look right.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

// Follows the list from its head, so comparing the result checks the sequence of the editions as
// well as which ones are present.
std::vector<SHORT> Codes(const CDossier& dossier)
{
    std::vector<SHORT> codes;
    POSITION pos = dossier.GetEditions().GetHeadPosition();
    while (pos)
        codes.push_back(static_cast<const CEdition*>(dossier.GetEditions().GetNext(pos))->GetCode());
    return codes;
}

// The index counts from 0 and must be below the level count: the position found goes to GetAt
// unchecked. Tests that are unsure of the count assert it first.
const CNiveauEdition* LevelAt(const CEdition* edition, int index)
{
    return static_cast<const CNiveauEdition*>(edition->GetLevels().GetAt(edition->GetLevels().FindIndex(index)));
}

class Dossiers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both directories start empty, so each file found in them was put there by the test
        // itself.
        Configure(kDirDossiers, m_dossiers.Path());
        Configure(kDirDocTemplates, m_templates.Path());
        // Messages are recorded and answered at once, so no test waits for a user, and an empty
        // m_shown proves that an operation stayed silent. The handler captures the fixture, so
        // TearDown must put the previous one back before the fixture goes.
        m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) -> int {
            m_shown.push_back(request.text);
            return IDOK;
        });
    }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    // The setting's name is a text of the string table, found by adding the directory kind to 31.
    // This works only while those texts stay in the order of the kinds.
    static void Configure(int kind, const std::string& path)
    {
        WriteRegString(GetDLLText(30), GetDLLText(31 + kind), CString(path.c_str()));
    }

    vtest::IsolatedSettings m_settings;
    vtest::TempDir m_dossiers;
    vtest::TempDir m_templates;
    std::vector<CString> m_shown;
    MessageBoxHandler m_previous;
};

} // namespace

TEST_F(Dossiers, DefaultCompositionOfEachModelKind)
{
    CDossier conceptual("C", 1);
    // The sequence is deliberately compared as a whole because it is not numeric: 7 comes first,
    // and 20 and 21 stand between 15 and 16.
    EXPECT_EQ(Codes(conceptual), (std::vector<SHORT>{7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21, 16, 17,
                                                     18, 19, 54, 55, 56, 57}));
    // Having an edition does not include it: the order stays empty until SetEditionIncluded is
    // called.
    EXPECT_EQ(conceptual.GetOrder().GetSize(), 0);
    const CEdition* record = conceptual.FindEdition(1);
    const CEdition* list = conceptual.FindEdition(2);
    EXPECT_TRUE(record->IsRecordMode());
    EXPECT_EQ(record->GetLabel(), "ENTITE Fiche");
    EXPECT_FALSE(list->IsRecordMode());
    EXPECT_EQ(list->GetLabel(), "ENTITE Liste");
    EXPECT_EQ(record->GetLevels().GetCount(), 21);
    const CNiveauEdition* last = LevelAt(record, 20);
    EXPECT_EQ(last->m_nDepth, 1);
    EXPECT_EQ(last->m_nKind, 20);
    EXPECT_EQ(last->m_nRelationCode, 82);
    EXPECT_EQ(last->m_nLabelId, 45022);
    EXPECT_EQ(last->m_nTitleId, 20253);

    CDossier logical("L", 3);
    EXPECT_EQ(Codes(logical), (std::vector<SHORT>{7, 22, 23, 24, 25, 8, 9, 14, 15, 54, 55, 56, 57, 60, 61, 62, 63, 65, 66}));
    // Code 14 occurs in all three model kinds, so the code alone does not tell which class was
    // made for it.
    EXPECT_TRUE(logical.FindEdition(14)->IsKindOf(RUNTIME_CLASS(CEditionRegleMlr)));
    CDossier processing("P", 4);
    EXPECT_EQ(Codes(processing), (std::vector<SHORT>{7, 26, 27, 28, 29, 30, 31, 32, 33, 48, 49, 14, 15, 50, 51, 52, 53, 65, 66}));
    const CEdition* mockup = processing.FindEdition(66);
    // Both the edition and its levels hold a plain pointer to their dossier, and each must lead to
    // the dossier that owns them.
    EXPECT_EQ(mockup->GetDossier(), &processing);
    EXPECT_EQ(LevelAt(mockup, 3)->m_pDossier, &processing);
}

TEST_F(Dossiers, CurrentFileReadsBackToTheSameDossier)
{
    CDossier dossier("Dossier d'étude", 1);
    dossier.m_bCoverPage = TRUE;
    dossier.m_bBlackAndWhite = TRUE;
    // The negative side shows that margins keep their sign through the file.
    dossier.m_margins = CRect(10, 20, 30, -5);
    dossier.m_nFormat = 2;
    // FALSE differs from the value a file without this flag leaves, so a flag that was not read
    // back would be noticed.
    dossier.m_bGraphicsAfterSheet = FALSE;
    dossier.m_strHeaderFooterFile = "ENTETE.RTF";
    dossier.GetStandardSort().m_wCode = 7;
    dossier.GetStandardSort().m_bAscending = FALSE;
    CEdition* entities = dossier.FindEdition(2);
    // Edition 2 is included before edition 7, although 7 stands first in the list. The order read
    // back must start with 2, which shows that it follows the calls and not the list.
    dossier.SetEditionIncluded(entities, TRUE);
    dossier.SetEditionIncluded(dossier.FindEdition(7), TRUE);
    entities->SetFilter("GES");
    auto* level = static_cast<CNiveauEdition*>(entities->GetLevels().GetTail());
    level->m_strTemplateFile = "REGLE.RTF";
    level->m_bUsesDossierSort = FALSE;
    level->m_sort.CopyFrom(CClassement(3, FALSE));

    // Kept for the last check, where storing the dossier just read must give these same bytes.
    // That covers values without a check of their own, such as the level's sort, but it cannot
    // reveal a field that is never written.
    const std::vector<BYTE> bytes = StoreDossier(dossier);
    ASSERT_GE(bytes.size(), 2u);
    // The file opens with its layout version as a 16-bit word, low byte first: 32 and 0 give 32.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 32);

    CDossier read;
    LoadDossier(read, bytes);
    EXPECT_EQ(read.GetName(), "Dossier d'étude");
    EXPECT_EQ(read.GetModelKind(), 1);
    EXPECT_EQ(read.m_margins, CRect(10, 20, 30, -5));
    EXPECT_EQ(read.m_nFormat, 2);
    EXPECT_FALSE(read.m_bGraphicsAfterSheet);
    EXPECT_EQ(Codes(read), Codes(dossier));
    ASSERT_EQ(read.GetOrder().GetSize(), 2);
    EXPECT_EQ(read.GetOrder()[0], 2);
    EXPECT_EQ(read.FindEdition(7)->GetLabel(), "SOUS-MODELE Fiche");
    EXPECT_EQ(read.FindEdition(2)->GetFilter(), "GES");
    EXPECT_TRUE(read.FindEdition(2)->IsKindOf(RUNTIME_CLASS(CEditionEntite)));
    // Reading never builds default levels: exactly those of the file.
    EXPECT_EQ(read.FindEdition(2)->GetLevels().GetCount(), 21);
    // Everything stored comes back: the same bytes again.
    EXPECT_EQ(StoreDossier(read), bytes);
}

TEST_F(Dossiers, OlderLayoutKeepsDefaultsAndIsUpgraded)
{
    // Version 3: no margins, format, graphics-after flag nor order yet.
    CEditionEntite* selected = new CEditionEntite(1);
    selected->SetSelected(TRUE);
    static_cast<CNiveauEdition*>(selected->GetLevels().GetHead())->m_strTemplateFile = "ENTITE.RTF";
    // Selected like the first one but naming no template, so it must stay out of the order that
    // reading rebuilds.
    CEditionEntite* noTemplate = new CEditionEntite(2);
    noTemplate->SetSelected(TRUE);
    // ENTITE.RTF is the name in the level, ENTITE.BIN its compiled form. The content is a mere
    // "x": the file only has to exist.
    vtest::WriteAll(m_templates.File("ENTITE.BIN"), "x");

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The old layout is written by hand, since Serialize stores only the current one. The
        // sequence and width of these values must not change: version, name, model kind, then the
        // settings.
        ar << WORD(3) << CString("Ancien") << WORD(1);
        ar << WORD(0) << WORD(0) << WORD(1) << WORD(1) << WORD(1) << CString() << CString();
        ar << WORD(1) << WORD(1) << WORD(1) << WORD(0) << CString() << CString();
        ar << WORD(1);                   // black and white
        ar << WORD(1) << WORD(1) << WORD(1); // standard sort
        // The number of editions, which must match the objects written after it.
        ar << WORD(2);
        ar.WriteObject(selected);
        ar.WriteObject(noTemplate);
    }
    // Writing an object does not hand it over, so the test still owns both editions.
    delete selected;
    delete noTemplate;

    CDossier read;
    LoadDossier(read, file.Detach());
    EXPECT_TRUE(read.m_bBlackAndWhite);
    // Values absent from the old layout keep what the constructor gave them.
    EXPECT_EQ(read.m_margins, CRect(25, 25, 25, 25));
    EXPECT_EQ(read.m_nFormat, 0);
    EXPECT_TRUE(read.m_bGraphicsAfterSheet);
    // The order comes from the selected editions that have a template.
    ASSERT_EQ(read.GetOrder().GetSize(), 1);
    EXPECT_EQ(read.GetOrder()[0], 1);
    // External views and groups arrived in version 11.
    EXPECT_EQ(Codes(read), (std::vector<SHORT>{1, 2, 54, 55, 56, 57}));
    // The state level (version 4) goes before index 11, the rule level
    // (version 8) at the end.
    const CEdition* entities = read.FindEdition(1);
    // The file's edition brings its 21 levels and the upgrade adds two, which makes 23. This is an
    // assertion because LevelAt does not check its index.
    ASSERT_EQ(entities->GetLevels().GetCount(), 23);
    EXPECT_EQ(LevelAt(entities, 11)->m_nKind, 71);
    EXPECT_EQ(LevelAt(entities, 11)->m_nRelationCode, 77);
    EXPECT_EQ(LevelAt(entities, 22)->m_nRelationCode, 82);
    // Groups: the level 1:35/102 moved before 1:35/98, seven levels appended.
    const CEdition* groups = read.FindEdition(56);
    // Moving a level leaves the count alone, so only the appended ones show: 13 + 7 = 20.
    EXPECT_EQ(groups->GetLevels().GetCount(), 13 + 7);
    EXPECT_EQ(LevelAt(groups, 4)->m_nRelationCode, 102);
    EXPECT_EQ(LevelAt(groups, 5)->m_nRelationCode, 98);
}

TEST_F(Dossiers, ProcessingUpgradeMakesTheMockupEditionsAgain)
{
    CDossier old("P", 4);
    // The file now holds 66 without 65, so an upgrade that merely appended both would leave 66
    // twice.
    old.RemoveEdition(65);
    std::vector<BYTE> bytes = StoreDossier(old);
    // Only the low byte of the version changes, from 32 to 30. The rest keeps the current layout,
    // so the test relies on both versions storing the same fields.
    bytes[0] = 30; // written by version 30: 65 and 66 are made again
    CDossier read;
    LoadDossier(read, bytes);
    std::vector<SHORT> codes = Codes(read);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(std::vector<SHORT>(codes.end() - 2, codes.end()), (std::vector<SHORT>{65, 66}));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), SHORT(66)), 1);
    // Editions made during reading must belong to the dossier being read.
    EXPECT_EQ(read.FindEdition(65)->GetDossier(), &read);
}

TEST_F(Dossiers, IncludingTwiceListsTheCodeTwice)
{
    CDossier dossier("D", 1);
    CEdition* edition = dossier.FindEdition(3);
    dossier.SetEditionIncluded(edition, TRUE);
    dossier.SetEditionIncluded(dossier.FindEdition(5), TRUE);
    // The order is now 3, 5, 3: including does not look for an earlier entry.
    dossier.SetEditionIncluded(edition, TRUE);
    EXPECT_EQ(dossier.GetOrder().GetSize(), 3);
    // Excluding removes just the first entry of the code, so 3, 5, 3 becomes 5, 3.
    dossier.SetEditionIncluded(edition, FALSE);
    ASSERT_EQ(dossier.GetOrder().GetSize(), 2);
    EXPECT_EQ(dossier.GetOrder()[0], 5);
    EXPECT_EQ(dossier.GetOrder()[1], 3);
    // The flag is cleared although the code is still listed once, so the flag and the order can
    // disagree.
    EXPECT_FALSE(edition->IsSelected());
}

TEST_F(Dossiers, FileNumbersAreTheFirstFree)
{
    CDossier first("A", 1), second("B", 1), third("C", 1);
    ASSERT_TRUE(first.Save());
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(first.GetFileName(), "DOSS0001.DSR");
    EXPECT_EQ(second.GetFileName(), "DOSS0002.DSR");
    // With 0001 free and 0002 taken, the next save must fill the gap instead of going on to 0003.
    std::remove(m_dossiers.File("DOSS0001.DSR").c_str());
    ASSERT_TRUE(third.Save());
    EXPECT_EQ(third.GetFileName(), "DOSS0001.DSR");
}

TEST_F(Dossiers, ReloadDropsChangesAndAnEmptyFileChangesNothing)
{
    CDossier dossier("A", 3);
    ASSERT_TRUE(dossier.Save());
    dossier.SetName("Changé");
    dossier.RemoveEdition(22);
    dossier.Reload();
    EXPECT_EQ(dossier.GetName(), "A");
    EXPECT_NE(dossier.FindEdition(22), nullptr);

    // The file exists but has no content. Reload must then leave the dossier as it is in memory,
    // new name included, and show no message.
    vtest::WriteAll(m_dossiers.File(dossier.GetFileName().Bytes()), "");
    dossier.SetName("Gardé");
    dossier.Reload();
    EXPECT_EQ(dossier.GetName(), "Gardé");
    EXPECT_TRUE(m_shown.empty());
}

// Without a dossiers directory (nor a working one) the dossier goes to the
// program's own dossiers folder, never to the working folder.
TEST_F(Dossiers, WithoutDirectoryTheProgramsOwnFolderKeepsIt)
{
    // These settings take the place of the fixture's, so the directories configured in SetUp no
    // longer apply.
    vtest::IsolatedSettings empty;
    CDossier dossier("A", 1);
    EXPECT_TRUE(dossier.Save());
    EXPECT_EQ(dossier.GetFileName(), "DOSS0001.DSR");
    EXPECT_EQ(vtest::Listing(empty.UserDir().Path() + "/dossiers"), std::vector<std::string>{"DOSS0001.DSR"});
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(Dossiers, AvailableWhenOneEditionHasItsCompiledTemplate)
{
    CDossier dossier("A", 1);
    EXPECT_FALSE(dossier.IsAvailable()); // no template named
    auto* root = static_cast<CNiveauEdition*>(dossier.FindEdition(3)->GetLevels().GetHead());
    root->m_strTemplateFile = "RELATION.RTF";
    EXPECT_FALSE(dossier.IsAvailable()); // named, not compiled: silent
    // A level below the root does not count.
    auto* below = static_cast<CNiveauEdition*>(dossier.FindEdition(4)->GetLevels().GetTail());
    below->m_strTemplateFile = "REL2.RTF";
    // The compiled file exists here, so the level's place below the root is the only reason left
    // for the answer to be FALSE.
    vtest::WriteAll(m_templates.File("REL2.BIN"), "x");
    EXPECT_FALSE(dossier.IsAvailable());
    // One root level with its compiled template is enough. No edition has been included, so
    // selection plays no part in availability.
    vtest::WriteAll(m_templates.File("RELATION.BIN"), "x");
    EXPECT_TRUE(dossier.IsAvailable());
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(Dossiers, CopyGoesPairwiseIntoTheEditionsBothHave)
{
    CDossier source("Source", 1); // 25 editions
    source.m_bIndex = TRUE;
    // This edition lies beyond the 19 of the target, so its cover file can only arrive in a copy
    // that has all 25.
    source.FindEdition(19)->SetCoverFile("GARDE.RTF"); // 20th edition
    source.SetEditionIncluded(source.FindEdition(1), TRUE);
    CDossier* target = new CDossier("Cible", 4); // 19 editions
    source.CopyInto(target);
    EXPECT_EQ(target->GetEditions().GetCount(), 19);
    EXPECT_TRUE(target->m_bIndex);
    const std::vector<SHORT> codes = Codes(source);
    // Editions are paired by position, not by code: the target takes the codes of the first 19
    // source editions, and its own are gone.
    EXPECT_EQ(Codes(*target), std::vector<SHORT>(codes.begin(), codes.begin() + 19));
    // An existing target keeps its name, while the order and the options come from the source.
    EXPECT_EQ(target->GetName(), "Cible");
    ASSERT_EQ(target->GetOrder().GetSize(), 1);
    delete target;

    CDossier* made = nullptr;
    // The pointer is passed by reference: given null, CopyInto creates the dossier, here with the
    // source's name and all its editions, and the caller must delete it.
    source.CopyInto(made);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "Source");
    EXPECT_EQ(made->GetEditions().GetCount(), 25);
    EXPECT_EQ(made->FindEdition(19)->GetCoverFile(), "GARDE.RTF");
    delete made;
}

TEST_F(Dossiers, TitleOfAFilteredEdition)
{
    CEditionActivite edition(32);
    EXPECT_EQ(edition.GetTitle(), "ACTIVITE Fiche");
    edition.SetFilter("GES");
    // The filter takes the place of the object name at the start of the label, and the rest stays.
    EXPECT_EQ(edition.GetTitle(), "GES Fiche");
}

TEST_F(Dossiers, ListKeepsTheRequestedModelKind)
{
    CDossier a("Conceptuel A", 1), b("Logique", 3), c("Conceptuel B", 1);
    ASSERT_TRUE(a.Save() && b.Save() && c.Save());
    vtest::WriteAll(m_dossiers.File("NOTES.TXT"), "not a dossier");

    CListDossiers conceptual;
    EXPECT_TRUE(conceptual.Load(1));
    EXPECT_EQ(conceptual.GetCount(), 2);
    EXPECT_NE(conceptual.FindByName("Conceptuel B"), nullptr);
    // Names are compared with regard to case.
    EXPECT_EQ(conceptual.FindByName("conceptuel b"), nullptr);
    EXPECT_EQ(conceptual.FindByName("Logique"), nullptr);
    EXPECT_EQ(conceptual.FindByName("Conceptuel A")->GetFileName(), "DOSS0001.DSR");

    CListDossiers processing;
    // The result tells whether dossier files were found, not whether any was kept, so TRUE can
    // come with an empty list.
    EXPECT_TRUE(processing.Load(4)); // files found, none of that kind
    EXPECT_EQ(processing.GetCount(), 0);
}

TEST_F(Dossiers, ListIsEmptyWithoutDirectoryOrFiles)
{
    CListDossiers list;
    // An existing directory without dossier files gives the same FALSE as having no directory at
    // all.
    EXPECT_FALSE(list.Load(1)); // configured, but empty
    EXPECT_EQ(list.GetCount(), 0);

    vtest::IsolatedSettings empty; // neither dossier nor working directory
    CDossier dossier("A", 1);
    EXPECT_FALSE(list.Load(1));
    EXPECT_EQ(list.GetCount(), 0);
}
