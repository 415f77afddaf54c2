/*
 * Chooses prime table sizes for the dictionary: ExpandPrime doubles the old size and GetPrime
 * rounds it up, from the table first and by trial division beyond it.
 */
#include "persistence/SerializableDictionary.h"

#include <climits>
#include <cmath>
#include <stdexcept>

namespace veka {

// Must stay in ascending order, since GetPrime returns the first entry that is large enough.
const std::array<int32_t, 72> SerializableDictionaryBase::PrimeHelper::Primes = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
    1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591,
    17519, 21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437,
    187751, 225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263,
    1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool SerializableDictionaryBase::PrimeHelper::IsPrime(int32_t candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    // A composite number has a divisor no greater than its square root: for 7199371 the search
    // ends at 2683.
    const auto limit = static_cast<int64_t>(std::sqrt(static_cast<double>(candidate)));
    for (int64_t divisor = 3; divisor <= limit; divisor += 2)
        if (candidate % divisor == 0) return false;
    return true;
}

int32_t SerializableDictionaryBase::PrimeHelper::GetPrime(int32_t min) {
    if (min < 0) throw std::invalid_argument("min < 0");
    for (const int32_t prime : Primes)
        if (prime >= min) return prime;
    // The 64-bit counter cannot overflow near INT32_MAX. Primes one above a multiple of 101 are
    // skipped here, but table entries are not tested for this.
    for (int64_t i = min | 1; i < INT32_MAX; i += 2)
        if (IsPrime(static_cast<int32_t>(i)) && (i - 1) % 101 != 0) return static_cast<int32_t>(i);
    return min;
}

int32_t SerializableDictionaryBase::PrimeHelper::ExpandPrime(int32_t oldSize) {
    // Doubled in 64 bits so the cap comparison cannot overflow. An old size of 11 gives 22, which
    // GetPrime rounds up to 23.
    const int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    if (newSize > MaxPrimeArrayLength && oldSize <= MaxPrimeArrayLength) return MaxPrimeArrayLength;
    return GetPrime(static_cast<int32_t>(newSize));
}

}  // namespace veka
