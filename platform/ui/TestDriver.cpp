#include "platform/ui/TestDriver.h"

#include <QPixmap>
#include <QWidget>

CUiTestDriver::CUiTestDriver()
{
    m_previousHook = CDialog::SetShownHook([this](CDialog& dialog) { OnShown(dialog); });
    m_previousHandler = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return m_answer ? m_answer(request) : DefaultMessageBoxAnswer(request.type);
    });
    m_previousCommonHook = SetCommonDialogHook([this](const CommonDialogRequest& request) {
        m_common.push_back(request);
        return m_commonAnswer ? m_commonAnswer(request) : CommonDialogAnswer{};
    });
}

CUiTestDriver::~CUiTestDriver()
{
    CDialog::SetShownHook(std::move(m_previousHook));
    SetMessageBoxHandler(std::move(m_previousHandler));
    SetCommonDialogHook(std::move(m_previousCommonHook));
}

void CUiTestDriver::AnswerCommonDialogs(CCommonDialogHook answer) { m_commonAnswer = std::move(answer); }

void CUiTestDriver::OnDialog(UINT templateId, std::function<void(CDialog&)> action)
{
    m_actions[templateId].push_back(std::move(action));
}

void CUiTestDriver::AnswerMessageBoxes(std::function<int(const MessageBoxRequest&)> answer)
{
    m_answer = std::move(answer);
}

void CUiTestDriver::OnShown(CDialog& dialog)
{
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

BOOL CUiTestDriver::SaveImage(CWnd& window, const std::string& path)
{
    QWidget* widget = window.GetWidget();
    return widget && widget->grab().save(QString::fromStdString(path), "PNG");
}
