/*
 * Checks the file, colour, font and folder dialogs from both ends: what the dialog is asked to
 * show, and what the caller gets back. Most tests install a hook that records each request and
 * returns a prepared answer in place of the dialog; the others open the real Qt dialog and operate
 * it from a timer. Either helper has to be built before DoModal or AfxBrowseForFolder, because it
 * acts during that call. The hook is shared state outside the dialog objects, so it is put back at
 * the end of its scope, and the tests of real dialogs run with none of their own installed.
 */
#include "platform/ui/CommonDialogs.h"

#include "platform/ui/TestDriver.h"
#include "platform/ui/WinApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

// Label and pattern pairs separated by single bars, with a double bar at the end. Filter indexes
// count from 1: "Texte" is filters[1] but nFilterIndex 2, and "Tous" is 3.
const char* const kFilter = "Modèles (*.mcd)|*.mcd|Texte (*.txt;*.lst)|*.txt;*.lst|Tous (*.*)|*.*||";

// Installs a hook for the test's duration and counts the questions it answered.
class ScopedHook {
public:
    // The installed lambda holds `this`, so the object has to stay where it was built until its
    // destructor runs.
    explicit ScopedHook(std::function<CommonDialogAnswer(const CommonDialogRequest&)> answer)
        : m_answer(std::move(answer))
    {
        // The request is stored before the answer is worked out, and the hook found in place is
        // kept so that nested scopes unwind in reverse order.
        m_previous = SetCommonDialogHook([this](const CommonDialogRequest& request) {
            requests.push_back(request);
            return m_answer(request);
        });
    }
    ~ScopedHook() { SetCommonDialogHook(std::move(m_previous)); }
    // One entry for each time the dialog is asked for, so a choice that is refused and asked again
    // adds a second one.
    std::vector<CommonDialogRequest> requests;

private:
    std::function<CommonDialogAnswer(const CommonDialogRequest&)> m_answer;
    CCommonDialogHook m_previous;
};

// Builds an accepted answer for files and folders. A default-constructed CommonDialogAnswer stands
// for a cancelled dialog, hence the explicit IDOK.
CommonDialogAnswer Ok(std::vector<CString> paths, int filterIndex = 0)
{
    CommonDialogAnswer answer;
    answer.result = IDOK;
    answer.paths = std::move(paths);
    answer.filterIndex = filterIndex;
    return answer;
}

LOGFONT MakeFont(const char* face, LONG height, LONG weight, BYTE italic)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfCharSet = ANSI_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters and fills the rest of that span with zeros; the
    // last byte keeps the value LOGFONT itself gave it.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// Runs `action` on the modal Qt dialog once it is up; the dialog is rejected
// if the action leaves it open, so a test never hangs.
class WhenModal {
public:
    // Has to be built just before the modal call: the single shot goes off at the first event
    // processing that follows, and finds no dialog if that comes too early.
    explicit WhenModal(std::function<void(QWidget*)> action)
    {
        AfxPumpWaitingMessages(); // the application exists from here on
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [action] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                action(dialog);
                // An action that accepted the dialog has already hidden it, and its result must
                // stand. A failed ASSERT inside the action merely returns from the action, so the
                // dialog is still open here and is rejected.
                if (dialog->isVisible())
                    static_cast<QDialog*>(dialog)->reject();
            }
        });
        // With no delay, the timer fires once an event loop runs, which is the modal dialog's own
        // loop. Starting it needs the application, hence the pumping first.
        m_timer.start(0);
    }

private:
    QTimer m_timer;
};

} // namespace

TEST(FileDialog, TheHookSeesTheDialogAndTheResultsComeBackAsBefore)
{
    vtest::TempDir dir;
    const CString folder = CString::FromUtf8(dir.Path());
    // Two dots and capitals: the extension is what follows the last dot, "MCD", the title keeps
    // "Projet.Final", and the default "mcd" is not added.
    const CString chosen = folder + "/Projet.Final.MCD";
    ScopedHook hook([&](const CommonDialogRequest&) { return Ok({chosen}, 3); });

    CFileDialog dialog(TRUE, "mcd", "modele", OFN_HIDEREADONLY, kFilter);
    const CString title = "Choix d'un modèle existant";
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = folder;
    // Goes in as 2 while the hook answers 3, so the final check on this field proves that it is
    // written back.
    dialog.m_ofn.nFilterIndex = 2;
    ASSERT_EQ(dialog.DoModal(), IDOK);

    ASSERT_EQ(hook.requests.size(), 1u);
    const CommonDialogRequest& r = hook.requests[0];
    EXPECT_EQ(r.kind, CommonDialogKind::FileOpen);
    EXPECT_EQ(r.title, title);
    ASSERT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.filters[0].first, CString("Modèles (*.mcd)"));
    EXPECT_EQ(r.filters[1].second, CString("*.txt;*.lst"));
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.initialDir, folder);
    EXPECT_EQ(r.initialFile, CString("modele"));
    EXPECT_EQ(r.defaultExt, CString("mcd"));
    EXPECT_FALSE(r.readOnlyBox);

    EXPECT_EQ(dialog.GetPathName(), chosen);
    EXPECT_EQ(dialog.GetFileName(), CString("Projet.Final.MCD"));
    EXPECT_EQ(dialog.GetFileExt(), CString("MCD"));
    EXPECT_EQ(dialog.GetFileTitle(), CString("Projet.Final"));
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 3u);
}

TEST(FileDialog, CancelKeepsTheInitialNameAndFilter)
{
    // An empty answer is a cancel, which must leave the dialog object as the caller set it up.
    ScopedHook hook([](const CommonDialogRequest&) { return CommonDialogAnswer{}; });
    CFileDialog dialog(FALSE, "txt", "export.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    dialog.m_ofn.nFilterIndex = 7; // beyond the filters: the first one is shown
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(hook.requests.at(0).kind, CommonDialogKind::FileSave);
    EXPECT_EQ(hook.requests.at(0).title, CString("Enregistrer sous"));
    EXPECT_EQ(hook.requests.at(0).filterIndex, 1);
    EXPECT_EQ(dialog.GetPathName(), CString("export.txt"));
    // The request carried 1 in place of the 7, but that correction stays in the request: the
    // caller's field is untouched after a cancel.
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 7u);
}

TEST(FileDialog, DefaultExtensionIsAddedToANameWithoutOne)
{
    vtest::TempDir dir;
    const CString folder = CString::FromUtf8(dir.Path());
    struct Case {
        const char* defaultExt;
        const char* typed;
        const char* expected; // in the dialog's folder
    };
    // The extension loses a leading "*." and keeps its case, so "*.SQL" turns "script" into
    // "script.SQL". A name with another extension is left alone, and a null or "*.*" default adds
    // nothing.
    const Case cases[] = {
        {"mcd", "nouveau", "nouveau.mcd"},
        {"*.SQL", "script", "script.SQL"}, // given as a pattern, as some callers do
        {"mcd", "notes.txt", "notes.txt"},
        {nullptr, "brut", "brut"},
        {"*.*", "tout", "tout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScopedHook hook([&](const CommonDialogRequest&) { return Ok({CString(c.typed)}); });
        CFileDialog dialog(FALSE, c.defaultExt, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
        dialog.m_ofn.lpstrInitialDir = folder;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The hook answers with a bare name, so the full path also shows that it is joined to the
        // initial folder.
        EXPECT_EQ(dialog.GetPathName(), folder + "/" + c.expected);
    }
}

TEST(FileDialog, ChecksOfTheFlagsKeepTheDialogOpen)
{
    vtest::TempDir dir;
    vtest::WriteAll(dir.File("existe.mcd"), "x");
    const CString folder = CString::FromUtf8(dir.Path());
    struct Case {
        const char* name;
        BOOL open;
        DWORD flags;
        const char* path; // relative to the folder
        // What the user replies to the message box. It decides the outcome in the replace cases;
        // in "replace unasked" it is IDNO, so a question asked by mistake would turn the expected
        // IDOK into a refusal.
        int boxAnswer;
        int result;
        const char* message; // start of the message shown, or "" for none
    };
    const Case cases[] = {
        {"missing file", TRUE, OFN_FILEMUSTEXIST, "absent.mcd", IDOK, IDCANCEL, "Fichier introuvable"},
        {"missing folder", TRUE, OFN_PATHMUSTEXIST, "rien/absent.mcd", IDOK, IDCANCEL, "Chemin introuvable"},
        {"folder as file", TRUE, OFN_FILEMUSTEXIST, ".", IDOK, IDCANCEL, "Fichier introuvable"},
        {"new name accepted", TRUE, OFN_PATHMUSTEXIST, "absent.mcd", IDOK, IDOK, ""},
        {"replace declined", FALSE, OFN_OVERWRITEPROMPT, "existe.mcd", IDNO, IDCANCEL, "existe déjà"},
        {"replace accepted", FALSE, OFN_OVERWRITEPROMPT, "existe.mcd", IDYES, IDOK, "existe déjà"},
        {"replace unasked", FALSE, OFN_PATHMUSTEXIST, "existe.mcd", IDNO, IDOK, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each case, so the boxes counted below belong to that case alone.
        CUiTestDriver driver;
        driver.AnswerMessageBoxes([&](const MessageBoxRequest&) { return c.boxAnswer; });
        // For "folder as file" this gives the folder followed by "/.", which exists but is not a
        // file, so OFN_FILEMUSTEXIST refuses it.
        const CString path = folder + "/" + c.path;
        // The user insists on the same choice: asked again once, then the
        // dialog gives up as cancelled.
        ScopedHook hook([&](const CommonDialogRequest&) { return Ok({path}); });
        CFileDialog dialog(c.open, nullptr, nullptr, OFN_HIDEREADONLY | c.flags);
        EXPECT_EQ(dialog.DoModal(), c.result);
        const bool refused = c.result == IDCANCEL;
        ASSERT_EQ(hook.requests.size(), refused ? 2u : 1u);
        // Each request that meets a check shows one box: "missing file" gives two requests and two
        // boxes, "replace accepted" one of each, "new name accepted" one request and no box.
        ASSERT_EQ(driver.MessageBoxes().size(), *c.message ? hook.requests.size() : 0u);
        if (*c.message) {
            // Find returns -1 when the text is absent, so the fragment may stand anywhere in the
            // message.
            EXPECT_GE(driver.MessageBoxes()[0].text.Find(CString(c.message)), 0) << driver.MessageBoxes()[0].text.ToUtf8();
        }
        if (refused) {
            // Counts the refusals so far: 0 in the first request, 1 in the second.
            EXPECT_EQ(hook.requests[1].refused, 1);
            EXPECT_EQ(hook.requests[1].initialFile, path); // shown again from the refused choice
        }
    }
}

TEST(FileDialog, SeveralFilesAndTheReadOnlyBox)
{
    const std::vector<CString> files = {"/tmp/a.mcd", "/tmp/b.mcd", "/tmp/c.mcd"};
    ScopedHook hook([&](const CommonDialogRequest& r) {
        CommonDialogAnswer answer = Ok(files);
        // Ticks the box whenever it is offered, so the same hook serves both dialogs below.
        answer.readOnly = r.readOnlyBox;
        return answer;
    });
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, "Tous (*.*)|*.*"); // no final "||"
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(hook.requests[0].readOnlyBox);
    EXPECT_EQ(hook.requests[0].readOnlyText, CString("Lecture seule"));
    EXPECT_EQ(hook.requests[0].filters.size(), 1u);
    EXPECT_TRUE(dialog.GetReadOnlyPref());
    std::vector<CString> read;
    // GetNextPathName moves `pos` on and leaves it null after the last file, which ends the loop.
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        read.push_back(dialog.GetNextPathName(pos));
    EXPECT_EQ(read, files);
    // With several files chosen, the single path is the first of them.
    EXPECT_EQ(dialog.GetPathName(), files[0]);

    CFileDialog hidden(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT);
    ASSERT_EQ(hidden.DoModal(), IDOK);
    EXPECT_FALSE(hook.requests[1].readOnlyBox);
    EXPECT_FALSE(hidden.GetReadOnlyPref());
}

TEST(FileDialog, RealDialogReturnsTheChosenFileAndFilter)
{
    vtest::TempDir dir;
    vtest::WriteAll(dir.File("Liste.LST"), "x");
    CFileDialog dialog(TRUE, "mcd", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kFilter);
    const CString folder = CString::FromUtf8(dir.Path());
    dialog.m_ofn.lpstrInitialDir = folder;
    WhenModal driver([&](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        // Qt counts name filters from 0, so value(1) is the filter that comes back as nFilterIndex
        // 2.
        fd->selectNameFilter(fd->nameFilters().value(1));
        fd->selectFile(QString::fromStdString(dir.File("Liste.LST")));
        // QFileDialog::accept is protected, so the call goes through the base class; being
        // virtual, it still runs the file dialog's own version.
        static_cast<QDialog*>(fd)->accept();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), folder + "/Liste.LST");
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 2u);
}

TEST(ColorDialog, ColourAndCustomColoursComeBack)
{
    COLORREF custom[16] = {};
    custom[3] = RGB(1, 2, 3);
    ScopedHook hook([](const CommonDialogRequest& r) {
        CommonDialogAnswer answer;
        // Accepts the first dialog's colour and cancels any other, so one hook covers both
        // outcomes.
        answer.result = r.color == RGB(10, 20, 30) ? IDOK : IDCANCEL;
        answer.color = RGB(200, 100, 50);
        answer.customColors = r.customColors;
        (*answer.customColors)[0] = RGB(9, 9, 9);
        return answer;
    });
    CColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN | CC_ANYCOLOR);
    // The dialog writes the custom colours back into this array, which therefore has to outlive
    // DoModal.
    dialog.m_cc.lpCustColors = custom;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(hook.requests[0].kind, CommonDialogKind::Color);
    EXPECT_EQ(hook.requests[0].customColors[3], RGB(1, 2, 3));
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
    EXPECT_EQ(custom[0], RGB(9, 9, 9));

    CColorDialog cancelled(RGB(1, 1, 1));
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    // The cancelled answer also carried RGB(200, 100, 50); it must be ignored.
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 1, 1));
}

TEST(ColorDialog, RealDialogReturnsTheSelectedColour)
{
    CColorDialog dialog(RGB(0, 0, 255), CC_FULLOPEN);
    WhenModal driver([](QWidget* w) {
        auto* cd = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(cd, nullptr);
        // Pure blue would show as red if the red and blue bytes were swapped on the way to Qt. The
        // three different values set next check the way back.
        EXPECT_EQ(cd->currentColor(), QColor(0, 0, 255));
        cd->setCurrentColor(QColor(12, 34, 56));
        cd->accept();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(12, 34, 56));
}

TEST(FontDialog, TheCallersLogFontIsTheDialogsInAndOut)
{
    const LOGFONT chosen = MakeFont("Arial", -16, FW_BOLD, 1);
    ScopedHook hook([&](const CommonDialogRequest&) {
        CommonDialogAnswer answer;
        answer.result = IDOK;
        answer.font = chosen;
        answer.color = RGB(128, 0, 0);
        return answer;
    });
    struct Case {
        DWORD flags;
        COLORREF expectedColor;
    };
    // The hook answers the same colour both times: with CF_EFFECTS it replaces the blue set below,
    // without it the blue stays.
    for (const Case& c : {Case{CF_SCREENFONTS | CF_EFFECTS, RGB(128, 0, 0)}, Case{CF_SCREENFONTS, RGB(0, 0, 255)}}) {
        LOGFONT font = MakeFont("Courier New", -13, FW_NORMAL, 0);
        // Copied now because DoModal overwrites `font` in place.
        const LOGFONT initial = font;
        CFontDialog dialog(&font, c.flags);
        dialog.m_cf.rgbColors = RGB(0, 0, 255);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(hook.requests.back().font, initial);
        // The caller's flags do not include this one; it is added because a LOGFONT was passed.
        EXPECT_TRUE(hook.requests.back().flags & CF_INITTOLOGFONTSTRUCT);
        EXPECT_EQ(font, chosen);
        LOGFONT current;
        dialog.GetCurrentFont(&current);
        EXPECT_EQ(current, chosen);
        EXPECT_EQ(dialog.GetColor(), c.expectedColor); // the colour only with effects
    }
    // With no LOGFONT given, the request carries a default one.
    CFontDialog blank;
    ASSERT_EQ(blank.DoModal(), IDOK);
    EXPECT_EQ(hook.requests.back().font, LOGFONT{});
}

TEST(FontDialog, RealDialogGivesBackTheFontItWasGiven)
{
    // The font database and the screen need the application to exist.
    AfxPumpWaitingMessages();
    QString family;
    // Takes the first public family with a real bold style, as the font asked for below is
    // FW_BOLD.
    for (const QString& f : QFontDatabase::families())
        if (QFontDatabase::styles(f).contains(QStringLiteral("Bold")) && !QFontDatabase::isPrivateFamily(f)) {
            family = f;
            break;
        }
    ASSERT_FALSE(family.isEmpty()) << "no font family with a bold style (fonts-dejavu-core)";
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // At 96 dots per inch, 12 * 96 / 72 = 16, so the height is -16; negative heights measure the
    // characters, not the line. A whole point size lets the height survive the conversion to
    // points and back.
    const LONG height = -static_cast<LONG>(std::lround(12 * dpi / 72)); // 12 points on this screen
    LOGFONT font = MakeFont(family.toUtf8().constData(), height, FW_BOLD, 0);
    font.lfUnderline = 1;
    const LOGFONT initial = font;
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS);
    dialog.m_cf.rgbColors = RGB(0, 128, 0);
    WhenModal driver([](QWidget* w) {
        ASSERT_NE(qobject_cast<QFontDialog*>(w), nullptr);
        static_cast<QDialog*>(w)->accept();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(font, initial);
    EXPECT_EQ(dialog.GetColor(), RGB(0, 128, 0));
}

TEST(FolderChoice, ChosenFolderWithoutTrailingSeparatorAndValidation)
{
    // Refused folder first, accepted one next, both with a trailing separator that must be gone
    // before validation sees them.
    ScopedHook hook([](const CommonDialogRequest& r) {
        return Ok({r.refused == 0 ? CString("/tmp/refusé/") : CString("/tmp/")});
    });
    CString chosen = "inchangé";
    std::vector<CString> validated;
    auto validate = [&](const CString& path, CString& status) {
        validated.push_back(path);
        status = "Dossier refusé";
        return path != CString("/tmp/refusé");
    };
    ASSERT_TRUE(AfxBrowseForFolder(nullptr, "", "/home/", chosen, "Choix du répertoire à parcourir", "", validate));
    EXPECT_EQ(chosen, CString("/tmp"));
    EXPECT_EQ(validated, (std::vector<CString>{"/tmp/refusé", "/tmp"}));
    const CommonDialogRequest& r = hook.requests.at(0);
    EXPECT_EQ(r.kind, CommonDialogKind::Folder);
    EXPECT_EQ(r.title, CString("Rechercher un dossier"));
    EXPECT_EQ(r.prompt, CString("Choix du répertoire à parcourir"));
    EXPECT_EQ(r.initialDir, CString("/home/"));
    // The second request starts from the refused folder, already without its separator, not from
    // "/home/".
    EXPECT_EQ(hook.requests.at(1).initialDir, CString("/tmp/refusé"));
}

TEST(FolderChoice, CancelLeavesTheResultAndTheRealDialogStartsAtTheInitialFolder)
{
    vtest::TempDir dir;
    std::filesystem::create_directory(dir.File("sous"));
    const CString initial = CString::FromUtf8(dir.File("sous"));
    CString chosen = "inchangé";
    {
        // The inner scope removes the hook before the real dialog opens; left in place, it would
        // answer instead.
        ScopedHook hook([](const CommonDialogRequest&) { return CommonDialogAnswer{}; });
        EXPECT_FALSE(AfxBrowseForFolder(nullptr, "Titre", initial, chosen));
        EXPECT_EQ(chosen, CString("inchangé"));
    }
    // Accepts without choosing anything, so the result is the folder the dialog started in.
    WhenModal driver([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    ASSERT_TRUE(AfxBrowseForFolder(nullptr, "Titre", initial, chosen));
    EXPECT_EQ(chosen, initial);
}

// The real file dialog's list speaks the program's language, whatever the
// system's: a folder's kind and a file's date in French, or in English once
// the English variant is chosen.
TEST(FileDialog, TheRealDialogsListFollowsTheProgramsLanguage)
{
    vtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Modeles"));
    vtest::WriteAll(dir.File("gestion.mcd"), "x");
    // Day and month differ, so the French order (05/01) cannot pass for the American one (1/5).
    const QDateTime stamp(QDate(2026, 1, 5), QTime(12, 0));
    {
        QFile file(QString::fromStdString(dir.File("gestion.mcd")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // A default-constructed QLocale copies the current default, kept here to be restored at the
    // end.
    const QLocale before;
    const struct {
        int language;
        QString folderKind;
        QString date;
    } cases[] = {
        {0, QStringLiteral("Dossier"), QStringLiteral("05/01/2026 12:00")},
        {1, QStringLiteral("Folder"), QLocale(QLocale::English, QLocale::UnitedStates).toString(stamp, QLocale::ShortFormat)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(AfxLoadFrameworkTranslations(c.language));
        std::map<QString, QStringList> rows;
        CFileDialog dialog(TRUE, "mcd", nullptr, OFN_HIDEREADONLY, kFilter);
        const CString folder = CString::FromUtf8(dir.Path());
        dialog.m_ofn.lpstrInitialDir = folder;
        WhenModal driver([&](QWidget* w) {
            auto* list = w->findChild<QTreeView*>();
            ASSERT_NE(list, nullptr);
            // The files are read by another thread: the rows once each has its date.
            const auto read = [&] {
                // Each attempt starts afresh, so rows from an incomplete reading do not count
                // towards the two expected.
                rows.clear();
                const QAbstractItemModel* model = list->model();
                for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                    QStringList texts;
                    for (int column = 0; column < model->columnCount(list->rootIndex()); ++column)
                        texts << model->index(row, column, list->rootIndex()).data().toString();
                    // Column 3 is the date, and value() gives an empty string when the column is
                    // missing, so both cases mean "not ready yet".
                    if (texts.value(3).isEmpty())
                        return false;
                    rows[texts.value(0)] = texts;
                }
                return rows.size() == 2;
            };
            CUiTestDriver::PumpUntil(read, 5000);
        });
        dialog.m_ofn.nFilterIndex = 3; // "Tous": the folder and the file
        // The result is of no interest: the action leaves the dialog open, so WhenModal rejects
        // it. If the wait ran out, the count of rows below fails.
        dialog.DoModal();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows["Modeles"].value(2).toStdString(), c.folderKind.toStdString());
        EXPECT_EQ(rows["gestion.mcd"].value(3).toStdString(), c.date.toStdString());
    }
    AfxLoadFrameworkTranslations(1);
    // Comes after the translations are loaded, so the saved locale has the last word.
    QLocale::setDefault(before);
}
