#pragma once
// The docking layout of the main frame's bars between runs: the frame's dock
// state written to and read from the application's profile, one summary
// section and one section per bar entry under a prefix. Two kinds of entries
// are never restored: the floating frames' dock bars (each run makes its
// own) and the sub-model bar.

#include "platform/ui/Docking.h"
#include "platform/core/CommandIds.h"

class CVrDockState : public CDockState {
    DECLARE_SERIAL(CVrDockState)
public:
    CVrDockState();
    // Frees every entry before the base goes.
    ~CVrDockState() override;

    // Fills the state from the sections of `prefix`; a first run gives an
    // empty state, and so does a count beyond the entries the profile holds.
    void LoadState(LPCTSTR prefix);
    // Writes every entry that needs a section, numbered from 0 without gaps,
    // then the summary. Sections are not emptied first.
    void SaveState(LPCTSTR prefix);

    // Reads bar section `index` into `info`, scaling its positions with `state`'s
    // screen size; TRUE when the entry names a bar. A count of bar ids beyond
    // the values of the section reads no id.
    BOOL LoadBarInfo(CControlBarInfo* info, LPCTSTR prefix, int index, CDockState* state);
    // Writes `info` into bar section `index`; FALSE for an empty dock bar, which needs none.
    BOOL SaveBarInfo(CControlBarInfo* info, LPCTSTR prefix, int index);

    // The bar whose entry is not restored (the sub-model bar).
    static constexpr UINT kSubModelBarId = ID_VR_SUBMODEL_BAR;
    static constexpr UINT kFloatingDockBarId = 59423;
};
