/*
 * Builds a searchable catalogue of driver variables from a constant table and shows it in list
 * boxes and combos. The constructor walks the table once, handing each new object to the list,
 * which owns it, and noting its id under its name. Lookups by name go through the hash map, while
 * parameter counts and list filling walk the list in table order. Category names come from two
 * string sources joined into one range of numbers.
 */
#include "dbgen/host/VariableDriver.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/VRDLL.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CVariableDriver, CObject)
IMPLEMENT_DYNCREATE(CListVariableDriver, CObject)

namespace {

// One row of the table. Only some rows of category 9 have a nonzero parameterCount: id 62 takes 4
// arguments, id 69 takes 2.
struct VariableEntry {
    WORD id;
    WORD nameId;
    WORD category;
    DWORD parameterCount;
};

// In the order the category lists show them.
constexpr VariableEntry kVariables[] = {
    {23, 13347, 4, 0}, {24, 13330, 3, 0}, {25, 13357, 5, 0}, {26, 13358, 5, 0}, {2, 13331, 2, 0}, {3, 13332, 3, 0},
    {70, 13471, 3, 0}, {90, 13497, 3, 0}, {91, 13498, 3, 0}, {92, 13499, 3, 0}, {97, 13604, 3, 0}, {99, 13607, 3, 0},
    {100, 13608, 3, 0}, {4, 13333, 4, 0}, {98, 13605, 4, 0}, {71, 13472, 4, 0}, {72, 13473, 4, 0}, {75, 13476, 4, 0},
    {87, 13491, 4, 0}, {88, 13492, 4, 0}, {89, 13493, 4, 0}, {73, 13474, 4, 0}, {74, 13475, 4, 0}, {5, 13334, 4, 0},
    {167, 13349, 4, 0}, {6, 13335, 4, 0}, {7, 13336, 4, 0}, {82, 12393, 4, 0}, {83, 13483, 4, 0}, {84, 13484, 4, 0},
    {85, 13485, 4, 0}, {8, 13337, 4, 0}, {128, 13401, 4, 0}, {168, 13402, 4, 0}, {169, 13403, 4, 0}, {170, 13404, 4, 0},
    {171, 13405, 4, 0}, {46, 13409, 4, 0}, {47, 13410, 4, 0}, {48, 13411, 4, 0}, {49, 13412, 4, 0}, {50, 13413, 4, 0},
    {13, 13342, 4, 0}, {37, 13388, 4, 0}, {14, 13343, 4, 0}, {161, 13348, 4, 0}, {101, 13606, 4, 0}, {15, 13344, 4, 0},
    {16, 13345, 4, 0}, {17, 13346, 4, 0}, {38, 13389, 4, 0}, {81, 13482, 4, 0}, {93, 13600, 4, 0}, {94, 13601, 4, 0},
    {95, 13602, 4, 0}, {18, 13350, 2, 0}, {19, 13351, 2, 0}, {20, 13352, 2, 0}, {22, 13353, 2, 0}, {77, 13478, 2, 0},
    {27, 13367, 5, 0}, {178, 20, 5, 0}, {28, 13368, 5, 0}, {10, 13339, 5, 0}, {11, 13340, 5, 0}, {52, 13414, 5, 0},
    {53, 13415, 5, 0}, {66, 13462, 5, 0}, {79, 13480, 5, 0}, {158, 13644, 5, 0}, {80, 12391, 5, 0}, {9, 13338, 6, 0},
    {12, 13341, 6, 0}, {29, 13369, 6, 0}, {30, 13370, 6, 0}, {31, 13371, 6, 0}, {51, 13408, 6, 0}, {76, 13477, 6, 0},
    {78, 13479, 6, 0}, {21, 13354, 1, 0}, {32, 13375, 1, 0}, {33, 13376, 1, 0}, {34, 13377, 1, 0}, {35, 13386, 1, 0},
    {36, 13387, 1, 0}, {96, 13603, 1, 0}, {45, 13400, 1, 0}, {39, 13393, 7, 0}, {40, 13394, 7, 0}, {41, 13395, 7, 0},
    {42, 13396, 7, 0}, {43, 13397, 7, 0}, {44, 13398, 7, 0}, {54, 13433, 8, 0}, {55, 13434, 8, 0}, {56, 13435, 8, 0},
    {57, 13438, 9, 0}, {58, 13436, 9, 0}, {59, 13437, 9, 0}, {60, 13439, 9, 0}, {61, 13454, 9, 0}, {62, 13455, 9, 4},
    {63, 13456, 9, 4}, {64, 13457, 9, 3}, {65, 13458, 9, 4}, {67, 13468, 9, 3}, {68, 13469, 9, 3}, {69, 13470, 9, 2},
    {102, 13609, 9, 0}, {103, 13610, 9, 0}, {104, 9516, 10, 0}, {105, 9518, 10, 0}, {106, 9517, 10, 0}, {156, 13641, 10, 0},
    {157, 13643, 10, 0}, {107, 9537, 11, 0}, {108, 9538, 11, 0}, {110, 9544, 11, 0}, {109, 9547, 11, 0}, {111, 9549, 11, 0},
    {113, 9552, 11, 0}, {114, 9558, 12, 0}, {115, 9559, 12, 0}, {116, 9560, 12, 0}, {117, 9561, 12, 0}, {120, 9567, 12, 0},
    {129, 9570, 12, 0}, {130, 9571, 12, 0}, {121, 9568, 3, 0}, {137, 9574, 3, 0}, {122, 13611, 9, 0}, {123, 13612, 9, 0},
    {124, 13613, 9, 0}, {125, 13614, 9, 0}, {126, 13615, 9, 0}, {127, 13616, 9, 0}, {131, 13617, 4, 0}, {132, 13618, 4, 0},
    {133, 13619, 4, 0}, {134, 13620, 4, 0}, {135, 13621, 4, 0}, {136, 13622, 4, 0}, {138, 13623, 3, 0}, {139, 13624, 3, 0},
    {140, 13625, 3, 0}, {145, 13630, 13, 0}, {146, 13631, 13, 0}, {147, 13632, 13, 0}, {148, 13633, 13, 0}, {149, 13634, 13, 0},
    {150, 13635, 13, 0}, {151, 13636, 13, 0}, {152, 13637, 13, 0}, {153, 13638, 13, 0}, {159, 13645, 13, 0}, {160, 13646, 13, 0},
};
// A row lost or added by accident stops the build; change the number together with the rows.
static_assert(std::size(kVariables) == 156);

// Categories 0 to 9 are named in the program's string table, 10 to 13 in the base library.
constexpr UINT kCategoryStrings[] = {13700, 13701, 13702, 13703, 13704, 13705, 13706, 13707, 13708, 13709};
// Entry 0 belongs to category 10, so the index is the category less the size of kCategoryStrings.
constexpr int kCategoryLibraryTexts[] = {9515, 9536, 9562, 9588};

} // namespace

CString CVariableDriver::GetName() const { return GetDLLText(m_wNameId); }

CListVariableDriver::CListVariableDriver()
{
    for (const VariableEntry& v : kVariables) {
        auto* variable = new CVariableDriver(v.id, v.nameId, v.category, v.parameterCount);
        m_list.AddTail(variable);
        const CString name = variable->GetName();
        // emplace leaves an existing key alone, so when two variables share a name the first in
        // table order keeps it. The explicit length makes the key hold exactly the bytes that
        // FindId compares.
        m_idsByName.emplace(std::string(name.GetString(), static_cast<size_t>(name.GetLength())), variable->m_wId);
    }
}

CListVariableDriver::~CListVariableDriver()
{
    // List boxes filled by FillListBox hold pointers to these objects as item data, so that data
    // must not be used once the catalogue is gone.
    while (!m_list.IsEmpty())
        delete m_list.RemoveHead();
}

// No row has id 0, which leaves 0 free to mean an unknown name.
WORD CListVariableDriver::FindId(std::string_view name) const
{
    const auto found = m_idsByName.find(name);
    return found != m_idsByName.end() ? found->second : 0;
}

DWORD CListVariableDriver::GetParameterCount(WORD id) const
{
    // An unknown id and a variable without arguments both give 0; the caller cannot tell them
    // apart here.
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        const auto* variable = static_cast<const CVariableDriver*>(m_list.GetNext(pos));
        if (variable->m_wId == id)
            return variable->m_dwParameterCount;
    }
    return 0;
}

void CListVariableDriver::FillListBox(CListBox* list, WORD category) const
{
    if (!list)
        return;
    list->ResetContent();
    // Drawing is held back while the names go in, then turned on again for a single repaint.
    list->SetRedraw(FALSE);
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* variable = static_cast<CVariableDriver*>(m_list.GetNext(pos));
        if (category != kAllCategories && variable->m_wCategory != category)
            continue;
        // A sorted list box may place the name anywhere, so the returned index is the one to use.
        // A negative index is an error and leaves no item to attach the variable to.
        const int index = list->AddString(variable->GetName());
        if (index >= 0)
            list->SetItemDataPtr(index, variable);
    }
    list->SetRedraw(TRUE);
    list->Invalidate();
}

CString GetVariableCategoryName(WORD category)
{
    if (category < std::size(kCategoryStrings))
        return AfxLoadString(kCategoryStrings[category]);
    // Category 10 gives index 0 and text 9515; category 13 gives index 3 and text 9588.
    if (category <= CListVariableDriver::kLastCategory)
        return GetDLLText(kCategoryLibraryTexts[category - std::size(kCategoryStrings)]);
    return CString();
}

void FillVariableCategoryCombo(CComboBox* combo, WORD category)
{
    if (!combo)
        return;
    combo->ResetContent();
    for (WORD c = 0; c <= CListVariableDriver::kLastCategory; ++c) {
        const int index = combo->AddString(GetVariableCategoryName(c));
        if (index >= 0)
            combo->SetItemData(index, c);
    }
    // The combo may sort its items: look the category up by its data.
    combo->SetCurSel(-1);
    // A category above 13 matches no item and leaves nothing selected.
    for (int i = 0; i < combo->GetCount(); ++i)
        if (combo->GetItemData(i) == category) {
            combo->SetCurSel(i);
            break;
        }
}
