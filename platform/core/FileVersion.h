#pragma once
// The versions of the model file format. A model file begins with its version
// and the readers of its parts branch on it, through the version the archive
// carries (CArchive::GetFileVersion).

#include "platform/core/Types.h"

// What a model written today carries; an archive without a model reads and
// writes at it.
inline constexpr WORD kCurrentFileVersion = 142;

// The oldest files each reader takes: the current model body from 100, the
// older-file loader from 31, a linked model from 30.
inline constexpr WORD kOldestModelVersion = 100;
inline constexpr WORD kOldestLegacyVersion = 31;
inline constexpr WORD kOldestLinkedVersion = 30;
// User types carry their counter settings.
inline constexpr WORD kFirstVersionWithCounters = 132;
// The transformation settings carry the external views, then the characteristics.
inline constexpr WORD kFirstVersionWithExternalViews = 103;
inline constexpr WORD kFirstVersionWithCharacteristics = 114;
