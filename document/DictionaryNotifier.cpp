/*
 * Keeps the pointer to the installed notifier and gives the base class empty bodies, so that
 * senders can notify without first asking whether a dictionary exists. SetDictionaryNotifier swaps
 * the pointer without owning either object, and hands back the former one so that it can be
 * installed again later.
 */
#include "document/DictionaryNotifier.h"

#include <utility>

namespace {

CDictionaryNotifier g_noDictionaryNotifier;
CDictionaryNotifier* g_dictionaryNotifier = nullptr;

} // namespace

// The choice is made anew at each call; a reference kept across SetDictionaryNotifier would go on
// naming the former notifier.
CDictionaryNotifier& GetDictionaryNotifier() { return g_dictionaryNotifier ? *g_dictionaryNotifier : g_noDictionaryNotifier; }

CDictionaryNotifier* SetDictionaryNotifier(CDictionaryNotifier* host) { return std::exchange(g_dictionaryNotifier, host); }

// --- No workspace: nobody hears --------------------------------------------------------------

void CDictionaryNotifier::AddDictionaryItem(WORD, CProjectObject*, const CString&) {}

void CDictionaryNotifier::RemoveDictionaryItem(WORD, const CString&, const CString&) {}

void CDictionaryNotifier::RenameDictionaryItem(CProjectObject*, const CString&, const CString&) {}

void CDictionaryNotifier::RefreshDictionaryItem(CProjectObject*) {}

void CDictionaryNotifier::AddDictionarySubModelEntry(WORD, CProjectObject*, const CString&, const CString&) {}

void CDictionaryNotifier::RemoveDictionarySubModelEntry(WORD, CProjectObject*, const CString&, const CString&) {}

void CDictionaryNotifier::UpdateDictionaryModel(CDocumentHeader*, WORD, BOOL) {}

void CDictionaryNotifier::RemoveDictionaryModel(CDocumentHeader*) {}

void CDictionaryNotifier::OnDictionaryModelRenamed(const CString&, const CString&) {}

void CDictionaryNotifier::OnDictionarySubModelRenamed(const CString&, const CString&, const CString&) {}

void CDictionaryNotifier::RefreshDictionary() {}

void CDictionaryNotifier::RedrawDictionary() {}
