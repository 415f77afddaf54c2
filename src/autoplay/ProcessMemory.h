#pragma once
#include <cstdint>

namespace veka {

/// The process's resident memory, as the system counts it.
struct ProcessMemory {
    /// Resident now, KiB; 0 when the system does not say.
    static int64_t ResidentKb();
    /// Highest resident so far, KiB; 0 when the system does not say.
    static int64_t PeakResidentKb();
};

}  // namespace veka
