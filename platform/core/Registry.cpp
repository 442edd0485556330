/*
 * Keeps a registry of keys and values in memory, one tree per root, and stores each tree in a text
 * file. A call resolves its handle to a node under the one mutex in State, loading the root's file
 * at first use, and works on the tree. Each modification is also recorded as a Change. Closing a
 * handle, flushing, ending the last write batch or leaving the program reads the file again under
 * a file lock, replays the changes onto it and replaces it. Failures are noted under the mutex and
 * shown only after it is released.
 */
#include "platform/core/Registry.h"
#include "platform/core/FrameworkTextIds.h"

#include "platform/core/Document.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Path.h"
#include "platform/core/String.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// File format (UTF-8 text, one item per line):
//   ; comment
//   [Key\Sub key]               a key; "%XX" stands for a byte that cannot be
//                               written as it is (controls, "%")
//   "name"=dword:0000002a       REG_DWORD of 4 bytes
//   "name"=sz:"text"            REG_SZ ending with its NUL (stored with it)
//   "name"=hex(3):01,02         any other type or size
// In quoted texts \" \\ \n \r \t and \xHH (one Windows-1252 byte) are escapes.
// A key's header is written when it holds values or nothing at all; the keys
// on its path are implied. A line that does not parse is skipped.

namespace {

// Used for value names. NoCaseLess folds key names through the same AsciiToUpper, so both kinds of
// name follow one rule.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiToUpper(a[i]) != AsciiToUpper(b[i]))
            return false;
    return true;
}

// Sub-keys enumerate in this order: names compared upper-cased, byte by byte.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            // Without the unsigned cast, bytes from 0x80 up could be negative and sort before "A".
            // The order decides which index RegEnumKeyEx gives a key, and names that differ only
            // by case count as one map entry.
            const auto ca = static_cast<unsigned char>(AsciiToUpper(a[i]));
            const auto cb = static_cast<unsigned char>(AsciiToUpper(b[i]));
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    }
};

// The data is kept as the raw bytes the caller passed, including the NUL of a text, whatever the
// type says.
struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A node is owned by its parent's children map, or by Root::tree for a root, and shared by every
// open handle on it. The parent pointer owns nothing. The name keeps the spelling used at
// creation.
struct Node {
    std::string name;
    Node* parent = nullptr; // null for a root and for a deleted key
    // A root has depth 0 and its direct children 1. RegCreateKeyEx checks new keys against
    // REG_MAX_KEY_DEPTH with it.
    DWORD depth = 0;
    bool deleted = false;   // handles may still refer to a deleted key
    std::vector<Value> values; // in creation order
    std::map<std::string, std::shared_ptr<Node>, NoCaseLess> children;

    Value* FindValue(std::string_view valueName)
    {
        for (Value& v : values)
            if (EqualNoCase(v.name, valueName))
                return &v;
        return nullptr;
    }
    Node* FindChild(const std::string& childName) const
    {
        auto it = children.find(childName);
        return it == children.end() ? nullptr : it->second.get();
    }
    // The caller must have found that no such child exists. On a duplicate name emplace would keep
    // the old child and free the new one, and the returned pointer would dangle.
    Node* AddChild(const std::string& childName)
    {
        auto child = std::make_shared<Node>();
        child->name = childName;
        child->parent = this;
        child->depth = depth + 1;
        Node* raw = child.get();
        children.emplace(childName, std::move(child));
        return raw;
    }
};

// These values index State::roots, and OpenKey and Resolved carry them as their root number.
enum { kUserRoot = 0, kMachineRoot = 1, kRootCount = 2 };

// What this program did to a root since its file was last read or written:
// at each write it is replayed onto the file as it is then, so the changes
// of other running programs stay.
struct Change {
    enum Kind { kCreateKey, kDeleteKey, kSetValue, kDeleteValue } kind = kCreateKey;
    std::vector<std::string> path; // key names from the root
    Value value;                   // the value set, or only the name of the one deleted
};

// Record sets dirty together with adding to changes, and only a successful SaveRoot clears both,
// so a failed write keeps its changes for the next attempt.
struct Root {
    bool loaded = false;
    bool dirty = false;
    bool readOnly = false;
    bool failing = false; // its last write failed, and the user was told
    std::string file; // native path, fixed when the root is loaded
    std::shared_ptr<Node> tree;
    std::vector<Change> changes;
};

// Sharing the node keeps a deleted key's memory alive, so Resolve can still read its deleted flag
// and answer ERROR_KEY_DELETED.
struct OpenKey {
    int root = 0;
    std::shared_ptr<Node> node;
    REGSAM access = 0;
};

// Declared ahead because the destructor of State calls FlushAllLocked, which itself needs the
// complete State.
struct State;
void FlushAllLocked(State& s);

// The mutex guards everything in here and is not recursive: a function that takes it must not be
// called by one that holds it. Helpers in this namespace other than ShowFailureReport expect the
// caller to hold it.
struct State {
    std::mutex mutex;
    Root roots[kRootCount];
    // The file and cause of a failed write, to show once the lock is let go.
    std::string failedFile, failureCause;
    std::map<std::uintptr_t, OpenKey> handles;
    std::uintptr_t nextHandle = 0x1000; // never reused, so a stale handle stays invalid
    int batches = 0; // CRegistryWriteBatch objects alive
    ~State() { FlushAllLocked(*this); }
};

// A function static, so it exists for whichever caller comes first. Its destructor runs at normal
// program exit and writes what is still unsaved.
State& TheState()
{
    static State state;
    return state;
}

// ---------------------------------------------------------------------------
// Text of the file

bool IsUnwritableByte(unsigned char b)
{
    // Controls, and the five bytes Windows-1252 leaves unassigned (C1 controls once decoded).
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Always two lower-case digits: 0x2A gives "2a" and 0x05 gives "05". The parsers rely on the fixed
// width.
void AppendHexByte(std::string& out, unsigned char b)
{
    static const char digits[] = "0123456789abcdef";
    out += digits[b >> 4];
    out += digits[b & 0x0F];
}

// Escaping line breaks keeps a value on one line, which ParseTree needs because it splits the text
// at '\n' before looking at quotes.
void AppendQuoted(std::string& out, std::string_view bytes)
{
    out += '"';
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Converting one character at a time is sound because Windows-1252 uses one byte for
            // each. Byte 0xE9 becomes the two UTF-8 bytes C3 A9, while 0x81 is written as \x81.
            if (IsUnwritableByte(b)) {
                out += "\\x";
                AppendHexByte(out, b);
            } else {
                out += AnsiToUtf8(std::string_view(&c, 1));
            }
        }
    }
    out += '"';
}

// The name "50%" is written as "50%25". A "]" needs no escape, since ParseTree takes only the last
// character of the line as the closing bracket.
void AppendKeyName(std::string& out, std::string_view bytes)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '%' || IsUnwritableByte(b)) {
            out += '%';
            AppendHexByte(out, b);
        } else {
            out += AnsiToUtf8(std::string_view(&c, 1));
        }
    }
}

// Picks the most readable form that restores exactly the same type and bytes, and falls back to
// hex for everything else.
void AppendValue(std::string& out, const Value& v)
{
    AppendQuoted(out, v.name);
    out += '=';
    const auto* bytes = v.data.data();
    const size_t size = v.data.size();
    if (v.type == REG_DWORD && size == 4) {
        // The bytes are read low byte first whatever the host's byte order: 2A 00 00 00 gives
        // 0x0000002a.
        const DWORD n = static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
                        (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(n));
        out += buf;
    } else if (v.type == REG_SZ && size >= 1 && bytes[size - 1] == 0) {
        out += "sz:";
        AppendQuoted(out, std::string_view(reinterpret_cast<const char*>(bytes), size - 1));
    } else {
        out += "hex(" + std::to_string(v.type) + "):";
        // Empty data leaves nothing after the colon, as in "hex(3):", and ParseData reads that as
        // an empty value.
        for (size_t i = 0; i < size; ++i) {
            if (i)
                out += ',';
            AppendHexByte(out, bytes[i]);
        }
    }
    out += '\n';
}

void AppendNode(std::string& out, const Node& node, const std::string& path)
{
    // The path arrives already encoded by AppendKeyName. The root has an empty path, so its own
    // values stand under "[]", which ParseHeader maps back to the root.
    const bool isRoot = node.parent == nullptr;
    // A key with neither values nor children needs its header, or it would vanish on the next
    // read. A key with only children is recreated from their paths.
    if (!node.values.empty() || (!isRoot && node.children.empty())) {
        out += "\n[" + path + "]\n";
        for (const Value& v : node.values)
            AppendValue(out, v);
    }
    for (const auto& [name, child] : node.children) {
        std::string childPath = path;
        // Keys directly below the root get no leading backslash, since ParseHeader would take an
        // empty first name as invalid.
        if (!isRoot)
            childPath += '\\';
        AppendKeyName(childPath, name);
        AppendNode(out, *child, childPath);
    }
}

std::string SerializeTree(const Node& root)
{
    std::string out = "; Vandrel settings, UTF-8\n";
    AppendNode(out, root, std::string());
    return out;
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool ParseQuoted(std::string_view line, size_t& pos, std::string& out)
{
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    out.clear();
    // Plain text is collected and converted in one go, because a UTF-8 character may span several
    // bytes and cannot be converted byte by byte.
    std::string run; // UTF-8 text between escapes
    auto flush = [&] {
        out += Utf8ToAnsi(run);
        run.clear();
    };
    while (pos < line.size()) {
        const char c = line[pos++];
        if (c == '"') {
            flush();
            return true;
        }
        if (c != '\\') {
            run += c;
            continue;
        }
        if (pos >= line.size())
            return false;
        const char e = line[pos++];
        // What came before the escape is converted first, which keeps the order. The escaped byte
        // then goes straight to out, as it is already Windows-1252 and must not pass through the
        // UTF-8 conversion.
        flush();
        switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
            // Both digits must be there: a line ending in "\x4" is refused rather than read past
            // its end.
            if (pos + 2 > line.size())
                return false;
            const int hi = HexDigitValue(line[pos]);
            const int lo = HexDigitValue(line[pos + 1]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            pos += 2;
            break;
        }
        default:
            return false;
        }
    }
    return false; // no closing quote
}

// The reverse of AppendKeyName. For "50%25" the "%" is at index 2, the digits 2 and 5 give 0x25,
// and the result is "50%". A "%" without two hex digits after it makes the name invalid.
bool ParseKeyName(std::string_view text, std::string& out)
{
    out.clear();
    std::string run;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            run += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return false;
        const int hi = HexDigitValue(text[i + 1]);
        const int lo = HexDigitValue(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += Utf8ToAnsi(run);
        run.clear();
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits, and the loop's own step moves past the last of the three
        // characters.
        i += 2;
    }
    out += Utf8ToAnsi(run);
    // "\\" separates keys and NUL ends a name: a name holding either could never be opened again.
    return !out.empty() && out.size() <= REG_MAX_KEY_NAME && out.find_first_of(std::string_view("\\\0", 2)) == std::string::npos;
}

// The key a header names, created as needed; null when the header is not valid.
Node* ParseHeader(std::string_view inner, Node& root)
{
    // "[]" names the root itself.
    if (inner.empty())
        return &root;
    // Every name is checked before a key is created, so a bad header adds nothing.
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        // The split comes before decoding. A doubled or trailing backslash leaves an empty name,
        // which ParseKeyName refuses, so the whole header is invalid. SplitPath, by contrast,
        // skips empty names.
        const size_t sep = inner.find('\\', start);
        const std::string_view part = inner.substr(start, sep == std::string_view::npos ? inner.npos : sep - start);
        std::string name;
        if (!ParseKeyName(part, name) || names.size() >= REG_MAX_KEY_DEPTH)
            return nullptr;
        names.push_back(std::move(name));
        if (sep == std::string_view::npos)
            break;
        start = sep + 1;
    }
    // A header seen twice leads to the same node, and values under both are merged.
    Node* node = &root;
    for (const std::string& name : names) {
        Node* child = node->FindChild(name);
        node = child ? child : node->AddChild(name);
    }
    return node;
}

// Returns false for anything but an exact match up to the end of the text. v may be partly filled
// by then, so the caller must drop it.
bool ParseData(std::string_view text, Value& v)
{
    v.data.clear();
    if (text.starts_with("dword:")) {
        const std::string_view digits = text.substr(6);
        // Eight hex digits fill the 32 bits, so the shift below cannot lose any. Fewer are
        // accepted: "2a" gives 42.
        if (digits.empty() || digits.size() > 8)
            return false;
        DWORD n = 0;
        for (char c : digits) {
            const int d = HexDigitValue(c);
            if (d < 0)
                return false;
            n = (n << 4) | static_cast<DWORD>(d);
        }
        v.type = REG_DWORD;
        // Low byte first, matching the order in which AppendValue puts the number together.
        v.data = {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8), static_cast<BYTE>(n >> 16), static_cast<BYTE>(n >> 24)};
        return true;
    }
    if (text.starts_with("sz:")) {
        size_t pos = 3;
        std::string s;
        // Text after the closing quote makes the line invalid.
        if (!ParseQuoted(text, pos, s) || pos != text.size())
            return false;
        v.type = REG_SZ;
        v.data.assign(s.begin(), s.end());
        // Puts back the terminating NUL that AppendValue left out.
        v.data.push_back(0);
        return true;
    }
    if (text.starts_with("hex(")) {
        size_t pos = 4;
        unsigned long long type = 0;
        // The type is decimal. At most ten digits are taken, so the sum cannot overflow before the
        // check against 0xFFFFFFFF, and an eleventh digit fails the check for "):".
        const size_t typeStart = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - typeStart < 10)
            type = type * 10 + static_cast<unsigned>(text[pos++] - '0');
        if (pos == typeStart || type > 0xFFFFFFFFull || !text.substr(pos).starts_with("):"))
            return false;
        pos += 2;
        v.type = static_cast<DWORD>(type);
        while (pos < text.size()) {
            // A comma is required before every byte but the first. In "hex(3):01,02" the loop
            // reads 01, then the comma and 02. A trailing comma fails, because no two digits
            // follow it.
            if (!v.data.empty()) {
                if (text[pos] != ',')
                    return false;
                ++pos;
            }
            if (pos + 2 > text.size())
                return false;
            const int hi = HexDigitValue(text[pos]);
            const int lo = HexDigitValue(text[pos + 1]);
            if (hi < 0 || lo < 0)
                return false;
            v.data.push_back(static_cast<BYTE>(hi * 16 + lo));
            pos += 2;
        }
        return true;
    }
    return false;
}

// The line takes effect only when name, "=" and data all parse, so a damaged line leaves the node
// as it was.
void ParseValueLine(std::string_view line, Node& node)
{
    size_t pos = 0;
    Value v;
    if (!ParseQuoted(line, pos, v.name) || v.name.size() > REG_MAX_VALUE_NAME)
        return;
    if (pos >= line.size() || line[pos] != '=')
        return;
    if (!ParseData(line.substr(pos + 1), v))
        return;
    // When a name occurs twice under a key, the later line's data wins, but the value keeps its
    // first position and spelling.
    if (Value* existing = node.FindValue(v.name)) {
        existing->type = v.type;
        existing->data = std::move(v.data);
    } else {
        node.values.push_back(std::move(v));
    }
}

// Adds to whatever tree it is given. Comments and lines that do not parse leave no trace in the
// tree, so the next save, which writes from a tree, drops them from the file.
void ParseTree(std::string_view text, Node& root)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    Node* current = nullptr; // values before any valid header are skipped
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Trimming the end also removes the '\r' of CRLF files. Blanks that belong to a name or
        // text are not touched, as they lie inside the brackets or quotes.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // An invalid header sets current to null, so the values below it are skipped and do
            // not land in the key before it.
            current = line.size() >= 2 && line.back() == ']' ? ParseHeader(line.substr(1, line.size() - 2), root) : nullptr;
        } else if (line.front() == '"' && current) {
            ParseValueLine(line, *current);
        }
    }
}

// ---------------------------------------------------------------------------
// Loading and saving a root

std::string RootFile(int root)
{
    if (root == kUserRoot)
        return ToNativePath(GetUserConfigDirectory()) + "/registry.reg";
    return ToNativePath(GetProgramDataDirectory()) + "/machine.reg";
}

// Reads the whole file; returns 0, or the errno of a file that exists but cannot be read.
int ReadFileText(const std::string& path, std::string& text, bool& missing)
{
    text.clear();
    missing = false;
    // Without blocking, and a plain file only: a pipe would hold the start
    // up for ever, a device would never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        // A file that does not exist counts as empty and is no error, which is how a first run
        // starts.
        missing = err == ENOENT || err == ENOTDIR;
        return missing ? 0 : err;
    }
    struct stat st;
    int refused = ::fstat(fd, &st) != 0 ? errno : 0;
    if (!refused && !S_ISREG(st.st_mode))
        refused = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (refused) {
        ::close(fd);
        return refused;
    }
    char buf[65536];
    int err = 0;
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before it got any data, so it is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // The text may hold part of the file at this point. Callers must not use it when an
            // error is returned: LoadRoot clears it and SaveRoot throws.
            err = errno;
            break;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return err;
}

// Gives the root a fresh tree in every case, so callers can use it even when the file is missing
// or unreadable.
void LoadRoot(int index)
{
    Root& root = TheState().roots[index];
    // Set before reading, so that a file which cannot be read is tried and reported once, not at
    // each access.
    root.loaded = true;
    root.dirty = false;
    root.readOnly = false;
    root.tree = std::make_shared<Node>();
    root.file = RootFile(index);

    std::string text;
    bool missing = false;
    if (const int err = ReadFileText(root.file, text, missing)) {
        // Writing now would replace settings that could not be read: keep them.
        std::fprintf(stderr, "vandrel: settings file %s cannot be read (%s); its settings are read-only for now\n",
                     root.file.c_str(), std::strerror(err));
        text.clear();
        root.readOnly = true;
        return;
    }
    ParseTree(text, *root.tree);

    // The machine root is tested at once, so modifying calls answer ERROR_ACCESS_DENIED instead of
    // failing later at the save. The user root is not tested here, and a folder that cannot be
    // written shows up in SaveRoot.
    if (index == kMachineRoot) {
        const std::string folder = std::filesystem::path(root.file).parent_path().string();
        const bool folderWritable = ::access(folder.c_str(), W_OK | X_OK) == 0;
        // The folder must be writable because the file is replaced by name, not changed in place.
        // A missing file needs only the folder.
        root.readOnly = !folderWritable || (!missing && ::access(root.file.c_str(), W_OK) != 0);
    }
}

Root& LoadedRoot(int index)
{
    Root& root = TheState().roots[index];
    if (!root.loaded)
        LoadRoot(index);
    return root;
}

// Climbs to the root, whose own name is left out, then reverses: for a\b\c it collects c, b, a.
// The node must still be linked to its parent, since an unlinked one would give an empty path.
std::vector<std::string> PathOf(const Node& node)
{
    std::vector<std::string> path;
    for (const Node* n = &node; n->parent; n = n->parent)
        path.push_back(n->name);
    std::reverse(path.begin(), path.end());
    return path;
}

// Call this while the key is still linked in the tree. The change stores names and not node
// pointers, because it is replayed onto another tree.
void Record(Root& root, Change::Kind kind, const Node& key, Value value = {})
{
    Change change{kind, PathOf(key), std::move(value)};
    // A value written again and again before the next write counts once.
    auto& changes = root.changes;
    // Only the last change is a candidate for merging, so the order among different changes is
    // kept. Setting A, A gives one entry, while A, B, A gives three. Merging across a deletion in
    // between could turn the final result around.
    if (kind == Change::kSetValue && !changes.empty() && changes.back().kind == kind &&
        changes.back().path == change.path && EqualNoCase(changes.back().value.name, change.value.name))
        changes.back() = std::move(change);
    else
        changes.push_back(std::move(change));
    root.dirty = true;
}

// The key at `path` below `root`; created with the keys on its way when `create`.
Node* Walk(Node& root, const std::vector<std::string>& path, bool create)
{
    // An empty path returns the root itself.
    Node* node = &root;
    for (const std::string& name : path) {
        Node* child = node->FindChild(name);
        if (!child && create)
            child = node->AddChild(name);
        if (!child)
            return nullptr;
        node = child;
    }
    return node;
}

// Changes are applied in the order they were made. Each case copes with a file that another
// program changed: creating a key that exists and deleting one that is gone do nothing.
void Replay(const Change& change, Node& tree)
{
    switch (change.kind) {
    case Change::kCreateKey:
        Walk(tree, change.path, true);
        break;
    case Change::kDeleteKey:
        // The parent check spares the root, which belongs to no children map.
        if (Node* key = Walk(tree, change.path, false); key && key->parent)
            key->parent->children.erase(key->name); // with what others put below it since
        break;
    case Change::kSetValue: {
        Node* key = Walk(tree, change.path, true); // a key deleted meanwhile comes back with it
        // An existing value is overwritten in place, so it keeps its position among the file's
        // values.
        if (Value* v = key->FindValue(change.value.name)) {
            v->type = change.value.type;
            v->data = change.value.data;
        } else {
            key->values.push_back(change.value);
        }
        break;
    }
    case Change::kDeleteValue:
        if (Node* key = Walk(tree, change.path, false)) {
            auto& values = key->values;
            values.erase(std::remove_if(values.begin(), values.end(),
                                        [&](const Value& v) { return EqualNoCase(v.name, change.value.name); }),
                         values.end());
        }
        break;
    }
}

// Writes this program's changes into the root's file as another running
// program may have left it: under the settings lock, the file is read again,
// the changes are replayed onto it and the result replaces it.
constexpr UINT kIdsSettingsNotSaved = AFX_IDP_SETTINGS_NOT_SAVED;

// A failure is printed each time; the user is told at the first of a run of
// failures of the root, not at every write that follows.
void ReportSaveFailure(Root& root, const std::string& why)
{
    std::fprintf(stderr, "vandrel: settings could not be written to %s: %s\n", root.file.c_str(), why.c_str());
    // The flag stays set until a save of this root succeeds, after which the next failure is shown
    // again.
    if (root.failing)
        return;
    root.failing = true;
    // The message is only left here because the caller holds the mutex. ShowFailureReport picks it
    // up later.
    TheState().failedFile = root.file;
    TheState().failureCause = why;
}

// Shows the failure a write left, outside the lock: whatever answers the box
// may read or write settings itself. (The write at exit has nobody to tell.)
void ShowFailureReport()
{
    // Must be called without the mutex held, since it takes it. Swapping with empty strings hands
    // the message to exactly one caller, so two threads do not show the same failure.
    std::string file, why;
    {
        std::lock_guard lock(TheState().mutex);
        std::swap(file, TheState().failedFile);
        std::swap(why, TheState().failureCause);
    }
    if (file.empty())
        return;
    CString text;
    text.Format(static_cast<LPCTSTR>(LoadFrameworkString(kIdsSettingsNotSaved)),
                static_cast<LPCTSTR>(FromNativePath(file)), static_cast<LPCTSTR>(CString::FromUtf8(why)));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Returns false on failure and leaves changes and dirty alone, so a later close, flush or exit
// tries again. Exceptions derived from the two caught types do not leave it, which matters because
// it also runs from destructors.
bool SaveRoot(Root& root)
{
    try {
        const std::filesystem::path folder = std::filesystem::path(root.file).parent_path();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec); // a failure shows in the lock or the write below
        CFileLock lock;
        // The lock is taken before the file is read and held to the end of the try block. Reading
        // first would let another program write in between, and its settings would be overwritten.
        lock.LockBeside(FromNativePath(root.file));
        std::string text;
        bool missing = false;
        // Replacing a file that could not be read would lose its contents, so the save stops here.
        // A missing file is fine and gives an empty tree.
        if (const int err = ReadFileText(root.file, text, missing))
            throw CFileException(CFileException::OsErrorToException(err), err, FromNativePath(root.file));
        // The merged tree serves only this write. root.tree is not replaced by it, so other
        // programs' changes do not appear in this process until the root is loaded again.
        Node current;
        ParseTree(text, current);
        for (const Change& change : root.changes)
            Replay(change, current);
        WriteSettingsFile(FromNativePath(root.file), SerializeTree(current));
        // Reached only when the file was written without an exception. Clearing any earlier would
        // lose the changes on a failure.
        root.changes.clear();
        root.dirty = false;
        root.failing = false;
        return true;
    } catch (const CException& e) {
        const std::string why = e.GetErrorMessage().ToUtf8();
        ReportSaveFailure(root, why.empty() ? e.what() : why);
    } catch (const std::exception& e) {
        ReportSaveFailure(root, e.what());
    }
    return false;
}

// The caller holds the mutex, except at exit. A failure of one root does not stop the other from
// being written. Roots that were never loaded are skipped, so they are not read just to be
// flushed.
void FlushAllLocked(State& s)
{
    for (Root& root : s.roots)
        if (root.loaded && root.dirty)
            SaveRoot(root);
}

// ---------------------------------------------------------------------------
// Handles and paths

struct Resolved {
    int root = 0;
    // A plain pointer, valid only while the mutex stays held, since another thread could delete
    // the key afterwards.
    Node* node = nullptr;
    REGSAM access = 0;
};

// Returns -1 for a handle that has to be looked up in the table. It touches no shared state and so
// needs no lock.
int PredefinedRoot(HKEY hKey)
{
    if (hKey == HKEY_CURRENT_USER)
        return kUserRoot;
    if (hKey == HKEY_LOCAL_MACHINE)
        return kMachineRoot;
    return -1;
}

// Every public call that takes a handle relies on this lookup or on the table behind it. The
// predefined roots are loaded here on demand and carry full rights. Others must be in the handle
// table and must not refer to a deleted key.
LONG Resolve(HKEY hKey, Resolved& out)
{
    const int predefined = PredefinedRoot(hKey);
    if (predefined >= 0) {
        out.root = predefined;
        out.node = LoadedRoot(predefined).tree.get();
        out.access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    auto& handles = TheState().handles;
    auto it = handles.find(reinterpret_cast<std::uintptr_t>(hKey));
    if (it == handles.end())
        return ERROR_INVALID_HANDLE;
    if (it->second.node->deleted)
        return ERROR_KEY_DELETED;
    out.root = it->second.root;
    out.node = it->second.node.get();
    out.access = it->second.access;
    return ERROR_SUCCESS;
}

// Splits "a\b\c" into its names; empty names (doubled or trailing "\") are skipped.
// The key of a handle that holds `right`.
LONG ResolveWithAccess(HKEY hKey, REGSAM right, Resolved& out)
{
    if (LONG rc = Resolve(hKey, out))
        return rc;
    return (out.access & right) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// "a\b\" gives a and b, and an empty text gives no parts, which callers treat as the key itself. A
// leading backslash is refused with ERROR_BAD_PATHNAME.
LONG SplitPath(LPCTSTR subKey, std::vector<std::string>& parts)
{
    parts.clear();
    const std::string path = CString(subKey).Bytes();
    if (!path.empty() && path[0] == '\\')
        return ERROR_BAD_PATHNAME;
    size_t start = 0;
    // The bound includes path.size() so that a path ending in a backslash runs one last, empty
    // round. The step to sep + 1 then ends the loop.
    while (start <= path.size()) {
        size_t sep = path.find('\\', start);
        if (sep == std::string::npos)
            sep = path.size();
        if (sep > start) {
            if (sep - start > REG_MAX_KEY_NAME)
                return ERROR_INVALID_PARAMETER;
            parts.push_back(path.substr(start, sep - start));
        }
        start = sep + 1;
    }
    return ERROR_SUCCESS;
}

// The node must be live. A deleted node also has a null parent and would be mistaken for the root
// here, but Resolve turns such handles away first.
HKEY NewHandle(int root, Node* node, REGSAM access)
{
    State& s = TheState();
    const std::uintptr_t id = s.nextHandle;
    // Handles run 0x1000, 0x1004, 0x1008 and so on.
    s.nextHandle += 4;
    // The node is owned by its parent (or is the root); share that ownership.
    std::shared_ptr<Node> owner;
    if (node->parent)
        owner = node->parent->children.at(node->name);
    else
        owner = s.roots[root].tree;
    s.handles[id] = OpenKey{root, std::move(owner), access};
    return reinterpret_cast<HKEY>(id);
}

std::string ValueName(LPCTSTR name)
{
    return CString(name).Bytes();
}

// Copies a name into a caller's buffer of `*size` characters including the NUL.
bool FitsName(const std::string& name, const DWORD* size)
{
    // The NUL counts: "abc" needs a buffer of 4, although StoreName then reports a length of 3.
    return name.size() + 1 <= *size;
}

// Call FitsName first, as nothing is checked here. On return the size is the length without the
// NUL, so a caller that enumerates in a loop must set it to the buffer size again each time.
void StoreName(const std::string& name, LPTSTR buffer, DWORD* size)
{
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    *size = static_cast<DWORD>(name.size());
}

// The existing key at `subKey` below `hKey`, with the root it belongs to.
LONG FindExistingKey(HKEY hKey, LPCTSTR subKey, Resolved& parent, Node*& node)
{
    if (LONG rc = Resolve(hKey, parent))
        return rc;
    std::vector<std::string> parts;
    if (LONG rc = SplitPath(subKey, parts))
        return rc;
    // An empty subKey leaves node at the key of hKey, so opening it gives a second handle to the
    // same key.
    node = parent.node;
    for (const std::string& part : parts) {
        node = node->FindChild(part);
        if (!node)
            return ERROR_FILE_NOT_FOUND;
    }
    return ERROR_SUCCESS;
}

} // namespace

// ---------------------------------------------------------------------------

LONG RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard lock(TheState().mutex);
    Resolved parent;
    Node* node = nullptr;
    // The requested rights are not checked on opening, only stored with the handle. A handle with
    // write access to a read-only root opens normally, and the modifying call is what fails.
    if (LONG rc = FindExistingKey(hKey, lpSubKey, parent, node))
        return rc;
    *phkResult = NewHandle(parent.root, node, samDesired);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD, LPTSTR, DWORD, REGSAM samDesired, const void*,
                    PHKEY phkResult, DWORD* lpdwDisposition)
{
    if (!phkResult || !lpSubKey)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    std::lock_guard lock(TheState().mutex);
    Resolved parent;
    if (LONG rc = Resolve(hKey, parent))
        return rc;
    std::vector<std::string> parts;
    if (LONG rc = SplitPath(lpSubKey, parts))
        return rc;
    Node* node = parent.node;
    size_t i = 0;
    // Walks down as far as keys exist. Afterwards i is the index of the first name to be created
    // and node the key it goes under.
    for (; i < parts.size(); ++i) {
        Node* child = node->FindChild(parts[i]);
        if (!child)
            break;
        node = child;
    }
    const bool creating = i < parts.size();
    if (creating) {
        // Creation is checked against the root, not against the rights of hKey.
        Root& root = TheState().roots[parent.root];
        if (root.readOnly)
            return ERROR_ACCESS_DENIED;
        // Checked before anything is added, so a refused path leaves no half-made keys. With a
        // existing and a\b\c asked for, that is depth 1 plus 2 new names.
        if (node->depth + (parts.size() - i) > REG_MAX_KEY_DEPTH)
            return ERROR_INVALID_PARAMETER;
        for (; i < parts.size(); ++i)
            node = node->AddChild(parts[i]);
        // One record of the deepest key is enough, because the replay creates the missing keys on
        // the way to it.
        Record(root, Change::kCreateKey, *node);
    }
    if (lpdwDisposition)
        *lpdwDisposition = creating ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = NewHandle(parent.root, node, samDesired);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey)
{
    // The predefined roots have no table entry to close, and closing one does not write the file.
    if (PredefinedRoot(hKey) >= 0)
        return ERROR_SUCCESS;
    State& s = TheState();
    {
        std::lock_guard lock(s.mutex);
        auto it = s.handles.find(reinterpret_cast<std::uintptr_t>(hKey));
        if (it == s.handles.end())
            return ERROR_INVALID_HANDLE;
        // Refers to the entry in State::roots, not to the handle, so it stays valid after the
        // erase below.
        Root& root = s.roots[it->second.root];
        s.handles.erase(it);
        // Any close saves a modified root, even that of a handle opened only for reading, and so
        // retries an earlier failed write. While a batch is open the save is left to the batch.
        if (root.dirty && s.batches == 0)
            SaveRoot(root); // a failure is reported; the root stays modified for the next attempt
    }
    // The inner block has released the mutex by now, which ShowFailureReport needs in order to
    // take it.
    ShowFailureReport();
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    std::lock_guard lock(TheState().mutex);
    Resolved key;
    if (LONG rc = Resolve(hKey, key))
        return rc;
    Root& root = TheState().roots[key.root];
    if (!(key.access & KEY_SET_VALUE) || root.readOnly)
        return ERROR_ACCESS_DENIED;
    if (!lpData && cbData > 0)
        return ERROR_INVALID_PARAMETER;
    std::string name = ValueName(lpValueName);
    if (name.size() > REG_MAX_VALUE_NAME)
        return ERROR_INVALID_PARAMETER;
    std::vector<BYTE> data(lpData, lpData + cbData);
    Value* v = key.node->FindValue(name);
    if (v) {
        // Setting a value to what it already holds records nothing, so it causes no file write.
        if (v->type == dwType && v->data == data)
            return ERROR_SUCCESS;
        v->type = dwType;
        v->data = std::move(data);
    } else {
        // v is pointed at the new element because name and data have been moved away. Record then
        // copies from the stored value.
        v = &key.node->values.emplace_back(Value{std::move(name), dwType, std::move(data)});
    }
    Record(root, Change::kSetValue, *key.node, *v);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD*, DWORD* lpType, BYTE* lpData, DWORD* lpcbData)
{
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(TheState().mutex);
    Resolved key;
    if (LONG rc = ResolveWithAccess(hKey, KEY_QUERY_VALUE, key))
        return rc;
    const Value* v = key.node->FindValue(ValueName(lpValueName));
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    const auto size = static_cast<DWORD>(v->data.size());
    if (lpType)
        *lpType = v->type;
    // The needed size is reported and no data copied, so the caller can enlarge its buffer and ask
    // again. With a null lpData the call only reports type and size, which ReadValue uses for its
    // first query.
    if (lpData && *lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (lpData && size)
        std::memcpy(lpData, v->data.data(), size);
    if (lpcbData)
        *lpcbData = size;
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPTSTR lpValueName, DWORD* lpcchValueName, DWORD*, DWORD* lpType,
                  BYTE* lpData, DWORD* lpcbData)
{
    if (!lpValueName || !lpcchValueName || (lpData && !lpcbData))
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(TheState().mutex);
    Resolved key;
    if (LONG rc = ResolveWithAccess(hKey, KEY_QUERY_VALUE, key))
        return rc;
    // The index counts values in creation order. Deleting one moves the later ones down, so a loop
    // that deletes as it goes should run from the last index to the first.
    if (dwIndex >= key.node->values.size())
        return ERROR_NO_MORE_ITEMS;
    const Value& v = key.node->values[dwIndex];
    const auto size = static_cast<DWORD>(v.data.size());
    // Both sizes are checked before anything is copied, so ERROR_MORE_DATA never leaves a name
    // without its data.
    if (!FitsName(v.name, lpcchValueName))
        return ERROR_MORE_DATA;
    if (lpData && *lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    StoreName(v.name, lpValueName, lpcchValueName);
    if (lpType)
        *lpType = v.type;
    if (lpData && size)
        std::memcpy(lpData, v.data.data(), size);
    if (lpcbData)
        *lpcbData = size;
    return ERROR_SUCCESS;
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPTSTR lpName, DWORD* lpcchName, DWORD*, LPTSTR lpClass,
                  DWORD* lpcchClass, void*)
{
    if (!lpName || !lpcchName)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(TheState().mutex);
    Resolved key;
    if (LONG rc = ResolveWithAccess(hKey, KEY_ENUMERATE_SUB_KEYS, key))
        return rc;
    if (dwIndex >= key.node->children.size())
        return ERROR_NO_MORE_ITEMS;
    // The map has no direct access by index, so each call walks from the first child. Keys come in
    // NoCaseLess order, and creating or deleting one shifts the indexes after it.
    const std::string& name = std::next(key.node->children.begin(), dwIndex)->first;
    if (!FitsName(name, lpcchName))
        return ERROR_MORE_DATA;
    StoreName(name, lpName, lpcchName);
    // Keys have no class here, so the caller gets an empty text.
    if (lpClass && lpcchClass && *lpcchClass > 0) {
        lpClass[0] = '\0';
        *lpcchClass = 0;
    }
    return ERROR_SUCCESS;
}

LONG RegQueryInfoKey(HKEY hKey, LPTSTR lpClass, DWORD* lpcchClass, DWORD*, DWORD* lpcSubKeys,
                     DWORD* lpcbMaxSubKeyLen, DWORD* lpcbMaxClassLen, DWORD* lpcValues, DWORD* lpcbMaxValueNameLen,
                     DWORD* lpcbMaxValueLen, DWORD* lpcbSecurityDescriptor, void*)
{
    std::lock_guard lock(TheState().mutex);
    Resolved key;
    if (LONG rc = ResolveWithAccess(hKey, KEY_QUERY_VALUE, key))
        return rc;
    const Node& node = *key.node;
    if (lpClass && lpcchClass && *lpcchClass > 0)
        lpClass[0] = '\0';
    if (lpcchClass)
        *lpcchClass = 0;
    if (lpcSubKeys)
        *lpcSubKeys = static_cast<DWORD>(node.children.size());
    if (lpcbMaxSubKeyLen) {
        size_t longest = 0;
        // Name lengths are without the NUL. A buffer for RegEnumKeyEx needs one character more
        // than the longest, and the same holds for value names and RegEnumValue.
        for (const auto& child : node.children)
            longest = std::max(longest, child.first.size());
        *lpcbMaxSubKeyLen = static_cast<DWORD>(longest);
    }
    if (lpcbMaxClassLen)
        *lpcbMaxClassLen = 0;
    if (lpcValues)
        *lpcValues = static_cast<DWORD>(node.values.size());
    size_t longestName = 0;
    size_t longestData = 0;
    for (const Value& v : node.values) {
        longestName = std::max(longestName, v.name.size());
        // Data sizes are the stored bytes, so a text's own NUL is already counted.
        longestData = std::max(longestData, v.data.size());
    }
    if (lpcbMaxValueNameLen)
        *lpcbMaxValueNameLen = static_cast<DWORD>(longestName);
    if (lpcbMaxValueLen)
        *lpcbMaxValueLen = static_cast<DWORD>(longestData);
    if (lpcbSecurityDescriptor)
        *lpcbSecurityDescriptor = 0;
    return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY hKey, LPCTSTR lpValueName)
{
    std::lock_guard lock(TheState().mutex);
    Resolved key;
    if (LONG rc = Resolve(hKey, key))
        return rc;
    Root& root = TheState().roots[key.root];
    if (!(key.access & KEY_SET_VALUE) || root.readOnly)
        return ERROR_ACCESS_DENIED;
    auto& values = key.node->values;
    const std::string name = ValueName(lpValueName);
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (EqualNoCase(it->name, name)) {
            // The name is moved out before the erase destroys the value, because the recorded
            // change needs it to find the value in the file.
            Value gone{std::move(it->name), REG_NONE, {}};
            values.erase(it);
            Record(root, Change::kDeleteValue, *key.node, std::move(gone));
            return ERROR_SUCCESS;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

LONG RegDeleteKey(HKEY hKey, LPCTSTR lpSubKey)
{
    if (!lpSubKey)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard lock(TheState().mutex);
    Resolved parent;
    Node* node = nullptr;
    if (LONG rc = FindExistingKey(hKey, lpSubKey, parent, node))
        return rc;
    Root& root = TheState().roots[parent.root];
    // A root cannot be deleted, nor a key with children: subkeys have to go first, from the bottom
    // up. Values do not stand in the way and go with the key.
    if (!node->parent || !node->children.empty() || root.readOnly)
        return ERROR_ACCESS_DENIED;
    // Recorded before the key is unlinked, since PathOf follows the parent pointers that are cut
    // below.
    Record(root, Change::kDeleteKey, *node);
    // From here on, other open handles to this key get ERROR_KEY_DELETED, even if a key of the
    // same name is created again, because that one is a new node.
    node->deleted = true;
    Node* owner = node->parent;
    node->parent = nullptr;
    owner->children.erase(node->name); // handles still holding the key keep it alive
    root.dirty = true;
    return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY hKey)
{
    LONG result = ERROR_SUCCESS;
    {
        std::lock_guard lock(TheState().mutex);
        Resolved key;
        if (LONG rc = Resolve(hKey, key))
            return rc;
        Root& root = TheState().roots[key.root];
        // Writes at once even while a batch is open, and only the root that the key belongs to. An
        // unmodified root counts as success without touching the file.
        if (root.dirty && !SaveRoot(root))
            result = ERROR_REGISTRY_IO_FAILED;
    }
    ShowFailureReport();
    return result;
}

CRegistryWriteBatch::CRegistryWriteBatch()
{
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // A count and not a flag, so batches can be nested. It holds for the whole process: closes
    // made by other threads put off their writes too.
    ++s.batches;
}

CRegistryWriteBatch::~CRegistryWriteBatch()
{
    State& s = TheState();
    {
        std::lock_guard lock(s.mutex);
        // Only the end of the last batch writes, and then both roots if they were modified. Many
        // closes within a batch thus cost one write per root.
        if (--s.batches == 0)
            FlushAllLocked(s);
    }
    ShowFailureReport();
}

void RegistryReloadForTests()
{
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Unsaved changes are written first, because resetting the roots discards their trees and
    // change lists.
    FlushAllLocked(s);
    // Handles from before are invalid from now on. nextHandle is not reset, so a new handle cannot
    // take the number of an old one.
    s.handles.clear();
    // A fresh Root is not loaded, so the next access works out the path and reads the file again.
    for (Root& root : s.roots)
        root = Root();
    s.failedFile.clear(); // as a process exit would: nobody is left to tell
    s.failureCause.clear();
}
