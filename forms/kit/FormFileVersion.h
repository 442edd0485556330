#pragma once
// IFormFileVersion: the version of the file a form document reads or
// writes, asked by the parts of a form whose layout depends on it (a
// picture's linked path is relative from some version on). The form
// document implements it; any other document counts as version 0.

#include "platform/core/Types.h"

class IFormFileVersion {
public:
    virtual WORD GetFileVersion() const = 0;

protected:
    ~IFormFileVersion() = default;
};
