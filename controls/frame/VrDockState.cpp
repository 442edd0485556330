#include "controls/frame/VrDockState.h"

#include "foundation/RegistryKey.h"
#include "platform/core/Archive.h"

// The runtime class names the root as its base, as the stored record does.
IMPLEMENT_SERIAL(CVrDockState, CObject, 0)

namespace {

CString SummarySection(LPCTSTR prefix)
{
    CString section;
    section.Format("%s-Summary", prefix);
    return section;
}

CString BarSection(LPCTSTR prefix, int index)
{
    CString section;
    section.Format("%s-Bar%d", prefix, index);
    return section;
}

int ReadInt(const CString& section, LPCTSTR key, int defaultValue)
{
    return GetRegInt(section, key, defaultValue);
}

void WriteInt(const CString& section, LPCTSTR key, int value)
{
    // A value that cannot be written is not reported.
    WriteRegInt(section, key, value);
}

// The counts come from the settings file. Missing entries read as their
// defaults, but a count is believed only when the entries it announces
// could all be there: no more bar sections than the profile holds
// sections, no more bar ids than the bar's section holds values. So a
// damaged count neither runs on nor fills memory.
bool BarIdsFit(const CString& section)
{
    return ReadInt(section, "Bars", 0) <= CountRegValues(section);
}

bool CountsFit(LPCTSTR prefix, int count)
{
    if (count > CountRegSections())
        return false;
    for (int index = 0; index < count; ++index)
        if (!BarIdsFit(BarSection(prefix, index)))
            return false;
    return true;
}

} // namespace

CVrDockState::CVrDockState() = default;

CVrDockState::~CVrDockState() { Clear(); }

void CVrDockState::LoadState(LPCTSTR prefix)
{
    Clear();
    const CString summary = SummarySection(prefix);
    const int count = ReadInt(summary, "Bars", 0);
    SetScreenSize(CSize(ReadInt(summary, "ScreenCX", 0), ReadInt(summary, "ScreenCY", 0)));
    // A damaged layout is refused whole: the frame keeps the one it has.
    if (!CountsFit(prefix, count))
        return;
    for (int index = 0; index < count; ++index) {
        const UINT id = static_cast<UINT>(ReadInt(BarSection(prefix, index), "BarID", 0));
        if (id == kSubModelBarId)
            continue;
        auto* info = new CControlBarInfo;
        m_arrBarInfo.push_back(info);
        LoadBarInfo(info, prefix, index, this);
        // Nor does a dock bar take the sub-model bar back.
        std::erase(info->m_arrBarID, static_cast<UINT_PTR>(kSubModelBarId));
    }
}

BOOL CVrDockState::LoadBarInfo(CControlBarInfo* info, LPCTSTR prefix, int index, CDockState* state)
{
    const CString section = BarSection(prefix, index);
    info->m_nBarID = static_cast<UINT>(ReadInt(section, "BarID", 0));
    info->m_bVisible = ReadInt(section, "Visible", 1);
    info->m_bHorz = ReadInt(section, "Horz", 1);
    info->m_bFloating = ReadInt(section, "Floating", 0);
    info->m_pointPos = CPoint(ReadInt(section, "XPos", -1), ReadInt(section, "YPos", -1));
    state->ScalePoint(info->m_pointPos);
    info->m_nMRUWidth = static_cast<UINT>(ReadInt(section, "MRUWidth", 32767));
    info->m_bDocking = ReadInt(section, "Docking", 0);
    if (info->m_bDocking) {
        info->m_uMRUDockID = static_cast<UINT>(ReadInt(section, "MRUDockID", 0));
        info->m_rectMRUDockPos = CRect(ReadInt(section, "MRUDockLeftPos", 0), ReadInt(section, "MRUDockTopPos", 0),
                                       ReadInt(section, "MRUDockRightPos", 0), ReadInt(section, "MRUDockBottomPos", 0));
        state->ScaleRectPos(info->m_rectMRUDockPos);
        info->m_dwMRUFloatStyle = static_cast<DWORD>(ReadInt(section, "MRUFloatStyle", 0));
        info->m_ptMRUFloatPos = CPoint(ReadInt(section, "MRUFloatXPos", 0), ReadInt(section, "MRUFloatYPos", 0));
        state->ScalePoint(info->m_ptMRUFloatPos);
    }
    const int bars = BarIdsFit(section) ? ReadInt(section, "Bars", 0) : 0;
    for (int i = 0; i < bars; ++i) {
        CString key;
        key.Format("Bar#%d", i);
        info->m_arrBarID.push_back(static_cast<UINT_PTR>(static_cast<UINT>(ReadInt(section, key, 0))));
    }
    return info->m_nBarID != 0;
}

BOOL CVrDockState::SaveBarInfo(CControlBarInfo* info, LPCTSTR prefix, int index)
{
    // An empty dock bar needs no section.
    if (info->m_bDockBar && info->m_bVisible && !info->m_bFloating && info->m_pointPos == CPoint(-1, -1) &&
        info->m_arrBarID.size() <= 1)
        return FALSE;
    const CString section = BarSection(prefix, index);
    WriteInt(section, "BarID", static_cast<int>(info->m_nBarID));
    WriteInt(section, "Visible", info->m_bVisible ? 1 : 0);
    if (info->m_bFloating) {
        WriteInt(section, "Horz", info->m_bHorz ? 1 : 0);
        WriteInt(section, "Floating", 1);
    }
    if (info->m_pointPos.x != -1)
        WriteInt(section, "XPos", info->m_pointPos.x);
    if (info->m_pointPos.y != -1)
        WriteInt(section, "YPos", info->m_pointPos.y);
    if (info->m_nMRUWidth != 32767)
        WriteInt(section, "MRUWidth", static_cast<int>(info->m_nMRUWidth));
    if (info->m_bDocking) {
        WriteInt(section, "Docking", 1);
        WriteInt(section, "MRUDockID", static_cast<int>(info->m_uMRUDockID));
        WriteInt(section, "MRUDockLeftPos", info->m_rectMRUDockPos.left);
        WriteInt(section, "MRUDockTopPos", info->m_rectMRUDockPos.top);
        WriteInt(section, "MRUDockRightPos", info->m_rectMRUDockPos.right);
        WriteInt(section, "MRUDockBottomPos", info->m_rectMRUDockPos.bottom);
        WriteInt(section, "MRUFloatStyle", static_cast<int>(info->m_dwMRUFloatStyle));
        WriteInt(section, "MRUFloatXPos", info->m_ptMRUFloatPos.x);
        WriteInt(section, "MRUFloatYPos", info->m_ptMRUFloatPos.y);
    }
    if (info->m_arrBarID.size() > 1) {
        WriteInt(section, "Bars", static_cast<int>(info->m_arrBarID.size()));
        for (size_t i = 0; i < info->m_arrBarID.size(); ++i) {
            CString key;
            key.Format("Bar#%d", static_cast<int>(i));
            WriteInt(section, key, static_cast<int>(info->m_arrBarID[i]));
        }
    }
    return TRUE;
}

void CVrDockState::SaveState(LPCTSTR prefix)
{
    // The bars' hundreds of values reach the settings file in one write.
    const CRegistryWriteBatch batch;
    int index = 0;
    for (CControlBarInfo* info : m_arrBarInfo)
        if (SaveBarInfo(info, prefix, index))
            ++index;
    const CString summary = SummarySection(prefix);
    WriteInt(summary, "Bars", index);
    const CSize screen = GetScreenSize();
    WriteInt(summary, "ScreenCX", screen.cx);
    WriteInt(summary, "ScreenCY", screen.cy);
}
