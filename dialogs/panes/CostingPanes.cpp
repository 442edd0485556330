// The costing tabs: sizes, occurrences and volumes of entities,
// relationships and tables, and the mean cardinality of a relationship leg.

#include "dialogs/panes/SecondaryPanes.h"

#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataObject.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/Legs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/WinApp.h"

#include <charconv>
#include <cmath>

namespace {

// Occurrences and sizes are stored in 32 bits.
constexpr std::uint64_t kMaxStored = 0xFFFFFFFFull;

// Closes the undo block that the base PropertyPane::Commit opened. Each path of a commit that gets
// past that base call has to end here once, refusals included. A null object or one without a
// document is skipped.
void EndPaneUndo(CMessageObject* object)
{
    if (CMessageDoc* document = object ? object->GetDocument() : nullptr)
        document->EndUndo(PropertyPane::kCommitUndoLabel);
}

void LimitEdit(CWnd& pane, UINT id, int characters)
{
    if (auto* edit = DYNAMIC_DOWNCAST(CEdit, pane.GetDlgItem(static_cast<int>(id))))
        edit->LimitText(characters);
}

// The first `limit` characters of an edit.
CString EditText(const CWnd& pane, UINT id, int limit)
{
    return pane.GetDlgItemText(static_cast<int>(id)).Left(limit);
}

// Digits without grouping, because ReadTypedNumber has to read the same edit back and stops at the
// first character that is not a digit.
CString Plain(std::uint64_t value) { return CString(std::to_string(value).c_str()); }

// The number at the start of a text; 0 when it starts with none.
double LeadingNumber(const CString& text)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    // std::from_chars takes neither leading blanks nor a plus sign, so both are stepped over by
    // hand. It always expects a point as decimal mark, whatever the locale: "2.5" gives 2.5, while
    // "2,5" gives 2.
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first < last && *first == '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars also reads words such as "inf" and "nan"; the isfinite test turns those into 0,
    // like text without a number or a number out of range.
    if (error != std::errc() || end == first || !std::isfinite(value))
        return 0.0;
    return value;
}

} // namespace

// --- Sizes and volumes ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCostingPane, PropertyPane)
    ON_EN_KILLFOCUS(CCostingPane::IDC_ESTIMATED_SIZE, OnSizeKillFocus)
    ON_EN_KILLFOCUS(CCostingPane::IDC_OCCURRENCES, OnSizeKillFocus)
END_MESSAGE_MAP()

CCostingPane::CCostingPane(UINT templateId, BOOL occurrencesEdit)
    : PropertyPane(templateId), m_bOccurrencesEdit(occurrencesEdit)
{
}

// Reads the leading digits of a text and stops at the first other character: "12 500" gives 12,
// and an empty text gives 0. The result may exceed 32 bits, so a caller that stores it must
// compare it with kMaxStored first, as StoreSizes does.
std::uint64_t ReadTypedNumber(const CString& text)
{
    // Enough digits to tell any typed count from one that fits.
    const CString digits = text.Left(32);
    std::uint64_t value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Leaving here keeps the 64-bit value from wrapping. Before each multiplication it is at
        // most 42949672950, so the next value stays near 4.3e11, and what is returned is still
        // above kMaxStored for the range check to catch.
        if (value > kMaxStored * 10)
            return value; // already beyond anything stored
    }
    return value;
}

CDataObject* CCostingPane::GetDataObject() const { return DYNAMIC_DOWNCAST(CDataObject, m_pObject); }

void CCostingPane::SetLimits()
{
    LimitEdit(*this, IDC_ESTIMATED_SIZE, 5);
    // Ten digits allow 4294967295 but also 9999999999, so the limit does not replace the range
    // check in StoreSizes.
    if (m_bOccurrencesEdit)
        LimitEdit(*this, IDC_OCCURRENCES, 10);
}

void CCostingPane::Refresh()
{
    PropertyPane::Refresh();
    CDataObject* object = GetDataObject();
    if (!object)
        return;
    // The calculated size is brought up to date before it is read, both here and in ShowVolumes,
    // which takes it from the object.
    object->UpdateCalculatedSize();
    SetDlgItemText(IDC_COMPUTED_SIZE, CMessageDoc::FormatVolumeNumber(object->GetCalculatedSize()));
    SetDlgItemText(IDC_ESTIMATED_SIZE, Plain(object->GetEstimatedSize()));
    if (m_bOccurrencesEdit)
        SetDlgItemText(IDC_OCCURRENCES, Plain(object->GetOccurrences()));
    else
        SetDlgItemText(IDC_OCCURRENCES_SHOWN, CMessageDoc::FormatVolumeNumber(object->GetOccurrences()));
    // Has to come after the edits are filled, since the volumes are worked out from the text in
    // them.
    ShowVolumes();
}

// Works from what is typed, not from what is stored, so the volumes follow an edit before it is
// committed. A size of 120 with 50000 occurrences shows 50000 * (120 * 0.001) = 6000, in
// thousands. Where occurrences cannot be edited they come from the object.
void CCostingPane::ShowVolumes()
{
    const CDataObject* object = GetDataObject();
    if (!object)
        return;
    const double size = static_cast<double>(ReadTypedNumber(EditText(*this, IDC_ESTIMATED_SIZE, 32)));
    const double occurrences = m_bOccurrencesEdit
                                   ? static_cast<double>(ReadTypedNumber(EditText(*this, IDC_OCCURRENCES, 32)))
                                   : static_cast<double>(object->GetOccurrences());
    // In 64 bits: 32-bit occurrences of a few thousand characters pass 2^32 thousands.
    SetDlgItemText(IDC_ESTIMATED_VOLUME, CMessageDoc::FormatVolumeNumber(occurrences * (size * 0.001)));
    SetDlgItemText(IDC_COMPUTED_VOLUME,
                   CMessageDoc::FormatVolumeNumber(static_cast<double>(object->GetCalculatedSize()) * 0.001 * occurrences));
}

void CCostingPane::OnSizeKillFocus() { ShowVolumes(); }

// Returns FALSE only for a number that does not fit in 32 bits. An object that is not a
// CDataObject has nothing to store and counts as success.
BOOL CCostingPane::StoreSizes()
{
    CDataObject* object = GetDataObject();
    if (!object)
        return TRUE;
    const std::uint64_t size = ReadTypedNumber(EditText(*this, IDC_ESTIMATED_SIZE, 32));
    const std::uint64_t occurrences =
        m_bOccurrencesEdit ? ReadTypedNumber(EditText(*this, IDC_OCCURRENCES, 32)) : object->GetOccurrences();
    // Both numbers are tested before either is stored, so a refusal leaves the object with its old
    // pair rather than half changed. The casts to DWORD below rely on this test.
    if (size > kMaxStored || occurrences > kMaxStored) {
        ShowMessage(IntegerRangeMessage(kMaxStored));
        return FALSE;
    }
    if (size != object->GetEstimatedSize())
        object->SetEstimatedSize(static_cast<DWORD>(size));
    if (m_bOccurrencesEdit && occurrences != object->GetOccurrences())
        object->SetOccurrences(static_cast<DWORD>(occurrences));
    return TRUE;
}

// Once the base commit has succeeded, both outcomes go through EndCommit, which closes the undo
// block and passes the result on.
int CCostingPane::Commit(int interactive)
{
    if (!PropertyPane::Commit(interactive))
        return 0;
    if (!StoreSizes())
        return EndCommit(0);
    ShowVolumes();
    return EndCommit(1);
}

int CCostingPane::EndCommit(int result)
{
    EndPaneUndo(m_pObject);
    return result;
}

CPaneChiffrageEntite::CPaneChiffrageEntite() : CCostingPane(IDD, TRUE) {}

// Repeats the steps of CCostingPane::Commit instead of calling it, because that method closes the
// undo block before it returns. The update of the legs has to happen while the block is still
// open, so that one undo takes back the entity and its relationships together.
int CPaneChiffrageEntite::Commit(int interactive)
{
    if (!PropertyPane::Commit(interactive))
        return 0;
    if (!StoreSizes())
        return EndCommit(0);
    ShowVolumes();
    // The relationships follow the entity's occurrences through its legs.
    if (auto* entity = DYNAMIC_DOWNCAST(CConceptualData, m_pObject); entity && entity->GetOccurrences() != 0)
        entity->GetLegs().UpdateOccurrences();
    return EndCommit(1);
}

CPaneChiffrageRelation::CPaneChiffrageRelation() : CCostingPane(IDD, FALSE) {}

CPaneChiffrageTable::CPaneChiffrageTable() : CCostingPane(IDD, TRUE) {}

// --- Mean cardinality of a leg ----------------------------------------------------------------

CPaneChiffragePatte::CPaneChiffragePatte() : PropertyPane(IDD) {}

CPatte* CPaneChiffragePatte::GetLeg() const { return DYNAMIC_DOWNCAST(CPatte, m_pObject); }

void CPaneChiffragePatte::SetLimits() { LimitEdit(*this, IDC_MEAN, 32); }

// Zero stands for an undetermined mean and shows as an empty edit.
CString CPaneChiffragePatte::FormatMean(float value)
{
    if (value == 0.0F)
        return CString();
    CString text;
    text.Format("%.2f", static_cast<double>(value));
    if (text.Find('.') >= 0) {
        // Zeros go first, then the point they may leave bare: "2.50" becomes "2.5" and "3.00"
        // becomes "3". The point stops the first trim, so "10.00" gives "10" and not "1".
        text.TrimRight('0');
        text.TrimRight('.');
    }
    return text;
}

void CPaneChiffragePatte::Refresh()
{
    PropertyPane::Refresh();
    const CPatte* leg = GetLeg();
    if (!leg)
        return;
    SetDlgItemText(IDC_MEAN, FormatMean(leg->GetAverageCardinality()));
    // The first end of a leg is read as its relationship and the second, in Commit, as its entity.
    // With a one-to-one leg in the relationship the mean cannot be typed.
    const auto* relationship = DYNAMIC_DOWNCAST(CConceptualData, leg->GetFirstEnd());
    if (CWnd* edit = GetDlgItem(IDC_MEAN))
        edit->EnableWindow(!(relationship && relationship->HasOneOneLeg()));
    ShowOrigin();
}

// The order of the tests matters: an undetermined mean is reported before anything else, and a 1,1
// leg counts as defined even if its mean is also marked as fixed.
void CPaneChiffragePatte::ShowOrigin()
{
    const CPatte* leg = GetLeg();
    if (!leg)
        return;
    UINT id = 1032; // "(Valeur calculée)"
    if (leg->GetAverageCardinality() == 0.0F)
        id = 1034; // "(Valeur indeterminée)"
    else if (leg->GetCardinalityChoice() == CPatte::kOneOne)
        id = 3595; // "(Par définition)"
    else if (leg->IsAverageFixed())
        id = 1033; // "(Valeur estimée)"
    SetDlgItemText(IDC_ORIGIN, AfxLoadString(id));
}

// Tells whether a mean is possible for the leg's cardinalities. The four standard choices have
// their own ranges; a 0,1 leg, for example, takes 0.4 but not 1.2. Zero is refused for all of
// them, since it stands for an undetermined mean.
BOOL CPaneChiffragePatte::CompareMeanCardinality(double value, const CPatte& leg)
{
    if (value == 0.0 || std::isnan(value))
        return FALSE;
    switch (leg.GetCardinalityChoice()) {
    case CPatte::kOneOne: return value == 1.0;
    case CPatte::kOneMany: return value >= 1.0;
    case CPatte::kZeroOne: return value > 0.0 && value <= 1.0;
    case CPatte::kZeroMany: return value > 0.0;
    default: break;
    }
    // Other cardinalities are free text, where "?" is unknown and "n" has no upper bound. With "2"
    // and "5" a mean of 3.5 passes and 6 does not; with "2" and "n" anything from 2 up passes.
    const CString minText = leg.GetMinCardinality();
    const CString maxText = leg.GetMaxCardinality();
    const BOOL minUnknown = minText == "?";
    const BOOL maxUnknown = maxText == "?";
    const BOOL maxUnbounded = maxText == "n";
    const double minimum = minUnknown ? 0.0 : LeadingNumber(minText);
    const double maximum = maxUnknown || maxUnbounded ? 0.0 : LeadingNumber(maxText);
    if (minUnknown)
        return maxUnknown || maxUnbounded || maximum <= 0.0 || value <= maximum;
    if (maxUnknown || maxUnbounded)
        return value >= minimum;
    return minimum <= value && value <= maximum;
}

int CPaneChiffragePatte::Commit(int interactive)
{
    if (!PropertyPane::Commit(interactive))
        return 0;
    CPatte* leg = GetLeg();
    if (!leg) {
        EndPaneUndo(m_pObject);
        return 1;
    }
    const double value = LeadingNumber(EditText(*this, IDC_MEAN, 32));
    if (!CompareMeanCardinality(value, *leg)) {
        EndPaneUndo(m_pObject);
        return 0;
    }
    // Narrowed to float before the comparison, because the leg holds a float: 2.3 as a double
    // would differ from the stored 2.3 and look like a change each time.
    const float mean = static_cast<float>(value);
    if (mean != leg->GetAverageCardinality()) {
        // A typed mean is marked as fixed before ShowOrigin runs, as that method reads both the
        // mark and the new mean to choose its text.
        leg->SetAverageFixed(TRUE);
        leg->SetAverageCardinality(mean);
        ShowOrigin();
        // The relationship's occurrences follow from the entity's, and its
        // other legs become computed from them.
        auto* relationship = DYNAMIC_DOWNCAST(CConceptualData, leg->GetFirstEnd());
        const auto* entity = DYNAMIC_DOWNCAST(CDataObject, leg->GetSecondEnd());
        if (relationship && entity) {
            const DWORD occurrences = CConceptualData::OccurrencesFromWeight(mean, entity->GetOccurrences());
            if (occurrences != relationship->GetOccurrences())
                relationship->SetOccurrences(occurrences);
            relationship->ResetLegWeights(leg);
        }
    }
    EndPaneUndo(m_pObject);
    return 1;
}
