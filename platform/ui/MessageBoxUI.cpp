/*
 * Shows the core code's message boxes as Qt windows. InstallScreenMessageBoxes registers
 * ShowOnScreen and a beep function; each request passed to ShowOnScreen then becomes a QMessageBox
 * that blocks until it is answered. The buttons are remembered beside their ids, so the one
 * clicked can be turned back into an answer such as IDYES.
 */
#include "platform/ui/MessageBoxUI.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/QtBridge.h"
#include "platform/ui/WinApp.h"
#include "platform/vrdll/StringTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// Button captions of the program's language.
const char* ButtonText(int id)
{
    // Language 1 gives English captions; any other value gives French ones.
    const bool english = AfxGetResourceLanguage() == 1;
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return english ? "Cancel" : "Annuler";
    case IDABORT: return english ? "&Abort" : "&Abandonner";
    case IDRETRY: return english ? "&Retry" : "&Réessayer";
    case IDIGNORE: return english ? "&Ignore" : "&Ignorer";
    case IDYES: return english ? "&Yes" : "&Oui";
    case IDNO: return english ? "&No" : "&Non";
    default: return "";
    }
}

int ShowOnScreen(const MessageBoxRequest& request)
{
    EnsureQtApplication();
    const CActivationKeeper activation;
    QMessageBox box(DefaultOwnerWidget());
    DecorateAsSystemDialog(&box);
    CString caption = request.caption;
    if (caption.IsEmpty() && AfxGetApp())
        caption = AfxGetApp()->m_pszAppName;
    box.setWindowTitle(QString::fromUtf8(caption.ToUtf8()));
    box.setText(QString::fromUtf8(request.text.ToUtf8()));
    switch (request.type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int id : MessageBoxButtons(request.type)) {
        QPushButton* b = box.addButton(QString::fromUtf8(CString(ButtonText(id)).ToUtf8()), QMessageBox::ActionRole);
        buttons.emplace_back(b, id);
        if (id == DefaultMessageBoxAnswer(request.type))
            box.setDefaultButton(b);
        // Escape answers Cancel where there is one, or presses the only button of an OK box. A
        // Yes/No box gets no escape button here, so neither answer is assumed.
        if (id == IDCANCEL || (buttons.size() == 1 && MessageBoxButtons(request.type).size() == 1))
            box.setEscapeButton(b);
    }
    box.exec();
    for (const auto& [button, id] : buttons)
        if (box.clickedButton() == button)
            return id;
    // Reached when the box ended without one of its buttons being clicked.
    return IDCANCEL;
}

} // namespace

void InstallScreenMessageBoxes()
{
    SetMessageBoxHandler(ShowOnScreen);
    SetBeepHandler([](UINT) { QApplication::beep(); });
}
