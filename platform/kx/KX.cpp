#include "platform/kx/KX.h"

#include <array>

namespace {

// The targets in the order of the generator choice, 1 first. The caption
// opens the target's own property dialog, hence the dots.
constexpr std::array<const char*, 4> kTargetCaptions{"Progress...", "Magic...", "Magic 7...", "NatStar..."};

} // namespace

CString VRKXGetCodeL4G(WORD code)
{
    if (code == 0 || code > kTargetCaptions.size())
        return CString();
    return CString(kTargetCaptions[code - 1]);
}
