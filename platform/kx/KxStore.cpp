// The two model lists, the answer buffers, the windows and sink the program
// installs, and what KX answers about itself.

#include "platform/kx/KxStore.h"
#include "platform/kx/KxStoreInternal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>

namespace kx {

namespace {

std::array<List, 2> g_lists;
int g_currentList = 0;

} // namespace

List& Current() { return g_lists[static_cast<size_t>(g_currentList)]; }

const char* Answer(const std::string* text)
{
    if (text == nullptr || text->empty())
        return "";
    // Eight answers live at once: the contract is "until the next answer",
    // the rest is a margin for callers that compare two answers.
    thread_local std::array<std::string, 8> answers;
    thread_local size_t next = 0;
    std::string& slot = answers[next];
    next = (next + 1) % answers.size();
    slot = *text;
    return slot.c_str();
}

int Count(size_t size) { return static_cast<int>(size); }

void CopyBounded(const std::string& text, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// An object holds a few dozen keys: a plain scan of the sorted entries
// costs less than a binary search's calls.
const std::string* Values::Find(short key) const
{
    for (const Entry& entry : m_entries)
        if (entry.key >= key)
            return entry.key == key ? &entry.text : nullptr;
    return nullptr;
}

void Values::Set(short key, const char* text, int flag)
{
    size_t position = 0;
    while (position < m_entries.size() && m_entries[position].key < key)
        ++position;
    const bool present = position < m_entries.size() && m_entries[position].key == key;
    if (text == nullptr || *text == '\0') {
        if (present)
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
        return;
    }
    if (present) {
        m_entries[position].standard = flag != 0;
        m_entries[position].text = text;
        return;
    }
    if (m_entries.capacity() == 0)
        m_entries.reserve(8);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(position), Entry{key, flag != 0, text});
}

short Values::FirstExtended() const
{
    for (const Entry& entry : m_entries)
        if (!entry.standard && entry.key != -1)
            return entry.key;
    return -1;
}

short Values::NextExtended(short key) const
{
    for (const Entry& entry : m_entries)
        if (entry.key > key && !entry.standard && entry.key != -1)
            return entry.key;
    return -1;
}

Attribute* FindAttribute(int table, int attribute)
{
    List& list = Current();
    if (table == -1)
        return At(list.pendingAttributes, attribute);
    const Table* owner = At(list.tables, table);
    return owner ? At(owner->attributes, attribute) : nullptr;
}

Index* FindIndex(int table, int index)
{
    List& list = Current();
    if (table == -1)
        return At(list.pendingIndexes, index);
    const Table* owner = At(list.tables, table);
    return owner ? At(owner->indexes, index) : nullptr;
}

} // namespace kx

using namespace kx;

namespace {

VRKXWindowHook g_windowHook{};
VRKXTextSink g_textSink = nullptr;
int g_longestCode = 0;

} // namespace

void KxSetLongestCode(int length) { g_longestCode = length < 0 ? 0 : length; }

void KxNoteCodeLength(const char* code)
{
    const size_t length = code ? std::strlen(code) : 0;
    if (length > static_cast<size_t>(g_longestCode))
        g_longestCode = length > 0x7fffffff ? 0x7fffffff : static_cast<int>(length);
}

const VRKXWindowHook& KxWindowHook() { return g_windowHook; }

VRKXTextSink KxTextSink() { return g_textSink; }

int VRKXGetTailleCodeMaxi() { return g_longestCode; }

void VRKXSetCurrentListe(int list)
{
    // Only the two lists exist; another number leaves the selection alone.
    if (list == 0 || list == 1)
        g_currentList = list;
}

int VRKXGetCurrentListe() { return g_currentList; }

void VRKXDeleteAll()
{
    for (List& list : g_lists)
        list = List();
    g_currentList = 0;
    g_longestCode = 0;
}

VRKXWindowHook VRKXSetWindowHook(VRKXWindowHook hook)
{
    const VRKXWindowHook previous = g_windowHook;
    g_windowHook = hook;
    return previous;
}

VRKXTextSink VRKXSetTextSink(VRKXTextSink sink)
{
    const VRKXTextSink previous = g_textSink;
    g_textSink = sink;
    return previous;
}

int VRKXChoixL4G(const char* applicationName, void* parentWindow, int proposal)
{
    return Safe(0, [&] {
        if (g_windowHook.choice == nullptr)
            return 0;
        const int choice =
            g_windowHook.choice(applicationName ? applicationName : "", parentWindow,
                                proposal >= 0 && proposal <= 4 ? proposal : 0);
        // A window answering something else than a target is a cancel.
        return choice >= 1 && choice <= 4 ? choice : 0;
    });
}

const char* VRKXGetPluginsDirectory()
{
    // Found once: the library does not move while it is loaded.
    static const std::string directory = [] {
        return Safe(std::string(), [] {
            Dl_info info{};
            if (dladdr(reinterpret_cast<void*>(&VRKXGetPluginsDirectory), &info) == 0 || info.dli_fname == nullptr ||
                *info.dli_fname == '\0')
                return std::string();
            std::error_code error;
            const std::filesystem::path library = std::filesystem::weakly_canonical(info.dli_fname, error);
            if (error || !library.is_absolute())
                return std::string();
            // KX answers Windows-1252 like every text; a folder that code
            // page cannot spell is no folder, so that nothing loads by mistake.
            const std::string utf8 = (library.parent_path() / "plugins").string() + "/";
            const std::string ansi = Utf8ToAnsi(utf8);
            return AnsiToUtf8(ansi) == utf8 ? ansi : std::string();
        });
    }();
    return directory.c_str();
}
