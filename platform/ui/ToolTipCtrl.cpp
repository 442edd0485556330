/*
 * Keeps one text per tool window and, through Show, copies it into the Qt widget's own tool tip
 * whenever a text or the active flag changes.
 */
#include "platform/ui/ToolTipCtrl.h"

#include <QWidget>

namespace {

QString ToQt(const CString& text) { return QString::fromUtf8(text.ToUtf8()); }

CString FromQt(const QString& text) { return CString::FromUtf8(text.toUtf8().toStdString()); }

} // namespace

BOOL CToolTipCtrl::Create(CWnd* parent)
{
    m_pParent = parent;
    return parent != nullptr;
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const CString& text)
{
    if (!tool)
        return FALSE;
    // A window is held once, so adding it again only replaces its text.
    for (Tool& known : m_tools)
        if (known.window == tool) {
            known.text = text;
            Show(known);
            return TRUE;
        }
    m_tools.push_back({tool, text});
    Show(m_tools.back());
    return TRUE;
}

void CToolTipCtrl::Activate(BOOL activate)
{
    m_bActive = activate;
    for (const Tool& tool : m_tools)
        Show(tool);
}

CString CToolTipCtrl::GetToolText(const CWnd* tool) const
{
    for (const Tool& known : m_tools)
        if (known.window == tool)
            return known.text;
    return CString();
}

// Reads the widget itself, not m_tools, so it tells what Show last applied or other code set
// there.
CString CToolTipCtrl::GetShownTip(const CWnd* tool)
{
    QWidget* widget = tool ? tool->GetWidget() : nullptr;
    return widget ? FromQt(widget->toolTip()) : CString();
}

// The tool's window must still exist here. One without a widget is skipped but keeps its text,
// which a later Activate or AddTool applies.
void CToolTipCtrl::Show(const Tool& tool) const
{
    if (QWidget* widget = tool.window->GetWidget())
        widget->setToolTip(m_bActive ? ToQt(tool.text) : QString());
}
