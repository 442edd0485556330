#include "controls/ButtonMenu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <string>

namespace {

enum : UINT { kButton = 400 };

// Logs each click with what the button's flag said at that moment.
class CHost : public CWnd {
public:
    CButtonMenu* button = nullptr;
    std::string log;
    CHost() { EXPECT_TRUE(CreateEx(0, "", "Hôte", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0)); }
    void OnClicked() { log += button->m_bMenuShown ? "click(menu) " : "click "; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHost, CWnd)
    ON_BN_CLICKED(kButton, OnClicked)
END_MESSAGE_MAP()

void Mouse(QWidget* target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(ButtonMenu, ReleaseOverTheButtonMarksTheMenuBeforeTheClick)
{
    EXPECT_STREQ(RUNTIME_CLASS(CButtonMenu)->m_lpszClassName, "CButtonMenu");
    EXPECT_EQ(RUNTIME_CLASS(CButtonMenu)->m_pBaseClass, RUNTIME_CLASS(CButton));

    struct Case {
        const char* name;
        UINT menu;
        QPoint release;
        std::string log;
        BOOL shown;
    };
    const Case cases[] = {
        {"menu", 20299, QPoint(5, 5), "click(menu) ", TRUE},
        {"dragged off", 20299, QPoint(-20, -20), "", FALSE},
        {"no menu", 0, QPoint(5, 5), "click ", FALSE},
    };
    for (const Case& c : cases) {
        CHost host;
        CButtonMenu button;
        host.button = &button;
        ASSERT_TRUE(button.Create("Attributs", static_cast<DWORD>(BS_PUSHBUTTON) | WS_VISIBLE, CRect(10, 10, 110, 35), &host, kButton));
        button.m_nIDMenu = c.menu;
        button.m_bMenuShown = TRUE; // left from an earlier release: the press clears it
        Mouse(button.GetWidget(), QEvent::MouseButtonPress, QPoint(5, 5));
        Mouse(button.GetWidget(), QEvent::MouseButtonRelease, c.release);
        EXPECT_EQ(host.log, c.log) << c.name;
        EXPECT_EQ(button.m_bMenuShown, c.shown) << c.name;
    }
}
