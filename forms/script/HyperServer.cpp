// A save group's file in the working directory (ExchangeGroupFile):
//   text (the usual): one line per variable "id<TAB>value" CR LF, id decimal
//     (0-65535), the value as the variable formats it, a line break of a
//     text as the four characters \r\n; a line of another shape, or of an
//     unknown id, is skipped
//   archive (a file name given with a leading "&"; encodings of
//     platform/core/Archive.cpp): per variable WORD id, object CVarGet, up to
//     the end of the file
#include "forms/script/HyperServer.h"

#include "forms/script/HyperVBPSOb.h"
#include "forms/script/FormSite.h"
#include "forms/script/VariableText.h"
#include "forms/script/HyperSettings.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <cstdio>
#include <cstring>
#include <string>

// Keeps run-time variables in a map by 16-bit id and builds lookup, array replay and group files
// on that map. Registration binds a variable to the server, then StoreVariable puts it in the map,
// which owns it from then on. Ids with the top bit set belong to form objects and come from
// AllocateIdBlock; FindVariable resolves the relative ones among them against a block's base. A
// group file passes through ExchangeGroupFile, SerializeToFile and SerializeVariables to a text or
// binary reader or writer. Registration, lookup and removal take no lock themselves: a caller that
// needs one holds Lock or goes through CallLocked or CallUnderServerLock.
IMPLEMENT_SERIAL(CHyperServer, CCmdTarget, 0)

const ScriptMemberTable CHyperServer::memberTable = {&CScriptObjectBase::memberTable, {}};

namespace {

constexpr size_t kTextChunk = 4096;

// True for 0xFF00 to 0xFFFF; the low byte is then the index of a local variable.
bool IsRelativeId(WORD id) { return (id & 0xFF00) == 0xFF00; }

} // namespace

CHyperServer::CHyperServer()
{
    // Two ownerless one-id blocks fence the range at both ends. AllocateIdBlock relies on them to
    // find gaps between neighbours, without special cases for an empty list, so they must stay
    // first and last.
    m_idBlocks.push_back(IdBlock{nullptr, 0x8000, 1});
    m_idBlocks.push_back(IdBlock{nullptr, 0xFFFF, 1});
    RegisterCommand(kVarCommandPrint, &CHyperServer::PrintCommand);
    RegisterCommand(kVarCommandPrePump, &CHyperServer::PrePumpArrayData);
}

CHyperServer::~CHyperServer()
{
    // Every variable held goes, named or not, in a block or not: nobody else
    // keeps them once the server is gone.
    for (auto& node : m_variables.Nodes())
        delete node.second;
    // The nodes hold dangling pointers after the loop, so the map is emptied at once.
    m_variables.Clear();
}

// --- registration ---

void CHyperServer::StoreVariable(CVarGet* variable, WORD id)
{
    bool existed = false;
    CVarGet*& slot = m_variables.Slot(id, &existed);
    // Registering the same object again under its id must not delete it. An object may stand under
    // one id only, because the destructor deletes what each node points to.
    if (existed && slot != variable)
        delete slot;
    slot = variable;
}

void CHyperServer::RegisterGetter(CVarGet* variable, WORD id)
{
    variable->SetRegistration(this, id);
    StoreVariable(variable, id);
}

void CHyperServer::RegisterVariable(CVarSet* variable, WORD id, LONG group, LONG timeWindow, VarServerCallback gui)
{
    // Binding comes before storing, so a variable found in the map already knows its server, id
    // and group.
    variable->SetBinding(this, id, group, timeWindow, gui);
    StoreVariable(variable, id);
}

void CHyperServer::RegisterNamedVariable(CVarSet* variable, WORD id, const char* name, LONG timeWindow,
                                         VarServerCallback gui)
{
    // Named variables go into group 0; RemoveVariable uses that group to decide whether a name has
    // to be dropped too.
    RegisterVariable(variable, id, 0, timeWindow, gui);
    m_names.Slot(id) = CString(name);
}

CVarGet* CHyperServer::FindVariable(WORD id, LONG base) const
{
    if (id == 0)
        return nullptr;
    // Example: id 0xFF02 with base 0x8001 becomes 0x8003. Absolute ids ignore the base.
    if (IsRelativeId(id))
        id = static_cast<WORD>((id & 0xFF) + base);
    CVarGet* const* found = m_variables.Find(id);
    return found ? *found : nullptr;
}

BOOL CHyperServer::RemoveVariable(WORD id)
{
    CVarGet** found = m_variables.Find(id);
    if (found) {
        CVarGet* variable = *found;
        // The group must be read before the variable is deleted. The answer is TRUE even when the
        // id is unknown.
        if (variable->GetGroup() == 0)
            m_names.Remove(id);
        m_variables.Remove(id);
        delete variable;
    }
    return TRUE;
}

CVarGet* CHyperServer::FindFormVariable(IVarServerView* view, int index, LONG type) const
{
    // The index has to fit the low byte of a relative id: 0xFF gives 0xFFFF, and a larger one
    // would wrap round to an ordinary id.
    if (!view || !view->HasFrameObject() || index < 0 || index > 0xFF)
        return nullptr;
    CVarGet* variable = FindVariable(static_cast<WORD>(0xFF00 + index), view->GetVarBlockBase());
    // A negative type asks for no check. Otherwise the type is compared with the view's descriptor
    // of the local, not with the variable object itself.
    if (!variable || type < 0)
        return variable;
    if (index >= view->GetLocalCount() || view->GetLocalType(index) != type)
        return nullptr;
    return variable;
}

BOOL CHyperServer::GetVariableName(CString* out, WORD id, IVarServerView* view) const
{
    // Ids below 0x8000 take the registered name, or else the string resource of the same number.
    // Ids from 0x8000 are locals and need a view with a frame object to name them.
    if (!(id & 0x8000)) {
        if (const CString* name = m_names.Find(id)) {
            *out = *name;
            return TRUE;
        }
        return AfxLoadString(id, *out);
    }
    if (!view || !view->HasFrameObject())
        return FALSE;
    // Example: with block base 0x8001, both 0xFF02 and 0x8003 give index 2. An absolute id from
    // another block falls outside the range and is refused below.
    const int index = IsRelativeId(id) ? (id & 0xFF) : static_cast<int>(id) - view->GetVarBlockBase();
    if (index < 0 || index >= view->GetLocalCount())
        return FALSE;
    *out = view->GetLocalName(index);
    return TRUE;
}

POSITION CHyperServer::GetFirstPosition() const
{
    // A position is the address of a list node. List nodes do not move, so it survives the adding
    // of other variables, but not the removal of its own node.
    const auto& nodes = m_variables.Nodes();
    return nodes.empty() ? nullptr : reinterpret_cast<POSITION>(const_cast<void*>(static_cast<const void*>(&nodes.front())));
}

void CHyperServer::GetNextVariable(POSITION& position, WORD& id, CVarGet*& variable) const
{
    using Node = OrderedIdMap<CVarGet*>::Node;
    // The position must not be null. It is moved on before returning, so the caller may remove the
    // variable just handed out and still continue, as long as the next one stays.
    const Node* node = reinterpret_cast<const Node*>(position);
    id = node->first;
    variable = node->second;
    const Node* next = m_variables.Next(node);
    position = next ? reinterpret_cast<POSITION>(const_cast<void*>(static_cast<const void*>(next))) : nullptr;
}

// --- commands ---

void CHyperServer::RegisterCommand(WORD id, VarCommandCallback command) { m_commands.Slot(id) = command; }

void CHyperServer::RegisterNamedCommand(WORD id, const char* name, VarCommandCallback command)
{
    // The name is only kept for FillCommandList; ExecuteCommand goes by id alone.
    RegisterCommand(id, command);
    m_commandNames.Slot(id) = CString(name);
}

BOOL CHyperServer::UnregisterCommand(WORD id)
{
    m_commands.Remove(id);
    m_commandNames.Remove(id);
    return TRUE;
}

LONG CHyperServer::ExecuteCommand(WORD id, LPARAM argument)
{
    // Id 0 means no command, matching the first entry of FillCommandList. An unknown id and a null
    // callback also answer 0.
    if (id == 0)
        return 0;
    const VarCommandCallback* command = m_commands.Find(id);
    return command && *command ? (this->**command)(argument) : 0;
}

void CHyperServer::FillCommandList(IVarCommandList* list)
{
    // The empty choice comes first, with data 0. Commands without a name, such as the two the
    // constructor registers, are listed with their id as the string id.
    list->AddEntry(kIdsNone, 0);
    for (const auto& node : m_commands.Nodes()) {
        if (const CString* name = m_commandNames.Find(node.first))
            list->AddEntry(*name, node.first);
        else
            list->AddEntry(static_cast<UINT>(node.first), node.first);
    }
}

namespace {

// The commands' argument: a form object, whose view is asked.
IVarServerView* ViewOfFormObject(LPARAM argument)
{
    const auto* object = reinterpret_cast<const CHyperVBPSOb*>(argument);
    CFormSite* site = object ? object->GetSite() : nullptr;
    return site ? site->GetVarServerView() : nullptr;
}

} // namespace

LONG CHyperServer::PrintCommand(LPARAM argument)
{
    IVarServerView* view = ViewOfFormObject(argument);
    return view ? view->PostPrintCommand() : 0;
}

// Replays the histories of the form's arrays in step, so that the form's
// objects see the last values of all of them, then restores the values.
LONG CHyperServer::PrePumpArrayData(LPARAM argument)
{
    IVarServerView* view = ViewOfFormObject(argument);
    if (!view)
        return 0;
    // Local 0 holds the number of arrays, and locals 1 to n each hold the id of one array. Locals
    // of another type and ids that are not double arrays are passed over.
    const CVarGet* count = FindFormVariable(view, 0, kVarTypeLong);
    const LONG n = count ? count->GetLongValue(TRUE) : 0;
    if (n <= 0)
        return 0;
    std::vector<CVarDoubleArray*> arrays;
    int shortest = -1;
    for (LONG i = 1; i <= n && i <= 0xFF; ++i) {
        const CVarGet* ref = FindFormVariable(view, static_cast<int>(i), kVarTypeLong);
        if (!ref)
            continue;
        // The id is absolute: a relative one would name a local again.
        const WORD id = static_cast<WORD>(ref->GetLongValue(TRUE));
        const CVarGet* const* found = m_variables.Find(id);
        CVarDoubleArray* array = found ? DYNAMIC_DOWNCAST(CVarDoubleArray, const_cast<CVarGet*>(*found)) : nullptr;
        if (!array)
            continue;
        arrays.push_back(array);
        if (shortest < 0 || array->GetHistoryLength() < shortest)
            shortest = array->GetHistoryLength();
    }
    // No usable array was found: the loops below do nothing, and the view is merely invalidated.
    if (shortest < 0)
        shortest = 0;
    // Redrawing is off while the steps are pumped; the single invalidation at the end covers them
    // all.
    view->SetRedrawOnPump(FALSE);
    view->BeginWaitCursor();
    std::vector<size_t> positions(arrays.size());
    for (size_t a = 0; a < arrays.size(); ++a) {
        positions[a] = arrays[a]->BeginReplay();
        // Longer histories skip their oldest entries, so that all arrays finish on their latest
        // one together. With lengths 5 and 3, the first array skips 2 entries and then both are
        // pumped for 3 steps.
        for (int skip = arrays[a]->GetHistoryLength() - shortest; skip > 0; --skip)
            arrays[a]->NextReplay(positions[a], TRUE);
    }
    for (int step = 0; step < shortest; ++step) {
        // Every array advances before the pump, so the objects see values of the same step.
        for (size_t a = 0; a < arrays.size(); ++a)
            arrays[a]->NextReplay(positions[a], TRUE);
        view->PumpData(TRUE);
    }
    for (CVarDoubleArray* array : arrays)
        array->EndReplay();
    view->InvalidateAll();
    view->SetRedrawOnPump(TRUE);
    view->EndWaitCursor();
    return TRUE;
}

// --- id blocks ---

WORD CHyperServer::AllocateIdBlock(const void* owner, WORD count)
{
    for (size_t i = 1; i < m_idBlocks.size(); ++i) {
        // Computed as long, because the sum can pass 0xFFFF: 0xFFF0 plus 0x20 must compare as
        // 0x10010, not wrap to 0x10.
        const long end = static_cast<long>(m_idBlocks[i - 1].first) + m_idBlocks[i - 1].count;
        // The list stays sorted by first id, since the new block goes in exactly at the gap. On a
        // fresh server a block of 10 gets 0x8001 to 0x800A, and a following block of 5 starts at
        // 0x800B.
        if (m_idBlocks[i].first >= end + count) {
            m_idBlocks.insert(m_idBlocks.begin() + static_cast<std::ptrdiff_t>(i),
                              IdBlock{owner, static_cast<WORD>(end), count});
            return static_cast<WORD>(end);
        }
    }
    return 0;
}

BOOL CHyperServer::ReleaseIdBlock(const void* owner)
{
    // The bounds leave out both fence blocks, so even a null owner cannot release them.
    for (size_t i = 1; i + 1 < m_idBlocks.size(); ++i) {
        if (m_idBlocks[i].owner == owner) {
            m_idBlocks.erase(m_idBlocks.begin() + static_cast<std::ptrdiff_t>(i));
            return TRUE;
        }
    }
    return FALSE;
}

// --- lock ---

void CHyperServer::Lock()
{
    // Without an attached lock this does nothing. The lock must not be exchanged while held,
    // because Unlock releases whichever one is attached at that moment.
    if (m_pLock)
        m_pLock->lock();
}

void CHyperServer::Unlock()
{
    if (m_pLock)
        m_pLock->unlock();
}

LONG CHyperServer::CallLocked(VarServerCallback callback)
{
    // A null callback is answered without touching the lock. The mutex is recursive, so a callback
    // may itself lock the server again on the same thread.
    if (!callback)
        return 0;
    Lock();
    try {
        const LONG result = (this->*callback)();
        Unlock();
        return result;
    } catch (...) {
        Unlock();
        throw;
    }
}

// --- group files ---

CString* CHyperServer::GetGroupFileName(CString* out, LONG)
{
    // An empty name makes ExchangeGroupFile answer FALSE, so this base version reads and writes no
    // group file.
    out->Empty();
    return out;
}

BOOL CHyperServer::ExchangeGroupFile(LONG group, BOOL loading)
{
    CString name;
    GetGroupFileName(&name, group);
    BOOL binary = FALSE;
    // The "&" only selects the format and is cut off: "&vars.dat" in directory "/data" opens
    // "/data/vars.dat" as an archive.
    if (name.GetLength() > 0 && name.GetString()[0] == '&') {
        binary = TRUE;
        name = CString(name.GetString() + 1, name.GetLength() - 1);
    }
    const CString& directory = HyperSettings()->m_strWorkingDirectory;
    // No name, or no working directory set yet: nothing to open.
    if (name.GetLength() == 0 || directory.GetLength() == 0)
        return FALSE;
    std::string path(directory.GetString(), static_cast<size_t>(directory.GetLength()));
    if (path.back() != '/')
        path += '/';
    path.append(name.GetString(), static_cast<size_t>(name.GetLength()));
    const CString fileName(path.data(), static_cast<int>(path.size()));
    if (loading) {
        if (!IsRegularFile(fileName))
            return FALSE;
        CFile file;
        if (!file.Open(fileName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
            return FALSE;
        const BOOL result = SerializeToFile(&file, group, TRUE, binary);
        file.Close();
        return result;
    }
    // A group file is written whole: a failed save leaves the previous one.
    CAtomicFile file;
    if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary))
        return FALSE;
    const BOOL result = SerializeToFile(&file, group, FALSE, binary);
    // Reached only when SerializeToFile returns; an exception leaves the function before the
    // commit.
    file.Commit();
    return result;
}

BOOL CHyperServer::SerializeToFile(CFile* file, LONG group, BOOL loading, BOOL binary)
{
    CArchive ar(file, loading ? CArchive::load : CArchive::store, 4096);
    Lock();
    try {
        const BOOL result = SerializeVariables(ar, group, binary);
        Unlock();
        ar.Close();
        return result;
    } catch (...) {
        Unlock();
        ar.Abort();
        throw;
    }
}

BOOL CHyperServer::SerializeVariables(CArchive& ar, LONG group, BOOL binary)
{
    if (ar.IsStoring()) {
        if (binary)
            SaveBinary(ar, group);
        else
            SaveText(ar, group);
    } else {
        // Loading takes no group: the ids in the file alone decide which variables are set.
        if (binary)
            LoadBinary(ar);
        else
            LoadText(ar);
    }
    return TRUE;
}

void CHyperServer::SaveText(CArchive& ar, LONG group)
{
    // The lines are written to the file directly, past the archive's buffer, so anything buffered
    // has to go out first to keep the order.
    ar.Flush();
    CFile* file = ar.GetFile();
    for (const auto& node : m_variables.Nodes()) {
        CVarGet* variable = node.second;
        if (variable->GetGroup() != group)
            continue;
        CString value;
        variable->FormatValue(&value, "");
        // Only strings are escaped, and LoadTextLine unescapes by the same type test; the two must
        // stay in agreement. Unescaped, a line feed in the value would split the line for
        // LoadText.
        if (variable->GetVarType() == kVarTypeString)
            EscapeLineBreaks(value);
        std::string line = std::to_string(node.first);
        line += '\t';
        line.append(value.GetString(), static_cast<size_t>(value.GetLength()));
        line += "\r\n";
        file->Write(line.data(), static_cast<UINT>(line.size()));
    }
}

void CHyperServer::LoadText(CArchive& ar)
{
    // The archive gives back what it read ahead; the lines are read from
    // the file itself, at any length (a value is never cut), up to a line
    // feed. A last line without one ends the load unread.
    ar.Flush();
    CFile* file = ar.GetFile();
    // Lives outside the read loop, because a line may begin in one chunk and end in a later one.
    std::string line;
    char chunk[kTextChunk];
    for (;;) {
        const UINT got = file->Read(chunk, sizeof chunk);
        if (got == 0)
            break;
        for (UINT i = 0; i < got; ++i) {
            if (chunk[i] != '\n') {
                line += chunk[i];
                continue;
            }
            LoadTextLine(line.data(), line.size());
            line.clear();
        }
    }
}

// One line "id<TAB>text", the line feed gone; other lines are skipped.
void CHyperServer::LoadTextLine(const char* line, size_t length)
{
    size_t i = 0;
    while (i < length && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    const bool negative = i < length && line[i] == '-';
    if (i < length && (line[i] == '-' || line[i] == '+'))
        ++i;
    const size_t digits = i;
    long id = 0;
    while (i < length && line[i] >= '0' && line[i] <= '9') {
        // Digits stop counting once the id is out of range, so a long run cannot overflow: 70000
        // stays 70000 however many digits follow, and is refused below.
        if (id <= 0xFFFF)
            id = id * 10 + (line[i] - '0');
        ++i;
    }
    // Refuses a missing number, any minus sign (even "-0"), an id above 65535 and a number not
    // directly followed by a tab.
    if (i == digits || negative || id > 0xFFFF || i >= length || line[i] != '\t')
        return;
    ++i;
    size_t end = i;
    while (end < length && line[end] != '\r' && line[end] != '\n')
        ++end;
    CVarGet** found = m_variables.Find(static_cast<WORD>(id));
    if (!found)
        return;
    CVarSet* variable = DYNAMIC_DOWNCAST(CVarSet, *found);
    if (!variable)
        return;
    // ParseValue reads a NUL-terminated text: a NUL inside ends it.
    std::string text(line + i, end - i);
    // Works in place on the buffer, so the string's own size no longer counts; ParseValue goes by
    // the terminating NUL.
    if (variable->GetVarType() == kVarTypeString)
        UnescapeLineBreaks(text.data());
    variable->ParseValue(text.c_str());
}

void CHyperServer::SaveBinary(CArchive& ar, LONG group)
{
    for (const auto& node : m_variables.Nodes()) {
        if (node.second->GetGroup() != group)
            continue;
        // Id first, then object: LoadBinary reads them back in this order.
        ar << node.first;
        ar.WriteObject(node.second);
    }
}

void CHyperServer::LoadBinary(CArchive& ar)
{
    // The archive's end, or damage, ends the load.
    try {
        // There is no count in the file; reading an id past the end raises the archive exception
        // that ends the loop. Values set before that point stay.
        for (;;) {
            WORD id;
            ar >> id;
            CObject* object = ar.ReadOwnedObject(RUNTIME_CLASS(CVarGet));
            if (!object)
                continue;
            CVarGet* loaded = static_cast<CVarGet*>(object);
            CVarGet** found = m_variables.Find(id);
            CVarSet* target = found ? DYNAMIC_DOWNCAST(CVarSet, *found) : nullptr;
            // The object read is only a carrier: its value is copied into the registered variable
            // when the types match, and it is deleted either way.
            if (target && target->GetVarType() == loaded->GetVarType())
                target->SetFrom(loaded);
            // The archive remembers objects it has read for later references, so it must let go of
            // this one before the delete.
            ar.ForgetObject(object);
            delete object;
        }
    } catch (const CArchiveException&) {
    }
}

BOOL CallUnderServerLock(CHyperServer* server, const std::function<void()>& call)
{
    if (server)
        server->Lock();
    try {
        call();
    } catch (const CNotSupportedException&) {
        if (server)
            server->Unlock();
        return FALSE;
    } catch (...) {
        if (server)
            server->Unlock();
        throw;
    }
    // The normal release stands outside the try block, so each way out unlocks once.
    if (server)
        server->Unlock();
    return TRUE;
}
