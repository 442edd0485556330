#pragma once
// The items of a list: what code without windows fills and reads of a list
// box or a combo box (a descriptor's choices, a list format's records). The
// window layer's list controls are such lists.

#include "platform/core/Types.h"

using DWORD_PTR = UINT_PTR;

class IListItems {
public:
    virtual int GetCount() const = 0;
    virtual int SetCurSel(int select) = 0;
    virtual DWORD_PTR GetItemData(int index) const = 0;
    virtual int SetItemData(int index, DWORD_PTR data) = 0;
    virtual void* GetItemDataPtr(int index) const = 0;
    virtual int SetItemDataPtr(int index, void* data) = 0;
    // The new item's index (negative when it could not be added).
    virtual int AddString(LPCTSTR item) = 0;
    virtual void ResetContent() = 0;

protected:
    ~IListItems() = default;
};
