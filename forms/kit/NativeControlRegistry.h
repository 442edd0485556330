#pragma once
// The controls a form can host by class id. A native control (a host object
// that a window shows, NativeControl.h) stands for a registered ActiveX control:
// its class registers here, once, with what the system registry would hold
// for it (a description, a ProgID, the file of the library that serves it,
// a toolbox picture) and with what it needs to be used: a factory and its
// type information. The designer lists these classes in its insert-control
// dialog and on its palette, creates a control of a class by its id and
// reads its events and properties from the type information. A class that
// is not registered here gets no control: its object keeps what it read.
//
// A library's classes leave the registry when the library is freed.

#include "forms/kit/ControlTypeInfo.h"

#include "platform/core/Guid.h"
#include "platform/core/Module.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <vector>

class CBitmap;
class CNativeControl;

// Size of a toolbox picture.
inline constexpr int kToolboxPictureWidth = 16;
inline constexpr int kToolboxPictureHeight = 15;

// Makes a control of the class, without its window (the form's window
// layer makes that for the control's holder); null when it cannot.
using NativeControlFactory = std::function<std::unique_ptr<CNativeControl>()>;

struct NativeControlClass {
    CLSID clsid;
    CString description; // the control's descriptive name
    CString progId;      // "Library.Class.1"; may be empty
    // The file of the library that serves the class. Left empty, Register
    // puts the file of the library (or program) that called it.
    CString serverPath;
    // 16 × 15 pixels as 0x00RRGGBB, rows from the top; empty for none.
    std::vector<DWORD> toolboxPicture;
    NativeControlFactory factory;
    std::shared_ptr<const CControlTypeInfo> typeInfo;
    // Set by Register: the module that registered the class.
    ModuleId module = kProgramModule;
};

class CNativeControlRegistry {
public:
    // The process's registry.
    static CNativeControlRegistry& Get();

    // Registers a class, replacing a registration of the same id in its
    // place. FALSE (nothing registered) for the zero id, or a toolbox
    // picture that is not 16 × 15.
    BOOL Register(NativeControlClass entry);
    // FALSE when the class was not registered.
    BOOL Unregister(const CLSID& clsid);
    // Forgets every class a module registered.
    void UnregisterModule(ModuleId module);

    // The registration of a class; null when there is none. The pointer
    // lasts until the class is registered again or unregistered.
    const NativeControlClass* Find(const CLSID& clsid) const;
    const CControlTypeInfo* GetTypeInfo(const CLSID& clsid) const;
    // The classes in the order they were registered.
    std::vector<const NativeControlClass*> GetClasses() const;
    int GetCount() const { return static_cast<int>(m_classes.size()); }

    // A control of the class (no window yet); null for a class not
    // registered or a factory that fails.
    std::unique_ptr<CNativeControl> CreateControl(const CLSID& clsid) const;

private:
    CNativeControlRegistry() = default;
    std::vector<std::unique_ptr<NativeControlClass>> m_classes;
};

// The toolbox picture of a class named by its registry text
// ("{XXXXXXXX-...}"), as a new 16 × 15 bitmap; null for a text that is no
// class id, a class not registered, or one registered without a picture.
std::unique_ptr<CBitmap> LoadToolboxBitmap(const CString& clsidText);
