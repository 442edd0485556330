#pragma once
// The display options: 56 switches that decide which parts of the model
// objects the diagrams draw. A model document has one record, a sub-model or
// a figure may have its own; each model kind keeps its defaults in the
// profile. Option 0 is the master switch: with it on, every option reads as on.

#include "platform/core/Archive.h"
#include "platform/core/String.h"

class COptionsAffichage : public CObject {
    DECLARE_SERIAL(COptionsAffichage)
public:
    static constexpr int kOptionCount = 56;
    // Model kind codes that have profile values.
    enum : WORD { kConceptual = 1, kLogical = 3, kProcessing = 4 };

    COptionsAffichage();
    explicit COptionsAffichage(WORD kind);
    ~COptionsAffichage() override;

    // Every option 1 except 0, 4, 5, 15, 16, 44, 48, 49, 54 and 55; the kind stays.
    void SetDefaults();

    WORD GetKind() const { return m_nKind; }
    void SetKind(WORD kind) { m_nKind = kind; }

    // The stored word when `raw` is set, else the word OR-ed with option 0.
    // An index outside 0-55 reads as 0.
    WORD GetOption(int index, BOOL raw = FALSE) const;
    // 0 off, 1 on; 2 (mixed) only in the display dialog's working copies.
    void SetOption(int index, WORD value);

    // The key (base-library text id) of the option for the record's kind,
    // with its section in `section`; 0 when the option has no profile value.
    UINT GetProfileKey(int index, UINT& section) const;
    // Defaults, then every option that has a key from the profile.
    void LoadFromProfile();
    void SaveToProfile() const;

    // Copies the kind and the words into `target`, made first when null.
    void CopyTo(COptionsAffichage*& target) const;

    // Kind, count (56), the words. A stored count below 56 leaves the other
    // options as they were; words beyond the 56th are read and dropped.
    void Serialize(CArchive& ar) override;

private:
    WORD m_nKind = kConceptual;
    WORD m_nOption[kOptionCount] = {};
};
