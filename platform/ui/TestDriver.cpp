#include "platform/ui/TestDriver.h"

#include "platform/ui/PropertySheet.h"

#include <QDir>
#include <QFileInfo>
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

BOOL CUiTestDriver::SaveImage(CWnd& window, const std::string& path)
{
    QWidget* widget = window.GetWidget();
    if (!widget)
        return FALSE;
    // The picture folder may not exist yet in a fresh build.
    const QString file = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    return widget->grab().save(file, "PNG");
}
