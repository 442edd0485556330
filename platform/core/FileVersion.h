#pragma once
// The versions of the model file format. A model file begins with its version
// and the readers of its parts branch on it, through the version the archive
// carries (CArchive::GetFileVersion).

#include "platform/core/Types.h"

// What a model written today carries; an archive without a model reads and
// writes at it.
inline constexpr WORD kCurrentFileVersion = 142;

// The versions at which the layout of some part changed, each named by what
// it brought: a part reads a field when the file's version is that one or later.
inline constexpr WORD kFirstVersionWithNameLines = 2; // a method object keeps its name lines
// a sub-model keeps its model type, an object figure a word more:
inline constexpr WORD kFirstVersionWithSubModelType = 4;
inline constexpr WORD kFirstVersionWithOwnerLeg = 6; // a leg says whether it is the owner leg
inline constexpr WORD kFirstVersionWithSubModelWord = 7; // a sub-model keeps an extra word
inline constexpr WORD kFirstVersionWithLinkMarks = 8; // a link keeps its marks in words of their own
// a data item keeps its case flags, an object figure two texts since dropped:
inline constexpr WORD kFirstVersionWithCaseFlags = 9;
inline constexpr WORD kFirstVersionWithFigureOptions = 10; // an object figure keeps its display options
inline constexpr WORD kFirstVersionWithCompactStyles = 11; // a symbol style drops its unused words
inline constexpr WORD kFirstVersionWithDisplayWords = 12; // an activity and a message keep a display word
inline constexpr WORD kFirstVersionWithActivityTimeUnit = 13; // an activity keeps its time unit
// a sub-model and an object figure keep the kind of file they link:
inline constexpr WORD kFirstVersionWithLinkedKind = 14;
inline constexpr WORD kFirstVersionWithDataObjectLinks = 16; // a data object keeps its links
inline constexpr WORD kFirstVersionWithExtendedAttributes = 17; // a table keeps extended attributes
inline constexpr WORD kFirstVersionWithUserType = 19; // a data item keeps its user type
inline constexpr WORD kFirstVersionWithNamedExtendedAttributes = 20; // extended attributes are keyed by name
inline constexpr WORD kFirstVersionWithLinkDisplay = 22; // a link keeps its display word
inline constexpr WORD kFirstVersionWithAttributePrefix = 23; // a conceptual object keeps its attribute prefix
inline constexpr WORD kFirstVersionWithActivityWord = 24; // an activity keeps a second legacy word
// an active unit keeps the names of its linked object and model:
inline constexpr WORD kFirstVersionWithLinkedObjectNames = 25;
// a message keeps its frequency as text, a flow leg its read and create flags:
inline constexpr WORD kFirstVersionWithFrequencyAndActions = 26;
inline constexpr WORD kFirstVersionWithKeepAspect = 27; // a method object keeps its aspect flag
// the linked object names and a sub-model's legacy text go:
inline constexpr WORD kFirstVersionWithoutLinkedObjectNames = 30;
inline constexpr WORD kFirstVersionWithUnitLists = 31; // an active unit keeps lists instead of link records
inline constexpr WORD kFirstVersionWithTransformation = 32; // a conceptual model keeps its transformation settings
inline constexpr WORD kFirstVersionWithOriginPath = 33; // the header keeps the path and sub-model of its origin
inline constexpr WORD kFirstVersionWithPassword = 34; // a model keeps its password, rule texts in their own fields
inline constexpr WORD kFirstVersionWithMembershipMark = 35; // a project membership keeps a mark
inline constexpr WORD kFirstVersionWithMessageList = 36; // a message keeps a list since dropped
inline constexpr WORD kFirstVersionWithMessageRecords = 37; // a message keeps its records
inline constexpr WORD kFirstVersionWithUserTypes = 39; // a model keeps its user types
// a project membership keeps its reference object's name:
inline constexpr WORD kFirstVersionWithReferenceObjectName = 40;
// a foreign key keeps its alias and mandatory flag, a group names its entries:
inline constexpr WORD kFirstVersionWithAliases = 50;
inline constexpr WORD kFirstVersionWithHeaderId = 51; // the header keeps an id, legacy records a ninth word
inline constexpr WORD kFirstVersionWithPrimaryKey = 53; // a table keeps its primary key
// the model body of today: objects keep ids, figures their sub-models:
inline constexpr WORD kFirstVersionWithObjectIds = 100;
// a table keeps the views that use it and its linked attributes:
inline constexpr WORD kFirstVersionWithTableViews = 101;
inline constexpr WORD kFirstVersionWithDisplayOptions = 102; // the model and its sub-models keep display options
inline constexpr WORD kFirstVersionWithTableStorage = 105; // a table keeps its storage
// a state figure keeps whether it shows its type, in place of a display word:
inline constexpr WORD kFirstVersionWithStateShowType = 106;
// a project membership keeps its reference path, a storage its use:
inline constexpr WORD kFirstVersionWithReferencePath = 107;
inline constexpr WORD kFirstVersionWithDomainChecks = 108; // the model options keep the domain and key checks
inline constexpr WORD kFirstVersionWithTableTablespace = 109; // a table keeps its tablespace
inline constexpr WORD kFirstVersionWithKeyExtendedAttributes = 110; // a primary key keeps extended attributes
inline constexpr WORD kFirstVersionWithActivityPercentage = 111; // an activity keeps its percentage
inline constexpr WORD kFirstVersionWithSubCondition = 112; // an activity keeps its sub-condition flag
inline constexpr WORD kFirstVersionWithTablespaceLists = 113; // a storage keeps a list of tablespaces
inline constexpr WORD kFirstVersionWithShownSubModel = 115; // a model keeps the sub-model its first view shows
// a model keeps its workspace, label, project, dates and author:
inline constexpr WORD kFirstVersionWithModelDescription = 116;
inline constexpr WORD kFirstVersionWithTablePrefix = 117; // a table keeps its attribute prefix
inline constexpr WORD kFirstVersionWithInformationFigures = 118; // information figures nest
inline constexpr WORD kFirstVersionWithInformations = 119; // a model keeps its list of informations
// an index keeps its storage and tablespace, a storage its indexes:
inline constexpr WORD kFirstVersionWithIndexStorage = 120;
inline constexpr WORD kFirstVersionWithPendingUpdate = 121; // a figure keeps whether an update is pending
inline constexpr WORD kFirstVersionWithMockups = 122; // a model keeps its mock-ups, an SQL view its query flag
inline constexpr WORD kFirstVersionWithSubscriptions = 124; // memberships and the header keep subscriptions
inline constexpr WORD kFirstVersionWithSubscriptionDirection = 125; // a subscription keeps its direction
inline constexpr WORD kFirstVersionWithMockupLinks = 126; // an activity keeps its mock-up links
inline constexpr WORD kFirstVersionWithRelativeSubscriptionPaths = 127; // a subscribed model keeps a relative path
// linked files keep absolute beside relative paths, memberships a list of mock-up files:
inline constexpr WORD kFirstVersionWithAbsolutePaths = 128;
inline constexpr WORD kFirstVersionWithReservedText = 130; // a model keeps a reserved text
// user types keep counter settings, a model and a linked sub-model their absolute paths:
inline constexpr WORD kFirstVersionWithCounters = 132;
inline constexpr WORD kFirstVersionWithAlternateKeys = 133; // an index says whether it is an alternate key
inline constexpr WORD kFirstVersionWithLinkedFileList = 135; // the header keeps its linked files as a list
inline constexpr WORD kFirstVersionWithModelKey = 136; // a model keeps its key and database system
inline constexpr WORD kFirstVersionWithCodedTexts = 137; // a rule keeps its stored texts, an SQL view its coded text
inline constexpr WORD kFirstVersionWithRuleValidity = 138; // a rule keeps the validity of both its texts
inline constexpr WORD kFirstVersionWithPhysicalTarget = 139; // a model keeps its physical target
inline constexpr WORD kFirstVersionWithFormTabPages = 140; // a form object keeps its tab control and page
inline constexpr WORD kFirstVersionWithReservedFlag = 142; // a model keeps a reserved flag

// The oldest files each reader takes: the current model body from 100, the
// older-file loader from 31, a linked model from 30.
inline constexpr WORD kOldestModelVersion = kFirstVersionWithObjectIds;
inline constexpr WORD kOldestLegacyVersion = 31;
inline constexpr WORD kOldestLinkedVersion = kFirstVersionWithoutLinkedObjectNames;
// The transformation settings carry the external views, then the characteristics.
inline constexpr WORD kFirstVersionWithExternalViews = 103;
inline constexpr WORD kFirstVersionWithCharacteristics = 114;
