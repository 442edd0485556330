/*
 * Builds the readable text of a driver and writes it to a file. FormatDriverListing goes through
 * the settings in a fixed order and hands them to a Listing, whose methods append to one shared
 * buffer, so the order of the calls is the order of the text. Labels are numeric text ids looked
 * up with GetDLLText, while yes, no and many kind names are program strings. WriteDriverListing
 * has the whole text ready before it opens the target. The conversion functions keep no state
 * apart from the table of kinds, built on first use.
 */
#include "document/DriverListing.h"

#include "document/BlocDriverSGBD.h"
#include "document/DriverSGBD.h"
#include "foundation/CodeItem.h"
#include "foundation/FileUtilities.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"

namespace {

constexpr const char* kEol = "\r\n";
constexpr int kRuleWidth = 79;
constexpr WORD kLastScope = 3;
constexpr WORD kLastCondition = 12;
constexpr int kReverseTypeList = 14;

// Writes the listing's kinds of line.
class Listing {
public:
    void Line(const CString& text) { m_text += text + kEol; }
    // Label 0 means no label: the value then stands alone on its line.
    void Text(UINT label, const CString& value) { Line((label ? GetDLLText(static_cast<int>(label)) : CString()) + value); }
    // The three free texts show "(néant)" when empty.
    void TextOrNone(UINT label, const CString& value)
    {
        Text(label, value.IsEmpty() ? GetDLLText(static_cast<int>(kDllListingEmpty)) : value);
    }
    void Flag(UINT label, DWORD flag) { Text(label, AfxLoadString(flag ? kIdsYes : kIdsNo)); }
    void Number(UINT label, SHORT number)
    {
        CString text;
        // The cast to WORD shows a negative SHORT as its unsigned 16-bit value: -1 is listed as
        // 65535, not as 4294967295.
        text.Format("%u", static_cast<unsigned>(static_cast<WORD>(number)));
        Text(label, text);
    }
    void Choice(UINT label, SHORT value, UINT a, UINT b)
    {
        // Only 0 selects the first text; any other value, even one outside the expected pair,
        // selects the second.
        Text(label, GetDLLText(static_cast<int>(value == 0 ? a : b)));
    }
    void Heading(UINT title)
    {
        const CString rule('*', kRuleWidth);
        // The previous line has already ended, so these three line ends give three blank lines
        // above the rule. The first heading gets them too, at the very top of the listing.
        m_text += CString(kEol) + kEol + kEol;
        Line(rule);
        Line(CString());
        CString text;
        // The heading text is itself a format string, and the title is its single string argument.
        text.Format(GetDLLText(static_cast<int>(kDllListingHeading)),
                    static_cast<LPCTSTR>(GetDLLText(static_cast<int>(title))));
        Line(text);
        Line(CString());
        Line(rule);
    }
    // Every section with a text, enabled or not.
    void Sections(const CDriverSGBD& driver, int list)
    {
        // GetSectionList gives null for a number outside its range; the loop then has no start
        // position and the block stays without sections.
        const CObList* sections = driver.GetSectionList(list);
        for (POSITION pos = sections ? sections->GetHeadPosition() : nullptr; pos;) {
            const auto* section = static_cast<const CBlocDriverSGBD*>(sections->GetNext(pos));
            if (section->GetText().IsEmpty())
                continue;
            Line(CString());
            Line("[" + GetDLLText(section->GetLabelId()) + "]");
            Line(section->GetText());
        }
    }
    // The mirror image of Sections: in this list the section's text is the DBMS type name and its
    // label is the type it stands for, so the text goes between the brackets and the label below.
    void ReverseTypes(const CDriverSGBD& driver)
    {
        const CObList* sections = driver.GetSectionList(kReverseTypeList);
        for (POSITION pos = sections ? sections->GetHeadPosition() : nullptr; pos;) {
            const auto* section = static_cast<const CBlocDriverSGBD*>(sections->GetNext(pos));
            if (section->GetText().IsEmpty())
                continue;
            Line(CString());
            Line("[" + section->GetText() + "]");
            Line(GetDLLText(section->GetLabelId()));
        }
    }
    void CodeItems(CDriverSGBD& driver)
    {
        // Kinds run 0, 1, 2 here, while the driver file stores the same lists in the order 0, 2,
        // 1. No line tells the kinds apart; the items simply follow each other.
        for (int kind = 0; kind < 3; ++kind) {
            const CObList& items = driver.GetCodeItemList(kind);
            for (POSITION pos = items.GetHeadPosition(); pos;) {
                const auto* item = static_cast<const CCodeItem*>(items.GetNext(pos));
                Line("[" + item->GetName() + "]");
                Line(item->GetLabel());
                Text(16490, CodeItemScopeText(item->GetScope()));
                Text(16491, CodeItemConditionText(item->GetCondition()));
                Line(item->GetCode());
                Line(CString());
            }
        }
    }
    const CString& Result() const { return m_text; }

private:
    CString m_text;
};

} // namespace

CString DriverDateText(const CTime& time)
{
    CString text;
    // No zero padding: 5 March 1999 gives "5/3/1999".
    text.Format("%d/%d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

CString DriverCharacterText(BYTE c) { return c ? CString(static_cast<char>(c)) : CString(); }

const std::vector<DbmsKind>& DbmsKinds()
{
    // The order is the one shown to the user, not that of the codes: 32 comes right after 12, and
    // 28 before 19. Codes above 30 must be listed here, because DbmsKindName has no other source
    // for them.
    static const std::vector<DbmsKind> kinds = {
        {0, kIdsDbmsNoReverse, false}, {1, kIdsDbmsAnsi, false},        {3, kDllDbmsDb2, true},
        {5, kIdsDbmsEmpress, false},   {6, kIdsDbmsInformix4gl, false}, {7, kIdsDbmsInformixSql, false},
        {8, kIdsDbmsIngres, false},    {9, kIdsDbmsIngres64, false},    {10, kIdsDbmsOracle5, false},
        {11, kIdsDbmsOracle6, false},  {12, kIdsDbmsOracle7, false},    {32, kIdsDbmsOracle, false},
        {17, kDllDbmsParadox, true},   {18, kDllDbmsRdb, true},         {28, kDllDbmsNatStar, true},
        {19, kIdsDbmsSqlBase, false},  {20, kIdsDbmsSqlServer, false},  {21, kIdsDbmsSybase, false},
        {22, kIdsDbmsUnify, false},    {23, kIdsDbmsUniverse, false},   {24, kIdsDbmsWatcom, false},
        {26, kIdsDbmsMagic, false},    {27, kIdsDbmsProgress, false},   {29, kIdsDbmsNsdbr, false},
        {30, kIdsDbmsAccess, false},   {31, kDllDbmsAccess2000, true},  {33, kIdsDbmsPostgreSql, false},
    };
    return kinds;
}

CString DbmsKindName(SHORT code)
{
    for (const DbmsKind& kind : DbmsKinds())
        if (kind.code == code)
            return kind.dll ? GetDLLText(static_cast<int>(kind.textId)) : AfxLoadString(kind.textId);
    // Reached by codes the table lacks. Code 2, for instance, loads the string two places after
    // kIdsDbmsNoReverse, while 34 or -1 gives an empty text. The text ids of codes 0 to 30 must
    // therefore stay consecutive.
    return code >= 0 && code <= 30 ? AfxLoadString(kIdsDbmsNoReverse + static_cast<UINT>(code)) : CString();
}

CString CodeItemScopeText(WORD scope)
{
    // Scopes count from 1, so scope 1 takes the first string and scope 3 the third; 0 and 4 give
    // an empty text.
    return scope >= 1 && scope <= kLastScope ? AfxLoadString(kIdsFirstItemScope + scope - 1u) : CString();
}

CString CodeItemConditionText(WORD condition)
{
    // Conditions count from 0, unlike scopes, so 0 is a valid value with a text of its own and 13
    // is the first without one.
    return condition <= kLastCondition ? AfxLoadString(kIdsFirstItemCondition + condition) : CString();
}

CString FormatDriverListing(const CDriverSGBD& constDriver)
{
    // The code item lists have no read-only access; nothing is changed.
    auto& driver = const_cast<CDriverSGBD&>(constDriver);
    Listing l;
    // Each block is a heading, its settings, then its section list. The list number given to
    // Sections is the driver's own numbering and does not follow the order of the blocks: list 9
    // comes before list 5, and lists 10 and 11 before 7.
    l.Heading(16414);
    l.Text(16415, driver.GetName());
    l.Text(38200, DbmsKindName(driver.GetType()));
    l.Text(16416, driver.m_strLabel);
    l.Text(16417, driver.GetFileName());
    l.Text(16418, DriverDateText(driver.m_created));
    l.Text(16419, DriverDateText(driver.m_modified));
    l.TextOrNone(16420, driver.m_strAnnotation);
    l.TextOrNone(16421, driver.m_strNotes);
    l.TextOrNone(16422, driver.m_strAssociatedFile);

    l.Heading(16423);
    l.Flag(16424, driver.m_bComments);
    l.Text(16425, driver.m_strScriptExtension);
    l.Text(16426, driver.m_strForbiddenChars);
    l.Text(16427, DriverCharacterText(driver.m_cReplacement));
    l.Text(16428, driver.m_strStringDelimiter);
    l.Text(16492, driver.m_strContinuation);
    l.Sections(driver, 0);

    l.Heading(16429);
    l.Flag(16430, driver.m_bDatabaseCreation);
    l.Flag(16431, driver.m_bDatabaseDrop);
    l.Flag(16432, driver.m_bDatabaseOpening);
    l.Flag(16433, driver.m_bDatabaseClosing);
    l.Number(16434, driver.m_nMaxDatabaseName);
    l.Sections(driver, 1);

    l.Heading(16435);
    l.Flag(16436, driver.m_bTableDrop);
    l.Flag(16437, driver.m_bTableModification);
    l.Number(16438, driver.m_nMaxTableName);
    l.Sections(driver, 2);

    l.Heading(16439);
    l.Number(16440, driver.m_nAttributeNameLength);
    l.Text(16441, driver.m_strAttributeSeparator);
    l.Text(16442, driver.m_strValuesSeparator);
    l.Text(16443, driver.m_strAttributeLineEnd);
    l.Choice(16446, driver.m_nDefaultValuePosition, 16444, 16445);
    l.Choice(16449, driver.m_nValueCheckPosition, 16447, 16448);
    l.Sections(driver, 3);

    l.Heading(16450);
    l.Sections(driver, 4);
    l.Heading(16482);
    // List 14 goes through ReverseTypes, as its texts and labels change places; the other section
    // lists, 0 to 13, go through Sections.
    l.ReverseTypes(driver);

    l.Heading(16493);
    l.Sections(driver, 9);

    l.Heading(16451);
    l.Flag(16452, driver.m_bPrimaryKeys);
    l.Choice(16455, driver.m_nPrimaryKeyPosition, 16453, 16454);
    l.Flag(16456, driver.m_bUniquePrimaryKeyName);
    l.Flag(16457, driver.m_bForeignKeys);
    l.Flag(13481, driver.m_bDeclarativeConstraints);
    l.Flag(16461, driver.m_bUniqueForeignKeyName);
    l.Text(16462, driver.m_strConstraintAttributeSeparator);
    l.Number(16463, driver.m_nMaxKeyName);
    l.Sections(driver, 5);

    l.Heading(16464);
    l.Flag(16465, driver.m_bPrimaryKeyIndexes);
    l.Flag(16466, driver.m_bForeignKeyIndexes);
    l.Flag(16467, driver.m_bOtherIndexes);
    l.Choice(16472, driver.m_nIndexPosition, 16470, 16471);
    l.Flag(16468, driver.m_bIndexDrop);
    l.Flag(16469, driver.m_bUniqueIndexName);
    // The flag is reduced to 0 or 1 to fit Choice. The two ids are in descending order on purpose:
    // a flag that is off selects 16474, one that is on 16473.
    l.Choice(16475, driver.m_bSortOrderEachAttribute ? 1 : 0, 16474, 16473);
    l.Text(16476, driver.m_strIndexAttributeSeparator);
    l.Number(16477, driver.m_nMaxIndexName);
    l.Sections(driver, 6);

    l.Heading(9510);
    l.Flag(9511, driver.m_bViewCreation);
    l.Number(9512, driver.m_nMaxViewName);
    l.Sections(driver, 10);

    l.Heading(9531);
    l.Flag(9532, driver.m_bProcedureCreation);
    l.Number(9533, driver.m_nMaxProcedureName);
    l.Text(9534, driver.m_strParameterSeparator);
    l.Sections(driver, 11);

    l.Heading(16478);
    l.Flag(16479, driver.m_bRules);
    l.Number(16480, driver.m_nMaxRuleName);
    l.Number(16481, driver.m_nCommentWrapLength);
    l.Sections(driver, 7);

    l.Heading(16483);
    l.Flag(16484, driver.m_bTriggerDrop);
    l.Flag(16485, driver.m_bInsertTriggers);
    l.Flag(16486, driver.m_bUpdateTriggers);
    l.Flag(16487, driver.m_bDeleteTriggers);
    l.Text(16488, driver.m_strTriggerScriptExtension);
    l.Sections(driver, 8);

    l.Heading(16489);
    l.CodeItems(driver);

    l.Heading(9553);
    l.Flag(9554, driver.m_bStorageCreation);
    l.Flag(9555, driver.m_bTablespaceCreation);
    l.Text(9557, driver.m_strOptionSeparator);
    l.Sections(driver, 12);

    l.Heading(9589);
    l.Flag(9590, driver.m_bUserTypeCreation);
    l.Flag(9591, driver.m_bUserTypeDrop);
    l.Text(9592, driver.m_strUserTypeValuesSeparator);
    l.Number(9593, driver.m_nMaxUserTypeName);
    l.Sections(driver, 13);
    return l.Result();
}

BOOL WriteDriverListing(const CDriverSGBD& driver, const CString& path)
{
    const CString text = FormatDriverListing(driver);
    CAtomicFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportFileError(path, error);
        return FALSE;
    }
    try {
        // The bytes go out as they stand in the string, without a terminating zero or any
        // conversion.
        file.Write(static_cast<LPCTSTR>(text), static_cast<UINT>(text.GetLength()));
        // Commit belongs inside the try, since a failure while completing the file must take the
        // same path as a failed write: abort, report, FALSE.
        file.Commit();
    } catch (const CFileException& failure) {
        file.Abort();
        ReportFileError(path, failure);
        return FALSE;
    }
    return TRUE;
}
