// Feeds arbitrary bytes to the positioned form object's archive part (as the
// form file and the class defaults files hold it), for a plain object, a line
// with its connection record and a shape with snap points of its own, and to
// the ActiveX state block. What reads is written back, read and written
// again: the second writing must equal the first. Nothing may crash, hang or
// read out of bounds.

#include "forms/kit/AnchorFmt.h"
#include "forms/kit/ConnectLink.h"
#include "forms/kit/ExtOcx.h"
#include "forms/kit/HyperOb.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

class CFuzzLineOb : public CHyperOb {
public:
    CFuzzLineOb() : m_link(this) {}
    CConnectLink* GetEndMarks() override { return &m_link; }
    CConnectLink m_link;
};

class CFuzzShapeOb : public CHyperOb {
public:
    CFuzzShapeOb() : m_anchors(this) {}
    CAnchorHolder* GetAnchorHolder(int which) override { return GetGroupAnchorHolder(which, &m_anchors); }
    CAnchorHolder m_anchors;
};

// Reads into `object`; FALSE when the archive refused the bytes.
bool Read(CObject& object, const std::vector<BYTE>& bytes)
{
    try {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
    } catch (CException&) {
        return false;
    }
    return true;
}

std::vector<BYTE> Write(CObject& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

void Check(const std::function<std::unique_ptr<CObject>()>& make, const std::vector<BYTE>& input)
{
    std::unique_ptr<CObject> first = make();
    if (!Read(*first, input))
        return;
    const std::vector<BYTE> once = Write(*first);
    std::unique_ptr<CObject> second = make();
    if (!Read(*second, once))
        std::abort();
    if (Write(*second) != once)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<BYTE> input(data, data + size);
    Check([] { return std::make_unique<CHyperOb>(); }, input);
    Check([] { return std::make_unique<CFuzzLineOb>(); }, input);
    Check([] { return std::make_unique<CFuzzShapeOb>(); }, input);
    Check([] { return std::make_unique<CExtOcx>(); }, input);
    return 0;
}
