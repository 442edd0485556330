#include "platform/ui/Static.h"

#include "platform/ui/ControlDefs.h"

#include <QLabel>
#include <QPainter>

IMPLEMENT_DYNCREATE(CStatic, CWnd)

namespace {

// The widget keeps the text as given, so that it reads back byte for byte.
class StaticWidget : public QLabel {
public:
    using QLabel::QLabel;
    CString raw;
    bool ownerDraw = false;

protected:
    // An owner-drawn static leaves its whole face to its owner.
    void paintEvent(QPaintEvent* event) override
    {
        if (!ownerDraw)
            return QLabel::paintEvent(event);
        CWnd* wnd = CWnd::FromHandle(reinterpret_cast<HWND>(this));
        if (!wnd)
            return;
        QPainter painter(this);
        const RECT client{0, 0, width(), height()};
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
    label->setTextFormat(Qt::PlainText);
    const DWORD type = cs.style & SS_TYPEMASK;
    switch (type) {
    case SS_CENTER: label->setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case SS_RIGHT: label->setAlignment(Qt::AlignRight | Qt::AlignTop); break;
    default: label->setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    }
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    if (type == SS_ETCHEDHORZ)
        label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    else if (type == SS_BLACKRECT || type == SS_GRAYRECT) {
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, type == SS_BLACKRECT ? Qt::black : Qt::gray);
        label->setPalette(palette);
    } else if ((cs.style & SS_SUNKEN) || (cs.dwExStyle & WS_EX_STATICEDGE))
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->ownerDraw = type == SS_OWNERDRAW;
    // PENDING: SS_ICON and SS_BITMAP statics show their picture (resources and drawing layer).
    return label;
}

LRESULT CStatic::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == OCM_DRAWITEM) {
        ctl::ReflectedFlag() = true;
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

void CStatic::ApplyText(const CString& text)
{
    auto* label = dynamic_cast<StaticWidget*>(m_pWidget);
    if (!label)
        return CWnd::ApplyText(text);
    label->raw = text;
    const DWORD type = GetStyle() & SS_TYPEMASK;
    if (type != SS_ICON && type != SS_BITMAP && type != SS_ETCHEDHORZ && type != SS_OWNERDRAW)
        label->setText(DisplayText(text, GetStyle()));
}

CString CStatic::ReadText() const
{
    const auto* label = dynamic_cast<const StaticWidget*>(m_pWidget);
    return label ? label->raw : CWnd::ReadText();
}
