// A ".ws" file: text lines (Windows-1252, CR LF), "text" quoted (a name
// escapes with a backslash, a path doubles its quotes; paths relative to the
// workspace file):
//   line 1   @vernum <version>                     (2 written)
//   line 2   @code VR_WORKSPACE
//   line 3   @nom "workspace name"
//   then one line per entry, d its depth (1 under the root, at most one deeper
//   than the line before), k its kind:
//     @i d @t 102 @g <1-4> @n "group"            group (3: of the workspace, 4: of a model)
//     @d "text"                                   a line of the group above's description
//     @i d @t 103 @f "model" @n "name" @o <0|1>  model, reference only or not
//     @i d @t 104 @f "model" @n "sub-model"      sub-model of the model above
//     @i d @t 109 @f "mock-up" @n "name"         mock-up
//     @i d @t 118 @f "file" @fc "full path" @n "name"   linked file
//     @i d @t 101|108 @n "label"                 older note or label: read as a group
#include "workspace/WorkspaceFile.h"

#include "document/DocumentHeader.h"
#include "document/ProjectMembership.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathUtilities.h"
#include "foundation/TextTokenizer.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "workspace/ExplorerLienFichier.h"
#include "workspace/VrItem.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr UINT kIdsBadWorkspaceFormat = 29; // "Format de fichier incorrect (ligne %u) !"

constexpr UINT kWorkspaceVersion = 2;
// Far beyond the lines of any workspace: a larger file is no workspace of ours.
constexpr size_t kMaxWorkspaceBytes = 64u << 20;
// These words are the file format itself, shared by CReader and FormatEntryLine, so changing one
// makes existing workspace files unreadable.
const char* const kKeyVersion = "@vernum";
const char* const kKeyCode = "@code";
const char* const kFileKind = "VR_WORKSPACE";
const char* const kKeyName = "@nom";
const char* const kKeyIndent = "@i";
const char* const kKeyType = "@t";
const char* const kKeyGroup = "@g";
const char* const kKeyFile = "@f";
const char* const kKeyLabel = "@n";
const char* const kKeyDescription = "@d";
const char* const kKeyReferenceOnly = "@o";
const char* const kKeyFullPath = "@fc";

// The explorer's image of a placeholder.
constexpr WORD kImageMissing = 19;

// What the original wrote in text mode.
const char* const kLineEnd = "\r\n";

// The numbers serve both as the "@t" value of a line and as m_nKind of the tree item, so the two
// cannot be renumbered apart. A placeholder is the exception to the match: its item has kind 118,
// while its line is written with the kind of the entry it stands for.
enum : int {
    kKindOldNote = 101,
    kKindGroup = 102,
    kKindModel = 103,
    kKindSubModel = 104,
    kKindOldLabel = 108,
    kKindMockup = 109,
    kKindLinkedFile = 118,
};

// The model kind a path's extension gives.
WORD ModelKindOfPath(const CString& path)
{
    const CString extension = GetFileExtension(path);
    if (extension.CompareNoCase("MLR") == 0)
        return 3;
    if (extension.CompareNoCase("MGA") == 0)
        return 4;
    // Every other extension, or none, counts as kind 1, so the function has no failure result.
    return 1;
}

// A quoted name, label or description: quotes and backslashes escaped.
CString QuoteName(const CString& text)
{
    // Works on a copy because EscapeDelimiter changes its argument in place. A name holding a
    // quote, such as 5" pipe, becomes "5\" pipe", which CLineTokens::Quoted undoes with the same
    // escape character.
    CString escaped = text;
    EscapeDelimiter(escaped, '"', '\\');
    return "\"" + escaped + "\"";
}

// A quoted path, as it is.
CString QuotePath(const CString& path) { return "\"" + path + "\""; }

// A number read as the original did: its leading digits, 0 without any.
DWORD LeadingNumber(const CString& token)
{
    // Stops at the first character that is not a digit: "12ab" gives 12, "ab" and "-3" give 0.
    // Callers for which 0 is no valid value have to refuse it themselves, as Entry does for the
    // depth and Group for its type.
    DWORD value = 0;
    for (int i = 0; i < token.GetLength() && token[i] >= '0' && token[i] <= '9'; ++i)
        value = value * 10 + static_cast<DWORD>(token[i] - '0');
    return value;
}

// One line's tokens: blanks and comments skipped, the double quote a token by itself.
class CLineTokens {
public:
    explicit CLineTokens(const CString& line)
    {
        m_tokenizer.SetDelimiters("\"");
        m_tokenizer.SetText(line);
    }
    // EntryLine tries "@i" and then "@d" on the same tokens, so it relies on a failed match
    // leaving the token unread.
    bool Keyword(const char* keyword) { return m_tokenizer.ExpectToken(keyword, TRUE) != FALSE; }
    // Fails when the line has ended, not when the token is no number: such a token gives 0 and
    // true.
    bool Number(DWORD& value)
    {
        const CString token = m_tokenizer.NextToken();
        value = LeadingNumber(token);
        return !token.IsEmpty();
    }
    bool Token(CString& token)
    {
        token = m_tokenizer.NextToken();
        return !token.IsEmpty();
    }
    // A quoted text after `keyword`: names escape with a backslash, paths double their quotes.
    bool Quoted(const char* keyword, bool isPath, CString& text)
    {
        // A null keyword reads the quoted text straight away. The closing quote is a token of its
        // own and has to be consumed here, or the next Keyword or End would meet it.
        if (keyword && !Keyword(keyword))
            return false;
        if (!m_tokenizer.ExpectToken("\"", TRUE))
            return false;
        // A path is read with no escape character, so the backslashes of "..\models\a.mlr" stay as
        // they are; with the one for names they would be taken as escapes.
        if (!m_tokenizer.ReadUntil(text, "\"", isPath ? '\0' : '\\', FALSE, FALSE))
            return false;
        return m_tokenizer.ExpectToken("\"", TRUE) != FALSE;
    }
    // Each kind of line ends its checks with this, so an extra token after the last field makes
    // the line a format error.
    bool End() { return m_tokenizer.NextToken().IsEmpty(); }

private:
    CTextTokenizer m_tokenizer;
};

} // namespace

// Hands out a copy of the pointer list; the items still belong to the entry.
void CWorkspaceEntries::GetChildren(const CVrItem& entry, std::vector<CVrItem*>& children) const
{
    children = entry.Children();
}

// ---------------------------------------------------------------------------
// Reading

class CWorkspaceFile::CReader {
public:
    // The path is that of the workspace file and serves as the base for the relative paths in it.
    // The host is kept by reference and has to outlive the reader.
    CReader(CWorkspaceFileHost& host, const CString& path) : m_host(host), m_strPath(path) {}

    // False on a format error of the line.
    bool HeaderLine(UINT number, const CString& line, CString& name)
    {
        CLineTokens tokens(line);
        CString value;
        switch (number) {
        case 1: return tokens.Keyword(kKeyVersion) && tokens.Token(value) && tokens.End();
        case 2: return tokens.Keyword(kKeyCode) && tokens.Keyword(kFileKind) && tokens.End();
        default: return tokens.Quoted(kKeyName, false, name) && tokens.End();
        }
    }

    // Has to run before the first EntryLine, since Entry takes the parent from the back of the
    // stack. The root sits at index 0, so an entry of depth 1 finds it as parent.
    void Start(CVrItem* root)
    {
        m_stack.assign(1, root);
        m_pModelsParent = root;
    }

    // A line is either an entry or a piece of description. Anything else, a blank line included,
    // is a format error.
    bool EntryLine(const CString& line)
    {
        CLineTokens tokens(line);
        if (tokens.Keyword(kKeyIndent))
            return Entry(tokens);
        CString text;
        if (!tokens.Quoted(kKeyDescription, false, text))
            return false;
        // Description lines go to the group read just before them. After an entry of another kind
        // m_pGroup is null, and the text is checked for its form but dropped.
        if (m_pGroup) {
            // The lines "a" and "b" give "a\r\nb", which FormatEntryLine splits into the same two
            // lines again.
            if (!m_pGroup->m_strDescription.IsEmpty())
                m_pGroup->m_strDescription += "\r\n";
            m_pGroup->m_strDescription += text;
        }
        return true;
    }

    // The sub-models left over from a model are added when a later line ends that model; the last
    // model has no such line, so the caller has to call this after the last one.
    void Finish() { CompleteModel(); }

private:
    bool Entry(CLineTokens& tokens)
    {
        DWORD number = 0;
        if (!tokens.Number(number))
            return false;
        // Kept to 16 bits, as the writer does with the level.
        const UINT depth = static_cast<WORD>(number);
        // The writer never goes below the root's children.
        if (depth == 0 || depth > m_nPreviousDepth + 1 || depth > kMaxDepth)
            return false;
        // m_nPreviousDepth starts at 0, so the first entry has to be of depth 1. After a line of
        // depth 2, depths 1 to 3 are accepted and 4 is refused.
        m_nPreviousDepth = depth;
        // Cuts the stack back to the ancestors of the new entry: with root, group and model on it,
        // a line of depth 2 removes the model and gets the group as parent. Sub-models and
        // mock-ups are not pushed, so a line one deeper than a sub-model falls to the nearest item
        // that was.
        while (m_stack.size() > depth)
            m_stack.pop_back();
        CVrItem* parent = m_stack.back();
        // Ends the description of the group before; AddGroup sets the pointer again when this
        // entry is a group too.
        m_pGroup = nullptr;
        DWORD kind = 0;
        if (!tokens.Keyword(kKeyType) || !tokens.Number(kind))
            return false;
        switch (kind) {
        case kKindOldNote:
        case kKindOldLabel: return OldGroup(tokens, parent);
        case kKindGroup: return Group(tokens, parent);
        case kKindModel: return Model(tokens, parent);
        case kKindSubModel: return SubModel(tokens, parent);
        // The one kind that gets no parent: Mockup takes m_pModelsParent instead.
        case kKindMockup: return Mockup(tokens);
        case kKindLinkedFile: return LinkedFile(tokens, parent);
        default: return false;
        }
    }

    // These lines have no "@g" field. The item made is an ordinary group under the workspace, so
    // the next save writes it as kind 102.
    bool OldGroup(CLineTokens& tokens, CVrItem* parent)
    {
        CString label;
        if (!tokens.Quoted(kKeyLabel, false, label) || !tokens.End())
            return false;
        // Comes before AddGroup so that the remaining sub-models go below the old model. The model
        // is then cleared, because CompleteModel run again on it would add its sub-models a second
        // time.
        CompleteModel();
        m_pModel = nullptr;
        CVrItem* item = AddGroup(parent, label, CVrGroupe::kUnderWorkspace);
        m_pModelsParent = item;
        return true;
    }

    bool Group(CLineTokens& tokens, CVrItem* parent)
    {
        DWORD type = 0;
        CString name;
        if (!tokens.Keyword(kKeyGroup) || !tokens.Number(type) || type < 1 || type > 4)
            return false;
        if (!tokens.Quoted(kKeyLabel, false, name) || !tokens.End())
            return false;
        // Only a group of models proper ends the model before it; the older
        // type 3, read as one, does not.
        if (type == 1) {
            CompleteModel();
            m_pModel = nullptr;
        }
        // Types 1 and 3 give kUnderWorkspace, types 2 and 4 give kUnderModel. A group read as type
        // 3 or 4 is therefore written back as 1 or 2.
        const int kind = type == 3 ? CVrGroupe::kUnderWorkspace : type == 4 ? CVrGroupe::kUnderModel
                                                                              : static_cast<int>(type);
        CVrItem* item = AddGroup(parent, name, kind);
        // Mock-ups that follow go into this group; a group under a model leaves their place
        // unchanged.
        if (kind == CVrGroupe::kUnderWorkspace)
            m_pModelsParent = item;
        return true;
    }

    bool Model(CLineTokens& tokens, CVrItem* parent)
    {
        CString stored, name;
        DWORD referenceOnly = 0;
        // The whole line is checked before anything is changed, so a bad line adds nothing to the
        // tree.
        if (!tokens.Quoted(kKeyFile, true, stored) || !tokens.Quoted(kKeyLabel, false, name) ||
            !tokens.Keyword(kKeyReferenceOnly) || !tokens.Number(referenceOnly) || !tokens.End())
            return false;
        // Still concerns the model before; it needs m_pModel, m_pSubModelsParent and m_placed as
        // they were, so it has to precede the assignments below.
        CompleteModel();
        const CString path = ResolveRelativePath(m_strPath, stored);
        CDocumentHeader* header =
            IsRegularFile(path) ? m_host.OpenModelHeader(path, name, ModelKindOfPath(path)) : nullptr;
        // The placeholder keeps path, name and reference flag, from which FormatEntryLine rebuilds
        // the same kind of model line. Saving a workspace while a model is out of reach thus does
        // not lose the entry.
        if (!header) {
            auto* link = new CExplorerLienFichier;
            link->SetPath(path, FALSE);
            link->m_strName = name;
            link->m_nRole = CExplorerLienFichier::kMissingModel;
            link->m_wImage = kImageMissing;
            link->m_nReferenceOnly = static_cast<LONG>(referenceOnly);
            // Pushed like a real model so that the deeper lines after it nest below it. With
            // m_pModel null, its sub-model lines become placeholders as well.
            m_stack.push_back(AddEntry(parent, name, kKindLinkedFile, new CVrItemData(link)));
            m_pModel = nullptr;
            return true;
        }
        header->SetReferenceOnly(referenceOnly);
        m_pModelsParent = parent;
        CVrItem* item = AddEntry(parent, name, kKindModel, SharedData(header));
        m_stack.push_back(item);
        m_pModel = header;
        // The resolved path is what SubModel compares with, not the path the header gives.
        m_strModelPath = path;
        // Until a line places a sub-model, those left over go directly below the model.
        m_pSubModelsParent = item;
        m_placed.clear();
        return true;
    }

    bool SubModel(CLineTokens& tokens, CVrItem* parent)
    {
        CString stored, name;
        if (!tokens.Quoted(kKeyFile, true, stored) || !tokens.Quoted(kKeyLabel, false, name) || !tokens.End())
            return false;
        const CString path = ResolveRelativePath(m_strPath, stored);
        // A sub-model line belongs to the current model when its path matches, whatever the case
        // of the letters. With another path, or no current model, it becomes a placeholder.
        if (m_pModel && path.CompareNoCase(m_strModelPath) == 0) {
            CProjectVue* entry = m_pModel->FindProjectVueByName(name);
            // A name that the model no longer has is passed over without an error: the line was
            // well formed, and the model decides which sub-models exist.
            if (entry) {
                AddEntry(parent, entry->GetName(), kKindSubModel, SharedData(entry));
                m_placed.push_back(entry);
                // The sub-models without a line will join this one, for example inside the group
                // the user put it in.
                m_pSubModelsParent = parent;
            }
            return true;
        }
        AddPlaceholder(parent, path, name, CExplorerLienFichier::kMissingSubModel);
        return true;
    }

    bool Mockup(CLineTokens& tokens)
    {
        CString stored, name;
        if (!tokens.Quoted(kKeyFile, true, stored) || !tokens.Quoted(kKeyLabel, false, name) || !tokens.End())
            return false;
        const CString path = ResolveRelativePath(m_strPath, stored);
        CObject* mockup = IsRegularFile(path) ? m_host.OpenMockup(path, name) : nullptr;
        if (mockup) {
            // Goes beside the last model opened, or into the workspace group read since; the depth
            // on the line does not choose the parent.
            AddEntry(m_pModelsParent, name, kKindMockup, SharedData(mockup));
            return true;
        }
        AddPlaceholder(m_pModelsParent, path, name, CExplorerLienFichier::kMissingMockup);
        m_pModel = nullptr;
        return true;
    }

    bool LinkedFile(CLineTokens& tokens, CVrItem* parent)
    {
        CString stored, full, name;
        if (!tokens.Quoted(kKeyFile, true, stored) || !tokens.Quoted(kKeyFullPath, true, full) ||
            !tokens.Quoted(kKeyLabel, false, name) || !tokens.End())
            return false;
        CString path = ResolveRelativePath(m_strPath, stored);
        // The relative path comes first, so a workspace moved together with its files finds the
        // moved ones. The full path helps when the workspace moved alone. If neither exists, the
        // relative one is kept.
        if (!FileExists(path) && FileExists(full))
            path = full;
        auto* link = new CExplorerLienFichier;
        link->SetPath(path, FALSE);
        link->m_strName = name;
        link->m_wImage = static_cast<WORD>(m_host.GetLinkedFileImage(path));
        // The item stays an ordinary linked file with this role as its mark; on writing it takes
        // the same branch as a file that exists.
        if (!FileExists(path))
            link->m_nRole = CExplorerLienFichier::kMissingFile;
        // Pushed, so deeper lines that follow are accepted as its children.
        m_stack.push_back(AddEntry(parent, name, kKindLinkedFile, new CVrItemData(link)));
        m_pModel = nullptr;
        return true;
    }

    // The sub-models of the current model that no line placed go after the last one placed.
    void CompleteModel()
    {
        // Compares by pointer with m_placed: if a model has A, B and C and a line placed B, then A
        // and C are added after it. It leaves m_pModel set, so a caller that reads on has to
        // replace or clear it, or the next call would add everything again.
        if (!m_pModel)
            return;
        const CObList& entries = m_pModel->GetProjectVues();
        for (POSITION pos = entries.GetHeadPosition(); pos;) {
            auto* entry = static_cast<CProjectVue*>(entries.GetNext(pos));
            if (std::find(m_placed.begin(), m_placed.end(), entry) == m_placed.end())
                AddEntry(m_pSubModelsParent, entry->GetName(), kKindSubModel, SharedData(entry));
        }
        m_placed.clear();
    }

    // Pushes the item so that deeper lines become its children, and sets m_pGroup so that the "@d"
    // lines that follow reach its description.
    CVrItem* AddGroup(CVrItem* parent, const CString& name, int kind)
    {
        auto* group = new CVrGroupe;
        group->m_strName = name;
        group->m_nGroupKind = kind;
        CVrItem* item = AddEntry(parent, name, kKindGroup, new CVrItemData(group));
        m_stack.push_back(item);
        m_pGroup = group;
        return item;
    }

    // Unlike the missing models and linked files, these items are not pushed, just as the
    // sub-models and mock-ups they replace are not.
    void AddPlaceholder(CVrItem* parent, const CString& path, const CString& name, int role)
    {
        auto* link = new CExplorerLienFichier;
        link->SetPath(path, FALSE);
        link->m_strName = name;
        link->m_nRole = role;
        link->m_wImage = kImageMissing;
        AddEntry(parent, name, kKindLinkedFile, new CVrItemData(link));
    }

    // The item takes over the one reference the caller holds on the data, and the parent takes
    // over the item, so deleting the root releases the whole tree.
    static CVrItem* AddEntry(CVrItem* parent, const CString& label, int kind, CVrItemData* data)
    {
        auto* item = new CVrItem;
        item->Set(label, kind, data);
        parent->AddChild(item);
        return item;
    }

    // Every entry of one model or sub-model shares its data.
    CVrItemData* SharedData(CObject* object)
    {
        // New data starts with a count of 1, which is the first item's reference; each later use
        // adds one for its own item. Two separate data for one object would each count down to
        // zero and could delete it twice.
        auto found = m_shared.find(object);
        if (found == m_shared.end()) {
            auto* data = new CVrItemData(object);
            m_shared.emplace(object, data);
            return data;
        }
        found->second->AddRef();
        return found->second;
    }

    // The pointers below are borrowed: the items belong to the tree and the group to its item's
    // data.
    CWorkspaceFileHost& m_host;
    CString m_strPath;
    // The root and the open ancestors of the next entry, outermost first; never empty once Start
    // has run.
    std::vector<CVrItem*> m_stack;
    UINT m_nPreviousDepth = 0;
    CVrItem* m_pModelsParent = nullptr;
    CVrItem* m_pSubModelsParent = nullptr;
    CVrGroupe* m_pGroup = nullptr;
    CDocumentHeader* m_pModel = nullptr;
    CString m_strModelPath;
    // Sub-models of m_pModel that already have an item; valid for that model alone, hence emptied
    // when a new one starts.
    std::vector<CProjectVue*> m_placed;
    // Holds no reference of its own, so its pointers stay good only because no item is deleted
    // while reading.
    std::map<CObject*, CVrItemData*> m_shared;
};

// Fills `status` as soon as the file is open, so it is set even when the content then turns out
// empty or badly formed. `report` governs the messages about file errors; the format message of
// ReadText does not depend on it.
WORD CWorkspaceFile::Read(BOOL report, CVrItem*& root, CFileStatus& status)
{
    root = nullptr;
    CFile file;
    CFileException error;
    if (!file.Open(m_strPath, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        // Causes other than the ones singled out below end as a plain open error.
        WORD result = kWorkspaceOpenError;
        if (error.m_cause == CFileException::accessDenied || error.m_cause == CFileException::sharingViolation)
            result = kWorkspaceInUse;
        else if (error.m_cause == CFileException::fileNotFound)
            result = kWorkspaceNotFound;
        if (report)
            ReportFileError(m_strPath, error);
        return result;
    }
    // The status of the file read, whatever replaces it meanwhile.
    file.GetStatus(status);
    std::string bytes;
    try {
        if (!file.ReadRest(bytes, kMaxWorkspaceBytes)) {
            if (report)
                ReportFileTooLarge(m_strPath);
            return kWorkspaceOpenError;
        }
    } catch (const CFileException& failed) {
        if (report)
            ReportFileError(m_strPath, failed);
        return kWorkspaceOpenError;
    }
    file.Abort();
    if (bytes.empty())
        return kWorkspaceEmpty;
    return ReadText(CString::FromAnsi(bytes), root);
}

WORD CWorkspaceFile::ReadText(const CString& text, CVrItem*& root)
{
    root = nullptr;
    m_nErrorLine = 0;
    if (text.IsEmpty())
        return kWorkspaceEmpty;
    CReader reader(m_host, m_strPath);
    CString name;
    UINT number = 0;
    bool good = true;
    // A last line without a line feed is read up to the end of the text; a final line feed does
    // not start another, empty line.
    for (int start = 0; good && start < text.GetLength();) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        if (!line.IsEmpty() && line[line.GetLength() - 1] == '\r')
            line = line.Left(line.GetLength() - 1);
        start = end + 1;
        ++number;
        if (number <= 3) {
            good = reader.HeaderLine(number, line, name);
            if (good && number == 3) {
                root = new CVrItem;
                // The root is of kind 100 and has no data; its label alone holds the workspace
                // name.
                root->Set(name, 100, nullptr);
                reader.Start(root);
            }
        } else {
            good = reader.EntryLine(line);
        }
    }
    // A file that stops before its header lines end is wrong on the next one.
    if (good && number < 3) {
        good = false;
        ++number;
    }
    if (!good) {
        m_nErrorLine = static_cast<WORD>(number);
        CString message;
        message.Format(AfxLoadString(kIdsBadWorkspaceFormat).GetString(), m_nErrorLine);
        AfxMessageBox(message, MB_OK);
        return kWorkspaceBadFormat;
    }
    reader.Finish();
    return kWorkspaceRead;
}

// ---------------------------------------------------------------------------
// Writing

CString CWorkspaceFile::FormatEntryLine(UINT level, const CVrItem& entry) const
{
    // An empty result means that the item cannot be written; FormatWorkspace then leaves it out
    // with all below it.
    CObject* object = entry.GetDataObject();
    if (!object)
        return CString();
    const auto relative = [this](const CString& path) { return QuotePath(MakeRelativePath(m_strPath, path)); };
    // "@f" path and "@n" name: what a sub-model and a mock-up line hold.
    const auto pathAndName = [&](int kind, const CString& path, const CString& name) {
        CString line;
        // The quoted strings are temporaries that live until the end of the Format call, so their
        // pointers may be passed here but not kept.
        line.Format("%s %u %s %u %s %s %s %s%s", kKeyIndent, static_cast<UINT>(static_cast<WORD>(level)), kKeyType,
                    static_cast<UINT>(kind), kKeyFile, static_cast<LPCTSTR>(relative(path)), kKeyLabel,
                    static_cast<LPCTSTR>(QuoteName(name)), kLineEnd);
        return line;
    };
    // Serves both a model that is open and the placeholder of a missing one, which keeps their
    // lines alike.
    const auto modelLine = [&](const CString& path, const CString& name, DWORD referenceOnly) {
        CString line;
        line.Format("%s %u %s %u %s %s %s %s %s %u%s", kKeyIndent, static_cast<UINT>(static_cast<WORD>(level)),
                    kKeyType, static_cast<UINT>(kKindModel), kKeyFile, static_cast<LPCTSTR>(relative(path)), kKeyLabel,
                    static_cast<LPCTSTR>(QuoteName(name)), kKeyReferenceOnly, static_cast<UINT>(referenceOnly),
                    kLineEnd);
        return line;
    };
    switch (entry.m_nKind) {
    case kKindGroup: {
        const auto* group = DYNAMIC_DOWNCAST(CVrGroupe, object);
        if (!group)
            return CString();
        CString text;
        // Name and kind come from the group object, not from the label of the tree item.
        text.Format("%s %u %s %u %s %u %s %s%s", kKeyIndent, static_cast<UINT>(static_cast<WORD>(level)), kKeyType,
                    static_cast<UINT>(kKindGroup), kKeyGroup, static_cast<UINT>(group->m_nGroupKind), kKeyLabel,
                    static_cast<LPCTSTR>(QuoteName(group->m_strName)), kLineEnd);
        // One line per line of the description; only a CR before its LF goes.
        const CString& description = group->m_strDescription;
        int start = 0;
        // Runs at least once, so a group without description still gets one line, @d "". "a\r\nb"
        // gives the lines "a" and "b"; "a\n" gives "a" and an empty one.
        for (;;) {
            const int end = description.Find('\n', start);
            CString part = description.Mid(start, end < 0 ? description.GetLength() - start : end - start);
            if (end >= 0 && !part.IsEmpty() && part[part.GetLength() - 1] == '\r')
                part = part.Left(part.GetLength() - 1);
            text += CString(kKeyDescription) + " " + QuoteName(part) + kLineEnd;
            if (end < 0)
                break;
            start = end + 1;
        }
        return text;
    }
    case kKindModel: {
        const auto* header = DYNAMIC_DOWNCAST(CDocumentHeader, object);
        CString name;
        if (!header || !m_host.GetModelEntryName(header, name))
            return CString();
        return modelLine(header->GetPathName(), name, header->GetReferenceOnly());
    }
    case kKindSubModel: {
        const auto* subModel = DYNAMIC_DOWNCAST(CProjectVue, object);
        // The path on the line is that of the model, so a sub-model without a header has nothing
        // to be found by.
        if (!subModel || !subModel->GetHeader())
            return CString();
        return pathAndName(kKindSubModel, subModel->GetHeader()->GetPathName(), subModel->GetName());
    }
    case kKindMockup: {
        CString path, name;
        if (!m_host.GetMockupEntry(object, path, name))
            return CString();
        return pathAndName(kKindMockup, path, name);
    }
    case kKindLinkedFile: {
        const auto* link = DYNAMIC_DOWNCAST(CExplorerLienFichier, object);
        if (!link)
            return CString();
        // A placeholder is written as what it stands for, so the real object is tried again at the
        // next reading.
        switch (link->m_nRole) {
        case CExplorerLienFichier::kMissingModel:
            return modelLine(link->m_strPath, link->m_strName, static_cast<DWORD>(link->m_nReferenceOnly));
        case CExplorerLienFichier::kMissingSubModel:
            return pathAndName(kKindSubModel, link->m_strPath, link->m_strName);
        case CExplorerLienFichier::kMissingMockup:
            return pathAndName(kKindMockup, link->m_strPath, link->m_strName);
        default: {
            CString line;
            // Both paths are written, the relative one for a workspace moved with its files and
            // the full one as the fallback of LinkedFile.
            line.Format("%s %u %s %u %s %s %s %s %s %s%s", kKeyIndent, static_cast<UINT>(static_cast<WORD>(level)),
                        kKeyType, static_cast<UINT>(kKindLinkedFile), kKeyFile,
                        static_cast<LPCTSTR>(relative(link->m_strPath)), kKeyFullPath,
                        static_cast<LPCTSTR>(QuotePath(link->m_strPath)), kKeyLabel,
                        static_cast<LPCTSTR>(QuoteName(link->m_strName)), kLineEnd);
            return line;
        }
        }
    }
    default: return CString();
    }
}

CString CWorkspaceFile::FormatWorkspace(const CString& name, const CVrItem& root,
                                        const CWorkspaceEntries& entries) const
{
    CString text;
    text.Format("%s %u%s%s %s%s%s %s%s", kKeyVersion, kWorkspaceVersion, kLineEnd, kKeyCode, kFileKind, kLineEnd,
                kKeyName, static_cast<LPCTSTR>(QuoteName(name)), kLineEnd);
    // Pre-order without recursion: a stack of the siblings still to visit.
    struct Level {
        std::vector<CVrItem*> items;
        size_t next = 0;
    };
    // One level per depth, so the number of levels is the depth of the entry being written: 1 for
    // the children of the root, which is itself not written as an entry.
    std::vector<Level> levels(1);
    entries.GetChildren(root, levels.back().items);
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next >= level.items.size()) {
            levels.pop_back();
            continue;
        }
        // `next` advances before the children are pushed, because push_back may move the levels
        // and leave the reference `level` dangling; it must not be used after that.
        const CVrItem* entry = level.items[level.next++];
        if (!entry || !entry->GetVrItemData())
            break;
        const CString line = FormatEntryLine(static_cast<UINT>(levels.size()), *entry);
        // The children are not visited either. Written without their parent they would be two
        // levels deeper than the line before, which Entry refuses.
        if (line.IsEmpty())
            continue;
        text += line;
        Level below;
        entries.GetChildren(*entry, below.items);
        if (!below.items.empty())
            levels.push_back(std::move(below));
    }
    return text;
}

BOOL CWorkspaceFile::Write(const CString& text, BOOL keepBackup, CFileStatus& status) const
{
    CAtomicFile backup;
    // Taken before the workspace is written, while the file still has its earlier content.
    if (keepBackup)
        StartBackupCopy(m_strPath, backup);
    CAtomicFile file;
    CFileException error;
    if (!file.Open(m_strPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileError(m_strPath, error);
        return FALSE;
    }
    try {
        file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        file.Flush();
        file.Commit();
    } catch (const CFileException& failed) {
        // Neither file is committed when the write fails, the copy included, although it was made
        // without trouble.
        file.Abort();
        backup.Abort();
        ReportFileError(m_strPath, failed);
        return FALSE;
    }
    // Committed after the workspace itself. Not open when no copy was asked for, or when it could
    // not be started.
    if (backup.IsOpen()) {
        try {
            backup.Commit();
        } catch (const CException&) {
            // the workspace is saved; only its copy is missing
        }
    }
    if (!keepBackup) {
        try {
            CFile::Remove(m_strPath + ".bak");
        } catch (const CException&) {
            // no copy to remove
        }
    }
    // Read after the commit, so that the caller gets the status of the file just written.
    CFile::GetStatus(m_strPath, status);
    return TRUE;
}
