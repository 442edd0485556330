/*
 * Draws a static as a QLabel that can also show a picture, a frame, a filled rectangle or an
 * owner-drawn face. CreateWidget fixes the look from the style, and ApplyText then stores the text
 * and either displays it or loads the picture it names. Pictures set by message and pictures
 * loaded from text both go through Show, which keeps track of which ones the static must delete
 * itself. When painting, a picture comes first, then the owner, then the label's own text.
 */
#include "platform/ui/Static.h"

#include "platform/ui/ControlDefs.h"

#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include <cctype>
#include <memory>

IMPLEMENT_DYNCREATE(CStatic, CWnd)

namespace {

// The widget keeps the text as given, so that it reads back byte for byte.
class StaticWidget : public QLabel {
public:
    using QLabel::QLabel;
    ~StaticWidget() override { DropOwned(); }
    CString raw;
    bool ownerDraw = false;
    bool centreImage = false;
    // The picture shown: an icon or a bitmap, never both.
    HICON icon = nullptr;
    // Borrowed handles: who deletes the picture depends on whether it matches ownedIcon or
    // ownedBitmap.
    HBITMAP bitmap = nullptr;
    // What the static loaded from its text; the caller's pictures are not ours to delete.
    HICON ownedIcon = nullptr;
    std::unique_ptr<CBitmap> ownedBitmap;

    // The image is looked up from the handle at each call, and an icon goes before a bitmap.
    const QImage* Picture() const
    {
        if (icon)
            return IconImage(icon);
        if (bitmap && CBitmap::FromHandle(bitmap))
            return CBitmap::FromHandle(bitmap)->Image();
        return nullptr;
    }

    // Shows `newIcon` or `newBitmap` (or nothing) and answers the previous
    // picture of `type`, null when the static owned it (it is deleted then).
    HANDLE Show(HICON newIcon, HBITMAP newBitmap, UINT type)
    {
        HANDLE previous = type == IMAGE_ICON ? static_cast<HANDLE>(icon) : static_cast<HANDLE>(bitmap);
        // A picture the static owns is not handed back, since DropOwned may be about to delete it
        // and the caller would hold a dead handle.
        if ((previous == ownedIcon && ownedIcon) || (ownedBitmap && previous == static_cast<HBITMAP>(*ownedBitmap)))
            previous = nullptr;
        // Showing the owned picture again must not delete it, as when a caller sets the icon it
        // has just got from STM_GETICON.
        const bool keepOwned = (ownedIcon && newIcon == ownedIcon) ||
                               (ownedBitmap && !newIcon && newBitmap == static_cast<HBITMAP>(*ownedBitmap));
        if (!keepOwned)
            DropOwned();
        // Both handles are replaced right after DropOwned, so neither goes on naming a deleted
        // picture.
        icon = newIcon;
        bitmap = newIcon ? nullptr : newBitmap;
        // The static takes the size of its picture, unless SS_CENTERIMAGE keeps the size and
        // centres the picture in it.
        if (const QImage* image = Picture(); image && !centreImage)
            resize(image->size());
        update();
        return previous;
    }

    void DropOwned()
    {
        if (ownedIcon)
            DestroyIcon(ownedIcon);
        // Cleared so that a second call, for instance from the destructor, does not destroy the
        // icon twice.
        ownedIcon = nullptr;
        ownedBitmap.reset();
    }

    bool coloured = false; // the parent's colours are applied

    // A text static takes the colours its parent answers (WM_CTLCOLORSTATIC)
    // and then fills its background with them; the filled rectangles and
    // the frames keep their own.
    void AskColours(QPaintEvent* event)
    {
        const DWORD type = ctl::StyleOf(reinterpret_cast<HWND>(static_cast<QWidget*>(this))) & SS_TYPEMASK;
        if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_ETCHEDHORZ)
            return;
        const bool changed = ctl::ApplyParentColours(this, WM_CTLCOLORSTATIC, QPalette::Window, QPalette::WindowText, coloured);
        setAutoFillBackground(coloured);
        // This paint's background was filled (or not) before the colours changed.
        if (changed)
            QPainter(this).fillRect(event->rect(), palette().color(QPalette::Window));
    }

protected:
    // An owner-drawn static leaves its whole face to its owner.
    void paintEvent(QPaintEvent* event) override
    {
        if (const QImage* image = Picture()) {
            QPainter painter(this);
            // A picture larger than the static gets a negative offset and is cut evenly on both
            // sides: 32 pixels in a width of 16 start at -8.
            const QPoint at = centreImage ? QPoint((width() - image->width()) / 2, (height() - image->height()) / 2)
                                          : QPoint(0, 0);
            painter.drawImage(at, *image);
            return;
        }
        if (!ownerDraw) {
            AskColours(event);
            return QLabel::paintEvent(event);
        }
        CWnd* wnd = CWnd::FromHandle(reinterpret_cast<HWND>(this));
        if (!wnd)
            return;
        QPainter painter(this);
        const RECT client{0, 0, width(), height()};
        // The owner is asked for the whole face at each paint, and the only state it is told is
        // whether the static is disabled.
        ctl::DrawOwnerItem(wnd, painter, client, ODT_STATIC, 0, ODA_DRAWENTIRE, isEnabled() ? 0u : static_cast<UINT>(ODS_DISABLED),
                           client, 0);
    }
};

// Without SS_NOPREFIX, "&" marks the mnemonic and "&&" stands for "&".
QString DisplayText(const CString& text, DWORD style)
{
    std::string shown;
    const std::string& bytes = text.Bytes();
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (!(style & SS_NOPREFIX) && bytes[i] == '&') {
            // "Save && E&xit" shows as "Save & Exit": the first of a pair is skipped and the
            // second kept, while a single "&" is dropped, also at the end of the text.
            if (i + 1 < bytes.size() && bytes[i + 1] == '&')
                ++i;
            else
                continue;
        }
        shown += bytes[i];
    }
    return QString::fromUtf8(AnsiToUtf8(shown));
}

[[maybe_unused]] const bool registered =
    (RegisterWindowClass("STATIC", [] { return static_cast<CWnd*>(new CStatic); }), true);

} // namespace

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, "STATIC", text, style | WS_CHILD, rect, parent, id);
}

QWidget* CStatic::CreateWidget(const CREATESTRUCT& cs, QWidget* parent)
{
    auto* label = new StaticWidget(parent);
    // Without this QLabel guesses the format, and text that looks like HTML would be shown as
    // markup.
    label->setTextFormat(Qt::PlainText);
    const DWORD type = cs.style & SS_TYPEMASK;
    switch (type) {
    case SS_CENTER: label->setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case SS_RIGHT: label->setAlignment(Qt::AlignRight | Qt::AlignTop); break;
    default: label->setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    }
    // Only the three plain text types wrap; the others stay on one line.
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    if (type == SS_ETCHEDHORZ)
        label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    else if (type == SS_BLACKRECT || type == SS_GRAYRECT) {
        // The rectangle is nothing but the filled background, which is why AskColours leaves these
        // types alone.
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, type == SS_BLACKRECT ? Qt::black : Qt::gray);
        label->setPalette(palette);
    } else if ((cs.style & SS_SUNKEN) || (cs.dwExStyle & WS_EX_STATICEDGE))
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->ownerDraw = type == SS_OWNERDRAW;
    label->centreImage = (cs.style & SS_CENTERIMAGE) != 0;
    return label;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* label = dynamic_cast<StaticWidget*>(m_pWidget);
    switch (message) {
    case STM_SETICON:
        return label ? reinterpret_cast<LRESULT>(label->Show(reinterpret_cast<HICON>(wParam), nullptr, IMAGE_ICON)) : 0;
    case STM_GETICON:
        return label ? reinterpret_cast<LRESULT>(label->icon) : 0;
    case STM_SETIMAGE:
        // Other image types change nothing and answer 0.
        if (!label || (wParam != IMAGE_ICON && wParam != IMAGE_BITMAP))
            return 0;
        return reinterpret_cast<LRESULT>(wParam == IMAGE_ICON
                                             ? label->Show(reinterpret_cast<HICON>(lParam), nullptr, IMAGE_ICON)
                                             : label->Show(nullptr, reinterpret_cast<HBITMAP>(lParam), IMAGE_BITMAP));
    case STM_GETIMAGE:
        if (!label)
            return 0;
        return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(label->icon)
               : wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(label->bitmap)
                                        : 0;
    default:
        break;
    }
    if (message == OCM_DRAWITEM) {
        ctl::ReflectedFlag() = true;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

namespace {

// The text names the picture: a name, "#id", or a number alone.
void LoadPicture(StaticWidget& label, const CString& text, DWORD type)
{
    const std::string& bytes = text.Bytes();
    // One to five digits are taken as a resource number, so "101" loads resource 101 while
    // "123456" is looked up as a name. The limit also keeps std::stoul within its range.
    bool number = !bytes.empty() && bytes.size() <= 5;
    for (char c : bytes)
        number = number && std::isdigit(static_cast<unsigned char>(c));
    const LPCTSTR name = number ? MAKEINTRESOURCE(static_cast<UINT>(std::stoul(bytes))) : static_cast<LPCTSTR>(text);
    if (type == SS_ICON) {
        HICON icon = LoadIcon(nullptr, name);
        // When loading fails the picture already on show stays.
        if (!icon)
            return;
        // Showing nothing first deletes the picture loaded earlier; overwriting ownedIcon directly
        // would lose its handle. The new icon is recorded as owned before the second Show, which
        // therefore keeps it.
        label.Show(nullptr, nullptr, IMAGE_ICON);
        label.ownedIcon = icon;
        label.Show(icon, nullptr, IMAGE_ICON);
    } else {
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->LoadBitmap(name))
            return;
        label.Show(nullptr, nullptr, IMAGE_BITMAP);
        // The handle is read before the move, which leaves the local pointer empty.
        const HBITMAP handle = *bitmap;
        label.ownedBitmap = std::move(bitmap);
        label.Show(nullptr, handle, IMAGE_BITMAP);
    }
}

} // namespace

// Answers the icon shown before, or null if the static had loaded that one itself. The caller
// still owns the icon it passes in.
HICON CStatic::SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(const_cast<CStatic*>(this)->SendMessage(STM_GETICON)); }

HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(const_cast<CStatic*>(this)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

void CStatic::ApplyText(const CString& text)
{
    auto* label = dynamic_cast<StaticWidget*>(m_pWidget);
    if (!label)
        return CWnd::ApplyText(text);
    // Kept for every type, so that ReadText gives back the "&" marks and also the text of types
    // that never display it.
    label->raw = text;
    const DWORD type = GetStyle() & SS_TYPEMASK;
    // An empty text loads nothing and leaves the current picture in place.
    if ((type == SS_ICON || type == SS_BITMAP) && !text.IsEmpty())
        LoadPicture(*label, text, type);
    if (type != SS_ICON && type != SS_BITMAP && type != SS_ETCHEDHORZ && type != SS_OWNERDRAW)
        label->setText(DisplayText(text, GetStyle()));
}

CString CStatic::ReadText() const
{
    const auto* label = dynamic_cast<const StaticWidget*>(m_pWidget);
    return label ? label->raw : CWnd::ReadText();
}
