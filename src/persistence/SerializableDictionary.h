/*
 * Hash map whose chains are slot numbers in parallel vectors: one slot number indexes the hash,
 * link, key and value of a pair, and a bucket holds the slot at the head of its chain. Lookups go
 * through FindIndex and writes through Insert, and both cut the comparer's hash to 31 bits so that
 * a negative stored hash can mark a freed slot. Freed slots form a second chain through the same
 * links and are reused before the arrays grow. Insert, Remove and Clear raise a version number,
 * which lets an Enumerator refuse to go on after a change.
 */
#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/TournamentTypes.h"

namespace veka {

/// Hashing and equality of keys; the default hashes integers and enumerations by value.
template <class K>
struct DefaultKeyComparer {
    int32_t GetHashCode(const K& key) const {
        if constexpr (std::is_enum_v<K> || std::is_integral_v<K>) {
            // Folds the upper 32 bits into the lower ones, so wide keys that differ just in the
            // upper half still differ. A small non-negative key is its own hash: 5 gives 5. A
            // negative 32-bit key is sign-extended first, so -1 gives 0 and -2 gives 1.
            return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(key) ^ (static_cast<uint64_t>(key) >> 32)));
        } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
            // FNV-1a: stable across runs, unlike std::hash.
            uint32_t h = 2166136261u;
            for (const char c : std::string_view(key)) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
            return static_cast<int32_t>(h);
        } else {
            return static_cast<int32_t>(std::hash<K>{}(key));
        }
    }
    bool Equals(const K& a, const K& b) const { return a == b; }
};

/// The text of a key in error messages.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        if constexpr (requires { EnumNames<K>::names; }) {
            const std::string_view name = EnumName(key);
            if (!name.empty()) return std::string(name);
        }
        return std::to_string(static_cast<int64_t>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else {
        return "key";
    }
}

class SerializableDictionaryBase {
public:
    /// The capacities of the map's bucket arrays.
    struct PrimeHelper {
        static const std::array<int32_t, 72> Primes;
        static bool IsPrime(int32_t candidate);
        /// The first table entry >= min; beyond the table, the first suitable odd prime.
        static int32_t GetPrime(int32_t min);
        /// About twice `oldSize`, capped at the largest array capacity.
        static int32_t ExpandPrime(int32_t oldSize);
        static constexpr int32_t MaxPrimeArrayLength = 0x7FEFFFFD;
    };
};

/// A chained hash map whose whole state is plain arrays, saved with the scene data like any other field.
template <class TKey, class TValue, class TComparer = DefaultKeyComparer<TKey>>
class SerializableDictionary : public SerializableDictionaryBase {
public:
    using KeyValuePair = std::pair<TKey, TValue>;

    /// A pass over the live pairs in slot order; fails once the map has changed.
    class Enumerator {
    public:
        // Remembers the version at the start of the pass and keeps a plain pointer, so the
        // dictionary must outlive the enumerator.
        explicit Enumerator(const SerializableDictionary* dictionary)
            : _Dictionary(dictionary), _Version(dictionary->_Version) {}
        // Skips freed slots, which have a negative hash, and copies the pair it finds. At the end
        // the index is parked one past _Count, so further calls return false again while the
        // version holds.
        bool MoveNext() {
            CheckVersion();
            while (_Index < _Dictionary->_Count) {
                const int32_t i = _Index++;
                if (_Dictionary->_HashCodes[static_cast<size_t>(i)] >= 0) {
                    _Current = {_Dictionary->_Keys[static_cast<size_t>(i)], _Dictionary->_Values[static_cast<size_t>(i)]};
                    return true;
                }
            }
            _Index = _Dictionary->_Count + 1;
            _Current = KeyValuePair{};
            return false;
        }
        const KeyValuePair& Current() const { return _Current; }
        void Reset() {
            CheckVersion();
            _Index = 0;
        }

    private:
        void CheckVersion() const {
            if (_Version != _Dictionary->_Version)
                throw std::logic_error("Enumerator version " + std::to_string(_Version) + " != Dictionary version " +
                                       std::to_string(_Dictionary->_Version));
        }
        const SerializableDictionary* _Dictionary;
        int32_t _Version;
        int32_t _Index = 0;
        KeyValuePair _Current{};
    };

    SerializableDictionary() = default;
    explicit SerializableDictionary(int32_t capacity) : SerializableDictionary(capacity, TComparer{}) {}
    explicit SerializableDictionary(TComparer comparer) : _Comparer(std::move(comparer)) {}
    SerializableDictionary(int32_t capacity, TComparer comparer) : _Comparer(std::move(comparer)) {
        if (capacity < 0) throw std::out_of_range("capacity");
        if (capacity > 0) Initialize(capacity);
    }
    /// Copies every pair of `dictionary` in its order; a missing source is an error.
    explicit SerializableDictionary(const SerializableDictionary* dictionary) : SerializableDictionary(dictionary, TComparer{}) {}
    // The null test in the initializer keeps Count from being called on a missing source; the body
    // then reports it. Sizing by the live count leaves gaps behind: a source with 10 used slots, 3
    // of them freed, fills slots 0 to 6 here.
    SerializableDictionary(const SerializableDictionary* dictionary, TComparer comparer)
        : SerializableDictionary(dictionary ? dictionary->Count() : 0, std::move(comparer)) {
        if (!dictionary) throw std::invalid_argument("dictionary");
        Enumerator e = dictionary->GetEnumerator();
        while (e.MoveNext()) Add(e.Current().first, e.Current().second);
    }

    int32_t Count() const { return _Count - _FreeCount; }
    bool IsReadOnly() const { return false; }
    const TComparer& Comparer() const { return _Comparer; }

    /// The value of `key`; a missing key is an error whose message is the key's text.
    const TValue& Get(const TKey& key) const {
        const int32_t i = FindIndex(key);
        if (i < 0) throw std::out_of_range(KeyText(key));
        // The reference points into _Values, so a later insertion that grows the arrays
        // invalidates it.
        return _Values[static_cast<size_t>(i)];
    }
    TValue Get(const TKey& key, const TValue& defaultValue) const {
        const int32_t i = FindIndex(key);
        return i < 0 ? defaultValue : _Values[static_cast<size_t>(i)];
    }
    void Set(const TKey& key, TValue value) { Insert(key, std::move(value), false); }
    void Add(const TKey& key, TValue value) { Insert(key, std::move(value), true); }
    void Add(const KeyValuePair& pair) { Insert(pair.first, pair.second, true); }

    bool ContainsKey(const TKey& key) const { return FindIndex(key) >= 0; }
    bool ContainsValue(const TValue& value) const {
        // A linear scan over the used slots. The hash test comes first because a freed slot holds
        // a default value, which would otherwise match a search for, say, 0.
        for (int32_t i = 0; i < _Count; ++i)
            if (_HashCodes[static_cast<size_t>(i)] >= 0 && _Values[static_cast<size_t>(i)] == value) return true;
        return false;
    }
    bool Contains(const KeyValuePair& pair) const {
        const int32_t i = FindIndex(pair.first);
        return i >= 0 && _Values[static_cast<size_t>(i)] == pair.second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const int32_t i = FindIndex(key);
        value = i >= 0 ? _Values[static_cast<size_t>(i)] : TValue{};
        return i >= 0;
    }

    bool Remove(const KeyValuePair& pair) { return Remove(pair.first); }
    bool Remove(const TKey& key) {
        if (_Buckets.empty()) return false;
        const int32_t hash = _Comparer.GetHashCode(key) & 0x7FFFFFFF;
        const size_t bucket = static_cast<size_t>(hash % static_cast<int32_t>(_Buckets.size()));
        // Trails one step behind i so that the match can be unlinked; -1 means the match is the
        // head of the chain and the bucket itself must change.
        int32_t last = -1;
        for (int32_t i = _Buckets[bucket]; i >= 0; last = i, i = _Next[static_cast<size_t>(i)]) {
            const auto s = static_cast<size_t>(i);
            if (_HashCodes[s] == hash && _Comparer.Equals(_Keys[s], key)) {
                if (last < 0) _Buckets[bucket] = _Next[s];
                else _Next[static_cast<size_t>(last)] = _Next[s];
                // The slot joins the free list by reusing its chain link. After removing slot 1
                // and then slot 3, _FreeList is 3 and _Next[3] is 1, so the next two new keys take
                // 3 and then 1. Resetting the key and value drops their old contents.
                _HashCodes[s] = -1;
                _Next[s] = _FreeList;
                _Keys[s] = TKey{};
                _Values[s] = TValue{};
                _FreeList = i;
                ++_FreeCount;
                ++_Version;
                return true;
            }
        }
        return false;
    }

    void Clear() {
        // _Count also covers freed slots, so a map emptied by Remove still gets its slots and free
        // list reset here. An untouched map keeps its version. The arrays keep their size.
        if (_Count <= 0) return;
        std::fill(_Buckets.begin(), _Buckets.end(), -1);
        for (size_t i = 0; i < static_cast<size_t>(_Count); ++i) {
            _Keys[i] = TKey{};
            _Values[i] = TValue{};
            _HashCodes[i] = 0;
            _Next[i] = 0;
        }
        _FreeList = -1;
        _Count = 0;
        _FreeCount = 0;
        ++_Version;
    }

    // Keys and Values walk the slots in the same order, so entry i of one belongs to entry i of
    // the other as long as the map is unchanged in between.
    std::vector<TKey> Keys() const {
        std::vector<TKey> out;
        out.reserve(static_cast<size_t>(Count()));
        for (int32_t i = 0; i < _Count; ++i)
            if (_HashCodes[static_cast<size_t>(i)] >= 0) out.push_back(_Keys[static_cast<size_t>(i)]);
        return out;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> out;
        out.reserve(static_cast<size_t>(Count()));
        for (int32_t i = 0; i < _Count; ++i)
            if (_HashCodes[static_cast<size_t>(i)] >= 0) out.push_back(_Values[static_cast<size_t>(i)]);
        return out;
    }

    void CopyTo(std::vector<KeyValuePair>* array, int32_t index) const {
        if (!array) throw std::invalid_argument("array");
        const auto length = static_cast<int32_t>(array->size());
        if (index < 0 || index > length) throw std::out_of_range("index");
        // Checks the room before writing, so a refused call leaves the target unchanged. Existing
        // elements are overwritten, not appended: with 3 pairs and index 2 the vector needs a size
        // of at least 5.
        if (length - index < Count())
            throw std::invalid_argument("The number of elements in the dictionary (" + std::to_string(Count()) +
                                        ") is greater than the available space from index to the end of the destination array " +
                                        std::to_string(length - index) + ".");
        for (int32_t i = 0; i < _Count; ++i)
            if (_HashCodes[static_cast<size_t>(i)] >= 0)
                (*array)[static_cast<size_t>(index++)] = {_Keys[static_cast<size_t>(i)], _Values[static_cast<size_t>(i)]};
    }

    // The result hashes and compares keys with the standard library's defaults, not with
    // TComparer, and loses the slot order.
    std::unordered_map<TKey, TValue> AsDictionary() const {
        std::unordered_map<TKey, TValue> out;
        for (int32_t i = 0; i < _Count; ++i)
            if (_HashCodes[static_cast<size_t>(i)] >= 0) out.emplace(_Keys[static_cast<size_t>(i)], _Values[static_cast<size_t>(i)]);
        return out;
    }

    Enumerator GetEnumerator() const { return Enumerator(this); }

    /// The bucket count (the capacity), 0 before the first insertion.
    int32_t Capacity() const { return static_cast<int32_t>(_Buckets.size()); }
    int32_t Version() const { return _Version; }

    /// Relinks every used slot after recomputing its hash with the comparer.
    void Resize(int32_t newSize, bool forceNewHashCodes) {
        // Hashes are recomputed when forceNewHashCodes is set; Insert passes false and relies on
        // the stored ones. The version is left alone. newSize must be at least _Count, because the
        // loops below index up to it.
        std::vector<int32_t> buckets(static_cast<size_t>(newSize), -1);
        _HashCodes.resize(static_cast<size_t>(newSize), 0);
        _Next.resize(static_cast<size_t>(newSize), 0);
        _Keys.resize(static_cast<size_t>(newSize));
        _Values.resize(static_cast<size_t>(newSize));
        if (forceNewHashCodes)
            for (size_t i = 0; i < static_cast<size_t>(_Count); ++i)
                if (_HashCodes[i] != -1) _HashCodes[i] = _Comparer.GetHashCode(_Keys[i]) & 0x7FFFFFFF;
        // Chains are rebuilt from scratch because the bucket depends on the size: hash 10 sits in
        // bucket 3 of 7 but in bucket 10 of 17. Freed slots are passed over, which leaves their
        // links in the free list intact.
        for (size_t i = 0; i < static_cast<size_t>(_Count); ++i)
            if (_HashCodes[i] >= 0) {
                const size_t bucket = static_cast<size_t>(_HashCodes[i] % newSize);
                _Next[i] = buckets[bucket];
                buckets[bucket] = static_cast<int32_t>(i);
            }
        _Buckets = std::move(buckets);
    }

private:
    void Initialize(int32_t capacity) {
        const int32_t size = PrimeHelper::GetPrime(capacity);
        _Buckets.assign(static_cast<size_t>(size), -1);
        _HashCodes.assign(static_cast<size_t>(size), 0);
        _Next.assign(static_cast<size_t>(size), 0);
        _Keys.assign(static_cast<size_t>(size), TKey{});
        _Values.assign(static_cast<size_t>(size), TValue{});
        _FreeList = -1;
    }

    int32_t FindIndex(const TKey& key) const {
        if (_Buckets.empty()) return -1;
        const int32_t hash = _Comparer.GetHashCode(key) & 0x7FFFFFFF;
        for (int32_t i = _Buckets[static_cast<size_t>(hash % static_cast<int32_t>(_Buckets.size()))]; i >= 0;
             i = _Next[static_cast<size_t>(i)])
            if (_HashCodes[static_cast<size_t>(i)] == hash && _Comparer.Equals(_Keys[static_cast<size_t>(i)], key)) return i;
        return -1;
    }

    // With add set, an existing key is an error and the stored value stays; otherwise its value is
    // replaced in place. New pairs go to a freed slot if there is one, so after a removal the slot
    // order may differ from the insertion order.
    void Insert(const TKey& key, TValue value, bool add) {
        if (_Buckets.empty()) Initialize(0);
        const int32_t hash = _Comparer.GetHashCode(key) & 0x7FFFFFFF;
        size_t bucket = static_cast<size_t>(hash % static_cast<int32_t>(_Buckets.size()));
        for (int32_t i = _Buckets[bucket]; i >= 0; i = _Next[static_cast<size_t>(i)]) {
            const auto s = static_cast<size_t>(i);
            if (_HashCodes[s] == hash && _Comparer.Equals(_Keys[s], key)) {
                if (add) throw std::invalid_argument("Key already exists: " + KeyText(key));
                _Values[s] = std::move(value);
                ++_Version;
                return;
            }
        }
        int32_t index;
        if (_FreeCount > 0) {
            index = _FreeList;
            _FreeList = _Next[static_cast<size_t>(index)];
            --_FreeCount;
        } else {
            if (_Count == static_cast<int32_t>(_Keys.size())) {
                Resize(PrimeHelper::ExpandPrime(_Count), false);
                // Growth changed the bucket count, so the bucket computed above is stale.
                bucket = static_cast<size_t>(hash % static_cast<int32_t>(_Buckets.size()));
            }
            index = _Count++;
        }
        const auto s = static_cast<size_t>(index);
        _HashCodes[s] = hash;
        // The new slot becomes the head of its chain, so its link must take the old head before
        // the bucket is overwritten.
        _Next[s] = _Buckets[bucket];
        _Keys[s] = key;
        _Values[s] = std::move(value);
        _Buckets[bucket] = index;
        ++_Version;
    }

    std::vector<int32_t> _Buckets;
    // The 31-bit hash of a live slot, -1 for a freed one; entries from _Count on are unused.
    std::vector<int32_t> _HashCodes;
    // Next slot in the bucket's chain, or in the free list once the slot is freed; -1 ends either.
    std::vector<int32_t> _Next;
    // Slots handed out so far, freed ones included; the arrays are full when it equals their size.
    int32_t _Count = 0;
    int32_t _Version = 0;
    int32_t _FreeList = -1;
    int32_t _FreeCount = 0;
    std::vector<TKey> _Keys;
    std::vector<TValue> _Values;
    TComparer _Comparer{};
};

/// Concrete forms named by the scene data.
class Dictionary_level_int : public SerializableDictionary<Level, int32_t> {
public:
    using SerializableDictionary::SerializableDictionary;
};
class Dictionary_resultattype_text : public SerializableDictionary<ResultatType, std::string> {
public:
    using SerializableDictionary::SerializableDictionary;
};
class Dictionary_scoretype_text : public SerializableDictionary<ScoreType, std::string> {
public:
    using SerializableDictionary::SerializableDictionary;
};

}  // namespace veka
