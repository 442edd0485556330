#pragma once
// The versions of the model file format. A model file begins with its version
// and the readers of its parts branch on it, through the version the archive
// carries (CArchive::GetFileVersion).

#include "platform/core/Types.h"

// What a model written today carries; an archive without a model reads and
// writes at it.
inline constexpr WORD kCurrentFileVersion = 142;

// The versions at which the layout of some part changed.
inline constexpr WORD kFileVersion2 = 2;
inline constexpr WORD kFileVersion3 = 3;
inline constexpr WORD kFileVersion5 = 5;
inline constexpr WORD kFileVersion6 = 6;
inline constexpr WORD kFileVersion8 = 8;
inline constexpr WORD kFileVersion9 = 9;
inline constexpr WORD kFileVersion11 = 11;
inline constexpr WORD kFileVersion12 = 12;
inline constexpr WORD kFileVersion13 = 13;
inline constexpr WORD kFileVersion16 = 16;
inline constexpr WORD kFileVersion19 = 19;
inline constexpr WORD kFileVersion20 = 20;
inline constexpr WORD kFileVersion21 = 21;
inline constexpr WORD kFileVersion23 = 23;
inline constexpr WORD kFileVersion25 = 25;
inline constexpr WORD kFileVersion26 = 26;
inline constexpr WORD kFileVersion27 = 27;
inline constexpr WORD kFileVersion29 = 29;
inline constexpr WORD kFileVersion30 = 30;
inline constexpr WORD kFileVersion32 = 32;
inline constexpr WORD kFileVersion34 = 34;
inline constexpr WORD kFileVersion36 = 36;
inline constexpr WORD kFileVersion37 = 37;
inline constexpr WORD kFileVersion39 = 39;
inline constexpr WORD kFileVersion49 = 49;
inline constexpr WORD kFileVersion50 = 50;
inline constexpr WORD kFileVersion51 = 51;
inline constexpr WORD kFileVersion52 = 52;
inline constexpr WORD kFileVersion100 = 100;
inline constexpr WORD kFileVersion101 = 101;
inline constexpr WORD kFileVersion102 = 102;
inline constexpr WORD kFileVersion104 = 104;
inline constexpr WORD kFileVersion105 = 105;
inline constexpr WORD kFileVersion106 = 106;
inline constexpr WORD kFileVersion108 = 108;
inline constexpr WORD kFileVersion110 = 110;
inline constexpr WORD kFileVersion111 = 111;
inline constexpr WORD kFileVersion112 = 112;
inline constexpr WORD kFileVersion115 = 115;
inline constexpr WORD kFileVersion116 = 116;
inline constexpr WORD kFileVersion118 = 118;
inline constexpr WORD kFileVersion119 = 119;
inline constexpr WORD kFileVersion120 = 120;
inline constexpr WORD kFileVersion121 = 121;
inline constexpr WORD kFileVersion122 = 122;
inline constexpr WORD kFileVersion124 = 124;
inline constexpr WORD kFileVersion125 = 125;
inline constexpr WORD kFileVersion126 = 126;
inline constexpr WORD kFileVersion127 = 127;
inline constexpr WORD kFileVersion128 = 128;
inline constexpr WORD kFileVersion130 = 130;
inline constexpr WORD kFileVersion131 = 131;
inline constexpr WORD kFileVersion132 = 132;
inline constexpr WORD kFileVersion133 = 133;
inline constexpr WORD kFileVersion135 = 135;
inline constexpr WORD kFileVersion136 = 136;
inline constexpr WORD kFileVersion137 = 137;
inline constexpr WORD kFileVersion138 = 138;
inline constexpr WORD kFileVersion139 = 139;
inline constexpr WORD kFileVersion142 = 142;

// The oldest files each reader takes: the current model body from 100, the
// older-file loader from 31, a linked model from 30.
inline constexpr WORD kOldestModelVersion = kFileVersion100;
inline constexpr WORD kOldestLegacyVersion = 31;
inline constexpr WORD kOldestLinkedVersion = kFileVersion30;
// User types carry their counter settings.
inline constexpr WORD kFirstVersionWithCounters = kFileVersion132;
// The transformation settings carry the external views, then the characteristics.
inline constexpr WORD kFirstVersionWithExternalViews = 103;
inline constexpr WORD kFirstVersionWithCharacteristics = 114;
