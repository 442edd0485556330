// A form object's own part, in front of its class's (encodings of
// platform/core/Archive.cpp; binding: forms/script/BoundValue.cpp; v the
// tag's version, 9 written, 8 for files before version 140; rect: 4 x SHORT):
//   DWORD tag 0xBACDCD00 | v (none in the oldest files: v -1)
//   CString object code (v >= 0); rect
//   v >= 2: binding PumpData (v 1: CString its expression)
//   v >= 3: binding Click, LONG cursor, CString tooltip, LONG help context,
//           bindings Enable, Visible
//   v >= 4: binding Initialize
//   v >= 5: SHORT group id, BYTE group info present (1), [group info],
//           SHORT layer id, the connection (a line) or the points, [the
//           object's own snap points], double angle, [rect unturned, when
//           the angle is not 0]
//   v >= 6: BYTE n, n bytes: SHORT flex horizontal, SHORT flex vertical (n >= 4)
//   v >= 7: CString tag, BYTE present, [bindings DblClick, MouseDown,
//           MouseMove, MouseUp], BYTE present, [bindings DragOver, DragDrop]
//   v >= 9: LONG tab control id, SHORT tab page

// CHyperOb: the object's part of every form object's archive, with the
// layouts of older files, and the class defaults files.

#include "forms/kit/HyperOb.h"

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "forms/kit/GroupInfo.h"
#include "forms/kit/HyperTracker.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/FileVersion.h"
#include "platform/core/Path.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The layout versions: 9 adds the tab page, 8 the repaired connections and
// group anchors, 7 the tag text and the mouse and drag procedures, 6 the
// extension block, 5 groups, layers, points, anchors and the angle, 4 the
// Initialize procedure, 3 the Click procedure to the expressions, 2 the
// PumpData binding.
constexpr int kVersionTabPages = 9;
constexpr int kVersionRepaired = 8;
constexpr int kVersionDrag = 7;
constexpr int kVersionExtension = 6;
constexpr int kVersionGroups = 5;
constexpr int kVersionInitialize = 4;
constexpr int kVersionClick = 3;
constexpr int kVersionPumpBinding = 2;
constexpr int kVersionPumpText = 1;
// The extension block written: the two flex values.
constexpr BYTE kExtensionLength = 4;

void WriteRect(CArchive& ar, const RECT& r)
{
    ar << static_cast<SHORT>(r.left) << static_cast<SHORT>(r.top) << static_cast<SHORT>(r.right)
       << static_cast<SHORT>(r.bottom);
}

CRect ReadRect(CArchive& ar)
{
    SHORT l = 0, t = 0, r = 0, b = 0;
    ar >> l >> t >> r >> b;
    return CRect(l, t, r, b);
}

void SkipBytes(CArchive& ar, UINT count)
{
    BYTE scratch[64];
    while (count > 0) {
        const UINT n = count < sizeof scratch ? count : static_cast<UINT>(sizeof scratch);
        ar.ReadExact(scratch, n);
        count -= n;
    }
}

} // namespace

void CHyperOb::SerializeCommon(CArchive& ar)
{
    // A record read is made anew; a save leaves the object as it is
    // (selected, with its minimum size).
    if (ar.IsLoading())
        EnsureGeometry();
    CHyperTracker& geo = Geo();
    if (ar.IsStoring()) {
        const int version = ar.GetFileVersion() < kFirstVersionWithFormTabPages ? kVersionRepaired : kVersionTabPages;
        ObjectArchiveTag tag(ar, this, version);
        tag.Write();
        ar << m_strObjectCode;
        WriteRect(ar, geo.m_rect);
        m_bvPumpData.Serialize(ar);
        m_bvClick.Serialize(ar);
        ar << static_cast<LONG>(m_nCursor) << m_strToolTip << static_cast<LONG>(m_nHelpContextId);
        m_bvEnable.Serialize(ar);
        m_bvVisible.Serialize(ar);
        m_bvInitialize.Serialize(ar);
        ar << static_cast<SHORT>(m_nGroupId) << static_cast<BYTE>(m_pGroupInfo ? 1 : 0);
        if (m_pGroupInfo)
            m_pGroupInfo->Serialize(ar);
        ar << static_cast<SHORT>(m_nLayerId);
        if (CConnectLink* link = GetEndMarks())
            link->Serialize(ar);
        else
            SerializePoints(ar);
        if (CAnchorHolder* own = GetAnchorHolder(1))
            own->GetFormat()->Serialize(ar);
        ar << geo.m_dAngle;
        if (geo.m_dAngle != 0.0)
            WriteRect(ar, geo.m_rectReference);
        ar << kExtensionLength << static_cast<SHORT>(m_nFlexHorizontal) << static_cast<SHORT>(m_nFlexVertical);
        ar << m_strTag;
        ar << static_cast<BYTE>(1);
        for (CBoundValue* binding : {&m_bvDblClick, &m_bvMouseDown, &m_bvMouseMove, &m_bvMouseUp})
            binding->Serialize(ar);
        ar << static_cast<BYTE>(1);
        m_bvDragOver.Serialize(ar);
        m_bvDragDrop.Serialize(ar);
        if (version >= kVersionTabPages)
            ar << static_cast<LONG>(m_nTabCtrlId) << static_cast<SHORT>(m_nTabPage);
        return;
    }

    ObjectArchiveTag tag(ar, this, kVersionTabPages);
    tag.Read();
    const int v = tag.GetVersion();
    if (v != ObjectArchiveTag::kNoTag)
        ar >> m_strObjectCode;
    geo.m_rect = ReadRect(ar);
    geo.m_rectReference = geo.m_rect;
    if (v >= kVersionPumpBinding) {
        m_bvPumpData.Serialize(ar);
    } else if (v == kVersionPumpText) {
        CString text;
        ar >> text;
        m_bvPumpData.SetExpression(text.GetString());
    }
    if (v >= kVersionClick) {
        m_bvClick.Serialize(ar);
        LONG cursor = 0, help = 0;
        ar >> cursor >> m_strToolTip >> help;
        m_nCursor = cursor;
        m_nHelpContextId = help;
        m_bvEnable.Serialize(ar);
        m_bvVisible.Serialize(ar);
    }
    if (v >= kVersionInitialize)
        m_bvInitialize.Serialize(ar);
    if (v >= kVersionGroups) {
        SHORT group = 0;
        BYTE present = 0;
        ar >> group >> present;
        m_nGroupId = group;
        if (present == 1) {
            delete m_pGroupInfo;
            m_pGroupInfo = nullptr;
            m_pGroupInfo = CreateGroupInfo();
            m_pGroupInfo->Serialize(ar);
        }
        SHORT layer = 0;
        ar >> layer;
        m_nLayerId = layer;
        if (CConnectLink* link = GetEndMarks()) {
            link->Serialize(ar);
            // Older files kept attachments that no longer held.
            if (v < kVersionRepaired)
                link->DetachFrom(nullptr);
        } else {
            SerializePoints(ar);
        }
        if (CAnchorHolder* own = GetAnchorHolder(1)) {
            own->GetFormat()->Serialize(ar);
            // A member with snap points of its own turned its group's off.
            if (v < kVersionRepaired && m_pGroupInfo && own->GetCount() >= 1)
                m_pGroupInfo->m_bAnchorsOn = FALSE;
        }
        double angle = 0.0;
        ar >> angle;
        geo.m_dAngle = angle;
        if (angle != 0.0)
            geo.m_rectReference = ReadRect(ar);
    }
    if (v >= kVersionExtension) {
        BYTE length = 0;
        ar >> length;
        // A block too short for the flex values holds none of them.
        if (length >= kExtensionLength) {
            SHORT horizontal = 0, vertical = 0;
            ar >> horizontal >> vertical;
            m_nFlexHorizontal = horizontal;
            m_nFlexVertical = vertical;
            SkipBytes(ar, length - kExtensionLength);
        } else {
            SkipBytes(ar, length);
        }
    }
    if (v >= kVersionDrag) {
        ar >> m_strTag;
        BYTE present = 0;
        ar >> present;
        if (present)
            for (CBoundValue* binding : {&m_bvDblClick, &m_bvMouseDown, &m_bvMouseMove, &m_bvMouseUp})
                binding->Serialize(ar);
        ar >> present;
        if (present) {
            m_bvDragOver.Serialize(ar);
            m_bvDragDrop.Serialize(ar);
        }
    }
    if (v >= kVersionTabPages) {
        LONG tabCtrl = 0;
        SHORT page = 0;
        ar >> tabCtrl >> page;
        m_nTabCtrlId = tabCtrl;
        m_nTabPage = page;
    }
}

// --- Defaults files ------------------------------------------------------------------------------

CString CHyperOb::GetDefaultsPath()
{
    const CString& directory = HyperSettings()->m_strObjectDefaultsDirectory;
    if (directory.IsEmpty())
        return CString();
    CString code;
    GetClassCode(code);
    if (code.IsEmpty())
        return CString();
    return directory + "/" + code;
}

namespace {

// What stands at a defaults file's name. The file is the program's own, in
// the user's settings: a link, a folder or a device there is no defaults
// file, and is neither read, written through nor removed.
enum class DefaultsEntry { Missing, Plain, Other };

// More than any object's defaults, embedded pictures included.
constexpr size_t kMaxDefaultsFileSize = 64u << 20;

DefaultsEntry LookAtDefaults(const CString& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(ToNativePath(path), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return DefaultsEntry::Missing;
    if (error || status.type() != std::filesystem::file_type::regular)
        return DefaultsEntry::Other;
    return DefaultsEntry::Plain;
}

} // namespace

BOOL CHyperOb::SerializeDefaults(int mode)
{
    const CString path = GetDefaultsPath();
    const DefaultsEntry entry = path.IsEmpty() ? DefaultsEntry::Missing : LookAtDefaults(path);
    switch (mode) {
    case -1:
        if (entry == DefaultsEntry::Other)
            return FALSE;
        if (entry == DefaultsEntry::Plain) {
            try {
                CFile::Remove(path);
            } catch (const CFileException&) {
                return FALSE;
            }
        }
        return TRUE;
    case -2:
        return entry == DefaultsEntry::Plain;
    case 1: {
        if (entry != DefaultsEntry::Plain)
            return FALSE;
        CObject* made = GetRuntimeClass()->CreateObject();
        std::unique_ptr<CHyperOb> trial(DYNAMIC_DOWNCAST(CHyperOb, made));
        if (!trial) {
            delete made;
            return FALSE;
        }
        trial->SetSite(GetSite());
        std::string bytes;
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
            return FALSE;
        try {
            if (!file.ReadRest(bytes, kMaxDefaultsFileSize))
                return FALSE;
        } catch (const CFileException&) {
            return FALSE;
        }
        file.Abort();
        const auto load = [&bytes](CHyperOb& into) {
            CMemFile image(std::vector<BYTE>(bytes.begin(), bytes.end()));
            CArchive ar(&image, CArchive::load, 4096);
            into.Serialize(ar);
        };
        // A trial reading first, so that a bad file leaves the object as it
        // was; then the object itself, which keeps what the file does not hold
        // (the colours the view gave a new object) and its own code.
        try {
            load(*trial);
        } catch (const CException&) {
            return FALSE;
        }
        const CString code = m_strObjectCode;
        try {
            load(*this);
        } catch (const CException&) {
            m_strObjectCode = code;
            return FALSE;
        }
        m_strObjectCode = code;
        return TRUE;
    }
    case 0: {
        if (path.IsEmpty() || entry == DefaultsEntry::Other)
            return FALSE;
        // Written whole or not at all: a failed store keeps the previous file.
        CMemFile image;
        try {
            CArchive ar(&image, CArchive::store, 4096);
            Serialize(ar);
            ar.Close();
            const std::vector<BYTE>& bytes = image.Data();
            // Replaced by its name: a link put there since the look is refused too.
            WriteSettingsFile(path, std::string(bytes.begin(), bytes.end()));
        } catch (const CException&) {
            return FALSE;
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CHyperOb::SaveAsDefault()
{
    const CString& directory = HyperSettings()->m_strObjectDefaultsDirectory;
    if (directory.IsEmpty())
        return;
    std::error_code error;
    std::filesystem::create_directories(ToNativePath(directory), error);
    // Stored at the origin, so that a new object takes only the size.
    EnsureGeometry();
    CRect& rect = m_pTracker->m_rect;
    const CRect kept = rect;
    rect.OffsetRect(-kept.left, -kept.top);
    SerializeDefaults(0);
    rect = kept;
}
