#pragma once
// Naming norms of mock-up controls. A norm puts a control's name together
// from parts (a prefix by control kind, free texts, a prefix by data type,
// the data source, the logical and the conceptual name of the source item),
// forces a case, replaces forbidden characters and cuts the result to a
// length; a counting suffix makes it unique within a form.
//
// Parts are kept in naming order reversed: a name is built from the tail of
// the list towards its head, and the part stored first in a ".VRN" file is
// the last one of a name. Children of a group follow the same rule. Whoever
// builds a norm adds each part at the head.

#include "platform/core/Collections.h"
#include "platform/core/DataTypes.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

// One part of a norm, or a group (control kinds, data types) with its members.
class CItemNormeMaq : public CObject {
    DECLARE_SERIAL(CItemNormeMaq)
public:
    // What a part stands for.
    enum : LONG {
        kFreeText = 0,
        kDataTypes = 1,    // group: the child of the source item's data type
        kControlKinds = 2, // group: the child of the control's kind
        kDataSource = 3,
        kLogicalName = 4,
        kConceptualName = 5,
        kFirstControlKind = 6, // 6-17: children of the control-kind group
        kLastControlKind = 17,
        kFirstDataType = kDataTypeCharacter, // children of the data-type group
        kLastDataType = kDataTypeOther,
    };

    CItemNormeMaq() = default;
    CItemNormeMaq(LONG active, const CString& label, const CString& prefix, LONG code);
    ~CItemNormeMaq() override; // deletes the children

    // The child goes to the head of the children (it comes first in names).
    void AddChildHead(CItemNormeMaq* child);
    CObList& GetChildren() { return m_children; }
    const CObList& GetChildren() const { return m_children; }
    BOOL HasChildren() const { return !m_children.IsEmpty(); }

    // WORD 1, active, label, prefix, code, the parent as an object reference,
    // then the children. Reading refuses a parent that is not the enclosing
    // group already read (or null) and children that are not new parts.
    void Serialize(CArchive& ar) override;

    LONG m_bActive = 1;
    CString m_strLabel;
    CString m_strPrefix;
    LONG m_nCode = kFreeText;
    CItemNormeMaq* m_pParent = nullptr; // not owned; null for a top-level part

private:
    CObList m_children{10}; // of CItemNormeMaq, owned
};

class CNormeMaq : public CObject {
    DECLARE_SERIAL(CNormeMaq)
public:
    // Control kinds a norm names (children of the control-kind group).
    enum : int {
        kKindCombo = 6,
        kKindListBox = 7,
        kKindButton = 8,
        kKindPicture = 9,
        kKindCheck = 10,
        kKindEdit = 11,
        kKindRadio = 12,
        kKindGrid = 13,
        kKindMultiEdit = 14,
        kKindActiveX = 15,
        kKindSlider = 16,
        kKindSpinner = 17,
    };
    enum : LONG { kCaseAsIs = 0, kCaseUpper = 1, kCaseLower = 2 };
    // A norm's file is "<name>.VRN" in the norms directory.
    static constexpr const char* kFileExtension = ".VRN";
    // Buffer of the archive over a norm's file.
    static constexpr int kArchiveBuffer = 4096;

    CNormeMaq() = default;
    ~CNormeMaq() override; // deletes every part

    // Fills a norm that has no parts with the built-in norm "Standard".
    void SetDefaults();

    // The name the norm forms for a control of `kind` (6-17) bound to an
    // item of `dataType` (365-388; another value finds no type prefix).
    // Neither trimmed nor given a suffix.
    CString FormName(int kind, int dataType, const CString& source, const CString& conceptualName,
                     const CString& logicalName) const;
    // The control-kind prefix alone, with the case, forbidden-character and length rules.
    CString GetControlPrefix(int kind) const;
    // The prefix of the last child of `group` in naming order with `code` (empty: none).
    static CString FindChildPrefix(const CItemNormeMaq* group, int code);
    // The duplicate suffix after `suffix`: the duplicate start for an empty
    // one, then 1, 2 ... 9, 10; Z, AA; z, aa; another last character its next code.
    CString NextSuffix(const CString& suffix) const;
    // Case, forbidden characters and length applied to a formed text.
    CString ApplyRules(const CString& text) const;

    // Whether the file read with the stored status has changed since, by
    // the platform's rule (CFileStatus, HasFileChanged).
    BOOL IsFileChanged(const CFileStatus& status) const;
    void SetFileStatus(const CFileStatus& status) { m_fileStatus = status; }
    const CFileStatus& GetFileStatus() const { return m_fileStatus; }

    void SetDescription(const CString& text) { m_strDescription = text; }
    void SetForbiddenChars(const CString& text) { m_strForbidden = text; }
    void SetReplacement(const CString& text) { m_strReplacement = text; }
    void SetDuplicateStart(const CString& text) { m_strDuplicateStart = text; }
    CString GetDescription() const { return m_strDescription; }
    CString GetForbiddenChars() const { return m_strForbidden; }
    CString GetReplacement() const { return m_strReplacement; }
    CString GetDuplicateStart() const { return m_strDuplicateStart; }

    // Top-level parts, in reverse naming order.
    CObList& GetParts() { return m_parts; }
    const CObList& GetParts() const { return m_parts; }
    // The part goes to the head of the list (it comes first in names).
    void AddPartHead(CItemNormeMaq* part);
    // Deletes every part.
    void RemoveAllParts();

    // The ".VRN" body: WORD 1, description, forbidden characters,
    // replacement, duplicate start, case, maximum length, the parts.
    void Serialize(CArchive& ar) override;
    // The norm's file through an archive of its own (the norm written
    // without a tag). Reading throws the archive's exceptions on a damaged file.
    void ReadFrom(CFile& file);
    void WriteTo(CFile& file);
    // The norm of a file: null when it cannot be opened or is not a regular
    // file; the file's status recorded. Throws on a damaged file.
    static CNormeMaq* LoadFile(const CString& path);

    LONG m_nMaxLength = -1; // names cut to this many characters when above 0
    LONG m_nCase = kCaseAsIs;

private:
    CString m_strDescription;
    CString m_strForbidden;
    CString m_strReplacement;
    CString m_strDuplicateStart;
    CObList m_parts{10}; // of CItemNormeMaq, owned
    CFileStatus m_fileStatus; // not archived
};

// The naming norms loaded in this run, by name (the main frame's registry).
// A norm is read from "<name>.VRN" in the norms directory on first use and
// read again when its file changes.
class CNormeRegistry {
public:
    CNormeRegistry() = default;
    ~CNormeRegistry(); // deletes the norms
    CNormeRegistry(const CNormeRegistry&) = delete;
    CNormeRegistry& operator=(const CNormeRegistry&) = delete;

    // The norm the program ships: the built-in norm saved under this name,
    // which the machine's settings make the default norm of a new profile.
    static constexpr const char* kShippedNormeName = "Standard";
    // A norms directory without any norm gets the shipped norm's file (made
    // with the folder when needed); never over a file of that name nor
    // through a link. TRUE when it was written; a failed write is reported.
    static BOOL InstallShippedNorme();

    // The default norm's name in the profile (empty: none).
    static CString GetDefaultNormeName();
    // The profile's default norm name becomes `name` (empty: none).
    static void SetDefaultNormeName(const CString& name);
    // The file of a norm name: FALSE when no norms directory is configured.
    static BOOL GetNormePath(const CString& name, CString& path);

    // The norm registered under `name` (the default norm for an empty
    // name), loaded on first use; null when it cannot be loaded (tried
    // again at the next call). The registry keeps it.
    CNormeMaq* GetNorme(const CString& name);
    // Reads the norm's file and registers it under `name`, replacing an
    // earlier entry; null (nothing registered) when the file cannot be
    // opened. A damaged file throws the archive's exception.
    CNormeMaq* LoadNorme(const CString& name);
    // Every registered norm whose file changed is read again (one that
    // cannot be opened stays as it was). A damaged file throws the archive's
    // exception, once: the norm read before stays until the file changes again.
    void RefreshNormes();
    // Forgets (and deletes) every norm.
    void RemoveAll();
    int GetCount() const { return m_norms.GetCount(); }

private:
    CMapStringToOb m_norms; // name (as asked) -> CNormeMaq, owned
};

// The registry the program installed (the main frame's); null when none.
CNormeRegistry* GetNormeRegistry();
// Returns the previous one.
CNormeRegistry* SetNormeRegistry(CNormeRegistry* registry);
