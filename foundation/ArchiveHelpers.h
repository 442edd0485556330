#pragma once
// The archive functions on which the model file format rests.

#include "platform/core/Archive.h"
#include "platform/core/Time.h"

class CObList;

// Flushes the archive and forgets every class and object archived so far;
// writer and reader call it at the same points of the stream.
void ResetArchiveObjectTable(CArchive& ar);

// A list of objects with a 16-bit count: reset, the count as a word, the
// objects (a reset after the 999th, 1999th ... object when more follow), and
// a final reset. Loading appends to the list; each object must be of
// `expected`. A list of more than 65535 objects cannot be stored in this form
// and raises CArchiveException instead of writing a wrong count.
void SerializeObListCount16(CObList& list, CArchive& ar, const CRuntimeClass* expected = RUNTIME_CLASS(CObject));

// A stored time: a signed 32-bit count of seconds, whatever the layout that
// holds it; a negative one (damaged or never set) reads as now.
CTime ReadStoredTime(CArchive& ar);
