#include "platform/ui/WindowSupport.h"

#include "platform/core/Path.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QStyle>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

struct HDROP__ {
    std::vector<CString> files;
};

namespace {

const char* const kDropFilterName = "vandrelDropFiles";
const char* const kEditReflectedProperty = "vandrelEditUpdateReflected";

HWND HandleOf(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

std::vector<CString> LocalFiles(const QMimeData* data)
{
    std::vector<CString> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.push_back(FromNativePath(url.toLocalFile().toStdString()));
    return files;
}

// Turns drops of files on a window and its inner widgets (the edit field of a
// combo box takes the drops) into WM_DROPFILES for the window's object.
class DropFilter : public QObject {
public:
    explicit DropFilter(QWidget* window) : QObject(window), m_window(window) { setObjectName(kDropFilterName); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            if (LocalFiles(e->mimeData()).empty())
                return false;
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            HDROP__ drop{LocalFiles(e->mimeData())};
            if (drop.files.empty())
                return false;
            e->acceptProposedAction();
            if (CWnd* wnd = m_window ? CWnd::FromHandle(HandleOf(m_window)) : nullptr)
                wnd->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(&drop));
            return true;
        }
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> m_window;
};

QComboBox* ComboOf(const CComboBox* combo)
{
    return combo ? dynamic_cast<QComboBox*>(combo->GetWidget()) : nullptr;
}

} // namespace

void DragAcceptFiles(CWnd* wnd, BOOL accept)
{
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (!widget)
        return;
    auto* filter = widget->findChild<DropFilter*>(kDropFilterName, Qt::FindDirectChildrenOnly);
    std::vector<QWidget*> targets{widget};
    for (QWidget* child : widget->findChildren<QWidget*>())
        targets.push_back(child);
    if (accept && !filter) {
        filter = new DropFilter(widget);
        for (QWidget* target : targets) {
            target->setAcceptDrops(true);
            target->installEventFilter(filter);
        }
    } else if (!accept && filter) {
        delete filter;
        widget->setAcceptDrops(false);
    }
}

UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT size)
{
    if (!drop)
        return 0;
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(drop->files.size());
    if (index >= drop->files.size())
        return 0;
    const CString& file = drop->files[index];
    if (!buffer)
        return static_cast<UINT>(file.GetLength());
    if (size == 0)
        return 0;
    const UINT n = std::min(static_cast<UINT>(file.GetLength()), size - 1);
    std::memcpy(buffer, file.GetString(), n);
    buffer[n] = '\0';
    return n;
}

void DragFinish(HDROP drop)
{
    if (drop)
        drop->files.clear();
}

namespace ctlsupport {

void ReflectEditUpdate(CComboBox* combo)
{
    QComboBox* widget = ComboOf(combo);
    QLineEdit* edit = widget ? widget->lineEdit() : nullptr;
    if (!edit || widget->property(kEditReflectedProperty).toBool())
        return;
    widget->setProperty(kEditReflectedProperty, true);
    const HWND hWnd = HandleOf(widget);
    // Whichever object speaks for the combo now (it may be subclassed later).
    QObject::connect(edit, &QLineEdit::textEdited, widget, [hWnd] {
        if (CWnd* wnd = CWnd::FromHandle(hWnd))
            wnd->SendMessage(kReflectedCommand,
                             MAKEWPARAM(static_cast<WORD>(wnd->GetDlgCtrlID()), static_cast<WORD>(CBN_EDITUPDATE)),
                             reinterpret_cast<LPARAM>(hWnd));
    });
}

int ComboTextWidth(const CComboBox* combo, const CString& text)
{
    const QComboBox* widget = ComboOf(combo);
    return widget ? widget->fontMetrics().horizontalAdvance(QString::fromUtf8(text.ToUtf8())) : 0;
}

int VerticalScrollBarWidth(const CComboBox* combo)
{
    const QComboBox* widget = ComboOf(combo);
    return widget ? widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget) : 0;
}

void SetComboDroppedWidth(CComboBox* combo, int width)
{
    if (QComboBox* widget = ComboOf(combo))
        widget->view()->setMinimumWidth(std::max(width, 0));
}

int GetComboDroppedWidth(const CComboBox* combo)
{
    const QComboBox* widget = ComboOf(combo);
    return widget ? std::max(widget->width(), widget->view()->minimumWidth()) : 0;
}

} // namespace ctlsupport
