// The database update's two dialogs as the program's dialog host opens
// them: the options dialog (the drivers it offers, its refusals, the label
// and path a driver that accepts DAO gets, the extension that follows the
// driver, the case boxes) and the rename dialog (its candidates, the
// deletion last and chosen at the start, Cancel).

#include "dbgen/host/GenerationDialogHost.h"
#include "dbgen/views/WindowGenerationDialogHost.h"
#include "dbgen/views/DialogGenerationMiseAJour.h"
#include "dbgen/views/DialogMiseAJourBase.h"
#include "document/DriverSGBD.h"
#include "document/ListControles.h"
#include "document/ListDriverSGBD.h"
#include "document/MessageDoc.h"
#include "objects/relational/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TestDriver.h"
#include "records/Controle.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using D = CDialogGenerationMiseAJour;

CDriverSGBD* MakeDriver(const char* name, const char* extension, BOOL tableChanges, BOOL dao)
{
    auto* driver = new CDriverSGBD;
    driver->SetName(name);
    driver->m_strScriptExtension = extension;
    driver->m_bTableModification = tableChanges;
    driver->m_bAcceptsDAO = dao;
    return driver;
}

// A frame whose check library holds a profile of logical models, when asked.
class ProfileFrame : public vtest::BubbleFrame {
public:
    explicit ProfileFrame(BOOL logical)
    {
        profiles.AddOnce(new CControle("Cohérence", 1, "profil"));
        if (logical)
            profiles.AddOnce(new CControle("Avant SGBD", 3, "profil"));
    }
    CListControles* GetControles() const override { return &profiles; }
    mutable CListControles profiles;
};

struct Fixture {
    vtest::IsolatedSettings settings;
    vtest::InstalledApplication app;
    ProfileFrame frame;
    CUiTestDriver driver;
    CWindowGenerationDialogHost host;
    CListDriverSGBD drivers;
    CUpdateGenerationRequest request;

    explicit Fixture(BOOL logicalProfiles = TRUE) : frame(logicalProfiles)
    {
        request.drivers = &drivers;
        request.path = "/models/Order";
        request.derivedPath = TRUE;
        request.archivePath = "/archives/Order.mlr";
        request.checkProfileName = "Avant SGBD";
    }
    CDriverSGBD* Add(CDriverSGBD* made)
    {
        drivers.AddOnce(made);
        return made;
    }
    BOOL Edit(const std::function<void(CDialog&)>& action)
    {
        driver.OnDialog(D::IDD, action);
        return host.EditUpdateGeneration(nullptr, request);
    }
    std::vector<CString> Boxes() const
    {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : driver.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

BOOL Enabled(CDialog& d, UINT id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

CString Text(CDialog& d, UINT id) { return d.GetDlgItemText(static_cast<int>(id)); }

CComboBox& Combo(CDialog& d) { return *DYNAMIC_DOWNCAST(CComboBox, d.GetDlgItem(D::IDC_DRIVER)); }

void ChooseDriver(CDialog& d, const char* name)
{
    Combo(d).SetCurSel(Combo(d).FindStringExact(-1, name));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_DRIVER, CBN_SELCHANGE), 0);
}

std::vector<CString> ListTexts(CListBox& list)
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.push_back(text);
    }
    return texts;
}

} // namespace

TEST(UpdateGenerationDialog, RefusesToOpenWithoutAUsableDriverOrALogicalProfile)
{
    {
        Fixture f;
        f.Add(MakeDriver("Fichiers plats", "TXT", FALSE, FALSE));
        bool shown = false;
        EXPECT_FALSE(f.Edit([&](CDialog&) { shown = true; }));
        EXPECT_EQ(f.Boxes(), (std::vector<CString>{"Aucun driver de base de données disponible"}));
        EXPECT_EQ(f.request.driver, nullptr);
    }
    {
        Fixture f(FALSE);
        f.Add(MakeDriver("PostgreSQL", "SQL", TRUE, FALSE));
        EXPECT_FALSE(f.Edit([](CDialog&) {}));
        EXPECT_EQ(f.Boxes(), (std::vector<CString>{"Aucun contrôle de cohérence n'est disponible. Veuillez en créer "
                                                   "un avant de lancer une génération de script de base de "
                                                   "données..."}));
        EXPECT_EQ(f.request.driver, nullptr);
    }
}

TEST(UpdateGenerationDialog, TheLabelAndThePathFollowTheDriver)
{
    Fixture f;
    f.Add(MakeDriver("PostgreSQL", "sql", TRUE, FALSE));
    CDriverSGBD* oracle = f.Add(MakeDriver("Oracle", "ora", TRUE, FALSE));
    f.Add(MakeDriver("SQLite direct", "db", FALSE, TRUE));
    f.Add(MakeDriver("Fichiers plats", "TXT", FALSE, FALSE));
    f.request.driverName = "PostgreSQL";
    struct Seen {
        CString label, path;
    };
    std::vector<Seen> seen;
    int offered = 0;
    EXPECT_TRUE(f.Edit([&](CDialog& d) {
        offered = Combo(d).GetCount();
        seen.push_back({Text(d, D::IDC_PATH_LABEL), Text(d, D::IDC_PATH)});
        ChooseDriver(d, "Oracle");
        seen.push_back({Text(d, D::IDC_PATH_LABEL), Text(d, D::IDC_PATH)});
        // A path the user typed changes its extension too.
        d.SetDlgItemText(D::IDC_PATH, "/scripts/Order.sql");
        ChooseDriver(d, "PostgreSQL");
        ChooseDriver(d, "Oracle");
        seen.push_back({Text(d, D::IDC_PATH_LABEL), Text(d, D::IDC_PATH)});
        // A last dot farther than four characters from the end is no extension.
        d.SetDlgItemText(D::IDC_PATH, "/scripts/Order.script");
        ChooseDriver(d, "PostgreSQL");
        seen.push_back({Text(d, D::IDC_PATH_LABEL), Text(d, D::IDC_PATH)});
        ChooseDriver(d, "SQLite direct");
        seen.push_back({Text(d, D::IDC_PATH_LABEL), Text(d, D::IDC_PATH)});
        d.SetDlgItemText(D::IDC_PATH, "/scripts/Order.sql");
        ChooseDriver(d, "Oracle");
        CUiTestDriver::Click(d, IDOK);
    }));
    EXPECT_EQ(offered, 3);
    const CString script = "Fichier script de mise à jour :";
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].label, script);
    EXPECT_EQ(seen[0].path, "/models/Order.sql");
    EXPECT_EQ(seen[1].path, "/models/Order.ora");
    EXPECT_EQ(seen[2].path, "/scripts/Order.ora");
    EXPECT_EQ(seen[3].path, "/scripts/Order.script");
    EXPECT_EQ(seen[4].label, "Nom de la base à mettre à jour (par DAO)");
    EXPECT_EQ(f.request.driver, oracle);
    EXPECT_EQ(f.request.path, "/scripts/Order.ora");
    ASSERT_NE(f.request.checkProfile, nullptr);
    EXPECT_EQ(f.request.checkProfile->GetName(), "Avant SGBD");
    EXPECT_EQ(f.request.archivePath, "/archives/Order.mlr");
}

TEST(UpdateGenerationDialog, ADaoDriverUpdatesTheArchivesNamesake)
{
    Fixture f;
    f.Add(MakeDriver("SQLite direct", "db", FALSE, TRUE));
    f.request.derivedPath = FALSE;
    f.request.path = "/somewhere/else.sql";
    CString label, path;
    EXPECT_TRUE(f.Edit([&](CDialog& d) {
        label = Text(d, D::IDC_PATH_LABEL);
        path = Text(d, D::IDC_PATH);
        CUiTestDriver::Click(d, IDOK);
    }));
    EXPECT_EQ(label, "Nom de la base à mettre à jour (par DAO)");
    EXPECT_EQ(path, "/archives/Order.db");
    EXPECT_EQ(f.request.path, "/archives/Order.db");
}

// The run proposes the update's own script beside the model; without an
// archive yet, a driver that accepts DAO updates the model's own database:
// neither is a hidden ".db" or ".sql" of the working folder, nor the
// creation script, when the driver changes kind.
TEST(UpdateGenerationDialog, ProposedPathsStayBesideTheModelAndApartFromTheCreationScript)
{
    Fixture f;
    f.Add(MakeDriver("PostgreSQL", "sql", TRUE, FALSE));
    f.Add(MakeDriver("SQLite direct", "db", FALSE, TRUE));
    CMessageDoc model;
    model.CDocument::SetPathName("/models/Ventes.mlr");
    f.request.document = &model;
    f.request.path = "/models/Ventes_MAJ";
    f.request.archivePath = "";
    f.request.driverName = "SQLite direct";
    std::vector<CString> paths;
    EXPECT_FALSE(f.Edit([&](CDialog& d) {
        paths.push_back(Text(d, D::IDC_PATH));
        ChooseDriver(d, "PostgreSQL");
        paths.push_back(Text(d, D::IDC_PATH));
        ChooseDriver(d, "SQLite direct");
        paths.push_back(Text(d, D::IDC_PATH));
        CUiTestDriver::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(paths, (std::vector<CString>{"/models/Ventes.db", "/models/Ventes_MAJ.sql", "/models/Ventes.db"}));
}

TEST(UpdateGenerationDialog, CaseBoxesExcludeEachOtherAndOkNeedsBothPaths)
{
    Fixture f;
    f.Add(MakeDriver("PostgreSQL", "SQL", TRUE, FALSE));
    BOOL lowerWhileUpper = TRUE, upperWhileLower = TRUE, bothAfter = FALSE;
    bool stillOpen = false;
    EXPECT_FALSE(f.Edit([&](CDialog& d) {
        CUiTestDriver::Click(d, D::IDC_UPPER_CASE);
        lowerWhileUpper = Enabled(d, D::IDC_LOWER_CASE);
        CUiTestDriver::Click(d, D::IDC_UPPER_CASE);
        CUiTestDriver::Click(d, D::IDC_LOWER_CASE);
        upperWhileLower = Enabled(d, D::IDC_UPPER_CASE);
        CUiTestDriver::Click(d, D::IDC_LOWER_CASE);
        bothAfter = Enabled(d, D::IDC_UPPER_CASE) && Enabled(d, D::IDC_LOWER_CASE);
        d.SetDlgItemText(D::IDC_PATH, "");
        CUiTestDriver::Click(d, IDOK);
        d.SetDlgItemText(D::IDC_PATH, "/scripts/Order.SQL");
        d.SetDlgItemText(D::IDC_ARCHIVE, "");
        CUiTestDriver::Click(d, IDOK);
        stillOpen = d.GetSafeHwnd() != nullptr;
        CUiTestDriver::Click(d, IDCANCEL);
    }));
    EXPECT_FALSE(lowerWhileUpper);
    EXPECT_FALSE(upperWhileLower);
    EXPECT_TRUE(bothAfter);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(f.Boxes(), (std::vector<CString>{"Il faut saisir un nom de fichier script résultat.",
                                               "Il faut choisir le modèle archivé."}));
    EXPECT_EQ(f.request.driver, nullptr);
}

TEST(UpdateRenameDialog, OffersTheCandidatesWithTheDeletionLastAndChosen)
{
    vtest::IsolatedSettings settings;
    CUiTestDriver driver;
    CWindowGenerationDialogHost host;
    CTable customer;
    customer.SetGeneratedName("CUSTOMER");
    CTable buyer;
    buyer.SetGeneratedName("BUYER");
    CMapStringToOb candidates;
    candidates.SetAt("CUSTOMER", &customer);
    candidates.SetAt("BUYER", &buyer);

    struct Answer {
        std::function<void(CDialog&)> action;
        INT_PTR result;
        CObject* chosen;
    };
    const std::vector<Answer> answers = {
        {[](CDialog& d) { CUiTestDriver::Click(d, IDOK); }, IDOK, nullptr},
        {[](CDialog& d) {
             auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogMiseAJourBase::IDC_CANDIDATES));
             list->SetCurSel(list->FindStringExact(-1, "CUSTOMER"));
             CUiTestDriver::Click(d, IDOK);
         },
         IDOK, &customer},
        {[](CDialog& d) { CUiTestDriver::Click(d, IDCANCEL); }, IDCANCEL, nullptr},
    };
    for (const Answer& answer : answers) {
        std::vector<CString> lines;
        CString selected, table, attribute, label;
        driver.OnDialog(CDialogMiseAJourBase::IDD, [&](CDialog& d) {
            auto* list = DYNAMIC_DOWNCAST(CListBox, d.GetDlgItem(CDialogMiseAJourBase::IDC_CANDIDATES));
            lines = ListTexts(*list);
            list->GetText(list->GetCurSel(), selected);
            table = Text(d, CDialogMiseAJourBase::IDC_TABLE);
            label = Text(d, CDialogMiseAJourBase::IDC_ATTRIBUTE_LABEL);
            attribute = Text(d, CDialogMiseAJourBase::IDC_ATTRIBUTE);
            answer.action(d);
        });
        CObject* chosen = &buyer;
        EXPECT_EQ(host.ChooseRenamedObject(nullptr, &candidates, "CLIENT", "Attribut :", "NOM", &chosen),
                  answer.result);
        EXPECT_EQ(chosen, answer.chosen);
        EXPECT_EQ(lines, (std::vector<CString>{"BUYER", "CUSTOMER", "(supprimer)"}));
        EXPECT_EQ(selected, "(supprimer)");
        EXPECT_EQ(table, "CLIENT");
        EXPECT_EQ(label, "Attribut :");
        EXPECT_EQ(attribute, "NOM");
    }
}
