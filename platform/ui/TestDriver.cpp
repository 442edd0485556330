#include "platform/ui/TestDriver.h"

#include "platform/core/Path.h"
#include "platform/ui/CommCtrl.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/PictureCompare.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WindowQueries.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

#include <signal.h>
#include <unistd.h>

CUiTestDriver::CUiTestDriver()
{
    m_previousHook = CDialog::SetShownHook([this](CDialog& dialog) { OnShown(dialog); });
    m_previousCommonHook = SetCommonDialogHook([this](const CommonDialogRequest& request) {
        m_common.push_back(request);
        return m_commonAnswer ? m_commonAnswer(request) : CommonDialogAnswer{};
    });
}

CUiTestDriver::~CUiTestDriver()
{
    CDialog::SetShownHook(std::move(m_previousHook));
    SetCommonDialogHook(std::move(m_previousCommonHook));
}

void CUiTestDriver::AnswerCommonDialogs(CCommonDialogHook answer) { m_commonAnswer = std::move(answer); }

void CUiTestDriver::OnDialog(UINT templateId, std::function<void(CDialog&)> action)
{
    m_actions[templateId].push_back(std::move(action));
}

void CUiTestDriver::AnswerMessageBoxes(std::function<int(const MessageBoxRequest&)> answer)
{
    m_boxes.AnswerMessageBoxes(std::move(answer));
}

void CUiTestDriver::OnPropertySheet(UINT pageTemplateId, std::function<void(CPropertySheet&)> action)
{
    m_sheetActions[pageTemplateId].push_back(std::move(action));
}

CPropertyPage* CUiTestDriver::ShowPage(CPropertySheet& sheet, UINT templateId)
{
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (sheet.GetPage(i)->GetTemplateId() == templateId)
            return sheet.SetActivePage(i) ? sheet.GetPage(i) : nullptr;
    return nullptr;
}

void CUiTestDriver::OnSheetShown(CPropertySheet& sheet)
{
    const CPropertyPage* active = sheet.GetActivePage();
    m_dialogs.push_back(active ? active->GetTemplateId() : 0);
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        auto found = m_sheetActions.find(sheet.GetPage(i)->GetTemplateId());
        if (found == m_sheetActions.end() || found->second.empty())
            continue;
        const auto action = std::move(found->second.front());
        found->second.pop_front();
        action(sheet);
        if (sheet.IsModal() && sheet.GetSafeHwnd() && sheet.IsWindowVisible())
            sheet.EndDialog(IDABORT);
        return;
    }
    if (sheet.IsModal())
        sheet.EndDialog(IDCANCEL);
}

void CUiTestDriver::OnShown(CDialog& dialog)
{
    if (auto* sheet = dynamic_cast<CPropertySheet*>(&dialog)) {
        OnSheetShown(*sheet);
        return;
    }
    m_dialogs.push_back(dialog.GetTemplateId());
    auto& queue = m_actions[dialog.GetTemplateId()];
    if (queue.empty()) {
        if (dialog.IsModal())
            dialog.EndDialog(IDCANCEL);
        return;
    }
    const auto action = std::move(queue.front());
    queue.pop_front();
    action(dialog);
    if (dialog.IsModal() && dialog.GetSafeHwnd() && dialog.IsWindowVisible())
        dialog.EndDialog(IDABORT);
}

void CUiTestDriver::Click(CWnd& window, UINT id)
{
    if (CWnd* button = window.GetDlgItem(static_cast<int>(id)))
        button->SendMessage(BM_CLICK);
}

int CUiTestDriver::ElapseTimers(CWnd& window)
{
    const std::vector<UINT_PTR> ids = window.GetTimerIds();
    for (UINT_PTR id : ids)
        window.SendMessage(WM_TIMER, id, 0);
    return static_cast<int>(ids.size());
}

namespace {

// The screen once the waiting events have gone through and the repaints they
// asked for are done, so that it holds what the last input left there. Once
// per look at the screen: a second round would let a paint mend what the
// paint before it left wrong, which the user sees.
void SettleScreen()
{
    EnsureQtApplication();
    // A caret that blinks would make the pictures depend on the moment.
    if (QApplication::cursorFlashTime() != 0)
        QApplication::setCursorFlashTime(0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// What the window system keeps of the widget's top-level window, cut to the
// widget, as it is now (SettleScreen first).
QImage GrabScreen(QWidget* widget)
{
    QWidget* top = widget->window();
    QScreen* screen = top->screen();
    if (!widget->isVisible() || !screen)
        return QImage();
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    return screen->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
}

QImage ScreenImage(QWidget* widget)
{
    SettleScreen();
    return GrabScreen(widget);
}

} // namespace

BOOL CUiTestDriver::SaveImage(CWnd& window, const std::string& path)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return FALSE;
    const QImage shown = ScreenImage(widget);
    if (shown.isNull())
        return FALSE;
    // The picture folder may not exist yet in a fresh build.
    const QString file = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    return shown.save(file, "PNG");
}

namespace {

CUiTestDriver::Picture PictureOfImage(const QImage& image)
{
    CUiTestDriver::Picture picture;
    if (image.isNull())
        return picture;
    // One format whatever the source: premultiplied pixels would read back
    // darker where a picture is not opaque.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    picture.width = rgb.width();
    picture.height = rgb.height();
    // One allocation and a loop that calls nothing: the test programs'
    // unoptimised copies of the vector's members would answer each call.
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    COLORREF* out = picture.pixels.data();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            *out++ = RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
    }
    return picture;
}

QEvent::Type MouseEventType(CUiTestDriver::Mouse input)
{
    switch (input) {
    case CUiTestDriver::Mouse::LeftDown:
    case CUiTestDriver::Mouse::RightDown: return QEvent::MouseButtonPress;
    case CUiTestDriver::Mouse::LeftDoubleClick: return QEvent::MouseButtonDblClick;
    case CUiTestDriver::Mouse::LeftUp:
    case CUiTestDriver::Mouse::RightUp: return QEvent::MouseButtonRelease;
    case CUiTestDriver::Mouse::Move: break;
    }
    return QEvent::MouseMove;
}

Qt::KeyboardModifiers QtModifiers(BYTE modifiers);

std::unique_ptr<QMouseEvent> MouseEvent(QWidget* widget, CUiTestDriver::Mouse input, CPoint at, BYTE modifiers)
{
    const QPoint local(at.x, at.y);
    const QEvent::Type type = MouseEventType(input);
    const bool right = input == CUiTestDriver::Mouse::RightDown || input == CUiTestDriver::Mouse::RightUp;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : right ? Qt::RightButton : Qt::LeftButton;
    const bool pressed = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const Qt::MouseButtons held = pressed ? Qt::MouseButtons(button) : Qt::NoButton;
    return std::make_unique<QMouseEvent>(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, held,
                                         QtModifiers(modifiers));
}

// The client point in the widget's own coordinates.
CPoint WidgetPoint(const CWnd& window, CPoint at)
{
    const CPoint origin = window.GetClientOrigin();
    return CPoint(at.x + origin.x, at.y + origin.y);
}

// The Qt key whose virtual key is `virtualKey`: the bridge's own table read
// backwards, so that the two never disagree.
int QtKey(UINT virtualKey)
{
    if (virtualKey == 0)
        return 0;
    std::vector<int> keys{Qt::Key_Backspace, Qt::Key_Tab,    Qt::Key_Return, Qt::Key_Shift,  Qt::Key_Control,
                          Qt::Key_Alt,       Qt::Key_Escape, Qt::Key_Space,  Qt::Key_PageUp, Qt::Key_PageDown,
                          Qt::Key_End,       Qt::Key_Home,   Qt::Key_Left,   Qt::Key_Up,     Qt::Key_Right,
                          Qt::Key_Down,      Qt::Key_Insert, Qt::Key_Delete};
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.push_back(k);
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.push_back(k);
    for (int k = Qt::Key_F1; k <= Qt::Key_F24; ++k)
        keys.push_back(k);
    for (int key : keys)
        if (CWndBridge::VirtualKey(key) == virtualKey)
            return key;
    return 0;
}

QString ToQt(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }

Qt::KeyboardModifiers QtModifiers(BYTE modifiers)
{
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (modifiers & FSHIFT)
        mods |= Qt::ShiftModifier;
    if (modifiers & FCONTROL)
        mods |= Qt::ControlModifier;
    if (modifiers & FALT)
        mods |= Qt::AltModifier;
    return mods;
}

} // namespace

CUiTestDriver::Picture CUiTestDriver::ScreenPicture(CWnd& window)
{
    QWidget* widget = window.GetWidget();
    return widget ? PictureOfImage(ScreenImage(widget)) : Picture{};
}

namespace {

QImage FreshImage(CWnd& window)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return QImage();
    SetFreshSurfacePaint(TRUE);
    const QImage image = widget->grab().toImage();
    SetFreshSurfacePaint(FALSE);
    return image;
}

} // namespace

CUiTestDriver::Picture CUiTestDriver::FreshRender(CWnd& window) { return PictureOfImage(FreshImage(window)); }

namespace {

// Whether what the screen holds (`shown`) is what a fresh render gives; `why` tells where they differ.
BOOL SameAsFresh(const CUiTestDriver::Picture& shown, const CUiTestDriver::Picture& fresh, std::string* why)
{
    if (shown == fresh)
        return TRUE;
    if (why) {
        if (shown.Size() != fresh.Size()) {
            *why = "the screen holds " + std::to_string(shown.width) + " x " + std::to_string(shown.height) +
                   " pixels of the window, a fresh render " + std::to_string(fresh.width) + " x " +
                   std::to_string(fresh.height);
        } else {
            // The box around the pixels that differ.
            CRect box(fresh.width, fresh.height, 0, 0);
            int count = 0;
            for (int y = 0; y < fresh.height; ++y)
                for (int x = 0; x < fresh.width; ++x)
                    if (shown.Pixel(x, y) != fresh.Pixel(x, y)) {
                        ++count;
                        box.left = std::min<LONG>(box.left, x);
                        box.top = std::min<LONG>(box.top, y);
                        box.right = std::max<LONG>(box.right, x + 1);
                        box.bottom = std::max<LONG>(box.bottom, y + 1);
                    }
            *why = std::to_string(count) + " pixels of the screen differ from a fresh render, in (" +
                   std::to_string(box.left) + ", " + std::to_string(box.top) + ", " + std::to_string(box.right) +
                   ", " + std::to_string(box.bottom) + ")";
        }
    }
    return FALSE;
}

// The same, on the images: scenario tests ask it at every pump of every
// window, so the pixels are compared as they are, and made pictures only
// when the images differ (perhaps in nothing a picture keeps).
BOOL SameAsFresh(const QImage& shown, const QImage& fresh, std::string* why)
{
    if (shown.size() == fresh.size() && shown.format() == QImage::Format_RGB32 &&
        fresh.format() == QImage::Format_RGB32) {
        const size_t bytes = static_cast<size_t>(shown.width()) * sizeof(QRgb);
        int y = 0;
        while (y < shown.height() && std::memcmp(shown.constScanLine(y), fresh.constScanLine(y), bytes) == 0)
            ++y;
        if (y == shown.height())
            return TRUE;
    }
    return SameAsFresh(PictureOfImage(shown), PictureOfImage(fresh), why);
}

// In the one format pictures are compared in.
QImage Comparable(const QImage& image)
{
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

BOOL CUiTestDriver::ScreenIsUpToDate(std::string* why)
{
    EnsureQtApplication();
    SettleScreen();
    // What every window shows is read before any is rendered afresh: a fresh
    // render may ask for repaints, which must not reach the screen read.
    std::vector<std::pair<CWnd*, QImage>> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        CWnd* window = CWnd::FromHandle(reinterpret_cast<HWND>(top));
        if (window && top->isVisible())
            shown.emplace_back(window, Comparable(GrabScreen(window->GetWidget())));
    }
    for (const auto& [window, image] : shown) {
        std::string where;
        if (!SameAsFresh(image, Comparable(FreshImage(*window)), &where)) {
            if (why)
                *why = "window \"" + window->GetWindowText().ToUtf8() + "\": " + where;
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CUiTestDriver::ScreenIsUpToDate(CWnd& window, std::string* why)
{
    QWidget* widget = window.GetWidget();
    const QImage shown = widget ? Comparable(ScreenImage(widget)) : QImage();
    return SameAsFresh(shown, Comparable(FreshImage(window)), why);
}

BOOL CUiTestDriver::HasTitleBar(CWnd& window)
{
    const QWidget* widget = window.GetWidget();
    if (!widget || !widget->isWindow() || widget->windowFlags().testFlag(Qt::FramelessWindowHint))
        return FALSE;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::ToolTip && type != Qt::Popup && type != Qt::SplashScreen;
}

CUiTestDriver::Picture CUiTestDriver::PictureOf(const CBitmap& bitmap)
{
    return bitmap.Image() ? PictureOfImage(*bitmap.Image()) : Picture{};
}

namespace {

// Compares with the reference PNG, or rewrites it when pictures are being updated.
BOOL ImageMatchesReference(const QImage& actual, const std::string& path, int tolerance, int allowed,
                           std::string& reason)
{
    const QString file = QString::fromStdString(path);
    if (std::getenv("VANDREL_UPDATE_PICTURES")) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (actual.save(file, "PNG"))
            return TRUE;
        reason = "cannot write " + path;
        return FALSE;
    }
    return PictureMatchesFile(actual, file, tolerance, allowed, reason);
}

} // namespace

BOOL CUiTestDriver::MatchesReference(CWnd& window, const std::string& path, int tolerance, int allowed, std::string* why)
{
    std::string reason;
    QWidget* widget = window.GetWidget();
    if (!widget)
        reason = "no window to compare with " + path;
    else if (ImageMatchesReference(ScreenImage(widget), path, tolerance, allowed, reason))
        return TRUE;
    if (why)
        *why = reason;
    return FALSE;
}

BOOL CUiTestDriver::MatchesReference(const Picture& picture, const std::string& path, int tolerance, int allowed,
                                     std::string* why)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const COLORREF pixel = picture.Pixel(x, y);
            row[x] = qRgb(GetRValue(pixel), GetGValue(pixel), GetBValue(pixel));
        }
    }
    std::string reason;
    if (picture.IsEmpty())
        reason = "no picture to compare with " + path;
    else if (ImageMatchesReference(image, path, tolerance, allowed, reason))
        return TRUE;
    if (why)
        *why = reason;
    return FALSE;
}

CUiTestDriver::Picture CUiTestDriver::Drawn(CSize size, COLORREF background, const std::function<void(CDC&)>& draw)
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&target);
    const CRect whole(0, 0, size.cx, size.cy);
    CBrush fill(background);
    dc.FillRect(&whole, &fill);
    draw(dc);
    dc.SelectObject(old);
    return PictureOf(target);
}

CUiTestDriver::Picture CUiTestDriver::PdfPage(const std::string& pdf, int page, int dpi, const std::string& pngPrefix,
                                              std::string* why)
{
    const QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
                           QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"), QString::number(page),
                           QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                           QStringLiteral("-png"), QString::fromStdString(pdf), QString::fromStdString(pngPrefix)};
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (why)
            *why = "pdftoppm (package poppler-utils) could not rasterise " + pdf + ": " +
                   process.readAllStandardError().toStdString() + process.errorString().toStdString();
        return Picture{};
    }
    return PictureOfImage(QImage(QString::fromStdString(pngPrefix + ".png")));
}

int CUiTestDriver::PdfPageCount(const std::string& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

CUiTestDriver::PageSize CUiTestDriver::PdfPageSize(const std::string& pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), QString::fromStdString(pdf)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    // "Page    2 size: 841.89 x 595.276 pts (A4)"
    const QString key = QStringLiteral("Page %1 size:").arg(page);
    for (QString line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.startsWith(key))
            continue;
        const QStringList words = line.mid(key.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 3 && words[1] == QLatin1String("x"))
            return {words[0].toDouble(), words[2].toDouble()};
    }
    return {};
}

std::string CUiTestDriver::PdfPageText(const std::string& pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                QString::fromStdString(pdf), QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}

BOOL CUiTestDriver::PngMatchesReference(const std::string& png, const std::string& reference, int tolerance,
                                        int allowed, std::string* why)
{
    std::string reason;
    const QImage actual(QString::fromStdString(png));
    if (actual.isNull())
        reason = "cannot read " + png;
    else if (ImageMatchesReference(actual, reference, tolerance, allowed, reason))
        return TRUE;
    if (why)
        *why = reason;
    return FALSE;
}

namespace {
// soffice takes about a second and a half on a document; a minute means it hangs.
constexpr int kOfficeMilliseconds = 60000;

BOOL Fail(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return FALSE;
}

// The soffice profile of this process, away from the user's: the first
// conversion makes it (soffice then starts a second time), the others reuse
// it; conversions run one at a time. Gone at the process's end, or at once
// after a soffice that had to be stopped, which may have left it locked.
std::unique_ptr<QTemporaryDir>& OfficeProfile()
{
    static std::unique_ptr<QTemporaryDir> profile;
    if (!profile || !profile->isValid())
        profile = std::make_unique<QTemporaryDir>();
    return profile;
}

// What soffice made of documents in this process, by format and document
// bytes: tests often check a document, then read it.
std::map<std::pair<QString, QByteArray>, QByteArray>& Conversions()
{
    static std::map<std::pair<QString, QByteArray>, QByteArray> conversions;
    return conversions;
}

// Converts the RTF documents with one soffice of its own (on the process's
// profile), each read as RTF whatever its name, or takes what an earlier
// conversion of the same bytes gave. `format` is what --convert-to takes;
// `outputs` gets the bytes of each converted file, in order.
BOOL RunOffice(const std::vector<std::string>& rtfs, const QString& format, const QString& extension,
               std::vector<QByteArray>& outputs, std::string* why)
{
    std::vector<QByteArray> inputs;
    for (const std::string& rtf : rtfs) {
        QFile file(QString::fromStdString(rtf));
        if (!file.open(QIODevice::ReadOnly))
            return Fail(why, "cannot read " + rtf);
        inputs.push_back(file.readAll());
    }
    std::map<std::pair<QString, QByteArray>, QByteArray>& conversions = Conversions();
    QTemporaryDir work;
    QStringList names;
    std::string named;
    for (size_t i = 0; i < rtfs.size(); ++i) {
        if (conversions.count({format, inputs[i]}))
            continue;
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            return Fail(why, "soffice (package libreoffice-writer-nogui) is not installed");
        if (!work.isValid())
            return Fail(why, "no temporary directory for soffice");
        const QString name = QStringLiteral("document%1").arg(i);
        QFile copy(work.filePath(name + QStringLiteral(".rtf")));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(inputs[i]) != inputs[i].size())
            return Fail(why, "cannot copy " + rtfs[i]);
        names.append(name);
        named += (named.empty() ? "" : ", ") + rtfs[i];
    }
    if (!names.isEmpty()) {
        const QString outDir = work.filePath(QStringLiteral("out"));
        std::unique_ptr<QTemporaryDir>& profile = OfficeProfile();
        if (!profile->isValid())
            return Fail(why, "no temporary directory for the soffice profile");
        QStringList args{
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile->path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--infilter=Rich Text Format"), QStringLiteral("--convert-to"),
            format, QStringLiteral("--outdir"), outDir};
        for (const QString& name : names)
            args.append(work.filePath(name + QStringLiteral(".rtf")));
        QProcess process;
        // A group of its own: soffice runs its work in a child that a kill of the
        // first process alone would leave behind.
        process.setChildProcessModifier([] { setsid(); });
        process.start(QStringLiteral("soffice"), args);
        if (!process.waitForStarted())
            return Fail(why, "soffice did not start: " + process.errorString().toStdString());
        if (!process.waitForFinished(kOfficeMilliseconds)) {
            ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
            process.waitForFinished();
            profile.reset();
            return Fail(why, "soffice did not finish converting " + named + " within 60 s");
        }
        const std::string errors = process.readAllStandardError().toStdString();
        // soffice ends with 0 whatever it read: what it says and writes tells.
        if (errors.find("Error:") != std::string::npos)
            return Fail(why, "soffice could not read " + named + ": " + errors);
        for (size_t i = 0, next = 0; i < rtfs.size(); ++i) {
            if (conversions.count({format, inputs[i]}))
                continue;
            QFile output(outDir + QLatin1Char('/') + names[static_cast<int>(next++)] + QLatin1Char('.') + extension);
            if (!output.open(QIODevice::ReadOnly))
                return Fail(why, "soffice wrote nothing for " + rtfs[i] + ": " + errors);
            conversions[{format, inputs[i]}] = output.readAll();
        }
    }
    outputs.clear();
    for (const QByteArray& input : inputs)
        outputs.push_back(conversions.at({format, input}));
    return TRUE;
}
} // namespace

BOOL CUiTestDriver::OfficeTexts(const std::vector<std::string>& rtfs, std::vector<std::string>& texts,
                                std::string* why)
{
    std::vector<QByteArray> outputs;
    if (!RunOffice(rtfs, QStringLiteral("txt:Text"), QStringLiteral("txt"), outputs, why))
        return FALSE;
    texts.clear();
    const QByteArray byteOrderMark = "\xEF\xBB\xBF";
    for (const QByteArray& output : outputs)
        texts.push_back((output.startsWith(byteOrderMark) ? output.mid(byteOrderMark.size()) : output).toStdString());
    return TRUE;
}

BOOL CUiTestDriver::OfficeText(const std::string& rtf, std::string& text, std::string* why)
{
    std::vector<std::string> texts;
    if (!OfficeTexts({rtf}, texts, why))
        return FALSE;
    text = texts.front();
    return TRUE;
}

BOOL CUiTestDriver::OfficePdf(const std::string& rtf, const std::string& pdf, std::string* why)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return Fail(why, "pdftoppm (package poppler-utils) is not installed");
    std::vector<QByteArray> outputs;
    if (!RunOffice({rtf}, QStringLiteral("pdf"), QStringLiteral("pdf"), outputs, why))
        return FALSE;
    QFile target(QString::fromStdString(pdf));
    target.remove();
    if (!target.open(QIODevice::WriteOnly) || target.write(outputs.front()) != outputs.front().size())
        return Fail(why, "cannot write " + pdf);
    return TRUE;
}

BOOL CUiTestDriver::IsSoundRtf(const std::string& rtf, std::string* why)
{
    return IsSoundRtf(rtf, std::string(), why);
}

BOOL CUiTestDriver::IsSoundRtf(const std::string& rtf, const std::string& pdf, std::string* why)
{
    QFile file(QString::fromStdString(rtf));
    if (!file.open(QIODevice::ReadOnly))
        return Fail(why, "cannot read " + rtf);
    const QByteArray bytes = file.readAll();
    const std::string text(bytes.constData(), static_cast<size_t>(bytes.size()));
    const std::string head = "{\\rtf1\\ansi \\deff0";
    if (text.compare(0, head.size(), head) != 0)
        return Fail(why, rtf + " does not begin with " + head);
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '\'') {
                if (i + 3 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 2])) ||
                    !std::isxdigit(static_cast<unsigned char>(text[i + 3])))
                    return Fail(why, "the escape at byte " + std::to_string(i) + " of " + rtf +
                                         " lacks its two hexadecimal digits");
                i += 3;
            } else if (next == '\\' || next == '{' || next == '}') {
                ++i;
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0 && i + 1 != text.size()) {
            return Fail(why, "the outer group of " + rtf + " closes at byte " + std::to_string(i) + " of " +
                                 std::to_string(text.size()));
        }
    }
    if (depth != 0)
        return Fail(why, rtf + " leaves " + std::to_string(depth) + " groups open");
    if (!pdf.empty())
        return OfficePdf(rtf, pdf, why);
    std::string read;
    return OfficeText(rtf, read, why);
}

namespace {
// Where the window system delivers a mouse event at `at` (widget points) of
// the window's widget: the viewport of a list or a tree, else the widget;
// `at` becomes that widget's point.
QWidget* MouseTarget(QWidget* widget, CPoint& at)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    if (!area || !area->viewport()->geometry().contains(QPoint(at.x, at.y)))
        return widget;
    const QPoint local = area->viewport()->mapFrom(area, QPoint(at.x, at.y));
    at = CPoint(local.x(), local.y());
    return area->viewport();
}
} // namespace

namespace {
// Holds the modifier keys for GetKeyState for the scope, on top of those
// held already, and gives the earlier ones back at its end.
class HeldKeys {
public:
    explicit HeldKeys(BYTE modifiers) : m_previous(AfxGetHeldModifierKeys())
    {
        AfxSetHeldModifierKeys(static_cast<BYTE>(m_previous | modifiers));
    }
    ~HeldKeys() { AfxSetHeldModifierKeys(m_previous); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE m_previous;
};
} // namespace

void CUiTestDriver::SendMouse(CWnd& window, Mouse input, CPoint at, BYTE modifiers)
{
    // The widget, not the window object: the window may delete itself while
    // the event is delivered.
    QWidget* widget = window.GetWidget();
    if (!widget)
        return;
    CPoint point = WidgetPoint(window, at);
    widget = MouseTarget(widget, point);
    const auto event = MouseEvent(widget, input, point, modifiers);
    HeldKeys held(modifiers);
    QApplication::sendEvent(widget, event.get());
}

void CUiTestDriver::PostMouse(CWnd& window, Mouse input, CPoint at, BYTE modifiers)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return;
    CPoint point = WidgetPoint(window, at);
    widget = MouseTarget(widget, point);
    if (modifiers == 0) {
        QCoreApplication::postEvent(widget, MouseEvent(widget, input, point, 0).release());
        return;
    }
    // Queued behind the waiting events as the event itself would be, so that
    // the keys are held when it is delivered and not before.
    QPointer<QWidget> target(widget);
    std::shared_ptr<QMouseEvent> event = MouseEvent(widget, input, point, modifiers);
    QMetaObject::invokeMethod(
        widget,
        [target, event, modifiers] {
            if (!target)
                return;
            HeldKeys held(modifiers);
            QApplication::sendEvent(target.data(), event.get());
        },
        Qt::QueuedConnection);
}

namespace {
// The application keeps, as the keys held, the modifiers of the last key
// pressed (a modifier key's own press counts it as held), and no release
// changes that. The keys a test holds with one key are let go after it: a
// press of no key with the modifiers held before, on a hidden widget of the
// driver's that takes nothing, puts them back as they were.
class KeysLetGo {
public:
    KeysLetGo() : m_before(QGuiApplication::keyboardModifiers()) {}
    ~KeysLetGo() { LetGo(m_before, false); }
    KeysLetGo(const KeysLetGo&) = delete;
    KeysLetGo& operator=(const KeysLetGo&) = delete;

    // Now, or (`queued`) behind the events waiting.
    static void LetGo(Qt::KeyboardModifiers held, bool queued)
    {
        static QPointer<QWidget> sink;
        if (!sink)
            sink = new QWidget;
        if (queued) {
            QCoreApplication::postEvent(sink.data(), new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, held));
            return;
        }
        if (QGuiApplication::keyboardModifiers() == held)
            return;
        QKeyEvent none(QEvent::KeyPress, Qt::Key_unknown, held);
        QApplication::sendEvent(sink.data(), &none);
    }

private:
    Qt::KeyboardModifiers m_before;
};

// A key pressed and released on the widget, which the key may end.
void PressAndRelease(QPointer<QWidget> widget, UINT virtualKey, const CString& text, BYTE modifiers)
{
    if (!widget)
        return;
    KeysLetGo letGo;
    // The keys held with it are held for GetKeyState too, as when typed.
    HeldKeys held(modifiers);
    QKeyEvent press(QEvent::KeyPress, QtKey(virtualKey), QtModifiers(modifiers), ToQt(text));
    QApplication::sendEvent(widget, &press);
    if (!widget)
        return;
    QKeyEvent release(QEvent::KeyRelease, QtKey(virtualKey), QtModifiers(modifiers), ToQt(text));
    QApplication::sendEvent(widget, &release);
}
} // namespace

void CUiTestDriver::SendKey(CWnd& window, UINT virtualKey, const CString& text, BYTE modifiers)
{
    PressAndRelease(window.GetWidget(), virtualKey, text, modifiers);
}

BOOL CUiTestDriver::SendKeyToFocus(UINT virtualKey, const CString& text, BYTE modifiers)
{
    QWidget* widget = QApplication::focusWidget();
    if (!widget)
        widget = QApplication::activeWindow();
    if (!widget)
        return FALSE;
    PressAndRelease(widget, virtualKey, text, modifiers);
    return TRUE;
}

void CUiTestDriver::PostKey(CWnd& window, UINT virtualKey, const CString& text, BYTE modifiers)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return;
    QCoreApplication::postEvent(widget,
                                new QKeyEvent(QEvent::KeyPress, QtKey(virtualKey), QtModifiers(modifiers), ToQt(text)));
    QCoreApplication::postEvent(
        widget, new QKeyEvent(QEvent::KeyRelease, QtKey(virtualKey), QtModifiers(modifiers), ToQt(text)));
    KeysLetGo::LetGo(QGuiApplication::keyboardModifiers(), true);
}

void CUiTestDriver::DropFiles(CWnd& window, const std::vector<CString>& paths)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return;
    const QPoint middle = widget->rect().center();
    QWidget* target = widget->childAt(middle);
    if (!target)
        target = widget;
    const QPoint at = target->mapFrom(widget, middle);
    QList<QUrl> urls;
    for (const CString& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(ToNativePath(path)));
    QMimeData data;
    data.setUrls(urls);
    // The drop goes to the widget that took the drag when it entered.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

namespace {
// A caption as the user reads it: mnemonics and the shortcut after a tab left out.
QString ShownCaption(const QString& text)
{
    QString shown;
    const QString caption = text.section(QLatin1Char('\t'), 0, 0);
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

QAction* ActionCaptioned(const QWidget* menu, const CString& caption)
{
    const QString wanted = ShownCaption(ToQt(caption));
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && ShownCaption(action->text()) == wanted)
            return action;
    return nullptr;
}

// The mouse moved onto `at`, pressed and released there; the widget may go meanwhile.
void ClickAt(QWidget* widget, QPoint at)
{
    QPointer<QWidget> target = widget;
    const QPoint global = widget->mapToGlobal(at);
    for (const auto& [type, button, held] :
         {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::NoButton)},
          std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
        if (!target)
            return;
        QMouseEvent event(type, QPointF(at), QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

void ClosePopups()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}
} // namespace

BOOL CUiTestDriver::ChooseMenuItem(CWnd& window, const std::vector<CString>& path)
{
    QWidget* widget = window.GetWidget();
    QMenuBar* bar = widget ? widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!bar || path.empty())
        return FALSE;
    QPointer<QWidget> menu = bar;
    for (size_t i = 0; i < path.size(); ++i) {
        QAction* action = menu ? ActionCaptioned(menu, path[i]) : nullptr;
        if (!action || !action->isEnabled() || !action->isVisible()) {
            ClosePopups();
            return FALSE;
        }
        const QRect place = menu == bar ? bar->actionGeometry(action)
                                        : static_cast<QMenu*>(menu.data())->actionGeometry(action);
        QPointer<QMenu> next = action->menu();
        ClickAt(menu, place.center());
        if (i + 1 == path.size())
            break;
        // A pop-up opens when its item is pressed, or a moment after the pointer reached it.
        PumpUntil([&next] { return !next || next->isVisible(); }, 2000);
        if (!next || !next->isVisible()) {
            ClosePopups();
            return FALSE;
        }
        menu = next.data();
    }
    return TRUE;
}

namespace {
// Drops the mouse moves the window system makes by itself.
class SystemMovesFilter : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::MouseMove && event->spontaneous();
    }
};
} // namespace

namespace {
// The innermost widget the pointer was last placed over.
QPointer<QWidget>& WidgetUnderCursor()
{
    static QPointer<QWidget> widget;
    return widget;
}

// The widget and its parents up to its window, innermost first.
std::vector<QPointer<QWidget>> WidgetChain(QWidget* widget)
{
    std::vector<QPointer<QWidget>> chain;
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        chain.emplace_back(w);
    return chain;
}

// What the window system tells the widgets the pointer leaves and enters:
// a leave to each window it is no longer over (innermost first), an enter
// to each it comes over (outermost first).
void EnterAndLeave(QWidget* entered, const QPoint& screen)
{
    QPointer<QWidget> left = WidgetUnderCursor();
    WidgetUnderCursor() = entered;
    if (left == entered)
        return;
    const std::vector<QPointer<QWidget>> leaving = WidgetChain(left);
    const std::vector<QPointer<QWidget>> entering = WidgetChain(entered);
    const auto holds = [](const std::vector<QPointer<QWidget>>& chain, const QWidget* w) {
        return std::find(chain.begin(), chain.end(), w) != chain.end();
    };
    for (const QPointer<QWidget>& w : leaving)
        if (w && !holds(entering, w)) {
            w->setAttribute(Qt::WA_UnderMouse, false);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(w, &leave);
        }
    for (auto it = entering.rbegin(); it != entering.rend(); ++it)
        if (const QPointer<QWidget>& w = *it; w && !holds(leaving, w)) {
            w->setAttribute(Qt::WA_UnderMouse, true);
            const QPointF local = w->mapFromGlobal(QPointF(screen));
            QEnterEvent enter(local, local, QPointF(screen));
            QApplication::sendEvent(w, &enter);
        }
}
} // namespace

void CUiTestDriver::PlaceCursor(CPoint screen)
{
    EnsureQtApplication();
    SystemMovesFilter filter;
    qApp->installEventFilter(&filter);
    SetCursorPos(screen.x, screen.y);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&filter);
    const QPoint at(screen.x, screen.y);
    EnterAndLeave(QApplication::widgetAt(at), at);
}

namespace {
QMenu* OpenPopupMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// An item's text as the menu shows it, without its shortcut.
QString ItemText(const QAction* action) { return action->text().section(QLatin1Char('\t'), 0, 0); }
} // namespace

BOOL CUiTestDriver::OpenMenu(CWnd& frame, const CString& title)
{
    QWidget* widget = frame.GetWidget();
    if (!widget)
        return FALSE;
    for (QMenuBar* bar : widget->findChildren<QMenuBar*>())
        for (QAction* action : bar->actions())
            if (ItemText(action) == ToQt(title) && bar->isVisible()) {
                const QPoint at = bar->actionGeometry(action).center();
                const QPoint screen = bar->mapToGlobal(at);
                PlaceCursor(CPoint(screen.x(), screen.y()));
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(screen), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(bar, &press);
                QCoreApplication::processEvents();
                return OpenPopupMenu() != nullptr;
            }
    return FALSE;
}

BOOL CUiTestDriver::MoveMouseOverMenuItem(const CString& text)
{
    QMenu* menu = OpenPopupMenu();
    if (!menu)
        return FALSE;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || ItemText(action) != ToQt(text))
            continue;
        const QPoint at = menu->actionGeometry(action).center();
        const QPoint screen = menu->mapToGlobal(at);
        PlaceCursor(CPoint(screen.x(), screen.y()));
        // A menu takes the first moves after it opened for a hand's tremor:
        // the pointer goes on moving over the item until the menu follows it.
        const QPointer<QMenu> alive(menu);
        for (int i = 0; i < 8 && alive && menu->activeAction() != action; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(screen), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(menu, &move);
        }
        QCoreApplication::processEvents();
        return alive && menu->activeAction() == action;
    }
    return FALSE;
}

BOOL CUiTestDriver::ChooseMenuItem(const CString& text)
{
    if (!MoveMouseOverMenuItem(text))
        return FALSE;
    QMenu* menu = OpenPopupMenu();
    QAction* action = menu ? menu->activeAction() : nullptr;
    if (!action)
        return FALSE;
    const QPoint at = menu->actionGeometry(action).center();
    const QPoint screen = menu->mapToGlobal(at);
    const QPointer<QMenu> alive(menu);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(screen), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
    if (alive) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(screen), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(menu, &release);
    }
    QCoreApplication::processEvents();
    return TRUE;
}

void CUiTestDriver::CloseMenus()
{
    for (int i = 0; i < 16; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        QCoreApplication::processEvents();
    }
}

void CUiTestDriver::MoveMouseOver(CWnd& over, CPoint at, CWnd& receiver)
{
    CPoint screen = at;
    over.ClientToScreen(&screen);
    PlaceCursor(screen);
    CPoint local = screen;
    receiver.ScreenToClient(&local);
    SendMouse(receiver, Mouse::Move, local);
}

DWORD CUiTestDriver::PumpUntil(const std::function<bool()>& done, DWORD milliseconds)
{
    EnsureQtApplication();
    // The loop sleeps until the next event instead of spinning, so that a
    // test waiting for a timer leaves the processor to the others; the tick
    // wakes it for what no event announces (another process's work) and at
    // the deadline.
    QTimer tick;
    tick.start(5);
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < static_cast<qint64>(milliseconds))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return static_cast<DWORD>(clock.elapsed());
}

void CUiTestDriver::DeleteClosedWindows()
{
    EnsureQtApplication();
    // Letting events through would not do: deferred deletions wait for a loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CUiTestDriver::LookAtNextModalWindow(std::function<void(const ModalWindowView&)> look)
{
    EnsureQtApplication();
    QTimer::singleShot(0, qApp, [look = std::move(look)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ModalWindowView view;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            view.labels.push_back(CString::FromUtf8(label->text().toStdString()));
        if (const auto* buttons = dialog->findChild<QDialogButtonBox*>())
            if (const QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                view.okEnabled = ok->isEnabled();
        look(view);
        dialog->reject();
    });
}
