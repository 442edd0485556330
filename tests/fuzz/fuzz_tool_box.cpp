// Feeds arbitrary bytes as the user's settings file to the reader of the
// tool box: the tools' profile values ("label,command line,ask,category,
// arguments" under "Boite à Outils") and the category names. Nothing may
// crash or hang; the tool box read writes and reads back the same.

#include "FuzzSettings.h"
#include "FuzzToolBox.h"
#include "records/Outil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UseAsSettingsFile(data, size);
    CToolBox box;
    box.Load();
    box.Save();
    CToolBox::SaveCategories(box.m_categories);
    CToolBox again;
    again.Load();
    if (!SameToolBox(box, again))
        std::abort();
    return 0;
}
