// A ".VRN" naming norm file (encodings of platform/core/Archive.cpp):
//   WORD     version (1; not tested)
//   CString  description, forbidden characters, replacement, start of the
//            counting suffix
//   DWORD    case rule, DWORD max length
//   count, then the parts, last part of a name first, each an object CItemNormeMaq:
//     WORD version (1), DWORD active, CString label, CString prefix, DWORD code,
//     object: its group (a part read before, or none; a new one is refused),
//     count, then its children as parts
#include "objects/mockup/NormeMaq.h"

#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/RegistryKey.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Path.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <filesystem>
#include <memory>
#include <string>

IMPLEMENT_SERIAL(CItemNormeMaq, CObject, 0)
IMPLEMENT_SERIAL(CNormeMaq, CObject, 0)

namespace {

constexpr WORD kBodyVersion = 1;
// Smallest archived part: version, active, two empty texts, code, null parent, empty children.
constexpr UINT kMinPartBytes = 2 + 4 + 1 + 1 + 4 + 2 + 2;
// Opening a norm's file is tried this many times while someone else holds it.
constexpr int kOpenAttempts = 100;

// Writes a list of parts as an object list: count, then each part.
void StoreParts(CArchive& ar, const CObList& parts)
{
    ar.WriteCount(static_cast<DWORD>(parts.GetCount()));
    for (POSITION pos = parts.GetHeadPosition(); pos;)
        ar.WriteObject(parts.GetNext(pos));
}

// Reads a list of parts, each a new part of its own (a reference to a part
// read before would give it two owners); `parent` becomes the parent of each.
void LoadParts(CArchive& ar, CObList& parts, CItemNormeMaq* parent)
{
    const DWORD count = ar.ReadCount();
    ar.CheckCount(count, kMinPartBytes);
    for (DWORD i = 0; i < count; ++i) {
        auto* part = static_cast<CItemNormeMaq*>(ar.ReadOwnedObject(RUNTIME_CLASS(CItemNormeMaq)));
        if (!part)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        part->m_pParent = parent;
        parts.AddTail(part);
    }
}

void DeleteParts(CObList& parts)
{
    while (!parts.IsEmpty())
        delete static_cast<CItemNormeMaq*>(parts.RemoveHead());
}

BOOL Contains(const CString& set, char ch)
{
    const std::string& bytes = set.Bytes();
    return bytes.find(ch) != std::string::npos;
}

// A label of the built-in norm: the string table's text, else the one given
// (the table may lack the id).
CString Label(UINT id, const char* fallback)
{
    CString text;
    if (id && AfxLoadString(id, text) && !text.IsEmpty())
        return text;
    return CString(fallback);
}

} // namespace

// --- CItemNormeMaq ---------------------------------------------------------------------------

CItemNormeMaq::CItemNormeMaq(LONG active, const CString& label, const CString& prefix, LONG code)
    : m_bActive(active), m_strLabel(label), m_strPrefix(prefix), m_nCode(code)
{
}

CItemNormeMaq::~CItemNormeMaq()
{
    DeleteParts(m_children);
}

void CItemNormeMaq::AddChildHead(CItemNormeMaq* child)
{
    child->m_pParent = this;
    m_children.AddHead(child);
}

void CItemNormeMaq::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kBodyVersion;
        ar << static_cast<DWORD>(m_bActive) << m_strLabel << m_strPrefix << static_cast<DWORD>(m_nCode);
        ar.WriteObject(m_pParent);
        StoreParts(ar, m_children);
        return;
    }
    WORD version = 0;
    DWORD active = 0;
    DWORD code = 0;
    ar >> version; // not tested, as the files written so far all hold 1
    ar >> active >> m_strLabel >> m_strPrefix >> code;
    m_bActive = static_cast<LONG>(active);
    m_nCode = static_cast<LONG>(code);
    // The parent is the enclosing group, read before this part: a reference
    // or the null tag. A new object here would belong to nobody.
    const DWORD createdBefore = ar.GetObjectsCreated();
    CObject* parent = ar.ReadObject(RUNTIME_CLASS(CItemNormeMaq));
    if (ar.GetObjectsCreated() != createdBefore) {
        ar.ForgetObject(parent);
        delete parent;
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    }
    // Whatever the file says, the part's parent is the group that holds it
    // (set by the reader of the enclosing list).
    DeleteParts(m_children);
    LoadParts(ar, m_children, this);
}

// --- CNormeMaq -------------------------------------------------------------------------------

CNormeMaq::~CNormeMaq()
{
    DeleteParts(m_parts);
}

void CNormeMaq::RemoveAllParts()
{
    DeleteParts(m_parts);
}

void CNormeMaq::AddPartHead(CItemNormeMaq* part)
{
    part->m_pParent = nullptr;
    m_parts.AddHead(part);
}

void CNormeMaq::SetDefaults()
{
    m_strDescription = Label(240, "Standard");
    m_strForbidden = ".:;*/\\";
    m_strReplacement = "_";
    m_strDuplicateStart = "1";
    m_nMaxLength = -1;
    m_nCase = kCaseAsIs;
    if (!m_parts.IsEmpty())
        return;

    struct Kind {
        UINT labelId;
        const char* label;
        const char* prefix;
        LONG code;
    };
    // In editor order, which is naming order.
    static const Kind kinds[] = {
        {kIdsControlComboBox, "ComboBox", "cmb", kKindCombo},     {kIdsControlListBox, "ListBox", "lst", kKindListBox},
        {kIdsControlButton, "Bouton", "btn", kKindButton},      {kIdsControlPicture, "Image", "bitmap", kKindPicture},
        {kIdsControlCheckBox, "CheckBox", "chk", kKindCheck},     {kIdsControlEditBox, "EditBox", "edt", kKindEdit},
        {kIdsControlRadioButton, "RadioButton", "opt", kKindRadio},  {0, "ListCtrl", "grd", kKindGrid},
        {kIdsControlMultiEdit, "MultiEdit", "rtf", kKindMultiEdit}, {kIdsControlActiveX, "ActiveX", "ocx", kKindActiveX},
        {kIdsControlSlider, "Slider", "slidder", kKindSlider},  {kIdsControlSpinner, "Spinner", "spinner", kKindSpinner},
    };
    auto objects = std::make_unique<CItemNormeMaq>(1, Label(kIdsNormObjects, "Objets"), CString(), CItemNormeMaq::kControlKinds);
    for (const Kind& kind : kinds)
        objects->AddChildHead(new CItemNormeMaq(1, Label(kind.labelId, kind.label), CString(kind.prefix), kind.code));

    auto types = std::make_unique<CItemNormeMaq>(0, Label(kIdsNormTypes, "Types"), CString(), CItemNormeMaq::kDataTypes);
    for (UINT k = 0; k < 24; ++k)
        types->AddChildHead(new CItemNormeMaq(1, Label(38000 + k, ""), Label(4096 + k, ""),
                                              static_cast<LONG>(CItemNormeMaq::kFirstDataType + k)));

    // Each part at the head, in naming order.
    AddPartHead(objects.release());
    AddPartHead(new CItemNormeMaq(1, Label(kIdsFreeText, "Texte libre"), CString("_"), CItemNormeMaq::kFreeText));
    AddPartHead(types.release());
    AddPartHead(new CItemNormeMaq(0, Label(kIdsNormDataSource, "Source de données"), CString("Table"), CItemNormeMaq::kDataSource));
    AddPartHead(new CItemNormeMaq(1, Label(kIdsNormLogicalName, "Nom logique"), CString("Nom logique"), CItemNormeMaq::kLogicalName));
    // Id 2031 of the string table holds another text: the label is written here.
    AddPartHead(new CItemNormeMaq(0, CString("Nom conceptuel"), CString("Nom conceptuel"),
                                  CItemNormeMaq::kConceptualName));
}

CString CNormeMaq::ApplyRules(const CString& text) const
{
    CString name = text;
    if (m_nCase == kCaseUpper)
        name.MakeUpper();
    else if (m_nCase == kCaseLower)
        name.MakeLower();

    // One pass from left to right: a replacement that holds a forbidden
    // character is put in as it stands, never searched again.
    if (!m_strForbidden.IsEmpty()) {
        std::string cleaned;
        cleaned.reserve(name.Bytes().size());
        for (const char ch : name.Bytes()) {
            if (!Contains(m_strForbidden, ch)) {
                cleaned += ch;
                continue;
            }
            if (m_strReplacement.IsEmpty())
                break;
            cleaned += m_strReplacement.Bytes();
        }
        name = CString::FromAnsi(cleaned);
    }
    if (m_nMaxLength > 0 && name.GetLength() > m_nMaxLength)
        name = name.Left(m_nMaxLength);
    return name;
}

CString CNormeMaq::FindChildPrefix(const CItemNormeMaq* group, int code)
{
    CString prefix;
    if (!group)
        return prefix;
    const CObList& children = group->GetChildren();
    for (POSITION pos = children.GetTailPosition(); pos;) {
        const auto* child = static_cast<const CItemNormeMaq*>(children.GetPrev(pos));
        if (child->m_nCode == code)
            prefix = child->m_strPrefix;
    }
    return prefix;
}

CString CNormeMaq::FormName(int kind, int dataType, const CString& source, const CString& conceptualName,
                            const CString& logicalName) const
{
    CString name;
    for (POSITION pos = m_parts.GetTailPosition(); pos;) {
        const auto* part = static_cast<const CItemNormeMaq*>(m_parts.GetPrev(pos));
        if (!part->m_bActive)
            continue;
        switch (part->m_nCode) {
        case CItemNormeMaq::kDataTypes: name += FindChildPrefix(part, dataType); break;
        case CItemNormeMaq::kControlKinds: name += FindChildPrefix(part, kind); break;
        case CItemNormeMaq::kDataSource: name += source; break;
        case CItemNormeMaq::kLogicalName: name += logicalName; break;
        case CItemNormeMaq::kConceptualName: name += conceptualName; break;
        default: name += part->m_strPrefix; break;
        }
    }
    return ApplyRules(name);
}

CString CNormeMaq::GetControlPrefix(int kind) const
{
    CString prefix;
    for (POSITION pos = m_parts.GetTailPosition(); pos;) {
        const auto* part = static_cast<const CItemNormeMaq*>(m_parts.GetPrev(pos));
        if (part->m_nCode == CItemNormeMaq::kControlKinds)
            prefix = FindChildPrefix(part, kind);
    }
    return ApplyRules(prefix);
}

CString CNormeMaq::NextSuffix(const CString& suffix) const
{
    if (suffix.IsEmpty()) {
        // An empty duplicate start would give the same suffix for ever, and
        // the search for a free name would never end.
        return m_strDuplicateStart.IsEmpty() ? CString("1") : m_strDuplicateStart;
    }
    // Counting with carries from the last character: 9 -> 0, Z -> A, z -> a;
    // a carry out of the first character puts 1, A or a before it.
    std::string text = suffix.Bytes();
    for (size_t i = text.size(); i-- > 0;) {
        const char ch = text[i];
        if (ch == '9')
            text[i] = '0';
        else if (ch == 'Z')
            text[i] = 'A';
        else if (ch == 'z')
            text[i] = 'a';
        else {
            text[i] = static_cast<char>(static_cast<unsigned char>(ch) + 1);
            return CString::FromAnsi(text);
        }
        if (i == 0) {
            const char head = ch == '9' ? '1' : (ch == 'Z' ? 'A' : 'a');
            text.insert(text.begin(), head);
        }
    }
    return CString::FromAnsi(text);
}

BOOL CNormeMaq::IsFileChanged(const CFileStatus& status) const
{
    return HasFileChanged(m_fileStatus, status);
}

void CNormeMaq::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kBodyVersion;
        ar << m_strDescription << m_strForbidden << m_strReplacement << m_strDuplicateStart;
        ar << static_cast<DWORD>(m_nCase) << static_cast<DWORD>(m_nMaxLength);
        StoreParts(ar, m_parts);
        return;
    }
    WORD version = 0;
    DWORD caseRule = 0;
    DWORD maxLength = 0;
    ar >> version; // not tested
    ar >> m_strDescription >> m_strForbidden >> m_strReplacement >> m_strDuplicateStart;
    ar >> caseRule >> maxLength;
    m_nCase = static_cast<LONG>(caseRule);
    m_nMaxLength = static_cast<LONG>(maxLength);
    DeleteParts(m_parts);
    LoadParts(ar, m_parts, nullptr);
}

void CNormeMaq::ReadFrom(CFile& file)
{
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    ar.m_strFileName = file.GetFilePath();
    try {
        Serialize(ar);
    } catch (...) {
        ar.Abort();
        throw;
    }
    ar.Close();
}

void CNormeMaq::WriteTo(CFile& file)
{
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    ar.m_strFileName = file.GetFilePath();
    try {
        Serialize(ar);
    } catch (...) {
        ar.Abort();
        throw;
    }
    ar.Close();
}

CNormeMaq* CNormeMaq::LoadFile(const CString& path)
{
    // A folder or a device under a norm's name is no norm (and is not worth a message).
    if (!IsRegularFile(path))
        return nullptr;
    std::unique_ptr<CFile> file(OpenFileRetrying(path, CFile::modeRead | CFile::shareDenyWrite, TRUE, kOpenAttempts));
    if (!file)
        return nullptr;
    auto norm = std::make_unique<CNormeMaq>();
    try {
        norm->ReadFrom(*file);
    } catch (...) {
        file->Abort();
        throw;
    }
    CFileStatus status;
    if (file->GetStatus(status))
        norm->SetFileStatus(status);
    file->Abort();
    return norm.release();
}

// --- CNormeRegistry ----------------------------------------------------------------------------

namespace {
CNormeRegistry* g_pNormeRegistry = nullptr;
}

CNormeRegistry* GetNormeRegistry()
{
    return g_pNormeRegistry;
}

CNormeRegistry* SetNormeRegistry(CNormeRegistry* registry)
{
    CNormeRegistry* previous = g_pNormeRegistry;
    g_pNormeRegistry = registry;
    return previous;
}

CNormeRegistry::~CNormeRegistry()
{
    RemoveAll();
}

BOOL CNormeRegistry::InstallShippedNorme()
{
    CString directory;
    if (!GetConfiguredDirectory(kDirNorms, directory) || !EnsureDirectory(directory, TRUE) ||
        HoldsFileMatching(directory, CString("*") + CNormeMaq::kFileExtension))
        return FALSE;
    CString path;
    if (!GetNormePath(kShippedNormeName, path))
        return FALSE;
    // Anything under that name (a link to nowhere included) is the user's.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(ToNativePath(path), error)))
        return FALSE;
    CNormeMaq norm;
    norm.SetDefaults();
    CMemFile bytes;
    norm.WriteTo(bytes);
    const std::vector<BYTE>& data = bytes.Data();
    try {
        WriteFileAtomically(path, std::string(data.begin(), data.end()));
    } catch (const CFileException& failure) {
        ReportFileError(path, failure);
        return FALSE;
    }
    return TRUE;
}

CString CNormeRegistry::GetDefaultNormeName()
{
    return GetRegString(GetDLLText(kDllMockupSection), GetDLLText(kDllDefaultNorm), "");
}

void CNormeRegistry::SetDefaultNormeName(const CString& name)
{
    WriteRegString(GetDLLText(kDllMockupSection), GetDLLText(kDllDefaultNorm), name);
}

BOOL CNormeRegistry::GetNormePath(const CString& name, CString& path)
{
    CString directory;
    if (!GetConfiguredDirectory(kDirNorms, directory))
        return FALSE;
    path = directory + name + CNormeMaq::kFileExtension;
    return TRUE;
}

void CNormeRegistry::RemoveAll()
{
    for (POSITION pos = m_norms.GetStartPosition(); pos;) {
        CString name;
        CObject* norm = nullptr;
        m_norms.GetNextAssoc(pos, name, norm);
        delete norm;
    }
    m_norms.RemoveAll();
}

CNormeMaq* CNormeRegistry::GetNorme(const CString& name)
{
    const CString key = name.IsEmpty() ? GetDefaultNormeName() : name;
    if (key.IsEmpty())
        return nullptr;
    CObject* found = nullptr;
    if (m_norms.Lookup(key, found))
        return static_cast<CNormeMaq*>(found);
    return LoadNorme(key);
}

CNormeMaq* CNormeRegistry::LoadNorme(const CString& name)
{
    CString path;
    if (name.IsEmpty() || !GetNormePath(name, path))
        return nullptr;
    CNormeMaq* norm = CNormeMaq::LoadFile(path);
    if (!norm)
        return nullptr;
    CObject* former = nullptr;
    if (m_norms.Lookup(name, former))
        delete former;
    m_norms.SetAt(name, norm);
    return norm;
}

void CNormeRegistry::RefreshNormes()
{
    // The names first: loading replaces entries of the map being walked.
    std::vector<CString> changed;
    for (POSITION pos = m_norms.GetStartPosition(); pos;) {
        CString name;
        CObject* norm = nullptr;
        m_norms.GetNextAssoc(pos, name, norm);
        CString path;
        CFileStatus status;
        if (!GetNormePath(name, path) || !CFile::GetStatus(path, status))
            continue;
        if (static_cast<CNormeMaq*>(norm)->IsFileChanged(status)) {
            // A file that turns out damaged is reported once, not at every refresh.
            static_cast<CNormeMaq*>(norm)->SetFileStatus(status);
            changed.push_back(name);
        }
    }
    for (const CString& name : changed)
        LoadNorme(name);
}
