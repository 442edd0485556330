#include "foundation/StatusHost.h"

#include "platform/core/MessageBox.h"
#include "platform/core/String.h"

#include <utility>

namespace {

CStatusHost* g_statusHost = nullptr;

} // namespace

CStatusHost* GetStatusHost() { return g_statusHost; }

CStatusHost* SetStatusHost(CStatusHost* host) { return std::exchange(g_statusHost, host); }

// --- The behaviour without a frame ------------------------------------------------------------

void CStatusHost::BeginStatusProgress(const CString&, int) {}
void CStatusHost::SetStatusBusy(BOOL) {}
void CStatusHost::ShowMessageOverWindow(CWnd*, const CString& text, const CString& caption)
{
    MessageBoxWithCaption(text, caption, MB_OK);
}
