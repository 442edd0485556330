/*
 * Shows the file, colour, font and folder dialogs by turning each dialog object's settings into a
 * CommonDialogRequest, passing it through Ask, and writing the CommonDialogAnswer back into the
 * object or the caller's structures. Ask gives the request to an installed hook if there is one,
 * otherwise to a Qt dialog, and repeats until the answer is accepted, cancelled or ends on an
 * extra button. A file dialog whose template can be found takes another path: it runs as an
 * ordinary CDialog whose handlers fill the lists from m_strFolder and m_strPatterns. Both paths
 * check file choices with AcceptPaths, and results are stored only after acceptance, apart from
 * custom colours, which also come back on cancel.
 */
#include "platform/ui/CommonDialogs.h"

#include "platform/core/Path.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

namespace {

// Returned by reference so that SetCommonDialogHook can replace it in place. Being a
// function-local static, it exists from the first call, even one made while other statics are
// being initialised.
CCommonDialogHook& Hook()
{
    static CCommonDialogHook hook;
    return hook;
}

// The system's texts of these dialogs, in the language of the resources.
const char* Text(const char* french, const char* english) { return AfxGetResourceLanguage() == 1 ? english : french; }

QString ToQ(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }
QString NativeQ(const CString& path) { return QString::fromStdString(ToNativePath(path)); }
CString FromNativeQ(const QString& path) { return FromNativePath(path.toStdString()); }

QWidget* OwnerWidget(CWnd* owner)
{
    // Qt should get the top-level window as parent, not the control the caller happened to name,
    // hence window(). A null result is allowed and gives a dialog without a parent.
    QWidget* widget = owner ? owner->GetWidget() : DefaultOwnerWidget();
    return widget ? widget->window() : nullptr;
}

// Ids equal to IDOK or IDCANCEL never count as extra, even if the caller registered them, so those
// two results keep their ordinary meaning in Ask and in the DoModal methods.
bool IsExtraButton(const CommonDialogRequest& request, int result)
{
    for (const auto& [id, caption] : request.extraButtons)
        if (static_cast<int>(id) == result && result != IDOK && result != IDCANCEL)
            return true;
    return false;
}

// The caller's extra buttons in the dialog's button box; each ends the
// dialog with its id.
void AddExtraButtons(QDialog& dialog, const CommonDialogRequest& request)
{
    if (request.extraButtons.empty())
        return;
    QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>();
    if (!box)
        return;
    for (const auto& [id, caption] : request.extraButtons) {
        // The reset role makes the box emit neither accepted nor rejected for this button, so the
        // connection below is the only thing that closes the dialog and the exec code is exactly
        // the id.
        QPushButton* button = box->addButton(ToQ(caption), QDialogButtonBox::ResetRole);
        // Copied into the lambda by value because the loop's variables are gone by the time the
        // button is clicked. The dialog can be held by reference, since it owns the button.
        const int code = static_cast<int>(id);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, code] { dialog.done(code); });
    }
}

// Asks the hook, or shows the dialog, until an answer is accepted or the user
// cancels. A refused answer (a missing file, a replacement declined) keeps the
// dialog open: it is shown again from the refused choice.
template <class Show, class Accept>
CommonDialogAnswer Ask(CommonDialogRequest request, Show show, Accept accept)
{
    // Holds the paths as `accept` left them, so a default extension or folder it added is part of
    // the comparison below.
    std::vector<CString> lastRefused;
    for (;;) {
        // Fetched again in each round and held as a copy, so a hook that installs another hook
        // while it runs does not destroy itself, and the next round uses the new one.
        const CCommonDialogHook hook = Hook();
        CommonDialogAnswer answer = hook ? hook(request) : show(request);
        // Extra buttons leave before the accept step: their answer carries no choice to check, and
        // the caller tells them apart by the id alone.
        if (IsExtraButton(request, answer.result))
            return answer;
        if (answer.result != IDOK) {
            // Any other code, such as Qt's 0 for a rejected dialog, becomes IDCANCEL, so callers
            // need to compare with IDOK and the extra ids only.
            answer.result = IDCANCEL;
            return answer;
        }
        if (accept(answer))
            return answer;
        // A hook that answers the refused choice again would be asked forever.
        if (hook && answer.paths == lastRefused) {
            // Only hooks are cut off here; a user may insist on the same name as often as they
            // like. As lastRefused starts empty, a hook that answers IDOK without paths is
            // cancelled in the first round if `accept` refuses it.
            answer.result = IDCANCEL;
            return answer;
        }
        lastRefused = answer.paths;
        // Tells the hook or dialog how many answers were turned down so far; 0 means this is the
        // first time of asking.
        ++request.refused;
        if (!answer.paths.empty()) {
            if (request.kind == CommonDialogKind::Folder)
                request.initialDir = answer.paths.front();
            else
                request.initialFile = answer.paths.front();
        }
        // An index of 0 means the answer named no filter, so the one from the request stays
        // selected in the next round.
        if (answer.filterIndex > 0)
            request.filterIndex = answer.filterIndex;
        request.readOnly = answer.readOnly;
    }
}

std::string Utf8(const CString& path) { return path.ToUtf8(); }

bool IsAbsolute(const CString& path) { return !path.IsEmpty() && path[0] == '/'; }

CString DirectoryOf(const CString& path)
{
    // Paths use '/' here. "/data/a.sql" gives "/data", "/a.sql" gives "/" rather than an empty
    // string, and "a.sql" gives an empty string because it names no folder.
    const int slash = path.ReverseFind('/');
    if (slash < 0)
        return CString();
    return slash == 0 ? CString("/") : path.Left(slash);
}

// Without a slash ReverseFind returns -1, so Mid starts at 0 and the whole text is the name. A
// path ending in '/' gives an empty name.
CString NameOf(const CString& path) { return path.Mid(path.ReverseFind('/') + 1); }

CString CurrentDirectory()
{
    // The overload with an error code does not throw when the folder cannot be read, for example
    // because it was removed; the result is then empty.
    std::error_code error;
    return FromNativePath(std::filesystem::current_path(error).string());
}

// ---------------------------------------------------------------------------
// Filters

// "*.mcd" as Qt matches it on any case ("*.[mM][cC][dD]"); "*.*" is every
// file, as it always was, not only the names with a dot.
QString QtPattern(QString pattern)
{
    pattern = pattern.trimmed();
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    QString result;
    for (const QChar c : pattern) {
        // Only characters that have two cases get a bracket pair. Digits, dots and wildcards pass
        // through as they are, so "*.c7" becomes "*.[cC]7".
        if (c.isLetter() && c.toLower() != c.toUpper())
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}

QStringList QtNameFilters(const std::vector<std::pair<CString, CString>>& filters)
{
    // One entry is made for each filter, in the same order, even if its pattern text is empty.
    // ShowFileDialog relies on this when it turns a position in this list back into a filter
    // index. For example "Text" with "*.txt;*.log" becomes "Text (*.[tT][xX][tT] *.[lL][oO][gG])".
    QStringList list;
    for (const auto& [label, patterns] : filters) {
        QStringList qtPatterns;
        for (const QString& p : ToQ(patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            qtPatterns << QtPattern(p);
        // The label is shown; the patterns in the last parentheses are used.
        list << ToQ(label).simplified() + QStringLiteral(" (") + qtPatterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return list;
}

// The file dialog's list in the program's language: Qt's model of the files
// writes sizes and dates in the system's words and a folder's kind in
// English; the program's locale and Qt's own translation of "Folder" take
// their place.
class LocalisedFilesModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // The column numbers are those of QFileSystemModel, where column 0 is the name.
    enum { kSizeColumn = 1, kKindColumn = 2, kDateColumn = 3 };

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The source is a QFileSystemModel only once the dialog has attached its own model. Until
        // then, and for roles other than the displayed text such as icons or alignment, the base
        // class answers.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        // QFileSystemModel accepts only its own indexes; one from this proxy must be mapped before
        // isDir, size or lastModified can use it.
        const QModelIndex source = mapToSource(index);
        const QLocale locale;
        switch (index.column()) {
        case kSizeColumn:
            // Folders have no size to format and fall through to the base class, as do files in
            // the kind column and entries without a valid date.
            if (!files->isDir(source))
                return locale.formattedDataSize(files->size(source));
            break;
        case kKindColumn:
            if (files->isDir(source))
                return QCoreApplication::translate("QFileDialog", "Folder");
            break;
        case kDateColumn:
            if (const QDateTime modified = files->lastModified(source); modified.isValid())
                return locale.toString(modified, QLocale::ShortFormat);
            break;
        default: break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// ---------------------------------------------------------------------------
// The real dialogs

CommonDialogAnswer ShowFileDialog(const CommonDialogRequest& request)
{
    // Qt needs its application object before the first widget is constructed, so this comes before
    // everything else in each of the Show functions.
    EnsureQtApplication();
    // Declared before the dialog, so it is destroyed after it: locals go in reverse order.
    const CActivationKeeper activation;
    QFileDialog dialog(OwnerWidget(request.owner), ToQ(request.title));
    DecorateAsSystemDialog(&dialog);
    // The proxy model, the read-only box in the grid and the extra buttons in the button box all
    // need Qt's own widget dialog, so this option must be set before they are added.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked by our own checks, in the program's words
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setProxyModel(new LocalisedFilesModel(&dialog));
    dialog.setAcceptMode(request.kind == CommonDialogKind::FileSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile is used for opening a single file as well, so a name that does not exist can be
    // returned. Whether that is acceptable is decided later by AcceptPaths from the caller's
    // flags, with its own message.
    dialog.setFileMode((request.flags & OFN_ALLOWMULTISELECT) && request.kind == CommonDialogKind::FileOpen
                           ? QFileDialog::ExistingFiles
                           : QFileDialog::AnyFile);

    const QStringList nameFilters = QtNameFilters(request.filters);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // Filter indexes count from 1 and 0 means none, so 0 and 1 both select the first entry and
        // 3 selects position 2. value() gives an empty string instead of failing when the position
        // is past the end.
        dialog.selectNameFilter(nameFilters.value(std::max(request.filterIndex, 1) - 1));
    }

    CString folder = request.initialDir.IsEmpty() ? CurrentDirectory() : request.initialDir;
    CString file = request.initialFile;
    file.Replace('\\', '/');
    if (file.Find('/') >= 0) {
        const CString dir = DirectoryOf(file);
        // A folder carried by the proposed name wins over the initial one. With "/data" as initial
        // folder, "sub\a.sql" opens "/data/sub" and proposes "a.sql", while "/tmp/a.sql" opens
        // "/tmp".
        folder = IsAbsolute(dir) ? dir : folder + "/" + dir;
        file = NameOf(file);
    }
    dialog.setDirectory(NativeQ(folder));
    if (!file.IsEmpty())
        dialog.selectFile(ToQ(file));

    // Stays null when no box was asked for; the answer then reports false, and
    // CFileDialog::DoModal leaves the flag alone because it tests readOnlyBox as well.
    QCheckBox* readOnly = nullptr;
    if (request.readOnlyBox) {
        readOnly = new QCheckBox(ToQ(request.readOnlyText), &dialog);
        readOnly->setChecked(request.readOnly);
        // rowCount() is the first row after the existing ones, so the box gets a line of its own
        // across the full width. If the layout is not a grid, the box is still a child of the
        // dialog but has no place in it.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    }

    AddExtraButtons(dialog, request);
    CommonDialogAnswer answer;
    const int code = dialog.exec();
    if (IsExtraButton(request, code)) {
        answer.result = code;
        return answer;
    }
    if (code != QDialog::Accepted)
        return answer;
    answer.result = IDOK;
    for (const QString& path : dialog.selectedFiles())
        answer.paths.push_back(FromNativeQ(path));
    // The details are hidden, so the selected filter may come back as the full text or as the bare
    // label. Both are compared, with the label simplified in the same way as in QtNameFilters.
    const QString chosenFilter = dialog.selectedNameFilter();
    for (int i = 0; i < nameFilters.size(); ++i)
        if (nameFilters[i] == chosenFilter || ToQ(request.filters[static_cast<size_t>(i)].first).simplified() == chosenFilter)
            answer.filterIndex = i + 1;
    answer.readOnly = readOnly && readOnly->isChecked();
    return answer;
}

// A COLORREF keeps red in its lowest byte, the reverse of Qt's RGB value, so the two are converted
// channel by channel and never cast.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQColor(const QColor& c)
{
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

CommonDialogAnswer ShowColorDialog(const CommonDialogRequest& request)
{
    EnsureQtApplication();
    // Qt keeps custom colours for the whole application, not per dialog, so the request's colours
    // are loaded before the dialog is built and read back after it closes.
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, ToQColor(request.customColors[static_cast<size_t>(i)]));
    const CActivationKeeper activation;
    QColorDialog dialog(ToQColor(request.color), OwnerWidget(request.owner));
    DecorateAsSystemDialog(&dialog);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(ToQ(request.title));
    CommonDialogAnswer answer;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Starts from the request, so entries beyond Qt's custom count keep the caller's values.
    std::array<COLORREF, 16> custom = request.customColors;
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
        custom[static_cast<size_t>(i)] = FromQColor(QColorDialog::customColor(i));
    // Filled in on cancel too: colours the user defined are kept even if none was chosen, and
    // CColorDialog::DoModal copies them back before it looks at the result.
    answer.customColors = custom;
    if (accepted) {
        answer.result = IDOK;
        answer.color = FromQColor(dialog.selectedColor());
    }
    return answer;
}

// Font heights of a LOGFONT are pixels of the screen.
double ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    // Without a screen, or with one that reports nothing usable, 96 is assumed, so FontFromLogFont
    // never divides by zero.
    return dpi > 0 ? dpi : 96.0;
}

QFont FontFromLogFont(const LOGFONT& lf)
{
    QFont font;
    // The length is bounded because a face name that fills the whole array has no terminating NUL.
    const std::string_view face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    if (!face.empty())
        font.setFamily(ToQ(CString::FromAnsi(face)));
    // Both signs of the height are read as the same size: at 96 dpi, -16 and 16 each give 16 * 72
    // / 96 = 12 points. Height 0 leaves Qt's default size, as weight 0 and an empty face leave
    // their defaults.
    if (lf.lfHeight != 0)
        font.setPointSizeF(std::abs(lf.lfHeight) * 72.0 / ScreenDpi());
    if (lf.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

// The fields a font has no say in (character set, precisions) stay as in `base`.
LOGFONT LogFontFromFont(const QFont& font, LOGFONT base)
{
    LOGFONT lf = base;
    // Reverses FontFromLogFont: 12 points at 96 dpi give 12 * 96 / 72 = 16, stored as -16. A font
    // whose size was set in pixels reports a point size of -1, and its pixel size is taken
    // directly.
    if (font.pointSizeF() > 0)
        lf.lfHeight = -static_cast<LONG>(std::lround(font.pointSizeF() * ScreenDpi() / 72.0));
    else
        lf.lfHeight = -font.pixelSize();
    // Width and angles of `base` belonged to the previous font; 0 lets the new face use its
    // natural width and stand upright.
    lf.lfWidth = 0;
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    lf.lfWeight = static_cast<LONG>(font.weight());
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const std::string face = Utf8ToAnsi(font.family().toUtf8().toStdString());
    // Clearing the array first and copying at most LF_FACESIZE - 1 bytes keeps the name
    // terminated, and leaves nothing of a longer old name behind a shorter one. Longer names are
    // cut by bytes, after the conversion from UTF-8.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, face.data(), std::min<size_t>(face.size(), LF_FACESIZE - 1));
    return lf;
}

// One entry of the colour list. The colour is what the dialog matches and returns; the names are
// for display only, the language being picked by Text when the list is filled.
struct NamedColor {
    COLORREF color;
    const char* french;
    const char* english;
};

// The text colours the font dialog offers.
const NamedColor kTextColors[] = {
    {RGB(0, 0, 0), "Noir", "Black"},           {RGB(128, 0, 0), "Bordeaux", "Maroon"},
    {RGB(0, 128, 0), "Vert", "Green"},         {RGB(128, 128, 0), "Olive", "Olive"},
    {RGB(0, 0, 128), "Bleu marine", "Navy"},   {RGB(128, 0, 128), "Violet", "Purple"},
    {RGB(0, 128, 128), "Sarcelle", "Teal"},    {RGB(128, 128, 128), "Gris", "Gray"},
    {RGB(192, 192, 192), "Argent", "Silver"},  {RGB(255, 0, 0), "Rouge", "Red"},
    {RGB(0, 255, 0), "Citron vert", "Lime"},   {RGB(255, 255, 0), "Jaune", "Yellow"},
    {RGB(0, 0, 255), "Bleu", "Blue"},          {RGB(255, 0, 255), "Fuchsia", "Fuchsia"},
    {RGB(0, 255, 255), "Cyan", "Aqua"},        {RGB(255, 255, 255), "Blanc", "White"},
};

void AddColorItem(QComboBox* combo, COLORREF color, const QString& name)
{
    QPixmap swatch(16, 12);
    swatch.fill(ToQColor(color));
    // The value is stored as uint, and ShowFontDialog must search for and read it with the same
    // type.
    combo->addItem(QIcon(swatch), name, QVariant::fromValue(static_cast<uint>(color)));
}

CommonDialogAnswer ShowFontDialog(const CommonDialogRequest& request)
{
    EnsureQtApplication();
    const CActivationKeeper activation;
    QFontDialog dialog(FontFromLogFont(request.font), OwnerWidget(request.owner));
    DecorateAsSystemDialog(&dialog);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(ToQ(request.title));

    // Qt's effects box (underline, strike-out) gets the text colour; without
    // CF_EFFECTS none of them can be chosen.
    QGroupBox* effects = nullptr;
    // Qt does not expose its effects box, so it is recognised by content: a group box that has a
    // check box among its children. If none is found, the dialog works without the colour list.
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        if (box->findChild<QCheckBox*>())
            effects = box;
    QComboBox* colors = nullptr;
    if (effects && !(request.flags & CF_EFFECTS)) {
        effects->hide();
    } else if (effects) {
        // The colour row can be added only to a box layout. Otherwise `colors` stays null and the
        // answer returns the requested colour unchanged.
        if (auto* layout = qobject_cast<QBoxLayout*>(effects->layout())) {
            colors = new QComboBox(effects);
            for (const NamedColor& c : kTextColors)
                AddColorItem(colors, c.color, QString::fromUtf8(Text(c.french, c.english)));
            // The top byte is not part of the colour and would prevent a match with the table, so
            // it is masked off.
            int index = colors->findData(QVariant::fromValue(static_cast<uint>(request.color & 0xFFFFFF)));
            if (index < 0) {
                // A colour outside the table gets an entry of its own, so that pressing OK without
                // touching the list returns it unchanged. After the 16 named colours it lands at
                // index 16.
                AddColorItem(colors, request.color & 0xFFFFFF, QString::fromUtf8(Text("Personnalisée", "Custom")));
                index = colors->count() - 1;
            }
            colors->setCurrentIndex(index);
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QString::fromUtf8(Text("Couleur :", "Color:")), effects));
            row->addWidget(colors, 1);
            layout->addLayout(row);
        }
    }

    AddExtraButtons(dialog, request);
    CommonDialogAnswer answer;
    const int code = dialog.exec();
    if (IsExtraButton(request, code)) {
        answer.result = code;
        return answer;
    }
    if (code != QDialog::Accepted)
        return answer;
    answer.result = IDOK;
    // Starting from the requested font keeps the fields LogFontFromFont does not set.
    LOGFONT base = request.font;
    answer.font = LogFontFromFont(dialog.selectedFont(), base);
    answer.color = colors ? static_cast<COLORREF>(colors->currentData().toUInt()) : request.color;
    return answer;
}

// The validator, if given, decides on each folder while the user browses: it enables OK and
// supplies the status text. AfxBrowseForFolder calls it once more on the accepted answer.
CommonDialogAnswer ShowFolderDialog(const CommonDialogRequest& request, const FolderValidator& validate)
{
    EnsureQtApplication();
    const CActivationKeeper activation;
    QDialog dialog(OwnerWidget(request.owner));
    DecorateAsSystemDialog(&dialog);
    dialog.setWindowTitle(ToQ(request.title));
    dialog.resize(360, 420);
    auto* layout = new QVBoxLayout(&dialog);
    if (!request.prompt.IsEmpty()) {
        auto* prompt = new QLabel(ToQ(request.prompt), &dialog);
        prompt->setWordWrap(true);
        layout->addWidget(prompt);
    }
    auto* model = new QFileSystemModel(&dialog);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    const QString root = request.rootFolder.IsEmpty() ? QDir::rootPath() : NativeQ(request.rootFolder);
    // The root path makes the model read that folder; the view needs its own root index below, or
    // it would start at the top of the model.
    model->setRootPath(root);
    auto* tree = new QTreeView(&dialog);
    tree->setModel(model);
    tree->setRootIndex(model->index(root));
    tree->setHeaderHidden(true);
    // Only the name column is kept; size, kind and date are hidden.
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);
    layout->addWidget(tree, 1);
    // Exists exactly when there is a validator, which is why `refresh` may use it without a test
    // inside its own validator branch.
    QLabel* status = validate ? new QLabel(&dialog) : nullptr;
    if (status)
        layout->addWidget(status);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    // The lambdas hold locals by reference. That works because exec() blocks inside this function,
    // so the locals outlive the signals that use them.
    auto currentPath = [&] { return tree->currentIndex().isValid() ? model->filePath(tree->currentIndex()) : QString(); };
    auto refresh = [&] {
        const QString path = currentPath();
        BOOL allowed = !path.isEmpty();
        if (validate) {
            CString text;
            // The validator stands on the left of && so that it runs even with nothing selected
            // and can still set the status text. Whatever it says, an empty path never enables OK.
            allowed = validate(path.isEmpty() ? CString() : FromNativeQ(path), text) && allowed;
            status->setText(ToQ(text));
        }
        buttons->button(QDialogButtonBox::Ok)->setEnabled(allowed);
    };
    // Must follow setModel, which gives the tree a new selection model; a connection made earlier
    // would be to the wrong object.
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, &dialog, [&] { refresh(); });
    if (!request.initialDir.IsEmpty()) {
        const QModelIndex initial = model->index(NativeQ(request.initialDir));
        if (initial.isValid()) {
            tree->setCurrentIndex(initial);
            tree->scrollTo(initial);
        }
    }
    // Needed when no initial folder was selected: currentChanged has not fired then, and OK would
    // stay enabled with nothing chosen.
    refresh();

    CommonDialogAnswer answer;
    // The path is tested again because the current item may have vanished from the model since OK
    // was enabled.
    if (dialog.exec() != QDialog::Accepted || currentPath().isEmpty())
        return answer;
    answer.result = IDOK;
    answer.paths.push_back(FromNativeQ(currentPath()));
    return answer;
}

// Custom colours shared by the colour dialogs of the run.
std::array<COLORREF, 16>& SharedCustomColors()
{
    // Starts all white on the first call and then lasts for the run. CColorDialog objects point
    // straight into this array, so what one writes back the next one shows.
    static std::array<COLORREF, 16> colors = [] {
        std::array<COLORREF, 16> c;
        c.fill(RGB(255, 255, 255));
        return c;
    }();
    return colors;
}

} // namespace

CCommonDialogHook SetCommonDialogHook(CCommonDialogHook hook)
{
    // The old hook is handed back so that a caller can install its own for a while and then
    // restore it. An empty hook brings the real dialogs back.
    CCommonDialogHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

// Returns a copy, so changing it does not affect the installed hook.
CCommonDialogHook GetCommonDialogHook() { return Hook(); }

// ---------------------------------------------------------------------------
// CFileDialog

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog), m_strReadOnlyText(Text("Lecture seule", "Read only")),
      m_strDefExt(defaultExt), m_strFileName(fileName)
{
    m_ofn.Flags = flags | OFN_EXPLORER;
    // m_ofn points into this object's own strings, here and for the filter, so those members must
    // stay unchanged while m_ofn is in use. Without a default extension the pointer is left alone,
    // and BuildRequest reads null as none.
    if (defaultExt)
        m_ofn.lpstrDefExt = m_strDefExt;
    if (filter) {
        // The system's form: NUL after each label and pattern, two at the end
        // (the extra ones guard a filter written without its final "||").
        m_strFilter = CString(filter);
        m_strFilter.Replace('|', '\0');
        m_strFilter += '\0';
        m_strFilter += '\0';
        // Taken after the last append, because growing the string may move its buffer.
        m_ofn.lpstrFilter = m_strFilter.GetString();
    }
}

namespace {

// The folder of the main window's active document, when it has a file there.
CString ActiveDocumentFolder()
{
    // The chain gives up quietly at each step: no frame as main window, no active frame or no
    // document all lead to an empty result.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* active = frame ? frame->GetActiveFrame() : nullptr;
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    if (!document)
        return CString();
    CString path = document->GetPathName();
    path.Replace('\\', '/');
    // A document that was never saved has no absolute path, so it proposes no folder.
    if (!IsAbsolute(path))
        return CString();
    const CString folder = DirectoryOf(path);
    std::error_code error;
    return std::filesystem::is_directory(Utf8(folder), error) ? folder : CString();
}

} // namespace

// Derives everything anew from m_ofn and the members, and changes nothing. The template handlers
// call it whenever they need the filters or flags, so it must stay cheap and free of side effects.
CommonDialogRequest CFileDialog::BuildRequest() const
{
    CommonDialogRequest request;
    request.kind = m_bOpenFileDialog ? CommonDialogKind::FileOpen : CommonDialogKind::FileSave;
    request.owner = m_pParentWnd;
    request.title = m_ofn.lpstrTitle && *m_ofn.lpstrTitle
                        ? CString(m_ofn.lpstrTitle)
                        : CString(m_bOpenFileDialog ? Text("Ouvrir", "Open") : Text("Enregistrer sous", "Save As"));
    request.flags = m_ofn.Flags;
    // Walks the label and pattern pairs up to an empty string. "Text\0*.txt\0\0" yields one pair:
    // p moves 5 bytes past the label, 6 past the pattern, and then stands on the final NUL. A
    // label with no pattern after it is dropped.
    for (const char* p = m_ofn.lpstrFilter; p && *p;) {
        const CString label(p);
        p += std::strlen(p) + 1;
        if (!*p)
            break;
        request.filters.emplace_back(label, CString(p));
        p += std::strlen(p) + 1;
    }
    const int count = static_cast<int>(request.filters.size());
    const int index = static_cast<int>(m_ofn.nFilterIndex);
    // Index 0 is reserved for having no filters. Otherwise the index is valid for filters[index -
    // 1]: with three filters, both 0 and 7 become 1.
    request.filterIndex = count == 0 ? 0 : (index >= 1 && index <= count ? index : 1);
    request.initialDir = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
    // The active document's folder is proposed only if neither an initial folder nor a folder in
    // the file name was given. If it is empty too, the code that shows the dialog falls back on
    // the current directory.
    if (request.initialDir.IsEmpty() && m_strFileName.FindOneOf("/\\") < 0)
        request.initialDir = ActiveDocumentFolder();
    request.initialFile = m_strFileName;
    request.defaultExt = m_ofn.lpstrDefExt ? CString(m_ofn.lpstrDefExt) : CString();
    // The box makes sense only for opening; when saving it is left out whatever the flags say.
    request.readOnlyBox = m_bOpenFileDialog && !(m_ofn.Flags & OFN_HIDEREADONLY);
    request.readOnly = (m_ofn.Flags & OFN_READONLY) != 0;
    request.readOnlyText = m_strReadOnlyText;
    return request;
}

// Completes each path in place, then checks it. It stops at the first refusal, so earlier paths
// are already completed and later ones untouched. The completed form is what Ask offers again. An
// empty list is refused without a message.
BOOL CFileDialog::AcceptPaths(const CommonDialogRequest& request, std::vector<CString>& paths) const
{
    if (paths.empty())
        return FALSE;
    // "*.SQL" or ".sql" name the same extension; a pattern is no extension.
    CString extension = request.defaultExt;
    // "*.SQL" loses '*' and then '.', which leaves "SQL". "*.*" is left as "*", still a wildcard,
    // and therefore counts as no extension.
    extension.TrimLeft('*');
    extension.TrimLeft('.');
    if (extension.FindOneOf("*?") >= 0)
        extension.Empty();
    const CString caption = request.title;
    for (CString& path : paths) {
        if (!IsAbsolute(path)) // a name typed into the dialog is in the dialog's folder
            path = (request.initialDir.IsEmpty() ? CurrentDirectory() : FromNativePath(ToNativePath(request.initialDir))) +
                   "/" + path;
        // Any dot in the name counts as an extension: with "sql" as default, "query" becomes
        // "query.sql" but "query.v2" stays. This has to come before the checks below, which must
        // test the name that is really returned.
        if (!extension.IsEmpty() && NameOf(path).Find('.') < 0)
            path += "." + extension;

        std::error_code error;
        const std::filesystem::path native(Utf8(path));
        // A file that must exist needs an existing folder as well, so either flag triggers this
        // check, and the message about the path comes before the one about the file.
        if (request.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) {
            if (!std::filesystem::is_directory(native.parent_path(), error)) {
                CString text;
                text.Format(Text("%s\nChemin introuvable.\nVérifiez que le chemin est correct.",
                                 "%s\nPath does not exist.\nCheck the path and try again."),
                            path.GetString());
                MessageBoxWithCaption(text, caption, MB_OK | MB_ICONEXCLAMATION);
                return FALSE;
            }
        }
        // With an error code a failed lookup counts as not existing instead of throwing.
        const bool exists = std::filesystem::exists(native, error);
        // A folder of that name does exist but cannot be opened as a file, so it is reported as
        // not found.
        if (m_bOpenFileDialog && (request.flags & OFN_FILEMUSTEXIST) &&
            (!exists || std::filesystem::is_directory(native, error))) {
            CString text;
            text.Format(Text("%s\nFichier introuvable.\nVérifiez que le nom de fichier est correct.",
                             "%s\nFile not found.\nCheck the file name and try again."),
                        path.GetString());
            MessageBoxWithCaption(text, caption, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        // Anything but Yes refuses the answer, which keeps the template dialog open or makes Ask
        // show the Qt dialog again with this path.
        if (!m_bOpenFileDialog && (request.flags & OFN_OVERWRITEPROMPT) && exists) {
            CString text;
            text.Format(Text("%s existe déjà.\nVoulez-vous le remplacer ?", "%s already exists.\nDo you want to replace it?"),
                        path.GetString());
            if (MessageBoxWithCaption(text, caption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                return FALSE;
        }
    }
    return TRUE;
}

// These notifications serve the template dialog, whose controls carry the ids used here; the Qt
// dialog hands over its choice through the answer instead.
BEGIN_MESSAGE_MAP(CFileDialog, CCommonDialog)
    ON_LBN_SELCHANGE(IDC_FILE_LIST, OnFileSelected)
    ON_LBN_DBLCLK(IDC_FILE_LIST, OnFileChosen)
    ON_LBN_DBLCLK(IDC_FOLDER_LIST, OnFolderChosen)
    ON_CBN_SELCHANGE(IDC_FILE_TYPES, OnTypeChosen)
END_MESSAGE_MAP()

namespace {

// "*" and "?" wildcards, ASCII case ignored; "*.*" takes every name, as the system's dialogs did.
bool WildMatch(const char* pattern, const char* name)
{
    if (std::strcmp(pattern, "*.*") == 0)
        return true;
    // `star` is the last '*' met and `resume` the place in the name up to which it has swallowed
    // text. On a mismatch the star takes one character more and matching restarts behind it. For
    // "*.txt" and "a.b.txt" the first dot fails at 'b', then the star grows to "a.b" and the rest
    // fits.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        // Tested first, so a '*' in the pattern is a wildcard even where the name holds a real
        // '*'.
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && AsciiToLower(*pattern) == AsciiToLower(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up; what is left of the pattern may only be stars, which match nothing at
    // all.
    while (*pattern == '*')
        ++pattern;
    return !*pattern;
}

bool MatchesAny(const CString& patterns, const CString& name)
{
    const std::string& all = patterns.Bytes();
    size_t start = 0;
    // The <= lets the part after the last ';' be handled as well; start then becomes size + 1 and
    // ends the loop. An empty list gives one empty part, which is skipped, so it matches no name.
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos)
            end = all.size();
        std::string one = all.substr(start, end - start);
        // Blanks around a part are dropped, as in "*.sql; *.txt". For a part of blanks only, npos
        // erases everything here, and on the next line npos + 1 wraps to 0, which is valid on the
        // empty string.
        one.erase(0, one.find_first_not_of(' '));
        one.erase(one.find_last_not_of(' ') + 1);
        if (!one.empty() && WildMatch(one.c_str(), name.GetString()))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

// Returns 0 for the ordinary dialog. A template counts only if its flag is set, it is named by a
// number rather than a string, and it can be found; otherwise DoModal goes on with Ask.
UINT CFileDialog::TemplateId() const
{
    if (!(m_ofn.Flags & OFN_ENABLETEMPLATE) || !m_ofn.lpTemplateName || !IS_INTRESOURCE(m_ofn.lpTemplateName))
        return 0;
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_ofn.lpTemplateName));
    return AfxFindDialogTemplate(id) ? id : 0;
}

BOOL CFileDialog::OnInitDialog()
{
    if (!m_bRunningTemplate)
        return CCommonDialog::OnInitDialog();
    const CommonDialogRequest request = BuildRequest();
    SetWindowText(request.title);
    // The proposed name may carry its folder; the folder opens, the name is proposed.
    m_strFolder = request.initialDir.IsEmpty() ? CurrentDirectory() : FromNativePath(ToNativePath(request.initialDir));
    CString name = request.initialFile;
    if (name.ReverseFind('/') >= 0) {
        const CString dir = name.Left(name.ReverseFind('/'));
        m_strFolder = IsAbsolute(dir) ? dir : m_strFolder + "/" + dir;
        name = NameOf(name);
    }
    SetDlgItemText(IDC_FILE_NAME, name);
    // The controls are looked up one by one and skipped if the template lacks them or has another
    // kind there. The types list must keep the order of the filters, since OnTypeChosen and OnOK
    // read its position as the filter's.
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPES))) {
        for (const auto& filter : request.filters)
            types->AddString(filter.first);
        if (request.filterIndex > 0)
            types->SetCurSel(request.filterIndex - 1);
    }
    // A filter index of 0 means there are no filters, so filters[index - 1] must not be touched;
    // all files are listed then.
    m_strPatterns = request.filterIndex > 0 ? request.filters[static_cast<size_t>(request.filterIndex - 1)].second : CString("*.*");
    if (auto* drives = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DRIVES))) {
        drives->AddString("/");
        drives->SetCurSel(0);
    }
    if (CWnd* readOnly = GetDlgItem(IDC_READ_ONLY)) {
        if (!request.readOnlyBox)
            readOnly->ShowWindow(SW_HIDE);
        else
            CheckDlgButton(IDC_READ_ONLY, request.readOnly ? BST_CHECKED : BST_UNCHECKED);
    }
    FillTemplateLists();
    return CCommonDialog::OnInitDialog();
}

// Rebuilds both lists from m_strFolder and m_strPatterns. Handlers that change either member must
// call this afterwards, or the screen shows the old folder. A folder that cannot be read yields no
// entries but still gets "..", so the user can leave it.
void CFileDialog::FillTemplateLists()
{
    std::vector<CString> files, folders;
    std::error_code error;
    for (std::filesystem::directory_iterator it(Utf8(m_strFolder), error), end; !error && it != end; it.increment(error)) {
        const CString name = FromNativePath(it->path().filename().string());
        // Separate from the loop's error, so an entry whose kind cannot be read does not end the
        // listing.
        std::error_code kindError;
        // Folders are listed whatever their name; the patterns apply to the rest only.
        if (it->is_directory(kindError))
            folders.push_back(name);
        else if (MatchesAny(m_strPatterns, name))
            files.push_back(name);
    }
    std::sort(folders.begin(), folders.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    // directory_iterator leaves out "..", so it is added by hand, after sorting so that it comes
    // first. The root has no parent and gets none.
    if (m_strFolder != "/")
        folders.insert(folders.begin(), CString(".."));
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILE_LIST))) {
        list->ResetContent();
        for (const CString& file : files)
            list->AddString(file);
    }
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FOLDER_LIST))) {
        list->ResetContent();
        for (const CString& folder : folders)
            list->AddString(folder);
    }
    SetDlgItemText(IDC_FOLDER_SHOWN, m_strFolder);
}

void CFileDialog::OnFileSelected()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FILE_LIST));
    if (!list || list->GetCurSel() < 0)
        return;
    CString name;
    list->GetText(list->GetCurSel(), name);
    SetDlgItemText(IDC_FILE_NAME, name);
}

void CFileDialog::OnFileChosen()
{
    // OnOK reads the name field, not the list, so the double-clicked name has to be put there
    // first.
    OnFileSelected();
    OnOK();
}

void CFileDialog::OnFolderChosen()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_FOLDER_LIST));
    if (!list || list->GetCurSel() < 0)
        return;
    CString name;
    list->GetText(list->GetCurSel(), name);
    if (name == "..") {
        // "/a/b" goes up to "/a". For "/a" the slash is at 0, and the root is named outright
        // because Left(0) would be empty.
        const int slash = m_strFolder.ReverseFind('/');
        m_strFolder = slash > 0 ? m_strFolder.Left(slash) : CString("/");
    } else {
        // The root already ends in a slash; treating it as empty gives "/usr" instead of "//usr".
        m_strFolder = (m_strFolder == "/" ? CString() : m_strFolder) + "/" + name;
    }
    FillTemplateLists();
}

void CFileDialog::OnTypeChosen()
{
    const CommonDialogRequest request = BuildRequest();
    auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPES));
    // A missing list or no selection gives -1, and a position beyond the filters is ignored too,
    // so the patterns stay as they were.
    const int chosen = types ? types->GetCurSel() : -1;
    if (chosen < 0 || chosen >= static_cast<int>(request.filters.size()))
        return;
    m_strPatterns = request.filters[static_cast<size_t>(chosen)].second;
    FillTemplateLists();
}

// In the template dialog OK does not always close: an empty name does nothing, a pattern or a
// folder only refreshes the lists, and a refused path leaves the dialog open for another try.
void CFileDialog::OnOK()
{
    if (!m_bRunningTemplate)
        return CCommonDialog::OnOK();
    CString name = GetDlgItemText(IDC_FILE_NAME);
    name.TrimLeft();
    name.TrimRight();
    if (name.IsEmpty())
        return;
    // A pattern lists the files it matches; a folder opens.
    if (name.FindOneOf("*?") >= 0) {
        m_strPatterns = name;
        FillTemplateLists();
        return;
    }
    CString path = IsAbsolute(name) ? name : (m_strFolder == "/" ? CString() : m_strFolder) + "/" + name;
    // Resolves "." and ".." in the text without asking the disk: from "/data", "../tmp/" becomes
    // "/tmp/", and the next step removes the trailing slash. The root's own slash is kept by the
    // length test.
    path = FromNativePath(std::filesystem::path(Utf8(path)).lexically_normal().string());
    if (path.GetLength() > 1 && path[path.GetLength() - 1] == '/')
        path = path.Left(path.GetLength() - 1);
    std::error_code error;
    if (std::filesystem::is_directory(Utf8(path), error)) {
        m_strFolder = path;
        // The typed text was a folder and has been followed; left in place, it would be applied
        // again, relative to the new folder, by the next OK.
        SetDlgItemText(IDC_FILE_NAME, "");
        FillTemplateLists();
        return;
    }
    CommonDialogRequest request = BuildRequest();
    request.initialDir = m_strFolder;
    std::vector<CString> paths{path};
    if (!AcceptPaths(request, paths))
        return;
    // From here on the choice is accepted. Members and flags are written before EndDialog so that
    // the caller finds them once DoModal returns.
    m_paths = paths;
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPES)); types && types->GetCurSel() >= 0)
        m_ofn.nFilterIndex = static_cast<DWORD>(types->GetCurSel() + 1);
    if (request.readOnlyBox)
        m_ofn.Flags = IsDlgButtonChecked(IDC_READ_ONLY) == BST_CHECKED ? (m_ofn.Flags | OFN_READONLY)
                                                                       : (m_ofn.Flags & ~static_cast<DWORD>(OFN_READONLY));
    EndDialog(IDOK);
}

INT_PTR CFileDialog::DoModal()
{
    if (const UINT id = TemplateId()) {
        m_nIDTemplate = id;
        // OnInitDialog and OnOK look at this flag to tell the template dialog from plain CDialog
        // behaviour, so it must be set before the modal loop and cleared after it. This path does
        // not go through Ask, so the hook is not consulted.
        m_bRunningTemplate = true;
        const INT_PTR result = CDialog::DoModal();
        m_bRunningTemplate = false;
        return result == IDOK ? IDOK : IDCANCEL;
    }
    CommonDialogRequest request = BuildRequest();
    request.extraButtons = m_extraButtons;
    // AcceptPaths uses this function's request, while Ask updates a copy of its own between
    // rounds; the flags, default extension and title are the same in both.
    const CommonDialogAnswer answer =
        Ask(request, ShowFileDialog, [this, &request](CommonDialogAnswer& a) { return AcceptPaths(request, a.paths); });
    // An extra button returns its id and leaves m_paths, the filter index and the flags as they
    // were.
    if (IsExtraButton(request, answer.result))
        return answer.result;
    if (answer.result != IDOK)
        return IDCANCEL;
    m_paths = answer.paths;
    // An answer without a usable filter index falls back on the one that was proposed, so
    // nFilterIndex stays within the filters.
    if (answer.filterIndex > 0 && answer.filterIndex <= static_cast<int>(request.filters.size()))
        m_ofn.nFilterIndex = static_cast<DWORD>(answer.filterIndex);
    else if (request.filterIndex > 0)
        m_ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
    if (request.readOnlyBox)
        m_ofn.Flags = answer.readOnly ? (m_ofn.Flags | OFN_READONLY) : (m_ofn.Flags & ~static_cast<DWORD>(OFN_READONLY));
    return IDOK;
}

// Until a choice was accepted this is the name given to the constructor, which may have no folder.
// The other name getters build on it.
CString CFileDialog::GetPathName() const { return m_paths.empty() ? m_strFileName : m_paths.front(); }

CString CFileDialog::GetFileName() const { return NameOf(GetPathName()); }

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    // The last dot counts and is not returned: "a.tar.gz" has the extension "gz" and the title
    // "a.tar".
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

POSITION CFileDialog::GetStartPosition() const
{
    // A position is the index plus one in the shape of a pointer, so that the first file differs
    // from null, which means the end. It must never be dereferenced.
    return m_paths.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CString CFileDialog::GetNextPathName(POSITION& position) const
{
    // With two paths, position 1 gives index 0 and moves on to 2; position 2 gives index 1 and
    // becomes null. A null position wraps to a huge index here, but the test below catches it
    // before any access.
    const auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
    if (!position || index >= m_paths.size()) {
        position = nullptr;
        return CString();
    }
    position = index + 1 < m_paths.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_paths[index];
}

// ---------------------------------------------------------------------------
// CColorDialog

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_cc.Flags = flags;
    m_cc.rgbResult = initial;
    // The shared array is the default; a caller that sets its own pointer must provide room for 16
    // colours, because DoModal reads and writes that many.
    m_cc.lpCustColors = SharedCustomColors().data();
}

INT_PTR CColorDialog::DoModal()
{
    CommonDialogRequest request;
    request.kind = CommonDialogKind::Color;
    request.owner = m_pParentWnd;
    request.title = Text("Couleur", "Color");
    request.flags = m_cc.Flags;
    request.color = m_cc.rgbResult & 0xFFFFFF;
    if (m_cc.lpCustColors)
        std::copy_n(m_cc.lpCustColors, 16, request.customColors.begin());
    // No colour can be refused, so Ask returns after one round. The same holds for fonts.
    const CommonDialogAnswer answer = Ask(request, ShowColorDialog, [](CommonDialogAnswer&) { return true; });
    // Comes before the test of the result, so custom colours survive a cancelled dialog. A hook
    // may leave them unset, and then nothing is overwritten.
    if (answer.customColors && m_cc.lpCustColors)
        std::copy(answer.customColors->begin(), answer.customColors->end(), m_cc.lpCustColors);
    if (answer.result != IDOK)
        return IDCANCEL;
    m_cc.rgbResult = answer.color & 0xFFFFFF;
    return IDOK;
}

// ---------------------------------------------------------------------------
// CFontDialog

CFontDialog::CFontDialog(LOGFONT* initial, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    m_cf.Flags = flags;
    m_cf.lpLogFont = &m_lf;
    if (initial) {
        m_lf = *initial;
        // The caller's structure is used directly and also receives the result, so it must outlive
        // this object's use. Without one, lpLogFont points to m_lf and the flag that asks for
        // initial values is not added.
        m_cf.lpLogFont = initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

INT_PTR CFontDialog::DoModal()
{
    CommonDialogRequest request;
    request.kind = CommonDialogKind::Font;
    request.owner = m_pParentWnd;
    request.title = Text("Police", "Font");
    request.flags = m_cf.Flags;
    request.color = m_cf.rgbColors & 0xFFFFFF;
    if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) && m_cf.lpLogFont)
        request.font = *m_cf.lpLogFont;
    request.extraButtons = m_extraButtons;
    const CommonDialogAnswer answer = Ask(request, ShowFontDialog, [](CommonDialogAnswer&) { return true; });
    if (IsExtraButton(request, answer.result))
        return answer.result;
    if (answer.result != IDOK)
        return IDCANCEL;
    m_lf = answer.font;
    // A hook may supply the font, so termination is enforced here, before the copy to the caller.
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    if (m_cf.lpLogFont)
        *m_cf.lpLogFont = m_lf;
    // Without the effects flag no colour could be chosen, so the caller's value is left alone.
    if (m_cf.Flags & CF_EFFECTS)
        m_cf.rgbColors = answer.color & 0xFFFFFF;
    return IDOK;
}

// ---------------------------------------------------------------------------
// Folder

BOOL AfxBrowseForFolder(CWnd* owner, const CString& caption, const CString& initialFolder, CString& chosen,
                        const CString& prompt, const CString& rootFolder, FolderValidator validate)
{
    CommonDialogRequest request;
    request.kind = CommonDialogKind::Folder;
    request.owner = owner;
    request.title = caption.IsEmpty() ? CString(Text("Rechercher un dossier", "Browse for Folder")) : caption;
    request.initialDir = initialFolder;
    request.prompt = prompt;
    request.rootFolder = rootFolder;
    const CommonDialogAnswer answer = Ask(
        request, [&validate](const CommonDialogRequest& r) { return ShowFolderDialog(r, validate); },
        [&validate](CommonDialogAnswer& a) {
            if (a.paths.empty())
                return false;
            CString& path = a.paths.front();
            // Trailing slashes go before the validator sees the path: "/data//" becomes "/data",
            // while "/" stays as it is.
            while (path.GetLength() > 1 && path[path.GetLength() - 1] == '/')
                path = path.Left(path.GetLength() - 1);
            CString status;
            // Checked again although the dialog disables OK for refused folders, because a hook's
            // answer has not passed through the dialog. The status text has nowhere to be shown
            // here and is dropped.
            return !validate || validate(path, status) != FALSE;
        });
    if (answer.result != IDOK)
        return FALSE;
    // The accept step refuses an empty list, so IDOK guarantees a first path. On cancel `chosen`
    // keeps its old value.
    chosen = answer.paths.front();
    return TRUE;
}
