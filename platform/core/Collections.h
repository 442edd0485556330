#pragma once
// The collections of the model code: linked lists, growable arrays and hash
// maps of pointers, numbers and texts. None of them owns the objects it points
// to; whoever owns the collection deletes them.
//
// Iteration is deterministic: lists and arrays in their order; maps walk
// their buckets 0..n-1 and each bucket's chain from its newest entry, so the
// same history of insertions and removals always gives the same order, and
// archives written from a map are reproducible byte for byte.
//
// The templates (CList, CArray, CMap) carry the one implementation; the named
// classes are instantiations of them with a runtime class and, where the
// stored formats need one, an archive form. Element access out of range is a
// programming error, as in the original (checked by assert only).

#include "platform/core/NodePool.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

class CArchive;

// ---------------------------------------------------------------------------
// Hash of a map key. Customise by specialising for the map's ARG_KEY type.
// Integers and pointers: the value shifted right by 4 (as an unsigned 32-bit
// value for integers); texts: h = h * 33 + byte over the unsigned bytes.

template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    if constexpr (std::is_pointer_v<ARG_KEY>)
        return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(key) >> 4);
    else
        return static_cast<UINT>(key) >> 4;
}

template <>
UINT HashKey<const CString&>(const CString& key);
template <>
inline UINT HashKey<CString>(CString key) { return HashKey<const CString&>(key); }
// A text argument is hashed as the CString it becomes as a key, so that the
// decoding of `const char*` cannot make a key unreachable.
template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key) { return HashKey<const CString&>(CString(key)); }

// ---------------------------------------------------------------------------
// Doubly linked list. A POSITION is a node; it stays valid until that node is
// removed, so elements may be inserted or removed while iterating (take the
// position before GetNext moves past it).

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size of the original allocator; the node blocks here grow on their own.
    explicit CList(int nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { assert(m_pNodeHead); return m_pNodeHead->data; }
    const TYPE& GetHead() const { assert(m_pNodeHead); return m_pNodeHead->data; }
    TYPE& GetTail() { assert(m_pNodeTail); return m_pNodeTail->data; }
    const TYPE& GetTail() const { assert(m_pNodeTail); return m_pNodeTail->data; }

    TYPE RemoveHead();
    TYPE RemoveTail();
    POSITION AddHead(ARG_TYPE newElement);
    POSITION AddTail(ARG_TYPE newElement);
    // Adds the elements of another list (which may be this one), keeping their
    // order; to add a list itself as an element, pass it as CObject*. Templates,
    // so that a null element still goes to the overloads above.
    template <class LIST>
        requires std::is_base_of_v<CList, LIST>
    void AddHead(LIST* pNewList) { AddListAtHead(pNewList); }
    template <class LIST>
        requires std::is_base_of_v<CList, LIST>
    void AddTail(LIST* pNewList) { AddListAtTail(pNewList); }
    void RemoveAll();

    POSITION GetHeadPosition() const { return ToPos(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPos(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition) { CNode* n = ToNode(rPosition); rPosition = ToPos(n->pNext); return n->data; }
    const TYPE& GetNext(POSITION& rPosition) const { const CNode* n = ToNode(rPosition); rPosition = ToPos(n->pNext); return n->data; }
    TYPE& GetPrev(POSITION& rPosition) { CNode* n = ToNode(rPosition); rPosition = ToPos(n->pPrev); return n->data; }
    const TYPE& GetPrev(POSITION& rPosition) const { const CNode* n = ToNode(rPosition); rPosition = ToPos(n->pPrev); return n->data; }

    TYPE& GetAt(POSITION position) { return ToNode(position)->data; }
    const TYPE& GetAt(POSITION position) const { return ToNode(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { ToNode(pos)->data = newElement; ++m_nChanges; }
    void RemoveAt(POSITION position);
    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // The first element equal to searchValue after startAfter (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    // The position of the 0-based index, or null when out of range.
    POSITION FindIndex(int nIndex) const;

    // Grows at every insertion, removal or SetAt (not at a write through a
    // reference the list hands out), so that whoever keeps positions of it
    // knows when they may have gone.
    UINT GetChangeCount() const { return m_nChanges; }

protected:
    static POSITION ToPos(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* ToNode(POSITION pos) { assert(pos); return reinterpret_cast<CNode*>(pos); }
    void AddListAtHead(const CList* pNewList);
    void AddListAtTail(const CList* pNewList);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    int m_nCount = 0;
    UINT m_nChanges = 0;
    CNodePool<CNode> m_nodes;
};

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    assert(m_pNodeHead);
    TYPE value = m_pNodeHead->data;
    RemoveAt(ToPos(m_pNodeHead));
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    assert(m_pNodeTail);
    TYPE value = m_pNodeTail->data;
    RemoveAt(ToPos(m_pNodeTail));
    return value;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement)
{
    CNode* node = m_nodes.New(m_pNodeHead, nullptr, newElement);
    if (m_pNodeHead)
        m_pNodeHead->pPrev = node;
    else
        m_pNodeTail = node;
    m_pNodeHead = node;
    ++m_nCount;
    ++m_nChanges;
    return ToPos(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement)
{
    CNode* node = m_nodes.New(nullptr, m_pNodeTail, newElement);
    if (m_pNodeTail)
        m_pNodeTail->pNext = node;
    else
        m_pNodeHead = node;
    m_pNodeTail = node;
    ++m_nCount;
    ++m_nChanges;
    return ToPos(node);
}

// Both walk a fixed number of nodes so that adding a list to itself ends.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddListAtHead(const CList* pNewList)
{
    CNode* node = pNewList->m_pNodeTail;
    for (int n = pNewList->m_nCount; n > 0; --n, node = node->pPrev)
        AddHead(node->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddListAtTail(const CList* pNewList)
{
    CNode* node = pNewList->m_pNodeHead;
    for (int n = pNewList->m_nCount; n > 0; --n, node = node->pNext)
        AddTail(node->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    for (CNode* node = m_pNodeHead; node;) {
        CNode* next = node->pNext;
        CNodePool<CNode>::DestroyOnly(node);
        node = next;
    }
    m_nodes.Reset();
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
    ++m_nChanges;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    CNode* node = ToNode(position);
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    m_nodes.Delete(node);
    --m_nCount;
    ++m_nChanges;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (!position)
        return AddHead(newElement);
    CNode* old = ToNode(position);
    CNode* node = m_nodes.New(old, old->pPrev, newElement);
    (old->pPrev ? old->pPrev->pNext : m_pNodeHead) = node;
    old->pPrev = node;
    ++m_nCount;
    ++m_nChanges;
    return ToPos(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (!position)
        return AddTail(newElement);
    CNode* old = ToNode(position);
    CNode* node = m_nodes.New(old->pNext, old, newElement);
    (old->pNext ? old->pNext->pPrev : m_pNodeTail) = node;
    old->pNext = node;
    ++m_nCount;
    ++m_nChanges;
    return ToPos(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    for (CNode* node = startAfter ? ToNode(startAfter)->pNext : m_pNodeHead; node; node = node->pNext)
        if (node->data == searchValue)
            return ToPos(node);
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0)
        node = node->pNext;
    return ToPos(node);
}

// ---------------------------------------------------------------------------
// Growable array. New elements are value-initialised (null, 0, empty text).

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }
    // nGrowBy is the original's allocation step; the storage grows on its own.
    void SetSize(int nNewSize, int nGrowBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { std::vector<TYPE>().swap(m_data); }

    TYPE& GetAt(int nIndex) { return ElementAt(nIndex); }
    const TYPE& GetAt(int nIndex) const { return ElementAt(nIndex); }
    void SetAt(int nIndex, ARG_TYPE newElement) { ElementAt(nIndex) = newElement; }
    TYPE& ElementAt(int nIndex) { assert(nIndex >= 0 && nIndex < GetSize()); return m_data[static_cast<size_t>(nIndex)]; }
    const TYPE& ElementAt(int nIndex) const { assert(nIndex >= 0 && nIndex < GetSize()); return m_data[static_cast<size_t>(nIndex)]; }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](int nIndex) const { return ElementAt(nIndex); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    // Grows the array to nIndex + 1 when needed.
    void SetAtGrow(int nIndex, ARG_TYPE newElement);
    int Add(ARG_TYPE newElement);
    // Appends src (which may be this array); returns the index of its first element.
    int Append(const CArray& src);
    void Copy(const CArray& src);
    // Beyond the end, the array first grows to nIndex; the gap is value-initialised.
    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1);
    template <class ARRAY>
        requires std::is_base_of_v<CArray, ARRAY>
    void InsertAt(int nStartIndex, ARRAY* pNewArray) { InsertArrayAt(nStartIndex, pNewArray); }
    void RemoveAt(int nIndex, int nCount = 1);

protected:
    void InsertArrayAt(int nStartIndex, const CArray* pNewArray);

    std::vector<TYPE> m_data;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(int nNewSize, int nGrowBy)
{
    (void)nGrowBy;
    assert(nNewSize >= 0);
    m_data.resize(static_cast<size_t>(nNewSize > 0 ? nNewSize : 0));
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE newElement)
{
    assert(nIndex >= 0);
    TYPE value = newElement; // newElement may live in the storage that grows
    if (nIndex >= GetSize())
        m_data.resize(static_cast<size_t>(nIndex) + 1);
    m_data[static_cast<size_t>(nIndex)] = std::move(value);
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    // The first storage takes what the smallest allocation holds (24 bytes)
    // rather than growing one, two, then four elements: most arrays of
    // ids are short.
    if (m_data.capacity() == 0)
        m_data.reserve(std::max<size_t>(1, 24 / sizeof(TYPE)));
    m_data.push_back(newElement);
    return GetSize() - 1;
}

template <class TYPE, class ARG_TYPE>
int CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    const int oldSize = GetSize();
    if (&src == this) {
        m_data.reserve(m_data.size() * 2);
        for (int i = 0; i < oldSize; ++i)
            m_data.push_back(m_data[static_cast<size_t>(i)]);
    } else {
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    }
    return oldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (&src != this)
        m_data = src.m_data;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nIndex, ARG_TYPE newElement, int nCount)
{
    assert(nIndex >= 0 && nCount >= 0);
    TYPE value = newElement;
    if (nIndex >= GetSize())
        m_data.resize(static_cast<size_t>(nIndex));
    m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), value);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertArrayAt(int nStartIndex, const CArray* pNewArray)
{
    assert(nStartIndex >= 0 && pNewArray);
    if (pNewArray->IsEmpty())
        return;
    const std::vector<TYPE> copy = pNewArray->m_data; // may be this array
    if (nStartIndex >= GetSize())
        m_data.resize(static_cast<size_t>(nStartIndex));
    m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(int nIndex, int nCount)
{
    assert(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
}

// ---------------------------------------------------------------------------
// Hash map: a table of buckets (17 unless InitHashTable says otherwise), each
// a chain with the newest entry at its head. A POSITION is an entry. The
// bucket of a key is HashKey's modulo the table size, unless the owner gives
// the map a hash of its own.

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
protected:
    struct CAssoc {
        CAssoc* pNext;
        UINT nBucket;
        UINT nHash; // the key's, compared before the key itself
        KEY key;
        VALUE value;
    };

public:
    // The block size of the original allocator; the node blocks here grow on their own.
    explicit CMap(int nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    // The value under key, entered with a value-initialised value when absent.
    VALUE& operator[](ARG_KEY key) { return Entry(key); }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { Entry(key) = newValue; }
    // A key made for the call (a text) moves into a new entry instead of being copied.
    void SetAt(KEY&& key, ARG_VALUE newValue)
        requires(!std::is_same_v<KEY, ARG_KEY>)
    {
        Entry(std::move(key)) = newValue;
    }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Null when the map is empty.
    POSITION GetStartPosition() const;
    // Gives the entry at rNextPosition and moves it to the next one (null after the last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Meant to be called while the map is empty; entries present are rehashed.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);
    // The hash the buckets follow from now on (null: HashKey's); entries
    // present are rehashed. The iteration order follows the buckets.
    using HashFunction = UINT (*)(ARG_KEY key);
    void SetHashFunction(HashFunction hash);
    // From now on the table grows about fourfold (to a prime) when the
    // entries outnumber its buckets, so that chains stay short however many
    // entries come: a search for a key the map does not hold reads every
    // entry of its chain, each a cache miss in a large map. Growing changes
    // the iteration order: only for a map whose order nothing reads (an
    // index), never for one that is stored.
    void SetGrowing(BOOL growing) { m_bGrowing = growing; }

    // Grows at every change of the entries (an insertion, a removal, a value
    // reached for writing through operator[]), so that whoever keeps what it
    // looked up knows when to look again.
    UINT GetChangeCount() const { return m_nChanges; }

protected:
    CAssoc* FindAssoc(ARG_KEY key, UINT& rBucket, UINT& rHash) const;
    UINT HashOf(ARG_KEY key) const { return m_pHash ? m_pHash(key) : HashKey<ARG_KEY>(key); }
    // operator[] for a key to copy (ARG_KEY) or to move (KEY&&).
    template <class K>
    VALUE& Entry(K&& key);

    std::vector<CAssoc*> m_pHashTable; // allocated at the first insertion, then kept
    // The buckets that took a first entry since the table was last emptied,
    // so that emptying a large table with few entries does not walk it all;
    // small tables are walked.
    static constexpr UINT kListedBucketsFrom = 256;
    std::vector<UINT> m_usedBuckets;
    bool m_bWalkTable = true;
    UINT m_nHashTableSize = 17;
    int m_nCount = 0;
    HashFunction m_pHash = nullptr;
    UINT m_nChanges = 0;
    BOOL m_bGrowing = FALSE;
    CNodePool<CAssoc> m_assocs;
};

// The size a growing map's table takes after `size` buckets.
UINT GrownHashTableSize(UINT size);

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FindAssoc(ARG_KEY key, UINT& rBucket, UINT& rHash) const
{
    rHash = HashOf(key);
    rBucket = rHash % m_nHashTableSize;
    if (m_pHashTable.empty())
        return nullptr;
    for (CAssoc* assoc = m_pHashTable[rBucket]; assoc; assoc = assoc->pNext)
        if (assoc->nHash == rHash && assoc->key == key)
            return assoc;
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    UINT bucket;
    UINT hash;
    const CAssoc* assoc = FindAssoc(key, bucket, hash);
    if (!assoc)
        return FALSE;
    rValue = assoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
template <class K>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Entry(K&& key)
{
    ++m_nChanges;
    UINT bucket;
    UINT hash;
    if (CAssoc* assoc = FindAssoc(key, bucket, hash))
        return assoc->value;
    if (m_pHashTable.empty())
        m_pHashTable.assign(m_nHashTableSize, nullptr);
    if (!m_pHashTable[bucket] && !m_bWalkTable) {
        // Past a quarter of the table, emptying it walks every bucket instead.
        if (m_usedBuckets.size() < m_nHashTableSize / 4) {
            m_usedBuckets.push_back(bucket);
        } else {
            m_bWalkTable = true;
            m_usedBuckets = {};
        }
    }
    CAssoc* assoc = m_assocs.New(m_pHashTable[bucket], bucket, hash, KEY(std::forward<K>(key)), VALUE());
    m_pHashTable[bucket] = assoc;
    ++m_nCount;
    // The entry stays where it is in memory: its value's reference holds.
    if (m_bGrowing && static_cast<UINT>(m_nCount) > m_nHashTableSize)
        InitHashTable(GrownHashTableSize(m_nHashTableSize), TRUE);
    return assoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable.empty())
        return FALSE;
    const UINT hash = HashOf(key);
    for (CAssoc** link = &m_pHashTable[hash % m_nHashTableSize]; *link; link = &(*link)->pNext) {
        if ((*link)->nHash == hash && (*link)->key == key) {
            CAssoc* assoc = *link;
            *link = assoc->pNext;
            m_assocs.Delete(assoc);
            --m_nCount;
            ++m_nChanges;
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    // The table keeps its buckets, emptied: the next entries need them again.
    // Only the buckets that took entries are visited, unless there were many;
    // then the walk ends at the last entry.
    const auto emptyBucket = [this](CAssoc*& head) {
        CAssoc* chain = head;
        head = nullptr;
        while (chain) {
            CAssoc* next = chain->pNext;
            CNodePool<CAssoc>::DestroyOnly(chain);
            --m_nCount;
            chain = next;
        }
    };
    if (m_bWalkTable) {
        for (auto bucket = m_pHashTable.begin(); m_nCount > 0 && bucket != m_pHashTable.end(); ++bucket)
            emptyBucket(*bucket);
    } else {
        for (UINT bucket : m_usedBuckets)
            emptyBucket(m_pHashTable[bucket]);
    }
    assert(m_nCount == 0);
    m_assocs.Reset();
    m_nCount = 0;
    ++m_nChanges;
    m_usedBuckets.clear();
    m_bWalkTable = m_nHashTableSize < kListedBucketsFrom;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
POSITION CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetStartPosition() const
{
    if (m_nCount == 0)
        return nullptr;
    for (CAssoc* chain : m_pHashTable)
        if (chain)
            return reinterpret_cast<POSITION>(chain);
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    assert(rNextPosition);
    const CAssoc* assoc = reinterpret_cast<const CAssoc*>(rNextPosition);
    rKey = assoc->key;
    rValue = assoc->value;
    const CAssoc* next = assoc->pNext;
    for (UINT b = assoc->nBucket + 1; !next && b < m_pHashTable.size(); ++b)
        next = m_pHashTable[b];
    rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next));
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    const UINT size = nHashSize > 0 ? nHashSize : 1;
    std::vector<CAssoc*> old;
    old.swap(m_pHashTable);
    m_nHashTableSize = size;
    if (bAllocNow || m_nCount > 0)
        m_pHashTable.assign(size, nullptr);
    // The entries move to buckets of their own: emptying walks the table.
    m_usedBuckets = {};
    m_bWalkTable = m_nCount > 0 || size < kListedBucketsFrom;
    // Entries move in their former iteration order, each to the head of its new chain.
    for (CAssoc* chain : old) {
        while (chain) {
            CAssoc* next = chain->pNext;
            chain->nBucket = chain->nHash % size;
            chain->pNext = m_pHashTable[chain->nBucket];
            m_pHashTable[chain->nBucket] = chain;
            chain = next;
        }
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::SetHashFunction(HashFunction hash)
{
    m_pHash = hash;
    for (CAssoc* chain : m_pHashTable)
        for (; chain; chain = chain->pNext)
            chain->nHash = HashOf(chain->key);
    if (m_nCount > 0)
        InitHashTable(m_nHashTableSize, TRUE);
}

// ---------------------------------------------------------------------------
// The named collections. Those with DECLARE_SERIAL have an archive form (count,
// then the elements); loading a list or a map adds to what it holds, loading an
// array replaces its content.

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(int nBlockSize = 10) : CList(nBlockSize) {}
    // Count, then each element as an object reference.
    void Serialize(CArchive& ar) override;
};

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10) : CList(nBlockSize) {}
};

class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) {}
    // Count, then each text.
    void Serialize(CArchive& ar) override;
};

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    void Serialize(CArchive& ar) override; // count, then object references
};

// The index of `object` in `array` (linear search); -1 when absent or without an array.
int FindObjectIndex(const CObArray* array, const void* object);

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
};

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
    void Serialize(CArchive& ar) override; // count, then the bytes
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
    void Serialize(CArchive& ar) override; // count, then 16-bit values
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
    void Serialize(CArchive& ar) override; // count, then 32-bit values
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() = default;
};

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
    void Serialize(CArchive& ar) override; // count, then texts
};

class CMapStringToOb : public CMap<CString, const CString&, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
    // Count, then per entry in iteration order the key text and an object
    // reference. Loading adds to the map; a key met twice raises CArchiveException.
    void Serialize(CArchive& ar) override;
};
// Loads the form of CMapStringToOb::Serialize, each object of `expected`
// (another class raises CArchiveException).
void LoadObjectMap(CArchive& ar, CMapStringToOb& map, const CRuntimeClass* expected);

class CMapStringToPtr : public CMap<CString, const CString&, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapStringToString : public CMap<CString, const CString&, CString, const CString&> {
    DECLARE_DYNAMIC(CMapStringToString)
public:
    explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
    // Count, then per entry in iteration order the 16-bit key and an object
    // reference. Loading adds to the map; a key met twice raises CArchiveException.
    void Serialize(CArchive& ar) override;
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

// Compiled once, in Collections.cpp.
extern template class CList<CObject*, CObject*>;
extern template class CList<void*, void*>;
extern template class CList<CString, const CString&>;
extern template class CArray<CObject*, CObject*>;
extern template class CArray<void*, void*>;
extern template class CArray<BYTE, BYTE>;
extern template class CArray<WORD, WORD>;
extern template class CArray<DWORD, DWORD>; // also CUIntArray's
extern template class CArray<CString, const CString&>;
extern template class CMap<CString, const CString&, CObject*, CObject*>;
extern template class CMap<CString, const CString&, void*, void*>;
extern template class CMap<CString, const CString&, CString, const CString&>;
extern template class CMap<WORD, WORD, CObject*, CObject*>;
extern template class CMap<WORD, WORD, void*, void*>;
extern template class CMap<void*, void*, void*, void*>;
extern template class CMap<LONG, LONG, CObject*, CObject*>; // the id-keyed object maps
