#pragma once
// The variable server: the registry of the run-time variables a form, its
// objects, its script and the application share, by 16-bit id. It names
// variables for scripts, hands out id blocks to form objects for their
// local variables, saves and loads the variables of a save group to a file
// (text lines, or an archive when the file name begins with "&"), runs
// callbacks and commands under an optional lock, and supplies the clock of
// touch times. The hooks (file names, lock, clock) answer neutrally here;
// a host derives from the server to supply them.
//
// The server owns every variable it holds: it deletes them when destroyed,
// when one is removed, and when a registration replaces one.

#include "forms/script/Variables.h"

#include "platform/core/CmdTarget.h"
#include "platform/core/String.h"
#include "platform/interpreter/HostObject.h"

#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

class CArchive;
class CFile;

// A server command: runs with one argument and answers a value.
using VarCommandCallback = LONG (CHyperServer::*)(LPARAM argument);

// What the server asks of a form's run view (CHyperRunView implements it):
// its frame object's local variables and the data pump the array replay
// drives.
class IVarServerView {
public:
    // FALSE when the view has no frame object (then it has no locals).
    virtual BOOL HasFrameObject() const = 0;
    // The first id of the frame object's variable block.
    virtual LONG GetVarBlockBase() const = 0;
    // The frame object's local-variable descriptors, in index order.
    virtual int GetLocalCount() const = 0;
    virtual int GetLocalType(int index) const = 0;
    virtual CString GetLocalName(int index) const = 0;
    virtual void SetRedrawOnPump(BOOL redraw) = 0;
    // Pumps the data of the view's objects; FALSE when the view does not pump.
    virtual BOOL PumpData(int value) = 0;
    // Invalidates the whole view, with erasing.
    virtual void InvalidateAll() = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Posts the framework's print command to the view's parent frame.
    virtual LONG PostPrintCommand() = 0;

protected:
    ~IVarServerView() = default;
};

// A choice list the server fills with its commands.
class IVarCommandList {
public:
    virtual void AddEntry(UINT stringId, LONG data) = 0;
    virtual void AddEntry(const CString& text, LONG data) = 0;

protected:
    ~IVarCommandList() = default;
};

// Command ids the server registers itself.
constexpr WORD kVarCommandPrint = 26657;
constexpr WORD kVarCommandPrePump = 26669;

class CHyperServer : public CCmdTarget, public CScriptObjectBase {
    DECLARE_SERIAL(CHyperServer)
public:
    CHyperServer();
    ~CHyperServer() override;

    // One id block of a form object's local variables.
    struct IdBlock {
        const void* owner;
        WORD first;
        WORD count;
    };

    virtual BOOL SerializeVariables(CArchive& ar, LONG group, BOOL binary);
    virtual BOOL SerializeToFile(CFile* file, LONG group, BOOL loading, BOOL binary);
    // Saves or loads a group's file in the kit's working directory; FALSE
    // when the group has no file name or the file cannot be opened.
    virtual BOOL ExchangeGroupFile(LONG group, BOOL loading);
    virtual CString* GetGroupFileName(CString* out, LONG group);
    virtual void Lock();
    virtual void Unlock();
    // Runs `callback` under the lock: its answer, 0 without callback.
    virtual LONG CallLocked(VarServerCallback callback);
    virtual LONG ExecuteCommand(WORD id, LPARAM argument);
    virtual void FillCommandList(IVarCommandList* list);
    // The clock of touch times; -1: none.
    virtual LONG GetClock() { return -1; }

    void RegisterGetter(CVarGet* variable, WORD id);
    void RegisterVariable(CVarSet* variable, WORD id, LONG group, LONG timeWindow, VarServerCallback gui);
    void RegisterNamedVariable(CVarSet* variable, WORD id, const char* name, LONG timeWindow, VarServerCallback gui);
    // A relative id (high byte 0xFF) counts from `base`; null for id 0.
    CVarGet* FindVariable(WORD id, LONG base) const;
    BOOL RemoveVariable(WORD id);
    // Local variable `index` of the view's form; a `type` of 0 or more
    // must be the type code of that local's descriptor.
    CVarGet* FindFormVariable(IVarServerView* view, int index, LONG type) const;
    BOOL GetVariableName(CString* out, WORD id, IVarServerView* view) const;
    POSITION GetFirstPosition() const;
    void GetNextVariable(POSITION& position, WORD& id, CVarGet*& variable) const;
    int GetVariableCount() const { return static_cast<int>(m_variables.Size()); }
    // The names of the variables registered by name, in registration order.
    POSITION GetFirstNamePosition() const
    {
        const auto& nodes = m_names.Nodes();
        return nodes.empty() ? nullptr
                             : reinterpret_cast<POSITION>(const_cast<void*>(static_cast<const void*>(&nodes.front())));
    }
    void GetNextName(POSITION& position, WORD& id, CString& name) const
    {
        using Node = OrderedIdMap<CString>::Node;
        const Node* node = reinterpret_cast<const Node*>(position);
        id = node->first;
        name = node->second;
        const Node* next = m_names.Next(node);
        position = next ? reinterpret_cast<POSITION>(const_cast<void*>(static_cast<const void*>(next))) : nullptr;
    }

    void RegisterCommand(WORD id, VarCommandCallback command);
    void RegisterNamedCommand(WORD id, const char* name, VarCommandCallback command);
    BOOL UnregisterCommand(WORD id);

    // A block of `count` ids for `owner`, at the first gap between blocks
    // large enough; 0 when there is none (nothing is taken then).
    WORD AllocateIdBlock(const void* owner, WORD count);
    // Gives back the first block of `owner`; FALSE when it has none.
    BOOL ReleaseIdBlock(const void* owner);
    const std::vector<IdBlock>& GetIdBlocks() const { return m_idBlocks; }

    // The lock the server takes; none unless a host attaches one.
    void AttachLock(std::recursive_mutex* lock) { m_pLock = lock; }

    // A callback that always answers TRUE (form locals may always be set
    // from the user interface).
    BOOL AcceptAlways() { return TRUE; }

    LONG PrintCommand(LPARAM argument);
    LONG PrePumpArrayData(LPARAM argument);

    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;

private:
    // An id map that keeps its keys in insertion order; replacing a value
    // keeps its place.
    template <class T>
    class OrderedIdMap {
    public:
        using Node = std::pair<WORD, T>;
        T* Find(WORD id)
        {
            auto it = m_index.find(id);
            return it == m_index.end() ? nullptr : &it->second->second;
        }
        const T* Find(WORD id) const
        {
            auto it = m_index.find(id);
            return it == m_index.end() ? nullptr : &it->second->second;
        }
        // The slot of `id`, made at the end when new.
        T& Slot(WORD id, bool* existed = nullptr)
        {
            auto it = m_index.find(id);
            if (existed)
                *existed = it != m_index.end();
            if (it != m_index.end())
                return it->second->second;
            m_nodes.emplace_back(id, T());
            auto node = std::prev(m_nodes.end());
            m_index.emplace(id, node);
            return node->second;
        }
        bool Remove(WORD id)
        {
            auto it = m_index.find(id);
            if (it == m_index.end())
                return false;
            m_nodes.erase(it->second);
            m_index.erase(it);
            return true;
        }
        void Clear()
        {
            m_nodes.clear();
            m_index.clear();
        }
        size_t Size() const { return m_nodes.size(); }
        std::list<Node>& Nodes() { return m_nodes; }
        const std::list<Node>& Nodes() const { return m_nodes; }
        // The node after `node` (null after the last).
        const Node* Next(const Node* node) const
        {
            auto it = m_index.find(node->first);
            if (it == m_index.end())
                return nullptr;
            auto next = std::next(it->second);
            return next == m_nodes.end() ? nullptr : &*next;
        }

    private:
        std::list<Node> m_nodes;
        std::unordered_map<WORD, typename std::list<Node>::iterator> m_index;
    };

    void StoreVariable(CVarGet* variable, WORD id);
    void SaveText(CArchive& ar, LONG group);
    void LoadText(CArchive& ar);
    void LoadTextLine(const char* line, size_t length);
    void SaveBinary(CArchive& ar, LONG group);
    void LoadBinary(CArchive& ar);

    OrderedIdMap<CString> m_names;
    OrderedIdMap<VarCommandCallback> m_commands;
    OrderedIdMap<CString> m_commandNames;
    std::recursive_mutex* m_pLock = nullptr; // not owned
    OrderedIdMap<CVarGet*> m_variables;      // owned
    std::vector<IdBlock> m_idBlocks;
};

// Runs `call` with `server` locked (none: unlocked), the lock given back
// however the call ends. FALSE when the call raised the end-run signal (a
// script's unsupported operation, whose error the script reported itself);
// any other exception passes through.
BOOL CallUnderServerLock(CHyperServer* server, const std::function<void()>& call);
