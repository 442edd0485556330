#pragma once
// What KX's reverse engines (SQL script, ODBC source, database file) share:
// the seven options of VRKXInitOptionReverse, the messages of a run through
// the program's text sink as the options filter them, the user's choice of
// the tables kept, the temporary-table options, the mapping of DBMS types
// through the interface driver's reverse type list, and the longest name
// read, which VRKXGetTailleCodeMaxi answers after the run.
//
// An engine makes one ReverseSession in its Start, fills KX's current list
// through KX.h and the helpers below, and ends with Finish, whose answer its
// End gives back.

#include "platform/core/String.h"
#include "platform/core/Types.h"

namespace kx {

// KX keys the engines fill (the same the hand-over of the model uses).
inline constexpr short kKeyCode = 1;             // every object's name
inline constexpr short kKeyDefaultValue = 101;   // attribute: default value, as written
inline constexpr short kKeyMandatory = 102;      // attribute: "T" or "F"
inline constexpr short kKeyLength = 107;         // attribute: "%u"
inline constexpr short kKeyDecimals = 108;       // attribute: "%u"
inline constexpr short kKeyDataTypeId = 109;     // attribute: 365 to 388, "%u"
inline constexpr short kKeyFreeTypeName = 121;   // attribute: the DBMS type's name when 388
inline constexpr short kKeyPrimaryIndex = 200;   // index: "T" for the primary key's index
inline constexpr short kKeyUnique = 201;         // index: "T" or "F"
inline constexpr short kKeyDeleteCascade = 600;  // foreign key: "T" when deleting a parent deletes its children

// The options of the last VRKXInitOptionReverse (the dialog's defaults before any).
struct ReverseOptions {
    int tabSpacing = 8;        // 1 to 50: columns of a tab in a script's positions
    int detailLevel = 1;       // 0 no object names, 1 tables and views, 2 every object
    bool warnings = true;      // level-1 messages sent
    bool errors = true;        // level-2 messages sent
    bool globalTemporary = true;
    bool localTemporary = true;
    bool chooseObjects = true; // the user picks the tables kept
};
const ReverseOptions& GetReverseOptions();

// Which detail level lets an information through.
enum class Detail {
    Always = 0,    // the run's own lines (start, end, counts)
    MainObject = 1, // a table or view read
    AnyObject = 2,  // a column, key or index read
};

// One run of one engine, from its Start to its End.
class ReverseSession {
public:
    // `textControl` goes back to the sink with every line. Resets the longest
    // name to 0.
    ReverseSession(const char* applicationName, void* mainWindow, void* textControl);

    const char* ApplicationName() const { return m_applicationName.GetString(); }
    void* MainWindow() const { return m_mainWindow; }

    // Level 0, sent when the detail level reaches `detail`.
    void Inform(Detail detail, const CString& line);
    // Level 1, sent when warnings are shown; counted either way.
    void Warn(const CString& line);
    // Level 2, sent when errors are shown; counted either way.
    void Fail(const CString& line);
    int Warnings() const { return m_warnings; }
    int Errors() const { return m_errors; }

    // Every name an engine stores in KX goes through here: the longest sets
    // VRKXGetTailleCodeMaxi.
    void NoteName(const CString& name);
    int LongestName() const { return m_longestName; }

    // Whether a temporary table is read, by options 84 (global) and 85 (local).
    bool ReadsTemporaryTable(bool global) const;

    // With option 83 and more than one table read, the hook's objects window
    // shows the tables of KX's current list and the others are deleted (a
    // kept table's foreign key to a deleted one stays, as one to a table the
    // source does not hold). Answers false when the user cancelled (KX is
    // then left as read). Without the option, or without a window, every
    // table stays.
    bool ChooseTables();

    // Says how many tables and views a source gave.
    void InformRead(int tables, int views);
    // Says that the user stopped the run.
    void InformCancelled();
    // Ends a run that read its source whole: the user's choice of the tables
    // kept (ChooseTables), then Finish; a cancelled choice finishes unread.
    int FinishWithChoice();

    // Ends the run: hands the longest name to KX and sends the closing line
    // with the error and warning counts; answers what End gives: 1 when
    // `read`, else 0.
    int Finish(bool read);

private:
    void Send(const CString& line, int level);

    CString m_applicationName;
    void* m_mainWindow = nullptr;
    void* m_textControl = nullptr;
    int m_warnings = 0;
    int m_errors = 0;
    int m_longestName = 0;
};

// An engine's whole run in a session of its own: `read` fills KX and
// answers Finish's value. A read that throws fails the session with
// `internalError` and finishes it unread; nothing leaves (a session that
// cannot even start or finish gives 0).
template <class Read>
int RunReverse(const char* applicationName, void* mainWindow, void* textControl, const char* internalError,
               Read&& read) noexcept
{
    try {
        ReverseSession session(applicationName, mainWindow, textControl);
        try {
            return read(session);
        } catch (...) {
            session.Fail(internalError);
            return session.Finish(false);
        }
    } catch (...) {
        return 0;
    }
}

// A DBMS type as a source writes it: "numeric(12,2)" is NUMERIC, 12, 2.
struct DbmsTypeText {
    CString name;      // blanks squeezed to one, trimmed, as written otherwise
    int length = -1;   // -1 when not given
    int decimals = -1; // -1 when not given
};
DbmsTypeText SplitDbmsType(const CString& text);

// The logical data type of a DBMS type name through the registered
// interface driver's reverse type list (ignoring case and the number of
// blanks between words; the first listed type wins): 365 to 387 = the
// listed id 50 to 72 plus 315; a name listed nowhere gives 388 with the name
// kept as the free type name.
struct MappedType {
    DWORD dataType = 388;
    bool defaultSize = false; // the listed type takes the default length and decimals
    CString freeName;         // the name, only for 388
};
MappedType MapDbmsType(const CString& name);

// One column read from a source.
struct ReversedColumn {
    CString name;
    CString typeText;    // as written: "VARCHAR(30)", "numeric(12,2)", "DOUBLE PRECISION"
    int length = -1;     // given apart (catalogues); -1 takes the one of typeText
    int decimals = -1;   // as length
    bool mandatory = false;
    CString defaultValue; // empty when none
};
// Creates the column as an attribute of KX table `table`: keys 1, 109 (121
// for 388), 107 and 108 (not for a type that takes the default size, nor
// when not given), 102, 101. Notes its name and informs at AnyObject.
// Answers the attribute's index.
int AddReversedColumn(ReverseSession& session, int table, const ReversedColumn& column);

} // namespace kx
